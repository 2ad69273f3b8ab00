#pragma once
// Result records of the PCA-MD class model: a PCA whose score space holds,
// for every class label, the class centre and the inverse scatter matrices
// of the class's centred scores. n samples, p variables, a components,
// K classes; distances are quadratic forms (x - c) M (x - c)' without a
// square root. The member names are the keys under which the nodes save them.

#include "pca/PCAModel.h"

#include <armadillo>

#include <vector>

namespace VLT {
namespace PCAMD {

// Class model on one matrix of scores.
struct PCAMD_Scores_NoCV
{
    arma::Mat<double> mTrainScores;                    // n x a
    arma::Col<double> vTrainClassLable;                // n
    arma::Col<double> vClassLable;                     // K distinct labels, ascending
    arma::field<arma::Col<unsigned int>> vClass;       // K x 1  rows of each class, ascending
    arma::Mat<double> mStaticsOfEveryClass;            // K x 5  mean, min, max, sd/mean, 0 of own distances
    arma::Mat<double> mCentOfEachClass;                // K x a
    arma::field<arma::Mat<double>> mMinvOfEachClass;   // a x K  (j, k): inverse scatter over j + 1 columns
    arma::Mat<double> mDistanceInterClass;             // K x K  mean distance of class j to class k
    arma::Mat<double> mDistanceToEveryClass;           // n x K  with all a columns
    arma::Col<double> vCalculatedClassLable;           // n
    double errorRate = 0.0;                            // share misclassified
};

// Cross-validated PCA-MD model; the PCA members are those of PCA::PCA_Model.
struct PCAMD_Model
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_Mean;
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_SqrtStd;
    CV_Type CVType = CV_LeaveOneOut;
    int KFold = 0;
    int StartSample = 0;
    arma::Col<unsigned int> cvIndex;
    int MaxPC = 0;
    PCA::PCA_Algorithm Algorithm = PCA::PCA_SVD;
    bool bTEqualXP = false;
    arma::mat xCent, xScale, xWeights;
    arma::mat xLoadings;              // a x p
    arma::mat xScores;                // n x a
    arma::mat QResidualLimits, HotellingT2, HotellingT2Validation, HotellingT2Limits, HotellingT2Ellipse,
        SampleLeverage, VariableLeverage, xCorrelationLoadings, SquareSums;
    arma::vec vEigVal;
    arma::mat xScoresValidation, xSampleLeverageValidation;
    arma::field<arma::mat> xResiduals, xResidualsValidation;
    arma::mat xTotalResiduals, xTotalResidualsValidation, xVariableResiduals, xVariableResidualsValidation,
        xSampleResiduals, xSampleResidualsValidation, xDModX, xDModXValidation, xSample_Q_Residuals,
        xSample_Q_ResidualsValidation, fTestResiduals, fTestResidualsValidation, explained_X_TotalVariance,
        explained_X_TotalVarianceValidation, explained_X_VariableVariance, explained_X_VariableVarianceValidation,
        explained_X_SampleVariance, explained_X_SampleVarianceValidation, critical_F_Test;
    arma::mat YPredicted;             // n x a  label with j + 1 components
    arma::mat YPredictedValidation;   // n x a  label from the fold that left the sample out
    arma::mat error;                  // a x 1  calibration misclassification rate
    arma::mat errorValidation;        // a x 1  cross-validated rate
    double errorValidationMin = 0.0;
    arma::Mat<unsigned int> optLV;    // 1 x 1
    std::vector<PCAMD_Scores_NoCV> vPCAMD_scores_nocv_Vec;  // a class models on 1..a score columns
    arma::mat PredictionDiagnostics;  // a x 2  error, errorValidation
    arma::mat NipalsUnconverged;      // of the calibration, as in PCA::PCA_Model_NoCV
};

// The form without cross-validation (not available).
struct PCAMD_NoCV
{
    PCA::PCA_Model_NoCV mPCAModel;
    PCAMD_Scores_NoCV mClassModel;
};

// New samples with known labels against a model, with nPC components.
struct PCAMD_Validation
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_Mean;
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_SqrtStd;
    int nPC = 0;
    PCA::PCA_Algorithm Algorithm = PCA::PCA_SVD;
    bool bTEqualXP = false;
    arma::Mat<double> mNewScores;             // m x a  all components of the model
    arma::Col<double> vNewClassLable;         // m
    arma::Mat<double> vCalculatedClassLable;  // m x nPC
    arma::Mat<double> mDistanceToEveryClass;  // m x (nPC K)  column j K + k
    arma::Mat<double> error;                  // nPC x 1
    arma::mat HotellingT2, SampleLeverage;    // m x nPC
    arma::field<arma::mat> xResiduals;
    arma::mat xTotalResiduals, xVariableResiduals, xSampleResiduals, xDModX, xSample_Q_Residuals, fTestResiduals,
        explained_X_TotalVariance, explained_X_VariableVariance, explained_X_SampleVariance;
    arma::mat PredictionDiagnostics;          // copy of error
};

// New samples without labels.
struct PCAMD_Prediction
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_Mean;
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_SqrtStd;
    int nPC = 0;
    PCA::PCA_Algorithm Algorithm = PCA::PCA_SVD;
    bool bTEqualXP = false;
    arma::Mat<double> mNewScores;
    arma::Mat<double> vCalculatedClassLable;
    arma::Mat<double> mDistanceToEveryClass;
    arma::mat HotellingT2, SampleLeverage;
    arma::field<arma::mat> xResiduals;
    arma::mat xTotalResiduals, xVariableResiduals, xSampleResiduals, xDModX, xSample_Q_Residuals, fTestResiduals,
        explained_X_TotalVariance, explained_X_VariableVariance, explained_X_SampleVariance;
};

} // namespace PCAMD
} // namespace VLT
