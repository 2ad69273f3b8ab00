#pragma once
// Internal: a loop over the models k = 0..K-1 of an orthogonal fit whose
// bodies are independent (each reads shared inputs and writes only its own
// row, column or slice), spread over the threads its work earns. Each k runs
// whole on one thread with the same operations as a serial loop, so the
// numbers do not depend on the number of threads.

#include "core/BlasThreads.h"
#include "core/VeltraneDLL.h"

#include <armadillo>

#include <exception>
#include <mutex>

namespace VLT {
namespace PLS1 {
namespace detail {

// body(k) for every k < count; workPerModel is the elements one body reads
// or writes. The first exception a body throws is thrown again here once the
// loop is over (the other bodies still run).
template <typename Body>
void forEachModel(arma::uword count, double workPerModel, const Body& body)
{
    const int threads = count > 1 ? VLT::threadsFor(workPerModel * static_cast<double>(count)) : 1;
    if (threads <= 1) {
        for (arma::uword k = 0; k < count; ++k)
            body(k);
        return;
    }
    // BLAS stays on the loop's threads: the bodies' products are small.
    VLT::detail::SingleThreadedBlas blas;
    std::exception_ptr failure;
    std::mutex lock;
    const long long K = static_cast<long long>(count);
#pragma omp parallel for schedule(dynamic) num_threads(threads)
    for (long long kk = 0; kk < K; ++kk) {
        try {
            body(static_cast<arma::uword>(kk));
        } catch (...) {
            const std::lock_guard<std::mutex> g(lock);
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
