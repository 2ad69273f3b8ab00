#include "Opls2TestData.h"
#include "../core/StopWhenHeld.h"

#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"
#include "pls2/OPLS2DAFit.h"
#include "pls2/OPLS2Fit.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace opls2test;
using pls2test::Listener;

namespace {

// One OPLS or OPLS-DA run, with or without cross-validation; says whether
// its record is still the empty one.
struct StopCase
{
    const char* what;
    int foldMessages;  // progress steps before the final fit (0: no folds)
    std::function<VLT::Result(VLT_VeltraneDLL_Control_Data&, Listener&)> run;
    std::function<bool()> recordEmpty;
};

} // namespace

// The final fit of the OPLS builders removes one orthogonal component after
// the other from the whole n x p matrix, which takes minutes on large data:
// it holds a pause between components, and a stop there ends the run with -3
// and leaves the record empty. The pause is raised with the last fold's
// message (or before a fit without folds), so the hold can only be a check
// point of the final fit; the stop is raised while it holds.
TEST(OPLS2Stop, FinalFitHoldsAPauseAndStopsBetweenComponents)
{
    const Gasoline g;
    const TwoOils o;
    VLT::PLS2::OPLS2_Model cv;
    VLT::PLS2::OPLS2_LDA cvDa;
    VLT::PLS2::OPLS2_NoCV plain;
    VLT::PLS2::OPLS2_LDA_NoCV plainDa;
    const auto mean = VLT::CDataPretreat::Center_Mean;
    const auto none = VLT::CDataPretreat::Scale_None;
    const StopCase cases[] = {
        {"OPLS, 5 folds", 5,
         [&](VLT_VeltraneDLL_Control_Data& c, Listener& l) {
             return VLT::PLS2::opls(g.X, g.y, g.xOnes(), arma::rowvec{1.0}, cv, 4, VLT::CV_Systematic123123,
                                    VLT::CV_Y_Original, 5, 1, interleaved(60, 5), mean, none, VLT::PLS2::PLS_NIPALS,
                                    c, &Listener::callback, &l);
         },
         [&] { return cv.xScores.is_empty() && cv.YPredictedValidation.is_empty() && cv.cvIndex.is_empty(); }},
        {"OPLS-DA, 5 folds", 5,
         [&](VLT_VeltraneDLL_Control_Data& c, Listener& l) {
             return VLT::PLS2::oplslda(o.X, o.y, o.xOnes(), cvDa, 4, 0, VLT::CV_Systematic123123,
                                       VLT::CV_Y_Original, 5, 1, interleaved(o.X.n_rows, 5), mean, none,
                                       VLT::PLS2::PLS_NIPALS, c, &Listener::callback, &l);
         },
         [&] { return cvDa.xScores.is_empty() && cvDa.YPredictedValidation.is_empty() && cvDa.cvIndex.is_empty(); }},
        {"OPLS without folds", 0,
         [&](VLT_VeltraneDLL_Control_Data& c, Listener&) {
             return VLT::PLS2::opls(g.X, g.y, g.xOnes(), arma::rowvec{1.0}, plain, 4, mean, none,
                                    VLT::PLS2::PLS_NIPALS, &c);
         },
         [&] { return plain.xScores.is_empty() && plain.Tortho.is_empty() && plain.A.is_empty(); }},
        {"OPLS-DA without folds", 0,
         [&](VLT_VeltraneDLL_Control_Data& c, Listener&) {
             return VLT::PLS2::oplslda(o.X, o.y, o.xOnes(), plainDa, 4, 0, mean, none, VLT::PLS2::PLS_NIPALS, &c);
         },
         [&] { return plainDa.xScores.is_empty() && plainDa.Tortho.is_empty() && plainDa.A.is_empty(); }},
    };
    for (const StopCase& c : cases) {
        VLT_VeltraneDLL_Control_Data control;
        Listener l;
        l.control = &control;
        if (c.foldMessages > 0)
            l.pauseAt = c.foldMessages;
        else
            control.pause = true;
        const HeldRun h = stopWhenHeld(control, [&] { return c.run(control, l); });
        EXPECT_TRUE(h.held) << c.what;
        EXPECT_EQ(h.result, VLT::Stopped) << c.what;
        // Nothing went on past a check point once the flag was set.
        EXPECT_FALSE(h.passedAfterStop) << c.what;
        EXPECT_TRUE(h.stopSeen) << c.what;
        EXPECT_EQ(l.currents.size(), static_cast<size_t>(c.foldMessages)) << c.what;
        EXPECT_TRUE(c.recordEmpty()) << c.what;
    }
}
