#include "MatrixVector.h"

#include "Gemm.h"

#include <algorithm>

namespace VLT {
namespace detail {

namespace {

// The largest sum of the two sides whose buffer OpenBLAS takes on the stack
// (its 2048-byte limit less the 16 elements it adds).
constexpr arma::uword StackSides = 240;

// Above this many elements a product's own work hides the lock, and its
// pieces would cost more than the lock does.
constexpr arma::uword LargeProduct = arma::uword(1) << 17;

// Columns of a piece: all of them where the product is within the stack's
// size, large, or of columns too long to leave room for a useful number
// beside them (cutting its rows would split each sum); else as many as
// leave room beside the whole rows, in multiples of 8 so that the kernels'
// groups of columns fall as in one call.
arma::uword pieceColumns(arma::uword m, arma::uword n)
{
    if (m + n <= StackSides || m + 40 > StackSides || m * n > LargeProduct)
        return n;
    return (StackSides - m) / 8 * 8;
}

} // namespace

void gemvInPieces(bool transposed, arma::uword m, arma::uword n, const double* A, arma::uword lda, const double* x,
                  double beta, double* y, double alpha)
{
    const arma::uword ylen = transposed ? n : m;
    if (m == 0 || n == 0) {
        for (arma::uword i = 0; i < ylen; ++i)
            y[i] = beta == 0.0 ? 0.0 : beta * y[i];
        return;
    }
    const arma::uword cols = pieceColumns(m, n);
    for (arma::uword j0 = 0; j0 < n; j0 += cols) {
        const arma::uword nc = std::min(cols, n - j0);
        const double* piece = A + j0 * lda;
        if (transposed)
            gemv("T", m, nc, piece, lda, x, beta, y + j0, alpha);
        else
            // y += A_J x_J, the pieces in order.
            gemv("N", m, nc, piece, lda, x + j0, j0 == 0 ? beta : 1.0, y, alpha);
    }
}

} // namespace detail
} // namespace VLT
