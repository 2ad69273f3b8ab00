/*
 * Weights, centres and scales a matrix block by block, asking the check point before each block so
 * that a long pretreatment can be stopped between blocks.
 */
#include "ColumnPretreat.h"

#include <algorithm>

namespace VLT {
namespace detail {

Result pretreatColumns(const arma::mat& X, const arma::rowvec& weights, CDataPretreat::CenterMethod center,
                       CDataPretreat::ScaleMethod scale, arma::mat& out, const CheckPoint& check)
{
    // About a million values between two check points.
    const arma::uword p = X.n_cols, block = std::max<arma::uword>(1, (arma::uword(1) << 20) / std::max<arma::uword>(1, X.n_rows));
    // Sized up front, so after a stop or a failure out holds unfinished columns and is usable on
    // Success alone.
    out.set_size(X.n_rows, p);
    for (arma::uword c0 = 0; c0 < p; c0 += block) {
        if (check && check())
            return Stopped;
        // Last column of the block, inclusive: 1000 rows give blocks of 1048 columns.
        const arma::uword c1 = std::min(p, c0 + block) - 1;
        arma::mat part = X.cols(c0, c1);
        part.each_row() %= weights.cols(c0, c1);
        arma::mat centre, scaling;
        Result r = CDataPretreat::Center(part, center, part, centre, 1);
        if (r == Success)
            r = CDataPretreat::Scale(part, scale, part, scaling, 1);
        if (r != Success)
            return r;
        out.cols(c0, c1) = part;
    }
    return Success;
}

} // namespace detail
} // namespace VLT
