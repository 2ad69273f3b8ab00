#pragma once
// Internal: the weighting, centring and scaling a selection applies to its
// data before the run, by blocks of columns with a check point before each:
// on large data it is a long step of its own. Every method used here works
// column by column, so the blocks give the whole matrix's numbers.

#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace detail {

// out = X with column j times weights(j), centred by `center` and scaled by
// `scale`, column-wise. Stopped once check said stop; the pretreatment's
// own code where it fails.
VELTRANEDLL_EXPORT Result pretreatColumns(const arma::mat& X, const arma::rowvec& weights,
                                          CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                                          arma::mat& out, const CheckPoint& check);

} // namespace detail
} // namespace VLT
