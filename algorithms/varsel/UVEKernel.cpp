#include "UVEKernel.h"

#include "core/VeltraneDLL.h"
#include "pls/FoldCrossProducts.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

namespace VLT {
namespace PLS1 {
namespace detail {

namespace {

double nonZero(double v, const char* what)
{
    if (v == 0.0)
        throw std::runtime_error(std::string("PLS: ") + what + " is zero, matrix is singular");
    return v;
}

// Subsets per batch, so that their loadings and the cross-products with the
// noise stay within about 256 MB.
arma::uword batchSize(arma::uword subsets, arma::uword n, arma::uword p, arma::uword cols, arma::uword A)
{
    const arma::uword perSubset = 8 * (2 * cols * A + p * (cols - p) + 3 * n + 2 * cols);
    const arma::uword cap = std::max<arma::uword>(1, (arma::uword(1) << 28) / std::max<arma::uword>(perSubset, 1));
    const arma::uword membership = std::max<arma::uword>(1, (arma::uword(1) << 25) / std::max<arma::uword>(n, 1));
    return std::min({subsets, cap, membership});
}

// The models of one batch of subsets, column k of train marking subset k.
class Batch
{
public:
    Batch(const VLT::detail::uve::Working& w, const arma::mat& train, arma::uword A,
          CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale)
        : m_w(w), m_train(train), m_A(A),
          m_folds(w.X.head_cols(w.p), arma::ones<arma::rowvec>(w.p), center, scale, train),
          m_N(w.X.tail_cols(w.X.n_cols - w.p))
    {
    }

    // Fits every subset; `component` is called after each component and
    // returns false to stop.
    template <typename Component>
    bool fit(const Component& component)
    {
        const arma::uword K = m_train.n_cols, p = m_w.p, cols = m_w.X.n_cols, z = cols - p, A = m_A;
        arma::rowvec centres, squares;
        arma::mat s, yr;   // p x K deflated X'y of the variables; n x K y residuals on each subset's samples
        m_folds.responseProducts(m_w.y.col(0), centres, squares, s, yr);
        for (arma::uword k = 0; k < K; ++k)
            nonZero(squares(k), "u'u");
        arma::mat sN = m_N.t() * yr;   // z x K  the same for the noise
        // Each subset's variables against its raw noise rows.
        std::vector<arma::mat> C(K);
        for (arma::uword k = 0; k < K; ++k) {
            arma::mat Nk = m_N;
            Nk.each_col() %= m_train.col(k);
            C[k] = m_folds.subsetTransposeTimes(k, Nk);
        }
        m_Wstar.set_size(K);
        m_P.set_size(K);
        m_q.set_size(A, K);
        for (arma::uword k = 0; k < K; ++k) {
            m_Wstar(k).set_size(cols, A);
            m_P(k).set_size(cols, A);
        }
        arma::mat R(p, K), RN(z, K);
        const long long KK = static_cast<long long>(K);
        for (arma::uword a = 0; a < A; ++a) {
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (K > 16)
            for (long long kk = 0; kk < KK; ++kk) {
                const arma::uword k = static_cast<arma::uword>(kk);
                arma::vec wk = arma::join_cols(s.col(k), sN.col(k));
                wk /= arma::norm(wk, 2);
                // w less its share along the earlier loadings, so that X r is
                // the score of the deflated X.
                arma::vec r = wk;
                if (a > 0)
                    r -= m_Wstar(k).cols(0, a - 1) * (m_P(k).cols(0, a - 1).t() * wk);
                m_Wstar(k).col(a) = r;
                R.col(k) = r.head(p);
                RN.col(k) = r.tail(z);
            }
            arma::mat T;
            arma::mat U = m_folds.covarianceTimes(R, T);
            // The noise's share of the scores, then of both loadings.
            arma::mat G = m_N * RN;
            G %= m_train;
            T += G;
            const arma::mat UN = m_N.t() * T;
            for (arma::uword k = 0; k < K; ++k) {
                U.col(k) += C[k] * RN.col(k);
                const double tt = nonZero(arma::dot(T.col(k), T.col(k)), "t't");
                const double q = arma::dot(yr.col(k), T.col(k)) / tt;
                nonZero(q * q, "q'q");
                m_P(k).col(a) = arma::join_cols(U.col(k), UN.col(k)) / tt;
                m_q(a, k) = q;
                yr.col(k) -= q * T.col(k);
                s.col(k) -= U.col(k) * q;
                sN.col(k) -= UN.col(k) * q;
            }
            if (!component(a))
                return false;
        }
        return true;
    }

    // A x cols regression vectors of subset k with 1..A components.
    arma::mat coefficients(arma::uword k) const
    {
        arma::mat rows(m_A, m_w.X.n_cols);
        arma::vec b(m_w.X.n_cols, arma::fill::zeros);
        for (arma::uword a = 0; a < m_A; ++a) {
            b += m_Wstar(k).col(a) * m_q(a, k);
            rows.row(a) = b.t();
        }
        return rows;
    }

private:
    const VLT::detail::uve::Working& m_w;
    const arma::mat& m_train;
    arma::uword m_A;
    VLT::detail::FoldCrossProducts m_folds;
    arma::mat m_N;                          // n x z  raw noise
    arma::field<arma::mat> m_Wstar, m_P;    // cols x A per subset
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
    for (const arma::uvec& s : subsets)
        if (s.n_elem <= A || arma::unique(s).eval().n_elem != s.n_elem)
            return Failed;   // NIPALS would stop short of A components
    const arma::uword batch = batchSize(total, n, w.p, cols, A);
    const int steps = static_cast<int>(total);
    int reported = 0;
    bool first = true;
    try {
        for (arma::uword b0 = 0; b0 < total; b0 += batch) {
            const arma::uword b1 = std::min(total, b0 + batch), K = b1 - b0;
            VLT_VeltraneDLL_CallBackFun_Data* record = gMsgDataPool.getNextOne();
            if (Gfun::CheckCancleOrPause(reported, steps, title, !first, *record, control, callback, user)
                == Stopped)
                return Stopped;
            arma::mat train(n, K, arma::fill::zeros);
            for (arma::uword k = 0; k < K; ++k)
                train.submat(subsets[b0 + k], arma::uvec{k}).ones();
            Batch models(w, train, A, center, scale);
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
            });
            if (!finished || control.stop.load())
                return Stopped;
            for (arma::uword k = 0; k < K; ++k) {
                const arma::mat rows = models.coefficients(k);
                std::copy_n(rows.memptr(), rows.n_elem, store.slice_memptr(b0 + k));
            }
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
