/*
 * Checks the cross-validated discriminant curve and the S-plot vectors against stored reference
 * tables, and checks how both refuse unusable input. Curve runs go through one helper that fixes
 * the scaling, while the S-plot is called directly. The tests build their own gasoline table and
 * read their own class codes, so none depends on another having run. Where numbers are compared,
 * the tolerance is either a fixed absolute one or a bound worked out from the rounding of the
 * filter.
 */
#include "../pls/ClassDecisions.h"
#include "OplsTestData.h"

#include "opls/OPLSDACVCurve.h"
#include "opls/OPLSSPlot.h"
#include "core/SeedSource.h"

using namespace oplstest;
using VLT::PLS1::OPLS1_LDA_CV;

namespace {

// The name is resolved from the folder fixture() reads, so the path climbs out of it into the
// sibling oplsda folder.
inline arma::mat daFixture(const std::string& name) { return fixture("../oplsda/" + name); }

// By default samples stay in input order and X is not centred. A caller whose reference was made
// on centred data must centre X first or pass a centring method.
VLT::Result curve(const arma::mat& X, const arma::mat& y, OPLS1_LDA_CV& out, int ncomp, int k,
                  VLT::CV_Y_Order order = VLT::CV_Y_Original,
                  VLT::CDataPretreat::CenterMethod centre = VLT::CDataPretreat::Center_None)
{
    // Scaling is fixed at none, so no test here covers a scaled curve.
    return VLT::PLS1::oplsldacv(X, y, out, ncomp, k, order, centre, VLT::CDataPretreat::Scale_None);
}

} // namespace

// Three folds in input order (samples 0, 3, 6, ... in fold 0): the
// discriminant values agree with the reference written from the formulas.
TEST(OPLSDACVCurve, FoldsInInputOrderAgreeWithReference)
{
    const plstest::Gasoline g;
    // Thirty samples in three folds leave twenty to train on in each.
    const arma::mat codes = daFixture("codes.txt").head_rows(30);
    OPLS1_LDA_CV cv;
    ASSERT_EQ(curve(g.X.submat(0, 0, 29, 49), codes, cv, 5, 3), VLT::Success);
    const arma::mat ref = daFixture("curve_k3.txt");
    EXPECT_TRUE(plstest::columnsClose(cv.YPredictedCV, ref, 1e-8));
    // The counts below are the reference's where no value comes that near the cut.
    ASSERT_TRUE(decisions::clearOfTheCut(ref, 0.0, 1e-8 * arma::abs(ref).max()));
    // Code 1 becomes 1 * 2 - 1 = 1 and any other code 0 * 2 - 1 = -1, the same signs the
    // predictions are cut into.
    const arma::vec labels = arma::conv_to<arma::vec>::from(codes.col(0) == 1.0) * 2.0 - 1.0;
    EXPECT_TRUE(arma::approx_equal(arma::vec(cv.yreal), labels, "absdiff", 0.0));
    arma::vec err(5);
    // The share of samples whose predicted sign differs from the label: 3 wrong of 30 give 0.1. A
    // prediction of exactly zero has sign 0 and would count as wrong for either class, which the
    // check on the cut rules out.
    for (arma::uword j = 0; j < 5; ++j)
        err(j) = arma::accu(arma::sign(ref.col(j)) != labels) / 30.0;
    EXPECT_TRUE(arma::approx_equal(arma::vec(cv.errorCV), err, "absdiff", 1e-15));
    // index_min counts from zero and optLV from one: a minimum at index 2 means 3 components.
    EXPECT_EQ(cv.optLV(0), err.index_min() + 1);
    EXPECT_TRUE(cv.cvReserved.is_empty());
}

TEST(OPLSDACVCurve, SizesCodesAndRejections)
{
    const plstest::Gasoline g;
    const arma::mat codes = daFixture("codes.txt");
    OPLS1_LDA_CV cv;
    // n = 20, k = 5, p = 50, ncomp = 10: A = min(20 - 4 - 1, 49, 10) = 10.
    ASSERT_EQ(curve(g.X.submat(0, 0, 19, 49), codes.head_rows(20), cv, 10, 5), VLT::Success);
    // The smallest of 15, 49 and 10 is the count asked for, so the curve must come back with all
    // ten stages.
    EXPECT_EQ(cv.YPredictedCV.n_cols, 10u);
    EXPECT_EQ(cv.errorCV.n_rows, 10u);

    struct Codes { const char* what; arma::vec in, out; };
    // Code 1 is the positive class wherever it stands among the values, and everything else is
    // negative: 2 in the first case, 0 in the second, both 0 and 3 in the third.
    const Codes recoded[] = {
        {"1 and 2", {1, 2, 1, 2, 2, 1, 1, 2}, {1, -1, 1, -1, -1, 1, 1, -1}},
        {"0 and 1", {0, 1, 0, 1, 1, 0, 0, 1}, {-1, 1, -1, 1, 1, -1, -1, 1}},
        {"three values", {3, 1, 0, 1, 1, 3, 0, 1}, {-1, 1, -1, 1, 1, -1, -1, 1}},
    };
    const arma::mat X8 = g.X.submat(0, 0, 7, 9);
    for (const Codes& c : recoded) {
        SCOPED_TRACE(c.what);
        // The same cv is passed to each run, so results of an earlier, longer run must be
        // replaced, not added to.
        ASSERT_EQ(curve(X8, arma::mat(c.in), cv, 2, 4), VLT::Success);
        EXPECT_TRUE(arma::approx_equal(arma::vec(cv.yreal), c.out, "absdiff", 0.0));
    }
    // Random folds must not show in yreal, which stays in the caller's sample order.
    ASSERT_EQ(curve(X8, arma::mat(recoded[0].in), cv, 2, 4, VLT::CV_Y_Random), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(arma::vec(cv.yreal), recoded[0].out, "absdiff", 0.0));

    // The order is held as an int so that a value outside the enum can be cast at the call.
    struct Bad { const char* what; arma::mat X, y; int ncomp, k; int order; };
    const arma::mat y8(recoded[0].in);
    // By the count n - (largest fold) - 1, one fold of 8 gives 8 - 8 - 1 = -1 components and two
    // samples in two folds 2 - 1 - 1 = 0. A single variable gives p - 1 = 0.
    const Bad bad[] = {
        {"no component", X8, y8, 0, 4, 10},
        {"no fold", X8, y8, 2, 0, 10},
        {"more folds than samples", X8, y8, 2, 9, 10},
        {"one fold leaves no training sample", X8, y8, 2, 1, 10},
        {"two samples, two folds", X8.rows(0, 1), y8.rows(0, 1), 2, 2, 10},
        {"unknown order", X8, y8, 2, 4, 5},
        {"one variable", X8.col(0), y8, 2, 4, 10},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        OPLS1_LDA_CV r;
        // A value set beforehand shows that a refused call resets its output.
        r.CenterMethod = 5;
        EXPECT_EQ(curve(b.X, b.y, r, b.ncomp, b.k, static_cast<VLT::CV_Y_Order>(b.order)), VLT::BadInput);
        EXPECT_EQ(r.CenterMethod, 0);
        EXPECT_TRUE(r.YPredictedCV.is_empty());
    }
}

// With mean centring the S-plot vectors are numpy's covariance and
// correlation of the final fit's predictive score with each centred variable.
// The random order draws from the library's seed source: a fixed seed
// repeats the curve, and the order is a permutation of the samples.
TEST(OPLSDACVCurve, RandomOrderFollowsTheSeedSource)
{
    const plstest::Gasoline g;
    const arma::mat codes = daFixture("codes.txt").head_rows(30);
    OPLS1_LDA_CV a, b;
    {
        // The scope ends this seeding before the next begins, so both runs draw from the start of
        // seed 7.
        VLT::detail::FixedSeeds seeds(7);
        ASSERT_EQ(curve(g.X.submat(0, 0, 29, 49), codes, a, 4, 3, VLT::CV_Y_Random), VLT::Success);
    }
    {
        VLT::detail::FixedSeeds seeds(7);
        ASSERT_EQ(curve(g.X.submat(0, 0, 29, 49), codes, b, 4, 3, VLT::CV_Y_Random), VLT::Success);
    }
    EXPECT_TRUE(arma::approx_equal(a.YPredictedCV, b.YPredictedCV, "absdiff", 0.0));
    VLT::detail::FixedSeeds seeds(11);
    const arma::uvec order = VLT::PLS1::detail::randomSampleOrder(30);
    // Sorted, a permutation of 30 is exactly 0 to 29; a repeated or dropped index would break the
    // match.
    EXPECT_TRUE(arma::all(arma::sort(order) == arma::regspace<arma::uvec>(0, 29)));
}

TEST(OPLSSPlot, CovarianceAndCorrelationAgreeWithReference)
{
    const plstest::Gasoline g;
    const arma::mat codes = daFixture("codes.txt");
    const arma::mat ref = daFixture("splot.txt");
    VLT::PLS1::OPLS1_S_PLOT s;
    ASSERT_EQ(VLT::PLS1::opls_s_plot(g.X, codes, s, 10, 1, VLT::CDataPretreat::Center_Mean,
                                     VLT::CDataPretreat::Scale_None),
              VLT::Success);
    // Ten components were asked for and the classes chose two. The count is of orthogonal
    // components, hence the two columns of Tortho.
    EXPECT_EQ(s.A(0), 2.0);
    EXPECT_EQ(s.Tortho.n_cols, 2u);
    EXPECT_TRUE(arma::approx_equal(s.covScoreX, arma::vec(ref.col(0)), "absdiff", 1e-10));
    EXPECT_TRUE(arma::approx_equal(s.corrScoreX, arma::vec(ref.col(1)), "absdiff", 1e-10));
    EXPECT_TRUE(arma::approx_equal(s.stdX, arma::vec(ref.col(2)), "absdiff", 1e-10));
    EXPECT_EQ(s.stdScore.n_elem, 401u);
    EXPECT_TRUE(arma::all(s.stdScore == s.stdScore(0)));
    // Correlation is cov / (sd of score * sd of variable), so the score's deviation can be solved
    // back from the other three vectors: 6 / (0.5 * 3) = 4.
    EXPECT_NEAR(s.stdScore(0), arma::max(arma::abs(s.covScoreX / (s.corrScoreX % s.stdX))), 1e-12);
    EXPECT_EQ(s.CenterMethod, -1);
    EXPECT_FALSE(s.tpScores.is_empty());
    // The leave-one-out curve on the sorted samples, as the reference has it.
    OPLS1_LDA_CV cv;
    arma::mat U = g.X;
    // The helper does not centre by default, so X is centred here once over all samples, not
    // within each fold. Sixty folds on sixty samples leave one out.
    U.each_row() -= arma::mean(g.X, 0);
    ASSERT_EQ(curve(U, codes, cv, 10, 60, VLT::CV_Y_Sorted), VLT::Success);
    const arma::mat refCurve = daFixture("splot_curve.txt");
    EXPECT_TRUE(plstest::columnsClose(cv.YPredictedCV, refCurve.cols(0, 9), 1e-7));
    EXPECT_TRUE(arma::approx_equal(arma::vec(cv.errorCV), arma::vec(daFixture("splot_curve_error.txt")),
                                   "absdiff", 1e-15));
}

// A response of the regression has no classes to choose the count by: the
// count asked for stands. Octane numbers hold no code 1, on which the
// discriminant curve refused them.
TEST(OPLSSPlot, RegressionKeepsTheCountAskedFor)
{
    const plstest::Gasoline g;
    VLT::PLS1::OPLS1_S_PLOT s;
    ASSERT_EQ(VLT::PLS1::opls_s_plot(g.X, g.y, s, 3, 0, VLT::CDataPretreat::Center_Mean,
                                     VLT::CDataPretreat::Scale_None),
              VLT::Success);
    EXPECT_EQ(s.A(0), 3.0);
    EXPECT_EQ(s.Tortho.n_cols, 3u);
    EXPECT_TRUE(s.tpScores.is_empty());
    // The score carries the rounding of the filter's weights (filterRounding)
    // on the scale |t| |u_j| / (n - 1) of each covariance; a correlation,
    // scale free, the same relative to 1.
    const arma::mat U = g.centredX();
    // Entry 3 is the stage after three orthogonal components, entry 0 being the stage before any.
    const double d = filterRounding(U, g.centredY(), 4)(3);
    const arma::mat ref = daFixture("splot_regression.txt");
    const double sdT = s.stdScore(0);
    // For centred columns |t| |u_j| / (n - 1) is the product of the two standard deviations, which
    // gives each variable its own bound.
    const arma::vec bound = 8.0 * d * sdT * arma::stddev(U, 0, 0).t();
    EXPECT_TRUE(arma::all(arma::abs(s.covScoreX - ref.col(0)) <= bound));
    EXPECT_TRUE(arma::all(arma::abs(s.corrScoreX - ref.col(1)) <= 8.0 * d));
}

TEST(OPLSSPlot, Rejections)
{
    const plstest::Gasoline g;
    const arma::mat codes = daFixture("codes.txt");
    VLT::PLS1::OPLS1_S_PLOT s;
    // Filled beforehand to show that a failed call clears it.
    s.yreal = arma::ones(1, 1);
    // Two samples are reported as Failed here, whereas the curve on two samples and two folds
    // gives BadInput.
    EXPECT_EQ(VLT::PLS1::opls_s_plot(g.X.rows(0, 1), codes.rows(0, 1), s, 3, 1, VLT::CDataPretreat::Center_Mean,
                                     VLT::CDataPretreat::Scale_None),
              VLT::Failed);
    EXPECT_TRUE(s.yreal.is_empty() && s.covScoreX.is_empty());
    // A constant response has no covariance with any variable, so there is no direction to fit.
    EXPECT_EQ(VLT::PLS1::opls_s_plot(g.X, arma::ones(60, 1) * 2.0, s, 3, 0, VLT::CDataPretreat::Center_Mean,
                                     VLT::CDataPretreat::Scale_None),
              VLT::Failed);
    EXPECT_EQ(VLT::PLS1::opls_s_plot(g.X, codes, s, 0, 0, VLT::CDataPretreat::Center_Mean,
                                     VLT::CDataPretreat::Scale_None),
              VLT::BadInput);
    // The codes are one row short of X's sixty.
    EXPECT_EQ(VLT::PLS1::opls_s_plot(g.X, codes.rows(0, 58), s, 3, 0, VLT::CDataPretreat::Center_Mean,
                                     VLT::CDataPretreat::Scale_None),
              VLT::BadInput);
}
