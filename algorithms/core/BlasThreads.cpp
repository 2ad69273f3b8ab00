#include "BlasThreads.h"

#include <mutex>

// Present when the BLAS in use is OpenBLAS; null otherwise.
extern "C" {
__attribute__((weak)) int openblas_get_num_threads(void);
__attribute__((weak)) void openblas_set_num_threads(int);
}

namespace VLT {
namespace detail {

namespace {
// Guards may overlap (two runs on two worker threads): the first one in
// lowers the thread count, the last one out restores it.
std::mutex gBlasMutex;
int gBlasUsers = 0;
int gBlasSaved = 0;
} // namespace

SingleThreadedBlas::SingleThreadedBlas()
{
    if (openblas_get_num_threads == nullptr || openblas_set_num_threads == nullptr)
        return;
    std::lock_guard<std::mutex> lock(gBlasMutex);
    if (gBlasUsers++ == 0) {
        gBlasSaved = openblas_get_num_threads();
        openblas_set_num_threads(1);
    }
}

SingleThreadedBlas::~SingleThreadedBlas()
{
    if (openblas_get_num_threads == nullptr || openblas_set_num_threads == nullptr)
        return;
    std::lock_guard<std::mutex> lock(gBlasMutex);
    if (--gBlasUsers == 0 && gBlasSaved > 0)
        openblas_set_num_threads(gBlasSaved);
}

} // namespace detail
} // namespace VLT
