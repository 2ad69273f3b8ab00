#pragma once
// Applying a cross-validated OPLS-DA model to new samples.

#include "OPLSDARecords.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Evaluates the new samples X (n x p, the model's units) at the stages 0..c
// of the model, as the OPLS models do: the model's first k orthogonal
// components are removed from the pretreated X, then the stage's predictive
// component gives scores, T2, leverage, residuals and the discriminant value.
// The validation form also takes the known class codes Y (n x 1) and adds
// the y residuals, Q2Y, the fraction of the new samples misclassified (a
// value on the mean of the distinct codes of Y is wrong), sensitivity,
// specificity and ROC area per stage, and the ten-column comparison with the
// model. out is reset first.
// 0; -2 when the inputs do not fit the model (c outside 1..MaxPC, sizes, or a
// model whose tables hold fewer stages than MaxPC + 1).
VELTRANEDLL_EXPORT Result oplslda4new(const arma::mat& X, const arma::mat& Y, const OPLS1_LDA& model, int c,
                                      OPLS1_LDA_Validation& out);
VELTRANEDLL_EXPORT Result oplslda4new(const arma::mat& X, const OPLS1_LDA& model, int c,
                                      OPLS1_LDA_Prediction& out);

} // namespace PLS1
} // namespace VLT
