/*
 * Checks multiplicative scatter correction and orthogonal signal correction of spectra against
 * stored reference results and against small inputs whose answer can be worked out by hand. Both
 * corrections have a calibration call, MSC or OSC, that returns the corrected data together with
 * what it fitted, and a 4New call that applies a stored reference, or stored weights and loadings,
 * to other samples. The tests chain the two and expect the calibration samples to come out the
 * same by either route. When a calibration call refuses its input, the corrected matrix is emptied
 * but the fitted outputs checked here keep their old contents.
 */
#include "pretreat/ScatterCorrection.h"

#include "PretreatFixtures.h"

#include <gtest/gtest.h>

using namespace VLT::CDataPretreat;
using pretreat_fixtures::gasoline;
using pretreat_fixtures::load;
using pretreat_fixtures::near;

TEST(MSC, GasolineAgreesWithReference)
{
    const arma::mat& X = gasoline();
    arma::mat out, ref, offsets, slopes;
    double refMean = 0;
    ASSERT_EQ(MSC(X, out, ref, refMean, offsets, slopes, MSC_Full, 1), VLT::Success);
    EXPECT_TRUE(near(out, load("msc_full.txt"), 1e-10));
    // The fit fixture holds the offsets in column 0 and the slopes in column 1.
    const arma::mat fit = load("msc_full_fit.txt");
    EXPECT_TRUE(near(offsets, fit.col(0), 1e-10));
    EXPECT_TRUE(near(slopes, fit.col(1), 1e-10));
    EXPECT_TRUE(near(ref, arma::mean(X, 0), 1e-15));
    EXPECT_NEAR(refMean, arma::accu(X) / X.n_elem, 1e-15);

    ASSERT_EQ(MSC(X, out, ref, refMean, offsets, slopes, MSC_Slope, 1), VLT::Success);
    EXPECT_TRUE(near(out, load("msc_slope.txt"), 1e-10));
    EXPECT_TRUE(offsets.is_zero());

    // Per variable the same fit runs down the columns.
    ASSERT_EQ(MSC(X.t(), out, ref, refMean, offsets, slopes, MSC_Full, 0), VLT::Success);
    EXPECT_TRUE(near(out, load("msc_full.txt").t(), 1e-10));
    // The spectra are columns here, so the reference is a single column and the slopes form a
    // single row.
    EXPECT_EQ(ref.n_cols, 1u);
    EXPECT_EQ(slopes.n_rows, 1u);
    EXPECT_TRUE(near(slopes, fit.col(1).t(), 1e-10));
}

TEST(MSC, ModelsOnWorkedSpectra)
{
    // Each row is an affine copy of s, so their mean is one too: r = 0.5 + 1.41667 * s. Every row
    // is then an exact line in r, for example slope 3 / 1.41667 = 2.1176 for row 1, and the full
    // model must turn all three rows into r itself.
    const arma::rowvec s = {1, 4, 2, 8, 5};
    const arma::vec a = {0.5, -1, 2}, b = {1, 3, 0.25};
    arma::mat X(3, 5);
    for (arma::uword i = 0; i < 3; ++i)
        X.row(i) = a(i) + b(i) * s;
    const arma::rowvec r = arma::mean(X, 0);

    arma::mat out, ref, offsets, slopes;
    double refMean = 0;
    ASSERT_EQ(MSC(X, out, ref, refMean, offsets, slopes, MSC_Full, 1), VLT::Success);
    for (arma::uword i = 0; i < 3; ++i)
        EXPECT_TRUE(near(out.row(i), r, 1e-13)) << i;

    // The offset model only shifts: slopes stay exactly 1 and each row ends with the mean of r,
    // 0.5 + 1.41667 * 4 = 6.1667.
    ASSERT_EQ(MSC(X, out, ref, refMean, offsets, slopes, MSC_Offset, 1), VLT::Success);
    EXPECT_TRUE(near(slopes, arma::vec(3, arma::fill::ones), 0));
    EXPECT_TRUE(near(arma::mean(out, 1), arma::vec(3, arma::fill::value(arma::mean(r))), 1e-13));

    // Slope only: a row three times the reference gets slope 3 and becomes it.
    const arma::mat Y = arma::join_cols(r, 3 * r, r + 1);
    // The reference is the mean of all three rows, (5r + 1) / 3, so it is not proportional to r.
    const arma::rowvec rY = arma::mean(Y, 0);
    // Method value 5 has no name here and must give the same result as MSC_Slope.
    for (int method : {int(MSC_Slope), 5}) {
        ASSERT_EQ(MSC(Y, out, ref, refMean, offsets, slopes, MSCMethod(method), 1), VLT::Success);
        EXPECT_TRUE(offsets.is_zero());
        // Least squares through the origin: the slope is x.ref / ref.ref, and the row is divided
        // by it without any shift.
        const double b1 = arma::dot(3 * r, rY) / arma::dot(rY, rY);
        EXPECT_NEAR(slopes(1), b1, 1e-13);
        EXPECT_TRUE(near(out.row(1), 3 * r / b1, 1e-13));
    }
}

TEST(MSC, NewSamplesAgainstAStoredReference)
{
    const arma::mat& X = gasoline();
    arma::mat out, ref, offsets, slopes;
    double refMean = 0;
    ASSERT_EQ(MSC(X, out, ref, refMean, offsets, slopes, MSC_Full, 1), VLT::Success);

    // The calibration spectra against their own reference give MSC's result,
    // whatever reference mean is passed.
    for (int method : {MSC_Full, MSC_Offset, MSC_Slope}) {
        // MSC rewrites ref on each pass, but from the same X, so MSC4New always gets the
        // calibration mean spectrum. The 1234.5 would show up in the result if the passed mean
        // were used.
        arma::mat want, o2, s2;
        ASSERT_EQ(MSC(X, want, ref, refMean, o2, s2, MSCMethod(method), 1), VLT::Success);
        arma::mat got, o3, s3;
        ASSERT_EQ(MSC4New(X, got, ref, 1234.5, o3, s3, MSCMethod(method), 1), VLT::Success);
        EXPECT_TRUE(near(got, want, 1e-12)) << method;
        EXPECT_TRUE(near(s3, s2, 1e-12)) << method;
    }

    // A new spectrum equal to the reference stays as it is: offset 0, slope 1.
    ASSERT_EQ(MSC4New(ref, out, ref, -7.0, offsets, slopes, MSC_Full, 1), VLT::Success);
    EXPECT_TRUE(near(out, ref, 1e-12));
    EXPECT_NEAR(offsets(0), 0.0, 1e-12);
    EXPECT_NEAR(slopes(0), 1.0, 1e-12);

    // A reference of the wrong length is refused instead of failing inside.
    out.ones(2, 2);
    // The cut reference has 50 values against the 101 variables of X, so no slope can be fitted
    // point by point.
    EXPECT_EQ(MSC4New(X, out, ref.cols(0, 49), 0.0, offsets, slopes, MSC_Full, 1), VLT::BadInput);
    EXPECT_TRUE(out.is_empty());
    // The offset-only model needs only the reference's mean.
    EXPECT_EQ(MSC4New(X, out, ref.cols(0, 49), 0.0, offsets, slopes, MSC_Offset, 1), VLT::Success);
    // An empty reference has no mean either, so even the offset model refuses it.
    EXPECT_EQ(MSC4New(X, out, arma::mat(), 0.0, offsets, slopes, MSC_Offset, 1), VLT::BadInput);
}

TEST(MSC, BadInputsAndZeroSlopes)
{
    arma::mat out(2, 2, arma::fill::ones), ref, offsets, slopes;
    double refMean = 0;
    // A marker value: offsets and slopes must still hold 42 after a refused call, which shows that
    // they are not written before the input is accepted.
    const arma::mat keep(1, 1, arma::fill::value(42));
    struct Case { arma::mat X; int method; int byRow; const char* what; };
    const Case cases[] = {
        {arma::mat(10, 1, arma::fill::randu), MSC_Full, 1, "one variable per sample"},
        {arma::mat(1, 10, arma::fill::randu), MSC_Full, 0, "one sample per variable"},
        {arma::mat(0, 3), MSC_Offset, 1, "empty"},
        // A constant spectrum has no shape of the reference: its slope is 0.
        {arma::mat{{1, 2, 4, 3}, {2, 2, 2, 2}, {2, 4, 7, 6}}, MSC_Full, 1, "constant row"},
        {arma::mat{{1, 2, 4, 3}, {0, 0, 0, 0}, {2, 4, 7, 6}}, MSC_Slope, 1, "zero row"},
        {arma::mat{{1, -1}, {-1, 1}}, MSC_Slope, 1, "zero reference"},
    };
    // The outputs are refilled for each case, so an earlier refusal cannot make a later one pass.
    // In the last case the two rows cancel to a zero mean, so ref.ref is 0 and the slope would be
    // a division by zero.
    for (const Case& c : cases) {
        out.ones(2, 2);
        offsets = keep;
        slopes = keep;
        EXPECT_EQ(MSC(c.X, out, ref, refMean, offsets, slopes, MSCMethod(c.method), c.byRow), VLT::BadInput)
            << c.what;
        EXPECT_TRUE(out.is_empty()) << c.what;
        EXPECT_TRUE(near(offsets, keep, 0)) << c.what;
        EXPECT_TRUE(near(slopes, keep, 0)) << c.what;
    }
}

TEST(OSC, GasolineAgreesWithReference)
{
    const arma::mat& X = gasoline();
    const arma::mat Y = load("gasoline_y.txt");
    for (int ncomp : {1, 2}) {
        arma::mat Xcorr, W, P, T;
        ASSERT_EQ(OSC(X, Y, ncomp, Xcorr, W, P, T), VLT::Success);
        // The NIPALS stop rule leaves about 1e-7 of the component direction.
        EXPECT_TRUE(near(Xcorr, load(ncomp == 1 ? "osc_1.txt" : "osc_2.txt"), 1e-6)) << ncomp;
        // W has one row per variable and one column per component.
        EXPECT_EQ(W.n_rows, 101u);
        EXPECT_EQ(W.n_cols, arma::uword(ncomp));
        EXPECT_EQ(P.n_rows, 101u);
        EXPECT_EQ(T.n_rows, 20u);
        // The scores come straight from the uncorrected X, also with two components, so W can be
        // applied in one product without removing the first component beforehand.
        EXPECT_TRUE(near(T, X * W, 1e-12));
        // The removed scores carry nothing of Y.
        EXPECT_LT(arma::abs(T.t() * Y).max(), 1e-9);

        // Stored weights and loadings give back the correction of the
        // calibration samples, and each sample is corrected on its own.
        arma::mat again;
        ASSERT_EQ(OSC4New(X, again, W, P), VLT::Success);
        EXPECT_TRUE(near(again, Xcorr, 1e-12));
        arma::mat one;
        // A single row has no useful mean of its own, so this holds only if the correction takes
        // nothing from the batch it is given.
        ASSERT_EQ(OSC4New(X.row(7), one, W, P), VLT::Success);
        EXPECT_TRUE(near(one, Xcorr.row(7), 1e-12));
    }
}

TEST(OSC, BadInputs)
{
    const arma::mat X(6, 4, arma::fill::randu);
    const arma::mat Y(6, 1, arma::fill::randu);
    const arma::mat keep(1, 1, arma::fill::value(3));
    arma::mat Xcorr, W = keep, P = keep, T = keep;
    struct Case { arma::mat X, Y; int ncomp; const char* what; };
    const Case cases[] = {
        {X, arma::mat(5, 1, arma::fill::randu), 1, "Y rows differ"},
        {X, arma::mat(6, 0), 1, "no response"},
        {X.col(0), Y, 1, "one variable"},
        {X, Y, 0, "no component"},
        {X, Y, 7, "more components than samples"},
    };
    // W, P and T are set once before the loop and must survive all the refusals, while Xcorr is
    // refilled each time to show that it gets emptied.
    for (const Case& c : cases) {
        Xcorr.ones(2, 2);
        EXPECT_EQ(OSC(c.X, c.Y, c.ncomp, Xcorr, W, P, T), VLT::BadInput) << c.what;
        EXPECT_TRUE(Xcorr.is_empty()) << c.what;
        EXPECT_TRUE(near(W, keep, 0) && near(P, keep, 0) && near(T, keep, 0)) << c.what;
    }

    arma::mat out(2, 2, arma::fill::ones);
    const arma::mat W4(4, 1, arma::fill::ones), P4(4, 1, arma::fill::ones);
    // Five variables against weights for four.
    EXPECT_EQ(OSC4New(arma::mat(3, 5, arma::fill::ones), out, W4, P4), VLT::BadInput);
    EXPECT_TRUE(out.is_empty());
    // W has one component and P has two, so scores and loadings would not pair up.
    EXPECT_EQ(OSC4New(arma::mat(3, 4, arma::fill::ones), out, W4, arma::mat(4, 2)), VLT::BadInput);
    // The sizes fit each other here, 3x1 data with 1x1 weights and loadings, so it is the single
    // variable that is refused.
    EXPECT_EQ(OSC4New(arma::mat(3, 1, arma::fill::ones), out, W4.row(0), P4.row(0)), VLT::BadInput);
}
