/*
 * Applies a fitted OPLS model to new samples, with or without measured responses. Both overloads
 * reset the output, check the response weight and the table sizes, and leave the X side to the
 * shared projection. The form with responses then derives y residuals and per-stage error figures.
 * Results gather in a local record that is moved out only at the end, so a rejected call returns a
 * default record.
 */
#include "OPLSNewSamples.h"

#include "OPLSNewSampleProjection.h"
#include "pls/PLS1Diagnostics.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <cmath>

namespace VLT {
namespace PLS1 {

namespace {

// The model's response weight; records without one were fitted unweighted.
bool responseWeight(const OPLS1_Model& model, double& weight)
{
    weight = model.yWeights.n_elem == 1 ? model.yWeights(0) : 1.0;
    // Predictions are divided by this weight, so zero and non-finite values are refused.
    return std::isfinite(weight) && weight != 0.0;
}

} // namespace

Result opls4new(const arma::mat& X, const arma::mat& Y, const OPLS1_Model& model, int c, OPLS1_Validation& out)
{
    out = OPLS1_Validation();
    const arma::uword n = X.n_rows, p = X.n_cols;
    // Exactly one stored weight is required here, so the fallback of 1 in responseWeight serves
    // only the prediction form.
    if (n == 0 || p <= 1 || Y.n_rows != n || Y.n_cols != 1 || !detail::modelFits(model, p, c)
        || model.yResiduals.n_cols != Y.n_cols || model.yWeights.n_elem != 1)
        return BadInput;
    double weight = 1.0;
    if (!responseWeight(model, weight))
        return BadInput;
    const arma::uword cc = static_cast<arma::uword>(c), stages = cc + 1;
    const double nd = static_cast<double>(n);

    OPLS1_Validation r;
    arma::mat scores;
    detail::projectX(X, model, cc, r, scores);
    r.xScores = scores;

    const arma::vec y = Y.col(0);
    // Same units as the fit: y = 5 with weight 2 and centre 4 gives 6, and projectY undoes this
    // with (t q + 4) / 2.
    const arma::vec y0 = y * weight - model.yCent(0);
    const double sdY = n >= 2 ? arma::stddev(y) : 0.0;
    detail::projectY(scores, y, y0, model, weight, r);
    r.RMSE.zeros(stages, 1);
    r.PredictionDiagnostics.zeros(stages, 12);
    for (arma::uword k = 0; k < stages; ++k) {
        const arma::vec yhat = r.YPredicted.slice(k);
        const arma::vec e = r.YPredictedError.slice(k);
        // The stored error is measured minus predicted, but squaring makes the sign irrelevant to
        // PRESS.
        const double press = arma::dot(e, e);
        r.RMSE(k) = std::sqrt(press / nd);

        // Figures of merit; errors here are predicted minus measured, and SEV
        // divides by the number of new samples minus one.
        const detail::ErrorFigures v = detail::errorFigures(yhat, y);
        // A stage or column absent from the model's table gives NaN, which keeps the row at twelve
        // values.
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
    double weight = 1.0;
    if (!responseWeight(model, weight))
        return BadInput;
    return detail::predictOnly(X, model, c, weight, out);
}

} // namespace PLS1
} // namespace VLT
