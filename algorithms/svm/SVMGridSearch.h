#pragma once
// Search of the libsvm cost C and kernel gamma on a grid of exponents,
// C = base^cExponents(i), gamma = base^gammaExponents(j), every point scored
// by cross-validation over the caller's folds (cvIndex, as in
// SVMCrossValidation.h; cvType, cvYOrder, folds and start are not used).
//
// Exponent axis for (low, high, step): N = integer part of (high - low) / step
// plus 1 values from low to high evenly spaced, both ends included; N < 2
// gives the single value high (low 0, high 1, step 0.3 gives 0, 1/3, 2/3, 1).
//
// svcGridSearch / svrGridSearch pretreat each fold once, build its libsvm
// problem once and train every grid point on it; fold-point pairs run in
// parallel under the thread cap. Pause and stop are honoured before every
// pair and, while a fold is set up, before every group of its kernel rows. svcGridSearch2 / svrGridSearch2 call svcCV / svrCV once per point; a
// point whose cross-validation failed scores NaN and is never chosen.
//
// 0; -2 sizes, weights, cvIndex length, base <= 0, low >= high, step <= 0,
// non-finite bounds, fewer than 2 folds, or a grid point libsvm refuses;
// -3 stopped; -4 out of memory; -1 a training failed, or (the "2" forms) no
// point could be cross-validated.

#include "SVMRecords.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace SVM {

VELTRANEDLL_EXPORT Result svcGridSearch(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                        const svm_parameter& param, SVC_GridSearch& out,
                                        int base, double cLow, double cHigh, double gammaLow, double gammaHigh,
                                        double cStep, double gammaStep, CV_Type cvType, CV_Y_Order cvYOrder,
                                        int folds, int start, const arma::Col<unsigned int>& cvIndex,
                                        CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                                        const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                        void* user);
VELTRANEDLL_EXPORT Result svrGridSearch(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                        const arma::rowvec& yWeights, const svm_parameter& param,
                                        SVR_GridSearch& out,
                                        int base, double cLow, double cHigh, double gammaLow, double gammaHigh,
                                        double cStep, double gammaStep, CV_Type cvType, CV_Y_Order cvYOrder,
                                        int folds, int start, const arma::Col<unsigned int>& cvIndex,
                                        CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                                        const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                        void* user);
// scoreGrid only; scoreGrid2 stays empty and bestScore2 unset.
VELTRANEDLL_EXPORT Result svcGridSearch2(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                         const svm_parameter& param, SVC_GridSearch& out,
                                        int base, double cLow, double cHigh, double gammaLow, double gammaHigh,
                                        double cStep, double gammaStep, CV_Type cvType, CV_Y_Order cvYOrder,
                                        int folds, int start, const arma::Col<unsigned int>& cvIndex,
                                        CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                                        const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                        void* user);
VELTRANEDLL_EXPORT Result svrGridSearch2(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                         const arma::rowvec& yWeights, const svm_parameter& param,
                                         SVR_GridSearch& out,
                                        int base, double cLow, double cHigh, double gammaLow, double gammaHigh,
                                        double cStep, double gammaStep, CV_Type cvType, CV_Y_Order cvYOrder,
                                        int folds, int start, const arma::Col<unsigned int>& cvIndex,
                                        CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                                        const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                        void* user);

namespace detail {

// The exponents of one axis; empty for non-finite or inverted bounds or a
// step that is not positive.
VELTRANEDLL_EXPORT arma::vec exponentAxis(double low, double high, double step);

// Position of the largest (or smallest) value in column-major order with a
// strict comparison, NaN skipped. False when every value is NaN.
VELTRANEDLL_EXPORT bool extremeOf(const arma::mat& grid, bool largest, int& row, int& col, double& value);

} // namespace detail
} // namespace SVM
} // namespace VLT
