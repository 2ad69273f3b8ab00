/*
 * Builds the series of one-component models that an orthogonal PLS fit consists of: model 0 on X
 * as given, model k after k orthogonal components have been removed. StageTables collects one row,
 * column or slice per model, and an OrthogonalBlock collects the components. The models come
 * either from refitting the filtered X (fitOrthogonalModels) or from the cross-products of X (the
 * covariance functions); both routes end in runOrthogonalSteps, which decides how many models are
 * kept and trims the tables. The tables must have been sized for A + 1 models before a route
 * starts, because models are written by index.
 */
#include "OPLS2Stages.h"
#include "core/ExplainedShare.h"

#include "PLS2DAClasses.h"
#include "PLS2Interpretation.h"
#include "core/CVFolds.h"
#include "core/EmptySafe.h"
#include "core/VeltraneDLL.h"
#include "opls/OPLSCovarianceStages.h"
#include "opls/StageLoop.h"
#include "pls/FoldCrossProducts.h"
#include "pls/PLS1Diagnostics.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

namespace VLT {
namespace PLS2 {
namespace detail {

// K counts the models, so it is one more than the orthogonal components asked for. The put
// functions write into these tables by index and never grow them. The discriminant flag decides
// which group of extra tables gets a size, and so which put overload may be used afterwards.
void StageTables::resize(arma::uword n, arma::uword p, arma::uword K, bool keepResiduals, bool discriminant)
{
    keepX = keepResiduals;
    xScores.zeros(n, K); xLoadings.zeros(K, p); yScores.zeros(n, K); yLoadings.zeros(K, 1);
    LoadingWeights.zeros(K, p);
    HotellingT2.zeros(n, K); HotellingT2Limits.zeros(6, K); HotellingT2Ellipse.zeros(6, K);
    SampleLeverage.zeros(n, K); VariableLeverage.zeros(K, p);
    vEigVal.zeros(K);
    // One residual matrix per model is the largest item here, so the field stays empty unless it
    // was asked for; trim relies on that.
    xResiduals.set_size(keepX ? K : 0);
    xTotalResiduals.zeros(K, 1); xVariableResiduals.zeros(K, p); xSampleResiduals.zeros(n, K);
    xDModX.zeros(n, K); xSample_Q_Residuals.zeros(n, K);
    yResiduals.zeros(n, 1, K);
    yTotalResiduals.zeros(K, 1); yVariableResiduals.zeros(K, 1); ySampleResiduals.zeros(n, K);
    yDModY.zeros(n, K);
    YPredicted.zeros(n, 1, K); YPredictedError.zeros(n, 1, K); StudentizedResiduals.zeros(n, 1, K);
    explXTotal.zeros(K, 1); explXVariable.zeros(K, p); explXSample.zeros(n, K);
    explYTotal.zeros(K, 1); explYVariable.zeros(K, 1); explYSample.zeros(n, K);
    R2X.zeros(K, 1); R2Y.zeros(K, 1); regcoefPretreat.zeros(K, p); VIP.zeros(K, p); Wstar.zeros(K, p);
    SR.zeros(K, p); tpScores.zeros(n, K); tpLoadings.zeros(p, K);
    if (discriminant) {
        // p coefficients and a constant, which stands last. Models are columns here, whereas
        // regcoefOriginal below holds them as rows.
        regcoefLda.zeros(p + 1, K);
        error.zeros(K, 1); sensitivity.zeros(K, 1); specificity.zeros(K, 1); AUC.zeros(K, 1);
    } else {
        RMSE_Calibration.zeros(K, 1); regcoefOriginal.zeros(K, p + 1);
        YPredictedFinal.zeros(n, K); YPredictedErrorFinal.zeros(n, K);
        SST.zeros(K, 1); SSR.zeros(K, 1); SSE.zeros(K, 1); RMSEF.zeros(K, 1); R2.zeros(K, 1);
    }
}

// Each stage is a one-component fit. Members kept per component are read at index 0; residual and
// explained-variance members also have an entry for the state before the component, so index 0 is
// that state and index 1 the one after it. Only the index-1 values go into the tables.
template <typename Fit>
void StageTables::putCommon(arma::uword k, const Fit& f)
{
    xScores.col(k) = f.xScores.col(0);
    xLoadings.row(k) = f.xLoadings.row(0);
    yScores.col(k) = f.yScores.col(0);
    yLoadings(k) = f.yLoadings(0, 0);
    LoadingWeights.row(k) = f.LoadingWeights.row(0);
    HotellingT2.col(k) = f.HotellingT2.col(0);
    HotellingT2Limits.col(k) = f.HotellingT2Limits.col(0);
    HotellingT2Ellipse.col(k) = f.HotellingT2Ellipse.col(0);
    SampleLeverage.col(k) = f.SampleLeverage.col(0);
    VariableLeverage.row(k) = f.VariableLeverage.row(0);
    vEigVal(k) = f.vEigVal(0);
    // The residual matrix is taken only if the tables keep it and the fit holds an entry after its
    // component; otherwise the element stays an empty matrix.
    if (keepX && f.xResiduals.n_elem > 1)
        xResiduals(k) = f.xResiduals(1);
    xTotalResiduals(k) = f.xTotalResiduals(1);
    xVariableResiduals.row(k) = f.xVariableResiduals.row(1);
    xSampleResiduals.col(k) = f.xSampleResiduals.col(1);
    xDModX.col(k) = f.xDModX.col(1);
    xSample_Q_Residuals.col(k) = f.xSample_Q_Residuals.col(1);
    yResiduals.slice(k) = f.yResiduals.slice(1).col(0);
    yTotalResiduals(k) = f.yTotalResiduals(1);
    yVariableResiduals(k) = f.yVariableResiduals(1, 0);
    ySampleResiduals.col(k) = f.ySampleResiduals.col(1);
    yDModY.col(k) = f.yDModY.col(1);
    YPredicted.slice(k) = f.YPredicted.slice(0).col(0);
    YPredictedError.slice(k) = f.YPredictedError.slice(0).col(0);
    StudentizedResiduals.slice(k) = f.StudentizedResiduals.slice(0).col(0);
    explXTotal(k) = f.explained_X_TotalVariance(1);
    explXVariable.row(k) = f.explained_X_VariableVariance.row(1);
    explXSample.col(k) = f.explained_X_SampleVariance.col(1);
    explYTotal(k) = f.explained_Y_TotalVariance(1);
    explYVariable(k) = f.explained_Y_VariableVariance(1, 0);
    explYSample.col(k) = f.explained_Y_SampleVariance.col(1);
    R2X(k) = f.R2X(0);
    R2Y(k) = f.R2Y(0);
    regcoefPretreat.row(k) = f.regcoef_pretreat.slice(0).row(0);
    VIP.row(k) = f.VIP.row(0);
    Wstar.row(k) = f.Wstar.row(0);
    SR.row(k) = f.SR.row(0);
    tpScores.col(k) = f.tpScores.slice(0).col(0);
    tpLoadings.col(k) = f.tpLoadings.slice(0).col(0);
    // The state of model 0 before its component is the untouched X and y. It is kept as the common
    // reference for explainAgainstModel0. Only k = 0 writes these members, so models stored side
    // by side do not collide on them.
    if (k == 0) {
        xTot0 = f.xTotalResiduals(0);
        xVar0 = f.xVariableResiduals.row(0);
        xSmp0 = f.xSampleResiduals.col(0);
        yTot0 = f.yTotalResiduals(0);
        yVar0 = f.yVariableResiduals.row(0).head(1);
        ySmp0 = f.ySampleResiduals.col(0);
    }
}

// Needs tables sized with discriminant false; the members written after putCommon have no elements
// otherwise.
void StageTables::put(arma::uword k, const PLS2_NoCV& f)
{
    putCommon(k, f);
    RMSE_Calibration(k) = f.RMSE_Calibration(0, 0);
    regcoefOriginal.row(k) = f.regcoef_original_all.slice(0).row(0);
    YPredictedFinal.col(k) = f.YPredictedFinal.col(0);
    YPredictedErrorFinal.col(k) = f.YPredictedErrorFinal.col(0);
    SST(k) = f.SST(0); SSR(k) = f.SSR(0); SSE(k) = f.SSE(0); RMSEF(k) = f.RMSEF(0); R2(k) = f.R2(0);
}

// Counterpart for class models, for tables sized with discriminant true. The rates are read from
// the first response column, so the fit must already be reduced to the single label column.
void StageTables::put(arma::uword k, const PLS2_LDA_NoCV& f)
{
    putCommon(k, f);
    // The fit holds its coefficients as a row, the table as a column per model, hence the
    // transpose.
    regcoefLda.col(k) = f.regcoef_lda_origin.slice(0).row(0).t();
    error(k) = f.error(0);
    sensitivity(k) = f.sensitivity(0, 0);
    specificity(k) = f.specificity(0, 0);
    AUC(k) = f.AUC(0, 0);
}

// Keeps models 0 to count - 1. Tables are grouped by the dimension that runs over the models:
// columns, rows or slices. A table added to the class has to join the matching list, or it would
// keep entries of dropped models. The lists name the tables of both forms, so the helpers also
// receive the ones the current form left empty.
void StageTables::trim(arma::uword count)
{
    if (count >= vEigVal.n_elem)
        return;
    for (arma::mat* m : {&xScores, &yScores, &HotellingT2, &HotellingT2Limits, &HotellingT2Ellipse,
                         &SampleLeverage, &xSampleResiduals, &xDModX, &xSample_Q_Residuals, &ySampleResiduals,
                         &yDModY, &explXSample, &explYSample, &tpScores, &tpLoadings, &YPredictedFinal,
                         &YPredictedErrorFinal, &regcoefLda})
        VLT::detail::keepLeadingCols(*m, count);
    for (arma::mat* m : {&xLoadings, &yLoadings, &LoadingWeights, &VariableLeverage, &xTotalResiduals,
                         &xVariableResiduals, &yTotalResiduals, &yVariableResiduals, &explXTotal,
                         &explXVariable, &explYTotal, &explYVariable, &R2X, &R2Y, &regcoefPretreat, &VIP,
                         &Wstar, &SR, &RMSE_Calibration, &regcoefOriginal, &SST, &SSR, &SSE, &RMSEF, &R2,
                         &error, &sensitivity, &specificity, &AUC})
        VLT::detail::keepLeadingRows(*m, count);
    for (arma::cube* q : {&yResiduals, &YPredicted, &YPredictedError, &StudentizedResiduals})
        VLT::detail::keepLeadingSlices(*q, count);
    vEigVal = vEigVal.head(count);
    // False for an empty field, which is the case when residuals were not kept. The matrices are
    // moved, so no large residual matrix is copied.
    if (xResiduals.n_elem > count) {
        arma::field<arma::mat> kept(count);
        for (arma::uword k = 0; k < count; ++k)
            kept(k) = std::move(xResiduals(k));
        xResiduals = std::move(kept);
    }
}

// The fit of model k measures explained variance against its own filtered X, so its shares do not
// compare across models. Here the residuals of model k are set against the starting values of
// model 0 instead. Model 0 keeps the shares from its fit, which already have that reference. Call
// it after model 0 has been stored; calling it again gives the same values, as only residuals and
// references are read.
void StageTables::explainAgainstModel0()
{
    for (arma::uword k = 1; k < vEigVal.n_elem; ++k) {
        explXTotal(k) = ::VLT::detail::explainedShare(xTot0, xTotalResiduals(k));
        explXVariable.row(k) = ::VLT::detail::explainedShares(xVar0, xVariableResiduals.row(k));
        explXSample.col(k) = ::VLT::detail::explainedShares(xSmp0, xSampleResiduals.col(k));
        explYTotal(k) = ::VLT::detail::explainedShare(yTot0, yTotalResiduals(k));
        explYVariable(k) = ::VLT::detail::explainedShare(yVar0(0), yVariableResiduals(k));
        explYSample.col(k) = ::VLT::detail::explainedShares(ySmp0, ySampleResiduals.col(k));
    }
}

namespace {

// The loop shared by both forms: next(i, c) removes component i (false when
// it is not defined), fit(k) fits and stores model k.
Result runOrthogonalSteps(arma::uword n, arma::uword p, arma::uword A, double ssx, double ssy,
                          const std::function<bool(arma::uword, PLS1::detail::OrthogonalComponent&)>& next,
                          const std::function<Result(arma::uword)>& fit, StageTables& tables,
                          PLS1::detail::OrthogonalBlock& block, const VLT_VeltraneDLL_Control_Data* control)
{
    // Model 0 has no component removed. Without it there is nothing to report, so its failure is
    // returned, while a later model that cannot be fitted only shortens the series.
    const Result first = fit(0);
    if (first != Success)
        return first;
    block.resize(n, p, A);
    arma::uword reached = 0;
    for (arma::uword i = 0; i < A; ++i) {
        if (control && stopRequested(*control))
            return Stopped;
        PLS1::detail::OrthogonalComponent c;
        // No further component is defined: the models so far stand and the result is still
        // Success.
        if (!next(i, c))
            break;
        // Stored before its model is fitted. If that fit fails, reached is not advanced and the
        // trim below drops the component again.
        block.store(i, c, ssx, ssy);
        // The model fit after a component costs about as much as the filter step.
        if (control && stopRequested(*control))
            return Stopped;
        const Result r = fit(i + 1);
        // Running out of memory says nothing about the data, so it is passed on instead of being
        // taken as the end of the series.
        if (r == OutOfMemory)
            return r;
        if (r != Success)
            break;
        reached = i + 1;
    }
    // A model that could not be fitted ends the record at the models before it.
    block.trim(reached);
    // One model more than components, because of model 0. If A = 5 and the fit after the third
    // component fails, reached is 2: the block keeps 2 components and the tables keep models 0, 1
    // and 2.
    tables.trim(reached + 1);
    return Success;
}

// Members a stage's single-response fit shares with the PLS2 and PLS2-DA fits.
template <typename Record>
void moveCommon(PLS1::PLS1_NoCV& from, Record& to)
{
    // The moves empty these members of from. Whatever a caller still needs from them must be read
    // before this call, which is why targetProjection runs first in both stage builders.
    to.xScores = std::move(from.xScores); to.xLoadings = std::move(from.xLoadings);
    to.yScores = std::move(from.yScores); to.yLoadings = std::move(from.yLoadings);
    to.LoadingWeights = std::move(from.LoadingWeights); to.Wstar = std::move(from.Wstar);
    to.HotellingT2 = std::move(from.HotellingT2); to.HotellingT2Limits = std::move(from.HotellingT2Limits);
    to.HotellingT2Ellipse = std::move(from.HotellingT2Ellipse);
    to.SampleLeverage = std::move(from.SampleLeverage); to.VariableLeverage = std::move(from.VariableLeverage);
    to.vEigVal = std::move(from.vEigVal);
    to.xTotalResiduals = std::move(from.xTotalResiduals); to.xVariableResiduals = std::move(from.xVariableResiduals);
    to.xSampleResiduals = std::move(from.xSampleResiduals); to.xDModX = std::move(from.xDModX);
    to.xSample_Q_Residuals = std::move(from.xSample_Q_Residuals);
    to.yResiduals = std::move(from.yResiduals); to.yTotalResiduals = std::move(from.yTotalResiduals);
    to.yVariableResiduals = std::move(from.yVariableResiduals); to.ySampleResiduals = std::move(from.ySampleResiduals);
    to.yDModY = std::move(from.yDModY);
    to.YPredicted = std::move(from.YPredicted); to.YPredictedError = std::move(from.YPredictedError);
    to.StudentizedResiduals = std::move(from.StudentizedResiduals);
    to.explained_X_TotalVariance = std::move(from.explained_X_TotalVariance);
    to.explained_X_VariableVariance = std::move(from.explained_X_VariableVariance);
    to.explained_X_SampleVariance = std::move(from.explained_X_SampleVariance);
    to.explained_Y_TotalVariance = std::move(from.explained_Y_TotalVariance);
    to.explained_Y_VariableVariance = std::move(from.explained_Y_VariableVariance);
    to.explained_Y_SampleVariance = std::move(from.explained_Y_SampleVariance);
    to.R2X = std::move(from.R2X); to.R2Y = std::move(from.R2Y);
    to.VIP = std::move(from.VIP);
    // The coefficients change shape, from row 0 of a matrix to a 1 by p by 1 cube, so they are
    // copied and not moved.
    to.regcoef_pretreat = arma::cube(1, from.regcoef_pretreat.n_cols, 1);
    to.regcoef_pretreat.slice(0) = from.regcoef_pretreat.row(0);
}

// tp of a stage's coefficients b = w q / p'w on its X, with tp's ridge. For
// one component tp's scores are s t and its loadings s p t't / (t't + ridge),
// so the residual of variable j is its residual after t p' plus
// (ridge share p_j)^2 t't (the cross term vanishes as p_j = t'x_j / t't).
template <typename Record>
void targetProjection(const PLS1::PLS1_NoCV& f, Record& g)
{
    const arma::uword n = f.xScores.n_rows, p = f.xLoadings.n_cols;
    const arma::rowvec P = f.xLoadings.row(0);
    const double tt = arma::dot(f.xScores.col(0), f.xScores.col(0));
    const double ridge = arma::as_scalar(tpRidge(1));
    const double share = ridge / (tt + ridge);
    // s is the sign of q p'w, which is also the sign of q / p'w, so s t points the way of the
    // fitted response X b. A product of zero counts as positive.
    const double s = f.yLoadings(0, 0) * arma::dot(P, f.LoadingWeights.row(0)) >= 0.0 ? 1.0 : -1.0;
    // With t't = 9 and a ridge of 1 as sample numbers, share is 0.1 and the loading is 0.9 p_j.
    // The 0.1 p_j lost to the ridge stays in the residual and adds 0.01 p_j^2 * 9 = 0.09 p_j^2
    // below.
    const arma::rowvec loadings = P * (s * tt / (tt + ridge));
    // Multiplying by n turns the stored per-sample residual into a sum of squares, the same scale
    // as the t't term added to it.
    const arma::rowvec residual = f.xVariableResiduals.row(1) * static_cast<double>(n)
        + arma::square(P * share) * tt;
    // Explained over residual sum of squares per variable. The epsilon keeps the division finite
    // for a variable the component reproduces exactly.
    g.SR = arma::square(loadings) * tt / (residual + std::numeric_limits<double>::epsilon());
    g.tpScores = arma::cube(n, 1, 1);
    g.tpScores.slice(0) = s * f.xScores.col(0);
    g.tpLoadings = arma::cube(p, 1, 1);
    g.tpLoadings.slice(0) = loadings.t();
}

// The one-component PLS2 fit of a stage from its single-response form.
PLS2_NoCV regressionStage(PLS1::PLS1_NoCV& f, const arma::vec& yCaller)
{
    // f is consumed: the projection and the copies read it first, then moveCommon empties it.
    PLS2_NoCV g;
    targetProjection(f, g);
    g.regcoef_original_all = arma::cube(1, f.regcoef_original_all.n_cols, 1);
    g.regcoef_original_all.slice(0) = f.regcoef_original_all.row(0);
    g.YPredictedFinal = f.yFitted;
    // Fitted minus observed, in the units of yCaller.
    g.YPredictedErrorFinal = f.yFitted - yCaller;
    g.RMSE_Calibration = std::move(f.RMSE_Calibration);
    g.SST = std::move(f.SST); g.SSR = std::move(f.SSR); g.SSE = std::move(f.SSE);
    g.RMSEF = std::move(f.RMSEF); g.R2 = std::move(f.R2);
    moveCommon(f, g);
    return g;
}

// The one-component PLS2-DA fit of a stage, reduced to the label column,
// from the single-response fit of the labels y = lo + (hi - lo) d, d the
// indicator of hi. The PLS2-DA fit starts from the indicator of lo, -d once
// centred, so its scores, loadings and weights have the opposite sign; its
// fitted indicators are (yhat - lo) / (hi - lo) and one less that.
PLS2_LDA_NoCV classStage(PLS1::PLS1_NoCV& f, const ClassCoding& c, double lo, double hi)
{
    PLS2_LDA_NoCV g;
    targetProjection(f, g);
    g.regcoef_lda_origin = arma::cube(1, f.regcoef_original_all.n_cols, 1);
    g.regcoef_lda_origin.slice(0) = f.regcoef_original_all.row(0);
    arma::mat pred(f.YPredicted.n_rows, 2);
    // With lo = 1, hi = 3 and a fitted label of 2.5, column 1 gets 0.75 and column 0 gets 0.25.
    // Column 1 stands for hi, so the rates below are taken at index 1.
    pred.col(1) = (f.YPredicted.slice(0).col(0) - lo) / (hi - lo);
    pred.col(0) = 1.0 - pred.col(1);
    g.error = arma::mat(1, 1, arma::fill::value(errorRate(decide(pred, c.yUnique), c.truth)));
    arma::rowvec se, sp, auc;
    classRates(pred, c.D, se, sp, auc);
    g.sensitivity = arma::mat(1, 1, arma::fill::value(se(1)));
    g.specificity = arma::mat(1, 1, arma::fill::value(sp(1)));
    g.AUC = arma::mat(1, 1, arma::fill::value(auc(1)));
    moveCommon(f, g);
    // All six change sign together, so products such as t p' and t q stay as they were and the
    // residuals and predictions already moved remain valid. The target projection needs no change
    // either: flipping t, p, q and w also flips s, which leaves s t and s p the same.
    for (arma::mat* m : {&g.xScores, &g.xLoadings, &g.yScores, &g.yLoadings, &g.LoadingWeights, &g.Wstar})
        *m *= -1.0;
    return g;
}

// Runs the stages of the cross-products of Xp against y; store(k, fit) keeps
// model k.
Result runCovarianceStages(const arma::mat& Xp, const arma::mat* gram, const arma::vec& y, arma::uword A,
                           PLS_Algorithm algorithm, const arma::vec* yCaller, double yWeight,
                           const std::function<void(arma::uword, PLS1::PLS1_NoCV&)>& store, StageTables& tables,
                           PLS1::detail::OrthogonalBlock& block, const VLT_VeltraneDLL_Control_Data* control)
{
    if (control && stopRequested(*control))
        return Stopped;
    // Without a control the check point stays empty, and code that uses it has to test it before
    // calling, as scoreCovariance does.
    CheckPoint check;
    if (control)
        check = [control] { return stopRequested(*control); };
    const double ssx = VLT::detail::squaresByColumnBlocks(Xp, check), ssy = arma::dot(y, y);
    // The stage fits of the multi-response builders take X as it comes, so
    // T2 counts no centring.
    arma::mat formed;
    // A caller that already has X'X passes it as gram and saves this product, the costly pass over
    // X. It is also skipped once a stop has been raised.
    if (!gram && !(control && control->stop.load()))
        formed = VLT::detail::crossProductByBlocks(Xp, check);
    // The flag is read again after both passes over X, before ssx or the cross-product is used.
    if (control && control->stop.load())
        return Stopped;
    PLS1::detail::CovarianceStages stages(Xp, y, gram ? *gram : formed, A, false,
                                          static_cast<PLS1::PLS_Algorithm>(algorithm), control);
    if (stages.stopped())
        return Stopped;
    // Short of the components asked: filtering X decides how many there are.
    if (stages.components() < A || stages.stages() < A + 1)
        return Failed;
    // Only the regression form passes yCaller. The conversion to the caller's units has to be set
    // before the first stage() call below, as the fits are taken from stages there.
    if (yCaller)
        stages.callerUnits(*yCaller, yWeight);
    // Every model is known from the cross-products before the filter's steps
    // decide how many are kept: their fits and tables side by side, each in
    // its own row or column.
    std::vector<char> fitted(A + 1, 0);
    // The models may run on several threads. fitted holds char because neighbouring elements of a
    // vector<bool> share storage, so writing them from different threads would be a data race;
    // halted is atomic for the same reason.
    std::atomic<bool> halted{false};
    PLS1::detail::forEachModel(A + 1, 256.0 * static_cast<double>(Xp.n_rows + Xp.n_cols), [&](arma::uword k) {
        // The first model to see a stop sets halted, and the models that start later return at
        // once.
        if (halted.load() || (control && stopRequested(*control))) {
            halted = true;
            return;
        }
        PLS1::PLS1_NoCV f;
        // A stage that gives no fit leaves fitted[k] at 0. The loop below reads that as Failed and
        // ends the series there, even if later models were stored.
        if (!stages.stage(k, f))
            return;
        store(k, f);
        fitted[k] = 1;
    });
    if (halted.load())
        return Stopped;
    // The fits exist already, so the fit callback only looks up the flag. The loop still walks the
    // components in order, stores them and cuts off the models beyond the last valid one.
    return runOrthogonalSteps(
        Xp.n_rows, Xp.n_cols, A, ssx, ssy,
        [&](arma::uword i, PLS1::detail::OrthogonalComponent& c) { return stages.component(i, c); },
        [&](arma::uword k) { return fitted[k] ? Success : Failed; }, tables, block, control);
}

} // namespace

// The direct route: each component is filtered out of X and the model is refitted on the result.
// fitModel has to store model k in tables itself, since nothing here does so; the tables are only
// trimmed afterwards.
Result fitOrthogonalModels(const arma::mat& Xp, const arma::vec& y, bool centred, arma::uword A,
                           const std::function<Result(const arma::mat&, arma::uword)>& fitModel,
                           StageTables& tables, PLS1::detail::OrthogonalBlock& block,
                           const VLT_VeltraneDLL_Control_Data* control)
{
    const double ssx = arma::accu(arma::square(Xp)), ssy = arma::dot(y, y);
    PLS1::detail::OrthogonalFilter filter(Xp, y, centred);
    // The loop calls next(i) before fit(i + 1), so filter.filtered() is X with exactly k
    // components removed when model k is fitted. Model 0 takes Xp itself.
    return runOrthogonalSteps(
        Xp.n_rows, Xp.n_cols, A, ssx, ssy,
        [&](arma::uword, PLS1::detail::OrthogonalComponent& c) { return filter.removeNext(c); },
        [&](arma::uword k) { return fitModel(k == 0 ? Xp : filter.filtered(), k); }, tables, block, control);
}

// Tells whether the cross-product route can replace refitting. Residual matrices rule it out
// because moveCommon does not carry xResiduals. p < n keeps the p by p cross-product smaller than
// X; with n = p = 50 the answer is false.
bool covarianceModelsFit(CDataPretreat::CenterMethod centering, arma::uword n, arma::uword p)
{
    return VLT::detail::gFoldCrossProducts.load() && !gCalculate_x_residual.load()
        && centering == CDataPretreat::Center_Mean && p < n;
}

// Regression form of the cross-product route. gram may be null, and the cross-product is then
// formed from Xp. y is the response the models are fitted to, while yCaller is the same response
// in the units in which errors and original coefficients are reported.
Result fitCovarianceModels(const arma::mat& Xp, const arma::mat* gram, const arma::vec& y, const arma::vec& yCaller,
                           double yWeight, arma::uword A, PLS_Algorithm algorithm, StageTables& tables,
                           PLS1::detail::OrthogonalBlock& block, const VLT_VeltraneDLL_Control_Data* control)
{
    // This callback may run for several k at once. put writes only the places of model k, and
    // yCaller is only read.
    return runCovarianceStages(
        Xp, gram, y, A, algorithm, &yCaller, yWeight,
        [&](arma::uword k, PLS1::PLS1_NoCV& f) { tables.put(k, regressionStage(f, yCaller)); }, tables, block,
        control);
}

// Class form of the same route, for exactly two classes: any other number of distinct labels, or
// labels that cannot be coded, gives Failed before a model is computed. lo and hi are the two
// label values in y, and they must differ because classStage divides by hi - lo.
Result fitCovarianceClassModels(const arma::mat& Xp, const arma::mat* gram, const arma::vec& y, double lo,
                                double hi, arma::uword A, PLS_Algorithm algorithm, StageTables& tables, PLS1::detail::OrthogonalBlock& block,
                                const VLT_VeltraneDLL_Control_Data* control)
{
    ClassCoding c;
    if (!codeLabels(arma::mat(y), c) || c.D.n_cols != 2)
        return Failed;
    // The null yCaller means no change of units, so the weight 1.0 is not used. The coding c is
    // shared by all models and only read.
    return runCovarianceStages(
        Xp, gram, y, A, algorithm, nullptr, 1.0,
        [&](arma::uword k, PLS1::PLS1_NoCV& f) { tables.put(k, classStage(f, c, lo, hi)); }, tables, block,
        control);
}

// Relates the scores of models 1 to A to the columns of X0; row k - 1 of cov and corr belongs to
// model k. Column 0, the score of model 0, is left out. xScores needs at least one column, or
// n_cols - 1 wraps. On false the outputs are not to be used.
bool scoreCovariance(const arma::mat& xScores, const arma::mat& X0, arma::mat& cov, arma::mat& corr,
                     const CheckPoint& check)
{
    const arma::uword A = xScores.n_cols - 1, p = X0.n_cols;
    // Only model 0 exists: the results have no rows but keep p columns, so their width still
    // matches X0.
    if (A == 0) {
        cov.set_size(0, p);
        corr.set_size(0, p);
        return true;
    }
    const arma::mat S = xScores.cols(1, A);
    const double nm1 = static_cast<double>(X0.n_rows) - 1.0;
    // Both passes over X0 by blocks of its columns, with check points.
    cov = arma::mat(VLT::detail::transposeProductByColumnBlocks(X0, S, check).t()) / nm1;
    const arma::rowvec sdX = VLT::detail::columnDeviationsByBlocks(X0, check);
    if (check && check())
        return false;
    const arma::rowvec sdS = arma::stddev(S, 0, 0);
    corr = cov;
    // Each row is divided by the deviation of its score, then each column by that of its variable,
    // which turns the covariance into a correlation.
    corr.each_col() /= sdS.t();
    corr.each_row() /= sdX;
    return true;
}

// Rewrites a PLS2-DA fit on two indicator columns as a fit of the single label column y = lo + (hi
// - lo) d, d being the indicator of hi. Only column 1 is kept, as the other indicator is one minus
// it. Values linear in y scale with span, squares with span squared, and ratios stay as they are.
// Xf must be the X that the pretreated coefficients apply to. On Failed, f is already partly
// converted.
Result reduceToLabelColumn(PLS2_LDA_NoCV& f, const arma::mat& Xf, double lo, double hi)
{
    const double span = hi - lo;
    const arma::uword hiCol = 1;
    auto column = [hiCol](arma::cube& q, double factor) {
        arma::cube out(q.n_rows, 1, q.n_slices);
        for (arma::uword s = 0; s < q.n_slices; ++s)
            out.slice(s) = q.slice(s).col(hiCol) * factor;
        q = std::move(out);
    };
    // Levels take the offset lo as well as the factor. With lo = 1, hi = 3 and an indicator mean
    // of 0.25, the label mean is 1 + 2 * 0.25 = 1.5.
    f.yCent = arma::mat(1, 1, arma::fill::value(lo + span * f.yCent(hiCol)));
    f.yLoadings = f.yLoadings.col(hiCol) * span;
    column(f.yResiduals, span);
    f.yVariableResiduals = f.yVariableResiduals.col(hiCol) * (span * span);
    // With one response the total residual is the residual of that response.
    f.yTotalResiduals = f.yVariableResiduals;
    f.ySampleResiduals.set_size(Xf.n_rows, f.yResiduals.n_slices);
    for (arma::uword s = 0; s < f.yResiduals.n_slices; ++s)
        f.ySampleResiduals.col(s) = arma::square(f.yResiduals.slice(s).col(0));
    // Recomputed from the new sample residuals, so the loop above has to run first.
    f.yDModY = PLS1::detail::distanceToModel(f.ySampleResiduals);
    f.explained_Y_VariableVariance = f.explained_Y_VariableVariance.col(hiCol);
    column(f.YPredicted, span);
    // Predictions are levels and need lo added; the prediction errors below are differences, in
    // which lo cancels, so they are only scaled.
    f.YPredicted += lo;
    column(f.YPredictedError, span);
    // A studentized residual is divided by its own deviation, so span cancels and the factor is 1.
    column(f.StudentizedResiduals, 1.0);
    arma::cube pre(1, f.regcoef_pretreat.n_cols, f.regcoef_pretreat.n_slices);
    arma::cube raw(1, f.regcoef_lda_origin.n_cols, f.regcoef_lda_origin.n_slices);
    for (arma::uword s = 0; s < pre.n_slices; ++s) {
        pre.slice(s) = f.regcoef_pretreat.slice(s).row(hiCol) * span;
        raw.slice(s) = f.regcoef_lda_origin.slice(s).row(hiCol) * span;
        // The last column is the constant, the one coefficient that takes the offset. With a
        // constant of 0.25, span 2 and lo 1 it becomes 1.5.
        raw(0, raw.n_cols - 1, s) += lo;
    }
    f.regcoef_pretreat = std::move(pre);
    f.regcoef_lda_origin = std::move(raw);
    f.sensitivity = f.sensitivity.col(hiCol);
    f.specificity = f.specificity.col(hiCol);
    f.AUC = f.AUC.col(hiCol);
    // Target projection of the one label column.
    f.tpScores.set_size(Xf.n_rows, 1, f.regcoef_pretreat.n_slices);
    // The projection arrays are sized from the reduced coefficients, one slice or row per number
    // of components in the fit.
    f.tpLoadings.set_size(Xf.n_cols, 1, f.regcoef_pretreat.n_slices);
    f.SR.set_size(f.regcoef_pretreat.n_slices, Xf.n_cols);
    arma::mat scores, normalised, loadings, ratio;
    for (arma::uword s = 0; s < f.regcoef_pretreat.n_slices; ++s) {
        // Uses regcoef_pretreat after it has been replaced above, so each slice is a single row
        // and its transpose the coefficient vector of the label.
        if (tp(Xf, f.regcoef_pretreat.slice(s).t(), scores, normalised, loadings, ratio) != Success)
            return Failed;
        f.tpScores.slice(s) = scores;
        f.tpLoadings.slice(s) = loadings;
        f.SR.row(s) = ratio;
    }
    return Success;
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
