#pragma once
// Principal component regression cross-validated over caller-given fold
// labels, folds in parallel, then the final model on all samples.

#include "PCRRecords.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PCR1 {

// Every distinct value of cvIndex is one fold; each fold is fitted without
// cross-validation on the other samples and predicts its own. A = min(n - 1,
// p - 1, ncomp). cvType, kFold and startSample are stored only; cvYOrder is
// not used. Cross-validated predictions are in the caller's y units. One
// progress step per fold ("PCR-CV"); pause and stop are honoured between
// folds. The record is reset first and written only on success.
// 0; -2 for sizes that do not fit, ncomp < 1, fewer than two folds, a fold
// whose training samples do not outnumber ncomp, or a constant y; -3
// stopped; -4 out of memory; -1 for a failed fold fit or final fit (unknown
// algorithm, rank-deficient data) or an error of the statistics.
VELTRANEDLL_EXPORT Result pcr(const arma::mat& X, const arma::mat& y, const arma::rowvec& xWeights,
                              const arma::rowvec& yWeights, PCR1_Model& model, int ncomp, CV_Type cvType,
                              CV_Y_Order cvYOrder, int kFold, int startSample,
                              const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centerMethod,
                              CDataPretreat::ScaleMethod scaleMethod, PCR_Algorithm algorithm,
                              const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                              void* userData);

} // namespace PCR1
} // namespace VLT
