#include "Transpose.h"

#include "RegionFailure.h"
#include "VeltraneDLL.h"

#include <algorithm>
#include <atomic>

namespace VLT {
namespace detail {

bool transposeByBlocks(const arma::mat& X, arma::mat& T, const CheckPoint& check)
{
    T.set_size(X.n_cols, X.n_rows);
    // Blocks of rows of X, so that each block writes (and first touches) a
    // run of T's memory of its own: about 2^18 numbers, a few milliseconds.
    const arma::uword rows = std::max<arma::uword>(1, (arma::uword(1) << 18) / std::max<arma::uword>(X.n_cols, 1));
    const long long blocks = static_cast<long long>((X.n_rows + rows - 1) / rows);
    std::atomic<bool> stopped{false};
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (X.n_elem >= (1u << 18))
    for (long long b = 0; b < blocks; ++b) try {
        if (stopped.load() || (check && check())) {
            stopped = true;
            continue;
        }
        const arma::uword r0 = static_cast<arma::uword>(b) * rows, r1 = std::min(X.n_rows, r0 + rows) - 1;
        T.cols(r0, r1) = X.rows(r0, r1).t();
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    return !stopped.load();
}

} // namespace detail
} // namespace VLT
