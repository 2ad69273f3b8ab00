/*
 * Cross-validates a multi-class PLS discriminant by regressing 0/1 class indicators, then fits the
 * same model on all samples. Labels become indicators, the folds fill one shared set of tables,
 * and these are turned into error rates, Q2 and residual statistics. Fold models come from an
 * eigenvector basis, shared cross-products, a Gram matrix or a plain decomposition, whichever
 * applies, and the code after the loop treats them alike. The full record is built in a local and
 * moved to the caller at the very end.
 */
#include "PLS2DACrossValidation.h"

#include "PLS2DAModel.h"
#include "PLS2Fit.h"
#include "PLS2FoldLoop.h"
#include "PLS2FoldProjection.h"
#include "PLS2GramFolds.h"
#include "PLS2KernelFolds.h"
#include "PLS2LeaveOneOut.h"
#include "core/ExplainedShare.h"
#include "core/ProgressPulse.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "pls/PLS1Diagnostics.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <exception>
#include <new>
#include <utility>
#include <vector>

namespace VLT {
namespace PLS2 {

namespace {

arma::mat scalar(double v) { return arma::mat(1, 1, arma::fill::value(v)); }

// Position of the first maximum; a NaN is never chosen.
arma::uword firstMaximum(const arma::mat& v)
{
    // The strict comparison keeps the smaller position on ties, and a leading NaN gives way to the
    // first number: (NaN, 0.3, 0.3) yields 1. With nothing but NaN the position stays 0.
    arma::uword best = 0;
    for (arma::uword a = 1; a < v.n_elem; ++a)
        if (v(a) > v(best) || (std::isnan(v(best)) && !std::isnan(v(a))))
            best = a;
    return best;
}

} // namespace

// The folds come from cvIndex alone; cvType, nFold and nStartIndex are just stored in the record.
// Unsuitable input and a stop leave the record empty. When a fold or the final fit reports
// failure, the cross-validated error and class rates are still handed over with the error code.
Result plslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
              PLS2_LDA& model, int nMaxPC,
              CV_Type cvType, CV_Y_Order /*cvYOrder*/, int nFold, int nStartIndex,
              const arma::Col<unsigned int>& cvIndex,
              CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
              int /*nReserved*/, PLS_Algorithm algorithm,
              const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    model = PLS2_LDA();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (Y.n_rows != n || Y.n_cols != 1 || cvIndex.n_elem != n)
        return BadInput;
    detail::Folds folds;
    if (!detail::makeFolds(cvIndex, nMaxPC, folds))
        return BadInput;
    detail::ClassCoding c;
    if (!detail::codeLabels(Y, c))
        return BadInput;
    const arma::uword G = c.D.n_cols, K = folds.size();
    // The indicator columns get equal weights, as the caller supplies weights for X only.
    const arma::rowvec yOnes = arma::ones<arma::rowvec>(G);
    if (!detail::fitInputsFit(X, c.D, xWeights, yOnes, nMaxPC))
        return BadInput;
    const arma::uword A = VLT::detail::modelSize(n, p, nMaxPC);

    try {
        // The switch is read once, because table allocation, the fold loop and the final copy must
        // agree on whether X residuals are kept, even if the setting changes during the run.
        const bool keepX = gCalculate_x_residual.load();
        const bool meanCentred = centering == CDataPretreat::Center_Mean;
        detail::FoldTables s;
        s.allocate(n, p, G, A, keepX);

        // A copy, since a missing key would come back as a reference to the
        // argument itself.
        const std::string key = "PLS2DA-CV";
        const std::string title = VeltraneDllLanguage::Instance()->getString(key);
        VLT::detail::ProgressPulse pulse(title, static_cast<int>(K), control, callback, user,
                                         VLT::detail::ProgressPulse::needed(n, p));
        // Leave-one-out of unscaled data in the eigenvector basis; the fit on
        // all samples then takes its cross-products of its own. Elsewhere
        // every fold model from one set of cross-products where that applies.
        std::unique_ptr<detail::FoldKernelModels> kernel;
        Result loop = Failed;
        // Set by the leave-one-out routine when it has handled the folds itself. While it stays
        // false, the general loop below runs, unless a stop was reported, and replaces the initial
        // Failed.
        bool inBasis = false;
        if (VLT::detail::LeaveOneOutFolds::takeCentred(centering, scaling, n, p, folds))
            loop = detail::runLeaveOneOutInBasis(X, c.D, xWeights, yOnes, folds, A, centering, keepX, title,
                                                 control, pulse.callback(), pulse.user(), s, inBasis);
        // The folds are already finished on this path, so the cross-products are built here just
        // for the fit on all samples.
        if (inBasis && loop == Success && detail::FoldKernelModels::applies(centering, scaling, n, p, folds))
            kernel = std::make_unique<detail::FoldKernelModels>(X, c.D, xWeights, yOnes, centering, scaling, folds);
        if (!inBasis && loop != Stopped) {
            if (detail::FoldKernelModels::applies(centering, scaling, n, p, folds))
                kernel = std::make_unique<detail::FoldKernelModels>(X, c.D, xWeights, yOnes, centering, scaling,
                                                                    folds, &control);
            // The constructor above receives the control block, so a stop raised while it worked
            // is caught before a fold uses its result.
            if (control.stop.load())
                return Stopped;
            const arma::uword batch = kernel ? kernel->batch(A) : detail::foldBatch(K);
            // One slot per fold of a batch, reused by the next batch: with a batch of 4, folds 4
            // to 7 write slots 0 to 3 again. A slot must therefore be added to s.xVar before its
            // next use. With kept residuals there are no slots at all.
            arma::field<arma::mat> shares(keepX ? 0 : batch);
            // Wide folds from the samples' Gram matrix, without copies of
            // their rows.
            std::unique_ptr<detail::GramFolds> gram;
            if (!kernel && detail::GramFolds::applies(centering, scaling, keepX, n, p)) {
                gram = std::make_unique<detail::GramFolds>(X, xWeights, centering, folds, batch, control);
                if (gram->stopped() || control.stop.load())
                    return Stopped;
            }
            // The callbacks are, in turn, the work of one fold, the adding up of its share, the
            // preparation of a batch and the completion of a batch. The last two return false to
            // signal a stop.
            loop = detail::runFolds(
                K, batch, title, control, pulse.callback(), pulse.user(),
                [&](arma::uword k) {
                    if (gram) {
                        // The Gram route may decline a fold; taken then stays false and the fold
                        // goes through the ordinary decomposition below.
                        bool taken = false;
                        const Result r = gram->fold(k, c.D, yOnes, A, s, control, taken);
                        if (r != Success || taken)
                            return r;
                    }
                    // A fold needs only the decomposition of its training samples.
                    detail::Decomposition fm;
                    detail::LeftOutRows leftOut;
                    const Result r = detail::decomposeFoldWith(kernel.get(), X, c.D, folds, k, xWeights, yOnes, A,
                                                               centering, scaling, control, fm, leftOut);
                    if (r != Success)
                        return r;
                    if (VLT::stopRequested(control))
                        return Stopped;
                    arma::mat dummy;
                    // With kept residuals shares has no elements, so indexing it would be out of
                    // range; a local matrix receives the output instead. Otherwise each fold
                    // writes its own slot, which keeps the addition to the shared s.xVar out of
                    // the fold's body.
                    arma::mat& share = keepX ? dummy : shares(k % batch);
                    if (!detail::projectFold(X, c.D, xWeights, yOnes, folds.test(k), folds.trainCount(k), fm,
                                             meanCentred, keepX, s, share, &control, leftOut))
                        return Stopped;
                    return Success;
                },
                [&](arma::uword k) {
                    if (!keepX && !gram) s.xVar += shares(k % batch).t();
                },
                [&](arma::uword k0, arma::uword k1) {
                    // The batch's fold models side by side, on every thread.
                    return !kernel || kernel->prepareFolds(k0, k1, A, control) != Stopped;
                },
                [&](arma::uword k0, arma::uword k1) { return !gram || gram->finish(k0, k1, shares, s, control); });
        }
        // A stop asked during the folds ends the run here, with the empty
        // record; the statistics and the fit on all samples below do not
        // look at stop or pause.
        if (loop == Stopped || control.stop.load())
            return Stopped;

        // Cross-validation statistics.
        const double nd = static_cast<double>(n), pd = static_cast<double>(p);
        // When the residuals are kept, the fold shares were not added up, so the X summaries have
        // to be derived from the stored residuals before the totals below are taken.
        if (keepX)
            s.summariseKeptResiduals();
        // Component counts run from 0 to A, so A = 3 gives four entries. Entry 0 is the state
        // before the first component and serves as the reference for explained variance.
        arma::mat yVar(A + 1, G), ySample(n, A + 1);
        for (arma::uword j = 0; j <= A; ++j)
            detail::recordResidual(j, s.yRes.slice(j), nd, yVar, ySample);
        const arma::mat xTotal = detail::totals(s.xVar);
        const arma::mat yTotal = detail::totals(yVar);

        // Reference of Q2: the left-out indicators less their folds' centres,
        // about their mean.
        arma::mat r0 = s.yRes.slice(0);
        r0.each_row() -= arma::mean(r0, 0);
        const double ss0 = arma::accu(arma::square(r0));
        arma::cube predErr(n, G, A);
        arma::mat q2(A, 1), errCV(A, 1), classCV(n, A), seCV(A, G), spCV(A, G), aucCV(A, G);
        // Each component count on its own: its class rates sort every
        // class's predictions, a serial share of the run otherwise.
        const long long AA = static_cast<long long>(A);
        // An exception must not leave an OpenMP loop. The first one is stored here and rethrown
        // after the loop, where the handlers at the end of the function turn it into a result
        // code.
        std::exception_ptr ratesFailure;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (n * G >= 4096)
        // Each pass writes its own slice, row or column, so the results need no lock. Small cases
        // stay on one thread: 1000 samples in 4 classes give 4000, below the limit of 4096.
        for (long long aa = 0; aa < AA; ++aa) {
            const arma::uword a = static_cast<arma::uword>(aa);
            try {
                arma::rowvec se, sp, auc;
                predErr.slice(a) = c.D - s.pred.slice(a);
                // With a reference sum of 20 and a squared prediction error of 5 this gives 1 -
                // 5/20 = 0.75. It turns negative when the model predicts worse than the reference.
                q2(a) = 1.0 - arma::accu(arma::square(predErr.slice(a))) / ss0;
                classCV.col(a) = detail::decide(s.pred.slice(a), c.yUnique);
                errCV(a) = detail::errorRate(classCV.col(a), c.truth);
                detail::classRates(s.pred.slice(a), c.D, se, sp, auc);
                seCV.row(a) = se;
                spCV.row(a) = sp;
                aucCV.row(a) = auc;
            } catch (...) {
#pragma omp critical(pls2daRatesFailure)
                if (!ratesFailure)
                    ratesFailure = std::current_exception();
            }
        }
        if (ratesFailure)
            std::rethrow_exception(ratesFailure);

        // What the folds gave is kept when a fold or the fit on all samples
        // failed: the error rates, the count of components with the fewest
        // errors and the class rates.
        const arma::uword fewestErrors = errCV.index_min();
        // Shared by both failure exits and the successful one. It copies its tables, so these must
        // not be moved from before the last call.
        auto keepClassification = [&](PLS2_LDA& r) {
            r.errorValidation = errCV;
            r.errorValidation_min = scalar(errCV(fewestErrors));
            r.optLV = arma::Mat<arma::uword>(1, 1, arma::fill::value(fewestErrors + 1));
            r.sensitivityValidation = seCV;
            r.specificityValidation = spCV;
            r.AUCValidation = aucCV;
        };
        // Checked only after the statistics, because a failed loop still hands over the
        // classification results computed from the tables.
        if (loop != Success) {
            keepClassification(model);
            return loop == OutOfMemory ? OutOfMemory : Failed;
        }

        // Model on all samples.
        PLS2_LDA out;
        {
            // The final fit gets a fresh control block in place of the caller's, so a late stop or
            // pause request does not reach it.
            const VLT_VeltraneDLL_Control_Data running;
            detail::Decomposition d;
            // Cross-products already at hand are reused when they can serve all samples; otherwise
            // the data are decomposed directly.
            Result r = kernel && kernel->servesFullFit()
                ? kernel->fullFit(A, d, running)
                : detail::decompose(X, c.D, nullptr, xWeights, yOnes, A, centering, scaling, d);
            // The cross-products are not needed once the decomposition exists. Releasing them
            // before the model tables are filled lowers peak memory.
            kernel.reset();
            if (r == Success)
                r = detail::fillClassModel(X, Y, c, xWeights, d, centering, scaling, algorithm, out);
            if (r != Success) {
                keepClassification(model);
                return Failed;
            }
        }

        // One slice per class and one row per component count. Columns come in pairs, the fitted
        // value followed by its cross-validated counterpart: R2Y with Q2, then specificity, AUC,
        // error and sensitivity. The R2Y, Q2 and error columns are the same in every slice, since
        // they are not split by class.
        out.PredictionDiagnostics.set_size(A, 10, G);
        for (arma::uword g = 0; g < G; ++g)
            for (arma::uword a = 0; a < A; ++a)
                out.PredictionDiagnostics.slice(g).row(a) = arma::rowvec{
                    out.R2Y(a), q2(a), out.specificity(a, g), spCV(a, g), out.AUC(a, g), aucCV(a, g),
                    out.error(a), errCV(a), out.sensitivity(a, g), seCV(a, g)};

        out.CVType = cvType;
        out.KFold = nFold;
        out.StartSample = nStartIndex;
        out.cvIndex = arma::conv_to<arma::Col<arma::uword>>::from(cvIndex);
        out.HotellingT2Validation = std::move(s.t2);
        out.xScoresValidation = std::move(s.scores);
        out.xSampleLeverageValidation = std::move(s.leverage);
        if (keepX) out.xResidualsValidation = std::move(s.xRes);
        out.xTotalResidualsValidation = xTotal;
        out.xVariableResidualsValidation = s.xVar;
        out.xSampleResidualsValidation = s.xSample;
        out.xDModXValidation = PLS1::detail::distanceToModel(s.xSample);
        out.xSample_Q_ResidualsValidation = s.xSample * pd;
        // Reads s.yRes, so it has to come before the move on the next line.
        out.StudentizedResidualsValidation = detail::studentizedValidation(s.yRes);
        out.yResidualsValidation = std::move(s.yRes);
        out.yTotalResidualsValidation = yTotal;
        out.yVariableResidualsValidation = yVar;
        out.ySampleResidualsValidation = ySample;
        out.yDModYValidation = PLS1::detail::distanceToModel(ySample);
        out.YPredictedClassValidation = std::move(classCV);
        out.YPredictedValidation = std::move(s.pred);
        out.YPredictedErrorValidation = std::move(predErr);
        out.explained_X_TotalVarianceValidation = PLS1::detail::explainedPercent(xTotal, 0);
        // A column centring leaves at rounding is one on every fold's rows too.
        out.explained_X_VariableVarianceValidation = PLS1::detail::explainedPercent(
            out.xVariableResidualsValidation, 0,
            VLT::detail::roundingColumns(out.xVariableResiduals.row(0), out.xCent, out.xScale, nd));
        // The last argument follows the layout: sample tables hold the component counts along
        // their columns (1), variable tables and totals along their rows (0).
        out.explained_X_SampleVarianceValidation = PLS1::detail::explainedPercent(out.xSampleResidualsValidation, 1);
        out.explained_Y_TotalVarianceValidation = PLS1::detail::explainedPercent(yTotal, 0);
        out.explained_Y_VariableVarianceValidation = PLS1::detail::explainedPercent(yVar, 0);
        out.explained_Y_SampleVarianceValidation = PLS1::detail::explainedPercent(ySample, 1);
        out.Q2X.zeros(A, 1);
        out.Q2Y = q2;
        const arma::uword best = firstMaximum(q2);
        out.Q2Y_max = scalar(q2(best));
        // This call also writes optLV, so the assignment below must come after it. With the fewest
        // errors at 2 components and the best Q2 at 3, the finished record says 3, while a record
        // from a failed fit would say 2.
        keepClassification(out);
        // The count of best Q2 replaces the one of fewest errors.
        out.optLV = arma::Mat<arma::uword>(1, 1, arma::fill::value(best + 1));
        // Until this point model is still the empty record set at the start, so an exception while
        // the output is being assembled leaves no half-filled result.
        model = std::move(out);
        return Success;
    } catch (const std::bad_alloc&) {
        // Must precede the general handler, which would otherwise catch bad_alloc too and report
        // Failed.
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

Result plslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, PLS2_LDA& model, int nMaxPC,
              CV_Type cvType, CV_Y_Order cvYOrder, int nFold, int nStartIndex, const arma::Col<arma::uword>& cvIndex,
              CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling, int nReserved,
              PLS_Algorithm algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
              void* user)
{
    arma::Col<unsigned int> labels;
    // The other overload clears the record itself, but it is not reached when a label does not fit
    // the narrower type, so the reset is done here.
    if (!VLT::detail::narrowLabels(cvIndex, labels)) {
        model = PLS2_LDA();
        return BadInput;
    }
    return plslda(X, Y, xWeights, model, nMaxPC, cvType, cvYOrder, nFold, nStartIndex, labels, centering, scaling,
                  nReserved, algorithm, control, callback, user);
}

} // namespace PLS2
} // namespace VLT
