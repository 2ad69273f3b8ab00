#pragma once
// Savitzky-Golay smoothing and differentiation, and moving-quantile baseline
// removal. Results: 1 on success (as throughout VLT::nr3wrapper), negative on refusal.

#include "VeltraneDLL_global.h"

namespace VLT {

// How the baseline is drawn through its anchor points.
enum RregressMethod : int {
    RregressLinear = 0,     // piecewise linear
    RregressSpline = 1,     // natural cubic spline, linear over both ends
    RregressPolynomial = 2  // local polynomial of degree 4, linear over both ends
};

namespace nr3wrapper {

// Fills c with np filter weights for nl points to the left, nr to the right,
// polynomial order m and derivative order ld, in wrap-around order: c[0] is the
// weight of the centre, c[j] of offset -j, c[np-k] of offset +k, the rest 0.
// Throws std::runtime_error("bad args in savgol") for an impossible window.
VELTRANEDLL_EXPORT int SavitzkyGolay_SmoothFilter_coefficients(double* c, int np, int nl, int nr, int m, int ld);

// Filters n values of in into out. Interior points carry the factor ld! so that
// they are derivative values; for ld > 0 the nl first and nr last outputs are 0.
VELTRANEDLL_EXPORT int SavitzkyGolay_SmoothFilter(const double* in, double* out, int n, int nl, int nr, int m,
                                                  int ld);

// Filters n values in place; unlike the copying form no ld! factor is applied.
VELTRANEDLL_EXPORT int SavitzkyGolay_SmoothFilter(double* data, int n, int nl, int nr, int m, int ld);

// Subtracts a baseline drawn through moving-window quantiles of in; optionally
// smooths the baseline and redraws it without the peak regions.
// Returns 1, -1 for unusable arguments (nothing written), -2 for an unknown method.
VELTRANEDLL_EXPORT int BwBaseLineRemove(const double* in, double* out, int n, int window, int step, double quantile,
                                        bool smooth, int smoothWindow, int smoothOrder, RregressMethod method,
                                        bool excludePeaks, int peakLevel, int edgeLevel);

} // namespace nr3wrapper
} // namespace VLT
