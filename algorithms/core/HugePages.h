#pragma once
// Large working copies are written first by many threads at once; asking the
// system for huge pages before that first touch spares most of its page
// faults. A hint only: nothing changes where it is not available.

#include <armadillo>

#include <cstddef>

namespace VLT {
namespace detail {

void adviseHugePages(double* data, std::size_t count);

inline void adviseHugePages(arma::mat& m)
{
    adviseHugePages(m.memptr(), m.n_elem);
}

} // namespace detail
} // namespace VLT
