#pragma once
// Matrix-vector products for loops that run them side by side on many
// threads. OpenBLAS gives a product whose two sides add up to more than 240
// a work buffer from one shared pool, under one lock; threads running such
// products side by side queue on that lock (a 200 x 100 product and its
// transpose took six times as long on each of 8 threads as on one alone).
// These split a product into pieces within that size, which take their
// buffer on the stack. The pieces depend only on the shapes, never on the
// thread count.

#include "VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace detail {

// y = alpha op(A) x + beta y, A m x n on raw column-major storage (leading
// dimension lda); op is A' where transposed. y may hold anything where
// beta is 0.
VELTRANEDLL_EXPORT void gemvInPieces(bool transposed, arma::uword m, arma::uword n, const double* A,
                                     arma::uword lda, const double* x, double beta, double* y, double alpha = 1.0);

// A x and A' x.
inline arma::vec times(const arma::mat& A, const arma::vec& x)
{
    arma::vec y(A.n_rows);
    gemvInPieces(false, A.n_rows, A.n_cols, A.memptr(), A.n_rows, x.memptr(), 0.0, y.memptr());
    return y;
}
inline arma::vec transposedTimes(const arma::mat& A, const arma::vec& x)
{
    arma::vec y(A.n_cols);
    gemvInPieces(true, A.n_rows, A.n_cols, A.memptr(), A.n_rows, x.memptr(), 0.0, y.memptr());
    return y;
}

} // namespace detail
} // namespace VLT
