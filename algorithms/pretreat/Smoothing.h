#pragma once
// Smoothing filters along every spectrum (byRow non-zero) or every variable
// (byRow = 0). nL and nR are the points before and after the centre of a
// window. Each returns Success, or BadInput with out emptied when the window,
// order or parameters do not fit the data.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace CDataPretreat {

// Gaussian weights exp(-i^2 / (2 sigma^2)), i = -nL..nR, normalised to sum 1;
// near the ends only the weights that fall inside the series are used, again
// normalised to sum 1.
VELTRANEDLL_EXPORT Result Smooth_GaussiaFilter(const arma::mat& X, arma::mat& out, int nL, int nR,
                                               double sigma, int byRow);

// Mean of the window clipped to the series.
VELTRANEDLL_EXPORT Result Smooth_MoveAvg(const arma::mat& X, arma::mat& out, int nL, int nR,
                                         int byRow);

// Median of the window clipped to the series.
VELTRANEDLL_EXPORT Result Smooth_MoveMedian(const arma::mat& X, arma::mat& out, int nL, int nR,
                                            int byRow);

// Penalised least squares: z minimises |y - z|^2 + lambda |D z|^2 with D the
// differences of the given order. lambda must be positive. Failed if the
// sparse factorisation fails.
VELTRANEDLL_EXPORT Result Smooth_PLS(const arma::mat& X, arma::mat& out, double lambda, int order,
                                     int byRow);

} // namespace CDataPretreat
} // namespace VLT
