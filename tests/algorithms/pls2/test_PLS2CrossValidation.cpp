/*
 * Checks cross-validated regression with several responses against stored reference results,
 * against formulas worked out in the tests, and against repeated runs under other conditions. Each
 * run couples a control block with its own model, so a test can raise stop or pause from a
 * progress callback and then inspect what the run left behind. Runs that succeed are compared with
 * hand-built folds, a one-thread run or an unpaused run, while runs that are stopped, refused or
 * failed must leave the model in its default state. Fold membership comes from label vectors, and
 * tables of the validation half keep the row order of the input samples. Two tests also set
 * process-wide switches that change which results are kept or how they are computed.
 */
#include "../core/ManyBlasThreads.h"
#include "Pls2TestData.h"

#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "core/CVFolds.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"
#include "pls2/PLS2Fit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

using namespace pls2test;
using VLT::PLS2::PLS2_Model;

namespace {

// The label files are read as floating-point matrices, so the values are converted to unsigned
// integers before they can serve as a fold index. The name selects the scheme, such as "loo" or
// "int4".
arma::Col<arma::uword> labels(const std::string& name)
{
    return arma::conv_to<arma::Col<arma::uword>>::from(loadOlive("cvindex_" + name + ".txt"));
}

// Control and model live together so that a test can set a flag, or hand the control to a
// listener, before the run starts. A fresh instance per run keeps one result from hiding in
// another.
struct CvRun
{
    VLT_VeltraneDLL_Control_Data control;
    PLS2_Model model;

    // The folds follow the label vector: the fixed 4 in the call is also passed with the
    // leave-one-out labels, where the run still takes 16 steps. X weights are one throughout, and
    // scaling, callback and response weights are optional.
    VLT::Result fit(const arma::mat& X, const arma::mat& Y, const arma::Col<arma::uword>& index, int ncomp,
                    VLT::CDataPretreat::ScaleMethod scale = VLT::CDataPretreat::Scale_None,
                    ProgressCallback cb = nullptr, void* user = nullptr, arma::rowvec yw = arma::rowvec())
    {
        // An empty vector stands for "no weights given" and becomes one unit weight per response.
        // A vector of the wrong length is passed on unchanged, which the refusal test relies on.
        if (yw.is_empty()) yw = arma::ones<arma::rowvec>(Y.n_cols);
        return VLT::PLS2::pls(X, Y, arma::ones<arma::rowvec>(X.n_cols), yw, model, ncomp,
                              VLT::CV_Systematic123123, VLT::CV_Y_Original, 4, 1, index,
                              VLT::CDataPretreat::Center_Mean, scale, VLT::PLS2::PLS_NIPALS, control, cb, user);
    }
};

// Samples members of different kinds: the component count, the fold index, a calibration table,
// validation tables and the chosen count. One that is filled is enough to show that a run left
// partial results behind.
bool isDefault(const PLS2_Model& m)
{
    return m.MaxPC == 0 && m.cvIndex.is_empty() && m.xScores.is_empty() && m.YPredictedValidation.is_empty()
        && m.PredictionDiagnostics.is_empty() && m.optLV.is_empty();
}

// The classification counterpart of the run above, used to send class labels through the same
// folds. It takes no callback and no response weights.
struct PLS2_LDA_Run
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS2::PLS2_LDA model;

    VLT::Result fit(const arma::mat& X, const arma::mat& y, const arma::Col<arma::uword>& index, int ncomp)
    {
        return VLT::PLS2::plslda(X, y, arma::ones<arma::rowvec>(X.n_cols), model, ncomp, VLT::CV_Systematic123123,
                                 VLT::CV_Y_Original, 4, 1, index, VLT::CDataPretreat::Center_Mean,
                                 VLT::CDataPretreat::Scale_None, 0, VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
    }
};

} // namespace

// Reference: R pls::plsr(method = "oscorespls", validation = "CV") with the
// same segments, mean-centred and autoscaled.
TEST(PLS2CrossValidation, OliveOilAgreesWithReferenceImplementation)
{
    const OliveOil o;
    // Both fold schemes run under each pretreatment, and the trace names the pair, since one
    // failing comparison would not tell which combination it came from.
    for (const Pretreatment& pt : kPretreatments) {
        for (const char* folds : {"loo", "int4"}) {
            SCOPED_TRACE(std::string(pt.tag) + " " + folds);
            const std::string t = pt.tag;
            CvRun r;
            ASSERT_EQ(r.fit(o.X, o.Y, labels(folds), 4, pt.scale), VLT::Success);
            const PLS2_Model& m = r.model;
            EXPECT_TRUE(columnsClose(flat(m.YPredictedValidation), loadOlive(t + "_cvpred_" + folds + ".txt"), 1e-6));
            EXPECT_TRUE(columnsClose(m.RMSE_Validation, loadOlive(t + "_rmsecv_" + folds + ".txt"), 1e-6));
            // The calibration part is the fit on all samples.
            EXPECT_TRUE(columnsClose(flat(m.YPredicted), loadOlive(t + "_fitted.txt"), 1e-6));
            const arma::mat refT = loadOlive(t + "_scores.txt");
            // A component's scores and loadings can both change sign without changing the fit, so
            // the signs are matched to the reference before the values are compared.
            EXPECT_TRUE(columnsClose(alignSigns(m.xScores, refT), refT, 1e-6));

            // Statistics from their definitions.
            for (arma::uword a = 0; a < 4; ++a) {
                // Slice a belongs to a + 1 components, and the error is observed minus predicted.
                // The diagnostics use the opposite sign, hence d below: a prediction of 12 for an
                // observed 10 gives e = -2 and a bias contribution of +2.
                const arma::mat e = o.Y - m.YPredictedValidation.slice(a);
                EXPECT_TRUE(arma::approx_equal(m.YPredictedErrorValidation.slice(a), e, "absdiff", 1e-12));
                const arma::mat d = -e;
                for (arma::uword j = 0; j < 6; ++j) {
                    const arma::mat pd = m.PredictionDiagnostics.slice(j);
                    EXPECT_NEAR(pd(a, 0), m.R2Y(a), 1e-12);
                    EXPECT_NEAR(pd(a, 1), m.Q2Y(a), 1e-12);
                    EXPECT_NEAR(pd(a, 2), m.RMSE_Calibration(a, j), 1e-12);
                    EXPECT_NEAR(pd(a, 3), m.RMSE_Validation(a, j), 1e-12);
                    // Column 6 is the sum of squared validation errors over the 16 samples. An
                    // RMSE of 0.5, for instance, corresponds to 16 * 0.25 = 4.
                    EXPECT_NEAR(pd(a, 6), 16.0 * std::pow(m.RMSE_Validation(a, j), 2), 1e-9);
                    EXPECT_NEAR(pd(a, 8), arma::mean(d.col(j)), 1e-9);
                    // The standard deviation is taken about the mean error, so a constant bias
                    // shows in column 8 but not here. Column 7 divides the spread of the observed
                    // response by this value.
                    EXPECT_NEAR(pd(a, 5), arma::stddev(d.col(j)), 1e-9);
                    EXPECT_NEAR(pd(a, 7), arma::stddev(o.Y.col(j)) / arma::stddev(d.col(j)), 1e-9);
                    const arma::vec yv = m.YPredictedValidation.slice(a).col(j), yy = o.Y.col(j);
                    // Slope of the line that gives predicted from observed values. Covariance and
                    // variance both divide by n - 1, so the divisor cancels; swapping the two
                    // vectors would give a different slope.
                    const double slope = arma::as_scalar(arma::cov(yy, yv)) / arma::var(yy);
                    EXPECT_NEAR(pd(a, 9), slope, 1e-9);
                    EXPECT_NEAR(pd(a, 10), arma::mean(yv) - slope * arma::mean(yy), 1e-7);
                    EXPECT_NEAR(pd(a, 11), arma::as_scalar(arma::cor(yv, yy)), 1e-9);
                }
                // Reference sum of squares: every sample's response minus the
                // centre of its own fold model, about its mean.
                arma::mat r0 = m.yResidualsValidation.slice(0);
                r0.each_row() -= arma::mean(r0, 0);
                EXPECT_NEAR(m.Q2Y(a), 1.0 - arma::accu(arma::square(e)) / arma::accu(arma::square(r0)), 1e-12);
            }
            // The index is zero-based while the stored optimum is a component count: a maximum at
            // index 2 means three components. On equal values the first one, thus the smaller
            // count, is taken.
            const arma::uword best = m.Q2Y.index_max();
            EXPECT_EQ(m.optLV(0), best + 1);
            EXPECT_EQ(m.Q2Y_max(0), m.Q2Y(best));
            // Q2X is sized with a row per component but holds zeros, so a reader must not take it
            // for a computed statistic.
            EXPECT_TRUE(arma::all(arma::vectorise(m.Q2X) == 0.0));
            EXPECT_EQ(m.Q2X.n_rows, 4u);
            // Total, explained and residual sums of squares must balance. The tolerance scales
            // with the total, because rounding grows with the magnitude of the data.
            EXPECT_NEAR(m.SST(0), m.SSR(0) + m.SSE(0), 1e-9 * m.SST(0));
        }
    }
}

// Rebuilds one fold independently and compares its rows in the validation tables. Beware of two
// index conventions: residual tables start with zero components, so index 2 means two, while
// prediction slices start with one, so slice 2 means three.
TEST(PLS2CrossValidation, ValidationTablesFollowTheFolds)
{
    const OliveOil o;
    const arma::Col<arma::uword> index = labels("int4");
    for (bool keep : {false, true}) {
        SwitchGuard g(gCalculate_x_residual, keep);
        CvRun r;
        ASSERT_EQ(r.fit(o.X, o.Y, index, 3, VLT::CDataPretreat::Scale_Std), VLT::Success);
        const PLS2_Model& m = r.model;
        // Three components give four residual matrices, the first before any component is removed.
        // With the switch off the fields stay empty, yet the summaries derived from residuals are
        // still checked below.
        EXPECT_EQ(m.xResiduals.n_elem, keep ? 4u : 0u);
        EXPECT_EQ(m.xResidualsValidation.n_elem, keep ? 4u : 0u);
        EXPECT_TRUE(arma::all(m.cvIndex == index));
        EXPECT_EQ(m.KFold, 4);
        // Fold 1 by hand: fit its training samples, project its test samples.
        const arma::uvec test = arma::find(index == 1), train = arma::find(index != 1);
        // The model sees the training samples only, so its centre, scale and loadings carry
        // nothing of the samples projected next.
        VLT::PLS2::PLS2_NoCV f;
        ASSERT_EQ(VLT::PLS2::pls(o.X.rows(train), o.Y.rows(train), o.xOnes(), o.yOnes(), f, 3,
                                 VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std,
                                 VLT::PLS2::PLS_NIPALS), VLT::Success);
        arma::mat E = o.X.rows(test);
        // Test samples are centred and scaled with the training values, in that order; their own
        // mean or spread would give different scores. Wstar holds one component per row, hence the
        // transpose in the product.
        E.each_row() -= f.xCent;
        E.each_row() /= f.xScale;
        const arma::mat T = E * f.Wstar.t();
        EXPECT_TRUE(arma::approx_equal(arma::mat(m.xScoresValidation.rows(test)), T, "absdiff", 1e-10));
        // Each squared score is divided by the training variance of its component and then summed
        // along the row. Scores 2 and 3 with variances 4 and 9 give 1 with one component and 2
        // with two.
        arma::mat T2 = arma::square(T);
        T2.each_row() /= arma::var(f.xScores, 0, 0);
        EXPECT_TRUE(arma::approx_equal(arma::mat(m.HotellingT2Validation.rows(test)), arma::cumsum(T2, 1),
                                       "reldiff", 1e-9));
        // T2 over the training samples' degrees of freedom (12 - 1), as for the calibration.
        EXPECT_TRUE(arma::approx_equal(arma::mat(m.xSampleLeverageValidation.rows(test)),
                                       arma::cumsum(T2, 1) / 11.0 + double(1.0f / 12.0f), "reldiff", 1e-9));
        // What two components leave of the scaled test samples. The squares are averaged over the
        // five variables and matched with column 2.
        const arma::mat E2 = E - T.cols(0, 1) * f.xLoadings.rows(0, 1);
        EXPECT_TRUE(arma::approx_equal(arma::mat(m.xSampleResidualsValidation.submat(test, arma::uvec{2})),
                                       arma::mat(arma::sum(arma::square(E2), 1) / 5.0), "reldiff", 1e-9));
        // The loadings return the response deviations, so the training centre must be added back.
        // All three components take part, which is why slice 2 is the one compared.
        arma::mat expected = T * f.yLoadings;
        expected.each_row() += f.yCent;
        EXPECT_TRUE(arma::approx_equal(arma::mat(m.YPredictedValidation.slice(2).rows(test)), expected,
                                       "reldiff", 1e-9));
        EXPECT_NEAR(m.xTotalResidualsValidation(2), arma::mean(m.xVariableResidualsValidation.row(2)), 1e-14);
        // The distances are normalised per column: the squares over all samples add up to one.
        EXPECT_NEAR(arma::norm(m.xDModXValidation.col(1)), 1.0, 1e-12);
        // The Q residual is the sum over the five variables and the other table their mean, hence
        // the factor 5.
        EXPECT_TRUE(arma::approx_equal(m.xSample_Q_ResidualsValidation, m.xSampleResidualsValidation * 5.0,
                                       "reldiff", 1e-14));
        // Studentized validation residuals: about the mean over the standard deviation.
        const arma::mat R = m.yResidualsValidation.slice(2);
        // Studentized slices have no entry for zero components, so slice 1 here pairs with
        // residual slice 2. Centre and spread come from all 16 left-out residuals together, not
        // per fold.
        arma::mat st = R.each_row() - arma::mean(R, 0);
        st.each_row() /= arma::stddev(R, 0, 0);
        EXPECT_TRUE(arma::approx_equal(m.StudentizedResidualsValidation.slice(1), st, "reldiff", 1e-10));
        // Only with the matrices kept can the per-variable summary be recomputed from them:
        // squares summed down each column, divided by 16 samples from all folds.
        if (keep) {
            EXPECT_TRUE(arma::approx_equal(m.xVariableResidualsValidation.row(2),
                                           arma::sum(arma::square(m.xResidualsValidation(2)), 0) / 16.0,
                                           "reldiff", 1e-12));
        }
    }
}

// Runs the same leave-one-out problem under a cap of one and of eight threads. Progress must count
// each fold once, and the numbers must be identical to the last bit.
TEST(PLS2CrossValidation, ReportsOneStepPerFoldAndIsTheSameOnAnyThreadCount)
{
    const OliveOil o;
    const ManyBlasThreads blas(8);
    Listener l;
    CvRun one, many;
    l.control = &many.control;
    {
        ThreadCap cap(1);
        ASSERT_EQ(one.fit(o.X, o.Y, labels("loo"), 4, VLT::CDataPretreat::Scale_Std), VLT::Success);
    }
    {
        ThreadCap cap(8);
        ASSERT_EQ(many.fit(o.X, o.Y, labels("loo"), 4, VLT::CDataPretreat::Scale_Std, &Listener::callback, &l),
                  VLT::Success);
    }
    ASSERT_EQ(l.currents.size(), 16u);
    // Folds may report in any order on several threads, so the step numbers are sorted first;
    // sorted, they must be exactly 1 to 16 with no gap or repeat.
    std::vector<int> sorted = l.currents;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i + 1);
    const std::string title = VLT::VeltraneDllLanguage::Instance()->getString("PLS-CV");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the message is left open.
    EXPECT_EQ(l.messages[0].rfind(title + "  [ ", 0), 0u);

    const PLS2_Model &a = one.model, &b = many.model;
    // A tolerance of zero asks for exact equality. Floating-point sums depend on their order, so
    // contributions of the folds must not be added in order of completion.
    EXPECT_TRUE(arma::approx_equal(a.YPredictedValidation, b.YPredictedValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.xVariableResidualsValidation, b.xVariableResidualsValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.xScoresValidation, b.xScoresValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.PredictionDiagnostics, b.PredictionDiagnostics, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.regcoef_original_all, b.regcoef_original_all, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.Q2Y, b.Q2Y, "absdiff", 0.0));
}

// Covers a stop raised by the callback, a stop raised before the run, and a pause that another
// thread lifts. A stop discards everything; a pause may delay the result but not alter it.
TEST(PLS2CrossValidation, StopAndPause)
{
    const OliveOil o;
    for (unsigned short threads : {1, 0}) {
        ThreadCap cap(threads);
        Listener l;
        CvRun r;
        l.control = &r.control;
        l.stopAt = 3;
        EXPECT_EQ(r.fit(o.X, o.Y, labels("loo"), 4, VLT::CDataPretreat::Scale_None, &Listener::callback, &l),
                  VLT::Stopped);
        // Only an upper bound is tested, because folds already under way when the stop is raised
        // may still report.
        EXPECT_LT(l.currents.size(), 16u);
        EXPECT_TRUE(isDefault(r.model));
    }
    CvRun pre;
    pre.control.stop = true;
    EXPECT_EQ(pre.fit(o.X, o.Y, labels("int4"), 3), VLT::Stopped);
    EXPECT_TRUE(isDefault(pre.model));

    CvRun plain;
    ASSERT_EQ(plain.fit(o.X, o.Y, labels("int4"), 3), VLT::Success);
    // One thread runs the folds one after another, so the pause always meets
    // a fold that has not started (on many threads all may be under way).
    ThreadCap one(1);
    Listener l;
    CvRun r;
    l.control = &r.control;
    l.pauseAt = 1;
    // The counter is global and earlier runs may have raised it, so only its growth during this
    // run says anything.
    const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
    // The fit blocks the calling thread while paused, so a second thread has to clear the flag and
    // must be started first. It waits until the pause is raised, leaves it standing for 200 ms and
    // then releases it.
    std::thread resume([&r] {
        while (!r.control.pause.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        r.control.pause = false;
    });
    const VLT::Result res = r.fit(o.X, o.Y, labels("int4"), 3, VLT::CDataPretreat::Scale_None, &Listener::callback, &l);
    // The join comes before any assertion: a failed ASSERT returns from the test, and destroying a
    // thread that is still joinable terminates the process.
    resume.join();
    ASSERT_EQ(res, VLT::Success);
    EXPECT_EQ(l.currents.size(), 4u);
    // The pause was taken, at a step (which reports it) or inside one (which waits
    // silently): which of the two comes first depends on the threads.
    EXPECT_GT(VLT::gCheckPoints.held.load(), heldBefore);
    EXPECT_TRUE(arma::approx_equal(r.model.YPredictedValidation, plain.model.YPredictedValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.model.xVariableResidualsValidation, plain.model.xVariableResidualsValidation,
                                   "absdiff", 0.0));
}

// Separates two outcomes: input that does not fit is refused as BadInput, whereas valid shapes
// with a fold that cannot be modelled end as Failed. Both leave the model in its default state.
TEST(PLS2CrossValidation, RefusesInputsAndFailsOnAFailedFold)
{
    const OliveOil o;
    const arma::Col<arma::uword> int4 = labels("int4");
    struct Case { arma::mat X, Y; arma::Col<arma::uword> index; int ncomp; arma::rowvec yw; };
    const Case bad[] = {
        {o.X, o.Y, int4.head(15), 2, o.yOnes()},                           // index of wrong length
        {o.X, o.Y, arma::Col<arma::uword>(16, arma::fill::value(3)), 2, o.yOnes()},  // one fold
        {o.X.head_rows(8), o.Y.head_rows(8), int4.head(8), 6, o.yOnes()},  // training folds too small
        {o.X, o.Y, int4, 2, arma::ones<arma::rowvec>(2)},                  // y weights of wrong length
        {o.X.head_rows(2), o.Y.head_rows(2), int4.head(2), 1, o.yOnes()},  // two samples
    };
    for (const Case& c : bad) {
        CvRun r;
        EXPECT_EQ(r.fit(c.X, c.Y, c.index, c.ncomp, VLT::CDataPretreat::Scale_None, nullptr, nullptr, c.yw),
                  VLT::BadInput);
        EXPECT_TRUE(isDefault(r.model));
    }
    // The first response varies only through a sample that fold 3 leaves
    // out, so that fold's model cannot be built: the run fails.
    arma::mat Y = o.Y;
    // Row 3 holds the only nonzero value of this response. Without it the training column is
    // constant and centring turns it into zeros, leaving nothing to model.
    Y.col(0).zeros();
    Y(3, 0) = 1.0;
    CvRun r;
    EXPECT_EQ(r.fit(o.X, Y, int4, 2), VLT::Failed);
    EXPECT_TRUE(isDefault(r.model));
}

// With y weights the cross-validated predictions and their statistics are in
// the caller's units of Y.
TEST(PLS2CrossValidation, WeightedResponsesPredictInCallerUnits)
{
    const OliveOil o;
    const arma::rowvec yw = {2.0, 0.5, 1.0, 4.0, 1.5, 0.1};
    arma::mat Yw = o.Y;
    // The reference run gets responses multiplied beforehand and unit weights, so its predictions
    // are in weighted units. With weight 4 an observed 3 enters as 12, and dividing the prediction
    // by 4 brings it back to the caller's scale.
    Yw.each_row() %= yw;
    CvRun w, ref;
    ASSERT_EQ(w.fit(o.X, o.Y, labels("int4"), 3, VLT::CDataPretreat::Scale_None, nullptr, nullptr, yw), VLT::Success);
    ASSERT_EQ(ref.fit(o.X, Yw, labels("int4"), 3), VLT::Success);
    for (arma::uword a = 0; a < 3; ++a) {
        arma::mat expected = ref.model.YPredictedValidation.slice(a);
        expected.each_row() /= yw;
        EXPECT_TRUE(arma::approx_equal(w.model.YPredictedValidation.slice(a), expected, "reldiff", 1e-9));
        // An RMSE scales linearly with its response, so the same division applies; a squared
        // statistic would need the squared weight.
        arma::mat rm = ref.model.RMSE_Validation.row(a);
        rm /= yw;
        EXPECT_TRUE(arma::approx_equal(arma::mat(w.model.RMSE_Validation.row(a)), rm, "reldiff", 1e-9));
    }
}

// With fewer components than responses the target projection's scores are
// collinear (and with class indicators, whose centred columns sum to zero,
// always): its loadings are the least-norm ones, and nothing reaches
// standard error, where the matrix library would report a singular system.
// X is scaled up so that the normal equations' ridge is far below their
// rounding, on both routes of the projection.
TEST(PLS2CrossValidation, RankDeficientTargetProjectionWritesNothing)
{
    const OliveOil o;
    const arma::mat X = o.X * 1e5;
    // Labels cycle through 1, 2, 3, so the 16 samples give six of class 1 and five of each other
    // class.
    arma::mat classes(16, 1);
    for (arma::uword i = 0; i < 16; ++i)
        classes(i) = static_cast<double>(1 + i % 3);
    const arma::Col<arma::uword> index = labels("int4");
    // The route switch is process-wide, so its value is kept here and put back after the loop.
    const bool saved = VLT::detail::gFoldCrossProducts.load();
    for (bool crossProducts : {false, true}) {
        SCOPED_TRACE(crossProducts);
        VLT::detail::gFoldCrossProducts = crossProducts;
        CvRun run;
        PLS2_LDA_Run da;
        testing::internal::CaptureStderr();
        const VLT::Result regression = run.fit(X, o.Y, index, 4);
        const VLT::Result classification = da.fit(X, classes, index, 4);
        // The capture ends before the first assertion, so an early return from a failed ASSERT
        // cannot leave standard error redirected.
        const std::string written = testing::internal::GetCapturedStderr();
        ASSERT_EQ(regression, VLT::Success);
        ASSERT_EQ(classification, VLT::Success);
        EXPECT_EQ(written, "");
        // Silence alone would not show a usable projection, so the loadings and the values derived
        // from it must also be free of NaN and infinity.
        EXPECT_TRUE(run.model.tpLoadings.is_finite() && run.model.SR.is_finite());
        EXPECT_TRUE(da.model.tpLoadings.is_finite() && da.model.SR.is_finite());
    }
    VLT::detail::gFoldCrossProducts = saved;
}
