/*
 * Derives the PCA model of each leave-one-out fold from one eigenbasis of all samples, correcting
 * its eigenvalues for the removed row instead of decomposing the remaining rows. make() checks
 * that this applies and builds the object; setResponse(), needed only for y loadings, must precede
 * the projections. For each batch, prepare() brings the left-out rows into the basis, project()
 * solves each fold and stores its residuals in the shared Batch, and those are then carried back
 * to the variables. Where project() cannot vouch for a fold it returns false, and runLeaveOneOut()
 * passes a null sample on.
 */
#include "PCALeaveOneOut.h"

#include "PCAKernelFolds.h"
#include "PCADiagnostics.h"
#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/VeltraneDLL.h"
#include "pls/FoldCrossProducts.h"
#include "pls/PLS1LeaveOneOut.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

extern "C" {
// LAPACK's root finder for the secular equation of diag(d) + rho z z'. It needs d ascending, z of
// unit length and rho positive, and counts i from 1.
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

// One plane rotation made during deflation. A coordinate that took weight in one rotation can be
// deflated by the next, so they have to be undone in reverse order.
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
    // Scaling w to unit length moves its squared norm into rho: w = (3, 4) with rho 1.25 gives z =
    // (0.6, 0.8) and rhoN = 31.25. A zero w gives rhoN = 0, so every coordinate is deflated and
    // the eigenvalues stay those of d.
    const double rhoN = rho * wnorm * wnorm;
    const double tol = 8.0 * eps * std::max(std::abs(D(0)), rhoN);
    std::vector<arma::uword> kept;
    std::vector<arma::uword> deflated;
    std::vector<Rotation> rotations;
    kept.reserve(r);
    for (arma::uword k = 0; k < r; ++k) {
        // Without weight the coordinate is already an eigenvector with value D(k), and the root
        // finder must not see it.
        if (rhoN * std::abs(z(k)) <= tol) {
            deflated.push_back(k);
            continue;
        }
        if (!kept.empty()) {
            const arma::uword j = kept.back();
            const double tau = std::hypot(z(j), z(k));
            // For z(j) = 0.3 and z(k) = 0.4, tau is 0.5, c is 0.8 and s is -0.6. The rotation
            // would leave (D(k) - D(j)) c s off the diagonal; it is dropped only when that is
            // within tol.
            const double c = z(k) / tau, s = -z(j) / tau;
            if (std::abs((D(k) - D(j)) * c * s) <= tol) {
                // j and k nearly share their value: one rotation leaves j
                // without weight, an eigenvector of its own.
                z(k) = tau;
                z(j) = 0.0;
                const double t = D(j) * c * c + D(k) * s * s;
                // Both new values are weighted means of the old pair, so the kept values stay
                // ascending, as the root finder requires.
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
        // Deflation took some length out of z, so the kept part is normalised again and the lost
        // factor goes into rhoK.
        const double zn = arma::norm(zk);
        zk /= zn;
        const double rhoK = rhoN * zn * zn;
        const arma::blas_int N = static_cast<arma::blas_int>(m);
        // The lowest roots of the negated problem are the largest eigenvalues of the fold. The
        // first A of them, together with all deflated coordinates, are sure to contain the A
        // leading pairs.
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
    // With a largest value of 100, neighbours must differ by more than 1e-6. The negated test also
    // turns away NaN.
    for (arma::uword a = 0; a + 1 < A; ++a)
        if (!(values(a) - values(a + 1) > Separation * values(0)))
            return false;
    // Back to the coordinates of d.
    for (auto g = rotations.rbegin(); g != rotations.rend(); ++g)
        for (arma::uword a = 0; a < A; ++a) {
            // Both entries are read before either is overwritten. With c = 0.8 and s = -0.6, a
            // unit vector at the deflated coordinate becomes (0.8, -0.6), which is orthogonal to
            // the original weights (0.3, 0.4).
            const double yj = vectors(g->from, a), yk = vectors(g->to, a);
            vectors(g->from, a) = g->c * yj - g->s * yk;
            vectors(g->to, a) = g->s * yj + g->c * yk;
        }
    return true;
}

} // namespace

// Only the smaller side of X is limited, so a long matrix with few variables still passes the size
// test.
bool LeaveOneOutEigen::applies(PCA_Algorithm algorithm, CDataPretreat::CenterMethod center,
                               CDataPretreat::ScaleMethod scale, arma::uword n, arma::uword p,
                               const VLT::detail::Folds& folds)
{
    if (algorithm != PCA_SVD || !VLT::detail::LeaveOneOutBasis::applies(center, scale, n, p)
        || std::min(n, p) > MaxCrossProductSide)
        return false;
    return folds.samples() == n && folds.leavesOneOut();
}

// Returns null when the method does not apply, the basis is not usable or check says stop. The map
// from fold to left-out sample is filled here, not in the constructor, and prepare() and project()
// depend on it.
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
    : m_basis(X, xWeights, center, check), m_A(A)
{
    const arma::uword n = X.n_rows;
    // Removing a row also moves the mean, which raises the weight of its outer product to n / (n -
    // 1). Two centred rows 1 and -1 have cross-product 2; taking off 2 * 1 leaves 0, as a single
    // recentred sample must.
    m_rho = m_basis.meanCentred() ? static_cast<double>(n) / static_cast<double>(n - 1) : 1.0;
    const arma::vec& d = m_basis.values();
    // The length test has to come before head(A), which needs at least A values.
    m_ready = m_basis.ready() && d.n_elem >= A && A > 0
        && clearOfRounding(d.head(A), m_basis.trace(), n, X.n_cols);
    // Kept so that project() can get the sum of a loading's entries from a dot product in the
    // basis.
    if (m_ready)
        m_onesInBasis = m_basis.toBasis(arma::ones(X.n_cols, 1)).col(0);
}

arma::uword LeaveOneOutEigen::batchSize() const
{
    // Each fold stores A + 1 residual columns, for 0 to A components, hence the width given here.
    return VLT::detail::basisBatch(m_basis.samples(), m_basis.rank(), m_A + 1);
}

// Centres y on the mean of all samples and keeps Z'e in the basis, so that each fold needs only a
// correction for its own row. Without this call project() leaves yCent and q untouched.
void LeaveOneOutEigen::setResponse(const arma::vec& y)
{
    m_yMean = arma::mean(y);
    m_e = y - m_yMean;
    m_eSum = arma::sum(m_e);
    arma::vec ZtE;
    {
        VLT::detail::SingleThreadedBlas blas;
        ZtE = VLT::detail::transposeProductByColumnBlocks(m_basis.workingCopy(), arma::mat(m_e)).col(0);
    }
    m_ZtE = m_basis.toBasis(ZtE).col(0);
    m_hasResponse = true;
}

bool LeaveOneOutEigen::prepare(arma::uword k0, arma::uword k1, Batch& b, const CheckPoint& check) const
{
    b.first = k0;
    b.count = k1 - k0;
    b.rows = m_basis.rows(m_leftOut.subvec(k0, k1 - 1), check);
    if (b.rows.is_empty())
        return false;
    // A fold that project() rejects leaves its columns at zero and so adds nothing to the batch's
    // sums of squares.
    b.residuals.zeros(m_basis.rank(), (m_A + 1) * b.count);
    return true;
}

// Each false return comes before anything is written to out or the batch. A successful fold writes
// only its own residual columns.
bool LeaveOneOutEigen::project(arma::uword k, Batch& b, LeaveOneOutSample& out) const
{
    const arma::uword col = k - b.first, A = m_A, B = b.count, i = m_leftOut(k);
    const arma::vec w = b.rows.col(col);
    arma::vec values;
    arma::mat vectors;
    if (!downdatedEigen(m_basis.values(), w, m_rho, A, values, vectors))
        return false;
    // Each component's sign as every decomposition gives it: from its
    // loading U v, whose entries sum to (U'1) v.
    for (arma::uword a = 0; a < vectors.n_cols; ++a) {
        const arma::vec v = vectors.col(a);
        const double sign = componentSign(arma::dot(m_onesInBasis, v), m_basis.variables(),
                                          [&] { return arma::vec(m_basis.toVariables(arma::mat(v)).col(0)); });
        if (sign < 0.0)
            vectors.col(a) *= -1.0;
    }
    const arma::rowvec z = m_basis.workingCopy().row(i);
    // The trace falls by the same weighted outer product that was taken from the covariance, so no
    // fold matrix is formed.
    const double foldTrace = m_basis.trace() - m_rho * arma::dot(z, z);
    // This also has to precede the square root below, which needs positive eigenvalues.
    if (!clearOfRounding(values, foldTrace, m_basis.samples() - 1, m_basis.variables()))
        return false;
    VLT::detail::LeaveOneOutBasis::Fold f;
    m_basis.fold(w.memptr(), f);
    out.sample = i;
    out.nTrain = f.nTrain;
    out.s = arma::sqrt(values);
    out.scores = f.x.t() * vectors;
    // The residuals of the left-out row after 0 .. A components, in the basis.
    out.squares.set_size(A + 1);
    arma::vec e = f.x;
    // The components are orthonormal, so each step just removes one projection. For x = (3, 4) and
    // a first component (1, 0), squares begins 25, 16.
    for (arma::uword a = 0; a <= A; ++a) {
        if (a > 0)
            e -= out.scores(a - 1) * vectors.col(a - 1);
        out.squares(a) = arma::dot(e, e);
        // Columns are grouped by component count, then by fold: with 4 folds in the batch, fold 1
        // after 2 components is column 9.
        b.residuals.col(a * B + col) = e;
    }
    if (m_hasResponse) {
        // The fold's responses about their own mean: e less f; X_i'(y_i -
        // mean) is Z'e - z e_i - (S - z) f, taken into the basis.
        const double nk = f.nTrain;
        // For y = 1, 2, 6 with 6 left out, the mean is 3 and e is 3, so the shift is -1.5 and the
        // fold's mean 1.5.
        const double shift = (m_eSum - m_e(i)) / nk;
        out.yCent = m_yMean + shift;
        const arma::vec h = m_ZtE - w * m_e(i) - (m_basis.sumsInBasis() - w) * shift;
        // The training scores are orthogonal with squared lengths equal to the eigenvalues, so the
        // regression reduces to one division per component.
        out.q = (vectors.t() * h) / values;
    }
    return true;
}

// Runs the folds batch by batch, with batch and inBasis shared between the callbacks. When kept is
// given, it must already hold A + 1 matrices with a row for each sample, as rows are assigned in
// place.
Result runLeaveOneOut(const LeaveOneOutEigen& eigen, const std::string& title,
                      const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                      const CheckPoint& check,
                      const std::function<Result(arma::uword, const LeaveOneOutSample*)>& use,
                      const std::function<void(arma::uword)>& merge, arma::mat& variableSquares,
                      arma::field<arma::mat>* kept)
{
    const VLT::detail::LeaveOneOutBasis& basis = eigen.basis();
    const arma::uword A = eigen.components();
    LeaveOneOutEigen::Batch batch;
    std::vector<char> inBasis;
    return VLT::detail::runFolds(
        basis.samples(), eigen.batchSize(), title, control, callback, user,
        [&](arma::uword k) {
            LeaveOneOutSample s;
            const bool ok = eigen.project(k, batch, s);
            inBasis[k - batch.first] = ok ? 1 : 0;
            return use(k, ok ? &s : nullptr);
        },
        merge,
        [&](arma::uword k0, arma::uword k1) {
            // The flags are reset and the rows loaded before any fold of the batch is projected; a
            // stop or a failed prepare() returns false.
            inBasis.assign(k1 - k0, 0);
            return !(check && check()) && eigen.prepare(k0, k1, batch, check);
        },
        [&](arma::uword k0, arma::uword k1) {
            if (!basis.addVariableSquares(batch.residuals, A + 1, variableSquares, check))
                return false;
            if (kept) {
                const arma::mat E = basis.toVariables(batch.residuals, check);
                if (check && check())
                    return false;
                const arma::uword B = k1 - k0;
                // Rows go to the sample's own position, not the fold's. Rejected folds are skipped
                // so that their zero columns do not overwrite what kept holds for them.
                for (arma::uword b = 0; b < B; ++b)
                    if (inBasis[b])
                        for (arma::uword a = 0; a <= A; ++a)
                            (*kept)(a).row(eigen.leftOut(k0 + b)) = E.col(a * B + b).t();
            }
            return true;
        });
}

} // namespace detail
} // namespace PCA
} // namespace VLT
