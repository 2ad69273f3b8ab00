#include "ClassDecisions.h"
#include "KrylovReference.h"
#include "PlsdaTestData.h"

#include "pls/PLSDADiscriminant.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

using namespace plsdatest;
using plstest::columnsClose;

namespace {

const auto kMean = VLT::CDataPretreat::Center_Mean;
const auto kNoScale = VLT::CDataPretreat::Scale_None;

// Two overlapping classes of unequal size in three score columns.
struct Scores
{
    arma::mat S;
    arma::vec y;
    Scores()
    {
        const arma::uword n1 = 9, n2 = 14;
        S.set_size(n1 + n2, 3);
        y.set_size(n1 + n2);
        for (arma::uword i = 0; i < n1 + n2; ++i) {
            const double t = static_cast<double>(i);
            const bool first = i < n1;
            S(i, 0) = std::sin(1.3 * t) + (first ? 1.0 : -0.5);
            S(i, 1) = std::cos(0.7 * t) + 0.3 * std::sin(2.1 * t) + (first ? 0.4 : 0.0);
            S(i, 2) = std::sin(0.37 * t + 1.0) * 0.8 + 0.2 * S(i, 0);
            y(i) = first ? 1.0 : -1.0;
        }
    }
};

// Two separated classes of n samples (labels alternating) in p variables.
void twoClasses(arma::uword n, arma::uword p, arma::mat& X, arma::mat& y)
{
    arma::arma_rng::set_seed(5);
    X = arma::randn(n, p);
    y.set_size(n, 1);
    for (arma::uword i = 0; i < n; ++i) {
        y(i) = i % 2 == 0 ? -1.0 : 1.0;
        X.row(i).head(3) += 1.5 * y(i);
    }
}

} // namespace

// With class-size targets the direction is Fisher's, Sw^-1 (m1 - m2), up to a
// positive factor; with unit targets the direction stays and only the
// threshold moves.
TEST(PLSDADiscriminant, LdaGivesFishersDirection)
{
    const Scores s;
    const arma::uvec c1 = arma::find(s.y > 0), c2 = arma::find(s.y < 0);
    const arma::rowvec m1 = arma::mean(s.S.rows(c1), 0), m2 = arma::mean(s.S.rows(c2), 0);
    arma::mat D1 = s.S.rows(c1), D2 = s.S.rows(c2);
    D1.each_row() -= m1;
    D2.each_row() -= m2;
    const arma::vec fisher = arma::solve(D1.t() * D1 + D2.t() * D2, (m1 - m2).t());

    arma::mat dw, du;
    VLT::PLS1::lda(s.S, s.y, 1, dw);
    VLT::PLS1::lda(s.S, s.y, 0, du);
    ASSERT_EQ(dw.n_rows, 4u);
    for (const arma::mat* d : {&dw, &du}) {
        const arma::vec dir = d->head_rows(3);
        EXPECT_GT(arma::dot(dir, fisher), 0.0);
        EXPECT_TRUE(arma::approx_equal(arma::normalise(dir), arma::normalise(fisher), "absdiff", 1e-10));
    }
    // The targets n/n1 and -n/n2 sum to zero, so the weighted discriminant is
    // zero at the overall mean: n1 f(m1) + n2 f(m2) = 0.
    const double f1 = arma::as_scalar(m1 * dw.head_rows(3)) + dw(3), f2 = arma::as_scalar(m2 * dw.head_rows(3)) + dw(3);
    EXPECT_NEAR(9.0 * f1 + 14.0 * f2, 0.0, 1e-6);
    EXPECT_GT(f1, 0.0);
    EXPECT_LT(f2, 0.0);

    // Only the sign of a label counts, and the row order does not.
    arma::mat dl, dp;
    VLT::PLS1::lda(s.S, s.y % (2.0 + s.y), 1, dl);      // +3 / -1
    EXPECT_TRUE(arma::approx_equal(dl, dw, "reldiff", 1e-10));
    const arma::uvec rev = arma::regspace<arma::uvec>(s.y.n_elem - 1, 0);
    VLT::PLS1::lda(s.S.rows(rev), s.y.elem(rev), 1, dp);
    EXPECT_TRUE(arma::approx_equal(dp, dw, "reldiff", 1e-10));

    // Equal class sizes: weights 2 and 2, twice the unit-target result.
    const arma::uvec eq = arma::regspace<arma::uvec>(0, 17);
    arma::mat de, dn;
    VLT::PLS1::lda(s.S.rows(eq), s.y.elem(eq), 1, de);
    VLT::PLS1::lda(s.S.rows(eq), s.y.elem(eq), 0, dn);
    EXPECT_TRUE(arma::approx_equal(de, 2.0 * dn, "reldiff", 1e-10));

    // One class only: every sample is fitted to f = 1.
    arma::mat d1;
    VLT::PLS1::lda(s.S.rows(c1), s.y.elem(c1), 1, d1);
    EXPECT_TRUE(arma::approx_equal(arma::join_rows(s.S.rows(c1), arma::ones(c1.n_elem)) * d1,
                                   arma::ones(c1.n_elem), "absdiff", 1e-10));
    // A zero label belongs to no class.
    arma::vec y0 = s.y;
    y0(3) = 0.0;
    arma::mat dz;
    EXPECT_THROW(VLT::PLS1::lda(s.S, y0, 1, dz), std::logic_error);
}

// Reference: R pls::plsr on each calibration part (position i in fold
// i mod 5) and the least-squares discriminant with unit targets.
TEST(PLSDADiscriminant, CurveAgreesWithReference)
{
    const Mayonnaise d;
    VLT::PLS1::PLS1_LDA_CV r;
    r.cvReserved = arma::ones(2, 2);
    ASSERT_EQ(VLT::PLS1::plsldacv(d.X, d.y, r, 6, 5, VLT::CV_Y_Original, 0, kMean, kNoScale,
                                  VLT::PLS1::PLS_NIPALS), VLT::Success);
    const arma::mat ref = load("ref_ldacv_pred.txt");
    EXPECT_TRUE(columnsClose(r.YPredictedCV, ref, 1e-8));
    // The counts below are the reference's where no prediction comes that near the cut.
    ASSERT_TRUE(decisions::clearOfTheCut(ref, 0.0, 1e-8 * arma::abs(ref).max()));
    arma::vec err(6);
    for (arma::uword j = 0; j < 6; ++j) {
        err(j) = countRates(ref.col(j), d.y, 0.0).error;
        EXPECT_NEAR(r.errorCV(j), err(j), 1e-12) << j;
    }
    const arma::uword best = err.index_min();
    EXPECT_EQ(r.optLV(0), best + 1);
    EXPECT_EQ(r.errorCV_min(0), r.errorCV(best));
    const Counts c = countRates(ref.col(best), d.y, 0.0);
    EXPECT_NEAR(r.sensitivityCV(0), c.sensitivity, 1e-6);
    EXPECT_NEAR(r.specificityCV(0), c.specificity, 1e-6);
    EXPECT_GE(r.AUCCV(0), 0.5);
    EXPECT_TRUE(arma::approx_equal(r.yreal, d.y, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.cvReserved, arma::ones(2, 2), "absdiff", 0.0));
}

TEST(PLSDADiscriminant, CurveOrdersSamplesAndKeepsInputOrder)
{
    arma::mat X, y;
    twoClasses(12, 8, X, y);
    // Samples sorted by label: sorting changes nothing.
    const arma::uvec sorted = arma::stable_sort_index(y.col(0));
    const arma::mat Xs = X.rows(sorted), ys = y.rows(sorted);
    VLT::PLS1::PLS1_LDA_CV plain, again;
    ASSERT_EQ(VLT::PLS1::plsldacv(Xs, ys, plain, 3, 3, VLT::CV_Y_Original, 1, kMean, kNoScale,
                                  VLT::PLS1::PLS_NIPALS), VLT::Success);
    // The same samples interleaved by class: the sort restores the order above
    // and the outputs come back in the interleaved input order.
    arma::uvec inter(12);
    for (arma::uword i = 0; i < 6; ++i) { inter(2 * i) = i; inter(2 * i + 1) = 6 + i; }
    VLT::PLS1::PLS1_LDA_CV r;
    ASSERT_EQ(VLT::PLS1::plsldacv(Xs.rows(inter), ys.rows(inter), r, 3, 3, VLT::CV_Y_Sorted, 1, kMean, kNoScale,
                                  VLT::PLS1::PLS_NIPALS), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(r.YPredictedCV, plain.YPredictedCV.rows(inter), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.errorCV, plain.errorCV, "absdiff", 0.0));
    ASSERT_EQ(VLT::PLS1::plsldacv(Xs.rows(inter), ys.rows(inter), again, 3, 3, VLT::CV_Y_Sorted, 1, kMean,
                                  kNoScale, VLT::PLS1::PLS_NIPALS), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(again.YPredictedCV, r.YPredictedCV, "absdiff", 0.0));
    // A random order still gives one output per sample and component count.
    VLT::PLS1::PLS1_LDA_CV rnd;
    ASSERT_EQ(VLT::PLS1::plsldacv(Xs, ys, rnd, 3, 3, VLT::CV_Y_Random, 1, kMean, kNoScale,
                                  VLT::PLS1::PLS_NIPALS), VLT::Success);
    EXPECT_EQ(arma::size(rnd.YPredictedCV), arma::size(12, 3));
}

// Component counts: the smallest calibration part less one, p - 1 and ncomp.
TEST(PLSDADiscriminant, CurveSizesAndRejections)
{
    arma::mat X, y;
    twoClasses(10, 20, X, y);
    struct Case { const char* name; arma::mat X, y; int ncomp, K; VLT::CV_Y_Order order; VLT::Result res; arma::uword A; };
    const Case cases[] = {
        {"10 samples in 3 folds", X, y, 8, 3, VLT::CV_Y_Original, VLT::Success, 5},
        {"leave one out", X, y, 20, 10, VLT::CV_Y_Sorted, VLT::Success, 8},
        {"two variables", X.cols(0, 1), y, 5, 5, VLT::CV_Y_Original, VLT::Success, 1},
        {"ncomp", X, y, 2, 5, VLT::CV_Y_Original, VLT::Success, 2},
        {"one fold", X, y, 2, 1, VLT::CV_Y_Original, VLT::BadInput, 0},
        {"more folds than samples", X, y, 2, 11, VLT::CV_Y_Original, VLT::BadInput, 0},
        {"unknown order", X, y, 2, 5, static_cast<VLT::CV_Y_Order>(5), VLT::BadInput, 0},
        {"no component asked", X, y, 0, 5, VLT::CV_Y_Original, VLT::BadInput, 0},
        {"no component possible", X.rows(0, 2), y.rows(0, 2), 2, 2, VLT::CV_Y_Original, VLT::BadInput, 0},
        {"y two columns", X, arma::join_rows(y, y), 2, 5, VLT::CV_Y_Original, VLT::BadInput, 0},
        {"one variable", X.col(0), y, 2, 5, VLT::CV_Y_Original, VLT::BadInput, 0},
    };
    for (const Case& c : cases) {
        VLT::PLS1::PLS1_LDA_CV r;
        r.errorCV = arma::ones(1, 1);
        EXPECT_EQ(VLT::PLS1::plsldacv(c.X, c.y, r, c.ncomp, c.K, c.order, 1, kMean, kNoScale,
                                      VLT::PLS1::PLS_NIPALS), c.res) << c.name;
        EXPECT_EQ(r.errorCV.n_elem, c.A) << c.name;
        if (c.res == VLT::Success) {
            EXPECT_EQ(arma::size(r.YPredictedCV), arma::size(c.X.n_rows, c.A)) << c.name;
            EXPECT_GE(r.optLV(0), 1u);
            EXPECT_LE(r.optLV(0), c.A);
        }
    }
}

// Sizes follow the truncated calibration size; the error is a fraction of
// the pooled test outputs. Splits are random, so only sizes and counts are
// checked.
TEST(PLSDADiscriminant, MonteCarloSizesAndRejections)
{
    arma::mat X, y;
    twoClasses(100, 30, X, y);
    const arma::uvec first10 = arma::regspace<arma::uvec>(0, 9), first20 = arma::regspace<arma::uvec>(0, 19);
    const double nan = std::nan("");
    struct Case { const char* name; arma::mat X, y; int ncomp, N; double ratio; VLT::Result res; arma::uword A; double pooled; };
    const Case cases[] = {
        {"20 samples, 0.8", X.rows(first20), y.rows(first20), 20, 5, 0.8, VLT::Success, 15, 5 * 4},
        {"0.29 of 100 is 28", X, y, 40, 3, 0.29, VLT::Success, 27, 3 * 72},
        {"clipped to the calibration size", X.rows(first10), y.rows(first10), 20, 3, 0.85, VLT::Success, 7, 3 * 2},
        {"ncomp", X, y, 4, 2, 0.5, VLT::Success, 4, 2 * 50},
        {"ratio 0", X, y, 4, 2, 0.0, VLT::BadInput, 0, 0},
        {"ratio 1", X, y, 4, 2, 1.0, VLT::BadInput, 0, 0},
        {"ratio not a number", X, y, 4, 2, nan, VLT::BadInput, 0, 0},
        {"no run", X, y, 4, 0, 0.5, VLT::BadInput, 0, 0},
        {"no component", X, y, 0, 2, 0.5, VLT::BadInput, 0, 0},
        {"one calibration sample", X.rows(first10), y.rows(first10), 2, 2, 0.15, VLT::BadInput, 0, 0},
        {"y rows", X, y.rows(first10), 2, 2, 0.5, VLT::BadInput, 0, 0},
    };
    for (const Case& c : cases) {
        VLT::PLS1::PLS1_LDA_MCCV r;
        r.errorMCCV = arma::ones(1, 1);
        EXPECT_EQ(VLT::PLS1::plsldamccv(c.X, c.y, r, c.ncomp, c.N, c.ratio, 1, kMean, kNoScale,
                                        VLT::PLS1::PLS_NIPALS), c.res) << c.name;
        EXPECT_EQ(r.errorMCCV.n_elem, c.A) << c.name;
        if (c.res != VLT::Success)
            continue;
        const arma::vec counts = r.errorMCCV * c.pooled;
        EXPECT_TRUE(arma::approx_equal(counts, arma::round(counts), "absdiff", 1e-4)) << c.name;
        EXPECT_EQ(r.errorMCCV_min(0), r.errorMCCV(r.optLV(0) - 1)) << c.name;
        EXPECT_EQ(r.errorMCCV_min(0), r.errorMCCV.min()) << c.name;
        EXPECT_EQ(r.N(0), static_cast<unsigned int>(c.N));
        EXPECT_EQ(r.ratio(0), c.ratio);
    }
}

// The splits are those the clock's seed draws from the C generator (a run
// that straddles a second is run again); every split is refitted plainly,
// its scores from least squares in the Krylov space of its calibration rows
// (the span of the PLS scores, where the discriminant's decisions do not
// depend on the basis) and its discriminant by least squares, and the
// pooled error rates are those of the refits' test decisions. Unequal
// classes, with unit and class-size targets, centred and autoscaled.
TEST(PLSDADiscriminant, MonteCarloErrorsAreThoseOfRefitsOfTheDrawnSplits)
{
    arma::arma_rng::set_seed(43);
    const arma::uword n = 60, p = 8, A = 4, N = 30;
    const double ratio = 0.75;
    const arma::mat X = arma::randn(n, p);
    const arma::vec noise = arma::randn(n);
    const arma::vec labels = arma::sign(X * arma::linspace(1.0, -0.5, p) + 1.5 * noise + 0.4);
    const arma::uword nc = 45, nv = n - nc;   // 60 * 0.75
    for (const int weighting : {0, 1}) {
        for (const auto scale : {kNoScale, VLT::CDataPretreat::Scale_Std}) {
            SCOPED_TRACE(std::string(weighting ? "class-size targets" : "unit targets")
                         + (scale == kNoScale ? "" : ", autoscaled"));
            VLT::PLS1::PLS1_LDA_MCCV r;
            std::time_t seed = 0;
            for (int attempt = 0; attempt < 10; ++attempt) {
                seed = std::time(nullptr);
                ASSERT_EQ(VLT::PLS1::plsldamccv(X, arma::mat(labels), r, static_cast<int>(A), static_cast<int>(N), ratio,
                                                weighting, kMean, scale, VLT::PLS1::PLS_NIPALS),
                          VLT::Success);
                if (std::time(nullptr) == seed)
                    break;
            }
            std::srand(static_cast<unsigned int>(seed));
            arma::vec wrong(A, arma::fill::zeros), unsure(A, arma::fill::zeros);
            for (arma::uword t = 0; t < N; ++t) {
                arma::vec u(n);
                for (arma::uword i = 0; i < n; ++i)
                    u(i) = static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1.0);
                const arma::uvec perm = arma::stable_sort_index(u);
                const arma::uvec cal = perm.head(nc), test = perm.tail(nv);
                const plstest::Pretreatment pre(X.rows(cal), true, scale != kNoScale);
                const arma::mat Xc = pre.apply(X.rows(cal)), Xt = pre.apply(X.rows(test));
                const arma::vec yc = labels.elem(cal), truth = labels.elem(test);
                const arma::mat V = plstest::krylovBasis(Xc, yc, A);
                const arma::uvec first = arma::find(yc > 0.0), second = arma::find(yc < 0.0);
                arma::vec targets(nc, arma::fill::ones);
                if (weighting) {
                    const float fn = static_cast<float>(nc);
                    targets.head(first.n_elem).fill(static_cast<double>(fn / static_cast<float>(first.n_elem)));
                    targets.tail(second.n_elem).fill(static_cast<double>(fn / static_cast<float>(second.n_elem)));
                }
                for (arma::uword a = 1; a <= A; ++a) {
                    const arma::mat S = arma::join_rows(Xc * V.head_cols(a), arma::ones(nc, 1));
                    const arma::mat Z = arma::join_cols(S.rows(first), arma::mat(-S.rows(second)));
                    const arma::vec d = arma::solve(Z, targets);
                    const arma::vec f = arma::join_rows(Xt * V.head_cols(a), arma::ones(nv, 1)) * d;
                    // A decision within the rounding of either route of zero
                    // may fall either way.
                    const double margin = 1e-9 * arma::abs(f).max();
                    wrong(a - 1) += arma::accu(arma::sign(f) != truth);
                    unsure(a - 1) += arma::accu(arma::abs(f) <= margin);
                }
            }
            ASSERT_EQ(r.errorMCCV.n_elem, A);
            const float total = static_cast<float>(N * nv);
            for (arma::uword a = 0; a < A; ++a)
                EXPECT_NEAR(r.errorMCCV(a) * total, wrong(a), unsure(a) + 1e-3) << a + 1 << " components";
            if (arma::accu(unsure) == 0) {
                arma::vec rates(A);
                for (arma::uword a = 0; a < A; ++a)
                    rates(a) = static_cast<double>(static_cast<float>(wrong(a)) / total);
                EXPECT_TRUE(arma::approx_equal(r.errorMCCV, rates, "absdiff", 0.0));
                EXPECT_EQ(r.optLV(0), rates.index_min() + 1);
                EXPECT_EQ(r.errorMCCV_min(0), rates.min());
            }
        }
    }
}
