/*
 * Builds a two-class PLS-DA model as a PLS1 regression on the class codes and adds classification
 * statistics to it. A fit on all samples passes through fitPLSDA or the fold engine, and both
 * routes end in classifyFit, which turns the PLS1 result into a PLS-DA record. The cross-validated
 * plslda first runs the folds into shared tables, derives the held-out statistics from them, then
 * forms the final model and moves both sets of results into one record. Records are assembled in a
 * local object and assigned at the end, so a failed run leaves the caller an empty one. The
 * plsldaval functions need just the last coefficient row of a finished fit.
 */
#include "PLSDAFit.h"

#include "PLS1Decomposition.h"
#include "PLS1Diagnostics.h"
#include "PLS1Fit.h"
#include "PLS1FoldRun.h"
#include "PLSDAClassification.h"
#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/ExplainedShare.h"
#include "core/Roc.h"
#include "core/ProgressPulse.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace VLT {
namespace PLS1 {

namespace detail {
// A plain pointer, read when the cross-validated plslda starts its folds. Set it before that call
// and do not change it while a fit runs on another thread.
void (*gPlsdaFoldTestHook)(unsigned int) = nullptr;
} // namespace detail

namespace {

// Calibration classification of one fitted-value column against the codes.
struct Rates
{
    // Fractions from 0 to 1, not percentages; classifyFit relies on this when it forms the error
    // as 1 - accuracy.
    double sensitivity, specificity, accuracy, auc;
};

// The curve itself is dropped and only its summary figures are kept. The rates start at 0, so a
// figure that roccurve leaves unwritten still has a defined value.
Rates rocRates(const arma::vec& pred, const arma::vec& codes)
{
    Rates r{0, 0, 0, 0};
    arma::mat curve;
    Gfun::roccurve(arma::mat(pred), arma::mat(codes), curve, r.sensitivity, r.specificity, r.accuracy, r.auc);
    return r;
}

// The cubes read here have one column per slice. Mind the offset between them: slice a of a
// prediction cube belongs to a + 1 components, while slice a of a residual cube belongs to a
// components, slice 0 being the model without any.
arma::vec sliceCol(const arma::cube& c, arma::uword s) { return arma::vec(c.slice(s)); }

// Moves the calibration part of a PLS1 fit into a PLS-DA record.
template <typename Record>
void takeCalibration(PLS1_NoCV& f, Record& m)
{
    // These two are copied, not moved, because the next line still joins them into scale_para,
    // with the centres above the scales.
    m.xCent = f.xCent; m.xScale = f.xScale;
    m.scale_para = arma::join_cols(f.xCent, f.xScale);
    // From here on the matrices are moved out, so the PLS1 fit is used up afterwards. A caller
    // must take what it still needs from f beforehand.
    m.yCent = std::move(f.yCent);
    m.xScores = std::move(f.xScores); m.xLoadings = std::move(f.xLoadings);
    m.yScores = std::move(f.yScores); m.yLoadings = std::move(f.yLoadings);
    m.LoadingWeights = std::move(f.LoadingWeights);
    m.HotellingT2 = std::move(f.HotellingT2); m.HotellingT2Limits = std::move(f.HotellingT2Limits);
    m.HotellingT2Ellipse = std::move(f.HotellingT2Ellipse);
    m.SampleLeverage = std::move(f.SampleLeverage); m.VariableLeverage = std::move(f.VariableLeverage);
    m.vEigVal = std::move(f.vEigVal);
    m.xResiduals = std::move(f.xResiduals);
    m.xTotalResiduals = std::move(f.xTotalResiduals); m.xVariableResiduals = std::move(f.xVariableResiduals);
    m.xSampleResiduals = std::move(f.xSampleResiduals); m.xDModX = std::move(f.xDModX);
    m.xSample_Q_Residuals = std::move(f.xSample_Q_Residuals);
    m.yResiduals = std::move(f.yResiduals); m.yTotalResiduals = std::move(f.yTotalResiduals);
    m.yVariableResiduals = std::move(f.yVariableResiduals); m.ySampleResiduals = std::move(f.ySampleResiduals);
    m.yDModY = std::move(f.yDModY);
    m.YPredicted = std::move(f.YPredicted); m.YPredictedError = std::move(f.YPredictedError);
    m.StudentizedResiduals = std::move(f.StudentizedResiduals);
    m.explained_X_TotalVariance = std::move(f.explained_X_TotalVariance);
    m.explained_X_VariableVariance = std::move(f.explained_X_VariableVariance);
    m.explained_X_SampleVariance = std::move(f.explained_X_SampleVariance);
    m.explained_Y_TotalVariance = std::move(f.explained_Y_TotalVariance);
    m.explained_Y_VariableVariance = std::move(f.explained_Y_VariableVariance);
    m.explained_Y_SampleVariance = std::move(f.explained_Y_SampleVariance);
    m.regcoef_pretreat = std::move(f.regcoef_pretreat);
    m.VIP = std::move(f.VIP); m.Wstar = std::move(f.Wstar);
    m.R2X = std::move(f.R2X); m.R2Y = std::move(f.R2Y);
    m.tpScores = std::move(f.tpscores); m.tpLoadings = std::move(f.tploadings); m.SR = std::move(f.SR);
    // The PLS1 coefficients already hold the variable weights, so that
    // X c + intercept reproduces the fitted values from the unweighted X.
    m.regcoef_lda_origin = std::move(f.regcoef_original_all);
}

} // namespace

namespace {

// plslda below; with control, the fit holds a pause and ends at a stop (-3)
// between its passes over X.
Result classifyFit(PLS1_NoCV& fit, const arma::mat& Y, const arma::rowvec& xWeights,
                   CDataPretreat::CenterMethod centre, CDataPretreat::ScaleMethod scale, PLS_Algorithm algorithm,
                   PLS1_LDA_NoCV& out);

// kernelAllowed as fitPLS1 takes it.
Result fitPLSDA(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, PLS1_LDA_NoCV& out, int ncomp,
                CDataPretreat::CenterMethod centre, CDataPretreat::ScaleMethod scale, PLS_Algorithm algorithm,
                const VLT_VeltraneDLL_Control_Data* control, bool kernelAllowed = true)
{
    // The record is cleared before the inputs are read, so X, Y and xWeights must not be members
    // of out.
    out = PLS1_LDA_NoCV();
    const arma::uword n = X.n_rows, p = X.n_cols;
    // There is no upper limit on ncomp in this check. The request goes to fitPLS1 as it is, and
    // the number of components really fitted comes back in fit.MaxPC.
    if (n < 1 || p < 2 || xWeights.n_elem != p || Y.n_rows != n || Y.n_cols != 1 || ncomp < 1)
        return BadInput;

    // The codes are fitted like any response with weight 1, as pls() fits it.
    PLS1_NoCV fit;
    const Result r = detail::fitPLS1(X, Y, xWeights, arma::ones<arma::rowvec>(1), fit, ncomp, centre, scale,
                                     algorithm, centre == CDataPretreat::Center_Mean, kernelAllowed, control);
    if (r != Success)
        return r;
    return classifyFit(fit, Y, xWeights, centre, scale, algorithm, out);
}

// The PLS-DA record of a PLS1 fit of the codes Y.
Result classifyFit(PLS1_NoCV& fit, const arma::mat& Y, const arma::rowvec& xWeights,
                   CDataPretreat::CenterMethod centre, CDataPretreat::ScaleMethod scale, PLS_Algorithm algorithm,
                   PLS1_LDA_NoCV& out)
{
    // Sizes every per-component table below; it can be smaller than the number of components asked
    // for.
    const arma::uword A = static_cast<arma::uword>(fit.MaxPC);

    PLS1_LDA_NoCV m;
    takeCalibration(fit, m);
    const arma::vec y = Y.col(0);
    m.error.set_size(A, 1);
    m.sensitivity.set_size(A, 1);
    m.specificity.set_size(A, 1);
    m.AUC.set_size(A, 1);
    // Row a describes the model with a + 1 components, judged on the same samples it was fitted
    // to.
    for (arma::uword a = 0; a < A; ++a) {
        const Rates rr = rocRates(sliceCol(m.YPredicted, a), y);
        m.sensitivity(a) = rr.sensitivity;
        m.specificity(a) = rr.specificity;
        m.AUC(a) = rr.auc;
        // The calibration error is the complement of the accuracy that the ROC routine reports, so
        // 0.95 gives 0.05. The cross-validated error is formed differently, by counting samples on
        // the wrong side of the class threshold.
        m.error(a) = 1.0 - rr.accuracy;
    }
    m.CenterMethod = centre;
    m.ScaleMethod = scale;
    m.MaxPC = static_cast<int>(A);
    m.Algorithm = algorithm;
    m.xWeights = xWeights;
    m.yreal = Y;
    out = std::move(m);
    return Success;
}

} // namespace

Result plslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
              PLS1_LDA_NoCV& out, int ncomp,
              CDataPretreat::CenterMethod centre, CDataPretreat::ScaleMethod scale,
              int, PLS_Algorithm algorithm)
{
    // With a null control there is nothing to pause or stop this fit, so it runs to its end.
    // kernelAllowed keeps its default of true.
    return fitPLSDA(X, Y, xWeights, out, ncomp, centre, scale, algorithm, nullptr);
}

Result plslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
              PLS1_LDA& model, int ncomp,
              CV_Type cvType, CV_Y_Order /*cvYOrder*/, int kFold, int startSample,
              const arma::Col<unsigned int>& cvIndex,
              CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
              int /*unused*/, PLS_Algorithm algorithm,
              const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    // Cleared before the inputs are looked at, so none of the matrices passed in may belong to
    // model.
    model = PLS1_LDA();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (!VLT::detail::cvShapeFits(X, Y, xWeights, ncomp, cvIndex.n_elem))
        return BadInput;
    // Every fold model must hold the A components the shared tables have.
    const arma::uword A = VLT::detail::modelSize(n, p, ncomp);
    VLT::detail::Folds folds;
    // A is handed over because a fold can be valid by itself and still too large for the model.
    // With 20 samples and A = 10, a fold of 10 leaves 10 training samples, which is not more than
    // A, and the run is refused.
    if (!VLT::detail::splitFolds(cvIndex, A, folds))
        return BadInput;
    // The fit on all samples below calls BLAS on the whole of X; one
    // decision from the problem's size keeps a small run on this thread.
    const VLT::detail::RunThreads runThreads = detail::crossValidationThreads(folds, n, p, A, centerMethod,
                                                                              scaleMethod);

    // Read once, so that the summary of the X residuals and the decision to store them agree even
    // if the global setting changes during the run.
    const bool keepX = gCalculate_x_residual.load();
    detail::FoldTables s;
    // Declared out here because it must outlive the folds: the final model is formed from its
    // products further down.
    detail::FoldEngine engine;
    const std::string title = VeltraneDllLanguage::Instance()->getString("PLSDA-CV");
    // The codes are fitted like any response with weight 1.
    // The pulse covers the fit on all samples too.
    VLT::detail::ProgressPulse pulse(title, static_cast<int>(folds.size()), control, callback, user,
                                     VLT::detail::ProgressPulse::needed(n, p));
    // The folds' engine gives the model of all samples from the same
    // passes, where a fit of its own would pass over X again.
    Result run = detail::runPLS1Folds(X, Y, xWeights, 1.0, folds, A, centerMethod, scaleMethod, true, title, control,
                                      pulse.callback(), pulse.user(), detail::gPlsdaFoldTestHook, s, engine);
    // Called before the result is examined, so it also happens when the folds failed or were
    // stopped.
    pulse.finished(static_cast<int>(folds.size()));
    if (run != Success)
        return run;
    // A pause asked once every fold had begun holds here, before the fit on
    // all samples.
    if (pulse.check())
        return Stopped;

    // Cross-validated regression statistics.
    const double nd = static_cast<double>(n), pd = static_cast<double>(p);
    const arma::mat xTotal = detail::summariseX(s, keepX);
    // yVar has the component counts in its rows, ySample has them in its columns with the samples
    // in the rows. Both start with the model without components, which is the reference for the
    // explained variance.
    arma::mat yVar(A + 1, 1), ySample(n, A + 1);
    for (arma::uword a = 0; a <= A; ++a) {
        const arma::vec r = s.yRes.slice(a);
        // A plain mean square over the n held-out residuals, with no degrees of freedom taken off:
        // 0.5, -0.5, 1 and 0 give 1.5 / 4 = 0.375.
        yVar(a) = arma::accu(arma::square(r)) / nd;
        ySample.col(a) = arma::square(r);
    }
    const arma::vec y = Y.col(0);
    arma::cube predErr(n, 1, A);
    arma::mat q2(A, 1);
    // Reference sum of squares of Q2: every sample's code minus the code mean
    // of its own fold model, about its mean.
    const arma::vec e0 = sliceCol(s.yRes, 0);
    // With codes -1, -1, 1, 1 and one sample left out per fold, the training means are 1/3, 1/3,
    // -1/3, -1/3. That makes e0 -4/3, -4/3, 4/3, 4/3 and ss0 64/9, about 7.11, where the spread
    // about the overall mean would give 4.
    const double ss0 = arma::accu(arma::square(e0 - arma::mean(e0)));
    for (arma::uword a = 0; a < A; ++a) {
        const arma::vec e = y - sliceCol(s.pred, a);
        predErr.slice(a) = e;
        // Continuing with ss0 = 7.11, squared errors that sum to 1.6 give 1 - 0.225 = 0.775. The
        // value turns negative when the held-out predictions do worse than the fold means.
        q2(a) = 1.0 - arma::accu(arma::square(e)) / ss0;
    }
    arma::cube studentized(n, 1, A);
    // Starts at 1 because the model without components has no leverage column; the leverage and
    // the result are therefore indexed by a - 1.
    for (arma::uword a = 1; a <= A; ++a) {
        const arma::vec r = s.yRes.slice(a);
        // The residuals are centred and divided by their standard deviation over n (norm type 1),
        // then by the root of 1 - leverage. A leverage of 0.19 thus divides by a further 0.9.
        studentized.slice(a - 1) = (r - arma::mean(r)) / arma::stddev(r, 1)
                                   / detail::serialSqrt(arma::vec(1.0 - s.leverage.col(a - 1)));
    }

    // Cross-validated classification statistics.
    const double c = detail::classThreshold(y);
    // The threshold c comes from the codes of all samples, not from those of each fold, so every
    // held-out prediction is judged against the same boundary.
    arma::mat errCv(A, 1), sensCv(A, 1), specCv(A, 1), aucCv(A, 1);
    for (arma::uword a = 0; a < A; ++a) {
        const arma::vec pr = sliceCol(s.pred, a);
        // A fraction of all n samples, since each is predicted while held out: 3 wrong out of 40
        // give 0.075.
        errCv(a) = static_cast<double>(detail::misclassified(pr, y, c)) / nd;
        const Rates rr = rocRates(pr, y);
        sensCv(a) = rr.sensitivity;
        specCv(a) = rr.specificity;
        aucCv(a) = rr.auc;
    }
    const arma::uword best = errCv.index_min();   // first of equal minima

    // Final model on all samples, under the run's control: from the engine
    // where it formed it, else fitted (by NIPALS where the engine handed it
    // over).
    PLS1_LDA_NoCV fin;
    Result rf = Success;
    // Three cases meet here. With products that were not handed over, the engine forms the model.
    // Without products, the else branch fits X afresh and may use the kernel. With products that
    // were handed over, it also fits afresh, but with the kernel ruled out.
    if (engine.products && !engine.allSamples.handedOver) {
        PLS1_NoCV fit;
        rf = detail::fitFromEngine(engine, X, Y, xWeights, 1.0, arma::ones<arma::rowvec>(1), A, centerMethod,
                                   scaleMethod, algorithm, control, fit);
        // These two codes end the run at once, without the message sent further down. Any other
        // failure skips classifyFit and is dealt with by the checks after the branch.
        if (rf == OutOfMemory || rf == Failed)
            return rf;
        if (rf == Success)
            rf = classifyFit(fit, Y, xWeights, centerMethod, scaleMethod, algorithm, fin);
    } else {
        // Must be read before the next line, which replaces the engine and with it the products
        // pointer.
        const bool handedOver = engine.products != nullptr;
        // Lets go of the engine's data before the new fit allocates its own tables.
        engine = detail::FoldEngine();
        // Passes A rather than ncomp, so the final model is asked for the same number of
        // components as the fold tables hold.
        rf = fitPLSDA(X, Y, xWeights, fin, static_cast<int>(A), centerMethod, scaleMethod, algorithm, &control,
                      !handedOver);
    }
    if (rf == Failed)
        detail::reportNoComponent(title, callback, user);
    // The inputs already passed the checks at the top, so a BadInput from this late fit is not the
    // caller's mistake. Turning it into Failed keeps -2 for shapes and folds that do not fit.
    if (rf != Success)
        return rf == BadInput ? Failed : rf;

    // Each pair of columns holds a calibration figure followed by its cross-validated counterpart,
    // with one row per component count. The table has to be filled here, because the moves below
    // empty fin.
    arma::mat diag(A, 10);
    for (arma::uword a = 0; a < A; ++a)
        diag.row(a) = arma::rowvec{fin.R2Y(a), q2(a), fin.specificity(a), specCv(a), fin.AUC(a), aucCv(a),
                                   fin.error(a), errCv(a), fin.sensitivity(a), sensCv(a)};

    PLS1_LDA m;
    m.CenterMethod = centerMethod;
    m.ScaleMethod = scaleMethod;
    m.CVType = cvType;
    m.KFold = kFold;
    m.StartSample = startSample;
    m.cvIndex = cvIndex;
    m.MaxPC = static_cast<int>(A);
    m.Algorithm = algorithm;
    m.xWeights = xWeights;
    m.yreal = Y;
    // The calibration part is carried over member by member. A member added to the record without
    // cross-validation has to be added here too, or it stays empty in this one. Code after these
    // moves must read the values from m, as the rounding check on the X variables does, because
    // those in fin are gone.
    m.xCent = std::move(fin.xCent); m.xScale = std::move(fin.xScale); m.yCent = std::move(fin.yCent);
    m.xScores = std::move(fin.xScores); m.xLoadings = std::move(fin.xLoadings);
    m.yScores = std::move(fin.yScores); m.yLoadings = std::move(fin.yLoadings);
    m.LoadingWeights = std::move(fin.LoadingWeights);
    m.HotellingT2 = std::move(fin.HotellingT2); m.HotellingT2Limits = std::move(fin.HotellingT2Limits);
    m.HotellingT2Ellipse = std::move(fin.HotellingT2Ellipse);
    m.SampleLeverage = std::move(fin.SampleLeverage); m.VariableLeverage = std::move(fin.VariableLeverage);
    m.vEigVal = std::move(fin.vEigVal);
    m.xResiduals = std::move(fin.xResiduals);
    m.xTotalResiduals = std::move(fin.xTotalResiduals); m.xVariableResiduals = std::move(fin.xVariableResiduals);
    m.xSampleResiduals = std::move(fin.xSampleResiduals); m.xDModX = std::move(fin.xDModX);
    m.xSample_Q_Residuals = std::move(fin.xSample_Q_Residuals);
    m.yResiduals = std::move(fin.yResiduals); m.yTotalResiduals = std::move(fin.yTotalResiduals);
    m.yVariableResiduals = std::move(fin.yVariableResiduals); m.ySampleResiduals = std::move(fin.ySampleResiduals);
    m.yDModY = std::move(fin.yDModY);
    m.YPredicted = std::move(fin.YPredicted); m.YPredictedError = std::move(fin.YPredictedError);
    m.StudentizedResiduals = std::move(fin.StudentizedResiduals);
    m.explained_X_TotalVariance = std::move(fin.explained_X_TotalVariance);
    m.explained_X_VariableVariance = std::move(fin.explained_X_VariableVariance);
    m.explained_X_SampleVariance = std::move(fin.explained_X_SampleVariance);
    m.explained_Y_TotalVariance = std::move(fin.explained_Y_TotalVariance);
    m.explained_Y_VariableVariance = std::move(fin.explained_Y_VariableVariance);
    m.explained_Y_SampleVariance = std::move(fin.explained_Y_SampleVariance);
    m.R2X = std::move(fin.R2X); m.R2Y = std::move(fin.R2Y);
    m.scale_para = std::move(fin.scale_para);
    m.regcoef_pretreat = std::move(fin.regcoef_pretreat);
    m.VIP = std::move(fin.VIP); m.Wstar = std::move(fin.Wstar);
    m.tpScores = std::move(fin.tpScores); m.tpLoadings = std::move(fin.tpLoadings); m.SR = std::move(fin.SR);
    m.regcoef_lda_origin = std::move(fin.regcoef_lda_origin);
    m.error = std::move(fin.error); m.sensitivity = std::move(fin.sensitivity);
    m.specificity = std::move(fin.specificity); m.AUC = std::move(fin.AUC);

    // Tables of s that are not read again are moved; xVar and xSample are copied, since the
    // explained variances below still need them.
    m.HotellingT2Validation = std::move(s.t2);
    m.xScoresValidation = std::move(s.scores);
    m.xSampleLeverageValidation = std::move(s.leverage);
    // Without the setting, this member stays empty while the summaries of the X residuals are
    // still filled.
    if (keepX) m.xResidualsValidation = std::move(s.xRes);
    m.xTotalResidualsValidation = xTotal;
    m.xVariableResidualsValidation = s.xVar;
    m.xSampleResidualsValidation = s.xSample;
    m.xDModXValidation = detail::distanceToModel(s.xSample);
    // Q is a sum of squares over the variables, so the mean per variable is multiplied back by p:
    // 0.02 over 50 variables gives 1.
    m.xSample_Q_ResidualsValidation = s.xSample * pd;
    m.yResidualsValidation = std::move(s.yRes);
    m.yTotalResidualsValidation = yVar;
    // With a single response the total and the per-variable table hold the same numbers, so yVar
    // serves for both, here and in the explained variances.
    m.yVariableResidualsValidation = yVar;
    m.ySampleResidualsValidation = ySample;
    m.yDModYValidation = detail::distanceToModel(ySample);
    m.YPredictedValidation = std::move(s.pred);
    m.YPredictedErrorValidation = std::move(predErr);
    m.StudentizedResidualsValidation = std::move(studentized);
    m.explained_X_TotalVarianceValidation = detail::explainedPercent(xTotal, 0);
    // A column centring leaves at rounding is one on every fold's rows too.
    m.explained_X_VariableVarianceValidation = detail::explainedPercent(
        s.xVar, 0, VLT::detail::roundingColumns(m.xVariableResiduals.row(0), m.xCent, m.xScale, nd));
    // The second argument is 1 because the component counts run along the columns of the
    // per-sample tables; in the total and per-variable tables they run down the rows.
    m.explained_X_SampleVarianceValidation = detail::explainedPercent(s.xSample, 1);
    m.explained_Y_TotalVarianceValidation = detail::explainedPercent(yVar, 0);
    m.explained_Y_VariableVarianceValidation = detail::explainedPercent(yVar, 0);
    m.explained_Y_SampleVarianceValidation = detail::explainedPercent(ySample, 1);
    m.PredictionDiagnostics = std::move(diag);
    m.Q2X.zeros(A, 1);
    m.Q2Y = q2;
    // The largest Q2 over all component counts. It may belong to another count than optLV, which
    // follows the error rate.
    m.Q2Y_max = arma::mat(1, 1, arma::fill::value(q2.max()));
    // best is a zero-based row, optLV a number of components. Errors of 0.20, 0.10 and 0.10 give
    // best = 1 and optLV = 2.
    m.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(best + 1)));
    m.errorValidation = errCv;
    m.errorValidation_min = arma::mat(1, 1, arma::fill::value(errCv(best)));
    m.sensitivityValidation = sensCv;
    m.specificityValidation = specCv;
    m.AUCValidation = aucCv;
    model = std::move(m);
    return Success;
}

namespace {

// The coefficient row holds one value per variable plus the intercept, so a model of 3 variables
// needs 4 columns. A record that was reset fails here because its tables are empty.
bool valFits(const PLS1_LDA_NoCV& model, const arma::mat& X)
{
    const arma::uword p = X.n_cols;
    return X.n_rows >= 1 && p >= 2 && p == model.xLoadings.n_cols && model.regcoef_lda_origin.n_rows >= 1
        && model.regcoef_lda_origin.n_cols == p + 1;
}

// The coefficients hold the weights and the pretreatment, so they apply to
// the samples as measured.
void discriminant(const PLS1_LDA_NoCV& model, const arma::mat& X, arma::mat& f)
{
    // The last row belongs to the model with all its components; the rows before it are not used
    // for new samples.
    const arma::rowvec c = model.regcoef_lda_origin.row(model.regcoef_lda_origin.n_rows - 1);
    // The element after the p coefficients is the intercept. Coefficients 0.5 and -1 with
    // intercept 0.2 give a sample (2, 1) the value 1 - 1 + 0.2 = 0.2.
    f = X * c.head(X.n_cols).t() + c(X.n_cols);
}

} // namespace

Result plsldaval(const PLS1_LDA_NoCV& model, const arma::mat& X, const arma::mat& Y, arma::mat& f, double& err)
{
    if (!valFits(model, X) || Y.n_cols != 1 || Y.n_rows != X.n_rows) {
        f.reset();
        err = -1.0;
        return BadInput;
    }
    discriminant(model, X, f);
    // The boundary here is 0, not a midpoint taken from the labels, so Y has to be coded -1/+1.
    // Values 0.3, -0.2, 0 and 0.8 against labels 1, 1, -1 and 1 count two errors, the second and
    // the third.
    const arma::uword wrong = arma::accu(arma::sign(f) != Y);
    // The detour through float changes the digits: 1 wrong of 3 comes back as about 0.33333334, so
    // compare it with a tolerance and not with 1.0 / 3.
    err = static_cast<double>(static_cast<float>(static_cast<double>(wrong) / static_cast<double>(Y.n_elem)));
    return Success;
}

Result plsldaval(const PLS1_LDA_NoCV& model, const arma::mat& X, arma::mat& f)
{
    if (!valFits(model, X))
        return BadInput;
    discriminant(model, X, f);
    return Success;
}

} // namespace PLS1
} // namespace VLT
