/*
 * Fits two-class PLS models with plslda and checks the record they fill, then applies the
 * coefficients through plsldaval. The fits run on the Mayonnaise data or a ten-sample subset of
 * it, and the results are held against stored reference tables, against recomputed values or
 * against a second fit. Rates are step functions of the fitted values, so they are compared once
 * no value lies within rounding of the cut, or with an allowance for those that do. Rejected input
 * must leave an empty record, even where the record was filled before.
 */
#include "ClassDecisions.h"
#include "PlsdaTestData.h"

#include "core/VeltraneDLL.h"
#include "pls/PLSDAFit.h"

using namespace plsdatest;
using plstest::columnsClose;

namespace {

const auto kMean = VLT::CDataPretreat::Center_Mean;
const auto kNoScale = VLT::CDataPretreat::Scale_None;

// An empty w stands for unit weights, one per column of X. Centring, no scaling and NIPALS are
// fixed here, so the tests differ by data, weights and component count alone.
VLT::Result fit(const arma::mat& X, const arma::mat& y, VLT::PLS1::PLS1_LDA_NoCV& m, int ncomp,
                const arma::rowvec& w = arma::rowvec())
{
    return VLT::PLS1::plslda(X, y, w.is_empty() ? arma::ones<arma::rowvec>(X.n_cols) : w, m, ncomp, kMean,
                             kNoScale, 0, VLT::PLS1::PLS_NIPALS);
}

// Members that stay empty even after a successful fit, so the check serves both a filled record
// and a default one.
bool unfilledAreEmpty(const VLT::PLS1::PLS1_LDA_NoCV& m)
{
    return m.QResidualLimits.is_empty() && m.BetaCoefficientsWeighted.is_empty()
        && m.BetaCoefficientsRaw.is_empty() && m.XCorrelationLoadings.is_empty()
        && m.YCorrelationLoadings.is_empty() && m.SquareSums.is_empty() && m.Rotation.is_empty()
        && m.fTestResiduals.is_empty() && m.StandardError.is_empty() && m.PredictionDiagnostics.is_empty()
        && m.critical_F_Test.is_empty() && m.RegressionCoefficients.is_empty();
}

// Adds members that a successful fit does fill, which exposes values left over from an earlier
// call.
bool isDefault(const VLT::PLS1::PLS1_LDA_NoCV& m)
{
    return m.MaxPC == 0 && m.xCent.is_empty() && m.xScores.is_empty() && m.YPredicted.is_empty()
        && m.xResiduals.n_elem == 0 && m.regcoef_lda_origin.is_empty() && m.error.is_empty()
        && m.AUC.is_empty() && m.yreal.is_empty() && unfilledAreEmpty(m);
}

} // namespace

// Reference: R pls::plsr(method = "oscorespls") on the codes, mean-centred X.
TEST(PLSDAFit, MayonnaiseAgreesWithReferenceAndCountsClasses)
{
    const Mayonnaise d;
    VLT::PLS1::PLS1_LDA_NoCV m;
    ASSERT_EQ(fit(d.X, d.y, m, 10), VLT::Success);
    ASSERT_EQ(m.MaxPC, 10);
    const arma::uword n = d.X.n_rows, p = d.X.n_cols;

    EXPECT_TRUE(columnsClose(m.xScores, load("ref_scores.txt"), 1e-8));
    // Wstar holds one row per component, while the reference table has one column per component.
    EXPECT_TRUE(columnsClose(m.Wstar.t(), load("ref_wstar.txt"), 1e-8));
    const arma::mat fitted = load("ref_fitted.txt");
    EXPECT_TRUE(columnsClose(slices(m.YPredicted), fitted, 1e-8));
    // The product repeats the single y column ten times, so the expected error is observed minus
    // fitted for each component count.
    EXPECT_TRUE(columnsClose(slices(m.YPredictedError), d.y * arma::ones(1, 10) - fitted, 1e-8));
    // The counts below are the reference's where no fitted value comes that near the cut.
    ASSERT_TRUE(decisions::clearOfTheCut(fitted, 0.0, 1e-8 * arma::abs(fitted).max()));

    // The expected rates are counted from the reference values, not from the record's own fit, so
    // both the cut at 0 and the counting are tested.
    for (arma::uword a = 0; a < 10; ++a) {
        const Counts c = countRates(fitted.col(a), d.y, 0.0);
        EXPECT_NEAR(m.error(a), c.error, 1e-6) << a;
        EXPECT_NEAR(m.sensitivity(a), c.sensitivity, 1e-6) << a;
        EXPECT_NEAR(m.specificity(a), c.specificity, 1e-6) << a;
    }
    EXPECT_GT(m.AUC(9), 0.95);
    // Shapes and the fields a fit leaves empty.
    EXPECT_EQ(m.regcoef_lda_origin.n_rows, 10u);
    // One coefficient per variable, then the intercept in the last column.
    EXPECT_EQ(m.regcoef_lda_origin.n_cols, p + 1);
    // Row 0 of scale_para repeats the centres and row 1 the scales. The tolerance 0.0 asks for
    // equal values, not close ones.
    EXPECT_TRUE(arma::approx_equal(m.xCent, m.scale_para.row(0), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(m.xScale, m.scale_para.row(1), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(m.yreal, d.y, "absdiff", 0.0));
    // Slice 0 is the state before any component, hence 11 for ten components.
    EXPECT_EQ(m.yResiduals.n_slices, 11u);
    EXPECT_EQ(m.xSampleResiduals.n_cols, 11u);
    EXPECT_EQ(m.VIP.n_rows, 10u);
    EXPECT_EQ(m.SR.n_cols, p);
    EXPECT_EQ(m.tpScores.n_rows, n);
    // With one y column, the total over y and the value per y variable are the same number.
    EXPECT_TRUE(arma::approx_equal(m.yTotalResiduals, m.yVariableResiduals, "absdiff", 0.0));
    EXPECT_TRUE(unfilledAreEmpty(m));
}

// Codes 1/2 are decided against 1.5, with the class coded 2 positive: the
// same decisions as -1/+1 and fitted values on the 1/2 scale.
TEST(PLSDAFit, CodesOneAndTwoDecideLikeMinusOneAndPlusOne)
{
    const Mayonnaise d;
    VLT::PLS1::PLS1_LDA_NoCV pm, ot;
    ASSERT_EQ(fit(d.X, d.y, pm, 6), VLT::Success);
    // (y + 3) / 2 maps -1 to 1 and +1 to 2.
    ASSERT_EQ(fit(d.X, (d.y + 3.0) / 2.0, ot, 6), VLT::Success);
    const arma::mat pred = slices(pm.YPredicted);
    // The fitted values follow the same map as the codes: a value of 0, on the cut of the first
    // coding, becomes 1.5, the cut of the second.
    EXPECT_TRUE(columnsClose(slices(ot.YPredicted), (pred + 3.0) / 2.0, 1e-10));
    // The codings are fitted apart and agree to rounding: a sample may be
    // decided differently only where its fit lies within that of the cut.
    const arma::vec near = decisions::nearTheCut(pred, 0.0, 1e-10 * arma::abs(pred + 3.0).max());
    // Each rate has its own denominator: one sample decided differently moves the error by 1/n,
    // but the sensitivity by 1/pos or the specificity by 1/(n - pos).
    const double n = static_cast<double>(d.y.n_rows), pos = arma::accu(d.y > 0.0);
    EXPECT_TRUE(decisions::ratesAgreeOffTheBoundary(ot.error, pm.error, near, n));
    EXPECT_TRUE(decisions::ratesAgreeOffTheBoundary(ot.sensitivity, pm.sensitivity, near, pos));
    EXPECT_TRUE(decisions::ratesAgreeOffTheBoundary(ot.specificity, pm.specificity, near, n - pos));
    // Shifting and halving the fitted values keeps their order and relative spacing, so the area
    // needs no allowance for samples near the cut.
    EXPECT_TRUE(arma::approx_equal(ot.AUC, pm.AUC, "absdiff", 1e-12));
}

// The coefficients apply to the samples as measured, weights included.
TEST(PLSDAFit, CoefficientsReproduceFittedValuesWithWeights)
{
    const Mayonnaise d;
    // The weights rise evenly from 0.5 to 1.5. With unit weights, coefficients that left the
    // weighting out would still pass.
    const arma::rowvec w = 0.5 + arma::linspace<arma::rowvec>(0.0, 1.0, d.X.n_cols);
    VLT::PLS1::PLS1_LDA_NoCV m;
    ASSERT_EQ(fit(d.X, d.y, m, 5, w), VLT::Success);
    // The transpose gives variables by components, so X * C yields one column of predictions per
    // component count.
    const arma::mat C = m.regcoef_lda_origin.cols(0, d.X.n_cols - 1).t();
    arma::mat yhat = d.X * C;
    // Adds the intercept of each component count to its own column; without it the predictions
    // would stay off by a constant.
    yhat.each_row() += m.regcoef_lda_origin.col(d.X.n_cols).t();
    EXPECT_TRUE(columnsClose(slices(m.YPredicted), yhat, 1e-10));
    EXPECT_TRUE(arma::approx_equal(m.xWeights, w, "absdiff", 0.0));
}

TEST(PLSDAFit, InputsThatDoNotFitLeaveADefaultRecord)
{
    const Mayonnaise d;
    // Five samples of each class.
    const arma::uvec rows = arma::join_cols(arma::uvec(arma::find(d.y < 0)).head(5),
                                            arma::uvec(arma::find(d.y > 0)).head(5));
    const arma::mat X = d.X.rows(rows), y = d.y.rows(rows);
    const arma::rowvec w = arma::ones<arma::rowvec>(X.n_cols);
    struct Case { const char* name; arma::mat X, y; arma::rowvec w; int ncomp; };
    // Each case breaks one condition and keeps the rest consistent: the one-column X, for
    // instance, comes with a single weight.
    const Case cases[] = {
        {"no rows", arma::mat(0, X.n_cols), arma::mat(0, 1), w, 2},
        {"one column", X.cols(0, 0), y, arma::ones<arma::rowvec>(1), 2},
        {"weights length", X, y, arma::ones<arma::rowvec>(5), 2},
        {"y rows", X, y.rows(0, 4), w, 2},
        {"y two columns", X, arma::join_rows(y, y), w, 2},
        {"no component", X, y, w, 0},
    };
    for (const Case& c : cases) {
        VLT::PLS1::PLS1_LDA_NoCV m;
        // A value set beforehand shows that the call resets the record and does not merely return
        // early.
        m.MaxPC = 7;
        EXPECT_EQ(VLT::PLS1::plslda(c.X, c.y, c.w, m, c.ncomp, kMean, kNoScale, 0, VLT::PLS1::PLS_NIPALS),
                  VLT::BadInput) << c.name;
        EXPECT_TRUE(isDefault(m)) << c.name;
    }
    // More components than the samples allow: n - 1 are fitted.
    VLT::PLS1::PLS1_LDA_NoCV m;
    // Ten centred rows have rank 9 at most, so the request for 20 is cut to 9 and still succeeds.
    ASSERT_EQ(fit(X, y, m, 20), VLT::Success);
    EXPECT_EQ(m.MaxPC, 9);
    EXPECT_EQ(m.error.n_elem, 9u);
    // A single sample cannot carry a component.
    EXPECT_EQ(fit(X.rows(0, 0), y.rows(0, 0), m, 2), VLT::Failed);
    // The record still held the nine-component fit, so a failure must clear it too.
    EXPECT_TRUE(isDefault(m));
}

TEST(PLSDAFit, ResidualSwitchOnlyDecidesOnTheResidualMatrices)
{
    const Mayonnaise d;
    VLT::PLS1::PLS1_LDA_NoCV on, off;
    {
        // The braces end this guard's life before the next one sets the same global.
        GlobalGuard<bool> g(gCalculate_x_residual, true);
        ASSERT_EQ(fit(d.X, d.y, on, 3), VLT::Success);
    }
    {
        GlobalGuard<bool> g(gCalculate_x_residual, false);
        ASSERT_EQ(fit(d.X, d.y, off, 3), VLT::Success);
    }
    // Three components give four matrices, counting the one before any component.
    EXPECT_EQ(on.xResiduals.n_elem, 4u);
    EXPECT_EQ(off.xResiduals.n_elem, 0u);
    // The summed residuals must come out the same whether or not the matrices are kept.
    EXPECT_TRUE(arma::approx_equal(on.xVariableResiduals, off.xVariableResiduals, "reldiff", 1e-12));
}

// Discriminant values of plsldaval: the last component count, on the
// samples as measured.
TEST(PLSDAFit, PlsldavalGivesTheLastFittedSliceAndCountsErrors)
{
    const Mayonnaise d;
    const arma::rowvec w = 0.5 + arma::linspace<arma::rowvec>(0.0, 1.0, d.X.n_cols);
    VLT::PLS1::PLS1_LDA_NoCV m;
    ASSERT_EQ(fit(d.X, d.y, m, 4, w), VLT::Success);
    arma::mat f;
    double err = 0;
    ASSERT_EQ(VLT::PLS1::plsldaval(m, d.X, d.y, f, err), VLT::Success);
    // Slice 3 belongs to the fourth and last component count.
    const arma::vec last = m.YPredicted.slice(3);
    EXPECT_TRUE(columnsClose(f, last, 1e-10));
    // From the coefficients, not the fit: the same count where no value comes that near the cut.
    ASSERT_TRUE(decisions::clearOfTheCut(last, 0.0, 1e-10 * arma::abs(last).max()));
    EXPECT_NEAR(err, countRates(last, d.y, 0.0).error, 1e-7);
    arma::mat g;
    // The overload without y must give exactly the same values.
    ASSERT_EQ(VLT::PLS1::plsldaval(m, d.X, g), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(f, g, "absdiff", 0.0));

    // A hand-made record: f = x0 - x1.
    VLT::PLS1::PLS1_LDA_NoCV h;
    // The 1 x 2 loadings match one component and two variables. They are all zero, so f rests on
    // the coefficients 1 and -1 and the intercept 0.
    h.xLoadings.zeros(1, 2);
    h.regcoef_lda_origin = arma::mat{{1.0, -1.0, 0.0}};
    const arma::mat X4 = {{2, 1}, {3, 1}, {1, 2}, {1, 1}};   // f = 1, 2, -1, 0
    const arma::vec right = {1, 1, -1, 1};
    struct Case { arma::mat X; arma::vec y; double err; };
    // The error is a share of the samples. The fourth one, with f = 0, adds 1/4 under either
    // label; with the labels negated the other three are wrong as well, giving 4/4.
    const Case cases[] = {
        {X4.rows(0, 2), right.head(3), 0.0},
        {X4.rows(0, 2), -right.head(3), 1.0},
        {X4, right, 0.25},                 // f = 0 is wrong for either label
        {X4, -right, 1.0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(VLT::PLS1::plsldaval(h, c.X, c.y, f, err), VLT::Success);
        EXPECT_DOUBLE_EQ(err, c.err);
    }
    // Samples that do not fit the record.
    f = arma::ones(2, 1);
    // f holds two values from the line above, so an empty f afterwards proves it was cleared; err
    // becomes -1, which no real share can be.
    EXPECT_EQ(VLT::PLS1::plsldaval(h, X4.cols(0, 0), right, f, err), VLT::BadInput);
    EXPECT_TRUE(f.is_empty());
    EXPECT_EQ(err, -1.0);
    EXPECT_EQ(VLT::PLS1::plsldaval(h, arma::ones(4, 3), right, f, err), VLT::BadInput);
    EXPECT_EQ(VLT::PLS1::plsldaval(h, X4, arma::ones(4, 2), f, err), VLT::BadInput);
    f = arma::ones(2, 1);
    EXPECT_EQ(VLT::PLS1::plsldaval(h, X4.cols(0, 0), f), VLT::BadInput);
    // Unlike the form that takes y, this one leaves f as it was on bad input.
    EXPECT_EQ(f.n_elem, 2u);
}
