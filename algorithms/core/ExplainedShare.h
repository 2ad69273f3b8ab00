#pragma once

#include <armadillo>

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
