#pragma once
// Internal: the X side of applying a cross-validated OPLS or OPLS-DA model to
// new samples (pretreatment, orthogonal filter, scores, T2, leverage,
// residuals, explained variance), shared by both model kinds.

#include "OPLSFilter.h"
#include "pls/PLS1Diagnostics.h"
#include "core/Result.h"
#include "core/VeltraneDLL.h"

#include <armadillo>

#include <algorithm>
#include <utility>

namespace VLT {
namespace PLS1 {
namespace detail {

// The model holds every table the projection reads, with room for c stages.
template <typename Model>
bool modelFits(const Model& m, arma::uword p, int c)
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
template <typename Model, typename Out>
void projectX(const arma::mat& X, const Model& m, arma::uword c, Out& out, arma::mat& scores)
{
    const arma::uword n = X.n_rows, p = X.n_cols, stages = c + 1;
    const bool keepX = gCalculate_x_residual.load();
    arma::mat Xc = X;
    Xc.each_row() %= arma::rowvec(m.xWeights);
    Xc.each_row() -= arma::rowvec(m.xCent);
    Xc.each_row() /= arma::rowvec(m.xScale);

    const arma::uword nCal = m.xScores.n_rows;
    const double K = static_cast<double>(std::min(p, nCal)) - (m.CenterMethod == 0 ? 1.0 : 0.0);
    const double h0 = leverageConstant(nCal);
    const double levDof = leverageDivisor(nCal, m.CenterMethod == 0);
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
            out.Tortho.col(k - 1) = removeOrthogonal(Xc, m.Wortho.row(k - 1), m.Portho.row(k - 1));
        const arma::vec t = Xc * m.Wstar.row(k).t();
        scores.col(k) = t;
        out.HotellingT2.col(k) = K * arma::square(t / m.vEigVal(k));
        out.SampleLeverage.col(k) = out.HotellingT2.col(k) / levDof + h0;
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
    out.xDModX = distanceToModel(out.xSampleResiduals);
    out.Q2X = out.explained_X_TotalVariance;
    out.CenterMethod = m.CenterMethod;
    out.ScaleMethod = m.ScaleMethod;
    out.Algorithm = m.Algorithm;
    out.nPC = static_cast<int>(c);
}

// The response side shared by both forms: y0 is the pretreated measured
// response (the measured one times the model's response weight, less its
// centre), y the measured one. The model works on the weighted response;
// predictions, errors and Q2Y are given in the units of y.
template <typename Model, typename Out>
void projectY(const arma::mat& scores, const arma::vec& y, const arma::vec& y0, const Model& m, double yWeight,
              Out& r)
{
    const arma::uword n = y.n_elem, stages = scores.n_cols;
    const double nd = static_cast<double>(n);
    const double yCent = m.yCent(0);
    const arma::vec sY = arma::square(y0);
    const double SY = arma::accu(sY) / nd;
    const double ssTot = arma::accu(arma::square(y - arma::mean(y)));
    r.yResiduals.zeros(n, 1, stages);
    r.yTotalResiduals.zeros(stages, 1);
    r.yVariableResiduals.zeros(stages, 1);
    r.ySampleResiduals.zeros(n, stages);
    r.yDModY.zeros(n, stages);
    r.YPredicted.zeros(n, 1, stages);
    r.YPredictedError.zeros(n, 1, stages);
    r.explained_Y_TotalVariance.zeros(stages, 1);
    r.explained_Y_VariableVariance.zeros(stages, 1);
    r.explained_Y_SampleVariance.zeros(n, stages);
    r.Q2Y.zeros(stages, 1);
    for (arma::uword k = 0; k < stages; ++k) {
        const arma::vec t = scores.col(k);
        const double q = m.yLoadings(k, 0);
        const arma::vec F = y0 - t * q;
        r.yResiduals.slice(k) = F;
        const arma::vec yhat = (t * q + yCent) / yWeight;
        r.YPredicted.slice(k) = yhat;
        const arma::vec e = y - yhat;
        r.YPredictedError.slice(k) = e;
        r.Q2Y(k) = 1.0 - arma::dot(e, e) / ssTot;
        r.yVariableResiduals(k) = arma::dot(F, F) / nd;
        r.yTotalResiduals(k) = r.yVariableResiduals(k);
        r.ySampleResiduals.col(k) = arma::square(F);
        r.explained_Y_TotalVariance(k) = (SY - r.yTotalResiduals(k)) * 100.0 / SY;
        r.explained_Y_VariableVariance(k) = r.explained_Y_TotalVariance(k);
        r.explained_Y_SampleVariance.col(k) = (sY - r.ySampleResiduals.col(k)) * 100.0 / sY;
    }
}

// New samples without a response: scores and predicted y of c stages, in the
// units of y (the model's prediction divided by its response weight).
template <typename Model, typename Out>
Result predictOnly(const arma::mat& X, const Model& model, int c, double yWeight, Out& out)
{
    out = Out();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n == 0 || p <= 1 || !modelFits(model, p, c))
        return BadInput;
    const arma::uword cc = static_cast<arma::uword>(c), stages = cc + 1;
    Out r;
    arma::mat scores;
    projectX(X, model, cc, r, scores);
    r.YPredicted.zeros(n, 1, stages);
    for (arma::uword k = 0; k < stages; ++k)
        r.YPredicted.slice(k) = (scores.col(k) * model.yLoadings(k, 0) + model.yCent(0)) / yWeight;
    r.xScores = std::move(scores);
    out = std::move(r);
    return Success;
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
