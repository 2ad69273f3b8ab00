#pragma once
// Orthogonal PLS (OPLS) of one response without cross-validation, on the
// multi-response PLS builder.

#include "OPLS2Records.h"
#include "PLS2Types.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Removes up to A = min(n - 1, p - 1, nMaxPC) components of X orthogonal to
// y, one at a time, and fits a one-component PLS model before the first
// removal and after each. X is multiplied by xWeights, centred and scaled as
// asked; y is multiplied by its weight. Predictions are in the caller's
// units of y. When a later one-component fit fails the record keeps the
// models and components reached (A with them).
// The record is reset first and written only on success.
// 0; -2 when the inputs do not fit (Y not one column of n rows, fewer than 2
// variables, weight rows of the wrong length, nMaxPC < 1, or data the first
// fit refuses); -1 when the first fit fails or Po'Wo is singular; -4 when
// memory runs out;
// -3 when control (optional) is stopped: it is checked before every
// orthogonal component, and a pause holds there.
VELTRANEDLL_EXPORT Result opls(const arma::mat& X, const arma::mat& Y,
                               const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                               OPLS2_NoCV& model, int nMaxPC,
                               CDataPretreat::CenterMethod centering,
                               CDataPretreat::ScaleMethod scaling,
                               PLS_Algorithm algorithm,
                               const VLT_VeltraneDLL_Control_Data* control = nullptr);

namespace detail {
// The checks of the OPLS builders with and without cross-validation.
bool oplsInputsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                   const arma::rowvec& yWeights, int nMaxPC);
} // namespace detail

} // namespace PLS2
} // namespace VLT
