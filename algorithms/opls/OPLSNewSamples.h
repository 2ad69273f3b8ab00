#pragma once
// Applying a cross-validated OPLS model to new samples.

#include "OPLSRecords.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Evaluates the new samples X (n x p, the model's units) at the stages
// 0..c of the model: the model's first k orthogonal components are removed
// from the pretreated X, then the stage's predictive component gives scores,
// T2, leverage, residuals and predictions. The validation form also takes the
// measured responses Y (n x 1) and adds the y residuals, errors, Q2Y and the
// twelve-column diagnostics. out is reset first.
// 0; -2 when the inputs do not fit the model (c outside 1..MaxPC, sizes, or a
// model whose tables hold fewer stages than MaxPC + 1).
VELTRANEDLL_EXPORT Result opls4new(const arma::mat& X, const arma::mat& Y, const OPLS1_Model& model, int c,
                                   OPLS1_Validation& out);
VELTRANEDLL_EXPORT Result opls4new(const arma::mat& X, const OPLS1_Model& model, int c,
                                   OPLS1_Prediction& out);

} // namespace PLS1
} // namespace VLT
