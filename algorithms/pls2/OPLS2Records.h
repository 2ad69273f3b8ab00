#pragma once
// Result records of the orthogonal PLS (OPLS) and OPLS-DA routines of the
// multi-response library. They model one response (one label column for the
// discriminant form), so m = 1 throughout. Plain value types; member names
// and order are part of the interface, as for the other records here.
//
// n samples, p variables, A orthogonal components, K = A + 1 models: model
// k removes k orthogonal components and fits one predictive component.
// Per-model tables hold model k in row, column, element or slice k; the
// orthogonal block (Wortho ... R2Yortho) holds component i + 1 at i, and
// CovTX / CorrTX hold model a + 1 in row a. Members marked "empty" are kept
// for the layout and never filled.

#include "PLS2Records.h"
#include "opls/OPLSRecords.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// OPLS model without cross-validation (also the model of every fold).
struct OPLS2_NoCV
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    arma::mat xCent;                 // 1 x p  centre subtracted from the weighted X
    arma::mat xScale;                // 1 x p
    arma::mat xWeights;              // 1 x p
    arma::mat yCent;                 // 1 x 1  mean of the weighted y
    arma::mat yWeights;              // 1 x 1
    arma::mat Bortho;                // p x 1  WstarOrtho Qortho
    arma::mat Wortho;                // A x p
    arma::mat WstarOrtho;            // p x A  Wo (Po' Wo)^-1
    arma::mat Tortho;                // n x A
    arma::mat Portho;                // A x p
    arma::mat Uortho;                // n x A
    arma::mat Qortho;                // A x 1
    arma::mat R2Xortho;              // A x 1  cumulative percent of SS(X)
    arma::mat R2Yortho;              // A x 1  cumulative percent of SS(y) about zero
    arma::mat A;                     // 1 x 1
    int reservedInt = 0;             // not used
    arma::mat xScores;               // n x K
    arma::mat xLoadings;             // K x p
    arma::mat yScores;               // n x K
    arma::mat yLoadings;             // K x 1
    arma::mat LoadingWeights;        // K x p
    arma::mat QResidualLimits;       // empty
    arma::mat HotellingT2;           // n x K
    arma::mat HotellingT2Limits;     // 6 x K
    arma::mat HotellingT2Ellipse;    // 6 x K
    arma::mat BetaCoefficientsWeighted; // empty
    arma::mat BetaCoefficientsRaw;      // empty
    arma::mat SampleLeverage;        // n x K
    arma::mat VariableLeverage;      // K x p
    arma::mat XCorrelationLoadings;  // empty
    arma::mat YCorrelationLoadings;  // empty
    arma::mat SquareSums;            // empty
    arma::mat Rotation;              // empty
    arma::vec vEigVal;               // K  score scale of each predictive component
    arma::field<arma::mat> xResiduals; // K of n x p
    arma::mat xTotalResiduals;       // K x 1
    arma::mat xVariableResiduals;    // K x p
    arma::mat xSampleResiduals;      // n x K
    arma::mat xDModX;                // n x K
    arma::mat xSample_Q_Residuals;   // n x K
    arma::mat fTestResiduals;        // empty
    arma::cube yResiduals;           // n x 1 x K  weighted scale
    arma::mat yTotalResiduals;       // K x 1
    arma::mat yVariableResiduals;    // K x 1
    arma::mat ySampleResiduals;      // n x K
    arma::mat yDModY;                // n x K
    arma::cube YPredicted;           // n x 1 x K  caller's units
    arma::cube YPredictedError;      // n x 1 x K  measured minus predicted
    arma::cube StudentizedResiduals; // n x 1 x K
    arma::cube StandardError;        // empty
    arma::mat MultipleCorrelationCalibration; // empty
    arma::mat RMSE_Calibration;      // K x 1
    arma::mat explained_X_TotalVariance;    // K x 1 percent, k >= 1 against model 0's data
    arma::mat explained_X_VariableVariance; // K x p
    arma::mat explained_X_SampleVariance;   // n x K
    arma::mat explained_Y_TotalVariance;    // K x 1
    arma::mat explained_Y_VariableVariance; // K x 1
    arma::mat explained_Y_SampleVariance;   // n x K
    arma::cube PredictionDiagnostics; // empty
    arma::mat critical_F_Test;       // empty
    arma::mat RegressionCoefficients; // empty
    arma::mat R2X;                   // K x 1
    arma::mat R2Y;                   // K x 1
    arma::mat X_pretreat;            // empty
    arma::mat y_pretreat;            // empty
    arma::cube regcoef_pretreat;     // 1 x p x K
    arma::cube regcoef_original_all; // 1 x (p + 1) x K  units of the filtered X, intercept last
    arma::cube regcoef_original;     // 1 x (p + 1) x K
    arma::mat VIP;                   // K x p
    arma::mat Wstar;                 // K x p
    arma::mat YPredictedFinal;       // n x K
    arma::mat YPredictedErrorFinal;  // n x K  predicted minus measured
    arma::cube tpscores;             // n x 1 x K
    arma::cube tploadings;           // p x 1 x K
    arma::mat SR;                    // K x p
    arma::mat SST;                   // K x 1
    arma::mat SSR;                   // K x 1
    arma::mat SSE;                   // K x 1
    arma::mat RMSEF;                 // K x 1
    arma::mat R2;                    // K x 1
    arma::mat CovTX;                 // A x p
    arma::mat CorrTX;                // A x p
};

// Cross-validated OPLS model. Calibration members as in OPLS2_NoCV for the
// model on all samples, except that WstarOrtho holds one row per component
// and the explained variances of model k are those of its own filtered X.
struct OPLS2_Model
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int CVType = 0;
    int KFold = 0;
    int StartSample = 0;
    arma::Col<arma::uword> cvIndex;
    int MaxPC = 0;                   // A
    int Algorithm = 0;               // the algorithm passed
    arma::mat xCent;
    arma::mat xScale;
    arma::mat xWeights;
    arma::mat yCent;
    arma::mat yWeights;
    arma::mat Bortho;
    arma::mat Wortho;
    arma::mat WstarOrtho;            // A x p
    arma::mat Tortho;
    arma::mat TorthoValidation;      // n x A
    arma::mat Portho;
    arma::mat Uortho;
    arma::mat Qortho;
    arma::mat R2Xortho;
    arma::mat R2Yortho;
    arma::mat A;
    arma::mat xScores;
    arma::mat xLoadings;
    arma::mat yScores;
    arma::mat yLoadings;
    arma::mat LoadingWeights;
    arma::mat QResidualLimits;
    arma::mat HotellingT2;
    arma::mat HotellingT2Limits;
    arma::mat HotellingT2Ellipse;
    arma::mat HotellingT2Validation; // n x K
    arma::mat BetaCoefficientsWeighted;
    arma::mat BetaCoefficientsRaw;
    arma::mat SampleLeverage;
    arma::mat VariableLeverage;
    arma::mat XCorrelationLoadings;
    arma::mat YCorrelationLoadings;
    arma::mat SquareSums;
    arma::mat Rotation;
    arma::vec vEigVal;
    arma::mat xScoresValidation;     // n x K
    arma::mat xSampleLeverageValidation; // n x K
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
    arma::cube YPredicted;
    arma::cube YPredictedError;
    arma::cube YPredictedValidation;      // n x 1 x K  caller's units
    arma::cube YPredictedErrorValidation; // n x 1 x K  measured minus predicted
    arma::cube StudentizedResiduals;
    arma::cube StudentizedResidualsValidation;
    arma::cube StandardError;
    arma::mat MultipleCorrelationCalibration;
    arma::mat MultipleCorrelationValidation;
    arma::mat RMSE_Calibration;
    arma::mat RMSE_Validation;       // K x 1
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
    // K x 12 x 1: columns 2..8 PRESS, RMSECV, bias, SECV, slope, offset,
    // correlation of the cross-validated predictions; the others zero.
    arma::cube PredictionDiagnostics;
    arma::mat critical_F_Test;
    arma::mat RegressionCoefficients;
    arma::mat R2X;
    arma::mat R2Y;
    arma::mat Q2X;                   // K x 1 zeros
    arma::mat Q2Y;                   // K x 1 fraction
    arma::mat Q2Y_max;               // 1 x 1
    arma::Mat<arma::uword> optLV;    // 1 x 1  model with the largest Q2Y (1 when it is model 0)
    arma::mat X_pretreat;
    arma::mat y_pretreat;
    arma::cube regcoef_pretreat;
    arma::cube regcoef_original_all;
    arma::cube regcoef_original;
    arma::mat VIP;
    arma::mat Wstar;
    arma::cube tpscores;
    arma::cube tploadings;
    arma::mat SR;
    arma::mat SST;
    arma::mat SSR;
    arma::mat SSE;
    arma::mat RMSEF;
    arma::mat R2;
    arma::mat CovTX;
    arma::mat CorrTX;
};

// An OPLS model applied to n new samples with c orthogonal components
// (c + 1 models), with their measured responses.
struct OPLS2_Validation
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int nPC = 0;
    int Algorithm = 0;
    arma::mat Tortho;                // n x c
    arma::mat R2Xortho;              // empty
    arma::mat R2Yortho;              // empty
    arma::mat xScores;               // n x (c + 1)
    arma::mat HotellingT2;
    arma::mat SampleLeverage;
    arma::field<arma::mat> xResiduals;
    arma::mat xTotalResiduals;
    arma::mat xVariableResiduals;
    arma::mat xSampleResiduals;
    arma::mat xDModX;
    arma::mat xSample_Q_Residuals;
    arma::mat fTestResiduals;        // empty
    arma::cube yResiduals;           // n x 1 x (c + 1)  weighted scale
    arma::mat yTotalResiduals;
    arma::mat yVariableResiduals;
    arma::mat ySampleResiduals;
    arma::mat yDModY;
    arma::cube YPredicted;           // caller's units
    arma::cube YPredictedError;      // measured minus predicted
    arma::cube StandardError;        // empty
    arma::mat RMSE;                  // (c + 1) x 1
    arma::mat explained_X_TotalVariance;
    arma::mat explained_X_VariableVariance;
    arma::mat explained_X_SampleVariance;
    arma::mat explained_Y_TotalVariance;
    arma::mat explained_Y_VariableVariance;
    arma::mat explained_Y_SampleVariance;
    arma::mat Q2X;                   // = explained_X_TotalVariance
    arma::mat Q2Y;                   // percent
    arma::cube PredictionDiagnostics; // empty
};

// The same layout as the single-response prediction record.
using OPLS2_Prediction = PLS1::OPLS1_Prediction;

// OPLS-DA model without cross-validation (also the model of every fold).
// The response side is the label column: fitted values, loadings and
// residuals are in the units of the class codes.
struct OPLS2_LDA_NoCV
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    arma::mat A;                     // 1 x 1
    int reservedInt = 0;
    arma::mat Bortho;
    arma::mat Wortho;
    arma::mat WstarOrtho;            // p x A
    arma::mat Tortho;
    arma::mat Portho;
    arma::mat Uortho;
    arma::mat Qortho;
    arma::mat R2Xortho;
    arma::mat R2Yortho;
    arma::mat xCent;
    arma::mat xScale;
    arma::mat xWeights;
    arma::mat xScores;
    arma::mat xLoadings;
    arma::mat yCent;                 // 1 x 1  mean of the labels
    arma::mat yScores;
    arma::mat yLoadings;
    arma::mat LoadingWeights;
    arma::mat QResidualLimits;       // empty
    arma::mat HotellingT2;
    arma::mat HotellingT2Limits;
    arma::mat HotellingT2Ellipse;
    arma::mat BetaCoefficientsWeighted; // empty
    arma::mat BetaCoefficientsRaw;      // empty
    arma::mat SampleLeverage;
    arma::mat VariableLeverage;
    arma::mat XCorrelationLoadings;  // empty
    arma::mat YCorrelationLoadings;  // empty
    arma::mat SquareSums;            // empty
    arma::mat Rotation;              // empty
    arma::vec vEigVal;
    arma::field<arma::mat> xResiduals;
    arma::mat xTotalResiduals;
    arma::mat xVariableResiduals;
    arma::mat xSampleResiduals;
    arma::mat xDModX;
    arma::mat xSample_Q_Residuals;
    arma::mat fTestResiduals;        // empty
    arma::cube yResiduals;
    arma::mat yTotalResiduals;
    arma::mat yVariableResiduals;
    arma::mat ySampleResiduals;
    arma::mat yDModY;
    arma::cube YPredicted;
    arma::cube YPredictedError;
    arma::mat YPredictedClass;       // not filled
    arma::cube StudentizedResiduals;
    arma::cube StandardError;        // empty
    arma::mat explained_X_TotalVariance;
    arma::mat explained_X_VariableVariance;
    arma::mat explained_X_SampleVariance;
    arma::mat explained_Y_TotalVariance;
    arma::mat explained_Y_VariableVariance;
    arma::mat explained_Y_SampleVariance;
    arma::mat PredictionDiagnostics; // empty
    arma::mat critical_F_Test;       // empty
    arma::mat optLV;                 // not filled
    arma::mat scale_para;            // empty
    arma::mat yreal;                 // empty
    arma::cube RegressionCoefficients; // empty
    arma::mat regcoef_pretreat;      // K x p
    arma::mat regcoef_lda_origin;    // K x (p + 1)  unweighted X, intercept last
    arma::mat coef_lda_pc;           // empty
    arma::mat coef_lda_const;        // empty
    arma::mat tpScores;              // n x K
    arma::mat tpLoadings;            // p x K
    arma::mat t_LDA_tpt;             // not filled
    arma::mat w_LDA_tpw;             // not filled
    arma::mat p_LDA_tpp;             // not filled
    arma::mat Wstar;                 // K x p
    arma::mat regcoef_lda_full;      // (p + 1) x K
    arma::mat error;                 // K x 1
    arma::mat sensitivity;           // K x 1  of the larger code
    arma::mat specificity;           // K x 1
    arma::mat AUC;                   // K x 1
    arma::mat CovTX;
    arma::mat CorrTX;
};

// Cross-validated OPLS-DA model.
struct OPLS2_LDA
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int CVType = 0;
    int KFold = 0;
    int StartSample = 0;
    arma::Col<arma::uword> cvIndex;
    int MaxPC = 0;
    int Algorithm = 0;
    arma::mat Bortho;
    arma::mat Wortho;
    arma::mat WstarOrtho;            // A x p
    arma::mat Tortho;
    arma::mat TorthoValidation;
    arma::mat Portho;
    arma::mat Uortho;
    arma::mat Qortho;
    arma::mat R2Xortho;
    arma::mat R2Yortho;
    arma::mat xCent;
    arma::mat xScale;
    arma::mat xWeights;
    arma::mat xScores;
    arma::mat xLoadings;
    arma::mat yCent;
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
    arma::cube YPredicted;
    arma::cube YPredictedError;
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
    // K x 9 x 1: columns 4..8 bias, SECV, slope, offset, correlation of the
    // cross-validated values against the labels; the others zero.
    arma::cube PredictionDiagnostics;
    arma::mat critical_F_Test;
    arma::mat RegressionCoefficients;
    arma::mat R2X;
    arma::mat R2Y;
    arma::mat Q2X;                   // zeros
    arma::mat Q2Y;                   // fraction
    arma::mat Q2Y_max;
    arma::Mat<arma::uword> optLV;    // 1 x 1  first lowest cross-validated error (1 when model 0)
    arma::mat yreal;                 // n x 1  labels as passed in
    arma::mat coef_lda_pc;           // empty
    arma::mat lda_extra;             // empty
    arma::cube regcoef_pretreat;     // 1 x p x K
    arma::mat VIP;
    arma::mat Wstar;
    arma::mat tpScores;              // n x K
    arma::mat tpLoadings;            // p x K
    arma::mat t_LDA_tpt;             // not filled
    arma::mat w_LDA_tpw;             // not filled
    arma::mat p_LDA_tpp;             // not filled
    arma::mat SR;
    arma::mat regcoef_lda_origin;    // (p + 1) x K  unweighted X, intercept last
    arma::mat error;                 // K x 1
    arma::mat sensitivity;           // K x 1  of the larger code
    arma::mat specificity;
    arma::mat AUC;
    arma::mat errorValidation;       // K x 1
    arma::mat errorValidation_min;   // 1 x 1
    arma::mat sensitivityValidation;
    arma::mat specificityValidation;
    arma::mat AUCValidation;
    arma::mat CovTX;
    arma::mat CorrTX;
};

// An OPLS-DA model applied to new samples with their known labels.
struct OPLS2_LDA_Validation
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int nPC = 0;
    int Algorithm = 0;
    arma::mat Tortho;
    arma::mat xScores;
    arma::mat HotellingT2;
    arma::mat HotellingT2Limits;     // empty
    arma::mat HotellingT2Ellipse;    // empty
    arma::mat SampleLeverage;
    arma::field<arma::mat> xResiduals;
    arma::mat xTotalResiduals;
    arma::mat xVariableResiduals;
    arma::mat xSampleResiduals;
    arma::mat xDModX;
    arma::mat xSample_Q_Residuals;
    arma::mat fTestResiduals;        // empty
    arma::cube yResiduals;
    arma::mat yTotalResiduals;
    arma::mat yVariableResiduals;
    arma::mat ySampleResiduals;
    arma::mat yDModY;
    arma::cube YPredicted;           // continuous class codes
    arma::cube YPredictedError;      // labels minus YPredicted
    arma::mat explained_X_TotalVariance;
    arma::mat explained_X_VariableVariance;
    arma::mat explained_X_SampleVariance;
    arma::mat explained_Y_TotalVariance;
    arma::mat explained_Y_VariableVariance;
    arma::mat explained_Y_SampleVariance;
    arma::mat error;                 // fraction misclassified
    arma::mat sensitivity;
    arma::mat specificity;
    arma::mat AUC;
    arma::mat Q2X;
    arma::mat Q2Y;                   // percent
    arma::cube PredictionDiagnostics; // empty
};

// An OPLS-DA model applied to new samples: the layout of OPLS2_Prediction
// with other names in slots two to five.
struct OPLS2_LDA_Prediction
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int nPC = 0;
    int Algorithm = 0;
    arma::mat Tortho;
    arma::mat xScores;
    arma::mat HotellingT2;
    arma::mat HotellingT2Limits;     // empty
    arma::mat HotellingT2Ellipse;    // empty
    arma::mat SampleLeverage;
    arma::field<arma::mat> xResiduals;
    arma::mat xTotalResiduals;
    arma::mat xVariableResiduals;
    arma::mat xSampleResiduals;
    arma::mat xDModX;
    arma::mat xSample_Q_Residuals;
    arma::mat fTestResiduals;        // empty
    arma::cube YPredicted;
    arma::mat explained_X_TotalVariance;
    arma::mat explained_X_VariableVariance;
    arma::mat explained_X_SampleVariance;
    arma::mat Q2X;
};
static_assert(sizeof(OPLS2_LDA_Prediction) == sizeof(OPLS2_Prediction),
              "the two OPLS prediction records share one layout");

// Two-class cross-validation statistics of OPLS-DA: the layout of
// PLS2_LDA_CV under its own name.
struct OPLS2_LDA_CV : PLS2_LDA_CV
{
};

// The OPLS S-plot: the layout of the single-response S-plot record.
struct OPLS2_S_PLOT : PLS1::OPLS1_S_PLOT
{
};

} // namespace PLS2
} // namespace VLT
