#pragma once
// Result records of the single-response OPLS fits, of their application to
// new samples and of the S-plot. Field names are the keys under which the
// project file stores them; fields are in their stored order.

#include <armadillo>

namespace VLT {
namespace PLS1 {

// n samples, p variables, A orthogonal components. Stage k (k = 0..A) is the
// model that removes k orthogonal components and then fits one predictive
// PLS component: per-stage tables hold one row, column, slice or element per
// stage. The orthogonal block (Wortho ... R2Yortho, CovTX, CorrTX) holds one
// entry per orthogonal component. Fields marked "empty" are never filled.
struct OPLS1_NoCV
{
    int CenterMethod = 0;          // VLT::CDataPretreat::CenterMethod of the fit
    int ScaleMethod = 0;           // VLT::CDataPretreat::ScaleMethod of the fit
    arma::mat xCent;               // 1 x p  centre subtracted from the weighted X (zeros for none)
    arma::mat xScale;              // 1 x p  scaling divisors
    arma::mat xWeights;            // 1 x p
    arma::mat yCent;               // 1 x 1  mean of the weighted y
    arma::mat yWeights;            // 1 x 1
    arma::mat Bortho;              // p x 1  WstarOrtho Qortho
    arma::mat Wortho;              // A x p  orthogonal weights
    arma::mat WstarOrtho;          // p x A  Wo (Po' Wo)^-1
    arma::mat Tortho;              // n x A  orthogonal scores
    arma::mat Portho;              // A x p  orthogonal loadings
    arma::mat Uortho;              // n x A  y scores of the step that produced each component
    arma::mat Qortho;              // A x 1  y loadings of the orthogonal scores
    arma::mat R2Xortho;            // A x 1  cumulative percent of SS(X)
    arma::mat R2Yortho;            // A x 1  cumulative percent of SS(y) about zero
    arma::mat A;                   // 1 x 1  number of orthogonal components
    int Algorithm = 0;             // VLT::PLS1::PLS_Algorithm passed to the fit
    arma::mat xScores;             // n x (A + 1)
    arma::mat xLoadings;           // (A + 1) x p
    arma::mat yScores;             // n x (A + 1)
    arma::mat yLoadings;           // (A + 1) x 1
    arma::mat LoadingWeights;      // (A + 1) x p
    arma::mat QResidualLimits;     // empty
    arma::mat HotellingT2;         // n x (A + 1)
    arma::mat HotellingT2Limits;   // 6 x (A + 1)
    arma::mat HotellingT2Ellipse;  // 6 x (A + 1)
    arma::mat BetaCoefficientsWeighted; // empty
    arma::mat BetaCoefficientsRaw;      // empty
    arma::mat SampleLeverage;      // n x (A + 1)
    arma::mat VariableLeverage;    // (A + 1) x p
    arma::mat XCorrelationLoadings; // empty
    arma::mat YCorrelationLoadings; // empty
    arma::mat SquareSums;          // empty
    arma::mat Rotation;            // empty
    arma::vec vEigVal;             // A + 1  score scale of the predictive component
    arma::field<arma::mat> xResiduals; // A + 1 of n x p, only while gCalculate_x_residual is set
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
    arma::cube YPredicted;         // n x 1 x (A + 1)  weighted response units
    arma::cube YPredictedError;    // n x 1 x (A + 1)
    arma::cube StudentizedResiduals; // n x 1 x (A + 1)
    arma::cube StandardError;      // empty
    arma::mat MultipleCorrelationCalibration; // empty
    arma::mat RMSE_Calibration;    // (A + 1) x 1
    arma::mat explained_X_TotalVariance;    // (A + 1) x 1, percent of stage 0's pretreated X
    arma::mat explained_X_VariableVariance; // (A + 1) x p
    arma::mat explained_X_SampleVariance;   // n x (A + 1)
    arma::mat explained_Y_TotalVariance;    // (A + 1) x 1
    arma::mat explained_Y_VariableVariance; // (A + 1) x 1
    arma::mat explained_Y_SampleVariance;   // n x (A + 1)
    arma::mat PredictionDiagnostics;  // empty
    arma::mat critical_F_Test;        // empty
    arma::mat RegressionCoefficients; // empty
    arma::mat R2X;                 // (A + 1) x 1
    arma::mat R2Y;                 // (A + 1) x 1
    arma::mat X_pretreat;          // empty
    arma::mat y_pretreat;          // empty
    arma::mat regcoef_pretreat;    // (A + 1) x p
    arma::mat regcoef_original_all; // (A + 1) x (p + 1)  units of the filtered X, intercept last
    arma::mat regcoef_original;    // (A + 1) x (p + 1)
    arma::mat VIP;                 // (A + 1) x p
    arma::mat Wstar;               // (A + 1) x p
    arma::mat yFitted;             // n x (A + 1)
    arma::mat yFittedError;        // n x (A + 1)
    arma::mat tpscores;            // n x (A + 1)
    arma::mat tploadings;          // p x (A + 1)  one column per stage
    arma::mat SR;                  // (A + 1) x p
    arma::mat SST;                 // (A + 1) x 1
    arma::mat SSR;                 // (A + 1) x 1
    arma::mat SSE;                 // (A + 1) x 1
    arma::mat RMSEF;               // (A + 1) x 1
    arma::mat R2;                  // (A + 1) x 1
    arma::mat CovTX;               // A x p  covariance of stage a + 1's score with the pretreated variables
    arma::mat CorrTX;              // A x p  the same as correlations
};

// The cross-validated OPLS model. Calibration fields as in OPLS1_NoCV for the
// fit on all samples, except that the explained variances of each stage are
// those of its own filtered X and that WstarOrtho and tploadings hold one row
// per component or stage. Fields ending in "Validation", and Q2Y, Q2Y_max,
// optLV, RMSE_Validation and PredictionDiagnostics, describe every sample
// through the fold model fitted without it. Q2Y(k) = 1 - PRESS(k) / SS(y)
// about its mean.
struct OPLS1_Model
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int CVType = 0;                // stored only
    int KFold = 0;                 // stored only
    int StartSample = 0;           // stored only
    arma::Col<unsigned int> cvIndex;  // n  fold label of every sample
    int MaxPC = 0;                 // A
    int Algorithm = 0;             // the algorithm passed, recorded only
    arma::mat xCent;               // 1 x p
    arma::mat xScale;              // 1 x p
    arma::mat xWeights;            // 1 x p
    arma::mat yCent;               // 1 x 1
    arma::mat yWeights;            // 1 x 1
    arma::mat Bortho;              // p x 1
    arma::mat Wortho;              // A x p
    arma::mat WstarOrtho;          // A x p  one row per component
    arma::mat Tortho;              // n x A
    arma::mat TorthoValidation;    // n x A
    arma::mat Portho;              // A x p
    arma::mat Uortho;              // n x A
    arma::mat Qortho;              // A x 1
    arma::mat R2Xortho;            // A x 1
    arma::mat R2Yortho;            // A x 1
    arma::mat A;                   // 1 x 1
    arma::mat xScores;             // n x (A + 1)
    arma::mat xLoadings;           // (A + 1) x p
    arma::mat yScores;             // n x (A + 1)
    arma::mat yLoadings;           // (A + 1) x 1
    arma::mat LoadingWeights;      // (A + 1) x p
    arma::mat QResidualLimits;     // empty
    arma::mat HotellingT2;         // n x (A + 1)
    arma::mat HotellingT2Limits;   // 6 x (A + 1)
    arma::mat HotellingT2Ellipse;  // 6 x (A + 1)
    arma::mat HotellingT2Validation; // n x (A + 1)
    arma::mat BetaCoefficientsWeighted; // empty
    arma::mat BetaCoefficientsRaw;      // empty
    arma::mat SampleLeverage;      // n x (A + 1)
    arma::mat VariableLeverage;    // (A + 1) x p
    arma::mat XCorrelationLoadings; // empty
    arma::mat YCorrelationLoadings; // empty
    arma::mat SquareSums;          // empty
    arma::mat Rotation;            // empty
    arma::vec vEigVal;             // A + 1
    arma::mat xScoresValidation;   // n x (A + 1)
    arma::mat xSampleLeverageValidation; // n x (A + 1)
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
    arma::cube YPredicted;                   // n x 1 x (A + 1)
    arma::cube YPredictedError;              // n x 1 x (A + 1)
    arma::cube YPredictedValidation;         // n x 1 x (A + 1)  weighted response units
    arma::cube YPredictedErrorValidation;    // n x 1 x (A + 1)  measured minus cross-validated
    arma::cube StudentizedResiduals;         // n x 1 x (A + 1)
    arma::cube StudentizedResidualsValidation; // n x 1 x (A + 1)
    arma::cube StandardError;                // empty
    arma::mat MultipleCorrelationCalibration; // empty
    arma::mat MultipleCorrelationValidation;  // empty
    arma::mat RMSE_Calibration;              // (A + 1) x 1
    arma::mat RMSE_Validation;               // (A + 1) x 1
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
    // (A + 1) x 12 per stage: R2Y, Q2Y, RMSEC, RMSECV, SEC, SECV, PRESS,
    // RPD, bias, slope, offset, correlation (against the weighted response).
    arma::mat PredictionDiagnostics;
    arma::mat critical_F_Test;               // empty
    arma::mat RegressionCoefficients;        // empty
    arma::mat R2X;                           // (A + 1) x 1
    arma::mat R2Y;                           // (A + 1) x 1
    arma::mat Q2X;                           // (A + 1) x 1  zeros
    arma::mat Q2Y;                           // (A + 1) x 1
    arma::mat Q2Y_max;                       // 1 x 1
    arma::Mat<unsigned int> optLV;           // 1 x 1  first stage with the largest Q2Y, at least 1
    arma::mat X_pretreat;                    // empty
    arma::mat y_pretreat;                    // empty
    arma::mat regcoef_pretreat;              // (A + 1) x p
    arma::mat regcoef_original_all;          // (A + 1) x (p + 1)
    arma::mat regcoef_original;              // (A + 1) x (p + 1)
    arma::mat VIP;                           // (A + 1) x p
    arma::mat Wstar;                         // (A + 1) x p
    arma::mat tpscores;                      // n x (A + 1)
    arma::mat tploadings;                    // (A + 1) x p
    arma::mat SR;                            // (A + 1) x p
    arma::mat SST;                           // (A + 1) x 1
    arma::mat SSR;                           // (A + 1) x 1
    arma::mat SSE;                           // (A + 1) x 1
    arma::mat RMSEF;                         // (A + 1) x 1
    arma::mat R2;                            // (A + 1) x 1
    arma::mat CovTX;                         // A x p
    arma::mat CorrTX;                        // A x p
};

// Covariance and correlation of one score vector with every variable, and the
// orthogonal block of the model behind it. Members tpScores ... p_LDA_tpp
// belong to the discriminant form.
struct OPLS1_S_PLOT
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    arma::mat Bortho;
    arma::mat Wortho;
    arma::mat WstarOrtho;
    arma::mat Tortho;
    arma::mat Portho;
    arma::mat Qortho;
    arma::mat R2Xortho;
    arma::mat R2Yortho;
    arma::mat A;
    arma::mat Uortho;
    arma::mat tpScores;
    arma::mat tpLoadings;
    arma::mat SR;
    arma::mat coef_lda_pc;
    arma::mat ldaSpare;
    arma::mat yreal;
    arma::mat sPlotSpare;
    arma::mat error;
    arma::mat sensitivity;
    arma::mat specificity;
    arma::mat AUC;
    arma::mat t_LDA_tpt;
    arma::mat w_LDA_tpw;
    arma::mat p_LDA_tpp;
    arma::vec covScoreX;    // p  covariance (divisor n - 1) of the score with each variable
    arma::vec corrScoreX;   // p  the same as correlations
    arma::vec stdScore;     // p  standard deviation of the score, in every element
    arma::vec stdX;         // p  standard deviation of each variable
};

// A cross-validated OPLS model applied to n new samples with c orthogonal
// components: stage j = 0..c as in the model, m = c + 1 stages.
struct OPLS1_Prediction
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int nPC = 0;                   // c
    int Algorithm = 0;
    arma::mat Tortho;              // n x c
    arma::mat R2Xortho;            // empty
    arma::mat R2Yortho;            // empty
    arma::mat xScores;             // n x m
    arma::mat HotellingT2;         // n x m
    arma::mat SampleLeverage;      // n x m
    arma::field<arma::mat> xResiduals; // m of n x p, only while gCalculate_x_residual is set
    arma::mat xTotalResiduals;     // m x 1
    arma::mat xVariableResiduals;  // m x p
    arma::mat xSampleResiduals;    // n x m
    arma::mat xDModX;              // n x m
    arma::mat xSample_Q_Residuals; // n x m
    arma::mat fTestResiduals;      // empty
    arma::cube YPredicted;         // n x 1 x m
    arma::mat explained_X_TotalVariance;    // m x 1, percent of the new samples' pretreated X
    arma::mat explained_X_VariableVariance; // m x p
    arma::mat explained_X_SampleVariance;   // n x m
    arma::mat Q2X;                 // m x 1  = explained_X_TotalVariance
};

// As OPLS1_Prediction, with the measured responses of the new samples.
struct OPLS1_Validation
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int nPC = 0;
    int Algorithm = 0;
    arma::mat Tortho;              // n x c
    arma::mat R2Xortho;            // empty
    arma::mat R2Yortho;            // empty
    arma::mat xScores;             // n x m
    arma::mat HotellingT2;         // n x m
    arma::mat SampleLeverage;      // n x m
    arma::field<arma::mat> xResiduals; // m of n x p, only while gCalculate_x_residual is set
    arma::mat xTotalResiduals;     // m x 1
    arma::mat xVariableResiduals;  // m x p
    arma::mat xSampleResiduals;    // n x m
    arma::mat xDModX;              // n x m
    arma::mat xSample_Q_Residuals; // n x m
    arma::mat fTestResiduals;      // empty
    arma::cube yResiduals;         // n x 1 x m  pretreated y minus t q
    arma::mat yTotalResiduals;     // m x 1
    arma::mat yVariableResiduals;  // m x 1
    arma::mat ySampleResiduals;    // n x m
    arma::mat yDModY;              // n x m  zeros (not computed)
    arma::cube YPredicted;         // n x 1 x m
    arma::cube YPredictedError;    // n x 1 x m  measured minus predicted
    arma::cube StandardError;      // empty
    arma::mat RMSE;                // m x 1
    arma::mat explained_X_TotalVariance;    // m x 1
    arma::mat explained_X_VariableVariance; // m x p
    arma::mat explained_X_SampleVariance;   // n x m
    arma::mat explained_Y_TotalVariance;    // m x 1
    arma::mat explained_Y_VariableVariance; // m x 1
    arma::mat explained_Y_SampleVariance;   // n x m
    arma::mat Q2X;                 // m x 1  = explained_X_TotalVariance
    arma::mat Q2Y;                 // m x 1  1 - PRESS / SS of y about its mean
    // m x 12: model R2Y, Q2Y, model RMSEC, RMSE, model SEC, SEV, PRESS, RPD,
    // bias, slope, offset, correlation.
    arma::mat PredictionDiagnostics;
};

} // namespace PLS1
} // namespace VLT
