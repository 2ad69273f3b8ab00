/*
 * Runs cross-validated OPLS and checks the resulting records against stored reference predictions,
 * separate PLS runs, a fold-by-fold route, or a second OPLS run under another setting. The tests
 * go through CvRun, which pairs one control block with one model, so a test can stop, pause or
 * inspect a run without touching another. Listener plugs into the same call as its progress
 * callback and can pause the run through that control block. Thread count and the keeping of
 * residual matrices are library-wide switches, so tests set them by scoped objects that put the
 * old value back before the next run.
 */
#include "../core/ManyBlasThreads.h"
#include "OplsPerFoldRoute.h"
#include "OplsTestData.h"

#include "core/CVIndex.h"
#include "core/VeltraneDllLanguage.h"
#include "opls/OPLSCrossValidation.h"
#include "pls/PLS1CrossValidation.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace oplstest;
using VLT::PLS1::OPLS1_Model;

namespace {

// One run and its record. The control block must belong to the same object as the run it steers,
// since fit passes its own member to the library.
struct CvRun
{
    VLT_VeltraneDLL_Control_Data control;
    OPLS1_Model model;

    // Fits into model in place and returns the library's code. The fold count of 10 and the
    // systematic scheme are fixed here, yet callers also pass leave-one-out labels or four folds:
    // the grouping that the tests expect is the one in index.
    VLT::Result fit(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& index, int components,
                    ProgressCallback cb = nullptr, void* user = nullptr,
                    const arma::rowvec& xw = arma::rowvec(), const arma::rowvec& yw = arma::rowvec{1.0})
    {
        // Empty x weights stand for a weight of one per column, so a test that wants a wrong
        // length has to pass a non-empty vector.
        return VLT::PLS1::opls(X, y, xw.is_empty() ? arma::ones<arma::rowvec>(X.n_cols) : xw, yw, model,
                               components, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, index,
                               VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                               VLT::PLS1::PLS_KernelPLS, control, cb, user);
    }
};

// Collects progress messages; pauses the run at the n-th step.
struct Listener
{
    // Folds report from several threads at once, so the lists and the step count are changed only
    // under this lock.
    std::mutex mutex;
    // messages takes each report, while steps leaves out the pause notices, so that its size
    // counts progress alone.
    std::vector<std::string> steps, messages;
    // Must point to the control block of the running fit before pauseAt is set to a positive step;
    // the callback dereferences it without a check.
    VLT_VeltraneDLL_Control_Data* control = nullptr;
    // The step count is at least 1 when compared, so -1 never matches and the run goes on without
    // a pause.
    int pauseAt = -1;

    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
    {
        // The library hands back the user pointer given to fit, which has to be the Listener
        // itself.
        auto* self = static_cast<Listener*>(user);
        std::lock_guard<std::mutex> g(self->mutex);
        self->messages.push_back(d->message);
        // The notice is looked up in the language table rather than spelled out, so the filter
        // follows the language in use. Without it a pause would add a step and the count would no
        // longer equal the folds.
        if (d->message.find(VLT::VeltraneDllLanguage::Instance()->getString("(Paused)")) != std::string::npos)
            return;
        self->steps.push_back(d->message);
        // Equality rather than "at least" makes the pause fire once: with pauseAt 2 the third step
        // finds size 3 and leaves the flag alone after the resume.
        if (static_cast<int>(self->steps.size()) == self->pauseAt)
            self->control->pause = true;
    }
};

} // namespace

// Stage k predicts as a (k + 1)-component PLS model, in the fit and in
// cross-validation, for contiguous folds and leave-one-out.
TEST(OPLSCrossValidation, StagesPredictAsPlsWithOneMoreComponent)
{
    const plstest::Gasoline g;
    const arma::mat fitted = fixture("ref_pls_fitted.txt");
    for (const char* name : {"contiguous", "loo"}) {
        SCOPED_TRACE(name);
        CvRun r;
        ASSERT_EQ(r.fit(g.X, g.y, labels(name), 10), VLT::Success);
        const OPLS1_Model& m = r.model;
        ASSERT_EQ(m.MaxPC, 10);
        const arma::mat cv = fixture(std::string("ref_pls_cvpred_") + name + ".txt");
        EXPECT_TRUE(plstest::columnsClose(slices(m.YPredicted), fitted, 1e-8));
        EXPECT_TRUE(plstest::columnsClose(slices(m.YPredictedValidation), cv, 1e-8));

        // Statistics from the reference predictions.
        const arma::vec y = g.y.col(0);
        // The 60 samples are each left out once, so the sums below run over one prediction per
        // sample; ssY is taken about the mean of all responses, not about the training means of
        // the folds.
        const double n = 60.0, ssY = arma::accu(arma::square(y - arma::mean(y)));
        // Ten components give eleven stages, stage 0 being the model before any orthogonal
        // component is removed.
        for (arma::uword k = 0; k <= 10; ++k) {
            const arma::vec e = y - cv.col(k);
            const double press = arma::dot(e, e);
            EXPECT_NEAR(m.Q2Y(k), 1.0 - press / ssY, 1e-8);
            EXPECT_NEAR(m.RMSE_Validation(k), std::sqrt(press / n), 1e-8);
            // Column 5 holds the bias-corrected error with divisor n - 1, and column 8 the mean of
            // predicted minus measured, hence the minus sign before the mean of e.
            const double secv = m.PredictionDiagnostics(k, 5), bias = m.PredictionDiagnostics(k, 8);
            EXPECT_NEAR(bias, -arma::mean(e), 1e-8);
            // The mean squared error splits into spread and bias. For errors 1 and 3, n = 2: the
            // mean square is 5, the bias squared 4 and the corrected variance 2, and 2 * 1 / 2 + 4
            // = 5.
            EXPECT_NEAR(m.RMSE_Validation(k) * m.RMSE_Validation(k), secv * secv * (n - 1) / n + bias * bias, 1e-10);
            EXPECT_NEAR(m.PredictionDiagnostics(k, 6), press, 1e-6);
            EXPECT_NEAR(m.PredictionDiagnostics(k, 11), arma::as_scalar(arma::cor(cv.col(k), y)), 1e-8);
        }
        const arma::uword best = m.Q2Y.index_max();
        // At least one component is recommended even when stage 0 predicts best; Q2Y_max still
        // reports the value of the true best stage, so the two may refer to different stages.
        EXPECT_EQ(m.optLV(0), std::max<arma::uword>(best, 1));
        EXPECT_GE(m.optLV(0), 1u);
        EXPECT_EQ(m.Q2Y_max(0), m.Q2Y(best));
        EXPECT_TRUE(arma::approx_equal(slices(m.YPredictedErrorValidation), slices(m.yResidualsValidation),
                                       "absdiff", 1e-10));
        // The Q residuals are sums over the 401 variables and the sample residuals their means, so
        // they differ by exactly that factor.
        EXPECT_TRUE(arma::approx_equal(m.xSample_Q_ResidualsValidation / 401.0, m.xSampleResidualsValidation,
                                       "reldiff", 1e-12));
        EXPECT_TRUE(arma::all(arma::vectorise(m.Q2X) == 0.0));
        // Tables of orthogonal components have a row per component, 10, while those of the
        // predictive component have a row per stage, 11 with stage 0.
        EXPECT_EQ(m.WstarOrtho.n_rows, 10u);
        EXPECT_EQ(m.tploadings.n_rows, 11u);
        EXPECT_EQ(m.Algorithm, VLT::PLS1::PLS_KernelPLS);
        EXPECT_EQ(m.TorthoValidation.n_cols, 10u);
    }
}

// With fewer variables than training samples the folds are formed from
// cross-products; stage k still predicts as the (k + 1)-component PLS model.
TEST(OPLSCrossValidation, FewVariablesPredictAsPls)
{
    const plstest::Gasoline g;
    // Columns 0, 13, ..., 390. Their number stays below the training sizes of both labelings, 54
    // for contiguous folds and 59 for leave-one-out, which is what this test depends on.
    const arma::mat X = g.X.cols(arma::regspace<arma::uvec>(0, 13, 400));   // 31 variables
    for (const char* name : {"contiguous", "loo"}) {
        SCOPED_TRACE(name);
        CvRun r;
        ASSERT_EQ(r.fit(X, g.y, labels(name), 8), VLT::Success);
        VLT_VeltraneDLL_Control_Data control;
        VLT::PLS1::PLS1_Model pls;
        // Nine components against eight: OPLS stages run from 0 to 8, and stage 8 needs the
        // nine-component PLS model as its counterpart.
        ASSERT_EQ(VLT::PLS1::pls(X, g.y, arma::ones<arma::rowvec>(X.n_cols), arma::rowvec{1.0}, pls, 9,
                                 VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, labels(name),
                                 VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                 VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
                  VLT::Success);
        EXPECT_TRUE(plstest::columnsClose(slices(r.model.YPredictedValidation), slices(pls.YPredictedValidation), 1e-8));
        EXPECT_TRUE(plstest::columnsClose(slices(r.model.YPredicted), slices(pls.YPredicted), 1e-8));
    }
}

// Inputs and folds that do not fit give -2, a stop before the run -3; the
// record is left empty each time.
TEST(OPLSCrossValidation, RejectedRuns)
{
    const plstest::Gasoline g;
    const arma::Col<unsigned int> contiguous = labels("contiguous");
    struct Case { const char* what; arma::Col<unsigned int> index; int components; arma::rowvec xw, yw; bool stop;
                  VLT::Result code; };
    // Each row breaks one condition and leaves the rest valid. Ten folds of 60 samples train on
    // 54, so 54 components is the first count refused; 400 weights are one short of the 401
    // columns.
    const Case cases[] = {
        {"one fold", arma::zeros<arma::Col<unsigned int>>(60), 3, {}, {1.0}, false, VLT::BadInput},
        {"components = a training size", contiguous, 54, {}, {1.0}, false, VLT::BadInput},
        {"labels too short", contiguous.head(59), 3, {}, {1.0}, false, VLT::BadInput},
        {"x weights short", contiguous, 3, arma::ones<arma::rowvec>(400), {1.0}, false, VLT::BadInput},
        {"two y weights", contiguous, 3, {}, {1.0, 1.0}, false, VLT::BadInput},
        {"stopped before the run", contiguous, 3, {}, {1.0}, true, VLT::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CvRun r;
        // A stale value put in beforehand: finding 0 afterwards shows that the failed run cleared
        // the record, not merely that it never wrote to it.
        r.model.MaxPC = 9;
        r.control.stop = c.stop;
        EXPECT_EQ(r.fit(g.X, g.y, c.index, c.components, nullptr, nullptr, c.xw, c.yw), c.code);
        EXPECT_EQ(r.model.MaxPC, 0);
        EXPECT_TRUE(r.model.xScores.is_empty() && r.model.YPredictedValidation.is_empty());
    }
    // Any distinct labels group the samples as fold numbers do.
    CvRun a, b;
    // The mapping keeps labels distinct and in order but leaves gaps, for example 3 becomes 121.
    // The predictions must agree exactly, so label values may not enter the arithmetic.
    ASSERT_EQ(a.fit(g.X, g.y, contiguous, 3), VLT::Success);
    ASSERT_EQ(b.fit(g.X, g.y, arma::Col<unsigned int>(contiguous * 7 + 100), 3), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(a.model.YPredictedValidation, b.model.YPredictedValidation, "absdiff", 0.0));
}

// A fold whose filter ends before the components asked for (the centred
// training rows have rank 2 at most, the response one of the columns) leaves
// the run the components every fold reached, as each fold's own fit returns
// them.
TEST(OPLSCrossValidation, FoldWithFewerStagesKeepsWhatEveryFoldReached)
{
    // The responses alternate within each pair while z is constant there, and folds are whole
    // pairs. In each training set z therefore stays orthogonal to the response, and the duplicated
    // z column adds no rank.
    const arma::vec yv{1, -1, 1, -1, 1, -1, 1, -1};
    const arma::vec z{1, 1, -1, -1, 1, 1, -1, -1};
    const arma::mat X = arma::join_rows(yv, z, z);
    const arma::Col<unsigned int> index{0, 0, 1, 1, 2, 2, 3, 3};
    const PerFold ref = PerFoldRoute(X, yv, index, VLT::CDataPretreat::Scale_None, 2, 1).at(2);
    ASSERT_TRUE(ref.ok);
    // Guards the premise: if the reference reached both components, the checks below would no
    // longer exercise a shortened run.
    ASSERT_LT(ref.components, 2u);
    CvRun r;
    ASSERT_EQ(r.fit(X, yv, index, 2), VLT::Success);
    EXPECT_EQ(r.model.MaxPC, static_cast<int>(ref.components));
    EXPECT_EQ(r.model.Wortho.n_rows, ref.components);
    // One row more than the components, for stage 0.
    EXPECT_EQ(r.model.Q2Y.n_rows, ref.components + 1);
    EXPECT_TRUE(arma::all(arma::vectorise(arma::abs(slices(r.model.YPredictedValidation) - ref.pred) <= ref.tol)));
}

// One thread and all threads give the same record, BLAS with threads of its
// own; a pause holds the run and continuing gives it too; progress counts the
// folds.
TEST(OPLSCrossValidation, ThreadsPauseAndProgress)
{
    const plstest::Gasoline g;
    const arma::Col<unsigned int> index = labels("contiguous");
    const ManyBlasThreads blas(8);
    CvRun one;
    {
        // The cap ends with this block, so the eight-thread cap further down does not nest inside
        // it.
        ThreadCap cap(gOpenMP_core_num, 1);
        ASSERT_EQ(one.fit(g.X, g.y, index, 6), VLT::Success);
    }
    Listener l;
    CvRun r;
    l.control = &r.control;
    l.pauseAt = 2;
    // The counter is shared by the whole process and may already be above zero, so only its growth
    // during this run counts.
    const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
    // fit blocks the calling thread until the folds are done, so another thread has to lift the
    // pause. It waits for the callback to set the flag first; clearing it earlier would have no
    // effect.
    std::thread resume([&r] {
        while (!r.control.pause.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        r.control.pause = false;
    });
    VLT::Result res;
    {
        ThreadCap cap(gOpenMP_core_num, 8);
        res = r.fit(g.X, g.y, index, 6, &Listener::callback, &l);
    }
    // Joined before the first assertion, because a failed ASSERT returns from the test and
    // destroying a joinable thread terminates the program.
    resume.join();
    ASSERT_EQ(res, VLT::Success);
    const std::string title = VLT::VeltraneDllLanguage::Instance()->getString("OPLS-CV");
    ASSERT_EQ(l.steps.size(), 10u);
    std::vector<std::string> expected;
    for (int k = 1; k <= 10; ++k)
        expected.push_back(title + "  [ " + std::to_string(k) + " / 10 ]");
    // Folds finish in any order under threads, so both lists are sorted. Text order puts "10"
    // before "2", which does no harm as it applies to both.
    std::vector<std::string> got = l.steps;
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
    // The pause was taken, at a step (which reports it) or inside one (which waits
    // silently): which of the two comes first depends on the threads.
    EXPECT_GT(VLT::gCheckPoints.held.load(), heldBefore);

    // Zero tolerance: results may not depend on which thread took a fold or on the order in which
    // fold sums are added.
    const OPLS1_Model &a = one.model, &b = r.model;
    EXPECT_TRUE(arma::approx_equal(a.YPredictedValidation, b.YPredictedValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.xVariableResidualsValidation, b.xVariableResidualsValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.explained_X_VariableVarianceValidation, b.explained_X_VariableVarianceValidation,
                                   "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.HotellingT2Validation, b.HotellingT2Validation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.TorthoValidation, b.TorthoValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.PredictionDiagnostics, b.PredictionDiagnostics, "absdiff", 0.0));
}

// The model of a cross-validation is the fit of all samples on its own, to
// the bit, whatever threads BLAS has of its own. Wide data: no products of
// the folds serve the fit.
TEST(OPLSCrossValidation, FinalModelIsTheFitWithoutCrossValidation)
{
    const plstest::Gasoline g;
    const ManyBlasThreads blas(8);
    for (const unsigned short threads : {1, 8}) {
        SCOPED_TRACE(threads);
        ThreadCap cap(gOpenMP_core_num, threads);
        CvRun r;
        ASSERT_EQ(r.fit(g.X, g.y, labels("interleaved"), 4), VLT::Success);
        VLT::PLS1::OPLS1_NoCV plain;
        // Same algorithm, pretreatment and weights as CvRun::fit; a difference in any of them
        // would spoil the exact comparison.
        ASSERT_EQ(VLT::PLS1::opls(g.X, g.y, arma::ones<arma::rowvec>(g.X.n_cols), arma::rowvec{1.0}, plain, 4,
                                  VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                  VLT::PLS1::PLS_KernelPLS),
                  VLT::Success);
        ASSERT_EQ(r.model.MaxPC, 4);
        EXPECT_TRUE(arma::approx_equal(r.model.Tortho, plain.Tortho, "absdiff", 0.0));
        // The cross-validated record stores a component per row, the plain fit a component per
        // column.
        EXPECT_TRUE(arma::approx_equal(r.model.WstarOrtho, plain.WstarOrtho.t(), "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(r.model.xScores, plain.xScores, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(r.model.YPredicted, plain.YPredicted, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(r.model.regcoef_original_all, plain.regcoef_original_all, "absdiff", 0.0));
    }
}

// Without the residual switch the residual matrices of the folds are not kept
// and the X validation tables are the same.
TEST(OPLSCrossValidation, ResidualSwitch)
{
    const plstest::Gasoline g;
    CvRun on, off;
    {
        ResidualSwitch s(gCalculate_x_residual, true);
        ASSERT_EQ(on.fit(g.X, g.y, labels("contiguous"), 4), VLT::Success);
    }
    {
        ResidualSwitch s(gCalculate_x_residual, false);
        ASSERT_EQ(off.fit(g.X, g.y, labels("contiguous"), 4), VLT::Success);
    }
    // One matrix per stage: four components and stage 0.
    EXPECT_EQ(on.model.xResidualsValidation.n_elem, 5u);
    EXPECT_EQ(off.model.xResidualsValidation.n_elem, 0u);
    EXPECT_EQ(off.model.xResiduals.n_elem, 0u);
    const double tol = 1e-12;
    EXPECT_TRUE(arma::approx_equal(on.model.xVariableResidualsValidation, off.model.xVariableResidualsValidation,
                                   "reldiff", tol));
    EXPECT_TRUE(arma::approx_equal(on.model.xSampleResidualsValidation, off.model.xSampleResidualsValidation,
                                   "reldiff", tol));
    EXPECT_TRUE(arma::approx_equal(on.model.xTotalResidualsValidation, off.model.xTotalResidualsValidation,
                                   "reldiff", tol));
    EXPECT_TRUE(arma::approx_equal(on.model.xDModXValidation, off.model.xDModXValidation, "reldiff", tol));
    // Compared absolutely, since an explained variance can lie near zero, where harmless rounding
    // is large in relative terms.
    EXPECT_TRUE(arma::approx_equal(on.model.explained_X_VariableVarianceValidation,
                                   off.model.explained_X_VariableVarianceValidation, "absdiff", 1e-9));
}

// Tall data: with residual matrices off, the final model and the left-out
// samples' tables come from products with X rather than filtered copies of
// it; both ways give the same record.
TEST(OPLSCrossValidation, TallDataSameWithAndWithoutResidualMatrices)
{
    const plstest::Gasoline g;
    const arma::mat X = g.X.cols(arma::regspace<arma::uvec>(0, 10, 399));  // 60 x 40
    CvRun on, off;
    {
        ResidualSwitch s(gCalculate_x_residual, true);
        ASSERT_EQ(on.fit(X, g.y, labels("contiguous"), 5), VLT::Success);
    }
    {
        ResidualSwitch s(gCalculate_x_residual, false);
        ASSERT_EQ(off.fit(X, g.y, labels("contiguous"), 5), VLT::Success);
    }
    // The size check comes first because subtracting matrices of unequal size throws. Its ASSERT
    // leaves only the lambda, so the remaining tables are still compared.
    auto same = [](const arma::mat& a, const arma::mat& b, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(arma::size(a), arma::size(b));
        // The bound scales with the largest entry of b: 200 allows 2e-7. For an all-zero b the
        // floor keeps it just above zero, so that two zero tables pass the strict comparison.
        EXPECT_LT(arma::abs(a - b).max(), 1e-9 * std::max(1e-300, arma::abs(b).max()));
    };
    // The run that keeps residual matrices is b, and so sets the scale of each bound.
    const OPLS1_Model &a = off.model, &b = on.model;
    same(a.Tortho, b.Tortho, "Tortho");
    same(a.xScores, b.xScores, "xScores");
    same(a.xSampleResiduals, b.xSampleResiduals, "xSampleResiduals");
    same(a.xVariableResiduals, b.xVariableResiduals, "xVariableResiduals");
    same(slices(a.YPredicted), slices(b.YPredicted), "YPredicted");
    same(a.TorthoValidation, b.TorthoValidation, "TorthoValidation");
    same(a.xScoresValidation, b.xScoresValidation, "xScoresValidation");
    same(a.HotellingT2Validation, b.HotellingT2Validation, "HotellingT2Validation");
    same(a.xSampleResidualsValidation, b.xSampleResidualsValidation, "xSampleResidualsValidation");
    same(a.xVariableResidualsValidation, b.xVariableResidualsValidation, "xVariableResidualsValidation");
    same(slices(a.YPredictedValidation), slices(b.YPredictedValidation), "YPredictedValidation");
    same(a.PredictionDiagnostics, b.PredictionDiagnostics, "PredictionDiagnostics");
}
