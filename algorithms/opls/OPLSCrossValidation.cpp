#include "OPLSCrossValidation.h"

#include "OPLSFit.h"
#include "OPLSFoldRun.h"
#include "pls/PLS1Diagnostics.h"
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

template <typename Target>
void moveCalibration(OPLS1_NoCV& f, Target& m)
{
    m.xCent = std::move(f.xCent); m.xScale = std::move(f.xScale);
    m.yCent = std::move(f.yCent);
    m.Bortho = std::move(f.Bortho); m.Wortho = std::move(f.Wortho);
    m.WstarOrtho = f.WstarOrtho.t();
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
    m.tploadings = f.tploadings.t();
    m.SR = std::move(f.SR);
    m.SST = std::move(f.SST); m.SSR = std::move(f.SSR); m.SSE = std::move(f.SSE);
    m.RMSEF = std::move(f.RMSEF); m.R2 = std::move(f.R2);
    m.CovTX = std::move(f.CovTX); m.CorrTX = std::move(f.CorrTX);
}

arma::mat explained(const arma::mat& base, const arma::mat& residual)
{
    return (base - residual) * 100.0 / base;
}

} // namespace

Result opls(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
            OPLS1_Model& model, int components, CV_Type cvType, CV_Y_Order /*cvYOrder*/, int kFold,
            int startSample, const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centerMethod,
            CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
            const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    model = OPLS1_Model();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (!detail::oplsInputsFit(X, Y, xWeights, yWeights, components) || cvIndex.n_elem != n)
        return BadInput;
    std::vector<detail::FoldRows> folds;
    if (!detail::splitFolds(cvIndex, components, folds))
        return BadInput;
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(components)});
    const bool keepX = gCalculate_x_residual.load();
    const double yWeight = yWeights(0);
    const double nd = static_cast<double>(n), pd = static_cast<double>(p);
    detail::FoldRunState s;
    std::unique_ptr<detail::FoldKernel> kernel;
    const std::string title = VeltraneDllLanguage::Instance()->getString("OPLS-CV");
    const Result run = detail::runOPLSFolds(X, arma::vec(Y.col(0) * yWeight), xWeights, folds, A, centerMethod,
                                            scaleMethod, title, control, callback, user, s, kernel);
    if (run != Success)
        return run;

    // Final fit on all samples.
    OPLS1_NoCV fin;
    detail::OPLSFitOptions options;
    options.ownExplained = true;
    options.failOnStage = true;
    detail::reuseForFinalFit(kernel.get(), options);
    Result rf = Failed;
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
    if (control.stop.load())
        return Stopped;

    // Cross-validation statistics.
    const arma::vec y = Y.col(0);
    const arma::vec yw = y * yWeight;
    const double ssY = arma::accu(arma::square(y - arma::mean(y)));
    const double bTot = arma::accu(s.xVarBase) / pd;
    const double cVar = arma::dot(s.ycv, s.ycv) / nd;
    const arma::vec cSmp = arma::square(s.ycv);
    if (keepX)
        for (arma::uword k = 0; k <= A; ++k) {
            const arma::mat sq = arma::square(s.xRes(k));
            s.xVar.row(k) = arma::sum(sq, 0) / nd;
            s.xSample.col(k) = arma::sum(sq, 1) / pd;
        }
    arma::cube predErr(n, 1, A + 1), studentized(n, 1, A + 1);
    arma::mat rmsecv(A + 1, 1), q2(A + 1, 1), xTot(A + 1, 1), yVar(A + 1, 1), ySmp(n, A + 1);
    arma::mat exXTot(A + 1, 1), exXVar(A + 1, p), exXSmp(n, A + 1), exYTot(A + 1, 1), exYSmp(n, A + 1);
    for (arma::uword k = 0; k <= A; ++k) {
        const arma::vec e = y - s.pred.slice(k).col(0);
        predErr.slice(k) = e;
        const double press = arma::dot(e, e);
        rmsecv(k) = std::sqrt(press / nd);
        q2(k) = 1.0 - press / ssY;
        const arma::vec F = s.yRes.slice(k).col(0);
        yVar(k) = arma::dot(F, F) / nd;
        ySmp.col(k) = arma::square(F);
        xTot(k) = arma::accu(s.xVar.row(k)) / pd;
        exXTot(k) = (bTot - xTot(k)) * 100.0 / bTot;
        exYTot(k) = (cVar - yVar(k)) * 100.0 / cVar;
        exXVar.row(k) = explained(s.xVarBase, s.xVar.row(k));
        exXSmp.col(k) = explained(s.xSampleBase, s.xSample.col(k));
        exYSmp.col(k) = explained(cSmp, ySmp.col(k));
        const double sdF = arma::stddev(F, 1);
        studentized.slice(k) = (F - arma::mean(F)) / sdF
                               / detail::serialSqrt(arma::vec(1.0 - s.leverage.col(k)));
    }
    arma::uword best = 0;
    for (arma::uword k = 1; k <= A; ++k)
        if (q2(k) > q2(best) || (std::isnan(q2(best)) && !std::isnan(q2(k))))
            best = k;

    arma::mat diag(A + 1, 12);
    const double sdY = arma::stddev(yw);
    for (arma::uword k = 0; k <= A; ++k) {
        const detail::ErrorFigures cal = detail::errorFigures(fin.YPredicted.slice(k).col(0), yw);
        const detail::ErrorFigures cv = detail::errorFigures(s.pred.slice(k).col(0), yw);
        diag.row(k) = arma::rowvec{fin.R2Y(k), q2(k), fin.RMSE_Calibration(k), rmsecv(k), cal.sd, cv.sd,
                                   nd * rmsecv(k) * rmsecv(k), sdY / cv.sd, cv.bias, cv.slope, cv.offset,
                                   cv.correlation};
    }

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
    moveCalibration(fin, m);
    m.TorthoValidation = std::move(s.torthoCV);
    m.HotellingT2Validation = std::move(s.t2);
    m.xScoresValidation = std::move(s.scores);
    m.xSampleLeverageValidation = std::move(s.leverage);
    if (keepX) m.xResidualsValidation = std::move(s.xRes);
    m.xTotalResidualsValidation = xTot;
    m.xVariableResidualsValidation = s.xVar;
    m.xSampleResidualsValidation = s.xSample;
    m.xDModXValidation = detail::distanceToModel(s.xSample);
    m.xSample_Q_ResidualsValidation = s.xSample * pd;
    m.yResidualsValidation = std::move(s.yRes);
    m.yTotalResidualsValidation = yVar;
    m.yVariableResidualsValidation = yVar;
    m.ySampleResidualsValidation = ySmp;
    m.yDModYValidation = detail::distanceToModel(ySmp);
    m.YPredictedValidation = std::move(s.pred);
    m.YPredictedErrorValidation = std::move(predErr);
    m.StudentizedResidualsValidation = std::move(studentized);
    m.RMSE_Validation = rmsecv;
    m.explained_X_TotalVarianceValidation = exXTot;
    m.explained_X_VariableVarianceValidation = exXVar;
    m.explained_X_SampleVarianceValidation = exXSmp;
    m.explained_Y_TotalVarianceValidation = exYTot;
    m.explained_Y_VariableVarianceValidation = exYTot;
    m.explained_Y_SampleVarianceValidation = exYSmp;
    m.PredictionDiagnostics = std::move(diag);
    m.Q2X.zeros(A + 1, 1);
    m.Q2Y = q2;
    m.Q2Y_max = arma::mat(1, 1, arma::fill::value(q2(best)));
    m.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(std::max<arma::uword>(best, 1))));
    model = std::move(m);
    return Success;
}

} // namespace PLS1
} // namespace VLT
