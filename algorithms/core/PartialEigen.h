#pragma once
// The leading eigenpairs of a symmetric matrix without the full
// decomposition: the reduction to tridiagonal form is the same, but only the
// eigenvectors asked for are computed and transformed back.

#include <armadillo>

namespace VLT {
namespace detail {

// The a largest eigenvalues of the symmetric C (its upper triangle is read),
// descending, and their eigenvectors as columns of V. C is overwritten.
// False when the solver fails or C is not finite.
bool leadingEigen(arma::mat& C, arma::uword a, arma::vec& values, arma::mat& V);

} // namespace detail
} // namespace VLT
