#include "RandSample.h"

#include <algorithm>
#include <vector>

namespace VLT {
namespace CVariableSelection {

namespace detail {

namespace {

// Cumulative edges e[0] = 0, e[j] = P[0] + ... + P[j-1]; false when no
// weight is positive.
bool edges(const arma::vec& w, std::vector<double>& e)
{
    const double total = arma::accu(w);
    if (!(total > 0.0))
        return false;
    e.assign(w.n_elem + 1, 0.0);
    for (arma::uword j = 0; j < w.n_elem; ++j)
        e[j + 1] = e[j] + w(j) / total;
    return true;
}

unsigned int binOf(const std::vector<double>& e, const arma::vec& w, double u)
{
    const auto it = std::upper_bound(e.begin() + 1, e.end(), u);
    if (it != e.end())
        return static_cast<unsigned int>(it - e.begin() - 1);
    const arma::uvec positive = arma::find(w > 0.0);
    return static_cast<unsigned int>(positive(positive.n_elem - 1));
}

// The draw without replacement from weights that are finite and not
// negative: the edges then rise, so the bin of u is the first edge beyond
// it, and each draw sums the edges only that far, in the same order and
// with the same divisions as edges() (the same bins as the full search).
arma::Col<unsigned int> withoutReplacement(arma::vec& weights, const std::vector<double>& u)
{
    const arma::uword m = weights.n_elem;
    double total = arma::accu(weights);
    if (!(total > 0.0))
        return arma::Col<unsigned int>();
    arma::Col<unsigned int> out(u.size());
    const double* w = weights.memptr();
    for (arma::uword t = 0; t < u.size(); ++t) {
        arma::uword j = m;
        double e = 0.0;
        for (arma::uword k = 0; k < m; ++k) {
            e = e + w[k] / total;
            if (e > u[t]) {
                j = k;
                break;
            }
        }
        if (j == m) {
            // u beyond the last edge (rounding): the last positive weight.
            j = m - 1;
            while (!(w[j] > 0.0))
                --j;
        }
        out(t) = static_cast<unsigned int>(j);
        weights(j) = 0.0;
        total = arma::accu(weights);
        if (!(total > 0.0))
            return out.head(t + 1);
    }
    return out;
}

} // namespace

arma::Col<unsigned int> randsample(VLT::detail::RandomEngine& rng, int k, bool replace, arma::vec weights)
{
    const arma::uword draws = static_cast<arma::uword>(std::max(k, 0));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<double> u(draws);
    for (double& v : u)
        v = uniform(rng);

    if (!replace && weights.is_finite() && !arma::any(weights < 0.0))
        return withoutReplacement(weights, u);
    std::vector<double> e;
    if (!edges(weights, e))
        return arma::Col<unsigned int>();
    arma::Col<unsigned int> out(draws);
    for (arma::uword t = 0; t < draws; ++t) {
        const unsigned int j = binOf(e, weights, u[t]);
        out(t) = j;
        if (!replace) {
            weights(j) = 0.0;
            if (!edges(weights, e))
                return out.head(t + 1);
        }
    }
    return out;
}

} // namespace detail

arma::Col<unsigned int> randsample(int /*n*/, int k, bool replace, const arma::vec& weights)
{
    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    return detail::randsample(rng, k, replace, weights);
}

} // namespace CVariableSelection
} // namespace VLT
