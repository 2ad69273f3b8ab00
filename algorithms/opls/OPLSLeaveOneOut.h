#pragma once
// Internal: leave-one-out folds of single-response OPLS (OPLS, OPLS-DA and
// their multi-block forms) on unscaled, mean-centred data in the eigenvector
// basis of the working copy's cross-product (pls/LeaveOneOutBasis.h). Every
// product of a fold's filter and stages with its X'X costs O(r) there, so a
// fold runs whole on one thread; its left-out sample goes through the model
// in the basis, and the per-variable sums of a batch of folds go back
// through it in one product. No fold holds its rows or a p x p matrix.

#include "OPLSFoldModel.h"
#include "core/CVFolds.h"
#include "core/Progress.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <functional>
#include <string>

namespace VLT {
namespace PLS1 {
namespace detail {

// One fold's left-out sample through its model: the sample, the fold's
// training count and model (vectors in the basis), the orthogonal scores To
// (A), the stage scores Ts (A + 1), the sums of squares of the residual after
// each stage (A + 1) and of the pretreated row itself.
struct OrthoLeftOut
{
    arma::uword sample = 0;
    double nTrain = 0.0;
    const FoldModel* model = nullptr;
    arma::vec To, Ts, stageSquares;
    double baseSquares = 0.0;
};

// Runs the folds on the weighted response yw: each fold's model and left-out
// sample in the basis, then record(sample) on the library's threads, writing
// only that sample's rows. stageSquares ((A + 1) x p) and baseSquares (1 x p)
// receive the per-variable sums of squares of the stage residuals and of the
// pretreated rows over all folds; with xRes (A + 1 of n x p) the residual
// rows are kept there. A fold whose training responses do not vary or whose
// model the basis cannot tell from rounding (FoldModel::handedOver) is
// fitted on its own rows (fitFold) and its sample taken through that model
// among the variables. Progress per fold under title; pause and stop as the
// other fold loops. 0, -3, -4, -1 where such a fit fails; formed false (and
// -1) where the basis cannot be formed.
Result runOrthoLeaveOneOut(const arma::mat& X, const arma::vec& yw, const arma::rowvec& xWeights,
                           const VLT::detail::Folds& folds, arma::uword A, const std::string& title,
                           const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                           const std::function<void(const OrthoLeftOut&)>& record, arma::mat& stageSquares,
                           arma::rowvec& baseSquares, arma::field<arma::mat>* xRes, bool& formed);

} // namespace detail
} // namespace PLS1
} // namespace VLT
