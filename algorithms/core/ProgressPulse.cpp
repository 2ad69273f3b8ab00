#include "ProgressPulse.h"

#include "StepRecord.h"

#include <system_error>
#include <utility>

namespace VLT {
namespace detail {

namespace {

long long ticks(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

std::chrono::steady_clock::time_point point(long long ns)
{
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::nanoseconds(ns)));
}

} // namespace

ProgressPulse::ProgressPulse(std::string title, int total, const VLT_VeltraneDLL_Control_Data& control,
                             ProgressCallback callback, void* user, bool enabled, std::chrono::milliseconds interval)
    : m_title(std::move(title)), m_total(total), m_control(control), m_callback(callback), m_user(user),
      m_interval(interval), m_on(enabled && callback != nullptr && user != nullptr),
      m_last(ticks(std::chrono::steady_clock::now()))
{
    if (!m_on)
        return;
    try {
        m_thread = std::thread([this] { beat(); });
    } catch (const std::system_error&) {
        // No thread to spare: the run goes on without the pulse.
        m_on = false;
    }
}

ProgressPulse::~ProgressPulse()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

bool ProgressPulse::needed(unsigned long long n, unsigned long long p)
{
    // A step over 2^23 elements, or a cross-product worth a second of one core.
    const unsigned long long side = n < p ? n : p;
    return n * p >= (1ull << 23)
           || static_cast<double>(n) * static_cast<double>(p) * static_cast<double>(side) >= 1e9;
}

void ProgressPulse::forward(void* self, const VLT_VeltraneDLL_CallBackFun_Data* data)
{
    auto* pulse = static_cast<ProgressPulse*>(self);
    std::lock_guard<std::mutex> send(pulse->m_send);
    pulse->m_sent = true;
    pulse->m_current = data->current;
    pulse->m_last = ticks(std::chrono::steady_clock::now());
    pulse->m_callback(pulse->m_user, data);
}

bool ProgressPulse::due(std::chrono::steady_clock::time_point now) const
{
    return now - point(m_last.load()) >= m_interval;
}

void ProgressPulse::send(bool paused)
{
    if (!paused && (m_control.pause.load() || m_control.stop.load()))
        return;
    // The first message opens the run's line, the later ones replace it.
    const bool replace = m_sent.exchange(true);
    m_last = ticks(std::chrono::steady_clock::now());
    VLT_VeltraneDLL_CallBackFun_Data& record = *gMsgDataPool.getNextOne();
    if (paused) {
        Gfun::ReportPaused(m_current.load(), m_total, m_title, replace, record, m_callback, m_user);
    } else {
        fillStepRecord(record, m_current.load(), m_total, m_title, replace);
        m_callback(m_user, &record);
    }
}

bool ProgressPulse::check()
{
    if (!m_on)
        return stopRequested(m_control);
    m_failure.rethrow();
    if (m_control.pause.load() && !m_control.stop.load() && !m_pauseShown.exchange(true)) {
        // One record that the run holds, then the wait of every check point.
        struct Shown
        {
            std::atomic<bool>& shown;
            ~Shown() { shown = false; }
        } shown{m_pauseShown};
        {
            std::lock_guard<std::mutex> g(m_send);
            send(true);
        }
        return stopRequested(m_control);
    }
    // The step under way where the line is quiet; a check point never waits
    // for a message on its way.
    if ((!m_sent.load() || due(std::chrono::steady_clock::now())) && m_send.try_lock()) {
        std::lock_guard<std::mutex> g(m_send, std::adopt_lock);
        if (!m_sent.load() || due(std::chrono::steady_clock::now()))
            send(false);
    }
    return stopRequested(m_control);
}

void ProgressPulse::beat()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_done) {
        m_wake.wait_until(lock, point(m_last.load()) + m_interval, [this] { return m_done; });
        if (m_done)
            break;
        if (!due(std::chrono::steady_clock::now()))
            continue;
        if (m_control.pause.load() || m_control.stop.load()) {
            m_last = ticks(std::chrono::steady_clock::now());
            continue;
        }
        // The run's own messages go first: the pulse waits for the one being
        // sent, then repeats whatever step is the latest.
        lock.unlock();
        try {
            std::lock_guard<std::mutex> send(m_send);
            lock.lock();
            const bool go = !m_done && due(std::chrono::steady_clock::now());
            lock.unlock();
            if (go)
                this->send(false);
        } catch (...) {
            // Nothing here can carry it: the run's next check point does.
            m_failure.keep();
            return;
        }
        lock.lock();
    }
}

} // namespace detail
} // namespace VLT
