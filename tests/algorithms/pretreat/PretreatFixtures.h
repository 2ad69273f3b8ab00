/*
 * Loads stored reference matrices and compares results with them: load() reads one by file name,
 * gasoline() shares one loaded copy, and near() turns a size or value mismatch into a gtest
 * message.
 */
#pragma once
// Reference matrices stored under tests/data/pretreat (see
// tests/reference/make_pretreat_fixtures.sh for how they were computed).

#include <armadillo>
#include <gtest/gtest.h>

#include <string>

namespace pretreat_fixtures {

inline arma::mat load(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/pretreat/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// 20 gasoline spectra, 101 wavelengths each.
inline const arma::mat& gasoline()
{
    // Read once, on the first call, so a failed read is reported in that first test and not
    // repeated by later callers.
    static const arma::mat X = load("gasoline_x.txt");
    return X;
}

inline ::testing::AssertionResult near(const arma::mat& got, const arma::mat& want, double tol)
{
    if (got.n_rows != want.n_rows || got.n_cols != want.n_cols)
        return ::testing::AssertionFailure() << "size " << got.n_rows << "x" << got.n_cols
                                             << " instead of " << want.n_rows << "x" << want.n_cols;
    const double err = want.is_empty() ? 0.0 : arma::abs(got - want).max();
    // Written as !(err <= tol) so that a NaN err fails; err > tol would be false for it.
    if (!(err <= tol))
        return ::testing::AssertionFailure() << "largest difference " << err << " > " << tol;
    return ::testing::AssertionSuccess();
}

} // namespace pretreat_fixtures
