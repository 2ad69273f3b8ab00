/*
 * Validates a two-class orthogonal PLS discriminant over given folds and joins the result with a
 * fit on all samples. runOrthoFolds fills per-sample tables, summariseFolds turns them into
 * variances and residuals, and fitOPLS2DA then fits all samples with no more components than every
 * fold reached. Both sides are cut to the same number of models before error, Q2 and class rates
 * are worked out per model. The record is built in a local and moved to the caller as the last
 * step.
 */
#include "OPLS2DACrossValidation.h"

#include "OPLS2DAFit.h"
#include "OPLS2Folds.h"
#include "OPLS2Model.h"
#include "PLS2FoldProjection.h"
#include "core/ExplainedShare.h"
#include "core/BlasThreads.h"
#include "core/EmptySafe.h"
#include "core/ProgressPulse.h"
#include "core/Roc.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "opls/OPLSFoldModel.h"
#include "opls/StageLoop.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace VLT {
namespace PLS2 {

Result oplslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, OPLS2_LDA& model, int nMaxPC,
               int nReserved, CV_Type cvType, CV_Y_Order /*cvYOrder*/, int kFold, int startSample,
               const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centering,
               CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm,
               const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    model = OPLS2_LDA();
    // The folds and the fit on all samples run on the team.
    const VLT::detail::TeamRunBlas blas;
    const arma::uword n = X.n_rows, p = X.n_cols;
    double lo = 0.0, hi = 0.0;
    // Beyond the shared input checks the fold labels must match the rows one to one; lo and hi are
    // set here and used for the class cut further down.
    if (!detail::oplsldaInputsFit(X, Y, xWeights, nMaxPC, lo, hi) || cvIndex.n_elem != n)
        return BadInput;
    detail::Folds folds;
    if (!detail::makeFolds(cvIndex, nMaxPC, folds))
        return BadInput;
    const arma::uword A = VLT::detail::modelSize(n, p, nMaxPC);

    try {
        // Read once, so that the fold loop and the summary agree on whether residual matrices are
        // kept even if the setting changes during the run.
        const bool keepX = gCalculate_x_residual.load();
        const arma::vec y = Y.col(0);
        const std::string title = VeltraneDllLanguage::Instance()->getString("OPLSDA-CV");
        VLT::detail::ProgressPulse pulse(title, static_cast<int>(folds.size()), control, callback, user,
                                         VLT::detail::ProgressPulse::needed(n, p));
        detail::OrthoFoldTables s;
        std::unique_ptr<PLS1::detail::FoldKernel> kernel;
        const Result loop = detail::runOrthoFolds(X, y, xWeights, folds, A, centering, scaling, title, control,
                                                  pulse.callback(), pulse.user(), keepX, s, &kernel);
        // The loop's own code goes back unchanged, so a stop or a shortage of memory stays
        // distinct from a failed fold.
        if (loop != Success)
            return loop;
        detail::OrthoValidation v;
        detail::summariseFolds(s, keepX, v);
        // summariseFolds moves most tables out of s but leaves pred and reached alone, so both can
        // still be used after it.
        arma::cube pred = std::move(s.pred);

        detail::OrthogonalModel m;
        // No more components than every fold reached; the model has as many
        // as every fit reached.
        const Result fr = detail::fitOPLS2DA(X, y, lo, hi, xWeights, s.reached, centering, scaling, nReserved,
                                             algorithm, m, &control, kernel.get());
        // The inputs were checked above, so a refusal by the inner fit counts as a failure and not
        // as bad input.
        if (fr != Success)
            return fr == OutOfMemory || fr == Stopped ? fr : Failed;
        if (control.stop.load())
            return Stopped;
        const arma::uword Af = m.components(), K = Af + 1;
        // A fold that ended early has zeros in its later stages, and this cut removes them. With A
        // = 5, folds reaching 5, 4 and 5 give s.reached = 4; if the final fit stops at 3, Af = 3
        // and K = 4 models remain.
        detail::trimValidation(v, pred, Af);
        // A variable centring leaves at rounding is one on every fold's rows too.
        VLT::detail::clearRoundingColumns(
            v.explained_X_VariableVarianceValidation,
            VLT::detail::roundingColumns(m.stages.xVar0, m.xCent, m.xScale, static_cast<double>(n)));

        const double nd = static_cast<double>(n);
        const double cut = 0.5 * (lo + hi);
        const arma::vec truth = arma::sign(y - cut);
        // Two distinct labels make this sum positive, so the division for Q2 below is defined.
        const double ssy = arma::accu(arma::square(y - arma::mean(y)));
        arma::cube predErr(n, 1, K);
        arma::mat q2(K, 1), err(K, 1), se(K, 1), sp(K, 1), auc(K, 1);
        arma::cube diag(K, 9, 1, arma::fill::zeros);
        // Each k writes only its own slices, rows and elements, so the models can be worked in any
        // order.
        PLS1::detail::forEachModel(K, 60.0 * nd, [&](arma::uword k) {
            const arma::vec yhat = pred.slice(k).col(0);
            predErr.slice(k) = y - yhat;
            // One less the squared prediction errors over the spread of y: labels 0, 0, 1, 1 have
            // ssy = 1, and four errors of 0.25 sum to 0.25 in squares, giving 0.75.
            q2(k) = 1.0 - arma::accu(arma::square(predErr.slice(k))) / ssy;
            // Columns 0 to 3 keep their zeros. The figures count errors as predicted less true,
            // the opposite sign of predErr.
            diag.slice(0).row(k).cols(4, 8) = detail::predictionFigures(yhat, y);
            // A value exactly on the cut has sign 0, which matches neither class and so counts as
            // wrong.
            err(k) = static_cast<double>(arma::accu(arma::sign(yhat - cut) != truth)) / nd;
            arma::mat curve;
            double accuracy = 0.0;
            Gfun::roccurve(arma::mat(yhat), arma::mat(y), curve, se(k), sp(k), accuracy, auc(k));
        });
        arma::uword best = 0, bestQ = 0;
        for (arma::uword k = 1; k < K; ++k) {
            // Strict comparisons keep the smaller model on a tie, for the error and for Q2 alike.
            if (err(k) < err(best))
                best = k;
            if (q2(k) > q2(bestQ))
                bestQ = k;
        }

        OPLS2_LDA out;
        out.CenterMethod = centering;
        out.ScaleMethod = scaling;
        out.CVType = cvType;
        out.KFold = kFold;
        out.StartSample = startSample;
        out.cvIndex = arma::conv_to<arma::Col<arma::uword>>::from(cvIndex);
        out.MaxPC = static_cast<int>(Af);
        out.Algorithm = algorithm;
        out.xWeights = xWeights;
        out.WstarOrtho = VLT::detail::transposed(m.WstarOrtho);
        detail::StageTables& st = m.stages;
        out.R2X = std::move(st.R2X);
        out.R2Y = std::move(st.R2Y);
        out.regcoef_pretreat = detail::rowsAsSlices(st.regcoefPretreat);
        out.VIP = std::move(st.VIP);
        out.tpScores = std::move(st.tpScores);
        out.tpLoadings = std::move(st.tpLoadings);
        out.SR = std::move(st.SR);
        out.regcoef_lda_origin = std::move(st.regcoefLda);
        out.error = std::move(st.error);
        out.sensitivity = std::move(st.sensitivity);
        out.specificity = std::move(st.specificity);
        out.AUC = std::move(st.AUC);
        detail::moveStages(st, out);
        detail::moveOrthogonal(m, out);
        detail::moveValidation(v, out);
        out.YPredictedValidation = std::move(pred);
        out.YPredictedErrorValidation = std::move(predErr);
        out.PredictionDiagnostics = std::move(diag);
        out.Q2X.zeros(K, 1);
        out.Q2Y = q2;
        out.Q2Y_max = arma::mat(1, 1, arma::fill::value(q2(bestQ)));
        // Row k is the model with k orthogonal components, so best is already a count and needs no
        // shift.
        out.optLV = arma::Mat<arma::uword>(1, 1, arma::fill::value(best == 0 ? 1 : best));
        out.yreal = Y;
        out.errorValidation = err;
        out.errorValidation_min = arma::mat(1, 1, arma::fill::value(err(best)));
        out.sensitivityValidation = se;
        out.specificityValidation = sp;
        out.AUCValidation = auc;
        model = std::move(out);
        return Success;
    } catch (const std::bad_alloc&) {
        // Handled ahead of std::exception, its base class, which would otherwise turn it into a
        // plain failure. The caller's record is still the reset one here, as it is filled only at
        // the end of the try block.
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

Result oplslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, OPLS2_LDA& model, int nMaxPC,
               int nReserved, CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
               const arma::Col<arma::uword>& cvIndex, CDataPretreat::CenterMethod centering,
               CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm,
               const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    arma::Col<unsigned int> labels;
    // Labels that do not fit the narrower type end the call here, so the record is reset on this
    // path too; otherwise the other overload resets it.
    if (!VLT::detail::narrowLabels(cvIndex, labels)) {
        model = OPLS2_LDA();
        return BadInput;
    }
    return oplslda(X, Y, xWeights, model, nMaxPC, nReserved, cvType, cvYOrder, kFold, startSample, labels,
                   centering, scaling, algorithm, control, callback, user);
}

} // namespace PLS2
} // namespace VLT
