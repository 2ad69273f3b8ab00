#include "RandSample.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

// The bin of u on the edges summed in sequence, e = e + w[k] / total from
// e = 0: the first edge beyond u; m when u lies beyond the last edge.
arma::uword sequentialBin(const double* w, arma::uword m, double total, double u)
{
    double e = 0.0;
    for (arma::uword k = 0; k < m; ++k) {
        e = e + w[k] / total;
        if (e > u)
            return k;
    }
    return m;
}

// Block sums of the weights left, so that a draw finds its bin in a few
// hundred additions instead of a pass over all weights.
//
// Why the bin found here is the sequential one: let S be the exact sum of the
// n weights, P(k) the exact sum of w[0..k]. A sum of n terms that are not
// negative, in any order, is within (n-1)eps/(1-(n-1)eps) of the exact sum,
// relatively (eps = 2^-53); the total T of the sequential chain, its edges
// E(k) (each quotient adds one rounding and at most 2^-1075 if it underflows)
// and the blocked sums T', F(k) here all obey it. To first order then
// |E(k) - F(k)/T'| <= 4(n+1)eps, and t = u T' is rounded once more. So when
// F(j) > t + M and F(j-1) < t - M with M = 9(n+2)eps T' (room for the
// roundings of t, of t +- M and for underflowed quotients), E(j) > u >= E(j-1),
// and the edges rise, so j is the first edge beyond u. Otherwise, and when T'
// is so large or small that the model does not hold, the draw takes the
// sequential chain itself.
class BlockedWeights
{
public:
    explicit BlockedWeights(arma::vec& weights)
        : w_(weights.memptr()), m_(weights.n_elem), sums_((m_ + kBlock - 1) / kBlock)
    {
        margin_ = 9.0 * (static_cast<double>(m_) + 2.0) * std::numeric_limits<double>::epsilon() / 2.0;
    }

    // One pass over the weights for the block sums and their least; true
    // when every sum is finite and no weight negative (a NaN or an infinity
    // among them leaves a sum that is not finite; so may an overflow).
    bool scan()
    {
        double least[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        bool finite = true;
        for (arma::uword b = 0; b < sums_.size(); ++b) {
            const arma::uword begin = b * kBlock, n = std::min(kBlock, m_ - begin);
            const double* x = w_ + begin;
            double sum[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
            arma::uword i = 0;
            for (; i + 8 <= n; i += 8)
                for (int l = 0; l < 8; ++l) {
                    sum[l] += x[i + l];
                    least[l] = x[i + l] < least[l] ? x[i + l] : least[l];
                }
            for (; i < n; ++i) {
                sum[0] += x[i];
                least[0] = x[i] < least[0] ? x[i] : least[0];
            }
            sums_[b] = ((sum[0] + sum[1]) + (sum[2] + sum[3])) + ((sum[4] + sum[5]) + (sum[6] + sum[7]));
            finite &= std::isfinite(sums_[b]);
        }
        return finite && *std::min_element(least, least + 8) >= 0.0;
    }

    // The total of the blocked sums; positive exactly while a weight is.
    double total() const { return sumOf(sums_.data(), sums_.size()); }

    // The bin of u, or m when the blocked sums cannot decide it.
    arma::uword bin(double u, double total) const
    {
        if (!(total >= kSmallest && total <= kLargest) || !(margin_ < 1e-3))
            return m_;
        const double t = u * total, M = margin_ * total;
        double before = 0.0;
        arma::uword b = 0;
        for (; b < sums_.size(); ++b) {
            const double next = before + sums_[b];
            if (next > t)
                break;
            before = next;
        }
        if (b == sums_.size())
            return m_;
        const arma::uword end = std::min(m_, (b + 1) * kBlock);
        for (arma::uword k = b * kBlock; k < end; ++k) {
            const double through = before + w_[k];
            if (through > t)
                return through > t + M && before < t - M ? k : m_;
            before = through;
        }
        return m_;
    }

    void zero(arma::uword j)
    {
        w_[j] = 0.0;
        refresh(j / kBlock);
    }

private:
    static constexpr arma::uword kBlock = 128;
    // Far enough inside the normal range that u T' and the margin stay
    // normal, and that T' <= kLargest keeps T finite.
    static constexpr double kSmallest = 0x1p-960, kLargest = 0x1p1020;

    // Eight running sums: the additions do not wait on each other.
    static double sumOf(const double* x, arma::uword n)
    {
        double a[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        arma::uword i = 0;
        for (; i + 8 <= n; i += 8)
            for (int l = 0; l < 8; ++l)
                a[l] += x[i + l];
        for (; i < n; ++i)
            a[0] += x[i];
        return ((a[0] + a[1]) + (a[2] + a[3])) + ((a[4] + a[5]) + (a[6] + a[7]));
    }

    void refresh(arma::uword b)
    {
        const arma::uword begin = b * kBlock;
        sums_[b] = sumOf(w_ + begin, std::min(kBlock, m_ - begin));
    }

    double* w_;
    arma::uword m_;
    std::vector<double> sums_;
    double margin_ = 0.0;
};

// The draw without replacement from weights that are finite and not
// negative: the edges then rise, so the bin of u is the first edge beyond
// it (the same bins as the full search in edges()). The blocked sums decide
// almost every bin; the sequential chain decides the rest. The total of the
// weights left is positive exactly while a weight is.
arma::Col<unsigned int> withoutReplacement(BlockedWeights& blocked, arma::vec& weights, const std::vector<double>& u)
{
    const arma::uword m = weights.n_elem;
    arma::Col<unsigned int> out(u.size());
    const double* w = weights.memptr();
    for (arma::uword t = 0; t < u.size(); ++t) {
        const double total = blocked.total();
        if (!(total > 0.0))
            return out.head(t);
        arma::uword j = blocked.bin(u[t], total);
        if (j == m)
            j = sequentialBin(w, m, arma::accu(weights), u[t]);
        if (j == m) {
            // u beyond the last edge (rounding): the last positive weight.
            j = m - 1;
            while (!(w[j] > 0.0))
                --j;
        }
        out(t) = static_cast<unsigned int>(j);
        blocked.zero(j);
    }
    return out;
}

// The draw from the full cumulative edges, searched afresh after each
// index drawn without replacement: the way for any weights.
arma::Col<unsigned int> fromEdges(arma::vec& weights, const std::vector<double>& u, bool replace)
{
    std::vector<double> e;
    if (!edges(weights, e))
        return arma::Col<unsigned int>();
    arma::Col<unsigned int> out(u.size());
    for (arma::uword t = 0; t < u.size(); ++t) {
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

} // namespace

arma::Col<unsigned int> drawWithoutReplacement(arma::vec weights, const std::vector<double>& u)
{
    BlockedWeights blocked(weights);
    if (blocked.scan() || (weights.is_finite() && !arma::any(weights < 0.0)))
        return withoutReplacement(blocked, weights, u);
    return fromEdges(weights, u, false);
}

arma::Col<unsigned int> randsample(VLT::detail::RandomEngine& rng, int k, bool replace, arma::vec weights)
{
    const arma::uword draws = static_cast<arma::uword>(std::max(k, 0));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<double> u(draws);
    for (double& v : u)
        v = uniform(rng);
    if (!replace)
        return drawWithoutReplacement(std::move(weights), u);
    return fromEdges(weights, u, true);
}

} // namespace detail

arma::Col<unsigned int> randsample(int /*n*/, int k, bool replace, const arma::vec& weights)
{
    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    return detail::randsample(rng, k, replace, weights);
}

} // namespace CVariableSelection
} // namespace VLT
