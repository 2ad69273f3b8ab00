/*
 * Builds a principal component regression by decomposing the pretreated X into scores and
 * loadings, regressing the weighted, mean-centred y on the scores, and turning loadings times y
 * loadings back into coefficients in the caller's units. The full fit is made in a local record
 * that reaches the caller only on success, with standard exceptions turned into result codes on
 * the way. A smaller model can be fitted on a subset of rows and then applied to other rows by the
 * projection functions. Both kinds of fit take their y loadings from the same routine, so empty
 * components are treated alike. The bare regression at the end takes another path and drops
 * negligible score columns before its least squares.
 */
#include "PCRFit.h"

#include "PCRProjection.h"
#include "core/ExplainedShare.h"
#include "core/VeltraneDLL.h"
#include "mlr/MLR.h"
#include "pca/PCADiagnostics.h"
#include "pca/PCAFit.h"
#include "pca/PCA_SVD.h"
#include "pls/FoldCrossProducts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace VLT {
namespace PCR1 {

namespace detail {

namespace {

// A null rows means all rows of X. y is not indexed by rows, so when given it must already hold
// just the selected samples, in the same order. c must be at least 1, because c - 1 is unsigned
// and would wrap. If pretreatedScores returns false, the function leaves at once and out is
// incomplete.
void projectRows(const arma::mat& X, const arma::uvec* rows, const arma::mat* y, const ModelVectors& mv,
                 arma::uword c, bool keepResiduals, Projection& out, const CheckPoint& check)
{
    arma::mat Xp;
    if (!PCA::detail::pretreatedScores(X, rows, mv.xWeights, mv.xCent, mv.xScale, mv.P, Xp, out.T, check))
        return;
    const arma::uword m = Xp.n_rows;
    PCA::detail::HotellingT2Leverage h = PCA::detail::hotellingT2(out.T, mv.s, c, mv.hotelling);
    out.T2 = std::move(h.t2);
    out.leverage = std::move(h.leverage);
    PCA::detail::residualSums(Xp, out.T, mv.P, c + 1, keepResiduals, out.x, check);

    // Predictions in the weighted y scale, then divided by the weight.
    arma::mat fit = arma::cumsum(out.T.cols(0, c - 1).eval().each_row() % mv.q.head(c).t(), 1);
    // The centre was taken after weighting, so it is added back before the division. With fit 3,
    // yCent 5 and yWeight 2 the prediction is 4.
    out.yhat = (fit + mv.yCent) / mv.yWeight;
    if (y) {
        // Residuals stay in the weighted y scale, and column 0 is the residual with no component.
        // In the example above, a true y of 4.5 gives 4.5 * 2 - 5 = 4 in column 0 and 4 - 3 = 1 in
        // column 1, which is twice the error of 0.5 in the caller's units.
        out.f.set_size(m, c + 1);
        out.f.col(0) = y->col(0) * mv.yWeight - mv.yCent;
        for (arma::uword a = 1; a <= c; ++a)
            out.f.col(a) = out.f.col(0) - fit.col(a - 1);
    }
}

} // namespace

void project(const arma::mat& X, const arma::mat* y, const ModelVectors& mv, arma::uword c, bool keepResiduals,
             Projection& out, const CheckPoint& check)
{
    projectRows(X, nullptr, y, mv, c, keepResiduals, out, check);
}

void project(const arma::mat& X, const arma::uvec& rows, const arma::mat* y, const ModelVectors& mv, arma::uword c,
             bool keepResiduals, Projection& out, const CheckPoint& check)
{
    projectRows(X, &rows, y, mv, c, keepResiduals, out, check);
}

// X and y are both full tables here and rows picks the training samples from each. out is written
// only after the decomposition has succeeded, but yLoadings can still throw for dependent scores
// and nothing here catches that, so the caller has to.
Result foldModel(const arma::mat& X, const arma::mat& y, const arma::uvec& rows, const arma::rowvec& xWeights,
                 double yWeight, arma::uword A, CDataPretreat::CenterMethod center,
                 CDataPretreat::ScaleMethod scale, int algorithm, FoldModel& out)
{
    if (rows.n_elem < 3)
        return Failed;
    PCA::detail::Decomposition d;
    if (PCA::detail::decompose(X, &rows, xWeights, static_cast<PCA::PCA_Algorithm>(algorithm), A, center, scale,
                               true, d, nullptr, true) != Success)
        return Failed;
    // Weighting comes before centring, so yCent is the mean of the weighted y; project relies on
    // this when it adds the centre and then divides by the weight.
    arma::mat S = y.rows(rows) * yWeight, yCent;
    CDataPretreat::Center(S, CDataPretreat::Center_Mean, S, yCent, 1);
    out.q = yLoadings(d.T, S);
    out.yCent = yCent(0);
    out.xCent = std::move(d.xCent);
    out.xScale = std::move(d.xScale);
    out.P = std::move(d.P);
    out.s = std::move(d.s);
    return Success;
}

// Least-squares loadings of y on the scores through the normal equations. The result keeps one
// entry per score column, so callers can index it by component: with three columns of which the
// last is all zero, a 2 x 2 system is solved and q becomes (q1, q2, 0).
arma::vec yLoadings(const arma::mat& T, const arma::mat& y)
{
    // A component past the rank has no scores and takes no loading.
    const arma::uvec live = arma::find(arma::any(T != 0.0, 0));
    arma::vec q(T.n_cols, arma::fill::zeros), ql;
    if (live.is_empty())
        return q;
    const arma::mat Tl = T.cols(live);
    // no_approx makes a singular T'T fail instead of giving an approximate solution; the throw is
    // what fitAllSamples turns into Failed.
    if (!arma::solve(ql, Tl.t() * Tl, Tl.t() * y, arma::solve_opts::no_approx))
        throw std::runtime_error("PCR: the scores are linearly dependent");
    q.elem(live) = ql;
    return q;
}

// F holds one column of residuals per component count, starting with none. With a single response
// the total and the per-variable residual are the same number, the mean square of the column:
// residuals 1, -1, 2, 0 give 6 / 4 = 1.5.
YTables yTables(const arma::mat& F, bool zeroFirst)
{
    YTables t;
    t.sample = arma::square(F);
    t.variable = arma::sum(t.sample, 0).t() / static_cast<double>(F.n_rows);
    t.total = t.variable;
    t.dmody = PCA::detail::distanceToModel(t.sample);
    t.explainedTotal = PCA::detail::explainedPercent(t.total, 0, zeroFirst);
    t.explainedVariable = PCA::detail::explainedPercent(t.variable, 0, zeroFirst);
    t.explainedSample = PCA::detail::explainedPercent(t.sample, 1, zeroFirst);
    return t;
}

} // namespace detail

namespace {

// Relies on the checks in fitAllSamples: at least three samples, two variables and one component,
// without which the unsigned arithmetic for A could wrap or give zero. The members of d are moved
// into the record last, since the residuals and coefficients still read them.
Result fit(const arma::mat& X, const arma::mat& y, const arma::rowvec& xWeights, double yWeight, int ncomp,
           CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, PCR_Algorithm algorithm,
           PCR1_NoCV& out, PCA::detail::FoldEigenModels* shared, const CheckPoint& check)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // For example, 10 samples, 50 variables and ncomp 20 give A = 9.
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(ncomp)});
    PCA::detail::Decomposition d;
    // Past the data's rank the components carry nothing: the fit there is
    // the fit at the rank, as a least-squares fit on all of X.
    const Result r = PCA::detail::decompose(X, nullptr, xWeights, static_cast<PCA::PCA_Algorithm>(algorithm), A,
                                            center, scale, true, d, shared, true);
    // Only BadInput keeps its own code; every other unsuccessful result is reported as Failed.
    if (r != Success)
        return r == BadInput ? BadInput : Failed;
    // S is overwritten by its centred self, and ybar is the mean in weighted units. Each later use
    // of ybar therefore has to be divided by yWeight to match the caller's y.
    arma::mat S = y * yWeight, yCent;
    CDataPretreat::Center(S, CDataPretreat::Center_Mean, S, yCent, 1);
    const double ybar = yCent(0);
    const arma::mat& T = d.T;
    const arma::vec q = detail::yLoadings(T, S);

    const PCA::detail::HotellingFactors f = PCA::detail::hotellingFactors(n, p, center);
    PCA::detail::HotellingT2Leverage h = PCA::detail::hotellingT2(T, d.s, A, f);
    out.HotellingT2 = std::move(h.t2);
    out.SampleLeverage = std::move(h.leverage);
    out.HotellingT2Limits = PCA::detail::t2Limits(A, n, f.df);
    out.HotellingT2Ellipse = PCA::detail::t2Ellipse(out.HotellingT2Limits, d.s, n, f.df);

    PCA::detail::ResidualSums sums;
    PCA::detail::residualSums(d.Xp, T, d.P, A + 1, gCalculate_x_residual.load(), sums, check);
    const arma::mat variable = sums.variable / static_cast<double>(n);
    // The rounding estimate reads xCent and xScale, so this has to run before they are moved into
    // the record.
    PCA::detail::ResidualTables xt = PCA::detail::residualTables(
        variable, sums.sample / static_cast<double>(p), true,
        VLT::detail::roundingColumns(variable.row(0), d.xCent, d.xScale, static_cast<double>(n)));
    out.xResiduals = std::move(sums.kept);
    out.xTotalResiduals = std::move(xt.total);
    out.xVariableResiduals = std::move(xt.variable);
    out.xSampleResiduals = std::move(xt.sample);
    out.xDModX = std::move(xt.dmodx);
    out.xSample_Q_Residuals = std::move(xt.q);
    out.explained_X_TotalVariance = std::move(xt.explainedTotal);
    out.explained_X_VariableVariance = std::move(xt.explainedVariable);
    out.explained_X_SampleVariance = std::move(xt.explainedSample);

    arma::mat F(n, A + 1);
    F.col(0) = S.col(0);
    // Each component takes its own part off the residual left by the one before, so column a is S
    // minus the contributions of the first a components.
    for (arma::uword a = 1; a <= A; ++a)
        F.col(a) = F.col(a - 1) - T.col(a - 1) * q(a - 1);
    out.yResiduals.set_size(n, 1, A + 1);
    for (arma::uword a = 0; a <= A; ++a)
        out.yResiduals.slice(a) = F.col(a);
    detail::YTables yt = detail::yTables(F, true);
    out.yTotalResiduals = std::move(yt.total);
    out.yVariableResiduals = std::move(yt.variable);
    out.ySampleResiduals = std::move(yt.sample);
    out.yDModY = std::move(yt.dmody);
    out.explained_Y_TotalVariance = std::move(yt.explainedTotal);
    out.explained_Y_VariableVariance = std::move(yt.explainedVariable);
    out.explained_Y_SampleVariance = std::move(yt.explainedSample);

    out.StudentizedResiduals.set_size(n, 1, A);
    for (arma::uword a = 1; a <= A; ++a) {
        // This f is the residual column and hides the T2 factors of the same name declared above.
        const arma::vec f = F.col(a);
        // The deviation divides by n, not n - 1. Residuals 1, -1, 2, -2 have mean 0 and deviation
        // sqrt(10 / 4) = 1.581, so the first becomes 0.632; with a leverage of 0.36 it is then
        // divided by 0.8, giving 0.79.
        const arma::vec z = (f - arma::mean(f)) / arma::stddev(f, 1);
        out.StudentizedResiduals.slice(a - 1) = z / arma::sqrt(1.0 - out.SampleLeverage.col(a - 1));
    }
    // Row 0 of the explained tables belongs to the model without components and is skipped, so row
    // a - 1 here stands for a components. Percentages become fractions, 87.5 to 0.875.
    out.R2X = out.explained_X_TotalVariance.rows(1, A) / 100.0;
    out.R2Y = out.explained_Y_TotalVariance.rows(1, A) / 100.0;

    // Coefficients in the caller's units: the weights are folded in, so that
    // y = X b + b0 holds for the unweighted data.
    arma::mat C(p, A);
    arma::rowvec b0(A);
    arma::vec bw(p, arma::fill::zeros);
    for (arma::uword a = 1; a <= A; ++a) {
        // bw is a running sum over the components, so each pass yields the coefficients of the
        // model with a components without starting again.
        bw += d.P.col(a - 1) * q(a - 1);
        const arma::vec bs = bw / d.xScale.t();
        // The scale is undone first, then the weights are folded in. With bw 6, xScale 2, xWeights
        // 4 and yWeight 3, bs is 3 and the coefficient is 3 * 4 / 3 = 4.
        C.col(a - 1) = bs % xWeights.t() / yWeight;
        // xCent is in weighted units, so it multiplies bs and not the final coefficient. Going on
        // with one variable, xCent 8 and ybar 30 give b0 = (30 - 24) / 3 = 2; the mean sample x =
        // 2 is then predicted as 4 * 2 + 2 = 10, which is 30 / 3.
        b0(a - 1) = (ybar - arma::as_scalar(d.xCent * bs)) / yWeight;
    }
    // One row per component count and p + 1 columns, with the intercept last.
    out.regcoef_original_all = arma::join_cols(C, b0).t();
    out.regcoef_original = out.regcoef_original_all.row(A - 1);
    arma::mat Yhat = VLT::detail::productByRowBlocks(X, C, check);
    Yhat.each_row() += b0;
    out.YPredicted.set_size(n, 1, A);
    out.YPredictedError.set_size(n, 1, A);
    out.RMSE_Calibration.set_size(A, 1);
    for (arma::uword a = 0; a < A; ++a) {
        out.YPredicted.slice(a) = Yhat.col(a);
        out.YPredictedError.slice(a) = y.col(0) - Yhat.col(a);
        out.RMSE_Calibration(a) = std::sqrt(arma::mean(arma::square(y.col(0) - Yhat.col(a))));
    }

    const arma::vec yhat = Yhat.col(A - 1);
    out.yFit = yhat;
    // The sign is opposite to YPredictedError: a fit of 5 for a y of 4 is 1 here and -1 there.
    out.fitError = yhat - y.col(0);
    // S is already centred, so dividing by the weight gives y minus its mean in the caller's
    // units, on the same footing as SSR and SSE.
    const double sst = arma::accu(arma::square(S / yWeight));
    const double ssr = arma::accu(arma::square(yhat - ybar / yWeight));
    const double sse = arma::accu(arma::square(y.col(0) - yhat));
    out.SST = arma::mat(1, 1, arma::fill::value(sst));
    out.SSR = arma::mat(1, 1, arma::fill::value(ssr));
    out.SSE = arma::mat(1, 1, arma::fill::value(sse));
    out.RMSEF = arma::mat(1, 1, arma::fill::value(std::sqrt(sse / static_cast<double>(n))));
    out.R2 = arma::mat(1, 1, arma::fill::value(1.0 - sse / sst));

    out.CenterMethod = center;
    out.ScaleMethod = scale;
    out.MaxPC = static_cast<int>(A);
    out.Algorithm = algorithm;
    out.xCent = std::move(d.xCent);
    out.xScale = std::move(d.xScale);
    out.xWeights = xWeights;
    out.yCent = yCent;
    out.yWeights = arma::mat(1, 1, arma::fill::value(yWeight));
    out.xScores = T;
    out.xLoadings = d.P.t();
    out.yLoadings = q;
    out.vEigVal = d.s;
    out.NipalsUnconverged = PCA::detail::unconvergedTable(d.unconverged);
    out.X_pretreat = std::move(d.Xp);
    out.y_pretreat = std::move(S);
    return Success;
}

} // namespace

Result pcr(const arma::mat& X, const arma::mat& y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
           PCR1_NoCV& result, int ncomp, CDataPretreat::CenterMethod centerMethod,
           CDataPretreat::ScaleMethod scaleMethod, PCR_Algorithm algorithm)
{
    return detail::fitAllSamples(X, y, xWeights, yWeights, result, ncomp, centerMethod, scaleMethod, algorithm,
                                 nullptr, CheckPoint());
}

namespace detail {

// result is cleared before anything is read, so X, y and the weights must not be members of that
// same record. After any return other than Success it stays in its reset state.
Result fitAllSamples(const arma::mat& X, const arma::mat& y, const arma::rowvec& xWeights,
                     const arma::rowvec& yWeights, PCR1_NoCV& result, int ncomp,
                     CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                     PCR_Algorithm algorithm, PCA::detail::FoldEigenModels* shared, const CheckPoint& check)
{
    result = PCR1_NoCV();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n < 1 || p < 2 || xWeights.n_elem != p || y.n_rows != n || y.n_cols != 1 || ncomp < 1
        || yWeights.n_elem != 1)
        return BadInput;
    // One sample has no component; two leave the T2 ellipse without degrees
    // of freedom.
    if (n < 3)
        return Failed;
    PCR1_NoCV out;
    try {
        const Result r =
            fit(X, y, xWeights, yWeights(0), ncomp, centerMethod, scaleMethod, algorithm, out, shared, check);
        if (r != Success)
            return r;
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to come first or a lack of
        // memory would be reported as Failed.
        return OutOfMemory;
    } catch (const std::exception&) {
        // Rank-deficient data: a zero singular value or a singular T'T.
        return Failed;
    }
    result = std::move(out);
    return Success;
}

} // namespace detail

Result vip(const arma::mat& X, const arma::mat& Y, const arma::mat& T, const arma::mat& P, arma::mat& VIP)
{
    const arma::uword n = X.n_rows, p = X.n_cols, A = T.n_cols;
    if (n < 1 || p < 2 || Y.n_rows != n || Y.n_cols < 1 || T.n_rows != n || P.n_rows != p || P.n_cols != A) {
        VIP.reset();
        return BadInput;
    }
    arma::rowvec w(A);
    for (arma::uword a = 0; a < A; ++a)
        w(a) = std::pow(arma::as_scalar(arma::cor(Y.col(0), T.col(a))), 2);
    // Squared loadings are averaged over the components with the weights w. For p = 2 and one
    // component with loadings 0.6 and 0.8, w cancels and the result is sqrt(2 * 0.36) = 0.849 and
    // sqrt(2 * 0.64) = 1.131; for unit-length loadings the squares average to 1.
    arma::mat num = arma::cumsum(arma::square(P).eval().each_row() % w, 1);   // p x A
    num.each_row() /= arma::cumsum(w);
    VIP = arma::sqrt(static_cast<double>(p) * num).t();
    return Success;
}

namespace detail {

Result scoreRegression(const arma::mat& T, const arma::mat& P, const arma::mat& Y, arma::mat& B)
{
    const arma::uword n = T.n_rows, A = T.n_cols;
    if (A == 0 || n <= A) {
        B.reset();
        return Failed;
    }
    // The scores' lengths are T's singular values: past X's rank a score is
    // X times a direction of its null space, rounding whatever the
    // eigenvalue it came with, and the default cut of pinv(T'T) takes it out.
    const arma::rowvec lengths = arma::sqrt(arma::sum(arma::square(T), 0));
    // T'T holds squared lengths, so a relative cut of A * eps there becomes its square root on the
    // lengths. With A = 4 the factor is about 3e-8, and a longest score of 100 puts the cut near
    // 3e-6.
    const double cut = std::sqrt(static_cast<double>(A) * std::numeric_limits<double>::epsilon()) * lengths.max();
    const arma::uvec kept = arma::find(lengths > cut);
    // The comparison above is strict, so scores that are all zero leave nothing to regress on;
    // this counts as success with zero coefficients.
    if (kept.is_empty()) {
        B.zeros(P.n_rows, Y.n_cols);
        return Success;
    }
    arma::mat b;
    if (MLR::Apply(arma::mat(T.cols(kept)), Y, b, false) != Success) {
        B.reset();
        return Failed;
    }
    // b has one row per kept score, so the loadings must be picked by the same index list.
    B = P.cols(kept) * b;
    return Success;
}

} // namespace detail

} // namespace PCR1

Result PCR_SVD::Apply(const arma::mat& X, const arma::mat& Y, arma::mat& B, int ncomp)
{
    if (X.n_rows < 1 || X.n_cols < 2 || Y.n_rows != X.n_rows || Y.n_cols < 1) {
        B.reset();
        return BadInput;
    }
    arma::vec s;
    arma::mat T, P;
    // Components past X's rank are left out: they would carry nothing.
    try {
        // Zero asks for as many components as the shorter side of X, 6 for a 10 x 6 table.
        // scoreRegression still refuses if as many scores as samples come back.
        const int asked = ncomp == 0 ? static_cast<int>(std::min(X.n_rows, X.n_cols)) : ncomp;
        if (detail::leadingComponents(X, asked, true, s, T, P) != Success)
            return Failed;
    } catch (const std::runtime_error&) {
        return Failed;
    }
    return PCR1::detail::scoreRegression(T, P, Y, B);
}

} // namespace VLT
