#pragma once
// Internal: projection of new samples onto a fitted multi-response model.

#include "PLS2Diagnostics.h"
#include "core/VeltraneDLL.h"
#include "pls/PLS1Diagnostics.h"

#include <armadillo>

namespace VLT {
namespace PLS2 {
namespace detail {

// Everything the appliers compute from new samples X with k components:
// scores on all components, T2, leverage, X residual tables and the
// predictions of Y (divided by yWeights), filled into any record with these
// member names.
template <typename Model, typename Record>
void projectNewSamples(const arma::mat& X, const Model& m, int k, const arma::rowvec& yWeights, Record& out)
{
    const arma::uword n = X.n_rows, p = X.n_cols, K = static_cast<arma::uword>(k);
    arma::mat E = pretreatRows(X, m.xWeights, m.xCent, m.xScale);
    const arma::mat T = E * m.Wstar.t();

    const arma::uword nCal = m.xScores.n_rows;
    const bool meanCentred = m.CenterMethod == CDataPretreat::Center_Mean;
    const double r = rankBound(nCal, p, meanCentred);
    // No component asked for: empty T2 and leverage columns.
    out.HotellingT2 = K > 0 ? hotellingT2(T, m.vEigVal, K, r) : arma::mat(n, 0);
    out.SampleLeverage = out.HotellingT2 / leverageDivisor(nCal, meanCentred) + PLS1::detail::leverageConstant(nCal);

    const bool keepX = gCalculate_x_residual.load();
    PLS1::detail::ResidualTables xt;
    xt.resize(n, p, K + 1);
    if (keepX) out.xResiduals.set_size(K + 1);
    out.YPredicted.set_size(n, m.yLoadings.n_cols, K);
    arma::mat yhat(n, m.yLoadings.n_cols);
    yhat.each_row() = m.yCent;
    for (arma::uword a = 0; a <= K; ++a) {
        if (a == 0) {
            xt.record(0, E);
        } else {
            xt.deflateAndRecord(a, E, T.col(a - 1), m.xLoadings.row(a - 1));
            yhat += T.col(a - 1) * m.yLoadings.row(a - 1);
            // In the units of the caller's Y: the model was fitted on Y times its weights.
            arma::mat y = yhat;
            y.each_row() /= yWeights;
            out.YPredicted.slice(a - 1) = y;
        }
        if (keepX) out.xResiduals(a) = E;
    }
    out.xTotalResiduals = xt.total;
    out.xVariableResiduals = xt.variable;
    out.xSampleResiduals = xt.sample;
    out.xDModX = PLS1::detail::distanceToModel(xt.sample);
    out.xSample_Q_Residuals = xt.sample * static_cast<double>(p);
    out.explained_X_TotalVariance = PLS1::detail::explainedPercent(xt.total, 0);
    out.explained_X_VariableVariance = PLS1::detail::explainedPercent(xt.variable, 0);
    out.explained_X_SampleVariance = PLS1::detail::explainedPercent(xt.sample, 1);
    out.Q2X = out.explained_X_TotalVariance;
    out.nPC = k;
    out.xScores = T;
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
