/*
 * Exercises pls4new, which applies a fitted PLS1 model to samples, both in the form that takes X
 * alone and in the form that also takes measured y and adds error figures. The tests get their
 * models from fitModel, apply them, and compare the record with the model's own calibration
 * tables, with values recomputed by hand, or with expected shapes and result codes. Rows or slices
 * stand for component counts, so index a means a + 1 components, except in tables that start with
 * an entry for no components. The global switch gCalculate_x_residual decides whether residual
 * matrices are kept.
 */
#include "PlsTestData.h"

#include "core/VeltraneDLL.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLS1NewSamples.h"

#include <cmath>
#include <limits>

using namespace plstest;

namespace {

// A failed fit is recorded with EXPECT_EQ, because ASSERT_EQ cannot be used in a function that
// returns a value; the caller therefore carries on with whatever the model holds.
VLT::PLS1::PLS1_Model fitModel(const arma::mat& X, const arma::mat& y, int ncomp,
                               VLT::CDataPretreat::CenterMethod c = VLT::CDataPretreat::Center_Mean)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_Model m;
    arma::Col<unsigned int> index(X.n_rows);
    // Interleaved fold labels 0 to 4, for example sample 7 in fold 2; the 5 must match the fold
    // count passed to pls.
    for (arma::uword i = 0; i < X.n_rows; ++i) index(i) = static_cast<unsigned int>(i % 5);
    EXPECT_EQ(VLT::PLS1::pls(X, y, arma::ones<arma::rowvec>(X.n_cols), arma::rowvec{1.0}, m, ncomp,
                             VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1, index, c,
                             VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
              VLT::Success);
    return m;
}

// Turns an n x 1 x A cube into an n x A matrix, one column per slice. This relies on slices of a
// single column: vectorise runs through slice after slice, so 60 x 1 x 8 becomes 60 x 8 with
// nothing cut off.
arma::mat slices(const arma::cube& c) { return arma::reshape(arma::vectorise(c), c.n_rows, c.n_slices); }

} // namespace

TEST(PLS1NewSamples, CalibrationSamplesReproduceTheModel)
{
    const Gasoline g;
    const VLT::PLS1::PLS1_Model m = fitModel(g.X, g.y, 8);
    VLT::PLS1::PLS1_Prediction pr;
    ASSERT_EQ(VLT::PLS1::pls4new(g.X, m, 8, pr), VLT::Success);
    EXPECT_EQ(pr.nPC, 8);
    EXPECT_EQ(pr.CenterMethod, VLT::CDataPretreat::Center_Mean);
    EXPECT_TRUE(columnsClose(slices(pr.YPredicted), slices(m.YPredicted), 1e-10));
    // Reference values from a file, so that an error common to the fit and to its application
    // would still show.
    EXPECT_TRUE(columnsClose(slices(pr.YPredicted), load("ref_fitted.txt").cols(0, 7), 1e-8));
    EXPECT_TRUE(columnsClose(pr.xScores, m.xScores, 1e-10));
    EXPECT_TRUE(columnsClose(pr.HotellingT2, m.HotellingT2, 1e-10));
    EXPECT_TRUE(columnsClose(pr.SampleLeverage, m.SampleLeverage, 1e-12));
    EXPECT_TRUE(columnsClose(pr.xSampleResiduals, m.xSampleResiduals, 1e-10));
    EXPECT_TRUE(columnsClose(pr.xVariableResiduals.t(), m.xVariableResiduals.t(), 1e-10));
    EXPECT_TRUE(columnsClose(pr.xTotalResiduals, m.xTotalResiduals, 1e-10));
    EXPECT_TRUE(columnsClose(pr.xDModX, m.xDModX, 1e-10));
    EXPECT_TRUE(columnsClose(pr.explained_X_TotalVariance, m.explained_X_TotalVariance, 1e-10));
    EXPECT_TRUE(arma::approx_equal(pr.Q2X, pr.explained_X_TotalVariance, "absdiff", 0.0));
    EXPECT_EQ(pr.explained_X_TotalVariance(0), 0.0);
    // Holds only while gCalculate_x_residual is off, so a test that turns it on has to put it
    // back.
    EXPECT_EQ(pr.xResiduals.n_elem, 0u);
    EXPECT_TRUE(pr.SquareSums.is_empty() && pr.fTestResiduals.is_empty());

    VLT::PLS1::PLS1_Validation v;
    ASSERT_EQ(VLT::PLS1::pls4new(g.X, g.y, m, 8, v), VLT::Success);
    EXPECT_TRUE(columnsClose(v.RMSE, m.RMSE_Calibration, 1e-10));
    EXPECT_TRUE(columnsClose(slices(v.yResiduals), slices(m.yResiduals), 1e-9));
    EXPECT_TRUE(columnsClose(v.PredictionDiagnostics.col(4), m.PredictionDiagnostics.col(4), 0.0));
}

// A model fitted on 40 samples validated on the other 20: every figure of
// merit recomputed from the predictions.
TEST(PLS1NewSamples, ValidationFiguresFollowFromThePredictions)
{
    const Gasoline g;
    const VLT::PLS1::PLS1_Model m = fitModel(g.X.rows(0, 39), g.y.rows(0, 39), 6);
    const arma::mat Xv = g.X.rows(40, 59);
    const arma::vec y = g.y.rows(40, 59);
    VLT::PLS1::PLS1_Validation v;
    ASSERT_EQ(VLT::PLS1::pls4new(Xv, arma::mat(y), m, 6, v), VLT::Success);

    // Predictions from the raw-unit coefficients of the model.
    const double n = 20;
    // Spread about the mean of the validation samples themselves, not of the calibration ones. Q2
    // is 0 when the squared errors equal this spread and negative when they exceed it.
    const double ss = arma::accu(arma::square(y - arma::mean(y)));
    for (arma::uword a = 0; a < 6; ++a) {
        // Each row holds 401 coefficients followed by the intercept at index 401.
        const arma::rowvec c = m.regcoef_original_all.row(a);
        const arma::vec yhat = Xv * c.head(401).t() + c(401);
        EXPECT_TRUE(columnsClose(v.YPredicted.slice(a), yhat, 1e-10));
        const arma::vec e = yhat - y;
        // Errors here are predicted minus measured, so a positive bias means predictions that are
        // too high; YPredictedError has the opposite sign. Errors of 1 and 3 give press 10, bias
        // 2, RMSE sqrt(5) and, with the bias removed and n - 1 as divisor, sev sqrt(2).
        const double press = arma::dot(e, e), bias = arma::mean(e);
        const double sev = std::sqrt(arma::accu(arma::square(e - bias)) / (n - 1));
        // Slope of the line of predicted on measured values; the matching intercept is checked in
        // column 10.
        const double slope = arma::as_scalar(arma::cov(y, yhat)) / arma::var(y);
        EXPECT_TRUE(columnsClose(v.YPredictedError.slice(a), -e, 1e-10));
        EXPECT_NEAR(v.RMSE(a), std::sqrt(press / n), 1e-10);
        EXPECT_NEAR(v.Q2Y(a), 1.0 - press / ss, 1e-10);
        // Columns 0, 2 and 4 are carried over from the model and must match exactly; the others
        // describe the new samples.
        const arma::rowvec d = v.PredictionDiagnostics.row(a);
        EXPECT_EQ(d(0), m.R2Y(a));
        EXPECT_NEAR(d(1), 1.0 - press / ss, 1e-10);
        EXPECT_EQ(d(2), m.RMSE_Calibration(a));
        EXPECT_NEAR(d(3), std::sqrt(press / n), 1e-10);
        EXPECT_EQ(d(4), m.PredictionDiagnostics(a, 4));
        EXPECT_NEAR(d(5), sev, 1e-10);
        EXPECT_NEAR(d(6), press, 1e-9);
        EXPECT_NEAR(d(7), arma::stddev(y) / sev, 1e-8);
        EXPECT_NEAR(d(8), bias, 1e-10);
        EXPECT_NEAR(d(9), slope, 1e-8);
        EXPECT_NEAR(d(10), arma::mean(yhat) - slope * arma::mean(y), 1e-6);
        EXPECT_NEAR(d(11), arma::as_scalar(arma::cor(yhat, y)), 1e-10);
    }
    // New-sample T2 is measured on the calibration score variances.
    arma::mat t2 = arma::square(v.xScores.cols(0, 5));
    t2.each_row() /= arma::var(m.xScores, 0, 0);
    // The running sum along a row gives T2 for each count: scaled squares 1, 4 and 0.5 give 1, 5
    // and 5.5.
    EXPECT_TRUE(columnsClose(v.HotellingT2, arma::cumsum(t2, 1), 1e-10));
    EXPECT_EQ(arma::size(v.xReserved), arma::size(6, 401));
    // Seven columns for six components, as the first belongs to the model without components.
    EXPECT_EQ(arma::size(v.yDModY), arma::size(20, 7));
    EXPECT_EQ(arma::size(v.yResiduals), arma::size(20, 1, 7));
    EXPECT_TRUE(arma::all(v.explained_Y_SampleVariance.col(0) == 0.0));
}

TEST(PLS1NewSamples, ScoreScalesOfModelsWithAndWithoutMeanCentring)
{
    arma::arma_rng::set_seed(31);
    // Adding 1 moves the columns well away from zero, so that fits with and without centring
    // differ.
    const arma::mat X = arma::randu(10, 5) + 1.0, y = X * arma::randn(5, 1) + 0.1 * arma::randn(10, 1);
    const arma::mat Xnew = arma::randu(4, 5) + 1.0;
    for (auto c : {VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Center_None}) {
        const VLT::PLS1::PLS1_Model m = fitModel(X, y, 3, c);
        VLT::PLS1::PLS1_Prediction pr;
        ASSERT_EQ(VLT::PLS1::pls4new(Xnew, m, 3, pr), VLT::Success);
        arma::mat t2 = arma::square(pr.xScores);
        t2.each_row() /= arma::var(m.xScores, 0, 0);
        EXPECT_TRUE(columnsClose(pr.HotellingT2, arma::cumsum(t2, 1), 1e-10)) << c;
        // T2 uses the same variance in both cases, but leverage divides it by n - 1 with mean
        // centring and by n without. For n = 10, a T2 of 1.8 gives 0.2 + 0.1 = 0.3 centred and
        // 0.18 + 0.1 = 0.28 uncentred.
        const double levDof = c == VLT::CDataPretreat::Center_Mean ? 9.0 : 10.0;
        EXPECT_TRUE(columnsClose(pr.SampleLeverage, pr.HotellingT2 / levDof + 0.1, 1e-7)) << c;
    }
    // A sample at the model's centre has zero scores and leverage 1/n.
    const VLT::PLS1::PLS1_Model m = fitModel(X, y, 3);
    VLT::PLS1::PLS1_Prediction pr;
    ASSERT_EQ(VLT::PLS1::pls4new(arma::mean(X, 0), m, 2, pr), VLT::Success);
    EXPECT_TRUE(arma::all(arma::abs(arma::vectorise(pr.HotellingT2)) < 1e-20));
    EXPECT_NEAR(pr.SampleLeverage(0, 1), 0.1, 1e-8);
    // With zero scores only the centre of y remains in the prediction, whatever the count; slice 1
    // is two components.
    EXPECT_NEAR(pr.YPredicted(0, 0, 1), arma::mean(y.col(0)), 1e-12);
}

TEST(PLS1NewSamples, ShapesForOneComponentAndResidualSwitch)
{
    const Gasoline g;
    const VLT::PLS1::PLS1_Model m = fitModel(g.X, g.y, 4);
    const bool saved = gCalculate_x_residual.load();
    gCalculate_x_residual = true;
    VLT::PLS1::PLS1_Validation v;
    const VLT::Result r = VLT::PLS1::pls4new(g.X.rows(0, 9), g.y.rows(0, 9), m, 1, v);
    // Restored before the result is asserted, since a failing ASSERT_EQ leaves the test at once
    // and would keep the switch on for later tests.
    gCalculate_x_residual = saved;
    ASSERT_EQ(r, VLT::Success);
    EXPECT_EQ(arma::size(v.HotellingT2), arma::size(10, 1));
    EXPECT_EQ(arma::size(v.RMSE), arma::size(1, 1));
    EXPECT_EQ(arma::size(v.Q2Y), arma::size(1, 1));
    EXPECT_EQ(arma::size(v.xSampleResiduals), arma::size(10, 2));
    // Scores are given for all four components of the model although one was asked for, while T2
    // and the predictions follow the requested count.
    EXPECT_EQ(arma::size(v.xScores), arma::size(10, 4));
    EXPECT_EQ(arma::size(v.YPredicted), arma::size(10, 1, 1));
    ASSERT_EQ(v.xResiduals.n_elem, 2u);
    arma::mat Xp = g.X.rows(0, 9);
    Xp.each_row() -= m.xCent;
    EXPECT_TRUE(columnsClose(v.xResiduals(0), Xp, 1e-14));
    // Element 0 is the centred X, and element 1 is what remains after taking away the first score
    // times its loading.
    EXPECT_TRUE(columnsClose(v.xResiduals(1), Xp - v.xScores.col(0) * m.xLoadings.row(0), 1e-10));
    EXPECT_TRUE(columnsClose(v.YPredicted.slice(0), v.xScores.col(0) * m.yLoadings(0) + m.yCent(0), 1e-12));
}

TEST(PLS1NewSamples, InputsThatDoNotFitLeaveADefaultRecord)
{
    const Gasoline g;
    const VLT::PLS1::PLS1_Model m = fitModel(g.X, g.y, 4);
    VLT::PLS1::PLS1_Model short_ = m;
    short_.Wstar = short_.Wstar.rows(0, 1);                       // claims 4 components, holds 2
    VLT::PLS1::PLS1_Model zero = m;
    zero.vEigVal(1) = 0.0;
    const VLT::PLS1::PLS1_Model empty;
    // Shapes that do not match, or a count outside what the model holds, give BadInput. The zero
    // eigenvalue belongs to the second component, which a count of 3 includes, and gives Failed
    // instead.
    const struct { const VLT::PLS1::PLS1_Model* model; arma::mat X, Y; int k; VLT::Result expected; } cases[] = {
        {&m, g.X.col(0), g.y, 1, VLT::BadInput},
        {&m, g.X.cols(0, 399), g.y, 1, VLT::BadInput},
        {&m, arma::mat(0, 401), arma::mat(0, 1), 1, VLT::BadInput},
        {&m, g.X, g.y, 0, VLT::BadInput},
        {&m, g.X, g.y, 5, VLT::BadInput},
        {&m, g.X, arma::join_rows(g.y, g.y), 2, VLT::BadInput},
        {&m, g.X, g.y.rows(0, 9), 2, VLT::BadInput},
        {&short_, g.X, g.y, 3, VLT::BadInput},
        {&empty, g.X, g.y, 1, VLT::BadInput},
        {&zero, g.X, g.y, 3, VLT::Failed},
    };
    for (const auto& c : cases) {
        VLT::PLS1::PLS1_Validation v;
        // Fills the record first, so that the empty tables checked below show that the failing
        // call cleared it.
        ASSERT_EQ(VLT::PLS1::pls4new(g.X, g.y, m, 2, v), VLT::Success);
        EXPECT_EQ(VLT::PLS1::pls4new(c.X, c.Y, *c.model, c.k, v), c.expected);
        EXPECT_TRUE(v.xScores.is_empty() && v.YPredicted.is_empty() && v.PredictionDiagnostics.is_empty());
        // The form without y cannot notice a wrong y, so the cases with two y columns or with 10
        // rows against 60 are left out here.
        if (c.Y.n_cols == 1 && c.Y.n_rows == c.X.n_rows) {
            VLT::PLS1::PLS1_Prediction pr;
            ASSERT_EQ(VLT::PLS1::pls4new(g.X, m, 2, pr), VLT::Success);
            EXPECT_EQ(VLT::PLS1::pls4new(c.X, *c.model, c.k, pr), c.expected);
            EXPECT_TRUE(pr.xScores.is_empty() && pr.YPredicted.is_empty());
        }
    }
}

// One new sample: no spread about the bias exists, so SEV and RPD are undefined.
TEST(PLS1NewSamples, SingleValidationSample)
{
    const Gasoline g;
    const VLT::PLS1::PLS1_Model m = fitModel(g.X, g.y, 3);
    VLT::PLS1::PLS1_Validation v;
    ASSERT_EQ(VLT::PLS1::pls4new(g.X.row(4), g.y.row(4), m, 3, v), VLT::Success);
    const double e = v.YPredicted(0, 0, 2) - g.y(4);
    // With a single sample the bias is its own error.
    EXPECT_NEAR(v.PredictionDiagnostics(2, 8), e, 1e-12);
    EXPECT_TRUE(std::isnan(v.PredictionDiagnostics(2, 5)));
    EXPECT_TRUE(std::isnan(v.PredictionDiagnostics(2, 7)));
    // One value has no spread about its mean, so the ratio divides by zero: infinite for a
    // non-zero error, not-a-number for an exact prediction.
    EXPECT_TRUE(std::isinf(v.Q2Y(2)) || std::isnan(v.Q2Y(2)));
}
