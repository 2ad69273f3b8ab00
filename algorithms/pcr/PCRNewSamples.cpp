/*
 * Applies a fitted model to new rows along two routes. Both pcr4new overloads go through
 * project(), which validates the model, projects the rows and fills the fields that the two record
 * types share; the overload with y then derives its errors from the same Projection. The pcrval
 * overloads skip the projection and use the stored raw-unit coefficients directly. The only shared
 * state read here is the global switch that decides whether the X residual matrices are kept.
 */
#include "PCRNewSamples.h"

#include "PCRProjection.h"
#include "core/VeltraneDLL.h"
#include "pca/PCADiagnostics.h"
#include "pls/PLS1Diagnostics.h"

#include <utility>

namespace VLT {
namespace PCR1 {

namespace {

// Model vectors that fit the calibration's p variables and MaxPC components.
bool usable(const PCR1_Model& m, arma::uword p)
{
    // A zero or negative MaxPC becomes A = 0 instead of wrapping to a huge unsigned value, and the
    // A > 0 test then rejects the model.
    const arma::uword A = m.MaxPC > 0 ? static_cast<arma::uword>(m.MaxPC) : 0;
    return A > 0 && m.xLoadings.n_rows == A && m.xLoadings.n_cols == p && m.xWeights.n_elem == p
           && m.xCent.n_elem == p && m.xScale.n_elem == p && m.yWeights.n_elem == 1 && m.yCent.n_elem == 1
           && m.yLoadings.n_elem >= A && m.vEigVal.n_elem >= A && m.xScores.n_rows > 0;
}

// Record is PCR1_Prediction or PCR1_Validation, which have no common base; the template relies on
// their equal member names, so a field assigned here must exist in both. pr goes back to the
// caller because the validation still needs its y residuals.
template <typename Record>
Result project(const arma::mat& X, const arma::mat* y, const PCR1_Model& model, int c, Record& out,
               detail::Projection& pr)
{
    const arma::uword m = X.n_rows, p = X.n_cols;
    if (m < 1 || model.xLoadings.n_cols != p || c < 1 || c > model.MaxPC || !usable(model, p))
        return BadInput;
    if (y && (y->n_rows != m || y->n_cols != 1))
        return BadInput;
    const arma::uword k = static_cast<arma::uword>(c);
    const arma::uword nCal = model.xScores.n_rows;
    // ModelVectors stores references, so these converted copies need names and must outlive the
    // detail::project call; passing temporaries would leave it dangling. The loadings are
    // transposed because the record keeps them A x p and the projection takes p x A.
    const arma::rowvec xWeights = model.xWeights, xCent = model.xCent, xScale = model.xScale;
    const arma::mat P = model.xLoadings.t();
    const arma::vec q = model.yLoadings.col(0), s = model.vEigVal;
    // The Hotelling factors depend on the number of calibration samples, taken from the rows of
    // the stored scores, and not on the m new rows.
    const detail::ModelVectors mv{
        xWeights, xCent, xScale, model.yWeights(0), model.yCent(0), P, q, s,
        PCA::detail::hotellingFactors(nCal, p, static_cast<CDataPretreat::CenterMethod>(model.CenterMethod))};
    detail::project(X, y, mv, k, gCalculate_x_residual.load(), pr);

    // The projection returns sums of squares, so the per-variable sums are divided by the m rows
    // and the per-sample sums by the p columns before the tables are built.
    PCA::detail::ResidualTables xt = PCA::detail::residualTables(pr.x.variable / static_cast<double>(m),
                                                                 pr.x.sample / static_cast<double>(p), true);
    out.CenterMethod = model.CenterMethod;
    out.ScaleMethod = model.ScaleMethod;
    out.Algorithm = model.Algorithm;
    out.nPC = c;
    out.xScores = std::move(pr.T);
    out.HotellingT2 = std::move(pr.T2);
    out.SampleLeverage = std::move(pr.leverage);
    out.xResiduals = std::move(pr.x.kept);
    out.xTotalResiduals = std::move(xt.total);
    out.xVariableResiduals = std::move(xt.variable);
    out.xSampleResiduals = std::move(xt.sample);
    out.xDModX = std::move(xt.dmodx);
    out.xSample_Q_Residuals = std::move(xt.q);
    out.explained_X_TotalVariance = std::move(xt.explainedTotal);
    out.explained_X_VariableVariance = std::move(xt.explainedVariable);
    out.explained_X_SampleVariance = std::move(xt.explainedSample);
    out.YPredicted = pr.yhat;
    // Row 0 of the table is the state after centring only. With c = 3 the table has rows 0..3 and
    // Q2X takes rows 1..3, one per component count.
    out.Q2X = out.explained_X_TotalVariance.rows(1, k);
    return Success;
}

} // namespace

Result pcr4new(const arma::mat& X, const PCR1_Model& model, int c, PCR1_Prediction& result)
{
    result = PCR1_Prediction();
    // The record is built in a local and moved out only on success, so a failed call leaves result
    // empty and not half filled.
    PCR1_Prediction out;
    detail::Projection pr;
    const Result r = project(X, nullptr, model, c, out, pr);
    if (r == Success)
        result = std::move(out);
    return r;
}

Result pcr4new(const arma::mat& X, const arma::mat& y, const PCR1_Model& model, int c, PCR1_Validation& result)
{
    result = PCR1_Validation();
    PCR1_Validation out;
    detail::Projection pr;
    const Result r = project(X, &y, model, c, out, pr);
    if (r != Success)
        return r;
    const arma::uword m = X.n_rows, k = static_cast<arma::uword>(c);
    const arma::vec yv = y.col(0);
    // The tables are computed before pr.f is moved into the record on the next line; swapping the
    // two would hand yTables an emptied matrix.
    detail::YTables yt = detail::yTables(pr.f, true);
    out.yResiduals = std::move(pr.f);
    out.yVariableResiduals = std::move(yt.variable);
    out.yTotalResiduals = std::move(yt.total);
    out.ySampleResiduals = std::move(yt.sample);
    out.yDModY = std::move(yt.dmody);
    out.explained_Y_TotalVariance = std::move(yt.explainedTotal);
    out.explained_Y_VariableVariance = std::move(yt.explainedVariable);
    out.explained_Y_SampleVariance = std::move(yt.explainedSample);

    // The spread of the new y about its own mean, in y units.
    const double sst = arma::accu(arma::square(yv - arma::mean(yv)));
    out.YPredictedError.set_size(m, k);
    out.RMSE.set_size(k, 1);
    out.Q2Y.set_size(k, 1);
    out.PredictionDiagnostics.set_size(k, 9);
    for (arma::uword a = 0; a < k; ++a) {
        const arma::vec yhat = out.YPredicted.col(a);
        out.YPredictedError.col(a) = yv - yhat;
        const double sse = arma::accu(arma::square(yv - yhat));
        out.RMSE(a) = std::sqrt(sse / static_cast<double>(m));
        // For y = 1, 2, 3 predicted as 1, 2, 4, sse is 1 and sst is 2, so RMSE is sqrt(1/3) =
        // 0.577 and Q2Y is 0.5. Q2Y turns negative when the model predicts worse than the mean of
        // the new y.
        out.Q2Y(a) = 1.0 - sse / sst;
        const PLS1::detail::ErrorFigures e = PLS1::detail::errorFigures(yhat, yv);
        // R2Y comes from the calibration; a model that carries no value for this component count
        // gets NaN in the first column.
        const double r2y = a < model.R2Y.n_elem ? model.R2Y(a) : arma::datum::nan;
        out.PredictionDiagnostics.row(a) = arma::rowvec{r2y, out.Q2Y(a), sse, out.RMSE(a), e.bias, e.sd,
                                                        e.slope, e.offset, e.correlation};
    }
    result = std::move(out);
    return Success;
}

Result pcrval(const PCR1_NoCV& fit, const arma::mat& X, int c, arma::mat& yhat)
{
    const arma::uword p = X.n_cols;
    if (X.n_rows < 1 || p < 2 || fit.xLoadings.n_cols != p || c < 1
        || static_cast<arma::uword>(c) > fit.regcoef_original_all.n_rows
        || fit.regcoef_original_all.n_cols != p + 1) {
        yhat.reset();
        return BadInput;
    }
    const arma::rowvec b = fit.regcoef_original_all.row(static_cast<arma::uword>(c) - 1);
    // Pretreatment is already folded into these coefficients, so X enters untreated. Slopes (2,
    // -1) with intercept 0.5 turn the sample (3, 4) into 6 - 4 + 0.5 = 2.5.
    yhat = X * b.head(p).t() + b(p);
    return Success;
}

Result pcrval(const PCR1_NoCV& fit, const arma::mat& X, const arma::mat& y, int c, arma::mat& yhat, double& rmse)
{
    // The shape of y is tested first, so a mismatch returns before any prediction is computed.
    // Once past this test y has at least one element, because the inner call rejects an X without
    // rows; the division below relies on that.
    if (y.n_cols != 1 || y.n_rows != X.n_rows || pcrval(fit, X, c, yhat) != Success) {
        yhat.reset();
        rmse = -1.0;
        return BadInput;
    }
    rmse = std::sqrt(arma::accu(arma::square(yhat - y)) / static_cast<double>(y.n_elem));
    return Success;
}

} // namespace PCR1
} // namespace VLT
