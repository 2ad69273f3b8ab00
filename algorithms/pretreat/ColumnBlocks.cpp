/*
 * Weights, centres and scales a matrix in independent blocks of columns, spread over threads. Each
 * block is copied, run through Center and Scale, and written back to its own column range, so the
 * threads need no lock. Two atomic flags end the work early on a stop request or a refusal.
 */
#include "ColumnBlocks.h"

#include "core/RegionFailure.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <atomic>

namespace VLT {
namespace CDataPretreat {

Result pretreatColumns(const arma::mat& X, const arma::rowvec& weights, CenterMethod center, ScaleMethod scale,
                       arma::mat& Xp, arma::mat& centre, arma::mat& divisors, const CheckPoint& check)
{
    const arma::uword n = X.n_rows, m = X.n_cols;
    Xp.set_size(n, m);
    centre.set_size(1, m);
    divisors.set_size(1, m);
    // About 2^18 numbers a block.
    const arma::uword width = std::max<arma::uword>(1, std::min<arma::uword>(64, (arma::uword(1) << 18) / std::max<arma::uword>(n, 1)));
    const long long blocks = static_cast<long long>((m + width - 1) / width);
    std::atomic<bool> stopped{false}, refused{false};
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (n * m >= (1u << 20))
    for (long long b = 0; b < blocks; ++b) try {
        if (stopped.load() || refused.load())
            continue;
        // Called from whichever thread takes the block, so check must tolerate concurrent calls.
        if (check && check()) {
            stopped = true;
            continue;
        }
        const arma::uword c0 = static_cast<arma::uword>(b) * width, c1 = std::min(m, c0 + width) - 1;
        arma::mat part = X.cols(c0, c1);
        part.each_row() %= weights.cols(c0, c1);
        arma::mat partCentre, partDivisors;
        // part serves as input and output of both calls; Scale therefore measures the centred
        // data.
        if (Center(part, center, part, partCentre, 1) != Success
            || Scale(part, scale, part, partDivisors, 1) != Success) {
            refused = true;
            continue;
        }
        Xp.cols(c0, c1) = part;
        centre.cols(c0, c1) = partCentre;
        divisors.cols(c0, c1) = partDivisors;
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    // A stop takes precedence over a refusal when both occurred.
    if (stopped.load())
        return Stopped;
    return refused.load() ? BadInput : Success;
}

} // namespace CDataPretreat
} // namespace VLT
