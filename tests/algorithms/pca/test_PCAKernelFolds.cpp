// The cross-product fold engine against the fold-by-fold decomposition:
// PCA's and PCR's cross-validated tables agree to 1e-9 relative.
#include "../core/FoldEngineCases.h"
#include "../core/LeaveOneOutCases.h"
#include "../core/PauseAtShares.h"
#include "../core/StopWhenHeld.h"
#include "PcaTestData.h"

#include "core/PartialEigen.h"
#include "core/VeltraneDLL.h"
#include "pca/PCACrossValidation.h"
#include "pca/PCAFit.h"
#include "pcr/PCRCrossValidation.h"
#include "pcr/PCRFit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using namespace foldengine;
namespace CP = VLT::CDataPretreat;

namespace {

VLT::Result runPca(const Case& c, bool engine, int nPC, VLT::PCA::PCA_Model& m)
{
    EngineSwitch s(engine);
    VLT_VeltraneDLL_Control_Data control;
    return VLT::PCA::pca(c.X, c.weights, VLT::PCA::PCA_SVD, nPC, m, VLT::CV_Custom, 0, 1, c.folds, CP::Center_Mean,
                         c.scale, true, control, nullptr, nullptr);
}

VLT::Result runPcr(const Case& c, bool engine, int nPC, VLT::PCR1::PCR1_Model& m)
{
    EngineSwitch s(engine);
    VLT_VeltraneDLL_Control_Data control;
    return VLT::PCR1::pcr(c.X, arma::mat(c.y), c.weights, arma::rowvec{2.0}, m, nPC, VLT::CV_Custom,
                          VLT::CV_Y_Original, 0, 1, c.folds, CP::Center_Mean, c.scale, VLT::PCR1::PCR_SVD, control,
                          nullptr, nullptr);
}

} // namespace

TEST(PCAKernelFolds, CrossValidatedTablesAgreeWithFoldByFoldDecomposition)
{
    for (const Case& c : cases()) {
        for (int nPC : {3, 6}) {
            VLT::PCA::PCA_Model fast, plain;
            ASSERT_EQ(runPca(c, true, nPC, fast), VLT::Success) << c.name;
            ASSERT_EQ(runPca(c, false, nPC, plain), VLT::Success) << c.name;
            const double tol = 1e-9;
            EXPECT_TRUE(close(fast.explained_X_TotalVarianceValidation, plain.explained_X_TotalVarianceValidation, tol))
                << c.name << nPC;
            EXPECT_TRUE(close(fast.xTotalResidualsValidation, plain.xTotalResidualsValidation, tol)) << c.name << nPC;
            EXPECT_TRUE(close(fast.xVariableResidualsValidation, plain.xVariableResidualsValidation, tol))
                << c.name << nPC;
            EXPECT_TRUE(close(fast.xSampleResidualsValidation, plain.xSampleResidualsValidation, tol)) << c.name << nPC;
            EXPECT_TRUE(close(fast.HotellingT2Validation, plain.HotellingT2Validation, c.elementTol)) << c.name << nPC;
            EXPECT_TRUE(close(fast.xSampleLeverageValidation, plain.xSampleLeverageValidation, c.elementTol))
                << c.name << nPC;
            EXPECT_TRUE(scoresClose(fast.xScoresValidation, plain.xScoresValidation, c.folds, tol)) << c.name << nPC;
        }
    }
}

TEST(PCAKernelFolds, PCRPredictionsAgreeWithFoldByFoldDecomposition)
{
    for (const Case& c : cases()) {
        VLT::PCR1::PCR1_Model fast, plain;
        ASSERT_EQ(runPcr(c, true, 5, fast), VLT::Success) << c.name;
        ASSERT_EQ(runPcr(c, false, 5, plain), VLT::Success) << c.name;
        const double tol = 1e-9;
        EXPECT_TRUE(close(fast.RMSE_Validation, plain.RMSE_Validation, tol)) << c.name;
        EXPECT_TRUE(close(fast.YPredictedValidation, plain.YPredictedValidation, tol)) << c.name;
        EXPECT_TRUE(close(fast.Q2Y, plain.Q2Y, tol)) << c.name;
        EXPECT_TRUE(close(fast.xSampleResidualsValidation, plain.xSampleResidualsValidation, tol)) << c.name;
        EXPECT_TRUE(close(fast.HotellingT2Validation, plain.HotellingT2Validation, c.elementTol)) << c.name;
        EXPECT_TRUE(close(fast.yResidualsValidation, plain.yResidualsValidation, tol)) << c.name;
    }
}

namespace {

// Data large enough that the folds and the fit on all samples take their
// eigenvectors from the block iteration: tall with the fold covariances
// applied without being formed (p of 330) or formed (p of 80), wide in
// sample space, badly centred, weighted, autoscaled, unequal folds and a
// fold that trains on fewer than half of the samples.
std::vector<Case> iteratedCases()
{
    std::vector<Case> out;
    auto add = [&](const std::string& name, arma::mat X, CP::ScaleMethod s, arma::Col<unsigned int> f,
                   bool weighted) { out.push_back(makeCase(name, std::move(X), s, std::move(f), weighted)); };
    add("tall", structured(600, 330, 31), CP::Scale_None, interleaved(600, 5), false);
    add("tall autoscaled weighted", structured(600, 330, 32), CP::Scale_Std, interleaved(600, 6), true);
    add("tall, covariances formed", structured(240, 80, 33), CP::Scale_None, interleaved(240, 4), false);
    add("wide", structured(120, 500, 34), CP::Scale_None, interleaved(120, 4), true);
    add("wide autoscaled", structured(120, 500, 35), CP::Scale_Std, interleaved(120, 4), false);
    arma::mat far = structured(600, 330, 36);
    arma::arma_rng::set_seed(9);
    const arma::rowvec spread = arma::stddev(far, 0, 0);
    far.each_row() += 1e6 * spread % (1.0 + arma::randu<arma::rowvec>(330));
    add("badly centred", far, CP::Scale_None, interleaved(600, 4), false);
    add("badly centred autoscaled", far, CP::Scale_SqrtStd, interleaved(600, 4), true);
    add("unequal folds", structured(600, 330, 37), CP::Scale_Std, unequal(600), false);
    arma::Col<unsigned int> split(1000);
    for (arma::uword i = 0; i < 1000; ++i)
        split(i) = i % 5 < 2 ? 0u : 1u;
    add("a fold training on fewer than half", structured(1000, 330, 38), CP::Scale_None, split, true);
    return out;
}

} // namespace

TEST(PCAKernelFolds, IteratedFoldsAndFitAgreeWithTheExactSolver)
{
    for (const Case& c : iteratedCases()) {
        for (int nPC : {3, 5}) {
            VLT::PCA::PCA_Model fast, plain;
            ASSERT_EQ(runPca(c, true, nPC, fast), VLT::Success) << c.name;
            ASSERT_EQ(runPca(c, false, nPC, plain), VLT::Success) << c.name;
            const double tol = 1e-9;
            EXPECT_TRUE(close(fast.explained_X_TotalVarianceValidation, plain.explained_X_TotalVarianceValidation, tol))
                << c.name << nPC;
            EXPECT_TRUE(close(fast.xVariableResidualsValidation, plain.xVariableResidualsValidation, tol))
                << c.name << nPC;
            EXPECT_TRUE(close(fast.xSampleResidualsValidation, plain.xSampleResidualsValidation, tol)) << c.name << nPC;
            EXPECT_TRUE(close(fast.HotellingT2Validation, plain.HotellingT2Validation, c.elementTol)) << c.name << nPC;
            EXPECT_TRUE(scoresClose(fast.xScoresValidation, plain.xScoresValidation, c.folds, tol)) << c.name << nPC;
            // The model of all samples.
            EXPECT_TRUE(close(fast.vEigVal, plain.vEigVal, tol)) << c.name << nPC;
            EXPECT_TRUE(close(fast.explained_X_TotalVariance, plain.explained_X_TotalVariance, tol)) << c.name << nPC;
            EXPECT_TRUE(close(fast.xSampleResiduals, plain.xSampleResiduals, tol)) << c.name << nPC;
            EXPECT_TRUE(close(fast.HotellingT2, plain.HotellingT2, c.elementTol)) << c.name << nPC;
            EXPECT_TRUE(pcatest::columnsCloseUpToSign(fast.xScores, plain.xScores, c.elementTol)) << c.name << nPC;
        }
        VLT::PCR1::PCR1_Model fast, plain;
        ASSERT_EQ(runPcr(c, true, 5, fast), VLT::Success) << c.name;
        ASSERT_EQ(runPcr(c, false, 5, plain), VLT::Success) << c.name;
        const double tol = 1e-9;
        EXPECT_TRUE(close(fast.RMSE_Validation, plain.RMSE_Validation, tol)) << c.name;
        EXPECT_TRUE(close(fast.YPredictedValidation, plain.YPredictedValidation, tol)) << c.name;
        EXPECT_TRUE(close(fast.Q2Y, plain.Q2Y, tol)) << c.name;
        EXPECT_TRUE(close(fast.RMSE_Calibration, plain.RMSE_Calibration, tol)) << c.name;
        EXPECT_TRUE(close(fast.regcoef_original_all, plain.regcoef_original_all, c.elementTol)) << c.name;
    }
}

// The fit on all samples inside the cross-validation is the fit on its own,
// to the last digit, and neither depends on the number of threads.
TEST(PCAKernelFolds, IteratedFitIsTheFitOnItsOwnOnAnyThreadCount)
{
    const std::vector<Case> all = iteratedCases();
    for (const Case* c : {&all[0], &all[3], &all[6]}) {
        VLT::PCA::PCA_Model cv[2];
        VLT::PCR1::PCR1_Model cvr[2];
        for (int t = 0; t < 2; ++t) {
            const unsigned short saved = gOpenMP_core_num.load();
            gOpenMP_core_num = t == 0 ? 1 : 8;
            ASSERT_EQ(runPca(*c, true, 5, cv[t]), VLT::Success) << c->name;
            ASSERT_EQ(runPcr(*c, true, 5, cvr[t]), VLT::Success) << c->name;
            gOpenMP_core_num = saved;
        }
        for (const auto& pair :
             {std::make_pair(&cv[0].xScoresValidation, &cv[1].xScoresValidation),
              std::make_pair(&cv[0].xSampleResidualsValidation, &cv[1].xSampleResidualsValidation),
              std::make_pair(&cv[0].xVariableResidualsValidation, &cv[1].xVariableResidualsValidation),
              std::make_pair(&cv[0].xScores, &cv[1].xScores), std::make_pair(&cv[0].xLoadings, &cv[1].xLoadings),
              std::make_pair(&cvr[0].YPredictedValidation.slice(4), &cvr[1].YPredictedValidation.slice(4))})
            EXPECT_TRUE(arma::approx_equal(*pair.first, *pair.second, "absdiff", 0.0)) << c->name;

        VLT::PCA::PCA_Model_NoCV own;
        ASSERT_EQ(VLT::PCA::pca(c->X, c->weights, VLT::PCA::PCA_SVD, 5, own, CP::Center_Mean, c->scale, true),
                  VLT::Success);
        EXPECT_TRUE(arma::approx_equal(cv[1].xLoadings, arma::mat(own.xLoadings.t()), "absdiff", 0.0)) << c->name;
        EXPECT_TRUE(arma::approx_equal(cv[1].xScores, own.xScores, "absdiff", 0.0)) << c->name;
        EXPECT_TRUE(arma::approx_equal(cv[1].xSampleResiduals, own.xSampleResiduals, "absdiff", 0.0)) << c->name;
        VLT::PCR1::PCR1_NoCV ownr;
        ASSERT_EQ(VLT::PCR1::pcr(c->X, arma::mat(c->y), c->weights, arma::rowvec{2.0}, ownr, 5, CP::Center_Mean,
                                 c->scale, VLT::PCR1::PCR_SVD),
                  VLT::Success);
        EXPECT_TRUE(arma::approx_equal(cvr[1].regcoef_original_all, ownr.regcoef_original_all, "absdiff", 0.0))
            << c->name;
        EXPECT_TRUE(arma::approx_equal(cvr[1].xScores, ownr.xScores, "absdiff", 0.0)) << c->name;
    }
}

// Below the iteration's size the fit on all samples takes the exact solver on
// the cross-products (the folds' own inside a cross-validation): it agrees
// with the decomposition of the pretreated rows, and the cross-validation's
// calibration part is the fit on its own to the last digit.
TEST(PCAKernelFolds, SmallFitFromCrossProductsAgreesWithTheDecomposition)
{
    for (const Case& c : cases()) {
        for (int nPC : {3, 6}) {
            VLT::PCA::PCA_Model cv, plain;
            ASSERT_EQ(runPca(c, true, nPC, cv), VLT::Success) << c.name;
            ASSERT_EQ(runPca(c, false, nPC, plain), VLT::Success) << c.name;
            VLT::PCA::PCA_Model_NoCV own, ownPlain;
            ASSERT_EQ(VLT::PCA::pca(c.X, c.weights, VLT::PCA::PCA_SVD, nPC, own, CP::Center_Mean, c.scale, true),
                      VLT::Success);
            {
                EngineSwitch off(false);
                ASSERT_EQ(VLT::PCA::pca(c.X, c.weights, VLT::PCA::PCA_SVD, nPC, ownPlain, CP::Center_Mean, c.scale,
                                        true),
                          VLT::Success);
            }
            const double tol = 1e-9;
            EXPECT_TRUE(close(cv.vEigVal, plain.vEigVal, tol)) << c.name << nPC;
            EXPECT_TRUE(close(cv.explained_X_TotalVariance, plain.explained_X_TotalVariance, tol)) << c.name << nPC;
            EXPECT_TRUE(close(cv.xVariableResiduals, plain.xVariableResiduals, tol)) << c.name << nPC;
            EXPECT_TRUE(close(cv.xSampleResiduals, plain.xSampleResiduals, tol)) << c.name << nPC;
            EXPECT_TRUE(close(cv.HotellingT2, plain.HotellingT2, c.elementTol)) << c.name << nPC;
            EXPECT_TRUE(pcatest::columnsCloseUpToSign(cv.xScores, plain.xScores, c.elementTol)) << c.name << nPC;
            EXPECT_TRUE(pcatest::columnsCloseUpToSign(cv.xLoadings.t(), plain.xLoadings.t(), c.elementTol)) << c.name << nPC;
            EXPECT_TRUE(close(own.vEigVal, ownPlain.vEigVal, tol)) << c.name << nPC;
            EXPECT_TRUE(close(own.xSampleResiduals, ownPlain.xSampleResiduals, tol)) << c.name << nPC;
            EXPECT_TRUE(pcatest::columnsCloseUpToSign(own.xScores, ownPlain.xScores, c.elementTol)) << c.name << nPC;
            EXPECT_TRUE(arma::approx_equal(cv.xLoadings, arma::mat(own.xLoadings.t()), "absdiff", 0.0))
                << c.name << nPC;
            EXPECT_TRUE(arma::approx_equal(cv.xScores, own.xScores, "absdiff", 0.0)) << c.name << nPC;
        }
        VLT::PCR1::PCR1_Model cv, plain;
        ASSERT_EQ(runPcr(c, true, 5, cv), VLT::Success) << c.name;
        ASSERT_EQ(runPcr(c, false, 5, plain), VLT::Success) << c.name;
        const double tol = 1e-9;
        EXPECT_TRUE(close(cv.RMSE_Calibration, plain.RMSE_Calibration, tol)) << c.name;
        EXPECT_TRUE(close(cv.YPredicted, plain.YPredicted, tol)) << c.name;
        EXPECT_TRUE(close(cv.regcoef_original_all, plain.regcoef_original_all, c.elementTol)) << c.name;
        EXPECT_TRUE(close(cv.xSampleResiduals, plain.xSampleResiduals, tol)) << c.name;
        VLT::PCR1::PCR1_NoCV own;
        ASSERT_EQ(VLT::PCR1::pcr(c.X, arma::mat(c.y), c.weights, arma::rowvec{2.0}, own, 5, CP::Center_Mean, c.scale,
                                 VLT::PCR1::PCR_SVD),
                  VLT::Success);
        EXPECT_TRUE(arma::approx_equal(cv.regcoef_original_all, own.regcoef_original_all, "absdiff", 0.0)) << c.name;
    }
}

// On the iterated path a pause holds the run at its next check point, from
// the start (building the cross-products) or after a fold; a stop given
// there ends it with nothing more done and no record, and a pause lifted
// again leaves the numbers as they were.
TEST(PCAKernelFolds, PauseAndStopOnTheIteratedPath)
{
    const Case c = iteratedCases()[0];
    const unsigned short saved = gOpenMP_core_num.load();
    gOpenMP_core_num = 1;
    for (int family = 0; family < 2; ++family) {
        VLT::PCA::PCA_Model quietPca, pca;
        VLT::PCR1::PCR1_Model quietPcr, pcr;
        auto run = [&](VLT_VeltraneDLL_Control_Data& control, PauseAtMessage* messages, bool quiet) {
            ProgressCallback cb = messages ? &PauseAtMessage::callback : nullptr;
            if (family == 0)
                return VLT::PCA::pca(c.X, c.weights, VLT::PCA::PCA_SVD, 3, quiet ? quietPca : pca, VLT::CV_Custom, 0,
                                     1, c.folds, CP::Center_Mean, c.scale, true, control, cb, messages);
            return VLT::PCR1::pcr(c.X, arma::mat(c.y), c.weights, arma::rowvec{2.0}, quiet ? quietPcr : pcr, 3,
                                  VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, c.folds, CP::Center_Mean, c.scale,
                                  VLT::PCR1::PCR_SVD, control, cb, messages);
        };
        VLT_VeltraneDLL_Control_Data quiet;
        ASSERT_EQ(run(quiet, nullptr, true), VLT::Success);
        for (int pauseAt : {0, 1}) {
            for (bool resume : {false, true}) {
                VLT_VeltraneDLL_Control_Data control;
                PauseAtMessage messages;
                messages.control = &control;
                messages.pauseAt = pauseAt;
                control.pause = pauseAt == 0;
                const HeldRun h = stopWhenHeld(control, [&] { return run(control, &messages, false); }, resume);
                const std::string what = std::string(family == 0 ? "PCA" : "PCR") + " paused at message "
                                       + std::to_string(pauseAt) + (resume ? ", resumed" : ", stopped");
                EXPECT_TRUE(h.held) << what;
                if (resume) {
                    ASSERT_EQ(h.result, VLT::Success) << what;
                    if (family == 0) {
                        EXPECT_TRUE(arma::approx_equal(pca.xScoresValidation, quietPca.xScoresValidation, "absdiff",
                                                       0.0)) << what;
                        EXPECT_TRUE(arma::approx_equal(pca.xScores, quietPca.xScores, "absdiff", 0.0)) << what;
                    } else {
                        EXPECT_TRUE(arma::approx_equal(pcr.RMSE_Validation, quietPcr.RMSE_Validation, "absdiff",
                                                       0.0)) << what;
                    }
                    continue;
                }
                EXPECT_EQ(h.result, VLT::Stopped) << what;
                EXPECT_FALSE(h.passedAfterStop) << what;
                EXPECT_TRUE(h.stopSeen) << what;
                // No fold after the pause: after the first fold's message only
                // the record that the run is paused, sent as that fold ends,
                // and again by the check point that holds it.
                EXPECT_EQ(messages.count.load(), pauseAt == 0 ? 0 : 3) << what;
                EXPECT_TRUE(family == 0 ? pca.xScores.is_empty() && pca.MaxPC == 0
                                        : pcr.xScores.is_empty() && pcr.MaxPC == 0) << what;
            }
        }
    }
    gOpenMP_core_num = saved;
}

namespace {

// Orthogonal columns of equal length (Sylvester's construction), scaled in
// pairs: the total cross-product has repeated eigenvalues, which every
// fold keeps one of.
arma::mat pairedSpread()
{
    arma::mat H = arma::ones(1, 1);
    while (H.n_rows < 64)
        H = arma::join_cols(arma::join_rows(H, H), arma::join_rows(H, -H));
    arma::mat X = H.cols(1, 10);
    X.each_row() %= arma::rowvec{3.0, 3.0, 2.0, 2.0, 1.5, 1.2, 1.0, 0.8, 0.6, 0.5};
    return X;
}

// Columns repeated: zero eigenvalues that no fold's model may take.
arma::mat repeatedColumns()
{
    arma::mat X = structured(80, 10, 21);
    return arma::join_rows(X, X.cols(0, 2));
}

} // namespace

// Leave-one-out of unscaled data from the rank-one change of one
// eigendecomposition, against every fold decomposed: PCA's and PCR's tables
// to 1e-9, on the leave-one-out cases and on a spectrum with repeated and
// with zero eigenvalues (scaled cases take the other paths and agree too).
TEST(PCAKernelFolds, LeaveOneOutAgreesWithFoldByFoldDecomposition)
{
    std::vector<LooCase> all = looCases();
    all.push_back(looCase("repeated eigenvalues", pairedSpread(), CP::Scale_None, false));
    all.push_back(looCase("repeated eigenvalues, no centring", pairedSpread(), CP::Scale_None, true,
                          CP::Center_None));
    all.push_back(looCase("zero eigenvalues", repeatedColumns(), CP::Scale_None, true));
    for (const LooCase& lc : all) {
        const Case& c = lc.c;
        for (int nPC : {3, 6}) {
            VLT::PCA::PCA_Model m[2];
            VLT::PCR1::PCR1_Model r[2];
            for (int engine = 0; engine < 2; ++engine) {
                EngineSwitch s(engine == 1);
                VLT_VeltraneDLL_Control_Data control;
                ASSERT_EQ(VLT::PCA::pca(c.X, c.weights, VLT::PCA::PCA_SVD, nPC, m[engine], VLT::CV_LeaveOneOut, 0,
                                        1, c.folds, lc.centre, c.scale, true, control, nullptr, nullptr),
                          VLT::Success)
                    << c.name;
                ASSERT_EQ(VLT::PCR1::pcr(c.X, arma::mat(c.y), c.weights, arma::rowvec{2.0}, r[engine], nPC,
                                         VLT::CV_LeaveOneOut, VLT::CV_Y_Original, 0, 1, c.folds, lc.centre, c.scale,
                                         VLT::PCR1::PCR_SVD, control, nullptr, nullptr),
                          VLT::Success)
                    << c.name;
            }
            const std::string what = c.name + ", " + std::to_string(nPC) + " components";
            const VLT::PCA::PCA_Model &fast = m[1], &plain = m[0];
            const double tol = 1e-9;
            EXPECT_TRUE(close(fast.explained_X_TotalVarianceValidation, plain.explained_X_TotalVarianceValidation, tol))
                << what;
            EXPECT_TRUE(close(fast.xVariableResidualsValidation, plain.xVariableResidualsValidation, tol)) << what;
            EXPECT_TRUE(close(fast.xSampleResidualsValidation, plain.xSampleResidualsValidation, tol)) << what;
            EXPECT_TRUE(close(fast.HotellingT2Validation, plain.HotellingT2Validation, c.elementTol)) << what;
            EXPECT_TRUE(close(fast.xSampleLeverageValidation, plain.xSampleLeverageValidation, c.elementTol)) << what;
            EXPECT_TRUE(scoresClose(fast.xScoresValidation, plain.xScoresValidation, c.folds, c.elementTol)) << what;
            EXPECT_TRUE(close(r[1].RMSE_Validation, r[0].RMSE_Validation, tol)) << what;
            EXPECT_TRUE(close(r[1].YPredictedValidation, r[0].YPredictedValidation, tol)) << what;
            EXPECT_TRUE(close(r[1].Q2Y, r[0].Q2Y, tol)) << what;
            EXPECT_TRUE(close(r[1].xSampleResidualsValidation, r[0].xSampleResidualsValidation, tol)) << what;
            EXPECT_TRUE(close(r[1].HotellingT2Validation, r[0].HotellingT2Validation, c.elementTol)) << what;
        }
    }
}

// Leave-one-out folds whose labels do not follow the samples' order (a
// custom index, shuffled): fold k is the sample with the k-th smallest label,
// and each sample's tables must come from the model without it.
TEST(PCAKernelFolds, LeaveOneOutWithShuffledLabelsAgreesWithFoldByFoldDecomposition)
{
    const std::vector<LooCase> all = looCases();
    for (const LooCase* lc : {&all[0], &all[4], &all[9]}) {
        Case c = lc->c;
        arma::arma_rng::set_seed(41);
        c.folds = arma::shuffle(c.folds);
        VLT::PCA::PCA_Model m[2];
        VLT::PCR1::PCR1_Model r[2];
        for (int engine = 0; engine < 2; ++engine) {
            EngineSwitch s(engine == 1);
            VLT_VeltraneDLL_Control_Data control;
            ASSERT_EQ(VLT::PCA::pca(c.X, c.weights, VLT::PCA::PCA_SVD, 3, m[engine], VLT::CV_Custom, 0, 1, c.folds,
                                    lc->centre, c.scale, true, control, nullptr, nullptr),
                      VLT::Success)
                << c.name;
            ASSERT_EQ(VLT::PCR1::pcr(c.X, arma::mat(c.y), c.weights, arma::rowvec{2.0}, r[engine], 3, VLT::CV_Custom,
                                     VLT::CV_Y_Original, 0, 1, c.folds, lc->centre, c.scale, VLT::PCR1::PCR_SVD,
                                     control, nullptr, nullptr),
                      VLT::Success)
                << c.name;
        }
        const double tol = 1e-9;
        EXPECT_TRUE(close(m[1].xSampleResidualsValidation, m[0].xSampleResidualsValidation, tol)) << c.name;
        EXPECT_TRUE(close(m[1].HotellingT2Validation, m[0].HotellingT2Validation, c.elementTol)) << c.name;
        EXPECT_TRUE(close(r[1].YPredictedValidation, r[0].YPredictedValidation, tol)) << c.name;
        EXPECT_TRUE(close(r[1].xSampleResidualsValidation, r[0].xSampleResidualsValidation, tol)) << c.name;
    }
}

// The leave-one-out path gives the same numbers on one thread and on eight.
TEST(PCAKernelFolds, LeaveOneOutDoesNotDependOnThreads)
{
    const std::vector<LooCase> all = looCases();
    for (const LooCase* lc : {&all[0], &all[4]}) {
        const Case& c = lc->c;
        VLT::PCA::PCA_Model m[2];
        VLT::PCR1::PCR1_Model r[2];
        for (int t = 0; t < 2; ++t) {
            const unsigned short saved = gOpenMP_core_num.load();
            gOpenMP_core_num = t == 0 ? 1 : 8;
            VLT_VeltraneDLL_Control_Data control;
            ASSERT_EQ(VLT::PCA::pca(c.X, c.weights, VLT::PCA::PCA_SVD, 4, m[t], VLT::CV_LeaveOneOut, 0, 1, c.folds,
                                    lc->centre, c.scale, true, control, nullptr, nullptr),
                      VLT::Success);
            ASSERT_EQ(VLT::PCR1::pcr(c.X, arma::mat(c.y), c.weights, arma::rowvec{2.0}, r[t], 4, VLT::CV_LeaveOneOut,
                                     VLT::CV_Y_Original, 0, 1, c.folds, lc->centre, c.scale, VLT::PCR1::PCR_SVD,
                                     control, nullptr, nullptr),
                      VLT::Success);
            gOpenMP_core_num = saved;
        }
        for (const auto& pair :
             {std::make_pair(&m[0].xScoresValidation, &m[1].xScoresValidation),
              std::make_pair(&m[0].xVariableResidualsValidation, &m[1].xVariableResidualsValidation),
              std::make_pair(&m[0].xSampleResidualsValidation, &m[1].xSampleResidualsValidation),
              std::make_pair(&r[0].YPredictedValidation.slice(3), &r[1].YPredictedValidation.slice(3))})
            EXPECT_TRUE(arma::approx_equal(*pair.first, *pair.second, "absdiff", 0.0)) << c.name;
    }
}

namespace {

// Spectra-like data: fifteen components whose variances fall from 1 to 1e-7
// of the first, over a noise floor below 1e-12 of the total, about a common
// offset. Tall (215 x 100) or wide (80 x 400).
Case illConditioned(arma::uword n, arma::uword p, arma::uword seed)
{
    arma::arma_rng::set_seed(seed);
    arma::mat U, V, R;
    arma::qr_econ(U, R, arma::randn(n, 15));
    arma::qr_econ(V, R, arma::randn(p, 15));
    const arma::vec strength = arma::sqrt(arma::logspace<arma::vec>(0.0, -7.0, 15));
    arma::mat X = U * arma::diagmat(strength) * V.t() + 3e-8 * arma::randn(n, p) + 2.0;
    Case c = makeCase("ill-conditioned", X, CP::Scale_None, eachAlone(n), false);
    c.y = U * arma::randn(15);
    c.y += 0.01 * arma::stddev(c.y) * arma::randn(n);
    return c;
}

// Leave-one-out predictions of PCR with 1 .. A components from an SVD of each
// fold's centred rows, and the folds' PCA residuals of the left-out samples
// (mean square over the variables, 0 .. A components). applied(i, a): the
// rounding of a prediction made as x_i b + b0 with the fold's coefficients b
// in the units of X, eps sum_j |x_ij b_j|.
void foldByFoldSvd(const Case& c, arma::uword A, arma::mat& pred, arma::mat& residuals, arma::mat& applied)
{
    const arma::uword n = c.X.n_rows, p = c.X.n_cols;
    pred.set_size(n, A);
    residuals.set_size(n, A + 1);
    applied.set_size(n, A);
    for (arma::uword i = 0; i < n; ++i) {
        arma::uvec train(n - 1);
        for (arma::uword l = 0, k = 0; l < n; ++l)
            if (l != i)
                train(k++) = l;
        arma::mat Xt = c.X.rows(train);
        const arma::vec yt = c.y.elem(train);
        const arma::rowvec mu = arma::mean(Xt, 0);
        const double ym = arma::mean(yt);
        Xt.each_row() -= mu;
        arma::mat Ut, Vt;
        arma::vec s;
        ASSERT_TRUE(arma::svd_econ(Ut, s, Vt, Xt, "both", "std"));
        arma::rowvec e = c.X.row(i) - mu;
        double fitted = ym;
        arma::vec b(p, arma::fill::zeros);
        residuals(i, 0) = arma::dot(e, e) / static_cast<double>(p);
        for (arma::uword a = 0; a < A; ++a) {
            const arma::vec t = Ut.col(a) * s(a);
            const double score = arma::dot(e, Vt.col(a));
            const double q = arma::dot(t, yt - ym) / (s(a) * s(a));
            fitted += q * score;
            pred(i, a) = fitted;
            b += q * Vt.col(a);
            applied(i, a) = 2.220446049250313e-16 * arma::dot(arma::abs(c.X.row(i)), arma::abs(b));
            e -= score * Vt.col(a).t();
            residuals(i, a + 1) = arma::dot(e, e) / static_cast<double>(p);
        }
    }
}

} // namespace

// Leave-one-out of data whose components span seven decades, against an SVD
// of every fold: the fast path keeps the weak directions of the total's
// basis, which a fold's leading eigenvectors take about sqrt(weak / leading)
// of, and agrees as the fold-by-fold path does.
TEST(PCAKernelFolds, LeaveOneOutOfSpectraSpanningSevenDecadesAgreesWithEachFoldsSvd)
{
    const arma::uword A = 15;
    for (const Case& c : {illConditioned(215, 100, 51), illConditioned(80, 400, 52)}) {
        arma::mat pred, residuals, applied;
        foldByFoldSvd(c, A, pred, residuals, applied);
        arma::mat Xc = c.X;
        Xc.each_row() -= arma::mean(Xc, 0);
        const arma::vec sv = arma::svd(Xc);
        const double offset = arma::max(arma::abs(arma::mean(c.X, 0)) / arma::stddev(c.X, 0, 0));
        const std::string what = c.X.n_rows > c.X.n_cols ? "tall" : "wide";
        for (bool engine : {true, false}) {
            EngineSwitch s(engine);
            VLT_VeltraneDLL_Control_Data control;
            VLT::PCR1::PCR1_Model r;
            VLT::PCA::PCA_Model m;
            ASSERT_EQ(VLT::PCR1::pcr(c.X, arma::mat(c.y), c.weights, arma::rowvec{1.0}, r, A, VLT::CV_LeaveOneOut,
                                     VLT::CV_Y_Original, 0, 1, c.folds, CP::Center_Mean, CP::Scale_None,
                                     VLT::PCR1::PCR_SVD, control, nullptr, nullptr),
                      VLT::Success);
            ASSERT_EQ(VLT::PCA::pca(c.X, c.weights, VLT::PCA::PCA_SVD, A, m, VLT::CV_LeaveOneOut, 0, 1, c.folds,
                                    CP::Center_Mean, CP::Scale_None, true, control, nullptr, nullptr),
                      VLT::Success);
            for (arma::uword a = 0; a < A; ++a) {
                // From the cross-products the a-th component is resolved to
                // eps times the condition lambda_1 / lambda_a, four times that
                // for the fold's down-date and the sums that follow; the
                // centring keeps eps mean / spread of each value (200 times
                // that, as the fold-engine cases allow). Predictions made
                // from coefficients in the units of X add their rounding.
                // The fold-by-fold path solves for all A y loadings together:
                // each carries the rounding of the weakest component.
                const double eps = 2.220446049250313e-16;
                const arma::uword weakest = engine ? a : A - 1;
                const double kappa = sv(0) * sv(0) / (sv(weakest) * sv(weakest));
                const double tol = 4.0 * eps * kappa + 200.0 * eps * offset;
                const double predTol = tol + 4.0 * arma::max(applied.col(a)) / arma::abs(pred.col(a)).max();
                const std::string at = what + (engine ? ", engine, " : ", fold by fold, ") + std::to_string(a + 1)
                                     + " components";
                EXPECT_TRUE(close(arma::mat(r.YPredictedValidation.slice(a)), arma::mat(pred.col(a)), predTol)) << at;
                const double rmse = std::sqrt(arma::mean(arma::square(pred.col(a) - c.y)));
                EXPECT_NEAR(r.RMSE_Validation(a), rmse, predTol * arma::abs(pred.col(a)).max()) << at;
                // A residual carries that error of the sample's whole square.
                const double whole = arma::max(residuals.col(0)) / arma::max(residuals.col(a + 1));
                EXPECT_TRUE(close(arma::mat(m.xSampleResidualsValidation.col(a + 1)),
                                  arma::mat(residuals.col(a + 1)), tol * whole))
                    << at;
            }
        }
    }
}

// Noise has no gap in its spectrum, so the iteration on all samples hands
// over and every fold, with the model of all samples, takes the exact
// solver on its covariance (through a band at this size): PCA's and PCR's
// tables agree with every fold decomposed, the same on one thread and on
// eight, and the model of all samples is the fit on its own.
TEST(PCAKernelFolds, FoldsOfNoiseTakeTheExactSolverAndAgreeWithFoldByFoldDecomposition)
{
    arma::arma_rng::set_seed(41);
    const Case c = makeCase("noise", arma::randn(800, 560), CP::Scale_None, interleaved(800, 5), true);
    const int nPC = 5;
    VLT::PCA::PCA_Model fast[2], plain;
    VLT::PCR1::PCR1_Model fastr[2], plainr;
    for (int t = 0; t < 2; ++t) {
        const unsigned short saved = gOpenMP_core_num.load();
        gOpenMP_core_num = t == 0 ? 1 : 8;
        ASSERT_EQ(runPca(c, true, nPC, fast[t]), VLT::Success);
        ASSERT_EQ(runPcr(c, true, nPC, fastr[t]), VLT::Success);
        gOpenMP_core_num = saved;
    }
    ASSERT_EQ(runPca(c, false, nPC, plain), VLT::Success);
    ASSERT_EQ(runPcr(c, false, nPC, plainr), VLT::Success);
    // Both paths solve each fold's covariance with a backward error of about
    // p eps lambda_1; that turns the span of the kept components by as much
    // over the gap after the last one, and the tables are sums of squares in
    // that span. Eight times that for the two paths and the down-date of the
    // covariance from the total.
    double condition = 0.0;
    for (unsigned int k = 0; k < 5; ++k) {
        arma::mat Xk = c.X.rows(arma::find(c.folds != k));
        Xk.each_row() -= arma::mean(Xk, 0);
        Xk.each_row() %= c.weights;
        const arma::vec l = arma::sort(arma::eig_sym(Xk.t() * Xk), "descend");
        condition = std::max(condition, l(0) / (l(nPC - 1) - l(nPC)));
    }
    const double tol = 8.0 * static_cast<double>(c.X.n_cols) * 2.220446049250313e-16 * condition;
    const VLT::PCA::PCA_Model& m = fast[1];
    EXPECT_TRUE(close(m.explained_X_TotalVarianceValidation, plain.explained_X_TotalVarianceValidation, tol));
    EXPECT_TRUE(close(m.xVariableResidualsValidation, plain.xVariableResidualsValidation, tol));
    EXPECT_TRUE(close(m.xSampleResidualsValidation, plain.xSampleResidualsValidation, tol));
    EXPECT_TRUE(close(m.HotellingT2Validation, plain.HotellingT2Validation, c.elementTol));
    EXPECT_TRUE(scoresClose(m.xScoresValidation, plain.xScoresValidation, c.folds, tol));
    EXPECT_TRUE(close(m.vEigVal, plain.vEigVal, tol));
    EXPECT_TRUE(close(m.xSampleResiduals, plain.xSampleResiduals, tol));
    EXPECT_TRUE(close(fastr[1].RMSE_Validation, plainr.RMSE_Validation, tol));
    EXPECT_TRUE(close(fastr[1].YPredictedValidation, plainr.YPredictedValidation, tol));
    EXPECT_TRUE(close(fastr[1].RMSE_Calibration, plainr.RMSE_Calibration, tol));
    for (const auto& pair : {std::make_pair(&fast[0].xScoresValidation, &fast[1].xScoresValidation),
                             std::make_pair(&fast[0].xVariableResidualsValidation, &fast[1].xVariableResidualsValidation),
                             std::make_pair(&fast[0].xLoadings, &fast[1].xLoadings),
                             std::make_pair(&fastr[0].YPredictedValidation.slice(4), &fastr[1].YPredictedValidation.slice(4))})
        EXPECT_TRUE(arma::approx_equal(*pair.first, *pair.second, "absdiff", 0.0));
    VLT::PCA::PCA_Model_NoCV own;
    ASSERT_EQ(VLT::PCA::pca(c.X, c.weights, VLT::PCA::PCA_SVD, nPC, own, CP::Center_Mean, c.scale, true), VLT::Success);
    EXPECT_TRUE(arma::approx_equal(m.xLoadings, arma::mat(own.xLoadings.t()), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(m.xScores, own.xScores, "absdiff", 0.0));
}

// Noise of a size where each fold's leading pairs come from the iteration on
// its shifted inverse: the residuals of the left-out samples are those of
// each fold's own covariance decomposed outright, for every number of
// components, on one thread and on eight alike; PCR's predictions are those
// of the fold-by-fold path.
TEST(PCAKernelFolds, FoldsOfNoiseAgreeWithEachFoldsCovarianceDecomposed)
{
    const arma::uword n = 2000, p = 400, K = 10;
    const int nPC = 10;
    arma::arma_rng::set_seed(47);
    const Case c = makeCase("noise", arma::randn(n, p), CP::Scale_None, interleaved(n, K), false);
    VLT::PCA::PCA_Model fast[2];
    VLT::PCR1::PCR1_Model fastr, plainr;
    for (int t = 0; t < 2; ++t) {
        const unsigned short saved = gOpenMP_core_num.load();
        gOpenMP_core_num = t == 0 ? 1 : 8;
        ASSERT_EQ(runPca(c, true, nPC, fast[t]), VLT::Success);
        if (t == 1) {
            ASSERT_EQ(runPcr(c, true, nPC, fastr), VLT::Success);
        }
        gOpenMP_core_num = saved;
    }
    ASSERT_EQ(runPcr(c, false, nPC, plainr), VLT::Success);
    // Each fold's PRESS for 0..nPC components from its covariance's full
    // eigen-decomposition, and the spectrum's worst ratio of the largest
    // value to the gap after a kept one.
    arma::vec press(nPC + 1, arma::fill::zeros);
    double condition = 0.0;
    for (unsigned int k = 0; k < K; ++k) {
        arma::mat Xk = c.X.rows(arma::find(c.folds != k)), Xo = c.X.rows(arma::find(c.folds == k));
        const arma::rowvec centre = arma::mean(Xk, 0);
        Xk.each_row() -= centre;
        Xo.each_row() -= centre;
        arma::vec l;
        arma::mat E;
        arma::eig_sym(l, E, Xk.t() * Xk);
        l = arma::flipud(l);
        E = arma::fliplr(E);
        for (int a = 0; a <= nPC; ++a) {
            const arma::mat R = a == 0 ? Xo : arma::mat(Xo - Xo * E.cols(0, a - 1) * E.cols(0, a - 1).t());
            press(a) += arma::accu(arma::square(R));
            if (a > 0)
                condition = std::max(condition, l(0) / (l(a - 1) - l(a)));
        }
    }
    // Both decompositions hold the fold's covariance to a backward error of
    // about p eps lambda_1, which turns a kept span by as much over the gap
    // after it; PRESS is a sum of squares of the residual in that span. Eight
    // times that for the two solvers and the down-date from the total.
    const double tol = 8.0 * static_cast<double>(p) * 2.220446049250313e-16 * condition;
    const arma::vec expected = press / static_cast<double>(n * p);
    for (int t = 0; t < 2; ++t) {
        const arma::vec got = arma::vectorise(fast[t].xTotalResidualsValidation);
        ASSERT_EQ(got.n_elem, expected.n_elem);
        EXPECT_LE(arma::abs(got - expected).max() / expected.max(), tol) << t;
    }
    EXPECT_TRUE(arma::approx_equal(fast[0].xScoresValidation, fast[1].xScoresValidation, "absdiff", 0.0));
    EXPECT_TRUE(close(fastr.RMSE_Validation, plainr.RMSE_Validation, tol));
    EXPECT_TRUE(close(fastr.YPredictedValidation, plainr.YPredictedValidation, tol));
}

// Where every fold takes the exact solver (noise, no gap) the folds' solves
// and the one of all samples hold check points through their work: a pause
// asked at any share of a run's check points is held, the run lifted goes
// on to the numbers of a quiet run, and a stop there ends it. The solver's
// points made dense so that most of the shares fall inside the solves; on
// one thread and on four.
TEST(PCAKernelFolds, PauseAndStopInsideTheExactSolver)
{
    arma::arma_rng::set_seed(41);
    const Case c = makeCase("noise", arma::randn(800, 560), CP::Scale_None, interleaved(800, 5), true);
    const double savedWork = VLT::detail::gBandCheckWork.load();
    const unsigned short saved = gOpenMP_core_num.load();
    for (const unsigned short threads : {1, 4}) {
        gOpenMP_core_num = threads;
        SCOPED_TRACE(threads);
        VLT_VeltraneDLL_Control_Data quiet;
        VLT::PCA::PCA_Model plainPca;
        VLT::PCR1::PCR1_Model plainPcr;
        // The run's check points outside the solver, then with it.
        VLT::detail::gBandCheckWork = 1e300;
        unsigned long long before = VLT::gCheckPoints.passed.load();
        ASSERT_EQ(VLT::PCA::pca(c.X, c.weights, VLT::PCA::PCA_SVD, 5, plainPca, VLT::CV_Custom, 0, 1, c.folds,
                                CP::Center_Mean, c.scale, true, quiet, nullptr, nullptr),
                  VLT::Success);
        const unsigned long long outside = VLT::gCheckPoints.passed.load() - before;
        VLT::detail::gBandCheckWork = 1 << 19;
        before = VLT::gCheckPoints.passed.load();
        ASSERT_EQ(VLT::PCA::pca(c.X, c.weights, VLT::PCA::PCA_SVD, 5, plainPca, VLT::CV_Custom, 0, 1, c.folds,
                                CP::Center_Mean, c.scale, true, quiet, nullptr, nullptr),
                  VLT::Success);
        const unsigned long long all = VLT::gCheckPoints.passed.load() - before;
        // Shares from a quarter on fall inside the solves.
        EXPECT_GT(all, 4 * outside) << outside << " of " << all;
        ASSERT_EQ(VLT::PCR1::pcr(c.X, arma::mat(c.y), c.weights, arma::rowvec{2.0}, plainPcr, 5, VLT::CV_Custom,
                                 VLT::CV_Y_Original, 0, 1, c.folds, CP::Center_Mean, c.scale, VLT::PCR1::PCR_SVD,
                                 quiet, nullptr, nullptr),
                  VLT::Success);
        expectHeldAtShares(pauseAndStopAtShares([&](const VLT_VeltraneDLL_Control_Data& control) {
            VLT::PCA::PCA_Model m;
            const VLT::Result r = VLT::PCA::pca(c.X, c.weights, VLT::PCA::PCA_SVD, 5, m, VLT::CV_Custom, 0, 1, c.folds,
                                                CP::Center_Mean, c.scale, true, control, nullptr, nullptr);
            if (r == VLT::Success) {
                EXPECT_TRUE(arma::approx_equal(m.xScoresValidation, plainPca.xScoresValidation, "absdiff", 0.0));
                EXPECT_TRUE(arma::approx_equal(m.xScores, plainPca.xScores, "absdiff", 0.0));
            }
            return r;
        }));
        expectHeldAtShares(pauseAndStopAtShares([&](const VLT_VeltraneDLL_Control_Data& control) {
            VLT::PCR1::PCR1_Model m;
            const VLT::Result r = VLT::PCR1::pcr(c.X, arma::mat(c.y), c.weights, arma::rowvec{2.0}, m, 5,
                                                 VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, c.folds, CP::Center_Mean,
                                                 c.scale, VLT::PCR1::PCR_SVD, control, nullptr, nullptr);
            if (r == VLT::Success) {
                EXPECT_TRUE(arma::approx_equal(m.YPredictedValidation.slice(4), plainPcr.YPredictedValidation.slice(4),
                                               "absdiff", 0.0));
            }
            return r;
        }));
    }
    gOpenMP_core_num = saved;
    VLT::detail::gBandCheckWork = savedWork;
}

// A stop raised at any check point of a run through the exact solver, its
// set-up and the projection of the left-out rows ends the run as stopped: no
// check point passes after the one that raised it. One thread, so that the
// count of check points is the run's own.
TEST(PCAKernelFolds, StopAtEveryCheckPointEndsTheRunThere)
{
    arma::arma_rng::set_seed(43);
    const Case c = makeCase("noise", arma::randn(600, 520), CP::Scale_None, interleaved(600, 4), false);
    const double savedWork = VLT::detail::gBandCheckWork.load();
    const unsigned short saved = gOpenMP_core_num.load();
    gOpenMP_core_num = 1;
    // Few check points inside the solver's pieces, all of those around them.
    VLT::detail::gBandCheckWork = 1e300;
    const std::function<VLT::Result(const VLT_VeltraneDLL_Control_Data&)> runs[] = {
        [&](const VLT_VeltraneDLL_Control_Data& control) {
            VLT::PCA::PCA_Model m;
            return VLT::PCA::pca(c.X, c.weights, VLT::PCA::PCA_SVD, 4, m, VLT::CV_Custom, 0, 1, c.folds,
                                 CP::Center_Mean, c.scale, true, control, nullptr, nullptr);
        },
        [&](const VLT_VeltraneDLL_Control_Data& control) {
            VLT::PCR1::PCR1_Model m;
            return VLT::PCR1::pcr(c.X, arma::mat(c.y), c.weights, arma::rowvec{1.0}, m, 4, VLT::CV_Custom,
                                  VLT::CV_Y_Original, 0, 1, c.folds, CP::Center_Mean, c.scale, VLT::PCR1::PCR_SVD,
                                  control, nullptr, nullptr);
        }};
    for (const auto& run : runs) {
        VLT_VeltraneDLL_Control_Data quiet;
        unsigned long long before = VLT::gCheckPoints.passed.load();
        ASSERT_EQ(run(quiet), VLT::Success);
        const unsigned long long total = VLT::gCheckPoints.passed.load() - before;
        ASSERT_GT(total, 20u);
        for (unsigned long long at = 0; at < total; ++at) {
            SCOPED_TRACE(at);
            VLT_VeltraneDLL_Control_Data control;
            before = VLT::gCheckPoints.passed.load();
            VLT::Result r;
            {
                const RaiseAt raise(control.stop, at);
                r = run(control);
            }
            EXPECT_EQ(r, VLT::Stopped);
            // The flag went up as a check point passed; every later one saw
            // it.
            EXPECT_EQ(VLT::gCheckPoints.passed.load() - before, std::max<unsigned long long>(at, 1));
        }
    }
    VLT::detail::gBandCheckWork = savedWork;
    gOpenMP_core_num = saved;
}
