/*
 * Runs the fold models first and the fit on all samples second, because the component count the
 * folds reached caps the final fit. The fold tables are condensed into validation summaries, cut
 * to the size of the final model, and stored beside its own tables in one record. That record is
 * assembled in a local and assigned last, so every early return leaves the caller's record reset.
 * The second overload narrows the labels and forwards to the first.
 */
#include "OPLS2CrossValidation.h"

#include "OPLS2Fit.h"
#include "OPLS2Folds.h"
#include "OPLS2Model.h"
#include "PLS2FoldLoop.h"
#include "PLS2FoldProjection.h"
#include "core/ExplainedShare.h"
#include "core/BlasThreads.h"
#include "core/EmptySafe.h"
#include "core/ProgressPulse.h"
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


Result opls(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
            OPLS2_Model& model, int nMaxPC, CV_Type cvType, CV_Y_Order /*cvYOrder*/, int kFold, int startSample,
            const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centering,
            CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm,
            const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    // Comes before the input checks, so a rejected call cannot leave results of an earlier run.
    // The inputs are references: none may be a member of model, or it would be emptied here before
    // it is read.
    model = OPLS2_Model();
    // The folds and the fit on all samples run on the team.
    const VLT::detail::TeamRunBlas blas;
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (!detail::oplsInputsFit(X, Y, xWeights, yWeights, nMaxPC) || cvIndex.n_elem != n)
        return BadInput;
    detail::Folds folds;
    if (!detail::makeFolds(cvIndex, nMaxPC, folds))
        return BadInput;
    // With 50 samples, 6 variables and nMaxPC 10, A is 5.
    const arma::uword A = VLT::detail::modelSize(n, p, nMaxPC);

    try {
        // Read once, so the fold loop and the summary follow the same setting even if the global
        // changes during the run.
        const bool keepX = gCalculate_x_residual.load();
        // The folds work on the weighted response, hence the division of s.pred by yWeights(0)
        // below: with weight 2, a fold prediction of 5 is stored as 2.5.
        const arma::vec yw = Y.col(0) * yWeights(0);
        const std::string title = VeltraneDllLanguage::Instance()->getString("OPLS-CV");
        VLT::detail::ProgressPulse pulse(title, static_cast<int>(folds.size()), control, callback, user,
                                         VLT::detail::ProgressPulse::needed(n, p));
        detail::OrthoFoldTables s;
        // Filled by the fold loop and lent to fitOPLS2 as a raw pointer, so it has to outlive that
        // call.
        std::unique_ptr<PLS1::detail::FoldKernel> kernel;
        const Result loop = detail::runOrthoFolds(X, yw, xWeights, folds, A, centering, scaling, title, control,
                                                  pulse.callback(), pulse.user(), keepX, s, &kernel);
        if (loop != Success)
            return loop;
        detail::OrthoValidation v;
        detail::summariseFolds(s, keepX, v);
        // Predictions in the caller's units.
        arma::cube pred = s.pred / yWeights(0);

        detail::OrthogonalModel m;
        // No more components than every fold reached; the model has as many
        // as every fit reached.
        const Result fr = detail::fitOPLS2(X, Y, xWeights, yWeights, s.reached, centering, scaling, algorithm, false, m,
                                           &control, kernel.get());
        // Any status other than success, lack of memory or a stop becomes Failed, BadInput
        // included.
        if (fr != Success)
            return fr == OutOfMemory || fr == Stopped ? fr : Failed;
        // Catches a stop raised during the final fit even when that fit still returned Success.
        if (control.stop.load())
            return Stopped;
        // Index k is the number of orthogonal components, and slot 0 is the model without any: Af
        // = 3 gives K = 4.
        const arma::uword Af = m.components(), K = Af + 1;
        detail::trimValidation(v, pred, Af);
        // A variable centring leaves at rounding is one on every fold's rows too.
        VLT::detail::clearRoundingColumns(
            v.explained_X_VariableVarianceValidation,
            VLT::detail::roundingColumns(m.stages.xVar0, m.xCent, m.xScale, static_cast<double>(n)));

        const double nd = static_cast<double>(n);
        const arma::vec y = Y.col(0);
        const double ssy = arma::accu(arma::square(y - arma::mean(y)));
        arma::cube predErr(n, 1, K);
        arma::mat rmse(K, 1), q2(K, 1);
        arma::cube diag(K, 12, 1, arma::fill::zeros);
        // Each k writes just its own slice, row and elements, so the models can be handled in any
        // order.
        PLS1::detail::forEachModel(K, 20.0 * nd, [&](arma::uword k) {
            predErr.slice(k) = y - pred.slice(k).col(0);
            const double press = arma::accu(arma::square(predErr.slice(k)));
            rmse(k) = std::sqrt(press / nd);
            // For y = 1, 2, 3 and predictions 1.5, 2, 2.5, PRESS is 0.5 and ssy is 2, so rmse is
            // about 0.408 and q2 is 0.75. It turns negative when PRESS exceeds ssy.
            q2(k) = 1.0 - press / ssy;
            // This is PRESS again, up to rounding. Columns not assigned in this loop keep their
            // zeros.
            diag(k, 2, 0) = rmse(k) * rmse(k) * nd;
            diag(k, 3, 0) = rmse(k);
            diag.slice(0).row(k).cols(4, 8) = detail::predictionFigures(pred.slice(k).col(0), y);
        });
        arma::uword best = 0;
        // The strict comparison keeps the smaller model on a tie: 0.1, 0.6, 0.6 selects 1.
        // Comparisons with NaN are false, so without the second clause a NaN at model 0 would stay
        // selected.
        for (arma::uword k = 1; k < K; ++k)
            if (q2(k) > q2(best) || (std::isnan(q2(best)) && !std::isnan(q2(k))))
                best = k;

        OPLS2_Model out;
        out.CenterMethod = centering;
        out.ScaleMethod = scaling;
        out.CVType = cvType;
        out.KFold = kFold;
        out.StartSample = startSample;
        out.cvIndex = arma::conv_to<arma::Col<arma::uword>>::from(cvIndex);
        out.MaxPC = static_cast<int>(Af);
        out.Algorithm = algorithm;
        out.xWeights = xWeights;
        out.yWeights = yWeights;
        out.A = arma::mat(1, 1, arma::fill::value(static_cast<double>(Af)));
        out.WstarOrtho = VLT::detail::transposed(m.WstarOrtho);
        // An alias into m, whose tables are moved out from here on. Code that needs them, such as
        // the xVar0 test above, must run earlier.
        detail::StageTables& st = m.stages;
        out.RMSE_Calibration = std::move(st.RMSE_Calibration);
        out.R2X = std::move(st.R2X);
        out.R2Y = std::move(st.R2Y);
        out.regcoef_pretreat = detail::rowsAsSlices(st.regcoefPretreat);
        out.regcoef_original_all = detail::rowsAsSlices(st.regcoefOriginal);
        out.regcoef_original = out.regcoef_original_all;
        out.VIP = std::move(st.VIP);
        out.tpscores = detail::columnsAsSlices(st.tpScores);
        out.tploadings = detail::columnsAsSlices(st.tpLoadings);
        out.SR = std::move(st.SR);
        out.SST = std::move(st.SST); out.SSR = std::move(st.SSR); out.SSE = std::move(st.SSE);
        out.RMSEF = std::move(st.RMSEF); out.R2 = std::move(st.R2);
        detail::moveStages(st, out);
        detail::moveOrthogonal(m, out);
        detail::moveValidation(v, out);
        out.YPredictedValidation = std::move(pred);
        out.YPredictedErrorValidation = std::move(predErr);
        out.RMSE_Validation = rmse;
        out.PredictionDiagnostics = std::move(diag);
        out.Q2X.zeros(K, 1);
        // Copied rather than moved, since q2(best) is still read below.
        out.Q2Y = q2;
        out.Q2Y_max = arma::mat(1, 1, arma::fill::value(q2(best)));
        // Only the index is raised from 0 to 1, while Q2Y_max stays that of model 0: q2 = 0.2, 0.1
        // stores 0.2 with optLV 1.
        out.optLV = arma::Mat<arma::uword>(1, 1, arma::fill::value(best == 0 ? 1 : best));
        model = std::move(out);
        // Reached only after the whole record has been built.
        return Success;
    } catch (const std::bad_alloc&) {
        // Must precede the std::exception handler, which would also match bad_alloc and report
        // Failed.
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

// Distinct from the first overload only while arma::uword is wider than unsigned int; with 32-bit
// index words both signatures would be the same.
Result opls(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
            OPLS2_Model& model, int nMaxPC, CV_Type cvType, CV_Y_Order cvYOrder, int kFold, int startSample,
            const arma::Col<arma::uword>& cvIndex, CDataPretreat::CenterMethod centering,
            CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm,
            const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    arma::Col<unsigned int> labels;
    if (!VLT::detail::narrowLabels(cvIndex, labels)) {
        // The first overload, which otherwise does the reset, is not reached on this path.
        model = OPLS2_Model();
        return BadInput;
    }
    return opls(X, Y, xWeights, yWeights, model, nMaxPC, cvType, cvYOrder, kFold, startSample, labels, centering,
                scaling, algorithm, control, callback, user);
}

} // namespace PLS2
} // namespace VLT
