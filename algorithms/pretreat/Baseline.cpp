/*
 * Removes background from signals held in matrix rows or columns, by shifting to the minimum,
 * fitting a polynomial through anchors, reweighted penalised smoothing (airPLS) or projecting out
 * low-degree polynomials. The public functions check sizes and parameters before computing and
 * clear or zero their outputs on refusal. BaseLine_airPls builds one penalty matrix with
 * differencePenalty, which the threads share read-only while airPlsSignal iterates on one signal
 * at a time. An atomic flag and a RegionFailure carry a failed solve or an exception out of that
 * parallel loop, and the result reaches the caller's matrix only after the loop has succeeded.
 */
#include "pretreat/Baseline.h"

#include "core/Fitting.h"
#include "core/HugePages.h"
#include "core/RegionFailure.h"
#include "core/VeltraneDLL.h"

#include <atomic>
#include <cmath>

namespace VLT {
namespace CDataPretreat {

Result BaseLine_offSet(const arma::Mat<double>& X, arma::Mat<double>& out, int byRow)
{
    if (X.is_empty()) {
        out.reset();
        return BadInput;
    }
    // The shift is done on a copy, so out may be X itself. A row 3, 5, 4 has minimum 3 and becomes
    // 0, 2, 1.
    arma::Mat<double> res = X;
    if (byRow)
        res.each_col() -= arma::min(X, 1);
    else
        res.each_row() -= arma::min(X, 0);
    out = std::move(res);
    return Success;
}

Result BaseLine_polynomialFitting(const arma::Row<double>& x, const arma::Col<unsigned int>& anchors,
                                  arma::Row<double>& baseline, arma::Row<double>& corrected, int degree)
{
    const arma::uword n = x.n_elem;
    const arma::uword k = anchors.n_elem;
    // The sign of degree is tested before the cast, because a negative value would turn into a
    // huge unsigned one. Degree 2 needs at least 3 anchors.
    bool ok = n > 0 && k < n && degree > 0 && static_cast<arma::uword>(degree) < k;
    ok = ok && (k == 0 || anchors.max() < n);
    // Repeated anchors must still leave enough distinct positions for a
    // unique polynomial.
    ok = ok && arma::Col<unsigned int>(arma::unique(anchors)).n_elem > static_cast<arma::uword>(degree);
    if (!ok) {
        // x is copied before anything is written, since baseline or corrected may be the same
        // object as x and zeros() would wipe it.
        const arma::Row<double> copy = x;
        baseline.zeros(n);
        corrected = copy;
        return BadInput;
    }

    const arma::Col<double> ax = arma::conv_to<arma::Col<double>>::from(anchors);
    arma::Col<double> ay(k);
    for (arma::uword i = 0; i < k; ++i)
        ay[i] = x[anchors[i]];
    arma::Col<double> coefficients, line;
    const Result fit = Math::PolyFit(ax, ay, degree, coefficients);
    if (fit != Success) {
        const arma::Row<double> copy = x;
        baseline.zeros(n);
        corrected = copy;
        return fit;
    }
    // The fit used point numbers as abscissas, so the polynomial is evaluated at 0 .. n-1 in the
    // same unit.
    Math::PolyVal(arma::regspace<arma::Col<double>>(0, static_cast<double>(n) - 1), coefficients, line);
    const arma::Row<double> fitted = line.t();
    // x is read for the last time here; baseline follows from the local copy, so either output may
    // share storage with x.
    corrected = x - fitted;
    baseline = fitted;
    return Success;
}

namespace {

// lambda * D'D for the order-th difference matrix D ((n - order) x n), whose
// row i holds the binomial weights of the difference starting at point i.
arma::SpMat<double> differencePenalty(arma::uword n, int order, double lambda)
{
    arma::Col<double> weights(static_cast<arma::uword>(order) + 1);
    for (int j = 0; j <= order; ++j) {
        // c builds the binomial coefficient order-over-j by successive products. The sign makes
        // the last weight positive: order 1 gives -1, 1 and order 2 gives 1, -2, 1.
        double c = 1.0;
        for (int q = 1; q <= j; ++q)
            c = c * (order - q + 1) / q;
        weights[static_cast<arma::uword>(j)] = ((order - j) % 2 == 0) ? c : -c;
    }
    // Needs order < n, which BaseLine_airPls checks; otherwise this unsigned subtraction would
    // wrap.
    const arma::uword rows = n - static_cast<arma::uword>(order);
    const arma::uword nnz = rows * weights.n_elem;
    arma::umat locations(2, nnz);
    arma::Col<double> values(nnz);
    arma::uword k = 0;
    for (arma::uword i = 0; i < rows; ++i)
        for (arma::uword j = 0; j < weights.n_elem; ++j, ++k) {
            locations(0, k) = i;
            locations(1, k) = i + j;
            values[k] = weights[j];
        }
    const arma::SpMat<double> D(locations, values, rows, n);
    return lambda * (D.t() * D);
}

// One signal's airPLS baseline; false when its system cannot be solved.
// nullity: the dimension of H's null space (polynomials of degree below the
// penalty order; every vector when lambda is 0). The system is singular while
// fewer points than that carry a weight.
bool airPlsSignal(const arma::Col<double>& x, const arma::SpMat<double>& H, arma::uword nullity, arma::uword edge,
                  double p, double noiseLevel, int maxIter, arma::Col<double>& z)
{
    const arma::uword n = x.n_elem;
    arma::Col<double> w(n, arma::fill::ones);
    // Residuals below this level count as baseline. It scales with the signal's own maximum, so
    // signals of different height are treated alike.
    const double threshold = noiseLevel * x.max();
    const double tolerance = 0.001 * arma::accu(arma::abs(x));

    // A is H plus a diagonal, hence symmetric. The zero pivot threshold favours diagonal pivots,
    // which keeps the fill-reducing ordering computed for A'+A useful.
    arma::superlu_opts opts;
    opts.symmetric = true;
    opts.pivot_thresh = 0.0;
    opts.permutation = arma::superlu_opts::MMD_AT_PLUS_A;
    // The expert driver also estimates the condition number and refuses a
    // system that is singular to working precision.
    opts.refine = arma::superlu_opts::REF_DOUBLE;

    for (int iter = 1; iter <= maxIter; ++iter) {
        // Refused before the sparse solver, which leaks on a singular system.
        if (arma::uword(arma::accu(w > 0.0)) < nullity)
            return false;
        // H is shared by the threads, so the weights are added to a fresh copy in each iteration.
        arma::SpMat<double> A = H;
        A.diag() += w;
        if (!arma::spsolve(z, A, arma::Col<double>(w % x), "superlu", opts) || !z.is_finite())
            return false;

        // S is the size of the summed residuals under the threshold. Once it drops below 0.1
        // percent of the signal's absolute sum, z is accepted and the weights stay as they are.
        const arma::Col<double> d = x - z;
        double below = 0.0;
        for (arma::uword i = 0; i < n; ++i)
            if (d[i] < threshold)
                below += d[i];
        const double S = std::abs(below);
        if (tolerance > S)
            break;

        // Points at or above the threshold are taken as peaks and lose their influence on the next
        // fit.
        for (arma::uword i = 0; i < n; ++i)
            if (d[i] >= threshold)
                w[i] = 0.0;
        // The order of these three loops matters: the ends get p after the zeroing, so a peak at
        // the border still holds the baseline, and the last loop then overrides p where the end
        // point lies under the threshold.
        for (arma::uword i = 0; i < edge; ++i) {
            w[i] = p;
            w[n - 1 - i] = p;
        }
        // The weight grows with the iteration number and the relative residual: in iteration 2, d
        // = -1 with S = 4 gives 2 * exp(0.25), about 2.57.
        for (arma::uword i = 0; i < n; ++i)
            if (d[i] < threshold)
                w[i] = iter * std::exp(std::abs(d[i] / S));
    }
    // Reaching maxIter also ends here, so the last z is returned as a success even if the
    // tolerance was not met.
    return true;
}

} // namespace

Result BaseLine_airPls(const arma::Mat<double>& X, arma::Mat<double>& baseline, double lambda, double wep,
                       double p, int order, double noiseLevel, int maxIter, int byRow)
{
    const arma::uword n = byRow ? X.n_cols : X.n_rows;
    const arma::uword count = byRow ? X.n_rows : X.n_cols;
    // The ranges are written as negated conditions so that a NaN, for which every comparison is
    // false, is refused too.
    if (count < 1 || n < 2 || order < 1 || static_cast<arma::uword>(order) >= n || !(wep >= 0.0 && wep < 0.5)
        || !(p >= 0.0 && p <= 1.0) || maxIter < 1 || !(lambda >= 0.0) || !std::isfinite(lambda)) {
        baseline.reset();
        return BadInput;
    }
    // Rounded up, so any positive wep holds at least one point at each end: n = 10 and wep = 0.25
    // give 3.
    const arma::uword edge = static_cast<arma::uword>(std::ceil(static_cast<double>(n) * wep));
    const arma::SpMat<double> H = differencePenalty(n, order, lambda);
    const arma::uword nullity = lambda > 0.0 ? static_cast<arma::uword>(order) : n;

    arma::Mat<double> res;
    VLT::detail::sizeForHugePages(res, X.n_rows, X.n_cols);
    // An OpenMP loop cannot be left early, so after a failure the remaining signals are skipped
    // one by one through this flag.
    std::atomic<bool> failed{false};
    const long long signals = static_cast<long long>(count);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount())
    for (long long s = 0; s < signals; ++s) try {
        if (failed.load())
            continue;
        const arma::uword k = static_cast<arma::uword>(s);
        const arma::Col<double> x = byRow ? arma::Col<double>(X.row(k).t()) : arma::Col<double>(X.col(k));
        arma::Col<double> z;
        if (!airPlsSignal(x, H, nullity, edge, p, noiseLevel, maxIter, z)) {
            failed = true;
            continue;
        }
        if (byRow)
            res.row(k) = z.t();
        else
            res.col(k) = z;
    } catch (...) {
        // An exception must not leave the parallel region; it is kept here and thrown again on the
        // calling thread after the loop.
        carried.keep();
    }
    carried.rethrow();
    if (failed) {
        baseline.reset();
        return Failed;
    }
    baseline = std::move(res);
    return Success;
}

Result Detrending(const arma::Mat<double>& X, arma::Mat<double>& out, int degree, int byRow)
{
    const arma::uword n = byRow ? X.n_cols : X.n_rows;
    const arma::uword count = byRow ? X.n_rows : X.n_cols;
    if (count < 1 || n <= 1 || degree <= 0 || static_cast<arma::uword>(degree) >= n) {
        out.reset();
        return BadInput;
    }
    // Orthonormal basis of the polynomials up to `degree` over the points. The
    // point number is mapped onto [-1, 1] first, which spans the same
    // polynomials and keeps the basis accurate for higher degrees.
    const arma::uword cols = static_cast<arma::uword>(degree) + 1;
    arma::Mat<double> V(n, cols);
    for (arma::uword i = 0; i < n; ++i) {
        // For n = 5 the points map to -1, -0.5, 0, 0.5, 1. The check n > 1 above keeps the divisor
        // from being 0.
        const double u = (2.0 * static_cast<double>(i) - static_cast<double>(n - 1)) / static_cast<double>(n - 1);
        double power = 1.0;
        for (arma::uword q = 0; q < cols; ++q, power *= u)
            V(i, q) = power;
    }
    arma::Mat<double> Q, R;
    if (!arma::qr_econ(Q, R, V)) {
        out.reset();
        return BadInput;
    }
    // A tiny diagonal entry of R means that a power is numerically a combination of the lower
    // ones, so Q would hold an arbitrary direction and remove more than the polynomial.
    const arma::Col<double> diag = arma::abs(R.diag());
    if (diag.min() <= 1e-9 * diag.max()) {
        out.reset();
        return BadInput;
    }
    // The brackets keep the intermediate product at degree + 1 columns or rows instead of forming
    // the n x n projection Q * Q'.
    if (byRow)
        out = X - (X * Q) * Q.t();
    else
        out = X - Q * (Q.t() * X);
    return Success;
}

} // namespace CDataPretreat
} // namespace VLT
