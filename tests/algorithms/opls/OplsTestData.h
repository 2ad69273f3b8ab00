#pragma once
// Fixtures and helpers shared by the OPLS tests.

#include "../pls/PlsTestData.h"

#include "core/VeltraneDLL.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <limits>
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

// The relative rounding the first a + 1 orthogonal weights of a filter may
// carry. Each product with X'X carries about p eps of it, and each
// orthogonal weight w_o = p - (w'p) w cancels it up by |p| / |w_o|, which
// every later component inherits: 16 p eps times the sum of those ratios so
// far, taken from a direct fit of the pretreated rows Xp and centred
// response yc.
inline arma::vec filterRounding(arma::mat Xp, const arma::vec& yc, arma::uword A)
{
    arma::vec w = Xp.t() * yc;
    w /= arma::norm(w);
    arma::vec out(A);
    double ratios = 0.0;
    for (arma::uword a = 0; a < A; ++a) {
        const arma::vec t = Xp * w;
        const arma::vec p = Xp.t() * t / arma::dot(t, t);
        arma::vec wo = p - arma::dot(w, p) * w;
        ratios += arma::norm(p) / arma::norm(wo);
        out(a) = 16.0 * static_cast<double>(Xp.n_cols) * std::numeric_limits<double>::epsilon() * ratios;
        wo /= arma::norm(wo);
        const arma::vec to = Xp * wo;
        Xp -= to * (Xp.t() * to / arma::dot(to, to)).t();
    }
    return out;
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
