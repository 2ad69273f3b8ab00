/*
 * Applies fitted PCR models to samples through pcr4new and pcrval and checks what comes back. The
 * first three tests take a cross-validated PCR1_Model from the helper below and give it to
 * pcr4new, with y for a PCR1_Validation or without y for a PCR1_Prediction. The last test uses a
 * PCR1_NoCV fit with pcrval. Expected values come from the model's own calibration tables, from a
 * stored R table or from recomputing the formula. Refused input must also clear the output, so
 * stale results cannot pass for new ones.
 */
#include "PcrTestData.h"
#include "pcr/PCRCrossValidation.h"
#include "pcr/PCRFit.h"
#include "pcr/PCRNewSamples.h"

#include <gtest/gtest.h>

using namespace VLT::PCR1;
namespace CP = VLT::CDataPretreat;
using pcrtest::columnsClose;

namespace {

// Uses EXPECT because ASSERT cannot stand in a function that returns a value; after a failed fit
// the caller still goes on with the returned record.
PCR1_Model model(const arma::mat& X, const arma::mat& y, int ncomp, CP::CenterMethod c = CP::Center_Mean,
                 CP::ScaleMethod s = CP::Scale_None, const arma::rowvec& xw = arma::rowvec(), double yw = 1.0)
{
    VLT_VeltraneDLL_Control_Data control;
    PCR1_Model m;
    arma::Col<unsigned int> index;
    // The fold index must be filled before pcr reads it, with the same scheme and 5 segments as
    // passed there.
    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 5, 1, static_cast<int>(X.n_rows), index);
    // An empty xw becomes a weight of 1 per column, so callers that omit it get an unweighted fit.
    const VLT::Result r = pcr(X, y, xw.is_empty() ? arma::ones<arma::rowvec>(X.n_cols) : xw, arma::rowvec{yw}, m,
                              ncomp, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1, index, c, s, PCR_SVD,
                              control, nullptr, nullptr);
    EXPECT_EQ(r, VLT::Success);
    return m;
}

} // namespace

TEST(PCRNewSamples, CalibrationSamplesReproduceTheModel)
{
    arma::arma_rng::set_seed(31);
    // The shift puts entries between 0.5 and 1.5, so column minima and means lie away from zero
    // and the centrings give different tables.
    const arma::mat X = arma::randu(30, 12) + 0.5;
    const arma::mat y = X * arma::linspace(-1.0, 1.0, 12) + 0.05 * arma::randn(30);
    // Weights that differ by column, with 2.0 for y, would expose a weight that pcr4new left out
    // or applied twice.
    const arma::rowvec w = arma::linspace<arma::rowvec>(0.5, 1.5, 12);
    for (CP::CenterMethod c : {CP::Center_Mean, CP::Center_Median, CP::Center_Min, CP::Center_None})
        for (CP::ScaleMethod s : {CP::Scale_None, CP::Scale_Std}) {
            const PCR1_Model m = model(X, y, 4, c, s, w, 2.0);
            PCR1_Validation v;
            // The samples are the ones that built the model, so each result has a stored
            // counterpart to match.
            ASSERT_EQ(pcr4new(X, y, m, 4, v), VLT::Success) << c << " " << s;
            EXPECT_TRUE(arma::approx_equal(v.xScores, m.xScores, "absdiff", 1e-10)) << c << " " << s;
            EXPECT_TRUE(arma::approx_equal(v.HotellingT2, m.HotellingT2, "reldiff", 1e-9)) << c << " " << s;
            EXPECT_TRUE(arma::approx_equal(v.SampleLeverage, m.SampleLeverage, "reldiff", 1e-9)) << c << " " << s;
            EXPECT_TRUE(arma::approx_equal(v.YPredicted, pcrtest::slices(m.YPredicted), "absdiff", 1e-10))
                << c << " " << s;
            EXPECT_TRUE(arma::approx_equal(v.xSampleResiduals, m.xSampleResiduals, "absdiff", 1e-12));
            // Index 4 is the fifth entry although the model has 4 components: the residual tables
            // hold one entry more than there are components.
            EXPECT_TRUE(arma::approx_equal(v.yResiduals.col(4), m.yResiduals.slice(4).col(0), "absdiff", 1e-10));
        }
}

TEST(PCRNewSamples, PredictionMatchesRForHeldOutSamples)
{
    const plstest::Gasoline g;
    // Rows 0 to 49 build the model and rows 50 to 59 are predicted, so no predicted sample took
    // part in the fit.
    const PCR1_Model m = model(g.X.rows(0, 49), g.y.rows(0, 49), 10);
    PCR1_Prediction p;
    ASSERT_EQ(pcr4new(g.X.rows(50, 59), m, 10, p), VLT::Success);
    EXPECT_TRUE(columnsClose(p.YPredicted, pcrtest::load("ref_predict_51_60.txt"), 1e-7));
    EXPECT_EQ(arma::size(p.xScores), arma::size(10, 10));
    EXPECT_EQ(arma::size(p.xVariableResiduals), arma::size(11, 401));
    // Row 0 of the variance table is skipped: Q2X holds one row per component, so its first row
    // equals row 1 of the 11.
    EXPECT_TRUE(arma::approx_equal(p.Q2X, p.explained_X_TotalVariance.rows(1, 10), "absdiff", 0.0));

    PCR1_Validation v;
    ASSERT_EQ(pcr4new(g.X.rows(50, 59), g.y.rows(50, 59), m, 3, v), VLT::Success);
    const arma::vec y = g.y.rows(50, 59).col(0);
    // Only 3 of the model's 10 components are asked for. The scores still cover all 10, while
    // predictions and diagnostics stop at 3.
    EXPECT_EQ(arma::size(v.xScores), arma::size(10, 10));
    EXPECT_EQ(arma::size(v.YPredicted), arma::size(10, 3));
    EXPECT_EQ(arma::size(v.PredictionDiagnostics), arma::size(3, 9));
    for (arma::uword a = 0; a < 3; ++a) {
        const arma::vec e = y - v.YPredicted.col(a);
        EXPECT_TRUE(arma::approx_equal(v.YPredictedError.col(a), e, "absdiff", 1e-12));
        EXPECT_NEAR(v.RMSE(a), std::sqrt(arma::mean(arma::square(e))), 1e-12);
        // The baseline is the mean of the new y, not the calibration mean. A squared error of 2
        // against a spread of 10 gives 0.8.
        EXPECT_NEAR(v.Q2Y(a), 1.0 - arma::accu(arma::square(e)) / arma::accu(arma::square(y - arma::mean(y))), 1e-12);
        EXPECT_DOUBLE_EQ(v.PredictionDiagnostics(a, 0), m.R2Y(a));
        // 10 samples times the mean squared error gives back the sum of squared errors.
        EXPECT_NEAR(v.PredictionDiagnostics(a, 2), 10.0 * v.RMSE(a) * v.RMSE(a), 1e-10);
        // The sign is predicted minus observed, opposite to e: predictions 0.2 too high on average
        // give mean(e) = -0.2 and a stored +0.2.
        EXPECT_NEAR(v.PredictionDiagnostics(a, 4), -arma::mean(e), 1e-12);
    }
    EXPECT_TRUE(v.StudentizedResiduals.is_empty());
}

TEST(PCRNewSamples, RefusedInputsLeaveAnEmptyRecord)
{
    arma::arma_rng::set_seed(41);
    const arma::mat X = arma::randn(20, 8), y = arma::randn(20, 1);
    const PCR1_Model m = model(X, y, 3);
    PCR1_Model shortCent = m;
    shortCent.xCent = shortCent.xCent.head_cols(7);
    PCR1_Model fewEig = m;
    // Two eigenvalues remain for a 3-component model. The case asks for just 2 components and is
    // still refused, so the record is checked as a whole and not only up to the count used.
    fewEig.vEigVal = fewEig.vEigVal.head(2);
    // The model is held by pointer, so m, shortCent and fewEig must outlive the table.
    struct Case { const char* what; arma::mat X, y; const PCR1_Model* m; int c; };
    const Case cases[] = {
        {"c 0", X, y, &m, 0},
        {"c above MaxPC", X, y, &m, 4},
        {"one column more", arma::join_rows(X, X.col(0)), y, &m, 2},
        {"one column less", X.cols(0, 6), y, &m, 2},
        {"no rows", arma::mat(0, 8), arma::mat(0, 1), &m, 2},
        {"y one row more", X, arma::randn(21, 1), &m, 2},
        {"y two columns", X, arma::randn(20, 2), &m, 2},
        {"centre misfits loadings", X, y, &shortCent, 2},
        {"too few strengths", X, y, &fewEig, 2},
    };
    for (const Case& c : cases) {
        PCR1_Validation v;
        // A non-zero count beforehand shows that the refusal resets the record and does not merely
        // leave it alone.
        v.nPC = 9;
        EXPECT_EQ(pcr4new(c.X, c.y, *c.m, c.c, v), VLT::BadInput) << c.what;
        EXPECT_TRUE(v.nPC == 0 && v.xScores.is_empty() && v.YPredicted.is_empty()) << c.what;
        // The two cases with a misfitting y are left out here, since without y their X, model and
        // count are valid.
        if (c.y.n_rows == c.X.n_rows && c.y.n_cols == 1) {
            PCR1_Prediction p;
            p.nPC = 9;
            EXPECT_EQ(pcr4new(c.X, *c.m, c.c, p), VLT::BadInput) << c.what;
            EXPECT_TRUE(p.nPC == 0 && p.xScores.is_empty()) << c.what;
        }
    }
    PCR1_Validation v;
    ASSERT_EQ(pcr4new(X, y, m, 1, v), VLT::Success);
    EXPECT_EQ(v.Q2X.n_elem, 1u);
    EXPECT_EQ(v.PredictionDiagnostics.n_rows, 1u);
}

TEST(PCRNewSamples, PcrvalAppliesRawCoefficients)
{
    const plstest::Gasoline g;
    PCR1_NoCV f;
    ASSERT_EQ(pcr(g.X, g.y, pcrtest::load("weights_x.txt").col(0).t(), arma::rowvec{2.0}, f, 6, CP::Center_Mean,
                  CP::Scale_None, PCR_SVD), VLT::Success);
    arma::mat yhat;
    // pcrval takes no weights or centring, so the coefficients must already be in the units of the
    // raw X and y, with the intercept included.
    ASSERT_EQ(pcrval(f, g.X, 6, yhat), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(yhat, f.yFit, "absdiff", 1e-10));
    double rmse = 5.0;
    // The earlier predictions serve as reference y and as output. Repeating the same calculation
    // must give an error of exactly 0, and the 5.0 set before shows that rmse is written.
    ASSERT_EQ(pcrval(f, g.X, yhat, 6, yhat, rmse), VLT::Success);
    EXPECT_EQ(rmse, 0.0);
    ASSERT_EQ(pcrval(f, g.X, g.y, 2, yhat, rmse), VLT::Success);
    EXPECT_NEAR(rmse, f.RMSE_Calibration(1), 1e-10);
    // 7 components exceed the 6 fitted: the predictions are emptied and the error becomes -1, a
    // value no real RMSE can take.
    EXPECT_EQ(pcrval(f, g.X, g.y, 7, yhat, rmse), VLT::BadInput);
    EXPECT_TRUE(yhat.is_empty());
    EXPECT_EQ(rmse, -1.0);
    EXPECT_EQ(pcrval(f, g.X.cols(0, 399), 1, yhat), VLT::BadInput);
    EXPECT_EQ(pcrval(f, g.X, g.y.rows(0, 9), 1, yhat, rmse), VLT::BadInput);
}
