#pragma once
// Derivatives of spectra: forward differences, gap-segment and Savitzky-Golay
// filters. byRow non-zero: every row is one signal; 0: every column is one.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace CDataPretreat {

// order-th forward difference along each signal; the output is order points
// shorter. -2 (empty out) for an empty X, order < 1 or order >= n - 1.
VELTRANEDLL_EXPORT Result Derivative_Diff(const arma::Mat<double>& X, arma::Mat<double>& out,
                                          int order, int byRow);

// Gap-segment derivative of order 1..4: sums of `segment` points separated by
// `gap` skipped points, scaled to the order-th derivative at unit spacing. The
// first and last half-kernel positions stay 0. -2 (empty out) for bad
// parameters, an even kernel length or a signal shorter than the kernel.
VELTRANEDLL_EXPORT Result Derivative_GapSegment(const arma::Mat<double>& X, arma::Mat<double>& out,
                                                int segment, int gap, int order, int byRow);

// Savitzky-Golay filter with `left` points before and `right` after the centre,
// local polynomial of `degree`, derivative order `derivative` (0 smooths). The
// ends take the derivative of the polynomial fitted to the first and last full
// window. -2 (empty out) unless 1 < window < n and derivative <= degree < window.
VELTRANEDLL_EXPORT Result Derivative_SavitzkyGolay(const arma::Mat<double>& X, arma::Mat<double>& out,
                                                   int left, int right, int degree, int derivative,
                                                   int byRow);

} // namespace CDataPretreat
} // namespace VLT
