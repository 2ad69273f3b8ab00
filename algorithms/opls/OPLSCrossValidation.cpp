/*
 * Builds a single-response OPLS model in two passes: each fold is predicted by a fit on the other
 * samples, then one fit runs on all samples. The fold run leaves its predictions and the number of
 * components common to the folds in a shared state, and that number caps the second fit. Whatever
 * the second fit reaches then trims the fold results, so both halves describe the same stages
 * 0..A. Calibration fields, fold statistics and a diagnostics table are gathered in a local
 * record, which replaces the caller's at the very end.
 */
#include "OPLSCrossValidation.h"

#include "OPLSFit.h"
#include "OPLSFoldRun.h"
#include "StageLoop.h"
#include "pls/PLS1Diagnostics.h"
#include "core/ExplainedShare.h"
#include "core/BlasThreads.h"
#include "core/EmptySafe.h"
#include "core/ProgressPulse.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <exception>
#include <new>
#include <vector>

namespace VLT {
namespace PLS1 {

namespace {

// Hands the results of the fit on all samples to the model record by move, except for the two
// matrices that change orientation. The source must not be read for its results afterwards, so
// anything still needed from it has to be taken before this call.
template <typename Target>
void moveCalibration(OPLS1_NoCV& f, Target& m)
{
    m.xCent = std::move(f.xCent); m.xScale = std::move(f.xScale);
    m.yCent = std::move(f.yCent);
    m.Bortho = std::move(f.Bortho); m.Wortho = std::move(f.Wortho);
    m.WstarOrtho = VLT::detail::transposed(f.WstarOrtho);
    m.Tortho = std::move(f.Tortho); m.Portho = std::move(f.Portho); m.Uortho = std::move(f.Uortho);
    m.Qortho = std::move(f.Qortho); m.R2Xortho = std::move(f.R2Xortho); m.R2Yortho = std::move(f.R2Yortho);
    m.A = std::move(f.A);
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
    m.regcoef_pretreat = std::move(f.regcoef_pretreat);
    m.regcoef_original_all = std::move(f.regcoef_original_all);
    m.regcoef_original = std::move(f.regcoef_original);
    m.VIP = std::move(f.VIP); m.Wstar = std::move(f.Wstar);
    m.tpscores = std::move(f.tpscores);
    // Like WstarOrtho above, these loadings change orientation on the way, so a plain move would
    // store them with rows and columns swapped.
    m.tploadings = f.tploadings.t();
    m.SR = std::move(f.SR);
    m.SST = std::move(f.SST); m.SSR = std::move(f.SSR); m.SSE = std::move(f.SSE);
    m.RMSEF = std::move(f.RMSEF); m.R2 = std::move(f.R2);
    m.CovTX = std::move(f.CovTX); m.CorrTX = std::move(f.CorrTX);
}

} // namespace

Result opls(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
            OPLS1_Model& model, int components, CV_Type cvType, CV_Y_Order /*cvYOrder*/, int kFold,
            int startSample, const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centerMethod,
            CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
            const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    // Reset before any check, so that each early return below leaves an empty record and not the
    // results of an earlier call.
    model = OPLS1_Model();
    // The folds and the fit on all samples run on the team.
    const VLT::detail::TeamRunBlas blas;
    const arma::uword n = X.n_rows, p = X.n_cols;
    // The number of labels is compared with n here because splitFolds receives the labels but not
    // the number of samples.
    if (!detail::oplsInputsFit(X, Y, xWeights, yWeights, components) || cvIndex.n_elem != n)
        return BadInput;
    VLT::detail::Folds folds;
    if (!VLT::detail::splitFolds(cvIndex, static_cast<arma::uword>(components), folds))
        return BadInput;
    const arma::uword asked = VLT::detail::modelSize(n, p, components);
    // Read once, so that the fold statistics and the transfer into the model act on the same
    // setting even if the global flag changes during the run.
    const bool keepX = gCalculate_x_residual.load();
    const double yWeight = yWeights(0);
    const double nd = static_cast<double>(n);
    detail::FoldRunState s;
    // Filled by the fold run and lent to the final fit as a raw pointer, so it has to stay alive
    // until fitOPLS has returned.
    std::unique_ptr<detail::FoldKernel> kernel;
    const std::string title = VeltraneDllLanguage::Instance()->getString("OPLS-CV");
    // The pulse covers the fit on all samples too.
    VLT::detail::ProgressPulse pulse(title, static_cast<int>(folds.size()), control, callback, user,
                                     VLT::detail::ProgressPulse::needed(n, p));
    // The folds receive the response already multiplied by its weight, whereas the final fit takes
    // Y and the weight row separately. Progress goes through the pulse's own callback and user
    // pointer, not directly to the caller's.
    Result run = detail::runOPLSFolds(X, arma::vec(Y.col(0) * yWeight), xWeights, folds, asked, centerMethod, scaleMethod,
                                      title, control, pulse.callback(), pulse.user(), s, kernel);
    pulse.finished(static_cast<int>(folds.size()));
    if (run != Success)
        return run;
    // A pause asked once every fold had begun holds here, before the fit on
    // all samples.
    if (pulse.check())
        return Stopped;

    // Final fit on all samples, with no more components than every fold
    // reached; the model has as many as every fit reached.
    OPLS1_NoCV fin;
    detail::OPLSFitOptions options;
    options.ownExplained = true;
    // Components beyond the count shared by the folds would have no cross-validated counterpart,
    // so the final fit is not allowed to go past it.
    options.limit = s.reached;
    options.control = &control;
    detail::reuseForFinalFit(kernel.get(), options);
    Result rf = Failed;
    // Exceptions become result codes here. std::bad_alloc derives from std::exception, so its
    // handler has to come first or running out of memory would be reported as Failed.
    try {
        rf = detail::fitOPLS(X, Y, xWeights, yWeights, fin, components, centerMethod, scaleMethod, algorithm,
                             options);
    } catch (const std::bad_alloc&) {
        rf = OutOfMemory;
    } catch (const std::exception&) {
        rf = Failed;
    }
    if (rf != Success)
        return rf;
    // Honours a stop raised while the final fit was running, before any statistics are worked out;
    // the caller's record is still the empty one.
    if (control.stop.load())
        return Stopped;
    const arma::uword A = static_cast<arma::uword>(fin.A(0));
    // The final fit can end earlier than the folds did. If the folds reached 4 components and this
    // fit 3, the fold results are cut to stages 0..3, so each stage k below exists on both sides.
    s.keep(A);

    // Cross-validation statistics.
    const arma::vec y = Y.col(0);
    const arma::vec yw = y * yWeight;
    detail::FoldStatistics st = detail::foldStatistics(s, y, A, keepX);
    const arma::mat& rmsecv = st.rmsecv;
    const arma::mat& q2 = st.q2;
    const arma::uword best = st.best;

    // Stage 0 is the model without orthogonal components, hence A + 1 rows for A components. Each
    // pass of the loop writes its own row k and reads nothing another pass has written, so the
    // stages may be handled in any order.
    arma::mat diag(A + 1, 12);
    const double sdY = arma::stddev(yw);
    detail::forEachModel(A + 1, 20.0 * nd, [&](arma::uword k) {
        const detail::ErrorFigures cal = detail::errorFigures(fin.YPredicted.slice(k).col(0), yw);
        const detail::ErrorFigures cv = detail::errorFigures(s.pred.slice(k).col(0), yw);
        // The seventh entry turns the error back into a sum of squares: with 20 samples and an
        // RMSECV of 0.5 it is 20 * 0.25 = 5.
        diag.row(k) = arma::rowvec{fin.R2Y(k), q2(k), fin.RMSE_Calibration(k), rmsecv(k), cal.sd, cv.sd,
                                   nd * rmsecv(k) * rmsecv(k), sdY / cv.sd, cv.bias, cv.slope, cv.offset,
                                   cv.correlation};
    });

    OPLS1_Model m;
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
    // Has to follow the diagnostics, which read R2Y, the predictions and the calibration error
    // from fin, and to precede the clearing of rounding columns, which reads the centre and scale
    // from m.
    moveCalibration(fin, m);
    m.RMSE_Validation = rmsecv;
    m.PredictionDiagnostics = std::move(diag);
    // best counts stages from 0, and the stored optimum is lifted to at least 1: best 0 gives 1,
    // best 3 stays 3. It can therefore be 1 even when MaxPC is 0.
    m.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(std::max<arma::uword>(best, 1))));
    detail::moveValidation(s, st, keepX, m);
    // A variable centring leaves at rounding is one on every fold's rows too.
    VLT::detail::clearRoundingColumns(m.explained_X_VariableVarianceValidation,
                                      VLT::detail::roundingColumnsOf(X, xWeights, m.xCent, m.xScale));
    model = std::move(m);
    return Success;
}

} // namespace PLS1
} // namespace VLT
