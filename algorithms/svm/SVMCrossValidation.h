#pragma once
// Cross-validation of SVC and SVR models over the caller's folds, and the
// cross-validated models that fill the full SVC_Model / SVR_Model records.
//
// cvIndex holds one fold label per sample; every distinct label is one fold
// (labels need not be consecutive). cvType, cvYOrder, folds and start are
// accepted for the callers' records and not used. Each fold pretreats its
// training rows as the calibration does (weights, centring, scaling), applies
// the same centre and divisors to its left-out rows, trains on the training
// rows (SVR: responses centred on the fold mean) and predicts the left-out
// rows. Folds run in parallel under the thread cap; the numbers do not depend
// on the number of threads. Pause and stop are honoured before every fold and
// one progress step "title  [ done / folds ]" is reported per finished fold.

#include "SVMRecords.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace SVM {

// 0; -2 sizes or weights do not fit, fewer than 2 folds, or a parameter set
// libsvm refuses; -3 stopped; -4 a fold ran out of memory; -1 any fold
// failed. out is filled only on success.
VELTRANEDLL_EXPORT Result svcCV(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                const svm_parameter& param, SVC_CV& out,
                                CV_Type cvType, CV_Y_Order cvYOrder, int folds, int start,
                                const arma::Col<unsigned int>& cvIndex,
                                CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                                const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                void* user);

VELTRANEDLL_EXPORT Result svrCV(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                const arma::rowvec& yWeights, const svm_parameter& param, SVR_CV& out,
                                CV_Type cvType, CV_Y_Order cvYOrder, int folds, int start,
                                const arma::Col<unsigned int>& cvIndex,
                                CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                                const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                void* user);

// Cross-validation, then the calibration model on all samples with every
// pretreatment field stored. -2 for sizes or weights that do not fit; every
// failure of the cross-validation or the calibration (stop included) is -1.
VELTRANEDLL_EXPORT Result svc(const arma::mat& X, const arma::mat& Y, const svm_parameter& param,
                              const arma::rowvec& xWeights, SVC_Model& out,
                              CV_Type cvType, CV_Y_Order cvYOrder, int folds, int start,
                              const arma::Col<unsigned int>& cvIndex,
                              CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                              const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user);

VELTRANEDLL_EXPORT Result svr(const arma::mat& X, const arma::mat& Y, const svm_parameter& param,
                              const arma::rowvec& xWeights, const arma::rowvec& yWeights, SVR_Model& out,
                              CV_Type cvType, CV_Y_Order cvYOrder, int folds, int start,
                              const arma::Col<unsigned int>& cvIndex,
                              CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                              const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user);

namespace detail {

// The training rows of X pretreated as the calibration pretreats them, and
// the left-out rows with the same centre and divisors; false where the
// pretreatment gives no centre or divisor per column.
VELTRANEDLL_EXPORT bool pretreatFold(const arma::mat& X, const arma::uvec& train, const arma::uvec& test,
                                     CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                                     arma::mat& Xtr, arma::mat& Xte);

} // namespace detail

} // namespace SVM
} // namespace VLT
