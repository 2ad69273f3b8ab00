#pragma once
// Internal: leave-one-out folds of multi-response PLS on unscaled data in
// the eigenvector basis of the working copy's cross-product
// (pls/LeaveOneOutBasis.h). Each fold's NIPALS on cross-products takes its
// products with the fold's X'X there in O(r) per vector, so a fold runs whole
// on one thread and holds no p x p matrix; the left-out sample is projected
// in the basis, and the per-variable residual sums of a batch of folds go
// back through it in one product.

#include "PLS2FoldProjection.h"
#include "core/CVFolds.h"
#include "pls/LeaveOneOutBasis.h"
#include "core/Progress.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <string>

namespace VLT {
namespace PLS2 {
namespace detail {

// The folds' tables as the fold loop with projectFold writes them (s
// allocated), progress per fold under title. A fold whose components the
// basis cannot tell from rounding is NIPALS's on its rows. 0, -3 stopped,
// -4 out of memory, -1 where a fold's model fails; formed false (and -1)
// where the basis cannot be formed, for the caller's other paths.
Result runLeaveOneOutInBasis(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                             const arma::rowvec& yWeights, const Folds& folds, arma::uword A,
                             CDataPretreat::CenterMethod centering, bool keepX, const std::string& title,
                             const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                             FoldTables& s, bool& formed);

} // namespace detail
} // namespace PLS2
} // namespace VLT
