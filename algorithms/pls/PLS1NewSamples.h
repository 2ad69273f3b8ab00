#pragma once
// Records of a PLS1 model applied to new samples, and the application itself.

#include "PLS1Model.h"
#include "PLSTypes.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// n new samples, p variables, k components applied, A components of the
// model, J response columns (1). Tables with k entries hold the value for
// a + 1 components at a; tables with k + 1 entries hold at a the value after
// a components (0: the pretreated new data before any component).
struct PLS1_Prediction
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_Mean; // of the model
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_SqrtStd;  // of the model
    int nPC = 0;                                                           // k
    PLS_Algorithm Algorithm = PLS_SIMPLS;                                  // of the model
    arma::mat xScores;                   // n x A
    arma::mat HotellingT2;               // n x k
    arma::mat SampleLeverage;            // n x k
    arma::mat SquareSums;                // empty
    arma::field<arma::mat> xResiduals;   // k + 1 of n x p, only while gCalculate_x_residual is set
    arma::mat xTotalResiduals;           // (k + 1) x 1
    arma::mat xVariableResiduals;        // (k + 1) x p
    arma::mat xSampleResiduals;          // n x (k + 1)
    arma::mat xDModX;                    // n x (k + 1)
    arma::mat xSample_Q_Residuals;       // n x (k + 1)
    arma::mat fTestResiduals;            // empty
    arma::cube YPredicted;               // n x J x k
    arma::mat explained_X_TotalVariance;    // (k + 1) x 1, percent
    arma::mat explained_X_VariableVariance; // (k + 1) x p
    arma::mat explained_X_SampleVariance;   // n x (k + 1)
    arma::mat Q2X;                       // (k + 1) x 1, copy of explained_X_TotalVariance
};

struct PLS1_Validation
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_Mean;
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_SqrtStd;
    int nPC = 0;
    PLS_Algorithm Algorithm = PLS_SIMPLS;
    arma::mat xScores;                   // n x A
    arma::mat HotellingT2;               // n x k
    arma::mat SampleLeverage;            // n x k
    arma::mat xReserved;                 // k x p, zeros
    arma::mat SquareSums;                // empty
    arma::field<arma::mat> xResiduals;   // k + 1 of n x p, only while gCalculate_x_residual is set
    arma::mat xTotalResiduals;           // (k + 1) x 1
    arma::mat xVariableResiduals;        // (k + 1) x p
    arma::mat xSampleResiduals;          // n x (k + 1)
    arma::mat xDModX;                    // n x (k + 1)
    arma::mat xSample_Q_Residuals;       // n x (k + 1)
    arma::mat fTestResiduals;            // empty
    arma::cube yResiduals;               // n x J x (k + 1)  pretreated measured y after a components
    arma::mat yTotalResiduals;           // (k + 1) x 1
    arma::mat yVariableResiduals;        // (k + 1) x J
    arma::mat ySampleResiduals;          // n x (k + 1)
    arma::mat yDModY;                    // n x (k + 1), zeros
    arma::cube YPredicted;               // n x J x k
    arma::cube YPredictedError;          // n x J x k  measured minus predicted
    arma::mat RMSE;                      // k x J
    arma::mat explained_X_TotalVariance;    // (k + 1) x 1
    arma::mat explained_X_VariableVariance; // (k + 1) x p
    arma::mat explained_X_SampleVariance;   // n x (k + 1)
    arma::mat explained_Y_TotalVariance;    // (k + 1) x 1
    arma::mat explained_Y_VariableVariance; // (k + 1) x J
    arma::mat explained_Y_SampleVariance;   // n x (k + 1)
    // k x 12: R2Y, Q2Y, RMSEC, RMSEV, SEC, SEV, PRESS, RPD, Bias, Slope,
    // Offset, Correlation. Bias and SEV use predicted minus measured.
    arma::mat PredictionDiagnostics;
    arma::mat Q2X;                       // (k + 1) x 1, copy of explained_X_TotalVariance
    arma::mat Q2Y;                       // k x 1  1 - PRESS / sum of squares of the measured y about its mean
};

// Projects new samples X (n x p, calibration units) onto the model and
// predicts y with 1..k components. The record is reset first.
// 0; -2 when X or k do not fit the model (or the model holds fewer than k
// components); -1 when a score scale of the model is zero where its
// component has scores (one past the end of X adds nothing).
VELTRANEDLL_EXPORT Result pls4new(const arma::mat& X, const PLS1_Model& model, int k, PLS1_Prediction& prediction);

// As above for samples whose response Y (n x 1) is known, with prediction
// errors and figures of merit.
VELTRANEDLL_EXPORT Result pls4new(const arma::mat& X, const arma::mat& Y, const PLS1_Model& model, int k,
                                  PLS1_Validation& validation);

} // namespace PLS1
} // namespace VLT
