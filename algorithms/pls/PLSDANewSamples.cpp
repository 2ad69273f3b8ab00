/*
 * Applies a cross-validated PLS-DA model to samples it was not fitted on. Both forms of plslda4new
 * first check the model's tables, then let projectX pretreat X, form the scores and peel off one
 * component after another to get residuals and predicted codes. The form with known codes goes on
 * from those scores and predictions to y residuals, Q2Y and classification rates. Results are
 * gathered in a local record and handed over at the end, so an early return leaves the caller's
 * record empty.
 */
#include "PLSDANewSamples.h"

#include "PLS1Diagnostics.h"
#include "PLSDAClassification.h"
#include "core/Roc.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <utility>

namespace VLT {
namespace PLS1 {

namespace {

// The model must describe p variables and hold at least k components in
// every table that is read, so that nothing is read past its end.
bool modelFits(const PLS1_LDA& m, arma::uword p, int k)
{
    // Must come before the cast, since a negative k would turn into a huge unsigned count. k = 0
    // is accepted here; the form with codes asks for at least 1 itself.
    if (k < 0 || k > m.MaxPC)
        return false;
    const arma::uword K = static_cast<arma::uword>(k);
    // Components lie in the rows of Wstar and of the loadings, variables in the columns. The
    // calibration scores are needed for their row count alone, which sets the degrees of freedom.
    return m.xWeights.n_elem == p && m.xCent.n_elem == p && m.xScale.n_elem == p
        && m.Wstar.n_cols == p && m.xLoadings.n_cols == p
        && m.Wstar.n_rows >= K && m.xLoadings.n_rows >= K && m.yLoadings.n_rows >= K
        && m.yLoadings.n_cols == 1 && m.vEigVal.n_elem >= K && m.yCent.n_elem == 1
        && m.xScores.n_rows >= 1 && m.Wstar.n_rows == m.xLoadings.n_rows;
}

// Everything both forms compute from X; filled into either record.
template <typename Record>
Result projectX(const arma::mat& X, const PLS1_LDA& m, int k, Record& out, arma::mat& T)
{
    const arma::uword n = X.n_rows, p = X.n_cols, K = static_cast<arma::uword>(k);
    // Checked before anything is computed, because Hotelling's T2 divides by these scales.
    if (!detail::scalesUsable(m.vEigVal, m.Wstar, K))
        return Failed;

    arma::mat Xp = X;
    // The order matters: the centre and scale belong to the weighted variables. A value of 4 with
    // weight 0.5, centre 1 and scale 2 becomes (2 - 1) / 2 = 0.5.
    Xp.each_row() %= m.xWeights;
    Xp.each_row() -= m.xCent;
    Xp.each_row() /= m.xScale;
    // Has to be formed before the loop below, which deflates Xp in place. T gets a column for
    // every component of the model even when k is smaller; the loop reads the first K.
    T = Xp * m.Wstar.t();

    // Degrees of freedom of the calibration; leverage on the calibration
    // samples' own degrees of freedom, as the fit computes it.
    const arma::uword nCal = m.xScores.n_rows;
    const bool meanCentred = m.CenterMethod == CDataPretreat::Center_Mean;
    // With 30 calibration samples, 10 variables and mean centring, dof is 10 - 1 = 9 while levDof
    // is 30 - 1 = 29.
    const double dof = static_cast<double>(std::min<arma::uword>(nCal, p)) - (meanCentred ? 1.0 : 0.0);
    const double levDof = static_cast<double>(nCal) - (meanCentred ? 1.0 : 0.0);
    if (K > 0) {
        out.HotellingT2 = detail::hotellingT2(T, m.vEigVal, K, dof);
        out.SampleLeverage = out.HotellingT2 / levDof + detail::leverageConstant(nCal);
    } else {
        // Zero columns but n rows, so the sample count can still be read from the tables when no
        // component is asked for.
        out.HotellingT2.set_size(n, 0);
        out.SampleLeverage.set_size(n, 0);
    }

    const bool keepX = gCalculate_x_residual.load();
    detail::ResidualTables xt;
    xt.resize(n, p, K + 1);
    if (keepX) out.xResiduals.set_size(K + 1);
    out.YPredicted.set_size(n, 1, K);
    // Starts from the calibration mean of the codes, which is the prediction without components. A
    // mean of 0.2, a score of 1.5 and a y loading of 0.4 give 0.8 after the first component.
    arma::vec yhat(n, arma::fill::value(m.yCent(0)));
    for (arma::uword a = 0; a <= K; ++a) {
        if (a == 0) {
            xt.record(0, Xp);
        } else {
            // Each step works on what the previous one left in Xp, so the components must be taken
            // in order and none skipped.
            xt.deflateAndRecord(a, Xp, T.col(a - 1), m.xLoadings.row(a - 1));
            yhat += T.col(a - 1) * m.yLoadings(a - 1, 0);
            out.YPredicted.slice(a - 1) = yhat;
        }
        // Stores a full n x p copy per step, K + 1 in total, which is why it depends on the
        // setting.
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
    // Repeats the explained X variance, so it is in percent and has a row for zero components. Q2Y
    // is a fraction and starts at one component.
    out.Q2X = out.explained_X_TotalVariance;

    out.CenterMethod = static_cast<CDataPretreat::CenterMethod>(m.CenterMethod);
    out.ScaleMethod = static_cast<CDataPretreat::ScaleMethod>(m.ScaleMethod);
    out.Algorithm = static_cast<PLS_Algorithm>(m.Algorithm);
    out.nPC = k;
    return Success;
}

} // namespace

Result plslda4new(const arma::mat& X, const PLS1_LDA& model, int k, PLS1_LDA_Prediction& prediction)
{
    prediction = PLS1_LDA_Prediction();
    if (X.n_rows < 1 || X.n_cols < 2 || !modelFits(model, X.n_cols, k))
        return BadInput;
    PLS1_LDA_Prediction out;
    arma::mat T;
    const Result r = projectX(X, model, k, out, T);
    if (r != Success)
        return r;
    out.xScores = std::move(T);
    prediction = std::move(out);
    return Success;
}

Result plslda4new(const arma::mat& X, const arma::mat& Y, const PLS1_LDA& model, int k,
                  PLS1_LDA_Validation& validation)
{
    validation = PLS1_LDA_Validation();
    const arma::uword n = X.n_rows;
    if (n < 1 || X.n_cols < 2 || k < 1 || !modelFits(model, X.n_cols, k) || Y.n_rows != n || Y.n_cols != 1
        || Y.n_cols != model.yResiduals.n_cols || model.yreal.is_empty())
        return BadInput;
    const arma::uword K = static_cast<arma::uword>(k);
    // The model's own figures are copied into the diagnostics table row by row, so each must reach
    // down to row K - 1.
    if (model.R2Y.n_elem < K || model.specificity.n_elem < K || model.AUC.n_elem < K
        || model.error.n_elem < K || model.sensitivity.n_elem < K)
        return BadInput;

    PLS1_LDA_Validation out;
    arma::mat T;
    const Result r = projectX(X, model, k, out, T);
    if (r != Success)
        return r;

    // Residuals of the codes centred on the calibration mean.
    const arma::vec y = Y.col(0);
    arma::vec F = y - model.yCent(0);
    detail::ResidualTables yt;
    yt.resize(n, 1, K + 1);
    out.yResiduals.set_size(n, 1, K + 1);
    for (arma::uword a = 0; a <= K; ++a) {
        // After a components F equals the codes minus the prediction in slice a - 1, because both
        // use the same scores and loadings.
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

    // The decision threshold is the model's: the discriminant values live on
    // the scale of the codes it was fitted on, and a set of one class has no
    // midpoint of its own.
    const double theta = detail::classThreshold(model.yreal.col(0));
    // Turns any pair of codes into +1/-1. With codes 1 and 2 theta is 1.5, so a 2 becomes +1 and a
    // 1 becomes -1, and a predicted 1.7 shifts to 0.2, on the positive side.
    const arma::vec truth = arma::conv_to<arma::vec>::from(y > theta) * 2.0 - 1.0;
    const arma::vec e0 = out.yResiduals.slice(0);
    // Taking off the mean of e0 removes the calibration mean again, so this is the spread of the
    // new codes about their own mean. Codes -1, 1, 1, 1 give 2.25 + 3 * 0.25 = 3, and squared
    // errors of 0.6 then give a Q2Y of 0.8.
    const double ss = arma::accu(arma::square(e0 - arma::mean(e0)));
    const double nd = static_cast<double>(n);
    out.YPredictedError.set_size(n, 1, K);
    out.Q2Y.set_size(K, 1);
    out.error.set_size(K, 1);
    out.sensitivity.set_size(K, 1);
    out.specificity.set_size(K, 1);
    out.AUC.set_size(K, 1);
    out.PredictionDiagnostics.zeros(K, 10);
    for (arma::uword a = 0; a < K; ++a) {
        const arma::vec yhat = out.YPredicted.slice(a);
        const arma::vec e = y - yhat;
        out.YPredictedError.slice(a) = e;
        out.Q2Y(a) = 1.0 - arma::accu(arma::square(e)) / ss;
        out.error(a) = static_cast<double>(detail::misclassified(yhat, y, theta)) / nd;
        double sens = 0, spec = 0, acc = 0, auc = 0;
        Gfun::sesp(arma::mat(yhat - theta), arma::mat(truth), sens, spec, acc);
        // The ROC sweep over the shifted values against the +1/-1 classes.
        arma::mat curve;
        double s2 = 0, sp2 = 0, acc2 = 0;
        // Only the area is taken from this call. The sensitivity and specificity that are stored
        // come from sesp, which gets the values shifted so that theta lies at 0.
        Gfun::roccurve(arma::mat(yhat - theta), arma::mat(truth), curve, s2, sp2, acc2, auc);
        out.sensitivity(a) = sens;
        out.specificity(a) = spec;
        out.AUC(a) = auc;
        // Columns alternate between the model's calibration figure and the one for the new
        // samples, in the order the cross-validated fit uses for its own table.
        out.PredictionDiagnostics.row(a) = arma::rowvec{
            model.R2Y(a), out.Q2Y(a), model.specificity(a), spec, model.AUC(a), auc,
            model.error(a), out.error(a), model.sensitivity(a), sens};
    }
    out.yDModY.zeros(n, K + 1);
    out.xScores = std::move(T);
    validation = std::move(out);
    return Success;
}

} // namespace PLS1
} // namespace VLT
