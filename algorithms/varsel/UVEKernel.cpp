#include "UVEKernel.h"

#include "PLS1UVESubModel.h"
#include "core/BlasThreads.h"
#include "core/Gemm.h"
#include "core/HugePages.h"
#include "core/RegionFailure.h"
#include "core/SubsetSquares.h"
#include "core/VeltraneDLL.h"
#include "pls/FoldCrossProducts.h"
#include "pls/PLS1KernelFolds.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace VLT {
namespace PLS1 {
namespace detail {

namespace {

// Subsets per batch: the products of one component keep per-chunk partial
// sums of every subset, so batches stay within memory; within that, large
// batches keep the thread teams and products of a component few and large.
arma::uword batchSize(arma::uword subsets, arma::uword n, arma::uword cols, arma::uword A)
{
    const arma::uword perSubset = 8 * (2 * cols * A + 3 * n + 2 * cols);
    const arma::uword cap = std::max<arma::uword>(1, (arma::uword(1) << 27) / std::max<arma::uword>(perSubset, 1));
    const arma::uword membership = std::max<arma::uword>(1, (arma::uword(1) << 25) / std::max<arma::uword>(n, 1));
    return std::min<arma::uword>({subsets, cap, membership, 512});
}

// Subsets per item of a component's product: the row chunks of the working
// copy are few, the subsets many, so each chunk is shared out by groups of
// subsets; wide enough for whole products of BLAS's register blocks.
constexpr arma::uword SubsetsPerItem = 32;

double divisorOf(double sd, CDataPretreat::ScaleMethod scale)
{
    const double d = scale == CDataPretreat::Scale_SqrtStd ? std::sqrt(sd) : sd;
    return d < 1e-15 ? 1.0 : d;
}

// M'train for M (n x c, column-major at M), the numbers of Armadillo's one
// product of them, in fixed groups of subsets side by side: each element is
// one dot product over the samples whatever group holds it.
arma::mat transposeTimesSubsets(const double* M, arma::uword n, arma::uword c, const arma::mat& train)
{
    const arma::uword K = train.n_cols;
    // Armadillo takes other routes for a single row or column and for tiny
    // square factors.
    if (c < 2 || K < 2 || n <= 4)
        return arma::mat(const_cast<double*>(M), n, c, false, true).t() * train;
    arma::mat out(c, K, arma::fill::zeros);
    const arma::uword group = 64;
    const long long groups = static_cast<long long>((K + group - 1) / group);
    const int threads = VLT::threadsFor(2.0 * static_cast<double>(n) * static_cast<double>(c * K));
#pragma omp parallel for schedule(static) num_threads(threads) if (threads > 1)
    for (long long g = 0; g < groups; ++g) {
        const arma::uword k0 = static_cast<arma::uword>(g) * group, kb = std::min(group, K - k0);
        VLT::detail::gemm("T", "N", c, kb, n, M, n, train.colptr(k0), n, 0.0, out.colptr(k0), c);
    }
    return out;
}

// The models of one batch of subsets, column k of train marking subset k.
// The cross-products serve every column unscaled, centred as the subsets'
// variables are; the variables' own divisors are applied to the vectors on
// either side, and the noise, which the subsets keep raw, gets its mean back
// through the scores.
class Batch
{
public:
    // check is called while the working copy is formed; once it says stop
    // the batch is of no use.
    // The batch keeps the table (train, n x K) for its products.
    Batch(const VLT::detail::uve::Working& w, arma::mat&& table, arma::uword A,
          CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, const CheckPoint& check)
        : m_w(w), m_A(A),
          m_folds(w.X, arma::ones<arma::rowvec>(w.X.n_cols), center, CDataPretreat::Scale_None, std::move(table),
                  check),
          m_train(m_folds.membership()), m_count(arma::sum(m_train, 0).t()),
          m_scaled(scale == CDataPretreat::Scale_Std || scale == CDataPretreat::Scale_SqrtStd)
    {
        const arma::mat& train = m_train;
        const arma::uword n = w.X.n_rows, p = w.p, K = train.n_cols, z = w.X.n_cols - p;
        // Mean of the raw noise on each subset, where the subsets are centred.
        if (center == CDataPretreat::Center_Mean) {
            m_noiseMean = transposeTimesSubsets(w.X.colptr(p), n, z, train);
            m_noiseMean.each_row() /= m_count.t();
        } else {
            m_noiseMean.zeros(z, K);
        }
        // Each subset's divisors of the variables, from its sums and sums of
        // squares about the mean of all samples. Unscaled subsets keep every
        // factor at one: none is stored or applied.
        m_xSquares.set_size(K);
        for (arma::uword k = 0; k < K; ++k)
            m_xSquares(k) = m_folds.squaresBound(k);
        if (m_scaled) {
            m_factor.ones(p, K);
            m_xSquares.zeros();
            arma::mat Z = w.X.head_cols(p);
            Z.each_row() -= arma::mean(Z, 0);
            const arma::mat sums = transposeTimesSubsets(Z.memptr(), n, p, train);
            const arma::mat squares = transposeTimesSubsets(arma::mat(arma::square(Z)).memptr(), n, p, train);
            for (arma::uword k = 0; k < K; ++k) {
                const double* member = train.colptr(k);
                for (arma::uword j = 0; j < p; ++j) {
                    const double nk = m_count(k), mean = sums(j, k) / nk;
                    const double rest = VLT::detail::subsetSquares(
                        squares(j, k) - sums(j, k) * mean, squares(j, k), nk, [&] {
                            return VLT::detail::squaresAboutMean(Z.colptr(j), n,
                                                                 [member](arma::uword l) { return member[l] != 0.0; });
                        });
                    m_factor(j, k) = 1.0 / divisorOf(std::sqrt(rest / (nk - 1.0)), scale);
                    m_xSquares(k) += rest * m_factor(j, k) * m_factor(j, k);
                }
            }
        }
    }

    // Fits every subset; `component` is called after each component and
    // returns false to stop, check within each component's product.
    template <typename Component>
    bool fit(const Component& component, const CheckPoint& check)
    {
        const arma::uword K = m_train.n_cols, p = m_w.p, cols = m_w.X.n_cols, A = m_A;
        arma::rowvec centres, squares;
        arma::mat s, yr;   // cols x K deflated X'y; n x K y residuals on each subset's samples
        m_folds.responseProducts(m_w.y.col(0), centres, squares, s, yr);
        m_handed.assign(K, 0);
        m_spent.assign(K, 0);
        m_scales.resize(K);
        for (arma::uword k = 0; k < K; ++k) {
            const double nk = m_count(k);
            m_handed[k] = spreadIsRounding(squares(k), squares(k) + nk * centres(k) * centres(k), nk);
            m_scales[k] = RoundingScale{m_xSquares(k), squares(k), nk, static_cast<double>(cols)};
        }
        // The noise's product with a centred response is the same raw or centred.
        if (m_scaled)
            s.head_rows(p) %= m_factor;
        // One block each, first written by the threads side by side.
        m_Wstar.set_size(cols, A, K);
        m_P.set_size(cols, A, K);
        VLT::detail::adviseHugePages(m_Wstar.memptr(), m_Wstar.n_elem);
        VLT::detail::adviseHugePages(m_P.memptr(), m_P.n_elem);
        m_q.set_size(A, K);
        arma::mat V(cols, K);
        arma::rowvec shift(K);   // the noise's mean along each subset's vector
        const long long KK = static_cast<long long>(K);
        // Each subset's steps side by side; the first failure is passed on
        // after the loop.
        std::exception_ptr failure;
        const auto guarded = [&failure](auto&& step) {
            try {
                step();
            } catch (...) {
#pragma omp critical(uveKernelFailure)
                if (!failure)
                    failure = std::current_exception();
            }
        };
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (K > 16)
        for (long long kk = 0; kk < KK; ++kk)
            guarded([&] { vectorStep(static_cast<arma::uword>(kk), 0, s, V, shift); });
        if (failure)
            std::rethrow_exception(failure);
        for (arma::uword a = 0; a < A; ++a) {
            arma::mat T;
            arma::mat U = m_folds.covarianceTimes(V, T, check, SubsetsPerItem);
            if (U.is_empty())
                return false;
            // A subset's component ends and its next vector follows while
            // its columns are at hand.
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (K > 16)
            for (long long kk = 0; kk < KK; ++kk)
                guarded([&] {
                    const arma::uword k = static_cast<arma::uword>(kk);
                    finishComponent(k, a, shift(k), T, U, yr, s);
                    if (a + 1 < A)
                        vectorStep(k, a + 1, s, V, shift);
                });
            if (failure)
                std::rethrow_exception(failure);
            if (!component(a))
                return false;
        }
        return true;
    }

    // Whether subset k is handed over to NIPALS on its own rows: its
    // response does not vary, or the form cannot decide one of its
    // components (see judgeComponent). A subset whose sequence is spent keeps
    // its coefficients from there.
    bool handedOver(arma::uword k) const { return m_handed[k] != 0; }

    // The A x cols regression vectors of subset k with 1..A components,
    // written straight into `rows` (column-major, A rows).
    void coefficients(arma::uword k, double* rows) const
    {
        const arma::uword cols = m_w.X.n_cols;
        arma::vec b(cols, arma::fill::zeros);
        for (arma::uword a = 0; a < m_A; ++a) {
            b += m_Wstar.slice(k).col(a) * m_q(a, k);
            const double* bb = b.memptr();
            for (arma::uword j = 0; j < cols; ++j)
                rows[a + j * m_A] = bb[j];
        }
    }

private:
    // The vector of component a of subset k from its deflated X'y: into
    // V (with the variables' factors) and the noise's shift along it.
    void vectorStep(arma::uword k, arma::uword a, const arma::mat& s, arma::mat& V, arma::rowvec& shift)
    {
        const arma::uword p = m_w.p, cols = m_w.X.n_cols;
        // A subset handed over or spent rides along with a zero vector.
        if (m_handed[k] || m_spent[k]) {
            V.col(k).zeros();
            shift(k) = 0.0;
            if (m_spent[k]) {
                m_Wstar.slice(k).col(a).zeros();
                m_q(a, k) = 0.0;
            }
            return;
        }
        const arma::vec wk = s.col(k) / arma::norm(s.col(k), 2);
        // w less its share along the earlier loadings, so that X r is
        // the score of the deflated X.
        arma::vec r = wk;
        if (a > 0) {
            // The earlier columns read in place.
            const arma::mat Wk(m_Wstar.slice_memptr(k), cols, a, false, true);
            const arma::mat Pk(m_P.slice_memptr(k), cols, a, false, true);
            r -= Wk * (Pk.t() * wk);
        }
        m_Wstar.slice(k).col(a) = r;
        V.col(k) = r;
        if (m_scaled)
            V.col(k).head(p) %= m_factor.col(k);
        shift(k) = arma::dot(m_noiseMean.col(k), r.tail(cols - p));
    }

    // Component a of subset k from its product U and scores T.
    void finishComponent(arma::uword k, arma::uword a, double shift, arma::mat& T, arma::mat& U, arma::mat& yr,
                         arma::mat& s)
    {
        if (m_handed[k] || m_spent[k])
            return;
        const arma::uword p = m_w.p, cols = m_w.X.n_cols;
        if (shift != 0.0)
            T.col(k) += shift * m_train.col(k);
        if (m_scaled)
            U.col(k).head(p) %= m_factor.col(k);
        U.col(k).tail(cols - p) += (m_count(k) * shift) * m_noiseMean.col(k);
        const double tt = arma::dot(T.col(k), T.col(k));
        const double q = arma::dot(yr.col(k), T.col(k)) / tt;
        const arma::vec r(m_Wstar.slice_memptr(k) + a * cols, cols, false, true);
        const ComponentFit fit = judgeComponent(tt, arma::dot(r, r), q, m_scales[k]);
        if (fit == ComponentFit::Undecided) {
            m_handed[k] = 1;
            return;
        }
        // Spent: this and every later component fit nothing, and only the
        // coefficients are kept.
        if (fit == ComponentFit::Spent) {
            m_spent[k] = 1;
            m_q(a, k) = 0.0;
            return;
        }
        m_P.slice(k).col(a) = U.col(k) / tt;
        m_q(a, k) = q;
        yr.col(k) -= q * T.col(k);
        s.col(k) -= U.col(k) * q;
    }

    const VLT::detail::uve::Working& m_w;
    arma::uword m_A;
    VLT::detail::FoldCrossProducts m_folds;
    const arma::mat& m_train;               // n x K   the subsets' samples, kept by m_folds
    arma::vec m_count;                      // K       samples per subset
    arma::mat m_noiseMean;                  // z x K   raw noise mean per subset (zero where not centred)
    bool m_scaled;
    arma::mat m_factor;                     // p x K   1 / divisor of each variable per subset (scaled only)
    arma::vec m_xSquares;                   // K       bound of each subset's pretreated squares
    std::vector<char> m_handed;             // K       subsets handed over
    std::vector<char> m_spent;              // K       subsets whose sequence is spent
    std::vector<RoundingScale> m_scales;    // K       what their components are judged against
    arma::cube m_Wstar, m_P;                // cols x A x K
    arma::mat m_q;                          // A x K
};

} // namespace

bool uveKernelHandles(CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale)
{
    return VLT::detail::FoldCrossProducts::handles(center, scale);
}

Result uveKernelCoefficients(const VLT::detail::uve::Working& w, const std::vector<arma::uvec>& subsets,
                             arma::uword A, CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                             const std::string& title, const VLT_VeltraneDLL_Control_Data& control,
                             ProgressCallback callback, void* user, arma::cube& store)
{
    const arma::uword n = w.X.n_rows, cols = w.X.n_cols, total = subsets.size();
    if (cols <= w.p || A < 1)
        return Failed;
    std::vector<char> seen(n);
    for (const arma::uvec& s : subsets) {
        // Many large subsets take long to check: a pause holds, a stop ends the run.
        if (stopRequested(control))
            return Stopped;
        if (s.n_elem <= A)
            return Failed;   // NIPALS would stop short of A components
        // A sample twice, or one that is not there, fails as well.
        std::fill(seen.begin(), seen.end(), 0);
        for (const arma::uword i : s) {
            if (i >= n || seen[i])
                return Failed;
            seen[i] = 1;
        }
    }
    const arma::uword batch = batchSize(total, n, cols, A);
    const int steps = static_cast<int>(total);
    int reported = 0;
    bool first = true;
    // The library's threads share out the products; BLAS threads would only
    // wait on them.
    VLT::detail::SingleThreadedBlas blas;
    try {
        for (arma::uword b0 = 0; b0 < total; b0 += batch) {
            const arma::uword b1 = std::min(total, b0 + batch), K = b1 - b0;
            VLT_VeltraneDLL_CallBackFun_Data* record = gMsgDataPool.getNextOne();
            if (Gfun::CheckCancleOrPause(reported, steps, title, !first, *record, control, callback, user)
                == Stopped)
                return Stopped;
            // Each subset's column cleared and marked by one thread, in place.
            arma::mat train(n, K, arma::fill::none);
            const long long KK = static_cast<long long>(K);
            const int marking = VLT::threadsFor(static_cast<double>(n) * static_cast<double>(K));
#pragma omp parallel for schedule(static) num_threads(marking) if (marking > 1)
            for (long long kk = 0; kk < KK; ++kk) {
                const arma::uword k = static_cast<arma::uword>(kk);
                double* column = train.colptr(k);
                std::fill_n(column, n, 0.0);
                for (const arma::uword i : subsets[b0 + k])
                    column[i] = 1.0;
            }
            // Forming a batch's working copy, and each component's product
            // on large data, are long steps of their own.
            const CheckPoint check = [&control] { return stopRequested(control); };
            Batch models(w, std::move(train), A, center, scale, check);
            if (control.stop.load())
                return Stopped;
            // Progress in subsets: a batch's share per component.
            const bool finished = models.fit([&](arma::uword a) {
                const int done = static_cast<int>(b0 + (K * (a + 1)) / A);
                VLT_VeltraneDLL_CallBackFun_Data* step = gMsgDataPool.getNextOne();
                if (done > reported) {
                    reported = done;
                    if (Gfun::ReportStepMsg(done, steps, title, !first, *step, control, callback, user) == Stopped)
                        return false;
                    first = false;
                }
                return Gfun::CheckCancleOrPause(reported, steps, title, !first, *step, control, callback, user)
                       != Stopped;
            }, check);
            if (!finished || control.stop.load())
                return Stopped;
            VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (K > 16)
            for (long long kk = 0; kk < KK; ++kk) try {
                const arma::uword k = static_cast<arma::uword>(kk);
                if (!models.handedOver(k))
                    models.coefficients(k, store.slice_memptr(b0 + k));
            } catch (...) {
                carried.keep();
            }
            carried.rethrow();
            // Subsets handed over: fitted on their own rows, one a thread.
            std::exception_ptr failure;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount())
            for (long long kk = 0; kk < KK; ++kk) {
                const arma::uword k = static_cast<arma::uword>(kk);
                if (!models.handedOver(k))
                    continue;
                try {
                    arma::mat Xt, yt;
                    VLT::detail::uve::trainingRows(w, subsets[b0 + k], center, scale, Xt, yt);
                    store.slice(b0 + k) = uveCoefficients(UVESubModel::PLS, Xt, yt, A);
                } catch (...) {
#pragma omp critical(uveKernelPlainFailure)
                    if (!failure)
                        failure = std::current_exception();
                }
            }
            if (failure)
                std::rethrow_exception(failure);
        }
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
    return Success;
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
