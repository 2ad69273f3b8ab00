#pragma once
// Internal: the cross-validation folds shared by single-response OPLS and
// OPLS-DA: each fold's model from its training samples, and its left-out
// samples carried through every stage into one state of the whole run.

#include "OPLSFit.h"
#include "OPLSFoldModel.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <memory>
#include <string>
#include <vector>

namespace VLT {
namespace PLS1 {
namespace detail {

struct FoldRows
{
    arma::uvec train, test;
};

// The folds of cvIndex, one per label. False when there are fewer than two
// or a fold trains on no more samples than components.
bool splitFolds(const arma::Col<unsigned int>& cvIndex, int components, std::vector<FoldRows>& folds);

// What the folds write: the rows of their own left-out samples, and per-fold
// shares of the per-variable sums, added in fold order.
struct FoldRunState
{
    arma::vec ycv;                       // n  pretreated left-out response
    arma::mat xSampleBase;               // n x 1  per-sample mean square of the pretreated left-out X
    arma::cube pred, yRes;               // n x 1 x (A + 1)
    arma::mat scores, t2, leverage;      // n x (A + 1)
    arma::mat torthoCV;                  // n x A
    arma::field<arma::mat> xRes;         // A + 1 of n x p, only while residual matrices are kept
    arma::mat xVar;                      // (A + 1) x p  per-variable mean squares of the residuals
    arma::mat xSample;                   // n x (A + 1)
    arma::rowvec xVarBase;               // 1 x p
    // One slot per fold of a batch: (A + 1) x p residual shares and 1 x p base shares.
    arma::field<arma::mat> share;
    arma::field<arma::rowvec> baseShare;
};

// Runs the folds on the weighted response yw with A orthogonal components,
// on the library's threads, with progress under title. Mean-centred,
// unscaled data with fewer variables than any fold's training samples take
// their fold models from cross-products formed once; kernel then holds them,
// and the final fit can reuse them through setFinalFit. Returns the code of
// the fold loop (-4 when the cross-products do not fit in memory).
Result runOPLSFolds(const arma::mat& X, const arma::vec& yw, const arma::rowvec& xWeights,
                    const std::vector<FoldRows>& folds, arma::uword A, CDataPretreat::CenterMethod centerMethod,
                    CDataPretreat::ScaleMethod scaleMethod, const std::string& title,
                    const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                    FoldRunState& s, std::unique_ptr<FoldKernel>& kernel);

// Points the final fit's options at the centred copy and cross-products of
// the folds, when they exist.
void reuseForFinalFit(const FoldKernel* kernel, OPLSFitOptions& options);

} // namespace detail
} // namespace PLS1
} // namespace VLT
