#include "UVESampleSpace.h"

#include "pls/FoldCrossProducts.h"
#include "pls/PLS1KernelFolds.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace VLT {
namespace PLS1 {
namespace detail {

namespace {

// M(rows, rows) of a symmetric M.
arma::mat block(const arma::mat& M, const arma::uvec& rows)
{
    const arma::uword m = rows.n_elem;
    arma::mat out(m, m, arma::fill::none);
    for (arma::uword j = 0; j < m; ++j) {
        const double* src = M.colptr(rows[j]);
        double* dst = out.colptr(j);
        for (arma::uword i = 0; i < m; ++i)
            dst[i] = src[rows[i]];
    }
    return out;
}

} // namespace

bool UVESampleSpace::handles(arma::uword n, arma::uword cols, arma::uword ns, CDataPretreat::CenterMethod center,
                             CDataPretreat::ScaleMethod scale)
{
    // The two n x n matrices stay within 256 MB.
    return center == CDataPretreat::Center_Mean && scale == CDataPretreat::Scale_None && 2 * ns <= cols
        && n <= 4096;
}

UVESampleSpace::UVESampleSpace(const arma::mat& X, arma::uword p) : m_Z(X), m_p(p)
{
    // Centred on all samples first, so that the Gram matrix keeps its digits
    // where the means are large against the spread; a subset's own centring
    // then follows exactly from its block.
    if (p > 0)
        m_Z.head_cols(p).each_row() -= arma::mean(m_Z.head_cols(p), 0);
    m_G = VLT::detail::crossProductByBlocks(arma::mat(m_Z.head_cols(p).t()));
    m_N = VLT::detail::crossProductByBlocks(arma::mat(m_Z.tail_cols(m_Z.n_cols - p).t()));
}

arma::mat UVESampleSpace::coefficients(const arma::uvec& drawn, const arma::vec& y, arma::uword A) const
{
    // The model does not depend on the order of its samples; ascending rows
    // read the Gram matrix column by column.
    const arma::uvec rows = arma::sort(drawn);
    const arma::uword ns = rows.n_elem, n = m_Z.n_rows;
    if (ns < A + 1 || A == 0)
        throw std::runtime_error("UVE: too few components for the sub-model");
    // Kernel of the subset: its variables centred on its rows, the noise raw.
    arma::mat K = block(m_G, rows);
    const arma::vec means = arma::mean(K, 1);
    const double grand = arma::mean(means);
    K.each_col() -= means;
    K.each_row() -= means.t();
    K += grand;
    K += block(m_N, rows);

    const arma::vec yk = y.elem(rows);
    arma::vec yr = yk - arma::mean(yk);
    const double nd = static_cast<double>(ns);
    // The subset's X'X and XX' share their trace.
    const RoundingScale scale{arma::trace(K), arma::dot(yr, yr), nd, static_cast<double>(m_Z.n_cols)};
    if (spreadIsRounding(scale.ySquares, arma::dot(yk, yk), nd))
        return arma::mat();
    arma::mat Cr(ns, A, arma::fill::zeros), Cp(ns, A), PtW(A, A, arma::fill::zeros);
    arma::vec q(A, arma::fill::zeros);
    for (arma::uword a = 0; a < A; ++a) {
        // w = X'y_a / |X'y_a| as coefficients of the samples.
        const arma::vec Ky = K * yr;
        const double norm = std::sqrt(std::max(0.0, arma::dot(yr, Ky)));
        const arma::vec cw = yr / norm;
        arma::vec cr = cw;
        if (a > 0) {
            PtW.submat(0, a, a - 1, a) = Cp.cols(0, a - 1).t() * (Ky / norm);
            // In place: a subview taken off with -= would be copied first.
            const arma::mat earlier(Cr.memptr(), ns, a, false, true);
            cr -= earlier * PtW.submat(0, a, a - 1, a);
        }
        const arma::vec t = K * cr;
        const double tt = arma::dot(t, t);
        q(a) = arma::dot(yr, t) / tt;
        // r = X_k' c_r, so r'r = c_r' K c_r.
        const ComponentFit fit = judgeComponent(tt, arma::dot(cr, t), q(a), scale);
        if (fit == ComponentFit::Undecided)
            return arma::mat();
        // Spent: this and every later component fit nothing.
        if (fit == ComponentFit::Spent) {
            q.tail(A - a).zeros();
            break;
        }
        Cr.col(a) = cr;
        Cp.col(a) = t / tt;
        yr -= q(a) * t;
    }

    // b_a = X' (r_1 q_1 + ... + r_a q_a); the column of 1 / ns gives the
    // subset's means of the variables.
    arma::mat C(n, A + 1, arma::fill::zeros);
    arma::vec b(ns, arma::fill::zeros);
    for (arma::uword a = 0; a < A; ++a) {
        b += Cr.col(a) * q(a);
        C.submat(rows, arma::uvec{a}) = b;
    }
    C.submat(rows, arma::uvec{A}).fill(1.0 / static_cast<double>(ns));
    const arma::mat M = m_Z.t() * C;
    arma::mat B = M.head_cols(A);
    if (m_p > 0)
        B.head_rows(m_p) -= M.submat(0, A, m_p - 1, A) * arma::sum(C.head_cols(A), 0);
    return B.t();
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
