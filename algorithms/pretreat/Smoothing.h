#pragma once
// Smoothing filters along every spectrum (byRow non-zero) or every variable
// (byRow = 0). nL and nR are the points before and after the centre of a
// window. Each returns Success, or BadInput with out emptied when the window,
// order or parameters do not fit the data.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

namespace arma { template<typename eT> class Mat; }

namespace VLT {
namespace CDataPretreat {

// Gaussian weights exp(-i^2 / (2 sigma^2)), i = -nL..nR, normalised to sum 1;
// near the ends only the weights that fall inside the series are used, again
// normalised to sum 1.
VELTRANEDLL_EXPORT Result Smooth_GaussiaFilter(const arma::Mat<double>& X, arma::Mat<double>& out, int nL, int nR,
                                               double sigma, int byRow);

// Mean of the window clipped to the series.
VELTRANEDLL_EXPORT Result Smooth_MoveAvg(const arma::Mat<double>& X, arma::Mat<double>& out, int nL, int nR,
                                         int byRow);

// Median of the window clipped to the series.
VELTRANEDLL_EXPORT Result Smooth_MoveMedian(const arma::Mat<double>& X, arma::Mat<double>& out, int nL, int nR,
                                            int byRow);

// Penalised least squares: z minimises |y - z|^2 + lambda |D z|^2 with D the
// differences of the given order. lambda must be positive. Failed if the
// sparse factorisation fails.
VELTRANEDLL_EXPORT Result Smooth_PLS(const arma::Mat<double>& X, arma::Mat<double>& out, double lambda, int order,
                                     int byRow);

// Savitzky-Golay smoothing: the least-squares polynomial of the given degree
// over the window, evaluated at its centre; the first nL and last nR points
// come from the polynomials of the first and last full windows. Also
// BadInput unless 0 <= degree < nL + nR + 1.
VELTRANEDLL_EXPORT Result Smooth_SavitzkyGolay(const arma::Mat<double>& X, arma::Mat<double>& out, int nL, int nR, int degree,
                                               int byRow);

} // namespace CDataPretreat
} // namespace VLT
