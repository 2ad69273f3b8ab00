#pragma once
// Interpretation tools of a fitted PLS model: target projection with the
// selectivity ratio, and variable importance in projection.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Projects the pretreated X (n x p) onto the direction of the regression
// vector b (p x 1): weight = b / |b|, scores = X weight (n x 1),
// loadings = X' scores / (scores' scores) (p x 1), and per variable the ratio
// (1 x p) of the sum of squares explained by that single direction to the
// residual sum of squares (plus machine epsilon, so an exact fit stays finite).
// -2 with emptied outputs when n < 1, p < 2 or b is not a p x 1 column.
VELTRANEDLL_EXPORT Result tp(const arma::mat& X, const arma::mat& b, arma::mat& scores,
                             arma::mat& weight, arma::mat& loadings, arma::mat& ratio);

// Variable importance in projection for 1..A components (A x p, row a for
// a + 1 components), from the first column of the pretreated Y (n x m), the
// X scores T (n x A) and the unit loading weights W (p x A). Components are
// weighted by the squared correlation of their scores with y; a row whose
// components all fit nothing of y (scores of zero correlation) has no value
// (NaN). X is used only for its size. -2 with VIP emptied when the shapes do
// not fit.
VELTRANEDLL_EXPORT Result vip(const arma::mat& X, const arma::mat& Y, const arma::mat& T,
                              const arma::mat& W, arma::mat& VIP);

} // namespace PLS1
} // namespace VLT
