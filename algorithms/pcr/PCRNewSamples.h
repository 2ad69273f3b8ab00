#pragma once
// Application of a PCR model to new samples, without and with known y.

#include "PCRRecords.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace PCR1 {

// Pretreats X with the model's stored vectors, projects it on every
// component (xScores) and computes T2, leverage, residual statistics and
// predictions (in the caller's y units) with c components. The record is
// reset first. 0; -2 for no rows, a column count other than the model's,
// c outside 1..MaxPC or a model whose vectors do not fit its loadings.
VELTRANEDLL_EXPORT Result pcr4new(const arma::mat& X, const PCR1_Model& model, int c, PCR1_Prediction& result);

// As above, and compares with the known y: errors, RMSE, Q2Y and the nine
// figures of merit per component count. -2 also when y is not m x 1.
VELTRANEDLL_EXPORT Result pcr4new(const arma::mat& X, const arma::mat& y, const PCR1_Model& model, int c,
                                  PCR1_Validation& result);

// yhat = [X, 1] times the fit's raw-unit coefficients with c components.
// -2 (yhat emptied) for no rows, p < 2, a column count other than the fit's
// or c outside 1..A.
VELTRANEDLL_EXPORT Result pcrval(const PCR1_NoCV& fit, const arma::mat& X, int c, arma::mat& yhat);

// As above, with the root mean squared error against y (-1 on bad input).
VELTRANEDLL_EXPORT Result pcrval(const PCR1_NoCV& fit, const arma::mat& X, const arma::mat& y, int c,
                                 arma::mat& yhat, double& rmse);

} // namespace PCR1
} // namespace VLT
