#include "PLS2Diagnostics.h"

#include "PLS2Interpretation.h"
#include "PLS2Nipals.h"
#include "core/Distributions.h"
#include "core/ExplainedShare.h"
#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/RegionFailure.h"
#include "core/VeltraneDLL.h"
#include "pls/FoldCrossProducts.h"
#include "pls/PLS1Diagnostics.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>
#include <vector>

namespace VLT {
namespace PLS2 {
namespace detail {

namespace {

const double kT2Levels[6] = {0.999, 0.995, 0.99, 0.95, 0.9, 0.75};

// Factor of the T2 limit for a components, in single precision as the stored
// limits were always formed.
double limitFactor(arma::uword a, arma::uword n, double df)
{
    const float fa = static_cast<float>(a), fn = static_cast<float>(n);
    if (gUsing_Unscrambler_HotellingT2Limits.load())
        return static_cast<double>(fa * (fn * fn - 1.0f) / (fn * (fn - fa)));
    return static_cast<double>(fa * static_cast<float>(df) / (fn - fa));
}

} // namespace

arma::vec t2Limits(arma::uword a, arma::uword n, double df)
{
    arma::vec out(6);
    const double f = limitFactor(a, n, df);
    for (int l = 0; l < 6; ++l)
        out(l) = f * nr3wrapper::Fdist_invcdf(kT2Levels[l], static_cast<int>(a), static_cast<int>(n - a));
    return out;
}

namespace {

// Route of a decomposition: NIPALS on the rows, or one of its faster forms.
enum class Route { Plain, Fast };

Result decomposeRows(const arma::mat& X, const arma::mat& Y, const arma::uvec* rows,
                     const arma::rowvec& xWeights, const arma::rowvec& yWeights, arma::uword A,
                     CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                     Decomposition& d, bool inPlace, bool fold, Route route, const Taken* taken = nullptr)
{
    const bool identity = inPlace && !rows && centering == CDataPretreat::Center_None
        && scaling == CDataPretreat::Scale_None && !X.is_empty() && arma::all(xWeights == 1.0);
    if (identity) {
        d.source = &X;
        d.xCent.zeros(1, X.n_cols);
        d.xScale.ones(1, X.n_cols);
    } else {
        d.Xp = rows ? arma::mat(X.rows(*rows)) : X;
        d.Xp.each_row() %= xWeights;
    }
    d.yp = rows ? arma::mat(Y.rows(*rows)) : Y;
    d.yp.each_row() %= yWeights;
    if ((!identity
         && (CDataPretreat::Center(d.Xp, centering, d.Xp, d.xCent, 1) != Success
             || CDataPretreat::Scale(d.Xp, scaling, d.Xp, d.xScale, 1) != Success))
        || CDataPretreat::Center(d.yp, CDataPretreat::Center_Mean, d.yp, d.yCent, 1) != Success)
        return BadInput;
    const int a = static_cast<int>(A);
    const bool fast = route == Route::Fast && VLT::detail::gFoldCrossProducts.load();
    Result r = Failed;
    // Far from zero (uncentred) the cross-products keep fewer digits than
    // the rows.
    if (fast && !rows && kernelNIPALSFits(d.x().n_rows, d.x().n_cols, A) && !offsetOutweighsSpread(d.x()))
        r = detail::kernelNIPALS(d.x(), d.yp, a, d.B, d.Wstar, d.T, d.P, d.Ct, d.U, d.W, d.R2X, d.R2Y);
    else if (fast && fold) {
        r = detail::foldNIPALS(d.Xp, d.yp, a, d.Wstar, d.T, d.P, d.Ct, d.U, d.W, d.R2X, d.R2Y, taken);
        // Deflated now: of no use to anyone.
        d.Xp.reset();
    } else if (fast)
        r = detail::spanNIPALS(d.x(), d.yp, a, d.B, d.Wstar, d.T, d.P, d.Ct, d.U, d.W, d.R2X, d.R2Y);
    else
        r = NIPALS(d.x(), d.yp, a, d.B, d.Wstar, d.T, d.P, d.Ct, d.U, d.W, d.R2X, d.R2Y);
    // A faster form never fails on its own authority: NIPALS on the rows
    // decides.
    if (r != Success && fast)
        return decomposeRows(X, Y, rows, xWeights, yWeights, A, centering, scaling, d, inPlace, fold, Route::Plain);
    return r == Success ? Success : Failed;
}

} // namespace

Result decompose(const arma::mat& X, const arma::mat& Y, const arma::uvec* rows,
                 const arma::rowvec& xWeights, const arma::rowvec& yWeights, arma::uword A,
                 CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                 Decomposition& d, bool inPlace)
{
    return decomposeRows(X, Y, rows, xWeights, yWeights, A, centering, scaling, d, inPlace, false, Route::Fast);
}

Result decomposeFold(const arma::mat& X, const arma::mat& Y, const arma::uvec& rows,
                     const arma::rowvec& xWeights, const arma::rowvec& yWeights, arma::uword A,
                     CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling, Decomposition& d,
                     bool plain, const Taken* taken)
{
    return decomposeRows(X, Y, &rows, xWeights, yWeights, A, centering, scaling, d, false, true,
                         plain ? Route::Plain : Route::Fast, taken);
}

double rankBound(arma::uword n, arma::uword p, bool meanCentred)
{
    return static_cast<double>(std::min(n, p)) - (meanCentred ? 1.0 : 0.0);
}

double leverageDivisor(arma::uword n, bool meanCentred)
{
    return PLS1::detail::leverageDivisor(n, meanCentred);
}

arma::mat hotellingT2(const arma::mat& T, const arma::vec& scale, arma::uword k, double r)
{
    arma::mat z = T.cols(0, k - 1);
    z.each_row() /= scale.head(k).t();
    // A component without spread (one that carries nothing) adds nothing.
    for (arma::uword a = 0; a < k; ++a)
        if (scale(a) == 0.0)
            z.col(a).zeros();
    return r * arma::cumsum(arma::square(z), 1);
}

void recordResidual(arma::uword k, const arma::mat& E, double rowsDivisor, arma::mat& variable, arma::mat& sample)
{
    variable.row(k) = arma::sum(arma::square(E), 0) / rowsDivisor;
    sample.col(k) = arma::sum(arma::square(E), 1) / static_cast<double>(E.n_cols);
}

arma::mat totals(const arma::mat& variable)
{
    return arma::sum(variable, 1) / static_cast<double>(variable.n_cols);
}

void calibrationDiagnostics(const Decomposition& d, bool meanCentred, Calibration& out, const CheckPoint& check)
{
    const arma::uword n = d.x().n_rows, p = d.x().n_cols, m = d.yp.n_cols, A = d.T.n_cols;
    const double r = rankBound(n, p, meanCentred);
    using PLS1::detail::serialSqrt;

    out.vEigVal = serialSqrt(arma::vec(arma::var(d.T, 0, 0).t() * r));
    out.HotellingT2 = hotellingT2(d.T, out.vEigVal, A, r);
    out.SampleLeverage = out.HotellingT2 / leverageDivisor(n, meanCentred) + PLS1::detail::leverageConstant(n);
    // The limits count the samples' degrees of freedom, as T2 does; r only
    // scales the score scales and cancels in T2.
    const double df = leverageDivisor(n, meanCentred);
    out.HotellingT2Limits.set_size(6, A);
    for (arma::uword a = 1; a <= A; ++a)
        out.HotellingT2Limits.col(a - 1) = t2Limits(a, n, df);
    const arma::vec L2 = A >= 2 ? arma::vec(out.HotellingT2Limits.col(1)) : t2Limits(2, n, df);
    out.HotellingT2Ellipse = serialSqrt(arma::vec(L2 / r)) * out.vEigVal.t();
    out.VariableLeverage = arma::cumsum(arma::square(d.W), 1).t();

    const bool keepX = gCalculate_x_residual.load();
    PLS1::detail::ResidualTables xt;
    arma::mat E;
    // The residual matrices are formed only when they are kept; otherwise
    // their sums come from narrow blocks of X, without an n x p copy.
    if (keepX) {
        xt.resize(n, p, A + 1);
        out.xResiduals.set_size(A + 1);
        E = d.x();
    } else {
        xt.recordAll(d.x(), d.T, d.P, check);
    }
    arma::mat yVar(A + 1, m), ySample(n, A + 1);
    out.yResiduals.set_size(n, m, A + 1);
    out.StudentizedResiduals.set_size(n, m, A);
    arma::mat F = d.yp;
    const double nd = static_cast<double>(n);
    for (arma::uword k = 0; k <= A; ++k) {
        if (check && check())
            return;
        if (k > 0)
            F -= d.T.col(k - 1) * d.Ct.row(k - 1);
        if (keepX) {
            if (k == 0)
                xt.record(0, E);
            else
                xt.deflateAndRecord(k, E, d.T.col(k - 1), d.P.col(k - 1).t());
            out.xResiduals(k) = E;
        }
        recordResidual(k, F, nd, yVar, ySample);
        out.yResiduals.slice(k) = F;
        if (k > 0) {
            // Per response: about its mean, over its standard deviation
            // (divisor n), corrected for the sample's leverage.
            arma::mat s = F.each_row() - arma::mean(F, 0);
            s.each_row() /= arma::stddev(F, 1, 0);
            s.each_col() /= serialSqrt(arma::vec(1.0 - out.SampleLeverage.col(k - 1)));
            out.StudentizedResiduals.slice(k - 1) = s;
        }
    }
    E.reset();
    using PLS1::detail::distanceToModel;
    using PLS1::detail::explainedPercent;
    out.xTotalResiduals = xt.total;
    out.xVariableResiduals = xt.variable;
    out.xSampleResiduals = xt.sample;
    out.xSample_Q_Residuals = xt.sample * static_cast<double>(p);
    out.xDModX = distanceToModel(xt.sample);
    out.explained_X_TotalVariance = explainedPercent(xt.total, 0);
    out.explained_X_VariableVariance =
        explainedPercent(xt.variable, 0, ::VLT::detail::roundingColumns(xt.variable.row(0), d.xCent, d.xScale, nd));
    out.explained_X_SampleVariance = explainedPercent(xt.sample, 1);
    out.yTotalResiduals = totals(yVar);
    out.yVariableResiduals = yVar;
    out.ySampleResiduals = ySample;
    out.yDModY = distanceToModel(ySample);
    out.explained_Y_TotalVariance = explainedPercent(out.yTotalResiduals, 0);
    out.explained_Y_VariableVariance = explainedPercent(yVar, 0);
    out.explained_Y_SampleVariance = explainedPercent(ySample, 1);
}

arma::cube rawCoefficients(const Decomposition& d, const arma::rowvec& xWeights, const arma::rowvec& yWeights)
{
    const arma::uword p = d.x().n_cols, m = d.yp.n_cols, A = d.T.n_cols;
    arma::cube out(m, p + 1, A, arma::fill::zeros);
    for (arma::uword a = 1; a <= A; ++a) {
        arma::mat b = d.Wstar.cols(0, a - 1) * d.Ct.rows(0, a - 1);   // p x m
        b.each_col() /= d.xScale.t();
        arma::rowvec intercept = d.yCent - d.xCent * b;
        b.each_col() %= xWeights.t();
        b.each_row() /= yWeights;
        intercept /= yWeights;
        out.slice(a - 1) = arma::join_cols(b, intercept).t();
    }
    return out;
}

arma::mat predictRaw(const arma::mat& X, const arma::mat& coef)
{
    const arma::uword p = X.n_cols;
    arma::mat Y = X * coef.cols(0, p - 1).t();
    Y.each_row() += coef.col(p).t();
    return Y;
}

arma::cube predictAll(const arma::mat& X, const arma::cube& coef, const CheckPoint& check)
{
    const arma::uword n = X.n_rows, p = X.n_cols, m = coef.n_rows, A = coef.n_slices;
    arma::mat C(p, m * A);
    for (arma::uword a = 0; a < A; ++a)
        C.cols(a * m, a * m + m - 1) = coef.slice(a).cols(0, p - 1).t();
    const arma::mat Y = VLT::detail::productByRowBlocks(X, C, check);
    arma::cube out(n, m, A);
    for (arma::uword a = 0; a < A; ++a) {
        out.slice(a) = Y.cols(a * m, a * m + m - 1);
        out.slice(a).each_row() += coef.slice(a).col(p).t();
    }
    return out;
}

namespace {

// tp of every slice of B on X with two passes over X for the products (one
// where X'X is given: X'S = X'X Bn). The fitted part f = S_a z_j of variable
// j under model a is never formed where m x m matrices give its sums:
// |f|^2 = z'(S_a'S_a) z and
// |x_j - f|^2 = |x_j|^2 - 2 z'(S_a'x_j) + |f|^2. A sum that is a small part
// of the terms it is taken from would lose digits there; that variable's
// fitted part is formed instead.
Result targetProjections(const arma::mat& X, const arma::mat& XtX, const arma::cube& B, arma::cube& tpScores,
                         arma::cube& tpLoadings, arma::mat& SR, const CheckPoint& check)
{
    // A stop seen by any block leaves its pass incomplete: latched here so
    // that no later pass starts from it.
    std::atomic<bool> halted{false};
    const CheckPoint latched = [&] {
        if (halted.load() || (check && check()))
            halted = true;
        return halted.load();
    };
    const arma::uword n = X.n_rows, p = X.n_cols, m = B.n_cols, A = B.n_slices;
    arma::mat Bn(p, m * A);
    for (arma::uword a = 0; a < A; ++a)
        Bn.cols(a * m, a * m + m - 1) = B.slice(a) / arma::norm(B.slice(a), 2);
    const arma::mat S = VLT::detail::productByRowBlocks(X, Bn, latched);
    if (halted.load())
        return Stopped;
    // X'S = (X'X) Bn: with X'X at hand a p x p product, not a pass over X.
    const arma::mat XtS = XtX.is_empty() ? VLT::detail::transposeProductByColumnBlocks(X, S, latched)
                                         : VLT::detail::productByRowBlocks(XtX, Bn, latched);
    if (halted.load())
        return Stopped;
    const arma::mat ridge = tpRidge(m);
    arma::mat Z(m * A, p);
    tpScores.set_size(n, m, A);
    tpLoadings.set_size(p, m, A);
    for (arma::uword a = 0; a < A; ++a) {
        const arma::mat Sa = S.cols(a * m, a * m + m - 1);
        arma::mat Za;
        if (!PLS2::detail::tpLoadings(Sa.t() * Sa, XtS.cols(a * m, a * m + m - 1).t(), n, ridge, Za))
            return Failed;
        Z.rows(a * m, a * m + m - 1) = Za;
        tpScores.slice(a) = Sa;
        tpLoadings.slice(a) = Za.t();
    }
    // Each column's sum of squares on its own, a block of columns per thread.
    arma::rowvec xx(p);
    const long long columnBlocks = static_cast<long long>((p + 63) / 64);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (n * p >= (1 << 16))
    for (long long b = 0; b < columnBlocks; ++b) try {
        const arma::uword j0 = static_cast<arma::uword>(b) * 64, j1 = std::min(p, j0 + 64) - 1;
        xx.cols(j0, j1) = arma::sum(arma::square(X.cols(j0, j1)), 0);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    const arma::rowvec xNorm = arma::sqrt(xx);
    const arma::vec sNorm = arma::sqrt(arma::sum(arma::square(S), 0)).t();
    // Below this share of its terms a closed-form sum is formed instead.
    const double share = 1e-2;
    arma::mat explained(A, p), residual(A, p);
    // Variables whose sums are formed, per model, in blocks of 64.
    const arma::uword width = 64;
    std::vector<std::pair<arma::uword, arma::uvec>> formed;
    for (arma::uword a = 0; a < A; ++a) {
        const arma::span ks(a * m, a * m + m - 1);
        const arma::mat Za = Z.rows(ks);
        const arma::mat G = S.cols(ks).t() * S.cols(ks);
        const arma::rowvec e = arma::sum(Za % (G * Za), 0);
        const arma::rowvec cross = arma::sum(Za % XtS.cols(ks).t(), 0);
        // Rounding of every term is within eps times (|x_j| + q_j)^2.
        const arma::rowvec q = sNorm.rows(ks).t() * arma::abs(Za);
        explained.row(a) = e;
        residual.row(a) = xx - 2.0 * cross + e;
        std::vector<arma::uword> js;
        for (arma::uword j = 0; j < p; ++j) {
            const double terms = (xNorm(j) + q(j)) * (xNorm(j) + q(j));
            if (!(residual(a, j) > share * terms) || !(e(j) > share * q(j) * q(j)))
                js.push_back(j);
        }
        const arma::uvec all(js);
        for (arma::uword b = 0; b < all.n_elem; b += width)
            formed.emplace_back(a, arma::uvec(all.subvec(b, std::min<arma::uword>(all.n_elem, b + width) - 1)));
    }
    const long long count = static_cast<long long>(formed.size());
    VLT::detail::SingleThreadedBlas blas;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (count * n >= (1 << 16))
    for (long long t = 0; t < count; ++t) try {
        if (latched())
            continue;
        const arma::uword a = formed[t].first;
        const arma::uvec& js = formed[t].second;
        const arma::mat Zs = Z(arma::regspace<arma::uvec>(a * m, a * m + m - 1), js);
        // The fitted parts in fixed blocks of rows: a thread holds one block,
        // not n x 64 twice.
        const arma::uword rowsPerBlock = 1024;
        arma::rowvec e(js.n_elem, arma::fill::zeros), r(js.n_elem, arma::fill::zeros);
        for (arma::uword r0 = 0; r0 < n; r0 += rowsPerBlock) {
            const arma::uword r1 = std::min(n, r0 + rowsPerBlock) - 1;
            const arma::mat F = S.submat(r0, a * m, r1, a * m + m - 1) * Zs;
            e += arma::sum(arma::square(F), 0);
            for (arma::uword i = 0; i < js.n_elem; ++i) {
                const double* x = X.colptr(js(i)) + r0;
                const double* f = F.colptr(i);
                double sum = 0.0;
                for (arma::uword q = 0; q <= r1 - r0; ++q)
                    sum += (x[q] - f[q]) * (x[q] - f[q]);
                r(i) += sum;
            }
        }
        for (arma::uword i = 0; i < js.n_elem; ++i) {
            explained(a, js(i)) = e(i);
            residual(a, js(i)) = r(i);
        }
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    if (halted.load())
        return Stopped;
    SR = explained / (residual + std::numeric_limits<double>::epsilon());
    return Success;
}

} // namespace

Result interpretation(const Decomposition& d, arma::cube& tpScores, arma::cube& tpLoadings,
                      arma::mat& SR, arma::mat& VIP, const CheckPoint& check)
{
    const arma::uword n = d.x().n_rows, p = d.x().n_cols, m = d.yp.n_cols, A = d.T.n_cols;
    if (VLT::detail::gFoldCrossProducts.load() && A > 1) {
        const Result r = targetProjections(d.x(), d.XtX, d.B, tpScores, tpLoadings, SR, check);
        if (r != Success)
            return r == Stopped ? Stopped : Failed;
        return vip(d.x(), d.yp, d.T, d.W, VIP) == Success ? Success : Failed;
    }
    tpScores.set_size(n, m, A);
    tpLoadings.set_size(p, m, A);
    SR.set_size(A, p);
    arma::mat scores, normalised, loadings, ratio;
    for (arma::uword a = 0; a < A; ++a) {
        if (check && check())
            return Stopped;
        if (tp(d.x(), d.B.slice(a), scores, normalised, loadings, ratio) != Success)
            return Failed;
        tpScores.slice(a) = scores;
        tpLoadings.slice(a) = loadings;
        SR.row(a) = ratio;
    }
    return vip(d.x(), d.yp, d.T, d.W, VIP) == Success ? Success : Failed;
}

arma::mat pretreatRows(const arma::mat& X, const arma::rowvec& xWeights, const arma::mat& xCent,
                       const arma::mat& xScale)
{
    arma::mat E = X;
    E.each_row() %= xWeights;
    E.each_row() -= xCent;
    E.each_row() /= xScale;
    return E;
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
