#pragma once
// Application of a cross-validated PLS2-DA model to new samples.

#include "PLS2Records.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Projects new samples X (n x p, calibration units) onto the model and
// predicts the class indicators and the classes with 1..nPC components
// (nPC = 0 gives the X residual tables before any component only).
// The record is reset first.
// 0; -2 when X or nPC do not fit the model (or the model holds fewer than
// nPC components in a table that is read); -1 when a score scale among the
// first nPC is zero.
VELTRANEDLL_EXPORT Result plslda4new(const arma::mat& X, const PLS2_LDA& model, int nPC,
                                     PLS2_LDA_Prediction& prediction);

// As above for samples whose class labels Y (n x 1, truncated toward zero to
// the model's codes) are known, with indicator residuals, Q2Y in per cent,
// error rates against the codes and the ROC figures per class. -2 also when
// a label has no code among the model's classes or nPC < 1.
VELTRANEDLL_EXPORT Result plslda4new(const arma::mat& X, const arma::mat& Y, const PLS2_LDA& model, int nPC,
                                     PLS2_LDA_Validation& validation);

} // namespace PLS2
} // namespace VLT
