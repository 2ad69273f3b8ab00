#pragma once
// The leading eigenpairs of a symmetric matrix without the full
// decomposition: the reduction to tridiagonal form is the same, but only the
// eigenvectors asked for are computed and transformed back.

#include "VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace detail {

// The a largest eigenvalues of the symmetric C (its upper triangle is read),
// descending, and their eigenvectors as columns of V. C is overwritten.
// False when the solver fails or C is not finite.
VELTRANEDLL_EXPORT bool leadingEigen(arma::mat& C, arma::uword a, arma::vec& values, arma::mat& V);

// The same through a band for a large C and few pairs: the dense part of the
// reduction is then matrix-matrix work, about three times the speed of the
// one-step reduction on one thread and sharing memory bandwidth far better
// when many run side by side. The vectors come from inverse iteration on the
// band and are kept only where their residuals and orthogonality are those
// of a backward-stable solver; otherwise the one-step reduction gives them.
// Signs may differ from leadingEigen's.
VELTRANEDLL_EXPORT bool leadingEigenThroughBand(arma::mat& C, arma::uword a, arma::vec& values, arma::mat& V);

} // namespace detail
} // namespace VLT
