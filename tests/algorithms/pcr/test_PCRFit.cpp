/*
 * Checks the PCR fit without cross-validation, first against stored references for the gasoline
 * data and then on synthetic tables whose rank, spectrum or response is set by construction. Most
 * tests go through fitOnes, which supplies unit weights, and read the filled record. The limit and
 * residual switches act on the fits that follow them, so each is set before the fit it is meant
 * for. Refused input must both return its code and leave the record empty. The bare regression and
 * the VIP function are called directly.
 */
#include "PcrTestData.h"
#include "pcr/PCRFit.h"

#include <gtest/gtest.h>

using namespace VLT::PCR1;
namespace CP = VLT::CDataPretreat;
using pcrtest::columnsClose;

namespace {

VLT::Result fitOnes(const arma::mat& X, const arma::mat& y, PCR1_NoCV& f, int ncomp,
                    CP::CenterMethod c = CP::Center_Mean, CP::ScaleMethod s = CP::Scale_None,
                    PCR_Algorithm alg = PCR_SVD)
{
    return pcr(X, y, arma::ones<arma::rowvec>(X.n_cols), arma::rowvec{1.0}, f, ncomp, c, s, alg);
}

// The refused cases set MaxPC to 99 beforehand, so this holds only if the call itself cleared the
// record.
bool isEmpty(const PCR1_NoCV& f)
{
    return f.MaxPC == 0 && f.xScores.is_empty() && f.xCent.is_empty() && f.regcoef_original_all.is_empty()
        && f.YPredicted.is_empty();
}

} // namespace

TEST(PCRFit, GasolineMeanCentredAgreesWithR)
{
    const plstest::Gasoline g;
    const arma::uword n = g.X.n_rows;
    PCR1_NoCV f;
    ASSERT_EQ(fitOnes(g.X, g.y, f, 10), VLT::Success);
    ASSERT_EQ(f.MaxPC, 10);
    EXPECT_TRUE(columnsClose(f.regcoef_original_all.t(), pcrtest::load("ref_coef.txt").t(), 1e-7));
    const arma::mat fitted = pcrtest::load("ref_fitted.txt");
    EXPECT_TRUE(columnsClose(pcrtest::slices(f.YPredicted), fitted, 1e-7));
    arma::mat fittedErr = fitted;
    fittedErr.each_col() -= g.y.col(0);
    const arma::rowvec rmsec = arma::sqrt(arma::mean(arma::square(fittedErr), 0));
    EXPECT_TRUE(columnsClose(f.RMSE_Calibration, rmsec.t(), 1e-7));
    const arma::mat scores = pcrtest::load("ref_scores.txt"), loadings = pcrtest::load("ref_loadings.txt");
    // A component's score and loading can both change sign without changing their product, so the
    // signs are matched to the reference first. The loadings are stored one component per row,
    // hence the transpose.
    EXPECT_TRUE(columnsClose(pcrtest::alignSigns(f.xScores, scores), scores, 1e-7));
    EXPECT_TRUE(columnsClose(pcrtest::alignSigns(f.xLoadings.t(), loadings), loadings, 1e-7));
    // Leverage is the hat diagonal of [1, T_a].
    EXPECT_TRUE(columnsClose(f.SampleLeverage, pcrtest::load("ref_leverage.txt"), 1e-7));
    // The fit summary and its relations.
    EXPECT_NEAR(f.RMSEF(0), rmsec(9), 1e-9);
    EXPECT_TRUE(arma::approx_equal(f.yFit, fitted.col(9), "reldiff", 1e-7));
    EXPECT_TRUE(arma::approx_equal(f.fitError, -f.YPredictedError.slice(9), "absdiff", 1e-12));
    const double sst = arma::accu(arma::square(g.centredY()));
    EXPECT_NEAR(f.SST(0), sst, 1e-9 * sst);
    EXPECT_NEAR(f.R2(0), 1.0 - f.SSE(0) / sst, 1e-12);
    // R2X is a fraction with one entry per component, while the explained variance is in percent
    // and starts with a row for no components. An R2X of 0.7 in entry 0 therefore matches 70 in
    // row 1.
    EXPECT_TRUE(arma::approx_equal(f.R2X * 100.0, f.explained_X_TotalVariance.rows(1, 10), "absdiff", 1e-9));
    EXPECT_EQ(f.explained_Y_TotalVariance(0), 0.0);
    // The explained variance is cumulative and cannot fall; the small negative bound only lets
    // rounding through.
    EXPECT_TRUE(arma::all(arma::vectorise(arma::diff(f.explained_X_TotalVariance)) >= -1e-12));
    // Explained y equals R2 of the fitted values.
    EXPECT_NEAR(f.R2Y(9), f.R2(0), 1e-9);
    EXPECT_EQ(f.xDModX.n_cols, 11u);
    EXPECT_EQ(f.xDModX.n_rows, n);
}

TEST(PCRFit, T2LimitsFollowTheSwitch)
{
    const plstest::Gasoline g;
    for (bool samples : {true, false}) {
        pcrtest::LimitSwitch sw(samples);
        PCR1_NoCV f;
        ASSERT_EQ(fitOnes(g.X, g.y, f, 10), VLT::Success);
        const arma::mat ref = pcrtest::load(samples ? "ref_t2limits_samples.txt" : "ref_t2limits_rank.txt");
        EXPECT_TRUE(arma::approx_equal(f.HotellingT2Limits, ref, "reldiff", 1e-6)) << "switch " << samples;
        // Ellipse semi-axes from the two-component limits.
        const arma::mat axes = arma::sqrt(ref.col(1) / 59.0) * f.vEigVal.t();
        EXPECT_TRUE(arma::approx_equal(f.HotellingT2Ellipse, axes, "reldiff", 1e-6));
    }
}

TEST(PCRFit, WeightsAreFoldedIntoRawUnitCoefficients)
{
    const plstest::Gasoline g;
    const arma::rowvec w = pcrtest::load("weights_x.txt").col(0).t();
    PCR1_NoCV f;
    ASSERT_EQ(pcr(g.X, g.y, w, arma::rowvec{2.0}, f, 10, CP::Center_Mean, CP::Scale_None, PCR_SVD), VLT::Success);
    EXPECT_TRUE(columnsClose(f.regcoef_original_all.t(), pcrtest::load("ref_coef_weighted.txt").t(), 1e-7));
    EXPECT_TRUE(columnsClose(pcrtest::slices(f.YPredicted), pcrtest::load("ref_fitted_weighted.txt"), 1e-7));
    EXPECT_DOUBLE_EQ(f.yWeights(0), 2.0);
    // The centre is kept in weighted units, unlike the coefficients and predictions: a mean of 10
    // in y is stored as 20.
    EXPECT_NEAR(f.yCent(0), 2.0 * arma::mean(g.y.col(0)), 1e-9);
}

TEST(PCRFit, CentreIsTheOneSubtractedAndFitsReproduce)
{
    arma::arma_rng::set_seed(7);
    // The shift puts every value between 1 and 2, so the mean, median and minimum all lie far from
    // zero and a centre that was not subtracted cannot go unnoticed.
    const arma::mat X = arma::randu(25, 12) + 1.0;
    const arma::mat y = X * arma::linspace(0.5, 2.0, 12) + 0.1 * arma::randn(25);
    for (CP::CenterMethod c : {CP::Center_Mean, CP::Center_Median, CP::Center_Min, CP::Center_None})
        for (CP::ScaleMethod s : {CP::Scale_None, CP::Scale_Std}) {
            PCR1_NoCV f;
            ASSERT_EQ(fitOnes(X, y, f, 4, c, s), VLT::Success);
            arma::mat centre, ignored;
            CP::Center(X, c, ignored, centre, 1);
            EXPECT_TRUE(arma::approx_equal(f.xCent, centre, "absdiff", 1e-14)) << c;
            arma::mat U = X;
            U.each_row() -= f.xCent.row(0);
            // This runs without scaling too, so xScale has to hold ones in that case, not zeros or
            // nothing.
            U.each_row() /= f.xScale.row(0);
            EXPECT_TRUE(arma::approx_equal(U, f.X_pretreat, "absdiff", 1e-12));
            // The intercept is the last coefficient, so the column of ones goes last: 12 variables
            // give 13 coefficients, applied to X in its raw units.
            const arma::mat D = arma::join_rows(X, arma::ones(25));
            EXPECT_TRUE(arma::approx_equal(D * f.regcoef_original.t(), f.yFit, "absdiff", 1e-10)) << c << s;
        }
}

TEST(PCRFit, ShapesAndCodes)
{
    arma::arma_rng::set_seed(3);
    const arma::mat X = arma::randn(20, 50), y = arma::randn(20, 1);
    PCR1_NoCV f;
    ASSERT_EQ(fitOnes(X, y, f, 10), VLT::Success);
    EXPECT_EQ(arma::size(f.xScores), arma::size(20, 10));
    EXPECT_EQ(arma::size(f.xLoadings), arma::size(10, 50));
    EXPECT_EQ(arma::size(f.xVariableResiduals), arma::size(11, 50));
    EXPECT_EQ(arma::size(f.YPredicted), arma::size(20, 1, 10));
    EXPECT_EQ(arma::size(f.yResiduals), arma::size(20, 1, 11));
    EXPECT_EQ(arma::size(f.regcoef_original_all), arma::size(10, 51));
    EXPECT_EQ(arma::size(f.HotellingT2Limits), arma::size(6, 10));
    EXPECT_TRUE(f.PredictionDiagnostics.is_empty());
    {
        pcrtest::ResidualSwitch off(false);
        ASSERT_EQ(fitOnes(X, y, f, 3), VLT::Success);
        EXPECT_EQ(f.xResiduals.n_elem, 0u);
        // The later switch takes over while the first still exists, and the same record is fitted
        // again, so the matrices have to appear in a record that had none.
        pcrtest::ResidualSwitch on(true);
        ASSERT_EQ(fitOnes(X, y, f, 3), VLT::Success);
        ASSERT_EQ(f.xResiduals.n_elem, 4u);
        // The total residual is a mean square over all 20 x 50 cells, not a sum.
        EXPECT_NEAR(arma::accu(arma::square(f.xResiduals(3))) / (20.0 * 50.0), f.xTotalResiduals(3), 1e-12);
    }
    // Five centred samples have rank 4 at most, so the request for 10 is cut to 4 and still
    // succeeds.
    ASSERT_EQ(fitOnes(X.rows(0, 4), y.rows(0, 4), f, 10), VLT::Success);
    EXPECT_EQ(f.MaxPC, 4);

    // The codes are told apart: wrong counts and shapes give BadInput, while an unknown
    // decomposition and a table of two samples give Failed.
    struct Case { const char* what; arma::mat X, y; arma::rowvec xw, yw; int ncomp; int alg; VLT::Result code; };
    const arma::rowvec ones = arma::ones<arma::rowvec>(50);
    const Case cases[] = {
        {"ncomp 0", X, y, ones, {1.0}, 0, 0, VLT::BadInput},
        {"one variable", X.col(0), y, arma::rowvec{1.0}, {1.0}, 1, 0, VLT::BadInput},
        {"two responses", X, arma::join_rows(y, y), ones, {1.0}, 2, 0, VLT::BadInput},
        {"short weights", X, y, arma::ones<arma::rowvec>(49), {1.0}, 2, 0, VLT::BadInput},
        {"two y weights", X, y, ones, {1.0, 1.0}, 2, 0, VLT::BadInput},
        {"decomposition 2", X, y, ones, {1.0}, 2, 2, VLT::Failed},
        {"two samples", X.rows(0, 1), y.rows(0, 1), ones, {1.0}, 1, 0, VLT::Failed},
    };
    for (const Case& c : cases) {
        PCR1_NoCV r;
        r.MaxPC = 99;
        EXPECT_EQ(pcr(c.X, c.y, c.xw, c.yw, r, c.ncomp, CP::Center_Mean, CP::Scale_None,
                      static_cast<PCR_Algorithm>(c.alg)), c.code) << c.what;
        EXPECT_TRUE(isEmpty(r)) << c.what;
    }
}

TEST(PCRFit, NipalsAgreesWithSvd)
{
    arma::arma_rng::set_seed(11);
    // Singular values 40, 20, 10, 5, 2.5, 1.25, 0.6, 0.3 after centring.
    arma::mat U, V;
    arma::vec s;
    arma::mat G = arma::randn(30, 8);
    // Centring G makes the columns of U sum to zero, and so those of X. Mean centring in the fit
    // then leaves the chosen singular values as they are.
    G.each_row() -= arma::mean(G, 0);
    arma::svd_econ(U, s, V, G);
    // Each of the first five singular values is twice the next, so the NIPALS error shrinks about
    // fourfold per iteration and the two routes can be compared closely.
    const arma::mat X = U * arma::diagmat(arma::vec{40, 20, 10, 5, 2.5, 1.25, 0.6, 0.3}) * arma::orth(arma::randn(8, 8)).t();
    const arma::mat y = X.col(0) - X.col(2) + 0.1 * arma::randn(30);
    PCR1_NoCV a, b;
    ASSERT_EQ(fitOnes(X, y, a, 5, CP::Center_Mean, CP::Scale_None, PCR_SVD), VLT::Success);
    ASSERT_EQ(fitOnes(X, y, b, 5, CP::Center_Mean, CP::Scale_None, PCR_NIPALS), VLT::Success);
    // Coefficients and T2 do not depend on the signs of the components, so no alignment is needed.
    EXPECT_TRUE(columnsClose(b.regcoef_original_all.t(), a.regcoef_original_all.t(), 1e-6));
    EXPECT_TRUE(arma::approx_equal(a.HotellingT2, b.HotellingT2, "reldiff", 1e-6));
}

TEST(PCRFit, BareRegressionAndVip)
{
    const plstest::Gasoline g;
    // The second response is twice the first, so its coefficients must be exactly proportional,
    // which shows that the responses are solved independently of each other's scale.
    const arma::mat Y = arma::join_rows(g.centredY(), 2.0 * g.centredY(), arma::square(g.centredY()));
    arma::mat B;
    ASSERT_EQ(VLT::PCR_SVD::Apply(g.centredX(), Y, B, 10), VLT::Success);
    ASSERT_EQ(arma::size(B), arma::size(401, 3));
    // The bare regression works on centred data and returns no intercept, only the coefficients of
    // the largest count. The reference row for 10 components therefore drops its last entry.
    const arma::rowvec ref = pcrtest::load("ref_coef.txt").row(9);
    EXPECT_TRUE(columnsClose(B.col(0), ref.head(401).t(), 1e-7));
    EXPECT_TRUE(arma::approx_equal(B.col(1), 2.0 * B.col(0), "reldiff", 1e-10));
    EXPECT_EQ(VLT::PCR_SVD::Apply(g.X.col(0), Y, B, 2), VLT::BadInput);
    EXPECT_TRUE(B.is_empty());
    B.ones(2, 2);
    // Unlike pcr, this call does not cut the count down: 10 components from five samples fail.
    EXPECT_EQ(VLT::PCR_SVD::Apply(g.X.rows(0, 4), Y.rows(0, 4), B, 10), VLT::Failed);

    PCR1_NoCV f;
    ASSERT_EQ(fitOnes(g.X, g.y, f, 3), VLT::Success);
    arma::mat V;
    ASSERT_EQ(vip(g.X, g.y, f.xScores, f.xLoadings.t(), V), VLT::Success);
    ASSERT_EQ(arma::size(V), arma::size(3, 401));
    // With one component the VIP reduces to sqrt(p) times the absolute loading, because the
    // loading has unit length.
    EXPECT_TRUE(arma::approx_equal(V.row(0), std::sqrt(401.0) * arma::abs(f.xLoadings.row(0)), "absdiff", 1e-12));
    // With equal weights on every component the squared VIP sums to p.
    EXPECT_NEAR(arma::accu(arma::square(V.row(0))), 401.0, 1e-9);
    // The loadings are passed as stored, 3 x 401 instead of 401 x 3; the mismatch has to be
    // refused and the earlier result cleared.
    EXPECT_EQ(vip(g.X, g.y, f.xScores, f.xLoadings, V), VLT::BadInput);
    EXPECT_TRUE(V.is_empty());
}

// The response lies along the second of two components with singular values
// 10 and 9.99. The exact one-component model explains none of it (RMSEC is
// the standard deviation of y about its mean); NIPALS, cut off at its cap,
// mixes the two directions, fits part of y, and says the component did not
// converge.
TEST(PCRFit, CloseEigenvaluesNipalsIsReportedSvdIsExact)
{
    arma::arma_rng::set_seed(7);
    arma::mat G = arma::randn(30, 6);
    G.each_row() -= arma::mean(G, 0);
    const arma::mat Q = arma::orth(G);
    const arma::mat R = arma::orth(arma::randn(8, 6));
    // Neighbouring eigenvalues have the ratio (9.99 / 10)^2, about 0.998, so an iteration removes
    // only some 0.2 percent of the unwanted direction.
    const arma::mat X = Q * arma::diagmat(arma::vec{10, 9.99, 3, 1, 0.5, 0.25}) * R.t();
    // The columns of Q are orthonormal and sum to zero, so the mean of y is exactly the 2 added
    // here, and the spread is sqrt(25 / 30), about 0.913.
    const arma::mat y = 5.0 * Q.col(1) + 2.0;
    const double spread = std::sqrt(arma::mean(arma::square(y.col(0) - 2.0)));

    PCR1_NoCV exact, nipals;
    ASSERT_EQ(fitOnes(X, y, exact, 2, CP::Center_Mean, CP::Scale_None, PCR_SVD), VLT::Success);
    EXPECT_TRUE(exact.NipalsUnconverged.is_empty());
    EXPECT_NEAR(exact.RMSE_Calibration(0), spread, 1e-10);
    EXPECT_NEAR(exact.RMSE_Calibration(1), 0.0, 1e-10);

    ASSERT_EQ(fitOnes(X, y, nipals, 2, CP::Center_Mean, CP::Scale_None, PCR_NIPALS), VLT::Success);
    ASSERT_GE(nipals.NipalsUnconverged.n_rows, 1u);
    ASSERT_EQ(nipals.NipalsUnconverged.n_cols, 2u);
    // The first column numbers components from 1. Only the first row is checked, since the second
    // component may be listed as well.
    EXPECT_EQ(nipals.NipalsUnconverged(0, 0), 1.0);
    EXPECT_GT(nipals.NipalsUnconverged(0, 1), 1e-12);
    // The margin of 1e-4 is far above rounding, so only a real share of the second direction in
    // the first component can meet it.
    EXPECT_LT(nipals.RMSE_Calibration(0), spread * (1.0 - 1e-4));
}
