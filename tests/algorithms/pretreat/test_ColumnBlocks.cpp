#include "pretreat/ColumnBlocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace CP = VLT::CDataPretreat;

// Blocks of columns on several threads give the numbers of the pretreatment
// of the whole weighted matrix, for every centring and scaling: each works
// column by column.
TEST(ColumnBlocks, BlocksGiveTheWholeMatrixPretreatment)
{
    arma::arma_rng::set_seed(7);
    const arma::uword n = 8, p = 300000;
    const arma::mat X = 3.0 + arma::randn(n, p);
    const arma::rowvec w = 0.5 + arma::randu<arma::rowvec>(p);
    arma::mat weighted = X;
    weighted.each_row() %= w;
    const struct { CP::CenterMethod center; CP::ScaleMethod scale; } cases[] = {
        {CP::Center_Mean, CP::Scale_None}, {CP::Center_Mean, CP::Scale_Std},  {CP::Center_Median, CP::Scale_IQR},
        {CP::Center_Min, CP::Scale_Range}, {CP::Center_None, CP::Scale_MAD}, {CP::Center_Mean, CP::Scale_SqrtStd}};
    for (const auto& c : cases) {
        arma::mat whole, centre, scale;
        ASSERT_EQ(CP::Center(weighted, c.center, whole, centre, 1), VLT::Success);
        ASSERT_EQ(CP::Scale(whole, c.scale, whole, scale, 1), VLT::Success);
        std::atomic<int> checks{0};
        arma::mat blocks, blockCentre, blockScale;
        ASSERT_EQ(CP::pretreatColumns(X, w, c.center, c.scale, blocks, blockCentre, blockScale,
                                      [&] { return ++checks < 0; }),
                  VLT::Success);
        // Every block is a check point: many of them over a long pass.
        EXPECT_GT(checks.load(), 100) << c.center << " " << c.scale;
        // Each column goes through the same operations in both: equal bit for bit.
        EXPECT_TRUE(arma::approx_equal(blocks, whole, "absdiff", 0.0)) << c.center << " " << c.scale;
        EXPECT_TRUE(arma::approx_equal(blockCentre, centre, "absdiff", 0.0)) << c.center << " " << c.scale;
        EXPECT_TRUE(arma::approx_equal(blockScale, scale, "absdiff", 0.0)) << c.center << " " << c.scale;
    }
}

// A stop answered at a check point ends the pass there, long before its
// blocks are done; a refusal of the pretreatment comes back as bad input.
TEST(ColumnBlocks, StopsAtACheckPointAndReportsFailures)
{
    const arma::mat X = arma::randn(8, 300000);
    const arma::rowvec w(X.n_cols, arma::fill::ones);
    std::atomic<int> checks{0};
    arma::mat out, centre, divisors;
    EXPECT_EQ(CP::pretreatColumns(X, w, CP::Center_Mean, CP::Scale_Std, out, centre, divisors,
                                  [&] { return ++checks >= 2; }),
              VLT::Stopped);
    // Once one thread saw the stop, the others take no further block: at
    // most one more check point each.
    EXPECT_LT(checks.load(), 2 + 2 * static_cast<int>(std::thread::hardware_concurrency()) + 2);
    // The quartile range needs four samples.
    EXPECT_EQ(CP::pretreatColumns(arma::randn(3, 5), arma::rowvec(5, arma::fill::ones), CP::Center_Mean,
                                  CP::Scale_IQR, out, centre, divisors, VLT::CheckPoint()),
              VLT::BadInput);
}

// A pause held at a check point holds the pass: it does not end while the
// check points wait, and ends with the same numbers once they go on.
TEST(ColumnBlocks, PauseAtACheckPointHoldsThePass)
{
    arma::arma_rng::set_seed(3);
    const arma::mat X = arma::randn(8, 300000);
    const arma::rowvec w(X.n_cols, arma::fill::ones);
    std::atomic<bool> paused{true}, ended{false};
    std::atomic<int> checks{0};
    arma::mat out, centre, divisors;
    VLT::Result r = VLT::Failed;
    std::thread run([&] {
        r = CP::pretreatColumns(X, w, CP::Center_Mean, CP::Scale_Std, out, centre, divisors, [&] {
            ++checks;
            while (paused.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        });
        ended = true;
    });
    while (checks.load() == 0)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Every thread waits at its first check point, whatever the load.
    const int held = checks.load();
    EXPECT_FALSE(ended.load());
    EXPECT_LE(held, static_cast<int>(std::thread::hardware_concurrency()));
    paused = false;
    run.join();
    ASSERT_EQ(r, VLT::Success);
    arma::mat whole, c, s;
    ASSERT_EQ(CP::Center(X, CP::Center_Mean, whole, c, 1), VLT::Success);
    ASSERT_EQ(CP::Scale(whole, CP::Scale_Std, whole, s, 1), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(out, whole, "absdiff", 0.0));
}
