#pragma once
// BLAS with threads of its own for a test's scope, as the program leaves
// OpenBLAS on every core: a run that let BLAS split its products by that
// count would give other last digits on one library thread than on many.
// A BLAS without threads of its own leaves the check to the thread cap.

extern "C" {
__attribute__((weak)) void openblas_set_num_threads(int);
__attribute__((weak)) int openblas_get_num_threads(void);
}

namespace plstest {

struct BlasWithThreads
{
    int saved = 0;
    explicit BlasWithThreads(int threads)
    {
        if (openblas_set_num_threads && openblas_get_num_threads) {
            saved = openblas_get_num_threads();
            openblas_set_num_threads(threads);
        }
    }
    ~BlasWithThreads()
    {
        if (saved > 0)
            openblas_set_num_threads(saved);
    }
    BlasWithThreads(const BlasWithThreads&) = delete;
    BlasWithThreads& operator=(const BlasWithThreads&) = delete;
};

} // namespace plstest
