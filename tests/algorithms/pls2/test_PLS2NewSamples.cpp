/*
 * Fits PLS models on the olive oil data and passes samples through both forms of pls4new: one
 * takes X and fills a prediction, the other also takes measured Y and fills a validation. The
 * results are compared with the model's own calibration figures, with reference files and with
 * formulas worked out in the test. Each test first asserts that its fit succeeded, because the
 * later checks index into the model's fields. Fewer components may be requested than the model
 * holds, and several size checks turn on that difference.
 */
#include "Pls2TestData.h"

#include "core/VeltraneDLL.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2NewSamples.h"

#include <cmath>

using namespace pls2test;
using VLT::PLS2::PLS2_Model;

namespace {

// Wraps the long pls call so that a test chooses just the data, the component count and the
// scaling. Mean centring, NIPALS and vectors of ones, one entry per column of X and of Y, are
// fixed, and the index cycles 0, 1, 2, 3 over the samples.
VLT::Result model(const arma::mat& X, const arma::mat& Y, int ncomp, PLS2_Model& m,
                  VLT::CDataPretreat::ScaleMethod scale = VLT::CDataPretreat::Scale_None)
{
    VLT_VeltraneDLL_Control_Data control;
    arma::Col<arma::uword> index(X.n_rows);
    for (arma::uword i = 0; i < X.n_rows; ++i) index(i) = i % 4;
    return VLT::PLS2::pls(X, Y, arma::ones<arma::rowvec>(X.n_cols), arma::ones<arma::rowvec>(Y.n_cols), m, ncomp,
                          VLT::CV_Systematic123123, VLT::CV_Y_Original, 4, 1, index,
                          VLT::CDataPretreat::Center_Mean, scale, VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
}

} // namespace

TEST(PLS2NewSamples, CalibrationSamplesReproduceTheFit)
{
    const OliveOil o;
    PLS2_Model m;
    ASSERT_EQ(model(o.X, o.Y, 4, m, VLT::CDataPretreat::Scale_Std), VLT::Success);
    VLT::PLS2::PLS2_Validation v;
    // Asks for 3 of the 4 fitted components, which is why several model tables below are cut
    // before they are compared.
    ASSERT_EQ(VLT::PLS2::pls4new(o.X, o.Y, m, 3, v), VLT::Success);
    EXPECT_EQ(v.nPC, 3);
    EXPECT_EQ(v.ScaleMethod, VLT::CDataPretreat::Scale_Std);
    // The scores are compared uncut: they cover all 4 model components although 3 were requested,
    // while the T2 table stops at 3 columns.
    EXPECT_TRUE(arma::approx_equal(v.xScores, m.xScores, "absdiff", 1e-10));
    EXPECT_EQ(v.HotellingT2.n_cols, 3u);
    EXPECT_TRUE(arma::approx_equal(v.HotellingT2, m.HotellingT2.cols(0, 2), "reldiff", 1e-9));
    EXPECT_TRUE(arma::approx_equal(v.SampleLeverage, m.SampleLeverage.cols(0, 2), "reldiff", 1e-9));
    for (arma::uword a = 0; a < 3; ++a) {
        EXPECT_TRUE(arma::approx_equal(v.YPredicted.slice(a), m.YPredicted.slice(a), "reldiff", 1e-9));
        EXPECT_TRUE(arma::approx_equal(v.RMSE.row(a), m.RMSE_Calibration.row(a), "reldiff", 1e-9));
        // With a mean-centred fit the calibration residuals of every response sum to zero, so the
        // bias vanishes up to rounding.
        for (arma::uword j = 0; j < 6; ++j)
            EXPECT_NEAR(v.PredictionDiagnostics(a, 8, j), 0.0, 1e-10);   // bias
    }
    EXPECT_TRUE(arma::approx_equal(v.xSampleResiduals, m.xSampleResiduals.cols(0, 3), "reldiff", 1e-9));
    EXPECT_TRUE(arma::approx_equal(v.yResiduals.slice(3), m.yResiduals.slice(3), "absdiff", 1e-10));
    EXPECT_TRUE(arma::approx_equal(v.Q2X, v.explained_X_TotalVariance, "absdiff", 0.0));
    EXPECT_EQ(v.Q2Y.n_elem, 4u);
    EXPECT_EQ(v.Q2Y(3), 0.0);
    // Q2Y is measured about the mean of the samples passed in. Here these are the calibration
    // samples, so it must equal the R2Y of the model.
    EXPECT_NEAR(v.Q2Y(2), m.R2Y(2), 1e-9);

    VLT::PLS2::PLS2_Prediction p;
    // With 2 of 4 components requested, the scores keep 4 columns but the predictions have 2
    // slices, and slice 1 is the one with two components.
    ASSERT_EQ(VLT::PLS2::pls4new(o.X, m, 2, p), VLT::Success);
    EXPECT_EQ(p.xScores.n_cols, 4u);
    EXPECT_EQ(p.YPredicted.n_slices, 2u);
    EXPECT_TRUE(arma::approx_equal(p.YPredicted.slice(1), m.YPredicted.slice(1), "reldiff", 1e-9));
    EXPECT_TRUE(p.xResiduals.n_elem == 0 && p.SquareSums.is_empty() && p.fTestResiduals.is_empty());
}

// Reference: R predict() of a model of the first 12 oils on the last 4.
TEST(PLS2NewSamples, NewOilsAgreeWithReferenceImplementation)
{
    const OliveOil o;
    for (const Pretreatment& pt : kPretreatments) {
        SCOPED_TRACE(pt.tag);
        PLS2_Model m;
        // Centre and scale come from these 12 rows. The 4 held-back rows go in raw, and pls4new
        // has to apply the model's values to them; recomputing them from 4 rows would break the
        // agreement.
        ASSERT_EQ(model(o.X.head_rows(12), o.Y.head_rows(12), 4, m, pt.scale), VLT::Success);
        VLT::PLS2::PLS2_Prediction p;
        ASSERT_EQ(VLT::PLS2::pls4new(o.X.tail_rows(4), m, 4, p), VLT::Success);
        EXPECT_TRUE(columnsClose(flat(p.YPredicted), loadOlive(std::string(pt.tag) + "_pred_new.txt"), 1e-6));
    }
}

// The twelve figures of merit of four new samples, worked from their definitions.
TEST(PLS2NewSamples, FiguresOfMeritOfFourSamples)
{
    const OliveOil o;
    PLS2_Model m;
    ASSERT_EQ(model(o.X.head_rows(12), o.Y.head_rows(12), 3, m), VLT::Success);
    const arma::mat X = o.X.tail_rows(4), Y = o.Y.tail_rows(4);
    VLT::PLS2::PLS2_Validation v;
    ASSERT_EQ(VLT::PLS2::pls4new(X, Y, m, 2, v), VLT::Success);
    ASSERT_EQ(v.PredictionDiagnostics.n_rows, 2u);
    ASSERT_EQ(v.PredictionDiagnostics.n_cols, 12u);
    ASSERT_EQ(v.PredictionDiagnostics.n_slices, 6u);
    arma::mat yc = Y;
    // The total is taken about the mean of the 4 new samples, not the calibration mean, and summed
    // over all responses.
    yc.each_row() -= arma::mean(Y, 0);
    const double sst = arma::accu(arma::square(yc));
    for (arma::uword a = 0; a < 2; ++a) {
        // Q2 pools the responses, so column 1 has to hold the same value for responses 0 and 4.
        const double q2 = 1.0 - arma::accu(arma::square(Y - v.YPredicted.slice(a))) / sst;
        for (arma::uword j : {0u, 4u}) {
            // Errors are predicted minus measured, so a positive bias means the predictions are
            // too high.
            const arma::vec y = Y.col(j), yhat = v.YPredicted.slice(a).col(j), d = yhat - y;
            const double rmsev = std::sqrt(arma::accu(arma::square(d)) / 4.0);
            const double bias = arma::accu(d) / 4.0;
            // The bias is removed first and the divisor is n - 1. Errors of 1, 1, 1 and 3 give a
            // bias of 1.5, an rmsev of sqrt(12 / 4) = 1.73 and a sev of sqrt(3 / 3) = 1.
            const double sev = std::sqrt(arma::accu(arma::square(d - bias)) / 3.0);
            const double ym = arma::mean(y), hm = arma::mean(yhat);
            // Regresses predicted on measured values, so the squares of y go in the divisor;
            // swapping the two would change both slope and intercept.
            const double slope = arma::accu((y - ym) % (yhat - hm)) / arma::accu(arma::square(y - ym));
            const double corr = arma::accu((y - ym) % (yhat - hm))
                / std::sqrt(arma::accu(arma::square(y - ym)) * arma::accu(arma::square(yhat - hm)));
            const double sdY = std::sqrt(arma::accu(arma::square(y - ym)) / 3.0);
            // The order is the column order of PredictionDiagnostics. Columns 0, 2 and 4 repeat
            // calibration figures of the model; the others come from the new samples.
            const double expected[12] = {m.R2Y(a), q2, m.RMSE_Calibration(a, j), rmsev,
                                         m.PredictionDiagnostics(a, 4, j), sev, rmsev * rmsev * 4.0, sdY / sev,
                                         bias, slope, hm - slope * ym, corr};
            // The tolerance is about 1e-9 absolute near zero and relative for large values: an
            // expected 999 allows 1e-6.
            for (arma::uword c = 0; c < 12; ++c)
                EXPECT_NEAR(v.PredictionDiagnostics(a, c, j), expected[c], 1e-9 * (1.0 + std::abs(expected[c])))
                    << "component " << a + 1 << " response " << j << " column " << c;
            EXPECT_NEAR(v.RMSE(a, j), rmsev, 1e-12);
        }
        EXPECT_NEAR(v.Q2Y(a), q2, 1e-12);
    }
}

TEST(PLS2NewSamples, RefusesWhatDoesNotFitTheModel)
{
    const OliveOil o;
    PLS2_Model m;
    ASSERT_EQ(model(o.X, o.Y, 3, m), VLT::Success);
    // No accepted call comes before the emptiness checks on p and v, so they show that the refused
    // calls wrote nothing.
    VLT::PLS2::PLS2_Prediction p;
    VLT::PLS2::PLS2_Validation v;
    EXPECT_EQ(VLT::PLS2::pls4new(o.X, m, 4, p), VLT::BadInput);          // MaxPC + 1
    EXPECT_EQ(VLT::PLS2::pls4new(o.X, m, 0, p), VLT::BadInput);
    EXPECT_EQ(VLT::PLS2::pls4new(o.X.cols(0, 3), m, 2, p), VLT::BadInput);
    EXPECT_TRUE(p.xScores.is_empty() && p.YPredicted.is_empty() && p.nPC == 0);
    EXPECT_EQ(VLT::PLS2::pls4new(o.X, o.Y.cols(0, 4), m, 2, v), VLT::BadInput);
    EXPECT_EQ(VLT::PLS2::pls4new(o.X, o.Y.rows(0, 9), m, 2, v), VLT::BadInput);
    EXPECT_EQ(VLT::PLS2::pls4new(o.X, o.Y, m, 4, v), VLT::BadInput);
    EXPECT_EQ(VLT::PLS2::pls4new(o.X, o.Y, PLS2_Model(), 1, v), VLT::BadInput);
    EXPECT_TRUE(v.xScores.is_empty() && v.PredictionDiagnostics.is_empty());

    // With the switch on, a request for 2 components gives 3 entries in xResiduals.
    SwitchGuard g(gCalculate_x_residual, true);
    // The bias of a single sample equals its error, so the deviation is 0 and SEV becomes 0 / (1 -
    // 1), while the call itself still succeeds.
    ASSERT_EQ(VLT::PLS2::pls4new(o.X.row(0), o.Y.row(0), m, 2, v), VLT::Success);
    EXPECT_EQ(v.xResiduals.n_elem, 3u);
    // One sample: no spread, so SEV and RPD are not numbers.
    EXPECT_TRUE(std::isnan(v.PredictionDiagnostics(0, 5, 0)));
}
