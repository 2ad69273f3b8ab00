// The cross-validated PLS2 and PLS2-DA builders fit all samples from the
// folds' cross-products when the data are tall; that fit makes several passes
// over the whole n x p matrix, which take seconds on large data. It holds a
// pause between them, and a stop there ends the run with -3 and an empty
// record. The pause is raised with the last fold's message, so the hold can
// only be a check point of that fit; the stop is raised while it holds.
#include "Pls2TestData.h"
#include "../core/StopWhenHeld.h"

#include "core/VeltraneDLL.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using pls2test::Listener;

TEST(PLS2Stop, FitOnAllSamplesHoldsAPauseAndStopsBetweenPasses)
{
    arma::arma_rng::set_seed(12);
    const arma::uword n = 150, p = 12, folds = 5;
    const arma::mat latent = arma::randn(n, 3);
    const arma::mat X = latent * arma::randn(3, p) + 0.1 * arma::randn(n, p);
    const arma::mat Y = arma::join_rows(latent.col(0), latent.col(1) + 0.1 * arma::randn(n));
    arma::mat classes(n, 1);
    for (arma::uword i = 0; i < n; ++i)
        classes(i) = latent(i, 0) > 0.0 ? 2.0 : 1.0;
    arma::Col<unsigned int> index(n);
    for (arma::uword i = 0; i < n; ++i)
        index(i) = static_cast<unsigned int>(i % folds);
    const arma::rowvec xw = arma::ones<arma::rowvec>(p);
    const auto mean = VLT::CDataPretreat::Center_Mean;
    const auto none = VLT::CDataPretreat::Scale_None;
    VLT::PLS2::PLS2_Model cv;
    VLT::PLS2::PLS2_LDA cvDa;
    const std::vector<std::pair<const char*, std::function<VLT::Result(VLT_VeltraneDLL_Control_Data&, Listener&)>>>
        runs = {
            {"PLS2",
             [&](VLT_VeltraneDLL_Control_Data& c, Listener& l) {
                 return VLT::PLS2::pls(X, Y, xw, arma::rowvec{1.0, 1.0}, cv, 6, VLT::CV_Custom, VLT::CV_Y_Original, 0,
                                       1, index, mean, none, VLT::PLS2::PLS_NIPALS, c, &Listener::callback, &l);
             }},
            {"PLS2-DA",
             [&](VLT_VeltraneDLL_Control_Data& c, Listener& l) {
                 return VLT::PLS2::plslda(X, classes, xw, cvDa, 6, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, index,
                                          mean, none, 0, VLT::PLS2::PLS_NIPALS, c, &Listener::callback, &l);
             }},
        };
    for (const auto& run : runs) {
        VLT_VeltraneDLL_Control_Data control;
        Listener l;
        l.control = &control;
        l.pauseAt = static_cast<int>(folds);
        const HeldRun h = stopWhenHeld(control, [&] { return run.second(control, l); });
        EXPECT_TRUE(h.held) << run.first;
        EXPECT_EQ(h.result, VLT::Stopped) << run.first;
        EXPECT_FALSE(h.passedAfterStop) << run.first;
        EXPECT_TRUE(h.stopSeen) << run.first;
        EXPECT_EQ(l.currents.size(), static_cast<size_t>(folds)) << run.first;
    }
    EXPECT_TRUE(cv.xScores.is_empty() && cv.YPredictedValidation.is_empty() && cv.cvIndex.is_empty());
    EXPECT_TRUE(cvDa.xScores.is_empty() && cvDa.YPredictedValidation.is_empty() && cvDa.cvIndex.is_empty());
}
