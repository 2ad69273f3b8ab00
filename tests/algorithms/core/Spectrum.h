#pragma once
// Symmetric test matrices of a chosen spectrum, shared by the eigen-solver tests.

#include <armadillo>

namespace spectrumtest {

// Q diag(values) Q' for a random orthogonal Q of a fixed seed.
inline arma::mat withSpectrum(const arma::vec& values, arma::mat& Q, arma::uword seed)
{
    arma::arma_rng::set_seed(seed);
    arma::mat R;
    arma::qr_econ(Q, R, arma::randn(values.n_elem, values.n_elem));
    arma::mat C = Q * arma::diagmat(values) * Q.t();
    return 0.5 * (C + C.t());
}

} // namespace spectrumtest
