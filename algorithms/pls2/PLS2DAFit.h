#pragma once
// Multi-class PLS discriminant model (PLS2-DA) without cross-validation, and
// the input check of its quick validation.

#include "PLS2Records.h"
#include "PLS2Types.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Fits a PLS2 model of the class indicators on X (n x p) with
// A = min(n - 1, p - 1, nMaxPC) components. Y is either one column of class
// labels (truncated toward zero to integer codes; one indicator column per
// distinct code, ascending) or an indicator matrix with one column per class
// (codes 0..G-1). X is multiplied by xWeights, centred and scaled as asked;
// the indicators are mean-centred. A sample goes to the class of its largest
// fitted indicator (the first on ties); `error` counts the samples whose
// class differs from their code. Fitted indicators and the raw-unit
// coefficients apply to the unweighted X. nReserved is not used.
// The record is reset first and written only on success.
// 0; -2 when the inputs do not fit (fewer than 3 samples or 2 variables,
// weights of the wrong length, a label that is not a number, one class, a
// constant first indicator column, nMaxPC < 1); -1 when the kernel, the
// target projection or VIP fail; -4 when memory runs out.
VELTRANEDLL_EXPORT Result plslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                 PLS2_LDA_NoCV& model, int nMaxPC,
                                 CDataPretreat::CenterMethod centering,
                                 CDataPretreat::ScaleMethod scaling,
                                 int nReserved, PLS_Algorithm algorithm);

// Classes of new samples X (k x p, unpretreated) by the model's last
// component count, into classes (k x 1), and the fraction of them that
// differ from the reference codes y (k x 1, truncated toward zero) into
// error. -2 (classes emptied, error -1) when X or y do not fit the model.
VELTRANEDLL_EXPORT Result plsldaval(const PLS2_LDA_NoCV& model, const arma::mat& X, const arma::mat& y,
                                    arma::mat& classes, double& error);

// As above without a reference. -2 (classes left as they were) when X does
// not fit the model.
VELTRANEDLL_EXPORT Result plsldaval(const PLS2_LDA_NoCV& model, const arma::mat& X, arma::mat& classes);

} // namespace PLS2
} // namespace VLT
