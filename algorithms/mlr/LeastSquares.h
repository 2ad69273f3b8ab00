#pragma once
// The least-squares solve behind every MLR fit, its folds, its prediction
// and the bare solve: Y on X, with the intercept taken from the column
// means. Which columns and directions are solved on is decided on X's
// centred columns scaled to unit length, so no column's units decide it.

#include <armadillo>

namespace VLT {
namespace MLR {
namespace detail {

struct LeastSquares
{
    arma::mat B;           // (p+1) x m with the intercept row first, else p x m
    arma::uword rank = 0;  // directions solved on: the fit's degrees of freedom
    // Filled only when statistics are asked for:
    arma::mat fitted;      // n x m
    arma::vec projection;  // n, diagonal of the projection onto the columns solved on
    arma::vec variance;    // p, diagonal of pinv(Xc'Xc): the slopes' variance factors
    // A bound of the condition of the columns solved on, centred (with the
    // intercept) and scaled to unit length: at least the condition itself.
    double condition = 1.0;
};

// X is taken over as working storage. ownNorms (1 x p, or empty for X's own
// columns) are the lengths the columns had before the caller centred them:
// a column whose centred values are within the rounding of values of that
// size is constant and left out (slope 0, variance factor 0). Throws
// std::runtime_error when X holds values that are not finite or the
// decomposition fails.
LeastSquares solve(arma::mat&& X, const arma::mat& Y, bool intercept, const arma::rowvec& ownNorms,
                   bool statistics);

// Whether a column, taken as it stands (without an intercept), is all that a
// centring left of a constant column whose length was own: its spread about
// its mean within the rounding of values of that size, and that mean within
// the rounding of a mean of them. A column that was not centred (own its own
// length) is never such.
bool centredToRounding(const arma::vec& column, double own);

} // namespace detail
} // namespace MLR
} // namespace VLT
