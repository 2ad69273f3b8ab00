/*
 * Checks one-response PLS decomposition, target projection and VIP against stored reference
 * tables, hand-worked numbers and algebraic identities. Centred X and y go through NIPALS or
 * NIPALS0 into a shared bundle of output matrices, and the scores and weights from there feed the
 * VIP test. Target projection is tested apart, on small matrices and a given regression vector.
 * Input that does not fit must come back as BadInput with the outputs emptied, whereas a response
 * without variation must throw.
 */
#include "PlsTestData.h"

#include "pls/PLS1Interpretation.h"
#include "pls/PLS1Nipals.h"

#include <limits>
#include <stdexcept>

using namespace plstest;

namespace {

// Holds the nine outputs as members so that both variants are called with the same argument order
// and can be compared matrix by matrix. The outputs survive between calls on one object, which the
// rejection test uses to plant stale contents.
struct Decomposition
{
    arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
    VLT::Result run(const arma::mat& X, const arma::mat& Y, int ncomp)
    {
        return VLT::PLS1::NIPALS(X, Y, ncomp, B, Wstar, T, P, Q, U, W, R2X, R2Y);
    }
    VLT::Result run0(const arma::mat& X, const arma::mat& Y, int ncomp)
    {
        return VLT::PLS1::NIPALS0(X, Y, ncomp, B, Wstar, T, P, Q, U, W, R2X, R2Y);
    }
    bool allEmpty() const
    {
        return B.is_empty() && Wstar.is_empty() && T.is_empty() && P.is_empty() && Q.is_empty()
            && U.is_empty() && W.is_empty() && R2X.is_empty() && R2Y.is_empty();
    }
};

} // namespace

// Reference: R pls::plsr(method = "oscorespls") on the gasoline data, 10 components.
TEST(PLS1Kernel, GasolineMatchesReferenceImplementation)
{
    const Gasoline g;
    const arma::mat Xc = g.centredX(), yc = g.centredY();
    Decomposition d;
    ASSERT_EQ(d.run(Xc, yc, 10), VLT::Success);

    EXPECT_TRUE(columnsClose(d.T, load("ref_scores.txt"), 1e-8));
    EXPECT_TRUE(columnsClose(d.W, load("ref_weights.txt"), 1e-8));
    EXPECT_TRUE(columnsClose(d.P, load("ref_loadings.txt"), 1e-8));
    EXPECT_TRUE(columnsClose(d.Q, load("ref_yloadings.txt"), 1e-8));
    // The reference keeps the y residual before each component; ours divides it by q.
    arma::mat Uq = d.U;
    // Q is A x 1, so its transpose has one factor per column of U: column a is multiplied by the y
    // loading of component a, which undoes the division.
    Uq.each_row() %= d.Q.t();
    EXPECT_TRUE(columnsClose(Uq, load("ref_yresiduals_before.txt"), 1e-8));
    // With centred, unscaled X the pretreated regression vectors are the raw ones.
    const arma::mat coef = load("ref_coef.txt");                 // A x (p + 1)
    // Column bounds are inclusive, so 0 to 400 takes the 401 X coefficients and leaves out the
    // table's last column. Transposed, column a is the model with a + 1 components.
    EXPECT_TRUE(columnsClose(d.B, coef.cols(0, 400).t(), 1e-8));
    // W* gives the scores straight from the undeflated X, with no need to deflate component by
    // component.
    EXPECT_TRUE(columnsClose(Xc * d.Wstar, d.T, 1e-10));
    EXPECT_TRUE(columnsClose(d.B.col(9), d.Wstar * d.Q, 1e-10));

    // Explained fractions from the reference decomposition itself.
    const arma::mat Tr = load("ref_scores.txt"), Pr = load("ref_loadings.txt");
    const arma::mat fitted = load("ref_fitted.txt");
    const double ssX = arma::accu(arma::square(Xc)), ssY = arma::accu(arma::square(yc));
    for (arma::uword a = 0; a < 10; ++a) {
        // The residual after a + 1 components, so R2X and R2Y are tested as cumulative fractions,
        // not as the share of a single component.
        const arma::mat E = Xc - Tr.cols(0, a) * Pr.cols(0, a).t();
        EXPECT_NEAR(d.R2X(a), 1.0 - arma::accu(arma::square(E)) / ssX, 1e-10) << a;
        // The fitted values are on the scale of the raw y, hence g.y here, while the total sum of
        // squares is that of the centred y.
        EXPECT_NEAR(d.R2Y(a), 1.0 - arma::accu(arma::square(g.y - fitted.col(a))) / ssY, 1e-10) << a;
    }
    EXPECT_TRUE(d.R2X.is_sorted() && d.R2Y.is_sorted());
    EXPECT_LE(d.R2Y(9), 1.0 + 1e-12);
}

TEST(PLS1Kernel, ComponentCountIsCapped)
{
    arma::arma_rng::set_seed(7);
    const arma::mat X = arma::randu(6, 4), y = arma::randu(6, 1);
    // The expected count is the smallest of ncomp, rows - 1 and cols - 1. For 3 rows, 4 columns
    // and 9 requested that is min(9, 2, 3) = 2; for 6 x 2 the columns decide and leave 1.
    const struct { arma::uword rows, cols; int ncomp; arma::uword expected; } cases[] = {
        {6, 4, 10, 3}, {6, 4, 2, 2}, {4, 4, 10, 3}, {6, 2, 5, 1}, {3, 4, 9, 2},
    };
    for (const auto& c : cases) {
        Decomposition d;
        ASSERT_EQ(d.run(X.submat(0, 0, c.rows - 1, c.cols - 1), y.rows(0, c.rows - 1), c.ncomp),
                  VLT::Success);
        EXPECT_EQ(d.T.n_cols, c.expected);
        EXPECT_EQ(d.B.n_cols, c.expected);
        EXPECT_EQ(d.Wstar.n_cols, c.expected);
        EXPECT_EQ(d.Q.n_rows, c.expected);
        EXPECT_EQ(d.R2X.n_rows, c.expected);
        EXPECT_EQ(d.U.n_cols, c.expected);
    }
}

TEST(PLS1Kernel, RejectsInputsThatDoNotFit)
{
    const arma::mat X = arma::randu(5, 3), y = arma::randu(5, 1);
    // The second row has a single X column: by the cap of cols - 1 it leaves no component, just as
    // a single sample does.
    const struct { arma::mat X, Y; int ncomp; } cases[] = {
        {arma::mat(0, 3), arma::mat(0, 1), 1},
        {arma::randu(5, 1), y, 1},
        {X, arma::randu(4, 1), 1},
        {X, arma::mat(5, 0), 1},
        {X, arma::randu(5, 2), 1},   // one response column only
        {X, y, 0},
        {X, y, -3},
        {arma::randu(1, 3), arma::randu(1, 1), 2},   // one sample leaves no component
    };
    for (const auto& c : cases) {
        Decomposition d;
        // Filled beforehand so that the emptiness check proves a rejected call clears old results,
        // not merely that it wrote none.
        d.B.ones(2, 2); d.R2Y.ones(3, 1);
        EXPECT_EQ(d.run(c.X, c.Y, c.ncomp), VLT::BadInput);
        EXPECT_TRUE(d.allEmpty());
        d.B.ones(2, 2);
        // The one-sample row reaches NIPALS0 with a count of -1 in place of its 2; the other rows
        // keep their own count.
        EXPECT_EQ(d.run0(c.X, c.Y, c.ncomp <= 0 ? c.ncomp : (c.Y.n_cols == 1 && c.X.n_rows == 1 ? -1 : c.ncomp)),
                  VLT::BadInput);
        EXPECT_TRUE(d.allEmpty());
    }
}

TEST(PLS1Kernel, ConstantResponseThrows)
{
    // Centring turns any constant response into zeros. X'y is then zero too and has no direction
    // to normalise into a weight vector.
    const arma::mat X = arma::randu(6, 4), y(6, 1, arma::fill::zeros);
    Decomposition d;
    EXPECT_THROW(d.run(X, y, 2), std::runtime_error);
}

TEST(PLS1Kernel, SinglePassVariantAgreesWithKernel)
{
    const Gasoline g;
    const arma::mat Xc = g.centredX(), yc = g.centredY();
    Decomposition k, s;
    ASSERT_EQ(k.run(Xc, yc, 6), VLT::Success);
    ASSERT_EQ(s.run0(Xc, yc, 6), VLT::Success);
    // U and B are missing from these pairs because the two variants store them differently; they
    // are checked separately below.
    for (auto pair : {std::make_pair(&k.T, &s.T), std::make_pair(&k.P, &s.P), std::make_pair(&k.W, &s.W),
                      std::make_pair(&k.Wstar, &s.Wstar), std::make_pair(&k.Q, &s.Q),
                      std::make_pair(&k.R2X, &s.R2X), std::make_pair(&k.R2Y, &s.R2Y)})
        EXPECT_TRUE(columnsClose(*pair.second, *pair.first, 1e-10));
    // NIPALS0 leaves the y residual undivided, so its U matches the reference without the
    // multiplication by q that the kernel's U needs.
    EXPECT_TRUE(columnsClose(s.U, load("ref_yresiduals_before.txt").cols(0, 5), 1e-8));
    ASSERT_EQ(s.B.n_cols, 1u);
    // NIPALS0 returns only the regression vector of the full model, which is the sixth column of
    // the kernel's B.
    EXPECT_TRUE(columnsClose(s.B, k.B.col(5), 1e-10));
}

TEST(PLS1TargetProjection, HandWorkedExample)
{
    // t = [2 0 -2], t't = 8, loadings = [1 0.25]; residual sums of squares [0 1.5].
    const arma::mat X = {{2, 0}, {0, 1}, {-2, -1}};
    // Only the direction counts: divided by its length 3 this gives w = [1 0], and t = Xw is the
    // first column of X.
    const arma::mat b = arma::vec{3.0, 0.0};
    arma::mat t, w, l, r;
    ASSERT_EQ(VLT::PLS1::tp(X, b, t, w, l, r), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(w, arma::mat(arma::vec{1.0, 0.0}), "absdiff", 1e-15));
    EXPECT_TRUE(arma::approx_equal(t, arma::mat(arma::vec{2.0, 0.0, -2.0}), "absdiff", 1e-15));
    EXPECT_TRUE(arma::approx_equal(l, arma::mat(arma::vec{1.0, 0.25}), "absdiff", 1e-15));
    ASSERT_EQ(r.n_rows, 1u);
    ASSERT_EQ(r.n_cols, 2u);
    // The first variable is reproduced exactly, so its residual is zero; the expected ratio has
    // epsilon as divisor and stays finite.
    EXPECT_DOUBLE_EQ(r(0), 8.0 / std::numeric_limits<double>::epsilon());
    EXPECT_TRUE(std::isfinite(r(0)));
    // The second variable has a sum of squares of 2, of which 8 * 0.25^2 = 0.5 is explained and
    // 1.5 is left.
    EXPECT_NEAR(r(1), 0.5 / 1.5, 1e-15);
}

TEST(PLS1TargetProjection, DirectionOnlyMattersUpToSign)
{
    arma::arma_rng::set_seed(3);
    const arma::mat X = arma::randn(8, 5), b = arma::randn(5, 1);
    arma::mat t1, w1, l1, r1, t2, w2, l2, r2, t3, w3, l3, r3;
    ASSERT_EQ(VLT::PLS1::tp(X, b, t1, w1, l1, r1), VLT::Success);
    ASSERT_EQ(VLT::PLS1::tp(X, 4.5 * b, t2, w2, l2, r2), VLT::Success);
    ASSERT_EQ(VLT::PLS1::tp(X, -b, t3, w3, l3, r3), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(t1, t2, "reldiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(r1, r2, "reldiff", 1e-12));
    // Negating b flips w, and with it the scores and loadings; the ratios are built from squares
    // and do not change.
    EXPECT_TRUE(arma::approx_equal(t1, -t3, "reldiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(l1, -l3, "reldiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(r1, r3, "reldiff", 1e-12));
    // The split is exact: explained plus residual sums of squares add up to X's.
    const arma::rowvec ss = arma::sum(arma::square(X), 0);
    const arma::rowvec ssTp = arma::accu(arma::square(t1)) * arma::square(l1.t());
    // The ratio is explained over residual, so dividing the explained part by it recovers the
    // residual part.
    EXPECT_TRUE(arma::approx_equal(ssTp / r1 + ssTp, ss, "reldiff", 1e-10));

    arma::mat t, w, l, r;
    t.ones(2, 2);
    EXPECT_EQ(VLT::PLS1::tp(X, arma::randn(4, 1), t, w, l, r), VLT::BadInput);
    EXPECT_TRUE(t.is_empty() && w.is_empty() && l.is_empty() && r.is_empty());
    // Here b does fit X, yet a single-column X is rejected.
    EXPECT_EQ(VLT::PLS1::tp(X.col(0), arma::randn(1, 1), t, w, l, r), VLT::BadInput);
}

TEST(PLS1Vip, GasolineMatchesStandardFormula)
{
    const Gasoline g;
    Decomposition d;
    ASSERT_EQ(d.run(g.centredX(), g.centredY(), 10), VLT::Success);
    arma::mat vip;
    ASSERT_EQ(VLT::PLS1::vip(g.centredX(), g.centredY(), d.T, d.W, vip), VLT::Success);
    // Transposed on both sides so that each component's VIP profile is compared as one column.
    EXPECT_TRUE(columnsClose(vip.t(), load("ref_vip.txt").t(), 1e-8));
    // Unit weight columns: mean squared VIP of every row is 1.
    EXPECT_TRUE(arma::approx_equal(arma::mean(arma::square(vip), 1), arma::ones(10, 1), "absdiff", 1e-10));
}

TEST(PLS1Vip, OneComponentAndExtraResponseColumns)
{
    arma::arma_rng::set_seed(11);
    const arma::mat X = arma::randn(7, 4), T = arma::randn(7, 1);
    arma::mat W = arma::randn(4, 1);
    // Unit length is needed for the expected value below: with one component the explained y
    // cancels out, leaving sqrt(p) |w|.
    W /= arma::norm(W);
    const arma::mat y = arma::randn(7, 1);
    arma::mat v1, v2;
    ASSERT_EQ(VLT::PLS1::vip(X, y, T, W, v1), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(v1, 2.0 * arma::abs(W.t()), "absdiff", 1e-14));   // sqrt(p) = 2
    // Two appended response columns must leave the result identical to the last digit, hence the
    // zero tolerance.
    ASSERT_EQ(VLT::PLS1::vip(X, arma::join_rows(y, arma::randn(7, 2)), T, W, v2), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(v1, v2, "absdiff", 0.0));

    arma::mat v;
    v.ones(1, 1);
    // The three rejected calls break one dimension each: W has 3 rows for 4 variables, y has 6
    // rows for 7 samples, and W has 2 columns for 1 score column.
    EXPECT_EQ(VLT::PLS1::vip(X, y, T, arma::randn(3, 1), v), VLT::BadInput);
    EXPECT_TRUE(v.is_empty());
    EXPECT_EQ(VLT::PLS1::vip(X, y.rows(0, 5), T, W, v), VLT::BadInput);
    EXPECT_EQ(VLT::PLS1::vip(X, y, T, arma::randn(4, 2), v), VLT::BadInput);
}
