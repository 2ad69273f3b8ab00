#pragma once
// Competitive adaptive reweighted sampling (CARS) with PLS: N sampling runs
// each fit a PLS model on the variables still retained and keep a shrinking
// share of them, the strongest by |coefficient| (exponentially decreasing
// from all p variables to 2); every kept run is then cross-validated on its
// variables and the run with the smallest RMSECV gives the selection.

#include "VarSelRecords.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace CVariableSelection {

// X (n x p) is weighted, centred and scaled once, y weighted and
// mean-centred; every fit uses A = min(n - 1, p - 1, nMaxPC) latent
// variables. bRandSampling false: every run uses all samples and keeps the
// strongest variables. True: every run fits floor(n ratio) random samples and
// the next variable set is drawn by weighted sampling with replacement from
// the kept coefficients. The runs are cross-validated in parallel with
// plscv (nFold, cvType, cvYOrder, cvIndex); nStartIndex is not used.
// Progress "CARS-PLS" (one step per run) and "CARS-PLS-CV" (one per kept run).
// 0; -2 with the matrices emptied when the sizes or weight rows do not fit,
// nMaxPC < 1, nRunTimes < 2, or with bRandSampling a ratio outside (0, 1];
// -3 stopped; -1 a sampling fit failed, or a non-standard failure in a
// cross-validation; -1 with the matrices emptied when no run survives (the
// first run gives only zero coefficients, or no cross-validation succeeds);
// -4 out of memory. A run whose cross-validation fails never becomes the
// optimum. Apart from the emptied cases the record changes only on success.
VELTRANEDLL_EXPORT Result carspls(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                  const arma::rowvec& yWeights, VarSel_CARS& cars, int nRunTimes, int nMaxPC,
                                  int nFold, CV_Type cvType, CV_Y_Order cvYOrder, int nStartIndex,
                                  const arma::Col<unsigned int>& cvIndex, bool bRandSampling, double ratio,
                                  CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                                  const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                  void* user);

} // namespace CVariableSelection
} // namespace VLT
