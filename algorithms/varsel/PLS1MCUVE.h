#pragma once
// Monte-Carlo uninformative-variable elimination for the single-response PLS
// family: as the UVE of PLS1UVE.h, but the N sub-models are fitted on random
// calibration subsets of floor(n ratio) samples drawn without replacement, and
// no cut-off is applied: every column, noise included, is ranked by |t|
// (SortedVariable). Noise and subsets are drawn afresh on every call, all on
// the calling thread before the sub-models run, so a given seed gives the same
// record on any thread count. One progress step per sub-model (titles
// "PLS-MCUVE", "PLSDA-MCUVE", "OPLS-MCUVE", "OPLSDA-MCUVE").
// The record is emptied first and filled only on success.
// 0; -2 when the sizes or weight rows do not fit, nMaxPC < 1, N < 1 or ratio
// outside (0, 1); -1 pZ < 1, an empty subset or a sub-model that failed
// (among them PLS subsets of at most A samples); -3 stopped; -4 out of memory.

#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pls/PLSTypes.h"
#include "pls/PLSUVERecords.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

VELTRANEDLL_EXPORT Result plsmcuve(const arma::mat& X, const arma::mat& Y, int pZ, int nMaxPC, int N, double ratio,
                                   PLS1_MCUVE& result, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                                   CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                                   PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control,
                                   ProgressCallback callback, void* user);

// weight is accepted and not used; the record's weight stays 0.
VELTRANEDLL_EXPORT Result plsldamcuve(const arma::mat& X, const arma::mat& Y, int pZ, int nMaxPC, int N,
                                      double ratio, PLS1_LDA_MCUVE& result, const arma::rowvec& xWeights,
                                      const arma::rowvec& yWeights, int weight,
                                      CDataPretreat::CenterMethod centerMethod,
                                      CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                                      const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                      void* user);

VELTRANEDLL_EXPORT Result oplsmcuve(const arma::mat& X, const arma::mat& Y, int pZ, int nMaxPC, int N, double ratio,
                                    OPLS1_MCUVE& result, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                                    CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                                    PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control,
                                    ProgressCallback callback, void* user);

VELTRANEDLL_EXPORT Result oplsldamcuve(const arma::mat& X, const arma::mat& Y, int pZ, int nMaxPC, int N,
                                       double ratio, OPLS1_LDA_MCUVE& result, const arma::rowvec& xWeights,
                                       const arma::rowvec& yWeights, int weight,
                                       CDataPretreat::CenterMethod centerMethod,
                                       CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                                       const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                       void* user);

} // namespace PLS1
} // namespace VLT
