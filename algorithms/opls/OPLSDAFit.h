#pragma once
// Two-class OPLS-DA fit without cross-validation.

#include "OPLSDARecords.h"
#include "OPLSFit.h"
#include "pls/PLSTypes.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Fits the class codes Y (n x 1, used as they are) on X (n x p): X is
// weighted by xWeights, centred and scaled, then up to A = min(n - 1, p - 1,
// components) components orthogonal to the codes are removed one after the
// other, and after each removal a one-component PLS-DA model is refitted.
// Stage k of every per-stage table is that model with k components removed,
// with its calibration error rate, sensitivity, specificity and ROC area.
// A later stage that cannot be fitted ends the filter there (A says how many
// components were removed). The unnamed int is not used.
// The record is written only on success; fields the fit does not produce
// keep what the caller's record held (yreal, t_LDA_tpt, w_LDA_tpw, p_LDA_tpp).
// 0; -2 when the inputs do not fit; -1 when the stage-0 fit fails or the
// orthogonal block cannot be inverted; -4 when memory runs out.
VELTRANEDLL_EXPORT Result oplslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                  OPLS1_LDA_NoCV& model, int components, int /*unused*/,
                                  CDataPretreat::CenterMethod centerMethod,
                                  CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm);

namespace detail {

// The fit above with the OPLS fit's options (the cross-validated model fails
// on a later stage instead of trimming). Exceptions reach the caller.
Result fitOPLSDA(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                 OPLS1_LDA_NoCV& model, int components, CDataPretreat::CenterMethod centerMethod,
                 CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                 const OPLSFitOptions& options);

// Sensitivity, specificity and ROC area of the values against the codes.
struct ClassRates
{
    double sensitivity = 0.0, specificity = 0.0, accuracy = 0.0, auc = 0.0;
};
ClassRates classRates(const arma::vec& values, const arma::vec& codes);

} // namespace detail

} // namespace PLS1
} // namespace VLT
