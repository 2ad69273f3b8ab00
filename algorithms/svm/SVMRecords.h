#pragma once
// Result records of the support-vector classification (SVC) and regression
// (SVR) models: calibration, cross-validation, new samples and grid search.
// n calibration samples, m new samples, p variables. Method fields hold
// VLT::CDataPretreat::CenterMethod / ScaleMethod values; -1 means none is
// recorded. Every operation that fills a record starts from a
// default-constructed one, which also releases a libsvm model held before.

#include "LibSvmStore.h"

#include <armadillo>

namespace VLT {
namespace SVM {

// Calibration of a classifier without cross-validation.
struct SVC_NoCV
{
    int CenterMethod = -1;
    int ScaleMethod = -1;
    arma::mat xCent;        // 1 x p  centre subtracted from the weighted X
    arma::mat xScale;       // 1 x p  divisors of the centred X
    arma::mat xWeights;     // 1 x p  multiplied into X before centring
    arma::mat yCent;        // 1 x 1  mean of the labels (training uses the labels as they are)
    LibSvmStore LibSVM;     // the trained model and its node storage
    arma::mat YPredicted;   // n x 1  labels the model gives the calibration samples
    arma::mat ACC;          // 1 x 1  calibration accuracy, percent
};

struct SVC_Model : SVC_NoCV
{
    arma::mat YPredictedValidation;   // n x 1  cross-validated labels
    arma::mat ACCValidation;          // 1 x 1  cross-validated accuracy, percent
    arma::mat PredictionDiagnostics;  // 1 x 2  [ACC, ACCValidation]
};

// Calibration of a regression without cross-validation. Responses are in
// weighted units (Y times yWeights).
struct SVR_NoCV
{
    int CenterMethod = -1;
    int ScaleMethod = -1;
    arma::mat xCent;             // 1 x p
    arma::mat xScale;            // 1 x p
    arma::mat xWeights;          // 1 x p
    arma::mat yCent;             // 1 x 1  mean of the weighted responses
    arma::mat yWeights;          // 1 x 1
    LibSvmStore LibSVM;
    arma::mat YPredicted;        // n x 1  fitted responses, centre added back
    arma::mat YPredictedError;   // n x 1  centred reference minus centred fit
    arma::mat RMSE_Calibration;  // 1 x 1
    arma::mat R2Y;               // 1 x 1  1 - SSE / SST
};

struct SVR_Model : SVR_NoCV
{
    arma::mat YPredictedValidation;       // n x 1  cross-validated predictions
    arma::mat YPredictedErrorValidation;  // n x 1  weighted reference minus prediction
    arma::mat RMSE_Validation;            // 1 x 1
    arma::mat Q2Y;                        // 1 x 1  1 - PRESS / SST
    arma::mat PredictionDiagnostics;      // 1 x 4  [R2Y, Q2Y, RMSE_Calibration, RMSE_Validation]
};

// Models applied to new samples. The method fields stay -1 and the problem
// stays zero; they keep the records' layout.
struct SVC_Prediction
{
    int CenterMethod = -1;
    int ScaleMethod = -1;
    svm_problem LibSVM_Problem{0, nullptr, nullptr};
    arma::mat YPredicted;   // m x 1  predicted labels
};

struct SVR_Prediction
{
    int CenterMethod = -1;
    int ScaleMethod = -1;
    svm_problem LibSVM_Problem{0, nullptr, nullptr};
    arma::mat YPredicted;   // m x 1  predicted responses (weighted units)
};

struct SVC_Validation
{
    int CenterMethod = -1;
    int ScaleMethod = -1;
    svm_problem LibSVM_Problem{0, nullptr, nullptr};
    arma::mat YPredicted;             // m x 1
    arma::mat ACC;                    // 1 x 1  percent
    arma::mat PredictionDiagnostics;  // stays empty
};

struct SVR_Validation
{
    int CenterMethod = -1;
    int ScaleMethod = -1;
    svm_problem LibSVM_Problem{0, nullptr, nullptr};
    arma::mat YPredicted;             // m x 1
    arma::mat YPredictedError;        // m x 1  centred reference minus centred prediction
    arma::mat RMSE;                   // 1 x 1
    arma::mat R2Y;                    // 1 x 1  SST about the calibration mean
    arma::mat PredictionDiagnostics;  // 1 x 2  [R2Y, RMSE]
};

// Cross-validation over the caller's folds. Samples whose fold did not
// finish keep NaN.
struct SVC_CV
{
    arma::mat YPredictedCV;  // n x 1
    double AccuracyCV = 0.0; // percent
};

struct SVR_CV
{
    arma::mat YPredictedCV;       // n x 1  weighted units
    arma::mat YPredictedErrorCV;  // n x 1  weighted reference minus prediction
    double RMSECV = 0.0;
    double Q2 = 0.0;              // 1 - PRESS / SST, SST about the mean of all weighted responses
    arma::mat Reserved;           // never filled
};

// Grid of (C, gamma) = (base^cExponents(i), base^gammaExponents(j)).
// SVC: scoreGrid = cross-validated accuracy (percent), scoreGrid2 = 1 - SSE / SST
// of the labels taken as numbers; best = largest of each.
// SVR: scoreGrid = RMSECV (best = smallest), scoreGrid2 = Q2 (best = largest).
// Ties go to the smallest gamma index, then the smallest C index.
struct SVM_GridSearch
{
    double Reserved = 0.0;      // never read or written
    arma::vec cExponents;       // nC
    arma::vec gammaExponents;   // nG
    arma::mat scoreGrid;        // nC x nG
    arma::mat scoreGrid2;       // nC x nG
    int bestCIndex = 0;
    int bestGammaIndex = 0;
    double bestScore = 0.0;
    double bestScore2 = 0.0;
};

struct SVC_GridSearch : SVM_GridSearch {};
struct SVR_GridSearch : SVM_GridSearch {};

} // namespace SVM
} // namespace VLT
