#include "PLS1Interpretation.h"

#include "PLS1Diagnostics.h"
#include "core/VeltraneDLL.h"

#include <limits>

namespace VLT {
namespace PLS1 {

Result tp(const arma::mat& X, const arma::mat& b, arma::mat& scores,
          arma::mat& weight, arma::mat& loadings, arma::mat& ratio)
{
    if (X.n_rows < 1 || X.n_cols < 2 || b.n_rows != X.n_cols || b.n_cols != 1) {
        scores.reset(); weight.reset(); loadings.reset(); ratio.reset();
        return BadInput;
    }
    weight = b / arma::norm(b, 2);
    scores = X * weight;
    const double tt = arma::accu(arma::square(scores));
    loadings = X.t() * scores / tt;

    const arma::rowvec ssTp = tt * arma::square(loadings.t());
    // Residual X - t l' column by column, without an n x p temporary.
    arma::rowvec ssE(X.n_cols);
    const arma::vec t = scores.col(0);
    const long long p = static_cast<long long>(X.n_cols);
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) \
    if (X.n_elem >= (1u << 20))
    for (long long j = 0; j < p; ++j) {
        const arma::uword c = static_cast<arma::uword>(j);
        ssE(c) = arma::accu(arma::square(X.col(c) - loadings(c, 0) * t));
    }
    ratio = ssTp / (ssE + std::numeric_limits<double>::epsilon());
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
    arma::rowvec s(A);
    for (arma::uword k = 0; k < A; ++k) {
        // Scores that vanish (a component past the end of X) explain nothing.
        const double r = arma::any(T.col(k) != 0.0) ? arma::as_scalar(arma::cor(Y.col(0), T.col(k))) : 0.0;
        s(k) = r * r;
    }
    // Row a: cumulative sums over the first a + 1 components.
    arma::mat num = arma::square(W);
    num.each_row() %= s;
    num = arma::cumsum(num, 1); // p x A
    const arma::rowvec den = arma::cumsum(s);
    // Where none of the first components fits anything of y there is
    // nothing to share out: that count's importances have no value.
    for (arma::uword k = 0; k < A; ++k) {
        if (den(k) > 0.0)
            num.col(k) /= den(k);
        else
            num.col(k).fill(arma::datum::nan);
    }
    VIP = detail::serialSqrt(arma::mat(static_cast<double>(p) * num)).t();
    return Success;
}

} // namespace PLS1
} // namespace VLT
