#include "../core/ManyBlasThreads.h"
#include "../pls/ClassDecisions.h"
#include "Pls2TestData.h"

#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "pls2/PLS2DACrossValidation.h"
#include "pls2/PLS2DAFit.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

using namespace pls2test;
using VLT::PLS2::PLS2_LDA;

namespace {

struct DaRun
{
    VLT_VeltraneDLL_Control_Data control;
    PLS2_LDA model;

    VLT::Result fit(const arma::mat& X, const arma::mat& y, const arma::Col<arma::uword>& index, int ncomp,
                    ProgressCallback cb = nullptr, void* user = nullptr)
    {
        return VLT::PLS2::plslda(X, y, arma::ones<arma::rowvec>(X.n_cols), model, ncomp, VLT::CV_Systematic123123,
                                 VLT::CV_Y_Original, 10, 1, index, VLT::CDataPretreat::Center_Mean,
                                 VLT::CDataPretreat::Scale_None, 0, VLT::PLS2::PLS_NIPALS, control, cb, user);
    }
};

bool isDefault(const PLS2_LDA& m)
{
    return m.MaxPC == 0 && m.cvIndex.is_empty() && m.xScores.is_empty() && m.YPredictedValidation.is_empty()
        && m.errorValidation.is_empty() && m.optLV.is_empty() && m.yUnique.is_empty();
}

// Q2 of cross-validated indicators: 1 - PRESS / SS0, SS0 from the left-out
// indicators less their training means, about their mean.
arma::vec q2From(const arma::mat& D, const arma::mat& pred, const arma::Col<arma::uword>& index, arma::uword A)
{
    const arma::uword G = D.n_cols;
    arma::mat r0(D.n_rows, G);
    for (arma::uword f : arma::unique(index).eval()) {
        const arma::uvec test = arma::find(index == f), train = arma::find(index != f);
        arma::mat left = D.rows(test);
        left.each_row() -= arma::mean(arma::mat(D.rows(train)), 0);
        r0.rows(test) = left;
    }
    r0.each_row() -= arma::mean(r0, 0);
    const double ss0 = arma::accu(arma::square(r0));
    arma::vec q2(A);
    for (arma::uword a = 0; a < A; ++a)
        q2(a) = 1.0 - arma::accu(arma::square(D - pred.cols(a * G, a * G + G - 1))) / ss0;
    return q2;
}

} // namespace

// Reference: R pls::plsr(method = "oscorespls", validation = "CV") on the
// dummy-coded oil types with the same segments (10 interleaved, leave-one-out).
TEST(PLS2DACrossValidation, MayonnaiseAgreesWithReferenceImplementation)
{
    const Mayonnaise d;
    const arma::uword n = d.X.n_rows, G = 6, A = 10;
    arma::mat D(n, G, arma::fill::zeros);
    for (arma::uword i = 0; i < n; ++i) D(i, static_cast<arma::uword>(d.y(i)) - 1) = 1.0;
    const arma::uvec truth = arma::conv_to<arma::uvec>::from(d.y - 1.0);
    VLT::PLS2::PLS2_LDA_NoCV plain;
    ASSERT_EQ(VLT::PLS2::plslda(d.X, d.y, d.xOnes(), plain, 10, VLT::CDataPretreat::Center_Mean,
                                VLT::CDataPretreat::Scale_None, 0, VLT::PLS2::PLS_NIPALS),
              VLT::Success);
    for (const char* scheme : {"int10", "loo"}) {
        SCOPED_TRACE(scheme);
        const arma::Col<arma::uword> index = daFolds(scheme);
        DaRun r;
        ASSERT_EQ(r.fit(d.X, d.y, index, 10), VLT::Success);
        const PLS2_LDA& m = r.model;
        const arma::mat ref = load(std::string("pls2da/ref_cvpred_") + scheme + ".txt");
        EXPECT_TRUE(columnsClose(flat(m.YPredictedValidation), ref, 1e-6));
        // The classes below are R's where no two predicted indicators come that near each other.
        ASSERT_TRUE(decisions::clearOfATie(arma::cube(ref.memptr(), n, G, A), 2e-6 * arma::abs(ref).max()));
        arma::vec err(A);
        for (arma::uword a = 0; a < A; ++a) {
            const arma::uvec cls = argmaxRows(ref.cols(a * G, a * G + G - 1));
            EXPECT_TRUE(arma::all(m.YPredictedClassValidation.col(a) == arma::conv_to<arma::vec>::from(cls + 1)));
            err(a) = static_cast<double>(arma::accu(cls != truth)) / n;
        }
        EXPECT_TRUE(arma::approx_equal(arma::vec(m.errorValidation), err, "absdiff", 1e-15));
        EXPECT_DOUBLE_EQ(m.errorValidation_min(0), err.min());
        const arma::vec q2 = q2From(D, ref, index, A);
        EXPECT_TRUE(arma::approx_equal(arma::vec(m.Q2Y), q2, "absdiff", 1e-6));
        EXPECT_EQ(m.optLV(0), q2.index_max() + 1);
        EXPECT_DOUBLE_EQ(m.Q2Y_max(0), m.Q2Y.max());
        if (std::string(scheme) == "int10") {
            EXPECT_TRUE(arma::approx_equal(m.sensitivityValidation, load("pls2da/ref_sens_cv_int10.txt"), "absdiff", 1e-6));
            EXPECT_TRUE(arma::approx_equal(m.specificityValidation, load("pls2da/ref_spec_cv_int10.txt"), "absdiff", 1e-6));
            EXPECT_TRUE(arma::approx_equal(m.AUCValidation, load("pls2da/ref_auc_cv_int10.txt"), "absdiff", 1e-6));
        }
        // The calibration half is the model without cross-validation, reached
        // from the folds' cross-products: its decisions are the plain fit's
        // but where indicators lie within the two routes' agreement of a tie.
        const double tol = 1e-12;
        EXPECT_TRUE(arma::approx_equal(m.YPredicted, plain.YPredicted, "absdiff", tol));
        EXPECT_TRUE(decisions::ratesAgreeOffTheBoundary(m.error, plain.error,
                                                        decisions::nearATie(plain.YPredicted, 2.0 * tol),
                                                        static_cast<double>(n)));
        EXPECT_TRUE(decisions::areasAgreeOffTies(m.AUC, plain.AUC, plain.YPredicted, D, 2.0 * tol));
        EXPECT_TRUE(arma::all(m.yUnique == plain.yUnique));
        // Prediction diagnostics sit beside each other per class.
        ASSERT_EQ(m.PredictionDiagnostics.n_rows, A);
        ASSERT_EQ(m.PredictionDiagnostics.n_cols, 10u);
        ASSERT_EQ(m.PredictionDiagnostics.n_slices, G);
        EXPECT_DOUBLE_EQ(m.PredictionDiagnostics(4, 7, 2), m.errorValidation(4));
        EXPECT_DOUBLE_EQ(m.PredictionDiagnostics(4, 9, 2), m.sensitivityValidation(4, 2));
        EXPECT_DOUBLE_EQ(m.PredictionDiagnostics(4, 3, 5), m.specificityValidation(4, 5));
        EXPECT_TRUE(arma::all(arma::vectorise(m.Q2X) == 0.0));
        EXPECT_TRUE(arma::all(m.cvIndex == index));
        EXPECT_EQ(m.KFold, 10);
    }
}

TEST(PLS2DACrossValidation, SameOnAnyThreadCountStopAndPause)
{
    const Mayonnaise d;
    const ManyBlasThreads blas(8);
    const arma::Col<arma::uword> index = daFolds("int10");
    DaRun one, many;
    Listener l;
    l.control = &many.control;
    {
        ThreadCap cap(1);
        ASSERT_EQ(one.fit(d.X, d.y, index, 6), VLT::Success);
    }
    {
        ThreadCap cap(8);
        ASSERT_EQ(many.fit(d.X, d.y, index, 6, &Listener::callback, &l), VLT::Success);
    }
    ASSERT_EQ(l.currents.size(), 10u);
    std::vector<int> sorted = l.currents;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(l.messages[0].rfind("PLS2DA Cross Validation  [ ", 0), 0u);
    EXPECT_TRUE(arma::approx_equal(one.model.YPredictedValidation, many.model.YPredictedValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(one.model.xVariableResidualsValidation, many.model.xVariableResidualsValidation,
                                   "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(one.model.PredictionDiagnostics, many.model.PredictionDiagnostics, "absdiff", 0.0));

    // Stop during the run, and before it.
    for (unsigned short threads : {1, 0}) {
        ThreadCap cap(threads);
        Listener ls;
        DaRun r;
        ls.control = &r.control;
        ls.stopAt = 3;
        EXPECT_EQ(r.fit(d.X, d.y, index, 6, &Listener::callback, &ls), VLT::Stopped);
        EXPECT_LT(ls.currents.size(), 10u);
        EXPECT_TRUE(isDefault(r.model));
    }
    DaRun pre;
    pre.control.stop = true;
    EXPECT_EQ(pre.fit(d.X, d.y, index, 6), VLT::Stopped);
    EXPECT_TRUE(isDefault(pre.model));

    // A pause holds the folds until it is cleared; the numbers are unchanged.
    Listener lp;
    DaRun r;
    lp.control = &r.control;
    lp.pauseAt = 1;
    const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
    std::thread resume([&r] {
        while (!r.control.pause.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        r.control.pause = false;
    });
    const VLT::Result res = r.fit(d.X, d.y, index, 6, &Listener::callback, &lp);
    resume.join();
    ASSERT_EQ(res, VLT::Success);
    EXPECT_EQ(lp.currents.size(), 10u);
    // The pause was taken, at a step (which reports it) or inside one (which waits
    // silently): which of the two comes first depends on the threads.
    EXPECT_GT(VLT::gCheckPoints.held.load(), heldBefore);
    EXPECT_TRUE(arma::approx_equal(r.model.YPredictedValidation, one.model.YPredictedValidation, "absdiff", 0.0));
}

TEST(PLS2DACrossValidation, ResidualSwitchAndFractionalLabels)
{
    const Mayonnaise d;
    const arma::Col<arma::uword> index = daFolds("int10");
    DaRun off, on;
    {
        SwitchGuard g(gCalculate_x_residual, false);
        ASSERT_EQ(off.fit(d.X, d.y, index, 4), VLT::Success);
    }
    {
        SwitchGuard g(gCalculate_x_residual, true);
        ASSERT_EQ(on.fit(d.X, d.y, index, 4), VLT::Success);
    }
    EXPECT_TRUE(off.model.xResidualsValidation.is_empty());
    EXPECT_TRUE(off.model.xResiduals.is_empty());
    ASSERT_EQ(on.model.xResidualsValidation.n_elem, 5u);
    EXPECT_TRUE(arma::approx_equal(off.model.xVariableResidualsValidation, on.model.xVariableResidualsValidation,
                                   "reldiff", 1e-10));
    EXPECT_TRUE(arma::approx_equal(off.model.xSampleResidualsValidation, on.model.xSampleResidualsValidation,
                                   "reldiff", 1e-10));

    // Labels 1.3, 2.3, ... are the codes 1, 2, ...: same model, same errors.
    DaRun frac;
    ASSERT_EQ(frac.fit(d.X, d.y + 0.3, index, 4), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(frac.model.errorValidation, off.model.errorValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(frac.model.error, off.model.error, "absdiff", 0.0));
    EXPECT_TRUE(arma::all(frac.model.yUnique == off.model.yUnique));
}

TEST(PLS2DACrossValidation, RefusesInputsThatDoNotFit)
{
    const Mayonnaise d;
    const arma::mat X = d.X.rows(0, 29), y = d.y.rows(0, 29);
    const arma::Col<arma::uword> two = arma::regspace<arma::Col<arma::uword>>(0, 29) .transform([](arma::uword i) { return i % 2; });
    arma::mat oneClass = y;
    oneClass.fill(3.0);
    struct Case
    {
        const char* what;
        arma::mat X, y;
        arma::Col<arma::uword> index;
        int ncomp;
    };
    const std::vector<Case> cases = {
        {"Y with two columns", X, arma::join_rows(y, y), two, 3},
        {"one class", X, oneClass, two, 3},
        {"one fold", X, y, arma::Col<arma::uword>(30, arma::fill::zeros), 3},
        {"index of the wrong length", X, y, two.head(29), 3},
        {"nMaxPC reaches a fold's training size", X, y, two, 15},
        {"no component", X, y, two, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DaRun r;
        EXPECT_EQ(r.fit(c.X, c.y, c.index, c.ncomp), VLT::BadInput);
        EXPECT_TRUE(isDefault(r.model));
    }
    // Two folds: each model learns on the other half.
    DaRun r;
    ASSERT_EQ(r.fit(X, y, two, 3), VLT::Success);
    EXPECT_EQ(r.model.MaxPC, 3);
}

// Code 0 is given to one sample only: the fold that leaves it out has a
// class without members among its training samples, whose indicator column
// is then zero, so that fold's model cannot be built. The run fails, and the
// record keeps what the folds gave: the error rates and class rates of the
// finished folds (the rows of the others are zero), the count with the
// fewest errors and the smallest rate; nothing of the fit on all samples.
TEST(PLS2DACrossValidation, AFailedFoldKeepsTheClassificationOfTheFolds)
{
    const Mayonnaise d;
    arma::mat y = d.y;
    y(3) = 0.0;
    const arma::Col<arma::uword> index = daFolds("int10");
    for (unsigned short threads : {1, 0}) {
        SCOPED_TRACE(threads);
        ThreadCap cap(threads);
        DaRun r;
        ASSERT_EQ(r.fit(d.X, y, index, 4), VLT::Failed);
        const PLS2_LDA& m = r.model;
        ASSERT_EQ(arma::size(m.errorValidation), arma::size(4, 1));
        EXPECT_TRUE(arma::all(arma::vectorise(m.errorValidation) >= 0.0 && arma::vectorise(m.errorValidation) <= 1.0));
        const arma::uword fewest = m.errorValidation.index_min();
        for (arma::uword a = 0; a < fewest; ++a)
            EXPECT_GT(m.errorValidation(a), m.errorValidation(fewest));
        EXPECT_EQ(m.errorValidation_min(0), m.errorValidation(fewest));
        ASSERT_EQ(arma::size(m.optLV), arma::size(1, 1));
        EXPECT_EQ(m.optLV(0), fewest + 1);
        for (const arma::mat* rates : {&m.sensitivityValidation, &m.specificityValidation, &m.AUCValidation}) {
            EXPECT_EQ(arma::size(*rates), arma::size(4, 7));
            EXPECT_TRUE(rates->is_finite());
        }
        EXPECT_TRUE(m.xScores.is_empty() && m.YPredictedValidation.is_empty() && m.PredictionDiagnostics.is_empty()
                    && m.Q2Y.is_empty() && m.yUnique.is_empty());
    }
}
