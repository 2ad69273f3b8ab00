/*
 * Fits OPLS2 models through one helper and projects samples through both forms of opls4new, the
 * one given y and the one without. Calibration samples must come back with the model's own scores,
 * predictions and residuals, while new samples are checked against formulas worked out in the
 * tests. Score matrices have one column more than the components asked for, because column 0 is
 * the stage before any orthogonal component is removed. The last test feeds models and data that
 * do not fit each other and checks the result code and that the record is emptied.
 */
#include "Opls2TestData.h"

#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2NewSamples.h"

using namespace opls2test;
using VLT::PLS2::OPLS2_Model;
using VLT::PLS2::OPLS2_Prediction;
using VLT::PLS2::OPLS2_Validation;

namespace {

// Fits with unit weights, no scaling and five interleaved folds, so a model also carries
// cross-validated values. Only the centring and the component count A vary between callers.
OPLS2_Model model(const arma::mat& X, const arma::mat& y, int A, VLT::CDataPretreat::CenterMethod c)
{
    OPLS2_Model m;
    VLT_VeltraneDLL_Control_Data control;
    const VLT::Result r = VLT::PLS2::opls(X, y, arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(1), m,
                                         A, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1,
                                         interleaved(X.n_rows, 5), c, VLT::CDataPretreat::Scale_None,
                                         VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and does not compile
    // in a function that returns a model. After a failed fit the caller still goes on with m as it
    // stands.
    EXPECT_EQ(r, VLT::Success);
    return m;
}

} // namespace

TEST(OPLS2NewSamples, CalibrationSamplesReproduceTheModel)
{
    const Gasoline g;
    for (auto c : {VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Center_Median}) {
        const OPLS2_Model m = model(g.X, g.y, 4, c);
        OPLS2_Validation v;
        ASSERT_EQ(VLT::PLS2::opls4new(g.X, g.y, m, 4, v), VLT::Success);
        // Scores have the size of the data, so the tolerance is scaled by the largest one.
        EXPECT_TRUE(arma::approx_equal(v.xScores, m.xScores, "absdiff", 1e-9 * arma::abs(m.xScores).max()));
        EXPECT_TRUE(arma::approx_equal(v.Tortho, m.Tortho, "absdiff", 1e-9 * arma::abs(m.Tortho).max()));
        EXPECT_TRUE(arma::approx_equal(v.YPredicted, m.YPredicted, "absdiff", 1e-9));
        EXPECT_TRUE(arma::approx_equal(v.yResiduals, m.yResiduals, "absdiff", 1e-9));
        EXPECT_TRUE(arma::approx_equal(v.xSampleResiduals, m.xSampleResiduals, "reldiff", 1e-8));
        EXPECT_TRUE(arma::approx_equal(v.RMSE, m.RMSE_Calibration, "reldiff", 1e-9));
        // Zero tolerance: with y given, the two members must hold the same numbers.
        EXPECT_TRUE(arma::approx_equal(v.Q2X, v.explained_X_TotalVariance, "absdiff", 0.0));

        OPLS2_Prediction pr;
        // Two of the model's four components are asked for, giving stages 0, 1 and 2, hence the
        // three leading slices and columns below. Using fewer components must not change the
        // stages that remain.
        ASSERT_EQ(VLT::PLS2::opls4new(g.X, m, 2, pr), VLT::Success);
        EXPECT_TRUE(arma::approx_equal(pr.YPredicted, m.YPredicted.head_slices(3), "absdiff", 1e-9));
        EXPECT_TRUE(arma::approx_equal(pr.xScores, v.xScores.head_cols(3), "absdiff", 0.0));
        EXPECT_TRUE(pr.R2Xortho.is_empty() && pr.R2Yortho.is_empty() && pr.fTestResiduals.is_empty());
    }
}

TEST(OPLS2NewSamples, ShapesAndDegreesOfFreedom)
{
    const Gasoline g;
    // Calibration takes the first 30 samples and the other 20 are new, so the row counts checked
    // below cannot be confused with those of the model.
    const arma::mat X = g.X.cols(0, 99);
    const arma::mat Xcal = X.rows(0, 29), ycal = g.y.rows(0, 29);
    const arma::mat Xnew = X.rows(30, 49), ynew = g.y.rows(30, 49);
    // The score scales v were formed with 30 degrees of freedom (no centring
    // counted), so T2 = 30 (t / v)^2 = t^2 / var(t) of the calibration
    // scores under every centring (mean centring took 29 and gave 29/30 of
    // it); the leverage is (t / v)^2 30 / levDof + 1/30.
    struct Case { VLT::CDataPretreat::CenterMethod c; double levDof; };
    for (const Case& c : {Case{VLT::CDataPretreat::Center_Mean, 29.0},
                          Case{VLT::CDataPretreat::Center_Median, 30.0},
                          Case{VLT::CDataPretreat::Center_None, 30.0}}) {
        const OPLS2_Model m = model(Xcal, ycal, 3, c.c);
        OPLS2_Validation v;
        ASSERT_EQ(VLT::PLS2::opls4new(Xnew, ynew, m, 3, v), VLT::Success);
        // Three components give three orthogonal score columns but four stages in the other
        // members.
        EXPECT_EQ(arma::size(v.Tortho), arma::size(20, 3));
        EXPECT_EQ(arma::size(v.xScores), arma::size(20, 4));
        EXPECT_EQ(arma::size(v.xDModX), arma::size(20, 4));
        EXPECT_EQ(arma::size(v.xVariableResiduals), arma::size(4, 100));
        EXPECT_EQ(arma::size(v.Q2Y), arma::size(4, 1));
        EXPECT_EQ(arma::size(v.YPredicted), arma::size(20, 1, 4));
        for (arma::uword k = 0; k < 4; ++k) {
            // For t / v = 0.2 this gives T2 = 0.04 * 30 = 1.2. Under mean centring the leverage is
            // then 1.2 / 29 + 1/30, about 0.0747.
            const arma::vec t2 = arma::square(v.xScores.col(k) / m.vEigVal(k)) * 30.0;
            EXPECT_TRUE(arma::approx_equal(v.HotellingT2.col(k), t2, "reldiff", 1e-12));
        }
        // The division is done in float and then widened. It differs from the double 1/30 by about
        // 2e-9, far more than the 1e-15 allowed below.
        const double h = static_cast<double>(1.0f / 30.0f);
        EXPECT_NEAR(v.SampleLeverage(0, 1), v.HotellingT2(0, 1) / c.levDof + h, 1e-15);
        // Q2Y from its definition.
        const arma::vec e = ynew.col(0) - v.YPredicted.slice(2).col(0);
        // The total is taken about the mean of the new samples, not that of the calibration. Q2Y
        // is in percent: a residual sum that is a quarter of this total gives 75.
        const arma::vec d = ynew.col(0) - arma::mean(ynew.col(0));
        EXPECT_NEAR(v.Q2Y(2), (1.0 - arma::dot(e, e) / arma::dot(d, d)) * 100.0, 1e-9);
        EXPECT_TRUE(v.PredictionDiagnostics.is_empty());
    }
}

// With more samples than variables the leverage of a sample is still
// 1/n + t^2 / (sum of the calibration's squared scores) at every stage (the
// hat matrix of the centred scores): for the calibration samples, for new
// samples, and for the left-out samples of a fold, whose model is the fit on
// the other samples.
TEST(OPLS2NewSamples, LeverageWithMoreSamplesThanVariables)
{
    const Gasoline g;
    // Every 40th of the 401 variables is kept, which leaves fewer variables than samples.
    const arma::mat X = g.X.cols(arma::regspace<arma::uvec>(0, 40, 400));  // 60 x 11
    const OPLS2_Model m = model(X, g.y, 3, VLT::CDataPretreat::Center_Mean);
    OPLS2_Validation v;
    ASSERT_EQ(VLT::PLS2::opls4new(X, g.y, m, 3, v), VLT::Success);
    const double h0 = static_cast<double>(1.0f / 60.0f);
    for (arma::uword k = 0; k <= 3; ++k) {
        const arma::vec t = m.xScores.col(k);
        const arma::vec hat = h0 + arma::square(t) / arma::dot(t, t);
        EXPECT_TRUE(arma::approx_equal(arma::vec(v.SampleLeverage.col(k)), hat, "reldiff", 1e-9)) << k;
        EXPECT_TRUE(arma::approx_equal(arma::vec(m.SampleLeverage.col(k)), hat, "reldiff", 1e-9)) << k;
    }
    // A diagonal element of a hat matrix cannot exceed 1.
    EXPECT_LE(v.SampleLeverage.max(), 1.0);

    // The model helper's folds are i % 5.
    const arma::uvec test = arma::regspace<arma::uvec>(0, 5, 59);
    // Fold 0 holds the 12 samples 0, 5, .. 55, which leaves 48. The index j moves on only when a
    // row is kept.
    arma::uvec train(48);
    for (arma::uword i = 0, j = 0; i < 60; ++i)
        if (i % 5 != 0) train(j++) = i;
    const OPLS2_Model fold = model(X.rows(train), g.y.rows(train), 3, VLT::CDataPretreat::Center_Mean);
    OPLS2_Prediction p;
    ASSERT_EQ(VLT::PLS2::opls4new(X.rows(test), fold, 3, p), VLT::Success);
    const double h48 = static_cast<double>(1.0f / 48.0f);
    for (arma::uword k = 0; k <= 3; ++k) {
        const arma::vec t = fold.xScores.col(k);
        const arma::vec hat = h48 + arma::square(arma::vec(p.xScores.col(k))) / arma::dot(t, t);
        EXPECT_TRUE(arma::approx_equal(arma::vec(p.SampleLeverage.col(k)), hat, "reldiff", 1e-9)) << k;
        // Ties the cross-validation to a separate fit: what the full run stored for the left-out
        // samples must equal what the fold's own model gives them.
        EXPECT_TRUE(arma::approx_equal(arma::vec(m.xSampleLeverageValidation.submat(test, arma::uvec{k})), hat,
                                       "reldiff", 1e-8))
            << k;
    }
}

TEST(OPLS2NewSamples, RefusesInputsAndModelsThatDoNotFit)
{
    const Gasoline g;
    const OPLS2_Model m = model(g.X, g.y, 3, VLT::CDataPretreat::Center_Mean);
    // Each copy has one member cut short, so a refusal can come only from that member. The model m
    // itself stays whole for the other cases.
    OPLS2_Model shortW = m;
    shortW.Wortho = m.Wortho.head_rows(1);
    OPLS2_Model narrow = m;
    narrow.xCent = m.xCent.head_cols(400);
    OPLS2_Model fewScales = m;
    fewScales.vEigVal = m.vEigVal.head(2);
    struct Case { const char* what; arma::mat X, y; const OPLS2_Model* model; int nPC; };
    // Sizes are tested against the stages in use: two components need the scales of stages 0, 1
    // and 2, so a vEigVal of two entries is one short.
    const Case cases[] = {
        {"nPC 0", g.X, g.y, &m, 0},
        {"nPC above MaxPC", g.X, g.y, &m, 4},
        {"one variable", g.X.col(0), g.y, &m, 1},
        {"variables differ", g.X.cols(0, 399), g.y, &m, 1},
        {"no rows", arma::mat(0, 401), arma::mat(0, 1), &m, 1},
        {"two responses", g.X, arma::join_rows(g.y, g.y), &m, 1},
        {"rows differ", g.X, g.y.rows(0, 58), &m, 1},
        {"short Wortho", g.X, g.y, &shortW, 3},
        {"short centre", g.X, g.y, &narrow, 1},
        {"short vEigVal", g.X, g.y, &fewScales, 2},
    };
    for (const Case& c : cases) {
        OPLS2_Validation v;
        // A value no case asks for, so that the 0 expected below shows a reset and not an
        // untouched record.
        v.nPC = 9;
        EXPECT_EQ(VLT::PLS2::opls4new(c.X, c.y, *c.model, c.nPC, v), VLT::BadInput) << c.what;
        EXPECT_TRUE(v.xScores.is_empty() && v.YPredicted.is_empty()) << c.what;
        EXPECT_EQ(v.nPC, 0) << c.what;
    }
    OPLS2_Model zero = m;
    // The shapes still fit but stage 1 has a zero score scale, by which t would be divided. The
    // answer is therefore Failed and not BadInput.
    zero.vEigVal(1) = 0.0;
    OPLS2_Prediction pr;
    EXPECT_EQ(VLT::PLS2::opls4new(g.X, zero, 2, pr), VLT::Failed);
    EXPECT_TRUE(pr.xScores.is_empty());
    // The record left by the failure can be used again with the whole model.
    EXPECT_EQ(VLT::PLS2::opls4new(g.X, m, 3, pr), VLT::Success);
}
