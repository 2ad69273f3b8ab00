#pragma once
// Application of a cross-validated PLS2 model to new samples.

#include "PLS2Records.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Projects new samples X (n x p, calibration units) onto the model and
// predicts Y, in the caller's units, with 1..nPC components. The record is
// reset first. 0; -2 when X or nPC do not fit the model (or the model holds
// fewer than nPC components in a table that is read).
VELTRANEDLL_EXPORT Result pls4new(const arma::mat& X, const PLS2_Model& model, int nPC,
                                  PLS2_Prediction& prediction);

// As above for samples whose responses Y (n x m) are known, with prediction
// errors, Q2 and the twelve figures of merit per response.
VELTRANEDLL_EXPORT Result pls4new(const arma::mat& X, const arma::mat& Y, const PLS2_Model& model, int nPC,
                                  PLS2_Validation& validation);

} // namespace PLS2
} // namespace VLT
