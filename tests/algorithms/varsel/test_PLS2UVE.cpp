#include "Pls2VarselData.h"
#include "VarselTestData.h"
#include "core/SeedSource.h"
#include "varsel/PLS2MCUVE.h"
#include "varsel/PLS2UVE.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace VLT::PLS2;
namespace CP = VLT::CDataPretreat;
using pls2varsel::close;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;
const double kEps = 2.220446049250313e-16;

arma::rowvec ones(arma::uword n) { return arma::rowvec(n, arma::fill::ones); }

arma::Col<unsigned int> contiguous(arma::uword n, unsigned int K)
{
    arma::Col<unsigned int> c(n);
    for (arma::uword i = 0; i < n; ++i)
        c(i) = static_cast<unsigned int>(i % K);
    return c;
}

// Real-variable columns of slice a of a cube.
arma::mat real(const arma::cube& c, arma::uword a, arma::uword p) { return c.slice(a).head_cols(p); }

} // namespace

TEST(PLS2UVE, FoldStatisticsMatchPerFoldFits)
{
    const pls2varsel::D1 d;
    const arma::uword p = d.X.n_cols, m = 2;
    const arma::mat eMean = pls2varsel::load("uve_pls_mean.txt"), eSd = pls2varsel::load("uve_pls_sd.txt"),
                    eT = pls2varsel::load("uve_pls_t.txt");
    VLT::detail::FixedSeeds seeds(62);
    PLS2_UVE r;
    ASSERT_EQ(plsuve(d.X, d.Y, 3, 2.0, d.xWeights, d.yWeights, r, 4, VLT::CV_Custom, VLT::CV_Y_Original, 5, 0,
                     d.cvIndex, CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::Success);
    ASSERT_EQ(r.A, 4);
    ASSERT_EQ(arma::size(r.t_values_all), arma::size(m, p + 3, 4));
    ASSERT_EQ(arma::size(r.t_values_all_max), arma::size(1, p + 3, 4));
    for (arma::uword a = 0; a < 4; ++a) {
        SCOPED_TRACE(a + 1);
        // The noise (1e-10) moves the real coefficients far below the tolerance.
        EXPECT_TRUE(close(real(r.mean_b_all, a, p), eMean.rows(m * a, m * a + m - 1), 1e-7));
        EXPECT_TRUE(close(real(r.std_b_all, a, p), eSd.rows(m * a, m * a + m - 1), 1e-7));
        EXPECT_TRUE(close(real(r.t_values_all, a, p), eT.rows(m * a, m * a + m - 1), 1e-6));
        const arma::uvec expected = arma::find(arma::abs(eT.row(m * a)) > 2.0);
        EXPECT_TRUE(arma::all(arma::conv_to<arma::uvec>::from(r.var_retain_all(a)) == expected));
        for (arma::uword j = 0; j < p + 3; ++j) {
            const arma::vec t = r.t_values_all.slice(a).col(j);
            EXPECT_EQ(r.t_values_all_max(0, j, a), t(arma::abs(t).index_max()));
        }
    }
    EXPECT_TRUE(arma::approx_equal(r.t_values, r.t_values_all.slice(3), "absdiff", 0.0));
    EXPECT_EQ(r.kFold, 5);
    EXPECT_EQ(r.crit, 2.0);
    EXPECT_EQ(r.cvIndex.n_elem, d.X.n_rows);

    // |t| equal to the cut-off is not retained; a negative cut-off keeps every
    // real variable and never a noise column. The same seed draws the same noise.
    const arma::uword j = r.var_retain.n_elem > 0 ? r.var_retain(0) : 0;
    const double cutoff = std::abs(r.t_values(0, j));
    {
        VLT::detail::FixedSeeds again(62);
        PLS2_UVE e;
        ASSERT_EQ(plsuve(d.X, d.Y, 3, cutoff, d.xWeights, d.yWeights, e, 4, VLT::CV_Custom, VLT::CV_Y_Original, 5,
                         0, d.cvIndex, CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
                  VLT::Success);
        EXPECT_TRUE(arma::all(e.var_retain != j));
    }
    PLS2_UVE all;
    ASSERT_EQ(plsuve(d.X, d.Y, 3, -1.0, d.xWeights, d.yWeights, all, 4, VLT::CV_Custom, VLT::CV_Y_Original, 5, 0,
                     d.cvIndex, CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::Success);
    EXPECT_TRUE(arma::all(all.var_retain == arma::regspace<arma::Col<arma::uword>>(0, p - 1)));
}

TEST(PLS2UVE, DiscriminantAndOrthogonalKindsMatchPerFoldFits)
{
    const pls2varsel::D1 d;
    const arma::uword p = d.X.n_cols;
    VLT::detail::FixedSeeds seeds(5);
    // Labels 1.9, 2.2 and 3.7 are classes 1, 2 and 3; X is not weighted.
    PLS2_LDA_UVE da;
    da.weight = 9;
    ASSERT_EQ(plsldauve(d.X, d.classes, 2, 1.0, d.xWeights, ones(1), 1, da, 3, VLT::CV_Custom, VLT::CV_Y_Original, 5,
                        0, d.cvIndex, CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::Success);
    const arma::mat eDA = pls2varsel::load("uve_plsda_t.txt");
    ASSERT_EQ(arma::size(da.t_values_all), arma::size(3, p + 2, 3));
    for (arma::uword a = 0; a < 3; ++a)
        EXPECT_TRUE(close(real(da.t_values_all, a, p), eDA.rows(3 * a, 3 * a + 2), 1e-6)) << a;
    EXPECT_EQ(da.weight, 0);

    OPLS2_UVE o;
    const arma::rowvec yw = d.yWeights.head(1);
    ASSERT_EQ(oplsuve(d.X, d.Y.col(0), 2, 2.0, d.xWeights, yw, o, 2, VLT::CV_Custom, VLT::CV_Y_Original, 5, 0,
                      d.cvIndex, CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::Success);
    EXPECT_EQ(o.A, 2);
    ASSERT_EQ(arma::size(o.t_values), arma::size(1, p + 2));
    EXPECT_TRUE(close(o.mean_b.head_cols(p), pls2varsel::load("uve_opls_mean.txt"), 1e-7));
    EXPECT_TRUE(close(o.t_values.head_cols(p), pls2varsel::load("uve_opls_t.txt"), 1e-6));
    EXPECT_TRUE(o.t_values_all.is_empty());
    EXPECT_EQ(o.var_retain_all.n_elem, 0u);
    EXPECT_TRUE(arma::all(o.var_retain < p));

    OPLS2_LDA_UVE od;
    ASSERT_EQ(oplsldauve(d.X, d.Y.col(0), 2, 2.0, d.xWeights, yw, 3, od, 2, VLT::CV_Custom, VLT::CV_Y_Original, 5,
                         0, d.cvIndex, CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::Success);
    EXPECT_TRUE(close(od.t_values.head_cols(p), pls2varsel::load("uve_opls_t.txt"), 1e-6));
}

TEST(PLS2UVE, InputsThatDoNotFit)
{
    arma::arma_rng::set_seed(3);
    const arma::uword n = 10;
    const arma::mat X = arma::randn(n, 5);
    const arma::mat y = X.col(0) + 0.1 * arma::randn(n, 1);
    const arma::mat labels = arma::conv_to<arma::mat>::from(contiguous(n, 2)) + 1.0;   // classes 1 and 2
    const arma::Col<unsigned int> folds = contiguous(n, 5);

    struct Case
    {
        std::string name;
        arma::mat X, Y;
        int pZ, nMaxPC, nFold;
        arma::Col<unsigned int> cvIndex;
        arma::rowvec xWeights;
        bool regressionOnly = false, discriminantOnly = false, multiOnly = false;
    };
    const arma::mat halves = arma::join_cols(arma::mat(n / 2, 1, arma::fill::value(-0.5)),
                                             arma::mat(n / 2, 1, arma::fill::value(0.5)));
    const std::vector<Case> cases = {
        {"one variable", X.col(0), y, 3, 2, 5, folds, ones(1)},
        {"nFold 0", X, y, 3, 2, 0, folds, ones(5)},
        {"nFold n + 1", X, y, 3, 2, int(n) + 1, folds, ones(5)},
        {"no noise", X, y, 0, 2, 5, folds, ones(5)},
        {"nMaxPC 0", X, y, 3, 0, 5, folds, ones(5)},
        {"one fold value", X, y, 3, 2, 5, arma::Col<unsigned int>(n, arma::fill::value(4u)), ones(5)},
        {"labels short", X, y, 3, 2, 5, folds.head(n - 1), ones(5)},
        // A = n - 1 and every training set holds n - 1 samples.
        {"leave-one-out at A = n - 1", X, y, 6, 20, int(n), contiguous(n, n), ones(5)},
        {"weights short", X, y, 3, 2, 5, folds, ones(4), true},
        {"two columns", X, arma::join_rows(y, y), 3, 2, 5, folds, ones(5), false, false, true},
        {"labels -0.5 and 0.5: one class", X, halves, 3, 2, 5, folds, ones(5), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const arma::mat yDA = c.Y.n_cols == 1 && !c.discriminantOnly ? labels.head_rows(c.X.n_rows) : c.Y;
        if (!c.discriminantOnly && !c.multiOnly) {
            PLS2_UVE kept;
            kept.A = 77;
            const arma::rowvec yw = ones(c.Y.n_cols);
            EXPECT_EQ(plsuve(c.X, c.Y, c.pZ, 2.0, c.xWeights, yw, kept, c.nMaxPC, VLT::CV_Custom, VLT::CV_Y_Original,
                             c.nFold, 0, c.cvIndex, CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet, nullptr,
                             nullptr),
                      VLT::BadInput);
            EXPECT_EQ(kept.A, 77);
        }
        if (!c.regressionOnly) {
            PLS2_LDA_UVE r;
            r.A = 77;
            EXPECT_EQ(plsldauve(c.X, yDA, c.pZ, 2.0, c.xWeights, ones(1), 0, r, c.nMaxPC, VLT::CV_Custom,
                                VLT::CV_Y_Original, c.nFold, 0, c.cvIndex, CP::Center_Mean, CP::Scale_None,
                                PLS_NIPALS, kQuiet, nullptr, nullptr),
                      VLT::BadInput);
            EXPECT_EQ(r.A, 0);
        }
        if (!c.discriminantOnly) {
            OPLS2_UVE o;
            o.A = 77;
            EXPECT_EQ(oplsuve(c.X, c.Y, c.pZ, 2.0, c.xWeights, ones(1), o, c.nMaxPC, VLT::CV_Custom,
                              VLT::CV_Y_Original, c.nFold, 0, c.cvIndex, CP::Center_Mean, CP::Scale_None, PLS_NIPALS,
                              kQuiet, nullptr, nullptr),
                      VLT::BadInput);
            EXPECT_EQ(o.A, 0);
            OPLS2_LDA_UVE od;
            od.A = 77;
            EXPECT_EQ(oplsldauve(c.X, c.Y, c.pZ, 2.0, c.xWeights, ones(1), 0, od, c.nMaxPC, VLT::CV_Custom,
                                 VLT::CV_Y_Original, c.nFold, 0, c.cvIndex, CP::Center_Mean, CP::Scale_None,
                                 PLS_NIPALS, kQuiet, nullptr, nullptr),
                      VLT::BadInput);
            EXPECT_EQ(od.A, 0);
        }
    }

    // Stopped before the call: every step skipped.
    VLT_VeltraneDLL_Control_Data stop;
    stop.stop = true;
    PLS2_UVE kept;
    kept.A = 77;
    EXPECT_EQ(plsuve(X, y, 3, 2.0, ones(5), ones(1), kept, 2, VLT::CV_Custom, VLT::CV_Y_Original, 5, 0, folds,
                     CP::Center_Mean, CP::Scale_None, PLS_NIPALS, stop, nullptr, nullptr),
              VLT::Stopped);
    EXPECT_EQ(kept.A, 77);
    OPLS2_UVE o;
    o.A = 77;
    EXPECT_EQ(oplsuve(X, y, 3, 2.0, ones(5), ones(1), o, 2, VLT::CV_Custom, VLT::CV_Y_Original, 5, 0, folds,
                      CP::Center_Mean, CP::Scale_None, PLS_NIPALS, stop, nullptr, nullptr),
              VLT::Stopped);
    EXPECT_EQ(o.A, 0);
}

TEST(PLS2UVE, LabelsBeyondTheFoldCountAndProgress)
{
    // Six distinct labels with nFold 3: every label is a fold of its own.
    arma::arma_rng::set_seed(8);
    const arma::mat X = arma::randn(18, 6);
    const arma::mat y = X.col(1) + 0.1 * arma::randn(18, 1);
    varseltest::StopAt watch;
    watch.at = 1000;
    PLS2_UVE r;
    ASSERT_EQ(plsuve(X, y, 2, 2.0, ones(6), ones(1), r, 3, VLT::CV_Custom, VLT::CV_Y_Original, 3, 0,
                     contiguous(18, 6), CP::Center_Mean, CP::Scale_None, PLS_NIPALS, watch.control,
                     &varseltest::StopAt::callback, &watch),
              VLT::Success);
    // One report per step, six steps.
    EXPECT_EQ(watch.count.load(), 6);
    // The sd over six slices is that of six fold models, not of three.
    EXPECT_TRUE(arma::all(arma::vectorise(r.std_b_all) > 0.0));
}

TEST(PLS2MCUVE, OneRunGivesCoefficientOverEpsilon)
{
    // y exactly linear in three variables: every 4-sample draw (9 x 0.5) fits
    // it with 3 components, whatever samples it holds.
    arma::arma_rng::set_seed(9);
    const arma::mat X = arma::randn(9, 3);
    const arma::vec b = {1.5, -2.0, 0.25};
    const arma::mat y = X * b + 4.0;
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        arma::rowvec mean, sd, t;
        arma::Mat<arma::uword> A;
        if (kind == 0) {
            PLS2_MCUVE r;
            ASSERT_EQ(plsmcuve(X, y, 2, 10, 1, 0.5, r, ones(3), ones(1), CP::Center_Mean, CP::Scale_None, PLS_NIPALS,
                               kQuiet, nullptr, nullptr),
                      VLT::Success);
            mean = r.MEAN, sd = r.SD, t = r.t_values, A = r.A;
            EXPECT_EQ(r.N(0, 0), 1u);
            EXPECT_EQ(r.ratio(0, 0), 0.5);
        } else {
            PLS2_LDA_MCUVE r;
            ASSERT_EQ(plsldamcuve(X, y, 2, 10, 1, 0.5, r, ones(3), ones(1), 4, CP::Center_Mean, CP::Scale_None,
                                  PLS_NIPALS, kQuiet, nullptr, nullptr),
                      VLT::Success);
            mean = r.MEAN, sd = r.SD, t = r.t_values, A = r.A;
            EXPECT_EQ(r.weight, 0);
        }
        EXPECT_EQ(A(0, 0), 4u);   // min(n - 1, p + 2 - 1, 10)
        ASSERT_EQ(t.n_elem, 5u);
        EXPECT_TRUE(arma::all(sd == 0.0));
        EXPECT_TRUE(close(mean.head(3), b.t(), 1e-6));
        EXPECT_TRUE(arma::approx_equal(t, mean / kEps, "reldiff", 1e-15));
    }
}

TEST(PLS2MCUVE, RankingIsStableAndThreadCountDoesNotMatter)
{
    arma::arma_rng::set_seed(12);
    arma::mat X = arma::randn(30, 6);
    X.col(1) = X.col(0);   // equal ratings for columns 0 and 1
    const arma::mat y = X.col(0) - X.col(3) + 0.2 * arma::randn(30, 1);
    auto run = [&](unsigned short threads, auto& r, auto call) {
        varseltest::ThreadCap cap(threads);
        VLT::detail::FixedSeeds seeds(17);
        return call(r);
    };
    auto pls = [&](PLS2_MCUVE& r) {
        return plsmcuve(X, y, 4, 3, 40, 0.7, r, ones(6), ones(1), CP::Center_Mean, CP::Scale_Std, PLS_SIMPLS, kQuiet,
                        nullptr, nullptr);
    };
    auto opls = [&](OPLS2_MCUVE& r) {
        return oplsmcuve(X, y, 4, 2, 40, 0.7, r, ones(6), ones(1), CP::Center_Mean, CP::Scale_Std, PLS_NIPALS,
                         kQuiet, nullptr, nullptr);
    };
    PLS2_MCUVE one, eight;
    ASSERT_EQ(run(1, one, pls), VLT::Success);
    ASSERT_EQ(run(8, eight, pls), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(one.t_values, eight.t_values, "absdiff", 0.0));
    EXPECT_TRUE(arma::all(arma::vectorise(one.SortedVariable == eight.SortedVariable)));
    EXPECT_EQ(one.PLS_Algorithm, PLS_SIMPLS);
    OPLS2_MCUVE o1, o8;
    ASSERT_EQ(run(1, o1, opls), VLT::Success);
    ASSERT_EQ(run(8, o8, opls), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(o1.t_values, o8.t_values, "absdiff", 0.0));
    EXPECT_EQ(o1.A(0, 0), 2u);

    // A permutation of all ten columns by falling |t|, ties in ascending order.
    const arma::Row<arma::uword> s = one.SortedVariable;
    ASSERT_EQ(s.n_elem, 10u);
    EXPECT_TRUE(arma::all(arma::sort(s) == arma::regspace<arma::Row<arma::uword>>(0, 9)));
    const arma::rowvec at = arma::abs(one.t_values);
    for (arma::uword k = 1; k < s.n_elem; ++k) {
        EXPECT_GE(at(s(k - 1)), at(s(k)));
        if (at(s(k - 1)) == at(s(k))) {
            EXPECT_LT(s(k - 1), s(k));
        }
    }
    if (at(0) == at(1)) {
        const arma::uvec pos0 = arma::find(s == 0), pos1 = arma::find(s == 1);
        EXPECT_LT(pos0(0), pos1(0));
    }

    // No noise: p columns.
    PLS2_MCUVE plain;
    ASSERT_EQ(plsmcuve(X, y, 0, 3, 10, 0.7, plain, ones(6), ones(1), CP::Center_Mean, CP::Scale_None, PLS_NIPALS,
                       kQuiet, nullptr, nullptr),
              VLT::Success);
    EXPECT_EQ(plain.SortedVariable.n_elem, 6u);
    EXPECT_EQ(plain.MEAN.n_elem, 6u);
}

namespace {

// Least-squares coefficients of yc on Xc within the Krylov space
// K_A(Xc'Xc, Xc'yc), which is what PLS with A components fits (with fewer
// where the space stops growing: X or X'y spent). Its basis by Lanczos with
// full reorthogonalisation; a new direction within the rounding of the
// products that made it, (n + p) eps |Xc|^2, ends the space.
arma::vec krylovFit(const arma::mat& Xc, const arma::vec& yc, arma::uword A)
{
    const double top = arma::norm(Xc, 2);
    const double tol = static_cast<double>(Xc.n_rows + Xc.n_cols) * kEps * top * top;
    arma::mat V(Xc.n_cols, 0);
    arma::vec v = Xc.t() * yc;
    const double scale = arma::norm(v);
    for (arma::uword a = 0; a < A; ++a) {
        for (int twice = 0; twice < 2; ++twice)
            v -= V * (V.t() * v);
        if (!(arma::norm(v) > tol * (a == 0 ? scale / (top * top) : 1.0)))
            break;
        V.insert_cols(V.n_cols, arma::vec(v / arma::norm(v)));
        v = Xc.t() * (Xc * V.col(V.n_cols - 1));
    }
    if (V.n_cols == 0)
        return arma::zeros(Xc.n_cols);
    return V * arma::solve(arma::mat(Xc * V), yc);
}

// What a run's fit may differ from the refit above by: both are least
// squares in the same space, each within eps times its condition; the
// space itself is spanned to that precision. (n + p) eps kappa |b|, kappa
// the condition of the run's X over its singular values above rounding.
double runTolerance(const arma::mat& Xc, const arma::vec& b)
{
    const arma::vec s = arma::svd(Xc);
    const double cut = static_cast<double>(Xc.n_rows + Xc.n_cols) * kEps * s(0);
    const arma::vec kept = s.elem(arma::find(s > cut));
    return static_cast<double>(Xc.n_rows + Xc.n_cols) * kEps * (s(0) / kept(kept.n_elem - 1)) * arma::norm(b);
}

} // namespace

// MEAN, SD and t of multi-response MC-UVE against a refit of every run
// written here: the seed fixed, the noise and the subsets drawn as a run
// draws them (n uniform draws from the seeded generator, stably sorted, the
// first s), each run's coefficients the Krylov least-squares fit of its
// pretreated rows, then mean, standard deviation (n - 1) and mean / (sd +
// eps). The discriminant entry point computes the same.
TEST(PLS2MCUVE, MeanSdAndTAreThoseOfEveryRunsOwnFit)
{
    struct Case
    {
        std::string name;
        arma::mat X, y;
        int pZ, nMaxPC, runs;
        double ratio;
        CP::ScaleMethod scale;
    };
    std::vector<Case> cases;
    {
        arma::arma_rng::set_seed(31);
        const arma::mat X = arma::randn(40, 6);
        const arma::mat y = 2.0 * X.col(0) - X.col(1) + 0.3 * arma::randn(40, 1);
        cases.push_back({"noise variables, autoscaled, 2 components", X, y, 3, 2, 25, 0.75, CP::Scale_Std});
        cases.push_back({"no noise, 3 components", X, y, 0, 3, 30, 0.6, CP::Scale_None});
        // X spent after one component: the later ones add nothing.
        arma::mat V(60, 6, arma::fill::zeros);
        V.col(0) = arma::randn(60);
        cases.push_back({"columns 1..5 zero, 3 components", V, arma::randn(60, 1), 0, 3, 20, 0.8, CP::Scale_None});
    }
    const std::uint64_t seed = 23;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const arma::uword n = c.X.n_rows, p = c.X.n_cols, O = p + static_cast<arma::uword>(c.pZ);
        const arma::uword s = static_cast<arma::uword>(static_cast<double>(n) * c.ratio);
        const arma::uword A = std::min<arma::uword>({n - 1, O - 1, static_cast<arma::uword>(c.nMaxPC), s - 1});
        std::uint64_t first = 0;
        {
            VLT::detail::FixedSeeds fixed(seed);
            first = VLT::detail::SeedSource::next();
        }
        std::mt19937_64 rng(first);
        arma::mat Xa(n, O);
        Xa.head_cols(p) = c.X;
        std::normal_distribution<double> normal;
        for (arma::uword j = p; j < O; ++j)
            for (arma::uword i = 0; i < n; ++i)
                Xa(i, j) = normal(rng) * 1e-10;
        arma::mat table(static_cast<arma::uword>(c.runs), O);
        arma::vec tolerance(table.n_rows);
        for (arma::uword r = 0; r < table.n_rows; ++r) {
            arma::vec u(n);
            for (arma::uword i = 0; i < n; ++i) {
                const double x = static_cast<double>(rng()) * 0x1p-64;
                u(i) = x < 1.0 ? x : 0x1.fffffffffffffp-1;
            }
            const arma::uvec order = arma::stable_sort_index(u), rows = order.head(s);
            arma::mat Xc = Xa.rows(rows);
            Xc.each_row() -= arma::mean(Xc, 0);
            if (c.scale == CP::Scale_Std) {
                arma::rowvec sd = arma::stddev(Xc, 0, 0);
                sd.elem(arma::find(sd < 1e-15)).ones();
                Xc.each_row() /= sd;
            }
            arma::vec yc = c.y.rows(rows);
            yc -= arma::mean(yc);
            const arma::vec b = krylovFit(Xc, yc, A);
            table.row(r) = b.t();
            tolerance(r) = runTolerance(Xc, b);
        }
        const arma::rowvec mean = arma::mean(table, 0), sd = arma::stddev(table, 0, 0);
        const arma::rowvec t = mean / (sd + kEps);
        // The mean and the deviation move by at most the runs' largest
        // tolerance (twice for the deviation: the runs' and the mean's), and
        // t by what that moves mean / (sd + eps).
        const double dm = tolerance.max(), ds = 2.0 * dm;
        const arma::rowvec dt = (dm + arma::abs(t) * ds) / (sd + kEps);
        const auto check = [&](const arma::mat& MEAN, const arma::mat& SD, const arma::mat& T) {
            ASSERT_EQ(MEAN.n_elem, O);
            for (arma::uword j = 0; j < O; ++j) {
                EXPECT_LE(std::abs(MEAN(j) - mean(j)), dm) << "MEAN of column " << j;
                EXPECT_LE(std::abs(SD(j) - sd(j)), ds) << "SD of column " << j;
                EXPECT_LE(std::abs(T(j) - t(j)), dt(j)) << "t of column " << j;
            }
        };
        {
            PLS2_MCUVE r;
            VLT::detail::FixedSeeds fixed(seed);
            ASSERT_EQ(plsmcuve(c.X, c.y, c.pZ, c.nMaxPC, c.runs, c.ratio, r, ones(p), ones(1), CP::Center_Mean,
                               c.scale, PLS_NIPALS, kQuiet, nullptr, nullptr),
                      VLT::Success);
            check(r.MEAN, r.SD, r.t_values);
        }
        {
            PLS2_LDA_MCUVE r;
            VLT::detail::FixedSeeds fixed(seed);
            ASSERT_EQ(plsldamcuve(c.X, c.y, c.pZ, c.nMaxPC, c.runs, c.ratio, r, ones(p), ones(1), 0, CP::Center_Mean,
                                  c.scale, PLS_NIPALS, kQuiet, nullptr, nullptr),
                      VLT::Success);
            check(r.MEAN, r.SD, r.t_values);
        }
    }
}

TEST(PLS2MCUVE, InputsThatDoNotFitAndStop)
{
    arma::arma_rng::set_seed(2);
    const arma::mat X = arma::randn(9, 4);
    const arma::mat y = X.col(0) + 0.1 * arma::randn(9, 1);
    struct Case
    {
        std::string name;
        arma::mat Y;
        int nTimes;
        double ratio;
        arma::uword rows;
    };
    const std::vector<Case> cases = {
        {"two columns", arma::join_rows(y, y), 5, 0.5, 9}, {"ratio 0", y, 5, 0.0, 9},
        {"ratio 1", y, 5, 1.0, 9},                           {"no runs", y, 0, 0.5, 9},
        {"draws of one sample", y, 5, 0.5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const arma::mat Xc = X.head_rows(c.rows), Yc = c.Y.head_rows(c.rows);
        PLS2_MCUVE a;
        a.pZ = 5;
        EXPECT_EQ(plsmcuve(Xc, Yc, 2, 2, c.nTimes, c.ratio, a, ones(4), ones(1), CP::Center_Mean, CP::Scale_None,
                           PLS_NIPALS, kQuiet, nullptr, nullptr),
                  VLT::BadInput);
        EXPECT_EQ(a.pZ, 0);
        PLS2_LDA_MCUVE b;
        EXPECT_EQ(plsldamcuve(Xc, Yc, 2, 2, c.nTimes, c.ratio, b, ones(4), ones(1), 0, CP::Center_Mean,
                              CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
                  VLT::BadInput);
        OPLS2_MCUVE o;
        EXPECT_EQ(oplsmcuve(Xc, Yc, 2, 2, c.nTimes, c.ratio, o, ones(4), ones(1), CP::Center_Mean, CP::Scale_None,
                            PLS_NIPALS, kQuiet, nullptr, nullptr),
                  VLT::BadInput);
        OPLS2_LDA_MCUVE od;
        EXPECT_EQ(oplsldamcuve(Xc, Yc, 2, 2, c.nTimes, c.ratio, od, ones(4), ones(1), 0, CP::Center_Mean,
                               CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
                  VLT::BadInput);
        EXPECT_TRUE(a.t_values.is_empty() && b.t_values.is_empty() && o.t_values.is_empty()
                    && od.t_values.is_empty());
    }

    // Stop raised at the second progress message: -3 and the record reset.
    varseltest::ThreadCap cap(1);
    varseltest::StopAt watch;
    watch.at = 2;
    PLS2_MCUVE r;
    EXPECT_EQ(plsmcuve(X, y, 2, 2, 20, 0.7, r, ones(4), ones(1), CP::Center_Mean, CP::Scale_None, PLS_NIPALS,
                       watch.control, &varseltest::StopAt::callback, &watch),
              VLT::Stopped);
    EXPECT_TRUE(r.t_values.is_empty());
    EXPECT_TRUE(r.A.is_empty());
}

// One column that is not zero and one noise column: every sub-model's X is
// spent after two components, and a third adds nothing to its coefficients.
TEST(PLS2UVE, SubModelsPastTheirLastComponentKeepTheirRatings)
{
    arma::arma_rng::set_seed(5);
    arma::mat X(60, 6, arma::fill::zeros);
    X.col(0) = arma::randn(60);
    const arma::mat Y = arma::randn(60, 3);
    arma::Col<unsigned int> folds(60);
    for (arma::uword i = 0; i < 60; ++i)
        folds(i) = static_cast<unsigned int>(i / 10);
    PLS2_UVE r;
    VLT::detail::FixedSeeds seeds(3);
    ASSERT_EQ(plsuve(X, Y, 1, 2.0, ones(6), ones(3), r, 3, VLT::CV_Custom, VLT::CV_Y_Original, 6, 1, folds,
                     CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::Success);
    ASSERT_EQ(r.t_values_all.n_slices, 3u);
    EXPECT_TRUE(r.t_values_all.is_finite());
    EXPECT_TRUE(arma::approx_equal(r.mean_b_all.slice(2), r.mean_b_all.slice(1), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.t_values_all.slice(2), r.t_values_all.slice(1), "absdiff", 0.0));
}

TEST(PLS2UVE, FailedStepFailsTheRun)
{
    // y is constant outside fold 0, so the model without fold 0 (or a draw
    // without sample 0) has nothing to fit.
    arma::arma_rng::set_seed(6);
    const arma::mat X = arma::randn(12, 4);
    arma::mat y(12, 1, arma::fill::zeros);
    y(0) = 1.0;
    y(4) = -1.0;
    PLS2_UVE kept;
    kept.A = 77;
    EXPECT_EQ(plsuve(X, y, 2, 2.0, ones(4), ones(1), kept, 2, VLT::CV_Custom, VLT::CV_Y_Original, 4, 0,
                     contiguous(12, 4), CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr),
              VLT::Failed);
    EXPECT_EQ(kept.A, 77);
    VLT::detail::FixedSeeds seeds(1);   // some of the 30 draws leave out samples 0 and 4
    PLS2_MCUVE r;
    EXPECT_EQ(plsmcuve(X, y, 2, 2, 30, 0.5, r, ones(4), ones(1), CP::Center_Mean, CP::Scale_None, PLS_NIPALS, kQuiet,
                       nullptr, nullptr),
              VLT::Failed);
    EXPECT_TRUE(r.t_values.is_empty());
}

// The orthogonal filter of the OPLS kinds ends where the table holds no
// further component orthogonal to y, as the OPLS fits' filter does: one
// non-zero column (no orthogonal component at all) and an uncentred rank-2
// table (one). Asking for more components than that gives finite ratings,
// the very ones of asking for as many as the table holds (the same seed
// draws the same noise); each weight past the end used to be its rounding
// divided by its norm, or 0 / 0.
TEST(PLS2UVE, OrthogonalFilterEndsWithTheTable)
{
    struct Table
    {
        const char* name;
        arma::mat X;
        int holds;   // orthogonal components
    };
    std::vector<Table> tables;
    arma::arma_rng::set_seed(165);
    {
        arma::mat X(40, 6, arma::fill::zeros);
        X.col(0) = arma::randn(40) + 3.0;
        tables.push_back({"one non-zero column", std::move(X), 0});
    }
    {
        // Scores off the origin: the columns' means lie in the same span.
        const arma::mat T = arma::randn(40, 2) + 2.0;
        const arma::mat L = arma::randn(2, 8);
        tables.push_back({"rank 2, uncentred", T * L, 1});
    }
    const arma::mat noise = arma::randn(40, 1);
    const arma::Col<unsigned int> folds = contiguous(40, 5);
    for (const Table& t : tables) {
        const arma::uword p = t.X.n_cols;
        const arma::mat y = t.X.col(0) + 0.5 * noise;
        const int asked = 4, enough = std::max(t.holds, 1);
        auto uve = [&](int components, arma::mat& ratings) {
            VLT::detail::FixedSeeds seeds(7);
            OPLS2_UVE r;
            const VLT::Result code = oplsuve(t.X, y, 2, 2.0, ones(p), ones(1), r, components, VLT::CV_Custom,
                                             VLT::CV_Y_Original, 5, 0, folds, CP::Center_Mean, CP::Scale_None,
                                             PLS_NIPALS, kQuiet, nullptr, nullptr);
            ratings = arma::join_cols(r.mean_b, r.std_b, r.t_values);
            return code;
        };
        auto mcuve = [&](int components, arma::mat& ratings) {
            VLT::detail::FixedSeeds seeds(7);
            OPLS2_MCUVE r;
            const VLT::Result code = oplsmcuve(t.X, y, 2, components, 20, 0.8, r, ones(p), ones(1), CP::Center_Mean,
                                               CP::Scale_None, PLS_NIPALS, kQuiet, nullptr, nullptr);
            ratings = arma::join_cols(r.MEAN, r.SD, r.t_values);
            return code;
        };
        const std::vector<std::pair<const char*, std::function<VLT::Result(int, arma::mat&)>>> kinds = {
            {"OPLS-UVE", uve}, {"OPLS-MCUVE", mcuve}};
        for (const auto& [kind, run] : kinds) {
            const std::string where = std::string(kind) + ", " + t.name;
            arma::mat many, few;
            ASSERT_EQ(run(asked, many), VLT::Success) << where;
            ASSERT_EQ(run(enough, few), VLT::Success) << where;
            EXPECT_TRUE(many.is_finite()) << where;
            EXPECT_TRUE(arma::approx_equal(many, few, "absdiff", 0.0)) << where;
        }
    }
}
