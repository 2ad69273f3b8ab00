#pragma once
// Progress inside the long steps of a run whose step messages come far
// apart: the check points between its blocks send the record of the step
// under way at once and then at least every 100 ms, and a record that the run
// is paused as soon as a pause holds them. Off for runs too small to need it, so that those
// send their step messages only.

#include "Progress.h"
#include "VeltraneDLL_global.h"

#include <atomic>
#include <chrono>
#include <string>

namespace VLT {
namespace detail {

class VELTRANEDLL_EXPORT RunningProgress
{
public:
    // total steps under title, as the run's step messages count them.
    RunningProgress(int total, std::string title, const VLT_VeltraneDLL_Control_Data& control,
                    ProgressCallback callback, void* user, bool on);

    // Whether a run of n x p data takes long enough between its step
    // messages to need records in between.
    static bool needed(unsigned long long n, unsigned long long p);

    // The check point: waits while paused, true once stopped. Safe from any
    // thread.
    bool check();
    CheckPoint checkPoint() { return [this] { return check(); }; }

    // Steps finished so far, as the next records show them.
    void finished(int steps) { m_done = steps; }

private:
    const int m_total;
    const std::string m_title;
    const VLT_VeltraneDLL_Control_Data& m_control;
    ProgressCallback m_callback;
    void* m_user;
    const bool m_on;
    std::atomic<int> m_done{0};
    std::atomic<bool> m_first{true}, m_pauseShown{false};
    std::atomic<long long> m_last;   // steady clock, ns
};

} // namespace detail
} // namespace VLT
