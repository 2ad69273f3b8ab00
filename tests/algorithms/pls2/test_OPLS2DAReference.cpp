// The multi-response library's OPLS-DA cross-validation and its discriminant
// curve against the formulas worked out apart (tests/reference/
// opls2da_cv_reference.py): a table of 30 samples with two strong directions
// unrelated to the two classes, so that the orthogonal components matter.
#include "Opls2TestData.h"

#include "../opls/OplsTestData.h"

#include "pls2/OPLS2DACVCurve.h"
#include "pls2/OPLS2DACrossValidation.h"

#include <limits>

namespace {

arma::mat fixture(const std::string& name) { return pls2test::load("opls2da/" + name); }

constexpr double Eps = std::numeric_limits<double>::epsilon();

// What a value may differ by: the rounding of the filter's weights up to
// stage k (oplstest::filterRounding of the whole table stands in for its
// folds, four fifths of it), at least 16 p eps, 8 times, on the scale of the
// value's terms.
arma::vec tolerances(const arma::mat& Xp, const arma::vec& y, arma::uword stages, const arma::vec& scale)
{
    const arma::vec d = oplstest::filterRounding(Xp, y, stages);
    const double floor = 16.0 * static_cast<double>(Xp.n_cols) * Eps;
    arma::vec tol(stages);
    for (arma::uword k = 0; k < stages; ++k)
        tol(k) = 8.0 * std::max(d(k), floor) * scale(k);
    return tol;
}

// The swept ROC area counts each value against min(n, 128) cut-offs: a value
// within tol of one (or of the threshold itself) is not settled.
bool settled(const arma::vec& values, double threshold, double tol)
{
    const arma::vec s = values - threshold;
    const arma::vec cuts = arma::linspace(s.min() - 1e-6, s.max() + 1e-6, std::min<arma::uword>(s.n_elem, 128));
    if (arma::any(arma::abs(s) <= 2.0 * tol))
        return false;
    for (double c : cuts)
        if (arma::any(arma::abs(s - c) <= 2.0 * tol))
            return false;
    return true;
}

} // namespace

// Five contiguous folds, three orthogonal components: the left-out
// predictions, predictive and orthogonal scores, and per stage Q2Y, the error
// rate, sensitivity, specificity and swept ROC area, and the chosen size.
TEST(OPLS2DAReference, CrossValidationAgreesWithTheFormulas)
{
    const arma::mat X = fixture("X.txt");
    const arma::vec y = fixture("codes.txt");
    const arma::uword n = X.n_rows, A = 3;
    arma::Col<unsigned int> index(n);
    for (arma::uword i = 0; i < n; ++i)
        index(i) = static_cast<unsigned int>(i / 6);
    VLT::PLS2::OPLS2_LDA m;
    const VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(VLT::PLS2::oplslda(X, arma::mat(y), arma::ones<arma::rowvec>(X.n_cols), m, static_cast<int>(A), 0,
                                 VLT::CV_Custom, VLT::CV_Y_Original, 5, 1, index, VLT::CDataPretreat::Center_Mean,
                                 VLT::CDataPretreat::Scale_None, VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
              VLT::Success);
    ASSERT_EQ(m.MaxPC, static_cast<int>(A));

    const arma::mat pred = fixture("cv_pred.txt"), scores = fixture("cv_scores.txt");
    const arma::mat tortho = fixture("cv_tortho.txt"), stages = fixture("cv_stages.txt");
    const arma::mat scale = fixture("cv_scale.txt");
    arma::mat Xc = X;
    Xc.each_row() -= arma::mean(X, 0);
    const arma::vec yc = y - arma::mean(y);
    const arma::vec tolPred = tolerances(Xc, yc, A + 1, scale.col(0));
    const arma::vec tolScore = tolerances(Xc, yc, A + 1, scale.col(1));
    const double xMax = arma::max(arma::sqrt(arma::sum(arma::square(Xc), 1)));
    const arma::vec tolOrtho = tolerances(Xc, yc, A + 1, arma::vec(A + 1, arma::fill::value(2.0 * xMax)));
    const double ss = arma::accu(arma::square(yc));
    for (arma::uword k = 0; k <= A; ++k) {
        SCOPED_TRACE(k);
        const arma::vec yhat = m.YPredictedValidation.slice(k).col(0);
        EXPECT_LE(arma::abs(yhat - pred.col(k)).max(), tolPred(k));
        EXPECT_LE(arma::abs(m.xScoresValidation.col(k) - scores.col(k)).max(), tolScore(k));
        if (k > 0) {
            EXPECT_LE(arma::abs(m.TorthoValidation.col(k - 1) - tortho.col(k - 1)).max(), tolOrtho(k));
        }
        // Q2Y = 1 - PRESS / SS moves by 2 |e| |d yhat| / SS at most.
        const double press = arma::accu(arma::square(y - pred.col(k)));
        EXPECT_NEAR(m.Q2Y(k), stages(k, 0), 2.0 * std::sqrt(press * static_cast<double>(n)) * tolPred(k) / ss);
        // The classification of settled values is exact.
        ASSERT_TRUE(settled(pred.col(k), 1.5, tolPred(k)));
        EXPECT_DOUBLE_EQ(m.errorValidation(k), stages(k, 1));
        EXPECT_DOUBLE_EQ(m.sensitivityValidation(k), stages(k, 2));
        EXPECT_DOUBLE_EQ(m.specificityValidation(k), stages(k, 3));
        EXPECT_NEAR(m.AUCValidation(k), stages(k, 4), 1e-12);
    }
    const arma::uword best = arma::vec(stages.col(1)).index_min();
    EXPECT_EQ(m.optLV(0), best == 0 ? 1u : best);
    EXPECT_DOUBLE_EQ(m.errorValidation_min(0), stages(best, 1));
    EXPECT_DOUBLE_EQ(m.Q2Y_max(0), arma::max(m.Q2Y.col(0)));
}

// The discriminant curve over 1..3 orthogonal components, five interleaved
// folds in input order, on the shifted table without centring: the
// discriminant values, the error rates, the chosen count and the rates and
// swept ROC area at it.
TEST(OPLS2DAReference, DiscriminantCurveAgreesWithTheFormulas)
{
    const arma::mat X = fixture("X_shifted.txt");
    const arma::vec codes = fixture("codes.txt");
    const arma::mat D = fixture("curve_scores.txt");
    const arma::vec err = fixture("curve_error.txt"), scale = fixture("curve_scale.txt");
    const arma::rowvec summary = fixture("curve_summary.txt");
    const arma::uword A = D.n_cols;
    VLT::PLS2::OPLS2_LDA_CV r;
    ASSERT_EQ(VLT::PLS2::oplsldacv(X, arma::mat(codes), r, 3, 5, VLT::CV_Y_Original, VLT::CDataPretreat::Center_None,
                                   VLT::CDataPretreat::Scale_None),
              VLT::Success);
    ASSERT_EQ(arma::size(r.yPredictedCV), arma::size(D));
    arma::vec labels = codes;
    labels.transform([](double v) { return v == 1.0 ? 1.0 : -1.0; });
    EXPECT_TRUE(arma::approx_equal(arma::vec(r.yLabels), labels, "absdiff", 0.0));
    const arma::vec tol = tolerances(X, labels, A + 1, arma::join_cols(arma::vec{0.0}, scale)).tail(A);
    for (arma::uword j = 0; j < A; ++j) {
        SCOPED_TRACE(j);
        EXPECT_LE(arma::abs(r.yPredictedCV.col(j) - D.col(j)).max(), tol(j));
        ASSERT_TRUE(settled(D.col(j), 0.0, tol(j)));
        EXPECT_DOUBLE_EQ(r.errorCV(j), err(j));
    }
    EXPECT_EQ(r.optLV(0), static_cast<arma::uword>(summary(0)));
    EXPECT_DOUBLE_EQ(r.errorCV_min(0), err.min());
    EXPECT_DOUBLE_EQ(r.sensitivity(0), summary(1));
    EXPECT_DOUBLE_EQ(r.specificity(0), summary(2));
    EXPECT_NEAR(r.AUC(0), summary(3), 1e-12);
}
