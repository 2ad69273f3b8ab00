#pragma once
// Large results and working copies are written first by many threads at
// once; asking the system for huge pages before that first touch spares most
// of its page faults. A hint only: nothing changes where it is not available.

#include <armadillo>

#include <cstddef>

namespace VLT {
namespace detail {

void adviseHugePages(double* data, std::size_t count);

inline void adviseHugePages(arma::mat& m)
{
    adviseHugePages(m.memptr(), m.n_elem);
}

// m sized rows x cols for a result or working matrix whose every element is
// written next, its memory advised before that first touch. A fresh result
// of a pretreatment is some hundreds of megabytes: in 4 KiB pages its faults
// took half the time of SNV, MSC and Savitzky-Golay of 2000 x 20000.
inline void sizeForHugePages(arma::mat& m, arma::uword rows, arma::uword cols)
{
    m.set_size(rows, cols);
    adviseHugePages(m);
}

// out = X, out advised as above; out is not X.
inline void copyForHugePages(arma::mat& out, const arma::mat& X)
{
    sizeForHugePages(out, X.n_rows, X.n_cols);
    out = X;
}

} // namespace detail
} // namespace VLT
