/*
 * Checks the single-response PLS fit and its prediction routine against stored reference tables,
 * against diagnostics recomputed from their formulas, and against hand-built data with awkward
 * shapes. A typical test fills a PLS1_NoCV record through the fit helper, then compares the
 * record's tables with values worked out independently from the same X and y. Two process-wide
 * switches, one for the T2 limit formula and one for keeping residual matrices, change what a fit
 * stores, so tests that depend on them set them through SwitchGuard. Later tests cover rejected
 * input, early ends of the component sequence, copying of the record, and running under pause and
 * stop flags.
 */
#include "PlsTestData.h"
#include "../core/StopWhenHeld.h"

#include "core/VeltraneDLL.h"
#include "pls/PLS1Decomposition.h"
#include "pls/PLS1Fit.h"
#include "pls/PLS1Nipals.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

using namespace plstest;
using VLT::CDataPretreat::CenterMethod;
using VLT::CDataPretreat::ScaleMethod;

namespace {

const CenterMethod kMean = VLT::CDataPretreat::Center_Mean;
const ScaleMethod kNoScale = VLT::CDataPretreat::Scale_None;

// Unit weights for the variables and the response keep weighting out of the comparison, leaving
// centring, scaling and the component count as the things a test varies. The result is returned
// rather than asserted here, so a caller can ASSERT on it and leave its own test.
VLT::Result fit(const arma::mat& X, const arma::mat& y, VLT::PLS1::PLS1_NoCV& m, int ncomp,
                CenterMethod c = kMean, ScaleMethod s = kNoScale)
{
    return VLT::PLS1::pls(X, y, arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(1), m, ncomp,
                          c, s, VLT::PLS1::PLS_NIPALS);
}

// Turns an n x 1 x A cube into an n x A matrix: vectorise runs through the slices in order, so
// slice a becomes column a. A 60 x 1 x 10 cube gives 60 x 10. The cube must have a single column,
// or the element counts would not match.
arma::mat slices(const arma::cube& c) { return arma::reshape(arma::vectorise(c), c.n_rows, c.n_slices); }

// Restores a global switch when the test ends.
struct SwitchGuard
{
    // Held by reference, so the switch must outlive the guard.
    std::atomic<bool>& sw;
    bool saved;
    // The old value is read in the initialiser list, before the body overwrites the switch;
    // reading it afterwards would save the new value.
    SwitchGuard(std::atomic<bool>& s, bool value) : sw(s), saved(s.load()) { sw = value; }
    // Runs at the end of the enclosing scope, also when an ASSERT leaves the test early, so a
    // failed test does not pass its setting on to the next one.
    ~SwitchGuard() { sw = saved; }
};

// The fields a fit leaves empty.
bool unfilledAreEmpty(const VLT::PLS1::PLS1_NoCV& m)
{
    // Holds both for a successful fit and for a default record, which is why isDefault reuses it.
    // If a fit starts to fill one of these fields, the field has to leave this list.
    return m.QResidualLimits.is_empty() && m.BetaCoefficientsWeighted.is_empty()
        && m.BetaCoefficientsRaw.is_empty() && m.XCorrelationLoadings.is_empty()
        && m.YCorrelationLoadings.is_empty() && m.SquareSums.is_empty() && m.Rotation.is_empty()
        && m.fTestResiduals.is_empty() && m.StandardError.is_empty()
        && m.MultipleCorrelationCalibration.is_empty() && m.PredictionDiagnostics.is_empty()
        && m.critical_F_Test.is_empty() && m.RegressionCoefficients.is_empty();
}

// Samples one or more fields from each group of results (settings, scores, predictions, residuals,
// coefficients, summary) rather than comparing the whole record. A new field that a failed fit
// must leave empty has to be added here to be covered.
bool isDefault(const VLT::PLS1::PLS1_NoCV& m)
{
    return m.MaxPC == 0 && m.CenterMethod == 0 && m.xCent.is_empty() && m.xScores.is_empty()
        && m.YPredicted.is_empty() && m.xResiduals.n_elem == 0 && m.regcoef_original.is_empty()
        && m.VIP.is_empty() && m.R2.is_empty() && unfilledAreEmpty(m);
}

} // namespace

// Reference: R pls::plsr(method = "oscorespls"), mean-centred X, 10 components.
TEST(PLS1Fit, GasolineAgreesWithReferenceImplementation)
{
    const Gasoline g;
    VLT::PLS1::PLS1_NoCV m;
    ASSERT_EQ(fit(g.X, g.y, m, 10), VLT::Success);
    ASSERT_EQ(m.MaxPC, 10);

    // Both tables hold one component count per row, so they are turned to put the coefficients of
    // one count in one column.
    EXPECT_TRUE(columnsClose(m.regcoef_original_all.t(), load("ref_coef.txt").t(), 1e-8));
    // Row 9 is the ten-component model. The tolerance is zero because the single-model
    // coefficients must be the very numbers of the last row, not a second calculation.
    EXPECT_TRUE(arma::approx_equal(m.regcoef_original, m.regcoef_original_all.row(9), "absdiff", 0.0));
    EXPECT_TRUE(columnsClose(m.xScores, load("ref_scores.txt"), 1e-8));
    // The record keeps weights and loadings with components along rows, while the reference files
    // have them along columns, hence the transposes here and below.
    EXPECT_TRUE(columnsClose(m.LoadingWeights.t(), load("ref_weights.txt"), 1e-8));
    EXPECT_TRUE(columnsClose(m.xLoadings.t(), load("ref_loadings.txt"), 1e-8));
    EXPECT_TRUE(columnsClose(slices(m.YPredicted), load("ref_fitted.txt"), 1e-8));
    EXPECT_TRUE(columnsClose(m.yFitted, load("ref_fitted.txt").col(9), 1e-8));
    EXPECT_TRUE(columnsClose(m.VIP.t(), load("ref_vip.txt").t(), 1e-8));
    EXPECT_TRUE(arma::approx_equal(m.xCent, arma::mean(g.X, 0), "absdiff", 1e-15));
    EXPECT_TRUE(arma::approx_equal(m.xScale, arma::ones(1, 401), "absdiff", 0.0));
    EXPECT_NEAR(m.yCent(0), arma::mean(g.y.col(0)), 1e-12);
    EXPECT_TRUE(unfilledAreEmpty(m));
}

// Diagnostics recomputed from their definitions on the reference decomposition.
TEST(PLS1Fit, GasolineDiagnosticsFollowTheirDefinitions)
{
    // The stored limits in ref_t2limits_samples.txt belong to this setting of the switch; the
    // other setting is compared with ref_t2limits_dof.txt in a later test.
    SwitchGuard limits(gUsing_Unscrambler_HotellingT2Limits, true);
    const Gasoline g;
    VLT::PLS1::PLS1_NoCV m;
    ASSERT_EQ(fit(g.X, g.y, m, 10), VLT::Success);
    const arma::mat Tr = load("ref_scores.txt"), Pr = load("ref_loadings.txt"), Wr = load("ref_weights.txt");
    const arma::mat fitted = load("ref_fitted.txt");
    const arma::mat Xc = g.centredX();
    const arma::vec y = g.y.col(0);
    const double n = 60, p = 401;

    // T2 = sum of t^2 / var(t); leverage = diagonal of the hat matrix of [1, T].
    arma::mat T2(60, 10), lev(60, 10);
    // Index a stands for a model with a + 1 components, so cols(0, a) takes the scores up to and
    // including that component.
    for (arma::uword a = 0; a < 10; ++a) {
        arma::mat z = Tr.cols(0, a);
        // Only one factor is divided by the variance, so the product with the raw scores below
        // gives t^2 / var(t). A score of 3 with variance 4.5 adds 9 / 4.5 = 2 to T2.
        z.each_row() /= arma::var(z, 0, 0);
        T2.col(a) = arma::sum(z % Tr.cols(0, a), 1);
        // The column of ones stands for the fitted mean. As the scores are centred, it adds 1/n to
        // each sample's leverage, here 1/60 or about 0.0167.
        const arma::mat Z = arma::join_rows(arma::ones(60, 1), Tr.cols(0, a));
        lev.col(a) = arma::diagvec(Z * arma::inv(Z.t() * Z) * Z.t());
    }
    EXPECT_TRUE(columnsClose(m.HotellingT2, T2, 1e-8));
    EXPECT_TRUE(columnsClose(m.SampleLeverage, lev, 1e-7));   // 1/n is kept in single precision
    EXPECT_LE(m.SampleLeverage.max(), 1.0);
    EXPECT_TRUE(columnsClose(m.HotellingT2Limits, load("ref_t2limits_samples.txt"), 1e-6));
    // Ellipse semi-axis: sqrt(two-component limit * var(t_k)).
    const arma::mat L = load("ref_t2limits_samples.txt");
    // Column 1 holds the two-component limits. Multiplying that 6 x 1 column by the 1 x 10 row of
    // score variances gives the 6 x 10 table in one step, a row per limit and a column per
    // component.
    EXPECT_TRUE(columnsClose(m.HotellingT2Ellipse, arma::sqrt(L.col(1) * arma::var(Tr, 0, 0)), 1e-6));
    // Variable leverage accumulates: the entry for a + 1 components is the sum of the squared
    // weights of components 0 to a.
    EXPECT_TRUE(columnsClose(m.VariableLeverage.t(), arma::cumsum(arma::square(Wr), 1), 1e-8));

    // Residual tables against explicit residual matrices.
    for (arma::uword a = 0; a <= 10; ++a) {
        // Count 0 is the centred data before any component. It needs its own branch because
        // cols(0, a - 1) would wrap round to a huge unsigned index, and the explicit arma::mat
        // gives both branches the same type.
        const arma::mat E = a == 0 ? Xc : arma::mat(Xc - Tr.cols(0, a - 1) * Pr.cols(0, a - 1).t());
        const arma::vec r = a == 0 ? arma::vec(y - arma::mean(y)) : arma::vec(y - fitted.col(a - 1));
        // The total is a mean over all 60 x 401 = 24060 cells, not a sum, unlike the Q residuals
        // below, which are sums over a sample's variables.
        EXPECT_NEAR(m.xTotalResiduals(a), arma::accu(arma::square(E)) / (n * p), 1e-12) << a;
        EXPECT_TRUE(columnsClose(m.xVariableResiduals.row(a).t(), arma::mean(arma::square(E), 0).t(), 1e-8));
        EXPECT_TRUE(columnsClose(m.xSampleResiduals.col(a), arma::mean(arma::square(E), 1), 1e-8));
        EXPECT_TRUE(columnsClose(m.xSample_Q_Residuals.col(a), arma::sum(arma::square(E), 1), 1e-8));
        const arma::vec d = arma::sqrt(arma::mean(arma::square(E), 1));
        // DModX is scaled to unit length over the samples, so its values compare samples within
        // one component count and not between counts.
        EXPECT_TRUE(columnsClose(m.xDModX.col(a), d / arma::norm(d), 1e-8));
        EXPECT_TRUE(columnsClose(m.yResiduals.slice(a), r, 1e-8));
        EXPECT_NEAR(m.yVariableResiduals(a), arma::mean(arma::square(r)), 1e-10);
        EXPECT_NEAR(m.yTotalResiduals(a), arma::mean(arma::square(r)), 1e-10);
        EXPECT_TRUE(columnsClose(m.ySampleResiduals.col(a), arma::square(r), 1e-8));
        // These tables have no entry for zero components, so the model with a components sits at
        // index a - 1.
        if (a > 0) {
            const arma::vec h = lev.col(a - 1);
            // The second argument 1 makes stddev divide by n instead of n - 1. A centred residual
            // of 0.3 with deviation 0.2 and leverage 0.19 gives 0.3 / 0.2 / 0.9, about 1.67.
            const arma::vec s = (r - arma::mean(r)) / arma::stddev(r, 1) / arma::sqrt(1.0 - h);
            EXPECT_TRUE(columnsClose(m.StudentizedResiduals.slice(a - 1), s, 1e-6));
            EXPECT_NEAR(m.RMSE_Calibration(a - 1), std::sqrt(arma::mean(arma::square(r))), 1e-10);
            // Explained percentages are the kernel's fractions in percent.
            EXPECT_NEAR(m.explained_X_TotalVariance(a), 100.0 * m.R2X(a - 1), 1e-8);
            EXPECT_NEAR(m.explained_Y_TotalVariance(a), 100.0 * m.R2Y(a - 1), 1e-8);
        }
    }
    EXPECT_TRUE(m.StudentizedResiduals.is_finite());
    // With no components nothing is explained, so the first entry must be exactly zero. Counts run
    // along the rows in these four tables, but along the columns in the sample tables checked
    // next.
    for (const arma::mat* t : {&m.explained_X_TotalVariance, &m.explained_X_VariableVariance,
                               &m.explained_Y_TotalVariance, &m.explained_Y_VariableVariance})
        EXPECT_TRUE(arma::all(t->row(0) == 0.0));
    EXPECT_TRUE(arma::all(m.explained_X_SampleVariance.col(0) == 0.0));
    EXPECT_TRUE(arma::all(m.explained_Y_SampleVariance.col(0) == 0.0));

    // Fit summary.
    const arma::vec e = y - fitted.col(9);
    const double sst = arma::accu(arma::square(y - arma::mean(y)));
    // The tolerance is scaled by the sum of squares itself, so it stays a relative one whatever
    // the unit of y.
    EXPECT_NEAR(m.SST(0), sst, 1e-9 * sst);
    EXPECT_NEAR(m.SSE(0), arma::accu(arma::square(e)), 1e-7);
    // The split into explained and residual sums holds because the model includes the mean and its
    // residuals are orthogonal to the fitted values.
    EXPECT_NEAR(m.SST(0), m.SSR(0) + m.SSE(0), 1e-8 * sst);
    EXPECT_NEAR(m.R2(0), m.R2Y(9), 1e-10);
    EXPECT_NEAR(m.RMSEF(0), std::sqrt(arma::mean(arma::square(e))), 1e-10);
    EXPECT_TRUE(columnsClose(m.yFittedError, e, 1e-6));

    // Target projection along each regression vector.
    const arma::mat coef = load("ref_coef.txt");
    for (arma::uword a = 0; a < 10; ++a) {
        // Each row has 402 entries for 401 variables; head(401) drops the extra one so that b
        // matches the columns of Xc.
        const arma::vec b = coef.row(a).head(401).t();
        // Dividing by the norm makes the score a projection on a unit direction, so its size does
        // not depend on the length of the coefficient vector.
        const arma::vec t = Xc * b / arma::norm(b);
        EXPECT_TRUE(columnsClose(m.tpscores.col(a), t, 1e-8));
        // The loading is the least-squares slope of each centred variable on t, which is why it is
        // divided by t't.
        EXPECT_TRUE(columnsClose(m.tploadings.row(a).t(), Xc.t() * t / arma::dot(t, t), 1e-8));
    }
}

TEST(PLS1Fit, LimitFormulaSwitchChangesOnlyLimits)
{
    const Gasoline g;
    VLT::PLS1::PLS1_NoCV a, b;
    {
        // Each guard has its own block, so the first one has restored the switch before the second
        // one saves and sets it.
        SwitchGuard s(gUsing_Unscrambler_HotellingT2Limits, true);
        ASSERT_EQ(fit(g.X, g.y, a, 4), VLT::Success);
    }
    {
        SwitchGuard s(gUsing_Unscrambler_HotellingT2Limits, false);
        ASSERT_EQ(fit(g.X, g.y, b, 4), VLT::Success);
    }
    // The reference holds more counts than the four fitted here. The first four columns suffice
    // because the limit for a given count does not depend on how many components were asked for.
    EXPECT_TRUE(columnsClose(b.HotellingT2Limits, load("ref_t2limits_dof.txt").cols(0, 3), 1e-6));
    // dof = n - 1 here, so the factors differ by (n + 1) / n.
    EXPECT_TRUE(arma::approx_equal(a.HotellingT2Limits / b.HotellingT2Limits,
                                   arma::mat(6, 4, arma::fill::value(61.0 / 60.0)), "reldiff", 1e-6));
    // Zero tolerance: the switch may alter the limits, but not a single bit of the statistics they
    // are compared with.
    EXPECT_TRUE(arma::approx_equal(a.HotellingT2, b.HotellingT2, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.SampleLeverage, b.SampleLeverage, "absdiff", 0.0));
}

TEST(PLS1Fit, ResidualMatricesFollowTheSwitch)
{
    const Gasoline g;
    VLT::PLS1::PLS1_NoCV off, on;
    {
        SwitchGuard s(gCalculate_x_residual, false);
        ASSERT_EQ(fit(g.X, g.y, off, 3), VLT::Success);
    }
    {
        SwitchGuard s(gCalculate_x_residual, true);
        ASSERT_EQ(fit(g.X, g.y, on, 3), VLT::Success);
    }
    EXPECT_EQ(off.xResiduals.n_elem, 0u);
    // Three components give four matrices, as index 0 holds the centred X before the first
    // component.
    ASSERT_EQ(on.xResiduals.n_elem, 4u);
    const arma::mat Tr = load("ref_scores.txt"), Pr = load("ref_loadings.txt");
    EXPECT_TRUE(columnsClose(on.xResiduals(0), g.centredX(), 1e-12));
    EXPECT_TRUE(columnsClose(on.xResiduals(3), g.centredX() - Tr.cols(0, 2) * Pr.cols(0, 2).t(), 1e-7));
    // The summary tables must come out identical whether or not the matrices are stored, so
    // keeping them may not lead to a different calculation.
    EXPECT_TRUE(arma::approx_equal(on.xVariableResiduals, off.xVariableResiduals, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(on.xSampleResiduals, off.xSampleResiduals, "absdiff", 0.0));
}

// Weights: fitting X with variable weights w and y with weight k is the same
// decomposition as fitting X .* w and k y with unit weights; the coefficients
// must still predict the caller's own y from the caller's own X.
TEST(PLS1Fit, WeightsAreFoldedIntoTheCoefficients)
{
    arma::arma_rng::set_seed(5);
    const arma::mat X = arma::randn(25, 8);
    const arma::mat y = X * arma::randn(8, 1) + 0.1 * arma::randn(25, 1) + 3.0;
    // Uniform numbers plus 0.5 keep the weights between 0.5 and 1.5, so no variable is removed by
    // a weight near zero.
    const arma::rowvec w = arma::randu<arma::rowvec>(8) + 0.5;
    const double k = 2.5;

    for (const ScaleMethod s : {VLT::CDataPretreat::Scale_None, VLT::CDataPretreat::Scale_Std}) {
        VLT::PLS1::PLS1_NoCV weighted, plain;
        ASSERT_EQ(VLT::PLS1::pls(X, y, w, arma::rowvec{k}, weighted, 4, kMean, s, VLT::PLS1::PLS_NIPALS),
                  VLT::Success);
        arma::mat Xw = X;
        Xw.each_row() %= w;
        ASSERT_EQ(fit(Xw, k * y, plain, 4, kMean, s), VLT::Success);

        EXPECT_TRUE(columnsClose(weighted.xScores, plain.xScores, 1e-10));
        // The plain fit models k y, so its predictions are divided by k to return to the caller's
        // units: with k = 2.5 a fitted value of 10 stands for 4.
        EXPECT_TRUE(columnsClose(weighted.yFitted, plain.yFitted / k, 1e-10));
        EXPECT_TRUE(columnsClose(slices(weighted.YPredicted), slices(plain.YPredicted) / k, 1e-10));
        // R2 is a ratio and stays the same under scaling of y, while RMSEF carries y's unit and
        // has to be divided by k.
        EXPECT_NEAR(weighted.R2(0), plain.R2(0), 1e-12);
        EXPECT_NEAR(weighted.RMSEF(0), plain.RMSEF(0) / k, 1e-12);
        arma::mat pred;
        // The unweighted X goes in here, so the match below holds only if the stored coefficients
        // already contain w, the scaling and 1 / k.
        ASSERT_EQ(VLT::PLS1::plsval(weighted, X, 4, pred), VLT::Success);
        EXPECT_TRUE(columnsClose(pred, weighted.yFitted, 1e-12));
        // The model reproduces its own pretreated prediction in the caller's units.
        const arma::vec pre = (weighted.X_pretreat * weighted.regcoef_pretreat.row(3).t() + weighted.yCent(0)) / k;
        // The stored y centre is that of k y, so it is added before the division by k. Row 3 is
        // the four-component model, the largest one fitted.
        EXPECT_TRUE(columnsClose(weighted.yFitted, pre, 1e-10));
    }
}

// Every centring and scaling: the stored centre is the one subtracted and the
// raw-unit coefficients reproduce the pretreated model's predictions.
TEST(PLS1Fit, CentringAndScalingMethods)
{
    arma::arma_rng::set_seed(9);
    const arma::mat X = arma::randu(20, 6) * 4.0 + 1.0;
    const arma::mat y = X * arma::randn(6, 1) + 0.05 * arma::randn(20, 1);
    const arma::rowvec w = {1.0, 2.0, 0.5, 1.0, 3.0, 1.5};
    arma::mat Xw = X;
    Xw.each_row() %= w;

    // The expected centres are taken from Xw, since weighting comes before centring; centres of
    // the raw X would be off by the factor w.
    struct Case { CenterMethod c; arma::rowvec centre; };
    const Case centres[] = {
        {VLT::CDataPretreat::Center_Mean, arma::mean(Xw, 0)},
        {VLT::CDataPretreat::Center_Median, arma::median(Xw, 0)},
        {VLT::CDataPretreat::Center_Min, arma::min(Xw, 0)},
        {VLT::CDataPretreat::Center_None, arma::zeros<arma::rowvec>(6)},
    };
    for (const Case& cc : centres) {
        for (const ScaleMethod s : {VLT::CDataPretreat::Scale_None, VLT::CDataPretreat::Scale_Std,
                                    VLT::CDataPretreat::Scale_Range}) {
            VLT::PLS1::PLS1_NoCV m;
            ASSERT_EQ(VLT::PLS1::pls(X, y, w, arma::rowvec{1.0}, m, 3, cc.c, s, VLT::PLS1::PLS_SIMPLS),
                      VLT::Success) << cc.c << " " << s;
            EXPECT_EQ(m.CenterMethod, cc.c);
            EXPECT_EQ(m.ScaleMethod, s);
            EXPECT_EQ(m.Algorithm, VLT::PLS1::PLS_SIMPLS);
            EXPECT_TRUE(arma::approx_equal(m.xCent, cc.centre, "absdiff", 1e-12));
            // The pretreatment is rebuilt in its fixed order: weight, subtract the centre, divide
            // by the scale. Deviation and range do not depend on the centre, so taking them from
            // Xc is the same as from Xw.
            arma::mat Xc = Xw;
            Xc.each_row() -= cc.centre;
            arma::rowvec scale = arma::ones<arma::rowvec>(6);
            if (s == VLT::CDataPretreat::Scale_Std) scale = arma::stddev(Xc, 0, 0);
            if (s == VLT::CDataPretreat::Scale_Range) scale = arma::max(Xc, 0) - arma::min(Xc, 0);
            EXPECT_TRUE(arma::approx_equal(m.xScale, scale, "reldiff", 1e-12));
            Xc.each_row() /= scale;
            EXPECT_TRUE(columnsClose(m.X_pretreat, Xc, 1e-12));
            // y is always mean-centred and never scaled.
            EXPECT_TRUE(columnsClose(m.y_pretreat, y - arma::mean(y.col(0)), 1e-12));
            for (arma::uword a = 0; a < 3; ++a) {
                const arma::vec pre = Xc * m.regcoef_pretreat.row(a).t() + m.yCent(0);
                EXPECT_TRUE(columnsClose(m.YPredicted.slice(a), pre, 1e-10)) << cc.c << " " << s << " " << a;
            }
            // Degrees of freedom: min(n, p), one less for mean centring.
            const double dof = cc.c == VLT::CDataPretreat::Center_Mean ? 5.0 : 6.0;
            // The stored value is a square root. With n = 20 and p = 6, mean centring gives 6 - 1
            // = 5 degrees of freedom, so a score variance of 4 yields sqrt(4 * 5), about 4.47; the
            // other centrings use 6 and give about 4.90.
            EXPECT_TRUE(columnsClose(m.vEigVal, arma::sqrt(arma::var(m.xScores, 0, 0).t() * dof), 1e-12));
        }
    }
}

// With fewer variables than samples the leverage still stays within 1.
TEST(PLS1Fit, LeverageStaysWithinOneWhenVariablesAreFew)
{
    arma::arma_rng::set_seed(21);
    arma::mat X = arma::randn(30, 5);
    X.row(0) *= 12.0;                      // one dominant sample
    const arma::mat y = X * arma::randn(5, 1) + arma::randn(30, 1);
    VLT::PLS1::PLS1_NoCV m;
    ASSERT_EQ(fit(X, y, m, 4), VLT::Success);
    arma::mat Xc = X;
    Xc.each_row() -= arma::mean(X, 0);
    for (arma::uword a = 0; a < 4; ++a) {
        const arma::mat Z = arma::join_rows(arma::ones(30, 1), m.xScores.cols(0, a));
        const arma::vec h = arma::diagvec(Z * arma::inv(Z.t() * Z) * Z.t());
        EXPECT_TRUE(columnsClose(m.SampleLeverage.col(a), h, 1e-7));
    }
    EXPECT_LT(m.SampleLeverage.max(), 1.0);
    // Confirms that the data are extreme enough to matter. Here dof is min(30, 5) - 1 = 4, so a T2
    // above 4 would turn into a leverage above 1 if it were divided by dof.
    EXPECT_GT(m.HotellingT2.col(0).max() / 4.0, 1.0);   // dividing T2 by dof would pass 1
    EXPECT_TRUE(m.StudentizedResiduals.is_finite());
}

TEST(PLS1Fit, RejectedInputsLeaveADefaultRecord)
{
    arma::arma_rng::set_seed(2);
    const arma::mat X = arma::randn(10, 4), y = arma::randn(10, 1);
    const arma::rowvec w = arma::ones<arma::rowvec>(4), wy = {1.0};
    // The BadInput rows are two responses, unequal sample counts, a single variable, no samples, a
    // wrong number of variable or response weights, and zero components. A lone sample gives
    // Failed instead, because mean centring turns it into zeros.
    const struct { arma::mat X, y; arma::rowvec w, wy; int ncomp; VLT::Result expected; } cases[] = {
        {X, arma::randn(10, 2), w, wy, 2, VLT::BadInput},
        {X, arma::randn(9, 1), w, wy, 2, VLT::BadInput},
        {arma::randn(10, 1), y, arma::ones<arma::rowvec>(1), wy, 1, VLT::BadInput},
        {arma::mat(0, 4), arma::mat(0, 1), w, wy, 1, VLT::BadInput},
        {X, y, arma::ones<arma::rowvec>(3), wy, 2, VLT::BadInput},
        {X, y, w, arma::rowvec{1.0, 1.0}, 2, VLT::BadInput},
        {X, y, w, wy, 0, VLT::BadInput},
        {X.row(0), y.row(0), w, wy, 1, VLT::Failed},     // one sample: no component
    };
    for (const auto& c : cases) {
        VLT::PLS1::PLS1_NoCV m;
        // The record is filled by a good fit first, so the check below proves that a rejected call
        // clears old results and does not merely leave a new record untouched.
        ASSERT_EQ(fit(X, y, m, 2), VLT::Success);
        EXPECT_EQ(VLT::PLS1::pls(c.X, c.y, c.w, c.wy, m, c.ncomp, kMean, kNoScale, VLT::PLS1::PLS_NIPALS),
                  c.expected);
        EXPECT_TRUE(isDefault(m));
    }
    VLT::PLS1::PLS1_NoCV m;
    // A constant response is reported by an exception and not by a result code, so callers have to
    // handle both. The record must be left in its default state on this path too.
    EXPECT_THROW(fit(X, arma::ones(10, 1), m, 2), std::runtime_error);   // constant response
    EXPECT_TRUE(isDefault(m));
}

TEST(PLS1Fit, ComponentCountIsReducedAndShapesFollow)
{
    arma::arma_rng::set_seed(4);
    const arma::mat X = arma::randn(6, 9), y = arma::randn(6, 1);
    VLT::PLS1::PLS1_NoCV m;
    ASSERT_EQ(fit(X, y, m, 12), VLT::Success);
    // Six samples lose one dimension to mean centring, so at most min(6 - 1, 9) = 5 components
    // exist and the 12 asked for are cut to 5.
    const arma::uword A = 5, n = 6, p = 9;
    EXPECT_EQ(m.MaxPC, 5);
    EXPECT_EQ(arma::size(m.xScores), arma::size(n, A));
    EXPECT_EQ(arma::size(m.xLoadings), arma::size(A, p));
    // The leading 6 is the number of limit rows, which is 6 for the 60-sample data as well; that
    // it equals n here is a coincidence.
    EXPECT_EQ(arma::size(m.HotellingT2Limits), arma::size(6, A));
    EXPECT_EQ(arma::size(m.HotellingT2Ellipse), arma::size(6, A));
    EXPECT_EQ(arma::size(m.xVariableResiduals), arma::size(A + 1, p));
    EXPECT_EQ(arma::size(m.xSampleResiduals), arma::size(n, A + 1));
    EXPECT_EQ(arma::size(m.yResiduals), arma::size(n, 1, A + 1));
    EXPECT_EQ(arma::size(m.YPredicted), arma::size(n, 1, A));
    EXPECT_EQ(arma::size(m.regcoef_original_all), arma::size(A, p + 1));
    EXPECT_EQ(arma::size(m.SR), arma::size(A, p));
    EXPECT_EQ(arma::size(m.tpscores), arma::size(n, A));
    EXPECT_EQ(m.vEigVal.n_elem, A);

    // One component: the ellipse is still that of two components.
    VLT::PLS1::PLS1_NoCV one, two;
    ASSERT_EQ(fit(X, y, one, 1), VLT::Success);
    ASSERT_EQ(fit(X, y, two, 2), VLT::Success);
    EXPECT_EQ(arma::size(one.HotellingT2Ellipse), arma::size(6, 1));
    EXPECT_TRUE(arma::approx_equal(one.HotellingT2Ellipse.col(0), two.HotellingT2Ellipse.col(0), "reldiff", 1e-12));
}

TEST(PLS1Fit, RecordCopiesAreDeep)
{
    // Residual matrices are switched on so that the field of matrices has contents to copy.
    SwitchGuard s(gCalculate_x_residual, true);
    arma::arma_rng::set_seed(8);
    const arma::mat X = arma::randn(8, 4), y = arma::randn(8, 1);
    VLT::PLS1::PLS1_NoCV copy;
    {
        auto src = std::make_unique<VLT::PLS1::PLS1_NoCV>();
        ASSERT_EQ(fit(X, y, *src, 2), VLT::Success);
        copy = *src;
        // Overwriting the source after the copy, and then destroying it at the end of the block,
        // would show up in the copy if the two shared storage.
        src->xResiduals(1).fill(7.0);
        src->YPredicted.fill(7.0);
    }
    ASSERT_EQ(copy.xResiduals.n_elem, 3u);
    arma::mat Xc = X;
    Xc.each_row() -= arma::mean(X, 0);
    EXPECT_TRUE(columnsClose(copy.xResiduals(0), Xc, 1e-14));
    EXPECT_TRUE(columnsClose(copy.YPredicted.slice(1), copy.yFitted, 0.0));
}

TEST(PLS1Predict, ReproducesFitAndChecksInputs)
{
    const Gasoline g;
    VLT::PLS1::PLS1_NoCV m;
    ASSERT_EQ(fit(g.X, g.y, m, 10), VLT::Success);
    arma::mat pred;
    double rmsep = 0;
    ASSERT_EQ(VLT::PLS1::plsval(m, g.X, 10, pred), VLT::Success);
    EXPECT_TRUE(columnsClose(pred, load("ref_fitted.txt").col(9), 1e-8));
    // Three components are asked for, so the matching reference column is index 2. The error is
    // the root of the squared sum over the 5 samples passed in, not over the 60 used in the fit.
    ASSERT_EQ(VLT::PLS1::plsval(m, g.X.rows(0, 4), g.y.rows(0, 4), 3, pred, rmsep), VLT::Success);
    const arma::vec e = load("ref_fitted.txt").col(2).head(5) - g.y.col(0).head(5);
    EXPECT_NEAR(rmsep, std::sqrt(arma::dot(e, e) / 5.0), 1e-8);

    const VLT::PLS1::PLS1_NoCV empty;
    // The model has 10 components and 401 variables, so counts of 0 and 11 and tables with 400 or
    // 1 columns are out of range. The entries point at the models instead of copying them, so m
    // and empty must outlive the array.
    const struct { const VLT::PLS1::PLS1_NoCV* model; arma::mat X, Y; int nLV; } bad[] = {
        {&m, g.X, g.y, 0}, {&m, g.X, g.y, 11}, {&m, g.X.cols(0, 399), g.y, 2},
        {&m, g.X.col(0), g.y, 1}, {&m, arma::mat(0, 401), arma::mat(0, 1), 1},
        {&m, g.X, arma::join_rows(g.y, g.y), 2}, {&m, g.X, g.y.rows(0, 10), 2}, {&empty, g.X, g.y, 1},
    };
    for (const auto& b : bad) {
        // Both outputs start with plausible values, so the checks show that a rejected call
        // empties the predictions and sets the error to -1, which no real root mean square can be.
        pred.ones(2, 2);
        rmsep = 0.0;
        EXPECT_EQ(VLT::PLS1::plsval(*b.model, b.X, b.Y, b.nLV, pred, rmsep), VLT::BadInput);
        EXPECT_TRUE(pred.is_empty());
        EXPECT_EQ(rmsep, -1.0);
    }
    EXPECT_EQ(VLT::PLS1::plsval(m, g.X, 0, pred), VLT::BadInput);
    EXPECT_EQ(VLT::PLS1::plsval(empty, g.X, 1, pred), VLT::BadInput);
}

// Random tables asked for a component per column but one: the response is
// spent after some thirty components, X only at the last. The fit (in
// covariance form, or on the rows where that form hands it over) ends its
// sequence where NIPALS0 on the rows ends it, short of the count asked: no
// scores, loadings or weights from there on, and R2X and the X residuals stay
// where the last component left them, R2X the share of X its own residuals
// leave out. Before, both went on past the response's end with weights their
// rounding gave: the fit's R2X reached 1.006 at the last count where its
// residuals left 0.457 of X explained (300 x 60 noise), and its left-out
// scores moved by a third for one unit in the last place of one entry.
TEST(PLS1Fit, NoiseTablesEndTheirSequenceWhereTheResponseIsSpent)
{
    const double eps = std::numeric_limits<double>::epsilon();
    const arma::uword n = 400, p = 40, A = p - 1;
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        arma::arma_rng::set_seed(seed);
        const arma::mat X = arma::randn(n, p);
        const arma::vec y = arma::randn(n);
        VLT::PLS1::PLS1_NoCV m;
        ASSERT_EQ(fit(X, y, m, static_cast<int>(A)), VLT::Success);
        const arma::mat Xc = X.each_row() - arma::mean(X, 0);
        const arma::mat yc = y - arma::mean(y);
        arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
        ASSERT_EQ(VLT::PLS1::NIPALS0(Xc, yc, static_cast<int>(A), B, Wstar, T, P, Q, U, W, R2X, R2Y), VLT::Success);
        ASSERT_EQ(m.xLoadings.n_rows, A);
        arma::uword formed = 0;
        for (arma::uword a = 0; a < A; ++a) {
            // A component that was not formed is left as zeros, so a zero loading norm marks the
            // end of the sequence.
            const bool rows = arma::norm(P.col(a), 2) > 0.0;
            formed += rows ? 1 : 0;
            // Fails if a component appears after a gap. Should component 5 be missing, formed
            // stays at 5; a component at index 6 would raise it to 6, and 6 < 6 is false although
            // the component exists.
            EXPECT_EQ(rows, a < formed) << "NIPALS0 forms every component before its end";
            EXPECT_EQ(arma::norm(m.xLoadings.row(a), 2) > 0.0, rows) << "loadings of component " << a + 1;
            EXPECT_EQ(arma::norm(m.xScores.col(a), 2) > 0.0, rows) << "scores of component " << a + 1;
            EXPECT_EQ(arma::norm(m.LoadingWeights.row(a), 2) > 0.0, rows) << "weight of component " << a + 1;
        }
        EXPECT_LT(formed, A) << "the response is spent before X";
        // A lower limit keeps the test meaningful: a sequence that broke off after a few
        // components would otherwise pass the comparisons.
        EXPECT_GT(formed, 10u);
        ASSERT_EQ(m.R2X.n_elem, A);
        ASSERT_EQ(m.xTotalResiduals.n_elem, A + 1);
        // R2X sums t't p'p over orthogonal scores, the residuals square what
        // the components leave: both sums of n p products, apart by the
        // scores' loss of orthogonality, a few eps n for each of the formed
        // components; 64 covers the sums.
        const double tol = 64.0 * eps * static_cast<double>(n * formed);
        for (arma::uword a = 0; a < A; ++a) {
            // The residual table starts with the untouched data, so count a + 1 is at index a + 1
            // there but at index a in R2X.
            const double explained = 1.0 - m.xTotalResiduals(a + 1) / m.xTotalResiduals(0);
            EXPECT_NEAR(m.R2X(a), explained, tol) << "count " << a + 1;
            if (a >= formed) {
                // Past the end the values must be carried over unchanged, so exact equality is
                // asked for and not closeness.
                EXPECT_EQ(m.R2X(a), m.R2X(formed - 1)) << "count " << a + 1;
                EXPECT_EQ(m.xTotalResiduals(a + 1), m.xTotalResiduals(formed)) << "count " << a + 1;
            }
        }
    }
}

// Two samples give one component and no F quantile for a two-component
// ellipse; the fit still succeeds and marks the ellipse as undefined.
TEST(PLS1Fit, TwoSamplesHaveNoEllipse)
{
    const arma::mat X = {{1.0, 2.0, 0.5}, {2.0, 1.0, 1.5}};
    const arma::mat y = arma::vec{1.0, 3.0};
    VLT::PLS1::PLS1_NoCV m;
    ASSERT_EQ(fit(X, y, m, 3), VLT::Success);
    EXPECT_EQ(m.MaxPC, 1);
    EXPECT_EQ(arma::size(m.HotellingT2Ellipse), arma::size(6, 1));
    EXPECT_TRUE(m.HotellingT2Ellipse.has_nan());
    EXPECT_TRUE(m.HotellingT2Limits.is_finite());
    // One component passes through both centred samples, so the fit reproduces y up to rounding.
    EXPECT_TRUE(columnsClose(m.yFitted, y, 1e-12));
}

// The fit under a run's control (the final fit of a cross-validation): the
// numbers of the plain fit while the flags are down, -3 and no record once
// stop is raised, a pause held between its passes.
TEST(PLS1Fit, UnderARunsControlTheFitHoldsAndStops)
{
    const Gasoline g;
    VLT::PLS1::PLS1_NoCV plain;
    ASSERT_EQ(fit(g.X, g.y, plain, 10), VLT::Success);
    // Calls the inner fit directly, because that is where the control data can be handed in. The
    // settings repeat those of the plain fit above, so that the two records can be compared bit
    // for bit.
    auto controlled = [&](const VLT_VeltraneDLL_Control_Data& c, VLT::PLS1::PLS1_NoCV& m) {
        return VLT::PLS1::detail::fitPLS1(g.X, g.y, arma::ones<arma::rowvec>(g.X.n_cols),
                                          arma::ones<arma::rowvec>(1), m, 10, VLT::CDataPretreat::Center_Mean,
                                          VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS, true, true, &c);
    };

    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_NoCV held;
    const LiftedRun r = liftWhenHeld(control, [&] { return controlled(control, held); });
    ASSERT_EQ(r.result, VLT::Success);
    EXPECT_TRUE(r.returnedAfterLift);
    // A pause may delay the passes but not change their arithmetic, so no tolerance is given.
    EXPECT_TRUE(arma::approx_equal(held.regcoef_original_all, plain.regcoef_original_all, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(held.xScores, plain.xScores, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(held.VIP, plain.VIP, "absdiff", 0.0));

    VLT_VeltraneDLL_Control_Data stopped;
    // The flag is up before the fit starts, so the call has to come back as Stopped with nothing
    // written to the record.
    stopped.stop = true;
    VLT::PLS1::PLS1_NoCV none;
    EXPECT_EQ(controlled(stopped, none), VLT::Stopped);
    EXPECT_TRUE(isDefault(none));
}
