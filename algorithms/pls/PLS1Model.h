#pragma once
// Result record of a single-response PLS model fitted with cross-validation.

#include <armadillo>

namespace VLT {
namespace PLS1 {

// n samples, p variables, A = MaxPC components. Tables with A entries along
// their component axis hold the value for a components at a - 1; tables with
// A + 1 entries hold at a the value after a components (0: before any).
// Loadings, weights and coefficients are stored one row per component.
//
// Calibration fields describe the model fitted on all samples, with the same
// formulas as the fit without cross-validation. Fields ending in "Validation",
// and Q2Y, Q2Y_max, optLV, RMSE_Validation and PredictionDiagnostics, describe
// every sample through the fold model that was fitted without it.
//
// Q2Y(a) = 1 - PRESS(a) / SS0, where PRESS(a) is the sum of squared
// cross-validated prediction errors with a + 1 components and SS0 the sum of
// squares, about their mean, of every sample's response minus the response
// centre of its own fold model (not the plain total sum of squares of y).
// Fields marked "empty" are kept for the file layout and never filled.
struct PLS1_Model
{
    int CenterMethod = 0;          // VLT::CDataPretreat::CenterMethod of X
    int ScaleMethod = 0;           // VLT::CDataPretreat::ScaleMethod of X
    int CVType = 0;                // VLT::CV_Type the caller built cvIndex with (stored only)
    int KFold = 0;                 // folds the caller asked for (stored only)
    int StartSample = 0;           // start sample of the fold index (stored only)
    arma::Col<unsigned int> cvIndex;  // n  fold label of every sample
    int MaxPC = 0;                 // A = min(n - 1, p - 1, requested)
    int Algorithm = 0;             // VLT::PLS1::PLS_Algorithm, recorded only
    arma::mat xCent;               // 1 x p  centre subtracted from the weighted X
    arma::mat xScale;              // 1 x p  scaling divisors
    arma::mat xWeights;            // 1 x p
    arma::mat yCent;               // 1 x 1  mean of the weighted response
    arma::mat yWeights;            // 1 x 1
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
    arma::vec vEigVal;             // A  sqrt(var(t_k) * dof)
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
    arma::cube YPredicted;                   // n x 1 x A  raw-data units
    arma::cube YPredictedError;              // n x 1 x A  measured minus predicted
    arma::cube YPredictedValidation;         // n x 1 x A  cross-validated prediction
    arma::cube YPredictedErrorValidation;    // n x 1 x A  measured minus cross-validated prediction
    arma::cube StudentizedResiduals;         // n x 1 x A
    arma::cube StudentizedResidualsValidation; // n x 1 x A
    arma::cube StandardError;                // empty
    arma::mat MultipleCorrelationCalibration; // empty
    arma::mat MultipleCorrelationValidation;  // empty
    arma::mat RMSE_Calibration;              // A x 1
    arma::mat RMSE_Validation;               // A x 1  RMSECV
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
    // A x 12 per component count: R2Y, Q2Y, RMSEC, RMSECV, SEC, SECV, PRESS,
    // RPD, bias, slope, offset, correlation of cross-validated and measured y.
    arma::mat PredictionDiagnostics;
    arma::mat critical_F_Test;               // empty
    arma::mat RegressionCoefficients;        // empty
    arma::mat R2X;                           // A x 1  cumulative fraction
    arma::mat R2Y;                           // A x 1
    arma::mat Q2X;                           // A x 1  zeros
    arma::mat Q2Y;                           // A x 1  see above
    arma::mat Q2Y_max;                       // 1 x 1
    arma::Mat<unsigned int> optLV;           // 1 x 1  first component count with the largest Q2Y
    arma::mat X_pretreat;                    // n x p
    arma::mat y_pretreat;                    // n x 1
    arma::mat regcoef_pretreat;              // A x p
    arma::mat regcoef_original_all;          // A x (p + 1)  raw-data units, intercept last
    arma::mat regcoef_original;              // 1 x (p + 1)
    arma::mat VIP;                           // A x p
    arma::mat Wstar;                         // A x p  scores of pretreated rows: X Wstar'
    arma::mat tpscores;                      // n x A
    arma::mat tploadings;                    // A x p
    arma::mat SR;                            // A x p
    arma::mat SST;                           // 1 x 1
    arma::mat SSR;                           // 1 x 1
    arma::mat SSE;                           // 1 x 1
    arma::mat RMSEF;                         // 1 x 1
    arma::mat R2;                            // 1 x 1
};

} // namespace PLS1
} // namespace VLT
