/*
 * Applies a fitted multi-response model to new samples, with or without known responses. Both
 * overloads reset the caller's record, check the shapes, build the result in a local record and
 * move it out last, so a failed call leaves the record as reset. The shared projection supplies
 * scores and predictions; the validating overload then uses those scores to deflate the known
 * responses and those predictions to measure errors, so the projection has to run first.
 */
#include "PLS2NewSamples.h"

#include "PLS2Diagnostics.h"
#include "PLS2NewSampleProjection.h"
#include "core/VeltraneDLL.h"
#include "pls/PLS1Diagnostics.h"

#include <new>
#include <utility>

namespace VLT {
namespace PLS2 {

namespace {

// The model must describe p variables and hold at least k components in
// every table that is read, so that nothing is read past its end.
bool modelFits(const PLS2_Model& m, arma::uword p, int k)
{
    // Tested while still signed: a negative count cast to uword would turn into a huge one.
    if (k < 1 || k > m.MaxPC)
        return false;
    const arma::uword K = static_cast<arma::uword>(k), r = m.yLoadings.n_cols;
    // Components lie in rows here: with p = 100 and k = 3, Wstar and xLoadings need 100 columns
    // and at least 3 rows. The row count of xScores serves as the number of calibration samples in
    // the leverage and T2 terms.
    return r >= 1 && m.xWeights.n_elem == p && m.xCent.n_elem == p && m.xScale.n_elem == p
        && m.Wstar.n_cols == p && m.xLoadings.n_cols == p
        && m.Wstar.n_rows >= K && m.xLoadings.n_rows >= K && m.yLoadings.n_rows >= K
        && m.vEigVal.n_elem >= K && m.yCent.n_elem == r && m.yWeights.n_elem == r && m.xScores.n_rows >= 1;
}

} // namespace

Result pls4new(const arma::mat& X, const PLS2_Model& model, int nPC, PLS2_Prediction& prediction)
{
    // This happens before X is read, so X must not be a matrix held inside prediction.
    prediction = PLS2_Prediction();
    if (X.n_rows < 1 || X.n_cols < 2 || !modelFits(model, X.n_cols, nPC))
        return BadInput;
    try {
        PLS2_Prediction out;
        detail::projectNewSamples(X, model, nPC, model.yWeights, out);
        out.CenterMethod = static_cast<CDataPretreat::CenterMethod>(model.CenterMethod);
        out.ScaleMethod = static_cast<CDataPretreat::ScaleMethod>(model.ScaleMethod);
        out.Algorithm = static_cast<PLS_Algorithm>(model.Algorithm);
        prediction = std::move(out);
        return Success;
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to come first to keep its own
        // result code.
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

Result pls4new(const arma::mat& X, const arma::mat& Y, const PLS2_Model& model, int nPC,
               PLS2_Validation& validation)
{
    validation = PLS2_Validation();
    const arma::uword n = X.n_rows, m = Y.n_cols;
    if (n < 1 || X.n_cols < 2 || !modelFits(model, X.n_cols, nPC) || Y.n_rows != n
        || m != model.yLoadings.n_cols || m != model.yResiduals.n_cols)
        return BadInput;
    const arma::uword K = static_cast<arma::uword>(nPC);
    // These calibration tables are read only for the diagnostics below; five columns are needed
    // because column 4 is copied.
    if (model.R2Y.n_elem < K || model.RMSE_Calibration.n_rows < K || model.RMSE_Calibration.n_cols < m
        || model.PredictionDiagnostics.n_rows < K || model.PredictionDiagnostics.n_cols < 5
        || model.PredictionDiagnostics.n_slices < m)
        return BadInput;

    try {
        PLS2_Validation out;
        detail::projectNewSamples(X, model, nPC, model.yWeights, out);
        out.CenterMethod = model.CenterMethod;
        out.ScaleMethod = model.ScaleMethod;
        out.Algorithm = model.Algorithm;

        // Response residuals in the pretreated (weighted, centred) scale of the model.
        arma::mat F = Y;
        // Weights before centre, since yCent is in weighted units: y = 10 with weight 0.5 and
        // centre 4 gives 1, and the projection undoes it as (4 + 1) / 0.5 = 10.
        F.each_row() %= model.yWeights;
        F.each_row() -= model.yCent;
        const double nd = static_cast<double>(n);
        arma::mat yVar(K + 1, m), ySample(n, K + 1);
        out.yResiduals.set_size(n, m, K + 1);
        // Slice and row a hold what is left after a components, so index 0 is the pretreated Y
        // itself.
        for (arma::uword a = 0; a <= K; ++a) {
            if (a > 0)
                F -= out.xScores.col(a - 1) * model.yLoadings.row(a - 1);
            detail::recordResidual(a, F, nd, yVar, ySample);
            out.yResiduals.slice(a) = F;
        }
        out.yTotalResiduals = detail::totals(yVar);
        out.yVariableResiduals = yVar;
        out.ySampleResiduals = ySample;
        out.yDModY = PLS1::detail::distanceToModel(ySample);
        out.explained_Y_TotalVariance = PLS1::detail::explainedPercent(out.yTotalResiduals, 0);
        out.explained_Y_VariableVariance = PLS1::detail::explainedPercent(yVar, 0);
        out.explained_Y_SampleVariance = PLS1::detail::explainedPercent(ySample, 1);

        // Prediction errors and figures of merit, in the units of the measured Y.
        arma::mat yc = Y;
        // Centred on the new samples' own means, not the calibration centre.
        yc.each_row() -= arma::mean(Y, 0);
        const double sst = arma::accu(arma::square(yc));
        out.YPredictedError.set_size(n, m, K);
        out.RMSE.set_size(K, m);
        out.Q2Y.zeros(K + 1, 1);
        out.PredictionDiagnostics.set_size(K, 12, m);
        for (arma::uword a = 0; a < K; ++a) {
            // Here index a means a + 1 components, unlike the residual tables above.
            out.YPredictedError.slice(a) = Y - out.YPredicted.slice(a);
            out.RMSE.row(a) = arma::sqrt(arma::mean(arma::square(out.YPredictedError.slice(a)), 0));
            // Pooled over the responses: squared errors of 2 against a total of 8 give 0.75.
            out.Q2Y(a) = 1.0 - arma::accu(arma::square(out.YPredictedError.slice(a))) / sst;
        }
        for (arma::uword j = 0; j < m; ++j) {
            const arma::vec y = Y.col(j);
            const double sdY = n < 2 ? 0.0 : arma::stddev(y);
            for (arma::uword a = 0; a < K; ++a) {
                const arma::vec yhat = out.YPredicted.slice(a).col(j);
                // SEV: spread of the errors about their bias over the new samples.
                const PLS1::detail::ErrorFigures f = PLS1::detail::errorFigures(yhat, y);
                const double rm = out.RMSE(a, j);
                // R2Y and Q2Y carry no response index, so they repeat in every slice. nd * rm * rm
                // recovers the sum of squared errors: 4 samples with RMSE 0.5 give 1.
                out.PredictionDiagnostics.slice(j).row(a) = arma::rowvec{
                    model.R2Y(a), out.Q2Y(a), model.RMSE_Calibration(a, j), rm,
                    model.PredictionDiagnostics(a, 4, j), f.sd, nd * rm * rm, sdY / f.sd,
                    f.bias, f.slope, f.offset, f.correlation};
            }
        }
        validation = std::move(out);
        return Success;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

} // namespace PLS2
} // namespace VLT
