/*
 * Tests variable selection with PCR: mwpcr fits a window of neighbouring columns around each
 * variable, while pcruve and pcrmcuve add noise columns and rate each coefficient by its mean over
 * its spread, across folds or random subsets. Results are held against stored R tables or
 * recomputed from the record's own fields. The functions differ on failure, which callers must
 * know: mwpcr empties its error table, pcruve leaves its record as it was, and pcrmcuve clears it.
 */
#include "PcrTestData.h"
#include "pcr/PCRMovingWindow.h"
#include "pcr/PCRUVE.h"

#include <gtest/gtest.h>

using namespace VLT::PCR1;
namespace CP = VLT::CDataPretreat;
using pcrtest::columnsClose;

TEST(PCRMovingWindow, RowsAreTheWindowFitErrorsOfR)
{
    const arma::mat X = pcrtest::load("mw_X.txt"), y = pcrtest::load("mw_y.txt");
    arma::mat rmsef;
    arma::Col<unsigned int> wp;
    ASSERT_EQ(mwpcr(X, y, 4, 7, rmsef, wp, CP::Center_Mean, CP::Scale_None, PCR_SVD), VLT::Success);
    ASSERT_EQ(arma::size(rmsef), arma::size(30, 4));
    // A window of 7 reaches 3 columns to each side, so of 30 variables only 3 to 26 have a full
    // window, and the reference holds just those 24 rows.
    EXPECT_TRUE(arma::approx_equal(rmsef.rows(3, 26), pcrtest::load("ref_mw_synthetic.txt"), "reldiff", 1e-6));
    for (arma::uword j = 0; j < 3; ++j) {
        // Variables too near an edge take the errors of the nearest full window: rows 0 to 2
        // repeat row 3, and rows 27 to 29 repeat row 26.
        EXPECT_TRUE(arma::approx_equal(rmsef.row(j), rmsef.row(3), "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(rmsef.row(29 - j), rmsef.row(26), "absdiff", 0.0));
    }
    // Window positions count from 1, while the rows of rmsef count from 0.
    EXPECT_TRUE(arma::all(wp == arma::regspace<arma::Col<unsigned int>>(1, 30)));
    // The algorithm argument is not used.
    arma::mat other;
    ASSERT_EQ(mwpcr(X, y, 4, 7, other, wp, CP::Center_Mean, CP::Scale_None, PCR_NIPALS), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(other, rmsef, "absdiff", 0.0));
}

TEST(PCRMovingWindow, GasolineWindowsFollowR)
{
    // Neighbouring wavelengths have nearly equal minor singular values, on
    // which 100 NIPALS iterations stop short of convergence: the first
    // component agrees tightly, the later ones to the stop rule's accuracy.
    const plstest::Gasoline g;
    arma::mat rmsef;
    arma::Col<unsigned int> wp;
    ASSERT_EQ(mwpcr(g.X.cols(0, 100), g.y, 5, 11, rmsef, wp, CP::Center_Mean, CP::Scale_None, PCR_SVD),
              VLT::Success);
    const arma::mat ref = pcrtest::load("ref_mw_rmsef.txt");
    // With 101 columns and a window of 11, full windows are centred on columns 5 to 95, which are
    // the 91 rows compared.
    EXPECT_TRUE(arma::approx_equal(rmsef.submat(5, 0, 95, 0), ref.col(0), "reldiff", 1e-6));
    EXPECT_TRUE(arma::approx_equal(rmsef.rows(5, 95), ref, "reldiff", 1e-2));
}

TEST(PCRMovingWindow, WindowSizesAndCodes)
{
    arma::arma_rng::set_seed(51);
    const arma::mat X = arma::randn(15, 5), y = arma::randn(15, 1);
    arma::mat rmsef;
    arma::Col<unsigned int> wp;
    ASSERT_EQ(mwpcr(X, y, 9, 3, rmsef, wp, CP::Center_Mean, CP::Scale_None, PCR_SVD), VLT::Success);
    // The window limits the components to its size less one: 9 are asked for, but a window of 3
    // gives 2 columns.
    ASSERT_EQ(arma::size(rmsef), arma::size(5, 2));
    EXPECT_TRUE(arma::approx_equal(rmsef.row(0), rmsef.row(1), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(rmsef.row(4), rmsef.row(3), "absdiff", 0.0));
    EXPECT_TRUE(rmsef.is_finite());
    // An even size of 4 makes windows of 3 columns and A = min(3, MaxPC).
    ASSERT_EQ(mwpcr(X, y, 9, 4, rmsef, wp, CP::Center_Mean, CP::Scale_None, PCR_SVD), VLT::Success);
    EXPECT_EQ(rmsef.n_cols, 3u);
    // With all components the window's fit is the least-squares fit on its columns.
    const arma::mat W = arma::join_rows(arma::ones(15), X.cols(1, 3));
    // The column of ones stands in for mean centring. Row 2 of rmsef belongs to the window on
    // columns 1 to 3, and its third entry uses all 3 components; the error divides by the 15
    // samples, without a correction for degrees of freedom.
    const arma::vec b = arma::solve(W, y.col(0));
    EXPECT_NEAR(rmsef(2, 2), std::sqrt(arma::mean(arma::square(W * b - y.col(0)))), 1e-10);

    struct Case { int maxPC, window; arma::mat y; VLT::Result code; };
    // A window of 5 is as wide as the table and is refused, as are sizes of 2 or less, a component
    // count of 0 and a y with 14 rows for 15 samples.
    const Case cases[] = {
        {2, 5, y, VLT::BadInput}, {2, 0, y, VLT::BadInput}, {2, -1, y, VLT::BadInput},
        {2, 2, y, VLT::BadInput}, {0, 3, y, VLT::BadInput}, {2, 3, arma::randn(14, 1), VLT::BadInput},
    };
    for (const Case& c : cases) {
        // Both outputs start filled to tell their handling apart: a refusal empties rmsef, but wp
        // keeps its single element.
        wp = {7u};
        rmsef.ones(2, 2);
        EXPECT_EQ(mwpcr(X, c.y, c.maxPC, c.window, rmsef, wp, CP::Center_Mean, CP::Scale_None, PCR_SVD), c.code)
            << c.maxPC << " " << c.window;
        EXPECT_TRUE(rmsef.is_empty());
        EXPECT_EQ(wp.n_elem, 1u);
    }
    // Two samples leave no window a model: -1, every row +inf.
    EXPECT_EQ(mwpcr(X.rows(0, 0), y.rows(0, 0), 2, 3, rmsef, wp, CP::Center_Mean, CP::Scale_None, PCR_SVD),
              VLT::Failed);
}

namespace {

// Fixes the arguments the UVE tests share. The algorithm is a plain int so that a test can pass a
// code outside the enumeration, and pZ is the number of noise columns added to X.
VLT::Result uve(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& index, int maxPC,
                double cutoff, PCR1_UVE& out, int alg = 0, int pZ = 20,
                const VLT_VeltraneDLL_Control_Data* control = nullptr)
{
    // Stands in when the caller gives no control data; it lives until pcruve returns.
    VLT_VeltraneDLL_Control_Data none;
    return pcruve(X, y, pZ, cutoff, arma::ones<arma::rowvec>(X.n_cols), arma::rowvec{1.0}, out, maxPC,
                  VLT::CV_Systematic112233, VLT::CV_Y_Original, 10, 1, index, CP::Center_Mean, CP::Scale_None,
                  static_cast<PCR_Algorithm>(alg), control ? *control : none, nullptr, nullptr);
}

} // namespace

TEST(PCRUVE, FoldMeansAgreeWithRAndCutOffIsStrict)
{
    const plstest::Gasoline g;
    PCR1_UVE u;
    ASSERT_EQ(uve(g.X, g.y, pcrtest::folds("contiguous"), 5, 2.0, u), VLT::Success);
    ASSERT_EQ(u.A, 5);
    // One row per component count and one column per variable: 401 real ones followed by 20 of
    // noise. Only the first 401 are compared with R.
    ASSERT_EQ(arma::size(u.mean_b_all), arma::size(5, 421));
    EXPECT_TRUE(columnsClose(u.mean_b_all.cols(0, 400).t(), pcrtest::load("ref_uve_mean.txt").t(), 1e-6));
    EXPECT_TRUE(columnsClose(u.std_b_all.cols(0, 400).t(), pcrtest::load("ref_uve_sd.txt").t(), 1e-6));
    // The added epsilon keeps a coefficient that is zero in every fold at 0 / eps = 0, where 0 / 0
    // would be NaN.
    EXPECT_TRUE(arma::approx_equal(u.t_values_all, u.mean_b_all / (u.std_b_all + 2.220446049250313e-16),
                                   "absdiff", 0.0));
    // mean_b is the row of the largest component count, here index 4 for A = 5.
    EXPECT_TRUE(arma::approx_equal(u.mean_b, u.mean_b_all.row(4), "absdiff", 0.0));
    ASSERT_EQ(u.var_retain_all.n_elem, 5u);
    for (arma::uword a = 0; a < 5; ++a) {
        const arma::rowvec t = arma::abs(u.t_values_all.row(a).head(401));
        // Only real columns enter, and the comparison is strict. The retained indices count from
        // 0, as those of find do.
        const arma::uvec expected = arma::find(t > 2.0);
        EXPECT_TRUE(arma::all(arma::conv_to<arma::uvec>::from(u.var_retain_all(a)) == expected));
    }

    // Noise with a huge reliability is never retained; a variable whose |t|
    // equals the cut-off is not retained either.
    PCR1_UVE loose;
    ASSERT_EQ(uve(g.X, g.y, pcrtest::folds("contiguous"), 5, 0.0, loose), VLT::Success);
    // At a cut-off of 0 practically any noise column would pass by its |t|, so indices below 401
    // show that noise is excluded by position.
    EXPECT_TRUE(arma::all(loose.var_retain < 401u));
    // A constant variable has a zero coefficient in every fold, so |t| is 0:
    // at a cut-off of 0 it is the one real variable not retained.
    arma::mat X = g.X;
    X.col(17).fill(0.25);
    PCR1_UVE exact;
    ASSERT_EQ(uve(X, g.y, pcrtest::folds("contiguous"), 5, 0.0, exact), VLT::Success);
    ASSERT_EQ(exact.t_values(17), 0.0);
    EXPECT_FALSE(arma::any(exact.var_retain == 17u));
    EXPECT_EQ(exact.var_retain.n_elem, 400u);
}

TEST(PCRUVE, CodesAndUntouchedRecordOnFailure)
{
    arma::arma_rng::set_seed(61);
    const arma::mat X = arma::randn(12, 10), y = arma::randn(12, 1);
    arma::Col<unsigned int> index;
    ASSERT_EQ(VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 4, 1, 12, index), VLT::Success);
    PCR1_UVE u;
    // Marks the record, so that the check after the refusals and the stop can show that none of
    // them wrote to it.
    u.A = 42;
    // An index of zeros puts all 12 samples in one fold and leaves none to train on.
    EXPECT_EQ(uve(X, y, arma::Col<unsigned int>(12, arma::fill::zeros), 2, 1.0, u), VLT::BadInput);
    EXPECT_EQ(uve(X, y, index, 2, 1.0, u, 2), VLT::Failed);
    EXPECT_EQ(uve(X, y, index, 2, 1.0, u, 0, 0), VLT::BadInput);
    EXPECT_EQ(uve(X, y, index, 9, 1.0, u), VLT::BadInput);   // 9 training samples, A = 9
    VLT_VeltraneDLL_Control_Data stop;
    // The flag is raised before the call, so the run ends with Stopped, a code distinct from those
    // for bad input and failure.
    stop.stop = true;
    EXPECT_EQ(uve(X, y, index, 2, 1.0, u, 0, 20, &stop), VLT::Stopped);
    EXPECT_EQ(u.A, 42);
    // Three variables and one noise column bound A by p + pZ - 1 = 3.
    ASSERT_EQ(uve(arma::randn(12, 3), y, index, 50, 1.0, u, 1, 1), VLT::Success);
    EXPECT_EQ(u.A, 3);
    EXPECT_EQ(u.PCR_Algorithm, 1);
    EXPECT_EQ(arma::size(u.mean_b_all), arma::size(3, 4));

    VLT_VeltraneDLL_Control_Data control;
    PCR1_CV cv;
    PCR1_MCCV mccv;
    EXPECT_EQ(pcrcv(X, y, cv, 2, VLT::CV_LeaveOneOut, VLT::CV_Y_Original, 12, 1, index,
                    arma::ones<arma::rowvec>(10), arma::rowvec{1.0}, CP::Center_Mean, CP::Scale_None, PCR_SVD,
                    control, nullptr, nullptr), VLT::Failed);
    EXPECT_EQ(pcrmccv(X, y, mccv, 2, 10, 0.5, CP::Center_Mean, CP::Scale_None, PCR_SVD, control, nullptr, nullptr),
              VLT::Success);
}

TEST(PCRMCUVE, RunsDrawFreshSubsetsAndRankAllColumns)
{
    const plstest::Gasoline g;
    VLT_VeltraneDLL_Control_Data control;
    const arma::rowvec ones = arma::ones<arma::rowvec>(401);
    PCR1_MCUVE a, b;
    // Both calls have the same arguments and no seed is set between them, so differences between a
    // and b come from the draws.
    ASSERT_EQ(pcrmcuve(g.X, g.y, 10, 4, 12, 0.75, a, ones, arma::rowvec{1.0}, CP::Center_Mean, CP::Scale_None,
                       PCR_SVD, control, nullptr, nullptr), VLT::Success);
    ASSERT_EQ(pcrmcuve(g.X, g.y, 10, 4, 12, 0.75, b, ones, arma::rowvec{1.0}, CP::Center_Mean, CP::Scale_None,
                       PCR_SVD, control, nullptr, nullptr), VLT::Success);
    // Variables are the rows here and runs the columns: 401 real plus 10 noise variables, by 12
    // runs.
    ASSERT_EQ(arma::size(a.regcoef), arma::size(411, 12));
    EXPECT_EQ(a.A(0), 4u);
    EXPECT_EQ(a.N(0), 12u);
    EXPECT_DOUBLE_EQ(a.ratio(0), 0.75);
    // Different subsets move the real coefficients far beyond the noise.
    EXPECT_GT(arma::abs(a.regcoef.rows(0, 400) - b.regcoef.rows(0, 400)).max(), 1e-3 * arma::abs(a.regcoef).max());
    EXPECT_TRUE(arma::approx_equal(a.MEAN, arma::mean(a.regcoef, 1).t(), "reldiff", 1e-10));
    // The spread over the 12 runs divides by 11, the sample standard deviation.
    EXPECT_TRUE(arma::approx_equal(a.SD, arma::stddev(a.regcoef, 0, 1).t(), "reldiff", 1e-8));
    // Ranked by |t|, descending, over all 411 columns.
    const arma::rowvec t = arma::abs(a.t_values);
    ASSERT_EQ(a.SortedVariable.n_elem, 411u);
    // Comparing neighbours is enough to prove the whole order, and equal values may stand in
    // either order.
    for (arma::uword k = 1; k < 411; ++k)
        EXPECT_GE(t(a.SortedVariable(k - 1)), t(a.SortedVariable(k)));
    EXPECT_EQ(a.var_retain_all.n_elem, 4u);

    struct Case { int pZ, N; double ratio; VLT::Result code; };
    // The ratio must lie strictly between 0 and 1. A ratio of 0.05 is valid but keeps about 3 of
    // the 60 samples, fewer than the 4 components, and so fails later with another code. No noise
    // columns gives Failed here, where pcruve answers BadInput.
    const Case cases[] = {{10, 5, 0.0, VLT::BadInput}, {10, 5, 1.0, VLT::BadInput}, {10, 0, 0.5, VLT::BadInput},
                          {0, 5, 0.5, VLT::Failed}, {10, 5, 0.05, VLT::Failed}};
    for (const Case& c : cases) {
        // Starting from a filled record shows that a failed call clears old results.
        PCR1_MCUVE m = a;
        EXPECT_EQ(pcrmcuve(g.X, g.y, c.pZ, 4, c.N, c.ratio, m, ones, arma::rowvec{1.0}, CP::Center_Mean,
                           CP::Scale_None, PCR_SVD, control, nullptr, nullptr), c.code) << c.pZ << " " << c.ratio;
        EXPECT_TRUE(m.regcoef.is_empty() && m.A.is_empty());
    }
}
