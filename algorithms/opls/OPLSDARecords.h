#pragma once
// Result records of two-class OPLS-DA: the fit without and with
// cross-validation, its application to new samples, and the discriminant
// error curve over orthogonal component counts. Field names are the keys
// under which the project file stores them; fields are in their stored order.

#include "pls/PLSDARecords.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// n samples, p variables, A orthogonal components. Stage k (k = 0..A) removes
// k orthogonal components and then fits one predictive PLS-DA component on
// the class codes: per-stage tables hold one row, column, slice or element
// per stage. The orthogonal block (Wortho ... R2Yortho, CovTX, CorrTX) holds
// one entry per orthogonal component. The class coded above the midpoint of
// the distinct codes is the positive class. Fields marked "empty" are never
// filled; "not written" fields keep what the caller's record held.
struct OPLS1_LDA_NoCV
{
    int CenterMethod = 0;          // VLT::CDataPretreat::CenterMethod of the fit
    int ScaleMethod = 0;           // VLT::CDataPretreat::ScaleMethod of the fit
    arma::mat A;                   // 1 x 1  number of orthogonal components
    int Algorithm = 0;             // VLT::PLS1::PLS_Algorithm passed, recorded only
    int nReserved = 0;             // not used
    arma::mat Bortho;              // p x 1  WstarOrtho Qortho
    arma::mat Wortho;              // A x p
    arma::mat WstarOrtho;          // p x A  Wo (Po' Wo)^-1
    arma::mat Tortho;              // n x A
    arma::mat Portho;              // A x p
    arma::mat Uortho;              // n x A
    arma::mat Qortho;              // A x 1
    arma::mat R2Xortho;            // A x 1  cumulative percent of SS(X)
    arma::mat R2Yortho;            // A x 1  cumulative percent of SS(codes) about zero
    arma::mat xCent;               // 1 x p  centre subtracted from the weighted X (zeros for none)
    arma::mat xScale;              // 1 x p
    arma::mat xWeights;            // 1 x p
    arma::mat xScores;             // n x (A + 1)
    arma::mat xLoadings;           // (A + 1) x p
    arma::mat yCent;               // 1 x 1  mean of the codes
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
    arma::vec vEigVal;             // A + 1
    arma::field<arma::mat> xResiduals; // A + 1 of n x p, only while gCalculate_x_residual is set
    arma::mat xTotalResiduals;     // (A + 1) x 1
    arma::mat xVariableResiduals;  // (A + 1) x p
    arma::mat xSampleResiduals;    // n x (A + 1)
    arma::mat xDModX;              // n x (A + 1)
    arma::mat xSample_Q_Residuals; // n x (A + 1)
    arma::mat fTestResiduals;      // empty
    arma::cube yResiduals;         // n x 1 x (A + 1)  centred codes after the predictive component
    arma::mat yTotalResiduals;     // (A + 1) x 1
    arma::mat yVariableResiduals;  // (A + 1) x 1
    arma::mat ySampleResiduals;    // n x (A + 1)
    arma::mat yDModY;              // n x (A + 1)
    arma::cube YPredicted;         // n x 1 x (A + 1)  fitted value in the units of the codes
    arma::cube YPredictedError;    // n x 1 x (A + 1)  code minus fitted value
    arma::cube StudentizedResiduals; // n x 1 x (A + 1)
    arma::cube StandardError;      // empty
    arma::mat explained_X_TotalVariance;    // (A + 1) x 1, percent of stage 0's residual
    arma::mat explained_X_VariableVariance; // (A + 1) x p
    arma::mat explained_X_SampleVariance;   // n x (A + 1)
    arma::mat explained_Y_TotalVariance;    // (A + 1) x 1
    arma::mat explained_Y_VariableVariance; // (A + 1) x 1
    arma::mat explained_Y_SampleVariance;   // n x (A + 1)
    arma::mat PredictionDiagnostics;  // empty
    arma::mat critical_F_Test;        // empty
    arma::mat RegressionCoefficients; // empty
    arma::mat yreal;               // not written
    arma::mat coef_lda_pc;         // empty
    arma::mat ldaSpare;            // empty
    arma::mat regcoef_pretreat;    // (A + 1) x p
    arma::mat VIP;                 // (A + 1) x p
    arma::mat Wstar;               // (A + 1) x p
    arma::mat R2X;                 // (A + 1) x 1
    arma::mat R2Y;                 // (A + 1) x 1
    arma::mat tpScores;            // n x (A + 1)
    arma::mat tpLoadings;          // (A + 1) x p
    arma::mat t_LDA_tpt;           // not written
    arma::mat w_LDA_tpw;           // not written
    arma::mat p_LDA_tpp;           // not written
    arma::mat SR;                  // (A + 1) x p
    arma::mat regcoef_lda_origin;  // (A + 1) x (p + 1)  units of the filtered X, intercept last
    arma::mat error;               // (A + 1) x 1  1 - calibration accuracy
    arma::mat sensitivity;         // (A + 1) x 1
    arma::mat specificity;         // (A + 1) x 1
    arma::mat AUC;                 // (A + 1) x 1
    arma::mat CovTX;               // A x p
    arma::mat CorrTX;              // A x p
};

// The cross-validated OPLS-DA model. Calibration fields as in OPLS1_LDA_NoCV
// for the fit on all samples, except WstarOrtho (one row per component).
// Fields ending in "Validation", and Q2Y, Q2Y_max, optLV,
// errorValidation_min and PredictionDiagnostics, describe every sample
// through the fold model fitted without it.
struct OPLS1_LDA
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int CVType = 0;                // stored only
    int KFold = 0;                 // stored only
    int StartSample = 0;           // stored only
    arma::Col<unsigned int> cvIndex;  // n  fold label of every sample
    int MaxPC = 0;                 // A
    int Algorithm = 0;             // recorded only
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
    arma::mat xCent;               // 1 x p
    arma::mat xScale;              // 1 x p
    arma::mat xWeights;            // 1 x p
    arma::mat xScores;             // n x (A + 1)
    arma::mat xLoadings;           // (A + 1) x p
    arma::mat yCent;               // 1 x 1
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
    arma::cube YPredictedValidation;         // n x 1 x (A + 1)  cross-validated discriminant value
    arma::cube YPredictedErrorValidation;    // n x 1 x (A + 1)  code minus cross-validated value
    arma::cube StudentizedResiduals;         // n x 1 x (A + 1)
    arma::cube StudentizedResidualsValidation; // n x 1 x (A + 1)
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
    // (A + 1) x 10 per stage: R2Y, Q2Y, specificity, specificity(CV), AUC,
    // AUC(CV), error, error(CV), sensitivity, sensitivity(CV).
    arma::mat PredictionDiagnostics;
    arma::mat critical_F_Test;               // empty
    arma::mat RegressionCoefficients;        // empty
    arma::mat R2X;                           // (A + 1) x 1
    arma::mat R2Y;                           // (A + 1) x 1
    arma::mat Q2X;                           // (A + 1) x 1  zeros
    arma::mat Q2Y;                           // (A + 1) x 1  1 - PRESS / SS of the codes about their mean
    arma::mat Q2Y_max;                       // 1 x 1
    arma::Mat<unsigned int> optLV;           // 1 x 1  first stage with the lowest errorValidation, at least 1
    arma::mat yreal;                         // n x 1  codes as passed
    arma::mat coef_lda_pc;                   // empty
    arma::mat ldaSpare;                      // empty, not stored
    arma::mat regcoef_pretreat;              // (A + 1) x p
    arma::mat VIP;                           // (A + 1) x p
    arma::mat Wstar;                         // (A + 1) x p
    arma::mat tpScores;                      // n x (A + 1)
    arma::mat tpLoadings;                    // (A + 1) x p
    arma::mat t_LDA_tpt;                     // empty
    arma::mat w_LDA_tpw;                     // empty
    arma::mat p_LDA_tpp;                     // empty
    arma::mat SR;                            // (A + 1) x p
    arma::mat regcoef_lda_origin;            // (A + 1) x (p + 1)
    arma::mat error;                         // (A + 1) x 1
    arma::mat sensitivity;                   // (A + 1) x 1
    arma::mat specificity;                   // (A + 1) x 1
    arma::mat AUC;                           // (A + 1) x 1
    arma::mat errorValidation;               // (A + 1) x 1  fraction of samples misclassified
    arma::mat errorValidation_min;           // 1 x 1
    arma::mat sensitivityValidation;         // (A + 1) x 1
    arma::mat specificityValidation;         // (A + 1) x 1
    arma::mat AUCValidation;                 // (A + 1) x 1
    arma::mat CovTX;                         // A x p
    arma::mat CorrTX;                        // A x p
};

// A cross-validated OPLS-DA model applied to n new samples with c orthogonal
// components: stage j = 0..c as in the model, m = c + 1 stages. YPredicted is
// the discriminant value on the scale of the model's class codes.
struct OPLS1_LDA_Prediction
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int nPC = 0;                   // c
    int Algorithm = 0;
    arma::mat Tortho;              // n x c
    arma::mat xScores;             // n x m
    arma::mat HotellingT2;         // n x m
    arma::mat HotellingT2Limits;   // empty
    arma::mat HotellingT2Ellipse;  // empty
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

// As OPLS1_LDA_Prediction, with the known class codes of the new samples.
struct OPLS1_LDA_Validation
{
    int CenterMethod = 0;
    int ScaleMethod = 0;
    int nPC = 0;
    int Algorithm = 0;
    arma::mat Tortho;              // n x c
    arma::mat xScores;             // n x m
    arma::mat HotellingT2;         // n x m
    arma::mat HotellingT2Limits;   // empty
    arma::mat HotellingT2Ellipse;  // empty
    arma::mat SampleLeverage;      // n x m
    arma::field<arma::mat> xResiduals; // m of n x p, only while gCalculate_x_residual is set
    arma::mat xTotalResiduals;     // m x 1
    arma::mat xVariableResiduals;  // m x p
    arma::mat xSampleResiduals;    // n x m
    arma::mat xDModX;              // n x m
    arma::mat xSample_Q_Residuals; // n x m
    arma::mat fTestResiduals;      // empty
    arma::cube yResiduals;         // n x 1 x m  centred codes minus t q
    arma::mat yTotalResiduals;     // m x 1
    arma::mat yVariableResiduals;  // m x 1
    arma::mat ySampleResiduals;    // n x m
    arma::mat yDModY;              // n x m  zeros (not computed)
    arma::cube YPredicted;         // n x 1 x m
    arma::cube YPredictedError;    // n x 1 x m  code minus discriminant value
    arma::mat explained_X_TotalVariance;    // m x 1
    arma::mat explained_X_VariableVariance; // m x p
    arma::mat explained_X_SampleVariance;   // n x m
    arma::mat explained_Y_TotalVariance;    // m x 1
    arma::mat explained_Y_VariableVariance; // m x 1
    arma::mat explained_Y_SampleVariance;   // n x m
    arma::mat error;               // m x 1  fraction of the new samples misclassified
    arma::mat sensitivity;         // m x 1
    arma::mat specificity;         // m x 1
    arma::mat AUC;                 // m x 1
    arma::mat Q2X;                 // m x 1  = explained_X_TotalVariance
    arma::mat Q2Y;                 // m x 1  1 - PRESS / SS of the centred codes about their mean
    // m x 10: model R2Y, Q2Y, model specificity, specificity, model AUC, AUC,
    // model error, error, model sensitivity, sensitivity.
    arma::mat PredictionDiagnostics;
};

// The error curve of the orthogonal scores followed by a two-class
// discriminant has the layout of the PLS-DA curve.
using OPLS1_LDA_CV = PLS1_LDA_CV;

} // namespace PLS1
} // namespace VLT
