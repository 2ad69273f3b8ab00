#pragma once

#include <armadillo>

#include <cmath>
#include <limits>

namespace VLT {
namespace detail {

// The percentage of `reference` that `now` no longer leaves. Where there is
// nothing to explain (a column or sample of zeros) the share has no value:
// NaN, which the tables show as an empty cell, and not the -inf or any
// number the rounding left in `now` would give.
inline double explainedShare(double reference, double now)
{
    if (reference == 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    return (reference - now) * 100.0 / reference;
}

// Whether a pretreated column of mean square meanSquare is only what
// centring leaves of a constant: the centre subtracted (centre) of n values
// of size |c| is off by at most (n - 1) eps/2 |c| whatever the order of the
// sum, and each centred value of a constant column is that error, so their
// root mean square, times the scale divided by (scale), stays within
// n eps/2 |c|. Twice that leaves room for values a few units in the last
// place apart and for the rounding of the weighting and scaling. Such a
// column has nothing to explain, as a column of zeros: with no centre (0)
// only a column of zeros is one.
inline bool centringLeftRounding(double meanSquare, double centre, double scale, double n)
{
    return std::sqrt(meanSquare) * scale <= n * std::numeric_limits<double>::epsilon() * std::fabs(centre);
}

// centringLeftRounding of each column (1 x p mean squares, centres and
// scales), over n samples: 1 where the column is rounding only.
inline arma::urowvec roundingColumns(const arma::rowvec& meanSquares, const arma::rowvec& centre,
                                     const arma::rowvec& scale, double n)
{
    arma::urowvec out(meanSquares.n_elem, arma::fill::zeros);
    if (centre.n_elem != meanSquares.n_elem || scale.n_elem != meanSquares.n_elem)
        return out;
    for (arma::uword j = 0; j < out.n_elem; ++j)
        out(j) = centringLeftRounding(meanSquares(j), centre(j), scale(j), n) ? 1 : 0;
    return out;
}

// roundingColumns of the columns of X (n x p) weighted by xWeights, less
// centre and divided by scale (1 x p each), as a fit pretreats them.
inline arma::urowvec roundingColumnsOf(const arma::mat& X, const arma::rowvec& xWeights, const arma::rowvec& centre,
                                       const arma::rowvec& scale)
{
    const arma::uword p = X.n_cols;
    arma::rowvec meanSquares(p, arma::fill::zeros);
    if (xWeights.n_elem != p || centre.n_elem != p || scale.n_elem != p || X.n_rows == 0)
        return arma::urowvec(p, arma::fill::zeros);
    for (arma::uword j = 0; j < p; ++j)
        meanSquares(j) = arma::mean(arma::square((X.col(j) * xWeights(j) - centre(j)) / scale(j)));
    return roundingColumns(meanSquares, centre, scale, static_cast<double>(X.n_rows));
}

// Clears to NaN the columns of an explained table (counts x p) that
// rounding marks (1 x p, or empty for none).
inline void clearRoundingColumns(arma::mat& explained, const arma::urowvec& rounding)
{
    for (arma::uword j = 0; j < rounding.n_elem && j < explained.n_cols; ++j)
        if (rounding(j))
            explained.col(j).fill(std::numeric_limits<double>::quiet_NaN());
}

// explainedShare entry by entry, of two tables of one shape.
template <class Reference, class Now>
arma::mat explainedShares(const Reference& reference, const Now& now)
{
    const arma::mat ref(reference), cur(now);
    arma::mat out(arma::size(ref));
    for (arma::uword i = 0; i < ref.n_elem; ++i)
        out(i) = explainedShare(ref(i), cur(i));
    return out;
}

// explainedShare of each entry of `now` against one reference.
template <class Now>
arma::mat explainedShares(double reference, const Now& now)
{
    arma::mat out(now);
    out.transform([reference](double v) { return explainedShare(reference, v); });
    return out;
}

} // namespace detail
} // namespace VLT
