#include "pcr/PCRFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// A 30 x 10 table of rank 4 and the minimum-norm least-squares coefficients
// of y on it, pinv(X) y = V_4 S_4^-1 U_4'y from its SVD.
struct RankFour
{
    arma::mat X, y, U, V, reference;
    arma::vec s;
    RankFour()
    {
        arma::arma_rng::set_seed(169);
        X = arma::randn(30, 4) * arma::randn(4, 10);
        y = X * arma::randn(10) + 0.3 * arma::randn(30);
        arma::svd(U, s, V, X);
        reference = V.head_cols(4) * arma::diagmat(1.0 / s.head(4)) * U.head_cols(4).t() * y;
    }
    // What rounding of the decomposition and of the solve may leave in the
    // coefficients: eps times the condition of the rank-4 part, on the
    // coefficients' size, with a factor for the sums over rows and columns.
    double tolerance() const
    {
        return 1e3 * std::numeric_limits<double>::epsilon() * (s(0) / s(3)) * arma::abs(reference).max();
    }
};

} // namespace

// Past the rank of X a score is X times a direction of its null space:
// rounding, whatever eigenvalue rounding gave it. Scaled to unit length it
// was regressed on as a direction of its own, and the coefficients reached
// 1e14 where the least-squares coefficients are of order 1.
TEST(PCRScoreRegression, ScoresOfRoundingPastTheRankTakeNoPart)
{
    const RankFour t;
    for (arma::uword A = 4; A <= 8; ++A) {
        const arma::mat P = t.V.head_cols(A);
        const arma::mat T = t.X * P;
        arma::mat B;
        ASSERT_EQ(VLT::PCR1::detail::scoreRegression(T, P, t.y, B), VLT::Success) << A;
        EXPECT_LE(arma::abs(B - t.reference).max(), t.tolerance()) << A << " components, max |B| " << arma::abs(B).max();
    }
    arma::mat B = arma::ones(2, 2);
    EXPECT_EQ(VLT::PCR1::detail::scoreRegression(t.X.head_rows(8), t.V.head_cols(8), t.y.head_rows(8), B),
              VLT::Failed);
    EXPECT_TRUE(B.is_empty());

    // The bare PCR leaves out the components its decomposition cannot tell
    // from 0 and gives the coefficients of the rank.
    for (int A = 4; A <= 10; ++A) {
        const VLT::Result r = VLT::PCR_SVD::Apply(t.X, t.y, B, A);
        ASSERT_EQ(r, VLT::Success) << A;
        EXPECT_LE(arma::abs(B - t.reference).max(), t.tolerance()) << "bare PCR, " << A << " components";
    }
}
