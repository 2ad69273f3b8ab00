/*
 * Applies a cross-validated class model to new samples, with or without known labels. Both
 * overloads reset the output, check the model's tables and score scales, and let projectClasses
 * fill a local record that is moved out on success. The labelled overload then needs the scores
 * and predicted indicators from that step: the scores reduce the centred indicators to residuals,
 * and the predictions are compared with the uncentred indicators for Q2Y and the class rates.
 */
#include "PLS2DANewSamples.h"

#include "PLS2DAClasses.h"
#include "PLS2Diagnostics.h"
#include "PLS2NewSampleProjection.h"
#include "pls/PLS1Diagnostics.h"

#include <new>
#include <utility>

namespace VLT {
namespace PLS2 {

namespace {

// The model must describe p variables and G classes and hold at least k
// components in every table that is read, so that nothing is read past its
// end.
bool modelFits(const PLS2_LDA& m, arma::uword p, int k)
{
    // Tested before the cast below, where a negative k would become a huge unsigned count. k = 0
    // passes here; the labelled overload rejects it itself.
    if (k < 0 || k > m.MaxPC)
        return false;
    const arma::uword K = static_cast<arma::uword>(k), G = m.yUnique.n_elem;
    // The model's tables hold components in rows and variables or classes in columns, so K is
    // compared with n_rows, and p or G with n_cols.
    return G >= 1 && m.xWeights.n_elem == p && m.xCent.n_elem == p && m.xScale.n_elem == p
        && m.Wstar.n_cols == p && m.xLoadings.n_cols == p && m.yLoadings.n_cols == G && m.yCent.n_elem == G
        && m.Wstar.n_rows >= K && m.xLoadings.n_rows >= K && m.yLoadings.n_rows >= K
        && m.vEigVal.n_elem >= K && m.xScores.n_rows >= 1;
}

template <typename Record>
void projectClasses(const arma::mat& X, const PLS2_LDA& model, int nPC, Record& out)
{
    const arma::uword G = model.yUnique.n_elem, K = static_cast<arma::uword>(nPC);
    // Unit class weights match the fit, which does not weight the indicators either.
    detail::projectNewSamples(X, model, nPC, arma::ones<arma::rowvec>(G), out);
    out.YPredictedClass.set_size(X.n_rows, K);
    for (arma::uword a = 0; a < K; ++a)
        out.YPredictedClass.col(a) = detail::decide(out.YPredicted.slice(a), model.yUnique);
    out.CenterMethod = model.CenterMethod;
    out.ScaleMethod = model.ScaleMethod;
    out.Algorithm = model.Algorithm;
}

} // namespace

Result plslda4new(const arma::mat& X, const PLS2_LDA& model, int nPC, PLS2_LDA_Prediction& prediction)
{
    prediction = PLS2_LDA_Prediction();
    if (X.n_rows < 1 || X.n_cols < 2 || !modelFits(model, X.n_cols, nPC))
        return BadInput;
    // Must follow modelFits, which ensures that vEigVal and Wstar reach nPC components.
    if (!PLS1::detail::scalesUsable(model.vEigVal, model.Wstar, static_cast<arma::uword>(nPC)))
        return Failed;
    try {
        PLS2_LDA_Prediction out;
        projectClasses(X, model, nPC, out);
        prediction = std::move(out);
        return Success;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

Result plslda4new(const arma::mat& X, const arma::mat& Y, const PLS2_LDA& model, int nPC,
                  PLS2_LDA_Validation& validation)
{
    validation = PLS2_LDA_Validation();
    const arma::uword n = X.n_rows, G = model.yUnique.n_elem;
    if (n < 1 || X.n_cols < 2 || Y.n_rows != n || Y.n_cols != 1 || nPC < 1 || !modelFits(model, X.n_cols, nPC))
        return BadInput;
    const arma::uword K = static_cast<arma::uword>(nPC);
    // These tables are read only for the diagnostics below, so modelFits does not cover them.
    if (model.R2Y.n_elem < K || model.error.n_elem < K || model.sensitivityValidation.n_rows < K
        || model.specificityValidation.n_rows < K || model.AUCValidation.n_rows < K
        || model.sensitivityValidation.n_cols != G || model.specificityValidation.n_cols != G
        || model.AUCValidation.n_cols != G)
        return BadInput;
    arma::mat Ind;
    arma::vec truth;
    if (!detail::indicatorsFor(Y, model.yUnique, Ind, truth))
        return BadInput;
    if (!PLS1::detail::scalesUsable(model.vEigVal, model.Wstar, static_cast<arma::uword>(nPC)))
        return Failed;

    try {
        PLS2_LDA_Validation out;
        projectClasses(X, model, nPC, out);

        // Residuals of the centred indicators.
        arma::mat F = Ind;
        // Centres by the calibration means, not those of the new samples, because the model's
        // scores and loadings describe indicators centred that way.
        F.each_row() -= model.yCent;
        // Kept apart because the loop below reduces F in place.
        const arma::mat Yc = F;
        const double nd = static_cast<double>(n);
        arma::mat yVar(K + 1, G), ySample(n, K + 1);
        out.yResiduals.set_size(n, G, K + 1);
        // K + 1 passes: slice 0 holds the centred indicators before any component, slice a what
        // remains after a components. Component a therefore sits at index a - 1 in the scores and
        // loadings.
        for (arma::uword a = 0; a <= K; ++a) {
            if (a > 0)
                F -= out.xScores.col(a - 1) * model.yLoadings.row(a - 1);
            detail::recordResidual(a, F, nd, yVar, ySample);
            out.yResiduals.slice(a) = F;
        }
        out.yTotalResiduals = detail::totals(yVar);
        out.yVariableResiduals = yVar;
        out.ySampleResiduals = ySample;
        out.yDModY = PLS1::detail::distanceToModel(ySample);
        out.explained_Y_TotalVariance = PLS1::detail::explainedPercent(out.yTotalResiduals, 0);
        out.explained_Y_VariableVariance = PLS1::detail::explainedPercent(yVar, 0);
        out.explained_Y_SampleVariance = PLS1::detail::explainedPercent(ySample, 1);

        // Spread about the new samples' own means; the earlier shift by yCent cancels out here.
        // Two classes with two samples each give deviations of 0.5 in size, so sst = 8 x 0.25 = 2.
        const arma::mat dev = Yc.each_row() - arma::mean(Yc, 0);
        const double sst = arma::accu(arma::square(dev));
        out.YPredictedError.set_size(n, G, K);
        out.Q2Y.set_size(K, 1);
        out.error.set_size(K, 1);
        out.sensitivity.set_size(K, G);
        out.specificity.set_size(K, G);
        out.AUC.set_size(K, G);
        out.PredictionDiagnostics.set_size(K, 10, G);
        arma::rowvec se, sp, auc;
        for (arma::uword a = 0; a < K; ++a) {
            // Predicted minus actual, the opposite sign to the calibration record filled by
            // fillClassModel.
            out.YPredictedError.slice(a) = out.YPredicted.slice(a) - Ind;
            // In per cent: a squared error sum of 0.5 against sst = 2 gives 75. It turns negative
            // when the predictions do worse than the new samples' class means.
            out.Q2Y(a) = (1.0 - arma::accu(arma::square(out.YPredictedError.slice(a))) / sst) * 100.0;
            out.error(a) = detail::errorRate(out.YPredictedClass.col(a), truth);
            detail::classRates(out.YPredicted.slice(a), Ind, se, sp, auc);
            out.sensitivity.row(a) = se;
            out.specificity.row(a) = sp;
            out.AUC.row(a) = auc;
            // One slice per class, with ten values in a fixed order that must match the width set
            // above. R2Y, Q2Y and both error rates are not per class and repeat in every slice.
            // For the class rates the new samples' figure comes before the model's, but for the
            // error rate the model's comes first.
            for (arma::uword g = 0; g < G; ++g)
                out.PredictionDiagnostics.slice(g).row(a) = arma::rowvec{
                    model.R2Y(a), out.Q2Y(a), sp(g), model.specificityValidation(a, g), auc(g),
                    model.AUCValidation(a, g), model.error(a), out.error(a), se(g),
                    model.sensitivityValidation(a, g)};
        }
        validation = std::move(out);
        return Success;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

} // namespace PLS2
} // namespace VLT
