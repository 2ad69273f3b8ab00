/*
 * Works out how many threads a parallel region may use, and holds the switches that tune it.
 * openmpThreadCount() narrows the processor count step by step, and threadsFor() and
 * threadsForRun() lower the result further for small work. The shared switches are atomics read
 * anew at each call, so a change takes effect from the next region on.
 */
#include "VeltraneDLL.h"
#include "BlasBuffers.h"
#include "BlasThreads.h"
#include "ThreadRoom.h"
#include "VeltraneDllLanguage.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

std::atomic<unsigned short> gOpenMP_core_num{0};
std::atomic<bool> gCalculate_x_residual{false};
std::atomic<bool> gUsing_Unscrambler_HotellingT2Limits{true};

int nVeltraneDLL = 0;

int fnVeltraneDLL()
{
    return 42;
}

CVeltraneDLL::CVeltraneDLL() = default;

CVeltraneDLL::~CVeltraneDLL()
{
    VLT::VeltraneDllLanguage::releaseInstance();
}

unsigned short get_CPU_Core_Num()
{
    return static_cast<unsigned short>(omp_get_num_procs());
}

namespace VLT {

namespace detail {
namespace {
// One value per thread: a cap set on one thread is not seen by others; 0 or less means none.
thread_local int tRunThreadCap = 0;
}
int runThreadCap() { return tRunThreadCap; }
void setRunThreadCap(int cap) { tRunThreadCap = cap; }
} // namespace detail

int openmpThreadCount()
{
    int n = omp_get_num_procs();
    const int cap = gOpenMP_core_num.load();
    if (cap != 0 && cap < n)
        n = cap;
    const int run = detail::tRunThreadCap;
    if (run > 0 && run < n)
        n = run;
    // Each thread may call BLAS, which must find a buffer of its own.
    n = std::max(1, std::min(n, detail::blasCallers(n)));
    // Asked last, so that no more threads are tried than the other caps leave.
    return detail::startableThreads(n);
}

// About a millisecond of one core's products.
std::atomic<double> gWorkPerThread{4.0e6};

int threadsFor(double work)
{
    const int most = openmpThreadCount();
    const double grain = gWorkPerThread.load();
    if (!(grain > 0.0))
        return most;
    // Negated so that a NaN also gives one thread. With a grain of 4e6, 7e6 operations stay on one
    // thread and 8e6 get two.
    if (!(work >= 2.0 * grain))
        return 1;
    const double wanted = std::floor(work / grain);
    // Compared as doubles before the cast, so a huge or infinite work never overflows the int.
    return wanted >= most ? most : std::max(1, static_cast<int>(wanted));
}

int threadsForRun(double work)
{
    const double grain = gWorkPerThread.load();
    if (grain > 0.0 && !(work >= RunGrains * grain))
        return 1;
    return threadsFor(work);
}

} // namespace VLT
