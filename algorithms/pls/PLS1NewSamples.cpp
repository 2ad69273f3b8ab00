/*
 * Applies a fitted single-response PLS model to new rows. The rows are pretreated with the model's
 * weights, centre and scale, projected to scores in one product, then deflated component by
 * component while the prediction accumulates. Both public overloads check the model's shapes and
 * share this projection; the one with measured responses then derives residuals and figures of
 * merit from its scores and predictions. Results are built in a local record and moved out only on
 * success, so any other return leaves the caller's record reset.
 */
#include "PLS1NewSamples.h"

#include "PLS1Diagnostics.h"
#include "core/VeltraneDLL.h"

#include <algorithm>

namespace VLT {
namespace PLS1 {

namespace {

// The model must describe p variables and hold at least k components in
// every table that is read, so that nothing is read past its end.
bool modelFits(const PLS1_Model& m, arma::uword p, int k)
{
    // Tested while k is still signed: cast first, -1 would become a huge unsigned count.
    if (k < 1 || k > m.MaxPC)
        return false;
    const arma::uword K = static_cast<arma::uword>(k);
    return m.xWeights.n_elem == p && m.xCent.n_elem == p && m.xScale.n_elem == p
        && m.Wstar.n_cols == p && m.xLoadings.n_cols == p
        && m.Wstar.n_rows >= K && m.xLoadings.n_rows >= K && m.yLoadings.n_rows >= K
        && m.yLoadings.n_cols == 1 && m.vEigVal.n_elem >= K && m.yCent.n_elem == 1
        && m.yWeights.n_elem == 1 && m.xScores.n_rows >= 1;
}

// Everything both forms compute from X; filled into either record.
template <typename Record>
Result projectX(const arma::mat& X, const PLS1_Model& m, int k, Record& out, arma::mat& T)
{
    const arma::uword n = X.n_rows, p = X.n_cols, K = static_cast<arma::uword>(k);
    if (!detail::scalesUsable(m.vEigVal, m.Wstar, K))
        return Failed;

    // This copy becomes the running residual. The centre was taken from weighted data, so the
    // weights come first: raw 5 with weight 2, centre 6 and scale 4 gives (5 * 2 - 6) / 4 = 1.
    arma::mat Xp = X;
    Xp.each_row() %= m.xWeights;
    Xp.each_row() -= m.xCent;
    Xp.each_row() /= m.xScale;
    // Wstar applies to undeflated rows, so all scores are formed before the loop changes Xp. T
    // gets a column for every row of Wstar, even when k is smaller.
    T = Xp * m.Wstar.t();

    // Degrees of freedom of the calibration; leverage on the calibration
    // samples' own degrees of freedom, as the fit computes it.
    const arma::uword nCal = m.xScores.n_rows;
    const bool meanCentred = m.CenterMethod == CDataPretreat::Center_Mean;
    // With 20 calibration samples, 5 variables and mean centring, dof is 4 and levDof is 19.
    const double dof = static_cast<double>(std::min<arma::uword>(nCal, p)) - (meanCentred ? 1.0 : 0.0);
    const double levDof = static_cast<double>(nCal) - (meanCentred ? 1.0 : 0.0);
    out.HotellingT2 = detail::hotellingT2(T, m.vEigVal, K, dof);
    out.SampleLeverage = out.HotellingT2 / levDof + detail::leverageConstant(nCal);

    // Read once, so sizing the field and filling it agree even if the global flag changes
    // meanwhile.
    const bool keepX = gCalculate_x_residual.load();
    detail::ResidualTables xt;
    xt.resize(n, p, K + 1);
    if (keepX) out.xResiduals.set_size(K + 1);
    out.YPredicted.set_size(n, 1, K);
    const double yCent = m.yCent(0), yWeight = m.yWeights(0);
    arma::vec yhat(n, arma::fill::value(yCent));
    for (arma::uword a = 0; a <= K; ++a) {
        if (a == 0) {
            xt.record(0, Xp);
        } else {
            xt.deflateAndRecord(a, Xp, T.col(a - 1), m.xLoadings.row(a - 1));
            // yhat stays in the weighted scale and is divided only on output: centre 10, weight 2
            // and a first contribution of 4 predict 14 / 2 = 7.
            yhat += T.col(a - 1) * m.yLoadings(a - 1, 0);
            // In the units of the caller's y: the model was fitted on y times its weight.
            out.YPredicted.slice(a - 1) = yhat / yWeight;
        }
        // Each kept table is a full n x p copy: 1000 samples, 1000 variables and k = 9 hold ten of
        // 8 MB.
        if (keepX) out.xResiduals(a) = Xp;
    }
    out.xTotalResiduals = xt.total;
    out.xVariableResiduals = xt.variable;
    out.xSampleResiduals = xt.sample;
    out.xDModX = detail::distanceToModel(xt.sample);
    out.xSample_Q_Residuals = xt.sample * static_cast<double>(p);
    out.explained_X_TotalVariance = detail::explainedPercent(xt.total, 0);
    out.explained_X_VariableVariance = detail::explainedPercent(xt.variable, 0);
    out.explained_X_SampleVariance = detail::explainedPercent(xt.sample, 1);
    out.Q2X = out.explained_X_TotalVariance;

    out.CenterMethod = static_cast<CDataPretreat::CenterMethod>(m.CenterMethod);
    out.ScaleMethod = static_cast<CDataPretreat::ScaleMethod>(m.ScaleMethod);
    out.Algorithm = static_cast<PLS_Algorithm>(m.Algorithm);
    out.nPC = k;
    return Success;
}

} // namespace

Result pls4new(const arma::mat& X, const PLS1_Model& model, int k, PLS1_Prediction& prediction)
{
    prediction = PLS1_Prediction();
    if (X.n_rows < 1 || X.n_cols < 2 || !modelFits(model, X.n_cols, k))
        return BadInput;
    PLS1_Prediction out;
    arma::mat T;
    const Result r = projectX(X, model, k, out, T);
    if (r != Success)
        return r;
    out.xScores = std::move(T);
    prediction = std::move(out);
    return Success;
}

Result pls4new(const arma::mat& X, const arma::mat& Y, const PLS1_Model& model, int k,
               PLS1_Validation& validation)
{
    validation = PLS1_Validation();
    const arma::uword n = X.n_rows;
    if (n < 1 || X.n_cols < 2 || !modelFits(model, X.n_cols, k) || Y.n_rows != n || Y.n_cols != 1
        || Y.n_cols != model.yResiduals.n_cols)
        return BadInput;
    const arma::uword K = static_cast<arma::uword>(k), p = X.n_cols;
    // Calibration figures copied into the diagnostics below; column index 4 needs five columns.
    if (model.R2Y.n_elem < K || model.RMSE_Calibration.n_elem < K || model.PredictionDiagnostics.n_rows < K
        || model.PredictionDiagnostics.n_cols < 5)
        return BadInput;

    PLS1_Validation out;
    arma::mat T;
    const Result r = projectX(X, model, k, out, T);
    if (r != Success)
        return r;

    // Response residuals in the pretreated (weighted, centred) scale of the model.
    const arma::vec y = Y.col(0);
    // Weight before centre, as in the prediction. With weight 2 and centre 10, a measured 6 starts
    // at 2; a contribution of 4 leaves -2, the weight times measured minus predicted (6 - 7).
    arma::vec F = y * model.yWeights(0) - model.yCent(0);
    detail::ResidualTables yt;
    yt.resize(n, 1, K + 1);
    out.yResiduals.set_size(n, 1, K + 1);
    for (arma::uword a = 0; a <= K; ++a) {
        if (a > 0)
            F -= T.col(a - 1) * model.yLoadings(a - 1, 0);
        yt.record(a, F);
        out.yResiduals.slice(a) = F;
    }
    out.yTotalResiduals = yt.total;
    out.yVariableResiduals = yt.variable;
    out.ySampleResiduals = yt.sample;
    out.explained_Y_TotalVariance = detail::explainedPercent(yt.total, 0);
    out.explained_Y_VariableVariance = detail::explainedPercent(yt.variable, 0);
    out.explained_Y_SampleVariance = detail::explainedPercent(yt.sample, 1);

    // Prediction errors and figures of merit, in the units of the measured y.
    const double ss = arma::accu(arma::square(y - arma::mean(y)));
    const double nd = static_cast<double>(n);
    const double sdY = n < 2 ? 0.0 : arma::stddev(y);
    out.YPredictedError.set_size(n, 1, K);
    out.RMSE.set_size(K, 1);
    out.Q2Y.set_size(K, 1);
    out.PredictionDiagnostics.set_size(K, 12);
    for (arma::uword a = 0; a < K; ++a) {
        const arma::vec yhat = out.YPredicted.slice(a);
        const arma::vec e = y - yhat;
        const double press = arma::accu(arma::square(e));
        out.YPredictedError.slice(a) = e;
        out.RMSE(a) = std::sqrt(press / nd);
        // Relative to the new samples' own mean, so it can be negative: y = 1, 2, 3 has ss = 2,
        // and three errors of 1 give 1 - 3 / 2 = -0.5.
        out.Q2Y(a) = 1.0 - press / ss;
        // SEV: spread of the errors about their bias over the new samples.
        const detail::ErrorFigures f = detail::errorFigures(yhat, y);
        // R2Y, RMSEC and SEC come from the calibration, the rest from the new samples. PRESS is
        // rebuilt as n times RMSE squared.
        out.PredictionDiagnostics.row(a) = arma::rowvec{
            model.R2Y(a), out.Q2Y(a), model.RMSE_Calibration(a), out.RMSE(a),
            model.PredictionDiagnostics(a, 4), f.sd, nd * out.RMSE(a) * out.RMSE(a), sdY / f.sd,
            f.bias, f.slope, f.offset, f.correlation};
    }
    out.xReserved.zeros(K, p);
    out.yDModY.zeros(n, K + 1);
    // Moved only now because the residual loop above still reads T.
    out.xScores = std::move(T);
    validation = std::move(out);
    return Success;
}

} // namespace PLS1
} // namespace VLT
