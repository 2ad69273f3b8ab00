#pragma once
// Fixture access and comparisons shared by the PCA tests. The references
// under tests/data/pca come from tests/reference/pca_gasoline.R.

#include <armadillo>
#include <gtest/gtest.h>

#include <string>

namespace pcatest {

inline arma::mat load(const std::string& dir, const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/" + dir + "/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

inline arma::mat reference(const std::string& name) { return load("pca", name); }

// 60 gasoline spectra, 401 wavelengths.
inline const arma::mat& gasoline()
{
    static const arma::mat X = load("pls", "gasoline_X.txt");
    return X;
}

inline arma::Col<unsigned int> contiguousFolds()
{
    return arma::conv_to<arma::Col<unsigned int>>::from(reference("cvindex_contiguous.txt"));
}

// Every column agrees with the reference to tol relative to that column's
// largest magnitude.
inline ::testing::AssertionResult columnsClose(const arma::mat& actual, const arma::mat& expected, double tol)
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

// As columnsClose, each column of actual first given the sign of its reference.
inline ::testing::AssertionResult columnsCloseUpToSign(arma::mat actual, const arma::mat& expected, double tol)
{
    if (actual.n_rows == expected.n_rows && actual.n_cols == expected.n_cols)
        for (arma::uword j = 0; j < actual.n_cols; ++j)
            if (arma::dot(actual.col(j), expected.col(j)) < 0.0)
                actual.col(j) *= -1.0;
    return columnsClose(actual, expected, tol);
}

} // namespace pcatest
