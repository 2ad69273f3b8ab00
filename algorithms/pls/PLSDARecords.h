#pragma once
// Result records of two-class PLS-DA: the fit without and with
// cross-validation, the application to new samples, and the cross-validation
// and Monte-Carlo error curves.

#include "PLSTypes.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// The response is one column of two class codes; the class coded above the
// midpoint c of the distinct codes is the positive class (codes -1/+1: c = 0).
// n samples, p variables, A = MaxPC components. Tables with A entries along
// their component axis hold the value for a components at a - 1; tables with
// A + 1 entries hold at a the value after a components (0: before any).
// Loadings, weights and coefficients are stored one row per component.
// Fields marked "empty" are kept for the file layout and never filled.
struct PLS1_LDA_NoCV
{
    int CenterMethod = 0;       // VLT::CDataPretreat::CenterMethod of X
    int ScaleMethod = 0;        // VLT::CDataPretreat::ScaleMethod of X
    int MaxPC = 0;              // A = min(n - 1, p - 1, requested)
    int Algorithm = 0;          // VLT::PLS1::PLS_Algorithm, recorded only

    arma::mat xCent;            // 1 x p  centre subtracted from the weighted X
    arma::mat xScale;           // 1 x p  scaling divisors
    arma::mat xWeights;         // 1 x p
    arma::mat yCent;            // 1 x 1  mean of the class codes
    arma::mat xScores;          // n x A
    arma::mat xLoadings;        // A x p
    arma::mat yScores;          // n x A
    arma::mat yLoadings;        // A x 1
    arma::mat LoadingWeights;   // A x p
    arma::mat QResidualLimits;  // empty
    arma::mat HotellingT2;      // n x A
    arma::mat HotellingT2Limits;   // 6 x A  levels 0.999 0.995 0.99 0.95 0.9 0.75
    arma::mat HotellingT2Ellipse;  // 6 x A
    arma::mat BetaCoefficientsWeighted; // empty
    arma::mat BetaCoefficientsRaw;      // empty
    arma::mat SampleLeverage;   // n x A
    arma::mat VariableLeverage; // A x p
    arma::mat XCorrelationLoadings; // empty
    arma::mat YCorrelationLoadings; // empty
    arma::mat SquareSums;       // empty
    arma::mat Rotation;         // empty
    arma::vec vEigVal;          // A  sqrt(var(t_k) * dof)
    arma::field<arma::mat> xResiduals; // A + 1 of n x p, only while gCalculate_x_residual is set
    arma::mat xTotalResiduals;     // (A + 1) x 1
    arma::mat xVariableResiduals;  // (A + 1) x p
    arma::mat xSampleResiduals;    // n x (A + 1)
    arma::mat xDModX;              // n x (A + 1)
    arma::mat xSample_Q_Residuals; // n x (A + 1)
    arma::mat fTestResiduals;      // empty
    arma::cube yResiduals;         // n x 1 x (A + 1)  centred codes after a components
    arma::mat yTotalResiduals;     // (A + 1) x 1
    arma::mat yVariableResiduals;  // (A + 1) x 1
    arma::mat ySampleResiduals;    // n x (A + 1)
    arma::mat yDModY;              // n x (A + 1)
    arma::cube YPredicted;         // n x 1 x A  fitted value in the units of the codes
    arma::cube YPredictedError;    // n x 1 x A  code minus fitted value
    arma::cube StudentizedResiduals; // n x 1 x A
    arma::cube StandardError;      // empty
    arma::mat explained_X_TotalVariance;    // (A + 1) x 1, percent
    arma::mat explained_X_VariableVariance; // (A + 1) x p
    arma::mat explained_X_SampleVariance;   // n x (A + 1)
    arma::mat explained_Y_TotalVariance;    // (A + 1) x 1
    arma::mat explained_Y_VariableVariance; // (A + 1) x 1
    arma::mat explained_Y_SampleVariance;   // n x (A + 1)
    arma::mat PredictionDiagnostics;  // empty
    arma::mat critical_F_Test;        // empty
    arma::mat RegressionCoefficients; // empty
    arma::mat scale_para;          // 2 x p  [xCent; xScale]
    arma::mat yreal;               // n x 1  class codes as passed
    arma::mat regcoef_pretreat;    // A x p  B'
    arma::mat VIP;                 // A x p
    arma::mat Wstar;               // A x p  (W (P'W)^-1)'
    arma::mat R2X;                 // A x 1
    arma::mat R2Y;                 // A x 1
    arma::mat tpScores;            // n x A
    arma::mat tpLoadings;          // A x p
    arma::mat SR;                  // A x p
    // A x (p + 1): coefficients for the unpretreated X (variable weights
    // folded in), intercept last.
    arma::mat regcoef_lda_origin;
    arma::mat error;               // A x 1  1 - calibration accuracy
    arma::mat sensitivity;         // A x 1
    arma::mat specificity;         // A x 1
    arma::mat AUC;                 // A x 1
};

// Calibration fields as in PLS1_LDA_NoCV, for the model fitted on all
// samples. Fields ending in "Validation", and Q2Y, Q2Y_max, optLV,
// errorValidation_min and PredictionDiagnostics, describe every sample
// through the fold model that was fitted without it.
struct PLS1_LDA
{
    int CenterMethod = 0;          // VLT::CDataPretreat::CenterMethod of X
    int ScaleMethod = 0;           // VLT::CDataPretreat::ScaleMethod of X
    int CVType = 0;                // VLT::CV_Type the caller built cvIndex with (stored only)
    int KFold = 0;                 // stored only
    int StartSample = 0;           // stored only
    arma::Col<unsigned int> cvIndex;  // n  fold label of every sample
    int MaxPC = 0;                 // A
    int Algorithm = 0;             // recorded only
    arma::mat xCent;               // 1 x p
    arma::mat xScale;              // 1 x p
    arma::mat xWeights;            // 1 x p
    arma::mat yCent;               // 1 x 1
    arma::mat xScores;             // n x A
    arma::mat xLoadings;           // A x p
    arma::mat yScores;             // n x A
    arma::mat yLoadings;           // A x 1
    arma::mat LoadingWeights;      // A x p
    arma::mat QResidualLimits;     // empty
    arma::mat HotellingT2;         // n x A
    arma::mat HotellingT2Limits;   // 6 x A
    arma::mat HotellingT2Ellipse;  // 6 x A
    arma::mat HotellingT2Validation;  // n x A
    arma::mat BetaCoefficientsWeighted; // empty
    arma::mat BetaCoefficientsRaw;      // empty
    arma::mat SampleLeverage;      // n x A
    arma::mat VariableLeverage;    // A x p
    arma::mat XCorrelationLoadings; // empty
    arma::mat YCorrelationLoadings; // empty
    arma::mat SquareSums;          // empty
    arma::mat Rotation;            // empty
    arma::vec vEigVal;             // A
    arma::mat xScoresValidation;   // n x A
    arma::mat xSampleLeverageValidation; // n x A
    arma::field<arma::mat> xResiduals;           // A + 1 of n x p, only while gCalculate_x_residual is set
    arma::field<arma::mat> xResidualsValidation; // A + 1 of n x p, only while gCalculate_x_residual is set
    arma::mat xTotalResiduals;               // (A + 1) x 1
    arma::mat xTotalResidualsValidation;     // (A + 1) x 1
    arma::mat xVariableResiduals;            // (A + 1) x p
    arma::mat xVariableResidualsValidation;  // (A + 1) x p
    arma::mat xSampleResiduals;              // n x (A + 1)
    arma::mat xSampleResidualsValidation;    // n x (A + 1)
    arma::mat xDModX;                        // n x (A + 1)
    arma::mat xDModXValidation;              // n x (A + 1)
    arma::mat xSample_Q_Residuals;           // n x (A + 1)
    arma::mat xSample_Q_ResidualsValidation; // n x (A + 1)
    arma::mat fTestResiduals;                // empty
    arma::mat fTestResidualsValidation;      // empty
    arma::cube yResiduals;                   // n x 1 x (A + 1)
    arma::cube yResidualsValidation;         // n x 1 x (A + 1)
    arma::mat yTotalResiduals;               // (A + 1) x 1
    arma::mat yTotalResidualsValidation;     // (A + 1) x 1
    arma::mat yVariableResiduals;            // (A + 1) x 1
    arma::mat yVariableResidualsValidation;  // (A + 1) x 1
    arma::mat ySampleResiduals;              // n x (A + 1)
    arma::mat ySampleResidualsValidation;    // n x (A + 1)
    arma::mat yDModY;                        // n x (A + 1)
    arma::mat yDModYValidation;              // n x (A + 1)
    arma::cube YPredicted;                   // n x 1 x A
    arma::cube YPredictedError;              // n x 1 x A
    arma::cube YPredictedValidation;         // n x 1 x A  cross-validated prediction
    arma::cube YPredictedErrorValidation;    // n x 1 x A  code minus cross-validated prediction
    arma::cube StudentizedResiduals;         // n x 1 x A
    arma::cube StudentizedResidualsValidation; // n x 1 x A
    arma::cube StandardError;                // empty
    arma::mat explained_X_TotalVariance;               // (A + 1) x 1, percent
    arma::mat explained_X_TotalVarianceValidation;     // (A + 1) x 1
    arma::mat explained_X_VariableVariance;            // (A + 1) x p
    arma::mat explained_X_VariableVarianceValidation;  // (A + 1) x p
    arma::mat explained_X_SampleVariance;              // n x (A + 1)
    arma::mat explained_X_SampleVarianceValidation;    // n x (A + 1)
    arma::mat explained_Y_TotalVariance;               // (A + 1) x 1
    arma::mat explained_Y_TotalVarianceValidation;     // (A + 1) x 1
    arma::mat explained_Y_VariableVariance;            // (A + 1) x 1
    arma::mat explained_Y_VariableVarianceValidation;  // (A + 1) x 1
    arma::mat explained_Y_SampleVariance;              // n x (A + 1)
    arma::mat explained_Y_SampleVarianceValidation;    // n x (A + 1)
    // A x 10 per component count: R2Y, Q2Y, specificity, specificity(CV),
    // AUC, AUC(CV), error, error(CV), sensitivity, sensitivity(CV).
    arma::mat PredictionDiagnostics;
    arma::mat critical_F_Test;               // empty
    arma::mat RegressionCoefficients;        // empty
    arma::mat R2X;                           // A x 1
    arma::mat R2Y;                           // A x 1
    arma::mat Q2X;                           // A x 1  zeros
    // A x 1: 1 - PRESS / SS0, SS0 the sum of squares about their mean of every
    // sample's code minus the code mean of its own fold model.
    arma::mat Q2Y;
    arma::mat Q2Y_max;                       // 1 x 1
    arma::Mat<unsigned int> optLV;           // 1 x 1  first component count with the lowest errorValidation
    arma::mat scale_para;                    // 2 x p  [xCent; xScale]
    arma::mat yreal;                         // n x 1  class codes as passed
    arma::mat regcoef_pretreat;              // A x p
    arma::mat VIP;                           // A x p
    arma::mat Wstar;                         // A x p
    arma::mat tpScores;                      // n x A
    arma::mat tpLoadings;                    // A x p
    arma::mat SR;                            // A x p
    arma::mat regcoef_lda_origin;            // A x (p + 1)  unpretreated X, weights folded in, intercept last
    arma::mat error;                         // A x 1
    arma::mat sensitivity;                   // A x 1
    arma::mat specificity;                   // A x 1
    arma::mat AUC;                           // A x 1
    arma::mat errorValidation;               // A x 1
    arma::mat errorValidation_min;           // 1 x 1
    arma::mat sensitivityValidation;         // A x 1
    arma::mat specificityValidation;         // A x 1
    arma::mat AUCValidation;                 // A x 1
};

// A PLS-DA model applied to n new samples with k components (A: components
// of the model). YPredicted is the continuous discriminant value on the
// scale of the model's class codes.
struct PLS1_LDA_Prediction
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_Mean; // of the model
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_SqrtStd;  // of the model
    int nPC = 0;                                                           // k
    PLS_Algorithm Algorithm = PLS_SIMPLS;                                  // of the model
    arma::mat xScores;                   // n x A
    arma::mat HotellingT2;               // n x k
    arma::mat SampleLeverage;            // n x k
    arma::field<arma::mat> xResiduals;   // k + 1 of n x p, only while gCalculate_x_residual is set
    arma::mat xTotalResiduals;           // (k + 1) x 1
    arma::mat xVariableResiduals;        // (k + 1) x p
    arma::mat xSampleResiduals;          // n x (k + 1)
    arma::mat xDModX;                    // n x (k + 1)
    arma::mat xSample_Q_Residuals;       // n x (k + 1)
    arma::mat fTestResiduals;            // empty
    arma::cube YPredicted;               // n x 1 x k
    arma::mat explained_X_TotalVariance;    // (k + 1) x 1, percent
    arma::mat explained_X_VariableVariance; // (k + 1) x p
    arma::mat explained_X_SampleVariance;   // n x (k + 1)
    arma::mat Q2X;                       // (k + 1) x 1, copy of explained_X_TotalVariance
};

// As the prediction, for new samples whose class codes are known.
struct PLS1_LDA_Validation
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_Mean;
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_SqrtStd;
    int nPC = 0;
    PLS_Algorithm Algorithm = PLS_SIMPLS;
    arma::mat xScores;                   // n x A
    arma::mat HotellingT2;               // n x k
    arma::mat SampleLeverage;            // n x k
    arma::field<arma::mat> xResiduals;   // k + 1 of n x p, only while gCalculate_x_residual is set
    arma::mat xTotalResiduals;           // (k + 1) x 1
    arma::mat xVariableResiduals;        // (k + 1) x p
    arma::mat xSampleResiduals;          // n x (k + 1)
    arma::mat xDModX;                    // n x (k + 1)
    arma::mat xSample_Q_Residuals;       // n x (k + 1)
    arma::mat fTestResiduals;            // empty
    arma::cube yResiduals;               // n x 1 x (k + 1)  centred codes after a components
    arma::mat yTotalResiduals;           // (k + 1) x 1
    arma::mat yVariableResiduals;        // (k + 1) x 1
    arma::mat ySampleResiduals;          // n x (k + 1)
    arma::mat yDModY;                    // n x (k + 1), zeros
    arma::cube YPredicted;               // n x 1 x k
    arma::cube YPredictedError;          // n x 1 x k  code minus discriminant value
    arma::cube yReserved;                // empty
    arma::mat explained_X_TotalVariance;    // (k + 1) x 1
    arma::mat explained_X_VariableVariance; // (k + 1) x p
    arma::mat explained_X_SampleVariance;   // n x (k + 1)
    arma::mat explained_Y_TotalVariance;    // (k + 1) x 1
    arma::mat explained_Y_VariableVariance; // (k + 1) x 1
    arma::mat explained_Y_SampleVariance;   // n x (k + 1)
    // k x 10: the model's R2Y, Q2Y, the model's specificity, specificity, the
    // model's AUC, AUC, the model's error, error, the model's sensitivity,
    // sensitivity.
    arma::mat PredictionDiagnostics;
    arma::mat Q2X;                       // (k + 1) x 1, copy of explained_X_TotalVariance
    arma::mat Q2Y;                       // k x 1
    arma::mat error;                     // k x 1
    arma::mat sensitivity;               // k x 1
    arma::mat specificity;               // k x 1
    arma::mat AUC;                       // k x 1
};

// K-fold error curve of PLS scores followed by a two-class discriminant.
struct PLS1_LDA_CV
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    arma::mat YPredictedCV;        // n x A  discriminant output, input order
    arma::mat yreal;               // n x 1
    arma::mat errorCV;             // A x 1
    arma::mat errorCV_min;         // 1 x 1
    arma::Mat<unsigned int> optLV; // 1 x 1  first component count with the lowest errorCV
    arma::mat sensitivityCV;       // 1 x 1  at optLV
    arma::mat specificityCV;       // 1 x 1  at optLV
    arma::mat AUCCV;               // 1 x 1  at optLV
    arma::mat cvReserved;          // not written
};

// Monte-Carlo error curve of the same classifier, over pooled test outputs.
struct PLS1_LDA_MCCV
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    arma::Mat<unsigned int> N;     // 1 x 1  iterations
    arma::mat ratio;               // 1 x 1  calibration fraction
    arma::mat errorMCCV;           // A x 1
    arma::mat errorMCCV_min;       // 1 x 1
    arma::Mat<unsigned int> optLV; // 1 x 1
    arma::mat cvReserved;          // not written
};

} // namespace PLS1
} // namespace VLT
