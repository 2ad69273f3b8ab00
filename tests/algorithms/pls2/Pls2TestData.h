#pragma once
// Fixture access and comparisons shared by the multi-response PLS tests.

#include "pls2/PLS2Types.h"
#include "pretreat/CenterScale.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace pls2test {

inline arma::mat load(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

inline arma::mat loadOlive(const std::string& name) { return load("pls2/" + name); }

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

// Columns of `actual` with their signs turned to agree with `reference`.
inline arma::mat alignSigns(const arma::mat& actual, const arma::mat& reference)
{
    arma::mat out = actual;
    for (arma::uword j = 0; j < out.n_cols && j < reference.n_cols; ++j)
        if (arma::dot(out.col(j), reference.col(j)) < 0.0)
            out.col(j) *= -1.0;
    return out;
}

// n x m x A cube as n x (m A), slice after slice, as the fixtures store it.
inline arma::mat flat(const arma::cube& c)
{
    return arma::reshape(arma::vectorise(c), c.n_rows, c.n_cols * c.n_slices);
}

struct OliveOil
{
    arma::mat X = loadOlive("oliveoil_X.txt");   // 16 x 5 chemical measurements
    arma::mat Y = loadOlive("oliveoil_Y.txt");   // 16 x 6 sensory scores
    arma::rowvec xOnes() const { return arma::ones<arma::rowvec>(X.n_cols); }
    arma::rowvec yOnes() const { return arma::ones<arma::rowvec>(Y.n_cols); }
};

// The two pretreatments the reference covers: mean-centred, autoscaled.
struct Pretreatment
{
    const char* tag;
    VLT::CDataPretreat::ScaleMethod scale;
};
inline const Pretreatment kPretreatments[2] = {{"mean", VLT::CDataPretreat::Scale_None},
                                              {"auto", VLT::CDataPretreat::Scale_Std}};

// Restores a global switch when the test ends.
struct SwitchGuard
{
    std::atomic<bool>& sw;
    bool saved;
    SwitchGuard(std::atomic<bool>& s, bool value) : sw(s), saved(s.load()) { sw = value; }
    ~SwitchGuard() { sw = saved; }
};

} // namespace pls2test
