#pragma once
// Variable selection by uninformative-variable elimination on principal
// component regression: coefficients over cross-validation folds (UVE) or
// random calibration subsets (MC-UVE), with appended noise variables as the
// yardstick of an uninformative coefficient.

#include "PCRRecords.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PCR1 {

// Appends pZ columns of N(0, 1e-20) noise (a fresh seed from the library's
// seed source per call) to the weighted X, fits a PCR with
// A = min(n - 1, p + pZ - 1, MaxPC) components on the samples outside each
// distinct label of cvIndex, and rates every column by the mean of its
// pretreated-space coefficient over the folds divided by its standard
// deviation. var_retain_all(a - 1) lists the real variables whose |t|
// exceeds cutoff. One progress step per fold ("PCR-UVE"). The record is
// written only on success. cvType, KFold and StartSample are stored.
// 0; -2 for sizes or weights that do not fit, MaxPC < 1, KFold outside 1..n,
// pZ < 1, fewer than two folds or a fold with at most A training samples;
// -3 stopped; -4 out of memory; -1 a run failed.
VELTRANEDLL_EXPORT Result pcruve(const arma::mat& X, const arma::mat& Y, int pZ, double cutoff,
                                 const arma::rowvec& xWeights, const arma::rowvec& yWeights, PCR1_UVE& uve,
                                 int MaxPC, CV_Type cvType, CV_Y_Order cvYOrder, int KFold, int StartSample,
                                 const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centerMethod,
                                 CDataPretreat::ScaleMethod scaleMethod, PCR_Algorithm algorithm,
                                 const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                 void* userData);

// As pcruve over N random calibration subsets of floor(n ratio) samples,
// drawn afresh on every call; all columns are ranked by |t| (SortedVariable).
// The record is reset first. 0; -2 for sizes or weights that do not fit,
// MaxPC < 1, N < 1 or ratio outside (0, 1); -3; -4; -1 a run failed (among
// them pZ < 1 or subsets too small for A components).
VELTRANEDLL_EXPORT Result pcrmcuve(const arma::mat& X, const arma::mat& Y, int pZ, int MaxPC, int N, double ratio,
                                   PCR1_MCUVE& mcuve, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                                   CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                                   PCR_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control,
                                   ProgressCallback callback, void* userData);

// Entry points without an implementation: pcrcv returns -1, pcrmccv 0; the
// records are not touched.
VELTRANEDLL_EXPORT Result pcrcv(const arma::mat& X, const arma::mat& Y, PCR1_CV& cv, int ncomp, CV_Type cvType,
                                CV_Y_Order cvYOrder, int kFold, int startSample,
                                const arma::Col<unsigned int>& cvIndex, const arma::rowvec& xWeights,
                                const arma::rowvec& yWeights, CDataPretreat::CenterMethod centerMethod,
                                CDataPretreat::ScaleMethod scaleMethod, PCR_Algorithm algorithm,
                                const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                void* userData);
VELTRANEDLL_EXPORT Result pcrmccv(const arma::mat& X, const arma::mat& Y, PCR1_MCCV& mccv, int ncomp, int N,
                                  double ratio, CDataPretreat::CenterMethod centerMethod,
                                  CDataPretreat::ScaleMethod scaleMethod, PCR_Algorithm algorithm,
                                  const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                  void* userData);

} // namespace PCR1
} // namespace VLT
