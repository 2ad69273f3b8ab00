/*
 * Applies fitted two-class models to samples through plslda4new, in the form that takes known
 * codes and rates the predictions and in the form that only predicts. Models come either from a
 * cross-validated plslda fit on the Mayonnaise data or from a small hand-filled record whose
 * discriminant can be worked out on paper. Results are checked against the fit itself, a stored
 * reference and hand-counted rates. Both forms are also given input that does not match the model.
 */
#include "ClassDecisions.h"
#include "PlsdaTestData.h"

#include "core/CVIndex.h"
#include "core/VeltraneDLL.h"
#include "pls/PLSDAFit.h"
#include "pls/PLSDANewSamples.h"

#include <cmath>

using namespace plsdatest;
using plstest::columnsClose;

namespace {

// The fold index must exist before the fit, since plslda receives it as an argument; here it is
// built for five systematic folds. A failure to build it is reported as BadInput, so the caller's
// ASSERT stops the test.
VLT::Result fitModel(const arma::mat& X, const arma::mat& y, VLT::PLS1::PLS1_LDA& m, int ncomp,
                     const arma::rowvec& w)
{
    arma::Col<unsigned int> index;
    if (VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 5, 1, static_cast<int>(X.n_rows), index) != VLT::Success)
        return VLT::BadInput;
    VLT_VeltraneDLL_Control_Data control;
    return VLT::PLS1::plslda(X, y, w, m, ncomp, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1, index,
                             VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, 0,
                             VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
}

// A one-component model whose discriminant value is yCent + x0 for the
// samples (x0, x1): unit score scale, loadings and weights along x0.
VLT::PLS1::PLS1_LDA handModel(const arma::vec& codes)
{
    VLT::PLS1::PLS1_LDA m;
    m.MaxPC = 1;
    m.xWeights = arma::ones(1, 2);
    m.xCent = arma::zeros(1, 2);
    m.xScale = arma::ones(1, 2);
    // The mean of the codes, for example 1.5 for 1, 1, 2, 2. Centres of 0 and scales and weights
    // of 1 leave the samples unchanged, so x0 is simply added to this.
    m.yCent = arma::mat(1, 1, arma::fill::value(arma::mean(codes)));
    m.Wstar = arma::mat{{1.0, 0.0}};
    m.xLoadings = arma::mat{{1.0, 0.0}};
    m.yLoadings = arma::ones(1, 1);
    m.vEigVal = arma::ones(1);
    m.xScores = arma::zeros(codes.n_elem, 1);
    // Two slices: before any component and after the one component.
    m.yResiduals = arma::zeros(codes.n_elem, 1, 2);
    // The codes are kept in the record because the decision threshold is derived from them.
    m.yreal = codes;
    // Placeholder calibration rates, one element each for the single component; the tests do not
    // check them for this model.
    m.R2Y = m.specificity = m.AUC = m.error = m.sensitivity = arma::mat(1, 1, arma::fill::value(0.5));
    return m;
}

} // namespace

// Applied to its own calibration samples the model reproduces its fitted
// values and calibration rates, with variable weights other than 1.
TEST(PLSDANewSamples, CalibrationSamplesReproduceTheFit)
{
    const Mayonnaise d;
    const arma::rowvec w = 0.5 + arma::linspace<arma::rowvec>(0.0, 1.0, d.X.n_cols);
    VLT::PLS1::PLS1_LDA m;
    ASSERT_EQ(fitModel(d.X, d.y, m, 6, w), VLT::Success);

    VLT::PLS1::PLS1_LDA_Validation v;
    ASSERT_EQ(VLT::PLS1::plslda4new(d.X, d.y, m, 6, v), VLT::Success);
    // New samples pass through the stored centres, weights and Wstar, not through the fit, so
    // agreement shows that the record is enough to repeat it.
    EXPECT_TRUE(columnsClose(slices(v.YPredicted), slices(m.YPredicted), 1e-9));
    EXPECT_TRUE(columnsClose(v.xScores, m.xScores, 1e-9));
    EXPECT_TRUE(arma::approx_equal(v.HotellingT2, m.HotellingT2, "reldiff", 1e-8));
    EXPECT_TRUE(arma::approx_equal(v.SampleLeverage, m.SampleLeverage, "reldiff", 1e-8));
    EXPECT_TRUE(arma::approx_equal(v.error, m.error, "absdiff", 1e-7));
    EXPECT_TRUE(arma::approx_equal(v.sensitivity, m.sensitivity, "absdiff", 1e-7));
    EXPECT_TRUE(arma::approx_equal(v.specificity, m.specificity, "absdiff", 1e-7));
    EXPECT_TRUE(arma::approx_equal(v.AUC, m.AUC, "absdiff", 1e-7));
    EXPECT_TRUE(arma::approx_equal(v.xSampleResiduals, m.xSampleResiduals, "reldiff", 1e-8));
    // On the calibration samples, residuals and total sum of squares are those of the fit, so Q2Y
    // falls together with R2Y.
    EXPECT_TRUE(arma::approx_equal(v.Q2Y, m.R2Y, "absdiff", 1e-8));
    // The even columns carry the model's own rates over unchanged, hence the tolerance 0.0; column
    // 7, checked below, holds the error of the new set.
    for (arma::uword c : {0u, 2u, 4u, 6u, 8u}) {
        const arma::mat& model = c == 0 ? m.R2Y : c == 2 ? m.specificity : c == 4 ? m.AUC : c == 6 ? m.error
                                                                                                    : m.sensitivity;
        EXPECT_TRUE(arma::approx_equal(v.PredictionDiagnostics.col(c), model, "absdiff", 0.0)) << c;
    }
    EXPECT_TRUE(arma::approx_equal(v.PredictionDiagnostics.col(7), v.error, "absdiff", 0.0));
    // Six components and the state before them make seven columns.
    EXPECT_EQ(arma::size(v.yDModY), arma::size(d.X.n_rows, 7));
    EXPECT_TRUE(v.yReserved.is_empty() && v.fTestResiduals.is_empty());

    VLT::PLS1::PLS1_LDA_Prediction pr;
    ASSERT_EQ(VLT::PLS1::plslda4new(d.X, m, 6, pr), VLT::Success);
    // Leaving out the codes must not alter a prediction in any digit.
    EXPECT_TRUE(arma::approx_equal(pr.YPredicted, v.YPredicted, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(pr.Q2X, pr.explained_X_TotalVariance, "absdiff", 0.0));
}

// Reference: R's predict() of the model of the training samples.
TEST(PLSDANewSamples, TestSamplesAgreeWithReference)
{
    const Mayonnaise d;
    // The model is fitted on the train rows alone and then applied to the test rows.
    const arma::mat Xt = d.X.rows(d.train), yt = d.y.rows(d.train);
    VLT::PLS1::PLS1_LDA m;
    ASSERT_EQ(fitModel(Xt, yt, m, 10, arma::ones<arma::rowvec>(d.X.n_cols)), VLT::Success);
    const arma::mat Xv = d.X.rows(d.test), yv = d.y.rows(d.test);
    VLT::PLS1::PLS1_LDA_Validation v;
    ASSERT_EQ(VLT::PLS1::plslda4new(Xv, yv, m, 10, v), VLT::Success);
    const arma::mat ref = load("ref_predict_test.txt");
    EXPECT_TRUE(columnsClose(slices(v.YPredicted), ref, 1e-8));
    // The counts below are the reference's where no prediction comes that near the cut.
    ASSERT_TRUE(decisions::clearOfTheCut(ref, 0.0, 1e-8 * arma::abs(ref).max()));
    for (arma::uword a = 0; a < 10; ++a) {
        const Counts c = countRates(ref.col(a), yv, 0.0);
        EXPECT_NEAR(v.error(a), c.error, 1e-12) << a;
        EXPECT_NEAR(v.sensitivity(a), c.sensitivity, 1e-6) << a;
        EXPECT_NEAR(v.specificity(a), c.specificity, 1e-6) << a;
        // The total is taken about the mean of the test codes, not of the training codes:
        // predicting that mean for all samples would give a Q2Y of 0.
        const double ss = arma::accu(arma::square(yv - arma::mean(yv.col(0))));
        EXPECT_NEAR(v.Q2Y(a), 1.0 - arma::accu(arma::square(yv - ref.col(a))) / ss, 1e-8) << a;
    }
}

// The threshold is the midpoint of the model's codes: a set of one class,
// all on the right side, has no error.
TEST(PLSDANewSamples, OneClassSetIsJudgedOnTheModelsCodes)
{
    const VLT::PLS1::PLS1_LDA m = handModel(arma::vec{1, 1, 2, 2});   // threshold 1.5, yCent 1.5
    const arma::mat X = {{0.2, 0.0}, {0.4, 1.0}, {0.1, 3.0}};        // discriminant 1.7, 1.9, 1.6
    VLT::PLS1::PLS1_LDA_Validation v;
    // All three values exceed 1.5. A midpoint taken from this set's own codes would be 2, and all
    // three would count as errors.
    ASSERT_EQ(VLT::PLS1::plslda4new(X, arma::vec{2, 2, 2}, m, 1, v), VLT::Success);
    EXPECT_EQ(v.error(0), 0.0);
    EXPECT_EQ(v.sensitivity(0), 1.0);
    // There are no negatives, so the specificity is 0/0 and must be NaN rather than a made-up
    // rate.
    EXPECT_TRUE(std::isnan(v.specificity(0)));
    // The same predictions under code 1 are all on the wrong side: 3 errors of 3, and 0 of 3
    // negatives recognised.
    ASSERT_EQ(VLT::PLS1::plslda4new(X, arma::vec{1, 1, 1}, m, 1, v), VLT::Success);
    EXPECT_EQ(v.error(0), 1.0);
    EXPECT_EQ(v.specificity(0), 0.0);
}

// Hand-worked ROC: values 0.1, 0.4 (negative) and 0.35, 0.8 (positive) give
// four thresholds 0.1, 0.333, 0.567, 0.8 (ends widened by 1e-6), points
// (specificity, sensitivity) (0, 1), (0.5, 1), (1, 0.5), (1, 0) and area 0.875.
// A value exactly at the threshold counts as an error.
TEST(PLSDANewSamples, RatesAndAreaOfAHandWorkedCase)
{
    const VLT::PLS1::PLS1_LDA m = handModel(arma::vec{-1, 1});       // threshold 0, yCent 0
    const arma::mat X = {{0.1, 0}, {0.4, 0}, {0.35, 0}, {0.8, 0}, {0.0, 5}};
    VLT::PLS1::PLS1_LDA_Validation v;
    ASSERT_EQ(VLT::PLS1::plslda4new(X.rows(0, 3), arma::vec{-1, -1, 1, 1}, m, 1, v), VLT::Success);
    // Trapezoids over specificity: 0.5 * 1 + 0.5 * (1 + 0.5) / 2 = 0.875. Counting ordered pairs
    // instead would give 3/4, so the evenly spaced thresholds are part of the expected result.
    EXPECT_NEAR(v.AUC(0), 0.875, 1e-6);
    EXPECT_EQ(v.error(0), 0.5);                  // both negatives lie above 0
    EXPECT_EQ(v.sensitivity(0), 1.0);
    EXPECT_EQ(v.specificity(0), 0.0);
    // Rows 2 to 4 have the values 0.35, 0.8 and 0, of which only the last fails.
    ASSERT_EQ(VLT::PLS1::plslda4new(X.rows(2, 4), arma::vec{1, 1, 1}, m, 1, v), VLT::Success);
    EXPECT_NEAR(v.error(0), 1.0 / 3.0, 1e-15);   // the value 0 is wrong for the code +1
}

TEST(PLSDANewSamples, InputsThatDoNotFitLeaveADefaultRecord)
{
    const VLT::PLS1::PLS1_LDA m = handModel(arma::vec{-1, 1});
    const arma::mat X = {{0.1, 0}, {0.4, 0}};
    const arma::vec y = {-1, 1};
    struct Case { const char* name; arma::mat X, y; int k; };
    // The model has one component and two variables, so k = 2 is already too many, and one or
    // three columns do not fit.
    const Case cases[] = {
        {"one column", X.col(0), y, 1},
        {"no rows", arma::mat(0, 2), arma::mat(0, 1), 1},
        {"k above MaxPC", X, y, 2},
        {"k zero", X, y, 0},
        {"y rows", X, y.head(1), 1},
        {"y two columns", X, arma::join_rows(y, y), 1},
        {"variables", arma::ones(2, 3), y, 1},
    };
    for (const Case& c : cases) {
        VLT::PLS1::PLS1_LDA_Validation v;
        // Set beforehand so that an untouched record cannot pass as a reset one.
        v.nPC = 3;
        EXPECT_EQ(VLT::PLS1::plslda4new(c.X, c.y, m, c.k, v), VLT::BadInput) << c.name;
        EXPECT_TRUE(v.nPC == 0 && v.xScores.is_empty() && v.YPredicted.is_empty() && v.error.is_empty()) << c.name;
    }
    VLT::PLS1::PLS1_LDA_Prediction p;
    EXPECT_EQ(VLT::PLS1::plslda4new(X, m, 2, p), VLT::BadInput);
    EXPECT_EQ(VLT::PLS1::plslda4new(X, m, -1, p), VLT::BadInput);
    // The prediction form accepts no component: only the state before any.
    ASSERT_EQ(VLT::PLS1::plslda4new(X, m, 0, p), VLT::Success);
    // One row per sample but no column, as there is no component to report on.
    EXPECT_EQ(arma::size(p.HotellingT2), arma::size(2, 0));
    EXPECT_EQ(p.YPredicted.n_slices, 0u);
    EXPECT_EQ(p.xTotalResiduals.n_elem, 1u);
    // With centre 0 and scale 1, this is the mean square of all four entries: (0.1^2 + 0.4^2) / 4
    // = 0.0425.
    EXPECT_NEAR(p.xTotalResiduals(0), (0.01 + 0.16) / 4.0, 1e-15);
    EXPECT_EQ(p.explained_X_TotalVariance(0), 0.0);
}
