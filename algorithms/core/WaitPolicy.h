#pragma once
// One wait policy for every OpenMP team of a process: passive, so that a
// team waiting between parallel loops sleeps instead of spinning on the cores
// that BLAS or the next team need. The OpenMP runtime reads the policy once,
// when it is loaded, so it has to be in the environment before the process
// starts. A library cannot put it there for its caller; so the library's own
// teams wait for their work in the wait below, and their threads end with
// the run where the runtime would keep them spinning.

#include "VeltraneDLL_global.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace VLT {

// Call first in main(). When OMP_WAIT_POLICY is unset, sets it to PASSIVE
// and starts the program anew with the same arguments; returns when the
// policy was already set by the caller's environment (kept as it is), or when
// the restart failed (the run then goes on under the runtime's default).
VELTRANEDLL_EXPORT void passiveOpenMPWait(char** argv);

// Whether the running process waits passively.
VELTRANEDLL_EXPORT bool openMPWaitIsPassive();

namespace detail {

// A wait for something to change, in place of the OpenMP runtime's: a short
// spin (the next piece of work mostly comes within a fraction of a
// millisecond), then asleep until notified. Threads that wait here between
// the steps of a run leave their cores to whoever needs them.
class VELTRANEDLL_EXPORT ChangeWait
{
public:
    // The changes so far; wait(seen) returns once there are more.
    unsigned seen() const { return m_changes.load(std::memory_order_seq_cst); }
    void wait(unsigned seen);
    // One more change; wakes the threads asleep in wait().
    void notify();

private:
    static constexpr int SpinMicroseconds = 200;

    std::atomic<unsigned> m_changes{0};
    std::atomic<int> m_sleepers{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
};

// Ends the calling thread's idle OpenMP threads where the runtime would keep
// them spinning after a region (its default wait policy), so that none of
// them goes on taking a core once a run is over; the next region starts
// them anew. Does nothing inside a parallel region or when the process
// waits passively.
VELTRANEDLL_EXPORT void releaseIdleThreads();

} // namespace detail
} // namespace VLT
