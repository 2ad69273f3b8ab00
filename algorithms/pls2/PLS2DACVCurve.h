#pragma once
// Cross-validated error curves of a two-class PLS discriminant (labels +1 and
// -1) over the number of components: k-fold on folds formed here, and
// Monte-Carlo over random splits. Each split centres and scales its model
// rows (the test rows with the same centre and scale), regresses the raw
// labels with the multi-response NIPALS kernel and, for a = 1..A, fits the
// two-class discriminant (PLS1::lda, class weighting nClassWeight) on the
// first a scores; a test sample counts as wrong when the sign of its
// discriminant value differs from its label (0 is always wrong). Labels
// other than +1 and -1 take part in no class and always count as wrong, and
// so do the test samples of a split whose kernel cannot be fitted (model
// rows of one class).
// optLV is the first count with the smallest error. No progress, no stop,
// caller's thread.

#include "PLS2Records.h"
#include "PLS2Types.h"
#include "core/CVIndex.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Samples ordered by cvYOrder (CV_Y_Sorted: ascending label, ties in input
// order; CV_Y_Random: a fresh random order; CV_Y_Original: as given);
// position j belongs to fold j mod nFold. A = min(n - ceil(n / nFold) - 1
// (single precision), p - 1, nMaxPC). Scores and labels in input order;
// sensitivity and specificity (single precision) and the AUC at optLV.
// 0; -2 with the record reset when the inputs do not fit (sizes,
// nMaxPC < 1, nFold outside 2..n, an unknown order, A < 1); -1 a fold's
// discriminant cannot be formed.
VELTRANEDLL_EXPORT Result plsldacv(const arma::mat& X, const arma::mat& Y, PLS2_LDA_CV& result, int nMaxPC,
                                   int nFold, CV_Y_Order cvYOrder, int nClassWeight,
                                   CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                                   PLS_Algorithm algorithm);

// nIterations random splits with n_c = floor(n dCalibrationRatio) model
// samples; A = min(n - 1, p - 1, nMaxPC, n_c - 1). errorCV pools the test
// predictions of every split (single-precision quotient).
// 0; -2 with the record reset when the inputs do not fit (sizes, nMaxPC or
// nIterations < 1, ratio outside (0, 1), fewer than two model samples);
// -1 a split's discriminant cannot be formed.
VELTRANEDLL_EXPORT Result plsldamccv(const arma::mat& X, const arma::mat& Y, PLS2_LDA_MCCV& result, int nMaxPC,
                                     int nIterations, double dCalibrationRatio, int nClassWeight,
                                     CDataPretreat::CenterMethod centerMethod,
                                     CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm);

namespace detail {

// Misclassified entries of each column of S against the labels (by sign,
// 0 and not-a-number always wrong).
arma::vec misclassified(const arma::mat& S, const arma::vec& labels);

// Sensitivity and specificity of the scores s (single precision; not a
// number for an empty class) and the area under their ROC curve.
void classRates(const arma::vec& s, const arma::vec& labels, double& sensitivity, double& specificity,
                double& auc);

// Discriminant values of the test rows for the first 1..A components:
// column a - 1 uses the first a columns of the training scores T and of the
// rotation R (test scores Xtest R). Labels other than +1 / -1 are left out
// of the discriminant. Throws when a discriminant cannot be formed.
arma::mat discriminantValues(const arma::mat& T, const arma::vec& ytrain, const arma::mat& Xtest,
                             const arma::mat& R, arma::uword A, int weighting);

} // namespace detail

} // namespace PLS2
} // namespace VLT
