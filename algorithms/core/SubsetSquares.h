#pragma once
// Sums of squares of a subset of samples about the subset's own mean,
// down-dated from totals over more samples (cross-validation folds, random
// subsets). The down-date cancels where the samples left out carry nearly
// all of a column's spread, a column that only they make non-constant: its
// rounding, up to n eps times the total, would pass for a spread, and a
// scaled subset would divide by it. There the subset's own values are summed
// again, as a subset pretreated on its own would be.

#include "core/VeltraneDLL_global.h"

#include <armadillo>

#include <limits>

namespace VLT {
namespace detail {

// Relative error a down-dated sum of squares may carry: the subset's scale
// then agrees with its own to about half of this.
constexpr double SubsetSquaresAccuracy = 1e-10;

// Whether rest, a sum of squares down-dated from totals of n samples whose
// sum of squares is total, keeps SubsetSquaresAccuracy: its rounding is at
// most about n eps total.
inline bool downdateHolds(double rest, double total, double n)
{
    const double eps = std::numeric_limits<double>::epsilon();
    return rest > 0.0 && rest * SubsetSquaresAccuracy > n * eps * total;
}

// Sum of squares about their mean of col[l] for the l < n that in(l) keeps,
// in two passes, the second corrected by the first's rounding of the mean.
template <typename Keep>
double squaresAboutMean(const double* col, arma::uword n, Keep in)
{
    double sum = 0.0, count = 0.0;
    for (arma::uword l = 0; l < n; ++l)
        if (in(l)) {
            sum += col[l];
            count += 1.0;
        }
    if (count < 1.0)
        return 0.0;
    const double mean = sum / count;
    double squares = 0.0, drift = 0.0;
    for (arma::uword l = 0; l < n; ++l)
        if (in(l)) {
            const double d = col[l] - mean;
            squares += d * d;
            drift += d;
        }
    return std::max(0.0, squares - drift * drift / count);
}

// The subset's sum of squares: rest where the down-date holds, else the
// subset's own values summed again (exact()).
template <typename Exact>
double subsetSquares(double rest, double total, double n, Exact exact)
{
    return downdateHolds(rest, total, n) ? rest : exact();
}

} // namespace detail
} // namespace VLT
