#pragma once
// Keeps the BLAS library on the calling thread while the library's own
// OpenMP threads run a parallel loop (cross-validation folds and the like).
// OpenBLAS would otherwise start its own threads inside every iteration,
// outside the thread cap, and the iterations would wait on each other's
// spinning threads.

#include "VeltraneDLL_global.h"

namespace VLT {
namespace detail {

class SingleThreadedBlas
{
public:
    SingleThreadedBlas();
    ~SingleThreadedBlas();
    SingleThreadedBlas(const SingleThreadedBlas&) = delete;
    SingleThreadedBlas& operator=(const SingleThreadedBlas&) = delete;
};

// Asks RunThreads for the decision of a whole run (see there).
struct WholeRun
{
};

// One thread decision for a run, made from its size at the start. Until it
// ends, every parallel region the run opens on this thread gets at most
// threadsFor(work) threads, where work is that of the run's typical step;
// given WholeRun, work is that of the whole run and the cap threadsForRun(work).
// Where the run takes a team, BLAS stays on one thread whatever the caller
// set: the run's products go on inside and between the team's regions, and
// BLAS threads woken by any of them would spin beside the team on its cores.
// A run on one thread lets BLAS take the threads its largest call earns
// (largestCall: the elements the largest BLAS call outside the guarded loops
// reads).
class VELTRANEDLL_EXPORT RunThreads
{
public:
    RunThreads(double work, double largestCall);
    RunThreads(WholeRun, double work, double largestCall);
    ~RunThreads();
    RunThreads(const RunThreads&) = delete;
    RunThreads& operator=(const RunThreads&) = delete;

    int threads() const { return mThreads; }
    int blasThreads() const { return mBlas; }

private:
    struct Decision
    {
        int threads;
    };
    RunThreads(Decision decision, double largestCall);

    int mThreads;
    int mBlas;
    int mOuterCap;
};

// One step of a run (a pass over the data, the folds' projections) on the
// threads its own work earns, never more than the run around it allows: a
// region with a millisecond of work on every core costs more in waking and
// parking its team than the work saves, and under the OpenMP runtime's
// default wait its idle threads spin on the cores the next steps need. The
// step's regions follow the cap; where it takes more than one thread, BLAS
// stays on one thread for the step, as in a run's team, whatever the caller
// set; on one thread BLAS is left as it is.
class VELTRANEDLL_EXPORT StepThreads
{
public:
    explicit StepThreads(double work);
    ~StepThreads();
    StepThreads(const StepThreads&) = delete;
    StepThreads& operator=(const StepThreads&) = delete;

    int threads() const { return mThreads; }

private:
    int mThreads;
    int mOuterCap;
};

// A run whose folds and per-model loops take the library's team: BLAS stays
// on one thread for the whole run, between the team's regions too, since
// BLAS threads woken by the serial products there would spin beside the team
// on its cores. On one thread as well: BLAS splits a product by its own
// thread count, so a run that let it take threads there would give other
// numbers than the same run on the team.
class VELTRANEDLL_EXPORT TeamRunBlas
{
public:
    TeamRunBlas();
    ~TeamRunBlas();
    TeamRunBlas(const TeamRunBlas&) = delete;
    TeamRunBlas& operator=(const TeamRunBlas&) = delete;
};

// This thread's cap on openmpThreadCount() for the run it is in (0: none).
int runThreadCap();
void setRunThreadCap(int cap);

// Threads BLAS would use now (0 where the BLAS in use does not say).
VELTRANEDLL_EXPORT int blasThreadCount();

} // namespace detail
} // namespace VLT
