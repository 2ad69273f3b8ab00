#pragma once
// The leading eigenpairs of a large symmetric matrix by block Krylov
// iteration with Rayleigh-Ritz. Its work is products of the matrix with
// blocks of vectors (BLAS level 3) instead of a reduction to tridiagonal
// form, it can start from the eigenvectors of a nearby matrix (a fold's
// covariance from the covariance of all samples), and it checks pause and
// stop between blocks. It ends when every wanted pair is as accurate as a
// backward-stable full solver gives it: each residual is below a small part
// of the pair's distance to its neighbours, or at the rounding level of the
// matrix.

#include "Progress.h"
#include "VeltraneDLL_global.h"

#include <armadillo>

#include <functional>

namespace VLT {
namespace detail {

enum class KrylovOutcome { Converged, NotConverged, Stopped };

// Width of the blocks for the a leading pairs of a p x p matrix; 0 when p is
// too small for the iteration to pay, so that the exact solver is the one to
// use.
VELTRANEDLL_EXPORT arma::uword krylovBlock(arma::uword a, arma::uword p);

// The krylovBlock(a, p) leading Ritz pairs of the symmetric C (p x p), values
// descending; the first a are converged when the outcome says so. start holds
// up to that many starting vectors (any number of columns, none at all
// included); the block is filled up with pseudo-random vectors of a fixed
// seed, so that the result depends on C and start only. With parallel the
// products run on the library's threads over fixed row blocks (the same
// numbers for any number of threads), otherwise on the calling thread.
// control (may be null) is checked before every block. NotConverged when the
// iteration does not settle within the work of a full solver: the caller
// then takes the exact one.
VELTRANEDLL_EXPORT KrylovOutcome leadingEigenKrylov(const arma::mat& C, arma::uword a, const arma::mat& start,
                                                    bool parallel, const VLT_VeltraneDLL_Control_Data* control,
                                                    arma::vec& values, arma::mat& V);

// The same for a symmetric p x p matrix known by its products: product(Q, W)
// sets W (p x m, sized) to C Q. frobenius is the Frobenius norm of C, or an
// estimate of it: it sets the rounding level of the residuals.
using SymmetricProduct = std::function<void(const arma::mat& Q, arma::mat& W)>;
VELTRANEDLL_EXPORT KrylovOutcome leadingEigenKrylov(const SymmetricProduct& product, arma::uword p, double frobenius,
                                                    arma::uword a, const arma::mat& start,
                                                    const VLT_VeltraneDLL_Control_Data* control, arma::vec& values,
                                                    arma::mat& V);

} // namespace detail
} // namespace VLT
