#pragma once
// Monte-Carlo uninformative-variable elimination for the multi-response PLS
// family, one response column. nNoisVarNum columns of tiny noise (standard
// normal times 1e-10, none for 0) are appended to the weighted X; each of
// nTimes runs fits NIPALS on s = floor(n fRatio) samples drawn without
// replacement (X centred and scaled as asked, y mean-centred) and keeps the
// coefficients of its largest model. MEAN and SD (divisor nTimes - 1, 0 for
// one run) over the runs give t = MEAN / (SD + eps); SortedVariable lists
// the columns by decreasing |t|, ties in ascending order. A is
// min(n - 1, p + nNoisVarNum - 1, nMaxPC), lowered to s - 1 inside a run.
// The OPLS kinds filter nMaxPC components orthogonal to the weighted y from
// the weighted X first and fit one component per run. The discriminant kinds
// regress on the label column as given; weight is not used. algorithm is
// recorded only. One progress step per run ("PLS-MCUVE", "PLSDA-MCUVE",
// "OPLS-MCUVE", "OPLSDA-MCUVE"), with pause and stop.
// The record is emptied first and written only on success.
// 0; -2 when the inputs do not fit (sizes, weight rows of the wrong length,
// nMaxPC or nTimes < 1, fRatio outside (0, 1), nNoisVarNum < 0, fewer than
// two samples per run); -1 a run failed or a t value is not a number;
// -3 stopped; -4 out of memory.

#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pls2/PLS2Types.h"
#include "pls2/PLS2UVERecords.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

VELTRANEDLL_EXPORT Result plsmcuve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, int nMaxPC, int nTimes,
                                   double fRatio, PLS2_MCUVE& result, const arma::rowvec& xWeights,
                                   const arma::rowvec& yWeights, CDataPretreat::CenterMethod centerMethod,
                                   CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                                   const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                   void* user);

VELTRANEDLL_EXPORT Result plsldamcuve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, int nMaxPC,
                                      int nTimes, double fRatio, PLS2_LDA_MCUVE& result,
                                      const arma::rowvec& xWeights, const arma::rowvec& yWeights, int weight,
                                      CDataPretreat::CenterMethod centerMethod,
                                      CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                                      const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                      void* user);

VELTRANEDLL_EXPORT Result oplsmcuve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, int nMaxPC, int nTimes,
                                    double fRatio, OPLS2_MCUVE& result, const arma::rowvec& xWeights,
                                    const arma::rowvec& yWeights, CDataPretreat::CenterMethod centerMethod,
                                    CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                                    const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                    void* user);

VELTRANEDLL_EXPORT Result oplsldamcuve(const arma::mat& X, const arma::mat& Y, int nNoisVarNum, int nMaxPC,
                                       int nTimes, double fRatio, OPLS2_LDA_MCUVE& result,
                                       const arma::rowvec& xWeights, const arma::rowvec& yWeights, int weight,
                                       CDataPretreat::CenterMethod centerMethod,
                                       CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                                       const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                       void* user);

} // namespace PLS2
} // namespace VLT
