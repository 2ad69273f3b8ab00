/*
 * Cross-validates a single-response PLS model and fits the final one on all samples, returning
 * both in one record. The fold run fills shared tables with one row per sample in the caller's
 * order. From these come Q2, RMSECV, studentized residuals and the suggested component count. The
 * final fit then reuses the cross-products left in the engine, or starts again from X. Tables are
 * moved into the record only at the end, so statistics that read them have to come before the
 * moves.
 */
#include "PLS1CrossValidation.h"

#include "PLS1Decomposition.h"
#include "PLS1Diagnostics.h"
#include "PLS1Fit.h"
#include "PLS1FoldRun.h"
#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/ExplainedShare.h"
#include "core/ProgressPulse.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace VLT {
namespace PLS1 {

namespace {

using VLT::detail::FoldProgress;

// Moves the calibration tables field by field, so f is spent afterwards and anything still needed
// from it must be read first. Record can be any type with these member names. A table added to the
// fit reaches the cross-validated record only if it is added here too.
template <typename Record>
void copyCalibration(PLS1_NoCV& f, Record& m)
{
    m.xCent = std::move(f.xCent); m.xScale = std::move(f.xScale);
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
    m.RMSE_Calibration = std::move(f.RMSE_Calibration);
    m.explained_X_TotalVariance = std::move(f.explained_X_TotalVariance);
    m.explained_X_VariableVariance = std::move(f.explained_X_VariableVariance);
    m.explained_X_SampleVariance = std::move(f.explained_X_SampleVariance);
    m.explained_Y_TotalVariance = std::move(f.explained_Y_TotalVariance);
    m.explained_Y_VariableVariance = std::move(f.explained_Y_VariableVariance);
    m.explained_Y_SampleVariance = std::move(f.explained_Y_SampleVariance);
    m.R2X = std::move(f.R2X); m.R2Y = std::move(f.R2Y);
    m.X_pretreat = std::move(f.X_pretreat); m.y_pretreat = std::move(f.y_pretreat);
    m.regcoef_pretreat = std::move(f.regcoef_pretreat);
    m.regcoef_original_all = std::move(f.regcoef_original_all);
    m.regcoef_original = std::move(f.regcoef_original);
    m.VIP = std::move(f.VIP); m.Wstar = std::move(f.Wstar);
    m.tpscores = std::move(f.tpscores); m.tploadings = std::move(f.tploadings); m.SR = std::move(f.SR);
    m.SST = std::move(f.SST); m.SSR = std::move(f.SSR); m.SSE = std::move(f.SSE);
    m.RMSEF = std::move(f.RMSEF); m.R2 = std::move(f.R2);
}

// Copies one slice out as an ordinary matrix, so that an n x 1 slice can be used directly in
// vector arithmetic.
arma::mat toMat(const arma::cube& c, arma::uword slice) { return c.slice(slice); }

} // namespace

Result pls(const arma::mat& X, const arma::mat& Y,
           const arma::rowvec& xWeights, const arma::rowvec& yWeights,
           PLS1_Model& model, int ncomp,
           CV_Type cvType, CV_Y_Order /*cvYOrder*/, int kFold, int startSample,
           const arma::Col<unsigned int>& cvIndex,
           CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
           PLS_Algorithm algorithm,
           const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    // Every early return below therefore leaves an empty record. The inputs are references, so
    // none of them may be a member of model: it would be cleared here before being read.
    model = PLS1_Model();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (!VLT::detail::cvShapeFits(X, Y, xWeights, ncomp, cvIndex.n_elem) || yWeights.n_elem != 1)
        return BadInput;
    // Every fold model must hold the A components the shared tables have.
    const arma::uword A = VLT::detail::modelSize(n, p, ncomp);
    VLT::detail::Folds folds;
    if (!VLT::detail::splitFolds(cvIndex, A, folds))
        return BadInput;
    const arma::uword K = folds.size();
    // Small problems run on this thread alone, with BLAS too, from here to
    // the end of the statistics.
    const VLT::detail::RunThreads runThreads = detail::crossValidationThreads(folds, n, p, A, centerMethod,
                                                                              scaleMethod);

    // Read once, so that the summary of X and the storing of the validation residuals follow the
    // same setting even if the flag changes during the run.
    const bool keepX = gCalculate_x_residual.load();
    const double yWeight = yWeights(0);
    detail::FoldTables s;
    detail::FoldEngine engine;
    const std::string title = VeltraneDllLanguage::Instance()->getString("PLS-CV");
    // The pulse covers the fit on all samples too.
    VLT::detail::ProgressPulse pulse(title, static_cast<int>(K), control, callback, user,
                                     VLT::detail::ProgressPulse::needed(n, p));
    Result run = detail::runPLS1Folds(X, Y, xWeights, yWeight, folds, A, centerMethod, scaleMethod, true, title,
                                      control, pulse.callback(), pulse.user(), nullptr, s, engine);
    pulse.finished(static_cast<int>(K));
    if (run != Success)
        return run;
    // A pause asked once every fold had begun holds here, before the fit on
    // all samples.
    if (pulse.check())
        return Stopped;

    // Cross-validation statistics.
    const double nd = static_cast<double>(n), pd = static_cast<double>(p);
    // Needs s complete: xRes is moved out of it further down.
    const arma::mat xTotal = detail::summariseX(s, keepX);
    // Row or column 0 is the state before the first component, hence A + 1 entries. With a single
    // response a sample's residual variance is just its squared residual: residuals 1, -1 and 2
    // give 1, 1 and 4 in ySample and 6 / 3 = 2 in yVar.
    arma::mat yVar(A + 1, 1), ySample(n, A + 1);
    for (arma::uword a = 0; a <= A; ++a) {
        const arma::vec r = s.yRes.slice(a);
        yVar(a) = arma::accu(arma::square(r)) / nd;
        ySample.col(a) = arma::square(r);
    }
    const arma::vec y = Y.col(0);
    arma::cube predErr(n, 1, A);
    arma::mat rmsecv(A, 1), q2(A, 1);
    // Reference sum of squares of Q2: every sample's response minus the centre
    // of its own fold model, about its mean (in the caller's units of y).
    const arma::vec e0 = toMat(s.yRes, 0) / yWeight;
    // Taken about the mean of e0, because centres that differ between folds need not leave a mean
    // of zero. For e0 = 1, 2, 3 the mean is 2 and ss0 is 2.
    const double ss0 = arma::accu(arma::square(e0 - arma::mean(e0)));
    for (arma::uword a = 0; a < A; ++a) {
        // Measured minus predicted, as in the calibration table. The bias from errorFigures is
        // predicted minus measured and so has the opposite sign.
        const arma::vec e = y - toMat(s.pred, a);
        predErr.slice(a) = e;
        const double press = arma::accu(arma::square(e));
        // With n = 4, press = 9 and ss0 = 36, RMSECV is sqrt(9 / 4) = 1.5 and Q2 is 1 - 9 / 36 =
        // 0.75. Q2 turns negative once press exceeds ss0.
        rmsecv(a) = std::sqrt(press / nd);
        q2(a) = 1.0 - press / ss0;
    }
    arma::uword best = 0;
    // The strict comparison keeps the smaller model on a tie, and a not-a-number start gives way
    // to the first real value. For q2 = NaN, 0.4, 0.7, 0.7 best moves to 1, then 2, and stays
    // there, so optLV is 3. If all are not-a-number, best stays 0 and optLV is 1.
    for (arma::uword a = 1; a < A; ++a)
        if (q2(a) > q2(best) || (std::isnan(q2(best)) && !std::isnan(q2(a))))
            best = a;
    arma::cube studentized(n, 1, A);
    for (arma::uword a = 1; a <= A; ++a) {
        const arma::vec r = s.yRes.slice(a);
        // yRes counts from zero components while leverage and studentized start at one, hence a
        // against a - 1. The standard deviation divides by n, not n - 1.
        studentized.slice(a - 1) = (r - arma::mean(r)) / arma::stddev(r, 1) 
                                    / detail::serialSqrt(arma::vec(1.0 - s.leverage.col(a - 1)));
    }

    // Final model on all samples.
    PLS1_NoCV fin;
    // The cheaper way: the engine already holds what the model of all samples needs, unless it
    // handed that model over.
    if (engine.products && !engine.allSamples.handedOver) {
        const Result rf = detail::fitFromEngine(engine, X, Y, xWeights, yWeight, yWeights, A, centerMethod,
                                                scaleMethod, algorithm, control, fin);
        if (rf != Success)
            return rf;
    } else {
        // The fit throws where a component vanishes (more components than
        // the data hold); the run then fails rather than the program. Where
        // the cross-products handed the model of all samples over, NIPALS
        // fits it.
        const bool handedOver = engine.products != nullptr;
        // handedOver has to be read before this line replaces the engine. In this branch products
        // that exist mean a handed-over model, so !handedOver bars the covariance form for it and
        // allows it otherwise.
        engine = detail::FoldEngine();
        try {
            const Result rf = detail::fitPLS1(X, Y, xWeights, yWeights, fin, static_cast<int>(A), centerMethod,
                                              scaleMethod, algorithm, centerMethod == CDataPretreat::Center_Mean,
                                              !handedOver);
            // Any refusal by the fit comes back as Failed, even one with another code, since the
            // inputs were already checked above. Only a genuine Failed is reported to the caller
            // as a missing component.
            if (rf != Success) {
                if (rf == Failed)
                    detail::reportNoComponent(title, callback, user);
                return Failed;
            }
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        } catch (...) {
            return Failed;
        }
    }

    // One row per component count. The columns are R2Y, Q2, calibration RMSE, RMSECV, the error
    // standard deviations of calibration and validation, PRESS, the ratio of the spread of y to
    // the validation error, then validation bias, slope, offset and correlation.
    arma::mat diag(A, 12);
    const double sdY = arma::stddev(y);
    for (arma::uword a = 0; a < A; ++a) {
        const detail::ErrorFigures cal = detail::errorFigures(toMat(fin.YPredicted, a), y);
        const detail::ErrorFigures cv = detail::errorFigures(toMat(s.pred, a), y);
        // PRESS is recovered from RMSECV: n = 4 and 1.5 give 4 * 2.25 = 9. Both standard
        // deviations in sdY / cv.sd divide by n - 1, so the ratio does not depend on the divisor.
        diag.row(a) = arma::rowvec{fin.R2Y(a), q2(a), fin.RMSE_Calibration(a), rmsecv(a), cal.sd, cv.sd,
                                   nd * rmsecv(a) * rmsecv(a), sdY / cv.sd, cv.bias, cv.slope, cv.offset,
                                   cv.correlation};
    }

    // A column centring leaves at rounding is one on every fold's rows too.
    const arma::urowvec rounding = VLT::detail::roundingColumns(fin.xVariableResiduals.row(0), fin.xCent,
                                                                fin.xScale, nd);

    // Built aside and moved into model last, so an exception on the way leaves the caller with the
    // reset record, not a half-filled one.
    PLS1_Model m;
    m.CenterMethod = centerMethod;
    m.ScaleMethod = scaleMethod;
    m.CVType = cvType;
    m.KFold = kFold;
    m.StartSample = startSample;
    m.cvIndex = cvIndex;
    m.MaxPC = static_cast<int>(A);
    m.Algorithm = algorithm;
    m.xWeights = xWeights;
    m.yWeights = yWeights;
    // fin is spent from here on; diag and rounding were taken from it above for that reason.
    copyCalibration(fin, m);

    m.HotellingT2Validation = std::move(s.t2);
    m.xScoresValidation = std::move(s.scores);
    m.xSampleLeverageValidation = std::move(s.leverage);
    // Without the flag this field stays empty, while the X summaries below are stored either way.
    if (keepX) m.xResidualsValidation = std::move(s.xRes);
    m.xTotalResidualsValidation = xTotal;
    m.xVariableResidualsValidation = s.xVar;
    m.xSampleResidualsValidation = s.xSample;
    m.xDModXValidation = detail::distanceToModel(s.xSample);
    // Scaled by the number of variables, like the calibration table: a mean square of 0.5 over 4
    // variables becomes 2.
    m.xSample_Q_ResidualsValidation = s.xSample * pd;
    m.yResidualsValidation = std::move(s.yRes);
    m.yTotalResidualsValidation = yVar;
    // With one response the per-variable table and the total are the same numbers.
    m.yVariableResidualsValidation = yVar;
    m.ySampleResidualsValidation = ySample;
    m.yDModYValidation = detail::distanceToModel(ySample);
    m.YPredictedValidation = std::move(s.pred);
    m.YPredictedErrorValidation = std::move(predErr);
    m.StudentizedResidualsValidation = std::move(studentized);
    m.RMSE_Validation = rmsecv;
    // The last argument says where the zero-component reference lies: 0 for row 0, with components
    // running down the rows, and 1 for column 0, with one sample per row. Swapping them would
    // compare samples with each other.
    m.explained_X_TotalVarianceValidation = detail::explainedPercent(xTotal, 0);
    m.explained_X_VariableVarianceValidation = detail::explainedPercent(s.xVar, 0, rounding);
    m.explained_X_SampleVarianceValidation = detail::explainedPercent(s.xSample, 1);
    m.explained_Y_TotalVarianceValidation = detail::explainedPercent(yVar, 0);
    m.explained_Y_VariableVarianceValidation = detail::explainedPercent(yVar, 0);
    m.explained_Y_SampleVarianceValidation = detail::explainedPercent(ySample, 1);
    m.PredictionDiagnostics = std::move(diag);
    m.Q2X.zeros(A, 1);
    m.Q2Y = q2;
    m.Q2Y_max = arma::mat(1, 1, arma::fill::value(q2(best)));
    // best is a zero-based index, the stored value a component count.
    m.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(best + 1)));
    model = std::move(m);
    return Success;
}

} // namespace PLS1
} // namespace VLT
