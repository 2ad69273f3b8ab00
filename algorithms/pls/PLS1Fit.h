#pragma once
// Single-response PLS fit without cross-validation, and prediction with it.

#include "PLS1NoCV.h"
#include "PLSTypes.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Fits y (n x 1) on X (n x p) with min(n - 1, p - 1, ncomp) components.
// X is multiplied by xWeights (1 x p) and y by yWeights (1 x 1), X is then
// centred and scaled as asked and y mean-centred; the record receives the
// decomposition and every calibration diagnostic. Coefficients, predictions
// and fit sums are in the units of the caller's unweighted X and y.
// The sequence ends at the first component that carries nothing (X is
// spent, or its fit of y is rounding: see NIPALS): from it on the scores,
// loadings, weights, y loadings and y scores are 0, so that the coefficients,
// the explained variances and every calibration table stay those of the
// last component formed, and it adds nothing to T2. The record is reset
// first and filled only on success.
// 0; -2 when the inputs do not fit; -1 when no component can be fitted (the
// first carries nothing: X is zero, or X'y is, exactly or up to its
// rounding). A constant response, or a zero
// score variance of a component that has scores, throws std::runtime_error.
VELTRANEDLL_EXPORT Result pls(const arma::mat& X, const arma::mat& Y,
                              const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                              PLS1_NoCV& model, int ncomp,
                              CDataPretreat::CenterMethod centering,
                              CDataPretreat::ScaleMethod scaling,
                              PLS_Algorithm algorithm);

// Predicts new samples X (k x p, calibration units) with nLV components from
// the model's raw-unit coefficients. -2 with yPred emptied when the sizes do
// not fit the model or nLV is outside 1..MaxPC.
VELTRANEDLL_EXPORT Result plsval(const PLS1_NoCV& model, const arma::mat& X, int nLV, arma::mat& yPred);

// As above, and rmsep = sqrt(mean squared prediction error) against the known
// responses Y (k x 1); rmsep is -1 when the inputs do not fit.
VELTRANEDLL_EXPORT Result plsval(const PLS1_NoCV& model, const arma::mat& X, const arma::mat& Y, int nLV,
                                 arma::mat& yPred, double& rmsep);

} // namespace PLS1
} // namespace VLT
