#pragma once
// Sums over the variables of many pairs of observations at once, each summed
// from zero in the variables' order, as the distance routines of
// Distances.h and libsvm's kernels sum one pair: the same numbers to the bit,
// with the pairs side by side in the vector registers.

#include "VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace detail {

// out[b * ldo + c] = sum over r < p of (A[c + r * lda] - probe_b[r * stride])^2
// for c < count and b < probes, where probe_b = probe[b]. A holds count
// observations as rows of a column-major block.
VELTRANEDLL_EXPORT void squaredDifferenceSums(const double* A, arma::uword lda, arma::uword count, arma::uword p,
                                              const double* const* probe, arma::uword stride, arma::uword probes,
                                              double* out, arma::uword ldo);

// The same with the products A[c + r * lda] * probe_b[r * stride].
VELTRANEDLL_EXPORT void productSums(const double* A, arma::uword lda, arma::uword count, arma::uword p,
                                    const double* const* probe, arma::uword stride, arma::uword probes, double* out,
                                    arma::uword ldo);

} // namespace detail
} // namespace VLT
