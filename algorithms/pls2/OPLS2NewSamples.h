#pragma once
// Applying cross-validated OPLS and OPLS-DA models to new samples.

#include "OPLS2Records.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Projects new samples X (n x p, raw) onto the model with k = 0..nPC
// orthogonal components removed in turn: orthogonal and predictive scores,
// T2, leverage, X residual tables and predictions (in the caller's units of
// y). The validation form also scores the predictions against the measured
// y (n x 1): residuals in the weighted scale, errors, RMSE and Q2Y in per
// cent of the sum of squares of y about its mean.
// The record is reset first. 0; -2 when X or y do not fit the model, nPC is
// outside 1..MaxPC or the model's tables do not hold nPC components of p
// variables; -1 when a score scale of the model is zero.
VELTRANEDLL_EXPORT Result opls4new(const arma::mat& X, const arma::mat& Y, const OPLS2_Model& model, int nPC,
                                   OPLS2_Validation& result);
VELTRANEDLL_EXPORT Result opls4new(const arma::mat& X, const OPLS2_Model& model, int nPC,
                                   OPLS2_Prediction& result);

// As opls4new for an OPLS-DA model; YPredicted holds continuous class codes.
// The validation form decides by the midpoint c of the model's two class
// codes (a value above c is the larger code): error is the fraction of
// samples whose side of c differs from their label's (a value equal to c
// counts as wrong), sensitivity and specificity those of the larger code,
// AUC that of the scores when both classes are present (NaN otherwise).
VELTRANEDLL_EXPORT Result oplslda4new(const arma::mat& X, const arma::mat& Y, const OPLS2_LDA& model, int nPC,
                                      OPLS2_LDA_Validation& result);
VELTRANEDLL_EXPORT Result oplslda4new(const arma::mat& X, const OPLS2_LDA& model, int nPC,
                                      OPLS2_LDA_Prediction& result);

} // namespace PLS2
} // namespace VLT
