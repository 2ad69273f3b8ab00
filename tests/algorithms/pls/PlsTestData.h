#pragma once
// Fixture access and comparisons shared by the PLS tests.

#include <armadillo>
#include <gtest/gtest.h>

#include <string>

namespace plstest {

inline arma::mat load(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/pls/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// Every column agrees with the reference to tol relative to that column's
// largest magnitude (elements near zero are judged on the column's scale).
inline ::testing::AssertionResult columnsClose(const arma::mat& actual, const arma::mat& expected,
                                               double tol)
{
    if (actual.n_rows != expected.n_rows || actual.n_cols != expected.n_cols)
        return ::testing::AssertionFailure() << "shape " << actual.n_rows << "x" << actual.n_cols
                                             << " expected " << expected.n_rows << "x" << expected.n_cols;
    for (arma::uword j = 0; j < expected.n_cols; ++j) {
        const double scale = arma::max(arma::abs(expected.col(j)));
        const double err = arma::max(arma::abs(actual.col(j) - expected.col(j)));
        if (!(err <= tol * scale))
            return ::testing::AssertionFailure() << "column " << j << ": max error " << err
                                                 << " against scale " << scale;
    }
    return ::testing::AssertionSuccess();
}

struct Gasoline
{
    arma::mat X = load("gasoline_X.txt");   // 60 x 401 NIR spectra
    arma::mat y = load("gasoline_y.txt");   // octane
    arma::mat centredX() const { arma::mat c = X; c.each_row() -= arma::mean(X, 0); return c; }
    arma::mat centredY() const { return y - arma::mean(y.col(0)); }
};

} // namespace plstest
