#include "Pls2TestData.h"

#include "pls2/PLS2Interpretation.h"
#include "pls2/PLS2Nipals.h"

#include <cmath>
#include <limits>
#include <thread>

using namespace pls2test;

namespace {

struct KernelOut
{
    arma::cube B;
    arma::mat Wstar, T, P, Ct, U, W, R2X, R2Y;
    VLT::Result run(const arma::mat& X, const arma::mat& Y, int ncomp)
    {
        return VLT::PLS2::NIPALS(X, Y, ncomp, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
    }
    bool allEmpty() const
    {
        return B.is_empty() && Wstar.is_empty() && T.is_empty() && P.is_empty() && Ct.is_empty()
            && U.is_empty() && W.is_empty() && R2X.is_empty() && R2Y.is_empty();
    }
};

arma::mat centred(arma::mat M)
{
    M.each_row() -= arma::mean(M, 0);
    return M;
}

} // namespace

TEST(PLS2Kernel, RefusesInputsThatDoNotFitAndEmptiesOutputs)
{
    const arma::mat X(6, 4, arma::fill::randu), Y(6, 2, arma::fill::randu);
    struct Case { arma::mat X, Y; int ncomp; VLT::Result expected; };
    arma::mat Yzero = Y;
    Yzero.col(0).zeros();
    const Case cases[] = {
        {X.cols(0, 0), Y, 2, VLT::BadInput},           // one variable
        {X, Y.rows(0, 4), 2, VLT::BadInput},           // row counts differ
        {X, arma::mat(6, 0), 2, VLT::BadInput},        // no response
        {X, Y, 0, VLT::BadInput},                      // no component asked for
        {arma::mat(0, 4), arma::mat(0, 2), 1, VLT::BadInput},
        {X, Yzero, 2, VLT::Failed},                    // nothing to start a component from
    };
    for (const Case& c : cases) {
        KernelOut k;
        k.B.ones(2, 2, 2); k.T.ones(3, 3);
        EXPECT_EQ(k.run(c.X, c.Y, c.ncomp), c.expected);
        EXPECT_TRUE(k.allEmpty());
    }
}

TEST(PLS2Kernel, SingleSampleGivesNoComponentAndCountIsCapped)
{
    KernelOut one;
    ASSERT_EQ(one.run(arma::mat(1, 4, arma::fill::randu), arma::mat(1, 2, arma::fill::randu), 3), VLT::Success);
    EXPECT_EQ(one.B.n_slices, 0u);
    EXPECT_EQ(one.T.n_cols, 0u);
    EXPECT_EQ(one.Ct.n_rows, 0u);
    EXPECT_EQ(one.R2X.n_rows, 0u);

    const OliveOil o;
    KernelOut k;
    ASSERT_EQ(k.run(centred(o.X), centred(o.Y), 10), VLT::Success);
    EXPECT_EQ(k.T.n_cols, 4u);        // p - 1
    EXPECT_EQ(k.B.n_slices, 4u);
    EXPECT_EQ(k.Ct.n_rows, 4u);
}

TEST(PLS2Kernel, InvariantsHold)
{
    const OliveOil o;
    const arma::mat X = centred(o.X), Y = centred(o.Y);
    KernelOut k;
    ASSERT_EQ(k.run(X, Y, 4), VLT::Success);
    for (arma::uword a = 0; a < 4; ++a)
        EXPECT_NEAR(arma::norm(k.W.col(a)), 1.0, 1e-12);
    const arma::mat TtT = k.T.t() * k.T;
    EXPECT_LT(arma::abs(TtT - arma::diagmat(TtT)).max(), 1e-8 * TtT.max());
    EXPECT_TRUE(arma::all(arma::vec(arma::diff(k.R2X)) >= 0.0));
    EXPECT_TRUE(arma::all(arma::vec(arma::diff(k.R2Y)) >= 0.0));
    // Slice a of B applied to X gives the fitted Y of the (a + 1)-component model.
    for (arma::uword a = 0; a < 4; ++a) {
        const arma::mat fit = k.T.cols(0, a) * k.Ct.rows(0, a);
        EXPECT_LT(arma::abs(X * k.B.slice(a) - fit).max(), 1e-9 * arma::abs(fit).max());
    }
    EXPECT_LT(arma::abs(X * k.Wstar - k.T).max(), 1e-9 * arma::abs(k.T).max());
}

// Reference: R pls::plsr(method = "oscorespls") on the gasoline spectra with
// one response, where the multi-response kernel is ordinary PLS1.
TEST(PLS2Kernel, OneResponseAgreesWithReference)
{
    const arma::mat X = centred(load("pls/gasoline_X.txt"));
    const arma::mat y = centred(load("pls/gasoline_y.txt"));
    KernelOut k;
    ASSERT_EQ(k.run(X, y, 10), VLT::Success);
    const arma::mat refT = load("pls/ref_scores.txt");
    EXPECT_TRUE(columnsClose(alignSigns(k.T, refT), refT, 1e-6));
    const arma::mat refW = load("pls/ref_weights.txt");
    EXPECT_TRUE(columnsClose(alignSigns(k.W, refW), refW, 1e-6));
    const arma::mat refP = load("pls/ref_loadings.txt");
    EXPECT_TRUE(columnsClose(alignSigns(k.P, refP), refP, 1e-6));
}

TEST(PLS2Vip, OneComponentAndMeanSquare)
{
    const OliveOil o;
    KernelOut k;
    const arma::mat X = centred(o.X), Y = centred(o.Y);
    ASSERT_EQ(k.run(X, Y, 4), VLT::Success);
    arma::mat vip;
    ASSERT_EQ(VLT::PLS2::vip(X, Y, k.T, k.W, vip), VLT::Success);
    ASSERT_EQ(vip.n_rows, 4u);
    ASSERT_EQ(vip.n_cols, 5u);
    // One component: sqrt(p) |w|.
    EXPECT_TRUE(arma::approx_equal(vip.row(0), std::sqrt(5.0) * arma::abs(k.W.col(0).t()), "absdiff", 1e-12));
    // Unit weight columns: the squared scores of each row average 1.
    for (arma::uword a = 0; a < 4; ++a)
        EXPECT_NEAR(arma::mean(arma::square(vip.row(a))), 1.0, 1e-12);
    // From the first response only.
    arma::mat Y2 = Y;
    Y2.cols(1, 5).randu();
    arma::mat vip2;
    ASSERT_EQ(VLT::PLS2::vip(X, Y2, k.T, k.W, vip2), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(vip, vip2, "absdiff", 0.0));
    EXPECT_EQ(VLT::PLS2::vip(X, Y.rows(0, 9), k.T, k.W, vip2), VLT::BadInput);
    EXPECT_TRUE(vip2.is_empty());
}

// A score column that is all zeros (a component that carries nothing) has no
// correlation with y: it adds nothing, so its model keeps the VIP of the one
// before, and the models after it stay finite. Worked by hand: y = 1..4 has
// r = 1 with t1 and r^2 = 4/20 with t3 = (1, -1, 1, -1).
TEST(PLS2Vip, AVanishingScoreColumnAddsNothing)
{
    const arma::mat X(4, 2, arma::fill::zeros);
    const arma::mat Y = arma::mat({1.0, 2.0, 3.0, 4.0}).t();
    const arma::mat T = arma::mat({{1.0, 0.0, 1.0}, {2.0, 0.0, -1.0}, {3.0, 0.0, 1.0}, {4.0, 0.0, -1.0}});
    const arma::mat W = arma::mat({{0.6, 1.0, 0.0}, {0.8, 0.0, 1.0}});
    arma::mat vip;
    ASSERT_EQ(VLT::PLS2::vip(X, Y, T, W, vip), VLT::Success);
    ASSERT_EQ(vip.n_rows, 3u);
    ASSERT_EQ(vip.n_cols, 2u);
    ASSERT_TRUE(vip.is_finite()) << vip;
    // Values near 1 after a few roundings in the correlations and running sums.
    const double tol = 16.0 * std::numeric_limits<double>::epsilon();
    EXPECT_NEAR(vip(0, 0), std::sqrt(2.0) * 0.6, tol);
    EXPECT_NEAR(vip(0, 1), std::sqrt(2.0) * 0.8, tol);
    EXPECT_EQ(vip(1, 0), vip(0, 0));
    EXPECT_EQ(vip(1, 1), vip(0, 1));
    // sqrt(2 (0.36 + 0 + 0) / 1.2) and sqrt(2 (0.64 + 0 + 0.2) / 1.2).
    EXPECT_NEAR(vip(2, 0), std::sqrt(0.6), tol);
    EXPECT_NEAR(vip(2, 1), std::sqrt(1.4), tol);

    // Vanishing first: its model has nothing to weigh by and is not finite;
    // the next one is.
    const arma::mat first = arma::join_rows(T.col(1), T.col(0));
    ASSERT_EQ(VLT::PLS2::vip(X, Y, first, W.cols(0, 1), vip), VLT::Success);
    EXPECT_FALSE(vip.row(0).is_finite());
    EXPECT_NEAR(vip(1, 0), std::sqrt(2.0), tol);
    EXPECT_NEAR(vip(1, 1), 0.0, tol);
}

TEST(PLS2TargetProjection, ProjectsOntoTheCoefficientDirection)
{
    const OliveOil o;
    KernelOut k;
    const arma::mat X = centred(o.X), Y = centred(o.Y);
    ASSERT_EQ(k.run(X, Y, 4), VLT::Success);
    arma::mat scores, bn, loadings, ratio;
    ASSERT_EQ(VLT::PLS2::tp(X, k.B.slice(1), scores, bn, loadings, ratio), VLT::Success);
    const arma::vec sv = arma::svd(k.B.slice(1));
    EXPECT_TRUE(arma::approx_equal(bn, k.B.slice(1) / sv(0), "reldiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(scores, X * bn, "reldiff", 1e-12));
    // The scores have the rank of B (2 of 6 columns here): the loadings are
    // not unique, and tp gives the least-norm ones, V_r S_r^-1 U_r' X from the
    // scores' two singular directions; the reconstruction is the projection of
    // X onto the scores' column space. Rounding: eps times the square of
    // s_1 / s_2 (about 30 here) relative, well inside 1e-10.
    arma::mat U, V;
    arma::vec s;
    ASSERT_TRUE(arma::svd(U, s, V, scores));
    ASSERT_LT(s(2), 1e-12 * s(0));
    ASSERT_GT(s(1), 1e-3 * s(0));
    const arma::mat Ur = U.head_cols(2), Vr = V.head_cols(2);
    const arma::mat leastNorm = Vr * arma::diagmat(1.0 / s.head(2)) * Ur.t() * X;
    EXPECT_LT(arma::abs(loadings.t() - leastNorm).max(), 1e-10 * arma::abs(leastNorm).max());
    const arma::mat proj = Ur * (Ur.t() * X);
    EXPECT_LT(arma::abs(scores * loadings.t() - proj).max(), 1e-10 * arma::abs(X).max());
    const arma::rowvec sr = arma::sum(arma::square(proj), 0) / arma::sum(arma::square(X - proj), 0);
    EXPECT_TRUE(arma::approx_equal(ratio, sr, "reldiff", 1e-8));
    // Scores of full column rank: the ridge moves the reconstruction by at
    // most e m s_1 |X| / (s_m (s_m^2 - e m)) with e = 1e-8 and |R| <= m.
    {
        const arma::mat B2 = k.B.slice(1).cols(0, 1);
        ASSERT_EQ(VLT::PLS2::tp(X, B2, scores, bn, loadings, ratio), VLT::Success);
        const arma::vec s2 = arma::svd(scores);
        const double e = 1e-8, m = 2.0;
        ASSERT_GT(s2(1) * s2(1), e * m);
        const double bound = e * m * s2(0) * arma::norm(X, 2) / (s2(1) * (s2(1) * s2(1) - e * m));
        const arma::mat full = scores * arma::solve(scores, X);
        EXPECT_LT(arma::abs(scores * loadings.t() - full).max(), bound + 1e-12 * arma::abs(X).max());
    }
    // One response: the Euclidean norm and X't / t't.
    ASSERT_EQ(VLT::PLS2::tp(X, k.B.slice(1).col(0), scores, bn, loadings, ratio), VLT::Success);
    EXPECT_NEAR(arma::norm(bn), 1.0, 1e-12);
    EXPECT_TRUE(arma::approx_equal(loadings, X.t() * scores / arma::dot(scores, scores), "reldiff", 1e-6));

    EXPECT_EQ(VLT::PLS2::tp(X, k.B.slice(1).rows(0, 3), scores, bn, loadings, ratio), VLT::BadInput);
    EXPECT_TRUE(scores.is_empty() && bn.is_empty() && loadings.is_empty() && ratio.is_empty());
}

// The loadings must not depend on what ran before: calls on the same data
// agree, on any thread and after others.
TEST(PLS2TargetProjection, SameDataGiveTheSameLoadingsOnEveryCall)
{
    const OliveOil o;
    KernelOut k;
    const arma::mat X = centred(o.X), Y = centred(o.Y);
    ASSERT_EQ(k.run(X, Y, 4), VLT::Success);
    struct Out
    {
        arma::mat scores, bn, loadings, ratio;
    };
    auto project = [&](Out& out) {
        return VLT::PLS2::tp(X, k.B.slice(1), out.scores, out.bn, out.loadings, out.ratio);
    };
    Out first, other, again, threaded;
    ASSERT_EQ(project(first), VLT::Success);
    ASSERT_EQ(VLT::PLS2::tp(X, k.B.slice(2), other.scores, other.bn, other.loadings, other.ratio), VLT::Success);
    ASSERT_EQ(project(again), VLT::Success);
    VLT::Result onThread = VLT::Failed;
    std::thread([&] { onThread = project(threaded); }).join();
    ASSERT_EQ(onThread, VLT::Success);
    for (const Out* r : {&again, &threaded}) {
        EXPECT_TRUE(arma::approx_equal(r->loadings, first.loadings, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(r->ratio, first.ratio, "absdiff", 0.0));
    }
}
