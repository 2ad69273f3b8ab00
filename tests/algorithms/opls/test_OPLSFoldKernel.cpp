#include "OplsTestData.h"
#include "core/CVIndex.h"
#include "opls/OPLSFoldModel.h"

#include <gtest/gtest.h>


namespace CP = VLT::CDataPretreat;
using VLT::PLS1::detail::FoldKernel;
using VLT::PLS1::detail::FoldModel;
using oplstest::filterRounding;

namespace {

double relative(const arma::mat& a, const arma::mat& b)
{
    return arma::abs(a - b).max() / std::max(arma::abs(b).max(), 1e-300);
}

} // namespace

// Each fold's filter and stage models from the cross-products of all samples
// are those fitted on a copy of the fold's training rows: several shapes,
// columns far from zero against their spread, weights, autoscaling and Pareto
// scaling, folds of unequal size. Far from zero, the copy is fitted with the
// offsets taken off first (exactly, the values being within a factor two of
// them): a copy of the raw rows loses digits to its own centring.
TEST(OPLSFoldKernel, FoldModelsFollowFitsOnCopies)
{
    struct Case { arma::uword n, p; double offset; CP::ScaleMethod scale; const char* what; };
    const Case cases[] = {{80, 12, 0.0, CP::Scale_None, "tall"},
                          {50, 40, 0.0, CP::Scale_Std, "nearly square, autoscaled"},
                          {70, 20, 1e6, CP::Scale_None, "badly centred"},
                          {70, 20, 1e6, CP::Scale_Std, "badly centred, autoscaled"},
                          {60, 15, 1e3, CP::Scale_SqrtStd, "Pareto"}};
    const arma::uword A = 4;
    for (const Case& c : cases) {
        arma::arma_rng::set_seed(91);
        // Orthogonal structure of well separated strengths, so that the
        // components compared are well defined.
        const arma::mat latent = arma::randn(c.n, 6) * arma::diagmat(arma::vec{4.0, 3.0, 2.2, 1.6, 1.2, 0.9});
        const arma::mat X0 = latent * arma::randn(6, c.p) + 0.05 * arma::randn(c.n, c.p);
        const arma::rowvec offset = c.offset * arma::linspace<arma::rowvec>(1.0, 2.0, c.p);
        arma::mat X = X0;
        X.each_row() += offset;
        arma::mat shifted = X;
        shifted.each_row() -= offset;
        const arma::vec y = latent * arma::vec{0.3, 0.0, -0.2, 0.0, 0.1, 0.0} + 0.05 * arma::randn(c.n);
        const arma::rowvec w = arma::linspace<arma::rowvec>(0.5, 1.5, c.p);
        ASSERT_TRUE(FoldKernel::handles(CP::Center_Mean, c.scale));
        const FoldKernel kernel(X, y, w, c.scale);
        // Folds of 7 and 8 samples at every seventh position.
        arma::Col<unsigned int> cv;
        VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 9, 1, static_cast<int>(c.n), cv);
        // The same folds fitted side by side, as the cross-validations do.
        std::vector<arma::uvec> tests;
        for (unsigned int k : {1u, 5u, 9u})
            tests.push_back(arma::find(cv == k));
        std::vector<FoldModel> together;
        ASSERT_TRUE(kernel.fitAll(tests, A, together)) << c.what;
        ASSERT_EQ(together.size(), 3u);
        arma::uword at = 0;
        for (unsigned int k : {1u, 5u, 9u}) {
            const arma::uvec test = arma::find(cv == k), train = arma::find(cv != k);
            FoldModel lean, copy;
            ASSERT_TRUE(kernel.fit(test, A, lean)) << c.what;
            const FoldModel& side = together[at++];
            arma::mat Xp = shifted.rows(train);
            Xp.each_row() %= w;
            Xp.each_row() -= arma::mean(Xp, 0);
            if (c.scale != CP::Scale_None) {
                const arma::rowvec sd = arma::stddev(Xp, 0, 0);
                Xp.each_row() /= c.scale == CP::Scale_SqrtStd ? arma::rowvec(arma::sqrt(sd)) : sd;
            }
            const arma::vec yTrain = y.elem(train);
            const double order = filterRounding(Xp, yTrain - arma::mean(yTrain), A).max();
            EXPECT_LT(relative(side.Wo, lean.Wo), order) << c.what << ", fold " << k;
            EXPECT_LT(relative(side.Po, lean.Po), order) << c.what << ", fold " << k;
            for (arma::uword s = 0; s <= A; ++s)
                EXPECT_LT(relative(side.stages[s].wstar, lean.stages[s].wstar), order) << c.what << ", stage " << s;
            ASSERT_TRUE(VLT::PLS1::detail::fitFold(shifted.rows(train), arma::vec(y.elem(train)), A, w,
                                                   CP::Center_Mean, c.scale, copy))
                << c.what;
            EXPECT_LT(relative(lean.xCent, copy.xCent + offset % w), 1e-12) << c.what;
            EXPECT_LT(relative(lean.xScale, copy.xScale), 1e-9) << c.what;
            EXPECT_NEAR(lean.yCent, copy.yCent, 1e-12 * std::abs(copy.yCent) + 1e-14) << c.what;
            EXPECT_LT(relative(lean.Wo, copy.Wo), 1e-9) << c.what << ", fold " << k;
            EXPECT_LT(relative(lean.Po, copy.Po), 1e-9) << c.what << ", fold " << k;
            for (arma::uword s = 0; s <= A; ++s) {
                EXPECT_LT(relative(lean.stages[s].wstar, copy.stages[s].wstar), 1e-9) << c.what << ", stage " << s;
                EXPECT_LT(relative(lean.stages[s].p, copy.stages[s].p), 1e-9) << c.what << ", stage " << s;
                EXPECT_NEAR(lean.stages[s].q, copy.stages[s].q, 1e-9 * std::abs(copy.stages[s].q)) << c.what;
                EXPECT_NEAR(lean.stages[s].scale, copy.stages[s].scale, 1e-9 * copy.stages[s].scale) << c.what;
            }
        }
    }
    EXPECT_FALSE(FoldKernel::handles(CP::Center_None, CP::Scale_None));
    EXPECT_FALSE(FoldKernel::handles(CP::Center_Mean, CP::Scale_MAD));
}

// A stop raised before the folds' fits ends them between components.
TEST(OPLSFoldKernel, FoldsFittedSideBySideHonourStop)
{
    arma::arma_rng::set_seed(93);
    const arma::mat X = arma::randn(60, 8);
    const arma::vec y = X.col(0) + 0.1 * arma::randn(60);
    const FoldKernel kernel(X, y, arma::ones<arma::rowvec>(8));
    const std::vector<arma::uvec> tests{arma::regspace<arma::uvec>(0, 9), arma::regspace<arma::uvec>(10, 19)};
    std::vector<FoldModel> models;
    VLT_VeltraneDLL_Control_Data control;
    control.stop = true;
    EXPECT_FALSE(kernel.fitAll(tests, 3, models, &control));
    control.stop = false;
    EXPECT_TRUE(kernel.fitAll(tests, 3, models, &control));
}

// A stop raised before a fold's fit ends it between components.
TEST(OPLSFoldKernel, FitOnCopiesHonoursStop)
{
    arma::arma_rng::set_seed(92);
    const arma::mat X = arma::randn(30, 10);
    const arma::vec y = arma::randn(30);
    FoldModel fm;
    VLT_VeltraneDLL_Control_Data control;
    control.stop = true;
    EXPECT_FALSE(VLT::PLS1::detail::fitFold(X, y, 3, arma::ones<arma::rowvec>(10), CP::Center_Mean, CP::Scale_None, fm,
                                            &control));
    control.stop = false;
    EXPECT_TRUE(VLT::PLS1::detail::fitFold(X, y, 3, arma::ones<arma::rowvec>(10), CP::Center_Mean, CP::Scale_None, fm,
                                           &control));
}

// Past the orthogonal components a random table carries the kernel goes on:
// the filter's weight follows the folds' deflated X'y, so that its later
// components stay orthogonal to y and clear of rounding. No fold of random
// 1000 x 200 is handed over to a fit of its own rows up to 100 components
// (once, from about component 39 on, every fold was, at the full cost of a
// refit).
TEST(OPLSFoldKernel, RandomTablePastItsSequenceKeepsEveryFold)
{
    arma::arma_rng::set_seed(4242);
    const arma::mat X = arma::randn(1000, 200);
    const arma::vec y = arma::randn(1000);
    arma::Col<unsigned int> cv;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, 1000, cv);
    std::vector<arma::uvec> tests;
    for (unsigned int k : arma::Col<unsigned int>(arma::unique(cv)))
        tests.push_back(arma::find(cv == k));
    ASSERT_EQ(tests.size(), 10u);
    oplstest::ThreadCap cap(gOpenMP_core_num, 4);
    const FoldKernel kernel(X, y, arma::ones<arma::rowvec>(200));
    std::vector<FoldModel> models;
    ASSERT_TRUE(kernel.fitAll(tests, 100, models));
    for (arma::uword k = 0; k < models.size(); ++k) {
        EXPECT_FALSE(models[k].handedOver) << "fold " << k;
        EXPECT_EQ(models[k].Wo.n_rows, 100u) << "fold " << k;
    }
}
