#include "pretreat/Sampling.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace VLT {
namespace CDataPretreat {

Result Sampling_KS(const arma::Mat<double>& X, arma::Col<unsigned int>& order)
{
    if (X.n_rows == 0 || X.n_cols < 2) {
        order.reset();
        return BadInput;
    }
    const arma::uword n = X.n_rows;
    if (n == 1) {
        order.set_size(1);
        order(0) = 0;
        return Success;
    }

    // Squared distances from the squared norms and one product of X with itself.
    const arma::Col<double> sq = arma::sum(arma::square(X), 1);
    arma::Mat<double> G = -2.0 * (X * X.t());
    G.each_col() += sq;
    G.each_row() += sq.t();
    // The two sums above round differently for (i, j) and (j, i), and the
    // product need not be symmetric either; one value per pair keeps a
    // near-tie from deciding which sample of the first pair comes first.
    G = arma::symmatu(G);

    // First pair: the first largest entry in column-major order. The diagonal is
    // left out so that coinciding samples still give two different picks.
    arma::uword first = 1, second = 0;
    double best = -std::numeric_limits<double>::infinity();
    for (arma::uword c = 0; c < n; ++c)
        for (arma::uword r = 0; r < n; ++r)
            if (r != c && G(r, c) > best) {
                best = G(r, c);
                first = r;
                second = c;
            }

    order.set_size(n);
    order.fill(static_cast<unsigned int>(n));
    order(0) = static_cast<unsigned int>(first);
    order(1) = static_cast<unsigned int>(second);

    std::vector<arma::uword> remaining;
    remaining.reserve(n - 2);
    for (arma::uword i = 0; i < n; ++i)
        if (i != first && i != second)
            remaining.push_back(i);

    // Distance of each sample to the nearest chosen one, updated as samples join.
    std::vector<double> dmin(n);
    for (arma::uword i = 0; i < n; ++i)
        dmin[i] = std::min(G(first, i), G(second, i));

    for (arma::uword step = 2; step < n; ++step) {
        std::size_t pick = 0;
        for (std::size_t k = 1; k < remaining.size(); ++k)
            if (dmin[remaining[k]] > dmin[remaining[pick]])
                pick = k;
        const arma::uword chosen = remaining[pick];
        order(step) = static_cast<unsigned int>(chosen);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
        for (arma::uword c : remaining)
            dmin[c] = std::min(dmin[c], G(chosen, c));
    }
    return Success;
}

Result MCR(const arma::Mat<double>& X, arma::Mat<double>& concentrations, arma::Mat<double>& spectra,
           int, bool, bool)
{
    if (X.n_rows >= 1 && X.n_cols >= 2)
        return Failed;
    concentrations.reset();
    spectra.reset();
    return BadInput;
}

} // namespace CDataPretreat
} // namespace VLT
