#pragma once
// NIPALS decomposition of one pretreated predictor matrix against a response,
// the kernel under every PLS-family fit of the library.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Decomposes X (n x p) against Y (n x m, one column for the PLS1 callers) with
// A = min(n - 1, p - 1, ncomp) components. X and Y must already be weighted,
// centred and scaled; they are not modified.
//   B     p x A  column a: regression vector with a + 1 components
//   Wstar p x A  W (P'W)^-1, so that T = X Wstar
//   T     n x A  X scores        P  p x A  X loadings
//   Q     A x m  y loadings      U  n x A  y scores
//   W     p x A  loading weights (unit columns; 0 past the sequence's end)
//   R2X, R2Y  A x 1  cumulative explained fraction of the sums of squares
// The sequence ends at the first component that carries nothing: X is spent
// (no weight can be formed, or the scores are rounding only, see
// rowScoresAreRounding) or X'y is (its fit of the response is rounding only,
// at the level the products leave in t'y, see rowComponentIsRounding; the
// weights past it would be rounding's, not the data's). That component and
// every later one have zero columns of T, P, W, Wstar and U and q = 0, so
// that B, R2X, R2Y and the residuals stay at the last component formed.
// Returns -2 and empties every output when the shapes do not fit or A < 1,
// -1 and empties them when the first component carries nothing (X is zero,
// or X'y is, exactly or up to its rounding).
// A constant response throws std::runtime_error.
VELTRANEDLL_EXPORT Result NIPALS(const arma::mat& X, const arma::mat& Y, int ncomp,
                                 arma::mat& B, arma::mat& Wstar, arma::mat& T, arma::mat& P,
                                 arma::mat& Q, arma::mat& U, arma::mat& W,
                                 arma::mat& R2X, arma::mat& R2Y);

// Single-pass variant for one response column and exactly ncomp components
// (no cap). U holds the y residual before each component, B is the single
// regression vector with all ncomp components (p x 1).
VELTRANEDLL_EXPORT Result NIPALS0(const arma::mat& X, const arma::mat& Y, int ncomp,
                                  arma::mat& B, arma::mat& Wstar, arma::mat& T, arma::mat& P,
                                  arma::mat& Q, arma::mat& U, arma::mat& W,
                                  arma::mat& R2X, arma::mat& R2Y);

namespace detail {

// NIPALS without the regression vectors B, which a cross-validation fold
// does not use (their inverses of P'W per count cost more than the
// decomposition where the counts are many); every other output is NIPALS's.
// With aboutMeans the rows are deflated about their column means, the offset
// carried apart: the same decomposition, for a fold's uncentred rows, whose
// products with the rows as they stand would take the late scores' digits.
Result foldNIPALS(const arma::mat& X, const arma::mat& Y, int ncomp, arma::mat& Wstar, arma::mat& T, arma::mat& P,
                  arma::mat& Q, arma::mat& U, arma::mat& W, arma::mat& R2X, arma::mat& R2Y,
                  bool aboutMeans = false);

} // namespace detail

} // namespace PLS1
} // namespace VLT
