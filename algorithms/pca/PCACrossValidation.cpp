#include "pca/PCACrossValidation.h"

#include "core/BlasThreads.h"
#include "core/ExplainedShare.h"
#include "core/ProgressPulse.h"
#include "core/StepRecord.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "pca/PCADiagnostics.h"
#include "pca/PCAFit.h"
#include "pca/PCAKernelFolds.h"
#include "pca/PCALeaveOneOut.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <vector>

namespace VLT {
namespace PCA {

namespace {

// What every fold writes: the rows of its own samples, and (as its share of
// the per-variable sums) one slot of the current batch.
struct SharedTables
{
    arma::mat scores, t2, leverage;   // n x A
    arma::field<arma::mat> xRes;      // A + 1 of n x p, only while residual matrices are kept
    arma::mat xSample;                // n x (A + 1)  mean squares
};

// Rows of a fold projected at a time: a fold's working copies stay a few
// megabytes, whatever its size, as every fold in flight holds its own.
arma::uword projectionRows(arma::uword p)
{
    return std::max<arma::uword>(64, (arma::uword(1) << 18) / std::max<arma::uword>(p, 1) / 16 * 16);
}

// Projects the samples of one fold onto the model of its training samples,
// by blocks of rows; gives back their scores.
arma::mat projectFold(const arma::mat& X, const arma::rowvec& xWeights, const arma::uvec& test, arma::uword nt,
                       const detail::Decomposition& fm, CDataPretreat::CenterMethod center, bool keepX,
                       SharedTables& s, arma::mat& xVarShare, const CheckPoint& check)
{
    const arma::uword A = fm.P.n_cols, n = X.n_rows, p = X.n_cols, m = test.n_elem, rows = projectionRows(p);
    arma::mat O(m, A), variable(A + 1, p, arma::fill::zeros);
    for (arma::uword r0 = 0; r0 < m; r0 += rows) {
        const arma::uword r1 = std::min(m, r0 + rows);
        const arma::uvec block = test.subvec(r0, r1 - 1);
        arma::mat U, Ob;
        if (!detail::pretreatedScores(X, &block, xWeights, fm.xCent, fm.xScale, fm.P, U, Ob, check))
            return arma::mat();
        detail::ResidualSums sums;
        detail::residualSums(U, Ob, fm.P, A + 1, keepX, sums, check);
        if (keepX)
            for (arma::uword i = 0; i <= A; ++i)
                s.xRes(i).rows(block) = sums.kept(i);
        variable += sums.variable;
        s.xSample.rows(block) = sums.sample / static_cast<double>(p);
        O.rows(r0, r1 - 1) = Ob;
    }
    s.scores.rows(test) = O;
    const detail::HotellingT2Leverage h = detail::hotellingT2(O, fm.s, A, detail::hotellingFactors(nt, p, center));
    s.t2.rows(test) = h.t2;
    s.leverage.rows(test) = h.leverage;
    // Divided by all samples, so that the folds' shares add up to the mean.
    xVarShare = variable / static_cast<double>(n);
    return O;
}

void copyCalibration(PCA_Model_NoCV& f, PCA_Model& m)
{
    m.xCent = std::move(f.xCent);
    m.xScale = std::move(f.xScale);
    m.xWeights = std::move(f.xWeights);
    m.xLoadings = f.xLoadings.t();
    m.xScores = std::move(f.xScores);
    m.HotellingT2 = std::move(f.HotellingT2);
    m.HotellingT2Limits = std::move(f.HotellingT2Limits);
    m.HotellingT2Ellipse = std::move(f.HotellingT2Ellipse);
    m.SampleLeverage = std::move(f.SampleLeverage);
    m.vEigVal = std::move(f.vEigVal);
    m.xResiduals = std::move(f.xResiduals);
    m.xTotalResiduals = std::move(f.xTotalResiduals);
    m.xVariableResiduals = std::move(f.xVariableResiduals);
    m.xSampleResiduals = std::move(f.xSampleResiduals);
    m.xDModX = std::move(f.xDModX);
    m.xSample_Q_Residuals = std::move(f.xSample_Q_Residuals);
    m.explained_X_TotalVariance = std::move(f.explained_X_TotalVariance);
    m.explained_X_VariableVariance = std::move(f.explained_X_VariableVariance);
    m.explained_X_SampleVariance = std::move(f.explained_X_SampleVariance);
    m.NipalsUnconverged = std::move(f.NipalsUnconverged);
}

} // namespace

namespace detail {

Result crossValidate(const arma::mat& X, const arma::rowvec& xWeights, PCA_Algorithm algorithm,
                     const Folds& folds, arma::uword A, PCA_Model& m,
                     CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, bool bTEqualXP,
                     const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                     const char* titleKey, const FoldHook& hook)
{
    const arma::uword n = X.n_rows, p = X.n_cols, K = folds.size();
    const bool keepX = gCalculate_x_residual.load();
    SharedTables s;
    s.scores.zeros(n, A);
    s.t2.zeros(n, A);
    s.leverage.zeros(n, A);
    if (keepX) {
        s.xRes.set_size(A + 1);
        for (arma::uword i = 0; i <= A; ++i)
            s.xRes(i).zeros(n, p);
    }
    s.xSample.zeros(n, A + 1);
    arma::mat xVar(A + 1, p, arma::fill::zeros);

    const std::string title = VeltraneDllLanguage::Instance()->getString(titleKey);
    // Each fold keeps its share of the per-variable sums in its own slot and
    // the slots are added in fold order, so the sums do not depend on the
    // number of threads.
    // Every fold model from one set of cross-products where that applies; a
    // fold whose model it cannot tell from rounding decomposes its rows.
    // Large runs also report between the folds' messages.
    VLT::detail::ProgressPulse running(title, static_cast<int>(K), control, callback, user,
                                      VLT::detail::ProgressPulse::needed(n, p));
    const CheckPoint check = running.checkPoint();
    // The pulse's first beat comes an interval after it starts: the line
    // opens now, so that the checks and set-up before it do not add to that
    // first wait.
    if (VLT::detail::ProgressPulse::needed(n, p) && callback && user) {
        VLT_VeltraneDLL_CallBackFun_Data& record = *gMsgDataPool.getNextOne();
        VLT::detail::fillStepRecord(record, 0, static_cast<int>(K), title, false);
        running.callback()(running.user(), &record);
    }
    // Leave-one-out of unscaled data from one eigendecomposition; the hook
    // needs every fold's training scores, which that path does not form.
    std::unique_ptr<LeaveOneOutEigen> alone;
    if (!hook)
        alone = LeaveOneOutEigen::make(X, xWeights, algorithm, center, scale, folds, A, check);
    std::unique_ptr<FoldEigenModels> eigen;
    if (!alone && FoldEigenModels::applies(algorithm, center, scale, p, folds))
        eigen = std::make_unique<FoldEigenModels>(X, xWeights, center, scale, folds, A, check);
    if (check() || (eigen && !eigen->iterateFolds(check)))
        return Stopped;
    const arma::uword batch = alone ? alone->batchSize() : VLT::detail::foldBatch(K);
    arma::field<arma::mat> shares(batch);
    // The fold's model given or, where fm is empty, from its rows.
    auto validate = [&](arma::uword k, detail::Decomposition& fm, bool given) {
        const arma::uvec& test = folds.test(k);
        // The training rows only where a path needs them.
        arma::uvec train;
        if (!given || hook)
            train = folds.train(k);
        if (!given) {
            fm = detail::Decomposition();
            if (detail::decompose(X, &train, xWeights, algorithm, A, center, scale, bTEqualXP, fm) != Success)
                return Failed;
        }
        fm.Xp.reset();
        if (!hook)
            fm.T.reset();
        if (VLT::stopRequested(control))
            return Stopped;
        const arma::mat O =
            projectFold(X, xWeights, test, folds.trainCount(k), fm, center, keepX, s, shares(k % batch), check);
        if (control.stop.load())
            return Stopped;
        if (hook)
            hook(train, test, fm.T, O);
        return Success;
    };
    // A fold's share of the per-variable sums, where it made one.
    auto merge = [&](arma::uword k) {
        arma::mat& share = shares(k % batch);
        if (!share.is_empty())
            xVar += share;
        share.reset();
    };
    Result loop;
    if (alone) {
        // The left-out samples projected in the basis; their per-variable
        // sums come from one product per batch.
        arma::mat squares(A + 1, p, arma::fill::zeros);
        const double pd = static_cast<double>(p);
        loop = runLeaveOneOut(
            *alone, title, control, running.callback(), running.user(), check,
            [&](arma::uword k, const LeaveOneOutSample* o) {
                if (!o) {
                    detail::Decomposition fm;
                    return validate(k, fm, false);
                }
                const arma::uword i = o->sample;
                const detail::HotellingT2Leverage h = detail::hotellingT2(
                    o->scores, o->s, A, detail::hotellingFactors(static_cast<arma::uword>(o->nTrain), p, center));
                s.scores.row(i) = o->scores;
                s.t2.row(i) = h.t2;
                s.leverage.row(i) = h.leverage;
                s.xSample.row(i) = o->squares.t() / pd;
                return Success;
            },
            merge, squares, keepX ? &s.xRes : nullptr);
        xVar += squares / static_cast<double>(n);
    } else {
        loop = VLT::detail::runFolds(
            K, batch, title, control, running.callback(), running.user(),
            [&](arma::uword k) {
                detail::Decomposition fm;
                const Result fast = eigen ? eigen->fold(k, A, static_cast<bool>(hook), check, fm) : Failed;
                if (fast == Stopped)
                    return Stopped;
                return validate(k, fm, fast == Success);
            },
            merge);
    }
    alone.reset();
    if (loop != Success)
        return loop;
    shares.reset();

    // Final model on all samples, from the folds' cross-products where they
    // hold it (the same numbers as the fit on its own).
    running.finished(static_cast<int>(K));
    if (check())
        return Stopped;
    PCA_Model_NoCV fin;
    detail::Decomposition all;
    if (eigen && eigen->hasAllSamples() && eigen->allSamples(bTEqualXP, all, check)) {
        eigen.reset();
        // Its large products run on the library's threads; BLAS waking its
        // own beside them would only take their cores.
        VLT::detail::SingleThreadedBlas blas;
        detail::fitRecord(all, xWeights, algorithm, A, center, scale, bTEqualXP, fin, check);
        if (control.stop.load())
            return Stopped;
    } else {
        eigen.reset();
        // A stop inside the solver on all samples ends the run, not a
        // decomposition of its own.
        if (control.stop.load())
            return Stopped;
        if (pca(X, xWeights, algorithm, static_cast<int>(A), fin, center, scale, bTEqualXP) != Success)
            return Failed;
    }

    // A column centring leaves at rounding is one on every fold's rows too.
    const detail::ResidualTables v = detail::residualTables(
        xVar, s.xSample, false,
        VLT::detail::roundingColumns(fin.xVariableResiduals.row(0), fin.xCent, fin.xScale,
                                     static_cast<double>(X.n_rows)));
    copyCalibration(fin, m);
    m.HotellingT2Validation = std::move(s.t2);
    m.xScoresValidation = std::move(s.scores);
    m.xSampleLeverageValidation = std::move(s.leverage);
    if (keepX)
        m.xResidualsValidation = std::move(s.xRes);
    m.xTotalResidualsValidation = v.total;
    m.xVariableResidualsValidation = v.variable;
    m.xSampleResidualsValidation = v.sample;
    m.xDModXValidation = v.dmodx;
    m.xSample_Q_ResidualsValidation = v.q;
    m.explained_X_TotalVarianceValidation = v.explainedTotal;
    m.explained_X_VariableVarianceValidation = v.explainedVariable;
    m.explained_X_SampleVarianceValidation = v.explainedSample;

    unsigned int opt = 1;
    for (arma::uword i = 1; i <= A; ++i)
        if (m.explained_X_TotalVariance(i) > 97.0) {
            opt = static_cast<unsigned int>(i);
            break;
        }
    m.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(opt));
    m.MaxPC = static_cast<int>(A);
    return Success;
}

} // namespace detail

Result pca(const arma::mat& X, const arma::rowvec& xWeights, PCA_Algorithm algorithm, int nPC,
           PCA_Model& result, CV_Type cvType, int kFold, int startSample, const arma::Col<unsigned int>& cvIndex,
           CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, bool bTEqualXP,
           const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    result = PCA_Model();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (!VLT::detail::cvShapeFits(X, xWeights, nPC, cvIndex.n_elem))
        return BadInput;
    detail::Folds folds;
    if (!VLT::detail::splitFolds(cvIndex, static_cast<arma::uword>(nPC), folds))
        return BadInput;
    // Non-finite data would pass a NIPALS decomposition unnoticed.
    if ((algorithm != PCA_SVD && algorithm != PCA_NIPALS) || !X.is_finite() || !xWeights.is_finite())
        return Failed;
    const arma::uword A = VLT::detail::modelSize(n, p, nPC);

    PCA_Model m;
    Result r;
    try {
        r = detail::crossValidate(X, xWeights, algorithm, folds, A, m, center, scale, bTEqualXP, control, callback,
                                  user, "PCA-CV", detail::FoldHook());
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (...) {
        return Failed;
    }
    if (r != Success)
        return r;
    m.CenterMethod = center;
    m.ScaleMethod = scale;
    m.CVType = cvType;
    m.KFold = kFold;
    m.StartSample = startSample;
    m.cvIndex = cvIndex;
    m.Algorithm = algorithm;
    m.bTEqualXP = bTEqualXP;
    result = std::move(m);
    return Success;
}

Result pcaCV(const arma::mat& X, const arma::Col<unsigned int>& cvIndex, PCA_Algorithm /*algorithm*/, int nPC,
             PCA_CV& result, CDataPretreat::CenterMethod /*center*/, CDataPretreat::ScaleMethod /*scale*/,
             bool /*bTEqualXP*/)
{
    result = PCA_CV();
    if (X.n_rows < 1 || X.n_cols < 2 || nPC < 1 || cvIndex.n_elem != X.n_rows)
        return BadInput;
    result.cvIndex = cvIndex;
    return Success;
}

Result pcaCV(const arma::mat& X, CV_Type cvType, int kFold, int startSample, PCA_Algorithm algorithm, int nPC,
             PCA_CV& result, CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, bool /*bTEqualXP*/)
{
    result = PCA_CV();
    if (X.n_rows < 1 || X.n_cols < 2 || nPC < 1)
        return BadInput;
    arma::Col<unsigned int> index;
    if (Gfun::makeCVindex(cvType, kFold, startSample, static_cast<int>(X.n_rows), index) != Success)
        return BadInput;
    const Result r = pcaCV(X, index, algorithm, nPC, result, center, scale, true);
    result.CVType = cvType;
    return r;
}

} // namespace PCA
} // namespace VLT
