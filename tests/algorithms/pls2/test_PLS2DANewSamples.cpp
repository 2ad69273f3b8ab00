#include "../pls/ClassDecisions.h"
#include "Pls2TestData.h"

#include "core/VeltraneDLL.h"
#include "pls2/PLS2DACrossValidation.h"
#include "pls2/PLS2DANewSamples.h"

#include <cmath>
#include <vector>

using namespace pls2test;
using VLT::PLS2::PLS2_LDA;

namespace {

PLS2_LDA daModel(const arma::mat& X, const arma::mat& y, int ncomp)
{
    PLS2_LDA m;
    VLT_VeltraneDLL_Control_Data control;
    const arma::Col<arma::uword> index = arma::regspace<arma::Col<arma::uword>>(0, X.n_rows - 1)
                                             .transform([](arma::uword i) { return i % 5; });
    EXPECT_EQ(VLT::PLS2::plslda(X, y, arma::ones<arma::rowvec>(X.n_cols), m, ncomp, VLT::CV_Systematic123123,
                                VLT::CV_Y_Original, 5, 1, index, VLT::CDataPretreat::Center_Mean,
                                VLT::CDataPretreat::Scale_None, 0, VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
              VLT::Success);
    return m;
}

} // namespace

TEST(PLS2DANewSamples, CalibrationSamplesReproduceTheFit)
{
    const Mayonnaise d;
    const PLS2_LDA m = daModel(d.X, d.y, 8);
    VLT::PLS2::PLS2_LDA_Prediction pred;
    VLT::PLS2::PLS2_LDA_Validation val;
    ASSERT_EQ(VLT::PLS2::plslda4new(d.X, m, 8, pred), VLT::Success);
    ASSERT_EQ(VLT::PLS2::plslda4new(d.X, d.y, m, 8, val), VLT::Success);
    const double tol = 1e-10;
    EXPECT_TRUE(arma::approx_equal(pred.YPredicted, m.YPredicted, "absdiff", tol));
    // The projection and the fit reach the predictions apart: a sample may
    // be decided differently only where its indicators lie within their
    // agreement of a tie (classes) or of the midpoint 0.5 (rates per class).
    const arma::cube fitted = m.YPredicted.head_slices(8);
    EXPECT_TRUE(decisions::classesAgreeOffATie(pred.YPredictedClass, m.YPredictedClass.head_cols(8), fitted,
                                               2.0 * tol));
    EXPECT_TRUE(decisions::ratesAgreeOffTheBoundary(val.error, m.error.head_rows(8),
                                                    decisions::nearATie(fitted, 2.0 * tol),
                                                    static_cast<double>(d.X.n_rows)));
    arma::rowvec members(fitted.n_cols);
    for (arma::uword g = 0; g < fitted.n_cols; ++g)
        members(g) = arma::accu(d.y == static_cast<double>(m.yUnique(g)));
    EXPECT_TRUE(decisions::classRatesAgreeOffTheCut(val.sensitivity, m.sensitivity.head_rows(8), fitted, 0.5, tol,
                                                    members));
    // Both the prediction and the validation record come from one projection.
    EXPECT_TRUE(arma::approx_equal(val.YPredicted, pred.YPredicted, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(val.YPredictedClass, pred.YPredictedClass, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(pred.HotellingT2, m.HotellingT2, "reldiff", 1e-8));
    EXPECT_TRUE(arma::approx_equal(pred.xScores, m.xScores, "absdiff", 1e-10));
    EXPECT_TRUE(arma::approx_equal(val.AUC, m.AUC, "absdiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(val.explained_Y_TotalVariance, m.explained_Y_TotalVariance.rows(0, 8), "absdiff", 1e-8));
    EXPECT_TRUE(arma::approx_equal(val.Q2X, val.explained_X_TotalVariance, "absdiff", 0.0));
    // Q2Y in per cent equals the explained indicator variance on the fitting samples.
    EXPECT_NEAR(val.Q2Y(7), m.R2Y(7) * 100.0, 1e-6);
    ASSERT_EQ(val.PredictionDiagnostics.n_rows, 8u);
    EXPECT_DOUBLE_EQ(val.PredictionDiagnostics(2, 5, 1), m.AUCValidation(2, 1));
    EXPECT_DOUBLE_EQ(val.PredictionDiagnostics(2, 6, 1), m.error(2));
    EXPECT_DOUBLE_EQ(val.PredictionDiagnostics(2, 7, 1), val.error(2));
}

// Reference: the model of R's training samples applied to the others by R's
// predict(), classes by the largest indicator.
TEST(PLS2DANewSamples, HeldOutSamplesAgreeWithReferenceImplementation)
{
    const Mayonnaise d;
    const arma::mat Xtr = d.X.rows(d.train), ytr = d.y.rows(d.train);
    const arma::mat Xte = d.X.rows(d.test), yte = d.y.rows(d.test);
    const PLS2_LDA m = daModel(Xtr, ytr, 10);
    VLT::PLS2::PLS2_LDA_Validation val;
    ASSERT_EQ(VLT::PLS2::plslda4new(Xte, yte, m, 10, val), VLT::Success);
    const arma::mat ref = load("pls2da/ref_predict_test.txt");
    EXPECT_TRUE(columnsClose(flat(val.YPredicted), ref, 1e-6));
    // The classes below are R's where no two predicted indicators come that near each other.
    ASSERT_TRUE(decisions::clearOfATie(arma::cube(ref.memptr(), ref.n_rows, 6, 10), 2e-6 * arma::abs(ref).max()));
    const arma::uvec truth = arma::conv_to<arma::uvec>::from(yte - 1.0);
    for (arma::uword a = 0; a < 10; ++a) {
        const arma::uvec cls = argmaxRows(ref.cols(a * 6, a * 6 + 5));
        EXPECT_TRUE(arma::all(val.YPredictedClass.col(a) == arma::conv_to<arma::vec>::from(cls + 1)));
        EXPECT_DOUBLE_EQ(val.error(a), static_cast<double>(arma::accu(cls != truth)) / yte.n_rows);
    }
}

TEST(PLS2DANewSamples, ErrorRateLabelsAndRefusals)
{
    // Three separated groups; 50 new samples of which 10 carry a wrong label.
    arma::mat X(30, 6);
    arma::vec y(30);
    for (arma::uword i = 0; i < 30; ++i) {
        y(i) = static_cast<double>(i % 3 + 1);
        for (arma::uword j = 0; j < 6; ++j)
            X(i, j) = (j % 3 == i % 3 ? 5.0 : 0.0) + std::cos(0.7 * i + 1.3 * j);
    }
    const PLS2_LDA m = daModel(X, y, 3);
    arma::mat Xn(50, 6);
    arma::vec yn(50);
    for (arma::uword i = 0; i < 50; ++i) {
        Xn.row(i) = X.row(i % 30);
        yn(i) = y(i % 30) + 0.6;   // fractional labels of the right codes
    }
    for (arma::uword i = 0; i < 10; ++i) yn(i) = static_cast<double>((static_cast<int>(y(i)) % 3) + 1);
    VLT::PLS2::PLS2_LDA_Validation val;
    ASSERT_EQ(VLT::PLS2::plslda4new(Xn, yn, m, 3, val), VLT::Success);
    EXPECT_DOUBLE_EQ(val.error(2), 0.2);

    // Labels outside the model's codes, and sizes that do not fit.
    struct Case
    {
        const char* what;
        arma::mat X, y;
        int nPC;
    };
    arma::vec four = y, nan = y;
    four(3) = 4.0;
    nan(3) = arma::datum::nan;
    const std::vector<Case> cases = {
        {"label 4", X, four, 2},        {"NaN label", X, nan, 2},
        {"no component", X, y, 0},      {"more components than the model", X, y, 4},
        {"one variable less", X.cols(0, 4), y, 2}, {"Y with two columns", X, arma::join_rows(y, y), 2},
        {"Y rows differ", X, y.head(29), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(VLT::PLS2::plslda4new(Xn, yn, m, 3, val), VLT::Success);
        EXPECT_EQ(VLT::PLS2::plslda4new(c.X, c.y, m, c.nPC, val), VLT::BadInput);
        EXPECT_TRUE(val.YPredicted.is_empty() && val.xScores.is_empty() && val.error.is_empty());
    }

    VLT::PLS2::PLS2_LDA_Prediction pred;
    ASSERT_EQ(VLT::PLS2::plslda4new(X, m, 0, pred), VLT::Success);
    EXPECT_EQ(pred.HotellingT2.n_cols, 0u);
    EXPECT_EQ(pred.YPredictedClass.n_cols, 0u);
    EXPECT_EQ(pred.YPredicted.n_slices, 0u);
    EXPECT_EQ(pred.xTotalResiduals.n_rows, 1u);
    EXPECT_EQ(pred.xScores.n_cols, 3u);
    EXPECT_EQ(VLT::PLS2::plslda4new(X, m, -1, pred), VLT::BadInput);
    EXPECT_TRUE(pred.xScores.is_empty());

    PLS2_LDA broken = m;
    broken.vEigVal(1) = 0.0;
    EXPECT_EQ(VLT::PLS2::plslda4new(X, broken, 2, pred), VLT::Failed);
    EXPECT_EQ(VLT::PLS2::plslda4new(X, y, broken, 2, val), VLT::Failed);
    EXPECT_EQ(VLT::PLS2::plslda4new(X, broken, 1, pred), VLT::Success);
    broken = m;
    broken.yLoadings.shed_row(2);
    EXPECT_EQ(VLT::PLS2::plslda4new(X, broken, 3, pred), VLT::BadInput);
    EXPECT_EQ(VLT::PLS2::plslda4new(X, PLS2_LDA(), 0, pred), VLT::BadInput);
}

// A model past the end of its X (one column that is not zero, three
// components): the later components carry nothing, so new samples get the
// one-component predictions, finite T2, and a score scale of zero does not
// refuse them.
TEST(PLS2DANewSamples, ComponentsPastTheEndOfXAddNothing)
{
    arma::arma_rng::set_seed(8);
    arma::mat X(30, 4, arma::fill::zeros);
    X.col(0) = arma::randn(30);
    arma::vec y(30);
    for (arma::uword i = 0; i < 30; ++i)
        y(i) = static_cast<double>(i % 3 + 1);
    const PLS2_LDA m = daModel(X, y, 3);
    ASSERT_EQ(m.vEigVal.n_elem, 3u);
    EXPECT_EQ(m.vEigVal(2), 0.0);
    arma::mat Xn(8, 4, arma::fill::zeros);
    Xn.col(0) = arma::randn(8);
    VLT::PLS2::PLS2_LDA_Prediction pred;
    ASSERT_EQ(VLT::PLS2::plslda4new(Xn, m, 3, pred), VLT::Success);
    EXPECT_TRUE(pred.HotellingT2.is_finite());
    EXPECT_TRUE(arma::approx_equal(pred.YPredicted.slice(2), pred.YPredicted.slice(0), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(pred.HotellingT2.col(2), pred.HotellingT2.col(0), "absdiff", 0.0));
}
