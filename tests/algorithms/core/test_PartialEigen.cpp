// The leading eigenpairs through a band against matrices of known spectrum,
// the hard ones for inverse iteration included: no gap anywhere, a repeated
// eigenvalue, a pair closer than a millionth.
#include "core/PartialEigen.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Q diag(values) Q' for a random orthogonal Q of a fixed seed.
arma::mat withSpectrum(const arma::vec& values, arma::mat& Q, arma::uword seed)
{
    arma::arma_rng::set_seed(seed);
    arma::mat R;
    arma::qr_econ(Q, R, arma::randn(values.n_elem, values.n_elem));
    arma::mat C = Q * arma::diagmat(values) * Q.t();
    return 0.5 * (C + C.t());
}

} // namespace

TEST(PartialEigen, ThroughABandGivesTheEigenpairsOfABackwardStableSolver)
{
    const arma::uword p = 640;
    arma::arma_rng::set_seed(3);
    const arma::vec flat = 1.0 + 0.05 * arma::sort(arma::randu<arma::vec>(p), "descend");
    const arma::vec decay = arma::exp(-0.02 * arma::regspace<arma::vec>(0, p - 1));
    arma::vec hard = decay;
    hard(2) = hard(1) = hard(0);         // one eigenvalue three times
    hard(6) = hard(5) * (1.0 - 1e-7);    // a close pair inside the wanted ones
    const struct
    {
        std::string what;
        arma::vec values;
        arma::uword a;
    } cases[] = {
        {"no gap anywhere", flat, 20},
        {"decaying", decay, 10},
        {"a repeated eigenvalue and a close pair", hard, 12},
    };
    const double eps = std::numeric_limits<double>::epsilon();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        arma::mat Q;
        const arma::mat C = withSpectrum(c.values, Q, 17);
        arma::mat work = C;
        arma::vec values;
        arma::mat V;
        ASSERT_TRUE(VLT::detail::leadingEigenThroughBand(work, c.a, values, V));
        ASSERT_EQ(values.n_elem, c.a);
        ASSERT_EQ(V.n_cols, c.a);
        // A backward-stable reduction solves C + E with |E| about p eps |C|
        // (and C itself was formed with that rounding): the eigenvalues move
        // by |E|, the residuals and the loss of orthogonality are of its
        // size, and the span of the first i vectors turns by |E| over the gap
        // after the i-th value (Davis-Kahan).
        const double norm = c.values.max(), E = 8.0 * p * eps * norm;
        EXPECT_LT(arma::abs(values - c.values.head(c.a)).max(), E);
        EXPECT_LT(arma::abs(V.t() * V - arma::eye(c.a, c.a)).max(), E / norm);
        EXPECT_LT(arma::abs(C * V - V * arma::diagmat(values)).max(), E);
        for (arma::uword i = 1; i <= c.a; ++i) {
            const double gap = c.values(i - 1) - c.values(i);
            if (!(gap > 100.0 * E))
                continue;
            const arma::mat Qi = Q.cols(0, i - 1), Vi = V.cols(0, i - 1);
            EXPECT_LT(arma::norm(Vi - Qi * (Qi.t() * Vi), 2), E / gap) << "first " << i;
        }
    }
    // Nothing to find: a zero matrix still gives orthonormal vectors.
    arma::mat zero(p, p, arma::fill::zeros);
    arma::vec values;
    arma::mat V;
    ASSERT_TRUE(VLT::detail::leadingEigenThroughBand(zero, 4, values, V));
    EXPECT_TRUE(arma::all(values == 0.0));
    EXPECT_LT(arma::abs(V.t() * V - arma::eye(4, 4)).max(), 8.0 * p * eps);
}
