/*
 * Runs the single-response PLS cross-validation on the gasoline data and on small random tables,
 * and compares it with stored reference results, with statistics recomputed here and with repeated
 * runs under other thread caps. The tests go through CvRun, which keeps the control block and the
 * model of a run together, so that flags can be raised before or during the fit. Listener receives
 * the progress messages and raises stop or pause at a chosen fold message. The thread cap, the
 * residual switch and the check-point counters are global: the first two are put back after use,
 * the counters are read as differences.
 */
#include "../core/ManyBlasThreads.h"
#include "PlsTestData.h"
#include "../core/StopWhenHeld.h"

#include "core/CVIndex.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLS1Fit.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace plstest;

namespace {

using Clock = std::chrono::steady_clock;

// The fixture must hold one row or one column of labels, since conv_to refuses to turn a matrix of
// another shape into a Col.
arma::Col<unsigned int> labels(const std::string& name)
{
    return arma::conv_to<arma::Col<unsigned int>>::from(load("cvindex_" + name + ".txt"));
}

// A second fit on the same object writes into the same model, which is how FoldsAndInputs sees
// that a refused run clears what an earlier one left.
struct CvRun
{
    // The callback or a second thread may write its stop and pause flags while fit is running, so
    // a Listener that points here must not outlive the CvRun.
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_Model model;
    VLT::Result result = VLT::Success;

    // The folds come from the labels in index alone. The scheme and the count of 10 are passed
    // unchanged for every labelling: leave-one-out labels on 60 samples still give 60 folds, and
    // three distinct labels give three.
    VLT::Result fit(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& index, int ncomp,
                    ProgressCallback cb = nullptr, void* user = nullptr,
                    VLT::CDataPretreat::CenterMethod c = VLT::CDataPretreat::Center_Mean,
                    const arma::rowvec& yw = arma::rowvec{1.0})
    {
        result = VLT::PLS1::pls(X, y, arma::ones<arma::rowvec>(X.n_cols), yw, model, ncomp,
                                VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index, c,
                                VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS, control, cb, user);
        return result;
    }
};

// Collects progress messages; optionally acts on the control block at the n-th.
struct Listener
{
    // Folds running on several threads may report at the same moment; the lock covers the vectors
    // and the count derived from them, so one message is seen as the n-th.
    std::mutex mutex;
    // One entry per fold message. Pause notices are left out here but kept in messages, so the two
    // lengths can differ.
    std::vector<int> currents, totals;
    std::vector<std::string> messages;
    // Must be set before the run when stopAt or pauseAt is used, because the callback dereferences
    // it without a test.
    VLT_VeltraneDLL_Control_Data* control = nullptr;
    // Counted from 1, so the default of -1 never matches and the listener only records.
    int stopAt = -1, pauseAt = -1;
    // Check points passed up to the moment of the stop, the base from which the stop test counts
    // later ones.
    unsigned long long passedAtStop = 0;

    // Static, so that it fits a plain function pointer; the listener itself travels through the
    // user argument.
    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
    {
        auto* self = static_cast<Listener*>(user);
        std::lock_guard<std::mutex> g(self->mutex);
        self->messages.push_back(d->message);
        // A pause notice returns before the count, otherwise it would shift the fold at which
        // stopAt or pauseAt acts. The marker is looked up in the language table, so the test holds
        // in whichever language is active.
        if (d->message.find(VLT::VeltraneDllLanguage::Instance()->getString("(Paused)")) != std::string::npos)
            return;
        self->currents.push_back(d->current);
        self->totals.push_back(d->total);
        const int count = static_cast<int>(self->currents.size());
        // The flag goes up before the counter is read. In the opposite order, a check point passed
        // between the two steps would count as work done after the stop.
        if (count == self->stopAt) {
            self->control->stop = true;
            self->passedAtStop = VLT::gCheckPoints.passed.load();
        }
        // Equality rather than "at least" makes the request once: after the pause is lifted, later
        // messages do not raise it again.
        if (count == self->pauseAt)
            self->control->pause = true;
    }
};

// Sets the global thread cap for a scope and puts the earlier value back on leaving it, also when
// a failed ASSERT returns early. The tests use 1 for a single thread and 0 for many.
struct ThreadCap
{
    // Initialised before the constructor body runs, so it holds the value from before the new cap.
    unsigned short saved = gOpenMP_core_num.load();
    explicit ThreadCap(unsigned short n) { gOpenMP_core_num = n; }
    ~ThreadCap() { gOpenMP_core_num = saved; }
};

// Turns an n x 1 x A cube into an n x A matrix, one column per component count: vectorise walks
// slice after slice, so 60 x 1 x 10 becomes 60 x 10. This holds for cubes with a single column
// only.
arma::mat slices(const arma::cube& c) { return arma::reshape(arma::vectorise(c), c.n_rows, c.n_slices); }

} // namespace

// Reference: R pls::plsr(validation = "CV", segments = the same folds).
TEST(PLS1CrossValidation, GasolineAgreesWithReferenceOnThreeFoldSchemes)
{
    const Gasoline g;
    // One row per fold scheme, in the order of the schemes array below.
    const arma::mat rmsecv = load("ref_rmsecv.txt");
    const char* schemes[] = {"loo", "contiguous", "interleaved"};
    for (arma::uword s = 0; s < 3; ++s) {
        CvRun r;
        ASSERT_EQ(r.fit(g.X, g.y, labels(schemes[s]), 10), VLT::Success) << schemes[s];
        EXPECT_TRUE(columnsClose(r.model.RMSE_Validation, rmsecv.row(s).t(), 1e-8)) << schemes[s];
        EXPECT_TRUE(columnsClose(slices(r.model.YPredictedValidation),
                                 load(std::string("ref_cvpred_") + schemes[s] + ".txt"), 1e-8)) << schemes[s];
        // These coefficients come from the fit on all samples, which the folds do not touch, so
        // one reference serves the three schemes.
        EXPECT_TRUE(columnsClose(r.model.regcoef_original_all.t(), load("ref_coef.txt").t(), 1e-8));
        EXPECT_EQ(r.model.MaxPC, 10);
    }
    // The fixtures' folds are the ones the fold index builder makes.
    arma::Col<unsigned int> built;
    ASSERT_EQ(VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, 60, built), VLT::Success);
    EXPECT_TRUE(arma::all(built == labels("contiguous")));
    ASSERT_EQ(VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, 60, built), VLT::Success);
    EXPECT_TRUE(arma::all(built == labels("interleaved")));
}

// Cross-validation statistics recomputed from the predictions.
TEST(PLS1CrossValidation, StatisticsFollowFromThePredictions)
{
    const Gasoline g;
    const arma::Col<unsigned int> index = labels("contiguous");
    CvRun r;
    ASSERT_EQ(r.fit(g.X, g.y, index, 10), VLT::Success);
    const VLT::PLS1::PLS1_Model& m = r.model;
    const arma::vec y = g.y.col(0);
    // The statistics below are recomputed from the reference predictions, not from the model's
    // own, so an error in the model's predictions cannot cancel out of the comparison.
    const arma::mat pred = load("ref_cvpred_contiguous.txt");
    const double n = 60;

    // Every sample's response minus the mean response of its fold's training samples.
    arma::vec e0(60);
    for (unsigned int k = 0; k < 10; ++k) {
        const arma::uvec test = arma::find(index == k), train = arma::find(index != k);
        e0.elem(test) = y.elem(test) - arma::mean(y.elem(train));
    }
    // Slice 0 is the model without components, which predicts the mean of the fold's training
    // responses. The slice for a + 1 components is therefore a + 1, while
    // YPredictedErrorValidation has no such first slice and starts at one component.
    EXPECT_TRUE(columnsClose(m.yResidualsValidation.slice(0), e0, 1e-12));
    // Taken about the mean of e0, not about zero. It is the denominator of Q2Y: a PRESS of a
    // quarter of ss0 gives 1 - 0.25 = 0.75.
    const double ss0 = arma::accu(arma::square(e0 - arma::mean(e0)));
    arma::uword best = 0;
    for (arma::uword a = 0; a < 10; ++a) {
        // Predicted minus observed, the sign in which the bias is reported; the model's residuals
        // are observed minus predicted, hence the -e below.
        const arma::vec yhat = pred.col(a), e = yhat - y;
        const double press = arma::dot(e, e);
        EXPECT_NEAR(m.Q2Y(a), 1.0 - press / ss0, 1e-8) << a;
        EXPECT_TRUE(columnsClose(m.yResidualsValidation.slice(a + 1), -e, 1e-8));
        EXPECT_TRUE(columnsClose(m.YPredictedErrorValidation.slice(a), -e, 1e-8));
        const arma::rowvec d = m.PredictionDiagnostics.row(a);
        const double bias = arma::mean(e);
        // The bias is removed and the divisor is n - 1 = 59, whereas the RMSE in column 3 keeps
        // the bias and divides by 60.
        const double secv = std::sqrt(arma::accu(arma::square(e - bias)) / (n - 1));
        // Slope of the line of predicted on observed values, so the variance of y divides. The
        // intercept in column 10 follows from the same line through the two means.
        const double slope = arma::as_scalar(arma::cov(y, yhat)) / arma::var(y);
        EXPECT_NEAR(d(0), m.R2Y(a), 1e-12);
        EXPECT_NEAR(d(1), m.Q2Y(a), 1e-12);
        EXPECT_NEAR(d(2), m.RMSE_Calibration(a), 1e-12);
        EXPECT_NEAR(d(3), std::sqrt(press / n), 1e-8);
        const arma::vec ec = m.YPredicted.slice(a) - y.eval();
        EXPECT_NEAR(d(4), arma::stddev(ec), 1e-8);
        EXPECT_NEAR(d(5), secv, 1e-8);
        EXPECT_NEAR(d(6), press, 1e-7);
        EXPECT_NEAR(d(7), arma::stddev(y) / secv, 1e-6);
        EXPECT_NEAR(d(8), bias, 1e-8);
        EXPECT_NEAR(d(9), slope, 1e-8);
        EXPECT_NEAR(d(10), arma::mean(yhat) - slope * arma::mean(y), 1e-6);
        EXPECT_NEAR(d(11), arma::as_scalar(arma::cor(yhat, y)), 1e-8);
        // The strict comparison keeps the smaller component count when two share the same Q2Y.
        if (m.Q2Y(a) > m.Q2Y(best)) best = a;
    }
    // optLV counts components from 1 while best is an index from 0: best = 3 means four
    // components.
    EXPECT_EQ(m.optLV(0), best + 1);
    EXPECT_DOUBLE_EQ(m.Q2Y_max(0), m.Q2Y(best));
    EXPECT_TRUE(arma::all(arma::vectorise(m.Q2X) == 0.0));
    EXPECT_EQ(m.Q2X.n_rows, 10u);

    // Projection of one fold's samples onto a model fitted without them.
    const arma::uvec test = arma::find(index == 3), train = arma::find(index != 3);
    // Fitted on the 54 training rows only, this model gives the scores, loadings and score
    // variances that the left-out rows are measured against.
    VLT::PLS1::PLS1_NoCV f;
    ASSERT_EQ(VLT::PLS1::pls(g.X.rows(train), g.y.rows(train), arma::ones<arma::rowvec>(401), arma::rowvec{1.0}, f,
                             10, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                             VLT::PLS1::PLS_NIPALS), VLT::Success);
    arma::mat Xt = g.X.rows(test);
    // The left-out rows are centred by the training means; their own means would carry knowledge
    // of the fold into the projection.
    Xt.each_row() -= arma::mean(g.X.rows(train), 0);
    // Wstar holds one component per row, hence the transpose before the product.
    const arma::mat Tt = Xt * f.Wstar.t();
    EXPECT_TRUE(columnsClose(m.xScoresValidation.rows(test), Tt, 1e-10));
    arma::mat t2 = arma::square(Tt);
    // Variances of the training scores with divisor 53. The running sum along the row then makes
    // column a the T2 of a + 1 components.
    t2.each_row() /= arma::var(f.xScores, 0, 0);
    t2 = arma::cumsum(t2, 1);
    EXPECT_TRUE(columnsClose(m.HotellingT2Validation.rows(test), t2, 1e-8));
    // A squared score over the training sum of squares equals its T2 term over 53, and the
    // centring adds 1/54. A T2 of 5.3 thus gives 0.1 + 0.0185 = 0.1185.
    EXPECT_TRUE(columnsClose(m.xSampleLeverageValidation.rows(test), t2 / 53.0 + 1.0 / 54.0, 1e-7));
    // Residuals after three components. They are compared with column 3, because column 0 of these
    // matrices belongs to the model without components.
    arma::mat E = Xt - Tt.cols(0, 2) * f.xLoadings.rows(0, 2);
    EXPECT_TRUE(columnsClose(m.xSampleResidualsValidation.submat(test, arma::uvec{3}),
                             arma::mean(arma::square(E), 1), 1e-8));
    EXPECT_TRUE(columnsClose(m.xSample_Q_ResidualsValidation.submat(test, arma::uvec{3}),
                             arma::sum(arma::square(E), 1), 1e-8));
    for (const arma::mat* t : {&m.explained_X_TotalVarianceValidation, &m.explained_Y_TotalVarianceValidation,
                               &m.explained_X_VariableVarianceValidation})
        EXPECT_TRUE(arma::all(t->row(0) == 0.0));
    // Left-out samples may lie beyond the fold model (leverage above 1); the
    // studentized residual is finite exactly where the leverage is below 1.
    const arma::mat st = slices(m.StudentizedResidualsValidation);
    // NaN is the one value that differs from itself, so st == st is 0 exactly where the
    // studentized residual is undefined.
    EXPECT_TRUE(arma::all(arma::vectorise((m.xSampleLeverageValidation < 1.0) == arma::conv_to<arma::umat>::from(
        st == st))));
    EXPECT_TRUE(m.MultipleCorrelationValidation.is_empty() && m.critical_F_Test.is_empty()
                && m.fTestResidualsValidation.is_empty() && m.QResidualLimits.is_empty());
    EXPECT_TRUE(arma::all(m.cvIndex == index));
    // The scheme is recorded as passed in, not deduced from the labels: the folds here are
    // contiguous, yet the interleaved type is reported.
    EXPECT_EQ(m.CVType, VLT::CV_Systematic123123);
    EXPECT_EQ(m.KFold, 10);
    EXPECT_EQ(m.StartSample, 1);
}

TEST(PLS1CrossValidation, ResultsDoNotDependOnThreadsOrResidualSwitch)
{
    const Gasoline g;
    const ManyBlasThreads blas(8);
    const arma::Col<unsigned int> index = labels("interleaved");
    // One thread, many threads, and many threads with the X residual matrices kept.
    CvRun one, all, kept;
    {
        ThreadCap cap(1);
        ASSERT_EQ(one.fit(g.X, g.y, index, 8), VLT::Success);
    }
    {
        ThreadCap cap(0);
        ASSERT_EQ(all.fit(g.X, g.y, index, 8), VLT::Success);
        const bool saved = gCalculate_x_residual.load();
        gCalculate_x_residual = true;
        // The result is asserted only after the switch is back: a failed ASSERT leaves the test at
        // once and would keep the switch on for the tests that follow.
        kept.fit(g.X, g.y, index, 8);
        gCalculate_x_residual = saved;
        ASSERT_EQ(kept.result, VLT::Success);
    }
    const VLT::PLS1::PLS1_Model &a = one.model, &b = all.model;
    // A tolerance of zero asks for equal numbers, not close ones, so a sum whose order followed
    // the threads' timing could fail here.
    for (auto pair : {std::make_pair(&a.xVariableResidualsValidation, &b.xVariableResidualsValidation),
                      std::make_pair(&a.xSampleResidualsValidation, &b.xSampleResidualsValidation),
                      std::make_pair(&a.HotellingT2Validation, &b.HotellingT2Validation),
                      std::make_pair(&a.PredictionDiagnostics, &b.PredictionDiagnostics),
                      std::make_pair(&a.Q2Y, &b.Q2Y), std::make_pair(&a.RMSE_Validation, &b.RMSE_Validation),
                      std::make_pair(&a.regcoef_original_all, &b.regcoef_original_all),
                      std::make_pair(&a.SR, &b.SR)})
        EXPECT_TRUE(arma::approx_equal(*pair.first, *pair.second, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.YPredictedValidation, b.YPredictedValidation, "absdiff", 0.0));

    EXPECT_EQ(a.xResidualsValidation.n_elem, 0u);
    EXPECT_EQ(a.xResiduals.n_elem, 0u);
    // Eight components plus the model without any make nine residual matrices; element 3 below is
    // the one after three components.
    ASSERT_EQ(kept.model.xResidualsValidation.n_elem, 9u);
    EXPECT_EQ(kept.model.xResiduals.n_elem, 9u);
    EXPECT_TRUE(columnsClose(kept.model.xVariableResidualsValidation.t(), a.xVariableResidualsValidation.t(), 1e-12));
    EXPECT_TRUE(columnsClose(kept.model.xSampleResidualsValidation, a.xSampleResidualsValidation, 1e-12));
    const arma::mat& E3 = kept.model.xResidualsValidation(3);
    EXPECT_TRUE(columnsClose(arma::mean(arma::square(E3), 1), a.xSampleResidualsValidation.col(3), 1e-12));
}

TEST(PLS1CrossValidation, ReportsOneMessagePerFold)
{
    const Gasoline g;
    Listener l;
    CvRun r;
    l.control = &r.control;
    ASSERT_EQ(r.fit(g.X, g.y, labels("contiguous"), 5, &Listener::callback, &l), VLT::Success);
    ASSERT_EQ(l.currents.size(), 10u);
    std::vector<int> sorted = l.currents;
    // Threads may deliver their messages out of order. Sorted, they must read 1 to 10 with none
    // missing or repeated.
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(sorted[static_cast<size_t>(i)], i + 1);
        EXPECT_EQ(l.totals[static_cast<size_t>(i)], 10);
    }
    const std::string title = VLT::VeltraneDllLanguage::Instance()->getString("PLS-CV");
    // rfind from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(l.messages[0].rfind(title + "  [ ", 0), 0u);
}

TEST(PLS1CrossValidation, StopEndsTheRunQuicklyAndLeavesADefaultRecord)
{
    const Gasoline g;
    for (unsigned short threads : {1, 0}) {
        ThreadCap cap(threads);
        Listener l;
        CvRun r;
        l.control = &r.control;
        // Three of the 60 leave-one-out folds have reported when the stop is asked, which leaves
        // plenty of work that must not be done.
        l.stopAt = 3;
        const unsigned long long stoppedBefore = VLT::gCheckPoints.stopped.load();
        const VLT::Result res = r.fit(g.X, g.y, labels("loo"), 10, &Listener::callback, &l);
        EXPECT_EQ(res, VLT::Stopped);
        // Once the flag is set no check point lets work go on; only a thread
        // that read the flag just before it was set may pass one more. The
        // latency in milliseconds is measured by bench_stop_latency.
        const unsigned long long passedAfter = VLT::gCheckPoints.passed.load() - l.passedAtStop;
        // On one thread the callback itself sets the flag, so nothing can have read it earlier and
        // no pass is allowed. On many, the bound is one pass per thread.
        EXPECT_LE(passedAfter, threads == 1 ? 0u : static_cast<unsigned long long>(VLT::openmpThreadCount()))
            << threads;
        EXPECT_GT(VLT::gCheckPoints.stopped.load(), stoppedBefore) << threads;
        EXPECT_LT(l.currents.size(), 60u);
        EXPECT_TRUE(r.model.xScores.is_empty() && r.model.YPredictedValidation.is_empty()
                    && r.model.cvIndex.is_empty() && r.model.MaxPC == 0);
    }
    CvRun pre;
    // The flag is already up when the run begins, so it must be honoured without a callback having
    // been called.
    pre.control.stop = true;
    EXPECT_EQ(pre.fit(g.X, g.y, labels("contiguous"), 3), VLT::Stopped);
}

TEST(PLS1CrossValidation, PauseHoldsAndContinueGivesTheSameNumbers)
{
    const Gasoline g;
    CvRun plain;
    ASSERT_EQ(plain.fit(g.X, g.y, labels("interleaved"), 6), VLT::Success);

    // One fold at a time, so that a fold is still to begin when the pause
    // comes: with every fold begun, a pause asked near the end is not held.
    ThreadCap cap(1);
    Listener l;
    CvRun r;
    l.control = &r.control;
    l.pauseAt = 2;
    const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
    // Waits for the callback to raise the pause, leaves it up for 300 ms and lowers it; the fit
    // itself runs on the main thread.
    std::thread resume([&r] {
        while (!r.control.pause.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        r.control.pause = false;
    });
    const auto start = Clock::now();
    const VLT::Result res = r.fit(g.X, g.y, labels("interleaved"), 6, &Listener::callback, &l);
    // Joined before the assertion, because a failed ASSERT returns from the test and destroying a
    // thread that is still joinable ends the program.
    resume.join();
    ASSERT_EQ(res, VLT::Success);
    const double held = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    EXPECT_GE(held, 300.0);
    EXPECT_EQ(l.currents.size(), 10u);
    // The pause was taken, at a step (which reports it) or inside one (which waits
    // silently): which of the two comes first depends on the threads.
    EXPECT_GT(VLT::gCheckPoints.held.load(), heldBefore);
    EXPECT_TRUE(arma::approx_equal(r.model.YPredictedValidation, plain.model.YPredictedValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.model.xVariableResidualsValidation, plain.model.xVariableResidualsValidation,
                                   "absdiff", 0.0));
}

// A pause asked with the last fold's message, when every fold has begun,
// holds the run before its fit on all samples, on one thread and on many.
TEST(PLS1CrossValidation, APauseAskedAfterTheLastFoldHolds)
{
    const Gasoline g;
    CvRun plain;
    ASSERT_EQ(plain.fit(g.X, g.y, labels("interleaved"), 6), VLT::Success);
    for (unsigned short threads : {1, 0}) {
        ThreadCap cap(threads);
        Listener l;
        CvRun r;
        l.control = &r.control;
        // With ten folds the tenth message is the last one, so no fold is left to take the pause.
        l.pauseAt = 10;
        const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
        const LiftedRun res = liftPause(
            r.control, [&r] { return r.control.pause.load(); }, std::chrono::milliseconds(300),
            [&] { return r.fit(g.X, g.y, labels("interleaved"), 6, &Listener::callback, &l); });
        ASSERT_EQ(res.result, VLT::Success) << threads;
        EXPECT_EQ(l.currents.size(), 10u) << threads;
        EXPECT_GT(VLT::gCheckPoints.held.load(), heldBefore) << threads;
        EXPECT_TRUE(res.returnedAfterLift) << threads;
        EXPECT_TRUE(arma::approx_equal(r.model.YPredictedValidation, plain.model.YPredictedValidation, "absdiff", 0.0));
        // The coefficients come from the fit on all samples, the part of the run that follows the
        // hold, so this shows the pause did not disturb it.
        EXPECT_TRUE(arma::approx_equal(r.model.regcoef_original_all, plain.model.regcoef_original_all, "absdiff",
                                       0.0));
    }
}

TEST(PLS1CrossValidation, FoldsAndInputs)
{
    arma::arma_rng::set_seed(17);
    const arma::mat X = arma::randn(6, 3), y = arma::randn(6, 1);
    const arma::Col<unsigned int> loo = {0, 1, 2, 3, 4, 5};
    // More components asked than the variables allow: each fold still holds the two fitted.
    CvRun wide;
    // Ten are asked, but a fold trains on 5 samples and 3 variables, and min(5 - 1, 3 - 1) leaves
    // two components.
    ASSERT_EQ(wide.fit(X, y, loo, 10), VLT::Success);
    EXPECT_EQ(wide.model.MaxPC, 2);
    EXPECT_EQ(arma::size(wide.model.YPredictedValidation), arma::size(6, 1, 2));

    // Labels need not be consecutive: folds follow the sorted distinct values.
    CvRun sparse, dense;
    // Sorted, the labels 5, 7 and 9 take the places 0, 1 and 2, which gives exactly the folds of
    // the dense labelling.
    ASSERT_EQ(sparse.fit(X, y, arma::Col<unsigned int>{9, 5, 7, 9, 5, 7}, 2), VLT::Success);
    ASSERT_EQ(dense.fit(X, y, arma::Col<unsigned int>{2, 0, 1, 2, 0, 1}, 2), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(sparse.model.YPredictedValidation, dense.model.YPredictedValidation, "absdiff", 0.0));

    // Inputs refused before fitting. Two centred training samples span one direction, too few for
    // the two components asked. The last four rows have five labels for six samples, two response
    // columns, a single variable, and zero components.
    const struct { arma::mat X, y; arma::Col<unsigned int> index; int ncomp; } bad[] = {
        {X, y, arma::Col<unsigned int>(6, arma::fill::zeros), 1},       // one fold
        {X, y, arma::Col<unsigned int>{0, 0, 0, 0, 1, 1}, 2},            // fold 0 trains on 2 samples
        {X, y, loo.head(5), 1},
        {X, arma::randn(6, 2), loo, 1},
        {X.col(0), y, loo, 1},
        {X, y, loo, 0},
    };
    for (const auto& b : bad) {
        CvRun r;
        // A good fit comes first, so that the model is filled and the emptiness checked below must
        // be the work of the refused run.
        ASSERT_EQ(r.fit(X, y, loo, 2), VLT::Success);
        EXPECT_EQ(r.fit(b.X, b.y, b.index, b.ncomp), VLT::BadInput);
        EXPECT_TRUE(r.model.xScores.is_empty() && r.model.cvIndex.is_empty() && r.model.MaxPC == 0);
    }
    // A fold whose training responses are all equal cannot be fitted.
    CvRun failing;
    // Fold 0 trains on the last two samples, both 5: centred, they are zero and give no direction
    // to fit. With one component these labels are valid input, so the outcome is Failed and not
    // BadInput.
    const arma::mat yc = arma::vec{1, 1, 1, 1, 5, 5};
    EXPECT_EQ(failing.fit(X, yc, arma::Col<unsigned int>{0, 0, 0, 0, 1, 1}, 1), VLT::Failed);
    EXPECT_TRUE(failing.model.xScores.is_empty());
}

// A response weight other than 1 gives the same predictions in the caller's units.
TEST(PLS1CrossValidation, ResponseWeightKeepsPredictionsInCallerUnits)
{
    const Gasoline g;
    CvRun plain, weighted;
    ASSERT_EQ(plain.fit(g.X, g.y, labels("interleaved"), 5), VLT::Success);
    ASSERT_EQ(weighted.fit(g.X, g.y, labels("interleaved"), 5, nullptr, nullptr,
                           VLT::CDataPretreat::Center_Mean, arma::rowvec{3.0}), VLT::Success);
    EXPECT_TRUE(columnsClose(slices(weighted.model.YPredictedValidation), slices(plain.model.YPredictedValidation), 1e-10));
    // Q2Y is a ratio in which a common factor cancels, so it would not reveal a weight left in the
    // results; the predictions and the RMSE would.
    EXPECT_TRUE(columnsClose(weighted.model.Q2Y, plain.model.Q2Y, 1e-10));
    EXPECT_TRUE(columnsClose(weighted.model.RMSE_Validation, plain.model.RMSE_Validation, 1e-10));
}
