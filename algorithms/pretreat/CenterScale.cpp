/*
 * Centres, scales and normalises a matrix along one direction. The three public functions follow
 * the same path: validate, compute one statistic per row or column from the untouched input, copy
 * the input to the output unless they are the same object, then apply the statistic in place. That
 * order is what makes in-place use work, so no write to an output may move ahead of the
 * statistics. Scale and Normalize pass their factors through replaceSmallFactors before divideBy,
 * so a constant or zero signal is not divided by zero.
 */
#include "CenterScale.h"

#include "core/HugePages.h"

#include <armadillo>

namespace VLT {
namespace CDataPretreat {

namespace {

constexpr double SmallFactor = 1e-15;

// Statistics are taken along dim: 0 gives one value per column, 1 one per row.
arma::uword direction(int byColumns) { return byColumns != 0 ? 0 : 1; }

// Factors below the threshold would blow the data up; they divide by 1.
void replaceSmallFactors(arma::Mat<double>& factors)
{
    // The one-sided test suffices because the callers pass measures that are non-negative by
    // construction. A NaN compares false and stays, so it spreads into the result.
    factors.transform([](double f) { return f < SmallFactor ? 1.0 : f; });
}

// Divides every row (dim 0, factors 1 x cols) or column (dim 1, rows x 1).
void divideBy(arma::Mat<double>& out, const arma::Mat<double>& factors, arma::uword dim)
{
    if (dim == 0)
        out.each_row() /= arma::rowvec(factors);
    else
        out.each_col() /= arma::colvec(factors);
}

// Quartile at position p (0-based, fractional) of each sorted column (dim 0)
// or row (dim 1).
arma::Mat<double> quartile(const arma::Mat<double>& sorted, double p, arma::uword dim)
{
    // Linear interpolation between neighbours b and b + 1: p = 6.5 gives b = 6 and weights 0.5 and
    // 0.5. The caller must keep p at 0 or more and b + 1 inside the data.
    const arma::uword b = static_cast<arma::uword>(p);
    const double lower = static_cast<double>(b) + 1.0 - p;
    const double upper = p - static_cast<double>(b);
    if (dim == 0)
        return sorted.row(b) * lower + sorted.row(b + 1) * upper;
    return sorted.col(b) * lower + sorted.col(b + 1) * upper;
}

} // namespace

Result Center(const arma::Mat<double>& X, CenterMethod method, arma::Mat<double>& out,
              arma::Mat<double>& centre, int byColumns)
{
    if (X.is_empty()) {
        out.reset();
        centre.reset();
        return BadInput;
    }
    const arma::uword dim = direction(byColumns);

    arma::Mat<double> c;
    switch (method) {
    case Center_Mean: c = arma::mean(X, dim); break;
    case Center_Median: c = arma::median(X, dim); break;
    case Center_Min: c = arma::min(X, dim); break;
    default:
        c = dim == 0 ? arma::Mat<double>(1, X.n_cols, arma::fill::zeros)
                     : arma::Mat<double>(X.n_rows, 1, arma::fill::zeros);
        // Without a centring method the data pass through unchanged, and zeros are reported so
        // that adding centre back still restores X.
        if (&out != &X)
            VLT::detail::copyForHugePages(out, X);
        centre = std::move(c);
        return Success;
    }

    if (&out != &X)
        VLT::detail::copyForHugePages(out, X);
    if (dim == 0)
        out.each_row() -= arma::rowvec(c);
    else
        out.each_col() -= arma::colvec(c);
    // Assigned last, after the final read of X, so centre may be the input object as well.
    centre = std::move(c);
    return Success;
}

Result Scale(const arma::Mat<double>& X, ScaleMethod method, arma::Mat<double>& out,
             arma::Mat<double>& scale, int byColumns)
{
    if (X.is_empty()) {
        out.reset();
        scale.reset();
        return BadInput;
    }
    const arma::uword dim = direction(byColumns);

    arma::Mat<double> f;
    switch (method) {
    // The square root of the standard deviation damps large columns less than full scaling: a
    // deviation of 4 divides by 2. Norm type 0 selects the n - 1 divisor.
    case Scale_SqrtStd: f = arma::sqrt(arma::stddev(X, 0, dim)); break;
    case Scale_Std: f = arma::stddev(X, 0, dim); break;
    case Scale_IQR: {
        const arma::uword count = dim == 0 ? X.n_rows : X.n_cols;
        // With 4 values the lower quartile lies exactly at position 0; fewer would make the
        // position negative.
        if (count < 4) {
            out.reset();
            scale.reset();
            return BadInput;
        }
        const arma::Mat<double> sorted = arma::sort(X, "ascend", dim);
        const double n = static_cast<double>(count);
        // For 10 values the positions are 6.5 and 1.5, so the factor is the mean of sorted values
        // 6 and 7 minus the mean of values 1 and 2.
        f = quartile(sorted, 0.75 * n - 1.0, dim) - quartile(sorted, 0.25 * n - 1.0, dim);
        break;
    }
    case Scale_Range: f = arma::max(X, dim) - arma::min(X, dim); break;
    // Median absolute deviation, used without a consistency factor. For 1, 2, 3, 4, 100 the median
    // is 3, the deviations are 2, 1, 0, 1, 97 and the factor is 1, so the outlier has no pull.
    case Scale_MAD: {
        const arma::Mat<double> med = arma::median(X, dim);
        arma::Mat<double> deviation = X;
        if (dim == 0)
            deviation.each_row() -= arma::rowvec(med);
        else
            deviation.each_col() -= arma::colvec(med);
        f = arma::median(arma::abs(deviation), dim);
        break;
    }
    default:
        f = dim == 0 ? arma::Mat<double>(1, X.n_cols, arma::fill::ones)
                     : arma::Mat<double>(X.n_rows, 1, arma::fill::ones);
        if (&out != &X)
            VLT::detail::copyForHugePages(out, X);
        scale = std::move(f);
        return Success;
    }

    // Done before scale is filled, so the caller receives the divisors really applied and can
    // multiply by them to undo the scaling.
    replaceSmallFactors(f);
    if (&out != &X)
        VLT::detail::copyForHugePages(out, X);
    divideBy(out, f, dim);
    scale = std::move(f);
    return Success;
}

Result Normalize(const arma::Mat<double>& X, arma::Mat<double>& out, NormalizeMethod method, int byRow, int peak)
{
    // The cast turns a negative method into a large unsigned value, so one comparison rejects both
    // sides of the range and the switch below needs no default.
    if (X.is_empty() || static_cast<unsigned int>(method) > static_cast<unsigned int>(Normalize_Peak)) {
        out.reset();
        return BadInput;
    }
    // Per sample the factor comes from the variables of a row (dim 1).
    const arma::uword dim = byRow != 0 ? 1 : 0;
    if (method == Normalize_Peak) {
        const arma::uword limit = byRow != 0 ? X.n_cols : X.n_rows;
        if (peak < 0 || static_cast<arma::uword>(peak) >= limit) {
            out.reset();
            return BadInput;
        }
    }

    arma::Mat<double> f;
    switch (method) {
    case Normalize_Area: f = arma::sum(arma::abs(X), dim); break;
    case Normalize_Maximum: f = arma::max(arma::abs(X), dim); break;
    case Normalize_UnitVector: f = arma::sqrt(arma::sum(arma::square(X), dim)); break;
    case Normalize_Range: f = arma::max(X, dim) - arma::min(X, dim); break;
    case Normalize_Mean: f = arma::abs(arma::mean(X, dim)); break;
    case Normalize_Peak:
        // Column peak holds that variable's value for each row, which already has the rows x 1
        // shape divideBy expects for dim 1.
        if (byRow != 0)
            f = arma::abs(X.col(static_cast<arma::uword>(peak)));
        else
            f = arma::abs(X.row(static_cast<arma::uword>(peak)));
        break;
    }
    // Mean and peak are signed: a negative one divides by its size, so such
    // a sample is normalised like any other instead of silently skipped.

    replaceSmallFactors(f);
    if (&out != &X)
        VLT::detail::copyForHugePages(out, X);
    divideBy(out, f, dim);
    return Success;
}

} // namespace CDataPretreat
} // namespace VLT
