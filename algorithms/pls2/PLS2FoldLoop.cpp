/*
 * Runs K independent tasks in consecutive batches on an OpenMP team and, once a batch ends without
 * failure or stop, merges its results in index order on the calling thread. Tasks share a progress
 * counter and a first-call flag under one lock; atomic flags carry failure, memory shortage and
 * stop to the tasks not yet begun. The flags also decide the single result returned at the end.
 */
#include "PLS2FoldLoop.h"

#include "core/BlasThreads.h"
#include "core/VeltraneDLL.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>

namespace VLT {
namespace PLS2 {
namespace detail {

namespace {

// RAII for the run's OpenMP lock.
class RunLock
{
public:
    RunLock() { omp_init_lock(&m_lock); }
    ~RunLock() { omp_destroy_lock(&m_lock); }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    void lock() { omp_set_lock(&m_lock); }
    void unlock() { omp_unset_lock(&m_lock); }

private:
    omp_lock_t m_lock;
};

} // namespace

arma::uword foldBatch(arma::uword K)
{
    // With 8 threads a batch is at most 32 tasks, so K = 100 runs as 32, 32, 32 and 4. The cap
    // bounds how many unmerged results exist at once.
    return std::min<arma::uword>(K, static_cast<arma::uword>(4 * openmpThreadCount()));
}

Result runFolds(arma::uword K, arma::uword batch, const std::string& title, const VLT_VeltraneDLL_Control_Data& control,
                ProgressCallback callback, void* user,
                const std::function<Result(arma::uword)>& fold,
                const std::function<void(arma::uword)>& merge)
{
    const int threads = openmpThreadCount();
    const int total = static_cast<int>(K);
    int counter = 0;
    bool firstFlag = true;
    std::atomic<bool> ok{true}, outOfMemory{false}, stopped{false};
    RunLock lock;

    // BLAS stays on the fold's thread for any thread count, so that the fold
    // results are the same whether the folds run on one thread or on many.
    auto blas = std::make_unique<VLT::detail::SingleThreadedBlas>();
    // batch must be at least 1, or b0 would never advance.
    for (arma::uword b0 = 0; b0 < K && ok.load() && !stopped.load() && !control.stop.load(); b0 += batch) {
        const arma::uword b1 = std::min(K, b0 + batch);
        const long long first = static_cast<long long>(b0), last = static_cast<long long>(b1);
        // Dynamic: tasks may differ widely in cost (CARS runs shrink from all
        // variables to two), and each writes only its own slot.
#pragma omp parallel for schedule(dynamic) num_threads(threads) if (threads > 1)
        for (long long kk = first; kk < last; ++kk) {
            lock.lock();
            const bool isFirst = firstFlag;
            firstFlag = false;
            const int current = counter;
            lock.unlock();
            // An OpenMP loop cannot be left early, so the remaining iterations pass through
            // without work.
            if (!ok.load() || stopped.load())
                continue;

            VLT_VeltraneDLL_CallBackFun_Data* record = gMsgDataPool.getNextOne();
            if (Gfun::CheckCancleOrPause(current, total, title, !isFirst, *record, control, callback, user)
                == Stopped) {
                stopped = true;
                continue;
            }
            // An exception must not leave the parallel region; each one becomes a result here.
            Result r = Failed;
            try {
                r = fold(static_cast<arma::uword>(kk));
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
                r = OutOfMemory;
            } catch (...) {
                r = Failed;
            }
            if (r == Stopped) {
                stopped = true;
                continue;
            }
            if (r != Success) {
                ok = false;
                continue;
            }
            // Only successful tasks count, and the copy taken under the lock gives each report its
            // own number.
            lock.lock();
            const int done = ++counter;
            lock.unlock();
            Gfun::ReportStepMsg(done, total, title, true, *record, control, callback, user);
        }
        // Serial merging in index order keeps floating-point sums independent of which task
        // finished first. Batches merged earlier stay merged when a later one fails.
        if (ok.load() && !stopped.load())
            for (arma::uword k = b0; k < b1; ++k)
                merge(k);
    }
    blas.reset();
    // A stop outranks a failure, even one requested after the last task finished.
    if (stopped.load() || control.stop.load())
        return Stopped;
    if (!ok.load())
        return outOfMemory.load() ? OutOfMemory : Failed;
    return Success;
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
