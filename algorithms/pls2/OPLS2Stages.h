#pragma once
// Internal: the orthogonal filter loop shared by the multi-response OPLS and
// OPLS-DA builders, and the per-model tables it fills from the
// one-component fits of the PLS2 and PLS2-DA builders.

#include "OPLS2Records.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "PLS2Types.h"
#include "opls/OPLSFilter.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <functional>

namespace VLT {
namespace PLS2 {
namespace detail {

// One table per member that depends on the model k = 0..K-1, filled from the
// one-component fit of model k (entry 0 of its component tables, entry 1 of
// its residual tables).
struct StageTables
{
    arma::mat xScores, xLoadings, yScores, yLoadings, LoadingWeights;
    arma::mat HotellingT2, HotellingT2Limits, HotellingT2Ellipse, SampleLeverage, VariableLeverage;
    arma::vec vEigVal;
    arma::field<arma::mat> xResiduals;
    arma::mat xTotalResiduals, xVariableResiduals, xSampleResiduals, xDModX, xSample_Q_Residuals;
    arma::cube yResiduals;
    arma::mat yTotalResiduals, yVariableResiduals, ySampleResiduals, yDModY;
    arma::cube YPredicted, YPredictedError, StudentizedResiduals;
    arma::mat explXTotal, explXVariable, explXSample, explYTotal, explYVariable, explYSample;
    arma::mat R2X, R2Y, regcoefPretreat, VIP, Wstar, SR, tpScores, tpLoadings;
    // Regression only.
    arma::mat RMSE_Calibration, regcoefOriginal, YPredictedFinal, YPredictedErrorFinal;
    arma::mat SST, SSR, SSE, RMSEF, R2;
    // Discriminant only.
    arma::mat regcoefLda, error, sensitivity, specificity, AUC;
    // Model 0's residual sums before its component: the references of the
    // explained variances relative to the unfiltered data.
    double xTot0 = 0.0, yTot0 = 0.0;
    arma::rowvec xVar0, yVar0;
    arma::vec xSmp0, ySmp0;
    bool keepX = false;

    void resize(arma::uword n, arma::uword p, arma::uword K, bool keepResiduals, bool discriminant);
    // Model k of a regression (fit of PLS2::pls with one component).
    void put(arma::uword k, const PLS2_NoCV& fit);
    // Model k of a discriminant fit already reduced to the label column.
    void put(arma::uword k, const PLS2_LDA_NoCV& fit);
    // Keeps models 0..count-1.
    void trim(arma::uword count);
    // Explained variances of models k >= 1 against model 0's references.
    void explainAgainstModel0();

private:
    template <typename Fit> void putCommon(arma::uword k, const Fit& fit);
};

// Runs the orthogonal filter on the pretreated X (n x p) and the response y
// used by the filter (see OrthogonalFilter for centred: Xp mean-centred),
// fitting model 0 on Xp and model k after removing k
// components, for up to A components. fitModel(Xf, k) fits model k on the
// filtered X and stores it; a failure of model 0 is returned, a later one
// (or a filter step that is not defined) ends the loop and the tables and
// the block are cut to the models reached. With a control, a stop is
// checked before every component and before every model fit after one (a
// pause holds there) and ends the fit with -3.
Result fitOrthogonalModels(const arma::mat& Xp, const arma::vec& y, bool centred, arma::uword A,
                           const std::function<Result(const arma::mat&, arma::uword)>& fitModel,
                           StageTables& tables, PLS1::detail::OrthogonalBlock& block,
                           const VLT_VeltraneDLL_Control_Data* control);

// Whether fitCovarianceModels serves a fit: the cross-product forms on, no
// residual matrices kept, mean-centred data with fewer variables than samples.
bool covarianceModelsFit(CDataPretreat::CenterMethod centering, arma::uword n, arma::uword p);

// fitOrthogonalModels of the regression (model k: PLS2::pls with one
// component on X less k orthogonal components) from the cross-products of
// the pretreated, mean-centred Xp (its X'X given in gram, or formed here):
// neither copied nor deflated per component. y is the weighted response,
// yCaller = y / yWeight the caller's. -1 when model 0 cannot be fitted this
// way (the caller then filters X).
Result fitCovarianceModels(const arma::mat& Xp, const arma::mat* gram, const arma::vec& y, const arma::vec& yCaller,
                           double yWeight, arma::uword A, PLS_Algorithm algorithm, StageTables& tables,
                           PLS1::detail::OrthogonalBlock& block, const VLT_VeltraneDLL_Control_Data* control);

// The same for the discriminant form (model k: PLS2::plslda with one
// component, reduced to the label column) of labels y with the two values
// lo < hi.
Result fitCovarianceClassModels(const arma::mat& Xp, const arma::mat* gram, const arma::vec& y, double lo,
                                double hi, arma::uword A, PLS_Algorithm algorithm, StageTables& tables, PLS1::detail::OrthogonalBlock& block,
                                const VLT_VeltraneDLL_Control_Data* control);

// Covariance (divisor n - 1) and correlation of the predictive scores of
// models 1..A (columns 1.. of xScores) with every column of X0: A x p each.
// check is asked between blocks of X0's columns; false once it said stop.
bool scoreCovariance(const arma::mat& xScores, const arma::mat& X0, arma::mat& cov, arma::mat& corr,
                     const CheckPoint& check = CheckPoint());

// Reduces a one-component PLS2-DA fit of two classes to the column of the
// larger code, in the units of the codes (lo, hi): a value v of the
// indicator column becomes lo + (hi - lo) v. Target projection and
// selectivity ratio are recomputed on that one column from Xf, the matrix
// the fit was made on. -1 when the target projection fails.
Result reduceToLabelColumn(PLS2_LDA_NoCV& fit, const arma::mat& Xf, double lo, double hi);

} // namespace detail
} // namespace PLS2
} // namespace VLT
