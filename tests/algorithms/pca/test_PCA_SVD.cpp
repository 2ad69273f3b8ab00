#include "PcaTestData.h"

#include "pca/PCA_NIPALS.h"
#include "pca/PCA_SVD.h"

#include <algorithm>
#include <stdexcept>

using VLT::PCA_SVD;
using namespace pcatest;

TEST(PCA_SVD, KPCAIsAThinDecompositionForTallAndWideInputs)
{
    arma::arma_rng::set_seed(3);
    for (const arma::mat& X : {arma::mat(arma::randn(30, 7)), arma::mat(arma::randn(7, 30))}) {
        arma::mat U, V;
        arma::vec s;
        ASSERT_EQ(PCA_SVD::KPCA(X, U, s, V), VLT::Success);
        const arma::uword r = 7;
        ASSERT_EQ(arma::size(U), arma::size(X.n_rows, r));
        ASSERT_EQ(arma::size(V), arma::size(X.n_cols, r));
        EXPECT_TRUE(arma::approx_equal(s, arma::svd(X), "absdiff", 1e-12));
        EXPECT_TRUE(arma::approx_equal(U.t() * U, arma::eye(r, r), "absdiff", 1e-12));
        EXPECT_TRUE(arma::approx_equal(V.t() * V, arma::eye(r, r), "absdiff", 1e-12));
        EXPECT_TRUE(arma::approx_equal(U * arma::diagmat(s) * V.t(), X, "absdiff", 1e-12));
    }
    arma::mat U, V;
    arma::vec s;
    EXPECT_EQ(PCA_SVD::KPCA(arma::mat(arma::rowvec{3.0, 4.0}), U, s, V), VLT::Success);
    EXPECT_NEAR(s(0), 5.0, 1e-14);
    EXPECT_EQ(PCA_SVD::KPCA(arma::mat(1, 1, arma::fill::value(3.0)), U, s, V), VLT::BadInput);
    EXPECT_TRUE(U.is_empty() && s.is_empty() && V.is_empty());
}

TEST(PCA_SVD, ApplyKeepsTheRequestedComponents)
{
    arma::arma_rng::set_seed(5);
    const struct { arma::uword n, p; int nComp; arma::uword a; } cases[] = {
        {6, 20, 0, 6},   // all of a wide matrix
        {10, 3, 5, 3},   // more asked than the variables allow
        {10, 3, 2, 2},
        {20, 8, 8, 8},
    };
    for (const auto& c : cases) {
        const arma::mat X = arma::randn(c.n, c.p);
        for (bool xp : {true, false}) {
            arma::vec s;
            arma::mat T, P;
            ASSERT_EQ(PCA_SVD::Apply(X, s, T, P, c.nComp, xp), VLT::Success);
            ASSERT_EQ(arma::size(T), arma::size(c.n, c.a)) << c.n << "x" << c.p;
            ASSERT_EQ(arma::size(P), arma::size(c.p, c.a));
            EXPECT_TRUE(arma::approx_equal(s, arma::vec(arma::svd(X)).head(c.a), "absdiff", 1e-12));
            if (xp) {
                // Formed as X P, to the last bit.
                EXPECT_TRUE(arma::approx_equal(T, arma::mat(X * P), "absdiff", 0.0));
            } else {
                for (arma::uword k = 0; k < c.a; ++k)
                    EXPECT_NEAR(arma::norm(T.col(k)), s(k), 1e-12);
                EXPECT_TRUE(arma::approx_equal(T, arma::mat(X * P), "absdiff", 1e-12));
            }
        }
    }
    // The same number of components from NIPALS on the 10 x 3 case.
    arma::vec s;
    arma::mat T, P;
    ASSERT_EQ(VLT::PCA_NIPALS::Apply(arma::randn(10, 3), s, T, P, 5, 100, 1e-12), VLT::Success);
    EXPECT_EQ(T.n_cols, 3u);

    for (const arma::mat& X : {arma::mat(arma::randn(8, 1)), arma::mat(0, 4)}) {
        s = {1.0};
        EXPECT_EQ(PCA_SVD::Apply(X, s, T, P, 1, true), VLT::BadInput);
        EXPECT_TRUE(s.is_empty() && T.is_empty() && P.is_empty());
        s = {1.0};
        EXPECT_EQ(VLT::PCA_NIPALS::Apply(X, s, T, P, 1, 100, 1e-12), VLT::BadInput);
        EXPECT_TRUE(T.is_empty() && P.is_empty());
    }
}

TEST(PCA_SVD, ZeroSingularValueOnlyFailsWhenItsComponentIsKept)
{
    // Second column all zero: the cross-product matrix has an exact zero eigenvalue.
    const arma::mat X = {{1, 0}, {2, 0}, {3, 0}};
    arma::vec s;
    arma::mat T, P, U, V;
    EXPECT_THROW(PCA_SVD::KPCA(X, U, s, V), std::runtime_error);
    EXPECT_THROW(PCA_SVD::Apply(X, s, T, P, 0, true), std::runtime_error);
    ASSERT_EQ(PCA_SVD::Apply(X, s, T, P, 1, true), VLT::Success);
    EXPECT_NEAR(s(0), std::sqrt(14.0), 1e-14);
    // Non-finite data cannot be decomposed.
    EXPECT_THROW(PCA_SVD::Apply(arma::mat{{1, 2}, {arma::datum::nan, 1}, {0, 1}}, s, T, P, 1, true),
                 std::runtime_error);
}

// Past the rank of a centred matrix the cross-product's eigenvalues come out
// at about eps of the largest, of either sign as the BLAS kernel rounds: every
// such component is refused, tall and wide, while a weak component far above
// rounding is kept with its singular value.
TEST(PCA_SVD, ComponentsWithinRoundingOfZeroAreRefusedWhateverTheirSign)
{
    arma::arma_rng::set_seed(11);
    arma::mat X = arma::randn(40, 3) * arma::randn(3, 12);
    X.each_row() -= arma::mean(X, 0);
    arma::vec s;
    arma::mat T, P;
    for (const arma::mat& M : {X, arma::mat(X.t())}) {
        EXPECT_EQ(PCA_SVD::Apply(M, s, T, P, 3, true), VLT::Success);
        for (int a = 4; a <= static_cast<int>(std::min(M.n_rows, M.n_cols)); ++a)
            EXPECT_THROW(PCA_SVD::Apply(M, s, T, P, a, true), std::runtime_error) << M.n_rows << " rows, " << a;
    }
    arma::mat U, V, R;
    arma::qr_econ(U, R, arma::randn(40, 2));
    arma::qr_econ(V, R, arma::randn(12, 2));
    const double weak = 1e-5;
    ASSERT_EQ(PCA_SVD::Apply(arma::mat(U * arma::diagmat(arma::vec{1.0, weak}) * V.t()), s, T, P, 2, true),
              VLT::Success);
    // Its eigenvalue weak^2 comes from the cross-product to about (n + p) eps,
    // which moves the singular value by that over 2 weak.
    EXPECT_NEAR(s(1), weak, 52.0 * 2.220446049250313e-16 / (2.0 * weak));
}

// Gasoline spectra, mean-centred and autoscaled: scores, loadings and
// singular values of the first 10 components against prcomp.
TEST(PCA_SVD, GasolineAgreesWithReference)
{
    for (const char* mode : {"mean", "auto"}) {
        arma::mat X = gasoline();
        X.each_row() -= arma::mean(X, 0);
        if (std::string(mode) == "auto")
            X.each_row() /= arma::stddev(X, 0, 0);
        const arma::vec sdev = reference(std::string("ref_") + mode + "_sdev.txt");
        for (bool xp : {true, false}) {
            arma::vec s;
            arma::mat T, P;
            ASSERT_EQ(PCA_SVD::Apply(X, s, T, P, 10, xp), VLT::Success);
            EXPECT_TRUE(columnsClose(s, sdev * std::sqrt(59.0), 1e-10)) << mode;
            EXPECT_TRUE(columnsCloseUpToSign(T, reference(std::string("ref_") + mode + "_scores.txt"), 1e-8)) << mode;
            EXPECT_TRUE(columnsCloseUpToSign(P, reference(std::string("ref_") + mode + "_loadings.txt"), 1e-8)) << mode;
        }
    }
}

// Singular values 40, 20, 10, 5, 2.5 of a centred 30 x 12 matrix: NIPALS
// with the model settings recovers them and their score vectors.
TEST(PCA_SVD, NipalsAgreesOnWellSeparatedSingularValues)
{
    arma::arma_rng::set_seed(11);
    arma::mat G = arma::randn(30, 5);
    G.each_row() -= arma::mean(G, 0);
    const arma::mat Q = arma::orth(G), R = arma::orth(arma::mat(arma::randn(12, 5)));
    const arma::vec sv = {40, 20, 10, 5, 2.5};
    const arma::mat X = Q * arma::diagmat(sv) * R.t();
    arma::vec s;
    arma::mat T, P;
    ASSERT_EQ(VLT::PCA_NIPALS::Apply(X, s, T, P, 5, 100, 1e-12), VLT::Success);
    EXPECT_TRUE(columnsClose(s, sv, 1e-6));
    EXPECT_TRUE(columnsCloseUpToSign(T, Q * arma::diagmat(sv), 1e-6));
    EXPECT_TRUE(columnsCloseUpToSign(P, R, 1e-6));
}
