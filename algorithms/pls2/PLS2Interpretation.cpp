#include "PLS2Interpretation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace VLT {
namespace PLS2 {

namespace detail {

// The ridge only keeps the normal equations solvable; any uniform [0, 1)
// source serves. A fresh generator each call: the same data give the same
// loadings and ratios whatever ran before on the thread (where the scores are
// collinear, as with class indicators, the ridge decides the loadings).
arma::mat tpRidge(arma::uword k)
{
    std::mt19937_64 engine;
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    arma::mat R(k, k);
    R.imbue([&]() { return dist(engine); });
    return 1e-8 * R;
}

bool tpLoadings(const arma::mat& G, const arma::mat& StX, arma::uword n, const arma::mat& ridge, arma::mat& Z)
{
    if (!G.is_finite() || !StX.is_finite())
        return false;
    const arma::uword m = G.n_rows;
    arma::vec lambda;
    arma::mat V;
    if (!arma::eig_sym(lambda, V, arma::symmatu(G)))
        return false;
    const double top = lambda.is_empty() ? 0.0 : lambda.max();
    const double tol = top * static_cast<double>(std::max<arma::uword>(n, 1) * m)
        * std::numeric_limits<double>::epsilon();
    const arma::uvec kept = arma::find(lambda > tol);
    if (kept.n_elem == m && arma::solve(Z, arma::mat(G + ridge), StX, arma::solve_opts::no_approx))
        return true;
    // Not unique (or too ill-conditioned to tell): the solution of least norm.
    const arma::mat Vr = V.cols(kept);
    arma::mat coefficients = Vr.t() * StX;
    coefficients.each_col() /= lambda.elem(kept);
    Z = Vr * coefficients;
    return true;
}

} // namespace detail

Result tp(const arma::mat& X, const arma::mat& B, arma::mat& scores,
          arma::mat& normalisedB, arma::mat& loadings, arma::mat& ratio)
{
    if (X.n_rows < 1 || X.n_cols < 2 || B.n_rows != X.n_cols) {
        scores.reset(); normalisedB.reset(); loadings.reset(); ratio.reset();
        return BadInput;
    }
    const double g = B.is_empty() ? 0.0 : arma::norm(B, 2);
    normalisedB = B / g;
    scores = X * normalisedB;
    arma::mat Z;
    if (!detail::tpLoadings(scores.t() * scores, scores.t() * X, X.n_rows, detail::tpRidge(B.n_cols), Z)) {
        scores.reset(); normalisedB.reset(); loadings.reset(); ratio.reset();
        return Failed;
    }
    loadings = Z.t();
    // The fitted part in narrow column blocks, never as a whole n x p matrix.
    const arma::uword p = X.n_cols, width = 64;
    arma::rowvec explained(p), residual(p);
    for (arma::uword j0 = 0; j0 < p; j0 += width) {
        const arma::uword j1 = std::min(p, j0 + width) - 1;
        const arma::mat fitted = scores * Z.cols(j0, j1);
        explained.cols(j0, j1) = arma::sum(arma::square(fitted), 0);
        residual.cols(j0, j1) = arma::sum(arma::square(X.cols(j0, j1) - fitted), 0);
    }
    ratio = explained / (residual + std::numeric_limits<double>::epsilon());
    return Success;
}

Result vip(const arma::mat& X, const arma::mat& Y, const arma::mat& T,
           const arma::mat& W, arma::mat& VIP)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n < 1 || p < 2 || Y.n_rows != n || Y.n_cols < 1 || T.n_rows != n
        || W.n_cols != T.n_cols || W.n_rows != p) {
        VIP.reset();
        return BadInput;
    }
    const arma::uword A = T.n_cols;
    arma::rowvec q(A);
    for (arma::uword a = 0; a < A; ++a) {
        // Scores that vanish (a component that carries nothing) explain nothing.
        const double r = arma::any(T.col(a) != 0.0) ? arma::as_scalar(arma::cor(Y.col(0), T.col(a))) : 0.0;
        q(a) = r * r;
    }
    arma::mat num = arma::square(W);
    num.each_row() %= q;
    num = arma::cumsum(num, 1);          // p x A: running sums over components
    num.each_row() /= arma::cumsum(q);
    VIP = arma::sqrt(static_cast<double>(p) * num).t();
    return Success;
}

} // namespace PLS2
} // namespace VLT
