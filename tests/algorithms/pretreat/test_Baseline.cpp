/*
 * Checks baseline removal by minimum offset, airPLS, polynomial detrending and a polynomial
 * through anchor points. Expected values come from stored CSV results, from hand-worked small
 * matrices, or from signals built on a known background. Where a function takes a row/column flag,
 * 1 treats rows as signals and 0 columns, and several tests pass the transposed data to compare
 * both paths. Refused calls are checked for their output as well as their status, because the
 * functions differ in what they leave behind.
 */
#include "pretreat/Baseline.h"

#include "core/VeltraneDLL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace VLT::CDataPretreat;

namespace {

arma::Mat<double> fixture(const std::string& name)
{
    arma::Mat<double> m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/pretreat/" + name;
    if (!m.load(path, arma::csv_ascii))
        ADD_FAILURE() << "cannot read " << path;
    return m;
}

// A size mismatch returns 1e300, so the caller's comparison fails with a readable number and the
// subtraction, which Armadillo rejects for unequal sizes, is not reached. Two empty matrices of
// equal size count as identical, since max() needs at least one element.
double maxAbsDiff(const arma::Mat<double>& a, const arma::Mat<double>& b)
{
    if (a.n_rows != b.n_rows || a.n_cols != b.n_cols)
        return 1e300;
    return a.is_empty() ? 0.0 : arma::abs(a - b).max();
}

// Three Gaussian peaks (heights 1, 0.6, 0.8) on a quadratic baseline, as in
// tests/reference/airpls_reference.py.
struct PeakSpectrum
{
    // signal is base plus the peaks, so base is the exact answer a baseline estimate should
    // approach. It rises from 0.5 to 0.75 at t = 250 and then falls slightly.
    arma::Row<double> base, signal;
    PeakSpectrum() : base(300), signal(300)
    {
        const auto g = [](double t, double c, double h, double s) {
            return h * std::exp(-0.5 * ((t - c) / s) * ((t - c) / s));
        };
        for (arma::uword i = 0; i < 300; ++i) {
            const double t = static_cast<double>(i);
            base[i] = 0.5 + 0.002 * t - 4e-6 * t * t;
            signal[i] = g(t, 60, 1.0, 4) + g(t, 150, 0.6, 6) + g(t, 230, 0.8, 3) + base[i];
        }
    }
};

} // namespace

TEST(PretreatBaseline, OffsetMovesTheMinimumToZero)
{
    const arma::Mat<double> X = {{3, 1, 2}, {-1, 5, 0}};
    arma::Mat<double> out;
    ASSERT_EQ(BaseLine_offSet(X, out, 1), VLT::Success);
    EXPECT_EQ(maxAbsDiff(out, arma::Mat<double>{{2, 0, 1}, {0, 6, 1}}), 0.0);
    // By columns the minima are -1, 1 and 0, so the first column {3, -1} becomes {4, 0}.
    ASSERT_EQ(BaseLine_offSet(X, out, 0), VLT::Success);
    EXPECT_EQ(maxAbsDiff(out, arma::Mat<double>{{4, 0, 2}, {0, 4, 0}}), 0.0);
    // Input and output may be the same object; the minimum must not be affected by values already
    // overwritten.
    arma::Mat<double> same = X;
    ASSERT_EQ(BaseLine_offSet(same, same, 1), VLT::Success);
    EXPECT_EQ(maxAbsDiff(same, arma::Mat<double>{{2, 0, 1}, {0, 6, 1}}), 0.0);
    // out still holds the previous result here, so the next check shows that a refused call clears
    // it.
    EXPECT_EQ(BaseLine_offSet(arma::Mat<double>(0, 3), out, 1), VLT::BadInput);
    EXPECT_TRUE(out.is_empty());
}

TEST(PretreatBaseline, AirPlsMatchesIndependentImplementation)
{
    const PeakSpectrum s;
    struct Case { const char* file; double lambda, wep, p; int order; double noise; };
    const Case cases[] = {
        {"airpls_lam1e5_o2_wep005_p01.csv", 1e5, 0.05, 0.1, 2, 0.0},
        {"airpls_lam1e5_o3_wep002_p05_noise002.csv", 1e5, 0.02, 0.5, 3, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const arma::Mat<double> expected = fixture(c.file);
        // Three copies of the spectrum exercise the loop over signals.
        const arma::Mat<double> X = arma::repmat(arma::Mat<double>(s.signal), 3, 1);
        arma::Mat<double> baseline;
        ASSERT_EQ(BaseLine_airPls(X, baseline, c.lambda, c.wep, c.p, c.order, c.noise, 30, 1), VLT::Success);
        ASSERT_EQ(baseline.n_rows, 3u);
        // The three rows are identical, so weights or other state carried over from one signal to
        // the next would show up as a difference in a later row.
        for (arma::uword r = 0; r < 3; ++r)
            EXPECT_LT(maxAbsDiff(baseline.row(r), expected), 1e-8);
        ASSERT_EQ(BaseLine_airPls(X.t(), baseline, c.lambda, c.wep, c.p, c.order, c.noise, 30, 0), VLT::Success);
        EXPECT_LT(maxAbsDiff(baseline.col(1), expected.t()), 1e-8);
    }
}

TEST(PretreatBaseline, AirPlsRecoversAKnownBaseline)
{
    const PeakSpectrum s;
    // Runs without and with end weights, as the estimate has to hold in both settings.
    for (double wep : {0.0, 0.05}) {
        SCOPED_TRACE(wep);
        arma::Mat<double> baseline;
        ASSERT_EQ(BaseLine_airPls(arma::Mat<double>(s.signal), baseline, 1e5, wep, 0.1, 2, 0.0, 30, 1),
                  VLT::Success);
        // Within 1% of the tallest peak (height 1).
        EXPECT_LT(maxAbsDiff(baseline, arma::Mat<double>(s.base)), 0.01);
    }
}

TEST(PretreatBaseline, AirPlsSpecialSignals)
{
    arma::Mat<double> baseline;
    // A constant spectrum is its own baseline.
    const arma::Mat<double> constant(2, 50, arma::fill::value(3.5));
    // The second differences of a constant are zero, so the smoothness penalty costs nothing and
    // the fit can follow the data exactly; the tolerance covers rounding in the solver.
    ASSERT_EQ(BaseLine_airPls(constant, baseline, 100, 0.1, 0.5, 2, 0.0, 10, 1), VLT::Success);
    EXPECT_LT(maxAbsDiff(baseline, constant), 1e-9);

    // All zeros: the end weights keep the system solvable; the baseline is 0.
    const arma::Mat<double> zeros(1, 30, arma::fill::zeros);
    ASSERT_EQ(BaseLine_airPls(zeros, baseline, 100, 0.1, 0.5, 2, 0.0, 5, 1), VLT::Success);
    EXPECT_EQ(maxAbsDiff(baseline, zeros), 0.0);
    // Without end weights every weight drops to 0 after the first pass and the
    // system is singular: a failure, not a NaN baseline.
    baseline.ones(2, 2);
    EXPECT_EQ(BaseLine_airPls(zeros, baseline, 100, 0.0, 0.5, 2, 0.0, 5, 1), VLT::Failed);
    EXPECT_TRUE(baseline.is_empty());

    // Two points with a first-order penalty run.
    EXPECT_EQ(BaseLine_airPls(arma::Mat<double>{{1.0, 2.0}}, baseline, 10, 0.0, 0.5, 1, 0.0, 5, 1), VLT::Success);
}

TEST(PretreatBaseline, AirPlsLimits)
{
    const arma::Mat<double> X(2, 10, arma::fill::randu);
    // Rows have 10 points, and the order must stay below the number of points in a signal. With
    // byRow 0 a 1 x 10 matrix holds signals of one point, so even order 1 is refused. The NaN
    // entry matters because a plain test for lambda < 0 is false for NaN and would let it through.
    struct Bad { const char* name; arma::Mat<double> X; double lambda, wep, p; int order, maxIter, byRow; };
    const Bad bad[] = {
        {"wep 0.5", X, 100, 0.5, 0.5, 2, 10, 1},
        {"negative wep", X, 100, -0.1, 0.5, 2, 10, 1},
        {"order equal to n", X, 100, 0.1, 0.5, 10, 10, 1},
        {"order 0", X, 100, 0.1, 0.5, 0, 10, 1},
        {"p above 1", X, 100, 0.1, 1.5, 2, 10, 1},
        {"no iterations", X, 100, 0.1, 0.5, 2, 0, 1},
        {"negative lambda", X, -1, 0.1, 0.5, 2, 10, 1},
        {"NaN lambda", X, std::nan(""), 0.1, 0.5, 2, 10, 1},
        {"one point per column", arma::Mat<double>(1, 10, arma::fill::randu), 100, 0.1, 0.5, 1, 10, 0},
        {"no rows", arma::Mat<double>(0, 10), 100, 0.1, 0.5, 2, 10, 1},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        arma::Mat<double> baseline(1, 1);
        EXPECT_EQ(BaseLine_airPls(b.X, baseline, b.lambda, b.wep, b.p, b.order, 0.0, b.maxIter, b.byRow),
                  VLT::BadInput);
        EXPECT_TRUE(baseline.is_empty());
    }
}

TEST(PretreatDetrend, MatchesScipyAndNumpyOnGasoline)
{
    const arma::Mat<double> X = fixture("deriv_gasoline5.csv");
    struct Case { const char* file; int degree; };
    const Case cases[] = {{"deriv_gasoline5_detrend1.csv", 1}, {"deriv_gasoline5_detrend2.csv", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const arma::Mat<double> expected = fixture(c.file);
        arma::Mat<double> out;
        ASSERT_EQ(Detrending(X, out, c.degree, 1), VLT::Success);
        EXPECT_LT(maxAbsDiff(out, expected), 1e-10);
        ASSERT_EQ(Detrending(X.t(), out, c.degree, 0), VLT::Success);
        EXPECT_LT(maxAbsDiff(out, expected.t()), 1e-10);
    }
}

TEST(PretreatDetrend, RemovesPolynomialsAndChecksDegree)
{
    arma::Mat<double> X(2, 60);
    for (arma::uword i = 0; i < 60; ++i) {
        // Counting from 1 gives the second row the value 216 - 720 + 60 = -444 at t = 60. Such
        // magnitudes explain why the cubic fit below gets a looser tolerance than the straight
        // line.
        const double t = static_cast<double>(i + 1);
        X(0, i) = 4 - 0.5 * t;
        X(1, i) = 1e-3 * t * t * t - 0.2 * t * t + t;
    }
    arma::Mat<double> out;
    ASSERT_EQ(Detrending(X.row(0), out, 1, 1), VLT::Success);
    EXPECT_LT(arma::abs(out).max(), 1e-12);
    // Degree 3 also has to flatten the straight line in the first row, where the higher
    // coefficients come out as zero up to rounding.
    ASSERT_EQ(Detrending(X, out, 3, 1), VLT::Success);
    EXPECT_LT(arma::abs(out).max(), 1e-9);

    // The degree must lie between 1 and one less than the number of points, so 60 is the first
    // value too large for 60 points.
    for (int degree : {0, -1, 60, 61}) {
        SCOPED_TRACE(degree);
        out.ones(1, 1);
        EXPECT_EQ(Detrending(X, out, degree, 1), VLT::BadInput);
        EXPECT_TRUE(out.is_empty());
    }
    EXPECT_EQ(Detrending(X, out, 59, 1), VLT::BadInput); // not resolvable in double precision
    EXPECT_EQ(Detrending(X, out, 2, 0), VLT::BadInput); // columns of two points
    // A line passes exactly through two points, so nothing but rounding error remains in any
    // column.
    ASSERT_EQ(Detrending(X, out, 1, 0), VLT::Success);
    EXPECT_LT(arma::abs(out).max(), 1e-12);
}

TEST(PretreatBaseline, PolynomialThroughAnchors)
{
    // A quadratic background with a peak between the anchors.
    arma::Row<double> x(40), background(40);
    for (arma::uword i = 0; i < 40; ++i) {
        const double t = static_cast<double>(i);
        background[i] = 2.0 - 0.1 * t + 0.004 * t * t;
        x[i] = background[i] + 3.0 * std::exp(-0.5 * (t - 20) * (t - 20) / 4.0);
    }
    // The anchors stay away from the peak at 20. One placed on it would pull the fitted quadratic
    // up into the peak.
    const arma::Col<unsigned int> anchors = {0, 3, 6, 34, 37, 39};
    arma::Row<double> baseline, corrected;
    ASSERT_EQ(BaseLine_polynomialFitting(x, anchors, baseline, corrected, 2), VLT::Success);
    // The peak's tails add ~1e-11 at the anchors.
    EXPECT_LT(arma::abs(baseline - background).max(), 1e-8);
    EXPECT_LT(arma::abs(corrected - (x - background)).max(), 1e-8);

    // A straight line through anchors on a line; corrected is 0 there.
    arma::Row<double> y = arma::regspace<arma::Row<double>>(0, 9) * 0.5 + 1.0;
    // Index 4 is not an anchor, so the bump leaves the line unchanged and appears in full, as 2.0,
    // in the corrected signal.
    y[4] += 2.0;
    ASSERT_EQ(BaseLine_polynomialFitting(y, arma::Col<unsigned int>{1, 7, 9}, baseline, corrected, 1), VLT::Success);
    for (arma::uword i = 0; i < 10; ++i) {
        EXPECT_NEAR(baseline[i], 0.5 * static_cast<double>(i) + 1.0, 1e-12);
        EXPECT_NEAR(corrected[i], i == 4 ? 2.0 : 0.0, 1e-12);
    }

    // Distinct anchors are what count: {2, 2, 2, 5} has four entries but two positions, too few to
    // determine a quadratic. Likewise degree 3 needs at least four anchors.
    struct Bad { const char* name; arma::Col<unsigned int> anchors; int degree; };
    const Bad bad[] = {
        {"degree equal to the anchor count", {1, 5, 9}, 3},
        {"anchor beyond the spectrum", {1, 5, 10}, 1},
        {"degree 0", {1, 5, 9}, 0},
        {"as many anchors as points", arma::regspace<arma::Col<unsigned int>>(0, 9), 1},
        {"repeated anchors", {2, 2, 2, 5}, 2},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(BaseLine_polynomialFitting(y, b.anchors, baseline, corrected, b.degree), VLT::BadInput);
        // Unlike the airPLS and detrending calls, a refusal here leaves full-length output: a zero
        // baseline and the signal itself as the corrected one, so corrected = signal - baseline
        // still holds.
        EXPECT_EQ(baseline.n_elem, 10u);
        EXPECT_EQ(arma::abs(baseline).max(), 0.0);
        EXPECT_TRUE(arma::approx_equal(corrected, y, "absdiff", 0.0));
    }
}
