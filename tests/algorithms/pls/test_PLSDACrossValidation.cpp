#include "../core/ManyBlasThreads.h"
#include "ClassDecisions.h"
#include "PlsdaTestData.h"
#include "../core/StopWhenHeld.h"

#include "core/CVFolds.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "pls/PLS1FoldRun.h"
#include "pls/PLSDAFit.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace plsdatest;
using plstest::columnsClose;

namespace {

struct CvRun
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_LDA model;

    VLT::Result fit(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& index, int ncomp,
                    ProgressCallback cb = nullptr, void* user = nullptr, int unused = 0)
    {
        return VLT::PLS1::plslda(X, y, arma::ones<arma::rowvec>(X.n_cols), model, ncomp,
                                 VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index,
                                 VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, unused,
                                 VLT::PLS1::PLS_NIPALS, control, cb, user);
    }
};

bool isDefault(const VLT::PLS1::PLS1_LDA& m)
{
    return m.MaxPC == 0 && m.cvIndex.is_empty() && m.xScores.is_empty() && m.YPredictedValidation.is_empty()
        && m.errorValidation.is_empty() && m.optLV.is_empty() && m.PredictionDiagnostics.is_empty()
        && m.yreal.is_empty();
}

// Collects progress messages; sets the stop flag at the n-th.
struct Listener
{
    std::mutex mutex;
    std::vector<int> currents;
    std::vector<std::string> messages;
    VLT_VeltraneDLL_Control_Data* control = nullptr;
    int stopAt = -1, pauseAt = -1;

    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
    {
        auto* self = static_cast<Listener*>(user);
        std::lock_guard<std::mutex> g(self->mutex);
        self->messages.push_back(d->message);
        if (d->message.find(VLT::VeltraneDllLanguage::Instance()->getString("(Paused)")) != std::string::npos)
            return;
        self->currents.push_back(d->current);
        const int count = static_cast<int>(self->currents.size());
        if (count == self->stopAt)
            self->control->stop = true;
        if (count == self->pauseAt)
            self->control->pause = true;
    }
};

// Clears the test hook when a test ends.
struct HookGuard
{
    explicit HookGuard(void (*hook)(unsigned int)) { VLT::PLS1::detail::gPlsdaFoldTestHook = hook; }
    ~HookGuard() { VLT::PLS1::detail::gPlsdaFoldTestHook = nullptr; }
};

} // namespace

// Reference: R pls::plsr(validation = "CV", segments = the same folds); the
// class statistics are counts of the cross-validated predictions by class.
TEST(PLSDACrossValidation, MayonnaiseAgreesWithReferenceAndCountsClasses)
{
    const Mayonnaise d;
    const arma::uword n = d.X.n_rows;
    for (const char* scheme : {"interleaved", "loo"}) {
        Listener l;
        CvRun r;
        l.control = &r.control;
        ASSERT_EQ(r.fit(d.X, d.y, labels(scheme), 10, &Listener::callback, &l), VLT::Success) << scheme;
        const VLT::PLS1::PLS1_LDA& m = r.model;
        const arma::mat ref = load(std::string("ref_cvpred_") + scheme + ".txt");
        EXPECT_TRUE(columnsClose(slices(m.YPredictedValidation), ref, 1e-8)) << scheme;
        // The class counts below are the reference's where no prediction comes that near the cut.
        ASSERT_TRUE(decisions::clearOfTheCut(ref, 0.0, 1e-8 * arma::abs(ref).max())) << scheme;
        EXPECT_TRUE(columnsClose(m.xScores, load("ref_scores.txt"), 1e-8));
        EXPECT_TRUE(columnsClose(slices(m.YPredicted), load("ref_fitted.txt"), 1e-8));

        arma::vec expectedErr(10);
        for (arma::uword a = 0; a < 10; ++a) {
            const Counts c = countRates(ref.col(a), d.y, 0.0);
            expectedErr(a) = c.error;
            EXPECT_NEAR(m.errorValidation(a), c.error, 1e-12) << scheme << a;
            EXPECT_NEAR(m.sensitivityValidation(a), c.sensitivity, 1e-6) << scheme << a;
            EXPECT_NEAR(m.specificityValidation(a), c.specificity, 1e-6) << scheme << a;
        }
        // optLV: the first minimum of the error rate.
        const arma::uword first = expectedErr.index_min();
        EXPECT_EQ(m.optLV(0), first + 1) << scheme;
        EXPECT_EQ(m.errorValidation_min(0), m.errorValidation(first));

        // Q2Y from the predictions and the fold-centred codes.
        const arma::vec e0 = m.yResidualsValidation.slice(0);
        const double ss0 = arma::accu(arma::square(e0 - arma::mean(e0)));
        for (arma::uword a = 0; a < 10; ++a)
            EXPECT_NEAR(m.Q2Y(a), 1.0 - arma::accu(arma::square(d.y - ref.col(a))) / ss0, 1e-8);
        EXPECT_EQ(m.Q2Y_max(0), m.Q2Y.max());
        EXPECT_TRUE(arma::approx_equal(m.PredictionDiagnostics.col(7), m.errorValidation, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(m.PredictionDiagnostics.col(1), m.Q2Y, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(m.PredictionDiagnostics.col(6), m.error, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(m.Q2X, arma::zeros(10, 1), "absdiff", 0.0));
        EXPECT_EQ(m.MaxPC, 10);
        EXPECT_TRUE(arma::all(m.cvIndex == labels(scheme)));

        // One message per fold, carrying the task title.
        const arma::uword K = std::string(scheme) == "loo" ? n : 10;
        ASSERT_EQ(l.currents.size(), K);
        std::vector<int> sorted = l.currents;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted.front(), 1);
        EXPECT_EQ(sorted.back(), static_cast<int>(K));
        const std::string title = VLT::VeltraneDllLanguage::Instance()->getString("PLSDA-CV");
        EXPECT_EQ(l.messages[0].rfind(title + "  [ ", 0), 0u);
    }
}

// Codes 1/2 decide against 1.5 exactly as -1/+1 against 0; the unnamed int
// changes nothing.
TEST(PLSDACrossValidation, CodesAndUnusedArgumentDoNotChangeDecisions)
{
    const Mayonnaise d;
    CvRun pm, ot;
    ASSERT_EQ(pm.fit(d.X, d.y, labels("interleaved"), 5), VLT::Success);
    ASSERT_EQ(ot.fit(d.X, (d.y + 3.0) / 2.0, labels("interleaved"), 5, nullptr, nullptr, 42), VLT::Success);
    const arma::mat pred = slices(pm.model.YPredictedValidation);
    EXPECT_TRUE(columnsClose(slices(ot.model.YPredictedValidation), (pred + 3.0) / 2.0, 1e-10));
    // The codings are fitted apart and agree to rounding: a sample may be
    // decided differently only where its prediction lies within that of the cut.
    const arma::vec near = decisions::nearTheCut(pred, 0.0, 1e-10 * arma::abs(pred + 3.0).max());
    const double n = static_cast<double>(d.y.n_rows), pos = arma::accu(d.y > 0.0);
    EXPECT_TRUE(decisions::ratesAgreeOffTheBoundary(ot.model.errorValidation, pm.model.errorValidation, near, n));
    EXPECT_TRUE(decisions::ratesAgreeOffTheBoundary(ot.model.sensitivityValidation, pm.model.sensitivityValidation,
                                                    near, pos));
    EXPECT_TRUE(decisions::ratesAgreeOffTheBoundary(ot.model.specificityValidation, pm.model.specificityValidation,
                                                    near, n - pos));
    if (arma::accu(near) == 0.0) {
        EXPECT_EQ(ot.model.optLV(0), pm.model.optLV(0));
    }
}

TEST(PLSDACrossValidation, ResultsDoNotDependOnThreadsOrResidualSwitch)
{
    const Mayonnaise d;
    const ManyBlasThreads blas(8);
    CvRun one, many;
    {
        GlobalGuard<unsigned short> cap(gOpenMP_core_num, 1);
        GlobalGuard<bool> sw(gCalculate_x_residual, true);
        ASSERT_EQ(one.fit(d.X, d.y, labels("interleaved"), 8), VLT::Success);
    }
    {
        GlobalGuard<unsigned short> cap(gOpenMP_core_num, 8);
        GlobalGuard<bool> sw(gCalculate_x_residual, false);
        ASSERT_EQ(many.fit(d.X, d.y, labels("interleaved"), 8), VLT::Success);
    }
    EXPECT_TRUE(arma::approx_equal(one.model.YPredictedValidation, many.model.YPredictedValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(one.model.errorValidation, many.model.errorValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(one.model.HotellingT2Validation, many.model.HotellingT2Validation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(one.model.xVariableResidualsValidation, many.model.xVariableResidualsValidation,
                                   "reldiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(one.model.xSampleResidualsValidation, many.model.xSampleResidualsValidation,
                                   "reldiff", 1e-12));
    EXPECT_EQ(one.model.xResidualsValidation.n_elem, 9u);
    EXPECT_EQ(many.model.xResidualsValidation.n_elem, 0u);
}

namespace {
// The largest team a fold's work started in.
struct TeamOfFolds
{
    static std::atomic<int> largest;
    static void hook(unsigned int)
    {
        const int team = omp_get_num_threads();
        int seen = largest.load();
        while (team > seen && !largest.compare_exchange_weak(seen, team)) {
        }
    }
};
std::atomic<int> TeamOfFolds::largest{0};
} // namespace

// 10 folds of 1000 x 200 N(0, 1) at 40 components, past the end of the
// sequence (33): the covariance form hands some folds over to a fit of their
// own rows (2, 7 and 9 where this was written). The run is too small to take
// a team, but each refit is milliseconds of one core's work, so the refits
// run side by side; each fold's fit is its own, so every digit is the same
// on one thread and on eight.
TEST(PLSDACrossValidation, HandedOverFoldsRefitSideBySide)
{
    arma::arma_rng::set_seed(169);
    const arma::mat X = arma::randn(1000, 200);
    const arma::vec y = arma::randn(1000);
    const arma::mat classes = arma::sign(y + 1e-300);
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, 1000, index);
    GlobalGuard<double> grain(VLT::gWorkPerThread, 4.0e6);
    const HookGuard hook(&TeamOfFolds::hook);
    CvRun one, many;
    int oneTeam = 0;
    for (unsigned short threads : {1, 8}) {
        GlobalGuard<unsigned short> cap(gOpenMP_core_num, threads);
        ASSERT_LT(VLT::PLS1::detail::pls1RunWork(1000, 200, 40), VLT::RunGrains * 4.0e6) << "a run held to one thread";
        TeamOfFolds::largest = 0;
        ASSERT_EQ((threads == 1 ? one : many).fit(X, classes, index, 40), VLT::Success);
        if (threads == 1)
            oneTeam = TeamOfFolds::largest.load();
    }
    EXPECT_EQ(oneTeam, 1);
    if (VLT::openmpThreadCount() > 1)
        EXPECT_GT(TeamOfFolds::largest.load(), 1) << "the handed-over folds' refits share a team";
    EXPECT_TRUE(arma::approx_equal(one.model.YPredictedValidation, many.model.YPredictedValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(one.model.xScoresValidation, many.model.xScoresValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(one.model.HotellingT2Validation, many.model.HotellingT2Validation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(one.model.xVariableResidualsValidation, many.model.xVariableResidualsValidation,
                                   "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(one.model.xSampleResidualsValidation, many.model.xSampleResidualsValidation,
                                   "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(one.model.errorValidation, many.model.errorValidation, "absdiff", 0.0));
}

TEST(PLSDACrossValidation, StopLeavesADefaultRecord)
{
    const Mayonnaise d;
    for (unsigned short threads : {1, 0}) {
        GlobalGuard<unsigned short> cap(gOpenMP_core_num, threads);
        Listener l;
        CvRun r;
        l.control = &r.control;
        l.stopAt = 3;
        EXPECT_EQ(r.fit(d.X, d.y, labels("loo"), 5, &Listener::callback, &l), VLT::Stopped) << threads;
        EXPECT_TRUE(isDefault(r.model)) << threads;
    }
    CvRun pre;
    pre.control.stop = true;
    EXPECT_EQ(pre.fit(d.X, d.y, labels("interleaved"), 3), VLT::Stopped);
    EXPECT_TRUE(isDefault(pre.model));
}

TEST(PLSDACrossValidation, PauseHoldsTheRunAndChangesNoNumber)
{
    const Mayonnaise d;
    CvRun plain;
    ASSERT_EQ(plain.fit(d.X, d.y, labels("interleaved"), 4), VLT::Success);
    Listener l;
    CvRun r;
    l.control = &r.control;
    l.pauseAt = 2;
    std::thread resume([&r] {
        while (!r.control.pause.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        r.control.pause = false;
    });
    const auto start = std::chrono::steady_clock::now();
    const VLT::Result res = r.fit(d.X, d.y, labels("interleaved"), 4, &Listener::callback, &l);
    resume.join();
    ASSERT_EQ(res, VLT::Success);
    const double held = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(held, 300.0);
    EXPECT_EQ(l.currents.size(), 10u);
    EXPECT_TRUE(arma::approx_equal(r.model.YPredictedValidation, plain.model.YPredictedValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.model.errorValidation, plain.model.errorValidation, "absdiff", 0.0));
}

// A pause asked with the last fold's message, when every fold has begun,
// holds the run before its fit on all samples.
TEST(PLSDACrossValidation, APauseAskedAfterTheLastFoldHolds)
{
    const Mayonnaise d;
    CvRun plain;
    ASSERT_EQ(plain.fit(d.X, d.y, labels("interleaved"), 4), VLT::Success);
    Listener l;
    CvRun r;
    l.control = &r.control;
    l.pauseAt = 10;
    const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
    const LiftedRun res = liftPause(
        r.control, [&r] { return r.control.pause.load(); }, std::chrono::milliseconds(300),
        [&] { return r.fit(d.X, d.y, labels("interleaved"), 4, &Listener::callback, &l); });
    ASSERT_EQ(res.result, VLT::Success);
    EXPECT_EQ(l.currents.size(), 10u);
    EXPECT_GT(VLT::gCheckPoints.held.load(), heldBefore);
    EXPECT_TRUE(res.returnedAfterLift);
    EXPECT_TRUE(arma::approx_equal(r.model.YPredictedValidation, plain.model.YPredictedValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.model.errorValidation, plain.model.errorValidation, "absdiff", 0.0));
}

TEST(PLSDACrossValidation, FailingFoldsLeaveADefaultRecord)
{
    const Mayonnaise d;
    struct Case { const char* name; void (*hook)(unsigned int); VLT::Result expected; };
    const Case cases[] = {
        {"out of memory", [](unsigned int k) { if (k == 2) throw std::bad_alloc(); }, VLT::OutOfMemory},
        {"other error", [](unsigned int k) { if (k == 4) throw std::runtime_error("fold"); }, VLT::Failed},
    };
    for (const Case& c : cases) {
        HookGuard hook(c.hook);
        CvRun r;
        EXPECT_EQ(r.fit(d.X, d.y, labels("interleaved"), 4), c.expected) << c.name;
        EXPECT_TRUE(isDefault(r.model)) << c.name;
    }
    // A fold whose training samples all carry one code cannot be fitted.
    arma::Col<unsigned int> byClass(d.y.n_rows);
    for (arma::uword i = 0; i < d.y.n_rows; ++i) byClass(i) = d.y(i) > 0 ? 0u : 1u + (i % 3u);
    CvRun r;
    EXPECT_EQ(r.fit(d.X, d.y, byClass, 2), VLT::Failed);
    EXPECT_TRUE(isDefault(r.model));
}

TEST(PLSDACrossValidation, FoldsAndInputs)
{
    const Mayonnaise d;
    // Three samples of each class in three variables.
    const arma::uvec neg = arma::find(d.y < 0), pos = arma::find(d.y > 0);
    const arma::uvec rows = {neg(0), pos(0), neg(1), pos(1), neg(2), pos(2)};
    const arma::mat X = d.X.submat(rows, arma::uvec{0, 150, 300}), y = d.y.rows(rows);
    const arma::Col<unsigned int> loo = {0, 1, 2, 3, 4, 5};
    // More components asked than the variables allow: p - 1 fitted.
    CvRun wide;
    ASSERT_EQ(wide.fit(X, y, loo, 20), VLT::Success);
    EXPECT_EQ(wide.model.MaxPC, 2);
    EXPECT_EQ(arma::size(wide.model.YPredictedValidation), arma::size(6, 1, 2));
    EXPECT_EQ(arma::size(wide.model.PredictionDiagnostics), arma::size(2, 10));

    const struct { const char* name; arma::mat X, y; arma::Col<unsigned int> index; int ncomp; } bad[] = {
        {"one fold", X, y, arma::Col<unsigned int>(6, arma::fill::zeros), 1},
        {"fold trains on A samples", X, y, arma::Col<unsigned int>{0, 0, 0, 0, 1, 1}, 2},
        {"index length", X, y, loo.head(5), 1},
        {"y two columns", X, arma::join_rows(y, y), loo, 1},
        {"one variable", X.col(0), y, loo, 1},
        {"no component", X, y, loo, 0},
    };
    for (const auto& b : bad) {
        CvRun r;
        EXPECT_EQ(r.fit(b.X, b.y, b.index, b.ncomp), VLT::BadInput) << b.name;
        EXPECT_TRUE(isDefault(r.model)) << b.name;
    }
}

// The run's final model is the fit on all samples, on every route: the
// default one takes it from the folds' own passes (covariance form on tall
// tables, sample space on wide ones), the per-fold route and leave-one-out
// from a fit of its own. The two are roundings of one decomposition: a
// score of component a moves by about eps sqrt(p) |X|_F |w*_a| from its
// products, and each later component passes that on magnified by at most
// the squared condition of the centred X (about 5 and 7 for these noise
// tables, taken from its singular values); 64 units of it per component
// leave room for the sums. A wrong final model (another subset's, other
// centring) is off by a share of the scores' size.
TEST(PLSDACrossValidation, FinalModelIsTheFitOnAllSamplesOnEveryRoute)
{
    struct Case
    {
        const char* name;
        arma::uword n, p;
        bool loo, perFold;
    };
    const Case cases[] = {
        {"tall, 10 folds", 150, 20, false, false},   {"wide, 10 folds", 40, 200, false, false},
        {"tall, per fold", 150, 20, false, true},    {"wide, leave-one-out", 40, 200, true, false},
        {"tall, leave-one-out", 150, 20, true, false},
    };
    const int A = 6;
    for (const Case& c : cases) {
        arma::arma_rng::set_seed(1820 + c.n);
        const arma::mat X = arma::randn(c.n, c.p);
        const arma::mat y = arma::sign(X.col(0) - 0.5 * X.col(1) + 0.8 * arma::randn(c.n) + 1e-300);
        arma::Col<unsigned int> index(c.n);
        for (arma::uword i = 0; i < c.n; ++i)
            index(i) = static_cast<unsigned int>(c.loo ? i : i % 10);
        VLT::PLS1::PLS1_LDA_NoCV plain;
        ASSERT_EQ(VLT::PLS1::plslda(X, y, arma::ones<arma::rowvec>(c.p), plain, A, VLT::CDataPretreat::Center_Mean,
                                    VLT::CDataPretreat::Scale_None, 0, VLT::PLS1::PLS_NIPALS),
                  VLT::Success)
            << c.name;
        CvRun run;
        {
            GlobalGuard<bool> route(VLT::detail::gFoldCrossProducts, !c.perFold);
            ASSERT_EQ(run.fit(X, y, index, A), VLT::Success) << c.name;
        }
        const arma::mat Xc = X.each_row() - arma::mean(X, 0);
        // Centred, the rank is min(n - 1, p).
        const arma::vec sv = arma::svd(Xc);
        const arma::uword rank = std::min(c.n - 1, c.p);
        const double squaredCondition = std::pow(sv(0) / sv(rank - 1), 2);
        const double eps = std::numeric_limits<double>::epsilon();
        const double unit = eps * std::sqrt(static_cast<double>(c.p)) * arma::norm(Xc, "fro")
            * arma::max(arma::sqrt(arma::sum(arma::square(plain.Wstar), 0)));
        const arma::mat& T = run.model.xScores;
        ASSERT_EQ(arma::size(T), arma::size(plain.xScores)) << c.name;
        double tol = 0.0, predTol = 0.0;
        for (int a = 0; a < A; ++a) {
            tol = tol * squaredCondition + 64.0 * unit;
            predTol += tol * std::abs(plain.yLoadings(a));
            // A component's sign is the same in both: w follows X'y.
            EXPECT_LE(arma::abs(T.col(a) - plain.xScores.col(a)).max(), tol) << c.name << " scores " << a;
            EXPECT_LE(arma::abs(run.model.YPredicted.slice(a) - plain.YPredicted.slice(a)).max(), predTol)
                << c.name << " predictions " << a;
        }
        // Error and AUC follow from the order of the predictions alone: where
        // no two lie within twice their bound of each other, neither route
        // can reorder them, and the rank statistics are the same.
        double bound = 0.0, tolA = 0.0;
        for (int a = 0; a < A; ++a) {
            tolA = tolA * squaredCondition + 64.0 * unit;
            bound += tolA * std::abs(plain.yLoadings(a));
            const arma::vec sorted = arma::sort(arma::vec(plain.YPredicted.slice(a)));
            if (arma::diff(sorted).min() <= 2.0 * bound)
                continue;
            EXPECT_EQ(run.model.error(a), plain.error(a)) << c.name << " error " << a;
            EXPECT_EQ(run.model.AUC(a), plain.AUC(a)) << c.name << " AUC " << a;
        }
        EXPECT_EQ(run.model.MaxPC, plain.MaxPC) << c.name;
    }
}
