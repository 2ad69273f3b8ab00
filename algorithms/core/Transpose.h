#pragma once
// The transposed copy of a large matrix, made on the library's threads by
// blocks of columns with a check point before each, so that a copy of the
// data in the other layout neither holds a run on one core nor keeps a
// pause or stop waiting.

#include "Progress.h"
#include "VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace detail {

// T = X'. check (none: never stops) is asked before every block; false when
// it said stop, T then incomplete.
VELTRANEDLL_EXPORT bool transposeByBlocks(const arma::mat& X, arma::mat& T, const CheckPoint& check = CheckPoint());

} // namespace detail
} // namespace VLT
