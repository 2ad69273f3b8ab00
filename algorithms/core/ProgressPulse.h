#pragma once
// Keeps the progress line of a long run alive between its step messages:
// where no message has reached the caller for an interval, the step under
// way goes out again (step 0 before the first), from a thread of its own or
// from the run's check points, whichever comes first. A check point also
// sends one record that the run is paused as soon as a pause holds it.
// Nothing is sent while the run is paused or stopped, nor after it. A
// failure of the pulse's own sending (the caller's callback short of memory)
// ends the pulse and is thrown at the run's next check point.

#include "Progress.h"
#include "RegionFailure.h"
#include "VeltraneDLL_global.h"

#include <atomic>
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
    // enabled false (a run too small to need it), messages only pass through
    // and check points only wait and stop. The interval leaves room for the
    // sending, so that the caller hears from the run at least every 100 ms.
    ProgressPulse(std::string title, int total, const VLT_VeltraneDLL_Control_Data& control,
                  ProgressCallback callback, void* user, bool enabled,
                  std::chrono::milliseconds interval = std::chrono::milliseconds(80));
    // Ends the pulse; no message is sent afterwards.
    ~ProgressPulse();
    ProgressPulse(const ProgressPulse&) = delete;
    ProgressPulse& operator=(const ProgressPulse&) = delete;

    // Whether a run over n x p data needs the pulse: smaller ones take well
    // under a second a step, both over the data and over its cross-product.
    static bool needed(unsigned long long n, unsigned long long p);

    // The callback and user the run's steps report through.
    ProgressCallback callback() const { return m_on ? &ProgressPulse::forward : m_callback; }
    void* user() const { return m_on ? const_cast<ProgressPulse*>(this) : m_user; }

    // The check point: waits while paused, true once stopped; throws the
    // failure that ended the pulse's thread. Safe from any thread.
    bool check();
    CheckPoint checkPoint() { return [this] { return check(); }; }

    // Steps finished so far, as the next records show them.
    void finished(int steps) { m_current = steps; }
    // An earlier step of the run opened its line: the first record replaces it.
    void continueLine() { m_sent = true; }

private:
    static void forward(void* self, const VLT_VeltraneDLL_CallBackFun_Data* data);
    void beat();
    bool due(std::chrono::steady_clock::time_point now) const;
    // Sends the step under way, or its paused form, if the line is still due
    // (or regardless, for the paused form); m_send is held.
    void send(bool paused);

    const std::string m_title;
    const int m_total;
    const VLT_VeltraneDLL_Control_Data& m_control;
    ProgressCallback m_callback;
    void* m_user;
    const std::chrono::milliseconds m_interval;
    bool m_on;  // set once, before the pulse starts
    std::mutex m_send;     // one message at a time reaches the caller, in order
    std::mutex m_mutex;    // m_done and the wake-up; taken after m_send
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_sent{false};        // a message has reached the caller
    std::atomic<bool> m_pauseShown{false};  // a check point sends the paused record
    std::atomic<int> m_current{0};          // step of the last message
    std::atomic<long long> m_last;          // steady clock of the last message, ns
    RegionFailure m_failure;                // of the pulse's thread
    std::thread m_thread;
};

} // namespace detail
} // namespace VLT
