#pragma once
// PLS1 without NIPALS, for checking the library's routes against: with a
// components, PLS fits the response by least squares in the span of X'y,
// (X'X) X'y, ..., (X'X)^(a-1) X'y. The span is built with Gram-Schmidt done
// twice, the fit solved on the scores of that basis.

#include <armadillo>

#include <algorithm>
#include <limits>

namespace plstest {

// Orthonormal basis (p x A) of the Krylov space of X'X and X'y.
inline arma::mat krylovBasis(const arma::mat& X, const arma::vec& y, arma::uword A)
{
    arma::mat V(X.n_cols, A);
    arma::vec v = X.t() * y;
    for (arma::uword a = 0; a < A; ++a) {
        for (int pass = 0; pass < 2 && a > 0; ++pass)
            v -= V.head_cols(a) * (V.head_cols(a).t() * v);
        v /= arma::norm(v, 2);
        V.col(a) = v;
        v = X.t() * (X * v);
    }
    return V;
}

// Regression vector of the pretreated problem with a components.
inline arma::vec krylovCoefficients(const arma::mat& X, const arma::vec& y, const arma::mat& V, arma::uword a)
{
    return V.head_cols(a) * arma::vec(arma::solve(arma::mat(X * V.head_cols(a)), y));
}

// s_1 / s_min of X: what the routes' rounding of a fit is amplified by.
inline double condition(const arma::mat& X)
{
    const arma::vec s = arma::svd(X);
    return s(0) / s(s.n_elem - 1);
}

// A calibration set's pretreatment as the library's centring (mean or none)
// and scaling (standard deviation, divisor n - 1, or none) define it.
struct Pretreatment
{
    arma::rowvec centre, scale;
    Pretreatment(const arma::mat& Xcal, bool centred, bool scaled)
    {
        centre = centred ? arma::rowvec(arma::mean(Xcal, 0)) : arma::rowvec(Xcal.n_cols, arma::fill::zeros);
        scale = scaled ? arma::rowvec(arma::stddev(Xcal, 0, 0)) : arma::rowvec(Xcal.n_cols, arma::fill::ones);
    }
    arma::mat apply(arma::mat X) const
    {
        X.each_row() -= centre;
        X.each_row() /= scale;
        return X;
    }
};

} // namespace plstest
