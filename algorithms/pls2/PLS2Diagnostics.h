#pragma once
// Internal: what every multi-response PLS builder shares - weighting,
// pretreatment and decomposition, the calibration diagnostics of a
// decomposition, coefficients in the caller's units, target projection and
// VIP per component count, and the projection of pretreated rows onto a model.

#include "core/Progress.h"
#include "core/Result.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {
namespace detail {

struct Taken;   // PLS2Nipals.h

struct Decomposition
{
    arma::mat Xp, yp;                 // weighted, centred (X also scaled)
    const arma::mat* source = nullptr;  // X itself, when it was read in place (Xp then empty)
    arma::mat xCent, xScale, yCent;   // 1 x p, 1 x p, 1 x m
    arma::cube B;                     // p x m x A, pretreated scale
    arma::mat Wstar, T, P, Ct, U, W, R2X, R2Y;
    arma::vec tVariance;              // A  variances of T's columns, where T is not formed
    arma::mat XtX;                    // p x p  x()'x(), where the decomposition formed it (else empty)

    // The pretreated X.
    const arma::mat& x() const { return source ? *source : Xp; }
};

// Weights, pretreats and decomposes the samples `rows` of X and Y (all when
// rows is null) with A components; Y is always mean-centred and never
// scaled. -2 when the pretreatment refuses the data, -1 when NIPALS does (a
// faster form that cannot go on hands the decomposition to NIPALS).
// With inPlace, a pretreatment that leaves X as it is (all rows, unit
// weights, no centring or scaling) reads X where it stands: d.x() is X,
// d.Xp stays empty, and X must outlive d.
Result decompose(const arma::mat& X, const arma::mat& Y, const arma::uvec* rows,
                 const arma::rowvec& xWeights, const arma::rowvec& yWeights, arma::uword A,
                 CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                 Decomposition& d, bool inPlace = false);

// decompose of the training rows of a cross-validation fold, with what the
// projection of its left-out rows needs: d.B is not formed and the working
// copy d.Xp is deflated in place and released (d.x() is then empty). plain:
// NIPALS itself on the rows, for a fold a faster form handed over; taken:
// the components a faster form took before it handed the fold over, from
// which the rows go on (NIPALS from the start, should that fail).
Result decomposeFold(const arma::mat& X, const arma::mat& Y, const arma::uvec& rows,
                     const arma::rowvec& xWeights, const arma::rowvec& yWeights, arma::uword A,
                     CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling, Decomposition& d,
                     bool plain = false, const Taken* taken = nullptr);

// Rank bound of a calibration of n samples and p variables.
double rankBound(arma::uword n, arma::uword p, bool meanCentred);

// What T2 is divided by for the leverage: the samples' degrees of freedom,
// not the rank bound, so that a calibration sample's leverage is the diagonal
// of the hat matrix of the centred model and stays within 1 also when there
// are more samples than variables.
double leverageDivisor(arma::uword n, bool meanCentred);

// The six T2 limits for a components of a model of n samples whose scores
// have df degrees of freedom (n - 1 where they are centred, else n).
arma::vec t2Limits(arma::uword a, arma::uword n, double df);

// r * cumulative sum over components 1..k of (T / scale)^2; a component of
// zero scale adds nothing.
arma::mat hotellingT2(const arma::mat& T, const arma::vec& scale, arma::uword k, double r);

// Calibration diagnostics of a decomposition, named as the record members.
struct Calibration
{
    arma::vec vEigVal;
    arma::mat HotellingT2, HotellingT2Limits, HotellingT2Ellipse, SampleLeverage, VariableLeverage;
    arma::field<arma::mat> xResiduals;
    arma::mat xTotalResiduals, xVariableResiduals, xSampleResiduals, xDModX, xSample_Q_Residuals;
    arma::cube yResiduals;
    arma::mat yTotalResiduals, yVariableResiduals, ySampleResiduals, yDModY;
    arma::cube StudentizedResiduals;
    arma::mat explained_X_TotalVariance, explained_X_VariableVariance, explained_X_SampleVariance;
    arma::mat explained_Y_TotalVariance, explained_Y_VariableVariance, explained_Y_SampleVariance;
};

// Fills every member; xResiduals only while gCalculate_x_residual is set.
// Needs at least 3 samples (the T2 limits take F quantiles with n - 2
// degrees of freedom). check (may be empty) is called between the blocks of
// its passes over X; once it says stop the record is incomplete.
void calibrationDiagnostics(const Decomposition& d, bool meanCentred, Calibration& out,
                            const CheckPoint& check = CheckPoint());

template <typename Record>
void moveCalibration(Calibration& c, Record& r)
{
    r.vEigVal = std::move(c.vEigVal);
    r.HotellingT2 = std::move(c.HotellingT2);
    r.HotellingT2Limits = std::move(c.HotellingT2Limits);
    r.HotellingT2Ellipse = std::move(c.HotellingT2Ellipse);
    r.SampleLeverage = std::move(c.SampleLeverage);
    r.VariableLeverage = std::move(c.VariableLeverage);
    r.xResiduals = std::move(c.xResiduals);
    r.xTotalResiduals = std::move(c.xTotalResiduals);
    r.xVariableResiduals = std::move(c.xVariableResiduals);
    r.xSampleResiduals = std::move(c.xSampleResiduals);
    r.xDModX = std::move(c.xDModX);
    r.xSample_Q_Residuals = std::move(c.xSample_Q_Residuals);
    r.yResiduals = std::move(c.yResiduals);
    r.yTotalResiduals = std::move(c.yTotalResiduals);
    r.yVariableResiduals = std::move(c.yVariableResiduals);
    r.ySampleResiduals = std::move(c.ySampleResiduals);
    r.yDModY = std::move(c.yDModY);
    r.StudentizedResiduals = std::move(c.StudentizedResiduals);
    r.explained_X_TotalVariance = std::move(c.explained_X_TotalVariance);
    r.explained_X_VariableVariance = std::move(c.explained_X_VariableVariance);
    r.explained_X_SampleVariance = std::move(c.explained_X_SampleVariance);
    r.explained_Y_TotalVariance = std::move(c.explained_Y_TotalVariance);
    r.explained_Y_VariableVariance = std::move(c.explained_Y_VariableVariance);
    r.explained_Y_SampleVariance = std::move(c.explained_Y_SampleVariance);
}

// Coefficients in the caller's units, m x (p + 1) x A, intercept last: the
// x weights and the scaling are folded into the slopes and the result is
// divided by the y weights, so [X 1] slice' predicts the unweighted Y.
arma::cube rawCoefficients(const Decomposition& d, const arma::rowvec& xWeights, const arma::rowvec& yWeights);

// [X 1] coef' for one m x (p + 1) slice.
arma::mat predictRaw(const arma::mat& X, const arma::mat& coef);
// predictRaw of every slice of coef (m x (p + 1) x A), in one pass over X;
// check as for calibrationDiagnostics.
arma::cube predictAll(const arma::mat& X, const arma::cube& coef, const CheckPoint& check = CheckPoint());

// Target projection and VIP of every component count. -1 when one fails;
// -3 once check (as for calibrationDiagnostics) says stop.
Result interpretation(const Decomposition& d, arma::cube& tpScores, arma::cube& tpLoadings,
                      arma::mat& SR, arma::mat& VIP, const CheckPoint& check = CheckPoint());

// Pretreats raw rows with a model's weights, centre and scale.
arma::mat pretreatRows(const arma::mat& X, const arma::rowvec& xWeights, const arma::mat& xCent,
                       const arma::mat& xScale);

// Sums of squares of residual E as entry k: per variable over divisor
// `rowsDivisor` (row k of variable), per sample over the column count
// (column k of sample).
void recordResidual(arma::uword k, const arma::mat& E, double rowsDivisor, arma::mat& variable, arma::mat& sample);

// Mean of the per-variable entries of each row.
arma::mat totals(const arma::mat& variable);

} // namespace detail
} // namespace PLS2
} // namespace VLT
