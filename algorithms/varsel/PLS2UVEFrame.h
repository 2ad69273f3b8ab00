#pragma once
// Internal: the pieces shared by UVE and MC-UVE on the multi-response PLS
// family - the orthogonal filter of the OPLS kinds, the noise block, the
// pretreated rows of one sub-model and its NIPALS coefficients.

#include "core/SeedSource.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {
namespace detail {
namespace uve2 {

// Removes up to `count` components orthogonal to y from X in place, X and y
// as they are (not centred), as the OPLS fits filter X: the filter ends where
// its next component is not defined.
void orthogonalFilter(arma::mat& X, const arma::vec& y, int count);

// X with pZ columns of standard-normal noise times 1e-10 from rng appended.
arma::mat appendNoise(const arma::mat& X, int pZ, VLT::detail::RandomEngine& rng);

// Rows `rows` of X centred and scaled column by column, and of Y mean-centred.
void subModelRows(const arma::mat& X, const arma::mat& Y, const arma::uvec& rows,
                  CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, arma::mat& Xt, arma::mat& Yt);

// NIPALS coefficients of Xt against Yt with up to A components (p x m x a);
// throws when the fit fails.
arma::cube coefficients(const arma::mat& Xt, const arma::mat& Yt, arma::uword A);

// Per column of t (m x O): the entry of the largest |t|, the first row on ties.
arma::rowvec largestByColumn(const arma::mat& t);

} // namespace uve2
} // namespace detail
} // namespace PLS2
} // namespace VLT
