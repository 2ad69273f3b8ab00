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

} // namespace

arma::Col<unsigned int> randsample(VLT::detail::RandomEngine& rng, int k, bool replace, arma::vec weights)
{
    const arma::uword draws = static_cast<arma::uword>(std::max(k, 0));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<double> u(draws);
    for (double& v : u)
        v = uniform(rng);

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
