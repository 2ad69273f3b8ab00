/*
 * Runs a master function on thread 0 of one OpenMP region while the other threads sit in serve()
 * until forEach() posts a job. Caller and helpers then draw task indices from a shared counter in
 * work(), and forEach() returns once the tasks are counted and the helpers have left. finish()
 * ends the helpers' loop, which lets the region close.
 */
#include "Team.h"

#include "BlasThreads.h"
#include "ThreadRoom.h"

#include <omp.h>

#include <algorithm>

namespace VLT {
namespace detail {

void Team::run(int threads, const std::function<void(Team&)>& master)
{
    Team team;
    // The count was chosen when the run began; the system's room is looked
    // at again as the team starts.
    const int size = omp_in_parallel() ? 1 : startableThreads(threads);
    // The team's steps are BLAS's threads.
    SingleThreadedBlas blas;
    if (size == 1) {
        master(team);
        return;
    }
    std::exception_ptr thrown;
#pragma omp parallel num_threads(size)
    {
        if (omp_get_thread_num() == 0) {
            team.m_size = omp_get_num_threads();
            try {
                master(team);
            } catch (...) {
                // An exception may not leave an OpenMP region, so it is kept here and rethrown
                // after the region. finish() still runs, or the helpers would wait on and the
                // region would never end.
                thrown = std::current_exception();
            }
            team.finish();
        } else {
            team.serve();
        }
    }
    releaseIdleThreads();
    if (thrown)
        std::rethrow_exception(thrown);
}

void Team::forEach(std::size_t count, const std::function<void(std::size_t)>& task)
{
    if (count == 0)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_task = &task;
        m_count = count;
        m_next = 0;
        m_done = 0;
        m_failed = false;
        m_failure = nullptr;
        ++m_job;
    }
    if (m_size > 1 && count > 1)
        m_jobs.notify();
    work();
    // Until every task has ended and no other thread still looks at the job.
    for (;;) {
        const unsigned seen = m_progress.seen();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The task count alone is not enough: a helper still inside work() could draw an index
            // from the next job's reset counter.
            if (m_done.load() == m_count && m_inside == 0) {
                m_task = nullptr;
                break;
            }
        }
        m_progress.wait(seen);
    }
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void Team::work()
{
    for (;;) {
        const std::size_t i = m_next.fetch_add(1);
        if (i >= m_count)
            return;
        // After a failure the remaining indices are still drawn and counted, only not run, so
        // m_done reaches m_count and forEach() can return.
        if (!m_failed.load()) {
            try {
                (*m_task)(i);
            } catch (...) {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (!m_failure)
                    m_failure = std::current_exception();
                m_failed = true;
            }
        }
        if (m_done.fetch_add(1) + 1 == m_count)
            m_progress.notify();
    }
}

void Team::serve()
{
    unsigned last = 0;
    for (;;) {
        const unsigned seen = m_jobs.seen();
        bool join = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_finished)
                return;
            // The job number keeps a helper from joining the same job twice; a null m_task keeps a
            // late one out of a job already over.
            if (m_task && m_job != last) {
                last = m_job;
                ++m_inside;
                join = true;
            }
        }
        if (!join) {
            m_jobs.wait(seen);
            continue;
        }
        work();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_inside;
        }
        m_progress.notify();
    }
}

void Team::finish()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finished = true;
    }
    m_jobs.notify();
}

} // namespace detail
} // namespace VLT
