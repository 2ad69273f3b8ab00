#include "partition/SampleOrders.h"

#include <cmath>
#include <limits>
#include <vector>

namespace SamplePartition {

namespace {

using Order = arma::Col<unsigned int>;

// Nearest distance of candidate r to the chosen samples; NaN when one of
// those distances is undefined, so that it never wins.
double nearestChosen(const arma::mat& D, const std::vector<arma::uword>& chosen, arma::uword r)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (arma::uword s : chosen) {
        const double d = D(s, r);
        if (std::isnan(d))
            return d;
        if (d < nearest)
            nearest = d;
    }
    return nearest;
}

Order selectByDistances(const arma::mat& D)
{
    const arma::uword n = D.n_rows;
    // Farthest pair; only a strictly larger distance replaces the best, so the
    // first pair met in row order wins a tie.
    double best = 0.0;
    arma::uword first = 1;
    arma::uword second = 0;
    for (arma::uword i = 0; i + 1 < n; ++i)
        for (arma::uword j = i + 1; j < n; ++j)
            if (D(i, j) > best) {
                best = D(i, j);
                first = j;
                second = i;
            }
    // No two samples apart: 0 and 1 start, the rest follows in index order.
    if (best == 0.0) {
        first = 0;
        second = 1;
    }
    std::vector<arma::uword> chosen{first, second};
    std::vector<arma::uword> rest;
    for (arma::uword k = 0; k < n; ++k)
        if (k != first && k != second)
            rest.push_back(k);
    while (!rest.empty()) {
        double farthest = 0.0;
        std::size_t pick = 0;
        for (std::size_t c = 0; c < rest.size(); ++c) {
            const double d = nearestChosen(D, chosen, rest[c]);
            if (d > farthest) {
                farthest = d;
                pick = c;
            }
        }
        chosen.push_back(rest[pick]);
        rest.erase(rest.begin() + std::ptrdiff_t(pick));
    }
    Order order(n);
    for (arma::uword k = 0; k < n; ++k)
        order(k) = static_cast<unsigned int>(chosen[k]);
    return order;
}

bool tooSmall(const arma::mat& X, int byRows)
{
    const arma::uword objects = byRows == 1 ? X.n_rows : X.n_cols;
    const arma::uword variables = byRows == 1 ? X.n_cols : X.n_rows;
    return objects < 2 || variables == 0;
}

// The distances divided by their largest element; zeros when that is 0.
arma::mat normalised(const arma::mat& D)
{
    const double top = D.max();
    return top > 0.0 ? arma::mat(D / top) : arma::mat(D.n_rows, D.n_cols, arma::fill::zeros);
}

} // namespace

int kennardStone(Order& order, const arma::mat& X, const arma::Col<int>& labels, VLT::Gfun::Distance_Type type,
                 int P, int byRows)
{
    if (tooSmall(X, byRows))
        return -2;
    arma::mat D;
    const int code = VLT::Gfun::pdist(X, labels, D, type, P, byRows);
    if (code != 0)
        return code;
    order = selectByDistances(D);
    return 0;
}

int spxy(Order& order, const arma::mat& X, const arma::mat& y, const arma::Col<int>& labels,
         VLT::Gfun::Distance_Type type, int P, int byRows)
{
    if (tooSmall(X, byRows))
        return -2;
    const arma::uword objects = byRows == 1 ? X.n_rows : X.n_cols;
    if (y.n_rows != objects || y.n_cols != 1)
        return -2;
    arma::mat Dx;
    int code = VLT::Gfun::pdist(X, labels, Dx, type, P, byRows);
    if (code != 0)
        return code;
    arma::mat Dy;
    code = VLT::Gfun::pdist(y, labels, Dy, VLT::Gfun::Euclidean, 2, 1);
    if (code != 0)
        return code;
    order = selectByDistances(normalised(Dx) + normalised(Dy));
    return 0;
}

int yUniformOrder(Order& order, const arma::vec& y, int calibrationCount)
{
    const arma::uword n = y.n_elem;
    if (n == 0 || calibrationCount < 0 || arma::uword(calibrationCount) > n || !y.is_finite())
        return -2;
    const arma::uvec sorted = arma::stable_sort_index(y);
    const arma::uword N = arma::uword(calibrationCount);
    std::vector<bool> taken(n, false);
    Order result(n);
    arma::uword next = 0;
    for (arma::uword k = 0; k < N; ++k) {
        // Rank round(k (n - 1) / (N - 1)); steps of at least 1 keep the ranks apart.
        const arma::uword rank = N == 1 ? 0 : (2 * k * (n - 1) + (N - 1)) / (2 * (N - 1));
        taken[rank] = true;
        result(next++) = static_cast<unsigned int>(sorted(rank));
    }
    for (arma::uword rank = 0; rank < n; ++rank)
        if (!taken[rank])
            result(next++) = static_cast<unsigned int>(sorted(rank));
    order = result;
    return 0;
}

} // namespace SamplePartition
