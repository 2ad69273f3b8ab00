/*
 * Checks the cross-validated single-response OPLS against reference predictions, against the plain
 * fit, and against itself under other weights, thread counts and switch settings. Each test loads
 * the gasoline data, hands CvRun::fit a fold index and a component count, and then reads the model
 * held in the same CvRun. Tables per model start at model 0, which has no orthogonal component, so
 * a run with A components gives A + 1 predictions. Runs that are refused or stopped must leave the
 * model empty.
 */
#include "../core/ManyBlasThreads.h"
#include "Opls2TestData.h"

#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2Fit.h"

#include <algorithm>

using namespace opls2test;
using pls2test::columnsClose;
using pls2test::Listener;
using pls2test::ThreadCap;
using VLT::PLS2::OPLS2_Model;

namespace {

// Holds the control beside the model, so that a progress callback can be given a pointer to the
// very control the running fit reads.
struct CvRun
{
    VLT_VeltraneDLL_Control_Data control;
    OPLS2_Model model;

    // The fold index decides the split, not the literal 5 in the call: an index with ten folds
    // gives ten progress steps in the thread test below. The control is passed on as it stands, so
    // a stop flag set before the call reaches the fit.
    VLT::Result fit(const arma::mat& X, const arma::mat& y, const arma::Col<arma::uword>& index, int A,
                    ProgressCallback cb = nullptr, void* user = nullptr, double yWeight = 1.0)
    {
        return VLT::PLS2::opls(X, y, arma::ones<arma::rowvec>(X.n_cols), arma::rowvec{yWeight}, model, A,
                               VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1, index,
                               VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                               VLT::PLS2::PLS_NIPALS, control, cb, user);
    }
};

// Four tables stand in for the whole model. All of them must be empty, so a run that had written
// any one of them before giving up is noticed.
bool isDefault(const OPLS2_Model& m)
{
    return m.xScores.is_empty() && m.YPredictedValidation.is_empty() && m.optLV.is_empty() && m.cvIndex.is_empty();
}

} // namespace

// The reference files have one column per model, 0 to 5 orthogonal components, for leave-one-out
// and for five interleaved folds. The figures of merit are worked out again from those columns, so
// they are tested apart from the library's own predictions.
TEST(OPLS2CrossValidation, PredictionsEqualRefitsOnTheFolds)
{
    const Gasoline g;
    struct Case { const char* file; arma::Col<arma::uword> folds; };
    const Case cases[] = {{"gas_cvpred_loo.txt", leaveOneOut(60)}, {"gas_cvpred_int5.txt", interleaved(60, 5)}};
    for (const Case& c : cases) {
        CvRun r;
        ASSERT_EQ(r.fit(g.X, g.y, c.folds, 5), VLT::Success) << c.file;
        const OPLS2_Model& m = r.model;
        const arma::mat ref = opls2test::ref(c.file);
        EXPECT_TRUE(columnsClose(columns(m.YPredictedValidation), ref, 1e-8)) << c.file;
        // Figures of merit from the reference predictions.
        const arma::vec y = g.y.col(0);
        // Taken about the mean of all 60 samples, not about the training mean of each fold; Q2Y
        // below is measured against this one sum.
        const double ssy = arma::accu(arma::square(y - arma::mean(y)));
        for (arma::uword k = 0; k <= 5; ++k) {
            const double press = arma::accu(arma::square(y - ref.col(k)));
            // PRESS is divided by the number of samples, with no correction for the components
            // used: a PRESS of 15 gives sqrt(15 / 60) = 0.5.
            EXPECT_NEAR(m.RMSE_Validation(k), std::sqrt(press / 60.0), 1e-8) << c.file << " k " << k;
            EXPECT_NEAR(m.Q2Y(k), 1.0 - press / ssy, 1e-8);
            // The tolerance grows with PRESS, because a sum of squares has no fixed scale. Columns
            // 2, 4 and 8 hold PRESS, the mean of predicted minus measured, and the correlation;
            // swapping the terms of the difference would turn the sign of the bias.
            EXPECT_NEAR(m.PredictionDiagnostics(k, 2, 0), press, 1e-6 * press);
            EXPECT_NEAR(m.PredictionDiagnostics(k, 4, 0), arma::mean(ref.col(k) - y), 1e-8);
            EXPECT_NEAR(m.PredictionDiagnostics(k, 8, 0), arma::as_scalar(arma::cor(ref.col(k), y)), 1e-8);
        }
        const arma::uword best = m.Q2Y.index_max();
        // The chosen size is at least 1 even where model 0 predicts best. With Q2Y of 0.9, 0.8,
        // 0.7 the best row is 0, optLV is 1, and Q2Y_max still reports the 0.9 of row 0.
        EXPECT_EQ(m.optLV(0), best == 0 ? 1u : best);
        EXPECT_EQ(m.Q2Y_max(0), m.Q2Y(best));
        EXPECT_TRUE(arma::all(arma::vectorise(m.Q2X) == 0.0));
        // Orthogonal tables have one entry per orthogonal component, five here, while the
        // predictions have six slices. WstarOrtho is kept with components in rows.
        EXPECT_EQ(arma::size(m.TorthoValidation), arma::size(60, 5));
        EXPECT_EQ(arma::size(m.WstarOrtho), arma::size(5, 401));
        EXPECT_EQ(m.MaxPC, 5);
    }
}

// Whatever threads BLAS has of its own: the plain fit and the run's fit of
// all samples keep it on one.
TEST(OPLS2CrossValidation, FinalModelIsTheFitWithoutCrossValidation)
{
    const Gasoline g;
    const ManyBlasThreads blas(8);
    CvRun r;
    ASSERT_EQ(r.fit(g.X, g.y, interleaved(60, 5), 3), VLT::Success);
    VLT::PLS2::OPLS2_NoCV plain;
    ASSERT_EQ(VLT::PLS2::opls(g.X, g.y, g.xOnes(), arma::ones<arma::rowvec>(1), plain, 3,
                              VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, VLT::PLS2::PLS_NIPALS),
              VLT::Success);
    // A tolerance of zero asks for identical numbers, so both routes must do the same arithmetic
    // in the same order. WstarOrtho is transposed below because the plain model keeps components
    // in columns.
    EXPECT_TRUE(arma::approx_equal(r.model.Tortho, plain.Tortho, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.model.YPredicted, plain.YPredicted, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.model.WstarOrtho, plain.WstarOrtho.t(), "absdiff", 0.0));
    // Explained variances of the final model are each model's own.
    EXPECT_NE(r.model.explained_X_TotalVariance(2), plain.explained_X_TotalVariance(2));
}

// With a single response the weight is only a scale factor, so it must cancel out of predictions,
// fitted values and errors. A weight left in any of them would show as a constant factor, far
// beyond 1e-10.
TEST(OPLS2CrossValidation, WeightedResponseIsPredictedInTheCallersUnits)
{
    const Gasoline g;
    CvRun plain, weighted;
    ASSERT_EQ(plain.fit(g.X, g.y, interleaved(60, 5), 2), VLT::Success);
    ASSERT_EQ(weighted.fit(g.X, g.y, interleaved(60, 5), 2, nullptr, nullptr, 4.0), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(weighted.model.YPredictedValidation, plain.model.YPredictedValidation,
                                   "reldiff", 1e-10));
    EXPECT_TRUE(arma::approx_equal(weighted.model.YPredicted, plain.model.YPredicted, "reldiff", 1e-10));
    EXPECT_TRUE(arma::approx_equal(weighted.model.RMSE_Validation, plain.model.RMSE_Validation, "reldiff", 1e-10));
}

TEST(OPLS2CrossValidation, SameOnAnyThreadCountOneStepPerFoldAndStop)
{
    const Gasoline g;
    const ManyBlasThreads blas(8);
    CvRun one, many;
    Listener l;
    {
        ThreadCap cap(1);
        ASSERT_EQ(one.fit(g.X, g.y, interleaved(60, 10), 4), VLT::Success);
    }
    {
        ThreadCap cap(8);
        ASSERT_EQ(many.fit(g.X, g.y, interleaved(60, 10), 4, &Listener::callback, &l), VLT::Success);
    }
    ASSERT_EQ(l.currents.size(), 10u);
    // Folds may finish in any order on several threads. Sorting first means the check asks only
    // that each step from 1 to 10 is reported once, with none missing or repeated.
    std::vector<int> sorted = l.currents;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i + 1);
    const std::string title = VLT::VeltraneDllLanguage::Instance()->getString("OPLS-CV");
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // message begins with the title.
    EXPECT_EQ(l.messages[0].rfind(title + "  [ ", 0), 0u);
    const OPLS2_Model &a = one.model, &b = many.model;
    // Zero tolerance again: whatever is summed over the folds must be added in an order that does
    // not depend on which fold ends first, since floating-point sums change with their order.
    EXPECT_TRUE(arma::approx_equal(a.YPredictedValidation, b.YPredictedValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.xVariableResidualsValidation, b.xVariableResidualsValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.explained_X_VariableVarianceValidation,
                                   b.explained_X_VariableVarianceValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.TorthoValidation, b.TorthoValidation, "absdiff", 0.0));
    // The fit of all samples too.
    EXPECT_TRUE(arma::approx_equal(a.Tortho, b.Tortho, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.YPredicted, b.YPredicted, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.PredictionDiagnostics, b.PredictionDiagnostics, "absdiff", 0.0));

    for (unsigned short threads : {1, 0}) {
        ThreadCap cap(threads);
        Listener stopper;
        CvRun r;
        // The listener has to point at the control of this same run; a stop raised on another
        // control would not reach the fit.
        stopper.control = &r.control;
        stopper.stopAt = 2;
        EXPECT_EQ(r.fit(g.X, g.y, interleaved(60, 10), 3, &Listener::callback, &stopper), VLT::Stopped);
        EXPECT_TRUE(isDefault(r.model));
    }
    // A flag raised before the call must end the run as well, with the same result code and an
    // empty model.
    CvRun pre;
    pre.control.stop = true;
    EXPECT_EQ(pre.fit(g.X, g.y, interleaved(60, 5), 2), VLT::Stopped);
    EXPECT_TRUE(isDefault(pre.model));
}

TEST(OPLS2CrossValidation, RefusesFoldsThatDoNotFit)
{
    const Gasoline g;
    const arma::mat X = g.X.rows(0, 9), y = g.y.rows(0, 9);
    struct Case { const char* what; arma::Col<arma::uword> folds; int A; };
    // In the last case two folds of ten samples leave five for training, which is too few for five
    // components. The first three cases break the index itself: a single fold, one entry too few,
    // one too many.
    const Case cases[] = {
        {"one fold", arma::zeros<arma::Col<arma::uword>>(10), 2},
        {"short index", interleaved(9, 3), 2},
        {"long index", interleaved(11, 3), 2},
        {"training set too small", interleaved(10, 2), 5},
    };
    for (const Case& c : cases) {
        CvRun r;
        EXPECT_EQ(r.fit(X, y, c.folds, c.A), VLT::BadInput) << c.what;
        EXPECT_TRUE(isDefault(r.model)) << c.what;
    }
    // The same two folds pass with three components, so the refusal above came from the component
    // count and not from the folds.
    CvRun ok;
    EXPECT_EQ(ok.fit(X, y, interleaved(10, 2), 3), VLT::Success);
}

// The switch decides whether the full residual tables are kept. The summaries per variable and per
// sample must come out alike either way, so they may not rely on the kept tables.
TEST(OPLS2CrossValidation, ResidualSummariesDoNotDependOnTheSwitch)
{
    const Gasoline g;
    CvRun off, on;
    {
        pls2test::SwitchGuard s(gCalculate_x_residual, false);
        ASSERT_EQ(off.fit(g.X, g.y, interleaved(60, 5), 2), VLT::Success);
    }
    {
        pls2test::SwitchGuard s(gCalculate_x_residual, true);
        ASSERT_EQ(on.fit(g.X, g.y, interleaved(60, 5), 2), VLT::Success);
    }
    EXPECT_EQ(off.model.xResidualsValidation.n_elem, 0u);
    // One table per model: two orthogonal components and model 0 make three.
    ASSERT_EQ(on.model.xResidualsValidation.n_elem, 3u);
    EXPECT_TRUE(arma::approx_equal(on.model.xVariableResidualsValidation, off.model.xVariableResidualsValidation,
                                   "reldiff", 1e-10));
    EXPECT_TRUE(arma::approx_equal(on.model.xSampleResidualsValidation, off.model.xSampleResidualsValidation,
                                   "reldiff", 1e-10));
}
