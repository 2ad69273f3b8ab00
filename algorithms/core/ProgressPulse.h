#pragma once
// Keeps the progress line of a long run alive: where no message has reached
// the caller for an interval, the last step goes out again (step 0 before
// the first), so that a window sees the run working through steps that take
// seconds each (the set-up, a fold, the fit on all samples). Nothing is sent
// while the run is paused or stopped.

#include "Progress.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace VLT {
namespace detail {

class VELTRANEDLL_EXPORT ProgressPulse
{
public:
    // The run's step line (title, total steps). Without a callback, or with
    // enabled false (a run too small to need it), messages only pass through.
    // The interval leaves room for the sending, so that the caller hears
    // from the run at least every 100 ms.
    ProgressPulse(std::string title, int total, const VLT_VeltraneDLL_Control_Data& control,
                  ProgressCallback callback, void* user, bool enabled,
                  std::chrono::milliseconds interval = std::chrono::milliseconds(80));
    // Ends the pulse; no message is sent afterwards.
    ~ProgressPulse();
    ProgressPulse(const ProgressPulse&) = delete;
    ProgressPulse& operator=(const ProgressPulse&) = delete;

    // Whether a run over a matrix of this many elements needs the pulse:
    // smaller ones take well under a second a step.
    static bool needed(unsigned long long elements) { return elements >= (1ull << 23); }

    // The callback and user the run's steps report through.
    ProgressCallback callback() const { return m_thread.joinable() ? &ProgressPulse::forward : m_callback; }
    void* user() const { return m_thread.joinable() ? const_cast<ProgressPulse*>(this) : m_user; }

private:
    static void forward(void* self, const VLT_VeltraneDLL_CallBackFun_Data* data);
    void beat();

    const std::string m_title;
    const int m_total;
    const VLT_VeltraneDLL_Control_Data& m_control;
    ProgressCallback m_callback;
    void* m_user;
    const std::chrono::milliseconds m_interval;
    std::mutex m_send;     // one message at a time reaches the caller, in order
    std::mutex m_mutex;    // the state below; taken after m_send
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_sent = false;   // a message has reached the caller
    int m_current = 0;     // step of the last message
    std::chrono::steady_clock::time_point m_last;
    std::thread m_thread;
};

} // namespace detail
} // namespace VLT
