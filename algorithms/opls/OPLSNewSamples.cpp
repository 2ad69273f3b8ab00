#include "OPLSNewSamples.h"

#include "OPLSFilter.h"
#include "pls/PLS1Diagnostics.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <cmath>

namespace VLT {
namespace PLS1 {

namespace {

// The model holds every table the projection reads, with room for c stages.
bool modelFits(const OPLS1_Model& m, arma::uword p, int c)
{
    if (c <= 0 || c > m.MaxPC)
        return false;
    const arma::uword stages = static_cast<arma::uword>(m.MaxPC) + 1;
    return m.xLoadings.n_cols == p && m.xLoadings.n_rows >= stages && m.Wstar.n_rows >= stages
        && m.Wstar.n_cols == p && m.yLoadings.n_rows >= stages && m.vEigVal.n_elem >= stages
        && m.Wortho.n_rows + 1 >= stages && m.Portho.n_rows + 1 >= stages && m.Wortho.n_cols == p
        && m.Portho.n_cols == p && m.xWeights.n_elem == p && m.xCent.n_elem == p && m.xScale.n_elem == p
        && m.yCent.n_elem == 1 && m.xScores.n_rows >= 1;
}

// The X side shared by both forms; fills the members the two records share.
template <typename Out>
void projectX(const arma::mat& X, const OPLS1_Model& m, arma::uword c, Out& out, arma::mat& scores)
{
    const arma::uword n = X.n_rows, p = X.n_cols, stages = c + 1;
    const bool keepX = gCalculate_x_residual.load();
    arma::mat Xc = X;
    Xc.each_row() %= arma::rowvec(m.xWeights);
    Xc.each_row() -= arma::rowvec(m.xCent);
    Xc.each_row() /= arma::rowvec(m.xScale);

    const arma::uword nCal = m.xScores.n_rows;
    const double K = static_cast<double>(std::min(p, nCal)) - (m.CenterMethod == 0 ? 1.0 : 0.0);
    const double h0 = detail::leverageConstant(nCal);
    const arma::rowvec mX = arma::sum(arma::square(Xc), 0) / static_cast<double>(n);
    const arma::vec sX = arma::sum(arma::square(Xc), 1) / static_cast<double>(p);
    const double SX = arma::accu(mX) / static_cast<double>(p);

    out.Tortho.zeros(n, c);
    scores.zeros(n, stages);
    out.HotellingT2.zeros(n, stages);
    out.SampleLeverage.zeros(n, stages);
    if (keepX) out.xResiduals.set_size(stages);
    out.xTotalResiduals.zeros(stages, 1);
    out.xVariableResiduals.zeros(stages, p);
    out.xSampleResiduals.zeros(n, stages);
    out.explained_X_TotalVariance.zeros(stages, 1);
    out.explained_X_VariableVariance.zeros(stages, p);
    out.explained_X_SampleVariance.zeros(n, stages);
    for (arma::uword k = 0; k < stages; ++k) {
        if (k > 0)
            out.Tortho.col(k - 1) = detail::removeOrthogonal(Xc, m.Wortho.row(k - 1), m.Portho.row(k - 1));
        const arma::vec t = Xc * m.Wstar.row(k).t();
        scores.col(k) = t;
        out.HotellingT2.col(k) = K * arma::square(t / m.vEigVal(k));
        out.SampleLeverage.col(k) = out.HotellingT2.col(k) / K + h0;
        arma::mat E = Xc - t * m.xLoadings.row(k);
        const arma::mat sq = arma::square(E);
        out.xVariableResiduals.row(k) = arma::sum(sq, 0) / static_cast<double>(n);
        out.xTotalResiduals(k) = arma::accu(out.xVariableResiduals.row(k)) / static_cast<double>(p);
        out.xSampleResiduals.col(k) = arma::sum(sq, 1) / static_cast<double>(p);
        out.explained_X_TotalVariance(k) = (SX - out.xTotalResiduals(k)) * 100.0 / SX;
        out.explained_X_VariableVariance.row(k) = (mX - out.xVariableResiduals.row(k)) * 100.0 / mX;
        out.explained_X_SampleVariance.col(k) = (sX - out.xSampleResiduals.col(k)) * 100.0 / sX;
        if (keepX) out.xResiduals(k) = std::move(E);
    }
    out.xSample_Q_Residuals = out.xSampleResiduals * static_cast<double>(p);
    out.xDModX = detail::distanceToModel(out.xSampleResiduals);
    out.Q2X = out.explained_X_TotalVariance;
    out.CenterMethod = m.CenterMethod;
    out.ScaleMethod = m.ScaleMethod;
    out.Algorithm = m.Algorithm;
    out.nPC = static_cast<int>(c);
}

} // namespace

Result opls4new(const arma::mat& X, const arma::mat& Y, const OPLS1_Model& model, int c, OPLS1_Validation& out)
{
    out = OPLS1_Validation();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n == 0 || p <= 1 || Y.n_rows != n || Y.n_cols != 1 || !modelFits(model, p, c)
        || model.yResiduals.n_cols != Y.n_cols || model.yWeights.n_elem != 1)
        return BadInput;
    const arma::uword cc = static_cast<arma::uword>(c), stages = cc + 1;
    const double nd = static_cast<double>(n);

    OPLS1_Validation r;
    arma::mat scores;
    projectX(X, model, cc, r, scores);
    r.xScores = scores;

    const arma::vec y = Y.col(0);
    const double yCent = model.yCent(0);
    const arma::vec y0 = y * model.yWeights(0) - yCent;
    const arma::vec sY = arma::square(y0);
    const double SY = arma::accu(sY) / nd;
    const double ssTot = arma::accu(arma::square(y0 - arma::mean(y0)));
    const double sdY = n >= 2 ? arma::stddev(y) : 0.0;

    r.yResiduals.zeros(n, 1, stages);
    r.yTotalResiduals.zeros(stages, 1);
    r.yVariableResiduals.zeros(stages, 1);
    r.ySampleResiduals.zeros(n, stages);
    r.yDModY.zeros(n, stages);
    r.YPredicted.zeros(n, 1, stages);
    r.YPredictedError.zeros(n, 1, stages);
    r.RMSE.zeros(stages, 1);
    r.explained_Y_TotalVariance.zeros(stages, 1);
    r.explained_Y_VariableVariance.zeros(stages, 1);
    r.explained_Y_SampleVariance.zeros(n, stages);
    r.Q2Y.zeros(stages, 1);
    r.PredictionDiagnostics.zeros(stages, 12);
    for (arma::uword k = 0; k < stages; ++k) {
        const arma::vec t = scores.col(k);
        const double q = model.yLoadings(k, 0);
        const arma::vec F = y0 - t * q;
        r.yResiduals.slice(k) = F;
        const arma::vec yhat = t * q + yCent;
        r.YPredicted.slice(k) = yhat;
        const arma::vec e = y - yhat;
        r.YPredictedError.slice(k) = e;
        const double press = arma::dot(e, e);
        r.RMSE(k) = std::sqrt(press / nd);
        r.Q2Y(k) = 1.0 - press / ssTot;
        r.yVariableResiduals(k) = arma::dot(F, F) / nd;
        r.yTotalResiduals(k) = r.yVariableResiduals(k);
        r.ySampleResiduals.col(k) = arma::square(F);
        r.explained_Y_TotalVariance(k) = (SY - r.yTotalResiduals(k)) * 100.0 / SY;
        r.explained_Y_VariableVariance(k) = r.explained_Y_TotalVariance(k);
        r.explained_Y_SampleVariance.col(k) = (sY - r.ySampleResiduals.col(k)) * 100.0 / sY;

        // Figures of merit; errors here are predicted minus measured, and SEV
        // divides by the number of new samples minus one.
        const detail::ErrorFigures v = detail::errorFigures(yhat, y);
        auto modelValue = [k](const arma::mat& m, arma::uword col) {
            return k < m.n_rows && col < m.n_cols ? m(k, col) : std::nan("");
        };
        r.PredictionDiagnostics.row(k) =
            arma::rowvec{modelValue(model.R2Y, 0), r.Q2Y(k), modelValue(model.RMSE_Calibration, 0), r.RMSE(k),
                         modelValue(model.PredictionDiagnostics, 4), v.sd, press, sdY / v.sd, v.bias, v.slope,
                         v.offset, v.correlation};
    }
    out = std::move(r);
    return Success;
}

Result opls4new(const arma::mat& X, const OPLS1_Model& model, int c, OPLS1_Prediction& out)
{
    out = OPLS1_Prediction();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n == 0 || p <= 1 || !modelFits(model, p, c))
        return BadInput;
    const arma::uword cc = static_cast<arma::uword>(c), stages = cc + 1;
    OPLS1_Prediction r;
    arma::mat scores;
    projectX(X, model, cc, r, scores);
    r.YPredicted.zeros(n, 1, stages);
    for (arma::uword k = 0; k < stages; ++k)
        r.YPredicted.slice(k) = scores.col(k) * model.yLoadings(k, 0) + model.yCent(0);
    r.xScores = std::move(scores);
    out = std::move(r);
    return Success;
}

} // namespace PLS1
} // namespace VLT
