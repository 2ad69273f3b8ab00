#pragma once
// Result records of principal component regression. Member names are the
// keys under which the nodes store them in the project file; members without
// a producer stay empty so that the records line up with the PLS ones.
//
// n samples, p variables, A = MaxPC components. Tables with A entries along
// their component axis hold the value for a components at a - 1; tables with
// A + 1 entries hold at a the value after a components (0: centring only).
// Coefficients in raw units hold the p slopes first and the intercept last.

#include "PCRTypes.h"

#include <armadillo>

namespace VLT {
namespace PCR1 {

// Cross-validated model.
struct PCR1_Model
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int CVType = 0;                 // stored only
    int KFold = 0;                  // stored only
    int StartSample = 0;            // stored only
    arma::Col<unsigned int> cvIndex;    // n  fold label of each sample
    int MaxPC = 0;
    int Algorithm = 0;
    arma::mat xCent;                // 1 x p  centre subtracted from the weighted X
    arma::mat xScale;               // 1 x p
    arma::mat xWeights;             // 1 x p
    arma::mat yCent;                // 1 x 1  mean of the weighted y
    arma::mat yWeights;             // 1 x 1
    arma::mat xScores;              // n x A
    arma::mat xLoadings;            // A x p
    arma::mat yLoadings;            // A x 1
    arma::mat QResidualLimits;
    arma::mat HotellingT2;          // n x A
    arma::mat HotellingT2Limits;    // 6 x A
    arma::mat HotellingT2Ellipse;   // 6 x A
    arma::mat HotellingT2Validation;    // n x A
    arma::mat BetaCoefficientsWeighted;
    arma::mat BetaCoefficientsRaw;
    arma::mat SampleLeverage;       // n x A
    arma::mat VariableLeverage;
    arma::mat XCorrelationLoadings;
    arma::mat YCorrelationLoadings;
    arma::mat SquareSums;
    arma::vec vEigVal;              // A  singular values of the pretreated X
    arma::mat xScoresValidation;    // n x A
    arma::mat xSampleLeverageValidation;    // n x A
    arma::field<arma::mat> xResiduals;              // A + 1 of n x p, switch on only
    arma::field<arma::mat> xResidualsValidation;    // A + 1 of n x p, switch on only
    arma::mat xTotalResiduals;                  // (A + 1) x 1
    arma::mat xTotalResidualsValidation;
    arma::mat xVariableResiduals;               // (A + 1) x p
    arma::mat xVariableResidualsValidation;
    arma::mat xSampleResiduals;                 // n x (A + 1)
    arma::mat xSampleResidualsValidation;
    arma::mat xDModX;                           // n x (A + 1)
    arma::mat xDModXValidation;
    arma::mat xSample_Q_Residuals;              // n x (A + 1)
    arma::mat xSample_Q_ResidualsValidation;
    arma::mat fTestResiduals;
    arma::mat fTestResidualsValidation;
    arma::cube yResiduals;                      // n x 1 x (A + 1)
    arma::cube yResidualsValidation;
    arma::mat yTotalResiduals;                  // (A + 1) x 1
    arma::mat yTotalResidualsValidation;
    arma::mat yVariableResiduals;               // (A + 1) x 1
    arma::mat yVariableResidualsValidation;
    arma::mat ySampleResiduals;                 // n x (A + 1)
    arma::mat ySampleResidualsValidation;
    arma::mat yDModY;                           // n x (A + 1)
    arma::mat yDModYValidation;
    arma::cube YPredicted;                      // n x 1 x A
    arma::cube YPredictedError;                 // y - fitted
    arma::cube YPredictedValidation;            // n x 1 x A
    arma::cube YPredictedErrorValidation;       // y - cross-validated prediction
    arma::cube StudentizedResiduals;            // n x 1 x A
    arma::cube StudentizedResidualsValidation;
    arma::cube StandardError;
    arma::mat MultipleCorrelationCalibration;
    arma::mat MultipleCorrelationValidation;
    arma::mat RMSE_Calibration;                 // A x 1
    arma::mat RMSE_Validation;                  // A x 1
    arma::mat explained_X_TotalVariance;        // (A + 1) x 1, percent
    arma::mat explained_X_TotalVarianceValidation;
    arma::mat explained_X_VariableVariance;     // (A + 1) x p
    arma::mat explained_X_VariableVarianceValidation;
    arma::mat explained_X_SampleVariance;       // n x (A + 1)
    arma::mat explained_X_SampleVarianceValidation;
    arma::mat explained_Y_TotalVariance;        // (A + 1) x 1
    arma::mat explained_Y_TotalVarianceValidation;
    arma::mat explained_Y_VariableVariance;     // (A + 1) x 1
    arma::mat explained_Y_VariableVarianceValidation;
    arma::mat explained_Y_SampleVariance;       // n x (A + 1)
    arma::mat explained_Y_SampleVarianceValidation;
    arma::mat PredictionDiagnostics;    // A x 9  R2Y Q2Y PRESS RMSECV Bias SECV Slope Offset Correlation
    arma::mat critical_F_Test;
    arma::mat RegressionCoefficients;
    arma::mat R2X;                      // A x 1  fraction
    arma::mat R2Y;                      // A x 1  fraction
    arma::mat Q2X;                      // A x 1  percent
    arma::mat Q2Y;                      // A x 1  fraction
    arma::mat Q2Y_max;                  // 1 x 1
    arma::Mat<unsigned int> optLV;      // 1 x 1  counted from 1
    arma::mat X_pretreat;               // n x p
    arma::mat y_pretreat;               // n x 1
    arma::mat regcoef_pretreat;
    arma::mat regcoef_original_all;     // A x (p + 1)
    arma::mat regcoef_original;         // 1 x (p + 1)
    arma::mat VIP;
    arma::mat Wstar;
    arma::mat tpscores;
    arma::mat tploadings;
    arma::mat SR;
    arma::mat SST;                      // 1 x 1
    arma::mat SSR;
    arma::mat SSE;
    arma::mat RMSEF;
    arma::mat R2;
    // NIPALS components of the calibration that stopped at the iteration cap
    // without meeting the tolerance: k x 2, (component, last squared change of
    // its scores); empty when all converged or with SVD. Not saved.
    arma::mat NipalsUnconverged;
};

// One fit without cross-validation.
struct PCR1_NoCV
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int MaxPC = 0;
    int Algorithm = 0;
    arma::mat xCent;
    arma::mat xScale;
    arma::mat xWeights;
    arma::mat yCent;
    arma::mat yWeights;
    arma::mat xScores;
    arma::mat xLoadings;
    arma::mat yLoadings;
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
    arma::cube StudentizedResiduals;
    arma::cube StandardError;
    arma::mat MultipleCorrelationCalibration;
    arma::mat RMSE_Calibration;
    arma::mat explained_X_TotalVariance;
    arma::mat explained_X_VariableVariance;
    arma::mat explained_X_SampleVariance;
    arma::mat explained_Y_TotalVariance;
    arma::mat explained_Y_VariableVariance;
    arma::mat explained_Y_SampleVariance;
    arma::mat PredictionDiagnostics;
    arma::mat critical_F_Test;
    arma::mat RegressionCoefficients;
    arma::mat R2X;
    arma::mat R2Y;
    arma::mat X_pretreat;
    arma::mat y_pretreat;
    arma::mat regcoef_pretreat;
    arma::mat regcoef_original_all;
    arma::mat regcoef_original;
    arma::mat VIP;
    arma::mat Wstar;
    arma::mat yFit;             // n x 1  fitted y with A components
    arma::mat fitError;         // n x 1  yFit - y
    arma::mat tpscores;
    arma::mat tploadings;
    arma::mat SR;
    arma::mat SST;
    arma::mat SSR;
    arma::mat SSE;
    arma::mat RMSEF;
    arma::mat R2;
    // NIPALS components of the calibration that stopped at the iteration cap
    // without meeting the tolerance: k x 2, (component, last squared change of
    // its scores); empty when all converged or with SVD. Not saved.
    arma::mat NipalsUnconverged;
};

// A model applied to m new samples (c components).
struct PCR1_Prediction
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int nPC = 0;
    int Algorithm = 0;
    arma::mat xScores;                  // m x MaxPC
    arma::mat HotellingT2;              // m x c
    arma::mat SampleLeverage;           // m x c
    arma::field<arma::mat> xResiduals;  // c + 1 of m x p, switch on only
    arma::mat xTotalResiduals;
    arma::mat xVariableResiduals;
    arma::mat xSampleResiduals;
    arma::mat xDModX;
    arma::mat xSample_Q_Residuals;
    arma::mat fTestResiduals;
    arma::mat YPredicted;               // m x c
    arma::mat explained_X_TotalVariance;
    arma::mat explained_X_VariableVariance;
    arma::mat explained_X_SampleVariance;
    arma::mat Q2X;                      // c x 1  percent
};

// A model applied to m new samples with known y.
struct PCR1_Validation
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
    arma::mat yResiduals;               // m x (c + 1)
    arma::mat yTotalResiduals;
    arma::mat yVariableResiduals;
    arma::mat ySampleResiduals;
    arma::mat yDModY;
    arma::mat YPredicted;               // m x c
    arma::mat YPredictedError;          // y - predicted
    arma::mat StudentizedResiduals;
    arma::mat StandardError;
    arma::mat RMSE;                     // c x 1
    arma::mat explained_X_TotalVariance;
    arma::mat explained_X_VariableVariance;
    arma::mat explained_X_SampleVariance;
    arma::mat explained_Y_TotalVariance;
    arma::mat explained_Y_VariableVariance;
    arma::mat explained_Y_SampleVariance;
    arma::mat PredictionDiagnostics;    // c x 9
    arma::mat Q2X;                      // c x 1  percent
    arma::mat Q2Y;                      // c x 1  fraction
};

// Uninformative-variable elimination over cross-validation folds; the last
// pZ of the p + pZ columns are the appended noise variables.
struct PCR1_UVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int cvType = 0;
    int A = 0;
    int kFold = 0;
    int startSample = 0;
    arma::Col<unsigned int> cvIndex;
    int PCR_Algorithm = 0;
    int pZ = 0;
    double cutoff = 0.0;
    arma::mat mean_b;                   // 1 x (p + pZ)
    arma::mat std_b;
    arma::mat t_values;
    arma::Col<unsigned int> var_retain;
    arma::mat mean_b_all;               // A x (p + pZ)
    arma::mat std_b_all;
    arma::mat t_values_all;
    arma::field<arma::Col<unsigned int>> var_retain_all;   // A
    double crit = 0.0;
};

// Monte-Carlo uninformative-variable elimination.
struct PCR1_MCUVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int PCR_Algorithm = 0;
    int pZ = 0;
    arma::Mat<unsigned int> A;          // 1 x 1
    arma::Mat<unsigned int> N;          // 1 x 1
    arma::mat ratio;                    // 1 x 1
    arma::mat t_values;                 // 1 x (p + pZ)
    arma::Mat<unsigned int> SortedVariable;    // 1 x (p + pZ)
    arma::mat regcoef;                  // (p + pZ) x N
    arma::mat MEAN;
    arma::mat SD;
    arma::mat mean_b_all;
    arma::mat std_b_all;
    arma::mat t_values_all;
    arma::field<arma::Col<unsigned int>> var_retain_all;   // A, left empty
};

// Arguments of entry points kept for callers that never fill them.
struct PCR1_CV
{
};
struct PCR1_MCCV
{
};

} // namespace PCR1
} // namespace VLT
