#pragma once
// Result records of the multi-response PLS regression and PLS-DA routines.
// Plain value types: the node library keeps copies of them and saves the
// members under their names, so member order and types are part of the
// interface between the two libraries.
//
// n samples, p variables, m responses, A components, c classes. A table
// with A entries along its component axis holds the value of a components
// at a - 1; one with A + 1 entries holds at a the value after a components
// (0: before any). Loadings, weights and coefficients are stored one row per
// component. Members ending in "Validation" are the cross-validated
// counterparts of the member without the ending. xResiduals and
// xResidualsValidation are filled only while gCalculate_x_residual is set.
// Members marked "empty" are kept for the layout and never filled.

#include "PLS2Types.h"
#include "pls/PLS1NewSamples.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Cross-validated PLS2 model (kept by the PLS2 model node).
struct PLS2_Model
{
    int CenterMethod = 0;            // VLT::CDataPretreat::CenterMethod of X
    int ScaleMethod = 0;             // VLT::CDataPretreat::ScaleMethod of X
    int CVType = 0;                  // VLT::CV_Type, stored only
    int KFold = 0;                   // stored only
    int StartSample = 0;             // stored only
    arma::Col<arma::uword> cvIndex;  // n  fold label of every sample
    int MaxPC = 0;                   // A
    int Algorithm = 0;               // VLT::PLS2::PLS_Algorithm, stored only
    arma::mat xCent;                 // 1 x p  centre subtracted from the weighted X
    arma::mat xScale;                // 1 x p  scaling divisors
    arma::mat xWeights;              // 1 x p
    arma::mat yCent;                 // 1 x m  means of the weighted Y
    arma::mat yWeights;              // 1 x m
    arma::mat xScores;               // n x A
    arma::mat xLoadings;             // A x p
    arma::mat yScores;               // n x A
    arma::mat yLoadings;             // A x m
    arma::mat LoadingWeights;        // A x p
    arma::mat QResidualLimits;       // empty
    arma::mat HotellingT2;           // n x A
    arma::mat HotellingT2Limits;     // 6 x A  levels 0.999 0.995 0.99 0.95 0.9 0.75
    arma::mat HotellingT2Ellipse;    // 6 x A
    arma::mat HotellingT2Validation; // n x A
    arma::mat BetaCoefficientsWeighted; // empty
    arma::mat BetaCoefficientsRaw;      // empty
    arma::mat SampleLeverage;        // n x A
    arma::mat VariableLeverage;      // A x p
    arma::mat XCorrelationLoadings;  // empty
    arma::mat YCorrelationLoadings;  // empty
    arma::mat SquareSums;            // empty
    arma::mat Rotation;              // empty
    arma::vec vEigVal;               // A  sqrt(var(t_a) r)
    arma::mat xScoresValidation;     // n x A
    arma::mat xSampleLeverageValidation; // n x A
    arma::field<arma::mat> xResiduals;           // A + 1 of n x p
    arma::field<arma::mat> xResidualsValidation; // A + 1 of n x p
    arma::mat xTotalResiduals;                   // (A + 1) x 1
    arma::mat xTotalResidualsValidation;
    arma::mat xVariableResiduals;                // (A + 1) x p
    arma::mat xVariableResidualsValidation;
    arma::mat xSampleResiduals;                  // n x (A + 1)
    arma::mat xSampleResidualsValidation;
    arma::mat xDModX;                            // n x (A + 1)
    arma::mat xDModXValidation;
    arma::mat xSample_Q_Residuals;               // n x (A + 1)
    arma::mat xSample_Q_ResidualsValidation;
    arma::mat fTestResiduals;                    // empty
    arma::mat fTestResidualsValidation;          // empty
    arma::cube yResiduals;                       // n x m x (A + 1), pretreated scale
    arma::cube yResidualsValidation;
    arma::mat yTotalResiduals;                   // (A + 1) x 1
    arma::mat yTotalResidualsValidation;
    arma::mat yVariableResiduals;                // (A + 1) x m
    arma::mat yVariableResidualsValidation;
    arma::mat ySampleResiduals;                  // n x (A + 1)
    arma::mat ySampleResidualsValidation;
    arma::mat yDModY;                            // n x (A + 1)
    arma::mat yDModYValidation;
    arma::cube YPredicted;                       // n x m x A  caller's units
    arma::cube YPredictedError;                  // n x m x A  measured minus predicted
    arma::cube YPredictedValidation;             // n x m x A
    arma::cube YPredictedErrorValidation;        // n x m x A
    arma::cube StudentizedResiduals;             // n x m x A
    arma::cube StudentizedResidualsValidation;   // n x m x A
    arma::cube StandardError;                    // empty
    arma::mat MultipleCorrelationCalibration;    // empty
    arma::mat MultipleCorrelationValidation;     // empty
    arma::mat RMSE_Calibration;                  // A x m
    arma::mat RMSE_Validation;                   // A x m
    arma::mat explained_X_TotalVariance;         // (A + 1) x 1, percent
    arma::mat explained_X_TotalVarianceValidation;
    arma::mat explained_X_VariableVariance;      // (A + 1) x p
    arma::mat explained_X_VariableVarianceValidation;
    arma::mat explained_X_SampleVariance;        // n x (A + 1)
    arma::mat explained_X_SampleVarianceValidation;
    arma::mat explained_Y_TotalVariance;         // (A + 1) x 1
    arma::mat explained_Y_TotalVarianceValidation;
    arma::mat explained_Y_VariableVariance;      // (A + 1) x m
    arma::mat explained_Y_VariableVarianceValidation;
    arma::mat explained_Y_SampleVariance;        // n x (A + 1)
    arma::mat explained_Y_SampleVarianceValidation;
    // A x 12 x m: R2Y, Q2Y, RMSEC, RMSECV, SEC, SECV, PRESS, RPD, bias,
    // slope, offset, correlation of cross-validated and measured y.
    arma::cube PredictionDiagnostics;
    arma::mat critical_F_Test;                   // empty
    arma::mat RegressionCoefficients;            // empty
    arma::mat R2X;                               // A x 1  cumulative fraction
    arma::mat R2Y;                               // A x 1
    arma::mat Q2X;                               // A x 1  zeros
    arma::mat Q2Y;                               // A x 1
    arma::mat Q2Y_max;                           // 1 x 1
    arma::Mat<arma::uword> optLV;                // 1 x 1  first component count with the largest Q2Y
    arma::mat X_pretreat;                        // n x p
    arma::mat y_pretreat;                        // n x m
    arma::cube regcoef_pretreat;                 // m x p x A
    arma::cube regcoef_original_all;             // m x (p + 1) x A  caller's units, intercept last
    arma::mat regcoef_original;                  // m x (p + 1)
    arma::mat VIP;                               // A x p
    arma::mat Wstar;                             // A x p
    arma::cube tpScores;                         // n x m x A
    arma::cube tpLoadings;                       // p x m x A
    arma::mat SR;                                // A x p
    arma::mat SST;                               // 1 x 1  over all responses
    arma::mat SSR;                               // 1 x 1
    arma::mat SSE;                               // 1 x 1
    arma::mat RMSEF;                             // 1 x 1
    arma::mat R2;                                // 1 x 1
};

// PLS2 model without cross-validation (also the model of every fold).
struct PLS2_NoCV
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int MaxPC = 0;
    int Algorithm = 0;
    arma::mat xCent;                 // 1 x p
    arma::mat xScale;                // 1 x p
    arma::mat xWeights;              // 1 x p
    arma::mat yCent;                 // 1 x m
    arma::mat yWeights;              // 1 x m
    arma::mat xScores;               // n x A
    arma::mat xLoadings;             // A x p
    arma::mat yScores;               // n x A
    arma::mat yLoadings;             // A x m
    arma::mat LoadingWeights;        // A x p
    arma::mat QResidualLimits;       // empty
    arma::mat HotellingT2;           // n x A
    arma::mat HotellingT2Limits;     // 6 x A
    arma::mat HotellingT2Ellipse;    // 6 x A
    arma::mat BetaCoefficientsWeighted; // empty
    arma::mat BetaCoefficientsRaw;      // empty
    arma::mat SampleLeverage;        // n x A
    arma::mat VariableLeverage;      // A x p
    arma::mat XCorrelationLoadings;  // empty
    arma::mat YCorrelationLoadings;  // empty
    arma::mat SquareSums;            // empty
    arma::mat Rotation;              // empty
    arma::vec vEigVal;               // A
    arma::field<arma::mat> xResiduals; // A + 1 of n x p
    arma::mat xTotalResiduals;       // (A + 1) x 1
    arma::mat xVariableResiduals;    // (A + 1) x p
    arma::mat xSampleResiduals;      // n x (A + 1)
    arma::mat xDModX;                // n x (A + 1)
    arma::mat xSample_Q_Residuals;   // n x (A + 1)
    arma::mat fTestResiduals;        // empty
    arma::cube yResiduals;           // n x m x (A + 1)
    arma::mat yTotalResiduals;       // (A + 1) x 1
    arma::mat yVariableResiduals;    // (A + 1) x m
    arma::mat ySampleResiduals;      // n x (A + 1)
    arma::mat yDModY;                // n x (A + 1)
    arma::cube YPredicted;           // n x m x A
    arma::cube YPredictedError;      // n x m x A  measured minus predicted
    arma::cube StudentizedResiduals; // n x m x A
    arma::cube StandardError;        // empty
    arma::mat MultipleCorrelationCalibration; // empty
    arma::mat RMSE_Calibration;      // A x m
    arma::mat explained_X_TotalVariance;    // (A + 1) x 1, percent
    arma::mat explained_X_VariableVariance; // (A + 1) x p
    arma::mat explained_X_SampleVariance;   // n x (A + 1)
    arma::mat explained_Y_TotalVariance;    // (A + 1) x 1
    arma::mat explained_Y_VariableVariance; // (A + 1) x m
    arma::mat explained_Y_SampleVariance;   // n x (A + 1)
    arma::cube PredictionDiagnostics; // empty
    arma::mat critical_F_Test;       // empty
    arma::mat RegressionCoefficients; // empty
    arma::mat R2X;                   // A x 1
    arma::mat R2Y;                   // A x 1
    arma::mat X_pretreat;            // n x p
    arma::mat y_pretreat;            // n x m
    arma::cube regcoef_pretreat;     // m x p x A
    arma::cube regcoef_original_all; // m x (p + 1) x A
    arma::mat regcoef_original;      // m x (p + 1)
    arma::mat VIP;                   // A x p
    arma::mat Wstar;                 // A x p
    arma::mat YPredictedFinal;       // n x m  all A components
    arma::mat YPredictedErrorFinal;  // n x m  YPredictedFinal minus measured
    arma::cube tpScores;             // n x m x A
    arma::cube tpLoadings;           // p x m x A
    arma::mat SR;                    // A x p
    arma::mat SST;                   // 1 x m
    arma::mat SSR;                   // 1 x m
    arma::mat SSE;                   // 1 x m
    arma::mat RMSEF;                 // 1 x m
    arma::mat R2;                    // 1 x m
};

// Cross-validated PLS2-DA model (kept by the PLS2-DA model node).
struct PLS2_LDA
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int CVType = 0;
    int KFold = 0;
    int StartSample = 0;
    arma::Col<arma::uword> cvIndex;
    int MaxPC = 0;
    int Algorithm = 0;
    arma::Col<int> yUnique;          // c class codes, ascending
    arma::mat xCent;
    arma::mat xScale;
    arma::mat xWeights;
    arma::mat yCent;
    arma::mat xScores;
    arma::mat xLoadings;
    arma::mat yScores;
    arma::mat yLoadings;
    arma::mat LoadingWeights;
    arma::mat QResidualLimits;
    arma::mat HotellingT2;
    arma::mat HotellingT2Limits;
    arma::mat HotellingT2Ellipse;
    arma::mat HotellingT2Validation;
    arma::mat BetaCoefficientsWeighted;
    arma::mat BetaCoefficientsRaw;
    arma::mat SampleLeverage;
    arma::mat VariableLeverage;
    arma::mat XCorrelationLoadings;
    arma::mat YCorrelationLoadings;
    arma::mat SquareSums;
    arma::mat Rotation;
    arma::vec vEigVal;
    arma::mat xScoresValidation;
    arma::mat xSampleLeverageValidation;
    arma::field<arma::mat> xResiduals;
    arma::field<arma::mat> xResidualsValidation;
    arma::mat xTotalResiduals;
    arma::mat xTotalResidualsValidation;
    arma::mat xVariableResiduals;
    arma::mat xVariableResidualsValidation;
    arma::mat xSampleResiduals;
    arma::mat xSampleResidualsValidation;
    arma::mat xDModX;
    arma::mat xDModXValidation;
    arma::mat xSample_Q_Residuals;
    arma::mat xSample_Q_ResidualsValidation;
    arma::mat fTestResiduals;
    arma::mat fTestResidualsValidation;
    arma::cube yResiduals;
    arma::cube yResidualsValidation;
    arma::mat yTotalResiduals;
    arma::mat yTotalResidualsValidation;
    arma::mat yVariableResiduals;
    arma::mat yVariableResidualsValidation;
    arma::mat ySampleResiduals;
    arma::mat ySampleResidualsValidation;
    arma::mat yDModY;
    arma::mat yDModYValidation;
    arma::mat YPredictedClass;           // n x A
    arma::cube YPredicted;
    arma::cube YPredictedError;
    arma::mat YPredictedClassValidation; // n x A
    arma::cube YPredictedValidation;
    arma::cube YPredictedErrorValidation;
    arma::cube StudentizedResiduals;
    arma::cube StudentizedResidualsValidation;
    arma::cube StandardError;
    arma::mat explained_X_TotalVariance;
    arma::mat explained_X_TotalVarianceValidation;
    arma::mat explained_X_VariableVariance;
    arma::mat explained_X_VariableVarianceValidation;
    arma::mat explained_X_SampleVariance;
    arma::mat explained_X_SampleVarianceValidation;
    arma::mat explained_Y_TotalVariance;
    arma::mat explained_Y_TotalVarianceValidation;
    arma::mat explained_Y_VariableVariance;
    arma::mat explained_Y_VariableVarianceValidation;
    arma::mat explained_Y_SampleVariance;
    arma::mat explained_Y_SampleVarianceValidation;
    arma::cube PredictionDiagnostics;
    arma::mat critical_F_Test;
    arma::mat RegressionCoefficients;
    arma::mat R2X;
    arma::mat R2Y;
    arma::mat Q2X;
    arma::mat Q2Y;
    arma::mat Q2Y_max;
    arma::Mat<arma::uword> optLV;
    arma::mat scale_para;            // X centre and scale vectors
    arma::mat yreal;                 // class codes as passed in
    arma::cube regcoef_pretreat;
    arma::mat VIP;
    arma::mat Wstar;
    arma::cube tpScores;
    arma::cube tpLoadings;
    arma::mat SR;
    arma::cube regcoef_lda_origin;   // discriminant coefficients, caller's units
    arma::mat error;
    arma::mat sensitivity;
    arma::mat specificity;
    arma::mat AUC;
    arma::mat errorValidation;
    arma::mat errorValidation_min;
    arma::mat sensitivityValidation;
    arma::mat specificityValidation;
    arma::mat AUCValidation;
};

// PLS2-DA model without cross-validation (also the model of every fold).
struct PLS2_LDA_NoCV
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int MaxPC = 0;
    int Algorithm = 0;
    arma::Col<int> yUnique;
    arma::mat xCent;
    arma::mat xScale;
    arma::mat xWeights;
    arma::mat yCent;
    arma::mat xScores;
    arma::mat xLoadings;
    arma::mat yScores;
    arma::mat yLoadings;
    arma::mat LoadingWeights;
    arma::mat QResidualLimits;
    arma::mat HotellingT2;
    arma::mat HotellingT2Limits;
    arma::mat HotellingT2Ellipse;
    arma::mat BetaCoefficientsWeighted;
    arma::mat BetaCoefficientsRaw;
    arma::mat SampleLeverage;
    arma::mat VariableLeverage;
    arma::mat XCorrelationLoadings;
    arma::mat YCorrelationLoadings;
    arma::mat SquareSums;
    arma::mat Rotation;
    arma::vec vEigVal;
    arma::field<arma::mat> xResiduals;
    arma::mat xTotalResiduals;
    arma::mat xVariableResiduals;
    arma::mat xSampleResiduals;
    arma::mat xDModX;
    arma::mat xSample_Q_Residuals;
    arma::mat fTestResiduals;
    arma::cube yResiduals;
    arma::mat yTotalResiduals;
    arma::mat yVariableResiduals;
    arma::mat ySampleResiduals;
    arma::mat yDModY;
    arma::cube YPredicted;
    arma::cube YPredictedError;
    arma::mat YPredictedClass;
    arma::cube StudentizedResiduals;
    arma::cube StandardError;
    arma::mat explained_X_TotalVariance;
    arma::mat explained_X_VariableVariance;
    arma::mat explained_X_SampleVariance;
    arma::mat explained_Y_TotalVariance;
    arma::mat explained_Y_VariableVariance;
    arma::mat explained_Y_SampleVariance;
    arma::mat critical_F_Test;
    arma::mat RegressionCoefficients;
    arma::mat scale_para;
    arma::mat yreal;
    arma::cube regcoef_pretreat;
    arma::mat VIP;
    arma::mat Wstar;
    arma::mat R2X;
    arma::mat R2Y;
    arma::cube tpScores;
    arma::cube tpLoadings;
    arma::mat SR;
    arma::cube regcoef_lda_origin;
    arma::mat error;
    arma::mat sensitivity;
    arma::mat specificity;
    arma::mat AUC;
};

// A PLS2 model applied to new samples without known responses (kept by the
// PLS2 prediction node). Same members, types and order as the
// single-response prediction record; k = components applied.
struct PLS2_Prediction
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_Mean; // of the model
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_SqrtStd;  // of the model
    int nPC = 0;                                                           // k
    PLS_Algorithm Algorithm = PLS_SIMPLS;                                  // of the model
    arma::mat xScores;                   // n x A of the model
    arma::mat HotellingT2;               // n x k
    arma::mat SampleLeverage;            // n x k
    arma::mat SquareSums;                // empty
    arma::field<arma::mat> xResiduals;   // k + 1 of n x p
    arma::mat xTotalResiduals;           // (k + 1) x 1
    arma::mat xVariableResiduals;        // (k + 1) x p
    arma::mat xSampleResiduals;          // n x (k + 1)
    arma::mat xDModX;                    // n x (k + 1)
    arma::mat xSample_Q_Residuals;       // n x (k + 1)
    arma::mat fTestResiduals;            // empty
    arma::cube YPredicted;               // n x m x k  caller's units
    arma::mat explained_X_TotalVariance;    // (k + 1) x 1, percent
    arma::mat explained_X_VariableVariance; // (k + 1) x p
    arma::mat explained_X_SampleVariance;   // n x (k + 1)
    arma::mat Q2X;                       // (k + 1) x 1, copy of explained_X_TotalVariance
};
static_assert(sizeof(PLS2_Prediction) == sizeof(PLS1::PLS1_Prediction),
              "the prediction records of both families share one layout");

// A PLS2 model applied to new samples with known responses (kept by the
// PLS2 validation node).
struct PLS2_Validation
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int nPC = 0;                         // k
    int Algorithm = 0;
    arma::mat xScores;                   // n x A of the model
    arma::mat HotellingT2;               // n x k
    arma::mat SampleLeverage;            // n x k
    arma::mat SquareSums;                // empty
    arma::field<arma::mat> xResiduals;   // k + 1 of n x p
    arma::mat xTotalResiduals;           // (k + 1) x 1
    arma::mat xVariableResiduals;        // (k + 1) x p
    arma::mat xSampleResiduals;          // n x (k + 1)
    arma::mat xDModX;                    // n x (k + 1)
    arma::mat xSample_Q_Residuals;       // n x (k + 1)
    arma::mat fTestResiduals;            // empty
    arma::cube yResiduals;               // n x m x (k + 1), pretreated scale
    arma::mat yTotalResiduals;           // (k + 1) x 1
    arma::mat yVariableResiduals;        // (k + 1) x m
    arma::mat ySampleResiduals;          // n x (k + 1)
    arma::mat yDModY;                    // n x (k + 1)
    arma::cube YPredicted;               // n x m x k  caller's units
    arma::cube YPredictedError;          // n x m x k  measured minus predicted
    arma::mat RMSE;                      // k x m
    arma::mat explained_X_TotalVariance;
    arma::mat explained_X_VariableVariance;
    arma::mat explained_X_SampleVariance;
    arma::mat explained_Y_TotalVariance;    // (k + 1) x 1
    arma::mat explained_Y_VariableVariance; // (k + 1) x m
    arma::mat explained_Y_SampleVariance;   // n x (k + 1)
    // k x 12 x m: R2Y, Q2Y, RMSEC, RMSEV, SEC, SEV, PRESS, RPD, Bias, Slope,
    // Offset, Correlation. Bias and SEV use predicted minus measured.
    arma::cube PredictionDiagnostics;
    arma::mat Q2X;                       // (k + 1) x 1
    arma::mat Q2Y;                       // (k + 1) x 1, entry k stays 0
};

// A PLS2-DA model applied to new samples without known classes.
struct PLS2_LDA_Prediction
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int nPC = 0;
    int Algorithm = 0;
    arma::mat xScores;
    arma::mat HotellingT2;
    arma::mat SampleLeverage;
    arma::field<arma::mat> xResiduals;
    arma::mat xTotalResiduals;
    arma::mat xVariableResiduals;
    arma::mat xSampleResiduals;
    arma::mat xDModX;
    arma::mat xSample_Q_Residuals;
    arma::mat fTestResiduals;
    arma::cube YPredicted;
    arma::mat YPredictedClass;
    arma::mat explained_X_TotalVariance;
    arma::mat explained_X_VariableVariance;
    arma::mat explained_X_SampleVariance;
    arma::mat Q2X;
};

// A PLS2-DA model applied to new samples with known classes.
struct PLS2_LDA_Validation
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int nPC = 0;
    int Algorithm = 0;
    arma::mat xScores;
    arma::mat HotellingT2;
    arma::mat SampleLeverage;
    arma::field<arma::mat> xResiduals;
    arma::mat xTotalResiduals;
    arma::mat xVariableResiduals;
    arma::mat xSampleResiduals;
    arma::mat xDModX;
    arma::mat xSample_Q_Residuals;
    arma::mat fTestResiduals;
    arma::cube yResiduals;
    arma::mat yTotalResiduals;
    arma::mat yVariableResiduals;
    arma::mat ySampleResiduals;
    arma::mat yDModY;
    arma::cube YPredicted;
    arma::cube YPredictedError;
    arma::mat YPredictedClass;
    arma::cube reservedCube;             // never filled
    arma::mat explained_X_TotalVariance;
    arma::mat explained_X_VariableVariance;
    arma::mat explained_X_SampleVariance;
    arma::mat explained_Y_TotalVariance;
    arma::mat explained_Y_VariableVariance;
    arma::mat explained_Y_SampleVariance;
    arma::cube PredictionDiagnostics;
    arma::mat Q2X;
    arma::mat Q2Y;
    arma::mat error;
    arma::mat sensitivity;
    arma::mat specificity;
    arma::mat AUC;
};

// Cross-validation statistics of a one-response model.
struct PLS2_CV
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    arma::mat yPredictedCV;              // n x A
    arma::mat yPredictedErrorCV;         // n x A  predicted minus measured
    arma::mat RMSECV;                    // 1 x A
    arma::mat RMSECV_min;                // 1 x 1
    arma::mat Q2;                        // A x 1
    arma::mat Q2_opt;                    // 1 x 1
    arma::Mat<arma::uword> optLV;        // 1 x 1, 1-based
};

// Monte-Carlo cross-validation statistics of a one-response model.
struct PLS2_MCCV
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    arma::Mat<arma::uword> nTimes;       // 1 x 1
    arma::mat ratio;                     // 1 x 1
    arma::mat RMSECV;                    // 1 x A
    arma::mat RMSECV_min;                // 1 x 1
    arma::mat RMSEC_all;                 // A x nTimes
    arma::mat RMSEP_all;                 // A x nTimes
    arma::mat Q2;                        // A x 1
    arma::mat Q2_opt;                    // 1 x 1
    arma::Mat<arma::uword> optLV;        // 1 x 1, 1-based
};

// Cross-validation statistics of a two-class discriminant.
struct PLS2_LDA_CV
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    arma::mat yPredictedCV;              // n x A
    arma::mat yLabels;                   // n x 1, +1 or -1
    arma::mat errorCV;                   // A x 1
    arma::mat errorCV_min;               // 1 x 1
    arma::Mat<arma::uword> optLV;        // 1 x 1, 1-based
    arma::mat sensitivity;               // 1 x 1
    arma::mat specificity;               // 1 x 1
    arma::mat AUC;                       // 1 x 1
};

// Monte-Carlo cross-validation statistics of a two-class discriminant.
struct PLS2_LDA_MCCV
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    arma::Mat<arma::uword> nTimes;       // 1 x 1
    arma::mat ratio;                     // 1 x 1
    arma::mat errorCV;                   // A x 1
    arma::mat errorCV_min;               // 1 x 1
    arma::Mat<arma::uword> optLV;        // 1 x 1, 1-based
};

} // namespace PLS2
} // namespace VLT
