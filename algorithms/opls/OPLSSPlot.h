#pragma once
// S-plot data: covariance and correlation of an OPLS or OPLS-DA predictive
// score with every pretreated variable.

#include "OPLSRecords.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Centres and scales X as asked (U) and fits on U, no further pretreatment:
// OPLS (discriminant 0) with ncomp orthogonal components (within the fit's
// own limit), or OPLS-DA (otherwise) with the number a that the leave-one-out
// discriminant curve chooses (oplsldacv on U with the samples sorted by code;
// a at least 2). Copies the fit's orthogonal block (and, for OPLS-DA, its
// classification members) into out. The score t is the predictive score of
// the fit's last stage; covScoreX(j) = t'u_j / (n - 1), corrScoreX(j) =
// covScoreX(j) / (sd(u_j) sd(t)), stdScore = sd(t) in every element, stdX(j)
// = sd(u_j), standard deviations with divisor n - 1.
// 0; -2 with out reset when the inputs do not fit; -1 with out reset when the
// discriminant count cannot be chosen (fewer than 3 samples, one class only,
// or the curve fails) or the final fit fails.
VELTRANEDLL_EXPORT Result opls_s_plot(const arma::mat& X, const arma::mat& Y, OPLS1_S_PLOT& out, int ncomp,
                                      int discriminant, CDataPretreat::CenterMethod centerMethod,
                                      CDataPretreat::ScaleMethod scaleMethod);

} // namespace PLS1
} // namespace VLT
