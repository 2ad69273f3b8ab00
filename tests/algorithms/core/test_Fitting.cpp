/*
 * Tests the straight line fit, the polynomial fit with its statistics, and the plain PolyFit and
 * PolyVal pair. Reference numbers, exact data and agreement between the two statistical fits each
 * check the same quantities from another side. The coefficient order differs: PolyFit_result holds
 * the lowest power first, Math::PolyFit returns the highest first, and PolyVal expects that second
 * order. Refused input leaves a result record unchanged, but empties a plain output vector. The
 * last test compares fits with tiny residuals to lm, within a tolerance computed from the data.
 */
#include "core/Fitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Used both by the line fit and by the polynomial of degree 1, so the two can be compared on the
// same data.
const arma::vec kLineX = {1, 2, 3, 4, 5, 6};
const arma::vec kLineY = {2.1, 3.9, 6.2, 7.8, 10.1, 12.2};
// Seven unevenly spaced points, which leave a quadratic 7 - 3 = 4 residual degrees of freedom.
const arma::vec kQuadX = {-1, 0, 0.5, 1.5, 2, 3, 4};
const arma::vec kQuadY = {3.2, 1.1, 0.4, 0.9, 2.2, 5.8, 12.1};

// Relative above 1 and absolute below: at the default, 71.535 may be off by 7e-10, but a standard
// error of 0.043 by 1e-11.
void expectRel(double got, double expected, double rel = 1e-11)
{
    EXPECT_NEAR(got, expected, rel * std::max(1.0, std::fabs(expected)));
}

} // namespace

// Reference numbers from tests/reference/fitting.py (scipy linregress and numpy).
TEST(LinearFit, StatisticsMatchReference)
{
    VLT::LinearFit::LinearFit_result r;
    ASSERT_EQ(VLT::LinearFit::fitting(kLineX, kLineY, r), VLT::Success);
    EXPECT_TRUE(r.bSuccess);
    expectRel(r.slope, 2.0199999999999996);
    expectRel(r.intercept, -0.019999999999998685);
    expectRel(r.stdErrSlope, 0.04276179870599006);
    expectRel(r.stdErrIntercept, 0.16653327995729902);
    expectRel(r.tIntercept, -0.1200961153538014);
    EXPECT_NEAR(r.pIntercept, 0.9101975420327315, 1e-12);
    // With a single predictor the F test and the t test of the slope are the same test: F is the
    // square of t, so pSlope and pValue agree up to rounding.
    EXPECT_NEAR(r.pSlope, 1.2013602560217858e-06, 1e-12);
    expectRel(r.r, 0.9991049324808179);
    expectRel(r.SSE, 0.12799999999999978);
    expectRel(r.SST, 71.53499999999998);
    expectRel(r.fValue, 2231.468750000003, 1e-10);
    EXPECT_NEAR(r.pValue, 1.2013602560215702e-06, 1e-12);
    expectRel(r.R2Adjusted, 0.9977633326343748);
    // Six points give 6 - 1 total and 6 - 2 residual degrees of freedom, and the difference is the
    // one slope.
    EXPECT_EQ(r.DOF_Total, 5);
    EXPECT_EQ(r.DOF_Residual, 4);
    EXPECT_EQ(r.DOF_Model, 1);
    expectRel(r.xMean, 3.5);
    // The squared distances of 1 to 6 from 3.5 are 2 * (6.25 + 2.25 + 0.25) = 17.5.
    expectRel(r.Sxx, 17.5);
    expectRel(r.MSE, 0.128 / 4);
    expectRel(r.RootMSE, std::sqrt(0.032));
    expectRel(r.RootSSE, std::sqrt(0.128));
    ASSERT_EQ(r.yFitted.n_elem, 6u);
    // The last fitted value is 12.12 - 0.02 = 12.1, against a measured 12.2.
    expectRel(r.yFitted(5), 6 * 2.02 - 0.02);
    EXPECT_TRUE(r.extraColumn.is_empty());
}

TEST(LinearFit, ExactAndFlatLines)
{
    VLT::LinearFit::LinearFit_result r;
    ASSERT_EQ(VLT::LinearFit::fitting(arma::vec{1, 2, 3, 4}, arma::vec{3, 5, 7, 9}, r), VLT::Success);
    EXPECT_NEAR(r.slope, 2.0, 1e-14);
    EXPECT_NEAR(r.intercept, 1.0, 1e-14);
    EXPECT_NEAR(r.SSE, 0.0, 1e-24);
    EXPECT_NEAR(r.R2, 1.0, 1e-14);
    EXPECT_NEAR(r.r, 1.0, 1e-14);
    EXPECT_NEAR(r.RootMSE, 0.0, 1e-12);
    // The standard error is zero or pure rounding here, so t has no definite value. The bound
    // accepts a huge or infinite t, but not NaN.
    EXPECT_GT(std::fabs(r.tSlope), 1e12);
    EXPECT_NEAR(r.pSlope, 0.0, 1e-15);
    EXPECT_NEAR(r.pIntercept, 0.0, 1e-15);

    // Zero slope counts as not rising: r = -R.
    ASSERT_EQ(VLT::LinearFit::fitting(arma::vec{1, 2, 3}, arma::vec{1, 2, 1}, r), VLT::Success);
    EXPECT_EQ(r.slope, 0.0);
    EXPECT_EQ(r.r, -r.R);
    ASSERT_EQ(VLT::LinearFit::fitting(arma::vec{1, 2, 3}, arma::vec{5, 3, 2}, r), VLT::Success);
    // R carries no sign, so the falling line has to put the minus into r.
    EXPECT_LT(r.r, 0.0);
    EXPECT_NEAR(r.r, -r.R, 0.0);

    // All x equal: no slope can be estimated; the statistics are undefined, not an error.
    EXPECT_NO_THROW(EXPECT_EQ(VLT::LinearFit::fitting(arma::vec{2, 2, 2}, arma::vec{1, 2, 3}, r), VLT::Success));
    // Sxx is 0 here and the slope becomes 0 / 0. Success therefore does not promise finite
    // numbers; a caller has to test for NaN.
    EXPECT_TRUE(std::isnan(r.slope));
    EXPECT_TRUE(std::isnan(r.pSlope));
}

TEST(LinearFit, TooFewOrUnequalPointsLeaveTheRecord)
{
    VLT::LinearFit::LinearFit_result r;
    // The marker shows that a refused call writes nothing. The success flag also stays false, as
    // it was in the new record.
    r.slope = 42;
    EXPECT_EQ(VLT::LinearFit::fitting(arma::vec{1}, arma::vec{1}, r), VLT::BadInput);
    // Two points leave no residual degree of freedom for the tests.
    EXPECT_EQ(VLT::LinearFit::fitting(arma::vec{1, 2}, arma::vec{1, 3}, r), VLT::BadInput);
    EXPECT_EQ(VLT::LinearFit::fitting(arma::vec{1, 2, 3}, arma::vec{1, 3}, r), VLT::BadInput);
    EXPECT_EQ(r.slope, 42);
    EXPECT_FALSE(r.bSuccess);
}

TEST(PolyFitStatistics, QuadraticMatchesReference)
{
    VLT::PolyFit::PolyFit_result r;
    ASSERT_EQ(VLT::PolyFit::fitting(kQuadX, kQuadY, r, 2), VLT::Success);
    // Lowest power first, in the three arrays after it as well: the curve is 0.83 - 1.47 x + 1.06
    // x^2. Each t is its coefficient over its standard error, 0.8306 / 0.1054 = 7.88 for the
    // constant.
    const double c[] = {0.8306228190758144, -1.4659370483944851, 1.0629234077050511};
    const double se[] = {0.10539455091429724, 0.10874011187652509, 0.032160438653483774};
    const double t[] = {7.881079352491806, -13.481106678086405, 33.050650184148225};
    const double p[] = {0.0014014399696236877, 0.00017517968432859615, 4.997874287933129e-06};
    ASSERT_EQ(r.coefficients.n_elem, 3u);
    for (arma::uword k = 0; k < 3; ++k) {
        expectRel(r.coefficients(k), c[k], 1e-10);
        expectRel(r.stdErrors(k), se[k], 1e-10);
        expectRel(r.tValues(k), t[k], 1e-10);
        EXPECT_NEAR(r.pValues(k), p[k], 1e-12);
    }
    expectRel(r.SSE, 0.17261146945824962, 1e-10);
    expectRel(r.SST, 102.9542857142857);
    expectRel(r.fValue, 1190.902024847054, 1e-9);
    EXPECT_NEAR(r.pValue, 2.810932648560088e-06, 1e-12);
    expectRel(r.R2Adjusted, 0.997485124563868);
    EXPECT_EQ(r.DOF_Residual, 4);
    // The constant is not counted, so the model has as many degrees of freedom as the degree.
    EXPECT_EQ(r.DOF_Model, 2);
    EXPECT_EQ(r.degree, 2);
}

TEST(PolyFitStatistics, DegreeOneAgreesWithTheLine)
{
    VLT::PolyFit::PolyFit_result p;
    VLT::LinearFit::LinearFit_result l;
    ASSERT_EQ(VLT::PolyFit::fitting(kLineX, kLineY, p, 1), VLT::Success);
    ASSERT_EQ(VLT::LinearFit::fitting(kLineX, kLineY, l), VLT::Success);
    // The two fits name the same numbers differently: coefficient 0 is the intercept and
    // coefficient 1 the slope. The tolerances are wider than for the references, since both sides
    // carry their own rounding.
    expectRel(p.coefficients(0), l.intercept, 1e-10);
    expectRel(p.coefficients(1), l.slope);
    expectRel(p.SSE, l.SSE, 1e-10);
    expectRel(p.R2, l.R2);
    expectRel(p.R2Adjusted, l.R2Adjusted);
    expectRel(p.stdErrors(0), l.stdErrIntercept, 1e-10);
    expectRel(p.stdErrors(1), l.stdErrSlope, 1e-10);
    expectRel(p.tValues(1), l.tSlope, 1e-9);
    EXPECT_NEAR(p.pValues(0), l.pIntercept, 1e-10);
    expectRel(p.fValue, l.fValue, 1e-9);
    EXPECT_NEAR(p.pValue, l.pValue, 1e-12);
}

TEST(PolyFitStatistics, ExactFitAndRefusedDegrees)
{
    VLT::PolyFit::PolyFit_result r;
    // The points lie on 1 + 3 x + 2 x^2, and three coefficients on three points leave nothing for
    // the residual.
    ASSERT_EQ(VLT::PolyFit::fitting(arma::vec{0, 1, 2}, arma::vec{1, 6, 15}, r, 2), VLT::Success);
    EXPECT_NEAR(r.coefficients(0), 1.0, 1e-12);
    EXPECT_NEAR(r.coefficients(1), 3.0, 1e-12);
    EXPECT_NEAR(r.coefficients(2), 2.0, 1e-12);
    EXPECT_EQ(r.DOF_Residual, 0);
    // With no residual degrees of freedom the tests cannot be computed, and the fit reports zeros
    // instead of NaN. A p value of 0 here does not mean significance, so look at DOF_Residual
    // first. The adjusted R2 falls back to R2.
    EXPECT_TRUE(arma::all(r.stdErrors == 0.0));
    EXPECT_TRUE(arma::all(r.tValues == 0.0));
    EXPECT_TRUE(arma::all(r.pValues == 0.0));
    EXPECT_EQ(r.pValue, 0.0);
    EXPECT_EQ(r.RootMSE, 0.0);
    EXPECT_EQ(r.R2Adjusted, r.R2);

    VLT::PolyFit::PolyFit_result untouched;
    untouched.degree = 9;
    // The degree must be at least 1, one point is too few for a line, and seven x do not match six
    // y.
    EXPECT_EQ(VLT::PolyFit::fitting(kQuadX, kQuadY, untouched, 0), VLT::BadInput);
    EXPECT_EQ(VLT::PolyFit::fitting(kQuadX, kQuadY, untouched, -1), VLT::BadInput);
    EXPECT_EQ(VLT::PolyFit::fitting(arma::vec{1}, arma::vec{1}, untouched, 1), VLT::BadInput);
    EXPECT_EQ(VLT::PolyFit::fitting(kQuadX, kLineY, untouched, 1), VLT::BadInput);
    EXPECT_EQ(untouched.degree, 9);
}

TEST(MathPolyFit, CoefficientsHighestPowerFirst)
{
    arma::vec p;
    ASSERT_EQ(VLT::Math::PolyFit(arma::vec{0, 1, 2}, arma::vec{1, 6, 15}, 2, p), VLT::Success);
    // The same curve as in the exact fit above, but with its coefficients reversed: 2, 3, 1.
    ASSERT_EQ(p.n_elem, 3u);
    EXPECT_NEAR(p(0), 2.0, 1e-12);
    EXPECT_NEAR(p(1), 3.0, 1e-12);
    EXPECT_NEAR(p(2), 1.0, 1e-12);

    arma::vec y;
    ASSERT_EQ(VLT::Math::PolyVal(arma::vec{3}, p, y), VLT::Success);
    // 2 * 9 + 3 * 3 + 1 = 28. PolyVal would give a different value if it read the coefficients in
    // the other order.
    EXPECT_NEAR(y(0), 28.0, 1e-10);

    // The least-squares quadratic of the reference data, reversed.
    ASSERT_EQ(VLT::Math::PolyFit(kQuadX, kQuadY, 2, p), VLT::Success);
    expectRel(p(0), 1.0629234077050511, 1e-10);
    expectRel(p(1), -1.4659370483944851, 1e-10);
    expectRel(p(2), 0.8306228190758144, 1e-10);

    // Two points with degree 2: the minimum-norm solution still passes both.
    ASSERT_EQ(VLT::Math::PolyFit(arma::vec{1, 2}, arma::vec{3, 5}, 2, p), VLT::Success);
    ASSERT_EQ(VLT::Math::PolyVal(arma::vec{1, 2}, p, y), VLT::Success);
    // Infinitely many parabolas pass through two points, so the values are checked and not the
    // coefficients.
    EXPECT_NEAR(y(0), 3.0, 1e-12);
    EXPECT_NEAR(y(1), 5.0, 1e-12);
}

TEST(MathPolyFit, BadArgumentsEmptyTheOutput)
{
    struct Case { arma::vec x; arma::vec y; int degree; };
    // Degree 3 on two points is refused, although degree 2 on two points is accepted just above.
    const Case cases[] = {
        {arma::vec{1, 2, 3}, arma::vec{1, 2, 3}, 0},
        {arma::vec{1, 2}, arma::vec{1, 2}, 3},
        {arma::vec{1, 2, 3}, arma::vec{1, 2}, 1},
        {arma::vec(), arma::vec(), 1},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so that an output left alone would be noticed. Old coefficients must
        // not pass for a new fit.
        arma::vec p(4, arma::fill::ones);
        EXPECT_EQ(VLT::Math::PolyFit(c.x, c.y, c.degree, p), VLT::BadInput);
        EXPECT_TRUE(p.is_empty());
        EXPECT_EQ(p.n_cols, 1u);
    }
    arma::vec y(3, arma::fill::ones);
    EXPECT_EQ(VLT::Math::PolyVal(arma::vec{1, 2}, arma::vec(), y), VLT::BadInput);
    EXPECT_TRUE(y.is_empty());
    // Refilled because the call before emptied it; otherwise the next check would pass without
    // PolyVal doing anything.
    y.ones(3);
    EXPECT_EQ(VLT::Math::PolyVal(arma::vec(), arma::vec{1}, y), VLT::BadInput);
    EXPECT_TRUE(y.is_empty());
}

TEST(MathPolyVal, HornerAtEveryPoint)
{
    // 2x^3 - x + 4 at -1, 0, 0.5, 2.
    arma::vec x = {-1, 0, 0.5, 2};
    arma::vec y;
    // The missing x^2 term needs its 0, or the powers would shift. At x = 2 the steps are 2 * 2 +
    // 0 = 4, 4 * 2 - 1 = 7 and 7 * 2 + 4 = 18.
    ASSERT_EQ(VLT::Math::PolyVal(x, arma::vec{2, 0, -1, 4}, y), VLT::Success);
    const double expected[] = {3, 4, 3.75, 18};
    for (arma::uword i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(y(i), expected[i]);
    // Output in place of the input.
    ASSERT_EQ(VLT::Math::PolyVal(x, arma::vec{1, 1}, x), VLT::Success);
    // x + 1 at the last point, 2 + 1 = 3. The input must be read before the result replaces it.
    EXPECT_DOUBLE_EQ(x(3), 3.0);
}

namespace {

arma::mat nearExactFixture(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/mlr/lm/" + name;
    // ASSERT macros need a void function, so a file that cannot be read is recorded as a failure
    // and the function still returns.
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// As the near exact MLR fits bound them (test_MLR.cpp): the residuals are
// rounded by (k + 2) eps times the size ya of the terms they are made of,
// which moves s by that over |e| and a coefficient by eps kappa of it; the
// diagonal of the inverse cross product moves by eps kappa^2. Twice that
// for the two routes compared.
double nearExactTolerance(double t, double ya, double residualNorm, double kappa, arma::uword k, int dof)
{
    const double eps = std::numeric_limits<double>::epsilon();
    // For a line, k = 2, this is 8 eps or about 1.8e-15, already doubled for the two routes.
    const double terms = 2.0 * static_cast<double>(k + 2) * eps;
    // An error of eps kappa ya in a coefficient is measured against a standard error made from s =
    // residualNorm / sqrt(dof), which brings in the factor sqrt(dof). The first part grows as the
    // residual shrinks: with a ratio ya / residualNorm of 1e12, t may move by about 0.0018 times
    // the inner bracket.
    return terms * ((ya / residualNorm) * (kappa * std::sqrt(static_cast<double>(dof)) + std::fabs(t))
                    + std::fabs(t) * kappa * kappa);
}

} // namespace

// The line y = 2 + 3 x + sigma e and the parabola y = 1 - x + x^2 / 2 +
// sigma e on 30 points, sigma from 1e-6 to 1e-12 of y's spread and 0.2
// (tests/reference/mlr_near_exact.R): the t and p values of every
// coefficient equal lm's within what rounding leaves of them. The p values
// of the near exact fits are 1e-110 to 1e-310, which 1 - cdf would give as 0.
TEST(LinearFitAndPolyFit, NearExactFitsTestTheirCoefficientsAsLmDoes)
{
    const double eps = std::numeric_limits<double>::epsilon();
    for (const int degree : {1, 2}) {
        const std::string name = degree == 1 ? "line" : "parabola";
        const arma::mat data = nearExactFixture("nearexact_" + name + ".txt");
        const arma::mat lm = nearExactFixture("nearexact_" + name + "_lm.txt");
        // Column 0 is x, and each later column is y at one noise level. The lm table has one row
        // per level, which the row count check below relies on.
        const arma::vec x = data.col(0);
        // The 30 points leave 28 residual degrees of freedom for the line and 27 for the parabola.
        const arma::uword n = x.n_elem, k = static_cast<arma::uword>(degree) + 1;
        const int dof = static_cast<int>(n - k);
        // The columns are 1, x and, for the parabola, x^2, each made from the one before.
        arma::mat V(n, k, arma::fill::ones);
        for (arma::uword j = 1; j < k; ++j)
            V.col(j) = V.col(j - 1) % x;
        arma::mat Z = V;
        // Scaling the columns to length 1 keeps the units of x out of the condition number, which
        // then shows only how nearly the columns depend on each other.
        Z.each_row() /= arma::sqrt(arma::sum(arma::square(V), 0));
        const double kappa = arma::cond(Z);
        ASSERT_EQ(lm.n_rows, data.n_cols - 1);
        for (arma::uword level = 0; level < lm.n_rows; ++level) {
            SCOPED_TRACE(name + ", level " + std::to_string(level));
            const arma::vec y = data.col(level + 1);
            arma::vec t, pv, b;
            if (degree == 1) {
                VLT::LinearFit::LinearFit_result r;
                ASSERT_EQ(VLT::LinearFit::fitting(x, y, r), VLT::Success);
                // Intercept first, to match PolyFit's order and the columns of the lm table, so
                // that one loop can serve both fits.
                t = {r.tIntercept, r.tSlope};
                pv = {r.pIntercept, r.pSlope};
                b = {r.intercept, r.slope};
            } else {
                VLT::PolyFit::PolyFit_result r;
                ASSERT_EQ(VLT::PolyFit::fitting(x, y, r, degree), VLT::Success);
                t = r.tValues;
                pv = r.pValues;
                b = r.coefficients;
            }
            // Taken from lm and not from the fit under test, so a wrong residual there cannot
            // widen its own tolerance.
            const double s = lm(level, 0);
            const double residualNorm = s * std::sqrt(static_cast<double>(dof));
            // Absolute values keep the terms from cancelling: this is the size of the numbers that
            // are subtracted to get the residual, and their rounding stays in it.
            const double ya = arma::norm(arma::abs(y) + arma::abs(V) * arma::abs(b), 2);
            for (arma::uword j = 0; j < k; ++j) {
                // A row holds s, then k values each of t, p and density. For the line, t is in
                // columns 1 and 2, p in 3 and 4, and the density in 5 and 6.
                const double tLm = lm(level, 1 + j), pLm = lm(level, 1 + k + j), density = lm(level, 1 + 2 * k + j);
                const double tol = nearExactTolerance(tLm, ya, residualNorm, kappa, k, dof);
                EXPECT_NEAR(t(j), tLm, tol) << "t of coefficient " << j;
                // P(|T| > t) moves by twice the density times the change of t.
                EXPECT_NEAR(pv(j), pLm, 2.0 * density * tol + 4.0 * eps * pLm) << "p of coefficient " << j;
            }
        }
    }
}
