#include "WaitPolicy.h"

#include <omp.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace VLT {

void passiveOpenMPWait(char** argv)
{
    if (std::getenv("OMP_WAIT_POLICY") != nullptr || argv == nullptr || argv[0] == nullptr)
        return;
    if (setenv("OMP_WAIT_POLICY", "PASSIVE", 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Only reached when the restart failed.
}

bool openMPWaitIsPassive()
{
    const char* policy = std::getenv("OMP_WAIT_POLICY");
    return policy != nullptr && strcasecmp(policy, "PASSIVE") == 0;
}

namespace detail {

void ChangeWait::wait(unsigned seen)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(SpinMicroseconds);
    for (int k = 0;; ++k) {
        if (m_changes.load(std::memory_order_seq_cst) != seen)
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if ((k & 63) == 63 && std::chrono::steady_clock::now() > until)
            break;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    // Counted before the last look at the changes: a notify that comes after
    // that look sees the sleeper and wakes it.
    m_sleepers.fetch_add(1, std::memory_order_seq_cst);
    m_wake.wait(lock, [&] { return m_changes.load(std::memory_order_seq_cst) != seen; });
    m_sleepers.fetch_sub(1, std::memory_order_seq_cst);
}

void ChangeWait::notify()
{
    m_changes.fetch_add(1, std::memory_order_seq_cst);
    if (m_sleepers.load(std::memory_order_seq_cst) > 0) {
        // Taken so that no sleeper is between its look and its sleep.
        { std::lock_guard<std::mutex> lock(m_mutex); }
        m_wake.notify_all();
    }
}

void releaseIdleThreads()
{
    if (omp_get_level() != 0 || openMPWaitIsPassive())
        return;
    const char* spin = std::getenv("GOMP_SPINCOUNT");
    if (spin != nullptr && std::strcmp(spin, "0") == 0)
        return;
    omp_pause_resource_all(omp_pause_soft);
}

} // namespace detail
} // namespace VLT
