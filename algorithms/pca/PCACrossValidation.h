#pragma once
// Principal component model with cross-validation over caller-assigned
// folds, and the bare recording of a fold assignment.

#include "PCAModel.h"
#include "core/CVFolds.h"
#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

#include <functional>
#include <vector>

namespace VLT {
namespace PCA {

// Calibrates the model on all samples as the fit without cross-validation
// does and, for every fold (fold k holds the samples with the k-th smallest
// distinct label of cvIndex), fits the other samples and projects the fold
// onto that model: validation scores, T2, leverage and residual statistics.
// Folds run in parallel under the thread cap; the numbers do not depend on
// the number of threads. Pause and stop are honoured at fold boundaries and
// progress is reported per fold. cvType, kFold and startSample are stored.
// The record is reset first and filled only on success.
// 0; -2 inputs or folds do not fit (every fold must leave more than nPC
// training samples); -3 stopped; -1 an unknown algorithm, non-finite data, a
// failed decomposition or an error of the matrix library; -4 memory ran out.
VELTRANEDLL_EXPORT Result pca(const arma::mat& X, const arma::rowvec& xWeights, PCA_Algorithm algorithm,
                              int nPC, PCA_Model& result, CV_Type cvType, int kFold, int startSample,
                              const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
                              CDataPretreat::ScaleMethod scale, bool bTEqualXP,
                              const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                              void* user);

// Records cvIndex after checking the sizes (n > 0, p > 1, nPC > 0, one label
// per sample); computes nothing. 0 or -2 (record reset).
VELTRANEDLL_EXPORT Result pcaCV(const arma::mat& X, const arma::Col<unsigned int>& cvIndex,
                                PCA_Algorithm algorithm, int nPC, PCA_CV& result,
                                CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                                bool bTEqualXP);

// As above with the index built from the scheme (makeCVindex); also stores
// cvType. -2 when the index cannot be built.
VELTRANEDLL_EXPORT Result pcaCV(const arma::mat& X, CV_Type cvType, int kFold, int startSample,
                                PCA_Algorithm algorithm, int nPC, PCA_CV& result,
                                CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                                bool bTEqualXP);

namespace detail {

using VLT::detail::Folds;

// Extra work of a fold once its samples are projected: the fold's training
// and test rows, the scores of its training rows and of its test rows on the
// fold model. Runs on the fold's thread; it may only write rows of the fold's
// test samples. An exception fails the run (std::bad_alloc as out of memory).
using FoldHook = std::function<void(const arma::uvec& train, const arma::uvec& test, const arma::mat& trainScores,
                                    const arma::mat& testScores)>;

// The cross-validation and final model of pca() on checked inputs, with A
// components, progress under the message of titleKey and the hook (may be
// empty) in every fold. May throw: the caller turns errors into codes.
Result crossValidate(const arma::mat& X, const arma::rowvec& xWeights, PCA_Algorithm algorithm,
                     const Folds& folds, arma::uword A, PCA_Model& m,
                     CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, bool bTEqualXP,
                     const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                     const char* titleKey, const FoldHook& hook);

} // namespace detail
} // namespace PCA
} // namespace VLT
