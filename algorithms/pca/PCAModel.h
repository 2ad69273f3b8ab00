#pragma once
// Result records of the PCA routines. The member names are the keys under
// which the model, validation and prediction nodes save them. n samples,
// p variables, A = MaxPC components; tables with A entries along the
// component axis hold at k the value for k + 1 components, tables with A + 1
// entries hold at i the value after i components (0: before any).

#include "PCATypes.h"
#include "core/CVIndex.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <array>

namespace VLT {
namespace PCA {

// Calibration of all rows, without cross-validation.
struct PCA_Model_NoCV
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_Mean;
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_SqrtStd;
    int MaxPC = 0;
    PCA_Algorithm Algorithm = PCA_SVD;
    bool bTEqualXP = false;
    arma::mat xCent;                 // 1 x p  centre subtracted from the weighted X
    arma::mat xScale;                // 1 x p  divisors (ones when unscaled)
    arma::mat xWeights;              // 1 x p
    arma::mat xLoadings;             // p x A  one column per component
    arma::mat xScores;               // n x A
    arma::mat QResidualLimits;       // empty
    arma::mat HotellingT2;           // n x A
    arma::mat HotellingT2Limits;     // 6 x A  levels 0.999 0.995 0.99 0.95 0.9 0.75
    arma::mat HotellingT2Ellipse;    // 6 x A  semi-axis along each component
    arma::mat SampleLeverage;        // n x A
    arma::mat VariableLeverage;      // empty
    arma::mat xCorrelationLoadings;  // empty
    arma::mat SquareSums;            // empty
    arma::vec vEigVal;               // A  singular values (norms of the score columns)
    arma::field<arma::mat> xResiduals;  // A + 1 of n x p, only while gCalculate_x_residual is set
    arma::mat xTotalResiduals;       // (A + 1) x 1
    arma::mat xVariableResiduals;    // (A + 1) x p
    arma::mat xSampleResiduals;      // n x (A + 1)
    arma::mat xDModX;                // n x (A + 1)
    arma::mat xSample_Q_Residuals;   // n x (A + 1)
    arma::mat fTestResiduals;        // empty
    arma::mat explained_X_TotalVariance;     // (A + 1) x 1, percent
    arma::mat explained_X_VariableVariance;  // (A + 1) x p
    arma::mat explained_X_SampleVariance;    // n x (A + 1)
    arma::mat critical_F_Test;       // empty
    // NIPALS components that stopped at the iteration cap without meeting the
    // tolerance: k x 2, (component, last squared change of its scores); empty
    // when all converged or with SVD. Not saved: the model node states it.
    arma::mat NipalsUnconverged;
};

// Cross-validated model: the calibration of all rows plus, for every sample,
// the statistics of the fold model that left it out (the ...Validation
// members). Loadings are stored one row per component here.
struct PCA_Model
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_Mean;
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_SqrtStd;
    CV_Type CVType = CV_LeaveOneOut;
    int KFold = 0;
    int StartSample = 0;
    arma::Col<unsigned int> cvIndex;  // n  fold of every sample
    int MaxPC = 0;
    PCA_Algorithm Algorithm = PCA_SVD;
    bool bTEqualXP = false;
    arma::Mat<unsigned int> optLV;    // 1 x 1  suggested component count
    arma::mat xCent;                  // 1 x p
    arma::mat xScale;                 // 1 x p
    arma::mat xWeights;               // 1 x p
    arma::mat xLoadings;              // A x p
    arma::mat xScores;                // n x A
    arma::mat QResidualLimits;        // empty
    arma::mat HotellingT2;            // n x A
    arma::mat HotellingT2Validation;  // n x A
    arma::mat HotellingT2Limits;      // 6 x A
    arma::mat HotellingT2Ellipse;     // 6 x A
    arma::mat SampleLeverage;         // n x A
    arma::mat VariableLeverage;       // empty
    arma::mat xCorrelationLoadings;   // empty
    arma::mat SquareSums;             // empty
    arma::vec vEigVal;                // A
    arma::mat xScoresValidation;      // n x A  in the signs of each fold model
    arma::mat xSampleLeverageValidation;  // n x A
    arma::field<arma::mat> xResiduals;           // A + 1 of n x p, only while gCalculate_x_residual is set
    arma::field<arma::mat> xResidualsValidation; // likewise
    arma::mat xTotalResiduals;                // (A + 1) x 1
    arma::mat xTotalResidualsValidation;
    arma::mat xVariableResiduals;             // (A + 1) x p
    arma::mat xVariableResidualsValidation;
    arma::mat xSampleResiduals;               // n x (A + 1)
    arma::mat xSampleResidualsValidation;
    arma::mat xDModX;                         // n x (A + 1)
    arma::mat xDModXValidation;
    arma::mat xSample_Q_Residuals;            // n x (A + 1)
    arma::mat xSample_Q_ResidualsValidation;
    arma::mat fTestResiduals;                 // empty
    arma::mat fTestResidualsValidation;       // empty
    arma::mat explained_X_TotalVariance;      // (A + 1) x 1
    arma::mat explained_X_TotalVarianceValidation;
    arma::mat explained_X_VariableVariance;   // (A + 1) x p
    arma::mat explained_X_VariableVarianceValidation;
    arma::mat explained_X_SampleVariance;     // n x (A + 1)
    arma::mat explained_X_SampleVarianceValidation;
    arma::mat critical_F_Test;                // empty
    arma::mat NipalsUnconverged;              // of the calibration, as in PCA_Model_NoCV
};

// Fold assignment of a cross-validation, without statistics.
struct PCA_CV
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_Mean;
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_SqrtStd;
    CV_Type CVType = CV_LeaveOneOut;
    int KFold = 0;
    int StartSample = 0;
    arma::Col<unsigned int> cvIndex;
    int MaxPC = 0;
    PCA_Algorithm Algorithm = PCA_SVD;
    // Room for per-fold statistics; no routine fills them yet.
    std::array<arma::mat, 30> Statistics;
};

// m new samples measured against a cross-validated model with k components
// (A = the model's MaxPC).
struct PCA_Projection
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_Mean;
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_SqrtStd;
    int nPC = 0;
    PCA_Algorithm Algorithm = PCA_SVD;
    bool bTEqualXP = false;
    arma::mat xScores;               // m x A  all components of the model
    arma::mat HotellingT2;           // m x k
    arma::mat SampleLeverage;        // m x k
    arma::field<arma::mat> xResiduals;  // k + 1 of m x p, only while gCalculate_x_residual is set
    arma::mat xTotalResiduals;       // (k + 1) x 1
    arma::mat xVariableResiduals;    // (k + 1) x p
    arma::mat xSampleResiduals;      // m x (k + 1)
    arma::mat xDModX;                // m x (k + 1)
    arma::mat xSample_Q_Residuals;   // m x (k + 1)
    arma::mat fTestResiduals;        // empty
    arma::mat explained_X_TotalVariance;     // (k + 1) x 1
    arma::mat explained_X_VariableVariance;  // (k + 1) x p
    arma::mat explained_X_SampleVariance;    // m x (k + 1)
};

} // namespace PCA
} // namespace VLT
