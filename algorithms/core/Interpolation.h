#pragma once
// One-dimensional interpolation of a monotone table (x, y) at query abscissas.
// Results: 1 on success, -1 on refused arguments (nothing written). Tables the
// interpolation cannot use raise std::runtime_error carrying the reason.

#include "VeltraneDLL_global.h"

namespace VLT {
namespace nr3wrapper {

// Piecewise linear; end segments are extended outside the table.
VELTRANEDLL_EXPORT int LinearInterp(const double* x, const double* y, int n,
                                    const double* xq, double* yq, int count);

// Polynomial through the m table points around each query (Neville); 2 <= m < n.
VELTRANEDLL_EXPORT int PolyInterp(const double* x, const double* y, int n, int m,
                                  const double* xq, double* yq, int count);

// Natural cubic spline (second derivative zero at both ends).
VELTRANEDLL_EXPORT int SplineInterp(const double* x, const double* y, int n,
                                    const double* xq, double* yq, int count);

} // namespace nr3wrapper
} // namespace VLT
