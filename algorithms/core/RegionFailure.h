#pragma once
// Internal: an exception cannot leave an OpenMP region, nor a thread of the
// library's own (the runtime ends the program). The region keeps the first
// failure of its threads, and the thread that opened it throws that failure
// once the region is over, on to the run's own handler:
//
//     RegionFailure failure;
//     #pragma omp parallel for
//     for (...) try {
//         ...
//     } catch (...) {
//         failure.keep();
//     }
//     failure.rethrow();

#include <atomic>
#include <exception>
#include <mutex>

namespace VLT {
namespace detail {

class RegionFailure
{
public:
    // In a handler, on any thread: keeps the failure being handled, if it is
    // the first.
    void keep() noexcept
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (!m_first)
            m_first = std::current_exception();
        m_failed.store(true);
    }

    // Whether a thread failed: the others may leave what they have not begun.
    bool failed() const noexcept { return m_failed.load(); }

    // On the thread that opened the region, after it.
    void rethrow() const
    {
        if (m_failed.load())
            std::rethrow_exception(m_first);
    }

private:
    std::atomic<bool> m_failed{false};
    std::mutex m_mutex;
    std::exception_ptr m_first;
};

} // namespace detail
} // namespace VLT
