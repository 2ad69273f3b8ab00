/*
 * Applies slope/bias pairs to the output of the ordinary new-sample routines for PLS, PCR, PLS2,
 * OPLS and MLR. Each public function runs the ordinary routine as an argument of withPairs, which
 * then checks that the pairs fit the filled record and only afterwards corrects it in place.
 * Prediction forms rewrite just the predicted responses. Validation forms also move errors along
 * with the predictions, and for the component-based models they rebuild the residual summaries and
 * figures of merit from the shifted values. Pairs are looked up by zero-based position, so the
 * size check must come before any correction.
 */
#include "transfer/SlopeBiasNewSamples.h"

#include "mlr/MLR.h"
#include "opls/OPLSNewSamples.h"
#include "pca/PCADiagnostics.h"
#include "pcr/PCRNewSamples.h"
#include "pls/PLS1Diagnostics.h"
#include "pls/PLS1NewSamples.h"
#include "pls2/PLS2NewSamples.h"

#include <cmath>

namespace VLT {
namespace SlopeBias {

namespace {

// The match is exact: with three counts, a list of four pairs is refused just like a list of two.
bool covers(const SBList& pairs, arma::uword counts)
{
    return pairs.size() == counts;
}

// Every component count holds a pair for every response, so nothing is read
// past the end of a list.
bool covers(const SBTable& pairs, arma::uword counts, arma::uword responses)
{
    if (pairs.size() != counts)
        return false;
    for (const SBList& inner : pairs)
        if (inner.size() != responses)
            return false;
    return true;
}

// One pair serves the whole matrix. The index is zero-based and need not be a component count: the
// MLR functions pass a response index. With slope 1.1 and bias 0.5, a prediction of 10 becomes
// 11.5.
arma::mat corrected(const arma::mat& yhat, const SBList& pairs, arma::uword count)
{
    return yhat * pairs[count].slope + pairs[count].bias;
}

// Here the pair also depends on the response, so each column gets its own slope and bias from the
// inner list of this count.
arma::mat corrected(const arma::mat& yhat, const SBTable& pairs, arma::uword count)
{
    arma::mat out = yhat;
    for (arma::uword j = 0; j < out.n_cols; ++j)
        out.col(j) = out.col(j) * pairs[count][j].slope + pairs[count][j].bias;
    return out;
}

// The type of the pairs selects the overload of corrected: one pair per slice for a list, one per
// slice and column for a table.
template <typename Pairs>
void correctSlices(arma::cube& yhat, const Pairs& pairs)
{
    for (arma::uword a = 0; a < yhat.n_slices; ++a)
        yhat.slice(a) = corrected(yhat.slice(a), pairs, a);
}

// Mean squared residuals of step s: per response, per sample and over all.
void recordResidual(const arma::mat& F, arma::uword s, arma::mat& variable, arma::mat& total, arma::mat& sample)
{
    // For residual rows (1, 2) and (3, 4) the squares are 1, 4, 9 and 16: the responses get 5 and
    // 12.5, the samples 2.5 and 12.5, and the total is 8.75.
    const arma::mat sq = arma::square(F);
    variable.row(s) = arma::sum(sq, 0) / static_cast<double>(F.n_rows);
    sample.col(s) = arma::sum(sq, 1) / static_cast<double>(F.n_cols);
    // Averages the row just stored, so it must follow that assignment; the result equals the mean
    // over all squares.
    total(s) = arma::accu(variable.row(s)) / static_cast<double>(F.n_cols);
}

// The prediction-dependent columns of a twelve-column figures row: Q2Y,
// RMSEV, SEV, PRESS, RPD, bias, slope, offset and correlation.
void refigure12(arma::subview_row<double> row, const arma::vec& yhat, const arma::vec& y, double rmse, double q2y)
{
    const double n = static_cast<double>(y.n_elem);
    // The sample standard deviation divides by n - 1, so a single sample is given 0 explicitly.
    const double sdY = y.n_elem < 2 ? 0.0 : arma::stddev(y);
    const PLS1::detail::ErrorFigures f = PLS1::detail::errorFigures(yhat, y);
    // Columns 0, 2 and 4 are not written and keep what the ordinary validation put there.
    row(1) = q2y;
    row(3) = rmse;
    row(5) = f.sd;
    // Recovers the sum of squared errors from its root mean: 4 samples with an RMSE of 0.5 give 1.
    row(6) = n * rmse * rmse;
    row(7) = sdY / f.sd;
    row(8) = f.bias;
    row(9) = f.slope;
    row(10) = f.offset;
    row(11) = f.correlation;
}

// Single-response layout: one row per count, so the response index is ignored.
void refigure12(arma::mat& figures, arma::uword a, arma::uword, const arma::vec& yhat, const arma::vec& y,
                double rmse, double q2y)
{
    refigure12(figures.row(a), yhat, y, rmse, q2y);
}

// Multi-response layout: one slice per response, with the counts as its rows.
void refigure12(arma::cube& figures, arma::uword a, arma::uword j, const arma::vec& yhat, const arma::vec& y,
                double rmse, double q2y)
{
    refigure12(figures.slice(j).row(a), yhat, y, rmse, q2y);
}

// Corrects the predictions of a validation record whose tables hold one
// slice per reported count, then recomputes what depends on them. The
// response residual of count a is at step a + firstStep, in the model's
// pretreated scale: a shift d of the prediction moves it by -d * weight.
// ss is the reference sum of squares of Q2Y.
template <typename Record, typename Pairs>
void correctValidation(Record& v, const arma::mat& Y, const Pairs& pairs, arma::uword firstStep,
                       const arma::rowvec& weights, double ss)
{
    for (arma::uword a = 0; a < v.YPredicted.n_slices; ++a) {
        const arma::mat fixed = corrected(v.YPredicted.slice(a), pairs, a);
        // Must be taken before the stored prediction is overwritten, since errors and residuals
        // are updated by this difference rather than recomputed from Y.
        arma::mat shift = fixed - v.YPredicted.slice(a);
        v.YPredicted.slice(a) = fixed;
        // The error is observed minus predicted. For an observed 10 and a prediction raised from 9
        // to 9.5, the shift of 0.5 lowers the error from 1 to 0.5.
        v.YPredictedError.slice(a) -= shift;
        // Scaled only after the error update, because errors are in original units while residuals
        // are in the pretreated scale. With a weight of 2, a shift of 0.5 moves the residual by
        // -1.
        shift.each_row() %= weights;
        // With firstStep 1, step 0 is never touched and slice 0 belongs to step 1; with firstStep
        // 0 the two indices coincide.
        const arma::uword s = a + firstStep;
        v.yResiduals.slice(s) -= shift;
        recordResidual(v.yResiduals.slice(s), s, v.yVariableResiduals, v.yTotalResiduals, v.ySampleResiduals);
        const arma::mat& e = v.YPredictedError.slice(a);
        v.RMSE.row(a) = arma::sqrt(arma::mean(arma::square(e), 0));
        // Pooled over all responses, so every response's figures row for this count receives the
        // same Q2Y but its own RMSE.
        v.Q2Y(a) = 1.0 - arma::accu(arma::square(e)) / ss;
        for (arma::uword j = 0; j < Y.n_cols; ++j)
            refigure12(v.PredictionDiagnostics, a, j, fixed.col(j), Y.col(j), v.RMSE(a, j), v.Q2Y(a));
    }
}

// Squares of the columns of M about their means, summed.
double centredSquares(const arma::mat& M)
{
    arma::mat c = M;
    c.each_row() -= arma::mean(M, 0);
    return arma::accu(arma::square(c));
}

// PCR keeps one column per count and step where the others keep slices.
void correctPCRValidation(VLT::PCR1::PCR1_Validation& out, const arma::mat& Y, const SBList& pairs, double weight)
{
    const arma::vec y = Y.col(0);
    // The reference is the spread of the validation responses about their own means, not about a
    // calibration mean.
    const double ss = centredSquares(Y);
    for (arma::uword a = 0; a < out.YPredicted.n_cols; ++a) {
        const arma::vec fixed = corrected(out.YPredicted.col(a), pairs, a);
        const arma::vec shift = fixed - out.YPredicted.col(a);
        out.YPredicted.col(a) = fixed;
        out.YPredictedError.col(a) -= shift;
        // Step 0 comes before the first component, so count index a updates column a + 1.
        out.yResiduals.col(a + 1) -= shift * weight;
        recordResidual(out.yResiduals.col(a + 1), a + 1, out.yVariableResiduals, out.yTotalResiduals,
                       out.ySampleResiduals);
        const arma::vec e = out.YPredictedError.col(a);
        const double sse = arma::dot(e, e);
        out.RMSE(a) = std::sqrt(sse / static_cast<double>(y.n_elem));
        out.Q2Y(a) = 1.0 - sse / ss;
        const PLS1::detail::ErrorFigures f = PLS1::detail::errorFigures(fixed, y);
        // Column 0 is kept. This layout differs from the twelve-column one: the squared error sum
        // precedes the RMSE, and bias precedes the standard deviation.
        out.PredictionDiagnostics.row(a).cols(1, 8) =
            arma::rowvec{out.Q2Y(a), sse, out.RMSE(a), f.bias, f.sd, f.slope, f.offset, f.correlation};
    }
    // Needs the sample residuals of all steps, so it waits until the loop has refreshed them.
    out.yDModY = PCA::detail::distanceToModel(out.ySampleResiduals);
}

// The ordinary run's code; BadInput with the record emptied when the pairs
// do not fit what it computed; else the record corrected.
template <typename Record, typename Fits, typename Correct>
Result withPairs(Result ordinary, Record& out, Fits&& fits, Correct&& correct)
{
    // A refusal or failure passes through with the record exactly as the ordinary routine left it.
    if (ordinary != Success)
        return ordinary;
    if (!fits()) {
        // The record already holds uncorrected results here; clearing it keeps a caller from
        // taking them for corrected ones.
        out = Record();
        return BadInput;
    }
    correct();
    return Success;
}

} // namespace

Result predictSB_PLS(const arma::mat& X, const VLT::PLS1::PLS1_Model& model, int nPC, VLT::PLS1::PLS1_Prediction& out,
                     const SBList& pairs)
{
    // The ordinary run is an argument, so it has filled the record before either lambda executes,
    // and nPC is converted to unsigned only after that run succeeded.
    return withPairs(
        VLT::PLS1::pls4new(X, model, nPC, out), out, [&] { return covers(pairs, arma::uword(nPC)); },
        [&] { correctSlices(out.YPredicted, pairs); });
}

Result predictSB_PCR(const arma::mat& X, const VLT::PCR1::PCR1_Model& model, int nPC, VLT::PCR1::PCR1_Prediction& out,
                     const SBList& pairs)
{
    return withPairs(
        VLT::PCR1::pcr4new(X, model, nPC, out), out, [&] { return covers(pairs, arma::uword(nPC)); },
        [&] {
            // PCR stores one column per count instead of one slice, so correctSlices does not
            // apply.
            for (arma::uword a = 0; a < out.YPredicted.n_cols; ++a)
                out.YPredicted.col(a) = corrected(out.YPredicted.col(a), pairs, a);
        });
}

Result predictSB_PLS2(const arma::mat& X, const VLT::PLS2::PLS2_Model& model, int nPC,
                      VLT::PLS2::PLS2_Prediction& out, const SBTable& pairs)
{
    // There is no Y to count responses from, so the width of the fresh prediction gives the
    // required inner list length.
    return withPairs(
        VLT::PLS2::pls4new(X, model, nPC, out), out,
        [&] { return covers(pairs, arma::uword(nPC), out.YPredicted.n_cols); },
        [&] { correctSlices(out.YPredicted, pairs); });
}

Result predictSB_OPLS(const arma::mat& X, const VLT::PLS1::OPLS1_Model& model, int nPC,
                      VLT::PLS1::OPLS1_Prediction& out, const SBList& pairs)
{
    // The count without orthogonal components needs a pair too: nPC of 2 takes three pairs.
    return withPairs(
        VLT::PLS1::opls4new(X, model, nPC, out), out, [&] { return covers(pairs, arma::uword(nPC) + 1); },
        [&] { correctSlices(out.YPredicted, pairs); });
}

Result predictSB_MLR(const arma::mat& X, const VLT::MLR::MLR_Model& model, VLT::MLR::MLR_Prediction& out,
                     const SBList& pairs)
{
    // Unlike the component-based models, surplus pairs are accepted; only a shortage is refused.
    return withPairs(
        VLT::MLR::mlr4new(X, model, out), out, [&] { return pairs.size() >= out.YPredicted.n_cols; },
        [&] {
            for (arma::uword j = 0; j < out.YPredicted.n_cols; ++j)
                out.YPredicted.col(j) = corrected(out.YPredicted.col(j), pairs, j);
        });
}

Result validateSB_PLS(const arma::mat& X, const arma::mat& Y, const VLT::PLS1::PLS1_Model& model, int nPC,
                      VLT::PLS1::PLS1_Validation& out, const SBList& pairs)
{
    return withPairs(
        VLT::PLS1::pls4new(X, Y, model, nPC, out), out, [&] { return covers(pairs, arma::uword(nPC)); },
        [&] { correctValidation(out, Y, pairs, 1, arma::rowvec(model.yWeights), centredSquares(Y)); });
}

Result validateSB_PLS2(const arma::mat& X, const arma::mat& Y, const VLT::PLS2::PLS2_Model& model, int nPC,
                       VLT::PLS2::PLS2_Validation& out, const SBTable& pairs)
{
    return withPairs(
        VLT::PLS2::pls4new(X, Y, model, nPC, out), out, [&] { return covers(pairs, arma::uword(nPC), Y.n_cols); },
        [&] {
            correctValidation(out, Y, pairs, 1, arma::rowvec(model.yWeights), centredSquares(Y));
            out.yDModY.zeros(Y.n_rows, out.yResiduals.n_slices);
        });
}

Result validateSB_OPLS(const arma::mat& X, const arma::mat& Y, const VLT::PLS1::OPLS1_Model& model, int nPC,
                       VLT::PLS1::OPLS1_Validation& out, const SBList& pairs)
{
    // Every stage is reported, the one without orthogonal components first.
    return withPairs(
        VLT::PLS1::opls4new(X, Y, model, nPC, out), out, [&] { return covers(pairs, arma::uword(nPC) + 1); },
        [&] { correctValidation(out, Y, pairs, 0, arma::rowvec(model.yWeights), centredSquares(Y)); });
}

Result validateSB_PCR(const arma::mat& X, const arma::mat& Y, const VLT::PCR1::PCR1_Model& model, int nPC,
                      VLT::PCR1::PCR1_Validation& out, const SBList& pairs)
{
    // The model has a single response, so its one weight converts the shift to the residual scale.
    return withPairs(
        VLT::PCR1::pcr4new(X, Y, model, nPC, out), out, [&] { return covers(pairs, arma::uword(nPC)); },
        [&] { correctPCRValidation(out, Y, pairs, model.yWeights(0)); });
}

Result validateSB_MLR(const arma::mat& X, const arma::mat& Y, const VLT::MLR::MLR_Model& model,
                      VLT::MLR::MLR_Validation& out, const SBList& pairs)
{
    return withPairs(
        VLT::MLR::mlr4new(X, Y, model, out), out, [&] { return pairs.size() >= out.YPredicted.n_cols; },
        [&] {
            for (arma::uword j = 0; j < out.YPredicted.n_cols; ++j) {
                const arma::vec fixed = corrected(out.YPredicted.col(j), pairs, j);
                // Uses the old prediction, so it has to run before the next assignment replaces
                // it.
                out.YPredictedError.col(j) -= fixed - out.YPredicted.col(j);
                out.YPredicted.col(j) = fixed;
            }
        });
}

} // namespace SlopeBias
} // namespace VLT
