#include "BlasThreads.h"

#include "VeltraneDLL.h"

#include <algorithm>
#include <mutex>
#include <set>

// Present when the BLAS in use is OpenBLAS; null otherwise.
extern "C" {
__attribute__((weak)) int openblas_get_num_threads(void);
__attribute__((weak)) void openblas_set_num_threads(int);
}

namespace VLT {
namespace detail {

namespace {
bool haveOpenBlas() { return openblas_get_num_threads != nullptr && openblas_set_num_threads != nullptr; }

// Guards may overlap (two runs on two worker threads): BLAS gets the smallest
// count any live guard asks for, and the count found before the first one
// once the last one ends.
std::mutex gBlasMutex;
std::multiset<int> gBlasCaps;
int gBlasSaved = 0;

void applyCaps()
{
    const int want = gBlasCaps.empty() ? gBlasSaved : std::min(gBlasSaved, *gBlasCaps.begin());
    if (want > 0 && want != openblas_get_num_threads())
        openblas_set_num_threads(want);
}

void pushCap(int cap)
{
    if (!haveOpenBlas())
        return;
    std::lock_guard<std::mutex> lock(gBlasMutex);
    if (gBlasCaps.empty())
        gBlasSaved = openblas_get_num_threads();
    gBlasCaps.insert(cap);
    applyCaps();
}

void popCap(int cap)
{
    if (!haveOpenBlas())
        return;
    std::lock_guard<std::mutex> lock(gBlasMutex);
    gBlasCaps.erase(gBlasCaps.find(cap));
    applyCaps();
}
} // namespace

SingleThreadedBlas::SingleThreadedBlas() { pushCap(1); }

SingleThreadedBlas::~SingleThreadedBlas() { popCap(1); }

RunThreads::RunThreads(double work, double largestCall) : RunThreads(Decision{threadsFor(work)}, largestCall) {}

RunThreads::RunThreads(WholeRun, double work, double largestCall)
    : RunThreads(Decision{threadsForRun(work)}, largestCall)
{
}

RunThreads::RunThreads(Decision decision, double largestCall)
    : mThreads(decision.threads), mBlas(decision.threads > 1 ? 1 : threadsFor(largestCall)), mOuterCap(runThreadCap())
{
    setRunThreadCap(mThreads);
    pushCap(mBlas);
}

RunThreads::~RunThreads()
{
    popCap(mBlas);
    setRunThreadCap(mOuterCap);
}

StepThreads::StepThreads(double work) : mThreads(threadsFor(work)), mOuterCap(runThreadCap())
{
    setRunThreadCap(mThreads);
    if (mThreads > 1)
        pushCap(1);
}

StepThreads::~StepThreads()
{
    if (mThreads > 1)
        popCap(1);
    setRunThreadCap(mOuterCap);
}

TeamRunBlas::TeamRunBlas() { pushCap(1); }

TeamRunBlas::~TeamRunBlas() { popCap(1); }

int blasThreadCount() { return haveOpenBlas() ? openblas_get_num_threads() : 0; }

} // namespace detail
} // namespace VLT
