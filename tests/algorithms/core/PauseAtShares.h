#pragma once
// A pause asked at any point of a run: the run is counted once quietly, then
// run again with the pause raised by the check point that passes after a
// given share of them (RaiseAt), so the point does not hang on the machine's
// load. The pause must hold at one of the check points still to come and,
// lifted, the run must end as it would have; a stop raised at the same point
// must end the run as stopped.

#include "StopWhenHeld.h"
#include "core/VeltraneDLL.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

// While it lives, the check point that passes `after` check points from now
// raises flag (on the thread that passed it).
class RaiseAt
{
public:
    RaiseAt(std::atomic<bool>& flag, unsigned long long after)
    {
        state().flag = &flag;
        state().at = VLT::gCheckPoints.passed.load() + after;
        VLT::watchCheckPoints(&RaiseAt::watch);
    }
    ~RaiseAt()
    {
        VLT::watchCheckPoints(nullptr);
        state().flag = nullptr;
    }
    RaiseAt(const RaiseAt&) = delete;
    RaiseAt& operator=(const RaiseAt&) = delete;

private:
    struct State
    {
        std::atomic<std::atomic<bool>*> flag{nullptr};
        std::atomic<unsigned long long> at{0};
    };
    static State& state()
    {
        static State s;
        return s;
    }
    static void watch(unsigned long long passed)
    {
        if (passed >= state().at.load())
            if (std::atomic<bool>* flag = state().flag.exchange(nullptr))
                flag->store(true);
    }
};

struct ShareRun
{
    double share = 0.0;
    bool inTime = false;                  // check points were still to come when the flags went up
    bool held = false;                    // a check point entered the pause
    bool returnedAfterLift = false;
    VLT::Result paused = VLT::Success;    // the run with the pause, once lifted
    VLT::Result stopped = VLT::Success;   // the run with the stop
};

// run(control) does the whole computation under control; it is called once
// quietly and twice per share, and passes the same check points every time,
// or, where their number hangs on the threads' timing (work done ahead and
// then dropped), at least `least` of them that every run passes (0: the
// quiet run's count).
inline std::vector<ShareRun> pauseAndStopAtShares(
    const std::function<VLT::Result(const VLT_VeltraneDLL_Control_Data&)>& run,
    const std::vector<double>& shares = {0.0, 0.1, 0.25, 0.5, 0.75, 0.9}, unsigned long long least = 0)
{
    VLT_VeltraneDLL_Control_Data quiet;
    const unsigned long long before = VLT::gCheckPoints.passed.load();
    run(quiet);
    const unsigned long long total = least > 0 ? least : VLT::gCheckPoints.passed.load() - before;
    // Check points under way on the other threads when the flag goes up may
    // still pass without seeing it: one per thread.
    const unsigned long long inFlight = static_cast<unsigned long long>(VLT::openmpThreadCount());
    std::vector<ShareRun> out;
    for (const double share : shares) {
        ShareRun r;
        r.share = share;
        const auto after = static_cast<unsigned long long>(share * static_cast<double>(total));
        r.inTime = after + inFlight < total;
        {
            VLT_VeltraneDLL_Control_Data control;
            const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
            const RaiseAt raise(control.pause, after);
            const LiftedRun lifted = liftPause(
                control, [&] { return VLT::gCheckPoints.held.load() != heldBefore; },
                std::chrono::milliseconds(20), [&] { return run(control); });
            r.paused = lifted.result;
            r.returnedAfterLift = lifted.returnedAfterLift;
            r.held = VLT::gCheckPoints.held.load() != heldBefore;
        }
        {
            VLT_VeltraneDLL_Control_Data control;
            const RaiseAt raise(control.stop, after);
            r.stopped = run(control);
        }
        out.push_back(r);
    }
    return out;
}

// Every share with check points still to come: the pause held, the run
// returned once it was lifted and the stop ended it as stopped; and at
// least four such shares.
inline void expectHeldAtShares(const std::vector<ShareRun>& runs)
{
    int inTime = 0;
    for (const ShareRun& r : runs) {
        SCOPED_TRACE(testing::Message() << "share " << r.share);
        EXPECT_EQ(r.paused, VLT::Success);
        if (r.inTime) {
            ++inTime;
            EXPECT_TRUE(r.held);
            EXPECT_TRUE(r.returnedAfterLift);
            EXPECT_EQ(r.stopped, VLT::Stopped);
        }
    }
    EXPECT_GE(inTime, 4);
}
