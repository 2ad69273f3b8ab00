/*
 * Applies a fitted OPLS or OPLS-DA model to new samples. All four entry points reset the caller's
 * record, run check, and then work inside guarded on a local record: project computes the X side
 * and the fitted values, moveX and setHeader carry them over, and the validation forms also call
 * fillY and score the predictions. Because moveX empties the Projection, whatever is needed from
 * it must be copied or used earlier. The local record reaches the caller only as the last step, so
 * a failed call leaves an empty record and not a half-filled one.
 */
#include "OPLS2NewSamples.h"
#include "core/ExplainedShare.h"

#include "PLS2Diagnostics.h"
#include "core/Roc.h"
#include "core/VeltraneDLL.h"
#include "opls/OPLSFilter.h"
#include "pls/PLS1Diagnostics.h"

#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace VLT {
namespace PLS2 {

namespace {

// What every applier computes from X.
struct Projection
{
    // Tortho is n x A; the other three are n x K, one column per model.
    arma::mat Tortho, xScores, HotellingT2, SampleLeverage;
    // Stays empty unless gCalculate_x_residual is on, since it holds K matrices of n x p.
    arma::field<arma::mat> xResiduals;
    // Mean squared X residuals: K x 1 over everything, K x p per variable, n x K per sample. The
    // explained shares below have the same shapes.
    arma::mat xTotal, xVariable, xSample;
    arma::mat explTotal, explVariable, explSample;
    arma::cube fitted;   // n x 1 x K  yCent + t q, in the model's response units
};

// -2 when the inputs or the model's tables do not fit nPC and p, -1 for a
// zero score scale among the models used.
template <typename Model>
Result check(const arma::mat& X, const arma::mat* Y, const Model& m, int nPC)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n < 1 || p < 2)
        return BadInput;
    // A null Y marks the prediction forms, which have no measured response to test.
    if (Y && (Y->n_rows != n || Y->n_cols != 1))
        return BadInput;
    // nPC must be known to be positive before the cast to an unsigned type below, where a negative
    // value would wrap to a huge count.
    if (nPC < 1 || nPC > m.MaxPC || p != m.xLoadings.n_cols)
        return BadInput;
    if (Y && m.yResiduals.n_cols != Y->n_cols)
        return BadInput;
    const arma::uword A = static_cast<arma::uword>(nPC), K = A + 1;
    // The row tests are lower bounds because a model may be applied with fewer components than it
    // holds. With nPC = 2, project reads rows 0..1 of the orthogonal tables and rows 0..2 of the
    // predictive ones.
    if (m.Wortho.n_rows < A || m.Wortho.n_cols != p || m.Portho.n_rows < A || m.Portho.n_cols != p
        || m.Wstar.n_rows < K || m.Wstar.n_cols != p || m.xLoadings.n_rows < K || m.yLoadings.n_rows < K
        || m.yLoadings.n_cols < 1 || m.vEigVal.n_elem < K || m.xWeights.n_elem != p || m.xCent.n_elem != p
        || m.xScale.n_elem != p || m.yCent.n_elem < 1 || m.xScores.n_rows < 1)
        return BadInput;
    // project divides by these scales. Only the first K count, so a zero in a model beyond nPC
    // does not matter; head(K) relies on the length test above.
    if (arma::any(m.vEigVal.head(K) == 0.0))
        return Failed;
    return Success;
}

// Fills pr for models 0..nPC in one pass. Requires that check has succeeded for the same X, m and
// nPC, as the tables are indexed here without further tests.
template <typename Model>
void project(const arma::mat& X, const Model& m, int nPC, Projection& pr)
{
    const arma::uword n = X.n_rows, p = X.n_cols, A = static_cast<arma::uword>(nPC), K = A + 1;
    const double nd = static_cast<double>(n), pd = static_cast<double>(p);
    // Pretreated with the model's weights, centre and divisors, not with statistics of the new
    // samples. Xf is the working copy that the loop filters further at each pass.
    arma::mat Xf = detail::pretreatRows(X, m.xWeights, m.xCent, m.xScale);
    // References of the explained variances: the new samples before any
    // component is removed.
    const arma::mat sq0 = arma::square(Xf);
    // These are mean squares about zero, that is, about the model's centre. A pretreated column
    // holding 1 and 3 gives (1 + 9) / 2 = 5, not its variance of 1.
    const arma::rowvec vX = arma::sum(sq0, 0) / nd;
    const double totX = arma::accu(vX) / pd;
    const arma::vec sX = arma::sum(sq0, 1) / pd;

    // The scaling of T2 and leverage depends on the calibration sample count, not on n, so a
    // sample's values do not depend on how many others are passed with it.
    const arma::uword nCal = m.xScores.n_rows;
    const bool meanCentred = m.CenterMethod == CDataPretreat::Center_Mean;
    // The model's score scales count no centring (its stage fits see
    // pretreated data), and so does the factor of T2 that undoes them:
    // T2 = t^2 / var(t) of the calibration scores, as the model has it for
    // its own samples. The leverage is the squared score over the
    // calibration scores' sum of squares, plus 1/n.
    const double dof = detail::rankBound(nCal, p, false);
    const double lev = dof / detail::leverageDivisor(nCal, meanCentred);
    const double h = PLS1::detail::leverageConstant(nCal);
    // Read once, so that the allocation and the loop agree throughout this call.
    const bool keepX = gCalculate_x_residual.load();
    pr.Tortho.set_size(n, A);
    pr.xScores.set_size(n, K);
    pr.HotellingT2.set_size(n, K);
    pr.SampleLeverage.set_size(n, K);
    if (keepX) pr.xResiduals.set_size(K);
    pr.xTotal.set_size(K, 1);
    pr.xVariable.set_size(K, p);
    pr.xSample.set_size(n, K);
    pr.explTotal.set_size(K, 1);
    pr.explVariable.set_size(K, p);
    pr.explSample.set_size(n, K);
    pr.fitted.set_size(n, 1, K);
    const double yCent = m.yCent(0);
    for (arma::uword k = 0; k < K; ++k) {
        // Xf carries over from the previous pass, so component k - 1 is taken from data already
        // free of the earlier ones. The passes therefore depend on each other and must run in
        // ascending order; model 0 sees the unfiltered data.
        if (k > 0)
            pr.Tortho.col(k - 1) = PLS1::detail::removeOrthogonal(Xf, m.Wortho.row(k - 1), m.Portho.row(k - 1));
        const arma::vec t = Xf * m.Wstar.row(k).t();
        pr.xScores.col(k) = t;
        // A score of 3 with a scale of 1.5 gives z = 4; T2 and leverage differ only in how they
        // scale this z.
        const arma::vec z = arma::square(t / m.vEigVal(k));
        pr.HotellingT2.col(k) = z * dof;
        pr.SampleLeverage.col(k) = z * lev + h;
        // The predictive part is subtracted in E and not in Xf, because model k + 1 has its own
        // predictive component and needs Xf with only orthogonal components removed.
        const arma::mat E = Xf - t * m.xLoadings.row(k);
        if (keepX) pr.xResiduals(k) = E;
        const arma::mat sq = arma::square(E);
        pr.xVariable.row(k) = arma::sum(sq, 0) / nd;
        pr.xTotal(k) = arma::accu(pr.xVariable.row(k)) / pd;
        pr.xSample.col(k) = arma::sum(sq, 1) / pd;
        // Measured against the data before any removal, so the share of model k counts its k
        // orthogonal components together with the predictive one.
        pr.explTotal(k) = ::VLT::detail::explainedShare(totX, pr.xTotal(k));
        pr.explVariable.row(k) = ::VLT::detail::explainedShares(vX, pr.xVariable.row(k));
        pr.explSample.col(k) = ::VLT::detail::explainedShares(sX, pr.xSample.col(k));
        // For the regression model this is still on the weighted scale; the callers divide by the
        // response weight.
        pr.fitted.slice(k) = yCent + t * m.yLoadings(k, 0);
    }
}

// Leaves pr consumed: fitted is the one member not touched here.
template <typename Record>
void moveX(Projection& pr, arma::uword p, Record& r)
{
    r.Tortho = std::move(pr.Tortho);
    r.xScores = std::move(pr.xScores);
    r.HotellingT2 = std::move(pr.HotellingT2);
    r.SampleLeverage = std::move(pr.SampleLeverage);
    if (gCalculate_x_residual.load()) r.xResiduals = std::move(pr.xResiduals);
    // The distance and the Q residuals are derived from xSample and so must precede its move
    // below.
    r.xDModX = PLS1::detail::distanceToModel(pr.xSample);
    // Turns the mean square per variable back into a sum: 0.5 over p = 4 variables gives Q = 2.
    r.xSample_Q_Residuals = pr.xSample * static_cast<double>(p);
    r.xTotalResiduals = std::move(pr.xTotal);
    r.xVariableResiduals = std::move(pr.xVariable);
    r.xSampleResiduals = std::move(pr.xSample);
    r.explained_X_TotalVariance = std::move(pr.explTotal);
    r.explained_X_VariableVariance = std::move(pr.explVariable);
    r.explained_X_SampleVariance = std::move(pr.explSample);
    r.Q2X = r.explained_X_TotalVariance;
}

template <typename Model, typename Record>
void setHeader(const Model& m, int nPC, Record& r)
{
    r.CenterMethod = m.CenterMethod;
    r.ScaleMethod = m.ScaleMethod;
    r.nPC = nPC;
    r.Algorithm = m.Algorithm;
}

// Y residual tables of Yf (pretreated) against the scores, into r.
template <typename Model, typename Record>
void fillY(const arma::vec& Yf, const Model& m, const arma::mat& scores, Record& r)
{
    // Yf must already be on the model's scale with the model's yCent subtracted, since the fitted
    // part below is t q without the centre.
    const arma::uword n = Yf.n_elem, K = scores.n_cols;
    const double nd = static_cast<double>(n);
    // The reference is taken about the model's centre, not about the mean of the new responses.
    const double totY = arma::accu(arma::square(Yf)) / nd;
    const arma::vec sY = arma::square(Yf);
    r.yResiduals.set_size(n, 1, K);
    r.yTotalResiduals.set_size(K, 1);
    r.ySampleResiduals.set_size(n, K);
    r.explained_Y_TotalVariance.set_size(K, 1);
    r.explained_Y_SampleVariance.set_size(n, K);
    for (arma::uword k = 0; k < K; ++k) {
        const arma::vec F = Yf - scores.col(k) * m.yLoadings(k, 0);
        r.yResiduals.slice(k) = F;
        r.yTotalResiduals(k) = arma::accu(arma::square(F)) / nd;
        r.ySampleResiduals.col(k) = arma::square(F);
        r.explained_Y_TotalVariance(k) = ::VLT::detail::explainedShare(totY, r.yTotalResiduals(k));
        r.explained_Y_SampleVariance.col(k) = ::VLT::detail::explainedShares(sY, r.ySampleResiduals.col(k));
    }
    // With one response, the per-variable tables equal the totals.
    r.yVariableResiduals = r.yTotalResiduals;
    r.explained_Y_VariableVariance = r.explained_Y_TotalVariance;
    r.yDModY = PLS1::detail::distanceToModel(r.ySampleResiduals);
}

// Runs body() and maps what the matrix library may still raise to codes.
template <typename Body>
Result guarded(Body body)
{
    // bad_alloc derives from std::exception, so it has to be caught first to keep its own code.
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

} // namespace

Result opls4new(const arma::mat& X, const arma::mat& Y, const OPLS2_Model& model, int nPC, OPLS2_Validation& result)
{
    result = OPLS2_Validation();
    const Result c = check(X, &Y, model, nPC);
    if (c != Success)
        return c;
    // The weight divides the predictions below, so zero is refused.
    if (model.yWeights.n_elem < 1 || model.yWeights(0) == 0.0)
        return BadInput;
    return guarded([&] {
        OPLS2_Validation out;
        Projection pr;
        project(X, model, nPC, pr);
        const double wy = model.yWeights(0);
        const arma::vec y = Y.col(0);
        const arma::mat scores = pr.xScores;
        // With weight 2 and yCent 10, y = 6 becomes 2. If t q is 1, the weighted residual is 1,
        // the prediction (10 + 1) / 2 = 5.5 and the error in the caller's units 0.5.
        fillY(arma::vec(y * wy - model.yCent(0)), model, scores, out);
        const arma::uword K = scores.n_cols;
        const double ssy = arma::accu(arma::square(y - arma::mean(y)));
        out.YPredicted = pr.fitted / wy;
        out.YPredictedError.set_size(arma::size(out.YPredicted));
        out.RMSE.set_size(K, 1);
        out.Q2Y.set_size(K, 1);
        for (arma::uword k = 0; k < K; ++k) {
            out.YPredictedError.slice(k) = y - out.YPredicted.slice(k);
            const double press = arma::accu(arma::square(out.YPredictedError.slice(k)));
            out.RMSE(k) = std::sqrt(press / static_cast<double>(y.n_elem));
            // PRESS 2 against a sum of squares of 8 gives 75; the value turns negative when the
            // predictions do worse than the mean of the new y.
            out.Q2Y(k) = (1.0 - press / ssy) * 100.0;
        }
        moveX(pr, X.n_cols, out);
        setHeader(model, nPC, out);
        result = std::move(out);
        return Success;
    });
}

Result opls4new(const arma::mat& X, const OPLS2_Model& model, int nPC, OPLS2_Prediction& result)
{
    result = OPLS2_Prediction();
    const Result c = check(X, nullptr, model, nPC);
    if (c != Success)
        return c;
    if (model.yWeights.n_elem < 1 || model.yWeights(0) == 0.0)
        return BadInput;
    return guarded([&] {
        OPLS2_Prediction out;
        Projection pr;
        project(X, model, nPC, pr);
        out.YPredicted = pr.fitted / model.yWeights(0);
        moveX(pr, X.n_cols, out);
        setHeader(model, nPC, out);
        result = std::move(out);
        return Success;
    });
}

Result oplslda4new(const arma::mat& X, const arma::mat& Y, const OPLS2_LDA& model, int nPC,
                   OPLS2_LDA_Validation& result)
{
    result = OPLS2_LDA_Validation();
    const Result c = check(X, &Y, model, nPC);
    if (c != Success)
        return c;
    // yreal supplies the class boundary, and the labels are compared with it, so both must be
    // finite.
    if (!Y.is_finite() || model.yreal.is_empty() || !model.yreal.is_finite())
        return BadInput;
    return guarded([&] {
        OPLS2_LDA_Validation out;
        Projection pr;
        project(X, model, nPC, pr);
        const arma::vec y = Y.col(0);
        const arma::mat scores = pr.xScores;
        const arma::uword n = y.n_elem, K = scores.n_cols;
        // Labels carry no response weight in this form; only the model's label mean is subtracted.
        fillY(arma::vec(y - model.yCent(0)), model, scores, out);
        out.YPredicted = std::move(pr.fitted);
        // The class boundary comes from the model's own codes, so that a set
        // of new samples from one class is judged right.
        const double cut = arma::mean(arma::unique(arma::vectorise(model.yreal)));
        // Codes 1 and 2 give a cut of 1.5 whatever the class sizes, because unique keeps each code
        // once before averaging.
        const bool bothClasses = arma::any(y > cut) && arma::any(y <= cut);
        const double ssy = arma::accu(arma::square(y - arma::mean(y)));
        out.YPredictedError.set_size(n, 1, K);
        out.error.set_size(K, 1);
        out.sensitivity.set_size(K, 1);
        out.specificity.set_size(K, 1);
        out.AUC.set_size(K, 1);
        out.Q2Y.set_size(K, 1);
        const arma::vec truth = arma::sign(y - cut);
        for (arma::uword k = 0; k < K; ++k) {
            const arma::vec yhat = out.YPredicted.slice(k).col(0);
            out.YPredictedError.slice(k) = y - yhat;
            // With a cut of 1.5, label 2 has sign +1 and a prediction of 1.4 has sign -1, which
            // counts as one error.
            out.error(k) = static_cast<double>(arma::accu(arma::sign(yhat - cut) != truth)) / static_cast<double>(n);
            double accuracy = 0.0;
            // Both arguments are shifted by the cut, which puts the class boundary at zero.
            Gfun::sesp(arma::mat(yhat - cut), arma::mat(y - cut), out.sensitivity(k), out.specificity(k), accuracy);
            out.AUC(k) = std::numeric_limits<double>::quiet_NaN();
            if (bothClasses) {
                arma::mat curve;
                double se = 0.0, sp = 0.0;
                // se, sp and accuracy are scratch outputs; the stored sensitivity and specificity
                // remain those from sesp.
                Gfun::roccurve(arma::mat(yhat - cut), arma::mat(y - cut), curve, se, sp, accuracy, out.AUC(k));
            }
            const double press = arma::accu(arma::square(out.YPredictedError.slice(k)));
            out.Q2Y(k) = (1.0 - press / ssy) * 100.0;
        }
        moveX(pr, X.n_cols, out);
        setHeader(model, nPC, out);
        result = std::move(out);
        return Success;
    });
}

Result oplslda4new(const arma::mat& X, const OPLS2_LDA& model, int nPC, OPLS2_LDA_Prediction& result)
{
    result = OPLS2_LDA_Prediction();
    const Result c = check(X, nullptr, model, nPC);
    if (c != Success)
        return c;
    // No class decision is made here, so yreal is not needed, and the fitted values are already in
    // class code units.
    return guarded([&] {
        OPLS2_LDA_Prediction out;
        Projection pr;
        project(X, model, nPC, pr);
        out.YPredicted = std::move(pr.fitted);
        moveX(pr, X.n_cols, out);
        setHeader(model, nPC, out);
        result = std::move(out);
        return Success;
    });
}

} // namespace PLS2
} // namespace VLT
