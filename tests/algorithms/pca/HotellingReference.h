#pragma once
// Hotelling's T2, its limits, the confidence ellipse and the leverage from
// their textbook definitions, for the tests of every model family: nothing
// here takes a divisor from the code under test.

#include "core/Distributions.h"
#include "core/VeltraneDLL.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <limits>

namespace hotellingtest {

// A table of n samples of p variables with a response and two classes
// coded 1 and 2, its variables of falling spread.
struct Table
{
    arma::mat X, y, classes;
};

inline Table table(arma::uword n, arma::uword p, unsigned seed)
{
    arma::arma_rng::set_seed(seed);
    Table t{arma::randn(n, p) * arma::diagmat(arma::linspace(3, 0.5, p)), {}, {}};
    t.y = t.X.col(0) - t.X.col(2) + 0.3 * arma::randn(n);
    t.classes = arma::conv_to<arma::mat>::from(t.y > 0) + 1.0;
    return t;
}

// Chooses the T2 limit factor for the scope.
struct LimitSwitch
{
    bool saved = gUsing_Unscrambler_HotellingT2Limits.load();
    explicit LimitSwitch(bool newSample) { gUsing_Unscrambler_HotellingT2Limits = newSample; }
    ~LimitSwitch() { gUsing_Unscrambler_HotellingT2Limits = saved; }
};

// t^2 / var(c) of the scores T (one column per component) against the
// calibration scores C, each component on its own. Mean-centred scores
// spread about their mean (var with divisor n - 1); scores of data centred
// otherwise spread about zero (mean square).
inline arma::mat t2EachComponent(const arma::mat& C, const arma::mat& T, bool meanCentred)
{
    const arma::rowvec spread = meanCentred ? arma::rowvec(arma::var(C, 0, 0))
                                            : arma::rowvec(arma::mean(arma::square(C), 0));
    arma::mat z = arma::square(T);
    z.each_row() /= spread;
    return z;
}

// Hotelling's T2 of the scores T for 1..k components: the cumulative sum of
// t^2 / var(c).
inline arma::mat t2(const arma::mat& C, const arma::mat& T, bool meanCentred)
{
    return arma::cumsum(t2EachComponent(C, T, meanCentred), 1);
}

// Leverage of the scores T: 1/n + the cumulative sum of t^2 / |c|^2, the
// diagonal of the hat matrix of [1, C] for C's own rows.
inline arma::mat leverage(const arma::mat& C, const arma::mat& T)
{
    arma::mat z = arma::square(T);
    z.each_row() /= arma::sum(arma::square(C), 0);
    return arma::cumsum(z, 1) + 1.0 / static_cast<double>(C.n_rows);
}

inline const double kLevels[6] = {0.999, 0.995, 0.99, 0.95, 0.9, 0.75};

// The six limits of T2 with a components of a model of n samples whose
// scores have df degrees of freedom: Hotelling's a df / (n - a) F(a, n - a)
// (a (n - 1) / (n - a) F for mean-centred scores), or with the switch set
// the limit of a new sample, a (n^2 - 1) / (n (n - a)) F.
inline arma::vec limits(arma::uword a, arma::uword n, double df, bool newSample)
{
    const double an = static_cast<double>(a), nn = static_cast<double>(n);
    const double factor = newSample ? an * (nn * nn - 1.0) / (nn * (nn - an)) : an * df / (nn - an);
    arma::vec out(6);
    for (int l = 0; l < 6; ++l)
        out(l) = factor * VLT::nr3wrapper::Fdist_invcdf(kLevels[l], static_cast<int>(a), static_cast<int>(n - a));
    return out;
}

// Relative rounding of a T2 computed from scores of n samples whose column
// means are zero to rounding: some n eps.
inline double t2Tolerance(arma::uword n)
{
    return 64.0 * static_cast<double>(n) * std::numeric_limits<double>::epsilon();
}

// The limits' factors are formed in single precision.
constexpr double kLimitTolerance = 1e-6;

// The limits (6 x columns) and the ellipse semi-axes of a model of n
// samples whose scores (n x columns) have df degrees of freedom, without the
// switch: column k holds the limits for k + 1 components, or for one where
// every column is a one-component model of its own (the stages of OPLS);
// the semi-axis along component k is sqrt(limit for two components x
// var(t_k)).
inline ::testing::AssertionResult limitsAndEllipse(const arma::mat& limits, const arma::mat& ellipse,
                                                   const arma::mat& scores, double df, bool stages)
{
    const arma::uword n = scores.n_rows;
    const arma::vec two = hotellingtest::limits(2, n, df, false);
    if (limits.n_cols != scores.n_cols || ellipse.n_cols != scores.n_cols || limits.n_rows != 6 || ellipse.n_rows != 6)
        return ::testing::AssertionFailure() << "shapes";
    for (arma::uword k = 0; k < scores.n_cols; ++k) {
        const arma::vec expected = hotellingtest::limits(stages ? 1 : k + 1, n, df, false);
        if (!arma::approx_equal(limits.col(k), expected, "reldiff", kLimitTolerance))
            return ::testing::AssertionFailure() << "limits of column " << k << ": " << limits(3, k)
                                                 << " against " << expected(3);
        const arma::vec axis = arma::sqrt(two * arma::var(scores.col(k)));
        if (!arma::approx_equal(ellipse.col(k), axis, "reldiff", kLimitTolerance))
            return ::testing::AssertionFailure() << "ellipse of column " << k << ": " << ellipse(3, k)
                                                 << " against " << axis(3);
    }
    return ::testing::AssertionSuccess();
}

} // namespace hotellingtest
