// The cross-validated builders sum the left-out residuals of X in blocks of
// rows that stay in cache, without forming the residual matrices (the OPLS
// builders take every score of a block from one product): on data wide
// enough for several blocks per fold, the sums and scores agree with those
// of the kept residual matrices.
#include "Pls2TestData.h"

#include "core/VeltraneDLL.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"

#include <gtest/gtest.h>

#include <functional>

namespace CP = VLT::CDataPretreat;

namespace {

// What one cross-validated run hands over for comparison. The runs below fill it by position, so
// the order of the fields must match their braces: per variable, per sample, total, scores.
struct Summaries
{
    arma::mat variable, sample, total, scores;
};

// The run with and without the residual matrices kept.
void bothWays(const std::function<Summaries()>& run, Summaries& off, Summaries& on)
{
    {
        // The inner block ends this guard's life before the next one starts, so the second guard
        // saves the caller's value and not the false set here.
        pls2test::SwitchGuard s(gCalculate_x_residual, false);
        off = run();
    }
    pls2test::SwitchGuard s(gCalculate_x_residual, true);
    // The guard is still alive during this run and puts the switch back when the function returns.
    on = run();
}

} // namespace

TEST(FoldResidualBlocks, SumsOverRowBlocksAgreeWithTheKeptResiduals)
{
    // 3000 variables: ten rows per block, 40 left-out rows per fold.
    arma::arma_rng::set_seed(5);
    const arma::uword n = 160, p = 3000;
    const arma::mat latent = arma::randn(n, 4);
    // Four latent directions plus noise: the noise keeps the residuals well away from zero, so a
    // relative comparison of their sums has something to measure.
    const arma::mat X = latent * arma::randn(4, p) + 0.2 * arma::randn(n, p) + 3.0;
    const arma::mat Y = arma::join_rows(latent.col(0) + 0.1 * arma::randn(n), latent.col(1) - latent.col(2));
    arma::mat classes(n, 1);
    // For a standard normal score the cuts at -0.4 and 0.4 give three classes of roughly equal
    // size: -0.5 gets code 1, 0.1 code 2 and 0.4 itself code 3.
    for (arma::uword i = 0; i < n; ++i)
        classes(i) = latent(i, 0) < -0.4 ? 1.0 : latent(i, 0) < 0.4 ? 2.0 : 3.0;
    arma::Col<unsigned int> folds(n);
    for (arma::uword i = 0; i < n; ++i)
        folds(i) = static_cast<unsigned int>(i % 4);
    const arma::rowvec xw = arma::ones<arma::rowvec>(p);

    // The lambdas capture by reference and are called twice each, so the data above must stay
    // unchanged. Each call builds its own control block and model, and nothing carries over
    // between the two settings.
    const std::vector<std::pair<const char*, std::function<Summaries()>>> runs = {
        {"PLS2", [&] {
             VLT_VeltraneDLL_Control_Data c;
             VLT::PLS2::PLS2_Model m;
             // EXPECT, not ASSERT: a fatal assertion returns void and would not compile in a
             // lambda that returns Summaries.
             EXPECT_EQ(VLT::PLS2::pls(X, Y, xw, arma::rowvec{1.0, 2.0}, m, 5, VLT::CV_Custom, VLT::CV_Y_Original, 0,
                                      1, folds, CP::Center_Mean, CP::Scale_Std, VLT::PLS2::PLS_NIPALS, c, nullptr,
                                      nullptr),
                       VLT::Success);
             return Summaries{m.xVariableResidualsValidation, m.xSampleResidualsValidation,
                              m.xTotalResidualsValidation, m.xScoresValidation};
         }},
        {"PLS2-DA", [&] {
             VLT_VeltraneDLL_Control_Data c;
             VLT::PLS2::PLS2_LDA m;
             EXPECT_EQ(VLT::PLS2::plslda(X, classes, xw, m, 5, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, folds,
                                         CP::Center_Mean, CP::Scale_None, 0, VLT::PLS2::PLS_NIPALS, c, nullptr,
                                         nullptr),
                       VLT::Success);
             return Summaries{m.xVariableResidualsValidation, m.xSampleResidualsValidation,
                              m.xTotalResidualsValidation, m.xScoresValidation};
         }},
        {"OPLS2", [&] {
             VLT_VeltraneDLL_Control_Data c;
             VLT::PLS2::OPLS2_Model m;
             EXPECT_EQ(VLT::PLS2::opls(X, Y.col(0), xw, arma::ones<arma::rowvec>(1), m, 4, VLT::CV_Custom,
                                       VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, CP::Scale_None,
                                       VLT::PLS2::PLS_NIPALS, c, nullptr, nullptr),
                       VLT::Success);
             // Both score matrices side by side, so the one score check below covers them
             // together.
             return Summaries{m.xVariableResidualsValidation, m.xSampleResidualsValidation,
                              m.xTotalResidualsValidation, arma::join_rows(m.xScoresValidation, m.TorthoValidation)};
         }},
    };
    for (const auto& r : runs) {
        Summaries off, on;
        bothWays(r.second, off, on);
        // Guards against a vacuous pass with nothing to compare; a failure here ends the whole
        // test, later routes included.
        ASSERT_FALSE(off.variable.is_empty()) << r.first;
        EXPECT_TRUE(arma::approx_equal(off.variable, on.variable, "reldiff", 1e-12)) << r.first;
        EXPECT_TRUE(arma::approx_equal(off.sample, on.sample, "reldiff", 1e-12)) << r.first;
        EXPECT_TRUE(arma::approx_equal(off.total, on.total, "reldiff", 1e-12)) << r.first;
        // Scores may lie near zero, where a relative difference would magnify rounding. The
        // tolerance is therefore absolute and scaled by the largest score: 5e-11 if that is 50.
        EXPECT_TRUE(arma::approx_equal(off.scores, on.scores, "absdiff", 1e-12 * arma::abs(on.scores).max()))
            << r.first;
    }
}
