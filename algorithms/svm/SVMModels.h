#pragma once
// Support-vector classification (SVC) and regression (SVR): calibration
// without cross-validation, and stored models applied to new samples.
//
// Calibration pretreatment of X: every row multiplied by xWeights, then
// centred (center, column-wise) and scaled (scale, column-wise). xCent is the
// centre row that was subtracted, xScale the divisors; new samples are
// weighted, centred with xCent and divided by xScale.
// SVC trains on the labels as they are; SVR multiplies the response by
// yWeights(0), centres it on its mean (yCent) and trains on the centred values.
//
// Results: 0; -2 inputs that do not fit (sizes, weights, a variable count
// other than the model's, a parameter set libsvm refuses); -1 training or
// prediction failed (a model record without a trained model); -4 out of
// memory. After a failure the record holds what was filled before the
// failing step.

#include "SVMRecords.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace SVM {

// Fills model, YPredicted and ACC only; the pretreatment fields keep their
// reset values.
VELTRANEDLL_EXPORT Result svc(const arma::mat& X, const arma::mat& Y, const svm_parameter& param,
                              const arma::rowvec& xWeights, SVC_NoCV& out,
                              CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale);

// Fills xCent, xScale, xWeights, yWeights, yCent, the model, YPredicted,
// YPredictedError and R2Y; the method fields and RMSE_Calibration keep their
// reset values.
VELTRANEDLL_EXPORT Result svr(const arma::mat& X, const arma::mat& Y, const svm_parameter& param,
                              const arma::rowvec& xWeights, const arma::rowvec& yWeights, SVR_NoCV& out,
                              CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale);

// Validation: predicted labels of X and their accuracy against Y.
VELTRANEDLL_EXPORT Result svc4new(const arma::mat& X, const arma::mat& Y, const SVC_Model& model,
                                  SVC_Validation& out);
// Prediction: labels of X.
VELTRANEDLL_EXPORT Result svc4new(const arma::mat& X, const SVC_Model& model, SVC_Prediction& out);

// Validation: predictions of X (weighted units), errors against Y times the
// model's yWeights, RMSE and R2Y with the sum of squares about the
// calibration mean.
VELTRANEDLL_EXPORT Result svr4new(const arma::mat& X, const arma::mat& Y, const SVR_Model& model,
                                  SVR_Validation& out);
// Prediction: values of X in weighted units.
VELTRANEDLL_EXPORT Result svr4new(const arma::mat& X, const SVR_Model& model, SVR_Prediction& out);

namespace detail {

// Weighted, centred and scaled copy of X with the centre and divisor rows.
void pretreat(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod center,
              CDataPretreat::ScaleMethod scale, arma::mat& Xp, arma::mat& centre, arma::mat& divisors);

// The calibrations above; keepPretreatment also stores the methods and, for
// SVC, the pretreatment rows and yCent (the cross-validated models do).
Result calibrateSVC(const arma::mat& X, const arma::mat& Y, const svm_parameter& param,
                    const arma::rowvec& xWeights, CDataPretreat::CenterMethod center,
                    CDataPretreat::ScaleMethod scale, bool keepPretreatment, SVC_NoCV& out);
Result calibrateSVR(const arma::mat& X, const arma::mat& Y, const svm_parameter& param,
                    const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                    CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                    bool keepPretreatment, SVR_NoCV& out);

} // namespace detail
} // namespace SVM
} // namespace VLT
