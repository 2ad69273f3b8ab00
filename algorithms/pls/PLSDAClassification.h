#pragma once
// Internal: the two-class decision shared by the PLS-DA routines.

#include <armadillo>

namespace VLT {
namespace PLS1 {
namespace detail {

// Midpoint of the class codes: the mean of their distinct values.
inline double classThreshold(const arma::vec& codes)
{
    return arma::mean(arma::vec(arma::unique(codes)));
}

// Samples whose prediction and code lie on different sides of c (a
// prediction exactly at c is wrong for every code other than c).
inline arma::uword misclassified(const arma::vec& pred, const arma::vec& codes, double c)
{
    return arma::accu(arma::sign(pred - c) != arma::sign(codes - c));
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
