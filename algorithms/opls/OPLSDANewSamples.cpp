/*
 * Applies a fitted two-class model to new samples, with or without known class codes. With codes,
 * the inputs are checked, X is projected through the model's stages, the y results are derived
 * from those scores, and each stage is then rated as a classifier. Results gather in a local
 * record that reaches the caller only at the end. Without codes, the work goes to a shared
 * prediction helper.
 */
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
    // A model table too short for stage k gives NaN, so the comparison row keeps its ten columns.
    return k < m.n_elem ? m(k) : std::nan("");
}

} // namespace

Result oplslda4new(const arma::mat& X, const arma::mat& Y, const OPLS1_LDA& model, int c,
                   OPLS1_LDA_Validation& out)
{
    // Reset before the checks, so a rejected call leaves an empty record, not earlier results.
    out = OPLS1_LDA_Validation();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n == 0 || p <= 1 || Y.n_rows != n || Y.n_cols != 1 || !detail::modelFits(model, p, c)
        || model.yResiduals.n_cols != Y.n_cols || Y.has_nan())
        return BadInput;
    // Stage 0 removes nothing, so c = 2 gives three stages.
    const arma::uword cc = static_cast<arma::uword>(c), stages = cc + 1;
    const double nd = static_cast<double>(n);

    OPLS1_LDA_Validation r;
    arma::mat scores;
    detail::projectX(X, model, cc, r, scores);
    r.xScores = scores;

    const arma::vec y = Y.col(0);
    // The cut comes from the codes passed here, not from the model: 0 and 1 give 0.5, however
    // unequal the class sizes.
    const double boundary = detail::classThreshold(y);
    // Codes are centred by the model's mean, not their own. This must precede the loop, which
    // reads YPredicted and Q2Y.
    detail::projectY(scores, y, arma::vec(y - model.yCent(0)), model, 1.0, r);
    r.error.zeros(stages, 1);
    r.sensitivity.zeros(stages, 1);
    r.specificity.zeros(stages, 1);
    r.AUC.zeros(stages, 1);
    r.PredictionDiagnostics.zeros(stages, 10);
    for (arma::uword k = 0; k < stages; ++k) {
        const arma::vec yhat = r.YPredicted.slice(k);

        // The share of the new samples, not of the calibration samples.
        r.error(k) = static_cast<double>(detail::misclassified(yhat, y, boundary)) / nd;
        const detail::ClassRates rates = detail::classRates(yhat, y);
        r.sensitivity(k) = rates.sensitivity;
        r.specificity(k) = rates.specificity;
        r.AUC(k) = rates.auc;
        // Each pair puts the model's calibration figure before the new samples' figure.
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
    return detail::predictOnly(X, model, c, 1.0, out);
}

} // namespace PLS1
} // namespace VLT
