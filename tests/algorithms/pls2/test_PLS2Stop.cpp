// The cross-validated PLS2 and PLS2-DA builders fit all samples from the
// folds' cross-products when the data are tall; that fit makes several passes
// over the whole n x p matrix, which take seconds on large data. PLS2's holds
// a pause between them, and a stop there ends the run with -3 and an empty
// record. The pause is raised with the last fold's message, so the hold can
// only be a check point of that fit; the stop is raised while it holds.
// PLS2-DA's statistics and fit on all samples look at neither: it runs on to
// its record.
#include "Pls2TestData.h"
#include "../core/StopWhenHeld.h"

#include "core/VeltraneDLL.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"
#include "pls2/PLS2Fit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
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
        const bool holds = std::string(run.first) == "PLS2";
        VLT_VeltraneDLL_Control_Data control;
        Listener l;
        l.control = &control;
        l.pauseAt = static_cast<int>(folds);
        const HeldRun h = stopWhenHeld(control, [&] { return run.second(control, l); });
        EXPECT_EQ(h.held, holds) << run.first;
        EXPECT_EQ(h.result, holds ? VLT::Stopped : VLT::Success) << run.first;
        EXPECT_FALSE(h.passedAfterStop) << run.first;
        EXPECT_EQ(h.stopSeen, holds) << run.first;
        EXPECT_EQ(l.currents.size(), static_cast<size_t>(folds)) << run.first;
    }
    EXPECT_TRUE(cv.xScores.is_empty() && cv.YPredictedValidation.is_empty() && cv.cvIndex.is_empty());
    EXPECT_EQ(cvDa.xScores.n_rows, n);
    EXPECT_EQ(cvDa.YPredictedValidation.n_rows, n);
    EXPECT_EQ(cvDa.cvIndex.n_elem, n);
}

// The record of a fit is formed in passes over X (residual tables, target
// projections, predictions), each in blocks with a check point before every
// one. Asked at any check point, a stop ends the fit with -3 and an empty
// record; a pause holds the fit there and, lifted, leaves the record of the
// fit without check points.
TEST(PLS2Stop, FitRecordHoldsAndStopsWithinItsPasses)
{
    arma::arma_rng::set_seed(5);
    const arma::uword n = 400, p = 40;
    const arma::mat latent = arma::randn(n, 4);
    const arma::mat X = latent * arma::randn(4, p) + 0.1 * arma::randn(n, p);
    const arma::mat Y = arma::join_rows(latent.col(0), latent.col(1) - latent.col(2)) + 0.05 * arma::randn(n, 2);
    const arma::rowvec xw = arma::ones<arma::rowvec>(p), yw = arma::ones<arma::rowvec>(2);
    const auto mean = VLT::CDataPretreat::Center_Mean;
    const auto none = VLT::CDataPretreat::Scale_None;
    auto fit = [&](VLT::PLS2::PLS2_NoCV& m, const VLT::CheckPoint& check) {
        return VLT::PLS2::detail::plsFit(X, Y, xw, yw, m, 8, mean, none, VLT::PLS2::PLS_NIPALS, true, check);
    };
    VLT::PLS2::PLS2_NoCV plain;
    ASSERT_EQ(VLT::PLS2::pls(X, Y, xw, yw, plain, 8, mean, none, VLT::PLS2::PLS_NIPALS), VLT::Success);
    auto sameRecord = [&](const VLT::PLS2::PLS2_NoCV& m) {
        const auto same = [](const auto& a, const auto& b) { return arma::approx_equal(a, b, "absdiff", 0.0); };
        return same(m.xScores, plain.xScores) && same(m.regcoef_original_all, plain.regcoef_original_all)
            && same(m.HotellingT2, plain.HotellingT2) && same(m.xSampleResiduals, plain.xSampleResiduals)
            && same(m.xVariableResiduals, plain.xVariableResiduals) && same(m.tpScores, plain.tpScores)
            && same(m.tpLoadings, plain.tpLoadings) && same(m.SR, plain.SR) && same(m.VIP, plain.VIP)
            && same(m.YPredicted, plain.YPredicted) && same(m.StudentizedResiduals, plain.StudentizedResiduals);
    };

    std::atomic<int> calls{0};
    VLT::PLS2::PLS2_NoCV counted;
    ASSERT_EQ(fit(counted, [&] { return ++calls < 0; }), VLT::Success);
    EXPECT_TRUE(sameRecord(counted));
    const int total = calls.load();

    for (int k = 1; k <= total; ++k) {
        std::atomic<int> seen{0};
        VLT::PLS2::PLS2_NoCV m;
        EXPECT_EQ(fit(m, [&] { return ++seen >= k; }), VLT::Stopped) << "check point " << k;
        EXPECT_TRUE(m.xScores.is_empty() && m.regcoef_original_all.is_empty() && m.SR.is_empty())
            << "check point " << k;
    }
    for (const int k : {1, total / 3, 2 * total / 3, total}) {
        VLT_VeltraneDLL_Control_Data control;
        const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
        std::atomic<int> seen{0};
        VLT::PLS2::PLS2_NoCV m;
        const LiftedRun r = liftPause(
            control, [&] { return VLT::gCheckPoints.held.load() != heldBefore; }, std::chrono::milliseconds(20),
            [&] {
                return fit(m, [&] {
                    if (++seen == k)
                        control.pause = true;
                    return VLT::stopRequested(control);
                });
            });
        ASSERT_EQ(r.result, VLT::Success) << "check point " << k;
        EXPECT_TRUE(r.returnedAfterLift) << "check point " << k;
        EXPECT_TRUE(sameRecord(m)) << "check point " << k;
    }
}
