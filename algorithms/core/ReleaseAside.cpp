#include "ReleaseAside.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace VLT {
namespace detail {

namespace {

// The pages of a block given back a piece at a time before it is freed:
// unmapping it whole holds the lock every mapping of the process waits for
// as long as that takes, here at most a few milliseconds a piece.
void returnPages(arma::mat& block)
{
#ifdef __linux__
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0)
        return;
    const std::uintptr_t p = static_cast<std::uintptr_t>(page);
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(block.memptr()) + p - 1) / p * p;
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(block.memptr() + block.n_elem)) / p * p;
    constexpr std::uintptr_t Piece = std::uintptr_t(32) << 20;
    for (std::uintptr_t a = from; a < to; a += Piece)
        madvise(reinterpret_cast<void*>(a), std::min(Piece, to - a), MADV_DONTNEED);
#else
    (void)block;
#endif
}

// One thread for every release, started once: a new thread's stack is
// mapped under the lock the system holds while it unmaps a large block, so
// a second release by a thread of its own would wait for the first.
class Releaser
{
public:
    // False when no thread could be started (the caller releases at once).
    bool take(std::unique_ptr<arma::mat>& block)
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (!m_started) {
            try {
                std::thread([this] { run(); }).detach();
            } catch (...) {
                return false;
            }
            m_started = true;
        }
        m_queue.push_back(std::move(block));
        m_wake.notify_one();
        return true;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return !m_queue.empty(); });
            std::unique_ptr<arma::mat> block = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            returnPages(*block);
            block.reset();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<arma::mat>> m_queue;
    bool m_started = false;
};

} // namespace

void releaseAside(arma::mat& m)
{
    // Below 64 MB the release costs less than handing it over.
    constexpr arma::uword Large = (arma::uword(64) << 20) / sizeof(double);
    if (m.n_elem < Large) {
        m.reset();
        return;
    }
    // Never destroyed: the thread may still wait on it while the process ends.
    static Releaser* const releaser = new Releaser();
    std::unique_ptr<arma::mat> block;
    try {
        block = std::make_unique<arma::mat>(std::move(m));
        if (!releaser->take(block))
            block.reset();
    } catch (...) {
        // No room for the handle or the queue: released here.
        block.reset();
    }
    m.reset();
}

} // namespace detail
} // namespace VLT
