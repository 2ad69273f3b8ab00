/*
 * Three ways of differentiating evenly sampled signals are tested: plain differences, gap-segment
 * filters and Savitzky-Golay filters. Known polynomials and worked numbers give the expected
 * values, and stored reference results for gasoline spectra back up the first and the last. The
 * final argument is the direction, 1 along rows and 0 down columns, so several cases run again on
 * transposed data and must give the transposed answer. Differences shorten a signal by their
 * order, while both filters keep its length. Refused arguments must return BadInput, and outputs
 * that held values before must come back empty.
 */
#include "pretreat/Derivatives.h"

#include <gtest/gtest.h>

#include <string>

using namespace VLT::CDataPretreat;

namespace {

// Five gasoline NIR spectra and their derivatives computed with numpy/scipy
// (tests/reference/derivatives_detrend_reference.py).
arma::Mat<double> fixture(const std::string& name)
{
    arma::Mat<double> m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/pretreat/" + name;
    // A fatal assertion needs a function returning void, so the failure is only recorded here and
    // the caller carries on with whatever the matrix holds.
    if (!m.load(path, arma::csv_ascii))
        ADD_FAILURE() << "cannot read " << path;
    return m;
}

double maxAbsDiff(const arma::Mat<double>& a, const arma::Mat<double>& b)
{
    // Matrices of different shape cannot be subtracted; 1e300 exceeds any tolerance used here, so
    // the comparison fails instead of throwing.
    if (a.n_rows != b.n_rows || a.n_cols != b.n_cols)
        return 1e300;
    // Armadillo's max() throws on an empty matrix, hence the separate answer for two empty ones.
    return a.is_empty() ? 0.0 : arma::abs(a - b).max();
}

arma::Mat<double> rowOf(std::initializer_list<double> v)
{
    return arma::Mat<double>(arma::Row<double>(v));
}

// Row 0..n-1 of f(i).
template<typename F>
arma::Mat<double> sampled(int n, F f)
{
    // The samples lie one unit apart, so filter outputs compare directly with the derivative of f,
    // with no step size to divide by.
    arma::Mat<double> m(1, static_cast<arma::uword>(n));
    for (int i = 0; i < n; ++i)
        m(0, static_cast<arma::uword>(i)) = f(static_cast<double>(i));
    return m;
}

} // namespace

TEST(PretreatDerivatives, DifferencesWorkedCases)
{
    const arma::Mat<double> x = rowOf({1, 4, 9, 16, 25});
    arma::Mat<double> out;
    ASSERT_EQ(Derivative_Diff(x, out, 1, 1), VLT::Success);
    EXPECT_EQ(maxAbsDiff(out, rowOf({3, 5, 7, 9})), 0.0);
    // The second order takes differences of 3, 5, 7, 9, so five points leave three values.
    ASSERT_EQ(Derivative_Diff(x, out, 2, 1), VLT::Success);
    EXPECT_EQ(maxAbsDiff(out, rowOf({2, 2, 2})), 0.0);
    // Down the columns.
    ASSERT_EQ(Derivative_Diff(x.t(), out, 2, 0), VLT::Success);
    EXPECT_EQ(maxAbsDiff(out, rowOf({2, 2, 2}).t()), 0.0);
    // The output may be the input object.
    arma::Mat<double> inPlace = x;
    // The result is one element shorter than the input it replaces, so the shared matrix also
    // changes size.
    ASSERT_EQ(Derivative_Diff(inPlace, inPlace, 1, 1), VLT::Success);
    EXPECT_EQ(maxAbsDiff(inPlace, rowOf({3, 5, 7, 9})), 0.0);

    struct Bad { const char* name; arma::Mat<double> X; int order; int byRow; };
    // Signals of order + 1 points are refused, although one difference could still be formed: 2
    // points at order 1, 3 points at order 2. The last case is long as a row but has one point per
    // column.
    const Bad bad[] = {
        {"two differences of three points", rowOf({1, 2, 4}), 2, 1},
        {"two points", rowOf({1, 2}), 1, 1},
        {"order zero", rowOf({1, 2, 4, 8}), 0, 1},
        {"negative order", rowOf({1, 2, 4, 8}), -1, 1},
        {"empty", arma::Mat<double>(), 1, 1},
        {"columns of one point", rowOf({1, 2, 4, 8}), 1, 0},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        arma::Mat<double> o(2, 2, arma::fill::ones);
        EXPECT_EQ(Derivative_Diff(b.X, o, b.order, b.byRow), VLT::BadInput);
        EXPECT_TRUE(o.is_empty());
    }
    // Three points are enough for the first order, one more than the refused case above.
    ASSERT_EQ(Derivative_Diff(rowOf({1, 2, 4}), out, 1, 1), VLT::Success);
}

TEST(PretreatDerivatives, DifferencesMatchNumpyOnGasoline)
{
    const arma::Mat<double> X = fixture("deriv_gasoline5.csv");
    // An unread fixture stops the test here, before it is compared with anything.
    ASSERT_EQ(X.n_cols, 401u);
    const char* names[] = {"deriv_gasoline5_diff1.csv", "deriv_gasoline5_diff2.csv"};
    for (int order = 1; order <= 2; ++order) {
        SCOPED_TRACE(order);
        const arma::Mat<double> expected = fixture(names[order - 1]);
        arma::Mat<double> out;
        ASSERT_EQ(Derivative_Diff(X, out, order, 1), VLT::Success);
        EXPECT_LT(maxAbsDiff(out, expected), 1e-10);
        ASSERT_EQ(Derivative_Diff(X.t(), out, order, 0), VLT::Success);
        EXPECT_LT(maxAbsDiff(out, expected.t()), 1e-10);
    }
}

TEST(PretreatDerivatives, GapSegmentOnPolynomials)
{
    struct Case {
        const char* name;
        int segment, gap, order;
        double (*f)(double);
        double (*expected)(double);
    };
    // Each polynomial has the degree of the derivative order, or one more in the quadratic
    // first-order case, where the symmetry of the kernel cancels the extra term. The expected
    // values are therefore exact up to rounding. With segment 3 and gap 5 the two segments are
    // centred at i - 4 and i + 4: for t * t their means differ by 16i, and over the distance 8
    // that gives 2i.
    const Case cases[] = {
        {"ramp of slope 2, central difference", 1, 1, 1,
         [](double t) { return 2 * t + 1; }, [](double) { return 2.0; }},
        {"quadratic, first order, wide segments", 3, 5, 1,
         [](double t) { return t * t; }, [](double t) { return 2 * t; }},
        {"quadratic, second order", 3, 2, 2,
         [](double t) { return 0.5 * t * t - t; }, [](double) { return 1.0; }},
        {"cubic, third order", 2, 1, 3,
         [](double t) { return t * t * t; }, [](double) { return 6.0; }},
        // Fourth derivative of t^4 is 4! = 24.
        {"quartic, fourth order", 1, 1, 4,
         [](double t) { return t * t * t * t; }, [](double) { return 24.0; }},
        {"quartic, fourth order, segments", 3, 2, 4,
         [](double t) { return t * t * t * t / 24.0 + t * t; }, [](double) { return 1.0; }},
    };
    const int n = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const arma::Mat<double> x = sampled(n, c.f);
        // The kernel holds order + 1 segments with order gaps between them, and h is the number of
        // points on each side of its centre. Segment 3, gap 5, order 1 give 2*3 + 5 = 11 points
        // and h = 5.
        const int h = ((c.order + 1) * c.segment + c.order * c.gap - 1) / 2;
        for (int byRow = 0; byRow <= 1; ++byRow) {
            arma::Mat<double> out;
            // x.t() is a delayed Armadillo expression; converting it gives both branches of the
            // conditional one type.
            ASSERT_EQ(Derivative_GapSegment(byRow ? x : arma::Mat<double>(x.t()), out, c.segment, c.gap,
                                            c.order, byRow),
                      VLT::Success);
            const arma::Row<double> y = byRow ? arma::Row<double>(out) : arma::Row<double>(out.t());
            ASSERT_EQ(y.n_elem, static_cast<arma::uword>(n));
            for (int i = 0; i < n; ++i) {
                // The first and last h points have no full kernel and are expected to be exactly
                // the zero fill, not an estimate.
                const double want = (i < h || i >= n - h) ? 0.0 : c.expected(i);
                // The tolerance grows with the expected value: 1e-6 at zero, 2.5e-5 at 24.
                EXPECT_NEAR(y[static_cast<arma::uword>(i)], want, 1e-6 * (1 + std::abs(want))) << "i=" << i;
            }
        }
    }
}

TEST(PretreatDerivatives, GapSegmentLimits)
{
    const arma::Mat<double> x = sampled(9, [](double t) { return t * t; });
    struct Bad { const char* name; int segment, gap, order; };
    // The parity cases are those whose kernel has an even number of points and so no centre
    // sample: 2*1 + 2 = 4, 3*2 + 2*1 = 8 and 4*1 + 3*2 = 10.
    const Bad bad[] = {
        {"even gap, first order", 1, 2, 1}, {"even segment, second order", 2, 1, 2},
        {"even gap, third order", 1, 2, 3}, {"order 0", 1, 1, 0}, {"order 5", 1, 1, 5},
        {"segment 0", 0, 1, 1}, {"gap 0", 1, 0, 1},
        {"kernel longer than the signal", 3, 1, 2}, // 3*3 + 2*1 = 11 > 9
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        arma::Mat<double> out(1, 1);
        EXPECT_EQ(Derivative_GapSegment(x, out, b.segment, b.gap, b.order, 1), VLT::BadInput);
        EXPECT_TRUE(out.is_empty());
    }
    arma::Mat<double> out;
    // An even gap is fine at second order, because two gaps add an even number: 3*1 + 2*2 = 7
    // points.
    EXPECT_EQ(Derivative_GapSegment(x, out, 1, 2, 2, 1), VLT::Success);

    // A kernel as long as the signal: only the centre is computed.
    ASSERT_EQ(Derivative_GapSegment(x, out, 1, 3, 2, 1), VLT::Success); // 3 + 2*3 = 9 points
    for (arma::uword i = 0; i < 9; ++i)
        EXPECT_NEAR(out(0, i), i == 4 ? 2.0 : 0.0, 1e-12);
}

TEST(PretreatDerivatives, SavitzkyGolayCoefficients)
{
    // Impulse response at the interior reads back the filter weights.
    struct Case {
        const char* name;
        int left, right, degree, derivative;
        std::vector<double> weights; // weight of offsets -left .. right
    };
    // The smoothing weights sum to 1, which preserves a constant, and the derivative weights sum
    // to 0, which removes it.
    const Case cases[] = {
        {"5-point quadratic smoothing", 2, 2, 2, 0,
         {-3 / 35.0, 12 / 35.0, 17 / 35.0, 12 / 35.0, -3 / 35.0}},
        // scipy.signal.savgol_coeffs(5, 2, deriv=d, pos=3, use='dot')
        {"asymmetric smoothing", 3, 1, 2, 0,
         {-0.14285714285714285, 0.1714285714285712, 0.34285714285714286, 0.37142857142857155,
          0.25714285714285734}},
        {"asymmetric first derivative", 3, 1, 2, 1,
         {0.08571428571428559, -0.24285714285714277, -0.2857142857142859, -0.042857142857143,
          0.4857142857142862}},
        // scipy.signal.savgol_coeffs(7, 3, deriv=2, pos=1, use='dot')
        {"asymmetric second derivative", 1, 5, 3, 2,
         {0.45238095238095266, -0.3333333333333342, -0.40476190476190366, -0.09523809523809533,
          0.261904761904762, 0.3333333333333333, -0.21428571428571436}},
    };
    // The impulse sits far enough from both ends that the outputs read below, 7 to 15 over all
    // cases, come from full interior windows and not from the treatment of the ends.
    const arma::uword n = 25, q = 12;
    arma::Mat<double> impulse(1, n, arma::fill::zeros);
    impulse(0, q) = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arma::Mat<double> out;
        ASSERT_EQ(Derivative_SavitzkyGolay(impulse, out, c.left, c.right, c.degree, c.derivative, 1),
                  VLT::Success);
        // out[i] = sum_j w_j x[i + offset_j], so out[q - offset] = w(offset).
        for (int k = 0; k < static_cast<int>(c.weights.size()); ++k) {
            // With left = 3 and right = 1, k = 0 is offset -3 and is read at out(15), while k = 4
            // is offset 1 and is read at out(11). A negative offset wraps when cast to unsigned,
            // and the subtraction wraps it back.
            const int offset = k - c.left;
            EXPECT_NEAR(out(0, q - static_cast<arma::uword>(offset)), c.weights[static_cast<std::size_t>(k)],
                        1e-12)
                << "offset " << offset;
        }
    }
}

TEST(PretreatDerivatives, SavitzkyGolayIsExactForItsPolynomials)
{
    // Polynomials up to the filter's degree are differentiated exactly,
    // including the ends, which use the end windows' polynomials.
    const auto f = [](double t) { return 0.5 * t * t - 3 * t + 2; };
    const arma::Mat<double> x = sampled(20, f);
    struct Case { int left, right, degree, derivative; double (*expected)(double); };
    // The cases include lopsided windows, one with no points on the left, and a cubic fit, which
    // must still reproduce a quadratic.
    const Case cases[] = {
        {2, 2, 2, 0, [](double t) { return 0.5 * t * t - 3 * t + 2; }},
        {3, 1, 2, 1, [](double t) { return t - 3; }},
        {1, 4, 3, 1, [](double t) { return t - 3; }},
        {4, 4, 2, 2, [](double) { return 1.0; }},
        {0, 3, 2, 2, [](double) { return 1.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << "," << c.right << "," << c.degree << "," << c.derivative);
        for (int byRow = 0; byRow <= 1; ++byRow) {
            arma::Mat<double> out;
            ASSERT_EQ(Derivative_SavitzkyGolay(byRow ? x : arma::Mat<double>(x.t()), out, c.left, c.right,
                                               c.degree, c.derivative, byRow),
                      VLT::Success);
            const arma::Row<double> y = byRow ? arma::Row<double>(out) : arma::Row<double>(out.t());
            // The whole length is checked, without the zero margins of the gap-segment filter.
            for (arma::uword i = 0; i < y.n_elem; ++i)
                EXPECT_NEAR(y[i], c.expected(static_cast<double>(i)), 1e-10) << "i=" << i;
        }
    }

    // A ramp of slope 3 has derivative 3 at the ends too.
    arma::Mat<double> out;
    ASSERT_EQ(Derivative_SavitzkyGolay(sampled(12, [](double t) { return 3 * t; }), out, 2, 2, 2, 1, 1),
              VLT::Success);
    EXPECT_LT(arma::abs(out - 3.0).max(), 1e-12);
}

TEST(PretreatDerivatives, SavitzkyGolayMatchesScipyOnGasoline)
{
    const arma::Mat<double> X = fixture("deriv_gasoline5.csv");
    struct Case { const char* file; int half, degree, derivative; };
    // The half width counts the points on each side: 5 gives the window of 11 in the first file
    // name, 7 the 15 in the second.
    const Case cases[] = {
        {"deriv_gasoline5_sg_w11_p2_d1.csv", 5, 2, 1},
        {"deriv_gasoline5_sg_w15_p3_d2.csv", 7, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const arma::Mat<double> expected = fixture(c.file);
        arma::Mat<double> out;
        ASSERT_EQ(Derivative_SavitzkyGolay(X, out, c.half, c.half, c.degree, c.derivative, 1), VLT::Success);
        EXPECT_LT(maxAbsDiff(out, expected), 1e-10);
        ASSERT_EQ(Derivative_SavitzkyGolay(X.t(), out, c.half, c.half, c.degree, c.derivative, 0),
                  VLT::Success);
        EXPECT_LT(maxAbsDiff(out, expected.t()), 1e-10);
    }
}

TEST(PretreatDerivatives, SavitzkyGolayLimits)
{
    const arma::Mat<double> x = sampled(7, [](double t) { return t; });
    struct Bad { const char* name; int left, right, degree, derivative; };
    // The signal has 7 points and the window left + right + 1 must stay below that, so 3 + 3 + 1
    // is refused, whereas the gap-segment kernel may fill its signal. The degree must be below the
    // window size, since three points fix at most a quadratic, and no lower than the derivative.
    const Bad bad[] = {
        {"window as long as the signal", 3, 3, 2, 0}, {"window of one point", 0, 0, 0, 0},
        {"degree as large as the window", 1, 1, 3, 0}, {"degree below the derivative", 2, 2, 1, 2},
        {"negative half width", -1, 3, 1, 0}, {"negative derivative", 2, 2, 2, -1},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        arma::Mat<double> out(1, 1);
        EXPECT_EQ(Derivative_SavitzkyGolay(x, out, b.left, b.right, b.degree, b.derivative, 1), VLT::BadInput);
        EXPECT_TRUE(out.is_empty());
    }
    arma::Mat<double> out;
    EXPECT_EQ(Derivative_SavitzkyGolay(arma::Mat<double>(), out, 1, 1, 1, 0, 1), VLT::BadInput);
    // A window of 3 + 2 + 1 = 6 points is the longest that a signal of 7 admits.
    EXPECT_EQ(Derivative_SavitzkyGolay(x, out, 3, 2, 2, 0, 1), VLT::Success);
}
