#pragma once
// Gives BLAS several threads for one test, as a caller may set it, whatever
// the test run set, and the count found before afterwards.
#include "core/BlasThreads.h"

extern "C" {
__attribute__((weak)) void openblas_set_num_threads(int);
}

struct ManyBlasThreads
{
    int before = VLT::detail::blasThreadCount();
    explicit ManyBlasThreads(int n)
    {
        if (openblas_set_num_threads != nullptr && before > 0)
            openblas_set_num_threads(n);
    }
    ~ManyBlasThreads()
    {
        if (openblas_set_num_threads != nullptr && before > 0)
            openblas_set_num_threads(before);
    }
};
