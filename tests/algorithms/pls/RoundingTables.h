#pragma once
// Tables whose later PLS components are small against one large column or
// against an offset, but resolved in double, with their exact fit errors
// from tests/reference/pls1_rounding_tables.py. The draws are that script's:
// a 64-bit linear congruential generator, each value a sum of four dyadic
// uniforms, so that both build the same bits.

#include <armadillo>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace plstest {

struct DyadicDraws
{
    std::uint64_t state;
    double unit()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
    double z()
    {
        const double a = unit(), b = unit(), c = unit(), d = unit();
        return ((a + b) + (c + d)) - 2.0;
    }
};

inline arma::mat dyadicTable(arma::uword n, arma::uword p, std::uint64_t seed)
{
    DyadicDraws g{seed};
    arma::mat Z(n, p);
    for (arma::uword i = 0; i < n; ++i)
        for (arma::uword j = 0; j < p; ++j)
            Z(i, j) = g.z();
    return Z;
}

// 60 x 16, column 0 x 1e8, y = 0.5 z0 + sum_j c^(j-1) z_j + 1e-13 e.
inline std::pair<arma::mat, arma::vec> largeColumnTable(double c)
{
    const arma::mat Z = dyadicTable(60, 16, 1);
    DyadicDraws g{1001};
    arma::mat X = Z;
    X.col(0) = Z.col(0) * 1e8;
    arma::vec y(60);
    for (arma::uword i = 0; i < 60; ++i) {
        double s = 0.5 * Z(i, 0), cj = 1.0;
        for (arma::uword j = 1; j < 16; ++j) {
            s = s + cj * Z(i, j);
            cj = cj * c;
        }
        y(i) = s + 1e-13 * g.z();
    }
    return {X, y};
}

// 60 x 10 uncentred, x_ij = 1e5 (1 + 1e-10 z_ij 2^-j), y = sum_j 2^-j z_ij.
inline std::pair<arma::mat, arma::vec> offsetTable()
{
    const arma::mat Z = dyadicTable(60, 10, 3);
    arma::mat X(60, 10);
    arma::vec y(60);
    for (arma::uword i = 0; i < 60; ++i) {
        double s = 0.0;
        for (arma::uword j = 0; j < 10; ++j) {
            const double d = std::ldexp(1.0, -static_cast<int>(j));
            X(i, j) = 1e5 * (1.0 + 1e-10 * (Z(i, j) * d));
            s = s + d * Z(i, j);
        }
        y(i) = s;
    }
    return {X, y};
}

// 60 x 10 uncentred, x_ij = 1e5 (1 + 1e-10 z_ij 0.3^j), y = sum_j z_ij +
// 0.01 e: the signal of the last columns is a few hundred units of eps of
// the offset.
inline std::pair<arma::mat, arma::vec> fallingOffsetTable()
{
    const arma::mat Z = dyadicTable(60, 10, 3);
    DyadicDraws g{1003};
    arma::mat X(60, 10);
    arma::vec y(60);
    for (arma::uword i = 0; i < 60; ++i) {
        double s = 0.0, d = 1.0;
        for (arma::uword j = 0; j < 10; ++j) {
            X(i, j) = 1e5 * (1.0 + 1e-10 * (Z(i, j) * d));
            s = s + Z(i, j);
            d = d * 0.3;
        }
        y(i) = s + 0.01 * g.z();
    }
    return {X, y};
}

// Uncentred 120 x 40 of 1e6 + 1e-2 randn (arma's draws of the seed), y its
// signal of unit spread plus unit noise: the scores of the signal carry the
// rounding of the offset, so its sequence is spent long before the 39th
// component.
inline std::pair<arma::mat, arma::vec> largeOffsetSignalTable(int seed)
{
    arma::arma_rng::set_seed(seed);
    const arma::mat signal = arma::randn(120, 40);
    const arma::vec b = arma::randn(40);
    const arma::vec noise = arma::randn(120);
    const arma::vec s = signal * b;
    return {1e6 + 1e-2 * signal, s / arma::stddev(s) + noise};
}

// One count of an exact curve: the fit error in 40 digits, kappa (its
// sensitivity to relative changes of the entries of X and y) and terms (the
// largest row sum of |x_ij b_j| plus |intercept| of the exact coefficients).
struct ExactPoint
{
    double error, kappa, terms;
};

// Within what a double fit of p columns keeps the error of such a point.
// NIPALS's products are those of X and y with entries off by a few units
// of eps, which move the error by eps kappa per unit, 64 covering the sums;
// each fitted value X b + intercept is a sum of p + 1 terms, so it rounds by
// at most (p + 1) eps terms, and the error, a root mean square of the
// residuals, by no more than their largest change.
inline double curveTolerance(const ExactPoint& e, arma::uword p)
{
    const double eps = std::numeric_limits<double>::epsilon();
    return 64.0 * eps * e.kappa + static_cast<double>(p + 1) * eps * e.terms;
}

// The curves from the first count listed on.
inline const std::vector<ExactPoint>& largeColumnCurve(double c)
{
    // Mean centring, 12..15 components.
    static const std::vector<ExactPoint> c1{{1.393491088971049e-5, 6.48e-5, 1.74},
                                            {4.4715061983059706e-6, 1.87e-5, 1.74},
                                            {8.4768824589728256e-7, 5.95e-6, 1.74},
                                            {5.4119000311051301e-8, 2.2e-5, 1.74}};
    static const std::vector<ExactPoint> c3{{1.1300334894342782e-5, 6.48e-5, 1.91},
                                            {4.159617404105967e-6, 2.88e-5, 1.91},
                                            {5.7155575354164391e-7, 1.0e-5, 1.91},
                                            {1.1404974868580231e-7, 4.22e-6, 1.91}};
    return c == 0.1 ? c1 : c3;
}

// Uncentred, 6..9 components: the response, its codes (y > 0: 1, else -1)
// and the indicator of code 1 ((codes + 1) / 2).
enum class Response { Values, Codes, Indicator };

inline const std::vector<ExactPoint>& offsetCurve(Response r)
{
    static const std::vector<ExactPoint> values{{0.030837934748645227, 4.69e9, 1.04e11},
                                                {0.020562922981979049, 5.4e9, 1.21e11},
                                                {0.014329470921581391, 5.8e9, 1.37e11},
                                                {0.010382365873325079, 8.74e9, 1.47e11}};
    static const std::vector<ExactPoint> codes{{0.61499775275123089, 1.74e10, 3.91e11},
                                               {0.59424393500222247, 2.48e10, 5.04e11},
                                               {0.58234959552726381, 3.85e10, 7.32e11},
                                               {0.57453290434966592, 7.55e10, 9.5e11}};
    static const std::vector<ExactPoint> indicator{{0.30749887637561545, 8.72e9, 1.96e11},
                                                   {0.29712196750111124, 1.24e10, 2.52e11},
                                                   {0.29117479776363191, 1.92e10, 3.66e11},
                                                   {0.28726645217483296, 3.78e10, 4.75e11}};
    return r == Response::Values ? values : r == Response::Codes ? codes : indicator;
}

inline const std::vector<ExactPoint>& fallingOffsetCurve(Response r)
{
    static const std::vector<ExactPoint> values{{1.2303722847807161, 3.15e11, 4.5e12},
                                                {1.1177824295789431, 7.14e11, 1.3e13},
                                                {0.97949909803742722, 1.86e12, 3.68e13},
                                                {0.82018422437931515, 1.01e13, 1.13e14}};
    static const std::vector<ExactPoint> codes{{0.6867577106987088, 9.79e10, 1.89e12},
                                               {0.66741580398067977, 2.19e11, 4.33e12},
                                               {0.64242109972995818, 8.57e11, 1.28e13},
                                               {0.59154380966166697, 4.34e12, 4.97e13}};
    static const std::vector<ExactPoint> indicator{{0.3433788553493544, 4.9e10, 9.44e11},
                                                   {0.33370790199033988, 1.09e11, 2.17e12},
                                                   {0.32121054986497909, 4.29e11, 6.41e12},
                                                   {0.29577190483083348, 2.17e12, 2.48e13}};
    return r == Response::Values ? values : r == Response::Codes ? codes : indicator;
}

} // namespace plstest
