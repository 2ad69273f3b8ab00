#pragma once
// Internal: leave-one-out cross-validation of single-response PLS from one
// cross-product of the working copy. Without sample i the fold's covariance
// is Z'Z less a rank-two down-date by z_i (with autoscaling, the fold's scale
// on both sides) and its X'y the working copy's less a multiple of z_i, so
// every fold's kernel PLS needs products with Z'Z only; a batch of folds
// shares one product per component. No table of n x n memberships is made.

#include "PLS1FoldRun.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

#include <string>
#include <vector>

namespace VLT {
namespace PLS1 {
namespace detail {


// Whether runPLS1Folds takes the leave-one-out path for such folds (scaled:
// the pretreatment scales) rather than the cross-product engine's membership
// table: wherever the engine would not work in sample space or its table does
// not fit, as long as the p x p cross-product stays moderate.
VELTRANEDLL_EXPORT bool prefersLeaveOneOut(arma::uword n, arma::uword p, bool scaled);
// The same for a pretreatment, with the cross-product engine switched on
// and able to take it: what the cross-validation and the error curve ask.
bool takesLeaveOneOut(arma::uword n, arma::uword p, CDataPretreat::CenterMethod centering,
                      CDataPretreat::ScaleMethod scaling);
// The same for X itself (weighted by xWeights). Uncentred folds whose
// offset takes digits from their cross-products (FoldCrossProducts::
// offsetApart) are down-dated about their means with the offset apart,
// never in the basis of the uncentred cross-product; wide ones, where the
// engine's rows cost less, are left to the engine.
bool takesLeaveOneOut(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod centering,
                      CDataPretreat::ScaleMethod scaling);

// Folds per batch: the batch's weight projections and loadings stay within
// about 256 MB.
VELTRANEDLL_EXPORT arma::uword leaveOneOutBatch(arma::uword p, arma::uword A);

// runPLS1Folds for folds that each leave out one sample (Folds::leavesOneOut), with a
// pretreatment FoldCrossProducts handles: the same tables and, with
// withAllSamples, the same final model in engine. batch folds at a time (0:
// leaveOneOutBatch); the numbers do not depend on the number of threads.
// A fold the down-dates hand over (its response does not vary, or a
// component carries rounding only) is decomposed on a copy of its rows.
// Pause and stop between batches and components; each fold has its check
// before its batch and its progress step after it.
VELTRANEDLL_EXPORT Result runPLS1LeaveOneOut(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                             double yWeight, const VLT::detail::Folds& folds,
                                             arma::uword A, CDataPretreat::CenterMethod centerMethod,
                                             CDataPretreat::ScaleMethod scaleMethod, bool withAllSamples,
                                             const std::string& title, const VLT_VeltraneDLL_Control_Data& control,
                                             ProgressCallback callback, void* user, void (*hook)(unsigned int),
                                             FoldTables& s, FoldEngine& engine, arma::uword batch = 0);

// The cross-validated predictions alone (n x A in Y's units, column a from
// a + 1 components) of the n folds that each leave out one sample of X
// (n >= 3), unweighted: the numbers of runPLS1LeaveOneOut without its X
// tables or a final model. Pause, stop and progress as there. 0, -3 stopped,
// -4 out of memory, -1 a fold failed (where NIPALS would throw).
VELTRANEDLL_EXPORT Result leaveOneOutPredictions(const arma::mat& X, const arma::mat& Y, arma::uword A,
                                                 CDataPretreat::CenterMethod centerMethod,
                                                 CDataPretreat::ScaleMethod scaleMethod, const std::string& title,
                                                 const VLT_VeltraneDLL_Control_Data& control,
                                                 ProgressCallback callback, void* user, arma::mat& pred,
                                                 arma::uword batch = 0);

// Sum of squares about its mean of column j of Z over every sample but i,
// down-dated from the column's sum of squares and sum; straight from the
// samples where sample i carries nearly all of the column's spread (the
// down-date would keep only its rounding there).
double squaresWithout(const arma::mat& Z, arma::uword j, arma::uword i, double squares, double sum);

} // namespace detail
} // namespace PLS1
} // namespace VLT
