#pragma once
// Runs a computation while a second thread waits for it to hold at a pause,
// then stops it there (or lifts the pause). What the check points counted
// tells whether the run held and whether anything went on past the stop.

#include "core/Progress.h"
#include "core/Result.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// Progress callback that counts the messages and asks for a pause with
// message number pauseAt. The fold loop's threads may send messages at the
// same time.
struct PauseAtMessage
{
    VLT_VeltraneDLL_Control_Data* control = nullptr;
    std::atomic<int> count{0};
    int pauseAt = -1;
    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data*)
    {
        auto* self = static_cast<PauseAtMessage*>(user);
        if (++self->count == self->pauseAt)
            self->control->pause = true;
    }
};

struct HeldRun
{
    VLT::Result result = VLT::Success;
    bool held = false;              // a check point entered the pause
    bool passedAfterStop = false;   // a check point went on once stop was set
    bool stopSeen = false;          // a check point saw the stop
};

inline HeldRun stopWhenHeld(VLT_VeltraneDLL_Control_Data& control, const std::function<VLT::Result()>& run,
                            bool resume = false)
{
    const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
    const unsigned long long stoppedBefore = VLT::gCheckPoints.stopped.load();
    std::atomic<bool> done{false}, held{false}, stopped{false};
    std::atomic<unsigned long long> passedAtStop{0};
    std::thread stopper([&] {
        while (!done.load() && VLT::gCheckPoints.held.load() == heldBefore)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        held = VLT::gCheckPoints.held.load() != heldBefore;
        if (resume) {
            control.pause = false;
            return;
        }
        passedAtStop = VLT::gCheckPoints.passed.load();
        stopped = true;
        control.stop = true;
    });
    HeldRun out;
    out.result = run();
    done = true;
    stopper.join();
    out.held = held.load();
    out.passedAfterStop = stopped.load() && VLT::gCheckPoints.passed.load() != passedAtStop.load();
    out.stopSeen = VLT::gCheckPoints.stopped.load() > stoppedBefore;
    return out;
}

struct LiftedRun
{
    VLT::Result result = VLT::Success;
    bool returnedAfterLift = false;   // the run ended only once the pause was lifted
};

// Runs a computation while a second thread waits until `asked` holds (or
// the run ends) and lifts the pause `after` later.
inline LiftedRun liftPause(VLT_VeltraneDLL_Control_Data& control, const std::function<bool()>& asked,
                           std::chrono::milliseconds after, const std::function<VLT::Result()>& run)
{
    std::atomic<bool> done{false}, lifted{false};
    std::thread resume([&] {
        while (!done.load() && !asked())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(after);
        lifted = true;
        control.pause = false;
    });
    LiftedRun out;
    out.result = run();
    out.returnedAfterLift = lifted.load();
    done = true;
    resume.join();
    return out;
}

// The computation paused from its start; the pause is lifted 50 ms after a
// check point has entered it.
inline LiftedRun liftWhenHeld(VLT_VeltraneDLL_Control_Data& control, const std::function<VLT::Result()>& run)
{
    const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
    control.pause = true;
    return liftPause(
        control, [heldBefore] { return VLT::gCheckPoints.held.load() != heldBefore; },
        std::chrono::milliseconds(50), run);
}
