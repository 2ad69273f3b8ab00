#include "VarselTestData.h"
#include "../pls/SpentTables.h"
#include "../core/PauseAtShares.h"
#include "core/CVFolds.h"
#include "core/SeedSource.h"
#include "varsel/CARS.h"
#include "varsel/RandSample.h"
#include "pls/PLS1CVCurve.h"
#include "pls/PLS1Nipals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VLT::CVariableSelection;
namespace CP = VLT::CDataPretreat;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;

arma::rowvec ones(arma::uword n) { return arma::rowvec(n, arma::fill::ones); }

// 60 samples of 40 variables that all carry the response with similar
// weight, so that the weighted draws keep several variables to the end (a
// drawn set of one variable cannot be fitted and fails the call).
struct Wide
{
    arma::mat X, y;
    arma::Col<unsigned int> cv = varseltest::folds("contiguous");
    Wide()
    {
        arma::arma_rng::set_seed(23);
        X = arma::randn(60, 40);
        y = X * arma::linspace(1.0, 2.0, 40) + 0.1 * arma::randn(60, 1);
    }
};

struct Spread
{
    arma::mat X, y;
    arma::Col<unsigned int> cv = varseltest::folds("contiguous");
    Spread()
    {
        const plstest::Gasoline g;
        const arma::uvec cols = arma::conv_to<arma::uvec>::from(varseltest::load("cars_columns.txt").col(0));
        X = g.X.cols(cols);
        y = g.y;
    }
};

VLT::Result callCars(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& cv, VarSel_CARS& cars,
                     int N, int nMaxPC, bool random, double ratio = 0.8,
                     const VLT_VeltraneDLL_Control_Data& control = kQuiet, ProgressCallback cb = nullptr,
                     void* user = nullptr)
{
    return carspls(X, y, ones(X.n_cols), ones(1), cars, N, nMaxPC, 10, VLT::CV_Custom, VLT::CV_Y_Original, 1, cv,
                   random, ratio, CP::Center_Mean, CP::Scale_None, control, cb, user);
}

} // namespace

TEST(CARS, NoDrawRunsFollowR)
{
    const Spread s;
    VarSel_CARS cars;
    ASSERT_EQ(callCars(s.X, s.y, s.cv, cars, 50, 5, false), VLT::Success);
    ASSERT_EQ(arma::size(cars.W), arma::size(10, 50));
    // Retention ratios r(2) .. r(51) of the decay from 1 to 2 / p.
    const arma::rowvec ratio = varseltest::load("cars_ratio.txt").col(0).t();
    EXPECT_TRUE(arma::approx_equal(cars.ratio, ratio, "reldiff", 1e-14));
    EXPECT_NEAR(cars.ratio(0), 0.9677, 5e-5);
    EXPECT_NEAR(cars.ratio(1), 0.9364, 5e-5);
    EXPECT_NEAR(cars.ratio(48), 0.2, 1e-12);  // r(50)
    // K: how many variables the next run keeps.
    const arma::urowvec kept = arma::sum(cars.W != 0.0, 0);
    EXPECT_EQ(kept(0), 10u);
    EXPECT_EQ(kept(1), 9u);
    EXPECT_EQ(kept(2), 9u);
    EXPECT_EQ(kept(49), 2u);
    for (arma::uword i = 0; i + 1 < 50; ++i)
        EXPECT_EQ(kept(i + 1), std::min<arma::uword>(static_cast<arma::uword>(cars.ratio(i) * 10 + 0.5), 9));
    EXPECT_TRUE(plstest::columnsClose(cars.W, varseltest::load("cars_W.txt"), 1e-8));
    // Each run's cross-validation against R on that run's variables.
    const arma::mat cv = varseltest::load("cars_cv.txt");
    EXPECT_TRUE(arma::approx_equal(cars.RMSECV, cv.row(0), "reldiff", 1e-8));
    const arma::uword best = cv.row(0).index_min();  // first of equal minima
    // The run chosen is R's where no other run's error lies within the two
    // fits' agreement of the smallest without being it (a run on the same
    // variables).
    for (arma::uword i = 0; i < cv.n_cols; ++i)
        ASSERT_TRUE(cv(0, i) == cv(0, best) || cv(0, i) > cv(0, best) * (1.0 + 2e-8)) << "run " << i + 1;
    EXPECT_EQ(cars.iterOPT(0, 0), best + 1);
    EXPECT_NEAR(cars.RMSECV_min(0, 0), cv(0, best), 1e-8 * cv(0, best));
    EXPECT_EQ(cars.optLV(0, 0), static_cast<unsigned int>(cv(2, best)));
    EXPECT_NEAR(cars.Q2_max(0, 0), cv.row(1).max(), 1e-8);
    // vsel: the optimal run's variables, ascending and 0-based.
    const arma::uvec expected = arma::find(cars.W.col(best) != 0.0);
    EXPECT_TRUE(arma::all(arma::conv_to<arma::uvec>::from(cars.vsel.t()) == expected));
    // Without draws a second call gives the same record.
    VarSel_CARS again;
    ASSERT_EQ(callCars(s.X, s.y, s.cv, again, 50, 5, false), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(again.W, cars.W, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(again.RMSECV, cars.RMSECV, "absdiff", 0.0));
}

TEST(CARS, RandomSamplingRepeatsWithFixedSeed)
{
    const Wide s;
    const arma::uword p = s.X.n_cols;
    VarSel_CARS a, b;
    {
        varseltest::ThreadCap cap(1);
        VLT::detail::FixedSeeds seeds(17);
        ASSERT_EQ(callCars(s.X, s.y, s.cv, a, 30, 5, true, 0.8), VLT::Success);
    }
    {
        varseltest::ThreadCap cap(8);
        VLT::detail::FixedSeeds seeds(17);
        ASSERT_EQ(callCars(s.X, s.y, s.cv, b, 30, 5, true, 0.8), VLT::Success);
    }
    EXPECT_TRUE(arma::approx_equal(a.W, b.W, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.RMSECV, b.RMSECV, "absdiff", 0.0));
    EXPECT_TRUE(arma::all(a.vsel == b.vsel));
    EXPECT_EQ(a.iterOPT(0, 0), b.iterOPT(0, 0));
    // Drawn sets: every run keeps at most as many variables as its ratio allows.
    for (arma::uword i = 0; i + 1 < a.W.n_cols; ++i)
        EXPECT_LE(arma::accu(a.W.col(i + 1) != 0.0),
                  std::min<arma::uword>(static_cast<arma::uword>(a.ratio(i) * static_cast<double>(p) + 0.5), p - 1));
    // Another seed draws other subsets; ratio 1 keeps every sample.
    VarSel_CARS c;
    {
        VLT::detail::FixedSeeds seeds(18);
        ASSERT_EQ(callCars(s.X, s.y, s.cv, c, 30, 5, true, 0.8), VLT::Success);
    }
    EXPECT_FALSE(arma::approx_equal(a.W.col(0), c.W.col(0), "absdiff", 0.0));
    {
        VLT::detail::FixedSeeds seeds(17);
        ASSERT_EQ(callCars(s.X, s.y, s.cv, c, 30, 5, true, 1.0), VLT::Success);
    }
    VarSel_CARS all;
    ASSERT_EQ(callCars(s.X, s.y, s.cv, all, 30, 5, false), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(c.W.col(0), all.W.col(0), "reldiff", 1e-9));
}

// With a team whose threads earn some of the runs' fits and not others (the
// runs shrink), the small fits run on the calling thread beside the team's
// cross-validations: the record is still the one thread's, drawn or not.
TEST(CARS, FitsBesideTheTeamKeepTheRecordOfOneThread)
{
    const Wide s;
    for (const bool random : {false, true}) {
        VarSel_CARS one, team;
        {
            varseltest::ThreadCap cap(1);
            VLT::detail::FixedSeeds seeds(19);
            ASSERT_EQ(callCars(s.X, s.y, s.cv, one, 30, 5, random, 0.8), VLT::Success);
        }
        {
            varseltest::ThreadCap cap(8);
            // A team for the runs, their first fits shared, their last ones not.
            VLT::gWorkPerThread = 2000.0;
            VLT::detail::FixedSeeds seeds(19);
            ASSERT_EQ(callCars(s.X, s.y, s.cv, team, 30, 5, random, 0.8), VLT::Success);
        }
        EXPECT_TRUE(arma::approx_equal(one.W, team.W, "absdiff", 0.0)) << random;
        EXPECT_TRUE(arma::approx_equal(one.RMSECV, team.RMSECV, "absdiff", 0.0)) << random;
        EXPECT_TRUE(arma::all(one.vsel == team.vsel)) << random;
        EXPECT_EQ(one.optLV(0, 0), team.optLV(0, 0)) << random;
    }
}

TEST(CARS, InputCodesAndStop)
{
    const Spread s;
    VarSel_CARS cars;
    ASSERT_EQ(callCars(s.X, s.y, s.cv, cars, 10, 3, false), VLT::Success);
    struct Case { int N, nMaxPC; bool random; double ratio; arma::uword cols; const char* what; };
    const Case cases[] = {
        {1, 3, false, 0.8, 10, "one run"},
        {0, 3, false, 0.8, 10, "no runs"},
        {10, 0, false, 0.8, 10, "no latent variables"},
        {10, 3, true, 0.0, 10, "ratio 0"},
        {10, 3, true, 1.5, 10, "ratio above 1"},
        {10, 3, false, 0.8, 1, "one variable"},
    };
    for (const Case& c : cases) {
        VarSel_CARS r = cars;
        EXPECT_EQ(callCars(s.X.head_cols(c.cols), s.y, s.cv, r, c.N, c.nMaxPC, c.random, c.ratio), VLT::BadInput)
            << c.what;
        EXPECT_TRUE(r.W.is_empty() && r.RMSECV.is_empty() && r.vsel.is_empty() && r.iterOPT.is_empty()) << c.what;
    }
    VarSel_CARS r = cars;
    EXPECT_EQ(carspls(s.X, s.y, ones(9), ones(1), r, 10, 3, 10, VLT::CV_Custom, VLT::CV_Y_Original, 1, s.cv, false,
                      1.0, CP::Center_Mean, CP::Scale_None, kQuiet, nullptr, nullptr),
              VLT::BadInput);
    // A pretreatment the columns refuse (the quartile range needs four
    // samples) is bad input, as random frog has it, before any run.
    r = cars;
    EXPECT_EQ(carspls(s.X.head_rows(3), s.y.head_rows(3), ones(s.X.n_cols), ones(1), r, 10, 1, 3, VLT::CV_Custom,
                      VLT::CV_Y_Original, 1, arma::Col<unsigned int>{1, 2, 3}, false, 0.8, CP::Center_Mean,
                      CP::Scale_IQR, kQuiet, nullptr, nullptr),
              VLT::BadInput);
    EXPECT_TRUE(r.W.is_empty());
    // A constant response fails the first fit; the record is kept.
    r = cars;
    EXPECT_EQ(callCars(s.X, arma::zeros(s.y.n_rows, 1), s.cv, r, 10, 3, false), VLT::Failed);
    EXPECT_TRUE(arma::approx_equal(r.W, cars.W, "absdiff", 0.0));
    // Stops in the sampling loop and in the cross-validation keep the record.
    for (int at : {3, 14}) {
        varseltest::StopAt stop;
        stop.at = at;
        VarSel_CARS kept = cars;
        EXPECT_EQ(callCars(s.X, s.y, s.cv, kept, 10, 3, false, 0.8, stop.control, &varseltest::StopAt::callback,
                           &stop),
                  VLT::Stopped)
            << at;
        EXPECT_TRUE(arma::approx_equal(kept.W, cars.W, "absdiff", 0.0)) << at;
    }
    // Labels that do not fit the samples: every cross-validation fails.
    r = cars;
    EXPECT_EQ(callCars(s.X, s.y, s.cv.head(50), r, 10, 3, false), VLT::Failed);
    EXPECT_TRUE(r.W.is_empty());
}

namespace {

// CARS without draws step by step from NIPALS and plscv on copies, as the
// method reads: W and the RMSECV of every run.
void referenceCars(const arma::mat& X, const arma::mat& y, const arma::rowvec& w,
                   const arma::Col<unsigned int>& cv, int folds, arma::uword N, int nMaxPC, CP::CenterMethod centre,
                   CP::ScaleMethod scale, arma::mat& W, arma::rowvec& rmsecv)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    arma::mat V = X, U, c, s;
    V.each_row() %= w;
    CP::Center(V, centre, V, c, 1);
    CP::Scale(V, scale, V, s, 1);
    CP::Center(y, CP::Center_Mean, U, c, 1);
    const int A = static_cast<int>(std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(nMaxPC)}));
    const double decay = std::log(static_cast<double>(p) / 2.0) / static_cast<double>(N - 1);
    arma::uvec J = arma::regspace<arma::uvec>(0, p - 1);
    W.zeros(p, N);
    for (arma::uword i = 0; i < N && !J.is_empty(); ++i) {
        arma::mat Xj = V.cols(J), yj, B, Wstar, T, P, Q, Us, Wt, R2X, R2Y;
        CP::Center(Xj, centre, Xj, c, 1);
        CP::Scale(Xj, scale, Xj, s, 1);
        CP::Center(U, CP::Center_Mean, yj, c, 1);
        ASSERT_EQ(VLT::PLS1::NIPALS(Xj, yj, A, B, Wstar, T, P, Q, Us, Wt, R2X, R2Y), VLT::Success);
        W.submat(J, arma::uvec{i}) = B.col(B.n_cols - 1);
        arma::vec L = arma::abs(W.col(i));
        const arma::uvec order = arma::stable_sort_index(L, "descend");
        const double r = std::exp(decay) * std::exp(-decay * static_cast<double>(i + 2));
        const arma::uword K = std::min<arma::uword>(static_cast<arma::uword>(r * static_cast<double>(p) + 0.5), p - 1);
        L.elem(order.tail(p - K)).zeros();
        J = arma::find(L != 0.0);
    }
    rmsecv.zeros(N);
    for (arma::uword i = 0; i < N; ++i) {
        const arma::uvec sel = arma::find(W.col(i) != 0.0);
        VLT::PLS1::PLS1_CV r;
        if (VLT::PLS1::plscv(V.cols(sel), U, r, A, VLT::CV_Custom, VLT::CV_Y_Original, folds, 1, cv, ones(sel.n_elem),
                             ones(1), centre, scale, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr)
            == VLT::Success)
            rmsecv(i) = r.RMSECV_min(0, 0);
    }
}

} // namespace

// Every run's fit and cross-validation, as copies of its columns give them,
// on tall, square and wide data, columns far from zero against their spread,
// weights, autoscaling and folds of unequal size.
TEST(CARS, RunsAgreeWithFitsOnCopies)
{
    struct Case { arma::uword n, p; double offset; CP::ScaleMethod scale; bool weighted; const char* what; };
    const Case cases[] = {{80, 20, 0.0, CP::Scale_None, false, "tall"},
                          {40, 40, 0.0, CP::Scale_Std, true, "square, autoscaled, weighted"},
                          {30, 70, 0.0, CP::Scale_None, true, "wide, weighted"},
                          {60, 25, 1e6, CP::Scale_Std, false, "badly centred, autoscaled"},
                          {60, 25, 1e6, CP::Scale_SqrtStd, true, "badly centred, Pareto, weighted"}};
    for (const Case& c : cases) {
        arma::arma_rng::set_seed(31);
        const arma::mat latent = arma::randn(c.n, 3);
        arma::mat X = latent * arma::randn(3, c.p) + 0.3 * arma::randn(c.n, c.p);
        X.each_row() += c.offset * arma::linspace<arma::rowvec>(1.0, 2.0, c.p);
        const arma::mat y = latent * arma::vec{1.0, -0.5, 0.3} + 0.1 * arma::randn(c.n, 1);
        const arma::rowvec w = c.weighted ? arma::linspace<arma::rowvec>(0.5, 2.0, c.p) : ones(c.p);
        arma::Col<unsigned int> cv;
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 7, 1, static_cast<int>(c.n), cv);
        const arma::uword N = 12;
        arma::mat W;
        arma::rowvec rmsecv;
        referenceCars(X, y, w, cv, 7, N, 4, CP::Center_Mean, c.scale, W, rmsecv);
        // On one thread the runs follow one another; on four the runs drawn
        // are cross-validated while the next ones are fitted.
        for (const unsigned short threads : {1, 4}) {
            const varseltest::ThreadCap cap(threads);
            VarSel_CARS cars;
            ASSERT_EQ(carspls(X, y, w, ones(1), cars, static_cast<int>(N), 4, 7, VLT::CV_Systematic112233,
                              VLT::CV_Y_Original, 1, cv, false, 0.8, CP::Center_Mean, c.scale, kQuiet, nullptr,
                              nullptr),
                      VLT::Success)
                << c.what << threads;
            ASSERT_EQ(arma::size(cars.W), arma::size(W)) << c.what;
            for (arma::uword i = 0; i < N; ++i)
                EXPECT_LT(arma::abs(cars.W.col(i) - W.col(i)).max(), 1e-9 * arma::abs(W.col(i)).max())
                    << c.what << i << " " << threads;
            EXPECT_TRUE(arma::approx_equal(cars.RMSECV, rmsecv, "reldiff", 1e-9)) << c.what << threads;
        }
    }
}

// Where no cross-products serve (the width they would not fit in, here
// switched off), each run is fitted on a copy and the runs drawn are
// cross-validated beside the next fits: the records follow the fits on
// copies, and are the same bit for bit on one thread and four, with and
// without drawn samples.
TEST(CARS, RunsOnCopiesGiveOneRecordOnAnyThreads)
{
    struct CrossProductsOff
    {
        bool saved = VLT::detail::gFoldCrossProducts.load();
        CrossProductsOff() { VLT::detail::gFoldCrossProducts = false; }
        ~CrossProductsOff() { VLT::detail::gFoldCrossProducts = saved; }
    } off;
    arma::arma_rng::set_seed(37);
    const arma::uword n = 36, p = 50, N = 12;
    const arma::mat latent = arma::randn(n, 3);
    const arma::mat X = latent * arma::randn(3, p) + 0.3 * arma::randn(n, p);
    const arma::mat y = latent * arma::vec{1.0, -0.5, 0.3} + 0.1 * arma::randn(n, 1);
    const arma::rowvec w = arma::linspace<arma::rowvec>(0.5, 2.0, p);
    arma::Col<unsigned int> cv;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 6, 1, static_cast<int>(n), cv);
    arma::mat W;
    arma::rowvec rmsecv;
    referenceCars(X, y, w, cv, 6, N, 4, CP::Center_Mean, CP::Scale_Std, W, rmsecv);
    for (const bool random : {false, true}) {
        VarSel_CARS rec[2];
        for (int t = 0; t < 2; ++t) {
            const varseltest::ThreadCap cap(t == 0 ? 1 : 4);
            const VLT::detail::FixedSeeds seeds(5);
            ASSERT_EQ(carspls(X, y, w, ones(1), rec[t], static_cast<int>(N), 4, 6, VLT::CV_Systematic112233,
                              VLT::CV_Y_Original, 1, cv, random, 0.75, CP::Center_Mean, CP::Scale_Std, kQuiet,
                              nullptr, nullptr),
                      VLT::Success)
                << random;
        }
        SCOPED_TRACE(random ? "drawn samples" : "all samples");
        EXPECT_TRUE(arma::approx_equal(rec[0].W, rec[1].W, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(rec[0].RMSECV, rec[1].RMSECV, "absdiff", 0.0));
        EXPECT_TRUE(arma::all(rec[0].vsel == rec[1].vsel));
        EXPECT_EQ(rec[0].iterOPT(0, 0), rec[1].iterOPT(0, 0));
        EXPECT_EQ(rec[0].optLV(0, 0), rec[1].optLV(0, 0));
        EXPECT_EQ(rec[0].Q2_max(0, 0), rec[1].Q2_max(0, 0));
        if (random)
            continue;
        ASSERT_EQ(arma::size(rec[0].W), arma::size(W));
        for (arma::uword i = 0; i < N; ++i)
            EXPECT_LT(arma::abs(rec[0].W.col(i) - W.col(i)).max(), 1e-9 * arma::abs(W.col(i)).max()) << i;
        EXPECT_TRUE(arma::approx_equal(rec[0].RMSECV, rmsecv, "reldiff", 1e-9));
    }
}

// A pause asked at any point of the runs, their fits and cross-validations
// shared out over four threads or not, is held at a later check point and,
// lifted, the run ends with the record of a run never paused; a stop there
// ends it as stopped.
TEST(CARS, PauseAnywhereIsHeldAndKeepsTheRecord)
{
    arma::arma_rng::set_seed(29);
    const arma::mat latent = arma::randn(40, 3);
    const arma::mat X = latent * arma::randn(3, 60) + 0.3 * arma::randn(40, 60);
    const arma::mat y = latent * arma::vec{1.0, -0.5, 0.3} + 0.1 * arma::randn(40, 1);
    arma::Col<unsigned int> cv;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 5, 1, 40, cv);
    for (const unsigned short threads : {1, 4}) {
        const varseltest::ThreadCap cap(threads);
        const auto run = [&](VarSel_CARS& rec, const VLT_VeltraneDLL_Control_Data& control) {
            return carspls(X, y, ones(60), ones(1), rec, 20, 4, 5, VLT::CV_Systematic112233, VLT::CV_Y_Original, 1,
                           cv, false, 0.8, CP::Center_Mean, CP::Scale_Std, control, nullptr, nullptr);
        };
        VarSel_CARS plain;
        ASSERT_EQ(run(plain, kQuiet), VLT::Success);
        SCOPED_TRACE(testing::Message() << threads << " threads");
        expectHeldAtShares(pauseAndStopAtShares([&](const VLT_VeltraneDLL_Control_Data& control) {
            VarSel_CARS rec;
            const VLT::Result result = run(rec, control);
            if (result == VLT::Success) {
                EXPECT_TRUE(arma::approx_equal(rec.W, plain.W, "absdiff", 0.0));
                EXPECT_TRUE(arma::approx_equal(rec.RMSECV, plain.RMSECV, "absdiff", 0.0));
            }
            return result;
        }));
    }
}

TEST(RandSample, DrawsFollowTheWeights)
{
    // A fixed draw: the bound on the ratio below is about three standard
    // deviations of it (3 sqrt(1/10000 + 1/30000) = 0.035), which free draws
    // leave about once in 300 runs.
    const VLT::detail::FixedSeeds seeds(29);
    const arma::vec w = {0.0, 1.0, 0.0, 3.0};
    const arma::Col<unsigned int> d = randsample(4, 40000, true, w);
    ASSERT_EQ(d.n_elem, 40000u);
    EXPECT_EQ(arma::accu(d == 0u), 0u);
    EXPECT_EQ(arma::accu(d == 2u), 0u);
    const double ones = static_cast<double>(arma::accu(d == 1u)), threes = static_cast<double>(arma::accu(d == 3u));
    EXPECT_NEAR(threes / ones, 3.0, 0.1);
    // Without replacement every index comes once at most.
    for (int rep = 0; rep < 20; ++rep) {
        const arma::Col<unsigned int> two = arma::sort(randsample(4, 2, false, w));
        ASSERT_EQ(two.n_elem, 2u);
        EXPECT_EQ(two(0), 1u);
        EXPECT_EQ(two(1), 3u);
    }
    // More draws than positive weights stop once they are used up.
    EXPECT_EQ(randsample(4, 4, false, w).n_elem, 2u);
    EXPECT_TRUE(randsample(4, 5, true, arma::zeros(4)).is_empty());
    // A single positive weight takes every draw, even those at the edge.
    const arma::Col<unsigned int> only = randsample(3, 100, true, arma::vec{0.0, 0.0, 1e-300});
    EXPECT_TRUE(arma::all(only == 2u));
    // Fixed seeds repeat the draw.
    arma::Col<unsigned int> a, b;
    {
        VLT::detail::FixedSeeds seeds(3);
        a = randsample(4, 50, true, arma::vec{1.0, 2.0, 3.0, 4.0});
    }
    {
        VLT::detail::FixedSeeds seeds(3);
        b = randsample(4, 50, true, arma::vec{1.0, 2.0, 3.0, 4.0});
    }
    EXPECT_TRUE(arma::all(a == b));
}

// Runs fitted with more components than the rank of their variables (rank
// 12, 20 components): each run's coefficients, read from its fit on all
// samples, fit the centred response no worse than its mean does.
TEST(CARS, RunsPastTheDataRankFitNoWorseThanTheMean)
{
    const plstest::SpentTable t = plstest::spentTables()[1];
    arma::Col<unsigned int> cv;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, static_cast<int>(t.X.n_rows), cv);
    VarSel_CARS cars;
    ASSERT_EQ(callCars(t.X, arma::mat(t.y), cv, cars, 10, 20, false), VLT::Success);
    arma::mat Xc = t.X;
    Xc.each_row() -= arma::mean(Xc, 0);
    const arma::vec yc = t.y - arma::mean(t.y);
    const double mean = plstest::rootMeanSquare(yc);
    for (arma::uword i = 0; i < cars.W.n_cols; ++i) {
        const arma::uvec used = arma::find(cars.W.col(i) != 0.0);
        const double tol = plstest::riseTolerance(used.n_elem, plstest::fitCondition(Xc.cols(used)), mean);
        EXPECT_LE(plstest::rootMeanSquare(yc - Xc * cars.W.col(i)), mean + tol) << "run " << i + 1;
    }
}
