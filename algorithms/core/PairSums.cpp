#include "PairSums.h"

#include <algorithm>
#include <vector>

namespace VLT {
namespace detail {

namespace {

// Four doubles in one register where the clone's instruction set has them
// (two halves otherwise).
typedef double Four __attribute__((vector_size(32)));

constexpr arma::uword Rows = 8;     // rows of A in a block of accumulators
constexpr arma::uword Probes = 4;   // probes in a block of accumulators

// One block: rows c..c+7 of A against NB probes packed as P[r * 4 + b], each
// sum in the variables' order from zero; out[b * ldo + k] for k < 8.
template <bool Squares, int NB>
__attribute__((always_inline)) inline void block(const double* A, arma::uword lda, const double* P, arma::uword p,
                                                 double* out, arma::uword ldo)
{
    Four s[NB][2];
    for (int b = 0; b < NB; ++b)
        s[b][0] = s[b][1] = Four{0.0, 0.0, 0.0, 0.0};
    for (arma::uword r = 0; r < p; ++r) {
        Four a0, a1;
        __builtin_memcpy(&a0, A + r * lda, sizeof a0);
        __builtin_memcpy(&a1, A + r * lda + 4, sizeof a1);
        for (int b = 0; b < NB; ++b) {
            const double v = P[r * Probes + b];
            const Four w = {v, v, v, v};
            if (Squares) {
                const Four d0 = a0 - w, d1 = a1 - w;
                s[b][0] += d0 * d0;
                s[b][1] += d1 * d1;
            } else {
                s[b][0] += a0 * w;
                s[b][1] += a1 * w;
            }
        }
    }
    for (int b = 0; b < NB; ++b) {
        __builtin_memcpy(out + b * ldo, &s[b][0], sizeof s[b][0]);
        __builtin_memcpy(out + b * ldo + 4, &s[b][1], sizeof s[b][1]);
    }
}

// The rows of A that do not fill a block, one sum at a time.
template <bool Squares>
__attribute__((always_inline)) inline void rest(const double* A, arma::uword lda, arma::uword count, const double* P,
                                                arma::uword nb, arma::uword p, double* out, arma::uword ldo)
{
    for (arma::uword b = 0; b < nb; ++b)
        for (arma::uword c = 0; c < count; ++c) {
            double s = 0.0;
            for (arma::uword r = 0; r < p; ++r) {
                const double v = P[r * Probes + b];
                if (Squares) {
                    const double d = A[c + r * lda] - v;
                    s += d * d;
                } else {
                    s += A[c + r * lda] * v;
                }
            }
            out[b * ldo + c] = s;
        }
}

// One group of at most four packed probes against rows c0..c1 of A.
template <bool Squares>
__attribute__((always_inline)) inline void group(const double* A, arma::uword lda, arma::uword c0, arma::uword c1,
                                                 const double* P, arma::uword nb, arma::uword p, double* out,
                                                 arma::uword ldo)
{
    arma::uword c = c0;
    for (; c + Rows <= c1; c += Rows) {
        switch (nb) {
        case 4: block<Squares, 4>(A + c, lda, P, p, out + c, ldo); break;
        case 3: block<Squares, 3>(A + c, lda, P, p, out + c, ldo); break;
        case 2: block<Squares, 2>(A + c, lda, P, p, out + c, ldo); break;
        default: block<Squares, 1>(A + c, lda, P, p, out + c, ldo); break;
        }
    }
    rest<Squares>(A + c, lda, c1 - c, P, nb, p, out + c, ldo);
}

// Panels of A small enough to stay in the second-level cache while every
// group of probes passes over them. Everything here is inlined into each
// copy below; its instruction set changes nothing but the speed, each sum
// adding its terms in the same order.
template <bool Squares>
__attribute__((always_inline)) inline void sums(const double* A, arma::uword lda, arma::uword count, arma::uword p,
                                                const double* const* probe, arma::uword stride, arma::uword probes,
                                                double* out, arma::uword ldo)
{
    const arma::uword groups = (probes + Probes - 1) / Probes;
    std::vector<double> packed(groups * p * Probes, 0.0);
    for (arma::uword b = 0; b < probes; ++b) {
        double* P = packed.data() + (b / Probes) * p * Probes + b % Probes;
        for (arma::uword r = 0; r < p; ++r)
            P[r * Probes] = probe[b][r * stride];
    }
    const arma::uword panel =
        std::max<arma::uword>(Rows, (arma::uword(1) << 15) / std::max<arma::uword>(p, 1) / Rows * Rows);
    for (arma::uword c0 = 0; c0 < count; c0 += panel) {
        const arma::uword c1 = std::min(count, c0 + panel);
        for (arma::uword g = 0; g < groups; ++g) {
            const arma::uword nb = std::min(Probes, probes - g * Probes);
            group<Squares>(A, lda, c0, c1, packed.data() + g * p * Probes, nb, p, out + g * Probes * ldo, ldo);
        }
    }
}

// One copy for AVX2 and one for any processor, chosen once at run time. No
// target_clones: its resolver runs while the loader relocates the library,
// and under ThreadSanitizer (clang) it is instrumented and so calls the
// runtime before that has started.
bool haveAvx2()
{
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

template <bool Squares>
__attribute__((target("avx2"))) void sumsAvx2(const double* A, arma::uword lda, arma::uword count, arma::uword p,
                                              const double* const* probe, arma::uword stride, arma::uword probes,
                                              double* out, arma::uword ldo)
{
    sums<Squares>(A, lda, count, p, probe, stride, probes, out, ldo);
}

template <bool Squares>
void sumsDefault(const double* A, arma::uword lda, arma::uword count, arma::uword p, const double* const* probe,
                 arma::uword stride, arma::uword probes, double* out, arma::uword ldo)
{
    sums<Squares>(A, lda, count, p, probe, stride, probes, out, ldo);
}

template <bool Squares>
void dispatch(const double* A, arma::uword lda, arma::uword count, arma::uword p, const double* const* probe,
              arma::uword stride, arma::uword probes, double* out, arma::uword ldo)
{
    if (haveAvx2())
        sumsAvx2<Squares>(A, lda, count, p, probe, stride, probes, out, ldo);
    else
        sumsDefault<Squares>(A, lda, count, p, probe, stride, probes, out, ldo);
}

} // namespace

void squaredDifferenceSums(const double* A, arma::uword lda, arma::uword count, arma::uword p,
                           const double* const* probe, arma::uword stride, arma::uword probes, double* out,
                           arma::uword ldo)
{
    dispatch<true>(A, lda, count, p, probe, stride, probes, out, ldo);
}

void productSums(const double* A, arma::uword lda, arma::uword count, arma::uword p, const double* const* probe,
                 arma::uword stride, arma::uword probes, double* out, arma::uword ldo)
{
    dispatch<false>(A, lda, count, p, probe, stride, probes, out, ldo);
}

} // namespace detail
} // namespace VLT
