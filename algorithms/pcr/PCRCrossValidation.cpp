/*
 * Cross-validates a principal component regression for a single response and joins the result with
 * a fit on all samples. pcr checks the input and chooses one of three ways to get the fold models:
 * leave-one-out updates of one eigendecomposition, eigenmodels from shared cross-products, or a
 * decomposition of the fold's own rows, which also serves as fallback. Each fold writes
 * predictions, scores and residuals of its held-out samples into its own rows of FoldResults, and
 * merge adds the per-variable sums. finish then derives the validation statistics, runs the final
 * fit and fills the record, which reaches the caller only on success.
 */
#include "PCRCrossValidation.h"

#include "PCRFit.h"
#include "PCRProjection.h"
#include "core/ExplainedShare.h"
#include "core/CVFolds.h"
#include "core/BlasThreads.h"
#include "core/ProgressPulse.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "pca/PCADiagnostics.h"
#include "pca/PCAKernelFolds.h"
#include "pca/PCALeaveOneOut.h"
#include "pls/PLS1Diagnostics.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace VLT {
namespace PCR1 {

namespace {

// Out-of-fold results, each fold writing its own rows.
struct FoldResults
{
    // Rows are indexed by the sample's position in X, not by its position in the fold, so folds
    // can write side by side without a lock.
    arma::mat T2, leverage, scores;     // n x A
    arma::field<arma::mat> xResiduals;  // A + 1 of n x p, switch on only
    // The one member here that gathers sums across folds, so it is filled through merge and not by
    // the folds themselves.
    arma::mat xVariable;                // (A + 1) x p mean squares over all n
    arma::mat xSample;                  // n x (A + 1)
    // Column 0 is the residual with no components, that is weighted y less the fold's centre;
    // finish builds the reference sum of squares of Q2 from it.
    arma::mat f;                        // n x (A + 1) weighted y residuals
    arma::mat yhat;                     // n x A in the caller's y units
};

// Calibration members the cross-validated record takes from the final fit.
void takeCalibration(PCR1_NoCV& f, PCR1_Model& m)
{
// The macro keeps the source and target names identical and is undefined again after the list. The
// members are moved, so f is not to be used afterwards.
#define VLT_PCR_TAKE(member) m.member = std::move(f.member);
    VLT_PCR_TAKE(xCent) VLT_PCR_TAKE(xScale) VLT_PCR_TAKE(yCent) VLT_PCR_TAKE(xScores) VLT_PCR_TAKE(xLoadings)
    VLT_PCR_TAKE(yLoadings) VLT_PCR_TAKE(HotellingT2) VLT_PCR_TAKE(HotellingT2Limits)
    VLT_PCR_TAKE(HotellingT2Ellipse) VLT_PCR_TAKE(SampleLeverage) VLT_PCR_TAKE(vEigVal)
    VLT_PCR_TAKE(xResiduals) VLT_PCR_TAKE(xTotalResiduals) VLT_PCR_TAKE(xVariableResiduals)
    VLT_PCR_TAKE(xSampleResiduals) VLT_PCR_TAKE(xDModX) VLT_PCR_TAKE(xSample_Q_Residuals)
    VLT_PCR_TAKE(yResiduals) VLT_PCR_TAKE(yTotalResiduals) VLT_PCR_TAKE(yVariableResiduals)
    VLT_PCR_TAKE(ySampleResiduals) VLT_PCR_TAKE(yDModY) VLT_PCR_TAKE(YPredicted) VLT_PCR_TAKE(YPredictedError)
    VLT_PCR_TAKE(StudentizedResiduals) VLT_PCR_TAKE(RMSE_Calibration) VLT_PCR_TAKE(explained_X_TotalVariance)
    VLT_PCR_TAKE(explained_X_VariableVariance) VLT_PCR_TAKE(explained_X_SampleVariance)
    VLT_PCR_TAKE(explained_Y_TotalVariance) VLT_PCR_TAKE(explained_Y_VariableVariance)
    VLT_PCR_TAKE(explained_Y_SampleVariance) VLT_PCR_TAKE(R2X) VLT_PCR_TAKE(R2Y) VLT_PCR_TAKE(X_pretreat)
    VLT_PCR_TAKE(y_pretreat) VLT_PCR_TAKE(regcoef_original_all) VLT_PCR_TAKE(regcoef_original)
    VLT_PCR_TAKE(SST) VLT_PCR_TAKE(SSR) VLT_PCR_TAKE(SSE) VLT_PCR_TAKE(RMSEF) VLT_PCR_TAKE(R2)
    VLT_PCR_TAKE(NipalsUnconverged)
#undef VLT_PCR_TAKE
}

// Cross-validation statistics and the final fit, after the folds.
Result finish(const arma::mat& X, const arma::mat& y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
              int ncomp, CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
              PCR_Algorithm algorithm, PCA::detail::FoldEigenModels* shared, const CheckPoint& check,
              FoldResults& cv, PCR1_Model& m)
{
    // The component count comes from the fold results, so every table below matches what the folds
    // computed.
    const arma::uword n = X.n_rows, A = cv.yhat.n_cols;
    const arma::vec yv = y.col(0);

    // Q2Y against each sample's y about its own fold's mean, in y units.
    const arma::vec r0 = cv.f.col(0) / yWeights(0);
    // For y = 1, 2, 3 left out one at a time the training means are 2.5, 2 and 1.5. The residuals
    // are -1.5, 0 and 1.5, and ss0 is 4.5, where deviations from the overall mean would give 2. A
    // press of 0.45 then means a Q2Y of 0.9.
    const double ss0 = arma::accu(arma::square(r0 - arma::mean(r0)));
    m.YPredictedValidation.set_size(n, 1, A);
    m.YPredictedErrorValidation.set_size(n, 1, A);
    m.RMSE_Validation.set_size(A, 1);
    m.Q2Y.set_size(A, 1);
    for (arma::uword a = 0; a < A; ++a) {
        // Predicted minus observed; the stored validation error has the opposite sign.
        const arma::vec e = cv.yhat.col(a) - yv;
        m.YPredictedValidation.slice(a) = cv.yhat.col(a);
        m.YPredictedErrorValidation.slice(a) = -e;
        const double press = arma::accu(arma::square(e));
        // Divided by n without a correction for the number of components.
        m.RMSE_Validation(a) = std::sqrt(press / static_cast<double>(n));
        m.Q2Y(a) = 1.0 - press / ss0;
    }

    PCA::detail::ResidualTables xt = PCA::detail::residualTables(cv.xVariable, cv.xSample, false);
    m.xVariableResidualsValidation = std::move(xt.variable);
    m.xSampleResidualsValidation = std::move(xt.sample);
    m.xTotalResidualsValidation = std::move(xt.total);
    m.xDModXValidation = std::move(xt.dmodx);
    m.xSample_Q_ResidualsValidation = std::move(xt.q);
    m.explained_X_TotalVarianceValidation = std::move(xt.explainedTotal);
    m.explained_X_VariableVarianceValidation = std::move(xt.explainedVariable);
    m.explained_X_SampleVarianceValidation = std::move(xt.explainedSample);
    detail::YTables yt = detail::yTables(cv.f, false);
    m.yVariableResidualsValidation = std::move(yt.variable);
    m.yTotalResidualsValidation = std::move(yt.total);
    m.ySampleResidualsValidation = std::move(yt.sample);
    m.yDModYValidation = std::move(yt.dmody);
    m.explained_Y_TotalVarianceValidation = std::move(yt.explainedTotal);
    m.explained_Y_VariableVarianceValidation = std::move(yt.explainedVariable);
    m.explained_Y_SampleVarianceValidation = std::move(yt.explainedSample);
    // Slice 0 belongs to no components, hence A + 1 slices. The studentized residuals start at one
    // component, so theirs are shifted by one.
    m.yResidualsValidation.set_size(n, 1, A + 1);
    m.StudentizedResidualsValidation.set_size(n, 1, A);
    for (arma::uword a = 0; a <= A; ++a) {
        const arma::vec f = cv.f.col(a);
        m.yResidualsValidation.slice(a) = f;
        if (a > 0)
            m.StudentizedResidualsValidation.slice(a - 1) = (f - arma::mean(f)) / arma::stddev(f, 0);
    }

    PCR1_NoCV fit;
    // From the folds' cross-products the large products run on the library's
    // threads; BLAS waking its own beside them would only take their cores.
    std::unique_ptr<VLT::detail::SingleThreadedBlas> blas;
    // Only when the fit can draw on cross-products of all samples; otherwise blas stays null and
    // the reset below does nothing.
    if (shared && shared->hasAllSamples())
        blas = std::make_unique<VLT::detail::SingleThreadedBlas>();
    const Result r =
        detail::fitAllSamples(X, y, xWeights, yWeights, fit, ncomp, center, scale, algorithm, shared, check);
    // Ends the limit right after the fit; an exception from the fit would end it as well.
    blas.reset();
    // Asked before r is examined, so that a fit cut short by a stop is reported as Stopped and not
    // as a failure.
    if (check())
        return Stopped;
    // Running out of memory keeps its own code, and every other error of the final fit becomes -1.
    if (r != Success)
        return r == OutOfMemory ? OutOfMemory : Failed;
    // Has to come before the lines below, which read the calibration's residuals, centring, R2Y
    // and explained variance from m.
    takeCalibration(fit, m);
    // A column centring leaves at rounding is one on every fold's rows too.
    VLT::detail::clearRoundingColumns(
        m.explained_X_VariableVarianceValidation,
        VLT::detail::roundingColumns(m.xVariableResiduals.row(0), m.xCent, m.xScale, static_cast<double>(n)));

    m.PredictionDiagnostics.set_size(A, 9);
    for (arma::uword a = 0; a < A; ++a) {
        const PLS1::detail::ErrorFigures e = PLS1::detail::errorFigures(cv.yhat.col(a), yv);
        const double rmse = m.RMSE_Validation(a);
        // The third column restores the sum of squared prediction errors from the root mean
        // square: 0.5 over 20 samples gives 5.
        m.PredictionDiagnostics.row(a) = arma::rowvec{m.R2Y(a), m.Q2Y(a), rmse * rmse * static_cast<double>(n), rmse,
                                                      e.bias, e.sd, e.slope, e.offset, e.correlation};
    }
    // Row 0 of the explained variance stands for no components and is dropped, which leaves one
    // row per component count.
    m.Q2X = m.explained_X_TotalVariance.rows(1, A);
    m.Q2Y_max = arma::mat(1, 1, arma::fill::value(m.Q2Y.max()));
    // index_max returns the first maximum, so the smaller model wins a tie: 0.6, 0.8, 0.8 gives 2.
    m.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(m.Q2Y.index_max() + 1)));
    m.HotellingT2Validation = std::move(cv.T2);
    m.xSampleLeverageValidation = std::move(cv.leverage);
    m.xScoresValidation = std::move(cv.scores);
    m.xResidualsValidation = std::move(cv.xResiduals);
    return Success;
}

} // namespace

Result pcr(const arma::mat& X, const arma::mat& y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
           PCR1_Model& model, int ncomp, CV_Type cvType, CV_Y_Order /*cvYOrder*/, int kFold, int startSample,
           const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centerMethod,
           CDataPretreat::ScaleMethod scaleMethod, PCR_Algorithm algorithm,
           const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* userData)
{
    // Emptied first, so every early return leaves an empty record.
    model = PCR1_Model();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (!VLT::detail::cvShapeFits(X, y, xWeights, ncomp, cvIndex.n_elem))
        return BadInput;
    VLT::detail::Folds folds;
    if (!VLT::detail::splitFolds(cvIndex, static_cast<arma::uword>(ncomp), folds))
        return BadInput;
    const arma::uword K = folds.size();
    // A constant y leaves Q2 and the slope of the predictions undefined.
    if (y.max() == y.min())
        return BadInput;
    // The code below reads a single response weight, yWeights(0).
    if (yWeights.n_elem != 1)
        return Failed;
    // Can differ from the requested ncomp; A sizes all fold tables and is what MaxPC reports at
    // the end.
    const arma::uword A = VLT::detail::modelSize(n, p, ncomp);
    // Read once, so all folds follow the same setting even if the switch changes during the run.
    const bool keep = gCalculate_x_residual.load();

    PCR1_Model m;
    FoldResults cv;
    // One slot per fold, so parallel folds do not write to the same matrix.
    std::vector<arma::mat> foldVariable(K);
    try {
        cv.T2.set_size(n, A);
        cv.leverage.set_size(n, A);
        cv.scores.set_size(n, A);
        if (keep) {
            cv.xResiduals.set_size(A + 1);
            for (arma::uword a = 0; a <= A; ++a)
                cv.xResiduals(a).zeros(n, p);
        }
        // Must start at zero because sums are added to it, whereas the tables sized with set_size
        // have their rows overwritten by the folds.
        cv.xVariable.zeros(A + 1, p);
        cv.xSample.zeros(n, A + 1);
        cv.f.set_size(n, A + 1);
        cv.yhat.set_size(n, A);
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }

    // Every fold model from one set of cross-products where that applies; a
    // fold whose model it cannot tell from rounding decomposes its rows.
    // Large runs also report between the folds' messages.
    const std::string title = VeltraneDllLanguage::Instance()->getString("PCR-CV");
    VLT::detail::ProgressPulse running(title, static_cast<int>(K), control, callback, userData,
                                      VLT::detail::ProgressPulse::needed(n, p));
    const CheckPoint check = running.checkPoint();
    std::unique_ptr<PCA::detail::LeaveOneOutEigen> alone;
    std::unique_ptr<PCA::detail::FoldEigenModels> eigen;
    const arma::vec yw = y.col(0) * yWeights(0);
    // The cast requires both enumerations to give the same algorithm the same value.
    const PCA::PCA_Algorithm decomposition = static_cast<PCA::PCA_Algorithm>(algorithm);
    try {
        // Leave-one-out of unscaled data from one eigendecomposition.
        alone = PCA::detail::LeaveOneOutEigen::make(X, xWeights, decomposition, centerMethod, scaleMethod, folds, A,
                                                    check);
        if (alone)
            alone->setResponse(yw);
        // At most one of alone and eigen exists. With neither, every fold decomposes its own
        // training rows.
        if (!alone && PCA::detail::FoldEigenModels::applies(decomposition, centerMethod, scaleMethod, p, folds))
            eigen = std::make_unique<PCA::detail::FoldEigenModels>(X, xWeights, centerMethod, scaleMethod, folds, A,
                                                                   check);
        if (check() || (eigen && !eigen->iterateFolds(check)))
            return Stopped;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }

    // Only what the held-out samples need of the fit on the others: the
    // fold's components given in d (with its y loadings in F), or its rows
    // decomposed where d is null.
    auto validate = [&](arma::uword k, PCA::detail::Decomposition* d, detail::FoldModel& F) -> Result {
        // With d given, the caller has already put yCent and q into F, so only the X side is moved
        // over. Without it, foldModel has to supply both sides.
        if (d) {
            F.xCent = std::move(d->xCent);
            F.xScale = std::move(d->xScale);
            F.P = std::move(d->P);
            F.s = std::move(d->s);
        } else if (detail::foldModel(X, y, folds.train(k), xWeights, yWeights(0), A, centerMethod, scaleMethod,
                                     algorithm, F) != Success) {
            return Failed;
        }
        // A stop raised during the decomposition is honoured before the projection begins.
        if (VLT::stopRequested(control))
            return Stopped;
        // The Hotelling factors depend on the number of training samples, which can differ between
        // folds.
        const arma::uword nk = folds.trainCount(k);
        const arma::rowvec xCent = F.xCent, xScale = F.xScale;
        const detail::ModelVectors mv{xWeights, xCent, xScale, yWeights(0), F.yCent, F.P, F.q, F.s,
                                      PCA::detail::hotellingFactors(nk, p, centerMethod)};
        // By blocks of rows: a fold's working copies stay a few megabytes,
        // whatever its size, as every fold in flight holds its own.
        const arma::uvec& test = folds.test(k);
        // About 2^18 values per block, rounded down to a multiple of 16 rows but never below 64.
        // With p = 1000, 262 becomes 256 rows, or 2 MB of doubles; with p = 10000, 26 becomes 16
        // and is raised to 64.
        const arma::uword perBlock =
            std::max<arma::uword>(64, (arma::uword(1) << 18) / std::max<arma::uword>(p, 1) / 16 * 16);
        arma::mat variable(A + 1, p, arma::fill::zeros);
        for (arma::uword r0 = 0; r0 < test.n_elem; r0 += perBlock) {
            // subvec includes its end, hence the - 1. With 256 rows per block, 600 test samples
            // split into 0-255, 256-511 and 512-599.
            const arma::uvec rows = test.subvec(r0, std::min(test.n_elem, r0 + perBlock) - 1);
            const arma::mat yt = y.rows(rows);
            detail::Projection pr;
            detail::project(X, rows, &yt, mv, A, keep, pr, check);
            // Asked before anything is copied, so a projection interrupted by a stop does not
            // reach the shared tables.
            if (control.stop.load())
                return Stopped;
            cv.scores.rows(rows) = pr.T;
            cv.T2.rows(rows) = pr.T2;
            cv.leverage.rows(rows) = pr.leverage;
            if (keep)
                for (arma::uword a = 0; a <= A; ++a)
                    cv.xResiduals(a).rows(rows) = pr.x.kept(a);
            // Summed over the blocks in a local matrix; the per-sample values below are complete
            // within one block and go straight to their rows.
            variable += pr.x.variable;
            cv.xSample.rows(rows) = pr.x.sample / static_cast<double>(p);
            cv.f.rows(rows) = pr.f;
            cv.yhat.rows(rows) = pr.yhat;
        }
        // Divided by all n samples, not by the fold's size, so that adding the folds gives the
        // overall mean square. With n = 10, fold sums of 3 and 2 add up as 0.3 + 0.2 = 0.5.
        foldVariable[k] = variable / static_cast<double>(n);
        return Success;
    };
    // Per-variable sums are added in fold order, whatever the thread count.
    auto merge = [&](arma::uword k) {
        // A slot stays empty when the leave-one-out path handled the sample without validate.
        // Resetting the slot frees its memory while other folds still run.
        if (!foldVariable[k].is_empty())
            cv.xVariable += foldVariable[k];
        foldVariable[k].reset();
    };
    Result loop;
    if (alone) {
        // The left-out samples projected in the basis; their per-variable
        // sums come from one product per batch.
        arma::mat squares(A + 1, p, arma::fill::zeros);
        const double pd = static_cast<double>(p), yWeight = yWeights(0);
        loop = PCA::detail::runLeaveOneOut(
            *alone, title, control, running.callback(), running.user(), check,
            [&](arma::uword k, const PCA::detail::LeaveOneOutSample* o) {
                detail::FoldModel F;
                // No sample result means this fold needs its own decomposition, and validate then
                // fills the same tables.
                if (!o)
                    return validate(k, nullptr, F);
                const arma::uword i = o->sample, nk = static_cast<arma::uword>(o->nTrain);
                const PCA::detail::HotellingT2Leverage h = PCA::detail::hotellingT2(
                    o->scores, o->s, A, PCA::detail::hotellingFactors(nk, p, centerMethod));
                cv.scores.row(i) = o->scores;
                cv.T2.row(i) = h.t2;
                cv.leverage.row(i) = h.leverage;
                // Divided by p as in validate, so both routes store mean squares per variable.
                cv.xSample.row(i) = o->squares.t() / pd;
                // Predictions in the weighted y scale, then divided by the weight.
                const arma::rowvec fit = arma::cumsum(o->scores % o->q.t());
                // fit holds running sums, one per component count. Contributions of 0.5 and -0.2
                // give 0.5 and 0.3; with a centre of 2 and a weight of 2 the predictions are 1.25
                // and 1.15.
                cv.yhat.row(i) = (fit + o->yCent) / yWeight;
                // Residuals stay in the weighted scale. In the same example, y = 1.2 gives f0 =
                // 0.4, then -0.1 with one component and 0.1 with two.
                const double f0 = y(i, 0) * yWeight - o->yCent;
                cv.f(i, 0) = f0;
                for (arma::uword a = 1; a <= A; ++a)
                    cv.f(i, a) = f0 - fit(a - 1);
                return Success;
            },
            merge, squares, keep ? &cv.xResiduals : nullptr);
        // Adds the samples handled in the basis to what merge collected from fallback folds; both
        // parts carry the same divisor n.
        cv.xVariable += squares / static_cast<double>(n);
    } else {
        auto fold = [&](arma::uword k) -> Result {
            detail::FoldModel F;
            PCA::detail::Decomposition d;
            // Failed does not end the run here. It only marks that the shared cross-products gave
            // no model, as with fewer than three training samples, and sends the fold to its own
            // decomposition.
            const Result fast = eigen && folds.trainCount(k) >= 3 ? eigen->fold(k, A, false, check, d) : Failed;
            // A stop must leave at once, or it would be taken for a missing model and start a full
            // decomposition.
            if (fast == Stopped)
                return Stopped;
            // Comes before validate, which moves the parts of d into F.
            if (fast == Success)
                eigen->responseLoadings(k, yw, d, F.yCent, F.q);
            return validate(k, fast == Success ? &d : nullptr, F);
        };
        loop = VLT::detail::runFolds(K, VLT::detail::foldBatch(K), title, control, running.callback(),
                                     running.user(), fold, merge);
    }
    // No longer needed, so its memory is released before the final fit. eigen is kept because
    // finish passes it on to that fit.
    alone.reset();
    if (loop != Success)
        return loop;

    try {
        // From here the final fit still has to run, so a stop is checked once more before it
        // starts.
        running.finished(static_cast<int>(K));
        if (check())
            return Stopped;
        const Result r = finish(X, y, xWeights, yWeights, ncomp, centerMethod, scaleMethod, algorithm, eigen.get(),
                                check, cv, m);
        if (r != Success)
            return r;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
    // The fold settings are stored as given and do not steer the calculation; the folds came from
    // cvIndex alone.
    m.CenterMethod = centerMethod;
    m.ScaleMethod = scaleMethod;
    m.CVType = cvType;
    m.KFold = kFold;
    m.StartSample = startSample;
    m.cvIndex = cvIndex;
    m.MaxPC = static_cast<int>(A);
    m.Algorithm = algorithm;
    m.xWeights = xWeights;
    m.yWeights = yWeights;
    // The only place where the caller's record receives results.
    model = std::move(m);
    return Success;
}

} // namespace PCR1
} // namespace VLT
