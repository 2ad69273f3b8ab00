#pragma once
// Uninformative-variable elimination for the single-response PLS family:
// pZ columns of tiny noise (standard normal times 1e-10, drawn afresh on every
// call) are appended to the weighted X, one sub-model is fitted on the
// samples outside each distinct label of cvIndex, and every column is rated
// by the mean of its coefficient over the sub-models divided by their
// standard deviation. For every model size the real variables whose |t|
// exceeds cutoff are retained; the noise ratings come last in every row.
//
// Sub-models: the PLS kinds take the NIPALS regression vectors of the
// pretreated training rows (A = min(n - 1, p + pZ - 1, nMaxPC) components);
// the OPLS kinds take, at pass a, the two-component PLS vector after a - 1
// orthogonal components were removed. The discriminant kinds treat Y as the
// regression kinds do (one column of class codes chosen by the caller).
//
// cvType, startSample and algorithm are recorded only; the sub-models always
// use NIPALS. One progress step per fold (titles "PLS-UVE", "PLSDA-UVE",
// "OPLS-UVE", "OPLSLDA-UVE").
// 0; -2 when the sizes or weight rows do not fit, nMaxPC < 1, kFold outside
// 2..n, pZ < 1, cvIndex without n entries, fewer than two distinct labels or
// a label that leaves at most A training samples; -1 more labels than kFold
// or a sub-model failed; -3 stopped; -4 out of memory. The statistics are
// taken over the labels present. plsuve leaves its record untouched unless
// it succeeds; the other kinds empty theirs first.

#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pls/PLSTypes.h"
#include "pls/PLSUVERecords.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

VELTRANEDLL_EXPORT Result plsuve(const arma::mat& X, const arma::mat& Y, int pZ, double cutoff,
                                 const arma::rowvec& xWeights, const arma::rowvec& yWeights, PLS1_UVE& result,
                                 int nMaxPC, CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
                                 const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centerMethod,
                                 CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                                 const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                 void* user);

// weight is recorded.
VELTRANEDLL_EXPORT Result plsldauve(const arma::mat& X, const arma::mat& Y, int pZ, double cutoff,
                                    const arma::rowvec& xWeights, const arma::rowvec& yWeights, int weight,
                                    PLS1_LDA_UVE& result, int nMaxPC, CV_Type cvType, CV_Y_Order cvYOrder,
                                    int kFold, int startSample, const arma::Col<unsigned int>& cvIndex,
                                    CDataPretreat::CenterMethod centerMethod,
                                    CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                                    const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                    void* user);

VELTRANEDLL_EXPORT Result oplsuve(const arma::mat& X, const arma::mat& Y, int pZ, double cutoff,
                                  const arma::rowvec& xWeights, const arma::rowvec& yWeights, OPLS1_UVE& result,
                                  int nMaxPC, CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
                                  const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centerMethod,
                                  CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                                  const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                  void* user);

// weight is accepted and not used.
VELTRANEDLL_EXPORT Result oplsldauve(const arma::mat& X, const arma::mat& Y, int pZ, double cutoff,
                                     const arma::rowvec& xWeights, const arma::rowvec& yWeights, int weight,
                                     OPLS1_LDA_UVE& result, int nMaxPC, CV_Type cvType, CV_Y_Order cvYOrder,
                                     int kFold, int startSample, const arma::Col<unsigned int>& cvIndex,
                                     CDataPretreat::CenterMethod centerMethod,
                                     CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                                     const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                     void* user);

} // namespace PLS1
} // namespace VLT
