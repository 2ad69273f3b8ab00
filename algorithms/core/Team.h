#pragma once
// Internal: one OpenMP team for a whole run. The run's own code goes on on
// the calling thread; its parallel steps are shared out over the team, and
// between them the other threads wait in the library's own wait
// (ChangeWait), not in the OpenMP runtime's, so that the run does not hang
// on the caller's OMP_WAIT_POLICY. BLAS stays on one thread while the team
// lives, and the team's threads end with it where the runtime would keep
// them spinning. Parallel loops inside the steps run on their own thread.

#include "VeltraneDLL_global.h"
#include "WaitPolicy.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>

namespace VLT {
namespace detail {

class VELTRANEDLL_EXPORT Team
{
public:
    // Runs master(team) on the calling thread with a team of `threads`
    // (inside another parallel region, or with one thread, the caller alone
    // does everything). The exception master throws is passed on.
    static void run(int threads, const std::function<void(Team&)>& master);

    // Threads of the team, the caller included.
    int size() const { return m_size; }

    // task(i) for every i < count, shared out over the team (the caller
    // takes part), in ascending order of i as the threads come for them;
    // returns once all are done. After a task throws, those not yet begun
    // are skipped and the first exception is passed on. Only the thread that
    // called run() calls it, never from a task.
    void forEach(std::size_t count, const std::function<void(std::size_t)>& task);

    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;

private:
    Team() = default;
    void serve();
    void work();
    void finish();

    int m_size = 1;
    std::mutex m_mutex;              // the job's fields and m_inside
    const std::function<void(std::size_t)>* m_task = nullptr;
    std::size_t m_count = 0;
    unsigned m_job = 0;              // one more for every forEach
    int m_inside = 0;                // threads other than the caller at work on the job
    bool m_finished = false;
    std::atomic<std::size_t> m_next{0}, m_done{0};
    std::atomic<bool> m_failed{false};
    std::exception_ptr m_failure;
    ChangeWait m_jobs;               // a job was posted, or the run is over
    ChangeWait m_progress;           // a job's last task ended, or a thread left it
};

} // namespace detail
} // namespace VLT
