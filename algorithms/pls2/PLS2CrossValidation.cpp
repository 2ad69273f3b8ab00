/*
 * Cross-validates a multi-response PLS model and joins the validation tables with a fit on all
 * samples. The main pls overload turns cvIndex into folds, and one of several interchangeable
 * routes fills the shared FoldTables s with left-out predictions, scores and residuals. Error
 * curves, Q2 and the chosen component count come from s, after which the full fit supplies the
 * calibration half. Both halves meet in the per-response diagnostics and are then moved into the
 * result, so the steps that read a table have to precede the one that moves it. A stop can end the
 * run at several points between and inside these stages.
 */
#include "PLS2CrossValidation.h"

#include "PLS2Diagnostics.h"
#include "PLS2Fit.h"
#include "PLS2FoldLoop.h"
#include "PLS2FoldProjection.h"
#include "PLS2GramFolds.h"
#include "PLS2KernelFolds.h"
#include "PLS2LeaveOneOut.h"
#include "core/BlasThreads.h"
#include "core/ExplainedShare.h"
#include "core/ProgressPulse.h"
#include "core/RegionFailure.h"
#include "core/ReleaseAside.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "pls/PLS1Diagnostics.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace VLT {
namespace PLS2 {

namespace {

// Empties f into m table by table without copying. RMSE_Calibration, the regcoef_original tables
// and SST, SSR and SSE are left out, because pls stores or condenses them itself. Anything still
// needed from f's other tables has to be read before this call.
template <typename Record>
void moveFinalModel(PLS2_NoCV& f, Record& m)
{
    m.xCent = std::move(f.xCent); m.xScale = std::move(f.xScale); m.yCent = std::move(f.yCent);
    m.xScores = std::move(f.xScores); m.xLoadings = std::move(f.xLoadings);
    m.yScores = std::move(f.yScores); m.yLoadings = std::move(f.yLoadings);
    m.LoadingWeights = std::move(f.LoadingWeights);
    m.HotellingT2 = std::move(f.HotellingT2); m.HotellingT2Limits = std::move(f.HotellingT2Limits);
    m.HotellingT2Ellipse = std::move(f.HotellingT2Ellipse);
    m.SampleLeverage = std::move(f.SampleLeverage); m.VariableLeverage = std::move(f.VariableLeverage);
    m.vEigVal = std::move(f.vEigVal);
    m.xResiduals = std::move(f.xResiduals);
    m.xTotalResiduals = std::move(f.xTotalResiduals); m.xVariableResiduals = std::move(f.xVariableResiduals);
    m.xSampleResiduals = std::move(f.xSampleResiduals); m.xDModX = std::move(f.xDModX);
    m.xSample_Q_Residuals = std::move(f.xSample_Q_Residuals);
    m.yResiduals = std::move(f.yResiduals); m.yTotalResiduals = std::move(f.yTotalResiduals);
    m.yVariableResiduals = std::move(f.yVariableResiduals); m.ySampleResiduals = std::move(f.ySampleResiduals);
    m.yDModY = std::move(f.yDModY);
    m.YPredicted = std::move(f.YPredicted); m.YPredictedError = std::move(f.YPredictedError);
    m.StudentizedResiduals = std::move(f.StudentizedResiduals);
    m.explained_X_TotalVariance = std::move(f.explained_X_TotalVariance);
    m.explained_X_VariableVariance = std::move(f.explained_X_VariableVariance);
    m.explained_X_SampleVariance = std::move(f.explained_X_SampleVariance);
    m.explained_Y_TotalVariance = std::move(f.explained_Y_TotalVariance);
    m.explained_Y_VariableVariance = std::move(f.explained_Y_VariableVariance);
    m.explained_Y_SampleVariance = std::move(f.explained_Y_SampleVariance);
    m.R2X = std::move(f.R2X); m.R2Y = std::move(f.R2Y);
    m.X_pretreat = std::move(f.X_pretreat); m.y_pretreat = std::move(f.y_pretreat);
    m.regcoef_pretreat = std::move(f.regcoef_pretreat);
    m.VIP = std::move(f.VIP); m.Wstar = std::move(f.Wstar);
    m.tpScores = std::move(f.tpScores); m.tpLoadings = std::move(f.tpLoadings); m.SR = std::move(f.SR);
}

arma::mat scalar(double v) { return arma::mat(1, 1, arma::fill::value(v)); }

} // namespace

Result pls(const arma::mat& X, const arma::mat& Y,
           const arma::rowvec& xWeights, const arma::rowvec& yWeights,
           PLS2_Model& model, int nMaxPC,
           CV_Type cvType, CV_Y_Order /*cvYOrder*/, int kFold, int startSample,
           const arma::Col<unsigned int>& cvIndex,
           CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
           PLS_Algorithm algorithm,
           const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    // Clearing first means that every later error return leaves an empty model, not the previous
    // one. X, Y and the weight rows must therefore not be tables of this same model, or they would
    // be emptied before use.
    model = PLS2_Model();
    const arma::uword n = X.n_rows, p = X.n_cols, m = Y.n_cols;
    if (!detail::fitInputsFit(X, Y, xWeights, yWeights, nMaxPC) || cvIndex.n_elem != n)
        return BadInput;

    detail::Folds folds;
    if (!detail::makeFolds(cvIndex, nMaxPC, folds))
        return BadInput;
    const arma::uword K = folds.size();
    const arma::uword A = VLT::detail::modelSize(n, p, nMaxPC);

    try {
        // Read once, because the setting is global and could change during the run: allocation,
        // the fold loop and the final assembly must all agree on whether residual matrices are
        // kept.
        const bool keepX = gCalculate_x_residual.load();
        const bool meanCentred = centering == CDataPretreat::Center_Mean;
        const std::string title = VeltraneDllLanguage::Instance()->getString("PLS-CV");
        VLT::detail::ProgressPulse pulse(title, static_cast<int>(K), control, callback, user,
                                         VLT::detail::ProgressPulse::needed(n, p));
        detail::FoldTables s;
        s.allocate(n, p, m, A, keepX);
        // Leave-one-out of unscaled data in the eigenvector basis; the fit on
        // all samples then takes its cross-products of its own. Elsewhere
        // every fold model from one set of cross-products where that applies.
        std::unique_ptr<detail::FoldKernelModels> kernel;
        // These starting values mean "not handled yet". If the leave-one-out route does not apply,
        // or returns with inBasis still false and no stop, the general loop below takes over; a
        // failure with inBasis set is returned as it is.
        Result loop = Failed;
        bool inBasis = false;
        if (VLT::detail::LeaveOneOutFolds::takeCentred(centering, scaling, n, p, folds))
            loop = detail::runLeaveOneOutInBasis(X, Y, xWeights, yWeights, folds, A, centering, keepX, title,
                                                 control, pulse.callback(), pulse.user(), s, inBasis);
        // The folds are already done here, so this kernel is built only for the fit on all samples
        // further down.
        if (inBasis && loop == Success && detail::FoldKernelModels::applies(centering, scaling, n, p, folds))
            kernel = std::make_unique<detail::FoldKernelModels>(X, Y, xWeights, yWeights, centering, scaling, folds);
        if (!inBasis && loop != Stopped) {
            if (detail::FoldKernelModels::applies(centering, scaling, n, p, folds))
                kernel = std::make_unique<detail::FoldKernelModels>(X, Y, xWeights, yWeights, centering, scaling,
                                                                    folds, &control);
            // A constructor has no Result to return, so a stop raised during the set-up is picked
            // up here, before kernel is used.
            if (control.stop.load())
                return Stopped;
            const arma::uword batch = kernel ? kernel->batch(A) : detail::foldBatch(K);
            // One slot per fold of a batch, reused by the next batch through k % batch: with batch
            // = 4, folds 4 to 7 use slots 0 to 3. With keepX the field is empty and must not be
            // indexed.
            arma::field<arma::mat> shares(keepX ? 0 : batch);
            // Wide folds from the samples' Gram matrix, without copies of
            // their rows.
            std::unique_ptr<detail::GramFolds> gram;
            // The Gram route is tried only when there is no kernel, so at most one of the two
            // serves the loop.
            if (!kernel && detail::GramFolds::applies(centering, scaling, keepX, n, p)) {
                gram = std::make_unique<detail::GramFolds>(X, xWeights, centering, folds, batch, control);
                if (gram->stopped() || control.stop.load())
                    return Stopped;
            }
            loop = detail::runFolds(
                K, batch, title, control, pulse.callback(), pulse.user(),
                [&](arma::uword k) {
                    // A fold that returns Success without being taken was declined by the Gram
                    // route and falls through to the decomposition below. Any other result, or a
                    // taken fold, ends the work here.
                    if (gram) {
                        bool taken = false;
                        const Result r = gram->fold(k, Y, yWeights, A, s, control, taken);
                        if (r != Success || taken)
                            return r;
                    }
                    // A fold needs only the decomposition of its training samples.
                    detail::Decomposition fm;
                    detail::LeftOutRows leftOut;
                    // kernel.get() is null when no kernel was built. fm and leftOut are filled
                    // here for projectFold, so the two calls must stay in this order.
                    const Result r = detail::decomposeFoldWith(kernel.get(), X, Y, folds, k, xWeights, yWeights, A,
                                                               centering, scaling, control, fm, leftOut);
                    if (r != Success)
                        return r;
                    if (VLT::stopRequested(control))
                        return Stopped;
                    // projectFold needs a matrix to refer to even with keepX, when shares has no
                    // elements; dummy stands in for the slot.
                    arma::mat dummy;
                    arma::mat& share = keepX ? dummy : shares(k % batch);
                    if (!detail::projectFold(X, Y, xWeights, yWeights, folds.test(k), folds.trainCount(k), fm,
                                             meanCentred, keepX, s, share, &control, leftOut))
                        return Stopped;
                    return Success;
                },
                [&](arma::uword k) {
                    // The fold body leaves its share in its own slot and the sum into s.xVar is
                    // made here. With gram the slots go to finish instead, and adding them here as
                    // well would count them twice.
                    if (!keepX && !gram) s.xVar += shares(k % batch).t();
                },
                [&](arma::uword k0, arma::uword k1) {
                    // The batch's fold models side by side, on every thread.
                    return !kernel || kernel->prepareFolds(k0, k1, A, control) != Stopped;
                },
                [&](arma::uword k0, arma::uword k1) { return !gram || gram->finish(k0, k1, shares, s, control); });
        }
        if (loop != Success)
            return loop;

        // Cross-validation statistics.
        const double nd = static_cast<double>(n), pd = static_cast<double>(p);
        // Has to come before the totals of s.xVar are taken below, since with keepX the fold loop
        // above adds no shares to it.
        if (keepX)
            s.summariseKeptResiduals();
        // Row 0, or column 0 in ySample, is the state before the first component, hence A + 1
        // entries. pred, predErr, rmsecv and q2 have no such entry: their index a means a + 1
        // components.
        arma::mat yVar(A + 1, m), ySample(n, A + 1);
        for (arma::uword j = 0; j <= A; ++j)
            detail::recordResidual(j, s.yRes.slice(j), nd, yVar, ySample);
        const arma::mat xTotal = detail::totals(s.xVar);
        const arma::mat yTotal = detail::totals(yVar);

        // Reference sum of squares of Q2: the left-out responses about their
        // mean, in the caller's units.
        arma::mat r0 = s.yRes.slice(0);
        // Takes the response weights out again, so that ssy is in the same units as predErr, which
        // is formed from the unweighted Y.
        r0.each_row() /= yWeights;
        r0.each_row() -= arma::mean(r0, 0);
        const double ssy = arma::accu(arma::square(r0));
        arma::cube predErr(n, m, A);
        arma::mat rmsecv(A, m), q2(A, 1);
        for (arma::uword a = 0; a < A; ++a) {
            predErr.slice(a) = Y - s.pred.slice(a);
            rmsecv.row(a) = arma::sqrt(arma::mean(arma::square(predErr.slice(a)), 0));
            // Q2 is one figure over all responses, so a response with large values dominates it.
            // Reference sums of 100 and 1 with squared errors of 10 and 1 give 1 - 11 / 101 =
            // 0.89, although the second response alone would give 0. rmsecv keeps one column per
            // response.
            q2(a) = 1.0 - arma::accu(arma::square(predErr.slice(a))) / ssy;
        }
        // First maximum; a NaN is never chosen.
        arma::uword best = 0;
        // On a tie the smaller model stays: Q2 of 0.6, 0.8, 0.8 leaves best at 1, which is
        // reported as optLV = 2.
        for (arma::uword a = 1; a < A; ++a)
            if (q2(a) > q2(best) || (std::isnan(q2(best)) && !std::isnan(q2(a))))
                best = a;
        arma::cube studentized = detail::studentizedValidation(s.yRes);

        // Model on all samples.
        PLS2_NoCV fin;
        Result fr = Failed;
        if (kernel && kernel->servesFullFit()) {
            detail::Decomposition d;
            // The working copy of all samples goes back aside, however the fit ends.
            const VLT::detail::ReleaseOnExit release(d.Xp);
            fr = kernel->fullFit(A, d, control);
            // The kernel is released before the rest of the fit is worked out, which from here on
            // uses d alone.
            kernel.reset();
            if (fr == Success)
                fr = detail::plsFitFrom(X, Y, xWeights, yWeights, d, fin, centering, scaling, algorithm, true,
                                        [&control] { return VLT::stopRequested(control); });
        } else {
            // Passes A and not nMaxPC, so the full fit is asked for the same number of components
            // as the validation tables hold.
            fr = pls(X, Y, xWeights, yWeights, fin, static_cast<int>(A), centering, scaling, algorithm);
        }
        // The inputs were accepted at the top, so a code other than out-of-memory or stopped,
        // BadInput included, is reported as a plain failure.
        if (fr != Success)
            return fr == OutOfMemory || fr == Stopped ? fr : Failed;

        arma::cube diag(A, 12, m, arma::fill::zeros);
        {
            // Each response and component on its own: a line fit over all
            // samples apiece, side by side on the library's threads.
            const arma::uword items = m * A;
            // A parallel loop cannot be left by return. The flag makes the remaining iterations
            // pass through without work, and the stop is returned after the loop.
            std::atomic<bool> halted{false};
            // The loop itself already occupies the threads, so BLAS is held to one thread per
            // iteration.
            const VLT::detail::SingleThreadedBlas blas;
            VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount())
            // The try block is the whole loop body because an exception must not leave an OpenMP
            // region. It is kept in carried and thrown again after the loop, where the outer
            // handlers turn it into a result code.
            for (long long it = 0; it < static_cast<long long>(items); ++it) try {
                if (halted.load() || VLT::stopRequested(control)) {
                    halted = true;
                    continue;
                }
                // Unfolds the flat counter: with A = 4, item 6 is response 1 and component index
                // 2. Each item writes a row of diag that belongs to it alone, so no lock is
                // needed.
                const arma::uword j = static_cast<arma::uword>(it) / A, a = static_cast<arma::uword>(it) % A;
                const arma::vec y = Y.col(j);
                const double sdY = arma::stddev(y);
                const arma::vec fitted = fin.YPredicted.slice(a).col(j);
                const arma::vec cvPred = s.pred.slice(a).col(j);
                const PLS1::detail::ErrorFigures cal = PLS1::detail::errorFigures(fitted, y);
                const PLS1::detail::ErrorFigures cv = PLS1::detail::errorFigures(cvPred, y);
                const double rm = rmsecv(a, j);
                // R2Y and Q2 describe the whole model and so repeat in every response's slice. The
                // seventh figure recovers the sum of squared validation errors from its root mean:
                // RMSECV 0.5 over 20 samples gives 20 * 0.25 = 5. Readers find the figures by
                // column position, so the order is part of the result.
                diag.slice(j).row(a) = arma::rowvec{fin.R2Y(a), q2(a), fin.RMSE_Calibration(a, j), rm, cal.sd,
                                                    cv.sd, nd * rm * rm, sdY / cv.sd, cv.bias, cv.slope,
                                                    cv.offset, cv.correlation};
            } catch (...) {
                carried.keep();
            }
            // Comes before the stop test, so an error caught in the loop wins over a stop raised
            // at the same time.
            carried.rethrow();
            if (halted.load())
                return Stopped;
        }

        // Assembled apart from model, so an allocation failure on the way leaves the caller with
        // the empty model and not a half-filled one.
        PLS2_Model out;
        out.CenterMethod = centering;
        out.ScaleMethod = scaling;
        out.CVType = cvType;
        out.KFold = kFold;
        out.StartSample = startSample;
        out.cvIndex = arma::conv_to<arma::Col<arma::uword>>::from(cvIndex);
        // Records the number of components used, which can be smaller than the nMaxPC asked for.
        out.MaxPC = static_cast<int>(A);
        out.Algorithm = algorithm;
        out.xWeights = xWeights;
        out.yWeights = yWeights;
        out.RMSE_Calibration = std::move(fin.RMSE_Calibration);
        out.regcoef_original_all = std::move(fin.regcoef_original_all);
        out.regcoef_original = std::move(fin.regcoef_original);
        // Fit summary over all responses.
        const double sst = arma::accu(fin.SST), ssr = arma::accu(fin.SSR), sse = arma::accu(fin.SSE);
        out.SST = scalar(sst);
        out.SSR = scalar(ssr);
        out.SSE = scalar(sse);
        out.R2 = scalar(1.0 - sse / sst);
        out.RMSEF = scalar(std::sqrt(sse / nd));
        // From here on the moved tables of the full fit are reached through out, as the variable
        // variances below do. The diagnostics loop read fin.YPredicted and fin.R2Y and must stay
        // above.
        moveFinalModel(fin, out);

        out.HotellingT2Validation = std::move(s.t2);
        out.xScoresValidation = std::move(s.scores);
        out.xSampleLeverageValidation = std::move(s.leverage);
        if (keepX) out.xResidualsValidation = std::move(s.xRes);
        out.xTotalResidualsValidation = xTotal;
        out.xVariableResidualsValidation = s.xVar;
        out.xSampleResidualsValidation = s.xSample;
        out.xDModXValidation = PLS1::detail::distanceToModel(s.xSample);
        // Multiplies the per-sample figure by the number of variables: 0.2 with p = 50 becomes 10.
        // s.xSample is read again for the explained variances, so it is not moved.
        out.xSample_Q_ResidualsValidation = s.xSample * pd;
        out.yResidualsValidation = std::move(s.yRes);
        out.yTotalResidualsValidation = yTotal;
        out.yVariableResidualsValidation = yVar;
        out.ySampleResidualsValidation = ySample;
        out.yDModYValidation = PLS1::detail::distanceToModel(ySample);
        out.YPredictedValidation = std::move(s.pred);
        out.YPredictedErrorValidation = std::move(predErr);
        out.StudentizedResidualsValidation = std::move(studentized);
        out.RMSE_Validation = rmsecv;
        out.explained_X_TotalVarianceValidation = PLS1::detail::explainedPercent(xTotal, 0);
        // A column centring leaves at rounding is one on every fold's rows too.
        out.explained_X_VariableVarianceValidation = PLS1::detail::explainedPercent(
            s.xVar, 0, VLT::detail::roundingColumns(out.xVariableResiduals.row(0), out.xCent, out.xScale, nd));
        out.explained_X_SampleVarianceValidation = PLS1::detail::explainedPercent(s.xSample, 1);
        out.explained_Y_TotalVarianceValidation = PLS1::detail::explainedPercent(yTotal, 0);
        out.explained_Y_VariableVarianceValidation = PLS1::detail::explainedPercent(yVar, 0);
        out.explained_Y_SampleVarianceValidation = PLS1::detail::explainedPercent(ySample, 1);
        out.PredictionDiagnostics = std::move(diag);
        out.Q2X.zeros(A, 1);
        out.Q2Y = q2;
        out.Q2Y_max = scalar(q2(best));
        out.optLV = arma::Mat<arma::uword>(1, 1, arma::fill::value(best + 1));
        model = std::move(out);
        return Success;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

Result pls(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
           PLS2_Model& model, int nMaxPC, CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
           const arma::Col<arma::uword>& cvIndex, CDataPretreat::CenterMethod centering,
           CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm,
           const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    // The labels are copied into the narrower type before the main overload clears model. Labels
    // that narrowLabels refuses are bad input, and model is cleared here to match the main
    // overload's error returns.
    arma::Col<unsigned int> labels;
    if (!VLT::detail::narrowLabels(cvIndex, labels)) {
        model = PLS2_Model();
        return BadInput;
    }
    return pls(X, Y, xWeights, yWeights, model, nMaxPC, cvType, cvYOrder, kFold, startSample, labels, centering,
               scaling, algorithm, control, callback, user);
}

} // namespace PLS2
} // namespace VLT
