#pragma once
// Internal: the class model of all calibration samples, shared by the
// PLS2-DA builders with and without cross-validation.

#include "PLS2DAClasses.h"
#include "PLS2Diagnostics.h"
#include "PLS2Types.h"
#include "core/Progress.h"
#include "core/Result.h"

#include <armadillo>

#include <utility>

namespace VLT {
namespace PLS2 {
namespace detail {

// Fills every calibration member of a PLS2-DA record (any record with these
// member names) from the decomposition d of the weighted, pretreated X
// against the mean-centred indicator matrix c.D. Fitted indicators and the
// raw-unit coefficients apply to the unweighted X. -1 when the target
// projection or VIP fail; with control, -3 when the run is stopped between
// the passes over X (a pause holds there). The record is then partly
// written and must be discarded.
template <typename Record>
Result fillClassModel(const arma::mat& X, const arma::mat& Y, const ClassCoding& c, const arma::rowvec& xWeights,
                      Decomposition& d, CDataPretreat::CenterMethod centering,
                      CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm, Record& fit,
                      const VLT_VeltraneDLL_Control_Data* control = nullptr)
{
    const arma::uword n = X.n_rows, p = X.n_cols, G = c.D.n_cols, A = d.T.n_cols;
    const auto stopped = [control] { return control && stopRequested(*control); };
    // Within the passes as well; a stop stays set, so a pass it cut short is
    // seen by the check after it.
    const CheckPoint check = control ? CheckPoint(stopped) : CheckPoint();
    Calibration cal;
    if (stopped())
        return Stopped;
    calibrationDiagnostics(d, centering == CDataPretreat::Center_Mean, cal, check);
    moveCalibration(cal, fit);
    if (stopped())
        return Stopped;
    const Result tp = interpretation(d, fit.tpScores, fit.tpLoadings, fit.SR, fit.VIP, check);
    if (tp != Success)
        return tp == Stopped ? Stopped : Failed;
    if (stopped())
        return Stopped;

    fit.regcoef_lda_origin = rawCoefficients(d, xWeights, arma::ones<arma::rowvec>(G));
    fit.YPredicted = predictAll(X, fit.regcoef_lda_origin, check);
    if (stopped())
        return Stopped;
    fit.YPredictedError.set_size(n, G, A);
    fit.YPredictedClass.set_size(n, A);
    fit.error.set_size(A, 1);
    fit.sensitivity.set_size(A, G);
    fit.specificity.set_size(A, G);
    fit.AUC.set_size(A, G);
    arma::rowvec se, sp, auc;
    for (arma::uword a = 0; a < A; ++a) {
        fit.YPredictedError.slice(a) = c.D - fit.YPredicted.slice(a);
        fit.YPredictedClass.col(a) = decide(fit.YPredicted.slice(a), c.yUnique);
        fit.error(a) = errorRate(fit.YPredictedClass.col(a), c.truth);
        classRates(fit.YPredicted.slice(a), c.D, se, sp, auc);
        fit.sensitivity.row(a) = se;
        fit.specificity.row(a) = sp;
        fit.AUC.row(a) = auc;
    }

    fit.CenterMethod = centering;
    fit.ScaleMethod = scaling;
    fit.MaxPC = static_cast<int>(A);
    fit.Algorithm = algorithm;
    fit.yUnique = c.yUnique;
    fit.scale_para = arma::join_cols(d.xCent, d.xScale);
    fit.xCent = std::move(d.xCent);
    fit.xScale = std::move(d.xScale);
    fit.xWeights = xWeights;
    fit.yCent = std::move(d.yCent);
    fit.xScores = std::move(d.T);
    fit.xLoadings = d.P.t();
    fit.yScores = std::move(d.U);
    fit.yLoadings = std::move(d.Ct);
    fit.LoadingWeights = d.W.t();
    fit.Wstar = d.Wstar.t();
    fit.regcoef_pretreat.set_size(G, p, A);
    for (arma::uword a = 0; a < A; ++a)
        fit.regcoef_pretreat.slice(a) = d.B.slice(a).t();
    fit.R2X = std::move(d.R2X);
    fit.R2Y = std::move(d.R2Y);
    fit.yreal = Y;
    return Success;
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
