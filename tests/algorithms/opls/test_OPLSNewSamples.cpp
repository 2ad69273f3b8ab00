#include "OplsTestData.h"

#include "core/CVIndex.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSNewSamples.h"

using namespace oplstest;
using VLT::PLS1::OPLS1_Model;
using VLT::PLS1::OPLS1_Prediction;
using VLT::PLS1::OPLS1_Validation;

namespace {

OPLS1_Model model(const arma::mat& X, const arma::mat& y, int components,
                  VLT::CDataPretreat::CenterMethod c = VLT::CDataPretreat::Center_Mean, double yWeight = 1.0)
{
    VLT_VeltraneDLL_Control_Data control;
    arma::Col<unsigned int> index(X.n_rows);
    for (arma::uword i = 0; i < X.n_rows; ++i) index(i) = static_cast<unsigned int>(i % 5);
    OPLS1_Model m;
    EXPECT_EQ(VLT::PLS1::opls(X, y, arma::ones<arma::rowvec>(X.n_cols), arma::rowvec{yWeight}, m, components,
                              VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1, index, c,
                              VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
              VLT::Success);
    return m;
}

} // namespace

// The calibration samples come back with the model's own scores, T2,
// leverage and fits at every stage, under mean and median centring.
TEST(OPLSNewSamples, CalibrationSamplesReproduceTheModel)
{
    const plstest::Gasoline g;
    for (auto c : {VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Center_Median}) {
        SCOPED_TRACE(c);
        const OPLS1_Model m = model(g.X, g.y, 6, c);
        OPLS1_Validation v;
        ASSERT_EQ(VLT::PLS1::opls4new(g.X, g.y, m, m.MaxPC, v), VLT::Success);
        const double tol = 1e-9;
        EXPECT_TRUE(plstest::columnsClose(v.Tortho, m.Tortho, tol));
        EXPECT_TRUE(plstest::columnsClose(v.xScores, m.xScores, tol));
        EXPECT_TRUE(plstest::columnsClose(v.HotellingT2, m.HotellingT2, tol));
        EXPECT_TRUE(plstest::columnsClose(v.SampleLeverage, m.SampleLeverage, tol));
        EXPECT_TRUE(plstest::columnsClose(slices(v.YPredicted), slices(m.YPredicted), tol));
        EXPECT_TRUE(plstest::columnsClose(v.xSampleResiduals, m.xSampleResiduals, tol));
        EXPECT_TRUE(plstest::columnsClose(slices(v.yResiduals), slices(m.yResiduals), tol));
        for (arma::uword k = 0; k <= 6; ++k)
            EXPECT_NEAR(v.RMSE(k), m.RMSE_Calibration(k), 1e-9);

        OPLS1_Prediction p;
        ASSERT_EQ(VLT::PLS1::opls4new(g.X, m, m.MaxPC, p), VLT::Success);
        EXPECT_TRUE(arma::approx_equal(slices(p.YPredicted), slices(v.YPredicted), "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(p.HotellingT2, v.HotellingT2, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(p.Q2X, p.explained_X_TotalVariance, "absdiff", 0.0));
        EXPECT_TRUE(p.R2Xortho.is_empty() && p.R2Yortho.is_empty() && p.fTestResiduals.is_empty());
    }
}

// T2 and leverage of new samples use the model's calibration count: 30
// mean-centred calibration samples of 100 variables give T2 = 29 (t / v)^2.
TEST(OPLSNewSamples, HotellingAndLeverageFromCalibrationCount)
{
    const plstest::Gasoline g;
    const arma::mat X = g.X.cols(0, 99);
    const OPLS1_Model m = model(X.rows(0, 29), g.y.rows(0, 29), 3);
    OPLS1_Prediction p;
    ASSERT_EQ(VLT::PLS1::opls4new(X.rows(30, 59), m, 3, p), VLT::Success);
    const double h0 = static_cast<double>(1.0f / 30.0f);
    for (arma::uword k = 0; k <= 3; ++k) {
        const arma::vec z = arma::square(p.xScores.col(k) / m.vEigVal(k));
        EXPECT_TRUE(arma::approx_equal(p.HotellingT2.col(k), arma::vec(29.0 * z), "reldiff", 1e-12));
        EXPECT_TRUE(arma::approx_equal(p.SampleLeverage.col(k), arma::vec(z + h0), "reldiff", 1e-12));
    }
}

// With more samples than variables the leverage of a sample is still
// 1/n + t^2 / (sum of the calibration's squared scores) at every stage (the
// hat matrix of the centred scores): for the calibration samples, for new
// samples, and for the left-out samples of a fold, whose model is the fit on
// the other samples.
TEST(OPLSNewSamples, LeverageWithMoreSamplesThanVariables)
{
    const plstest::Gasoline g;
    const arma::mat X = g.X.cols(arma::regspace<arma::uvec>(0, 40, 400));  // 60 x 11
    const OPLS1_Model m = model(X, g.y, 3);
    OPLS1_Validation v;
    ASSERT_EQ(VLT::PLS1::opls4new(X, g.y, m, 3, v), VLT::Success);
    const double h0 = static_cast<double>(1.0f / 60.0f);
    for (arma::uword k = 0; k <= 3; ++k) {
        const arma::vec t = m.xScores.col(k);
        const arma::vec hat = h0 + arma::square(t) / arma::dot(t, t);
        EXPECT_TRUE(arma::approx_equal(arma::vec(v.SampleLeverage.col(k)), hat, "reldiff", 1e-9)) << k;
        EXPECT_TRUE(arma::approx_equal(arma::vec(m.SampleLeverage.col(k)), hat, "reldiff", 1e-9)) << k;
    }
    EXPECT_LE(v.SampleLeverage.max(), 1.0);

    const arma::uvec test = arma::regspace<arma::uvec>(0, 5, 59);
    arma::uvec train(48);
    for (arma::uword i = 0, j = 0; i < 60; ++i)
        if (i % 5 != 0) train(j++) = i;
    const OPLS1_Model fold = model(X.rows(train), g.y.rows(train), 3);
    OPLS1_Prediction p;
    ASSERT_EQ(VLT::PLS1::opls4new(X.rows(test), fold, 3, p), VLT::Success);
    const double h48 = static_cast<double>(1.0f / 48.0f);
    for (arma::uword k = 0; k <= 3; ++k) {
        const arma::vec t = fold.xScores.col(k);
        const arma::vec hat = h48 + arma::square(arma::vec(p.xScores.col(k))) / arma::dot(t, t);
        EXPECT_TRUE(arma::approx_equal(arma::vec(p.SampleLeverage.col(k)), hat, "reldiff", 1e-9)) << k;
        EXPECT_TRUE(arma::approx_equal(arma::vec(m.xSampleLeverageValidation.submat(test, arma::uvec{k})), hat,
                                       "reldiff", 1e-8))
            << k;
    }
}

// The model works on the response times its weight and gives back what it
// predicts in the units of y: a weight of 2 leaves the predictions, errors,
// Q2Y and figures of new samples as they are with 1 and doubles the
// residuals of the pretreated response. Stages that predict the mean of the
// new responses everywhere have Q2Y 0.
TEST(OPLSNewSamples, ResponseWeightKeepsTheUnitsOfY)
{
    const plstest::Gasoline g;
    const arma::mat Xc = g.X.rows(0, 39), yc = g.y.rows(0, 39), Xn = g.X.rows(40, 59), yn = g.y.rows(40, 59);
    const auto center = VLT::CDataPretreat::Center_Mean;
    const OPLS1_Model one = model(Xc, yc, 3, center, 1.0), two = model(Xc, yc, 3, center, 2.0);
    OPLS1_Validation v1, v2;
    ASSERT_EQ(VLT::PLS1::opls4new(Xn, yn, one, 3, v1), VLT::Success);
    ASSERT_EQ(VLT::PLS1::opls4new(Xn, yn, two, 3, v2), VLT::Success);
    // The two fits agree in exact arithmetic (scaling y scales every y
    // loading); rounding of the few well-conditioned PLS steps stays many
    // orders below 1e-9 of the response's size (about 90).
    const double tol = 1e-9 * arma::abs(yn).max();
    EXPECT_TRUE(arma::approx_equal(slices(v2.YPredicted), slices(v1.YPredicted), "absdiff", tol));
    EXPECT_TRUE(arma::approx_equal(slices(v2.YPredictedError), slices(v1.YPredictedError), "absdiff", tol));
    EXPECT_TRUE(arma::approx_equal(slices(v2.yResiduals), 2.0 * slices(v1.yResiduals), "absdiff", 2.0 * tol));
    EXPECT_TRUE(arma::approx_equal(v2.RMSE, v1.RMSE, "absdiff", tol));
    EXPECT_TRUE(arma::approx_equal(v2.Q2Y, v1.Q2Y, "absdiff", 1e-9));
    const arma::uvec figures = {1, 3, 5, 6, 7, 8, 9, 10, 11};  // the others are the model's own
    EXPECT_TRUE(arma::approx_equal(arma::mat(v2.PredictionDiagnostics.cols(figures)),
                                   arma::mat(v1.PredictionDiagnostics.cols(figures)), "reldiff", 1e-7));
    OPLS1_Prediction p1, p2;
    ASSERT_EQ(VLT::PLS1::opls4new(Xn, one, 3, p1), VLT::Success);
    ASSERT_EQ(VLT::PLS1::opls4new(Xn, two, 3, p2), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(slices(p2.YPredicted), slices(p1.YPredicted), "absdiff", tol));

    OPLS1_Model flat = two;
    flat.yLoadings.zeros();
    flat.yCent(0) = 2.0 * arma::mean(yn.col(0));
    OPLS1_Validation v;
    ASSERT_EQ(VLT::PLS1::opls4new(Xn, yn, flat, 3, v), VLT::Success);
    for (arma::uword k = 0; k <= 3; ++k) {
        EXPECT_NEAR(v.YPredicted(0, 0, k), arma::mean(yn.col(0)), 1e-12 * arma::mean(yn.col(0))) << k;
        EXPECT_NEAR(v.Q2Y(k), 0.0, 1e-12) << k;
        EXPECT_NEAR(v.PredictionDiagnostics(k, 1), 0.0, 1e-12) << k;
    }
}

// Errors, Q2Y and the diagnostics of new samples from their definitions; SEV
// divides by the number of new samples minus one.
TEST(OPLSNewSamples, ValidationFigures)
{
    const plstest::Gasoline g;
    const OPLS1_Model m = model(g.X.rows(0, 39), g.y.rows(0, 39), 4);
    const arma::mat Xn = g.X.rows(40, 49);
    const arma::vec y = g.y.col(0).eval().rows(40, 49);
    OPLS1_Validation v;
    ASSERT_EQ(VLT::PLS1::opls4new(Xn, arma::mat(y), m, 4, v), VLT::Success);
    ASSERT_EQ(v.PredictionDiagnostics.n_rows, 5u);
    for (arma::uword k = 0; k <= 4; ++k) {
        const arma::vec yhat = v.YPredicted.slice(k).col(0);
        const arma::vec e = yhat - y;
        const double bias = arma::mean(e);
        const double sev = std::sqrt(arma::accu(arma::square(e - bias)) / 9.0);
        const arma::rowvec d = v.PredictionDiagnostics.row(k);
        EXPECT_NEAR(d(0), m.R2Y(k), 1e-12);
        EXPECT_NEAR(d(1), 1.0 - arma::dot(e, e) / arma::accu(arma::square(y - arma::mean(y))), 1e-10);
        EXPECT_NEAR(d(2), m.RMSE_Calibration(k), 1e-12);
        EXPECT_NEAR(d(3), std::sqrt(arma::dot(e, e) / 10.0), 1e-10);
        EXPECT_NEAR(d(4), m.PredictionDiagnostics(k, 4), 1e-12);
        EXPECT_NEAR(d(5), sev, 1e-10);
        EXPECT_NEAR(d(6), arma::dot(e, e), 1e-8);
        EXPECT_NEAR(d(7), arma::stddev(y) / sev, 1e-8);
        EXPECT_NEAR(d(8), bias, 1e-10);
        EXPECT_NEAR(d(11), arma::as_scalar(arma::cor(yhat, y)), 1e-10);
        EXPECT_TRUE(arma::approx_equal(arma::vec(v.YPredictedError.slice(k).col(0)), arma::vec(-e), "absdiff", 1e-12));
    }
    EXPECT_TRUE(arma::approx_equal(v.Q2X, v.explained_X_TotalVariance, "absdiff", 0.0));
    EXPECT_TRUE(arma::all(arma::vectorise(v.yDModY) == 0.0));
    EXPECT_EQ(v.yDModY.n_cols, 5u);
}

// c up to MaxPC is accepted; other c, sizes and short models give -2 and an
// empty record.
TEST(OPLSNewSamples, RejectedInputs)
{
    const plstest::Gasoline g;
    const OPLS1_Model m = model(g.X, g.y, 3);
    OPLS1_Model shortModel = m;
    shortModel.Wstar.shed_row(3);
    struct Case { const char* what; arma::mat X, y; const OPLS1_Model* model; int c; VLT::Result code; };
    const Case cases[] = {
        {"c = MaxPC", g.X, g.y, &m, 3, VLT::Success},
        {"c = MaxPC + 1", g.X, g.y, &m, 4, VLT::BadInput},
        {"c = 0", g.X, g.y, &m, 0, VLT::BadInput},
        {"two responses", g.X, arma::join_rows(g.y, g.y), &m, 2, VLT::BadInput},
        {"y rows", g.X, g.y.rows(0, 9), &m, 2, VLT::BadInput},
        {"variables", g.X.cols(0, 99), g.y, &m, 2, VLT::BadInput},
        {"no samples", arma::mat(0, 401), arma::mat(0, 1), &m, 2, VLT::BadInput},
        {"model short of a stage", g.X, g.y, &shortModel, 1, VLT::BadInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OPLS1_Validation v;
        v.nPC = 99;
        ASSERT_EQ(VLT::PLS1::opls4new(c.X, c.y, *c.model, c.c, v), c.code);
        OPLS1_Prediction p;
        p.nPC = 99;
        const bool yProblem = c.y.n_cols != 1 || c.y.n_rows != c.X.n_rows;
        ASSERT_EQ(VLT::PLS1::opls4new(c.X, *c.model, c.c, p), yProblem ? VLT::Success : c.code);
        if (c.code == VLT::Success) {
            EXPECT_EQ(v.nPC, c.c);
            EXPECT_EQ(v.xScores.n_cols, static_cast<arma::uword>(c.c) + 1);
            EXPECT_EQ(v.Tortho.n_cols, static_cast<arma::uword>(c.c));
            continue;
        }
        EXPECT_EQ(v.nPC, 0);
        EXPECT_TRUE(v.xScores.is_empty() && v.PredictionDiagnostics.is_empty());
        if (!yProblem) {
            EXPECT_EQ(p.nPC, 0);
        }
    }
}

// Without the residual switch xResiduals stays empty and the other tables are filled.
TEST(OPLSNewSamples, ResidualSwitch)
{
    const plstest::Gasoline g;
    const OPLS1_Model m = model(g.X, g.y, 2);
    OPLS1_Prediction on, off;
    {
        ResidualSwitch s(gCalculate_x_residual, true);
        ASSERT_EQ(VLT::PLS1::opls4new(g.X, m, 2, on), VLT::Success);
    }
    {
        ResidualSwitch s(gCalculate_x_residual, false);
        ASSERT_EQ(VLT::PLS1::opls4new(g.X, m, 2, off), VLT::Success);
    }
    EXPECT_EQ(on.xResiduals.n_elem, 3u);
    EXPECT_EQ(off.xResiduals.n_elem, 0u);
    EXPECT_TRUE(arma::approx_equal(on.xVariableResiduals, off.xVariableResiduals, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(on.xDModX, off.xDModX, "absdiff", 0.0));
}
