#pragma once
// Tables whose PLS sequence is spent well before the largest component count
// a fit accepts, and the check that a calibration error does not rise with
// the components: a least-squares fit on nested score spaces can only come
// closer, and never fits worse than the mean.

#include <armadillo>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace plstest {

struct SpentTable
{
    std::string name;
    arma::mat X;                  // the moving windows' table
    arma::vec y;
    arma::uword fitColumns = 0;   // the fits take the first ones
    arma::uword window = 0;       // the windows' width
    arma::mat fitted() const { return X.head_cols(fitColumns); }
};

inline std::vector<SpentTable> spentTables()
{
    std::vector<SpentTable> out;
    // The fit of the first 41 columns rose from 0.96536 (reached at some
    // fifteen components) to 1.5 past 35. One draw a statement: the order in
    // which the operands of one expression are evaluated is the compiler's.
    arma::arma_rng::set_seed(9001);
    const arma::mat random = arma::randn(1500, 120);
    const arma::vec noise = arma::randn(1500);
    out.push_back({"randn(1500, 120), seed 9001", random, noise, 41, 41});

    arma::arma_rng::set_seed(12);
    const arma::mat scores = arma::randn(200, 12);
    const arma::mat loadings = arma::randn(12, 60);
    const arma::vec y12 = arma::randn(200);
    out.push_back({"rank 12, 200 x 60", scores * loadings, y12, 31, 31});

    arma::arma_rng::set_seed(13);
    const arma::mat s8 = arma::randn(40, 8);
    const arma::mat l8 = arma::randn(8, 100);
    const arma::vec y8 = arma::randn(40);
    out.push_back({"wide, rank 8, 40 x 100", s8 * l8, y8, 100, 31});
    return out;
}

// s_1 / s_r of Xp, r its numerical rank: what the fitted values' rounding
// is amplified by.
inline double fitCondition(const arma::mat& Xp)
{
    const arma::vec s = arma::svd(Xp);
    const double floor = std::numeric_limits<double>::epsilon() * static_cast<double>(std::max(Xp.n_rows, Xp.n_cols))
                         * s(0);
    const arma::uvec kept = arma::find(s > floor);
    return s(0) / s(kept(kept.n_elem - 1));
}

// The least a fit can be trusted to rise by rounding alone: fitted values
// X c + intercept carry about eps sqrt(p) |x_i| |c| each, |c| <= sqrt(n)
// mean / s_r and |X|_F <= sqrt(r) s_1, so their root mean square about
// eps p kappa times the error of the mean; 64 units cover the sums.
inline double riseTolerance(arma::uword p, double kappa, double meanError)
{
    return 64.0 * std::numeric_limits<double>::epsilon() * static_cast<double>(p) * kappa * meanError;
}

// err(a) for 1..A components never rises and never exceeds meanError, both
// within tol.
inline ::testing::AssertionResult neverRises(const arma::vec& err, double meanError, double tol)
{
    if (err.is_empty())
        return ::testing::AssertionFailure() << "no errors";
    for (arma::uword a = 0; a < err.n_elem; ++a) {
        if (!std::isfinite(err(a)) || err(a) > meanError + tol)
            return ::testing::AssertionFailure()
                   << "error " << err(a) << " with " << a + 1 << " components, the mean's " << meanError;
        if (a > 0 && err(a) > err(a - 1) + tol)
            return ::testing::AssertionFailure() << "error rises from " << err(a - 1) << " to " << err(a) << " at "
                                                 << a + 1 << " components (tolerance " << tol << ")";
    }
    return ::testing::AssertionSuccess();
}

inline double rootMeanSquare(const arma::vec& e)
{
    return std::sqrt(arma::mean(arma::square(e)));
}

} // namespace plstest
