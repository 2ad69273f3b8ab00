#include "PlsTestData.h"

#include "core/VeltraneDLL.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLS1KernelFolds.h"
#include "pls/PLS1Nipals.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace plstest;
using VLT::CDataPretreat::CenterMethod;
using VLT::CDataPretreat::ScaleMethod;

namespace {

struct Case
{
    const char* name;
    arma::uword n, p;
    double mean;            // added to every column: large means against a unit spread
    bool weighted;
    CenterMethod centering;
    ScaleMethod scaling;
    std::vector<arma::uword> foldSizes;
};

// The fold model NIPALS finds on the training rows, pretreated directly.
struct Direct
{
    arma::mat xCent, xScale, yCent, B, Wstar, T, P, Q, U, W, R2X, R2Y;
};

Direct nipalsOnRows(const arma::mat& X, const arma::vec& y, const arma::rowvec& w, const Case& c, arma::uword A)
{
    Direct d;
    arma::mat Xp = X;
    Xp.each_row() %= w;
    VLT::CDataPretreat::Center(Xp, c.centering, Xp, d.xCent, 1);
    VLT::CDataPretreat::Scale(Xp, c.scaling, Xp, d.xScale, 1);
    arma::mat yp;
    VLT::CDataPretreat::Center(arma::mat(y), VLT::CDataPretreat::Center_Mean, yp, d.yCent, 1);
    EXPECT_EQ(VLT::PLS1::NIPALS(Xp, yp, static_cast<int>(A), d.B, d.Wstar, d.T, d.P, d.Q, d.U, d.W, d.R2X, d.R2Y),
              VLT::Success);
    return d;
}

const Case kCases[] = {
    {"tall", 60, 12, 0.0, false, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6}},
    {"square", 24, 24, 0.0, false, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, {8, 8, 8}},
    {"wide", 15, 200, 0.0, false, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, {5, 5, 5}},
    {"wide, weights, no centring", 20, 90, 4.0, true, VLT::CDataPretreat::Center_None, VLT::CDataPretreat::Scale_None,
     {7, 13}},
    {"wide, badly centred, unequal folds", 24, 120, 1e6, false, VLT::CDataPretreat::Center_Mean,
     VLT::CDataPretreat::Scale_None, {2, 5, 17}},
    {"badly centred", 40, 10, 1e6, false, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std, {10, 10, 10, 10}},
    {"weights, autoscaling, unequal folds", 37, 15, 3.0, true, VLT::CDataPretreat::Center_Mean,
     VLT::CDataPretreat::Scale_Std, {1, 4, 13, 19}},
    {"weights, square-root scaling", 30, 9, 2.0, true, VLT::CDataPretreat::Center_Mean,
     VLT::CDataPretreat::Scale_SqrtStd, {10, 7, 13}},
    {"no centring, scaled", 30, 8, 5.0, true, VLT::CDataPretreat::Center_None, VLT::CDataPretreat::Scale_Std,
     {12, 18}},
};

} // namespace

// Every subset's model from the cross-products is the model NIPALS finds on
// that subset's own pretreated rows; the last subset holds all samples.
TEST(PLS1KernelFolds, SubsetModelsAgreeWithNipalsOnTheirRows)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        arma::arma_rng::set_seed(5);
        arma::mat X = arma::randn(c.n, c.p) * arma::randn(c.p, c.p) / std::sqrt(static_cast<double>(c.p)) + c.mean;
        const arma::vec y = X.cols(0, 2) * arma::vec{1.0, -2.0, 0.5} + 0.1 * arma::randn(c.n) + 100.0;
        const arma::rowvec w = c.weighted ? arma::rowvec(arma::randu<arma::rowvec>(c.p) + 0.5)
                                          : arma::ones<arma::rowvec>(c.p);
        const arma::uword K = c.foldSizes.size();
        arma::mat train(c.n, K + 1, arma::fill::ones);
        arma::uword row = 0;
        for (arma::uword k = 0; k < K; ++k)
            for (arma::uword i = 0; i < c.foldSizes[k]; ++i)
                train(row++, k) = 0.0;
        ASSERT_EQ(row, c.n);

        const arma::uword A = std::min<arma::uword>({6, c.p - 1, c.n - c.foldSizes.back() - 1});
        ASSERT_TRUE(VLT::detail::FoldCrossProducts::handles(c.centering, c.scaling));
        const VLT::detail::FoldCrossProducts folds(X, w, c.centering, c.scaling, train);
        std::vector<VLT::PLS1::detail::KernelModel> models;
        const std::atomic<bool> stop{false};
        ASSERT_EQ(VLT::PLS1::detail::kernelPLS1(folds, y * 2.0, A, stop, models), VLT::Success);
        ASSERT_EQ(models.size(), K + 1);
        // Folds left in sample space (wide data) give the same W* and P once projected.
        std::vector<VLT::PLS1::detail::KernelModel> lazy;
        VLT::PLS1::detail::KernelUse lazyUse;
        lazyUse.lazyFolds = true;
        ASSERT_EQ(VLT::PLS1::detail::kernelPLS1(folds, y * 2.0, A, stop, lazy, lazyUse), VLT::Success);
        for (arma::uword k = 0; k <= K; ++k) {
            SCOPED_TRACE(k);
            const arma::uvec rows = arma::find(train.col(k));
            const Direct d = nipalsOnRows(X.rows(rows), 2.0 * y.elem(rows), w, c, A);
            const auto& m = models[k];
            VLT::PLS1::detail::variableSpace(folds, k, lazy[k]);
            EXPECT_TRUE(columnsClose(lazy[k].Wstar, d.Wstar, 1e-9));
            EXPECT_TRUE(columnsClose(lazy[k].P, d.P, 1e-9));
            EXPECT_TRUE(columnsClose(lazy[k].q, d.Q, 1e-9));
            EXPECT_TRUE(columnsClose(m.xCent.t(), d.xCent.t(), 1e-12));
            EXPECT_TRUE(columnsClose(m.xScale.t(), d.xScale.t(), 1e-10));
            EXPECT_NEAR(m.yCent, d.yCent(0), 1e-12 * std::abs(d.yCent(0)));
            EXPECT_TRUE(columnsClose(m.W, d.W, 1e-9));
            EXPECT_TRUE(columnsClose(m.Wstar, d.Wstar, 1e-9));
            EXPECT_TRUE(columnsClose(m.P, d.P, 1e-9));
            EXPECT_TRUE(columnsClose(m.q, d.Q, 1e-9));
            EXPECT_TRUE(columnsClose(m.scoreVariance(), arma::vec(arma::var(d.T, 0, 0).t()), 1e-9));
        }
    }
}

// The cross-validation's records agree whichever way the fold models are
// found: the residual-matrix switch keeps the folds on NIPALS.
TEST(PLS1KernelFolds, CrossValidationRecordsAgreeWithTheNipalsFolds)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        arma::arma_rng::set_seed(9);
        const arma::mat X = arma::randn(c.n, c.p) + c.mean;
        const arma::mat y = X.cols(0, 1) * arma::vec{1.0, 1.0} + 0.2 * arma::randn(c.n) - 50.0;
        const arma::rowvec w = c.weighted ? arma::rowvec(arma::randu<arma::rowvec>(c.p) + 0.5)
                                          : arma::ones<arma::rowvec>(c.p);
        arma::Col<unsigned int> index(c.n);
        arma::uword row = 0;
        for (arma::uword k = 0; k < c.foldSizes.size(); ++k)
            for (arma::uword i = 0; i < c.foldSizes[k]; ++i)
                index(row++) = static_cast<unsigned int>((k * 7) % c.foldSizes.size());
        VLT::PLS1::PLS1_Model kernel, nipals;
        VLT_VeltraneDLL_Control_Data control;
        auto run = [&](VLT::PLS1::PLS1_Model& m) {
            return VLT::PLS1::pls(X, y, w, arma::rowvec{1.5}, m, 5, VLT::CV_Systematic112233, VLT::CV_Y_Original,
                                  static_cast<int>(c.foldSizes.size()), 1, index, c.centering, c.scaling,
                                  VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
        };
        const bool saved = gCalculate_x_residual.load();
        ASSERT_EQ(run(kernel), VLT::Success);
        gCalculate_x_residual = true;
        const VLT::Result r = run(nipals);
        gCalculate_x_residual = saved;
        ASSERT_EQ(r, VLT::Success);
        EXPECT_TRUE(columnsClose(kernel.xScoresValidation, nipals.xScoresValidation, 1e-9));
        EXPECT_TRUE(columnsClose(kernel.HotellingT2Validation, nipals.HotellingT2Validation, 1e-9));
        EXPECT_TRUE(columnsClose(kernel.xSampleResidualsValidation, nipals.xSampleResidualsValidation, 1e-9));
        EXPECT_TRUE(columnsClose(kernel.xVariableResidualsValidation.t(), nipals.xVariableResidualsValidation.t(), 1e-9));
        EXPECT_TRUE(columnsClose(kernel.RMSE_Validation, nipals.RMSE_Validation, 1e-9));
        EXPECT_TRUE(columnsClose(kernel.PredictionDiagnostics, nipals.PredictionDiagnostics, 1e-9));
        EXPECT_TRUE(columnsClose(kernel.regcoef_original_all.t(), nipals.regcoef_original_all.t(), 1e-9));
        EXPECT_TRUE(columnsClose(kernel.xScores, nipals.xScores, 1e-9));
    }
}

// The subsets' covariance products from one pass over the working copy are
// those of their own pretreated rows; a check between the row blocks leaves
// them as they are, and once it says stop the pass ends with nothing.
TEST(FoldCrossProducts, CovarianceProductsEndAtAStop)
{
    arma::arma_rng::set_seed(11);
    const arma::uword n = 900, p = 40, K = 3;
    const arma::mat X = arma::randn(n, p) + 2.0;
    arma::mat train(n, K, arma::fill::ones);
    train.submat(0, 0, 299, 0).zeros();
    train.submat(300, 1, 599, 1).zeros();
    const VLT::detail::FoldCrossProducts folds(X, arma::ones<arma::rowvec>(p), VLT::CDataPretreat::Center_Mean,
                                               VLT::CDataPretreat::Scale_Std, train);
    const arma::mat V = arma::randn(p, K);

    arma::mat T, Tchecked;
    const arma::mat U = folds.covarianceTimes(V, T);
    std::atomic<int> calls{0};
    const arma::mat Uchecked = folds.covarianceTimes(V, Tchecked, [&] {
        ++calls;
        return false;
    });
    EXPECT_GE(calls.load(), 1);
    EXPECT_TRUE(arma::approx_equal(U, Uchecked, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(T, Tchecked, "absdiff", 0.0));
    for (arma::uword k = 0; k < K; ++k) {
        SCOPED_TRACE(k);
        const arma::uvec rows = arma::find(train.col(k));
        const arma::mat Xk = folds.pretreatedRows(k, rows);
        EXPECT_TRUE(columnsClose(U.col(k), Xk.t() * (Xk * V.col(k)), 1e-10));
        EXPECT_TRUE(columnsClose(T.col(k).eval().elem(rows), Xk * V.col(k), 1e-10));
    }

    // Asked once stop was said, every thread leaves at its next block.
    std::atomic<int> asked{0};
    arma::mat Tstopped;
    const arma::mat stopped = folds.covarianceTimes(V, Tstopped, [&] {
        ++asked;
        return true;
    });
    EXPECT_TRUE(stopped.is_empty());
    EXPECT_LE(asked.load(), VLT::openmpThreadCount());
}

// On tall data X'X is taken in more, smaller blocks, each a check point, so
// that the work between two checks does not grow with the rows; the product
// stays X'X.
TEST(FoldCrossProducts, TallCrossProductChecksBetweenBlocksOfBoundedWork)
{
    arma::arma_rng::set_seed(5);
    const arma::uword p = 200;
    const auto checked = [p](arma::uword n, int& calls) {
        const arma::mat X = arma::randn(n, p);
        std::atomic<int> count{0};
        const arma::mat C = VLT::detail::crossProductByBlocks(X, [&] {
            ++count;
            return false;
        });
        calls = count.load();
        // Each entry is a sum of n products of unit-variance numbers: its
        // rounding is bounded by n eps times the sum of their sizes (about n).
        const double n2 = static_cast<double>(n) * static_cast<double>(n);
        EXPECT_LE(arma::abs(C - X.t() * X).max(), 4.0 * n2 * arma::datum::eps);
        EXPECT_TRUE(C.is_symmetric());
    };
    int shortCalls = 0, tallCalls = 0;
    checked(1000, shortCalls);
    checked(40000, tallCalls);
    // 200 columns are one block on 1000 rows; on 40000 rows a block of the
    // same work is under 100 columns wide: three blocks of the triangle at
    // the least.
    EXPECT_EQ(shortCalls, 1);
    EXPECT_GE(tallCalls, 3);
}

// The Gram matrix of the working copy's rows, formed in tiles of its upper
// triangle, is Z Z' to the rounding of its dot products, symmetric in every
// digit, and the same on one thread as on the run's. 150 rows are five tiles
// a side, the last narrower than the others.
TEST(FoldCrossProducts, GramMatrixIsTheRowsProduct)
{
    arma::arma_rng::set_seed(23);
    const arma::uword n = 150, p = 700;
    const arma::mat X = arma::randn(n, p) + 3.0;
    arma::mat train(n, 2, arma::fill::ones);
    train.submat(0, 0, 14, 0).zeros();
    const arma::rowvec w = arma::ones<arma::rowvec>(p);
    const VLT::detail::FoldCrossProducts folds(X, w, CenterMethod::Center_Mean, ScaleMethod::Scale_None, train);
    const arma::mat G = folds.gram();
    // The last subset holds every sample: its rows are the working copy.
    const arma::mat Z = folds.pretreatedRows(1, arma::regspace<arma::uvec>(0, n - 1));
    ASSERT_EQ(arma::size(G), arma::size(n, n));
    double worst = 0.0;
    for (arma::uword j = 0; j < n; ++j)
        for (arma::uword i = 0; i < n; ++i) {
            long double exact = 0.0L, sizes = 0.0L;
            for (arma::uword c = 0; c < p; ++c) {
                exact += static_cast<long double>(Z(i, c)) * static_cast<long double>(Z(j, c));
                sizes += std::abs(static_cast<long double>(Z(i, c)) * static_cast<long double>(Z(j, c)));
            }
            // A dot product of p terms rounds by at most p eps times the
            // sum of their sizes.
            const double bound = static_cast<double>(p) * arma::datum::eps * static_cast<double>(sizes);
            worst = std::max(worst, std::abs(G(i, j) - static_cast<double>(exact)) / bound);
        }
    EXPECT_LE(worst, 1.0);
    EXPECT_TRUE(arma::approx_equal(G, G.t(), "absdiff", 0.0));
    const unsigned short savedCap = gOpenMP_core_num.load();
    gOpenMP_core_num = 1;
    const arma::mat single = folds.gram();
    gOpenMP_core_num = savedCap;
    EXPECT_TRUE(arma::approx_equal(single, G, "absdiff", 0.0));
}

// Random tall and wide folds asked for as many components as they hold:
// their PLS sequence is spent some way short of that, and the covariance
// form (in sample space for the wide table) ends it where NIPALS on the
// fold's rows does, with the same regression vector and no X component past
// it, instead of handing the fold over to a fit of its rows; only a fold
// whose fit lands within the rounding of the test is the rows' to decide.
// Before, the forms went on past the end with weights along the earlier
// ones, their scores a small share of those NIPALS on the rows formed from
// its own rounding, and handed over the folds whose scores came within that
// rounding (all the wide table's, a fit of the rows per fold that doubled the
// time of the run).
TEST(PLS1KernelFolds, SpentSubsetsStayInTheCovarianceForm)
{
    struct Size
    {
        arma::uword n, p, A;
        int seed;
    };
    for (const Size& size : {Size{400, 40, 39, 311}, Size{200, 3000, 100, 169}}) {
        SCOPED_TRACE(std::to_string(size.n) + " x " + std::to_string(size.p));
        arma::arma_rng::set_seed(size.seed);
        const arma::uword n = size.n, p = size.p, K = 10, A = size.A;
        const arma::mat X = arma::randn(n, p);
        const arma::vec y = arma::randn(n);
        arma::mat train(n, K + 1, arma::fill::ones);
        for (arma::uword k = 0; k < K; ++k)
            train.submat(k * n / K, k, (k + 1) * n / K - 1, k).zeros();
        const Case c{"random", n, p, 0.0, false, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, {}};
        const arma::rowvec w = arma::ones<arma::rowvec>(p);
        const VLT::detail::FoldCrossProducts folds(X, w, c.centering, c.scaling, train);
        std::vector<VLT::PLS1::detail::KernelModel> models;
        const std::atomic<bool> stop{false};
        ASSERT_EQ(VLT::PLS1::detail::kernelPLS1(folds, y, A, stop, models), VLT::Success);
        arma::uword handedOver = 0;
        for (arma::uword k = 0; k <= K; ++k) {
            SCOPED_TRACE(k);
            const VLT::PLS1::detail::KernelModel& m = models[k];
            if (m.handedOver) {
                ++handedOver;
                continue;
            }
            const arma::uvec rows = arma::find(train.col(k));
            const Direct d = nipalsOnRows(X.rows(rows), y.elem(rows), w, c, A);
            // Both end the sequence at the same component, short of A.
            EXPECT_EQ(d.Q(A - 1), 0.0);
            EXPECT_TRUE(arma::all((m.q == 0.0) == (d.Q.col(0) == 0.0)));
            EXPECT_TRUE(columnsClose(arma::vec(m.Wstar * m.q), arma::vec(d.B.col(A - 1)), 1e-9));
            // Neither forms an X component past the end.
            const arma::rowvec formed = arma::sqrt(arma::sum(arma::square(m.P), 0));
            const arma::rowvec rowsFormed = arma::sqrt(arma::sum(arma::square(d.P), 0));
            EXPECT_TRUE(arma::all((formed > 0.0) == (m.q.t() != 0.0))) << "X components only where y is carried";
            EXPECT_TRUE(arma::all((formed > 0.0) == (rowsFormed > 0.0))) << "X components where the rows have them";
        }
        EXPECT_LE(2 * handedOver, K) << "most spent subsets stay in the covariance form";
    }
}

// A fold form hands a subset over where its component's fit of y lies within
// two units of the dot product's rounding of the bound the rounding test
// puts on |t'y| / |t| (64 units of eps sqrt(n) |y|): there NIPALS on the
// rows, rounding its own t'y, may judge the component the other way, and a
// sequence ending one component apart would leave a whole part of X in one
// route's tables and not the other's. Clear of that, the form's judgement
// stands; with predictionsOnly it always does (a component at the bound
// moves no prediction beyond rounding).
TEST(PLS1KernelFolds, FitsWithinTheRoundingOfTheBoundAreTheRowsToDecide)
{
    using VLT::PLS1::detail::ComponentFit;
    const double eps = std::numeric_limits<double>::epsilon();
    const double n = 300.0, ySquares = 300.0, tt = 250.0;
    const VLT::PLS1::detail::RoundingScale scale{12000.0, ySquares, n, 40.0};
    const double unit = eps * std::sqrt(n) * std::sqrt(ySquares);
    struct Row
    {
        double units;   // |q| sqrt(t't) in units
        ComponentFit fit;
    };
    for (const Row& row : {Row{1000.0, ComponentFit::Carried}, Row{66.5, ComponentFit::Carried},
                           Row{65.5, ComponentFit::Undecided}, Row{63.0, ComponentFit::Undecided},
                           Row{62.5, ComponentFit::Undecided}, Row{61.5, ComponentFit::Spent},
                           Row{1.0, ComponentFit::Spent}}) {
        SCOPED_TRACE(row.units);
        // The sign of q does not matter.
        for (const double sign : {1.0, -1.0}) {
            const double q = sign * row.units * unit / std::sqrt(tt);
            EXPECT_EQ(VLT::PLS1::detail::judgeFoldComponent(tt, 1.0, q, scale, arma::datum::inf), row.fit);
            const ComponentFit alone = VLT::PLS1::detail::judgeComponent(tt, 1.0, q, scale, arma::datum::inf);
            EXPECT_EQ(VLT::PLS1::detail::judgeFoldComponent(tt, 1.0, q, scale, arma::datum::inf, true), alone);
            EXPECT_EQ(alone, row.units > 64.0 ? ComponentFit::Carried : ComponentFit::Spent);
        }
    }
}
