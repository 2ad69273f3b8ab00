/*
 * Center, Scale and Normalize are run on matrices small enough to work by hand, and each result is
 * compared with the input after the expected centre or factor has been applied to it. For Center
 * and Scale the direction argument 1 gives one statistic per column and 0 one per row; Normalize
 * takes its flag the other way round, 1 meaning one factor per row. A factor that cannot be
 * divided by becomes 1, or leaves the data as they are. Refused input must return BadInput and
 * empty the outputs, which is why outputs are filled with ones beforehand.
 */
#include "pretreat/CenterScale.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <cmath>

using namespace VLT::CDataPretreat;

namespace {

// A shape mismatch ends only this helper, before any element is read out of range; the calling
// test goes on. Elements are numbered column by column, so "element 5" of a 4 x 3 matrix is row 1,
// column 1. A tolerance of 0 asks for equal values.
void expectMatNear(const arma::mat& got, const arma::mat& expected, double tol = 1e-14)
{
    ASSERT_EQ(got.n_rows, expected.n_rows);
    ASSERT_EQ(got.n_cols, expected.n_cols);
    for (arma::uword i = 0; i < got.n_elem; ++i)
        EXPECT_NEAR(got(i), expected(i), tol) << "element " << i;
}

// Columns: 1 2 3 10 | 4 4 4 4 | -1 5 2 0
const arma::mat kData = {{1, 4, -1}, {2, 4, 5}, {3, 4, 2}, {10, 4, 0}};

} // namespace

TEST(Center, StatisticPerColumnAndPerRow)
{
    struct Case { int method; arma::rowvec centre; };
    const Case cases[] = {
        {Center_Mean, {4.0, 4.0, 1.5}},
        {Center_Median, {2.5, 4.0, 1.0}},
        {Center_Min, {1.0, 4.0, -1.0}},
    };
    for (const Case& c : cases) {
        arma::mat out, centre;
        ASSERT_EQ(Center(kData, static_cast<CenterMethod>(c.method), out, centre, 1), VLT::Success);
        // The expected centre is a rowvec, so this also checks that the statistic comes back as 1
        // x 3.
        expectMatNear(centre, c.centre);
        arma::mat expected = kData;
        for (arma::uword j = 0; j < 3; ++j)
            expected.col(j) -= c.centre(j);
        expectMatNear(out, expected);
    }
    // Per row: the median of (1, 4, -1) is 1, of (10, 4, 0) is 4.
    arma::mat out, centre;
    ASSERT_EQ(Center(kData, Center_Median, out, centre, 0), VLT::Success);
    expectMatNear(centre, arma::colvec{1, 4, 3, 4});
    // Row 3 is (10, 4, 0) with median 4, which leaves 6, 0, -4.
    expectMatNear(out.row(3), arma::rowvec{6, 0, -4});
}

TEST(Center, UnknownMethodCopiesWithZeroCentre)
{
    // An unknown centring method is not an error: the call succeeds, and the centre is still sized
    // for the direction, 1 x 3 or 4 x 1.
    for (int method : {-1, 7}) {
        arma::mat out, centre;
        ASSERT_EQ(Center(kData, static_cast<CenterMethod>(method), out, centre, 1), VLT::Success);
        expectMatNear(out, kData, 0);
        expectMatNear(centre, arma::zeros<arma::mat>(1, 3), 0);
        ASSERT_EQ(Center(kData, static_cast<CenterMethod>(method), out, centre, 0), VLT::Success);
        expectMatNear(centre, arma::zeros<arma::mat>(4, 1), 0);
    }
}

TEST(Scale, FactorsPerColumn)
{
    // Column 0 (1, 2, 3, 10): sd = sqrt(50/3); IQR on 4 values = x[2] - x[0] = 2;
    // range 9; median 2.5, deviations 1.5 0.5 0.5 7.5, MAD 1.
    // Column 1 is constant: every factor is 0 and becomes 1.
    // Column 2 (-1, 5, 2, 0): sd = sqrt(21 / 3); sorted -1 0 2 5, IQR 3; range 6;
    // median 1, deviations 2 4 1 1, MAD 1.5.
    const double sd0 = std::sqrt(50.0 / 3.0), sd2 = std::sqrt(7.0);
    struct Case { int method; arma::rowvec factors; };
    const Case cases[] = {
        {Scale_SqrtStd, {std::sqrt(sd0), 1.0, std::sqrt(sd2)}},
        {Scale_Std, {sd0, 1.0, sd2}},
        {Scale_IQR, {2.0, 1.0, 3.0}},
        {Scale_Range, {9.0, 1.0, 6.0}},
        {Scale_MAD, {1.0, 1.0, 1.5}},
    };
    for (const Case& c : cases) {
        arma::mat out, scale;
        ASSERT_EQ(Scale(kData, static_cast<ScaleMethod>(c.method), out, scale, 1), VLT::Success) << c.method;
        expectMatNear(scale, c.factors);
        arma::mat expected = kData;
        for (arma::uword j = 0; j < 3; ++j)
            expected.col(j) /= c.factors(j);
        expectMatNear(out, expected);
    }
}

TEST(Scale, WorkedFactorsAndDirections)
{
    arma::mat out, scale;
    // Interquartile range of 1..5: 3.75 - 1.25.
    ASSERT_EQ(Scale(arma::mat{{1, 2, 3, 4, 5}}, Scale_IQR, out, scale, 0), VLT::Success);
    // The quartiles sit at the 1-based positions n/4 and 3n/4 with linear interpolation: for n = 5
    // these are 1.25 and 3.75, for the four values of kData exactly the first and third sorted
    // ones.
    EXPECT_NEAR(scale(0), 2.5, 1e-15);
    ASSERT_EQ(scale.n_rows, 1u);
    ASSERT_EQ(scale.n_cols, 1u);
    // Median absolute deviation of 1, 2, 3, 4, 100: median 3, deviations 2 1 0 1 97.
    ASSERT_EQ(Scale(arma::mat{1, 2, 3, 4, 100}.t(), Scale_MAD, out, scale, 1), VLT::Success);
    // The median deviation is used bare, without the 1.4826 that would turn it into an estimate of
    // a standard deviation.
    EXPECT_EQ(scale(0), 1.0);
    // 2, 6, 10 has standard deviation 4: the square-root method divides by 2.
    ASSERT_EQ(Scale(arma::mat{2, 6, 10}.t(), Scale_SqrtStd, out, scale, 1), VLT::Success);
    EXPECT_NEAR(scale(0), 2.0, 1e-15);
    expectMatNear(out, arma::colvec{1, 3, 5});
    // Per row: every row divided by its own factor; scale is rows x 1.
    ASSERT_EQ(Scale(kData, Scale_Range, out, scale, 0), VLT::Success);
    // The row ranges are 4 - (-1), 5 - 2, 4 - 2 and 10 - 0.
    expectMatNear(scale, arma::colvec{5, 3, 2, 10});
    expectMatNear(out.row(3), arma::rowvec{1.0, 0.4, 0.0});
    // A single sample has standard deviation 0 everywhere.
    ASSERT_EQ(Scale(kData.row(1), Scale_Std, out, scale, 1), VLT::Success);
    expectMatNear(scale, arma::ones<arma::mat>(1, 3), 0);
    expectMatNear(out, kData.row(1), 0);
}

TEST(Scale, InPlaceUnknownMethodAndShortInterquartile)
{
    arma::mat data = kData;
    arma::mat scale;
    // Input and output are the same object, so the range has to be taken before the column is
    // overwritten: 10 - 1 = 9 for column 0.
    ASSERT_EQ(Scale(data, Scale_Range, data, scale, 1), VLT::Success);
    expectMatNear(data.col(0), arma::colvec{1, 2, 3, 10} / 9.0);

    arma::mat out;
    for (int method : {-1, 5, -7}) {
        ASSERT_EQ(Scale(kData, static_cast<ScaleMethod>(method), out, scale, 1), VLT::Success);
        expectMatNear(out, kData, 0);
        expectMatNear(scale, arma::ones<arma::mat>(1, 3), 0);
    }

    // Both outputs are refilled so that the emptiness below can only come from the refusal.
    out.ones(2, 2);
    scale.ones(1, 2);
    // Direction 1 leaves three samples per column, too few for quartiles however many columns
    // there are. The random values do not matter.
    EXPECT_EQ(Scale(arma::mat(3, 10, arma::fill::randu), Scale_IQR, out, scale, 1), VLT::BadInput);
    EXPECT_TRUE(out.is_empty());
    EXPECT_TRUE(scale.is_empty());
}

TEST(CenterScale, EmptyInputIsRefusedForEveryMethod)
{
    for (const arma::mat& empty : {arma::mat(0, 5), arma::mat(5, 0)}) {
        // Method -1 is included because on filled data it succeeds as a plain copy; emptiness must
        // be refused first.
        for (int method = -1; method <= 4; ++method) {
            for (int dir : {0, 1}) {
                arma::mat out(2, 2, arma::fill::ones), stat(1, 2, arma::fill::ones);
                EXPECT_EQ(Center(empty, static_cast<CenterMethod>(method), out, stat, dir), VLT::BadInput);
                EXPECT_TRUE(out.is_empty() && stat.is_empty());
                out.ones(2, 2);
                stat.ones(1, 2);
                EXPECT_EQ(Scale(empty, static_cast<ScaleMethod>(method), out, stat, dir), VLT::BadInput);
                EXPECT_TRUE(out.is_empty() && stat.is_empty());
            }
        }
    }
}

TEST(Normalize, FactorsOfARow)
{
    // Row 1 -2 3: area 6, maximum 3, norm sqrt(14), range 5, mean 2/3.
    const arma::mat row = {{1, -2, 3}};
    struct Case { int method; double factor; };
    // The area sums absolute values, 1 + 2 + 3 = 6, while the mean keeps the signs: (1 - 2 + 3) /
    // 3.
    const Case cases[] = {
        {Normalize_Area, 6.0}, {Normalize_Maximum, 3.0}, {Normalize_UnitVector, std::sqrt(14.0)},
        {Normalize_Range, 5.0}, {Normalize_Mean, 2.0 / 3.0}, {Normalize_Peak, 3.0},
    };
    for (const Case& c : cases) {
        arma::mat out;
        // The last argument is a zero-based position that matters for the peak method: column 2
        // holds the 3.
        ASSERT_EQ(Normalize(row, out, static_cast<NormalizeMethod>(c.method), 1, 2), VLT::Success) << c.method;
        expectMatNear(out, row / c.factor);
    }
}

TEST(Normalize, SmallOrNegativeFactorsLeaveDataUnchanged)
{
    // Row 0 has a negative mean, row 1 is all zero, row 2 ends in 0.
    const arma::mat X = {{-3, 1, 2, -4}, {0, 0, 0, 0}, {2, 4, 6, 0}};
    arma::mat out;
    // The row means are -1, 0 and 3, so only the last row is divided.
    ASSERT_EQ(Normalize(X, out, Normalize_Mean, 1, 0), VLT::Success);
    expectMatNear(out.row(0), X.row(0), 0);
    expectMatNear(out.row(1), X.row(1), 0);
    expectMatNear(out.row(2), X.row(2) / 3.0);

    // Column 3 holds -4, 0 and 0, so no row has a usable peak.
    ASSERT_EQ(Normalize(X, out, Normalize_Peak, 1, 3), VLT::Success);
    expectMatNear(out, X, 0);

    // Per variable: columns divided by their Euclidean norms.
    ASSERT_EQ(Normalize(X, out, Normalize_UnitVector, 0, 0), VLT::Success);
    expectMatNear(out.col(0), X.col(0) / std::sqrt(13.0));
    expectMatNear(out.col(3), X.col(3) / 4.0);
    // Per variable the peak is a sample number.
    ASSERT_EQ(Normalize(X, out, Normalize_Peak, 0, 2), VLT::Success);
    // Sample 2 is (2, 4, 6, 0): column 1 is divided by 4, and column 3 stays because its peak is
    // 0.
    expectMatNear(out.col(1), X.col(1) / 4.0);
    expectMatNear(out.col(3), X.col(3), 0);
}

TEST(Normalize, BadArgumentsEmptyTheOutput)
{
    const arma::mat X(3, 4, arma::fill::ones);
    struct Case { int method; int byRow; int peak; };
    // Unlike Center and Scale, an unknown method is refused here. The peak limit follows the
    // direction: in a 3 x 4 matrix 4 is the first bad column and 3 the first bad row.
    const Case cases[] = {
        {6, 1, 0}, {-1, 1, 0}, {Normalize_Peak, 1, 4}, {Normalize_Peak, 1, -1}, {Normalize_Peak, 0, 3},
    };
    for (const Case& c : cases) {
        arma::mat out(2, 2, arma::fill::ones);
        EXPECT_EQ(Normalize(X, out, static_cast<NormalizeMethod>(c.method), c.byRow, c.peak), VLT::BadInput);
        EXPECT_TRUE(out.is_empty());
    }
    arma::mat out(2, 2, arma::fill::ones);
    EXPECT_EQ(Normalize(arma::mat(0, 3), out, Normalize_Area, 1, 0), VLT::BadInput);
    EXPECT_TRUE(out.is_empty());
}
