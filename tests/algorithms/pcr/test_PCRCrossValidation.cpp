/*
 * Checks cross-validated PCR in four ways: against stored reference predictions, against
 * statistics recomputed from the model's own output, on input that must be refused, and under
 * progress, stop, pause and different thread caps. CvRun keeps the control record and the model of
 * one run together and passes the test's own fold labels to pcr. The stored references and the
 * recomputed values allow for rounding, while runs that differ only in thread count or in a pause
 * must agree exactly. The pause check depends on a second thread that clears the flag the listener
 * sets, so that thread has to be running before the fit starts.
 */
#include "PcrTestData.h"
#include "core/VeltraneDllLanguage.h"
#include "pcr/PCRCrossValidation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace VLT::PCR1;
namespace CP = VLT::CDataPretreat;
using pcrtest::columnsClose;

namespace {

// The control sits beside the model so that a listener can be pointed at it before fit runs, and
// so that another thread can clear its pause flag while fit is under way.
struct CvRun
{
    VLT_VeltraneDLL_Control_Data control;
    PCR1_Model model;

    VLT::Result fit(const arma::mat& X, const arma::mat& y, const arma::Col<unsigned int>& index, int ncomp,
                    arma::rowvec xw = arma::rowvec(), double yw = 1.0, PCR_Algorithm alg = PCR_SVD,
                    ProgressCallback cb = nullptr, void* user = nullptr)
    {
        // The default weights need the column count of X, which a default argument cannot see, so
        // an empty row stands for one weight of 1 per column.
        if (xw.is_empty())
            xw = arma::ones<arma::rowvec>(X.n_cols);
        return pcr(X, y, xw, arma::rowvec{yw}, model, ncomp, VLT::CV_Custom, VLT::CV_Y_Original, 10, 1, index,
                   CP::Center_Mean, CP::Scale_None, alg, control, cb, user);
    }
};

// Looks at members of the fit, of the validation and of the diagnostics together, so a record that
// was only partly cleared after a failure does not pass.
bool isDefault(const PCR1_Model& m)
{
    return m.MaxPC == 0 && m.xScores.is_empty() && m.cvIndex.is_empty() && m.HotellingT2Validation.is_empty()
        && m.optLV.is_empty() && m.xCent.is_empty() && m.PredictionDiagnostics.is_empty();
}

} // namespace

TEST(PCRCrossValidation, GasolineFoldsAgreeWithR)
{
    const plstest::Gasoline g;
    for (const char* name : {"contiguous", "loo"}) {
        CvRun r;
        ASSERT_EQ(r.fit(g.X, g.y, pcrtest::folds(name), 10), VLT::Success) << name;
        const arma::mat pred = pcrtest::load(std::string("ref_cvpred_") + name + ".txt");
        EXPECT_TRUE(columnsClose(pcrtest::slices(r.model.YPredictedValidation), pred, 1e-7)) << name;
        // Errors here are predicted minus measured. The model stores measured minus predicted,
        // which is why the comparison with YPredictedErrorValidation below uses -err.
        arma::mat err = pred;
        err.each_col() -= g.y.col(0);
        const arma::vec rmsecv = arma::sqrt(arma::mean(arma::square(err), 0)).t();
        EXPECT_TRUE(arma::approx_equal(r.model.RMSE_Validation, rmsecv, "reldiff", 1e-7)) << name;
        // The fit on all samples does not depend on the folds, so both fold schemes are held to
        // the same coefficients and fitted values.
        EXPECT_TRUE(columnsClose(r.model.regcoef_original_all.t(), pcrtest::load("ref_coef.txt").t(), 1e-7));
        EXPECT_TRUE(columnsClose(pcrtest::slices(r.model.YPredicted), pcrtest::load("ref_fitted.txt"), 1e-7));
        EXPECT_TRUE(columnsClose(pcrtest::slices(r.model.YPredictedErrorValidation), -err, 1e-7));
        // Q2Y against each sample's y about its own fold's mean.
        const arma::vec r0 = r.model.yResidualsValidation.slice(0).col(0);
        // Slice 0 is the residual before any component. Its mean is taken off again, since
        // residuals about the separate fold means need not average to zero over all samples.
        const double ss0 = arma::accu(arma::square(r0 - arma::mean(r0)));
        const arma::vec press = arma::sum(arma::square(err), 0).t();
        EXPECT_TRUE(arma::approx_equal(r.model.Q2Y, 1.0 - press / ss0, "absdiff", 1e-9)) << name;
        // optLV is a count and index_max a position from zero: the best Q2Y at position 3 means 4
        // components.
        EXPECT_EQ(r.model.optLV(0), r.model.Q2Y.index_max() + 1);
        EXPECT_DOUBLE_EQ(r.model.Q2Y_max(0), r.model.Q2Y.max());
    }
}

TEST(PCRCrossValidation, WeightedPredictionsAreInYUnits)
{
    const plstest::Gasoline g;
    CvRun r;
    // The reference is compared without any rescaling, so a y weight of 2 left in the predictions
    // would double them and fail.
    ASSERT_EQ(r.fit(g.X, g.y, pcrtest::folds("contiguous"), 10, pcrtest::load("weights_x.txt").col(0).t(), 2.0),
              VLT::Success);
    EXPECT_TRUE(columnsClose(pcrtest::slices(r.model.YPredictedValidation), pcrtest::load("ref_cvpred_weighted.txt"),
                             1e-7));
    EXPECT_TRUE(columnsClose(r.model.regcoef_original_all.t(), pcrtest::load("ref_coef_weighted.txt").t(), 1e-7));
}

TEST(PCRCrossValidation, ShapesAndDiagnostics)
{
    arma::arma_rng::set_seed(5);
    const arma::mat X = arma::randn(20, 50);
    const arma::mat y = X.cols(0, 4) * arma::vec{1, -1, 2, 0.5, 1} + 0.2 * arma::randn(20);
    arma::Col<unsigned int> index;
    // Five folds of 20 samples leave out 4 at a time, so each fold trains on 16. The leverage
    // check below relies on that number.
    ASSERT_EQ(VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 5, 1, 20, index), VLT::Success);
    CvRun r;
    ASSERT_EQ(r.fit(X, y, index, 10), VLT::Success);
    const PCR1_Model& m = r.model;
    EXPECT_EQ(m.MaxPC, 10);
    EXPECT_EQ(arma::size(m.PredictionDiagnostics), arma::size(10, 9));
    EXPECT_EQ(arma::size(m.HotellingT2Validation), arma::size(20, 10));
    // Eleven slices for 10 components, because slice 0 is the model without components. The
    // predictions have no such slice, so their slice 2 belongs to 3 components.
    EXPECT_EQ(arma::size(m.yResidualsValidation), arma::size(20, 1, 11));
    EXPECT_EQ(arma::size(m.xScores), arma::size(20, 10));
    EXPECT_EQ(arma::size(m.xVariableResidualsValidation), arma::size(11, 50));
    EXPECT_EQ(arma::size(m.regcoef_original_all), arma::size(10, 51));
    EXPECT_EQ(m.CVType, VLT::CV_Custom);
    // KFold returns the 10 that CvRun passes, although the index holds only five folds.
    EXPECT_EQ(m.KFold, 10);
    EXPECT_TRUE(arma::all(m.cvIndex == index));
    const arma::mat& d = m.PredictionDiagnostics;
    EXPECT_TRUE(arma::approx_equal(d.col(0), m.R2Y, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(d.col(1), m.Q2Y, "absdiff", 0.0));
    // Column 3 is the root mean square of the 20 prediction errors and column 2 their sum of
    // squares: 0.5 in column 3 goes with 5.0 in column 2.
    EXPECT_TRUE(arma::approx_equal(arma::square(d.col(3)) * 20.0, d.col(2), "reldiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(m.Q2X, m.R2X * 100.0, "reldiff", 1e-12));
    // Bias, SECV, slope, offset and correlation of the 3-component predictions.
    const arma::vec yhat = m.YPredictedValidation.slice(2).col(0), e = yhat - y.col(0);
    const arma::vec yc = y.col(0) - arma::mean(y.col(0));
    const double slope = arma::dot(yc, yhat) / arma::dot(yc, yc);
    EXPECT_NEAR(d(2, 4), arma::mean(e), 1e-12);
    // stddev takes the mean off and divides by n - 1, so the bias is not counted twice: errors 1
    // and 3 give a bias of 2 and a SECV of about 1.41.
    EXPECT_NEAR(d(2, 5), arma::stddev(e), 1e-12);
    EXPECT_NEAR(d(2, 6), slope, 1e-9);
    EXPECT_NEAR(d(2, 7), arma::mean(yhat) - slope * arma::mean(y.col(0)), 1e-9);
    EXPECT_NEAR(d(2, 8), arma::as_scalar(arma::cor(yhat, y)), 1e-12);
    // Leverage of cross-validation from its T2 with the fold's 16 samples.
    EXPECT_TRUE(arma::approx_equal(m.xSampleLeverageValidation,
                                   m.HotellingT2Validation / 15.0 + double(1.0f / 16.0f), "absdiff", 1e-12));
    EXPECT_EQ(m.explained_X_TotalVarianceValidation(0), 0.0);

    // Labels 3, 7, 9 make three folds.
    arma::Col<unsigned int> odd(20);
    // The folds hold 7, 7 and 6 samples, so neither consecutive labels nor equal sizes may be
    // assumed.
    for (arma::uword i = 0; i < 20; ++i) odd(i) = i < 7 ? 3 : (i < 14 ? 7 : 9);
    CvRun three;
    ASSERT_EQ(three.fit(X, y, odd, 5), VLT::Success);
    EXPECT_EQ(three.model.MaxPC, 5);
    // p = 3: A is bounded by p - 1.
    CvRun narrow;
    ASSERT_EQ(narrow.fit(X.cols(0, 2), y, index, 5), VLT::Success);
    EXPECT_EQ(narrow.model.MaxPC, 2);
}

TEST(PCRCrossValidation, RefusedAndFailingInputs)
{
    arma::arma_rng::set_seed(9);
    const arma::mat X = arma::randn(12, 15), y = arma::randn(12, 1);
    const arma::Col<unsigned int> loo = arma::regspace<arma::Col<unsigned int>>(0, 11);
    const arma::Col<unsigned int> one(12, arma::fill::zeros);
    // The decomposition is kept as an int so that the table can hold 2, which is cast only at the
    // call.
    struct Case { const char* what; arma::mat y; arma::Col<unsigned int> index; int ncomp; int alg; arma::rowvec yw;
                  VLT::Result code; };
    // Leave-one-out on 12 samples trains on 11, and 11 centred rows have rank 10 at most. Hence 10
    // components are accepted and 11 refused, not cut down as they are when the number of
    // variables is the bound.
    const Case cases[] = {
        {"one fold", y, one, 2, 0, {1.0}, VLT::BadInput},
        {"loo with n - 1", y, loo, 11, 0, {1.0}, VLT::BadInput},
        {"loo with n - 2", y, loo, 10, 0, {1.0}, VLT::Success},
        {"short index", y, loo.head(11), 2, 0, {1.0}, VLT::BadInput},
        {"ncomp 0", y, loo, 0, 0, {1.0}, VLT::BadInput},
        {"constant y", arma::mat(12, 1, arma::fill::value(3.0)), loo, 2, 0, {1.0}, VLT::BadInput},
        {"decomposition 2", y, loo, 2, 2, {1.0}, VLT::Failed},
        {"two y weights", y, loo, 2, 0, {1.0, 1.0}, VLT::Failed},
    };
    for (const Case& c : cases) {
        VLT_VeltraneDLL_Control_Data control;
        PCR1_Model m;
        // A value no run would give: the check below then shows that a refused call clears the
        // record, not merely that it leaves it alone.
        m.MaxPC = 77;
        // The type says leave-one-out for every case, yet the index passed is what counts: the one
        // with a single fold is refused.
        EXPECT_EQ(pcr(X, c.y, arma::ones<arma::rowvec>(15), c.yw, m, c.ncomp, VLT::CV_LeaveOneOut,
                      VLT::CV_Y_Original, 12, 1, c.index, CP::Center_Mean, CP::Scale_None,
                      static_cast<PCR_Algorithm>(c.alg), control, nullptr, nullptr), c.code) << c.what;
        EXPECT_EQ(isDefault(m), c.code != VLT::Success) << c.what;
    }
    // Rank-deficient X: the components past the rank carry nothing, in every
    // fold as in the fit.
    CvRun r;
    // The product has rank 2 and 4 components are asked for. T2 divides by the variance of each
    // score, which is practically zero past the rank, so an unguarded division would show up as a
    // non-finite value.
    ASSERT_EQ(r.fit(arma::randn(12, 2) * arma::randn(2, 15), y, loo, 4), VLT::Success);
    EXPECT_TRUE(r.model.YPredictedValidation.is_finite());
    EXPECT_TRUE(r.model.HotellingT2Validation.is_finite());
}

TEST(PCRCrossValidation, ProgressStopPauseAndThreads)
{
    arma::arma_rng::set_seed(21);
    const arma::mat X = arma::randn(40, 30), y = X.col(1) + 0.3 * arma::randn(40);
    arma::Col<unsigned int> index;
    ASSERT_EQ(VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 8, 1, 40, index), VLT::Success);
    pcrtest::ResidualSwitch on(true);

    PCR1_Model one, many;
    {
        pcrtest::ThreadCap cap(1);
        CvRun r;
        pcrtest::Listener l;
        ASSERT_EQ(r.fit(X, y, index, 4, arma::rowvec(), 1.0, PCR_SVD, &pcrtest::Listener::callback, &l),
                  VLT::Success);
        const std::string title = VLT::VeltraneDllLanguage::Instance()->getString("PCR-CV");
        ASSERT_EQ(l.messages.size(), 8u);
        EXPECT_EQ(l.messages.back(), title + "  [ 8 / 8 ]");
        one = r.model;
    }
    {
        pcrtest::ThreadCap cap(8);
        CvRun r;
        ASSERT_EQ(r.fit(X, y, index, 4), VLT::Success);
        many = r.model;
    }
    // The tolerance is zero, so what is summed over folds has to be added in an order that does
    // not depend on the threads: floating-point sums taken in another order can differ in the last
    // digits.
    EXPECT_TRUE(arma::approx_equal(pcrtest::slices(one.YPredictedValidation),
                                   pcrtest::slices(many.YPredictedValidation), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(one.xVariableResidualsValidation, many.xVariableResidualsValidation, "absdiff",
                                   0.0));
    EXPECT_TRUE(arma::approx_equal(one.HotellingT2Validation, many.HotellingT2Validation, "absdiff", 0.0));
    // Five matrices for 4 components: element 0 is the state before any component, so element 2
    // and row 2 below both belong to 2 components.
    ASSERT_EQ(many.xResidualsValidation.n_elem, 5u);
    // The kept residual matrices agree with the per-variable sums.
    EXPECT_TRUE(arma::approx_equal(arma::sum(arma::square(many.xResidualsValidation(2)), 0) / 40.0,
                                   many.xVariableResidualsValidation.row(2), "reldiff", 1e-10));
    {
        pcrtest::ResidualSwitch off(false);
        CvRun r;
        ASSERT_EQ(r.fit(X, y, index, 4), VLT::Success);
        EXPECT_EQ(r.model.xResidualsValidation.n_elem, 0u);
        EXPECT_EQ(r.model.xResiduals.n_elem, 0u);
        EXPECT_TRUE(arma::approx_equal(r.model.xVariableResidualsValidation, many.xVariableResidualsValidation,
                                       "reldiff", 1e-12));
    }

    // Stop after the second step.
    for (unsigned short threads : {1, 8}) {
        pcrtest::ThreadCap cap(threads);
        CvRun r;
        pcrtest::Listener l;
        l.control = &r.control;
        l.stopAt = 2;
        EXPECT_EQ(r.fit(X, y, index, 4, arma::rowvec(), 1.0, PCR_SVD, &pcrtest::Listener::callback, &l),
                  VLT::Stopped);
        EXPECT_TRUE(isDefault(r.model));
        // On eight threads other folds may already be running when the stop is set and can still
        // report, so only the upper bound of one message per fold is fixed.
        EXPECT_LE(l.messages.size(), 8u);
    }

    // Pause after the second step, continue 300 ms later: the same record. One
    // thread runs the folds one after another, so the pause always meets a
    // fold that has not started (on many threads all may be under way).
    pcrtest::ThreadCap single(1);
    pcrtest::Listener l;
    CvRun r;
    l.control = &r.control;
    l.pauseAt = 2;
    // The counter is shared by all runs in the process, so only its growth during this run says
    // anything.
    const unsigned long long heldBefore = VLT::gCheckPoints.held.load();
    std::thread resume([&r] {
        while (!r.control.pause.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        r.control.pause = false;
    });
    // Taken before the fit, and so before the listener can set the pause: the 300 ms sleep of the
    // other thread lies wholly inside the measured time.
    const auto start = std::chrono::steady_clock::now();
    const VLT::Result res = r.fit(X, y, index, 4, arma::rowvec(), 1.0, PCR_SVD, &pcrtest::Listener::callback, &l);
    // Join before the assertion on the result: a failed ASSERT returns from the test, and
    // destroying a thread that is still joinable ends the whole program. The thread also refers to
    // r, which must outlive it.
    resume.join();
    ASSERT_EQ(res, VLT::Success);
    const double held = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(held, 300.0);
    // The pause was taken, at a step (which reports it) or inside one (which waits
    // silently): which of the two comes first depends on the threads.
    EXPECT_GT(VLT::gCheckPoints.held.load(), heldBefore);
    EXPECT_TRUE(arma::approx_equal(pcrtest::slices(r.model.YPredictedValidation),
                                   pcrtest::slices(many.YPredictedValidation), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.model.xVariableResidualsValidation, many.xVariableResidualsValidation,
                                   "absdiff", 0.0));
}
