/*
 * Checks linear, spline and polynomial table interpolation through raw arrays: a table and its
 * length, then the queries, the output and the query count, with the polynomial call also taking
 * the number of points m to fit through. The tests cover three outcomes: 1 with the output filled,
 * -1 for refused arguments with the output untouched, and an exception when repeated abscissas
 * make the fit impossible. Expected values come from closed forms, a reference table, or comparing
 * two query orders. Each test builds its own tables, so they can run in any order.
 */
#include "core/Interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace VLT::nr3wrapper;

namespace {

// Runs the call and returns the exception's text, or "no exception" if it returns normally. The
// parameter is a plain function pointer, so a lambda passed here cannot capture and must hold its
// own tables.
std::string errorOf(void (*call)())
{
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}

} // namespace

TEST(Interpolation, LinearInsideAndBeyondTheTable)
{
    const std::vector<double> x = {0, 1, 2}, y = {0, 10, 20};
    // Unsorted on purpose, with one query on a table point and one past each end. Outside the
    // table the end segment is extended: slope 10 gives -10 at -1 and 30 at 3.
    const std::vector<double> xq = {0.5, -1, 3, 2, 1.25};
    std::vector<double> yq(xq.size());
    ASSERT_EQ(LinearInterp(x.data(), y.data(), 3, xq.data(), yq.data(), 5), 1);
    const double expected[] = {5, -10, 30, 20, 12.5};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(yq[i], expected[i]) << i;

    // The same points stored from high to low must give the same answers, so a table may run in
    // either direction.
    const std::vector<double> xd = {2, 1, 0}, yd = {20, 10, 0};
    ASSERT_EQ(LinearInterp(xd.data(), yd.data(), 3, xq.data(), yq.data(), 5), 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(yq[i], expected[i]) << i;
}

TEST(Interpolation, LinearOnRepeatedAbscissaTakesTheLeftValue)
{
    // The query at 3 lies past the end and falls to the last interval, from 2 to 2. Its width is
    // zero, so no slope exists and the left point's 7 is returned, not 9.
    const std::vector<double> x = {0, 1, 2, 2}, y = {0, 5, 7, 9};
    const double xq = 3.0;
    double yq = 0;
    ASSERT_EQ(LinearInterp(x.data(), y.data(), 4, &xq, &yq, 1), 1);
    EXPECT_DOUBLE_EQ(yq, 7.0);
}

TEST(Interpolation, OrderedQueriesGiveTheSameValuesAsScatteredOnes)
{
    // Ordered queries take the hunting search, scattered ones bisect; both must agree.
    const int n = 300;
    std::vector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        // The quadratic term makes the spacing uneven, so an interval cannot be found by a simple
        // division. The abscissas rise strictly from 0 to 238.901.
        x[i] = i * 0.5 + 0.001 * i * i;
        y[i] = std::sin(0.05 * i);
    }
    std::vector<double> ordered, scattered;
    // Queries run from -4 to 279.8, so both ends of the table are overrun too.
    for (int i = -20; i < 1400; ++i)
        ordered.push_back(i * 0.2);
    // 389 shares no factor with the 1420 queries, so stepping by it visits each one exactly once:
    // 0, 389, 778, 1167, then 136 after wrapping.
    for (int i = 0; i < static_cast<int>(ordered.size()); ++i)
        scattered.push_back(ordered[(i * 389) % ordered.size()]);
    const int count = static_cast<int>(ordered.size());
    using Fn = int (*)(const double*, const double*, int, const double*, double*, int);
    for (Fn fn : {static_cast<Fn>(LinearInterp), static_cast<Fn>(SplineInterp)}) {
        std::vector<double> a(count), b(count);
        ASSERT_EQ(fn(x.data(), y.data(), n, ordered.data(), a.data(), count), 1);
        ASSERT_EQ(fn(x.data(), y.data(), n, scattered.data(), b.data(), count), 1);
        // Compared exactly, without a tolerance: the search may only change how the interval is
        // found, not the arithmetic done in it. The index undoes the scattering.
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(b[i], a[(i * 389) % count]) << i;
    }
    // Tested apart from the loop because the extra argument m gives PolyInterp a different
    // signature.
    std::vector<double> a(count), b(count);
    ASSERT_EQ(PolyInterp(x.data(), y.data(), n, 4, ordered.data(), a.data(), count), 1);
    ASSERT_EQ(PolyInterp(x.data(), y.data(), n, 4, scattered.data(), b.data(), count), 1);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(b[i], a[(i * 389) % count]) << i;
}

TEST(Interpolation, PolynomialIsExactForPolynomialsOfItsDegree)
{
    // Three points fix a parabola, so squares come back whichever three are chosen, also outside
    // the table: -2 gives 4 and 8 gives 64.
    const std::vector<double> x = {0, 1, 2, 3, 4, 5}, y = {0, 1, 4, 9, 16, 25};
    const std::vector<double> xq = {-2, 0.5, 2.2, 4.9, 8};
    std::vector<double> yq(xq.size());
    ASSERT_EQ(PolyInterp(x.data(), y.data(), 6, 3, xq.data(), yq.data(), 5), 1);
    for (size_t i = 0; i < xq.size(); ++i)
        EXPECT_NEAR(yq[i], xq[i] * xq[i], 1e-12) << xq[i];

    // m = n - 1: cubic table, points 0..4 or 1..5 chosen by the query's interval.
    std::vector<double> cubic(6);
    for (int i = 0; i < 6; ++i)
        cubic[i] = x[i] * x[i] * x[i] - 2 * x[i];
    // Five points carry degree 4, so a cubic is still exact from either window. The tolerance is
    // wider because values are larger, 496 at 8, and more terms round.
    ASSERT_EQ(PolyInterp(x.data(), cubic.data(), 6, 5, xq.data(), yq.data(), 5), 1);
    for (size_t i = 0; i < xq.size(); ++i)
        EXPECT_NEAR(yq[i], std::pow(xq[i], 3) - 2 * xq[i], 1e-10) << xq[i];
}

TEST(Interpolation, PolynomialUsesThePointsAroundTheQuery)
{
    // |x| at -3..3; xq = -0.5 lies in interval 2 (between -1 and 0).
    // m = 3 starts at point 2: the parabola through -1, 0, 1 is x^2, giving 0.25.
    // m = 4 starts at point 1: the cubic through -2, -1, 0, 1 is (x^3 + 3x^2 - x) / 3, giving 0.375.
    const std::vector<double> x = {-3, -2, -1, 0, 1, 2, 3}, y = {3, 2, 1, 0, 1, 2, 3};
    // The table is not a polynomial across its kink at 0, so the result reveals which points were
    // used.
    const double xq = -0.5;
    double yq = 0;
    ASSERT_EQ(PolyInterp(x.data(), y.data(), 7, 3, &xq, &yq, 1), 1);
    EXPECT_NEAR(yq, 0.25, 1e-12);
    ASSERT_EQ(PolyInterp(x.data(), y.data(), 7, 4, &xq, &yq, 1), 1);
    EXPECT_NEAR(yq, 0.375, 1e-12);
    // Beyond the last point the last m points are used: 1, 2, 3 give the line x.
    const double far = 5.0;
    ASSERT_EQ(PolyInterp(x.data(), y.data(), 7, 3, &far, &yq, 1), 1);
    EXPECT_NEAR(yq, 5.0, 1e-12);
}

TEST(Interpolation, SplineMatchesNaturalSplineReference)
{
    // Reference values: tests/reference/savgol_and_spline.py (natural spline, extrapolating).
    const std::vector<double> x = {0.0, 1.0, 2.5, 3.0, 4.5, 6.0}, y = {1.0, 2.0, 0.5, -1.0, 0.0, 3.0};
    const std::vector<double> xq = {-1.0, 0.3, 1.7, 2.75, 4.0, 5.2, 7.0};
    const double expected[] = {0.0, 1.365444279346211, 1.9446456441582745, -0.2930287270926201,
                               -0.9737493808816245, 1.422398767266524, 4.978262065929228};
    // Reused for the mirrored table below, whose call overwrites every element.
    std::vector<double> yq(xq.size());
    ASSERT_EQ(SplineInterp(x.data(), y.data(), 6, xq.data(), yq.data(), 7), 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(yq[i], expected[i], 1e-12) << xq[i];

    // The same table mirrored into descending order.
    std::vector<double> xd, yd, xqd;
    for (int i = 5; i >= 0; --i) {
        xd.push_back(-x[i]);
        yd.push_back(y[i]);
    }
    // Reflecting the table and the queries together leaves a natural spline's values unchanged, so
    // -0.3 must give what 0.3 gave and the expected array serves again.
    for (double v : xq)
        xqd.push_back(-v);
    ASSERT_EQ(SplineInterp(xd.data(), yd.data(), 6, xqd.data(), yq.data(), 7), 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(yq[i], expected[i], 1e-12) << xq[i];
}

TEST(Interpolation, SplineReproducesAStraightLine)
{
    // The points lie on 2x + 1. A line has zero second derivative, which also meets the natural
    // end conditions, so the spline is the line itself, even far outside: -5 gives -9 and 20 gives
    // 41.
    const std::vector<double> x = {1, 2, 4, 7, 8}, y = {3, 5, 9, 15, 17};
    const std::vector<double> xq = {-5, 1.5, 3, 7.5, 20};
    std::vector<double> yq(5);
    ASSERT_EQ(SplineInterp(x.data(), y.data(), 5, xq.data(), yq.data(), 5), 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(yq[i], 2 * xq[i] + 1, 1e-12) << xq[i];
}

TEST(Interpolation, RefusedArgumentsWriteNothing)
{
    const std::vector<double> x = {0, 1, 2, 3}, y = {0, 1, 4, 9};
    const double xq = 1.5;
    // A marker no accepted call here would produce; nearly all the refused calls share this one
    // output.
    double yq = -42;
    struct Case { const char* what; int result; };
    // All the calls run while this array is being built, before the first check, so the marker is
    // tested once after the loop.
    const Case cases[] = {
        {"linear count 0", LinearInterp(x.data(), y.data(), 4, &xq, &yq, 0)},
        {"linear n 1", LinearInterp(x.data(), y.data(), 1, &xq, &yq, 1)},
        {"linear null", LinearInterp(nullptr, y.data(), 4, &xq, &yq, 1)},
        {"spline count 0", SplineInterp(x.data(), y.data(), 4, &xq, &yq, 0)},
        {"spline n 1", SplineInterp(x.data(), y.data(), 1, &xq, &yq, 1)},
        {"spline null out", SplineInterp(x.data(), y.data(), 4, &xq, nullptr, 1)},
        {"poly m = n", PolyInterp(x.data(), y.data(), 4, 4, &xq, &yq, 1)},
        {"poly m 0", PolyInterp(x.data(), y.data(), 4, 0, &xq, &yq, 1)},
        {"poly m 1", PolyInterp(x.data(), y.data(), 4, 1, &xq, &yq, 1)},
        {"poly n 1", PolyInterp(x.data(), y.data(), 1, 1, &xq, &yq, 1)},
        {"poly count 0", PolyInterp(x.data(), y.data(), 4, 2, &xq, &yq, 0)},
        {"poly null", PolyInterp(x.data(), nullptr, 4, 2, &xq, &yq, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, -1) << c.what;
    EXPECT_EQ(yq, -42);
    // The largest m allowed is n - 1, here 3. This call writes the output, so it has to follow the
    // marker check.
    EXPECT_EQ(PolyInterp(x.data(), y.data(), 4, 3, &xq, &yq, 1), 1);
}

TEST(Interpolation, UnusableTablesThrowWithTheirReason)
{
    // Any three neighbouring points of this table include both 1s, so the fit meets a zero
    // difference whichever window is taken.
    EXPECT_EQ(errorOf([] {
                  const double x[] = {0, 1, 1, 2}, y[] = {0, 1, 2, 3}, xq = 1.0;
                  double yq;
                  PolyInterp(x, y, 4, 3, &xq, &yq, 1);
              }),
              "Poly_interp error");
    // The query past the end uses the last interval, from 2 to 2. Linear interpolation returns the
    // left value there, but the spline divides by the width and so throws.
    EXPECT_EQ(errorOf([] {
                  const double x[] = {0, 1, 2, 2}, y[] = {0, 1, 2, 3}, xq = 3.0;
                  double yq;
                  SplineInterp(x, y, 4, &xq, &yq, 1);
              }),
              "Bad input to routine splint");
}
