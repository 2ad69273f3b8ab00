#include "RunningProgress.h"

#include "Result.h"
#include "StepRecord.h"

#include <utility>

namespace VLT {
namespace detail {

namespace {

// A record once the last one is this old: with the check points at most as
// far apart again, records come at least every 100 ms.
constexpr long long Interval = 50000000;   // ns

long long now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

RunningProgress::RunningProgress(int total, std::string title, const VLT_VeltraneDLL_Control_Data& control,
                                 ProgressCallback callback, void* user, bool on)
    : m_total(total), m_title(std::move(title)), m_control(control), m_callback(callback), m_user(user),
      m_on(on && callback != nullptr && user != nullptr), m_last(now() - Interval)
{
}

bool RunningProgress::needed(unsigned long long n, unsigned long long p)
{
    // About a second of one core for one cross-product of the data.
    const unsigned long long side = n < p ? n : p;
    return static_cast<double>(n) * static_cast<double>(p) * static_cast<double>(side) >= 1e9;
}

bool RunningProgress::check()
{
    if (!m_on)
        return stopRequested(m_control);
    if (m_control.pause.load() && !m_control.stop.load() && !m_pauseShown.exchange(true)) {
        // One record that the run holds (CheckCancleOrPause waits and counts
        // as the check point), then the wait of every other check point.
        VLT_VeltraneDLL_CallBackFun_Data& record = *gMsgDataPool.getNextOne();
        const int r = Gfun::CheckCancleOrPause(m_done.load(), m_total, m_title, !m_first.exchange(false), record,
                                               m_control, m_callback, m_user);
        m_pauseShown = false;
        m_last = now();
        return r == Stopped;
    }
    long long last = m_last.load();
    const long long t = now();
    if (t - last >= Interval && m_last.compare_exchange_strong(last, t)) {
        // The step message as the run's own steps word it, without their
        // pause after each: these records are spaced already.
        VLT_VeltraneDLL_CallBackFun_Data& record = *gMsgDataPool.getNextOne();
        fillStepRecord(record, m_done.load(), m_total, m_title, !m_first.exchange(false));
        m_callback(m_user, &record);
    }
    return stopRequested(m_control);
}

} // namespace detail
} // namespace VLT
