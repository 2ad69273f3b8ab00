#include "varsel/ColumnPretreat.h"

#include <gtest/gtest.h>

namespace CP = VLT::CDataPretreat;

// Three blocks of columns (about a million values each, the last one short)
// give the numbers of the pretreatment of the whole weighted matrix, for
// every centring and scaling: each works column by column.
TEST(ColumnPretreat, BlocksGiveTheWholeMatrixPretreatment)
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
        int checks = 0;
        arma::mat blocks;
        ASSERT_EQ(VLT::detail::pretreatColumns(X, w, c.center, c.scale, blocks, [&] { return ++checks < 0; }),
                  VLT::Success);
        EXPECT_EQ(checks, 3) << c.center << " " << c.scale;
        // Each column goes through the same operations in both: equal bit for bit.
        EXPECT_TRUE(arma::approx_equal(blocks, whole, "absdiff", 0.0)) << c.center << " " << c.scale;
    }
}

// A stop answered at the second check point ends the pretreatment there; a
// failure of the pretreatment comes back as its own code.
TEST(ColumnPretreat, StopsAtACheckPointAndReportsFailures)
{
    const arma::mat X = arma::randn(8, 300000);
    const arma::rowvec w(X.n_cols, arma::fill::ones);
    int checks = 0;
    arma::mat out;
    EXPECT_EQ(VLT::detail::pretreatColumns(X, w, CP::Center_Mean, CP::Scale_Std, out, [&] { return ++checks == 2; }),
              VLT::Stopped);
    EXPECT_EQ(checks, 2);
    // The quartile range needs four samples.
    EXPECT_EQ(VLT::detail::pretreatColumns(arma::randn(3, 5), arma::rowvec(5, arma::fill::ones), CP::Center_Mean,
                                           CP::Scale_IQR, out, VLT::CheckPoint()),
              VLT::BadInput);
}
