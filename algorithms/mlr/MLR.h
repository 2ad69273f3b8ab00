#pragma once
// Multiple linear regression of responses Y (n x m) on predictors X (n x p)
// after column weighting, centring and scaling of X: the fit with its
// statistics, its cross-validation, and its use on new samples.

#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace MLR {

// Predictions and response errors are on the scale of the weighted responses.
struct MLR_Model
{
    ::VLT::CDataPretreat::CenterMethod CenterMethod = ::VLT::CDataPretreat::Center_Mean;
    ::VLT::CDataPretreat::ScaleMethod ScaleMethod = ::VLT::CDataPretreat::Scale_None;
    ::VLT::CV_Type CVType = ::VLT::CV_LeaveOneOut;
    int KFold = 0;
    int StartSample = 0;
    arma::Col<unsigned int> CVIndex;
    bool Intercept = false;
    arma::Mat<double> xCent;            // 1 x p, subtracted from weighted X
    arma::Mat<double> xScale;           // 1 x p, divisors after centring
    arma::Mat<double> xWeights;         // 1 x p
    arma::Mat<double> yCent;            // 1 x m, the intercepts (zeros without)
    arma::Mat<double> yWeights;         // 1 x m
    arma::Mat<double> BetaCoefficients; // m x (p+1) with the intercept first, else m x p
    arma::Mat<double> SampleLeverage;
    arma::Mat<double> AnovaSummary;     // 3m x 5: model, error, total rows per response
    arma::Mat<double> yResiduals;
    arma::Mat<double> yResidualsValidation;
    arma::Mat<double> yTotalResiduals;
    arma::Mat<double> yTotalResidualsValidation;
    arma::Mat<double> yVariableResiduals;
    arma::Mat<double> yVariableResidualsValidation;
    arma::Mat<double> ySampleResiduals;
    arma::Mat<double> ySampleResidualsValidation;
    arma::Mat<double> yDModY;
    arma::Mat<double> yDModYValidation;
    arma::Mat<double> YPredicted;
    arma::Mat<double> YPredictedError;
    arma::Mat<double> YPredictedValidation;
    arma::Mat<double> YPredictedErrorValidation;
    arma::Mat<double> StudentizedResiduals;
    arma::Mat<double> StudentizedResidualsValidation;
    arma::Mat<double> StandardError;
    arma::Mat<double> MultipleCorrelationCalibration;
    arma::Mat<double> MultipleCorrelationValidation;
    arma::Mat<double> RMSE_Calibration;
    arma::Mat<double> RMSE_Validation;
    arma::Mat<double> PRESS_Calibration;
    arma::Mat<double> PRESS_Validation;
    arma::Mat<double> explained_Y_TotalVariance;
    arma::Mat<double> explained_Y_TotalVarianceValidation;
    arma::Mat<double> explained_Y_VariableVariance;
    arma::Mat<double> explained_Y_VariableVarianceValidation;
    arma::Mat<double> explained_Y_SampleVariance;
    arma::Mat<double> explained_Y_SampleVarianceValidation;
    // R2Y, Q2Y, PRESS, RMSECV, bias, SECV, slope, offset, correlation of response 0.
    arma::Mat<double> PredictionDiagnostics;
    arma::Mat<double> R2Y;
    arma::Mat<double> Q2Y;
    arma::Mat<double> SST;
    arma::Mat<double> SSR;
    arma::Mat<double> SSE;
    arma::Mat<double> RMSEF;
    int DOF_Model = 0;                  // the rank of the centred X the solve used
    int DOF_Residual = 0;               // n less that rank, less 1 with the intercept
    int DOF_Total = 0;
    arma::Mat<double> tValue;           // m x p
    arma::Mat<double> fValue;
    arma::Mat<double> pValue;
    arma::Mat<double> MST;
    arma::Mat<double> MSR;
    arma::Mat<double> MSE;
    arma::Mat<double> fValueRegresion;
    arma::Mat<double> pValueRegresion;
    // 1 x m: 1 where the fit of that response is exact (see MLR_NoCV), else 0.
    arma::Mat<double> ExactFit;
};

// The fit on all samples without cross-validation.
struct MLR_NoCV
{
    ::VLT::CDataPretreat::CenterMethod CenterMethod = ::VLT::CDataPretreat::Center_Mean;
    ::VLT::CDataPretreat::ScaleMethod ScaleMethod = ::VLT::CDataPretreat::Scale_None;
    bool Intercept = false;
    arma::Mat<double> xCent;
    arma::Mat<double> xScale;
    arma::Mat<double> xWeights;
    arma::Mat<double> yCent;
    arma::Mat<double> yWeights;
    arma::Mat<double> BetaCoefficients;
    arma::Mat<double> SampleLeverage;
    arma::Mat<double> AnovaSummary;
    arma::Mat<double> yResiduals;
    arma::Mat<double> yTotalResiduals;
    arma::Mat<double> yVariableResiduals;
    arma::Mat<double> ySampleResiduals;
    arma::Mat<double> yDModY;
    arma::Mat<double> YPredicted;
    arma::Mat<double> YPredictedError;
    arma::Mat<double> StudentizedResiduals;
    arma::Mat<double> StandardError;
    arma::Mat<double> MultipleCorrelationCalibration;
    arma::Mat<double> RMSE_Calibration;
    arma::Mat<double> PRESS_Calibration;
    arma::Mat<double> explained_Y_TotalVariance;
    arma::Mat<double> explained_Y_VariableVariance;
    arma::Mat<double> explained_Y_SampleVariance;
    arma::Mat<double> PredictionDiagnostics;
    arma::Mat<double> R2Y;
    arma::Mat<double> SST;
    arma::Mat<double> SSR;
    arma::Mat<double> SSE;
    arma::Mat<double> RMSEF;
    int DOF_Model = 0;
    int DOF_Residual = 0;
    int DOF_Total = 0;
    arma::Mat<double> tValue;
    arma::Mat<double> fValue;
    arma::Mat<double> pValue;
    arma::Mat<double> MST;
    arma::Mat<double> MSR;
    arma::Mat<double> MSE;
    arma::Mat<double> fValueRegresion;
    arma::Mat<double> pValueRegresion;
    // 1 x m: 1 where the fit of that response is exact, else 0: its
    // residuals are within what rounding leaves of an exact relation, so
    // that the t values of its slopes (and their F and p values, and the
    // regression's) hold no digit: the bound of their rounding reaches 1.
    arma::Mat<double> ExactFit;
};

struct MLR_Prediction
{
    ::VLT::CDataPretreat::CenterMethod CenterMethod = ::VLT::CDataPretreat::Center_Mean;
    ::VLT::CDataPretreat::ScaleMethod ScaleMethod = ::VLT::CDataPretreat::Scale_None;
    bool bIntercept = false;
    arma::Mat<double> YPredicted;
};

struct MLR_Validation
{
    ::VLT::CDataPretreat::CenterMethod CenterMethod = ::VLT::CDataPretreat::Center_Mean;
    ::VLT::CDataPretreat::ScaleMethod ScaleMethod = ::VLT::CDataPretreat::Scale_None;
    bool bIntercept = false;
    arma::Mat<double> YPredicted;
    arma::Mat<double> YPredictedError;  // weighted Y minus YPredicted
};

// Fit on all samples plus cross-validated predictions over the folds of
// cvIndex (its distinct values, ascending). cvType, kFold and startSample
// are only recorded; cvYOrder is not used. 0, -1 (a fold failed), -2 (sizes),
// -3 (stopped) or -4 (out of memory); model is written only on 0.
VELTRANEDLL_EXPORT Result mlr(const arma::Mat<double>& X, const arma::Mat<double>& Y,
                              const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                              MLR_Model& model, bool intercept, CV_Type cvType, CV_Y_Order cvYOrder,
                              int kFold, int startSample, const arma::Col<unsigned int>& cvIndex,
                              CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                              const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user);

// The fit alone. 0 or -2 (model untouched): needs p >= 2 predictors, more
// samples than predictors (two more with the intercept), weights of p and
// m elements and Y of n rows.
VELTRANEDLL_EXPORT Result mlr(const arma::Mat<double>& X, const arma::Mat<double>& Y,
                              const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                              MLR_NoCV& model, bool intercept, CDataPretreat::CenterMethod centerMethod,
                              CDataPretreat::ScaleMethod scaleMethod);

// Predicts new samples with the stored weights, centre, scale and
// coefficients. result is reset first; 0 or -2.
VELTRANEDLL_EXPORT Result mlr4new(const arma::Mat<double>& X, const MLR_Model& model, MLR_Prediction& result);

// As the prediction, and compares with the known responses Y weighted like
// the calibration responses.
VELTRANEDLL_EXPORT Result mlr4new(const arma::Mat<double>& X, const arma::Mat<double>& Y, const MLR_Model& model,
                                  MLR_Validation& result);

// Bare least squares: B ((p+1) x m with the intercepts in row 0, or p x m).
// 0, or -2 with B emptied unless X has more rows than columns and Y matches.
VELTRANEDLL_EXPORT Result Apply(const arma::Mat<double>& X, const arma::Mat<double>& Y, arma::Mat<double>& B,
                                bool intercept);

} // namespace MLR
} // namespace VLT
