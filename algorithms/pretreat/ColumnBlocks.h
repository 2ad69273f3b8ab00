#pragma once
// The weighting, centring and scaling of a large matrix, column by column as
// Center and Scale do it on the whole matrix (each column's statistics are
// its own), by blocks of columns on the library's threads with a check point
// before each: a long pass that holds no run on one core and keeps no pause
// or stop waiting.

#include "CenterScale.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace CDataPretreat {

// Xp = X with every row times weights, centred by center and scaled by
// scale per column; centre and divisors as Center and Scale give them for the
// whole matrix. 0; -3 when check said stop; -2 when Center or Scale refuse
// the columns (Xp, centre and divisors then undefined).
VELTRANEDLL_EXPORT Result pretreatColumns(const arma::mat& X, const arma::rowvec& weights, CenterMethod center,
                                          ScaleMethod scale, arma::mat& Xp, arma::mat& centre, arma::mat& divisors,
                                          const CheckPoint& check);

} // namespace CDataPretreat
} // namespace VLT
