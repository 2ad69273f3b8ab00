#pragma once
// Internal: the OPLS and OPLS-DA model on one calibration set as the
// builders produce it, before it is laid out in a record.

#include "OPLS2Stages.h"
#include "PLS2Types.h"
#include "core/EmptySafe.h"
#include "core/Result.h"
#include "opls/OPLSFilter.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <utility>

namespace VLT {
namespace PLS1 {
namespace detail {
class FoldKernel;
} // namespace detail
} // namespace PLS1

namespace PLS2 {
namespace detail {

struct OrthogonalModel
{
    arma::mat xCent, xScale;   // 1 x p  subtracted centre and divisors of the weighted X
    double yCent = 0.0;        // mean of the weighted response or of the labels
    StageTables stages;
    PLS1::detail::OrthogonalBlock block;
    arma::mat WstarOrtho;      // p x A
    arma::mat Bortho;          // p x 1
    arma::mat CovTX, CorrTX;   // A x p

    arma::uword components() const { return block.W.n_cols; }
};

// Weights, centres and scales X (column by column). False when the
// pretreatment refuses the data.
bool pretreatX(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod centering,
               CDataPretreat::ScaleMethod scaling, arma::mat& Xp, arma::mat& centre, arma::mat& scale);

// Wo (Po'Wo)^-1, Bortho and the score covariances from the filled block and
// stage tables; X0 is the pretreated X. -1 when Po'Wo is singular; with
// control, -3 once stopped inside the passes over X0 (a pause holds there).
Result finishOrthogonal(const arma::mat& X0, OrthogonalModel& m, const VLT_VeltraneDLL_Control_Data* control = nullptr);

// OPLS of one response on all samples: model k is PLS2::pls with one
// component after k orthogonal components (predictions in the caller's
// units of Y). Explained variances of model k >= 1 are taken against model
// 0's data when againstModel0 is set, otherwise they are model k's own.
// A stop in control (when given) ends the fit between components with -3.
// kernel: the cross-products the folds were taken from, reused where they fit.
Result fitOPLS2(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                arma::uword A, CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                PLS_Algorithm algorithm, bool againstModel0, OrthogonalModel& m,
                const VLT_VeltraneDLL_Control_Data* control, const PLS1::detail::FoldKernel* kernel = nullptr);

// OPLS-DA of a two-class label column y on all samples: model k is
// PLS2::plslda with one component after k orthogonal components, reduced to
// the column of the larger code lo < hi in the units of the codes. Stops as
// fitOPLS2 does.
Result fitOPLS2DA(const arma::mat& X, const arma::vec& y, double lo, double hi, const arma::rowvec& xWeights,
                  arma::uword A, CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                  int nReserved, PLS_Algorithm algorithm, OrthogonalModel& m,
                  const VLT_VeltraneDLL_Control_Data* control, const PLS1::detail::FoldKernel* kernel = nullptr);

// The two distinct labels of y in lo < hi. False when y holds another
// number of distinct values, a value that is not finite, or two values that
// fall into one class code.
bool twoClasses(const arma::mat& y, double& lo, double& hi);

// Per-model members that every OPLS record names alike.
template <typename Record>
void moveStages(StageTables& s, Record& r)
{
    r.xScores = std::move(s.xScores); r.xLoadings = std::move(s.xLoadings);
    r.yScores = std::move(s.yScores); r.yLoadings = std::move(s.yLoadings);
    r.LoadingWeights = std::move(s.LoadingWeights);
    r.HotellingT2 = std::move(s.HotellingT2); r.HotellingT2Limits = std::move(s.HotellingT2Limits);
    r.HotellingT2Ellipse = std::move(s.HotellingT2Ellipse);
    r.SampleLeverage = std::move(s.SampleLeverage); r.VariableLeverage = std::move(s.VariableLeverage);
    r.vEigVal = std::move(s.vEigVal);
    if (s.keepX) r.xResiduals = std::move(s.xResiduals);
    r.xTotalResiduals = std::move(s.xTotalResiduals); r.xVariableResiduals = std::move(s.xVariableResiduals);
    r.xSampleResiduals = std::move(s.xSampleResiduals); r.xDModX = std::move(s.xDModX);
    r.xSample_Q_Residuals = std::move(s.xSample_Q_Residuals);
    r.yResiduals = std::move(s.yResiduals); r.yTotalResiduals = std::move(s.yTotalResiduals);
    r.yVariableResiduals = std::move(s.yVariableResiduals); r.ySampleResiduals = std::move(s.ySampleResiduals);
    r.yDModY = std::move(s.yDModY);
    r.YPredicted = std::move(s.YPredicted); r.YPredictedError = std::move(s.YPredictedError);
    r.StudentizedResiduals = std::move(s.StudentizedResiduals);
    r.explained_X_TotalVariance = std::move(s.explXTotal);
    r.explained_X_VariableVariance = std::move(s.explXVariable);
    r.explained_X_SampleVariance = std::move(s.explXSample);
    r.explained_Y_TotalVariance = std::move(s.explYTotal);
    r.explained_Y_VariableVariance = std::move(s.explYVariable);
    r.explained_Y_SampleVariance = std::move(s.explYSample);
    r.Wstar = std::move(s.Wstar);
}

// The orthogonal block and pretreatment; WstarOrtho is left to the caller
// (its orientation differs between the records).
template <typename Record>
void moveOrthogonal(OrthogonalModel& m, Record& r)
{
    r.xCent = std::move(m.xCent); r.xScale = std::move(m.xScale);
    r.yCent = arma::mat(1, 1, arma::fill::value(m.yCent));
    r.Bortho = std::move(m.Bortho);
    r.Wortho = VLT::detail::transposed(m.block.W); r.Portho = VLT::detail::transposed(m.block.P);
    r.Tortho = std::move(m.block.T); r.Uortho = std::move(m.block.U);
    r.Qortho = arma::mat(m.block.q); r.R2Xortho = arma::mat(m.block.R2X); r.R2Yortho = arma::mat(m.block.R2Y);
    r.CovTX = std::move(m.CovTX); r.CorrTX = std::move(m.CorrTX);
}

// n x K as n x 1 x K; K x p as 1 x p x K.
arma::cube columnsAsSlices(const arma::mat& m);
arma::cube rowsAsSlices(const arma::mat& m);

} // namespace detail
} // namespace PLS2
} // namespace VLT
