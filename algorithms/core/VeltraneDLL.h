#pragma once
// Library frame: the load-time object, the processor count and the switches
// through which the program tunes the algorithms.

#include "VeltraneDLL_global.h"

#include <atomic>

class VELTRANEDLL_EXPORT CVeltraneDLL
{
public:
    CVeltraneDLL();
    ~CVeltraneDLL();
};

// Cap on the threads of the parallel regions; 0 means no cap.
extern VELTRANEDLL_EXPORT std::atomic<unsigned short> gOpenMP_core_num;
// When set, model and projection routines also compute X residuals.
extern VELTRANEDLL_EXPORT std::atomic<bool> gCalculate_x_residual;
// Selects which of the two Hotelling T2 limit formulas the models use.
extern VELTRANEDLL_EXPORT std::atomic<bool> gUsing_Unscrambler_HotellingT2Limits;

extern VELTRANEDLL_EXPORT int nVeltraneDLL;
VELTRANEDLL_EXPORT int fnVeltraneDLL();

// Number of processors the OpenMP runtime reports.
VELTRANEDLL_EXPORT unsigned short get_CPU_Core_Num();

namespace VLT {
// Thread count for a parallel region: the processor count, lowered to
// gOpenMP_core_num when that is set and smaller, to the threads that find a
// BLAS buffer (core/BlasBuffers.h) and to the threads the system lets the
// process start now. Every parallel loop uses it.
VELTRANEDLL_EXPORT int openmpThreadCount();

// Threads for a region of `work` floating-point operations (or one per
// element a memory-bound step reads): one for every gWorkPerThread of it, at
// least one and at most openmpThreadCount(). Under that a thread's start and
// its wait at the region's end cost more than its share of the work, so a
// small problem runs on the calling thread alone.
VELTRANEDLL_EXPORT int threadsFor(double work);

// Threads for a whole run of `work` (its cross-products, components and
// folds together): threadsFor(work) where the run comes to RunGrains grains
// or more, otherwise one. A run is many steps, each of which wakes its team
// and parks it again. Under about a tenth of a second of one core's work (a
// PLS-DA cross-validation of 1000 x 500 with ten components, some 45 ms, is
// half of it) the steps are too short for that to pay, and the team's idle
// threads, asleep or spinning under the caller's wait policy, cost more than
// they save.
VELTRANEDLL_EXPORT int threadsForRun(double work);
constexpr double RunGrains = 256.0;

// Work that pays for one more thread. Tests set it to 0 to run small
// problems on every thread the cap allows.
extern VELTRANEDLL_EXPORT std::atomic<double> gWorkPerThread;
} // namespace VLT
