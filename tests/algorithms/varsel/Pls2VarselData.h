#pragma once
// Fixtures of the multi-response UVE and cross-validation tests
// (tests/reference/pls2_varsel_cv_reference.py).

#include <armadillo>
#include <gtest/gtest.h>

#include <string>

namespace pls2varsel {

inline arma::mat load(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/pls2varsel/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// Agreement to tol relative to the larger of 1 and the reference's largest magnitude.
inline ::testing::AssertionResult close(const arma::mat& actual, const arma::mat& expected, double tol)
{
    if (arma::size(actual) != arma::size(expected))
        return ::testing::AssertionFailure() << "shape " << actual.n_rows << "x" << actual.n_cols << " expected "
                                             << expected.n_rows << "x" << expected.n_cols;
    const double scale = std::max(1.0, arma::abs(expected).max());
    const double err = arma::abs(actual - expected).max();
    if (!(err <= tol * scale))
        return ::testing::AssertionFailure() << "max error " << err << " against scale " << scale;
    return ::testing::AssertionSuccess();
}

// Data set 1: 20 x 8, two responses, labels 3 5 7 9 11.
struct D1
{
    arma::mat X = load("d1_X.txt");
    arma::mat Y = load("d1_Y.txt");
    arma::Col<unsigned int> cvIndex = arma::conv_to<arma::Col<unsigned int>>::from(load("d1_cvindex.txt").col(0));
    arma::rowvec xWeights = load("d1_xweights.txt");
    arma::rowvec yWeights = load("d1_yweights.txt");
    arma::mat classes = load("d1_classes.txt");
};

// A random order as the library draws it: uniform keys, stably sorted.
inline arma::uvec drawOrder(std::mt19937_64& rng, arma::uword n)
{
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    arma::vec u(n);
    for (arma::uword i = 0; i < n; ++i)
        u(i) = uniform(rng);
    return arma::stable_sort_index(u);
}

} // namespace pls2varsel
