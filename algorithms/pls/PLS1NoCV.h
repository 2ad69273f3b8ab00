#pragma once
// Result record of a single-response PLS fit without cross-validation.

#include <armadillo>

namespace VLT {
namespace PLS1 {

// n samples, p variables, A = MaxPC components. Tables with A entries along
// their component axis hold the value for a components at a - 1; tables with
// A + 1 entries hold at a the value after a components (0: before any).
// Loadings, weights and coefficients are stored one row per component.
// The fields without a producer are kept empty so the record lines up with
// the cross-validated model record, whose field names are the file keys.
struct PLS1_NoCV
{
    int CenterMethod = 0;       // VLT::CDataPretreat::CenterMethod of the fit
    int ScaleMethod = 0;        // VLT::CDataPretreat::ScaleMethod of the fit
    int MaxPC = 0;              // components computed: min(n - 1, p - 1, requested)
    int Algorithm = 0;          // VLT::PLS1::PLS_Algorithm, recorded only

    arma::mat xCent;            // 1 x p  centre subtracted from the weighted X
    arma::mat xScale;           // 1 x p  scaling divisors (ones when unscaled)
    arma::mat xWeights;         // 1 x p  variable weights of the fit
    arma::mat yCent;            // 1 x 1  mean of the weighted y
    arma::mat yWeights;         // 1 x 1  response weight of the fit
    arma::mat xScores;          // n x A  T
    arma::mat xLoadings;        // A x p  P'
    arma::mat yScores;          // n x A  U
    arma::mat yLoadings;        // A x 1  Q
    arma::mat LoadingWeights;   // A x p  W'
    arma::mat QResidualLimits;  // empty
    arma::mat HotellingT2;      // n x A
    arma::mat HotellingT2Limits;   // 6 x A  levels 0.999 0.995 0.99 0.95 0.9 0.75
    arma::mat HotellingT2Ellipse;  // 6 x A  semi-axes of the two-component ellipse
    arma::mat BetaCoefficientsWeighted; // empty
    arma::mat BetaCoefficientsRaw;      // empty
    arma::mat SampleLeverage;   // n x A
    arma::mat VariableLeverage; // A x p  cumulative squared loading weights
    arma::mat XCorrelationLoadings; // empty
    arma::mat YCorrelationLoadings; // empty
    arma::mat SquareSums;       // empty
    arma::mat Rotation;         // empty
    arma::vec vEigVal;          // A      sqrt(var(t_k) * dof)
    arma::field<arma::mat> xResiduals; // A + 1 matrices n x p, only while gCalculate_x_residual is set
    arma::mat xTotalResiduals;     // (A + 1) x 1
    arma::mat xVariableResiduals;  // (A + 1) x p
    arma::mat xSampleResiduals;    // n x (A + 1)
    arma::mat xDModX;              // n x (A + 1)
    arma::mat xSample_Q_Residuals; // n x (A + 1)
    arma::mat fTestResiduals;      // empty
    arma::cube yResiduals;         // n x 1 x (A + 1)
    arma::mat yTotalResiduals;     // (A + 1) x 1
    arma::mat yVariableResiduals;  // (A + 1) x 1
    arma::mat ySampleResiduals;    // n x (A + 1)
    arma::mat yDModY;              // n x (A + 1)
    arma::cube YPredicted;         // n x 1 x A  raw-data units
    arma::cube YPredictedError;    // n x 1 x A  measured minus predicted
    arma::cube StudentizedResiduals; // n x 1 x A
    arma::cube StandardError;      // empty
    arma::mat MultipleCorrelationCalibration; // empty
    arma::mat RMSE_Calibration;    // A x 1
    arma::mat explained_X_TotalVariance;    // (A + 1) x 1, percent
    arma::mat explained_X_VariableVariance; // (A + 1) x p
    arma::mat explained_X_SampleVariance;   // n x (A + 1)
    arma::mat explained_Y_TotalVariance;    // (A + 1) x 1
    arma::mat explained_Y_VariableVariance; // (A + 1) x 1
    arma::mat explained_Y_SampleVariance;   // n x (A + 1)
    arma::mat PredictionDiagnostics;  // empty
    arma::mat critical_F_Test;        // empty
    arma::mat RegressionCoefficients; // empty
    arma::mat R2X;                 // A x 1  cumulative fraction, kernel output
    arma::mat R2Y;                 // A x 1
    arma::mat X_pretreat;          // n x p  weighted, centred, scaled X
    arma::mat y_pretreat;          // n x 1  weighted, centred y
    arma::mat regcoef_pretreat;    // A x p  B'
    arma::mat regcoef_original_all; // A x (p + 1)  raw-data units, intercept last
    arma::mat regcoef_original;    // 1 x (p + 1)  all A components
    arma::mat VIP;                 // A x p
    arma::mat Wstar;               // A x p  (W (P'W)^-1)'
    arma::mat yFitted;             // n x 1  all A components, raw-data units
    arma::mat yFittedError;        // n x 1  measured minus fitted
    arma::mat tpscores;            // n x A
    arma::mat tploadings;          // A x p
    arma::mat SR;                  // A x p  selectivity ratio
    arma::mat SST;                 // 1 x 1
    arma::mat SSR;                 // 1 x 1
    arma::mat SSE;                 // 1 x 1
    arma::mat RMSEF;               // 1 x 1
    arma::mat R2;                  // 1 x 1
};

} // namespace PLS1
} // namespace VLT
