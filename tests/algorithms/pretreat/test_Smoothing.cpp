/*
 * Checks the smoothing filters (moving average, moving median, Gaussian, penalised least squares
 * and Savitzky-Golay) on stored reference results, on short series worked out by hand and on
 * arguments they must refuse. The last argument picks the direction: 1 smooths along each row, 0
 * down each column, and the column results must be the transposed row results. The window filters
 * take two half-widths, so a window has their sum plus one points and must be shorter than the
 * series. Near the ends, the averaging and median filters use the points that exist, while
 * Savitzky-Golay evaluates the polynomial fitted to the end window.
 */
#include "pretreat/Smoothing.h"

#include "PretreatFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VLT::CDataPretreat;
using pretreat_fixtures::gasoline;
using pretreat_fixtures::load;
using pretreat_fixtures::near;

TEST(Smoothing, GasolineAgreesWithReference)
{
    const arma::mat& X = gasoline();
    arma::mat out;
    ASSERT_EQ(Smooth_MoveAvg(X, out, 3, 2, 1), VLT::Success);
    EXPECT_TRUE(near(out, load("moveavg_3_2.txt"), 1e-10));
    ASSERT_EQ(Smooth_MoveMedian(X, out, 2, 3, 1), VLT::Success);
    EXPECT_TRUE(near(out, load("movemedian_2_3.txt"), 1e-10));
    ASSERT_EQ(Smooth_GaussiaFilter(X, out, 4, 2, 1.5, 1), VLT::Success);
    EXPECT_TRUE(near(out, load("gauss_4_2_1p5.txt"), 1e-10));
    // The arguments after the output are the penalty lambda and the order of the differences it is
    // applied to.
    ASSERT_EQ(Smooth_PLS(X, out, 100.0, 2, 1), VLT::Success);
    EXPECT_TRUE(near(out, load("whittaker_100_2.txt"), 1e-10));
}

TEST(Smoothing, ColumnsAreTheTransposedRows)
{
    const arma::mat Xt = gasoline().t();
    arma::mat out;
    ASSERT_EQ(Smooth_MoveAvg(Xt, out, 3, 2, 0), VLT::Success);
    EXPECT_TRUE(near(out, load("moveavg_3_2.txt").t(), 1e-10));
    ASSERT_EQ(Smooth_MoveMedian(Xt, out, 2, 3, 0), VLT::Success);
    EXPECT_TRUE(near(out, load("movemedian_2_3.txt").t(), 1e-10));
    ASSERT_EQ(Smooth_GaussiaFilter(Xt, out, 4, 2, 1.5, 0), VLT::Success);
    EXPECT_TRUE(near(out, load("gauss_4_2_1p5.txt").t(), 1e-10));
    ASSERT_EQ(Smooth_PLS(Xt, out, 100.0, 2, 0), VLT::Success);
    EXPECT_TRUE(near(out, load("whittaker_100_2.txt").t(), 1e-10));
}

TEST(Smoothing, WorkedSeries)
{
    // With one neighbour on each side, the average gives (1+2)/2, (1+2+3)/3, (2+3+10)/3 and
    // (3+10)/2. The median of 2, 3, 10 is 3, so the jump to 10 does not reach the third point, but
    // at the end the median of two values is their mean, 6.5.
    const arma::mat x = {{1, 2, 3, 10}};
    arma::mat out;
    ASSERT_EQ(Smooth_MoveAvg(x, out, 1, 1, 1), VLT::Success);
    EXPECT_TRUE(near(out, arma::mat{{1.5, 2, 5, 6.5}}, 1e-14));
    ASSERT_EQ(Smooth_MoveMedian(x, out, 1, 1, 1), VLT::Success);
    EXPECT_TRUE(near(out, arma::mat{{1.5, 2, 3, 6.5}}, 1e-14));

    // A constant stays constant, at the ends too.
    const arma::mat c(3, 6, arma::fill::value(4.25));
    // This holds at the ends only if the weights are divided by the sum of those still inside the
    // series, not by the sum of the full kernel.
    ASSERT_EQ(Smooth_GaussiaFilter(c, out, 1, 1, 1.0, 1), VLT::Success);
    EXPECT_TRUE(near(out, c, 1e-14));

    // A one-sided kernel: the first point has only itself.
    const arma::mat y = {{5, 1, 7, 2, 9}};
    // Half-widths 2 and 0 mean two points to the left and none to the right, which also fixes the
    // order of the two arguments.
    ASSERT_EQ(Smooth_GaussiaFilter(y, out, 2, 0, 1.0, 1), VLT::Success);
    // Weights are exp(-d^2 / (2 sigma^2)), so distance 1 gives 0.6065 and distance 2 gives 0.1353.
    // For out(1) this is (0.6065 * 5 + 1) / 1.6065 = 2.510.
    const double w1 = std::exp(-0.5), w2 = std::exp(-2.0);
    EXPECT_DOUBLE_EQ(out(0), 5.0);
    EXPECT_NEAR(out(1), (w1 * 5 + 1) / (w1 + 1), 1e-14);
    EXPECT_NEAR(out(4), (w2 * 7 + w1 * 2 + 9) / (w2 + w1 + 1), 1e-14);

    // Second differences of a line are zero: the line comes back for any lambda.
    const arma::mat line = arma::linspace<arma::rowvec>(-3.0, 12.0, 40);
    for (double lambda : {0.01, 1.0, 1e6}) {
        ASSERT_EQ(Smooth_PLS(line, out, lambda, 2, 1), VLT::Success);
        EXPECT_TRUE(near(out, line, 1e-8)) << "lambda " << lambda;
    }
}

TEST(Smoothing, BadInputsEmptyTheOutput)
{
    // Rows have 6 points and columns 3, so the same half-widths can be valid in one direction and
    // too long in the other.
    const arma::mat X(3, 6, arma::fill::randu);
    auto check = [&](VLT::Result r, const char* what) {
        EXPECT_EQ(r, VLT::BadInput) << what;
    };
    arma::mat out(2, 2, arma::fill::ones);
    const arma::mat empty;
    check(Smooth_MoveAvg(X, out, 0, 0, 1), "window of one point");
    EXPECT_TRUE(out.is_empty());
    // 2 + 3 + 1 = 6 points, the full row length: the window must be strictly shorter.
    check(Smooth_MoveAvg(X, out, 2, 3, 1), "window as long as the series");
    check(Smooth_MoveMedian(X, out, 0, 0, 1), "median window of one point");
    check(Smooth_MoveMedian(X, out, 1, 1, 0), "median window as long as a column");
    check(Smooth_MoveAvg(empty, out, 1, 1, 1), "no data");
    // -1 + 3 + 1 = 3 would be an acceptable window length, so the sign needs a check of its own.
    check(Smooth_MoveAvg(X, out, -1, 3, 1), "negative half-width");
    check(Smooth_GaussiaFilter(X, out, 1, 1, 0.0, 1), "zero sigma");
    check(Smooth_GaussiaFilter(X.t(), out, 1, 0, -1.0, 0), "negative sigma");
    // Any ordered comparison with NaN is false, so a plain test for sigma <= 0 would let it
    // through.
    check(Smooth_GaussiaFilter(X, out, 1, 1, std::nan(""), 1), "NaN sigma");
    check(Smooth_GaussiaFilter(X, out, 0, 0, 1.0, 1), "gaussian window of one point");
    // Differences of order 6 need at least 7 points.
    check(Smooth_PLS(X, out, 1.0, 6, 1), "order as long as the series");
    check(Smooth_PLS(X, out, 1.0, 0, 1), "order zero");
    check(Smooth_PLS(X, out, 0.0, 2, 1), "zero lambda");
    check(Smooth_PLS(X, out, -0.5, 2, 0), "negative lambda");
    check(Smooth_PLS(X, out, std::nan(""), 1, 1), "NaN lambda");
    // The transposed row is 6x1, so each row is a single point and has no first difference.
    check(Smooth_PLS(X.row(0).t(), out, 1.0, 1, 1), "single-point rows");
    EXPECT_TRUE(out.is_empty());

    // A lambda below 1 is a valid penalty in both directions.
    EXPECT_EQ(Smooth_PLS(X, out, 0.5, 1, 1), VLT::Success);
    EXPECT_EQ(Smooth_PLS(X.t(), out, 0.5, 1, 0), VLT::Success);
    EXPECT_EQ(out.n_rows, 6u);
}

TEST(Smoothing, OutputMayBeTheInput)
{
    // A copy is needed because gasoline() returns a const reference and this call overwrites its
    // input. The windows must read the original values: writing results straight into X would feed
    // smoothed points into later averages.
    arma::mat X = gasoline();
    ASSERT_EQ(Smooth_MoveAvg(X, X, 3, 2, 1), VLT::Success);
    EXPECT_TRUE(near(X, load("moveavg_3_2.txt"), 1e-10));
}

TEST(SavitzkyGolaySmoothing, GasolineAgreesWithReference)
{
    const arma::mat& X = gasoline();
    arma::mat out;
    // Half-widths 3 and 3 with degree 2 give the 7-point window of the fixture, and 5 and 5 with
    // degree 3 the 11-point one.
    ASSERT_EQ(Smooth_SavitzkyGolay(X, out, 3, 3, 2, 1), VLT::Success);
    EXPECT_TRUE(near(out, load("savgol_7_2.txt"), 1e-10));
    ASSERT_EQ(Smooth_SavitzkyGolay(X, out, 5, 5, 3, 1), VLT::Success);
    EXPECT_TRUE(near(out, load("savgol_11_3.txt"), 1e-10));
    ASSERT_EQ(Smooth_SavitzkyGolay(X.t(), out, 5, 5, 3, 0), VLT::Success);
    EXPECT_TRUE(near(out, load("savgol_11_3.txt").t(), 1e-10));
}

TEST(SavitzkyGolaySmoothing, WorkedCases)
{
    // Interior: the classic five-point quadratic weights.
    const arma::mat x = {{3, -1, 4, 1, 5, 9, 2, 6, 5}};
    arma::mat out;
    ASSERT_EQ(Smooth_SavitzkyGolay(x, out, 2, 2, 2, 1), VLT::Success);
    const arma::rowvec w = arma::rowvec{-3, 12, 17, 12, -3} / 35.0;
    // Only positions 2 to 6 have two neighbours on both sides. At p = 2 the sum is (-9 - 12 + 68 +
    // 12 - 15) / 35 = 44 / 35.
    for (arma::uword p = 2; p < 7; ++p)
        EXPECT_NEAR(out(p), arma::dot(w, x.cols(p - 2, p + 2)), 1e-13) << p;

    // Asymmetric window: a cubic passes unchanged everywhere, ends included.
    const arma::rowvec t = arma::linspace<arma::rowvec>(0, 14, 15);
    const arma::mat cubic = 0.02 * arma::pow(t, 3) - 0.3 * arma::square(t) + t - 4;
    // A degree 3 fit reproduces a cubic exactly wherever in the window it is evaluated, so any
    // error in the end handling would show.
    ASSERT_EQ(Smooth_SavitzkyGolay(cubic, out, 4, 2, 3, 1), VLT::Success);
    EXPECT_TRUE(near(out, cubic, 1e-10));

    // Ends of a non-polynomial series: the end window's quadratic fit.
    ASSERT_EQ(Smooth_SavitzkyGolay(x, out, 1, 3, 2, 1), VLT::Success);
    // One point left and three right make a window of 5, which fits around positions 1 to 5.
    // Position 0 is read off the fit to points 0 to 4, and positions 6, 7 and 8 off the fit to
    // points 4 to 8.
    arma::vec p;
    const arma::vec first = x.cols(0, 4).t();
    p = arma::polyfit(arma::vec{0, 1, 2, 3, 4}, first, 2);
    EXPECT_NEAR(out(0), arma::as_scalar(arma::polyval(p, arma::vec{0.0})), 1e-12);
    p = arma::polyfit(arma::vec{4, 5, 6, 7, 8}, arma::vec(x.cols(4, 8).t()), 2);
    for (double pos : {6.0, 7.0, 8.0})
        EXPECT_NEAR(out(arma::uword(pos)), arma::as_scalar(arma::polyval(p, arma::vec{pos})), 1e-12);
}

TEST(SavitzkyGolaySmoothing, BadInputs)
{
    const arma::mat X(2, 7, arma::fill::randu);
    arma::mat out(2, 2, arma::fill::ones);
    EXPECT_EQ(Smooth_SavitzkyGolay(X, out, 0, 0, 0, 1), VLT::BadInput);
    EXPECT_TRUE(out.is_empty());
    EXPECT_EQ(Smooth_SavitzkyGolay(X, out, 3, 3, 2, 1), VLT::BadInput);  // window = series
    EXPECT_EQ(Smooth_SavitzkyGolay(X, out, 1, 1, 3, 1), VLT::BadInput);  // degree >= window
    EXPECT_EQ(Smooth_SavitzkyGolay(X, out, 1, 1, -1, 1), VLT::BadInput);
    EXPECT_EQ(Smooth_SavitzkyGolay(X, out, 1, 1, 1, 0), VLT::BadInput);  // columns of 2
    // The window would be -1 + 2 + 1 = 2 points, enough for degree 1, so only the negative
    // half-width is at fault.
    EXPECT_EQ(Smooth_SavitzkyGolay(X, out, -1, 2, 1, 1), VLT::BadInput);
    // Degree 2 on 3 points is the highest degree allowed, since the degree must stay below the
    // window length.
    EXPECT_EQ(Smooth_SavitzkyGolay(X, out, 1, 1, 2, 1), VLT::Success);
}
