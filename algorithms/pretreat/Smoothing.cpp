#include "pretreat/Smoothing.h"

#include "pretreat/Derivatives.h"
#include "core/HugePages.h"
#include "core/RegionFailure.h"
#include "core/VeltraneDLL.h"

#include <armadillo>

#include <cmath>
#include <vector>

namespace VLT {
namespace CDataPretreat {

namespace {

// Every series becomes a column of the working matrix: columns are contiguous.
arma::mat asColumns(const arma::mat& X, int byRow)
{
    arma::mat S;
    if (byRow) {
        VLT::detail::sizeForHugePages(S, X.n_cols, X.n_rows);
        S = X.t();
    } else {
        VLT::detail::copyForHugePages(S, X);
    }
    return S;
}

void fromColumns(const arma::mat& S, arma::mat& out, int byRow)
{
    if (byRow) {
        VLT::detail::sizeForHugePages(out, S.n_cols, S.n_rows);
        out = S.t();
    } else {
        VLT::detail::copyForHugePages(out, S);
    }
}

// Window checks shared by the windowed smoothers: both half-widths present and
// non-negative, the window longer than one point and shorter than the series.
bool windowFits(const arma::mat& X, int nL, int nR, int byRow)
{
    if (nL < 0 || nR < 0)
        return false;
    const arma::uword n = byRow ? X.n_cols : X.n_rows;
    const arma::uword other = byRow ? X.n_rows : X.n_cols;
    const arma::uword len = arma::uword(nL) + arma::uword(nR) + 1;
    return len > 1 && len < n && other >= 1;
}

template <typename Stat>
Result clippedWindow(const arma::mat& X, arma::mat& out, int nL, int nR, int byRow, Stat stat)
{
    if (!windowFits(X, nL, nR, byRow)) {
        out.reset();
        return BadInput;
    }
    const arma::mat S = asColumns(X, byRow);
    const arma::sword n = arma::sword(S.n_rows);
    arma::mat R;
    VLT::detail::sizeForHugePages(R, S.n_rows, S.n_cols);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount())
    for (arma::sword p = 0; p < n; ++p) try {
        const arma::uword lo = arma::uword(std::max<arma::sword>(0, p - nL));
        const arma::uword hi = arma::uword(std::min<arma::sword>(p + nR, n - 1));
        R.row(arma::uword(p)) = stat(S.rows(lo, hi));
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    fromColumns(R, out, byRow);
    return Success;
}

} // namespace

Result Smooth_MoveAvg(const arma::Mat<double>& X, arma::Mat<double>& out, int nL, int nR, int byRow)
{
    return clippedWindow(X, out, nL, nR, byRow,
                         [](const arma::subview<double>& w) -> arma::rowvec { return arma::mean(w, 0); });
}

Result Smooth_MoveMedian(const arma::Mat<double>& X, arma::Mat<double>& out, int nL, int nR, int byRow)
{
    return clippedWindow(X, out, nL, nR, byRow, [](const arma::subview<double>& w) -> arma::rowvec {
        return arma::median(arma::mat(w), 0);
    });
}

Result Smooth_GaussiaFilter(const arma::Mat<double>& X, arma::Mat<double>& out, int nL, int nR, double sigma,
                            int byRow)
{
    if (!windowFits(X, nL, nR, byRow) || !(sigma > 0.0)) {
        out.reset();
        return BadInput;
    }
    const arma::mat S = asColumns(X, byRow);
    const arma::sword n = arma::sword(S.n_rows);
    const arma::uword len = arma::uword(nL + nR + 1);

    // Kernel built once; w(k) weights the point at offset k - nL.
    arma::rowvec w(len);
    for (arma::uword k = 0; k < len; ++k) {
        const double i = double(arma::sword(k) - nL);
        w(k) = std::exp(-(i * i) / (2.0 * sigma * sigma));
    }
    const arma::rowvec wFull = w / arma::accu(w);

    arma::mat R;
    VLT::detail::sizeForHugePages(R, S.n_rows, S.n_cols);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount())
    for (arma::sword p = nL; p < n - nR; ++p) try {
        R.row(arma::uword(p)) = wFull * S.rows(arma::uword(p - nL), arma::uword(p + nR));
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();

    // Ends: only the offsets inside the series, renormalised.
    auto edge = [&](arma::sword p) {
        const arma::sword lo = std::max<arma::sword>(0, p - nL);
        const arma::sword hi = std::min<arma::sword>(n - 1, p + nR);
        const arma::rowvec part = w.cols(arma::uword(lo - p + nL), arma::uword(hi - p + nL));
        R.row(arma::uword(p)) = (part / arma::accu(part)) * S.rows(arma::uword(lo), arma::uword(hi));
    };
    for (arma::sword p = 0; p < nL; ++p)
        edge(p);
    for (arma::sword p = n - nR; p < n; ++p)
        edge(p);

    fromColumns(R, out, byRow);
    return Success;
}

namespace {

// Smoothing weights for the points at offsets -nl..nr (in that order): the
// least-squares polynomial over them evaluated at offset 0.

} // namespace

Result Smooth_SavitzkyGolay(const arma::Mat<double>& X, arma::Mat<double>& out, int nL, int nR, int degree, int byRow)
{
    // Smoothing is the derivative of order zero of the window polynomial.
    return Derivative_SavitzkyGolay(X, out, nL, nR, degree, 0, byRow);
}

Result Smooth_PLS(const arma::Mat<double>& X, arma::Mat<double>& out, double lambda, int order, int byRow)
{
    const arma::uword n = byRow ? X.n_cols : X.n_rows;
    const arma::uword other = byRow ? X.n_rows : X.n_cols;
    // A non-positive lambda can make the system indefinite or singular.
    if (other < 1 || n < 2 || !(lambda > 0.0) || order < 1 || arma::uword(order) >= n) {
        out.reset();
        return BadInput;
    }

    // order-th differences: each pass subtracts neighbouring rows.
    arma::sp_mat D = arma::speye<arma::sp_mat>(n, n);
    for (int k = 0; k < order; ++k)
        D = arma::sp_mat(D.rows(1, D.n_rows - 1)) - arma::sp_mat(D.rows(0, D.n_rows - 2));
    const arma::sp_mat A = lambda * (D.t() * D) + arma::speye<arma::sp_mat>(n, n);

    // One sparse factorisation solves every series at once.
    const arma::mat S = asColumns(X, byRow);
    arma::mat Z;
    arma::superlu_opts opts;
    opts.symmetric = true;
    if (!arma::spsolve(Z, A, S, "superlu", opts)) {
        out.reset();
        return Failed;
    }
    fromColumns(Z, out, byRow);
    return Success;
}

} // namespace CDataPretreat
} // namespace VLT
