#pragma once
// Internal: the coefficient rows of one UVE / MC-UVE sub-model of the PLS
// family, on training rows already pretreated by the UVE frame.

#include <armadillo>

namespace VLT {
namespace PLS1 {
namespace detail {

enum class UVESubModel { PLS, OPLS };

// A x pa coefficient rows of the sub-model on Xt (nt x pa) and the centred yt.
// PLS: row a - 1 is the regression vector with a components.
// OPLS: row a - 1 is the last regression vector of a two-component PLS after
// a - 1 orthogonal components were removed from Xt.
// Throws when the model cannot give A rows.
arma::mat uveCoefficients(UVESubModel kind, const arma::mat& Xt, const arma::mat& yt, arma::uword A);

} // namespace detail
} // namespace PLS1
} // namespace VLT
