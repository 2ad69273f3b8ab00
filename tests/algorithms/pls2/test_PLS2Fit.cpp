/*
 * Checks PLS2 fitting and prediction against stored reference tables and against identities
 * recomputed from the fitted record itself. Most tests fit the olive oil tables through a small
 * helper with unit weights, then compare scores, loadings, coefficients, limits, leverages and
 * residuals. Process-wide switches change some results, so the tests that depend on them hold a
 * guard around the fit. Component indexing matters throughout: tables of fitted values,
 * coefficients and limits start at one component, while residual and explained-variance tables
 * start at zero components. Refused input must leave the output record in its default state.
 */
#include "Pls2TestData.h"

#include "core/VeltraneDLL.h"
#include "pls2/PLS2Fit.h"

#include <cmath>

using namespace pls2test;
using VLT::CDataPretreat::CenterMethod;
using VLT::CDataPretreat::ScaleMethod;
using VLT::PLS2::PLS2_NoCV;

namespace {

const CenterMethod kMean = VLT::CDataPretreat::Center_Mean;
const ScaleMethod kNoScale = VLT::CDataPretreat::Scale_None;

// Unit weights take their lengths from X and Y, so a refusal through this helper cannot come from
// the weight lengths. The result is returned rather than checked, so that callers can use
// ASSERT_EQ and stop their own test.
VLT::Result fit(const arma::mat& X, const arma::mat& Y, PLS2_NoCV& m, int ncomp,
                ScaleMethod s = kNoScale, CenterMethod c = kMean)
{
    return VLT::PLS2::pls(X, Y, arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(Y.n_cols), m, ncomp,
                          c, s, VLT::PLS2::PLS_NIPALS);
}

// Raw-unit coefficients as the fixtures hold them: (p + 1) x (m A), the
// intercept in the first row.
arma::mat coefLikeReference(const arma::cube& c)
{
    // Each slice is m x (p + 1) with the intercept in its last column, hence p is one less than
    // the column count.
    const arma::uword m = c.n_rows, p = c.n_cols - 1;
    arma::mat out(p + 1, m * c.n_slices);
    for (arma::uword a = 0; a < c.n_slices; ++a) {
        const arma::mat s = c.slice(a).t();
        // Moves the intercept from last to first row and puts each component's block beside the
        // previous one. With m = 6 responses, a = 1 fills columns 6 to 11.
        out.cols(a * m, a * m + m - 1) = arma::join_cols(s.row(p), s.rows(0, p - 1));
    }
    return out;
}

// Tells whether a record looks freshly constructed, by looking at members of different kinds:
// counts, matrices, cubes and a field. The refusal test relies on it after dirtying some of these
// members first.
bool isDefault(const PLS2_NoCV& m)
{
    return m.MaxPC == 0 && m.CenterMethod == 0 && m.xCent.is_empty() && m.xScores.is_empty()
        && m.YPredicted.is_empty() && m.xResiduals.n_elem == 0 && m.regcoef_original_all.is_empty()
        && m.VIP.is_empty() && m.tpScores.is_empty() && m.R2.is_empty();
}

} // namespace

// Reference: R pls::plsr(method = "oscorespls"), 1 to 4 components.
TEST(PLS2Fit, OliveOilAgreesWithReferenceImplementation)
{
    const OliveOil o;
    for (const Pretreatment& pt : kPretreatments) {
        SCOPED_TRACE(pt.tag);
        const std::string t = pt.tag;
        PLS2_NoCV m;
        ASSERT_EQ(fit(o.X, o.Y, m, 4, pt.scale), VLT::Success);
        ASSERT_EQ(m.MaxPC, 4);
        const arma::mat refT = loadOlive(t + "_scores.txt");
        // The sign of a component is arbitrary: flipping its scores, weights and loadings together
        // leaves the fit unchanged. Columns are therefore aligned to the reference before they are
        // compared.
        EXPECT_TRUE(columnsClose(alignSigns(m.xScores, refT), refT, 1e-6));
        const arma::mat refP = loadOlive(t + "_loadings.txt");
        // Loadings and weights are stored with one row per component, so they are transposed to
        // match the reference's one column per component.
        EXPECT_TRUE(columnsClose(alignSigns(m.xLoadings.t(), refP), refP, 1e-6));
        const arma::mat refW = loadOlive(t + "_weights.txt");
        EXPECT_TRUE(columnsClose(alignSigns(m.LoadingWeights.t(), refW), refW, 1e-6));
        const arma::mat refWs = loadOlive(t + "_wstar.txt");
        EXPECT_TRUE(columnsClose(alignSigns(m.Wstar.t(), refWs), refWs, 1e-6));
        // Coefficients and fitted values need no sign alignment, because the sign of a component
        // cancels in their products.
        EXPECT_TRUE(columnsClose(coefLikeReference(m.regcoef_original_all), loadOlive(t + "_coef.txt"), 1e-6));
        EXPECT_TRUE(columnsClose(flat(m.YPredicted), loadOlive(t + "_fitted.txt"), 1e-6));
        const arma::mat r2 = loadOlive(t + "_r2.txt");
        EXPECT_TRUE(columnsClose(m.R2X, r2.col(0), 1e-6));
        EXPECT_TRUE(columnsClose(m.R2Y, r2.col(1), 1e-6));

        // The "final" members repeat the last component's slice, index 3 for four components. The
        // zero tolerance demands identical values, not a separate computation that merely comes
        // close.
        EXPECT_TRUE(arma::approx_equal(m.regcoef_original, m.regcoef_original_all.slice(3), "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(m.YPredictedFinal, m.YPredicted.slice(3), "absdiff", 0.0));
        // The two error members have opposite signs: the final one is predicted minus observed,
        // the cube over components is observed minus predicted. Code that swaps one for the other
        // must negate it.
        EXPECT_TRUE(arma::approx_equal(m.YPredictedErrorFinal, m.YPredictedFinal - o.Y, "absdiff", 1e-12));
        EXPECT_TRUE(arma::approx_equal(m.YPredictedError.slice(0), o.Y - m.YPredicted.slice(0), "absdiff", 1e-12));
        // Fitted values: the centre plus the scores times the Y loadings.
        arma::mat yhat = m.xScores.cols(0, 1) * m.yLoadings.rows(0, 1);
        // Adding the centre alone is enough under each pretreatment tried, so yLoadings must
        // already carry the units of Y.
        yhat.each_row() += m.yCent;
        EXPECT_TRUE(arma::approx_equal(m.YPredicted.slice(1), yhat, "reldiff", 1e-10));
        // Sums of squares per response add up.
        EXPECT_TRUE(arma::approx_equal(m.SST, m.SSR + m.SSE, "reldiff", 1e-9));
        EXPECT_TRUE(arma::approx_equal(m.R2, 1.0 - m.SSE / m.SST, "reldiff", 1e-12));
        // The coefficients for pretreated data are 6 responses by 5 variables, without the
        // intercept column that the raw-unit ones have.
        EXPECT_EQ(m.regcoef_pretreat.n_rows, 6u);
        EXPECT_EQ(m.regcoef_pretreat.n_cols, 5u);
        EXPECT_EQ(m.tpScores.n_slices, 4u);
        EXPECT_EQ(m.tpLoadings.n_rows, 5u);
        EXPECT_EQ(m.SR.n_rows, 4u);
        EXPECT_EQ(m.VIP.n_rows, 4u);
        // A plain fit without cross-validation leaves these members empty.
        EXPECT_TRUE(m.QResidualLimits.is_empty() && m.StandardError.is_empty() && m.PredictionDiagnostics.is_empty()
                    && m.RegressionCoefficients.is_empty() && m.fTestResiduals.is_empty());
    }
}

// T2 limits from R's F quantiles qf(level, a, n - a); ellipse from the
// two-component limits. Without the switch the factor is Hotelling's
// a (n - 1) / (n - a): the olive oils have more samples than variables, and
// the rank bound r, which only scales the score scales, made the limits
// 4/15 of it.
TEST(PLS2Fit, HotellingLimitsFollowTheFQuantiles)
{
    const OliveOil o;
    // Rows are the levels, columns the component counts 1 to 4.
    const arma::mat fq = loadOlive("fq_n16.txt");   // 6 x 4
    const double n = 16.0, r = 4.0;                 // min(16, 5) - 1, mean-centred
    for (bool sw : {true, false}) {
        SwitchGuard g(gUsing_Unscrambler_HotellingT2Limits, sw);
        PLS2_NoCV m;
        ASSERT_EQ(fit(o.X, o.Y, m, 4), VLT::Success);
        for (int a = 1; a <= 4; ++a) {
            // For n = 16 and a = 2 the factor is 2 * 255 / (16 * 14) = 2.277 with the switch and 2
            // * 15 / 14 = 2.143 without. The two differ by (n + 1) / n, here 17 / 16, at every a.
            const double f = sw ? a * (n * n - 1) / (n * (n - a)) : a * (n - 1) / (n - a);
            EXPECT_TRUE(arma::approx_equal(m.HotellingT2Limits.col(a - 1), f * fq.col(a - 1), "reldiff", 1e-6));
        }
        const arma::vec var = arma::var(m.xScores, 0, 0).t();
        // The score scales are sqrt(r var(t)), so r has to be divided out again wherever a limit
        // is turned into an axis length.
        EXPECT_TRUE(arma::approx_equal(m.vEigVal, arma::sqrt(var * r), "reldiff", 1e-12));
        // An outer product: one row per level, one column per component, each entry the half axis
        // sqrt(limit * var(t)).
        EXPECT_TRUE(arma::approx_equal(m.HotellingT2Ellipse, arma::sqrt(m.HotellingT2Limits.col(1)) * arma::sqrt(var.t()),
                                       "reldiff", 1e-12));
        // T2 = sum of t^2 / var(t), independent of r.
        arma::mat z = arma::square(m.xScores);
        z.each_row() /= var.t();
        // The running sum goes along each row, so column a holds T2 over the first a + 1
        // components.
        EXPECT_TRUE(arma::approx_equal(m.HotellingT2, arma::cumsum(z, 1), "reldiff", 1e-10));
    }
    // One component: the ellipse takes the two-component limits with n - 2 degrees of freedom.
    SwitchGuard g(gUsing_Unscrambler_HotellingT2Limits, true);
    PLS2_NoCV m1;
    ASSERT_EQ(fit(o.X, o.Y, m1, 1), VLT::Success);
    ASSERT_EQ(m1.HotellingT2Limits.n_cols, 1u);
    const double f2 = 2 * (n * n - 1) / (n * (n - 2));
    // Dividing by r undoes the factor inside vEigVal, which leaves sqrt(limit * var(t)) as in the
    // loop above.
    EXPECT_TRUE(arma::approx_equal(m1.HotellingT2Ellipse.col(0),
                                   arma::sqrt(f2 * fq.col(1) / r) * m1.vEigVal(0), "reldiff", 1e-6));
}

// The leverage is the diagonal of the hat matrix of [1 T], with more
// variables than samples (gasoline) and with fewer (olive oil, where the rank
// bound is below n - 1 and must not scale the leverage past 1).
TEST(PLS2Fit, GasolineLeverageIsTheHatMatrixDiagonal)
{
    const arma::mat X = load("pls/gasoline_X.txt"), y = load("pls/gasoline_y.txt");
    PLS2_NoCV m;
    ASSERT_EQ(fit(X, y, m, 10), VLT::Success);
    auto expectHatDiagonal = [](const PLS2_NoCV& fitted, arma::uword components) {
        const arma::uword n = fitted.xScores.n_rows;
        for (arma::uword a = 1; a <= components; ++a) {
            // The column of ones stands for the mean taken out by centring; without it the
            // diagonal would miss 1 / n per sample.
            const arma::mat Z = arma::join_rows(arma::ones(n, 1), fitted.xScores.cols(0, a - 1));
            const arma::vec h = arma::diagvec(Z * arma::solve(Z.t() * Z, Z.t()));
            EXPECT_TRUE(arma::approx_equal(fitted.SampleLeverage.col(a - 1), h, "reldiff", 1e-6)) << a;
        }
        EXPECT_LE(fitted.SampleLeverage.max(), 1.0);
        // Studentizing divides by sqrt(1 - leverage), so a leverage of 1 or more would give an
        // infinite or undefined value here.
        EXPECT_TRUE(fitted.StudentizedResiduals.is_finite());
    };
    expectHatDiagonal(m, 10);
    const OliveOil o;
    PLS2_NoCV oil;
    ASSERT_EQ(fit(o.X, o.Y, oil, 4), VLT::Success);
    expectHatDiagonal(oil, 4);
    SwitchGuard g(gUsing_Unscrambler_HotellingT2Limits, true);
    const arma::mat fq = loadOlive("fq_n60.txt");
    const double n = 60.0;
    for (int a = 1; a <= 10; ++a)
        EXPECT_TRUE(arma::approx_equal(m.HotellingT2Limits.col(a - 1),
                                       a * (n * n - 1) / (n * (n - a)) * fq.col(a - 1), "reldiff", 1e-6));
    // Studentized residuals from their definition.
    const arma::vec e = m.yResiduals.slice(3);
    // All three operands mean three components: yResiduals starts at zero components, so its slice
    // 3 matches column 2 of the leverage. The standard deviation divides by n, not n - 1.
    const arma::vec st = (e - arma::mean(e)) / arma::stddev(e, 1) / arma::sqrt(1.0 - m.SampleLeverage.col(2));
    EXPECT_TRUE(arma::approx_equal(arma::vec(m.StudentizedResiduals.slice(2)), st, "reldiff", 1e-10));
}

TEST(PLS2Fit, ResidualTablesAndSwitch)
{
    const OliveOil o;
    for (bool keep : {false, true}) {
        SwitchGuard g(gCalculate_x_residual, keep);
        PLS2_NoCV m;
        ASSERT_EQ(fit(o.X, o.Y, m, 3, VLT::CDataPretreat::Scale_Std), VLT::Success);
        // Four tables for a three-component fit, since the one before any component counts too.
        // The summaries checked below must be filled whether or not the full tables are kept.
        EXPECT_EQ(m.xResiduals.n_elem, keep ? 4u : 0u);
        ASSERT_EQ(m.xVariableResiduals.n_rows, 4u);
        // After k components: X_pretreat - T P' over the first k.
        const arma::mat E2 = m.X_pretreat - m.xScores.cols(0, 1) * m.xLoadings.rows(0, 1);
        // The summaries are means of squares: over 16 samples per variable, over 5 variables per
        // sample, and over all 80 cells for the total. The Q residual is the plain sum, hence the
        // factor 5 below.
        EXPECT_TRUE(arma::approx_equal(m.xVariableResiduals.row(2), arma::sum(arma::square(E2), 0) / 16.0,
                                       "reldiff", 1e-10));
        EXPECT_TRUE(arma::approx_equal(m.xSampleResiduals.col(2), arma::sum(arma::square(E2), 1) / 5.0,
                                       "reldiff", 1e-10));
        EXPECT_NEAR(m.xTotalResiduals(2), arma::accu(arma::square(E2)) / 80.0, 1e-12);
        EXPECT_TRUE(arma::approx_equal(m.xSample_Q_Residuals, m.xSampleResiduals * 5.0, "reldiff", 1e-14));
        if (keep) {
            EXPECT_TRUE(arma::approx_equal(m.xResiduals(2), E2, "absdiff", 1e-10));
        }
        const arma::mat F2 = m.y_pretreat - m.xScores.cols(0, 1) * m.yLoadings.rows(0, 1);
        EXPECT_TRUE(arma::approx_equal(m.yResiduals.slice(2), F2, "absdiff", 1e-10));
        EXPECT_TRUE(arma::approx_equal(m.ySampleResiduals.col(2), arma::sum(arma::square(F2), 1) / 6.0,
                                       "reldiff", 1e-10));
        EXPECT_NEAR(m.explained_X_TotalVariance(0), 0.0, 0.0);
        EXPECT_NEAR(m.explained_X_TotalVariance(2),
                    100.0 * (m.xTotalResiduals(0) - m.xTotalResiduals(2)) / m.xTotalResiduals(0), 1e-10);
        // Sample distance: unit-length columns of the root mean squares.
        EXPECT_NEAR(arma::norm(m.xDModX.col(2)), 1.0, 1e-12);
        EXPECT_NEAR(arma::norm(m.yDModY.col(1)), 1.0, 1e-12);
        // Explained Y variance in percent is R2Y in percent.
        EXPECT_NEAR(m.explained_Y_TotalVariance(3), 100.0 * m.R2Y(2), 1e-9);
        // Unlike the residual tables, this one has no row for zero components: row 1 already sums
        // the squared weights of two components.
        EXPECT_TRUE(arma::approx_equal(m.VariableLeverage.row(1),
                                       arma::sum(arma::square(m.LoadingWeights.rows(0, 1)), 0), "reldiff", 1e-12));
    }
}

// Weights enter the model, but coefficients, predictions and sums come out
// in the units of the caller's X and Y.
TEST(PLS2Fit, WeightedFitPredictsInCallerUnits)
{
    const OliveOil o;
    const arma::rowvec xw = {0.5, 2.0, 1.0, 3.0, 0.25};
    const arma::rowvec yw = {2.0, 0.5, 1.0, 4.0, 1.5, 0.1};
    PLS2_NoCV w, ref;
    ASSERT_EQ(VLT::PLS2::pls(o.X, o.Y, xw, yw, w, 3, kMean, kNoScale, VLT::PLS2::PLS_NIPALS), VLT::Success);
    arma::mat Xw = o.X, Yw = o.Y;
    // Weighting the data by hand and fitting with unit weights must give the same model. Its
    // predictions are in weighted units, so they are divided by yw before the comparison; a
    // response weighted 0.5 is doubled back.
    Xw.each_row() %= xw;
    Yw.each_row() %= yw;
    ASSERT_EQ(fit(Xw, Yw, ref, 3), VLT::Success);
    for (arma::uword a = 0; a < 3; ++a) {
        arma::mat expected = ref.YPredicted.slice(a);
        expected.each_row() /= yw;
        EXPECT_TRUE(arma::approx_equal(w.YPredicted.slice(a), expected, "reldiff", 1e-9));
        EXPECT_TRUE(arma::approx_equal(w.YPredictedError.slice(a), o.Y - expected, "absdiff", 1e-9));
    }
    EXPECT_TRUE(arma::approx_equal(w.xWeights, arma::mat(xw), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(w.yWeights, arma::mat(yw), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(w.SST, w.SSR + w.SSE, "reldiff", 1e-9));
    arma::mat yc = o.Y;
    yc.each_row() -= arma::mean(o.Y, 0);
    // The total sum of squares is taken about the mean of the unweighted Y, so yw must not show in
    // it.
    EXPECT_TRUE(arma::approx_equal(w.SST, arma::sum(arma::square(yc), 0), "reldiff", 1e-10));
    // Prediction of new samples from the raw coefficients agrees.
    arma::mat pred;
    ASSERT_EQ(VLT::PLS2::plsval(w, o.X.rows(0, 3), 3, pred), VLT::Success);
    // plsval takes a component count, while slices are indexed from zero: count 3 belongs to slice
    // 2.
    EXPECT_TRUE(arma::approx_equal(pred, w.YPredicted.slice(2).rows(0, 3), "reldiff", 1e-10));
}

TEST(PLS2Fit, CentringOtherThanMeanStoresTheSubtractedCentre)
{
    const OliveOil o;
    PLS2_NoCV med, none;
    ASSERT_EQ(fit(o.X, o.Y, med, 2, kNoScale, VLT::CDataPretreat::Center_Median), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(med.xCent, arma::median(o.X, 0), "absdiff", 1e-12));
    ASSERT_EQ(fit(o.X, o.Y, none, 2, kNoScale, VLT::CDataPretreat::Center_None), VLT::Success);
    // Without centring the stored centre is a row of zeros, not an empty matrix.
    EXPECT_TRUE(arma::approx_equal(none.xCent, arma::zeros(1, 5), "absdiff", 0.0));
    // r = min(n, p) without mean centring.
    EXPECT_TRUE(arma::approx_equal(none.vEigVal, arma::sqrt(arma::var(none.xScores, 0, 0).t() * 5.0), "reldiff", 1e-12));
    arma::mat pred;
    ASSERT_EQ(VLT::PLS2::plsval(med, o.X, 2, pred), VLT::Success);
    // Prediction has to use the stored median centre; a mean used in its place would shift the
    // fitted values.
    EXPECT_TRUE(arma::approx_equal(pred, med.YPredicted.slice(1), "reldiff", 1e-10));
}

TEST(PLS2Fit, RefusesInputsThatDoNotFit)
{
    const OliveOil o;
    arma::mat constY = o.Y;
    constY.col(0).fill(3.0);
    struct Case { arma::mat X, Y; arma::rowvec xw, yw; int ncomp; };
    const Case cases[] = {
        {o.X.rows(0, 1), o.Y.rows(0, 1), o.xOnes(), o.yOnes(), 1},            // two samples
        {o.X.cols(0, 0), o.Y, arma::ones<arma::rowvec>(1), o.yOnes(), 1},     // one variable
        {o.X, o.Y, arma::ones<arma::rowvec>(4), o.yOnes(), 2},                // x weights of wrong length
        {o.X, o.Y, o.xOnes(), arma::ones<arma::rowvec>(5), 2},                // y weights of wrong length
        {o.X, o.Y.rows(0, 14), o.xOnes(), o.yOnes(), 2},                      // rows differ
        {o.X, arma::mat(16, 0), o.xOnes(), arma::rowvec(), 2},                // no response
        {o.X, o.Y, o.xOnes(), o.yOnes(), 0},                                  // no component
        {o.X, constY, o.xOnes(), o.yOnes(), 2},                               // constant first response
    };
    for (const Case& c : cases) {
        PLS2_NoCV m;
        // The record is dirtied before the call, so the check afterwards shows that a refusal
        // resets it and does not merely leave it untouched.
        m.MaxPC = 7;
        m.xScores.ones(2, 2);
        EXPECT_EQ(VLT::PLS2::pls(c.X, c.Y, c.xw, c.yw, m, c.ncomp, kMean, kNoScale, VLT::PLS2::PLS_NIPALS),
                  VLT::BadInput);
        EXPECT_TRUE(isDefault(m));
    }
    // The count is cut to min(n - 1, p - 1).
    PLS2_NoCV m;
    // With 16 samples and 5 variables the bound is min(15, 4) = 4, so asking for 10 succeeds with
    // 4 components. Callers must read MaxPC rather than trust the count they passed.
    ASSERT_EQ(fit(o.X, o.Y, m, 10), VLT::Success);
    EXPECT_EQ(m.MaxPC, 4);
    EXPECT_EQ(m.YPredicted.n_slices, 4u);
    EXPECT_EQ(m.HotellingT2Limits.n_cols, 4u);
}

TEST(PLS2Fit, PlsvalChecksItsInputs)
{
    const OliveOil o;
    PLS2_NoCV m;
    ASSERT_EQ(fit(o.X, o.Y, m, 2), VLT::Success);
    arma::mat pred;
    double rmse = 0.0;
    // The model holds two components, so a request for three is refused, not cut down as it is in
    // the fit.
    EXPECT_EQ(VLT::PLS2::plsval(m, o.X, 3, pred), VLT::BadInput);
    EXPECT_TRUE(pred.is_empty());
    EXPECT_EQ(VLT::PLS2::plsval(m, o.X.cols(0, 3), 1, pred), VLT::BadInput);
    // A reference of one column fits only a one-response model.
    EXPECT_EQ(VLT::PLS2::plsval(m, o.X, o.Y.col(0), 1, pred, rmse), VLT::BadInput);
    // A refused call overwrites the caller's value with -1, which no real root mean square error
    // can equal.
    EXPECT_EQ(rmse, -1.0);
    PLS2_NoCV one;
    ASSERT_EQ(fit(o.X, o.Y.col(2), one, 2), VLT::Success);
    ASSERT_EQ(VLT::PLS2::plsval(one, o.X, o.Y.col(2), 2, pred, rmse), VLT::Success);
    EXPECT_NEAR(rmse, std::sqrt(arma::mean(arma::square(arma::vec(o.Y.col(2) - one.YPredicted.slice(1))))), 1e-10);
}

TEST(PLS2Records, DefaultRecordsAreEmptyAndCopiesEqual)
{
    const VLT::PLS2::PLS2_Model model;
    EXPECT_EQ(model.MaxPC, 0);
    EXPECT_EQ(model.KFold, 0);
    EXPECT_TRUE(model.cvIndex.is_empty() && model.xScores.is_empty() && model.YPredicted.is_empty()
                && model.xResiduals.n_elem == 0 && model.optLV.is_empty() && model.tpScores.is_empty());
    const VLT::PLS2::PLS2_Prediction pred;
    EXPECT_EQ(pred.nPC, 0);
    EXPECT_TRUE(pred.xScores.is_empty() && pred.YPredicted.is_empty());
    const VLT::PLS2::PLS2_LDA lda;
    EXPECT_EQ(lda.StartSample, 0);
    EXPECT_TRUE(lda.yUnique.is_empty() && lda.regcoef_lda_origin.is_empty());

    const OliveOil o;
    PLS2_NoCV m;
    ASSERT_EQ(fit(o.X, o.Y, m, 3), VLT::Success);
    const PLS2_NoCV copy = m;
    // Zero tolerance: a copied record must hold the same values bit for bit, cubes included.
    EXPECT_TRUE(arma::approx_equal(copy.tpScores, m.tpScores, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(copy.tpLoadings, m.tpLoadings, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(copy.regcoef_original_all, m.regcoef_original_all, "absdiff", 0.0));
    EXPECT_EQ(copy.MaxPC, m.MaxPC);
}
