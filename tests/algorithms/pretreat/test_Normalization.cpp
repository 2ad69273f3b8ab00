#include "pretreat/CenterScale.h"
#include "pretreat/Normalization.h"

#include "PretreatFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VLT::CDataPretreat;
using pretreat_fixtures::gasoline;
using pretreat_fixtures::load;
using pretreat_fixtures::near;

TEST(Autoscale, GasolineAgreesWithReference)
{
    arma::mat centred, out, centre, scale;
    ASSERT_EQ(Center(gasoline(), Center_Mean, centred, centre, 1), VLT::Success);
    ASSERT_EQ(Scale(centred, Scale_Std, out, scale, 1), VLT::Success);
    EXPECT_TRUE(near(out, load("autoscale.txt"), 1e-10));
    EXPECT_EQ(scale.n_rows, 1u);
    EXPECT_EQ(scale.n_cols, 101u);
}

TEST(SNV, GasolineAgreesWithReference)
{
    const arma::mat& X = gasoline();
    arma::mat out, mean, sd;
    ASSERT_EQ(SNV(X, out, mean, sd, 1), VLT::Success);
    EXPECT_TRUE(near(out, load("snv.txt"), 1e-10));
    ASSERT_EQ(mean.n_rows, 20u);
    ASSERT_EQ(mean.n_cols, 1u);
    EXPECT_NEAR(mean(3), arma::accu(X.row(3)) / 101.0, 1e-15);
    EXPECT_NEAR(sd(3), arma::stddev(X.row(3)), 1e-15);

    // Per variable it is column autoscaling; the output may be the input.
    arma::mat Xt = X.t();
    ASSERT_EQ(SNV(Xt, Xt, mean, sd, 0), VLT::Success);
    EXPECT_TRUE(near(Xt, load("snv.txt").t(), 1e-10));
    EXPECT_EQ(mean.n_rows, 1u);
    EXPECT_EQ(sd.n_cols, 20u);
}

TEST(SNV, ConstantRowsAndSizes)
{
    const arma::mat X = {{2, 2, 2}, {1, 2, 6}};
    arma::mat out, mean, sd;
    ASSERT_EQ(SNV(X, out, mean, sd, 1), VLT::Success);
    EXPECT_TRUE(out.row(0).is_zero());
    EXPECT_DOUBLE_EQ(sd(0), 1.0);
    // Row 1: mean 3, deviations -2 -1 3, sd sqrt(14 / 2).
    EXPECT_TRUE(near(out.row(1), arma::rowvec{-2, -1, 3} / std::sqrt(7.0), 1e-15));

    const arma::mat keep(1, 1, arma::fill::value(9));
    for (const arma::mat& bad : {arma::mat(5, 1, arma::fill::ones), arma::mat(0, 4)}) {
        mean = keep;
        sd = keep;
        out.ones(2, 2);
        EXPECT_EQ(SNV(bad, out, mean, sd, 1), VLT::BadInput);
        EXPECT_TRUE(out.is_empty());
        EXPECT_TRUE(near(mean, keep, 0));
        EXPECT_TRUE(near(sd, keep, 0));
    }
    EXPECT_EQ(SNV(arma::mat(1, 5, arma::fill::ones), out, mean, sd, 0), VLT::BadInput);
}

// Rows are read a column at a time on the library's threads; each row's mean,
// deviation and values must be those of the column-wise library calls to the
// bit, for odd and even lengths and more rows than one block of them, also
// where a row's sums overflow and the library's robust forms take over.
TEST(SNV, RowsReadByColumnsGiveTheNumbersOfEachRow)
{
    arma::arma_rng::set_seed(4);
    for (const bool overflow : {false, true})
        for (const arma::uword p : {2u, 3u, 101u, 1000u}) {
            arma::mat X = 1e3 + arma::randn(150, p);
            if (overflow)
                X(7, 0) = X(7, p - 1) = 1e308;
            const arma::vec m = arma::mean(X, 1);
            arma::mat centred = X;
            centred.each_col() -= m;
            arma::vec sd = arma::stddev(centred, 0, 1);
            sd.transform([](double f) { return f < 1e-15 ? 1.0 : f; });
            arma::mat want = centred;
            want.each_col() /= sd;

            arma::mat out, mean, dev;
            ASSERT_EQ(SNV(X, out, mean, dev, 1), VLT::Success);
            EXPECT_TRUE(arma::approx_equal(mean, arma::mat(m), "absdiff", 0.0)) << "p " << p;
            EXPECT_TRUE(arma::approx_equal(dev, arma::mat(sd), "absdiff", 0.0)) << "p " << p;
            EXPECT_TRUE(arma::approx_equal(out, want, "absdiff", 0.0)) << "p " << p;
        }
}

TEST(QuantileNormalize, WorkedCaseAndReference)
{
    // Columns (5, 2, 3) and (4, 1, 6): ranked means 1.5, 3.5, 5.5.
    const arma::mat X = {{5, 4}, {2, 1}, {3, 6}};
    arma::mat out;
    ASSERT_EQ(QuantileNormalize(X, out, QuantileNorm_Mean, 0), VLT::Success);
    EXPECT_TRUE(near(out, arma::mat{{5.5, 3.5}, {1.5, 1.5}, {3.5, 5.5}}, 1e-15));

    // Median of three columns per rank; method 0 is the median too.
    const arma::mat Y = {{1, 10, 4}, {3, 20, 5}, {2, 30, 0}};
    // Sorted ranks: (1, 10, 0), (2, 20, 4), (3, 30, 5): medians 1, 4, 5.
    const arma::mat expected = {{1, 1, 4}, {5, 4, 5}, {4, 5, 1}};
    for (QuantileNormMethod m : {QuantileNorm_Median, QuantileNorm_Default}) {
        ASSERT_EQ(QuantileNormalize(Y, out, m, 0), VLT::Success);
        EXPECT_TRUE(near(out, expected, 0)) << m;
        ASSERT_EQ(QuantileNormalize(Y.t(), out, m, 1), VLT::Success);
        EXPECT_TRUE(near(out, expected.t(), 0)) << m;
    }

    ASSERT_EQ(QuantileNormalize(gasoline(), out, QuantileNorm_Mean, 1), VLT::Success);
    EXPECT_TRUE(near(out, load("quantile_mean.txt"), 1e-10));

    // One column is its own reference.
    const arma::mat col = arma::vec{3, -1, 7};
    ASSERT_EQ(QuantileNormalize(col, out, QuantileNorm_Mean, 0), VLT::Success);
    EXPECT_TRUE(near(out, col, 0));
}

TEST(QuantileNormalize, TiesUseEveryRankOnce)
{
    const arma::mat X = {{1, 0}, {1, 5}, {1, 7}};
    arma::mat out;
    ASSERT_EQ(QuantileNormalize(X, out, QuantileNorm_Mean, 0), VLT::Success);
    // Ranked means 0.5, 3, 4: the tied column receives each of them once.
    EXPECT_TRUE(near(arma::sort(out.col(0)), arma::vec{0.5, 3, 4}, 1e-15));
    EXPECT_TRUE(near(out.col(1), arma::vec{0.5, 3, 4}, 1e-15));
}

TEST(QuantileNormalize, BadInputs)
{
    arma::mat out(2, 2, arma::fill::ones);
    EXPECT_EQ(QuantileNormalize(arma::mat(3, 3, arma::fill::ones), out, QuantileNormMethod(3), 0),
              VLT::BadInput);
    EXPECT_TRUE(out.is_empty());
    EXPECT_EQ(QuantileNormalize(arma::mat(3, 3, arma::fill::ones), out, QuantileNormMethod(-1), 1),
              VLT::BadInput);
    EXPECT_EQ(QuantileNormalize(arma::mat(0, 3), out, QuantileNorm_Mean, 0), VLT::BadInput);
}
