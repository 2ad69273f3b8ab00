#include "PLS2UVEFrame.h"

#include "opls/OPLSFilter.h"
#include "pls2/PLS2Nipals.h"
#include "varsel/UVEFrame.h"

#include <cmath>
#include <random>
#include <stdexcept>

namespace VLT {
namespace PLS2 {
namespace detail {
namespace uve2 {

void orthogonalFilter(arma::mat& X, const arma::vec& y, int count)
{
    // The filter of the OPLS fits, with its end: a component whose weight or
    // score is rounding (past the rank of X, or none orthogonal to y at all)
    // is not removed, nor any after it.
    PLS1::detail::OrthogonalFilter filter(std::move(X), y);
    PLS1::detail::OrthogonalComponent c;
    int removed = 0;
    while (removed < count && filter.removeNext(c))
        ++removed;
    X = filter.filtered();
}

arma::mat appendNoise(const arma::mat& X, int pZ, VLT::detail::RandomEngine& rng)
{
    const arma::uword noise = static_cast<arma::uword>(pZ > 0 ? pZ : 0);
    arma::mat out(X.n_rows, X.n_cols + noise);
    if (X.n_cols > 0)
        out.head_cols(X.n_cols) = X;
    std::normal_distribution<double> normal;
    for (arma::uword j = X.n_cols; j < out.n_cols; ++j)
        for (arma::uword i = 0; i < X.n_rows; ++i)
            out(i, j) = normal(rng) * VLT::detail::uve::kNoiseAmplitude;
    return out;
}

void subModelRows(const arma::mat& X, const arma::mat& Y, const arma::uvec& rows,
                  CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, arma::mat& Xt, arma::mat& Yt)
{
    arma::mat c, s;
    Xt = X.rows(rows);
    CDataPretreat::Center(Xt, center, Xt, c, 1);
    CDataPretreat::Scale(Xt, scale, Xt, s, 1);
    Yt = Y.rows(rows);
    CDataPretreat::Center(Yt, CDataPretreat::Center_Mean, Yt, c, 1);
}

arma::cube coefficients(const arma::mat& Xt, const arma::mat& Yt, arma::uword A)
{
    arma::cube B;
    arma::mat Wstar, T, P, Ct, U, W, R2X, R2Y;
    if (NIPALS(Xt, Yt, static_cast<int>(A), B, Wstar, T, P, Ct, U, W, R2X, R2Y) != Success || B.n_slices == 0)
        throw std::runtime_error("UVE: a sub-model cannot be fitted");
    return B;
}

arma::rowvec largestByColumn(const arma::mat& t)
{
    arma::rowvec out(t.n_cols);
    for (arma::uword j = 0; j < t.n_cols; ++j) {
        arma::uword best = 0;
        for (arma::uword r = 1; r < t.n_rows; ++r)
            if (std::abs(t(r, j)) > std::abs(t(best, j)))
                best = r;
        out(j) = t(best, j);
    }
    return out;
}

} // namespace uve2
} // namespace detail
} // namespace PLS2
} // namespace VLT
