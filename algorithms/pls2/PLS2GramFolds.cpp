#include "PLS2GramFolds.h"

#include "PLS2Nipals.h"
#include "core/BlasThreads.h"
#include "core/RegionFailure.h"
#include "core/SubsetSquares.h"
#include "core/VeltraneDLL.h"
#include "pls/FoldCrossProducts.h"
#include "pls/PLS1Diagnostics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VLT {
namespace PLS2 {
namespace detail {

std::atomic<bool> gGramFolds{true};

namespace {

// NIPALS's own pass limit and convergence test.
const int kMaxPasses = 1000;
const double kTolerance = 1e-8;

// Budget of the Gram matrix's partial sums, one per fixed column chunk.
const double PartialBytes = 64.0 * 1024 * 1024;

} // namespace

bool GramFolds::applies(CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling, bool keepX,
                        arma::uword n, arma::uword p)
{
    // A fold holds about three n x n where its copy held n x p and more:
    // the Gram form pays where n is well below p.
    return gGramFolds.load() && VLT::detail::gFoldCrossProducts.load() && !keepX
        && scaling == CDataPretreat::Scale_None
        && (centering == CDataPretreat::Center_Mean || centering == CDataPretreat::Center_None) && n >= 2
        && 2 * n <= p;
}

arma::mat GramFolds::columns(const arma::uvec& rows, arma::uword j0, arma::uword j1) const
{
    arma::mat Z = m_X.submat(rows, arma::regspace<arma::uvec>(j0, j1));
    if (m_meanCentred)
        Z.each_row() -= m_mean.cols(j0, j1);
    Z.each_row() %= m_w.cols(j0, j1);
    return Z;
}

GramFolds::GramFolds(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod centering,
                     const Folds& folds, arma::uword batch, const VLT_VeltraneDLL_Control_Data& control)
    : m_X(X), m_w(xWeights), m_folds(folds), m_meanCentred(centering == CDataPretreat::Center_Mean),
      m_batch(std::max<arma::uword>(batch, 1)), m_state(m_batch)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // Blocks of about 256 KB of rows; chunks and blocks follow the shape
    // alone, so the sums are the same on any number of threads.
    m_block = std::clamp<arma::uword>(32768 / n, 16, 512);
    const arma::uword chunks = std::clamp<arma::uword>(p / (4 * m_block), 1, 16);
    for (arma::uword c = 0; c <= chunks; ++c)
        m_chunks.push_back(p * c / chunks);
    if (m_meanCentred)
        m_mean = arma::mean(X, 0);

    // Centred about the mean of all samples, so that a fold's centring of
    // its block moves it only by the fold's offset from that mean.
    const double nd = static_cast<double>(n);
    const arma::uword parts =
        std::clamp<arma::uword>(static_cast<arma::uword>(PartialBytes / (8.0 * nd * nd)), 1, chunks);
    const arma::uvec all = arma::regspace<arma::uvec>(0, n - 1);
    std::vector<arma::mat> partial(parts);
    std::atomic<bool> halted{false};
    const VLT::detail::SingleThreadedBlas blas;
    // A team only where its work pays for waking it.
    const int threads = std::min<int>(VLT::threadsFor(nd * nd * static_cast<double>(p)), static_cast<int>(parts));
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(threads) if (threads > 1)
    for (long long cc = 0; cc < static_cast<long long>(parts); ++cc) try {
        const arma::uword c = static_cast<arma::uword>(cc);
        arma::mat& G = partial[c];
        G.zeros(n, n);
        for (arma::uword j0 = p * c / parts, end = p * (c + 1) / parts; j0 < end; j0 += m_block) {
            if (halted.load() || VLT::stopRequested(control)) {
                halted = true;
                break;
            }
            const arma::mat Z = columns(all, j0, std::min(end, j0 + m_block) - 1);
            G += Z * Z.t();
        }
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    if (halted.load()) {
        m_stopped = true;
        return;
    }
    m_K = std::move(partial[0]);
    for (arma::uword c = 1; c < parts; ++c)
        m_K += partial[c];
    m_K = arma::symmatu(m_K);
}

Result GramFolds::fold(arma::uword k, const arma::mat& Y, const arma::rowvec& yWeights, arma::uword A,
                       FoldTables& s, const VLT_VeltraneDLL_Control_Data& control, bool& taken)
{
    taken = false;
    Fold& st = m_state[k % m_batch];
    st = Fold();
    const arma::uvec train = m_folds.train(k);
    const arma::uvec& test = m_folds.test(k);
    const arma::uword nk = train.n_elem, m = Y.n_cols;
    if (A < 1 || nk < 2 || test.is_empty())
        return Success;

    // The fold's block and the left-out rows against it, about the fold's
    // own mean: k_ij - r_i - r_j + mean(r), r the block's row means.
    arma::mat Kc = m_K.submat(train, train);
    arma::mat Kt = m_K.submat(test, train);
    if (m_meanCentred) {
        const double before = arma::trace(Kc);
        const arma::rowvec r = arma::mean(Kc, 0);
        const double rr = arma::mean(r);
        const arma::vec a = arma::mean(Kt, 1);
        Kc.each_row() -= r;
        Kc.each_col() -= r.t();
        Kc += rr;
        Kt.each_row() -= r;
        Kt.each_col() -= a;
        Kt += rr;
        // The centring is a down-date of the block's sum of squares.
        if (!VLT::detail::downdateHolds(arma::trace(Kc), before, static_cast<double>(nk)))
            return Success;
    }
    const double trace = arma::trace(Kc);
    if (!(trace > 0.0))
        return Success;
    // The Gram form squares the scale: each entry of the block carries about
    // eps x trace of rounding (a dot product whose terms sum to at most the
    // trace), about sqrt(nk) eps x trace over the block, and a component
    // whose scores hold tt of it sees that much relative to tt. Components
    // below this keep fewer than ten digits: the fold's rows serve instead.
    const double eps = std::numeric_limits<double>::epsilon();
    const double least = 1e10 * std::sqrt(static_cast<double>(nk)) * eps * trace;

    arma::mat F = Y.rows(train);
    F.each_row() %= yWeights;
    const arma::rowvec yCent = arma::mean(F, 0);
    F.each_row() -= yCent;
    const double yy = arma::accu(arma::square(F));

    // NIPALS in the span form: the pass's weights are E'F h / |E'F h|, so
    // its scores are (Kd F) h / sqrt(h'F'Kd F h) with Kd = E E' deflated;
    // the weights stay E'v = Xc'v with v = F h / |E'F h| (F is deflated
    // by the same scores as E).
    arma::mat Kd = Kc;
    arma::mat T(nk, A), V(nk, A), KcV(nk, A), C(m, A), M(A, A, arma::fill::zeros), inv;
    arma::vec tt(A), u, un, t, c, h, next;
    for (arma::uword a = 0; a < A; ++a) {
        if (VLT::stopRequested(control))
            return Stopped;
        const arma::mat KF = Kd * F;
        const arma::mat Q = F.t() * KF;
        u = F.col(0);
        next.zeros(m);
        next(0) = 1.0;
        double hn = 0.0, tta = 0.0;
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            const double uu = arma::dot(u, u);
            if (!(uu > 0.0))
                return Success;
            h = next;
            const double hh = arma::as_scalar(h.t() * Q * h);
            if (!(hh > 0.0))
                return Success;
            hn = std::sqrt(hh);
            t = KF * h / hn;
            tta = arma::dot(t, t);
            if (!(tta > 0.0))
                return Success;
            c = F.t() * t / tta;
            const double cc = arma::dot(c, c);
            // A fit within the rounding of the scores: on the rows the
            // component carries nothing, and the rows decide.
            if (!(cc > 0.0) || (a > 0 && !(tta * cc > vanishedFit(nk, m_X.n_cols, a, trace, yy, tta))))
                return Success;
            un = F * c / cc;
            const double delta = arma::norm(un - u, 2) / std::sqrt(uu);
            u.swap(un);
            if (!(delta > kTolerance))
                break;
            next = c;
        }
        if (!(tta >= least))
            return Success;
        T.col(a) = t;
        V.col(a) = F * h / hn;
        C.col(a) = c;
        tt(a) = tta;
        // P'W of the components so far: p_b'w_a = t_b'Kc v_a / tt_b.
        KcV.col(a) = Kc * V.col(a);
        M.submat(0, 0, a, a) = T.cols(0, a).t() * KcV.cols(0, a);
        M.submat(0, 0, a, a).each_col() /= tt.head(a + 1);
        if (a + 1 < A) {
            // E <- (I - t t'/tt) E on both sides of E E'.
            const arma::vec g = Kd * t;
            Kd -= (t * g.t() + g * t.t()) / tta;
            Kd += (arma::dot(t, g) / (tta * tta)) * (t * t.t());
            F -= t * c.t();
        }
    }
    // W* = W (P'W)^-1 = Xc' V (P'W)^-1, so the left-out scores are
    // Et W* = Kt V (P'W)^-1, P'W taken as the upper triangle it is in exact
    // arithmetic (as rotatedWeights takes it).
    if (!arma::inv(inv, arma::trimatu(M)))
        return Success;
    st.Tv = Kt * (V * arma::trimatu(inv));
    st.T = std::move(T);
    st.tt = std::move(tt);
    st.taken = true;
    taken = true;

    Decomposition fm;
    fm.T = st.T;
    fm.Ct = C.t();
    fm.yCent = yCent;
    foldResponses(st.Tv, test, nk, m_X.n_cols, fm, Y, yWeights, m_meanCentred, s);
    return Success;
}

bool GramFolds::finish(arma::uword k0, arma::uword k1, const arma::field<arma::mat>& shares, FoldTables& s,
                       const VLT_VeltraneDLL_Control_Data& control)
{
    const arma::uword A1 = s.xVar.n_rows, chunks = m_chunks.size() - 1;
    const double nd = static_cast<double>(m_X.n_rows), pd = static_cast<double>(m_X.n_cols);
    // Per fold and chunk, the left-out rows' sums of squares, added in chunk
    // order afterwards.
    std::vector<arma::field<arma::mat>> rowSquares(k1 - k0);
    std::vector<arma::uvec> train(k1 - k0);
    for (arma::uword k = k0; k < k1; ++k) {
        if (!m_state[k % m_batch].taken)
            continue;
        train[k - k0] = m_folds.train(k);
        rowSquares[k - k0].set_size(chunks);
        for (arma::uword c = 0; c < chunks; ++c)
            rowSquares[k - k0](c).zeros(m_folds.test(k).n_elem, A1);
    }
    std::atomic<bool> halted{false};
    const double work = nd * static_cast<double>(m_X.n_cols) * static_cast<double>(A1) * static_cast<double>(k1 - k0);
    const int threads = std::min<int>(VLT::threadsFor(work), static_cast<int>(chunks));
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(threads) if (threads > 1)
    for (long long cc = 0; cc < static_cast<long long>(chunks); ++cc) try {
        const arma::uword c = static_cast<arma::uword>(cc);
        arma::mat colSquares;
        for (arma::uword j0 = m_chunks[c]; j0 < m_chunks[c + 1]; j0 += m_block) {
            if (halted.load() || VLT::stopRequested(control)) {
                halted = true;
                break;
            }
            const arma::uword j1 = std::min(m_chunks[c + 1], j0 + m_block) - 1;
            // Each column's folds in fold order: the sums do not depend on
            // the batches.
            for (arma::uword k = k0; k < k1; ++k) {
                const Fold& st = m_state[k % m_batch];
                if (!st.taken) {
                    s.xVar.cols(j0, j1) += shares(k % m_batch).rows(j0, j1).t();
                    continue;
                }
                // The fold's loadings p_a = Xc't_a / tt_a on these columns,
                // then its left-out rows deflated by them.
                arma::mat Z = columns(train[k - k0], j0, j1);
                arma::rowvec delta;
                if (m_meanCentred) {
                    delta = arma::mean(Z, 0);
                    Z.each_row() -= delta;
                }
                arma::mat P = Z.t() * st.T;
                P.each_row() /= st.tt.t();
                arma::mat E = columns(m_folds.test(k), j0, j1);
                if (m_meanCentred)
                    E.each_row() -= delta;
                colSquares.zeros(j1 - j0 + 1, A1);
                PLS1::detail::deflateAndSquare(E, st.Tv, P, 0, rowSquares[k - k0](c), colSquares);
                s.xVar.cols(j0, j1) += colSquares.t() / nd;
            }
        }
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    if (halted.load())
        return false;
    for (arma::uword k = k0; k < k1; ++k) {
        if (!m_state[k % m_batch].taken)
            continue;
        arma::mat sum = rowSquares[k - k0](0);
        for (arma::uword c = 1; c < chunks; ++c)
            sum += rowSquares[k - k0](c);
        s.xSample.rows(m_folds.test(k)) = sum / pd;
        m_state[k % m_batch] = Fold();
    }
    return true;
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
