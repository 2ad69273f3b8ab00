#include "../core/FoldEngineCases.h"
#include "VarselTestData.h"
#include "core/SeedSource.h"
#include "varsel/CARS.h"
#include "varsel/PLS1MCUVE.h"
#include "varsel/PLS1MovingWindow.h"
#include "varsel/PLS1UVE.h"
#include "varsel/RandomFrog.h"

#include <gtest/gtest.h>

namespace CP = VLT::CDataPretreat;
using foldengine::close;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;

int foldCount(const foldengine::Case& c)
{
    return static_cast<int>(arma::Col<unsigned int>(arma::unique(c.folds)).n_elem);
}

} // namespace

// Every selection's record from the cross-products agrees with the one from
// copies of the subsets' columns and rows: tall, square and wide data,
// badly centred columns, weights, autoscaling and folds of unequal size.
TEST(VarSelEngine, CarsAndMovingWindowAgreeWithCopies)
{
    for (const foldengine::Case& c : foldengine::cases()) {
        VLT::CVariableSelection::VarSel_CARS lean, copy;
        arma::mat leanMw, copyMw;
        arma::Col<unsigned int> wp;
        for (bool on : {true, false}) {
            const foldengine::EngineSwitch engine(on);
            ASSERT_EQ(VLT::CVariableSelection::carspls(c.X, c.y, c.weights, arma::ones<arma::rowvec>(1),
                                                       on ? lean : copy, 15, 4, foldCount(c), VLT::CV_Custom,
                                                       VLT::CV_Y_Original, 1, c.folds, false, 0.8, CP::Center_Mean,
                                                       c.scale, kQuiet, nullptr, nullptr),
                      VLT::Success)
                << c.name;
            arma::mat Xw = c.X;
            Xw.each_row() %= c.weights;
            ASSERT_EQ(VLT::PLS1::mwpls(Xw, c.y, 3, 7, on ? leanMw : copyMw, wp, CP::Center_Mean, c.scale,
                                       VLT::PLS1::PLS_NIPALS),
                      VLT::Success)
                << c.name;
        }
        EXPECT_TRUE(close(lean.W, copy.W, 1e-9)) << c.name;
        EXPECT_TRUE(close(lean.RMSECV, copy.RMSECV, 1e-9)) << c.name;
        EXPECT_EQ(lean.iterOPT(0, 0), copy.iterOPT(0, 0)) << c.name;
        EXPECT_EQ(lean.optLV(0, 0), copy.optLV(0, 0)) << c.name;
        EXPECT_TRUE(close(lean.Q2_max, copy.Q2_max, 1e-9)) << c.name;
        EXPECT_TRUE(close(leanMw, copyMw, 1e-9)) << c.name;
    }
}

TEST(VarSelEngine, UveAndMonteCarloUveAgreeWithCopies)
{
    for (const foldengine::Case& c : foldengine::cases()) {
        VLT::PLS1::PLS1_UVE lean, copy;
        VLT::PLS1::PLS1_MCUVE leanMc, copyMc;
        for (bool on : {true, false}) {
            const foldengine::EngineSwitch engine(on);
            {
                VLT::detail::FixedSeeds seeds(5);
                ASSERT_EQ(VLT::PLS1::plsuve(c.X, c.y, 4, 0.5, c.weights, arma::ones<arma::rowvec>(1), on ? lean : copy,
                                            3, VLT::CV_Custom, VLT::CV_Y_Original, foldCount(c), 1, c.folds,
                                            CP::Center_Mean, c.scale, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr,
                                            nullptr),
                          VLT::Success)
                    << c.name;
            }
            VLT::detail::FixedSeeds seeds(6);
            ASSERT_EQ(VLT::PLS1::plsmcuve(c.X, c.y, 4, 3, 30, 0.7, on ? leanMc : copyMc, c.weights,
                                          arma::ones<arma::rowvec>(1), CP::Center_Mean, c.scale,
                                          VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr),
                      VLT::Success)
                << c.name;
        }
        const arma::uword p = c.X.n_cols;
        // The real variables and the noise each against their own size. The
        // raw noise sums to no zero, so its products carry the rounding of
        // the response's centre: the element tolerance of the case.
        EXPECT_TRUE(close(lean.mean_b_all.head_cols(p), copy.mean_b_all.head_cols(p), 1e-9)) << c.name;
        EXPECT_TRUE(close(lean.mean_b_all.tail_cols(4), copy.mean_b_all.tail_cols(4), c.elementTol)) << c.name;
        EXPECT_TRUE(close(lean.t_values_all, copy.t_values_all, 1e-9)) << c.name;
        EXPECT_TRUE(close(leanMc.regcoef.head_rows(p), copyMc.regcoef.head_rows(p), 1e-9)) << c.name;
        EXPECT_TRUE(close(leanMc.regcoef.tail_rows(4), copyMc.regcoef.tail_rows(4), c.elementTol)) << c.name;
        EXPECT_TRUE(close(leanMc.t_values_all, copyMc.t_values_all, 1e-9)) << c.name;
    }
}

// The walk from the cross-products, its candidates evaluated side by side,
// takes the steps of the walk evaluated one copy at a time.
TEST(VarSelEngine, RandomFrogWalksAsWithCopies)
{
    for (const foldengine::Case& c : foldengine::cases()) {
        VLT::CVariableSelection::VarSel_random_frog lean, copy;
        for (bool on : {true, false}) {
            const foldengine::EngineSwitch engine(on);
            const varseltest::ThreadCap cap(on ? 4 : 1);
            VLT::detail::FixedSeeds seeds(8);
            ASSERT_EQ(VLT::CVariableSelection::randomfrog_pls(
                          c.X, c.y, c.weights, arma::ones<arma::rowvec>(1), on ? lean : copy, 3, 40, 4, 0,
                          foldCount(c), VLT::CV_Custom, VLT::CV_Y_Original, 1, c.folds, CP::Center_Mean, c.scale,
                          VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr),
                      VLT::Success)
                << c.name;
        }
        EXPECT_TRUE(close(lean.RMSEP, copy.RMSEP, 1e-9)) << c.name;
        // The walk is a chain of choices (rankings, moves) on errors the two
        // routes give to 1e-9: the same walk unless one of them falls within
        // that of its threshold, which a BLAS kernel's rounding (1e-15) does
        // not reach for walks that agree here.
        EXPECT_TRUE(arma::approx_equal(lean.probability, copy.probability, "absdiff", 0.0)) << c.name;
        EXPECT_TRUE(arma::approx_equal(arma::Mat<unsigned int>(lean.model), arma::Mat<unsigned int>(copy.model), "absdiff", 0u)) << c.name;
    }
}
