// Leave-one-out folds from down-dates of one cross-product against fitting
// every fold with NIPALS on its own rows.
#include "../core/LeaveOneOutCases.h"
#include "../core/StopWhenHeld.h"
#include "ClassDecisions.h"

#include "core/VeltraneDLL.h"
#include "pls/FoldCrossProducts.h"
#include "pls/PLS1CVCurve.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLS1Fit.h"
#include "pls/PLS1LeaveOneOut.h"
#include "pls/PLSDAFit.h"

#include <omp.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

using namespace foldengine;
namespace CP = VLT::CDataPretreat;
namespace PD = VLT::PLS1::detail;

extern "C" {
__attribute__((weak)) void openblas_set_num_threads(int);
__attribute__((weak)) int openblas_get_num_threads(void);
}

namespace {

std::vector<VLT::detail::FoldRows> foldsOf(const Case& c)
{
    const arma::uword n = c.X.n_rows;
    std::vector<VLT::detail::FoldRows> folds(n);
    for (arma::uword i = 0; i < n; ++i) {
        folds[i].test = arma::uvec{i};
        folds[i].train = arma::regspace<arma::uvec>(0, n - 1);
        folds[i].train.shed_row(i);
    }
    return folds;
}

VLT::Result runTables(const LooCase& lc, bool leaveOneOut, arma::uword batch, PD::FoldTables& s,
                      VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb = nullptr, void* user = nullptr)
{
    const Case& c = lc.c;
    PD::FoldEngine engine;
    const arma::mat Y(c.y);
    if (leaveOneOut)
        return PD::runPLS1LeaveOneOut(c.X, Y, c.weights, 1.5, foldsOf(c), 5, lc.centre, c.scale, true, "LOO",
                                      control, cb, user, nullptr, s, engine, batch);
    EngineSwitch perFold(false);
    return PD::runPLS1Folds(c.X, Y, c.weights, 1.5, foldsOf(c), 5, lc.centre, c.scale, true, "LOO", control, cb,
                            user, nullptr, s, engine);
}

void expectTablesClose(const PD::FoldTables& a, const PD::FoldTables& b, const Case& c, bool keepX)
{
    EXPECT_TRUE(scoresClose(a.scores, b.scores, c.folds, c.elementTol)) << c.name << keepX;
    EXPECT_TRUE(close(a.t2, b.t2, c.elementTol)) << c.name << keepX;
    EXPECT_TRUE(close(a.leverage, b.leverage, c.elementTol)) << c.name << keepX;
    EXPECT_TRUE(close(a.yRes, b.yRes, 1e-9)) << c.name << keepX;
    EXPECT_TRUE(close(a.pred, b.pred, 1e-9)) << c.name << keepX;
    if (keepX) {
        ASSERT_EQ(a.xRes.n_elem, b.xRes.n_elem) << c.name;
        for (arma::uword k = 0; k < a.xRes.n_elem; ++k)
            EXPECT_TRUE(close(a.xRes(k), b.xRes(k), c.elementTol)) << c.name << k;
    } else {
        EXPECT_TRUE(close(a.xVar, b.xVar, 1e-9)) << c.name;
        EXPECT_TRUE(close(a.xSample, b.xSample, 1e-9)) << c.name;
    }
}

struct KeepResiduals
{
    bool saved = gCalculate_x_residual.load();
    explicit KeepResiduals(bool on) { gCalculate_x_residual = on; }
    ~KeepResiduals() { gCalculate_x_residual = saved; }
};

VLT::Result plscv(const LooCase& lc, bool engine, VLT::PLS1::PLS1_Model& m)
{
    EngineSwitch sw(engine);
    VLT_VeltraneDLL_Control_Data control;
    return VLT::PLS1::pls(lc.c.X, arma::mat(lc.c.y), lc.c.weights, arma::rowvec{1.5}, m, 5, VLT::CV_Custom,
                          VLT::CV_Y_Original, 0, 1, lc.c.folds, lc.centre, lc.c.scale, VLT::PLS1::PLS_NIPALS, control,
                          nullptr, nullptr);
}

arma::mat twoClasses(const arma::vec& y)
{
    arma::mat codes(y.n_elem, 1);
    const double mid = arma::median(y);
    for (arma::uword i = 0; i < y.n_elem; ++i)
        codes(i) = y(i) > mid ? 1.0 : -1.0;
    return codes;
}

VLT::Result plsdacv(const LooCase& lc, const arma::mat& codes, bool engine, VLT::PLS1::PLS1_LDA& m)
{
    EngineSwitch sw(engine);
    VLT_VeltraneDLL_Control_Data control;
    return VLT::PLS1::plslda(lc.c.X, codes, lc.c.weights, m, 5, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1,
                             lc.c.folds, lc.centre, lc.c.scale, 0, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
}

} // namespace

// Every table the folds write, in batches of 16 folds (and a last, shorter
// one), against NIPALS on each fold's rows.
TEST(PLS1LeaveOneOut, FoldTablesAgreeWithNipalsFolds)
{
    for (const LooCase& lc : looCases()) {
        for (bool keepX : {false, true}) {
            KeepResiduals keep(keepX);
            PD::FoldTables loo, nipals;
            VLT_VeltraneDLL_Control_Data control;
            ASSERT_EQ(runTables(lc, true, 16, loo, control), VLT::Success) << lc.c.name;
            ASSERT_EQ(runTables(lc, false, 0, nipals, control), VLT::Success) << lc.c.name;
            expectTablesClose(loo, nipals, lc.c, keepX);
        }
    }
}

namespace {

bool scaled(const Case& c) { return c.scale == CP::Scale_Std || c.scale == CP::Scale_SqrtStd; }

} // namespace

// Where the public entry takes the leave-one-out path (all but unscaled wide
// data), its cross-validated figures and its final model match the
// fold-by-fold fits.
TEST(PLS1LeaveOneOut, CrossValidationAgreesWithFoldByFoldFits)
{
    for (const LooCase& lc : looCases()) {
        if (!PD::prefersLeaveOneOut(lc.c.X.n_rows, lc.c.X.n_cols, scaled(lc.c)))
            continue;
        VLT::PLS1::PLS1_Model loo, nipals;
        ASSERT_EQ(plscv(lc, true, loo), VLT::Success) << lc.c.name;
        ASSERT_EQ(plscv(lc, false, nipals), VLT::Success) << lc.c.name;
        const std::string& name = lc.c.name;
        EXPECT_TRUE(close(loo.RMSE_Validation, nipals.RMSE_Validation, 1e-9)) << name;
        EXPECT_TRUE(close(loo.Q2Y, nipals.Q2Y, 1e-9)) << name;
        // Figures of the errors hold the precision of the deviations (the
        // case's element tolerance); bias and offset (columns 8 and 10) are in
        // the responses' units, against their largest value.
        const double yMax = arma::abs(lc.c.y).max();
        for (arma::uword j = 0; j < nipals.PredictionDiagnostics.n_cols; ++j) {
            const arma::vec a = loo.PredictionDiagnostics.col(j), e = nipals.PredictionDiagnostics.col(j);
            if (j == 8 || j == 10)
                EXPECT_LE(arma::abs(a - e).max(), lc.c.elementTol * yMax) << name << " column " << j;
            else
                EXPECT_TRUE(close(a, e, lc.c.elementTol)) << name << " column " << j;
        }
        EXPECT_TRUE(close(loo.YPredictedValidation, nipals.YPredictedValidation, 1e-9)) << name;
        EXPECT_TRUE(close(loo.xVariableResidualsValidation, nipals.xVariableResidualsValidation, 1e-9)) << name;
        EXPECT_TRUE(close(loo.xSampleResidualsValidation, nipals.xSampleResidualsValidation, 1e-9)) << name;
        EXPECT_TRUE(close(loo.HotellingT2Validation, nipals.HotellingT2Validation, lc.c.elementTol)) << name;
        EXPECT_TRUE(close(loo.regcoef_original_all, nipals.regcoef_original_all, 1e-9)) << name;
        EXPECT_TRUE(close(loo.YPredicted, nipals.YPredicted, 1e-9)) << name;
    }
}

// Two-class PLS-DA runs its folds through the same path.
TEST(PLS1LeaveOneOut, TwoClassPlsdaAgreesWithFoldByFoldFits)
{
    for (const LooCase& lc : looCases()) {
        if (!PD::prefersLeaveOneOut(lc.c.X.n_rows, lc.c.X.n_cols, scaled(lc.c)))
            continue;
        const arma::mat codes = twoClasses(lc.c.y);
        VLT::PLS1::PLS1_LDA loo, nipals;
        ASSERT_EQ(plsdacv(lc, codes, true, loo), VLT::Success) << lc.c.name;
        ASSERT_EQ(plsdacv(lc, codes, false, nipals), VLT::Success) << lc.c.name;
        EXPECT_TRUE(close(loo.YPredictedValidation, nipals.YPredictedValidation, 1e-9)) << lc.c.name;
        EXPECT_TRUE(close(loo.Q2Y, nipals.Q2Y, 1e-9)) << lc.c.name;
        EXPECT_TRUE(close(loo.xVariableResidualsValidation, nipals.xVariableResidualsValidation, 1e-9))
            << lc.c.name;
        // The rates count decisions against 0: a sample may fall either way
        // between the two routes only where its prediction lies within their
        // agreement of the cut.
        const double band = 1e-9 * arma::abs(nipals.YPredictedValidation).max();
        EXPECT_TRUE(decisions::ratesAgreeOffTheBoundary(loo.errorValidation, nipals.errorValidation,
                                                        decisions::nearTheCut(nipals.YPredictedValidation, 0.0, band),
                                                        static_cast<double>(codes.n_rows)))
            << lc.c.name;
    }
    // A class of one sample leaves its fold one code only: no fold model.
    const LooCase lc = looCases()[0];
    arma::mat codes(lc.c.y.n_elem, 1, arma::fill::value(-1.0));
    codes(7) = 1.0;
    VLT::PLS1::PLS1_LDA loo, nipals;
    EXPECT_EQ(plsdacv(lc, codes, false, nipals), VLT::Failed);
    EXPECT_EQ(plsdacv(lc, codes, true, loo), VLT::Failed);
}

// The path is taken for tall, square and scaled wide data and wherever the
// engine's membership table would not fit; unscaled wide data stay with the
// engine's kernel of samples.
TEST(PLS1LeaveOneOut, TakenWhereItPays)
{
    EXPECT_TRUE(PD::prefersLeaveOneOut(10000, 2000, false));
    EXPECT_TRUE(PD::prefersLeaveOneOut(1000, 500, false));
    EXPECT_TRUE(PD::prefersLeaveOneOut(2000, 2000, false));
    EXPECT_TRUE(PD::prefersLeaveOneOut(300, 2000, true));
    EXPECT_FALSE(PD::prefersLeaveOneOut(300, 2000, false));
    EXPECT_TRUE(PD::prefersLeaveOneOut(7000, 8000, false));
    EXPECT_FALSE(PD::prefersLeaveOneOut(100, 20000, true));
}

// The thread cap and BLAS's own threads leave every digit as it was: two
// batches of folds (256 and 64) and products in several tiles, by the
// down-dates of a scaled table and of an uncentred one far from zero (its
// offset kept apart), and in the eigenvector basis of a centred one.
TEST(PLS1LeaveOneOut, NumbersDoNotDependOnThreads)
{
    ASSERT_EQ(PD::leaveOneOutBatch(300, 5), 256u);
    const std::vector<LooCase> cases = {
        looCase("scaled", structured(320, 300, 31), CP::Scale_Std, true),
        looCase("centred", structured(320, 300, 31), CP::Scale_None, true),
        looCase("uncentred", farFromOrigin(320, 300, 31), CP::Scale_None, true, CP::Center_None),
        // Narrow enough for each group of folds to take its own products.
        looCase("uncentred, narrow", farFromOrigin(320, 120, 32), CP::Scale_None, true, CP::Center_None),
        // Wide: the basis holds every sample; its folds run in groups that
        // share their products with the samples' rows.
        looCase("wide", structured(60, 400, 34), CP::Scale_None, true),
        // Long rows: the model of all samples takes its passes in several
        // row chunks, on the run's threads.
        looCase("wide, long rows", structured(60, 4000, 35), CP::Scale_None, true)};
    for (const LooCase& lc : {cases[2], cases[3]})
        ASSERT_TRUE(VLT::detail::FoldCrossProducts::offsetApart(lc.c.X, lc.c.weights, CP::Center_None,
                                                                CP::Scale_None));
    for (const LooCase& lc : cases) {
        SCOPED_TRACE(lc.c.name);
        const bool openBlas = openblas_set_num_threads != nullptr && openblas_get_num_threads != nullptr;
        const int saved = openBlas ? openblas_get_num_threads() : 0;
        const unsigned short savedCap = gOpenMP_core_num.load();
        VLT::PLS1::PLS1_Model one, many;
        PD::FoldTables tOne, tMany;
        for (int threads : {1, 8}) {
            if (openBlas)
                openblas_set_num_threads(threads);
            gOpenMP_core_num = static_cast<unsigned short>(threads);
            ASSERT_EQ(plscv(lc, true, threads == 1 ? one : many), VLT::Success);
            VLT_VeltraneDLL_Control_Data control;
            ASSERT_EQ(runTables(lc, true, 0, threads == 1 ? tOne : tMany, control), VLT::Success);
        }
        if (openBlas)
            openblas_set_num_threads(saved);
        gOpenMP_core_num = savedCap;
        EXPECT_TRUE(arma::approx_equal(one.YPredictedValidation, many.YPredictedValidation, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(one.RMSE_Validation, many.RMSE_Validation, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(one.xVariableResidualsValidation, many.xVariableResidualsValidation, "absdiff",
                                       0.0));
        EXPECT_TRUE(arma::approx_equal(one.regcoef_original_all, many.regcoef_original_all, "absdiff", 0.0));
        // The model of all samples and its diagnostics, which a run on a
        // team may form on one of its threads beside the folds.
        EXPECT_TRUE(arma::approx_equal(one.xScores, many.xScores, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(one.xVariableResiduals, many.xVariableResiduals, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(one.xSampleResiduals, many.xSampleResiduals, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(one.YPredicted, many.YPredicted, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(one.VIP, many.VIP, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(one.tpscores, many.tpscores, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(one.PredictionDiagnostics, many.PredictionDiagnostics, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(tOne.scores, tMany.scores, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(tOne.xSample, tMany.xSample, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(tOne.xVar, tMany.xVar, "absdiff", 0.0));
    }
}

// The model of all samples that a team forms beside the folds, its passes
// shared out as tasks, is the plain fit's to the last digit: every table its
// pieces fill, on one thread and on eight, for a table far from zero left
// uncentred and for an autoscaled one (both narrow enough for the fit to
// run beside the folds), and for wide tables, whose model is formed on one
// thread beside the product of the folds' residuals (long rows: in several
// row chunks).
TEST(PLS1LeaveOneOut, ModelBesideTheFoldsIsThePlainFit)
{
    const std::vector<LooCase> cases = {
        looCase("uncentred", farFromOrigin(320, 120, 32), CP::Scale_None, true, CP::Center_None),
        looCase("scaled", structured(320, 120, 33), CP::Scale_Std, true),
        looCase("wide", structured(60, 400, 34), CP::Scale_None, true),
        looCase("wide, long rows", structured(60, 4000, 35), CP::Scale_None, true)};
    const unsigned short savedCap = gOpenMP_core_num.load();
    for (const LooCase& lc : cases) {
        for (unsigned short threads : {1, 8}) {
            SCOPED_TRACE(lc.c.name + ", " + std::to_string(threads) + " threads");
            gOpenMP_core_num = threads;
            VLT::PLS1::PLS1_Model cv;
            VLT::PLS1::PLS1_NoCV plain;
            const VLT::Result cvResult = plscv(lc, true, cv);
            const VLT::Result plainResult =
                VLT::PLS1::pls(lc.c.X, arma::mat(lc.c.y), lc.c.weights, arma::rowvec{1.5}, plain, 5, lc.centre,
                               lc.c.scale, VLT::PLS1::PLS_NIPALS);
            gOpenMP_core_num = savedCap;
            ASSERT_EQ(cvResult, VLT::Success);
            ASSERT_EQ(plainResult, VLT::Success);
            const std::vector<std::pair<const char*, std::pair<const arma::mat*, const arma::mat*>>> tables = {
                {"X_pretreat", {&cv.X_pretreat, &plain.X_pretreat}},
                {"xScores", {&cv.xScores, &plain.xScores}},
                {"HotellingT2", {&cv.HotellingT2, &plain.HotellingT2}},
                {"HotellingT2Limits", {&cv.HotellingT2Limits, &plain.HotellingT2Limits}},
                {"SampleLeverage", {&cv.SampleLeverage, &plain.SampleLeverage}},
                {"xVariableResiduals", {&cv.xVariableResiduals, &plain.xVariableResiduals}},
                {"xSampleResiduals", {&cv.xSampleResiduals, &plain.xSampleResiduals}},
                {"xTotalResiduals", {&cv.xTotalResiduals, &plain.xTotalResiduals}},
                {"xDModX", {&cv.xDModX, &plain.xDModX}},
                {"regcoef_original_all", {&cv.regcoef_original_all, &plain.regcoef_original_all}},
                {"RMSE_Calibration", {&cv.RMSE_Calibration, &plain.RMSE_Calibration}},
                {"tpscores", {&cv.tpscores, &plain.tpscores}},
                {"tploadings", {&cv.tploadings, &plain.tploadings}},
                {"SR", {&cv.SR, &plain.SR}},
                {"VIP", {&cv.VIP, &plain.VIP}}};
            for (const auto& t : tables) {
                ASSERT_FALSE(t.second.second->is_empty()) << t.first;
                EXPECT_TRUE(arma::approx_equal(*t.second.first, *t.second.second, "absdiff", 0.0)) << t.first;
            }
            // A sample of leverage 1 or more has no studentized residual: the
            // same entries are not-a-number in both.
            const auto same = [](const arma::cube& a, const arma::cube& b) {
                if (arma::size(a) != arma::size(b))
                    return false;
                for (arma::uword i = 0; i < a.n_elem; ++i)
                    if (!(a(i) == b(i) || (std::isnan(a(i)) && std::isnan(b(i)))))
                        return false;
                return true;
            };
            EXPECT_TRUE(same(cv.YPredicted, plain.YPredicted));
            EXPECT_TRUE(same(cv.StudentizedResiduals, plain.StudentizedResiduals));
            EXPECT_TRUE(same(cv.yResiduals, plain.yResiduals));
        }
    }
}

// A pause holds the run at its next check point, from the start or after the
// first batch's message; a stop given there ends it with nothing more done,
// and a pause lifted again leaves the numbers as they were.
TEST(PLS1LeaveOneOut, PauseAndStop)
{
    const LooCase lc = looCases()[1];
    VLT_VeltraneDLL_Control_Data quietControl;
    PD::FoldTables quiet;
    ASSERT_EQ(runTables(lc, true, 16, quiet, quietControl), VLT::Success);
    for (int pauseAt : {0, 1}) {
        for (bool resume : {false, true}) {
            VLT_VeltraneDLL_Control_Data control;
            PauseAtMessage messages;
            messages.control = &control;
            messages.pauseAt = pauseAt;
            control.pause = pauseAt == 0;
            PD::FoldTables s;
            const HeldRun h = stopWhenHeld(
                control,
                [&] { return runTables(lc, true, 16, s, control, &PauseAtMessage::callback, &messages); }, resume);
            const std::string what = "paused at message " + std::to_string(pauseAt) + (resume ? ", resumed" : "");
            EXPECT_TRUE(h.held) << what;
            if (resume) {
                ASSERT_EQ(h.result, VLT::Success) << what;
                EXPECT_TRUE(arma::approx_equal(s.pred, quiet.pred, "absdiff", 0.0)) << what;
                EXPECT_TRUE(arma::approx_equal(s.xVar, quiet.xVar, "absdiff", 0.0)) << what;
                continue;
            }
            EXPECT_EQ(h.result, VLT::Stopped) << what;
            EXPECT_FALSE(h.passedAfterStop) << what;
            EXPECT_TRUE(h.stopSeen) << what;
        }
    }
}

namespace {

// Raises the stop at the first check point after the hook of the given fold
// (the first of a batch), so that the batch's components meet it.
struct StopInBatch
{
    static std::atomic<unsigned> at;
    static std::atomic<bool> armed;
    static std::atomic<bool>* stop;
    static std::atomic<unsigned long long> raisedAt;
    static void hook(unsigned k)
    {
        if (k == at.load())
            armed = true;
    }
    static void watch(unsigned long long passed)
    {
        if (armed.exchange(false)) {
            raisedAt = passed;
            stop->store(true);
        }
    }
};
std::atomic<unsigned> StopInBatch::at{0};
std::atomic<bool> StopInBatch::armed{false};
std::atomic<bool>* StopInBatch::stop = nullptr;
std::atomic<unsigned long long> StopInBatch::raisedAt{0};

} // namespace

// A stop raised as a batch begins ends the uncentred down-dates at the
// next component's check, with no check point passed after it, whether each
// group of folds takes its own products (narrow) or all folds share them,
// and where the fit of all samples runs beside the folds on their team: the
// batch before, its folds handed over to the plain fit included, stays
// complete.
TEST(PLS1LeaveOneOut, UncentredStopBetweenComponents)
{
    for (arma::uword p : {120, 300})
    for (bool withAllSamples : {false, true}) {
        SCOPED_TRACE(std::to_string(p) + (withAllSamples ? " with the fit of all samples" : ""));
        const LooCase lc = looCase("uncentred", farFromOrigin(320, p, 33), CP::Scale_None, true, CP::Center_None);
        ASSERT_TRUE(VLT::detail::FoldCrossProducts::offsetApart(lc.c.X, lc.c.weights, CP::Center_None,
                                                                CP::Scale_None));
        VLT_VeltraneDLL_Control_Data control;
        StopInBatch::at = 256;
        StopInBatch::armed = false;
        StopInBatch::stop = &control.stop;
        StopInBatch::raisedAt = 0;
        VLT::watchCheckPoints(&StopInBatch::watch);
        PD::FoldTables s;
        PD::FoldEngine engine;
        const VLT::Result r =
            PD::runPLS1LeaveOneOut(lc.c.X, arma::mat(lc.c.y), lc.c.weights, 1.5, foldsOf(lc.c), 5, lc.centre,
                                   lc.c.scale, withAllSamples, "LOO", control, nullptr, nullptr, &StopInBatch::hook,
                                   s, engine);
        VLT::watchCheckPoints(nullptr);
        EXPECT_EQ(r, VLT::Stopped);
        ASSERT_GT(StopInBatch::raisedAt.load(), 0u);
        EXPECT_EQ(VLT::gCheckPoints.passed.load(), StopInBatch::raisedAt.load());
        // The first batch's folds predicted, none of the second's.
        for (arma::uword a = 0; a < s.pred.n_slices; ++a) {
            const arma::vec pred = s.pred.slice(a).col(0);
            EXPECT_TRUE(arma::all(pred.head(256) != 0.0)) << a;
            EXPECT_TRUE(arma::all(pred.tail(64) == 0.0)) << a;
        }
    }
}

namespace {

// Counts the check points from the hook of the given fold on and raises the
// stop at the given one of them (0: never).
struct StopAfterFold
{
    static std::atomic<unsigned> at;
    static std::atomic<bool> armed;
    static std::atomic<bool>* stop;
    static std::atomic<unsigned long long> counted, raiseAt;
    static std::atomic<bool> raised;
    static void hook(unsigned k)
    {
        if (k == at.load())
            armed = true;
    }
    static void watch(unsigned long long)
    {
        if (!armed.load())
            return;
        const unsigned long long c = ++counted;
        if (c == raiseAt.load()) {
            raised = true;
            stop->store(true);
        }
    }
};
std::atomic<unsigned> StopAfterFold::at{0};
std::atomic<bool> StopAfterFold::armed{false};
std::atomic<bool>* StopAfterFold::stop = nullptr;
std::atomic<unsigned long long> StopAfterFold::counted{0}, StopAfterFold::raiseAt{0};
std::atomic<bool> StopAfterFold::raised{false};

} // namespace

// Wide, the model of all samples is formed beside the last product of the
// folds' residuals. A stop raised at any check point from the last fold on
// (the product's tiles, the working copy, the model's components) ends the
// run as stopped, on one thread, where the check points come in one order,
// and on eight, where a stop that was raised must end it so.
TEST(PLS1LeaveOneOut, WideStopBesideTheLastProduct)
{
    const LooCase lc = looCase("wide", structured(60, 400, 34), CP::Scale_None, true);
    const unsigned short savedCap = gOpenMP_core_num.load();
    const auto run = [&](unsigned long long raiseAt) {
        VLT_VeltraneDLL_Control_Data control;
        StopAfterFold::at = static_cast<unsigned>(lc.c.X.n_rows - 1);
        StopAfterFold::armed = false;
        StopAfterFold::stop = &control.stop;
        StopAfterFold::counted = 0;
        StopAfterFold::raiseAt = raiseAt;
        StopAfterFold::raised = false;
        VLT::watchCheckPoints(&StopAfterFold::watch);
        PD::FoldTables s;
        PD::FoldEngine engine;
        const VLT::Result r =
            PD::runPLS1LeaveOneOut(lc.c.X, arma::mat(lc.c.y), lc.c.weights, 1.5, foldsOf(lc.c), 5, lc.centre,
                                   lc.c.scale, true, "LOO", control, nullptr, nullptr, &StopAfterFold::hook, s, engine);
        VLT::watchCheckPoints(nullptr);
        return r;
    };
    for (unsigned short threads : {1, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        gOpenMP_core_num = threads;
        const VLT::Result quiet = run(0);
        const unsigned long long total = StopAfterFold::counted.load();
        EXPECT_EQ(quiet, VLT::Success);
        // The product's tiles and the model's components at the least.
        EXPECT_GT(total, 20u);
        // Every one on one thread; some on eight.
        const unsigned long long stride = threads == 1 ? 1 : std::max<unsigned long long>(1, total / 16);
        for (unsigned long long at = 1; at <= total; at += stride) {
            const VLT::Result r = run(at);
            if (threads == 1 || StopAfterFold::raised.load()) {
                EXPECT_TRUE(StopAfterFold::raised.load()) << at;
                EXPECT_EQ(r, VLT::Stopped) << at << " of " << total;
            }
        }
    }
    gOpenMP_core_num = savedCap;
}

namespace {

VLT::Result curve(const LooCase& lc, VLT::CV_Y_Order order, VLT::PLS1::PLS1_CV& cv,
                  VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb = nullptr, void* user = nullptr)
{
    const Case& c = lc.c;
    const int n = static_cast<int>(c.X.n_rows);
    return VLT::PLS1::plscv(c.X, arma::mat(c.y), cv, 5, VLT::CV_Custom, order, n, 1, c.folds,
                            arma::ones<arma::rowvec>(c.X.n_cols), arma::rowvec{1.0}, lc.centre, c.scale,
                            VLT::PLS1::PLS_NIPALS, control, cb, user);
}

// The cross-validated entry fitting each fold with NIPALS on its own rows,
// unweighted as the curve is.
VLT::Result nipalsFolds(const LooCase& lc, VLT::PLS1::PLS1_Model& m)
{
    EngineSwitch perFold(false);
    VLT_VeltraneDLL_Control_Data control;
    return VLT::PLS1::pls(lc.c.X, arma::mat(lc.c.y), arma::ones<arma::rowvec>(lc.c.X.n_cols), arma::rowvec{1.0}, m,
                          5, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, lc.c.folds, lc.centre, lc.c.scale,
                          VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
}

std::vector<LooCase> curveCases()
{
    std::vector<LooCase> out = looCases();
    // More folds than one batch holds.
    out.push_back(looCase("tall, two batches", structured(300, 20, 16), CP::Scale_Std, false));
    return out;
}

// Messages come from the library's threads.
struct StepMessages
{
    std::mutex lock;
    std::vector<int> currents, totals;
    VLT_VeltraneDLL_Control_Data* control = nullptr;
    int stopAt = -1;
    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
    {
        auto* self = static_cast<StepMessages*>(user);
        std::lock_guard<std::mutex> g(self->lock);
        self->currents.push_back(d->current);
        self->totals.push_back(d->total);
        if (static_cast<int>(self->currents.size()) == self->stopAt)
            self->control->stop = true;
    }
};

} // namespace

// The k-fold curve's leave-one-out takes the same down-dates where the
// cross-validated entry does: its predictions, RMSECV and Q2 against NIPALS on
// each fold's rows, in any sample order.
TEST(PLS1LeaveOneOut, CurveAgreesWithFoldByFoldFits)
{
    for (const LooCase& lc : curveCases()) {
        if (!PD::prefersLeaveOneOut(lc.c.X.n_rows, lc.c.X.n_cols, scaled(lc.c)))
            continue;
        VLT::PLS1::PLS1_Model nipals;
        ASSERT_EQ(nipalsFolds(lc, nipals), VLT::Success) << lc.c.name;
        const arma::mat expected = arma::reshape(arma::vectorise(nipals.YPredictedValidation), lc.c.X.n_rows, 5);
        arma::mat errors = expected;
        errors.each_col() -= lc.c.y;
        const arma::rowvec press = arma::sum(arma::square(errors), 0);
        const arma::rowvec rmsecv = arma::sqrt(press / static_cast<double>(lc.c.X.n_rows));
        const arma::vec q2 = 1.0 - press.t() / arma::accu(arma::square(lc.c.y - arma::mean(lc.c.y)));
        for (VLT::CV_Y_Order order : {VLT::CV_Y_Original, VLT::CV_Y_Random}) {
            VLT::PLS1::PLS1_CV cv;
            VLT_VeltraneDLL_Control_Data control;
            ASSERT_EQ(curve(lc, order, cv, control), VLT::Success) << lc.c.name;
            const std::string what = lc.c.name + (order == VLT::CV_Y_Random ? ", random order" : "");
            EXPECT_TRUE(close(cv.YPredictedCV, expected, 1e-9)) << what;
            EXPECT_LE(arma::abs(cv.YPredictedErrorCV - errors).max(), 1e-9 * arma::abs(expected).max()) << what;
            EXPECT_TRUE(close(cv.RMSECV, rmsecv, 1e-9)) << what;
            EXPECT_TRUE(close(cv.Q2Y, q2, 1e-9)) << what;
            EXPECT_EQ(cv.optLV(0), rmsecv.index_min() + 1) << what;
        }
    }
}

// With a callback: one step per fold, the folds fitted in batches; a stop
// given at the first step ends the run with the record untouched. Without
// one the curve heeds no stop, as on its other paths.
TEST(PLS1LeaveOneOut, CurveProgressAndStop)
{
    const LooCase lc = curveCases().back();
    const arma::uword n = lc.c.X.n_rows;
    ASSERT_LT(PD::leaveOneOutBatch(lc.c.X.n_cols, 5), n);
    VLT::PLS1::PLS1_CV cv;
    VLT_VeltraneDLL_Control_Data control;
    StepMessages steps;
    steps.control = &control;
    ASSERT_EQ(curve(lc, VLT::CV_Y_Original, cv, control, &StepMessages::callback, &steps), VLT::Success);
    ASSERT_EQ(steps.currents.size(), n);
    std::vector<int> currents = steps.currents;
    std::sort(currents.begin(), currents.end());
    for (arma::uword k = 0; k < n; ++k)
        EXPECT_EQ(currents[k], static_cast<int>(k + 1));
    EXPECT_EQ(steps.totals, std::vector<int>(n, static_cast<int>(n)));

    const arma::mat before = cv.RMSECV;
    StepMessages stopper;
    stopper.control = &control;
    stopper.stopAt = 1;
    VLT::PLS1::PLS1_CV stopped = cv;
    EXPECT_EQ(curve(lc, VLT::CV_Y_Original, stopped, control, &StepMessages::callback, &stopper), VLT::Stopped);
    // Threads already past the stop's check may still report their fold.
    EXPECT_LE(stopper.currents.size(), static_cast<std::size_t>(VLT::openmpThreadCount()));
    EXPECT_TRUE(arma::approx_equal(stopped.RMSECV, before, "absdiff", 0.0));
    ASSERT_TRUE(control.stop.load());
    EXPECT_EQ(curve(lc, VLT::CV_Y_Original, stopped, control), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(stopped.RMSECV, before, "absdiff", 0.0));
}

namespace {

// The largest team the run's check points are passed in.
struct TeamWatch
{
    static std::atomic<int> team;
    static void seen(unsigned long long)
    {
        const int size = omp_get_num_threads();
        int now = team.load();
        while (size > now && !team.compare_exchange_weak(now, size)) {
        }
    }
};
std::atomic<int> TeamWatch::team{0};

} // namespace

// Leave-one-out of 1000 x 200 with ten components is some 60 ms of one
// core in a few batches of hundreds of folds each: a step that large pays
// for a team, though the whole run is under the tenth of a second below
// which a run of many short steps stays on the calling thread.
TEST(PLS1LeaveOneOut, RunTakesTheTeamItsBatchesEarn)
{
    const unsigned short cores = gOpenMP_core_num.load();
    const double grain = VLT::gWorkPerThread.load();
    gOpenMP_core_num = 0;
    VLT::gWorkPerThread = 4.0e6;
    if (VLT::openmpThreadCount() < 2) {
        VLT::gWorkPerThread = grain;
        GTEST_SKIP() << "one processor";
    }
    arma::arma_rng::set_seed(4242);
    const arma::mat X = arma::randn(1000, 200);
    const arma::mat y = arma::randn(1000, 1);
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, 1000, 1, 1000, index);
    TeamWatch::team = 0;
    VLT::watchCheckPoints(&TeamWatch::seen);
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_Model m;
    const VLT::Result r = VLT::PLS1::pls(X, y, arma::ones<arma::rowvec>(200), arma::rowvec{1.0}, m, 10,
                                         VLT::CV_LeaveOneOut, VLT::CV_Y_Original, 1000, 1, index, CP::Center_Mean,
                                         CP::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
    VLT::watchCheckPoints(nullptr);
    gOpenMP_core_num = cores;
    VLT::gWorkPerThread = grain;
    ASSERT_EQ(r, VLT::Success);
    EXPECT_GT(TeamWatch::team.load(), 1);
}
