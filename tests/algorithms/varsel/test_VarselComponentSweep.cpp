#include "VarselTestData.h"
#include "core/CVFolds.h"
#include "core/SeedSource.h"
#include "pls/PLS1Nipals.h"
#include "varsel/CARS.h"
#include "varsel/PLS1MCUVE.h"
#include "varsel/PLS1MovingWindow.h"
#include "varsel/PLS1UVE.h"
#include "varsel/RandomFrog.h"
#include "varsel/UVESampleSpace.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace CP = VLT::CDataPretreat;

// The selections' fast engines against the fits on copies the selections
// are defined by, asked for more components than the data carry: random
// tables, whose PLS sequence ends after some thirty components, and tables of
// rank 8. Where a fit on a copy succeeds the engine's run does too, with the
// same numbers.

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;

arma::rowvec ones(arma::uword n) { return arma::rowvec(n, arma::fill::ones); }

struct Table
{
    arma::mat X, y;
    arma::Col<unsigned int> cv;
    arma::uword rank;   // 0: full
    const char* what;
};

Table table(arma::uword n, arma::uword p, arma::uword rank, int seed, const char* what)
{
    arma::arma_rng::set_seed(seed);
    Table t{arma::mat(), arma::mat(), arma::Col<unsigned int>(), rank, what};
    // One draw a statement: the operands of one expression are evaluated in
    // the compiler's order.
    if (rank > 0) {
        const arma::mat scores = arma::randn(n, rank);
        const arma::mat loadings = arma::randn(rank, p);
        t.X = scores * loadings;
    } else {
        t.X = arma::randn(n, p);
    }
    t.y = arma::randn(n, 1);
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, static_cast<int>(n), t.cv);
    return t;
}

// Every fold fitted on a copy of its rows, while it lives.
struct OnCopies
{
    bool saved = VLT::detail::gFoldCrossProducts.load();
    OnCopies() { VLT::detail::gFoldCrossProducts = false; }
    ~OnCopies() { VLT::detail::gFoldCrossProducts = saved; }
};

// run(record) on the engines and again with every fold on its copy, both
// from the same seeds: the two results.
template <typename Record, typename Run>
std::pair<VLT::Result, VLT::Result> bothRoutes(Record& fast, Record& copies, const Run& run)
{
    std::pair<VLT::Result, VLT::Result> r;
    {
        const VLT::detail::FixedSeeds seeds(3);
        r.first = run(fast);
    }
    const OnCopies off;
    const VLT::detail::FixedSeeds seeds(3);
    r.second = run(copies);
    return r;
}

// Rows 0 .. rows - 1 of a agree with those of b, each to tol of its largest entry.
::testing::AssertionResult rowsClose(const arma::mat& a, const arma::mat& b, arma::uword rows, double tol)
{
    if (arma::size(a) != arma::size(b))
        return ::testing::AssertionFailure() << "sizes differ";
    for (arma::uword r = 0; r < rows && r < b.n_rows; ++r) {
        const double scale = arma::abs(b.row(r)).max(), err = arma::abs(a.row(r) - b.row(r)).max();
        if (!(err <= tol * scale))
            return ::testing::AssertionFailure() << "row " << r << ": " << err << " against " << scale;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// UVE's folds and MC-UVE's random subsets from the cross-products of one
// working copy, and MC-UVE's on wide data from one Gram matrix: the same
// result as every sub-model fitted by NIPALS on its copy, and the same mean
// coefficients over the component counts the data hold.
TEST(VarselComponentSweep, UVERunsFollowSubModelsOnCopies)
{
    const Table tables[] = {table(400, 40, 0, 41, "tall, random"), table(60, 30, 8, 42, "rank 8"),
                            table(20, 1500, 0, 43, "wide, random")};
    const int pZ = 5;
    for (const Table& t : tables) {
        const arma::uword n = t.X.n_rows, cols = t.X.n_cols + pZ;
        // UVE's folds train 9 / 10 of the samples, MC-UVE's subsets 3 / 4.
        const arma::uword uveTop = std::min(n - (n + 9) / 10 - 1, cols - 1), mcTop = std::min(n * 3 / 4 - 1, cols - 1);
        // Ratings compared over the components the data carry: some twenty
        // of a random table, its rank, a wide table's fourteen.
        const arma::uword compared = t.rank > 0 ? t.rank : std::min<arma::uword>(20, mcTop);
        for (const CP::ScaleMethod scale : {CP::Scale_None, CP::Scale_Std}) {
            for (const arma::uword A : {compared, (compared + uveTop) / 2, uveTop, uveTop + 10}) {
                const std::string where = std::string(t.what) + (scale == CP::Scale_Std ? ", autoscaled, " : ", ")
                    + std::to_string(A) + " components";
                VLT::PLS1::PLS1_UVE fast, copies;
                const auto [rf, rc] = bothRoutes(fast, copies, [&](VLT::PLS1::PLS1_UVE& rec) {
                    return VLT::PLS1::plsuve(t.X, t.y, pZ, 1.0, ones(t.X.n_cols), ones(1), rec, static_cast<int>(A),
                                             VLT::CV_Systematic112233, VLT::CV_Y_Original, 10, 1, t.cv,
                                             CP::Center_Mean, scale, VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr);
                });
                ASSERT_EQ(rf, rc) << "UVE, " << where;
                if (rc == VLT::Success) {
                    EXPECT_TRUE(rowsClose(fast.mean_b_all, copies.mean_b_all, compared, 1e-9)) << "UVE, " << where;
                }
            }
            for (const arma::uword A : {compared, mcTop, mcTop + 10}) {
                const std::string where = std::string(t.what) + (scale == CP::Scale_Std ? ", autoscaled, " : ", ")
                    + std::to_string(A) + " components";
                VLT::PLS1::PLS1_MCUVE fast, copies;
                const auto [rf, rc] = bothRoutes(fast, copies, [&](VLT::PLS1::PLS1_MCUVE& rec) {
                    return VLT::PLS1::plsmcuve(t.X, t.y, pZ, static_cast<int>(A), 12, 0.75, rec, ones(t.X.n_cols),
                                               ones(1), CP::Center_Mean, scale, VLT::PLS1::PLS_NIPALS, kQuiet,
                                               nullptr, nullptr);
                });
                ASSERT_EQ(rf, rc) << "MC-UVE, " << where;
                if (rc == VLT::Success) {
                    EXPECT_TRUE(rowsClose(fast.mean_b_all, copies.mean_b_all, compared, 1e-9)) << "MC-UVE, " << where;
                }
            }
        }
    }
}

// The wide sub-models in sample space follow NIPALS on the copy of their rows
// over every component count the rows hold, past the end of their sequence
// too, or hand the rows over (nothing given back) where they cannot decide a
// component.
TEST(VarselComponentSweep, SampleSpaceSubModelsFollowNipalsOrHandOver)
{
    const Table t = table(20, 1500, 0, 44, "wide");
    const arma::uword p = t.X.n_cols;
    // Three tiny noise columns, which the sub-models take raw.
    const arma::mat noise = 1e-10 * arma::randn(20, 3);
    const arma::mat Xa = arma::join_rows(t.X, noise);
    const VLT::PLS1::detail::UVESampleSpace wide(Xa, p);
    int spent = 0;
    for (int draw = 0; draw < 6; ++draw) {
        const arma::uvec rows = arma::randperm(20, 15);
        arma::mat Xt = Xa.rows(rows), c, yt;
        Xt.head_cols(p).each_row() -= arma::mean(Xt.head_cols(p), 0);
        CP::Center(arma::mat(t.y.rows(rows)), CP::Center_Mean, yt, c, 1);
        for (arma::uword A = 1; A <= 14; ++A) {
            arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
            ASSERT_EQ(VLT::PLS1::NIPALS(Xt, yt, static_cast<int>(A), B, Wstar, T, P, Q, U, W, R2X, R2Y),
                      VLT::Success);
            // NIPALS ended the sequence short of A.
            if (Q(A - 1) == 0.0)
                ++spent;
            const arma::mat got = wide.coefficients(rows, t.y.col(0), A);
            if (got.is_empty())
                continue;
            EXPECT_TRUE(rowsClose(got, arma::mat(B.t()), A, 1e-9)) << draw << ", " << A << " components";
        }
    }
    // The sequence of 15 samples of 1500 random variables ends early.
    EXPECT_GT(spent, 0);
}

// CARS's runs start from every variable with as many components as they
// hold, random frog's subsets take theirs: their fits and cross-validations
// from one set of cross-products give the records of fits on copies.
TEST(VarselComponentSweep, CarsAndRandomFrogFollowFitsOnCopies)
{
    const Table tables[] = {table(400, 40, 0, 51, "tall, random"), table(60, 30, 8, 52, "rank 8")};
    for (const Table& t : tables) {
        const int p = static_cast<int>(t.X.n_cols);
        VLT::CVariableSelection::VarSel_CARS fast, copies;
        const auto [rf, rc] = bothRoutes(fast, copies, [&](VLT::CVariableSelection::VarSel_CARS& rec) {
            return VLT::CVariableSelection::carspls(t.X, t.y, ones(t.X.n_cols), ones(1), rec, 8, p - 1, 10,
                                                    VLT::CV_Systematic112233, VLT::CV_Y_Original, 1, t.cv, false, 0.8,
                                                    CP::Center_Mean, CP::Scale_None, kQuiet, nullptr, nullptr);
        });
        ASSERT_EQ(rf, rc) << "CARS, " << t.what;
        if (rc == VLT::Success && t.rank == 0) {
            // Past the rank the coefficients carry rounding on both routes.
            ASSERT_EQ(arma::size(fast.W), arma::size(copies.W)) << t.what;
            for (arma::uword i = 0; i < copies.W.n_cols; ++i)
                EXPECT_LT(arma::abs(fast.W.col(i) - copies.W.col(i)).max(), 1e-9 * arma::abs(copies.W.col(i)).max())
                    << t.what << ", run " << i;
            EXPECT_TRUE(arma::approx_equal(fast.RMSECV, copies.RMSECV, "reldiff", 1e-9)) << t.what;
        }

        VLT::CVariableSelection::VarSel_random_frog frogFast, frogCopies;
        const auto [ff, fc] = bothRoutes(frogFast, frogCopies, [&](VLT::CVariableSelection::VarSel_random_frog& rec) {
            return VLT::CVariableSelection::randomfrog_pls(t.X, t.y, ones(t.X.n_cols), ones(1), rec, p - 1, 25, p - 5,
                                                           0, 10, VLT::CV_Systematic112233, VLT::CV_Y_Original, 1,
                                                           t.cv, CP::Center_Mean, CP::Scale_None,
                                                           VLT::PLS1::PLS_NIPALS, kQuiet, nullptr, nullptr);
        });
        ASSERT_EQ(ff, fc) << "random frog, " << t.what;
        if (fc == VLT::Success && t.rank == 0) {
            EXPECT_TRUE(arma::all(arma::vectorise(arma::Mat<unsigned int>(frogFast.model)
                                                  == arma::Mat<unsigned int>(frogCopies.model))))
                << t.what;
            EXPECT_TRUE(arma::approx_equal(frogFast.RMSEP, frogCopies.RMSEP, "reldiff", 1e-9)) << t.what;
        }
    }
}

// Windows of 41 random columns with up to 40 components, from the
// cross-products of near columns: the training errors of NIPALS on each
// window's copy, also where a window's later components carry rounding only.
TEST(VarselComponentSweep, MovingWindowsFollowFitsOnCopies)
{
    const Table t = table(400, 60, 0, 61, "random");
    for (const CP::ScaleMethod scale : {CP::Scale_None, CP::Scale_Std}) {
        arma::mat fast, copies;
        arma::Col<unsigned int> wp;
        const auto [rf, rc] = bothRoutes(fast, copies, [&](arma::mat& rmsef) {
            return VLT::PLS1::mwpls(t.X, t.y, 40, 41, rmsef, wp, CP::Center_Mean, scale, VLT::PLS1::PLS_NIPALS);
        });
        ASSERT_EQ(rf, VLT::Success);
        ASSERT_EQ(rc, VLT::Success);
        EXPECT_TRUE(arma::approx_equal(fast, copies, "reldiff", 1e-9)) << scale;
    }
}
