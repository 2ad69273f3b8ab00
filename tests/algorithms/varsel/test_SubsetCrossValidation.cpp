#include "core/CVIndex.h"
#include "../core/StopWhenHeld.h"
#include "core/VeltraneDLL.h"
#include "pls/PLS1CVCurve.h"
#include "pls/PLS1Nipals.h"
#include "varsel/SubsetCrossValidation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace CP = VLT::CDataPretreat;
using VLT::detail::SubsetCrossValidation;

namespace {

// 30 samples of 25 columns with means far from zero and unequal spreads;
// the response rests on a few of them. Folds of unequal size (7 folds).
struct Data
{
    arma::mat X, y;
    arma::Col<unsigned int> cv;
    Data()
    {
        arma::arma_rng::set_seed(57);
        X = arma::randn(30, 25) * arma::diagmat(arma::linspace(0.5, 3.0, 25));
        X.each_row() += arma::linspace<arma::rowvec>(5.0, 40.0, 25);
        y = X.col(3) - 0.5 * X.col(11) + 0.3 * X.col(20) + 0.2 * arma::randn(30, 1);
        y -= arma::mean(y.col(0));
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 7, 1, 30, cv);
    }
};

} // namespace

// The error of a subset is plscv's smallest RMSECV on the subset's columns,
// and its regression vector NIPALS's, for every pretreatment and order the
// walk hands over, on subsets of several sizes and in any column order.
TEST(SubsetCrossValidation, MatchesThePlsCrossValidationOfEverySubset)
{
    const Data d;
    const VLT_VeltraneDLL_Control_Data quiet;
    const arma::uvec subsets[] = {{3, 11}, {20, 3, 11, 0, 7}, {24, 1, 13, 3, 8, 11, 20, 17, 5, 9, 2, 16}};
    struct Case { CP::CenterMethod centre; CP::ScaleMethod scale; VLT::CV_Y_Order order; };
    const Case cases[] = {{CP::Center_Mean, CP::Scale_None, VLT::CV_Y_Original},
                          {CP::Center_Mean, CP::Scale_Std, VLT::CV_Y_Sorted},
                          {CP::Center_None, CP::Scale_SqrtStd, VLT::CV_Y_Original},
                          {CP::Center_None, CP::Scale_None, VLT::CV_Y_Sorted}};
    for (const Case& c : cases) {
        ASSERT_TRUE(SubsetCrossValidation::handles(d.X.n_cols, c.order, c.centre, c.scale));
        const SubsetCrossValidation lean(d.X, d.y.col(0), d.cv, c.order, 6, c.centre, c.scale);
        for (const arma::uvec& V : subsets) {
            ASSERT_TRUE(lean.accepts(V));
            VLT::PLS1::PLS1_CV cv;
            ASSERT_EQ(VLT::PLS1::plscv(d.X.cols(V), d.y, cv, 6, VLT::CV_Systematic112233, c.order, 7, 1, d.cv,
                                       arma::rowvec(V.n_elem, arma::fill::ones), arma::rowvec{1.0}, c.centre,
                                       c.scale, VLT::PLS1::PLS_NIPALS, quiet, nullptr, nullptr),
                      VLT::Success);
            EXPECT_NEAR(lean.smallestError(V), cv.RMSECV_min(0, 0), 1e-12 * cv.RMSECV_min(0, 0))
                << V.n_elem << " columns, centre " << c.centre << ", scale " << c.scale;
            // The same from fold ranges worked out apart.
            const SubsetCrossValidation::Block own = lean.block(V);
            ASSERT_EQ(lean.folds(), 7u);
            const arma::mat squares = arma::join_rows(lean.foldSquares(own, 0, 3), lean.foldSquares(own, 3, 7));
            EXPECT_NEAR(lean.smallestError(squares), cv.RMSECV_min(0, 0), 1e-12 * cv.RMSECV_min(0, 0))
                << V.n_elem << " columns by fold ranges";

            arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
            ASSERT_EQ(VLT::PLS1::NIPALS(d.X.cols(V), d.y, 6, B, Wstar, T, P, Q, U, W, R2X, R2Y), VLT::Success);
            const arma::vec b = B.col(B.n_cols - 1);
            EXPECT_LT(arma::abs(lean.coefficients(V) - b).max(), 1e-10 * arma::abs(b).max()) << V.n_elem;
            EXPECT_LT(arma::abs(lean.coefficientsOnThread(V, own) - b).max(), 1e-10 * arma::abs(b).max())
                << V.n_elem << " on one thread";
        }
    }
}

// A block formed from a near one (part of its columns, some new ones, in
// any order) holds the same entries as one read from all cross-products.
TEST(SubsetCrossValidation, BlocksFromANearBlockEqualTheDirectOnes)
{
    const Data d;
    const SubsetCrossValidation lean(d.X, d.y.col(0), d.cv, VLT::CV_Y_Original, 4, CP::Center_Mean, CP::Scale_None);
    const SubsetCrossValidation::Block near = lean.block(arma::uvec{2, 5, 9, 11, 14, 20});
    const arma::uvec cases[] = {{9, 2, 14}, {20, 0, 5, 24, 11, 3}, {1, 3, 7}, {2, 5, 9, 11, 14, 20, 21}};
    for (const arma::uvec& V : cases) {
        const SubsetCrossValidation::Block a = lean.block(V, near), b = lean.block(V);
        ASSERT_TRUE(arma::all(a.cols == b.cols));
        EXPECT_TRUE(arma::approx_equal(*a.S, *b.S, "absdiff", 0.0)) << V.t();
    }
}

// Subsets plscv would refuse (a fold training no more samples than
// components) or that are cheaper from the samples' side are left to it.
TEST(SubsetCrossValidation, LeavesRefusedAndWideSubsetsToPlscv)
{
    const arma::mat X = arma::randn(6, 20);
    const arma::vec y = arma::randn(6);
    arma::Col<unsigned int> cv;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 2, 1, 6, cv);
    const SubsetCrossValidation lean(X, y, cv, VLT::CV_Y_Original, 5, CP::Center_Mean, CP::Scale_None);
    EXPECT_TRUE(lean.accepts(arma::uvec{0, 1, 2}));        // 2 components, 3 training samples
    EXPECT_FALSE(lean.accepts(arma::uvec{0, 1, 2, 3, 4})); // 4 components
    EXPECT_FALSE(lean.accepts(arma::uvec{0}));
    EXPECT_FALSE(lean.accepts(arma::regspace<arma::uvec>(0, 12)));
    EXPECT_FALSE(SubsetCrossValidation::handles(20, VLT::CV_Y_Random, CP::Center_Mean, CP::Scale_None));
    EXPECT_FALSE(SubsetCrossValidation::handles(20, VLT::CV_Y_Original, CP::Center_Median, CP::Scale_None));
    EXPECT_FALSE(SubsetCrossValidation::handles(20, VLT::CV_Y_Original, CP::Center_Mean, CP::Scale_IQR));
}

// A subset wide enough for a team of threads and wider than the samples: the
// error is still plscv's and the regression vector NIPALS's, and both are the
// same bits on one thread and on four.
TEST(SubsetCrossValidation, WideSubsetsAgreeOnAnyNumberOfThreads)
{
    arma::arma_rng::set_seed(58);
    const arma::mat latent = arma::randn(140, 4);
    const arma::mat X = latent * arma::randn(4, 260) + 0.7 * arma::randn(140, 260);
    const arma::mat y = latent * arma::vec{1.0, -0.5, 0.3, 0.2} + 0.1 * arma::randn(140, 1);
    arma::Col<unsigned int> cv;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, 140, cv);
    const VLT_VeltraneDLL_Control_Data quiet;
    const SubsetCrossValidation lean(X, y.col(0), cv, VLT::CV_Y_Original, 8, CP::Center_Mean, CP::Scale_None);
    // 200 columns in descending order: wide enough for a team of threads
    // and more columns than samples.
    const arma::uvec V = arma::regspace<arma::uvec>(230, -1, 31);
    ASSERT_TRUE(lean.accepts(V) && lean.fits(V));

    VLT::PLS1::PLS1_CV ref;
    ASSERT_EQ(VLT::PLS1::plscv(X.cols(V), y, ref, 8, VLT::CV_Systematic112233, VLT::CV_Y_Original, 10, 1, cv,
                               arma::rowvec(V.n_elem, arma::fill::ones), arma::rowvec{1.0}, CP::Center_Mean,
                               CP::Scale_None, VLT::PLS1::PLS_NIPALS, quiet, nullptr, nullptr),
              VLT::Success);
    arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
    ASSERT_EQ(VLT::PLS1::NIPALS(X.cols(V), y, 8, B, Wstar, T, P, Q, U, W, R2X, R2Y), VLT::Success);
    const arma::vec b = B.col(B.n_cols - 1);

    double error[2];
    arma::vec coefficients[2];
    const int threads[2] = {1, 4};
    const unsigned short saved = gOpenMP_core_num.load();
    for (int t = 0; t < 2; ++t) {
        gOpenMP_core_num = static_cast<unsigned short>(threads[t]);
        error[t] = lean.smallestError(V);
        coefficients[t] = lean.coefficients(V);
    }
    gOpenMP_core_num = saved;
    EXPECT_NEAR(error[0], ref.RMSECV_min(0, 0), 1e-12 * ref.RMSECV_min(0, 0));
    EXPECT_LT(arma::abs(coefficients[0] - b).max(), 1e-10 * arma::abs(b).max());
    EXPECT_EQ(error[0], error[1]);
    EXPECT_TRUE(arma::approx_equal(coefficients[0], coefficients[1], "absdiff", 0.0));
}

// The whole error curve, and fits on some of the samples pretreated on
// them, on columns with means a million times their spread.
TEST(SubsetCrossValidation, CurveAndTrainingFitsOnBadlyCentredColumns)
{
    arma::arma_rng::set_seed(59);
    const arma::uword n = 45, p = 18;
    const arma::mat latent = arma::randn(n, 3);
    arma::mat X = latent * arma::randn(3, p) + 0.5 * arma::randn(n, p);
    const arma::mat y = latent * arma::vec{1.0, -0.7, 0.4} + 0.1 * arma::randn(n, 1);
    X.each_row() += arma::linspace<arma::rowvec>(1e6, 3e6, p);
    arma::Col<unsigned int> cv;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 7, 1, static_cast<int>(n), cv);  // folds of 7 and 6
    const VLT_VeltraneDLL_Control_Data quiet;
    const arma::uvec V = {16, 2, 9, 4, 11, 0, 13};
    arma::arma_rng::set_seed(60);
    const arma::uvec rows = arma::randperm(n, 33);
    struct Case { CP::CenterMethod centre; CP::ScaleMethod scale; };
    for (const Case c : {Case{CP::Center_Mean, CP::Scale_None}, Case{CP::Center_Mean, CP::Scale_Std},
                         Case{CP::Center_Mean, CP::Scale_SqrtStd}}) {
        const SubsetCrossValidation lean(X, y.col(0), cv, VLT::CV_Y_Original, 5, c.centre, c.scale);
        VLT::PLS1::PLS1_CV ref;
        ASSERT_EQ(VLT::PLS1::plscv(X.cols(V), y, ref, 5, VLT::CV_Systematic112233, VLT::CV_Y_Original, 7, 1, cv,
                                   arma::rowvec(V.n_elem, arma::fill::ones), arma::rowvec{1.0}, c.centre, c.scale,
                                   VLT::PLS1::PLS_NIPALS, quiet, nullptr, nullptr),
                  VLT::Success);
        const arma::vec rmsecv = arma::sqrt(lean.press(V, lean.block(V)) / static_cast<double>(n));
        EXPECT_TRUE(arma::approx_equal(rmsecv, arma::vec(ref.RMSECV.t()), "reldiff", 1e-9)) << c.scale;

        // NIPALS on a copy of the rows, pretreated on them.
        arma::mat Xr = X.submat(rows, V), yr = y.rows(rows), centre, scale;
        VLT::CDataPretreat::Center(Xr, c.centre, Xr, centre, 1);
        VLT::CDataPretreat::Scale(Xr, c.scale, Xr, scale, 1);
        VLT::CDataPretreat::Center(yr, CP::Center_Mean, yr, centre, 1);
        arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
        ASSERT_EQ(VLT::PLS1::NIPALS(Xr, yr, 5, B, Wstar, T, P, Q, U, W, R2X, R2Y), VLT::Success);
        const arma::vec b = B.col(B.n_cols - 1);
        EXPECT_LT(arma::abs(lean.trainingCoefficients(V, lean.block(V), rows) - b).max(), 1e-9 * arma::abs(b).max())
            << c.scale;
    }
}

// A run's control holds a pause within a cross-validation and ends it at a
// stop; with the flags down it changes no number.
TEST(SubsetCrossValidation, ARunsControlHoldsAndEndsTheCrossValidation)
{
    const Data d;
    const arma::uvec V = {20, 3, 11, 0, 7};
    const SubsetCrossValidation plain(d.X, d.y.col(0), d.cv, VLT::CV_Y_Original, 6, CP::Center_Mean, CP::Scale_None);
    SubsetCrossValidation watched(d.X, d.y.col(0), d.cv, VLT::CV_Y_Original, 6, CP::Center_Mean, CP::Scale_None);
    VLT_VeltraneDLL_Control_Data control;
    watched.runUnder(control);
    EXPECT_TRUE(arma::approx_equal(watched.press(V, watched.block(V)), plain.press(V, plain.block(V)), "absdiff",
                                   0.0));

    arma::vec held;
    const LiftedRun r = liftWhenHeld(control, [&] {
        held = watched.press(V, watched.block(V));
        return VLT::Success;
    });
    EXPECT_TRUE(r.returnedAfterLift);
    EXPECT_TRUE(arma::approx_equal(held, plain.press(V, plain.block(V)), "absdiff", 0.0));

    std::atomic<bool>& stop = control.stop;
    stop = true;
    EXPECT_THROW(watched.press(V, watched.block(V)), SubsetCrossValidation::StoppedRun);
    EXPECT_THROW(watched.smallestError(V), SubsetCrossValidation::StoppedRun);
    EXPECT_NO_THROW(plain.smallestError(V));
}
