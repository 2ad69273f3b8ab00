#pragma once
// Cross-validated error curves of one-response PLS on the multi-response
// NIPALS kernel, over the number of components: k-fold on caller-assigned
// folds, and Monte-Carlo over random calibration/test splits. Neither builds
// a model for later use; both run on the caller's thread.

#include "PLS2Records.h"
#include "PLS2Types.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// A = min(n - 1, p - 1, nMaxPC). The samples are first ordered by cvYOrder
// (CV_Y_Sorted: ascending y, ties in input order; CV_Y_Random: a fresh random
// order; CV_Y_Original: as given) and position q of that order belongs to
// fold cvIndex(q); the folds are the distinct labels, ascending. Each fold
// centres and scales its calibration rows on their own and mean-centres y.
// Outputs are in the caller's sample order; optLV is the first count with
// the smallest RMSECV. Weights, cvType, nStartIndex and algorithm are not
// used. Pause, stop and progress ("PLS-CV", fold i of nFold) only when
// callback and user are both set.
// 0; -2 with the record reset when the inputs do not fit (sizes, nMaxPC < 1,
// nFold outside 2..n, cvIndex without n entries, weight rows of the wrong
// length, an unknown order); -2 with the record untouched for fewer than two
// labels or a label leaving at most nMaxPC calibration samples; -1 a fold
// model failed; -3 stopped, record untouched.
VELTRANEDLL_EXPORT Result plscv(const arma::mat& X, const arma::mat& Y, PLS2_CV& result, int nMaxPC,
                                CV_Type cvType, CV_Y_Order cvYOrder, int nFold, int nStartIndex,
                                const arma::Col<unsigned int>& cvIndex, const arma::rowvec& xWeights,
                                const arma::rowvec& yWeights, CDataPretreat::CenterMethod centerMethod,
                                CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                                const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user);

// nRunTimes random splits with h = floor(n ratio) calibration samples and
// n - h test samples each; A = min(n - 1, p - 1, nMaxPC, h - 1). RMSECV and
// Q2 pool the test predictions of every split; RMSEC_all and RMSEP_all hold
// one column per split. Only the stop flag of control is read (before each
// split); callback and user are not used.
// 0; -2 with the record reset when the inputs do not fit (sizes, nMaxPC or
// nRunTimes < 1, ratio outside (0, 1), fewer than two calibration samples);
// -1 a split's model failed; -3 stopped, record untouched.
VELTRANEDLL_EXPORT Result plsmccv(const arma::mat& X, const arma::mat& Y, PLS2_MCCV& result, int nMaxPC,
                                  int nRunTimes, double ratio, CDataPretreat::CenterMethod centerMethod,
                                  CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
                                  const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                  void* user);

namespace detail {
// First index of the smallest element; a number wins over not-a-number.
arma::uword firstMinimum(const arma::vec& v);
// Sample order for a cross-validation order code; empty for an unknown code.
arma::uvec sampleOrder(const arma::vec& y, CV_Y_Order order);
} // namespace detail

} // namespace PLS2
} // namespace VLT
