/*
 * Runs four moving-window scans, PLS and OPLS each in a regression and a discriminant form,
 * against stored reference tables, fits on window copies and one another. A scan takes the data, a
 * response, the largest model size and a window width, and fills a table with a row per centre
 * column and a column per model size. The tests check the returned code first and then the tables,
 * with zero tolerance where two runs should do the same arithmetic. Two pieces of state outlive a
 * test: Armadillo's random generator, seeded before data are drawn, and the check point counters,
 * read as differences.
 */
#include "VarselTestData.h"
#include "../pls/SpentTables.h"
#include "pls/PLS1Nipals.h"
#include "varsel/PLS1MovingWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

using namespace VLT::PLS1;
namespace CP = VLT::CDataPretreat;

namespace {

// 60 gasoline spectra at every tenth wavelength (40 variables).
struct Reduced
{
    arma::mat X, y, cls;
    Reduced()
    {
        const plstest::Gasoline g;
        // The loaded numbers index columns directly, so they count from 0 as Armadillo does, and
        // their order decides which variables are neighbours in a window.
        X = g.X.cols(arma::conv_to<arma::uvec>::from(varseltest::load("mw_columns.txt").col(0)));
        y = g.y;
        cls = varseltest::load("mw_class.txt");
    }
};

using Scan = VLT::Result (*)(const arma::mat&, const arma::mat&, int, int, arma::mat&, arma::Col<unsigned int>&,
                             CP::CenterMethod, CP::ScaleMethod, PLS_Algorithm);
using ScanDA = VLT::Result (*)(const arma::mat&, const arma::mat&, int, int, arma::mat&, arma::mat&,
                               arma::Col<unsigned int>&, CP::CenterMethod, CP::ScaleMethod, PLS_Algorithm);

} // namespace

// Width 7 (h = 3), 4 model sizes: every row is the training RMSE of R's plsr
// (or of the OPLS-filtered window) on that window, edge rows repeated.
TEST(MovingWindow, RowsFollowRWindowFits)
{
    const Reduced d;
    arma::mat rmsef, err;
    arma::Col<unsigned int> wp;
    // With a single response SIMPLS and NIPALS lead to the same fits, so the choice of algorithm
    // does not matter to the reference at this tolerance.
    ASSERT_EQ(mwpls(d.X, d.y, 4, 7, rmsef, wp, CP::Center_Mean, CP::Scale_None, PLS_SIMPLS), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(rmsef, varseltest::load("mwpls_rmsef.txt"), "absdiff", 1e-8));
    // Variables are numbered from 1 in wp while table rows count from 0: row 0 belongs to variable
    // 1, row 39 to variable 40.
    EXPECT_TRUE(arma::all(wp == arma::regspace<arma::Col<unsigned int>>(1, 40)));

    ASSERT_EQ(mwopls(d.X, d.y, 4, 7, rmsef, wp, CP::Center_Mean, CP::Scale_None, PLS_NIPALS), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(rmsef, varseltest::load("mwopls_rmsef.txt"), "absdiff", 1e-8));

    ASSERT_EQ(mwplsda(d.X, d.cls, 4, 7, rmsef, err, wp, CP::Center_Mean, CP::Scale_None, PLS_NIPALS), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(rmsef, varseltest::load("mwplsda_rmsef.txt"), "absdiff", 1e-8));
    // Single-precision quotients.
    EXPECT_TRUE(arma::approx_equal(err, varseltest::load("mwplsda_error.txt"), "absdiff", 1e-7));
}

TEST(MovingWindow, OplsDiscriminantScoresTheSameFilteredFits)
{
    const Reduced d;
    arma::mat rmsef, rmsefDA, err;
    arma::Col<unsigned int> wp;
    // Both scans get the class codes as response with the same sizes and pretreatment, so the
    // discriminant form must return the identical RMSE table and add its error rates to it.
    ASSERT_EQ(mwopls(d.X, d.cls, 3, 5, rmsef, wp, CP::Center_Mean, CP::Scale_None, PLS_NIPALS), VLT::Success);
    ASSERT_EQ(mwoplsda(d.X, d.cls, 3, 5, rmsefDA, err, wp, CP::Center_Mean, CP::Scale_None, PLS_NIPALS),
              VLT::Success);
    EXPECT_TRUE(arma::approx_equal(rmsef, rmsefDA, "absdiff", 0.0));
    ASSERT_EQ(arma::size(err), arma::size(40, 3));
    // The table is flattened first because arma::all on a matrix answers column by column instead
    // of with one bool.
    EXPECT_TRUE(arma::all(arma::vectorise(err) >= 0.0) && arma::all(arma::vectorise(err) <= 0.5));
}

// p = 10, width 5: centres 2..7 are evaluated, the ends repeat them; the
// tables do not depend on the number of threads.
TEST(MovingWindow, EdgeRowsAndThreadCount)
{
    arma::arma_rng::set_seed(5);
    const arma::mat X = arma::randn(30, 10);
    // The coefficients run from -1 to 1 across the columns, so neighbouring windows explain y to a
    // different degree and their rows can be told apart below.
    const arma::mat y = X * arma::linspace(-1.0, 1.0, 10) + 0.2 * arma::randn(30, 1);
    const arma::mat cls = arma::sign(y);
    for (Scan scan : std::initializer_list<Scan>{mwpls, mwopls}) {
        arma::mat one, eight;
        arma::Col<unsigned int> wp;
        {
            // Each cap sits in a block of its own, so the first is gone before the second is set.
            const varseltest::ThreadCap cap(1);
            ASSERT_EQ(scan(X, y, 3, 5, one, wp, CP::Center_Mean, CP::Scale_Std, PLS_NIPALS), VLT::Success);
        }
        {
            const varseltest::ThreadCap cap(8);
            ASSERT_EQ(scan(X, y, 3, 5, eight, wp, CP::Center_Mean, CP::Scale_Std, PLS_NIPALS), VLT::Success);
        }
        // Zero tolerance on purpose: sums gathered in an order that depends on the threads would
        // already differ in the last digits.
        EXPECT_TRUE(arma::approx_equal(one, eight, "absdiff", 0.0));
        ASSERT_EQ(arma::size(one), arma::size(10, 3));
        // With h = 2 the window of centre 1 would begin at column -1, so rows 0 and 1 copy row 2.
        // At the other end centre 8 would need column 10, so rows 8 and 9 copy row 7.
        for (arma::uword j : {0, 1})
            EXPECT_TRUE(arma::approx_equal(one.row(j), one.row(2), "absdiff", 0.0));
        for (arma::uword j : {8, 9})
            EXPECT_TRUE(arma::approx_equal(one.row(j), one.row(7), "absdiff", 0.0));
        // Without this, a scan that wrote one row everywhere would pass the edge checks.
        EXPECT_FALSE(arma::approx_equal(one.row(2), one.row(3), "absdiff", 0.0));
        EXPECT_TRUE(arma::all(wp == arma::regspace<arma::Col<unsigned int>>(1, 10)));
    }
    for (ScanDA scan : std::initializer_list<ScanDA>{mwplsda, mwoplsda}) {
        arma::mat rmsef, err;
        arma::Col<unsigned int> wp;
        ASSERT_EQ(scan(X, cls, 3, 5, rmsef, err, wp, CP::Center_Mean, CP::Scale_None, PLS_NIPALS), VLT::Success);
        EXPECT_TRUE(arma::approx_equal(err.row(0), err.row(2), "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(err.row(9), err.row(7), "absdiff", 0.0));
    }
}

TEST(MovingWindow, InputsThatDoNotFitGiveBadInput)
{
    arma::arma_rng::set_seed(6);
    const arma::mat X = arma::randn(12, 10), y = arma::randn(12, 1);
    // A row breaks one rule at a time. Width 6 works as width 5, so h = 2 and the model size may
    // reach 2h = 4, which 5 exceeds. By the same rule width 2 leaves h = 0 and no room for even
    // one component. Four samples span at most three dimensions once centred, so four components
    // are too many although width 9 would carry them.
    const struct { const char* what; arma::mat Y; int nMaxPC, width; } cases[] = {
        {"width p", y, 3, 10},
        {"width 0", y, 3, 0},
        {"width 2", y, 1, 2},
        {"no components", y, 0, 5},
        {"two responses", arma::randn(12, 2), 3, 5},
        {"short response", arma::randn(11, 1), 3, 5},
        {"even width beyond 2h", y, 5, 6},
        {"more components than samples allow", arma::randn(4, 1), 4, 9},
    };
    for (const auto& c : cases) {
        // The last case has a response of 4 rows, so X is cut to match; otherwise it would be
        // turned down for its row count and not for its components. The 11-row response keeps the
        // 12-row X, since that mismatch is its point. The arma::mat around the rows gives both
        // branches one type.
        const arma::mat Xc = c.Y.n_rows == 4 ? arma::mat(X.rows(0, 3)) : X;
        // The tables start filled, so finding them empty afterwards shows that the refused call
        // cleared them. wp starts with one element and must keep that length.
        arma::mat rmsef(2, 2, arma::fill::ones), err(2, 2, arma::fill::ones);
        arma::Col<unsigned int> wp = {7};
        EXPECT_EQ(mwplsda(Xc, c.Y, c.nMaxPC, c.width, rmsef, err, wp, CP::Center_Mean, CP::Scale_None, PLS_NIPALS),
                  VLT::BadInput)
            << c.what;
        EXPECT_TRUE(rmsef.is_empty() && err.is_empty()) << c.what;
        EXPECT_EQ(wp.n_elem, 1u) << c.what;
        // The call above emptied the table, so it is filled again before the second scan is asked
        // to clear it.
        rmsef.ones(2, 2);
        EXPECT_EQ(mwopls(Xc, c.Y, c.nMaxPC, c.width, rmsef, wp, CP::Center_Mean, CP::Scale_None, PLS_NIPALS),
                  VLT::BadInput)
            << c.what;
        EXPECT_TRUE(rmsef.is_empty()) << c.what;
    }
    // An even width with a model size it can carry behaves as the odd width below.
    arma::mat r6, r5;
    arma::Col<unsigned int> wp;
    ASSERT_EQ(mwpls(X, y, 3, 6, r6, wp, CP::Center_Mean, CP::Scale_None, PLS_NIPALS), VLT::Success);
    ASSERT_EQ(mwpls(X, y, 3, 5, r5, wp, CP::Center_Mean, CP::Scale_None, PLS_NIPALS), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(r6, r5, "absdiff", 0.0));
}

// Window models read from the cross-products of near columns give the
// training errors of NIPALS on each window's copy: tall and wide data,
// columns far from zero against their spread, autoscaling.
TEST(MovingWindow, PlsWindowsFollowFitsOnCopies)
{
    struct Case { arma::uword n, p; double offset; CP::ScaleMethod scale; const char* what; };
    const Case cases[] = {{50, 30, 0.0, CP::Scale_None, "tall"},
                          {12, 40, 0.0, CP::Scale_Std, "wide, autoscaled"},
                          {40, 25, 1e6, CP::Scale_Std, "badly centred, autoscaled"},
                          {40, 25, 1e6, CP::Scale_None, "badly centred"}};
    for (const Case& c : cases) {
        arma::arma_rng::set_seed(81);
        const arma::mat latent = arma::randn(c.n, 3);
        arma::mat X = latent * arma::randn(3, c.p) + 0.3 * arma::randn(c.n, c.p);
        // Column means run from offset to twice the offset while the spread stays near 1. At 1e6 a
        // product of two raw values is about 1e12, where neighbouring doubles lie about 1.2e-4
        // apart, so cross-products taken before centring would lose the digits the comparison
        // needs.
        X.each_row() += c.offset * arma::linspace<arma::rowvec>(1.0, 2.0, c.p);
        const arma::mat y = latent * arma::vec{1.0, -0.5, 0.2} + 0.1 * arma::randn(c.n, 1);
        arma::mat rmsef;
        arma::Col<unsigned int> wp;
        ASSERT_EQ(mwpls(X, y, 4, 9, rmsef, wp, CP::Center_Mean, c.scale, PLS_NIPALS), VLT::Success) << c.what;
        arma::mat Xp, yc, centre, scale;
        // Centring and scaling work column by column, so treating the whole table once gives the
        // same windows as treating each on its own. Scaling writes back into Xp, and centre is
        // overwritten by the mean of y because nothing reads it later.
        CP::Center(X, CP::Center_Mean, Xp, centre, 1);
        CP::Scale(Xp, c.scale, Xp, scale, 1);
        CP::Center(y, CP::Center_Mean, yc, centre, 1);
        // Width 9 means h = 4, and the loop visits the centres whose window fits: 4 to 25 for p =
        // 30. Writing j + 4 < p avoids a subtraction on unsigned values.
        for (arma::uword j = 4; j + 4 < c.p; ++j) {
            const arma::mat Xw = Xp.cols(j - 4, j + 4);
            arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
            ASSERT_EQ(VLT::PLS1::NIPALS(Xw, yc, 4, B, Wstar, T, P, Q, U, W, R2X, R2Y), VLT::Success);
            // A column of B holds the coefficients for one model size, so one product gives the
            // fits of four models: 50 x 9 times 9 x 4 is 50 x 4. The mean over the rows divides by
            // n, with no correction for degrees of freedom.
            arma::mat F = Xw * B;
            F.each_col() -= yc.col(0);
            const arma::rowvec expected = arma::sqrt(arma::mean(arma::square(F), 0));
            EXPECT_TRUE(arma::approx_equal(rmsef.row(j), expected, "reldiff", 1e-9)) << c.what << ", window " << j;
        }
    }
}

// Under a run's control every window passes one check point; a pause holds
// the scan there and a stop raised while it holds ends it with -3, the tables
// emptied and no window scored after the flag. With no flag set the tables
// are those of the scan without control.
TEST(MovingWindow, ControlChecksEveryWindowHoldsAPauseAndStops)
{
    arma::arma_rng::set_seed(9);
    const arma::mat X = arma::randn(30, 60);
    const arma::mat y = X.cols(10, 14) * arma::ones(5) + 0.3 * arma::randn(30, 1);
    const arma::mat cls = arma::sign(y);
    // Three centres at each end have no full window at width 7, which leaves 54 of the 60.
    const arma::uword windows = 60 - 2 * 3;
    using Run = std::function<VLT::Result(const VLT_VeltraneDLL_Control_Data*, arma::mat&, arma::mat&)>;
    arma::Col<unsigned int> wp;
    const auto mean = CP::Center_Mean;
    const auto none = CP::Scale_None;
    // A null control picks the overload without one, so a single entry serves for both the plain
    // and the controlled run. The regression entries leave the error table as it came, empty, so
    // comparing it tells something for the discriminant scans alone.
    const struct { const char* what; Run run; } cases[] = {
        {"mwpls", [&](const VLT_VeltraneDLL_Control_Data* c, arma::mat& r, arma::mat&) {
             return c ? mwpls(X, y, 3, 7, r, wp, mean, none, PLS_NIPALS, *c)
                      : mwpls(X, y, 3, 7, r, wp, mean, none, PLS_NIPALS);
         }},
        {"mwplsda", [&](const VLT_VeltraneDLL_Control_Data* c, arma::mat& r, arma::mat& e) {
             return c ? mwplsda(X, cls, 3, 7, r, e, wp, mean, none, PLS_NIPALS, *c)
                      : mwplsda(X, cls, 3, 7, r, e, wp, mean, none, PLS_NIPALS);
         }},
        {"mwopls", [&](const VLT_VeltraneDLL_Control_Data* c, arma::mat& r, arma::mat&) {
             return c ? mwopls(X, y, 3, 7, r, wp, mean, none, PLS_NIPALS, *c)
                      : mwopls(X, y, 3, 7, r, wp, mean, none, PLS_NIPALS);
         }},
        {"mwoplsda", [&](const VLT_VeltraneDLL_Control_Data* c, arma::mat& r, arma::mat& e) {
             return c ? mwoplsda(X, cls, 3, 7, r, e, wp, mean, none, PLS_NIPALS, *c)
                      : mwoplsda(X, cls, 3, 7, r, e, wp, mean, none, PLS_NIPALS);
         }},
    };
    for (const auto& c : cases) {
        // A cap of 1 gives a single thread, and 0 leaves all threads to the scan.
        for (unsigned short threads : {1, 0}) {
            const varseltest::ThreadCap cap(threads);
            arma::mat plain, plainErr, rmsef, err;
            ASSERT_EQ(c.run(nullptr, plain, plainErr), VLT::Success) << c.what;

            VLT_VeltraneDLL_Control_Data quiet;
            // The counters keep rising through the whole program, so the difference over one run
            // is what counts.
            const unsigned long long passedBefore = VLT::gCheckPoints.passed.load();
            ASSERT_EQ(c.run(&quiet, rmsef, err), VLT::Success) << c.what;
            EXPECT_EQ(VLT::gCheckPoints.passed.load() - passedBefore, windows) << c.what;
            EXPECT_TRUE(arma::approx_equal(rmsef, plain, "absdiff", 0.0)) << c.what;
            EXPECT_TRUE(arma::approx_equal(err, plainErr, "absdiff", 0.0)) << c.what;

            VLT_VeltraneDLL_Control_Data control;
            // The pause is set before the scan starts; raised later, it could come after the last
            // window and hold nothing.
            control.pause = true;
            const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
            const unsigned long long stoppedBefore = VLT::gCheckPoints.stopped.load();
            const unsigned long long passedAtStart = VLT::gCheckPoints.passed.load();
            std::atomic<bool> done{false}, held{false};
            // The second thread waits until a check point reports a hold, then raises the stop.
            // Should the scan return without holding, done ends the loop so that join cannot hang,
            // and held stays false for the check below.
            std::thread stopper([&] {
                while (!done.load() && VLT::gCheckPoints.held.load() == heldBefore)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                held = VLT::gCheckPoints.held.load() != heldBefore;
                // The pause flag stays set, so the scan has to notice the stop while it is still
                // being held.
                control.stop = true;
            });
            // rmsef, and err for the discriminant scans, still carry the quiet run's results, so
            // their emptiness below proves that a stopped scan clears them.
            const VLT::Result r = c.run(&control, rmsef, err);
            done = true;
            stopper.join();
            EXPECT_TRUE(held.load()) << c.what;
            EXPECT_EQ(r, VLT::Stopped) << c.what << " threads " << threads;
            EXPECT_EQ(VLT::gCheckPoints.passed.load(), passedAtStart) << c.what;
            // More than one thread may run into the stop, so the count has a lower bound and no
            // exact value.
            EXPECT_GT(VLT::gCheckPoints.stopped.load(), stoppedBefore) << c.what;
            EXPECT_TRUE(rmsef.is_empty() && err.is_empty()) << c.what;
        }
    }
}

// Windows of random tables, whose PLS sequence is spent some way short of
// their width, and of tables of low rank, with every model size the scan
// accepts: each window's fit error never rises with the components and
// never exceeds the error of the mean, for the regression and the
// discriminant scan.
TEST(MovingWindow, WindowFitErrorsNeverRiseWithComponents)
{
    for (const plstest::SpentTable& t : plstest::spentTables()) {
        // For an odd width this is 2h, the largest model size a scan accepts.
        const int width = static_cast<int>(t.window), sizes = width - 1;
        for (const bool codes : {false, true}) {
            const std::string where = t.name + (codes ? ", discriminant" : "");
            const arma::vec y = codes ? arma::vec(arma::sign(t.y)) : t.y;
            arma::mat rmsef, error;
            arma::Col<unsigned int> wp;
            const VLT::Result r = codes ? mwplsda(t.X, y, sizes, width, rmsef, error, wp, CP::Center_Mean,
                                                  CP::Scale_None, PLS_NIPALS)
                                        : mwpls(t.X, y, sizes, width, rmsef, wp, CP::Center_Mean, CP::Scale_None,
                                                PLS_NIPALS);
            ASSERT_EQ(r, VLT::Success) << where;
            ASSERT_EQ(rmsef.n_cols, static_cast<arma::uword>(sizes)) << where;
            // The root mean square of y about its mean is the error of a model with no components.
            // Adding a component widens the space of a least-squares fit, so the training error
            // may stay level but not rise from there.
            const double mean = plstest::rootMeanSquare(y - arma::mean(y));
            const arma::uword h = t.window / 2;
            // The edge rows are left out because they repeat the first and last evaluated window.
            for (arma::uword j = h; j + h < t.X.n_cols; ++j) {
                // The window is copied so that it can be centred here; the tolerance depends on
                // its condition, since rounding disturbs a nearly dependent window more.
                arma::mat Xw = t.X.cols(j - h, j + h);
                Xw.each_row() -= arma::mean(Xw, 0);
                const double tol = plstest::riseTolerance(t.window, plstest::fitCondition(Xw), mean);
                EXPECT_TRUE(plstest::neverRises(rmsef.row(j).t(), mean, tol)) << where << ", window at " << j;
            }
        }
    }
}
