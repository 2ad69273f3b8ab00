#include "ProgressPulse.h"

#include <utility>

namespace VLT {
namespace detail {

ProgressPulse::ProgressPulse(std::string title, int total, const VLT_VeltraneDLL_Control_Data& control,
                             ProgressCallback callback, void* user, bool enabled, std::chrono::milliseconds interval)
    : m_title(std::move(title)), m_total(total), m_control(control), m_callback(callback), m_user(user),
      m_interval(interval), m_last(std::chrono::steady_clock::now())
{
    if (enabled && callback != nullptr && user != nullptr)
        m_thread = std::thread([this] { beat(); });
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

void ProgressPulse::forward(void* self, const VLT_VeltraneDLL_CallBackFun_Data* data)
{
    auto* pulse = static_cast<ProgressPulse*>(self);
    std::lock_guard<std::mutex> send(pulse->m_send);
    {
        std::lock_guard<std::mutex> g(pulse->m_mutex);
        pulse->m_sent = true;
        pulse->m_current = data->current;
        pulse->m_last = std::chrono::steady_clock::now();
    }
    pulse->m_callback(pulse->m_user, data);
}

void ProgressPulse::beat()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_done) {
        m_wake.wait_until(lock, m_last + m_interval, [this] { return m_done; });
        if (m_done)
            break;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_last < m_interval)
            continue;
        if (m_control.pause.load() || m_control.stop.load()) {
            m_last = now;
            continue;
        }
        // The run's own messages go first: the pulse waits for the one being
        // sent, then repeats whatever step is the latest.
        lock.unlock();
        std::lock_guard<std::mutex> send(m_send);
        lock.lock();
        if (m_done || std::chrono::steady_clock::now() - m_last < m_interval)
            continue;
        const bool first = !m_sent;
        const int current = m_current;
        m_sent = true;
        m_last = std::chrono::steady_clock::now();
        lock.unlock();
        // The first message opens the run's line, the later ones replace it.
        Gfun::ReportStepMsg(current, m_total, m_title, !first, *gMsgDataPool.getNextOne(), m_control, m_callback,
                            m_user);
        lock.lock();
    }
}

} // namespace detail
} // namespace VLT
