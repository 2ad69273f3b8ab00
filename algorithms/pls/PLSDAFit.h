#pragma once
// Two-class PLS-DA: the fit without and with cross-validation, and the
// discriminant value of new samples from a fit without cross-validation.
// The class codes are one response column; the PLS1 regression on them is
// the discriminant, and a sample is called positive when its fitted value
// lies above the midpoint c of the distinct codes (c = 0 for -1/+1).

#include "PLSDARecords.h"
#include "PLSTypes.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Fits the class codes Y (n x 1) on X (n x p) with min(n - 1, p - 1, ncomp)
// components; X is weighted by xWeights, then centred and scaled, Y only
// mean-centred. Adds the calibration error rate, sensitivity, specificity and
// ROC area per component count. The unnamed int is not used.
// The record is reset first and filled only on success.
// Components past the end of X carry nothing, as in the PLS1 fit.
// 0; -2 when the inputs do not fit; -1 when no component can be fitted.
// Constant codes throw std::runtime_error from the kernel.
VELTRANEDLL_EXPORT Result plslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                 PLS1_LDA_NoCV& out, int ncomp,
                                 CDataPretreat::CenterMethod centre, CDataPretreat::ScaleMethod scale,
                                 int /*unused*/, PLS_Algorithm algorithm);

// Cross-validates the PLS-DA model over the folds of cvIndex (fold k holds
// the samples with the k-th smallest distinct label), then fits the final
// model on all samples. Folds run in parallel under the thread cap and the
// numbers do not depend on the number of threads; pause and stop are
// honoured at fold boundaries and progress is reported per fold. optLV is
// the first component count with the lowest cross-validated error rate.
// cvType, kFold and startSample are only stored; cvYOrder and the unnamed
// int are not used. The record is reset first and filled only on success.
// 0; -2 inputs or folds do not fit (every fold must leave more training
// samples than the components fitted); -3 stopped; -1 a fold or the final
// fit failed; -4 a fold ran out of memory.
VELTRANEDLL_EXPORT Result plslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                 PLS1_LDA& model, int ncomp,
                                 CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
                                 const arma::Col<unsigned int>& cvIndex,
                                 CDataPretreat::CenterMethod centerMethod,
                                 CDataPretreat::ScaleMethod scaleMethod,
                                 int /*unused*/, PLS_Algorithm algorithm,
                                 const VLT_VeltraneDLL_Control_Data& control,
                                 ProgressCallback callback, void* user);

// Discriminant values f (n x 1) of new samples X (n x p, unpretreated) from
// the model's coefficients with all its components (the last row of
// regcoef_lda_origin); f > 0 is the class coded +1. err is the fraction of
// samples with sign(f) different from their label Y (-1/+1; f = 0 is always
// wrong), formed in single precision.
// -2 when X or Y do not fit the model: f emptied and err -1 (the second form
// leaves f untouched).
VELTRANEDLL_EXPORT Result plsldaval(const PLS1_LDA_NoCV& model, const arma::mat& X, const arma::mat& Y,
                                    arma::mat& f, double& err);
VELTRANEDLL_EXPORT Result plsldaval(const PLS1_LDA_NoCV& model, const arma::mat& X, arma::mat& f);

namespace detail {

// Test hook: called with the fold number at the start of every fold's work
// in the cross-validated PLS-DA fit, so that a test can make a fold fail
// (for instance by throwing std::bad_alloc). Null in normal use.
extern VELTRANEDLL_EXPORT void (*gPlsdaFoldTestHook)(unsigned int fold);

} // namespace detail

} // namespace PLS1
} // namespace VLT
