/*
 * Runs the moving-window scans mwpls and mwplsda on reference data and on small synthetic
 * matrices, and checks the status, shape and values of what they return. An RMSEF table has one
 * row per variable, taken as the centre of a window, and one column per component count. Output
 * arguments are reused from call to call, so several checks rely on what the preceding call left
 * in them. The last test also shares a control block with a second thread and reads global check
 * point counters, which it compares as differences.
 */
#include "Pls2TestData.h"

#include "core/VeltraneDLL.h"
#include "pls2/PLS2MovingWindow.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

using namespace pls2test;

namespace {

const auto kMean = VLT::CDataPretreat::Center_Mean;
const auto kNone = VLT::CDataPretreat::Scale_None;
const auto kAlg = VLT::PLS2::PLS_NIPALS;

// Deterministic data, so a failure repeats exactly. The second term adds an offset that cycles
// over the rows with period 3 and grows with the column: row 2, column 5 gets 0.1 * 2 * 5 = 1 on
// top of the sine.
arma::mat smallX(arma::uword n, arma::uword p)
{
    arma::mat X(n, p);
    for (arma::uword i = 0; i < n; ++i)
        for (arma::uword j = 0; j < p; ++j)
            X(i, j) = std::sin(0.37 * (i + 1) * (j + 2)) + 0.1 * static_cast<double>(i % 3) * j;
    return X;
}

} // namespace

// Reference: every window fitted on its own by scikit-learn PLSRegression
// (scale=False), tests/reference/pls2da_roc_mw.py.
TEST(PLS2MovingWindow, WindowsAgreeWithIndependentFits)
{
    const arma::mat X = load("pls/gasoline_X.txt"), y = load("pls/gasoline_y.txt");
    arma::mat rmsef;
    arma::Col<arma::uword> wp;
    ASSERT_EQ(VLT::PLS2::mwpls(X, y, 5, 21, rmsef, wp, kMean, kNone, kAlg), VLT::Success);
    EXPECT_TRUE(columnsClose(rmsef, load("pls2da/ref_mwpls_gasoline_rmsef.txt"), 1e-6));
    // Positions count from 1 and cover every variable, including those near the ends where a full
    // window does not fit.
    EXPECT_TRUE(arma::all(wp == arma::regspace<arma::Col<arma::uword>>(1, X.n_cols)));

    const Mayonnaise d;
    const arma::mat Xm = d.X.cols(0, 59);
    arma::mat err;
    ASSERT_EQ(VLT::PLS2::mwplsda(Xm, d.y, 4, 11, rmsef, err, wp, kMean, kNone, kAlg), VLT::Success);
    EXPECT_TRUE(columnsClose(rmsef, load("pls2da/ref_mwplsda_rmsef.txt"), 1e-6));
    EXPECT_TRUE(arma::approx_equal(err, load("pls2da/ref_mwplsda_error.txt"), "absdiff", 1e-9));
    // Fractional labels of the same codes make no errors of their own.
    arma::mat errFrac, rmsefFrac;
    // A label 1 becomes 1.9 here. Comparing a predicted code with the raw label would then count
    // every sample as wrong, so the error table has to come out exactly as before. The RMSEF of
    // this run is not compared.
    ASSERT_EQ(VLT::PLS2::mwplsda(Xm, d.y + 0.9, 4, 11, rmsefFrac, errFrac, wp, kMean, kNone, kAlg), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(errFrac, err, "absdiff", 0.0));
}

TEST(PLS2MovingWindow, WindowGeometryAndEdges)
{
    const arma::mat X = smallX(12, 10);
    const arma::mat Y = arma::join_rows(X.col(2) + 0.3 * X.col(7), X.col(4) - X.col(5));
    arma::mat r5, r6, err;
    arma::Col<arma::uword> wp;
    // Ten components are asked for, but the table stops at the window size less one: 5 - 1 = 4
    // columns.
    ASSERT_EQ(VLT::PLS2::mwpls(X, Y, 10, 5, r5, wp, kMean, kNone, kAlg), VLT::Success);
    ASSERT_EQ(r5.n_rows, 10u);
    ASSERT_EQ(r5.n_cols, 4u);
    EXPECT_TRUE(r5.is_finite());
    // A window of 5 reaches 2 variables to either side, so on 10 variables the centres with a full
    // window are 2 to 7. Rows 0 and 1 must repeat row 2, and rows 8 and 9 must repeat row 7.
    for (arma::uword d : {0u, 1u}) EXPECT_TRUE(arma::approx_equal(r5.row(d), r5.row(2), "absdiff", 0.0));
    for (arma::uword d : {8u, 9u}) EXPECT_TRUE(arma::approx_equal(r5.row(d), r5.row(7), "absdiff", 0.0));
    // More components fit at least as well.
    EXPECT_TRUE(arma::all(arma::vectorise(arma::diff(r5, 1, 1)) <= 1e-12));

    // An even window is one variable narrower.
    ASSERT_EQ(VLT::PLS2::mwpls(X, Y, 3, 6, r6, wp, kMean, kNone, kAlg), VLT::Success);
    ASSERT_EQ(VLT::PLS2::mwpls(X, Y, 3, 5, r5, wp, kMean, kNone, kAlg), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(r6, r5, "absdiff", 0.0));

    // Window 1: no component to fit.
    ASSERT_EQ(VLT::PLS2::mwpls(X, Y, 3, 1, r5, wp, kMean, kNone, kAlg), VLT::Success);
    EXPECT_EQ(r5.n_rows, 10u);
    EXPECT_EQ(r5.n_cols, 0u);

    // Window 11 on 10 variables: no window fits, everything stays +inf.
    ASSERT_EQ(VLT::PLS2::mwpls(X, Y, 3, 11, r5, wp, kMean, kNone, kAlg), VLT::Success);
    // Window 11 reaches 5 to either side, so a centre would have to be at least 5 and at most 4.
    // For mwpls this is still a success; mwplsda refuses the same window in the next test.
    EXPECT_TRUE(arma::all(arma::vectorise(r5) == arma::datum::inf));

    // Counts a window cannot deliver (4 samples: at most 3 components) stay +inf.
    ASSERT_EQ(VLT::PLS2::mwpls(X.rows(0, 3), Y.rows(0, 3), 6, 9, r5, wp, kMean, kNone, kAlg), VLT::Success);
    // A window of 9 allows 8 components, so all 6 requested columns exist. The limit set by the
    // samples comes from centring, which leaves 4 rows with rank 3 at most, and it shows as +inf
    // instead of fewer columns.
    ASSERT_EQ(r5.n_cols, 6u);
    EXPECT_TRUE(r5.cols(0, 2).is_finite());
    EXPECT_TRUE(arma::all(arma::vectorise(r5.cols(3, 5)) == arma::datum::inf));
}

TEST(PLS2MovingWindow, RefusesInputsThatDoNotFit)
{
    const arma::mat X = smallX(12, 10);
    // The codes 0, 1, 2 repeat, so one vector serves both as a response for mwpls and as class
    // labels for mwplsda.
    const arma::vec y = arma::conv_to<arma::vec>::from(arma::regspace<arma::uvec>(0, 11) .transform([](arma::uword i) { return i % 3; }));
    struct Case
    {
        const char* what;
        arma::mat X, Y;
        int ncomp, wnd;
        bool pls, plsda;   // refused by each
    };
    // Two rows differ in a subtle way: window 21 has a half width of 10, equal to the number of
    // variables, and both scans refuse it, while window 11 has a half width of 5 and mwpls accepts
    // it. The NaN replaces the first of 12 labels, so the length still fits and the value alone is
    // at fault.
    const std::vector<Case> cases = {
        {"no samples", arma::mat(0, 10), arma::mat(0, 1), 2, 3, true, true},
        {"one variable", X.col(0), y, 2, 3, true, true},
        {"Y rows differ", X, y.head(11), 2, 3, true, true},
        {"no component", X, y, 0, 3, true, true},
        {"window 0", X, y, 2, 0, true, true},
        {"Y with two columns", X, arma::join_rows(y, y), 2, 3, false, true},
        {"window 11 on 10 variables", X, y, 2, 11, false, true},
        {"half window reaches p", X, y, 2, 21, true, true},
        {"a NaN label", X, arma::join_cols(arma::vec{arma::datum::nan}, y.tail(11)), 2, 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The outputs start filled so that a cleared table can be told from one never touched, and
        // 7 marks positions that were not written. wp and wpda are separate because an accepted
        // mwpls call may overwrite the first.
        arma::mat r(1, 1), e(1, 1);
        arma::Col<arma::uword> wp{7}, wpda{7};
        // A false flag asks merely for a status other than BadInput, not for Success.
        EXPECT_EQ(VLT::PLS2::mwpls(c.X, c.Y, c.ncomp, c.wnd, r, wp, kMean, kNone, kAlg) == VLT::BadInput, c.pls);
        if (c.pls) {
            EXPECT_TRUE(r.is_empty());
            EXPECT_EQ(wp(0), 7u);
        }
        // The mwpls call may have emptied r, so it is refilled before mwplsda has to clear it.
        r.set_size(1, 1);
        EXPECT_EQ(VLT::PLS2::mwplsda(c.X, c.Y, c.ncomp, c.wnd, r, e, wpda, kMean, kNone, kAlg) == VLT::BadInput,
                  c.plsda);
        if (c.plsda) {
            EXPECT_TRUE(r.is_empty() && e.is_empty());
            EXPECT_EQ(wpda(0), 7u);
        }
    }
    // One class: every output kept.
    arma::mat r(2, 2, arma::fill::ones), e(3, 3, arma::fill::ones);
    arma::Col<arma::uword> wp{7};
    // Twelve labels of 1.5 have the right shape but form a single class. The refusals in the table
    // above clear r and e; this one must leave them with their 4 and 9 elements.
    EXPECT_EQ(VLT::PLS2::mwplsda(X, arma::vec(12, arma::fill::value(1.5)), 2, 3, r, e, wp, kMean, kNone, kAlg),
              VLT::BadInput);
    EXPECT_EQ(r.n_elem, 4u);
    EXPECT_EQ(e.n_elem, 9u);
    EXPECT_EQ(wp(0), 7u);
}

TEST(PLS2MovingWindow, SameOnAnyThreadCount)
{
    const Mayonnaise d;
    arma::mat r1, e1, r8, e8;
    arma::Col<arma::uword> wp;
    {
        // Each cap has its own block, so the first is destroyed before the second is created.
        ThreadCap cap(1);
        ASSERT_EQ(VLT::PLS2::mwplsda(d.X, d.y, 5, 15, r1, e1, wp, kMean, VLT::CDataPretreat::Scale_Std, kAlg),
                  VLT::Success);
    }
    {
        ThreadCap cap(8);
        ASSERT_EQ(VLT::PLS2::mwplsda(d.X, d.y, 5, 15, r8, e8, wp, kMean, VLT::CDataPretreat::Scale_Std, kAlg),
                  VLT::Success);
    }
    // Tolerance 0 is deliberate: floating-point sums depend on their order, so a result
    // accumulated in thread order could fail here.
    EXPECT_TRUE(arma::approx_equal(r1, r8, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(e1, e8, "absdiff", 0.0));
}

// Under a run's control every window passes one check point; a pause holds
// the scan there and a stop raised while it holds gives -3 with the tables
// emptied and no window fitted after the flag.
TEST(PLS2MovingWindow, ControlChecksEveryWindowHoldsAPauseAndStops)
{
    const arma::mat X = smallX(20, 30);
    const arma::mat Y = arma::join_rows(X.col(3) + X.col(4), X.col(10) - X.col(12));
    arma::mat labels(20, 1);
    for (arma::uword i = 0; i < 20; ++i) labels(i) = 1.0 + static_cast<double>(i % 3);
    arma::Col<arma::uword> wp;
    for (bool da : {false, true}) {
        // The flag da picks the scan, and a null pointer picks the overload without a control.
        // mwpls has no error table, so e stays empty in that round and the comparison of err with
        // plainErr compares two empty matrices.
        auto run = [&](const VLT_VeltraneDLL_Control_Data* c, arma::mat& r, arma::mat& e) {
            if (da)
                return c ? VLT::PLS2::mwplsda(X, labels, 3, 5, r, e, wp, kMean, kNone, kAlg, *c)
                         : VLT::PLS2::mwplsda(X, labels, 3, 5, r, e, wp, kMean, kNone, kAlg);
            return c ? VLT::PLS2::mwpls(X, Y, 3, 5, r, wp, kMean, kNone, kAlg, *c)
                     : VLT::PLS2::mwpls(X, Y, 3, 5, r, wp, kMean, kNone, kAlg);
        };
        arma::mat plain, plainErr, rmsef, err;
        ASSERT_EQ(run(nullptr, plain, plainErr), VLT::Success) << da;
        VLT_VeltraneDLL_Control_Data quiet;
        const unsigned long long passedBefore = VLT::gCheckPoints.passed.load();
        ASSERT_EQ(run(&quiet, rmsef, err), VLT::Success) << da;
        // A window of 5 on 30 variables has 30 - 4 = 26 full positions, hence 26 check points.
        EXPECT_EQ(VLT::gCheckPoints.passed.load() - passedBefore, 30u - 4u) << da;
        EXPECT_TRUE(arma::approx_equal(rmsef, plain, "absdiff", 0.0)) << da;
        EXPECT_TRUE(arma::approx_equal(err, plainErr, "absdiff", 0.0)) << da;

        VLT_VeltraneDLL_Control_Data control;
        // The pause is set before the scan starts, so the first check point already holds and the
        // passed count must not move.
        control.pause = true;
        const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
        const unsigned long long passedAtStart = VLT::gCheckPoints.passed.load();
        std::atomic<bool> done{false}, held{false};
        // Waits until the held counter moves, which shows the scan is waiting, and then raises the
        // stop. Without done, a run that returned without holding would leave this loop, and the
        // join below, waiting forever.
        std::thread stopper([&] {
            while (!done.load() && VLT::gCheckPoints.held.load() == heldBefore)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            held = VLT::gCheckPoints.held.load() != heldBefore;
            control.stop = true;
        });
        const VLT::Result r = run(&control, rmsef, err);
        // Keep ASSERT macros out of the stretch from the thread's start to the join: they return
        // early, and destroying a joinable std::thread terminates the process.
        done = true;
        stopper.join();
        EXPECT_TRUE(held.load()) << da;
        EXPECT_EQ(r, VLT::Stopped) << da;
        EXPECT_EQ(VLT::gCheckPoints.passed.load(), passedAtStart) << da;
        // rmsef still held the table of the quiet run, so an empty matrix shows that the stopped
        // run cleared it.
        EXPECT_TRUE(rmsef.is_empty()) << da;
        if (da) {
            EXPECT_TRUE(err.is_empty());
        }
    }
}
