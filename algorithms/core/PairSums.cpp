#include "PairSums.h"

#include <algorithm>

namespace VLT {
namespace detail {

namespace {

// Pairs of one tile: the accumulators stay in the first-level cache.
constexpr arma::uword TileRows = 256;
constexpr arma::uword TileProbes = 8;

// One tile of either sum; every accumulator adds its terms in the
// variables' order, so the instruction set of the clone changes nothing but
// the speed.
template <bool Squares>
inline void tileOf(const double* A, arma::uword lda, arma::uword count, arma::uword p, const double* const* probe,
                   arma::uword stride, arma::uword probes, double* acc)
{
    for (arma::uword b = 0; b < probes; ++b)
        std::fill(acc + b * TileRows, acc + b * TileRows + count, 0.0);
    for (arma::uword r = 0; r < p; ++r) {
        const double* a = A + r * lda;
        for (arma::uword b = 0; b < probes; ++b) {
            const double v = probe[b][r * stride];
            double* s = acc + b * TileRows;
            for (arma::uword c = 0; c < count; ++c) {
                if (Squares) {
                    const double d = a[c] - v;
                    s[c] += d * d;
                } else {
                    s[c] += a[c] * v;
                }
            }
        }
    }
}

__attribute__((target_clones("avx2", "default"))) void squaresTile(const double* A, arma::uword lda,
                                                                   arma::uword count, arma::uword p,
                                                                   const double* const* probe, arma::uword stride,
                                                                   arma::uword probes, double* acc)
{
    tileOf<true>(A, lda, count, p, probe, stride, probes, acc);
}

__attribute__((target_clones("avx2", "default"))) void productsTile(const double* A, arma::uword lda,
                                                                    arma::uword count, arma::uword p,
                                                                    const double* const* probe, arma::uword stride,
                                                                    arma::uword probes, double* acc)
{
    tileOf<false>(A, lda, count, p, probe, stride, probes, acc);
}

template <typename Tile>
void sums(const Tile& tile, const double* A, arma::uword lda, arma::uword count, arma::uword p,
          const double* const* probe, arma::uword stride, arma::uword probes, double* out, arma::uword ldo)
{
    double acc[TileProbes * TileRows];
    for (arma::uword b0 = 0; b0 < probes; b0 += TileProbes) {
        const arma::uword nb = std::min(TileProbes, probes - b0);
        for (arma::uword c0 = 0; c0 < count; c0 += TileRows) {
            const arma::uword nc = std::min(TileRows, count - c0);
            tile(A + c0, lda, nc, p, probe + b0, stride, nb, acc);
            for (arma::uword b = 0; b < nb; ++b)
                std::copy(acc + b * TileRows, acc + b * TileRows + nc, out + (b0 + b) * ldo + c0);
        }
    }
}

} // namespace

void squaredDifferenceSums(const double* A, arma::uword lda, arma::uword count, arma::uword p,
                           const double* const* probe, arma::uword stride, arma::uword probes, double* out,
                           arma::uword ldo)
{
    sums(squaresTile, A, lda, count, p, probe, stride, probes, out, ldo);
}

void productSums(const double* A, arma::uword lda, arma::uword count, arma::uword p, const double* const* probe,
                 arma::uword stride, arma::uword probes, double* out, arma::uword ldo)
{
    sums(productsTile, A, lda, count, p, probe, stride, probes, out, ldo);
}

} // namespace detail
} // namespace VLT
