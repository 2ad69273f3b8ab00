/*
 * Runs the cross-validated oplslda on fixture data and checks the filled record against reference
 * files, a per-fold reference and a second run of itself. The tests reach it through DaRun::fit,
 * which fixes the pretreatment and algorithm and leaves the outcome in the run's model. The first
 * test also hands that model to both oplslda4new overloads. The last one repeats a fit under two
 * thread caps and gathers its progress messages in Steps.
 */
#include "../core/ManyBlasThreads.h"
#include "OplsPerFoldRoute.h"
#include "OplsTestData.h"

#include "core/CVIndex.h"
#include "core/VeltraneDllLanguage.h"
#include "opls/OPLSDACrossValidation.h"
#include "opls/OPLSDANewSamples.h"

#include <algorithm>
#include <mutex>
#include <vector>

using namespace oplstest;
using VLT::PLS1::OPLS1_LDA;

namespace {

inline arma::mat daFixture(const std::string& name) { return fixture("../oplsda/" + name); }

struct DaRun
{
    // Control and model are members so that a test can set the stop flag or seed the model before
    // fit, and read the record afterwards.
    VLT_VeltraneDLL_Control_Data control;
    OPLS1_LDA model;

    // The labels in index decide the folds: the count handed over stays at 10 even for the test
    // whose labels form four folds, and that run is expected to succeed.
    VLT::Result fit(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& index, int components,
                    ProgressCallback cb = nullptr, void* user = nullptr, arma::rowvec xw = arma::rowvec())
    {
        // An empty xw stands for unit weights, one per column of X. A non-empty vector goes
        // through unchanged, which lets a case pass one of the wrong length.
        if (xw.is_empty()) xw = arma::ones<arma::rowvec>(X.n_cols);
        return VLT::PLS1::oplslda(X, y, xw, model, components, 0, VLT::CV_Systematic112233, VLT::CV_Y_Original, 10,
                                  1, index, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                  VLT::PLS1::PLS_NIPALS, control, cb, user);
    }
};

struct Steps
{
    std::mutex mutex;
    std::vector<std::string> steps;
    // Static, so that it can be passed as a plain callback; the user pointer carries the Steps
    // object, which must outlive the fit.
    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
    {
        auto* self = static_cast<Steps*>(user);
        // Under a cap of eight threads calls may overlap, and unguarded push_back calls on one
        // vector would be a data race.
        std::lock_guard<std::mutex> g(self->mutex);
        self->steps.push_back(d->message);
    }
};

} // namespace

// Cross-validated stage k predicts as a (k + 1)-component PLS model on the
// same folds; the rates per stage are those of the confusion counts and ROC
// area of those predictions, and the model size follows the error rates.
TEST(OPLSDACrossValidation, AgreesWithPlsAndClassificationReference)
{
    const plstest::Gasoline g;
    const arma::mat codes = daFixture("codes.txt");
    DaRun r;
    ASSERT_EQ(r.fit(g.X, codes, labels("contiguous"), 10), VLT::Success);
    const OPLS1_LDA& m = r.model;
    ASSERT_EQ(m.MaxPC, 10);
    const arma::mat cv = daFixture("ref_cvpred.txt");
    EXPECT_TRUE(plstest::columnsClose(slices(m.YPredictedValidation), cv, 1e-8));
    EXPECT_TRUE(plstest::columnsClose(slices(m.YPredicted), daFixture("ref_fitted.txt"), 1e-8));

    // One row per stage. Column 0 is the error, 1 the sensitivity, 2 the specificity; 5 is the AUC
    // matched closely, 3 another AUC met only to 0.01.
    const arma::mat rates = daFixture("rates_cv.txt");
    const arma::vec y = codes.col(0);
    const double ssY = arma::accu(arma::square(y - arma::mean(y)));
    // Ten orthogonal components give eleven stages, since stage 0 has none.
    for (arma::uword k = 0; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(m.errorValidation(k), rates(k, 0), 1e-12);
        EXPECT_NEAR(m.sensitivityValidation(k), rates(k, 1), 1e-7);
        EXPECT_NEAR(m.specificityValidation(k), rates(k, 2), 1e-7);
        EXPECT_NEAR(m.AUCValidation(k), rates(k, 5), 1e-7);
        EXPECT_NEAR(m.AUCValidation(k), rates(k, 3), 0.01);
        const arma::vec e = y - cv.col(k);
        // The total sum of squares is taken about the mean of all codes, not about each fold's
        // training mean.
        EXPECT_NEAR(m.Q2Y(k), 1.0 - arma::dot(e, e) / ssY, 1e-8);
        // This fixes the column order of PredictionDiagnostics; column 7, for example, is the
        // validation error. The zero tolerance below demands exact copies of the separate fields.
        const arma::rowvec expected{m.R2Y(k), m.Q2Y(k), m.specificity(k), m.specificityValidation(k), m.AUC(k),
                                    m.AUCValidation(k), m.error(k), m.errorValidation(k), m.sensitivity(k),
                                    m.sensitivityValidation(k)};
        EXPECT_TRUE(arma::approx_equal(m.PredictionDiagnostics.row(k), expected, "absdiff", 0.0));
    }
    const arma::vec err = daFixture("rates_cv.txt").col(0);
    const arma::uword first = err.index_min();
    // index_min takes the first of equal minima, so the smallest model wins a tie, but optLV never
    // drops below 1. With errors 0.1, 0.1, 0.2 first is 0 and optLV is 1, while
    // errorValidation_min is still read at stage 0.
    EXPECT_EQ(m.optLV(0), std::max<arma::uword>(first, 1));
    EXPECT_DOUBLE_EQ(m.errorValidation_min(0), err(first));
    EXPECT_DOUBLE_EQ(m.Q2Y_max(0), m.Q2Y.max());
    EXPECT_TRUE(arma::approx_equal(m.yreal, codes, "absdiff", 0.0));
    EXPECT_EQ(m.WstarOrtho.n_rows, 10u);
    // The Q residuals are sums over the 401 variables, the other table their means.
    EXPECT_TRUE(arma::approx_equal(m.xSample_Q_ResidualsValidation / 401.0, m.xSampleResidualsValidation,
                                   "reldiff", 1e-12));
    EXPECT_TRUE(arma::all(arma::vectorise(m.Q2X) == 0.0));

    // Applied to its own calibration samples the model gives back its stage
    // scores and fits.
    VLT::PLS1::OPLS1_LDA_Validation v;
    ASSERT_EQ(VLT::PLS1::oplslda4new(g.X, codes, m, 10, v), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(v.xScores, m.xScores, "absdiff", 1e-9));
    EXPECT_TRUE(arma::approx_equal(v.YPredicted, m.YPredicted, "absdiff", 1e-9));
    EXPECT_TRUE(arma::approx_equal(v.Tortho, m.Tortho, "absdiff", 1e-9));
    EXPECT_TRUE(arma::approx_equal(v.error, m.error, "absdiff", 1e-7));
    EXPECT_TRUE(arma::approx_equal(v.AUC, m.AUC, "absdiff", 1e-12));
    VLT::PLS1::OPLS1_LDA_Prediction pr;
    ASSERT_EQ(VLT::PLS1::oplslda4new(g.X, m, 10, pr), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(pr.YPredicted, m.YPredicted, "absdiff", 1e-9));
    EXPECT_TRUE(pr.HotellingT2Limits.is_empty() && pr.HotellingT2Ellipse.is_empty());
    // These lie just outside the valid range 1 to MaxPC = 10. Since v and pr still hold a good
    // result, the emptiness check shows that a refused call clears old scores.
    for (int c : {0, 11}) {
        EXPECT_EQ(VLT::PLS1::oplslda4new(g.X, codes, m, c, v), VLT::BadInput);
        EXPECT_TRUE(v.xScores.is_empty());
        EXPECT_EQ(VLT::PLS1::oplslda4new(g.X, m, c, pr), VLT::BadInput);
    }
    EXPECT_EQ(VLT::PLS1::oplslda4new(g.X.cols(0, 399), m, 3, pr), VLT::BadInput);
    OPLS1_LDA damaged = m;
    // Four components need stages 0 to 4, which five rows would cover. The expected refusal
    // therefore concerns a table shorter than the model's own eleven stages.
    damaged.Wstar = damaged.Wstar.head_rows(5);
    EXPECT_EQ(VLT::PLS1::oplslda4new(g.X, codes, damaged, 4, v), VLT::BadInput);
}

TEST(OPLSDACrossValidation, RejectedRuns)
{
    const plstest::Gasoline g;
    const arma::mat codes = daFixture("codes.txt");
    const arma::Col<unsigned int> contiguous = labels("contiguous");
    arma::mat three = codes;
    three(0) = 3.0;
    struct Case { const char* what; arma::mat y; arma::Col<unsigned int> index; int components; arma::rowvec xw;
                  bool stop; VLT::Result code; };
    // Each case spoils one input. With 60 samples, a fold of six leaves 54 training rows, so 54
    // components is the first count refused for that size; a single fold would leave no training
    // rows at all.
    const Case cases[] = {
        {"one fold", codes, arma::zeros<arma::Col<unsigned int>>(60), 3, {}, false, VLT::BadInput},
        {"three codes", three, contiguous, 3, {}, false, VLT::BadInput},
        {"components = a training size", codes, contiguous, 54, {}, false, VLT::BadInput},
        {"no component", codes, contiguous, 0, {}, false, VLT::BadInput},
        {"labels too short", codes, contiguous.head(59), 3, {}, false, VLT::BadInput},
        {"weights short", codes, contiguous, 3, arma::ones<arma::rowvec>(400), false, VLT::BadInput},
        {"stopped before the run", codes, contiguous, 3, {}, true, VLT::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DaRun r;
        // A non-zero start value proves that a failed run resets the record instead of leaving it
        // as it was.
        r.model.MaxPC = 9;
        r.control.stop = c.stop;
        EXPECT_EQ(r.fit(g.X, c.y, c.index, c.components, nullptr, nullptr, c.xw), c.code);
        EXPECT_EQ(r.model.MaxPC, 0);
        EXPECT_TRUE(r.model.errorValidation.is_empty() && r.model.YPredictedValidation.is_empty());
    }
}

// A fold whose filter ends before the components asked for (rank 2 of the
// centred training rows at most) leaves the run the components every fold
// reached, its classification fields too.
TEST(OPLSDACrossValidation, FoldWithFewerStagesKeepsWhatEveryFoldReached)
{
    const arma::vec yv{1, 2, 1, 2, 1, 2, 1, 2};
    const arma::vec z{1, 1, -1, -1, 1, 1, -1, -1};
    // Each fold holds one pair with equal z and both codes. Leaving a pair out keeps the centred
    // codes at -0.5 and 0.5 and orthogonal to z, so the predictive direction is the first column
    // alone and no orthogonal component remains beyond rounding.
    const arma::mat X = arma::join_rows(yv, z, z);
    const arma::Col<unsigned int> index{0, 0, 1, 1, 2, 2, 3, 3};
    const PerFold ref = PerFoldRoute(X, yv, index, VLT::CDataPretreat::Scale_None, 2, 1).at(2);
    ASSERT_TRUE(ref.ok);
    // Guards the premise: if the reference reached both components, the checks below would not
    // exercise a shortened run.
    ASSERT_LT(ref.components, 2u);
    DaRun r;
    ASSERT_EQ(r.fit(X, yv, index, 2), VLT::Success);
    EXPECT_EQ(r.model.MaxPC, static_cast<int>(ref.components));
    EXPECT_EQ(r.model.errorValidation.n_rows, ref.components + 1);
    EXPECT_EQ(r.model.PredictionDiagnostics.n_rows, ref.components + 1);
    EXPECT_TRUE(arma::all(arma::vectorise(arma::abs(slices(r.model.YPredictedValidation) - ref.pred) <= ref.tol)));
}

// One thread and eight give the same record, BLAS with threads of its own;
// one progress step per fold.
TEST(OPLSDACrossValidation, ThreadsAndProgress)
{
    const plstest::Gasoline g;
    const ManyBlasThreads blas(8);
    const arma::mat codes = daFixture("codes.txt");
    const arma::Col<unsigned int> index = labels("interleaved");
    DaRun one, many;
    {
        // The cap lives only in this block, so it is gone before the cap of eight is set.
        ThreadCap cap(gOpenMP_core_num, 1);
        ASSERT_EQ(one.fit(g.X, codes, index, 6), VLT::Success);
    }
    Steps s;
    {
        ThreadCap cap(gOpenMP_core_num, 8);
        ASSERT_EQ(many.fit(g.X, codes, index, 6, &Steps::callback, &s), VLT::Success);
    }
    const std::string title = VLT::VeltraneDllLanguage::Instance()->getString("OPLSDA-CV");
    std::vector<std::string> expected;
    for (int k = 1; k <= 10; ++k)
        expected.push_back(title + "  [ " + std::to_string(k) + " / 10 ]");
    // Folds may finish in any order, so only the set of messages and their counts are compared.
    // Text order puts 10 before 2, which does no harm because both lists are sorted alike.
    std::sort(s.steps.begin(), s.steps.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(s.steps, expected);
    const OPLS1_LDA &a = one.model, &b = many.model;
    // Zero tolerance means equal to the last bit. Floating-point sums depend on their order, so
    // fold results must not be accumulated in the order in which threads finish.
    EXPECT_TRUE(arma::approx_equal(a.YPredictedValidation, b.YPredictedValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.xVariableResidualsValidation, b.xVariableResidualsValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.PredictionDiagnostics, b.PredictionDiagnostics, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.TorthoValidation, b.TorthoValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.StudentizedResidualsValidation, b.StudentizedResidualsValidation, "absdiff", 0.0));
}
