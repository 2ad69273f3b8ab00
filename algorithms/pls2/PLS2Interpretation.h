#pragma once
// Interpretation tools of a fitted multi-response PLS model: target
// projection with the selectivity ratio, and variable importance in
// projection.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Projects the pretreated X (n x p) onto the direction of the coefficient
// matrix B (p x m): Bn = B / ||B||_2 (spectral norm, Euclidean for a vector),
// scores = X Bn (n x m), loadings (p x m) from the least-squares fit of X on
// the scores with a tiny ridge (1e-8 times a uniform [0, 1) matrix drawn
// from a fixed seed, so that every call on the same data agrees),
// and per variable the ratio (1 x p) of the sum of squares the projection
// explains to the residual sum of squares plus machine epsilon.
// Where B has rank r < m (fewer components than responses, or class
// indicators, whose centred columns sum to zero) the m scores span only r
// directions and the loadings are not unique: they are then the
// minimum-norm least-squares solution, without the ridge; the scores and the
// ratio are unique either way.
// -2 with emptied outputs when n < 1, p < 2 or B has not p rows; -1 when the
// loadings cannot be solved for (scores that are not finite).
VELTRANEDLL_EXPORT Result tp(const arma::mat& X, const arma::mat& B, arma::mat& scores,
                             arma::mat& normalisedB, arma::mat& loadings, arma::mat& ratio);

// Variable importance in projection for 1..A components (A x p, row a for
// a + 1 components), from the first column of the pretreated Y (n x m), the
// X scores T (n x A) and the unit loading weights W (p x A). Components are
// weighted by the squared correlation of their scores with that column.
// X is used only for its size. -2 with VIP emptied when the shapes do not fit.
VELTRANEDLL_EXPORT Result vip(const arma::mat& X, const arma::mat& Y, const arma::mat& T,
                              const arma::mat& W, arma::mat& VIP);

namespace detail {
// The ridge tp adds to the k x k normal equations of its loadings.
arma::mat tpRidge(arma::uword k);

// The m x p loadings Z of tp from the normal equations of n scores: G = S'S
// (m x m) and StX = S'X. Full rank: (G + ridge) Z = StX. Rank below m (an
// eigenvalue of G within rounding of forming it, n m eps times the largest):
// Z = pinv(G) StX on the eigenvectors kept. False for a G that is not finite.
bool tpLoadings(const arma::mat& G, const arma::mat& StX, arma::uword n, const arma::mat& ridge, arma::mat& Z);
} // namespace detail

} // namespace PLS2
} // namespace VLT
