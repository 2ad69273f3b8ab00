#pragma once
// S-plot data of the multi-response OPLS family: covariance and correlation
// of the predictive score with every pretreated variable.

#include "OPLS2Records.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Centres and scales X as asked (U) and fits on U with no further
// pretreatment: opls (bDA 0) with nMaxPC orthogonal components (within the
// fit's own limit), or oplslda (otherwise) with the number c that the
// leave-one-out discriminant curve chooses (oplsldacv on U, the samples
// sorted by label, A = min(n - 1, p - 1, nMaxPC)), at least 2; when the
// labels read as 1 / not 1 form one class the curve cannot be drawn and c is
// 2. Copies the fit's orthogonal block (and, for OPLS-DA, its classification
// members) into out. The score t is the predictive score of the fit's last
// stage: covScoreX(j) = t'u_j / (n - 1), corrScoreX(j) = covScoreX(j) /
// (sd(u_j) sd(t)), stdScore = sd(t) in every element, stdX(j) = sd(u_j),
// divisor n - 1.
// The record is reset first. 0; -2 when the inputs do not fit; -1 when the
// curve or the fit fails.
VELTRANEDLL_EXPORT Result opls_s_plot(const arma::mat& X, const arma::mat& Y, OPLS2_S_PLOT& out, int nMaxPC, int bDA,
                                      CDataPretreat::CenterMethod centerMethod,
                                      CDataPretreat::ScaleMethod scaleMethod);

} // namespace PLS2
} // namespace VLT
