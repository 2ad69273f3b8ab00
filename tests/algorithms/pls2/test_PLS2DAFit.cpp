/*
 * Checks the classification model fitted on all samples, without folds: labels become indicator
 * columns, the regression predicts these, and the largest indicator decides the class. One test
 * compares scores, coefficients, decisions and rates with stored reference results. The others use
 * a small artificial data set whose groups are far apart, so the right classes are known in
 * advance. Refused input must leave an empty model, even when the same object held a successful
 * fit before. A fitted model is then applied to data again through its raw-unit coefficients,
 * which must reproduce the classes of the fit.
 */
#include "../pls/ClassDecisions.h"
#include "Pls2TestData.h"

#include "core/VeltraneDLL.h"
#include "pls2/PLS2DAFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace pls2test;
using VLT::PLS2::PLS2_LDA_NoCV;

namespace {

// Centring and no scaling are fixed here, so the cases differ only in data, weights and component
// count.
VLT::Result fitDA(const arma::mat& X, const arma::mat& Y, PLS2_LDA_NoCV& m, int ncomp,
                  arma::rowvec w = arma::rowvec())
{
    // An omitted weight vector becomes one unit weight per column of X, which keeps its length
    // right for whatever matrix a case passes.
    if (w.is_empty()) w = arma::ones<arma::rowvec>(X.n_cols);
    return VLT::PLS2::plslda(X, Y, w, m, ncomp, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                             0, VLT::PLS2::PLS_NIPALS);
}

// Three well-separated groups of four samples on five variables.
arma::mat threeGroups()
{
    // Integer division i / 4 gives the group, and a variable is raised by 10 where its index
    // modulo 3 equals it: variables 0 and 3 mark group 0, 1 and 4 mark group 1, and 2 marks group
    // 2. X(5, 4) is near 10 since 5 / 4 = 1 and 4 % 3 = 1. The sine adds repeatable variation of
    // at most 1, far below the gap between groups.
    arma::mat X(12, 5);
    for (arma::uword i = 0; i < 12; ++i)
        for (arma::uword j = 0; j < 5; ++j)
            X(i, j) = 10.0 * static_cast<double>((i / 4 == j % 3) ? 1 : 0) + std::sin(1.7 * i + 0.9 * j);
    return X;
}

} // namespace

// Reference: R pls::plsr(method = "oscorespls") on the dummy-coded oil types,
// mean-centred, 1..10 components (tests/reference/pls2da_mayonnaise.R); ROC
// figures from numpy on R's fitted indicators (pls2da_roc_mw.py).
TEST(PLS2DAFit, MayonnaiseAgreesWithReferenceImplementation)
{
    const Mayonnaise d;
    PLS2_LDA_NoCV m;
    ASSERT_EQ(fitDA(d.X, d.y, m, 10), VLT::Success);
    const arma::uword n = d.X.n_rows, p = d.X.n_cols, G = 6, A = 10;
    ASSERT_EQ(m.MaxPC, 10);
    ASSERT_EQ(m.yUnique.n_elem, G);
    EXPECT_TRUE(arma::all(m.yUnique == arma::regspace<arma::Col<int>>(1, 6)));

    const arma::mat refScores = load("pls2da/ref_scores.txt");
    // Component signs are arbitrary, so they are matched first; fitted values and coefficients
    // need no such step because the signs cancel in them.
    EXPECT_TRUE(columnsClose(alignSigns(m.xScores, refScores), refScores, 1e-6));
    const arma::mat refFitted = load("pls2da/ref_fitted.txt");
    EXPECT_TRUE(columnsClose(flat(m.YPredicted), refFitted, 1e-6));
    // The classes below are R's where no two fitted indicators come that near each other.
    ASSERT_TRUE(decisions::clearOfATie(arma::cube(refFitted.memptr(), n, G, A), 2e-6 * arma::abs(refFitted).max()));
    // Slopes of the raw-unit coefficients (p x G per component count).
    const arma::mat refCoef = load("pls2da/ref_coef.txt");
    // One row per class and p + 1 columns, of which the first p are the slopes compared below.
    ASSERT_EQ(m.regcoef_lda_origin.n_rows, G);
    ASSERT_EQ(m.regcoef_lda_origin.n_cols, p + 1);
    // The reference places the component counts side by side in blocks of G columns. With G = 6,
    // index a = 2 fills columns 12 to 17, and each slice is transposed to put variables in rows.
    arma::mat slopes(p, G * A);
    for (arma::uword a = 0; a < A; ++a)
        slopes.cols(a * G, a * G + G - 1) = m.regcoef_lda_origin.slice(a).cols(0, p - 1).t();
    EXPECT_TRUE(columnsClose(slopes, refCoef, 1e-6));

    // Decisions and rates from R's fitted indicators.
    const arma::uvec truth = arma::conv_to<arma::uvec>::from(d.y - 1.0);
    for (arma::uword a = 0; a < A; ++a) {
        // The row maximum gives a zero-based column, while the classes are coded from 1, hence the
        // + 1 for the predicted class. The error rate compares zero-based values on both sides.
        const arma::uvec cls = argmaxRows(refFitted.cols(a * G, a * G + G - 1));
        EXPECT_TRUE(arma::all(m.YPredictedClass.col(a) == arma::conv_to<arma::vec>::from(cls + 1)));
        EXPECT_NEAR(m.error(a), static_cast<double>(arma::accu(cls != truth)) / n, 1e-15);
    }
    EXPECT_TRUE(arma::approx_equal(m.sensitivity, load("pls2da/ref_sens_fit.txt"), "absdiff", 1e-6));
    EXPECT_TRUE(arma::approx_equal(m.specificity, load("pls2da/ref_spec_fit.txt"), "absdiff", 1e-6));
    EXPECT_TRUE(arma::approx_equal(m.AUC, load("pls2da/ref_auc_fit.txt"), "absdiff", 1e-6));

    // Shapes of the diagnostics.
    EXPECT_EQ(m.HotellingT2Limits.n_cols, A);
    // One slice more than there are components, because the residuals before the first component
    // are kept too.
    EXPECT_EQ(m.yResiduals.n_slices, A + 1);
    EXPECT_EQ(m.yResiduals.n_cols, G);
    EXPECT_EQ(m.tpScores.n_slices, A);
    EXPECT_EQ(m.VIP.n_rows, A);
    EXPECT_EQ(m.scale_para.n_rows, 2u);
    // The labels are stored as the caller gave them, not as codes or indicators.
    EXPECT_TRUE(arma::approx_equal(m.yreal, d.y, "absdiff", 0.0));
    // Fitted indicators of every sample sum to one.
    for (arma::uword a = 0; a < A; ++a)
        EXPECT_LT(arma::abs(arma::sum(m.YPredicted.slice(a), 1) - 1.0).max(), 1e-10);
}

// Shows how labels turn into classes: the fractional part is cut off, and distinct whole codes
// form the classes. Fewer than two classes or a NaN label is refused.
TEST(PLS2DAFit, ClassCodingOfTheLabels)
{
    const arma::mat X = threeGroups();
    const arma::vec group = arma::floor(arma::regspace<arma::vec>(0, 11) / 4.0);   // 0 0 0 0 1 ... 2
    // Group 0 goes to the first column and groups 1 and 2 share the second, so the ready-made
    // indicator describes two classes, reported as codes 0 and 1.
    arma::mat indicator2(12, 2, arma::fill::zeros);
    for (arma::uword i = 0; i < 12; ++i) indicator2(i, group(i) == 0 ? 0 : 1) = 1.0;
    struct Case
    {
        const char* what;
        arma::mat Y;
        VLT::Result result;
        std::vector<int> codes;
    };
    // In the third case the labels are 1.7, 2.2 and 2.7, which truncate to 1, 2 and 2: two
    // classes. In the fourth they are 1.2, 1.45 and 1.7, all code 1, so there is nothing to
    // separate.
    const std::vector<Case> cases = {
        {"labels 1, 2, 3", arma::mat(group + 1.0), VLT::Success, {1, 2, 3}},
        {"labels 0 and 1", arma::conv_to<arma::mat>::from(group > 0), VLT::Success, {0, 1}},
        {"labels 1.7 and 2.2", arma::vec(group * 0.5 + 1.7), VLT::Success, {1, 2}},
        {"labels 1.2 and 1.7: one class", arma::vec(group * 0.25 + 1.2), VLT::BadInput, {}},
        {"two-column indicator", indicator2, VLT::Success, {0, 1}},
        {"a NaN label", arma::vec(arma::join_cols(arma::vec{arma::datum::nan}, group.tail(11))), VLT::BadInput, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PLS2_LDA_NoCV m;
        ASSERT_EQ(fitDA(X, c.Y, m, 3), c.result);
        // A refused fit has no codes or predictions to index, so the case ends once the model is
        // seen to be empty.
        if (c.result != VLT::Success) {
            EXPECT_TRUE(m.xScores.is_empty() && m.yUnique.is_empty());
            continue;
        }
        ASSERT_EQ(m.yUnique.n_elem, c.codes.size());
        for (size_t k = 0; k < c.codes.size(); ++k) EXPECT_EQ(m.yUnique(k), c.codes[k]);
        EXPECT_EQ(m.YPredicted.n_cols, c.codes.size());
        // Separated groups: every sample is decided as its own truncated code,
        // so fractional labels are no errors.
        EXPECT_EQ(m.error(m.error.n_elem - 1), 0.0);
        // The last column uses all three components. Its entries must be codes from the model's
        // own list, not column positions, which differ for codes such as 1 and 2.
        const arma::vec last = m.YPredictedClass.col(m.YPredictedClass.n_cols - 1);
        for (double v : last)
            EXPECT_TRUE(std::find(c.codes.begin(), c.codes.end(), static_cast<int>(v)) != c.codes.end());
    }
}

// Fits with unequal variable weights and compares two ways to the same indicators, for one, two
// and three components: the stored predictions, and scores times loadings plus the centre.
TEST(PLS2DAFit, WeightsApplyToTheUnweightedX)
{
    const arma::mat X = threeGroups();
    const arma::vec y = arma::floor(arma::regspace<arma::vec>(0, 11) / 4.0) + 1.0;
    const arma::rowvec w{2.0, 0.5, 1.0, 3.0, 1.5};
    PLS2_LDA_NoCV m;
    ASSERT_EQ(fitDA(X, y, m, 3, w), VLT::Success);
    for (arma::uword a = 0; a < 3; ++a) {
        // yCent + T C' is the fit of the weighted model; the raw coefficients
        // reproduce it from the unweighted X.
        arma::mat fromScores = m.xScores.cols(0, a) * m.yLoadings.rows(0, a);
        fromScores.each_row() += m.yCent;
        EXPECT_LT(arma::abs(m.YPredicted.slice(a) - fromScores).max(), 1e-10);
    }
}

TEST(PLS2DAFit, RefusesInputsThatDoNotFit)
{
    const arma::mat X = threeGroups();
    const arma::vec y = arma::floor(arma::regspace<arma::vec>(0, 11) / 4.0);
    const arma::rowvec w = arma::ones<arma::rowvec>(5);
    struct Case
    {
        const char* what;
        arma::mat X, Y;
        arma::rowvec w;
        int ncomp;
    };
    const std::vector<Case> cases = {
        {"no samples", arma::mat(0, 5), arma::mat(0, 1), w, 2},
        {"one variable", X.col(0), y, arma::ones<arma::rowvec>(1), 2},
        {"weights of the wrong length", X, y, arma::ones<arma::rowvec>(4), 2},
        {"Y rows differ", X, y.head(11), w, 2},
        {"no component", X, y, w, 0},
        {"two samples", X.rows(0, 1), arma::vec{0.0, 1.0}, w, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PLS2_LDA_NoCV m;
        // The model is filled by a good fit first. Without that, the empty tables checked below
        // would prove nothing, since a new model is empty anyway.
        ASSERT_EQ(fitDA(threeGroups(), y, m, 2), VLT::Success);
        EXPECT_EQ(VLT::PLS2::plslda(c.X, c.Y, c.w, m, c.ncomp, VLT::CDataPretreat::Center_Mean,
                                    VLT::CDataPretreat::Scale_None, 0, VLT::PLS2::PLS_NIPALS),
                  VLT::BadInput);
        EXPECT_TRUE(m.xScores.is_empty() && m.YPredicted.is_empty() && m.yUnique.is_empty());
    }
}

// Applies a fitted model to its own training data, with and without reference labels, then checks
// what happens to the outputs when the input or the model cannot be used.
TEST(PLS2DAFit, QuickValidation)
{
    const arma::mat X = threeGroups();
    const arma::vec y = arma::floor(arma::regspace<arma::vec>(0, 11) / 4.0) + 1.0;
    PLS2_LDA_NoCV m;
    ASSERT_EQ(fitDA(X, y, m, 3), VLT::Success);
    arma::mat classes;
    double err = 0.0;
    // References are truncated like training labels, so adding 0.5 changes no class. The two
    // changed entries belong to groups 1 and 2 and now claim classes 3 and 1, which makes two
    // errors among twelve samples.
    arma::vec ref = y + 0.5;   // 1.5 is code 1: no error
    ref(0) = 3.0;
    ref(5) = 1.0;
    ASSERT_EQ(VLT::PLS2::plsldaval(m, X, ref, classes, err), VLT::Success);
    // From the coefficients rather than the fit's scores: the same classes
    // wherever the indicators are not within rounding of a tie (here they
    // are far from one).
    EXPECT_TRUE(decisions::classesAgreeOffATie(classes, arma::mat(m.YPredictedClass.col(2)),
                                               arma::cube(m.YPredicted.slices(2, 2)),
                                               1e-10 * arma::abs(m.YPredicted.slice(2)).max()));
    // Confirms that no sample sits near a tie, so the comparison above has no exceptions to hide a
    // wrong class behind.
    EXPECT_EQ(decisions::nearATie(arma::cube(m.YPredicted.slices(2, 2)), 1e-10)(0), 0.0);
    EXPECT_DOUBLE_EQ(err, 2.0 / 12.0);
    arma::mat plain;
    // The overload without references must decide identically, as references serve only to count
    // errors.
    ASSERT_EQ(VLT::PLS2::plsldaval(m, X, plain), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(plain, classes, "absdiff", 0.0));

    // X with four, one and six columns where the model has five, then a reference with two columns
    // and one with too few rows.
    const std::vector<std::pair<arma::mat, arma::mat>> bad = {
        {X.cols(0, 3), y}, {X.col(0), y}, {arma::join_rows(X, X.col(0)), y}, {X, arma::join_rows(y, y)}, {X, y.head(3)}};
    for (const auto& b : bad) {
        // Outputs start with plausible old values, so the checks show that a refusal overwrites
        // them: the classes are emptied and the error becomes -1, which no real rate can be.
        classes = arma::mat(2, 2, arma::fill::ones);
        err = 0.0;
        EXPECT_EQ(VLT::PLS2::plsldaval(m, b.first, b.second, classes, err), VLT::BadInput);
        EXPECT_TRUE(classes.is_empty());
        EXPECT_EQ(err, -1.0);
    }
    // With a model that was never fitted, the overload without references also refuses, but leaves
    // the caller's matrix as it was: all four elements remain.
    arma::mat kept(2, 2, arma::fill::ones);
    EXPECT_EQ(VLT::PLS2::plsldaval(PLS2_LDA_NoCV(), X, kept), VLT::BadInput);
    EXPECT_EQ(kept.n_elem, 4u);
}
