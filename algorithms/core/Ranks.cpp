#include "core/Ranks.h"

#include <armadillo>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace VLT {
namespace Gfun {

namespace {

double normalCdf(double z)
{
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// Largest table the exact null distribution is worked out for; beyond it the
// normal approximation is accurate and the table would cost too much.
constexpr double maxExactWork = 4e7;

// Lower and upper tail probabilities P(W <= w), P(W >= w) of the rank sum W of
// ns values drawn without replacement from the given ranks (ties included).
// Ranks are multiples of 1/2, so doubled ranks index the table exactly.
bool exactTails(const arma::vec& ranks, arma::uword ns, double w, double& lower, double& upper)
{
    const arma::uword n = ranks.n_elem;
    std::vector<long> doubled(n);
    long total = 0;
    for (arma::uword i = 0; i < n; ++i) {
        doubled[i] = std::lround(2.0 * ranks(i));
        total += doubled[i];
    }
    if (static_cast<double>(n) * static_cast<double>(ns) * static_cast<double>(total + 1) > maxExactWork)
        return false;

    // ways[k][s]: share of the subsets of size k whose doubled sum is s, scaled
    // as probabilities to stay finite for any sample size.
    std::vector<std::vector<double>> ways(ns + 1, std::vector<double>(total + 1, 0.0));
    ways[0][0] = 1.0;
    for (arma::uword i = 0; i < n; ++i) {
        const arma::uword top = std::min<arma::uword>(i + 1, ns);
        for (arma::uword k = top; k >= 1; --k) {
            // Choosing item i as the k-th of i + 1 candidates seen so far.
            const double take = static_cast<double>(k) / static_cast<double>(i + 1);
            const double keep = 1.0 - take;
            std::vector<double>& row = ways[k];
            const std::vector<double>& prev = ways[k - 1];
            for (long s = total; s >= 0; --s) {
                const double from = s >= doubled[i] ? prev[s - doubled[i]] : 0.0;
                row[s] = row[s] * keep + from * take;
            }
        }
    }
    const long target = std::lround(2.0 * w);
    lower = 0.0;
    upper = 0.0;
    for (long s = 0; s <= total; ++s) {
        if (s <= target)
            lower += ways[ns][s];
        if (s >= target)
            upper += ways[ns][s];
    }
    lower = std::min(1.0, lower);
    upper = std::min(1.0, upper);
    return true;
}

} // namespace

void tiedrank(arma::Col<double> x, arma::Col<double>& r, arma::Col<double>& adj, bool tieFlag, bool twoEnded,
              arma::Col<double> unused)
{
    const arma::uword n = x.n_elem;
    if (n == 0) {
        r.reset();
        adj.reset();
        return;
    }
    if (!unused.is_empty() && unused.n_elem < n)
        throw std::logic_error("Mat::elem(): index out of bounds");
    if (x.has_nan())
        throw std::logic_error("sort_index(): detected NaN");
    if (n < 2)
        throw std::logic_error("Col::subvec(): indices out of bounds or incorrectly used");

    const arma::uvec idx = arma::stable_sort_index(x);
    const arma::vec s = x(idx);

    arma::vec q(n);
    if (!twoEnded) {
        q = arma::linspace<arma::vec>(1, static_cast<double>(n), n);
    } else {
        const arma::uword half = (n + 1) / 2;
        for (arma::uword k = 0; k < n; ++k)
            q(k) = static_cast<double>(k < half ? k + 1 : n - k);
    }

    adj.zeros(tieFlag ? 3 : 1);
    arma::uword k = 0;
    while (k + 1 < n) {
        if (!(s(k) >= s(k + 1))) {
            ++k;
            continue;
        }
        arma::uword end = k + 1;  // last sorted position of the group
        while (end + 1 < n && s(end) >= s(end + 1))
            ++end;
        const double t = static_cast<double>(end - k + 1);
        if (tieFlag) {
            adj(0) += t * (t - 1) / 2;
            adj(1) += t * (t - 1) * (t - 2);
            adj(2) += t * (t - 1) * (2 * t + 5);
        } else {
            adj(0) += (t - 1) * t * (t + 1) / 2;
        }
        q.subvec(k, end).fill(arma::mean(q.subvec(k, end)));
        k = end + 1;
    }

    r.zeros(n);
    r(idx) = q;
}

void rankSum(arma::Col<double> x, arma::Col<double> y, double& p, bool& h, double alpha, rankSumMethod method,
             rankSumTail tail)
{
    const arma::uword nx = x.n_elem, ny = y.n_elem;
    if (nx == 0 || ny == 0 || alpha < 0 || alpha == 1.0) {
        p = -1.0;
        h = false;
        return;
    }
    const arma::uword ns = std::min(nx, ny);
    const arma::uword total = nx + ny;
    if (method == rankSumAuto)
        method = (ns < 10 && total < 20) ? rankSumExact2 : rankSumNormal;

    const bool xSmaller = nx <= ny;
    const arma::vec combined = xSmaller ? arma::vec(arma::join_cols(x, y)) : arma::vec(arma::join_cols(y, x));
    arma::vec ranks, adj;
    tiedrank(combined, ranks, adj, false, false, arma::vec());
    const double w = arma::sum(ranks.head(ns));

    bool normal = method == rankSumNormal;
    if (!normal) {
        double lower = 0.0, upper = 0.0;
        if (exactTails(ranks, ns, w, lower, upper)) {
            // Left tail: small values of x mean a small rank sum when x is the
            // smaller sample, a large one when y is.
            const double left = xSmaller ? lower : upper;
            const double right = xSmaller ? upper : lower;
            if (tail == rankSumBoth)
                p = std::min(1.0, 2.0 * std::min(lower, upper));
            else if (tail == rankSumLeft)
                p = left;
            else if (tail == rankSumRight)
                p = right;
        } else {
            normal = true;
        }
    }
    if (normal) {
        const double n = static_cast<double>(total);
        const double mu = static_cast<double>(ns) * (n + 1) / 2;
        const double c = 2 * adj(0) / (n * (n - 1));
        const double sigma = std::sqrt(static_cast<double>(nx) * static_cast<double>(ny) * ((n + 1) - c) / 12);
        const double wc = w - mu;
        const double sgn = wc > 0 ? 1.0 : (wc < 0 ? -1.0 : 0.0);
        if (tail == rankSumBoth)
            p = 2 * normalCdf(-std::abs((wc - 0.5 * sgn) / sigma));
        else if (tail == rankSumLeft)
            p = xSmaller ? normalCdf((wc + 0.5) / sigma) : normalCdf(-(wc - 0.5) / sigma);
        else if (tail == rankSumRight)
            p = xSmaller ? normalCdf(-(wc - 0.5) / sigma) : normalCdf((wc + 0.5) / sigma);
    }
    h = alpha >= p;  // false for NaN
}

} // namespace Gfun
} // namespace VLT
