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
#include <memory>

namespace VLT {
namespace detail {

enum class KrylovOutcome { Converged, NotConverged, Stopped, Running };

// The number of leading pairs the iteration returns for the a wanted ones
// of a p x p matrix (the wanted ones and a margin past them); 0 when p is too
// small for the iteration to pay, so that the exact solver is the one to use.
VELTRANEDLL_EXPORT arma::uword krylovBlock(arma::uword a, arma::uword p);

// One iteration step by step, so that a caller can multiply the blocks of
// many iterations together: while running, block() holds the vectors to
// multiply and product() receives the matrix times them; advance() then does
// the Rayleigh-Ritz step, the convergence test and the next block. The
// blocks are narrow, whatever a: the basis grows without restarts, which
// reaches the wanted pairs with the fewest products. start holds starting
// vectors (any number of columns, none at all included; the leading ones
// fill the first block); the rest is filled with pseudo-random vectors of a
// fixed seed, so that the result depends on the products and start only.
// frobenius is the Frobenius norm of the matrix, or an estimate of it: it
// sets the rounding level of the residuals. The basis is bounded by a
// quarter of p or twelve times the pairs returned, about the work of the
// exact solver; it gives up (NotConverged) when the pairs have not settled
// within it, or as soon as their rate of settling says they would not.
class VELTRANEDLL_EXPORT BlockKrylov
{
public:
    BlockKrylov(arma::uword p, double frobenius, arma::uword a, const arma::mat& start);
    ~BlockKrylov();
    BlockKrylov(const BlockKrylov&) = delete;
    BlockKrylov& operator=(const BlockKrylov&) = delete;

    KrylovOutcome outcome() const;
    // Views into the iteration's storage (p x width), valid until advance().
    arma::mat block() const;
    arma::mat product();
    // check (may be empty) is called inside a large Rayleigh-Ritz step;
    // Stopped when it said stop.
    KrylovOutcome advance(const CheckPoint& check = CheckPoint());
    // The krylovBlock(a, p) leading Ritz pairs, values descending, once
    // converged; the first a are the wanted ones.
    void result(arma::vec& values, arma::mat& V) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The whole iteration on the symmetric C (p x p). With parallel the products
// run on the library's threads over fixed row blocks (the same numbers for
// any number of threads), otherwise on the calling thread. check (may be
// empty) is called before every block. NotConverged: the caller then takes
// the exact solver.
VELTRANEDLL_EXPORT KrylovOutcome leadingEigenKrylov(const arma::mat& C, arma::uword a, const arma::mat& start,
                                                    bool parallel, const CheckPoint& check, arma::vec& values,
                                                    arma::mat& V);

// The same for a symmetric p x p matrix known by its products: product(Q, W)
// sets W (p x m, sized) to C Q.
using SymmetricProduct = std::function<void(const arma::mat& Q, arma::mat& W)>;
VELTRANEDLL_EXPORT KrylovOutcome leadingEigenKrylov(const SymmetricProduct& product, arma::uword p, double frobenius,
                                                    arma::uword a, const arma::mat& start, const CheckPoint& check,
                                                    arma::vec& values, arma::mat& V);

// The a leading eigenpairs of the symmetric C (p x p, both triangles held)
// where the spectrum has no gap the iteration on C itself would settle on:
// the same iteration on (sigma I - C)^-1, with sigma just above the largest
// eigenvalue, pulls the leading values apart, at the price of one Cholesky
// factorisation, about a quarter of the work of the reduction to a band. The
// pairs are then taken by Rayleigh-Ritz with C itself and kept only where
// their residuals and orthogonality are those of a backward-stable solver.
// above is an estimate of the largest eigenvalue (of a matrix C lies below,
// as a fold's covariance below that of all samples), or 0 for one of C's
// own. Runs on the calling thread's BLAS. NotConverged leaves C as it was,
// for the exact solver; Stopped (check said stop) leaves it undefined.
VELTRANEDLL_EXPORT KrylovOutcome leadingEigenShiftInvert(arma::mat& C, arma::uword a, double above,
                                                         const CheckPoint& check, arma::vec& values, arma::mat& V);

// A few Lanczos steps on the symmetric C (lower triangle read): an estimate
// of its largest eigenvalue from above (the largest Ritz value plus its
// residual), NaN where C is not finite or once check (may be empty), called
// between its steps spaced by work as the band path's, said stop.
VELTRANEDLL_EXPORT void largestEigenvalueBound(const arma::mat& C, double& bound,
                                               const CheckPoint& check = CheckPoint());

} // namespace detail
} // namespace VLT
