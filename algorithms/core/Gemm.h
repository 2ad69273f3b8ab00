#pragma once
// Matrix products on raw column-major storage, for sub-blocks that
// Armadillo would copy first.

#include <armadillo>

namespace VLT {
namespace detail {

inline void gemm(const char* ta, const char* tb, arma::uword m, arma::uword n, arma::uword k, const double* A,
                 arma::uword lda, const double* B, arma::uword ldb, double beta, double* C, arma::uword ldc,
                 double alpha = 1.0)
{
    const arma::blas_int M = static_cast<arma::blas_int>(m), N = static_cast<arma::blas_int>(n),
                         K = static_cast<arma::blas_int>(k), LA = static_cast<arma::blas_int>(lda),
                         LB = static_cast<arma::blas_int>(ldb), LC = static_cast<arma::blas_int>(ldc);
    arma::blas::gemm<double>(ta, tb, &M, &N, &K, &alpha, A, &LA, B, &LB, &beta, C, &LC);
}

// y = alpha op(A) x + beta y, A m x n on raw column-major storage.
inline void gemv(const char* ta, arma::uword m, arma::uword n, const double* A, arma::uword lda, const double* x,
                 double beta, double* y, double alpha = 1.0)
{
    const arma::blas_int M = static_cast<arma::blas_int>(m), N = static_cast<arma::blas_int>(n),
                         LA = static_cast<arma::blas_int>(lda), one = 1;
    arma::blas::gemv<double>(ta, &M, &N, &alpha, A, &LA, x, &one, &beta, y, &one);
}

} // namespace detail
} // namespace VLT
