#include "pca/PCA_NIPALS.h"

#include "../pretreat/PretreatFixtures.h"

#include <gtest/gtest.h>

using VLT::PCA_NIPALS;

namespace {

// Columns of A equal to those of B up to the sign of each column.
::testing::AssertionResult equalUpToSign(const arma::mat& A, const arma::mat& B, double tol)
{
    if (A.n_rows != B.n_rows || A.n_cols != B.n_cols)
        return ::testing::AssertionFailure() << "sizes differ";
    for (arma::uword j = 0; j < A.n_cols; ++j) {
        const double s = arma::dot(A.col(j), B.col(j)) < 0 ? -1.0 : 1.0;
        const double err = arma::abs(A.col(j) - s * B.col(j)).max();
        if (err > tol)
            return ::testing::AssertionFailure() << "column " << j << " differs by " << err;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(PCA_NIPALS, AgreesWithSingularValueDecomposition)
{
    // Centred gasoline spectra: the first two components are well separated.
    const arma::mat& G = pretreat_fixtures::gasoline();
    const arma::mat X = G.each_row() - arma::mean(G, 0);
    arma::mat U, V;
    arma::vec s;
    ASSERT_TRUE(arma::svd(U, s, V, X));

    arma::vec sv;
    arma::mat T, P;
    // The stop rule is absolute on the squared change of the score, so a tight
    // tolerance is needed for agreement far beyond the usual 1e-12.
    ASSERT_EQ(PCA_NIPALS::Apply(X, sv, T, P, 2, 1000, 1e-30), VLT::Success);
    ASSERT_EQ(T.n_rows, 20u);
    ASSERT_EQ(T.n_cols, 2u);
    ASSERT_EQ(P.n_rows, 101u);
    EXPECT_NEAR(sv(0), s(0), 1e-9);
    EXPECT_NEAR(sv(1), s(1), 1e-9);
    EXPECT_TRUE(equalUpToSign(P, V.cols(0, 1), 1e-7));
    EXPECT_TRUE(equalUpToSign(T, U.cols(0, 1) * arma::diagmat(s.head(2)), 1e-8));
    for (arma::uword l = 0; l < 2; ++l) {
        EXPECT_NEAR(arma::norm(P.col(l)), 1.0, 1e-12);
        EXPECT_NEAR(arma::norm(T.col(l)), sv(l), 1e-12);
    }
    // Scores are the data times the loadings.
    EXPECT_TRUE(pretreat_fixtures::near(T, X * P, 1e-10));

    // The usual settings stop once the score changes by less than 1e-6.
    ASSERT_EQ(PCA_NIPALS::Apply(X, sv, T, P, 2, 100, 1e-12), VLT::Success);
    EXPECT_TRUE(equalUpToSign(P, V.cols(0, 1), 1e-4));
    EXPECT_NEAR(sv(1), s(1), 1e-8);
}

TEST(PCA_NIPALS, ComponentCount)
{
    // Rank-3 matrix with singular values 6, 3, 1: all three components exact.
    const arma::mat Q = arma::orth(arma::mat{{1, 2, 0}, {0, 1, 3}, {4, 0, 1}, {1, 1, 1},
                                             {2, -1, 0}, {0, 0, 5}, {1, 3, 2}, {-2, 1, 1},
                                             {3, 3, -1}, {0, 2, 2}});
    const arma::mat R = arma::orth(arma::mat{{2, 1, 0}, {1, 3, 1}, {0, 1, 4}});
    const arma::mat X = Q * arma::diagmat(arma::vec{6, 3, 1}) * R.t();
    arma::vec sv;
    arma::mat T, P;
    for (int nComp : {5, 0, -1}) {
        ASSERT_EQ(PCA_NIPALS::Apply(X, sv, T, P, nComp, 100, 1e-12), VLT::Success);
        EXPECT_EQ(T.n_cols, 3u) << nComp;
        EXPECT_EQ(P.n_cols, 3u) << nComp;
    }
    EXPECT_NEAR(sv(0), 6.0, 1e-10);
    EXPECT_NEAR(sv(1), 3.0, 1e-10);
    EXPECT_NEAR(sv(2), 1.0, 1e-10);
    EXPECT_TRUE(pretreat_fixtures::near(T * P.t(), X, 1e-10));
}

TEST(PCA_NIPALS, StartsFromTheFirstColumnOfLargestVariance)
{
    // Columns 1 and 2 tie for the largest variance; with one iteration the
    // score is E p for the loading taken from column 1.
    const arma::mat X = {{0, 1, -1}, {0, -1, 1}, {1, 2, 2}};
    arma::vec sv;
    arma::mat T, P;
    ASSERT_EQ(PCA_NIPALS::Apply(X, sv, T, P, 1, 1, 1e-12), VLT::Success);
    arma::vec p = X.t() * X.col(1);
    p /= arma::norm(p);
    EXPECT_TRUE(pretreat_fixtures::near(P.col(0), p, 1e-14));
    EXPECT_TRUE(pretreat_fixtures::near(T.col(0), X * p, 1e-14));
}

TEST(PCA_NIPALS, BadInputs)
{
    arma::vec sv(2, arma::fill::ones);
    arma::mat T(2, 2, arma::fill::ones), P(2, 2, arma::fill::ones);
    EXPECT_EQ(PCA_NIPALS::Apply(arma::mat(5, 1, arma::fill::randu), sv, T, P, 1, 100, 1e-12),
              VLT::BadInput);
    EXPECT_TRUE(T.is_empty());
    EXPECT_TRUE(P.is_empty());
    EXPECT_EQ(sv.n_elem, 2u);
    EXPECT_EQ(PCA_NIPALS::Apply(arma::mat(0, 4), sv, T, P, 1, 100, 1e-12), VLT::BadInput);
    EXPECT_EQ(PCA_NIPALS::Apply(arma::mat(4, 4, arma::fill::randu), sv, T, P, 1, 0, 1e-12),
              VLT::BadInput);

    // A zero matrix has nothing to explain: zero components, no NaN.
    ASSERT_EQ(PCA_NIPALS::Apply(arma::mat(4, 3, arma::fill::zeros), sv, T, P, 2, 100, 1e-12),
              VLT::Success);
    EXPECT_TRUE(T.is_zero());
    EXPECT_TRUE(sv.is_zero());
}

// Two leading singular values 10 and 9.99: each iteration shrinks the second
// direction's share of the score by only (9.99 / 10)^2, so 100 iterations
// leave the first component a mixture of both. That is reported, component by
// component, instead of passing for a converged decomposition.
TEST(PCA_NIPALS, CloseLeadingEigenvaluesAreReportedAsUnconverged)
{
    arma::arma_rng::set_seed(74);
    const arma::mat Q = arma::orth(arma::randn(30, 6));
    const arma::mat R = arma::orth(arma::randn(8, 6));
    const arma::vec s{10, 9.99, 3, 1, 0.5, 0.25};
    const arma::mat X = Q * arma::diagmat(s) * R.t();

    arma::vec sv;
    arma::mat T, P;
    std::vector<PCA_NIPALS::Unconverged> unconverged{{9, 9.0}};
    ASSERT_EQ(PCA_NIPALS::Apply(X, sv, T, P, 4, 100, 1e-12, unconverged), VLT::Success);
    ASSERT_FALSE(unconverged.empty());
    EXPECT_EQ(unconverged.front().component, 1);
    EXPECT_GT(unconverged.front().lastChange, 1e-12);
    for (size_t i = 1; i < unconverged.size(); ++i)
        EXPECT_GT(unconverged[i].component, unconverged[i - 1].component);
    // The first loading is visibly not the first right singular vector.
    EXPECT_LT(std::abs(arma::dot(P.col(0), R.col(0))), 1.0 - 1e-6);

    // Enough iterations reach the exact components, and nothing is reported.
    ASSERT_EQ(PCA_NIPALS::Apply(X, sv, T, P, 2, 100000, 1e-24, unconverged), VLT::Success);
    EXPECT_TRUE(unconverged.empty());
    EXPECT_NEAR(sv(0), 10.0, 1e-9);
    EXPECT_NEAR(sv(1), 9.99, 1e-9);
    EXPECT_TRUE(equalUpToSign(P, R.cols(0, 1), 1e-6));
}

TEST(PCA_NIPALS, WellSeparatedComponentsConvergeWithinTheUsualCap)
{
    arma::arma_rng::set_seed(5);
    const arma::mat Q = arma::orth(arma::randn(20, 3));
    const arma::mat R = arma::orth(arma::randn(5, 3));
    const arma::mat X = Q * arma::diagmat(arma::vec{6, 3, 1}) * R.t();
    arma::vec sv;
    arma::mat T, P;
    std::vector<PCA_NIPALS::Unconverged> unconverged;
    ASSERT_EQ(PCA_NIPALS::Apply(X, sv, T, P, 3, 100, 1e-12, unconverged), VLT::Success);
    EXPECT_TRUE(unconverged.empty());
    EXPECT_NEAR(sv(0), 6.0, 1e-10);
}
