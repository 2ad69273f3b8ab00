#pragma once
// Fixtures and helpers shared by the OPLS tests.

#include "../pls/PlsTestData.h"

#include "core/VeltraneDLL.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <string>

namespace oplstest {

inline arma::mat fixture(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/opls/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

inline arma::Col<unsigned int> labels(const std::string& name)
{
    return arma::conv_to<arma::Col<unsigned int>>::from(plstest::load("cvindex_" + name + ".txt"));
}

// Columns of actual with each column's sign turned to agree with expected.
inline arma::mat alignSigns(arma::mat actual, const arma::mat& expected)
{
    if (actual.n_rows != expected.n_rows || actual.n_cols != expected.n_cols)
        return actual;
    for (arma::uword j = 0; j < actual.n_cols; ++j)
        if (arma::dot(actual.col(j), expected.col(j)) < 0.0)
            actual.col(j) *= -1.0;
    return actual;
}

// The slices of an n x 1 x K cube as the columns of an n x K matrix.
inline arma::mat slices(const arma::cube& c) { return arma::reshape(arma::vectorise(c), c.n_rows, c.n_slices); }

// Sets a library switch for the scope.
template <typename T, typename V>
struct Switch
{
    T& flag;
    V saved;
    Switch(T& f, V value) : flag(f), saved(f.load()) { flag = value; }
    ~Switch() { flag = saved; }
};
using ResidualSwitch = Switch<std::atomic<bool>, bool>;
using ThreadCap = Switch<std::atomic<unsigned short>, unsigned short>;

} // namespace oplstest
