#pragma once
// Data on which the cross-product fold engine must give the numbers of the
// fold-by-fold path: tall, square and wide matrices, badly centred columns
// (means a million times their spread), variable weights, autoscaling and
// folds of unequal size.

#include "core/CVFolds.h"
#include "pretreat/CenterScale.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace foldengine {

struct Case
{
    std::string name;
    arma::mat X;
    arma::vec y;                        // a response with structure in X
    arma::rowvec weights;
    VLT::CDataPretreat::ScaleMethod scale;
    arma::Col<unsigned int> folds;
    // Tolerance of per-element tables (T2, leverage, residual matrices). The
    // deviations of a column whose mean is a million times its spread carry
    // only eps * mean / spread of relative precision, which each path rounds
    // in its own way, and the smallest components magnify it; the headline
    // numbers (cross-validated variance, RMSECV, predictions, Q2) hold 1e-9.
    double elementTol = 1e-9;
};

// Five latent directions of decreasing strength plus noise, so that the
// leading components are well apart.
inline arma::mat structured(arma::uword n, arma::uword p, arma::uword seed)
{
    arma::arma_rng::set_seed(seed);
    arma::mat T = arma::randn(n, 5);
    T.each_row() %= arma::rowvec{9.0, 5.0, 3.0, 2.0, 1.2};
    return T * arma::randn(5, p) + 0.1 * arma::randn(n, p);
}

inline arma::Col<unsigned int> interleaved(arma::uword n, unsigned int k)
{
    arma::Col<unsigned int> f(n);
    for (arma::uword i = 0; i < n; ++i)
        f(i) = static_cast<unsigned int>(i % k);
    return f;
}

// Folds of 1/16, 2/16, ... of the samples, in a shuffled order.
inline arma::Col<unsigned int> unequal(arma::uword n)
{
    arma::Col<unsigned int> f(n);
    for (arma::uword i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n);
        f(i) = u < 1.0 / 16 ? 0u : u < 3.0 / 16 ? 1u : u < 6.0 / 16 ? 2u : u < 10.0 / 16 ? 3u : 4u;
    }
    arma::arma_rng::set_seed(99);
    return arma::shuffle(f);
}

// One case over X: a response from its first three columns, weights when
// asked, and an element tolerance that grows with how far the means lie
// from the spread.
inline Case makeCase(const std::string& name, arma::mat X, VLT::CDataPretreat::ScaleMethod s,
                     arma::Col<unsigned int> f, bool weighted)
{
    Case c;
    c.name = name;
    arma::arma_rng::set_seed(7);
    c.y = X.cols(0, 2) * arma::vec{1.0, -0.5, 0.25} + 0.05 * arma::randn(X.n_rows);
    c.weights = weighted ? arma::rowvec(0.5 + arma::randu<arma::rowvec>(X.n_cols)) : arma::ones<arma::rowvec>(X.n_cols);
    const double ratio = arma::max(arma::abs(arma::mean(X, 0)) / arma::stddev(X, 0, 0));
    c.elementTol = std::max(1e-9, 200.0 * 2.220446049250313e-16 * ratio);
    c.X = std::move(X);
    c.scale = s;
    c.folds = std::move(f);
    return c;
}

inline std::vector<Case> cases()
{
    namespace CP = VLT::CDataPretreat;
    std::vector<Case> out;
    auto add = [&](const std::string& name, arma::mat X, CP::ScaleMethod s, arma::Col<unsigned int> f,
                   bool weighted) { out.push_back(makeCase(name, std::move(X), s, std::move(f), weighted)); };
    add("tall", structured(90, 14, 1), CP::Scale_None, interleaved(90, 5), false);
    add("tall autoscaled weighted", structured(90, 14, 2), CP::Scale_Std, interleaved(90, 6), true);
    add("square", structured(36, 36, 3), CP::Scale_None, interleaved(36, 4), false);
    add("square autoscaled", structured(36, 36, 4), CP::Scale_Std, interleaved(36, 4), false);
    add("wide", structured(30, 150, 5), CP::Scale_None, interleaved(30, 5), true);
    add("wide autoscaled", structured(30, 150, 6), CP::Scale_Std, interleaved(30, 5), false);
    arma::mat far = structured(80, 12, 8);
    arma::arma_rng::set_seed(9);
    const arma::rowvec spread = arma::stddev(far, 0, 0);
    far.each_row() += 1e6 * spread % (1.0 + arma::randu<arma::rowvec>(12));
    add("badly centred", far, CP::Scale_None, interleaved(80, 4), false);
    add("badly centred autoscaled", far, CP::Scale_SqrtStd, interleaved(80, 4), true);
    add("unequal folds", structured(96, 10, 10), CP::Scale_Std, unequal(96), false);
    add("unequal folds wide", structured(48, 100, 11), CP::Scale_None, unequal(48), true);
    // A column constant but on one fold's samples: the fold trained without
    // them has no spread there to scale by.
    arma::mat lifted = structured(60, 10, 12);
    arma::arma_rng::set_seed(13);
    for (arma::uword i = 0; i < 60; ++i)
        lifted(i, 9) = 1000.0 + (i % 5 == 2 ? 4.0 * (1.0 + arma::randu()) : 0.0);
    add("one fold lifts a constant column, autoscaled", lifted, CP::Scale_Std, interleaved(60, 5), false);
    return out;
}

// Switches the cross-product engine for a scope.
struct EngineSwitch
{
    bool saved = VLT::detail::gFoldCrossProducts.load();
    explicit EngineSwitch(bool on) { VLT::detail::gFoldCrossProducts = on; }
    ~EngineSwitch() { VLT::detail::gFoldCrossProducts = saved; }
};

// |actual - expected| <= tol * max |expected| over the whole matrix.
inline ::testing::AssertionResult close(const arma::mat& actual, const arma::mat& expected, double tol)
{
    if (arma::size(actual) != arma::size(expected))
        return ::testing::AssertionFailure() << "shape " << actual.n_rows << "x" << actual.n_cols << " against "
                                             << expected.n_rows << "x" << expected.n_cols;
    const double scale = expected.is_empty() ? 0.0 : arma::abs(expected).max();
    const double err = expected.is_empty() ? 0.0 : arma::abs(actual - expected).max();
    if (!(err <= tol * scale))
        return ::testing::AssertionFailure() << "max error " << err << " against scale " << scale;
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult close(const arma::cube& actual, const arma::cube& expected, double tol)
{
    return close(arma::mat(arma::vectorise(actual)), arma::mat(arma::vectorise(expected)), tol);
}

// Scores of each fold's left-out samples, each column of a fold given the
// sign of the other path's first.
inline ::testing::AssertionResult scoresClose(arma::mat actual, const arma::mat& expected,
                                              const arma::Col<unsigned int>& folds, double tol)
{
    if (arma::size(actual) != arma::size(expected))
        return close(actual, expected, tol);
    const arma::Col<unsigned int> labels = arma::unique(folds);
    for (const unsigned int l : labels) {
        const arma::uvec rows = arma::find(folds == l);
        for (arma::uword j = 0; j < actual.n_cols; ++j) {
            const arma::vec a = actual.col(j), e = expected.col(j);
            if (arma::dot(arma::vec(a.elem(rows)), arma::vec(e.elem(rows))) < 0.0)
                actual.submat(rows, arma::uvec{j}) *= -1.0;
        }
    }
    return close(actual, expected, tol);
}

} // namespace foldengine
