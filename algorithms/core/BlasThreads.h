#pragma once
// Keeps the BLAS library on the calling thread while the library's own
// OpenMP threads run a parallel loop (cross-validation folds and the like).
// OpenBLAS would otherwise start its own threads inside every iteration,
// outside the thread cap, and the iterations would wait on each other's
// spinning threads.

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

} // namespace detail
} // namespace VLT
