#pragma once
// Cross-validated error curves of single-response PLS over the number of
// components: k-fold on caller-assigned folds, and Monte-Carlo over random
// calibration/test splits. Neither builds a model for later use.

#include "PLSTypes.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// A = min(n - 1, p - 1, ncomp); entry a holds the value for a + 1 components.
struct PLS1_CV
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_Mean;
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_SqrtStd;
    arma::mat YPredictedCV;        // n x A  in the caller's sample order
    arma::mat YPredictedErrorCV;   // n x A  predicted minus measured
    arma::mat RMSECV;              // 1 x A
    arma::mat RMSECV_min;          // 1 x 1
    arma::mat Q2Y;                 // A x 1  1 - PRESS / sum of squares of y about its mean
    arma::mat Q2Y_opt;             // 1 x 1  Q2Y at optLV
    arma::Mat<unsigned int> optLV; // 1 x 1  first component count with the smallest RMSECV
    arma::mat cvReserved;          // not written
};

struct PLS1_MCCV
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_Mean;
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_SqrtStd;
    arma::Mat<unsigned int> N;     // 1 x 1  iterations
    arma::mat ratio;               // 1 x 1  calibration fraction
    arma::mat RMSECV;              // 1 x A  pooled over the test predictions of all iterations
    arma::mat RMSECV_min;          // 1 x 1
    arma::mat RMSEC_iterations;    // N x A
    arma::mat RMSEP_iterations;    // N x A
    arma::mat Q2Y;                 // A x 1  pooled
    arma::mat Q2Y_opt;             // 1 x 1
    arma::Mat<unsigned int> optLV; // 1 x 1
    arma::mat cvReserved;          // not written
};

// k-fold cross-validation curve. The samples are first
// ordered by `order` (CV_Y_Random: a fresh random permutation, CV_Y_Original:
// as given, CV_Y_Sorted: ascending y, ties in input order); cvIndex labels the
// positions of that order. Each fold is centred and scaled on its own
// calibration samples; weights, cvType, startSample and algorithm are not
// used. Progress (with pause and stop) only when callback and user are set.
// Leave-one-out (one label per sample) takes the down-dates of the
// cross-validated PLS1 entry where it does, with one progress step per fold.
// 0; -2 with the record reset when the inputs do not fit; -2 with the record
// untouched when there are fewer than two folds or a fold leaves no more
// calibration samples than components; -3 stopped, record untouched.
VELTRANEDLL_EXPORT Result plscv(const arma::mat& X, const arma::mat& Y, PLS1_CV& result, int ncomp,
                                CV_Type cvType, CV_Y_Order order, int folds, int startSample,
                                const arma::Col<unsigned int>& cvIndex,
                                const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                                CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                                PLS_Algorithm algorithm,
                                const VLT_VeltraneDLL_Control_Data& control,
                                ProgressCallback callback, void* user);

// Monte-Carlo cross-validation: N random splits with floor(n r) calibration
// samples each (the generator is reseeded from the clock in seconds). Only
// the stop flag of control is read; callback and user are not used.
// 0; -2 with the record reset when the inputs do not fit, including a
// calibration size that cannot support the components; -3 stopped, record
// untouched.
VELTRANEDLL_EXPORT Result plsmccv(const arma::mat& X, const arma::mat& Y, PLS1_MCCV& result, int ncomp,
                                  int N, double r,
                                  CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                                  PLS_Algorithm algorithm,
                                  const VLT_VeltraneDLL_Control_Data& control,
                                  ProgressCallback callback, void* user);

namespace detail {

// The raw-unit coefficients (p x A) and intercepts (1 x A) of NIPALS with A
// components on one calibration set, X centred and scaled and y mean-centred
// on it, as the curves fit a fold on its own samples: predictions of raw
// rows are X C + intercept. Throws where NIPALS does or the set cannot
// support A components.
VELTRANEDLL_EXPORT void foldCoefficients(const arma::mat& Xcal, const arma::mat& ycal, arma::uword A,
                                         CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                                         arma::mat& C, arma::rowvec& intercept);

} // namespace detail

} // namespace PLS1
} // namespace VLT
