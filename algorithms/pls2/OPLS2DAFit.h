#pragma once
// Orthogonal PLS discriminant model (OPLS-DA) of two classes without
// cross-validation, on the PLS2-DA builder.

#include "OPLS2Records.h"
#include "PLS2Types.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Y is one column holding two distinct class labels lo < hi. Removes up to
// A = min(n - 1, p - 1, nMaxPC) components of the pretreated X orthogonal to
// the label column, one at a time, and fits a one-component PLS2-DA model
// before the first removal and after each. The response side of every model
// is the class column of the larger label in the units of the labels (a
// fitted value above (lo + hi) / 2 means class hi). X is multiplied by
// xWeights, centred and scaled as asked; xCent is the centre subtracted.
// nReserved is passed to the inner fits, which do not use it. When a later
// fit fails the record keeps the models and components reached (A with them).
// The record is reset first and written only on success.
// 0; -2 when the inputs do not fit (as for opls, and labels other than two
// distinct finite values); -1 when the first fit fails or Po'Wo is
// singular; -4 when memory runs out;
// -3 when control (optional) is stopped: it is checked before every
// orthogonal component, and a pause holds there.
VELTRANEDLL_EXPORT Result oplslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                  OPLS2_LDA_NoCV& model, int nMaxPC, int nReserved,
                                  CDataPretreat::CenterMethod centering,
                                  CDataPretreat::ScaleMethod scaling,
                                  PLS_Algorithm algorithm,
                                  const VLT_VeltraneDLL_Control_Data* control = nullptr);

namespace detail {
// The checks of the OPLS-DA builders; lo and hi receive the two labels.
bool oplsldaInputsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, int nMaxPC,
                      double& lo, double& hi);
} // namespace detail

} // namespace PLS2
} // namespace VLT
