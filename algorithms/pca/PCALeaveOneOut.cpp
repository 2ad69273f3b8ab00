#include "PCALeaveOneOut.h"

#include "PCAKernelFolds.h"
#include "core/BlasThreads.h"
#include "core/VeltraneDLL.h"
#include "pls/FoldCrossProducts.h"
#include "pls/PLS1LeaveOneOut.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

extern "C" {
void dlaed4_(const arma::blas_int* n, const arma::blas_int* i, const double* d, const double* z, double* delta,
             const double* rho, double* dlam, arma::blas_int* info);
}

namespace VLT {
namespace PCA {
namespace detail {

namespace {

// Leading eigenvalues of a fold closer than this (relative to the largest)
// leave its secular eigenvectors short of orthogonal: that fold decomposes
// its rows.
constexpr double Separation = 1e-8;

// Folds per batch: the batch's loadings stay within about 64 MB.
arma::uword batchSize(arma::uword n, arma::uword p, arma::uword A)
{
    const arma::uword fit = (arma::uword(1) << 23) / std::max<arma::uword>(p * A, 1);
    const arma::uword least = 4 * static_cast<arma::uword>(VLT::openmpThreadCount());
    return std::min(n, std::max(least, std::min<arma::uword>(fit, 256)));
}

struct Rotation
{
    arma::uword from, to;   // coordinate deflated, coordinate that takes its weight
    double c, s;
};

// Leading A eigenpairs of diag(d) - rho w w' (d descending, positive): values
// descending and their eigenvectors in the coordinates of d (r x A). Small
// components of w and near-equal d are deflated as the divide-and-conquer
// solver does; the rest come from the secular equation. False where a root
// fails or the leading values are not apart.
bool downdatedEigen(const arma::vec& d, const arma::vec& w, double rho, arma::uword A, arma::vec& values,
                    arma::mat& vectors)
{
    const arma::uword r = d.n_elem;
    const double eps = std::numeric_limits<double>::epsilon();
    const double wnorm = arma::norm(w);
    // In the ascending form of the solver: -d + rho' z z', ||z|| = 1.
    arma::vec D = -d, z = wnorm > 0.0 ? arma::vec(w / wnorm) : arma::vec(r, arma::fill::zeros);
    const double rhoN = rho * wnorm * wnorm;
    const double tol = 8.0 * eps * std::max(std::abs(D(0)), rhoN);
    std::vector<arma::uword> kept;
    std::vector<arma::uword> deflated;
    std::vector<Rotation> rotations;
    kept.reserve(r);
    for (arma::uword k = 0; k < r; ++k) {
        if (rhoN * std::abs(z(k)) <= tol) {
            deflated.push_back(k);
            continue;
        }
        if (!kept.empty()) {
            const arma::uword j = kept.back();
            const double tau = std::hypot(z(j), z(k));
            const double c = z(k) / tau, s = -z(j) / tau;
            if (std::abs((D(k) - D(j)) * c * s) <= tol) {
                // j and k nearly share their value: one rotation leaves j
                // without weight, an eigenvector of its own.
                z(k) = tau;
                z(j) = 0.0;
                const double t = D(j) * c * c + D(k) * s * s;
                D(k) = D(j) * s * s + D(k) * c * c;
                D(j) = t;
                rotations.push_back({j, k, c, s});
                kept.pop_back();
                deflated.push_back(j);
            }
        }
        kept.push_back(k);
    }

    // Candidates: the secular roots and the deflated coordinates.
    struct Pair
    {
        double value;
        arma::vec v;
    };
    std::vector<Pair> pairs;
    const arma::uword m = kept.size();
    if (m > 0) {
        arma::vec Dk(m), zk(m), delta(m);
        for (arma::uword a = 0; a < m; ++a) {
            Dk(a) = D(kept[a]);
            zk(a) = z(kept[a]);
        }
        const double zn = arma::norm(zk);
        zk /= zn;
        const double rhoK = rhoN * zn * zn;
        const arma::blas_int N = static_cast<arma::blas_int>(m);
        for (arma::uword a = 0; a < std::min(A, m); ++a) {
            const arma::blas_int I = static_cast<arma::blas_int>(a + 1);
            arma::blas_int info = 0;
            double mu = 0.0;
            dlaed4_(&N, &I, Dk.memptr(), zk.memptr(), delta.memptr(), &rhoK, &mu, &info);
            if (info != 0)
                return false;
            arma::vec v(r, arma::fill::zeros);
            if (m == 1) {
                v(kept[0]) = 1.0;
            } else {
                for (arma::uword b = 0; b < m; ++b)
                    v(kept[b]) = zk(b) / delta(b);
                v /= arma::norm(v);
            }
            pairs.push_back({-mu, std::move(v)});
        }
    }
    for (arma::uword k : deflated) {
        arma::vec v(r, arma::fill::zeros);
        v(k) = 1.0;
        pairs.push_back({-D(k), std::move(v)});
    }
    if (pairs.size() < A)
        return false;
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.value > y.value; });
    values.set_size(A);
    vectors.set_size(r, A);
    for (arma::uword a = 0; a < A; ++a) {
        values(a) = pairs[a].value;
        vectors.col(a) = pairs[a].v;
    }
    for (arma::uword a = 0; a + 1 < A; ++a)
        if (!(values(a) - values(a + 1) > Separation * values(0)))
            return false;
    // Back to the coordinates of d.
    for (auto g = rotations.rbegin(); g != rotations.rend(); ++g)
        for (arma::uword a = 0; a < A; ++a) {
            const double yj = vectors(g->from, a), yk = vectors(g->to, a);
            vectors(g->from, a) = g->c * yj - g->s * yk;
            vectors(g->to, a) = g->s * yj + g->c * yk;
        }
    return true;
}

} // namespace

bool LeaveOneOutEigen::applies(PCA_Algorithm algorithm, CDataPretreat::CenterMethod center,
                               CDataPretreat::ScaleMethod scale, arma::uword n, arma::uword p,
                               const VLT::detail::Folds& folds)
{
    if (!VLT::detail::gFoldCrossProducts.load() || algorithm != PCA_SVD || scale != CDataPretreat::Scale_None
        || (center != CDataPretreat::Center_Mean && center != CDataPretreat::Center_None) || n < 4
        || std::min(n, p) > MaxCrossProductSide)
        return false;
    return folds.samples() == n && folds.leavesOneOut();
}

std::unique_ptr<LeaveOneOutEigen> LeaveOneOutEigen::make(const arma::mat& X, const arma::rowvec& xWeights,
                                                         PCA_Algorithm algorithm, CDataPretreat::CenterMethod center,
                                                         CDataPretreat::ScaleMethod scale,
                                                         const VLT::detail::Folds& folds,
                                                         arma::uword A, const CheckPoint& check)
{
    if (!applies(algorithm, center, scale, X.n_rows, X.n_cols, folds))
        return nullptr;
    auto e = std::make_unique<LeaveOneOutEigen>(X, xWeights, center, A, check);
    if (!e->ready() || (check && check()))
        return nullptr;
    // Folds come in the order of their labels, not of their samples.
    e->m_leftOut.set_size(folds.size());
    for (arma::uword k = 0; k < folds.size(); ++k)
        e->m_leftOut(k) = folds.test(k)(0);
    return e;
}

LeaveOneOutEigen::LeaveOneOutEigen(const arma::mat& X, const arma::rowvec& xWeights,
                                   CDataPretreat::CenterMethod center, arma::uword A, const CheckPoint& check)
    : m_A(A), m_meanCentred(center == CDataPretreat::Center_Mean)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    m_rho = m_meanCentred ? static_cast<double>(n) / static_cast<double>(n - 1) : 1.0;
    m_Z = X.each_row() % xWeights;
    m_centre.zeros(p);
    if (m_meanCentred) {
        // Twice, so that far-off means leave only rounding in the sums.
        for (int pass = 0; pass < 2; ++pass) {
            const arma::rowvec mu = arma::mean(m_Z, 0);
            m_Z.each_row() -= mu;
            m_centre += mu;
        }
    }
    m_sums = arma::sum(m_Z, 0);
    if (check && check())
        return;

    arma::mat G;
    {
        VLT::detail::SingleThreadedBlas blas;
        G = n > p ? VLT::detail::crossProductByBlocks(m_Z, check)
                  : VLT::detail::crossProductByBlocks(arma::mat(m_Z.t()), check);
    }
    if (check && check())
        return;
    m_trace = arma::trace(G);
    arma::vec values;
    arma::mat V;
    if (!G.is_finite() || !arma::eig_sym(values, V, G, "dc"))
        return;
    G.reset();
    // The whole basis, descending. A fold's own eigenvectors mix its
    // leading directions with the weak ones by about sqrt(weak / leading),
    // so even eigenvalues far below the leading ones may not be dropped:
    // only those rounding left at or below zero, which carry no sample.
    arma::uword r = 0;
    while (r < values.n_elem && (n > p || values(values.n_elem - 1 - r) > 0.0))
        ++r;
    if (r < A || !(values(values.n_elem - A) > NegligibleEigenvalue * m_trace))
        return;
    m_d = arma::flipud(values.tail(r));
    V = arma::fliplr(V.tail_cols(r));
    if (n > p) {
        m_U = std::move(V);
    } else {
        // Z' = U diag(sqrt d) V'. Each sample's coordinates sqrt(d) V(i, :)
        // are exact; through U they would carry the rounding of U's weak
        // columns, divided by their small sqrt(d).
        const arma::rowvec root = arma::sqrt(m_d).t();
        VLT::detail::SingleThreadedBlas blas;
        m_U = VLT::detail::transposeProductByColumnBlocks(m_Z, V, check);
        m_U.each_row() /= root;
        V.each_row() %= root;
        m_W = std::move(V);
    }
    if (check && check())
        return;
    m_ready = true;
}

arma::uword LeaveOneOutEigen::batchSize() const { return PCA::detail::batchSize(m_Z.n_rows, m_Z.n_cols, m_A); }

bool LeaveOneOutEigen::batch(arma::uword i0, arma::uword i1, std::vector<Decomposition>& models,
                             std::vector<char>& ok, const CheckPoint& check) const
{
    const arma::uword B = i1 - i0, A = m_A, p = m_Z.n_cols, r = m_d.n_elem;
    const double nk = static_cast<double>(m_Z.n_rows - 1);
    const arma::uvec samples = m_leftOut.subvec(i0, i1 - 1);
    // The left-out rows in the eigenvector basis (r x B).
    const arma::mat Wt = m_W.is_empty()
        ? VLT::detail::transposeProductByColumnBlocks(m_U, arma::mat(m_Z.rows(samples).t()), check)
        : arma::mat(m_W.rows(samples).t());
    if (check && check())
        return false;
    std::vector<arma::vec> values(B);
    arma::mat S(r, B * A, arma::fill::zeros);
    ok.assign(B, 0);
    const long long count = static_cast<long long>(B);
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (count > 1)
    for (long long bb = 0; bb < count; ++bb) {
        const arma::uword b = static_cast<arma::uword>(bb);
        const arma::uword i = samples(b);
        arma::mat vectors;
        if (!downdatedEigen(m_d, Wt.col(b), m_rho, A, values[b], vectors))
            continue;
        const double foldTrace = m_trace - m_rho * arma::dot(m_Z.row(i), m_Z.row(i));
        if (!(values[b](A - 1) > NegligibleEigenvalue * foldTrace))
            continue;
        S.cols(b * A, b * A + A - 1) = vectors;
        ok[b] = 1;
    }
    const arma::mat P = VLT::detail::productByRowBlocks(m_U, S, check);
    if (check && check())
        return false;
    models.assign(B, Decomposition());
    for (arma::uword b = 0; b < B; ++b) {
        if (!ok[b])
            continue;
        Decomposition& d = models[b];
        d.P = P.cols(b * A, b * A + A - 1);
        d.s = arma::sqrt(values[b]);
        d.xCent = m_meanCentred ? arma::mat(m_centre + (m_sums - m_Z.row(samples(b))) / nk)
                                : arma::mat(1, p, arma::fill::zeros);
        d.xScale.ones(1, p);
    }
    return true;
}

void LeaveOneOutEigen::setResponse(const arma::vec& y)
{
    m_yMean = arma::mean(y);
    m_e = y - m_yMean;
    m_eSum = arma::sum(m_e);
    VLT::detail::SingleThreadedBlas blas;
    m_ZtE = VLT::detail::transposeProductByColumnBlocks(m_Z, arma::mat(m_e)).col(0);
}

void LeaveOneOutEigen::responseLoadings(arma::uword k, const Decomposition& d, double& yCent, arma::vec& q) const
{
    const arma::uword i = m_leftOut(k);
    const double nk = static_cast<double>(m_Z.n_rows - 1);
    // The fold's responses about their own mean: e less f.
    const double f = (m_eSum - m_e(i)) / nk;
    yCent = m_yMean + f;
    const arma::vec z = m_Z.row(i).t();
    // X_i'(y_i - mean): the fold's centred rows times its centred responses.
    const arma::vec h = m_ZtE - z * m_e(i) - (m_sums.t() - z) * f;
    q = (d.P.t() * h) / arma::square(d.s);
}

Result runLeaveOneOut(const LeaveOneOutEigen& eigen, arma::uword n, const std::string& title,
                      const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                      const CheckPoint& check, const std::function<Result(arma::uword, Decomposition*)>& use,
                      const std::function<void(arma::uword)>& merge)
{
    arma::uword first = 0;
    std::vector<Decomposition> models;
    std::vector<char> ok;
    return VLT::detail::runFolds(
        n, eigen.batchSize(), title, control, callback, user,
        [&](arma::uword i) {
            Decomposition* model = ok[i - first] ? &models[i - first] : nullptr;
            const Result r = use(i, model);
            models[i - first] = Decomposition();
            return r;
        },
        merge,
        [&](arma::uword i0, arma::uword i1) {
            first = i0;
            return !(check && check()) && eigen.batch(i0, i1, models, ok, check);
        });
}

} // namespace detail
} // namespace PCA
} // namespace VLT
