/*
 * Checks two-class OPLS discriminant analysis on the two-oils data: the plain fit, its
 * cross-validation and its use on new samples. References written for the class codes 1 and 2 are
 * mapped to other codes where needed, and error rates are counted again with the cut at the
 * midpoint of the codes. Before counts are compared with the reference's, a guard makes sure that
 * no reference value lies so near the cut that rounding could move it across. Labels that do not
 * form two classes must be refused.
 */
#include "../pls/ClassDecisions.h"
#include "Opls2TestData.h"

#include "pls2/OPLS2DACrossValidation.h"
#include "pls2/OPLS2DAFit.h"
#include "pls2/OPLS2NewSamples.h"

using namespace opls2test;
using pls2test::alignSigns;
using pls2test::columnsClose;
using VLT::PLS2::OPLS2_LDA;
using VLT::PLS2::OPLS2_LDA_NoCV;

namespace {

// Keeps the control and the model of one cross-validated run together; the model can then be
// passed on to the prediction of new samples.
struct DaRun
{
    VLT_VeltraneDLL_Control_Data control;
    OPLS2_LDA model;

    // Takes labels and fold index as they come, so that the tests can also hand in three classes
    // or an index that is one entry short.
    VLT::Result fit(const arma::mat& X, const arma::mat& y, const arma::Col<arma::uword>& index, int A)
    {
        return VLT::PLS2::oplslda(X, y, arma::ones<arma::rowvec>(X.n_cols), model, A, 0, VLT::CV_Systematic123123,
                                  VLT::CV_Y_Original, 5, 1, index, VLT::CDataPretreat::Center_Mean,
                                  VLT::CDataPretreat::Scale_None, VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
    }
};

// Fraction of values on the other side of cut than their label (exactly cut is wrong).
double misclassified(const arma::vec& yhat, const arma::vec& y, double cut)
{
    // With codes 1 and 2 the cut is 1.5: a prediction of 1.6 is wrong for label 1 and right for
    // label 2, and 1.5 is wrong for both. A NaN counts as wrong too, since every comparison with
    // it is false.
    arma::uword wrong = 0;
    for (arma::uword i = 0; i < y.n_elem; ++i)
        if (!((yhat(i) > cut && y(i) > cut) || (yhat(i) < cut && y(i) < cut))) ++wrong;
    return static_cast<double>(wrong) / static_cast<double>(y.n_elem);
}

} // namespace

// Changing the codes only shifts and stretches the label column. Orthogonal scores, loadings and
// weights must stay the same, so one set of reference files serves both codings; only the fitted
// labels need converting.
TEST(OPLS2DA, OrthogonalComponentsOfTheClassColumn)
{
    const TwoOils o;
    struct Codes { double lo, hi; };
    for (const Codes c : {Codes{1.0, 2.0}, Codes{-1.0, 1.0}}) {
        OPLS2_LDA_NoCV m;
        ASSERT_EQ(VLT::PLS2::oplslda(o.X, o.coded(c.lo, c.hi), o.xOnes(), m, 3, 0, VLT::CDataPretreat::Center_Mean,
                                     VLT::CDataPretreat::Scale_None, VLT::PLS2::PLS_NIPALS),
                  VLT::Success);
        // Stops here if fewer components were fitted, as the reference tables below have three.
        ASSERT_EQ(m.A(0), 3.0);
        EXPECT_TRUE(columnsClose(alignSigns(m.Tortho, ref("mayo_ortho_T.txt")), ref("mayo_ortho_T.txt"), 1e-8));
        EXPECT_TRUE(columnsClose(alignRows(m.Portho, ref("mayo_ortho_P.txt")).t(), ref("mayo_ortho_P.txt").t(),
                                 1e-8));
        EXPECT_TRUE(columnsClose(alignRows(m.Wortho, ref("mayo_ortho_W.txt")).t(), ref("mayo_ortho_W.txt").t(),
                                 1e-8));
        EXPECT_TRUE(columnsClose(m.R2Xortho, ref("mayo_ortho_R2X.txt").t(), 1e-8));
        EXPECT_TRUE(columnsClose(alignSigns(m.xScores, ref("mayo_scores.txt")), ref("mayo_scores.txt"), 1e-8));
        // Fitted values of the label column, in the units of the codes.
        const arma::mat fitted = c.lo + (ref("mayo_fitted.txt") - 1.0) * (c.hi - c.lo);
        EXPECT_TRUE(columnsClose(columns(m.YPredicted), fitted, 1e-8));
        const double cut = 0.5 * (c.lo + c.hi);
        // The counts below are the reference's where no fitted value comes that near the cut.
        ASSERT_TRUE(decisions::clearOfTheCut(fitted, cut, 1e-8 * arma::abs(fitted).max()));
        for (arma::uword k = 0; k <= 3; ++k)
            EXPECT_DOUBLE_EQ(m.error(k), misclassified(fitted.col(k), o.coded(c.lo, c.hi).col(0), cut));
        EXPECT_EQ(m.yCent(0), arma::mean(o.coded(c.lo, c.hi).col(0)));
        // Rows are the 351 variables followed by the constant, and columns are models 0 to 3.
        EXPECT_EQ(arma::size(m.regcoef_lda_full), arma::size(352, 4));
        // Model 0's coefficients (on the mean-centred X) give its fitted labels.
        arma::mat X0 = o.X;
        // The coefficients belong to X less its column means, while the constant in row 351 is
        // already in label units. Using the raw table here would shift the fitted labels.
        X0.each_row() -= arma::mean(o.X, 0);
        const arma::vec viaCoef = X0 * m.regcoef_lda_full.col(0).head(351) + m.regcoef_lda_full(351, 0);
        EXPECT_TRUE(arma::approx_equal(viaCoef, fitted.col(0), "absdiff", 1e-9 * (c.hi - c.lo)));
    }
}

TEST(OPLS2DA, RefusesOtherThanTwoClasses)
{
    const TwoOils o;
    arma::mat three = o.y;
    // Recoding a single sample is enough to make a third class.
    three(0) = 3.0;
    OPLS2_LDA_NoCV m;
    EXPECT_EQ(VLT::PLS2::oplslda(o.X, three, o.xOnes(), m, 2, 0, VLT::CDataPretreat::Center_Mean,
                                 VLT::CDataPretreat::Scale_None, VLT::PLS2::PLS_NIPALS),
              VLT::BadInput);
    EXPECT_TRUE(m.xScores.is_empty());
    arma::mat one = arma::ones<arma::mat>(o.y.n_rows, 1);
    EXPECT_EQ(VLT::PLS2::oplslda(o.X, one, o.xOnes(), m, 2, 0, VLT::CDataPretreat::Center_Mean,
                                 VLT::CDataPretreat::Scale_None, VLT::PLS2::PLS_NIPALS),
              VLT::BadInput);
    // The cross-validated route has to refuse three classes as well, before any model is stored.
    DaRun r;
    EXPECT_EQ(r.fit(o.X, three, interleaved(o.y.n_rows, 5), 2), VLT::BadInput);
    EXPECT_TRUE(r.model.xScores.is_empty());
    // The labels are valid in this call, so the refusal can come only from the index being one
    // entry short.
    EXPECT_EQ(r.fit(o.X, o.y, interleaved(o.y.n_rows - 1, 5), 2), VLT::BadInput);
}

TEST(OPLS2DA, CrossValidationAgreesWithRefitsOnTheFolds)
{
    const TwoOils o;
    DaRun r;
    ASSERT_EQ(r.fit(o.X, o.y, interleaved(o.y.n_rows, 5), 3), VLT::Success);
    const OPLS2_LDA& m = r.model;
    const arma::mat ref = opls2test::ref("mayo_cvpred_int5.txt");
    EXPECT_TRUE(columnsClose(columns(m.YPredictedValidation), ref, 1e-8));
    // The counts below are the reference's where no prediction comes that near the cut.
    ASSERT_TRUE(decisions::clearOfTheCut(ref, 1.5, 1e-8 * arma::abs(ref).max()));
    const arma::vec y = o.y.col(0);
    arma::uword best = 0;
    for (arma::uword k = 0; k <= 3; ++k) {
        const double err = misclassified(ref.col(k), y, 1.5);
        EXPECT_DOUBLE_EQ(m.errorValidation(k), err) << k;
        // The strict comparison keeps the smaller model on a tie: errors of 0.10, 0.05, 0.05, 0.08
        // choose 1, not 2.
        if (err < misclassified(ref.col(best), y, 1.5)) best = k;
        // Sensitivity of oil 2 and specificity by counts.
        const arma::uvec pos = arma::find(y == 2.0), neg = arma::find(y == 1.0);
        const arma::vec yk = ref.col(k);
        // The quotient is formed in single precision on purpose. A rate such as 2/3 differs by
        // about 2e-8 between float and double, far more than EXPECT_DOUBLE_EQ lets pass.
        const double se = static_cast<float>(arma::accu(yk(pos) > 1.5)) / static_cast<float>(pos.n_elem);
        // A value exactly on the cut counts for the lower class here, whereas the error rate calls
        // it wrong.
        const double sp = static_cast<float>(arma::accu(yk(neg) <= 1.5)) / static_cast<float>(neg.n_elem);
        EXPECT_DOUBLE_EQ(m.sensitivityValidation(k), se);
        EXPECT_DOUBLE_EQ(m.specificityValidation(k), sp);
    }
    // As the chosen size is never below 1, it can differ from the row with the smallest error;
    // errorValidation_min is still read from that row, even if it is row 0.
    EXPECT_EQ(m.optLV(0), best == 0 ? 1u : best);
    EXPECT_DOUBLE_EQ(m.errorValidation_min(0), m.errorValidation(best));
    EXPECT_TRUE(arma::approx_equal(m.yreal, o.y, "absdiff", 0.0));
    // Four models, nine diagnostics and one response.
    EXPECT_EQ(arma::size(m.PredictionDiagnostics), arma::size(4, 9, 1));
    EXPECT_EQ(arma::size(m.regcoef_lda_origin), arma::size(352, 4));
    const std::string key = "OPLSDA-CV";
    EXPECT_FALSE(VLT::VeltraneDllLanguage::Instance()->getString(key).empty());
}

TEST(OPLS2DA, NewSamplesThresholdFromTheModelsCodes)
{
    const TwoOils o;
    struct Codes { double lo, hi; };
    // The midpoints are 1.5, 0 and 0.5, so a threshold fixed for one coding would fail with
    // another.
    for (const Codes c : {Codes{1.0, 2.0}, Codes{-1.0, 1.0}, Codes{0.0, 1.0}}) {
        const arma::mat y = o.coded(c.lo, c.hi);
        const double cut = 0.5 * (c.lo + c.hi);
        DaRun r;
        ASSERT_EQ(r.fit(o.X, y, interleaved(o.y.n_rows, 5), 2), VLT::Success);
        VLT::PLS2::OPLS2_LDA_Validation v;
        ASSERT_EQ(VLT::PLS2::oplslda4new(o.X, y, r.model, 2, v), VLT::Success);
        // Feeding the training samples back in must return their fitted values, which shows that
        // the stored centre and coefficients are applied as in the fit.
        EXPECT_TRUE(arma::approx_equal(v.YPredicted, r.model.YPredicted, "absdiff", 1e-9));
        for (arma::uword k = 0; k <= 2; ++k)
            EXPECT_DOUBLE_EQ(v.error(k), misclassified(v.YPredicted.slice(k).col(0), y.col(0), cut));

        // New samples of one class only: judged by the model's midpoint.
        const arma::uvec hiRows = arma::find(y.col(0) == c.hi);
        // These labels hold only one code, so no midpoint could be worked out from them. The
        // result object is used again and must be overwritten, not added to.
        ASSERT_EQ(VLT::PLS2::oplslda4new(o.X.rows(hiRows), y.rows(hiRows), r.model, 2, v), VLT::Success);
        for (arma::uword k = 0; k <= 2; ++k) {
            const arma::vec yk = v.YPredicted.slice(k).col(0);
            // With only the upper class present, the error is the share of samples at or below the
            // cut and the sensitivity is the rest. The first is divided in double, the second in
            // float.
            EXPECT_DOUBLE_EQ(v.error(k), static_cast<double>(arma::accu(yk <= cut)) / hiRows.n_elem);
            EXPECT_DOUBLE_EQ(v.sensitivity(k), static_cast<float>(arma::accu(yk > cut)) / static_cast<float>(hiRows.n_elem));
        }

        VLT::PLS2::OPLS2_LDA_Prediction pr;
        // Without labels there are predictions but no error rates to compare, and the Hotelling
        // limits and ellipse must stay empty.
        ASSERT_EQ(VLT::PLS2::oplslda4new(o.X, r.model, 2, pr), VLT::Success);
        EXPECT_TRUE(arma::approx_equal(pr.YPredicted, r.model.YPredicted, "absdiff", 1e-9));
        EXPECT_TRUE(pr.HotellingT2Limits.is_empty() && pr.HotellingT2Ellipse.is_empty());
    }
}
