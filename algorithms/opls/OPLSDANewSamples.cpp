#include "OPLSDANewSamples.h"

#include "OPLSDAFit.h"
#include "OPLSNewSampleProjection.h"
#include "pls/PLSDAClassification.h"

#include <cmath>

namespace VLT {
namespace PLS1 {

namespace {

double modelValue(const arma::mat& m, arma::uword k)
{
    return k < m.n_elem ? m(k) : std::nan("");
}

} // namespace

Result oplslda4new(const arma::mat& X, const arma::mat& Y, const OPLS1_LDA& model, int c,
                   OPLS1_LDA_Validation& out)
{
    out = OPLS1_LDA_Validation();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n == 0 || p <= 1 || Y.n_rows != n || Y.n_cols != 1 || !detail::modelFits(model, p, c)
        || model.yResiduals.n_cols != Y.n_cols || Y.has_nan())
        return BadInput;
    const arma::uword cc = static_cast<arma::uword>(c), stages = cc + 1;
    const double nd = static_cast<double>(n);

    OPLS1_LDA_Validation r;
    arma::mat scores;
    detail::projectX(X, model, cc, r, scores);
    r.xScores = scores;

    const arma::vec y = Y.col(0);
    const double yCent = model.yCent(0);
    const arma::vec y0 = y - yCent;
    const arma::vec sY = arma::square(y0);
    const double SY = arma::accu(sY) / nd;
    const double ssTot = arma::accu(arma::square(y0 - arma::mean(y0)));
    const double boundary = detail::classThreshold(y);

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
    r.error.zeros(stages, 1);
    r.sensitivity.zeros(stages, 1);
    r.specificity.zeros(stages, 1);
    r.AUC.zeros(stages, 1);
    r.Q2Y.zeros(stages, 1);
    r.PredictionDiagnostics.zeros(stages, 10);
    for (arma::uword k = 0; k < stages; ++k) {
        const arma::vec t = scores.col(k);
        const double q = model.yLoadings(k, 0);
        const arma::vec F = y0 - t * q;
        r.yResiduals.slice(k) = F;
        const arma::vec yhat = t * q + yCent;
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

        // The share of the new samples, not of the calibration samples.
        r.error(k) = static_cast<double>(detail::misclassified(yhat, y, boundary)) / nd;
        const detail::ClassRates rates = detail::classRates(yhat, y);
        r.sensitivity(k) = rates.sensitivity;
        r.specificity(k) = rates.specificity;
        r.AUC(k) = rates.auc;
        r.PredictionDiagnostics.row(k) =
            arma::rowvec{modelValue(model.R2Y, k), r.Q2Y(k), modelValue(model.specificity, k), r.specificity(k),
                         modelValue(model.AUC, k), r.AUC(k), modelValue(model.error, k), r.error(k),
                         modelValue(model.sensitivity, k), r.sensitivity(k)};
    }
    out = std::move(r);
    return Success;
}

Result oplslda4new(const arma::mat& X, const OPLS1_LDA& model, int c, OPLS1_LDA_Prediction& out)
{
    out = OPLS1_LDA_Prediction();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n == 0 || p <= 1 || !detail::modelFits(model, p, c))
        return BadInput;
    const arma::uword cc = static_cast<arma::uword>(c), stages = cc + 1;
    OPLS1_LDA_Prediction r;
    arma::mat scores;
    detail::projectX(X, model, cc, r, scores);
    r.YPredicted.zeros(n, 1, stages);
    for (arma::uword k = 0; k < stages; ++k)
        r.YPredicted.slice(k) = scores.col(k) * model.yLoadings(k, 0) + model.yCent(0);
    r.xScores = std::move(scores);
    out = std::move(r);
    return Success;
}

} // namespace PLS1
} // namespace VLT
