#include "OPLSDACrossValidation.h"

#include "OPLSDAFit.h"
#include "OPLSFoldRun.h"
#include "pls/PLS1Diagnostics.h"
#include "pls/PLSDAClassification.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace VLT {
namespace PLS1 {

namespace {

// Moves the fit on all samples into the model record; WstarOrtho turns to
// one row per component.
void moveCalibration(OPLS1_LDA_NoCV& f, OPLS1_LDA& m)
{
    m.Bortho = std::move(f.Bortho); m.Wortho = std::move(f.Wortho);
    m.WstarOrtho = f.WstarOrtho.t();
    m.Tortho = std::move(f.Tortho); m.Portho = std::move(f.Portho); m.Uortho = std::move(f.Uortho);
    m.Qortho = std::move(f.Qortho); m.R2Xortho = std::move(f.R2Xortho); m.R2Yortho = std::move(f.R2Yortho);
    m.xCent = std::move(f.xCent); m.xScale = std::move(f.xScale);
    m.xScores = std::move(f.xScores); m.xLoadings = std::move(f.xLoadings);
    m.yCent = std::move(f.yCent); m.yScores = std::move(f.yScores); m.yLoadings = std::move(f.yLoadings);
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
    m.R2X = std::move(f.R2X); m.R2Y = std::move(f.R2Y);
    m.regcoef_pretreat = std::move(f.regcoef_pretreat);
    m.VIP = std::move(f.VIP); m.Wstar = std::move(f.Wstar);
    m.tpScores = std::move(f.tpScores); m.tpLoadings = std::move(f.tpLoadings);
    m.SR = std::move(f.SR);
    m.regcoef_lda_origin = std::move(f.regcoef_lda_origin);
    m.error = std::move(f.error); m.sensitivity = std::move(f.sensitivity);
    m.specificity = std::move(f.specificity); m.AUC = std::move(f.AUC);
    m.CovTX = std::move(f.CovTX); m.CorrTX = std::move(f.CorrTX);
}

arma::mat explained(const arma::mat& base, const arma::mat& residual)
{
    return (base - residual) * 100.0 / base;
}

arma::mat scalar(double v) { return arma::mat(1, 1, arma::fill::value(v)); }

} // namespace

Result oplslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, OPLS1_LDA& model,
               int components, int, CV_Type cvType, CV_Y_Order /*cvYOrder*/, int kFold, int startSample,
               const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centerMethod,
               CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
               const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    model = OPLS1_LDA();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n == 0 || p <= 1 || Y.n_rows != n || Y.n_cols != 1 || components <= 0 || xWeights.n_elem != p
        || cvIndex.n_elem != n)
        return BadInput;
    if (Y.has_nan() || arma::vec(arma::unique(Y.col(0))).n_elem > 2)
        return BadInput;
    std::vector<detail::FoldRows> folds;
    if (!detail::splitFolds(cvIndex, components, folds))
        return BadInput;
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(components)});
    const bool keepX = gCalculate_x_residual.load();
    const double nd = static_cast<double>(n), pd = static_cast<double>(p);
    const arma::vec y = Y.col(0);
    detail::FoldRunState s;
    std::unique_ptr<detail::FoldKernel> kernel;
    // A copy: the catalogue may hand back a reference to its argument.
    const std::string title = VeltraneDllLanguage::Instance()->getString("OPLSDA-CV");
    const Result run = detail::runOPLSFolds(X, y, xWeights, folds, A, centerMethod, scaleMethod, title, control,
                                            callback, user, s, kernel);
    if (run == Stopped)
        return Stopped;

    // Classification of the left-out samples and the model size; written
    // even when a fold failed.
    const double boundary = detail::classThreshold(y);
    arma::mat errCV(A + 1, 1), sensCV(A + 1, 1), specCV(A + 1, 1), aucCV(A + 1, 1);
    for (arma::uword k = 0; k <= A; ++k) {
        const arma::vec yhat = s.pred.slice(k).col(0);
        errCV(k) = static_cast<double>(detail::misclassified(yhat, y, boundary)) / nd;
        const detail::ClassRates c = detail::classRates(yhat, y);
        sensCV(k) = c.sensitivity;
        specCV(k) = c.specificity;
        aucCV(k) = c.auc;
    }
    const arma::uword chosen = errCV.index_min();
    model.errorValidation = errCV;
    model.errorValidation_min = scalar(errCV(chosen));
    model.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(std::max<arma::uword>(chosen, 1))));
    model.sensitivityValidation = sensCV;
    model.specificityValidation = specCV;
    model.AUCValidation = aucCV;
    if (run != Success)
        return run;

    // Final fit on all samples; a stage that cannot be fitted fails the model.
    OPLS1_LDA_NoCV fin;
    detail::OPLSFitOptions options;
    options.failOnStage = true;
    detail::reuseForFinalFit(kernel.get(), options);
    Result rf = Failed;
    try {
        rf = detail::fitOPLSDA(X, Y, xWeights, fin, components, centerMethod, scaleMethod, algorithm, options);
    } catch (const std::bad_alloc&) {
        rf = OutOfMemory;
    } catch (const std::exception&) {
        rf = Failed;
    }
    if (rf != Success)
        return rf;

    // Cross-validation statistics.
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
    arma::mat q2(A + 1, 1), xTot(A + 1, 1), yVar(A + 1, 1), ySmp(n, A + 1);
    arma::mat exXTot(A + 1, 1), exXVar(A + 1, p), exXSmp(n, A + 1), exYTot(A + 1, 1), exYSmp(n, A + 1);
    for (arma::uword k = 0; k <= A; ++k) {
        const arma::vec e = y - s.pred.slice(k).col(0);
        predErr.slice(k) = e;
        q2(k) = 1.0 - arma::dot(e, e) / ssY;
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

    arma::mat diag(A + 1, 10);
    for (arma::uword k = 0; k <= A; ++k)
        diag.row(k) = arma::rowvec{fin.R2Y(k), q2(k), fin.specificity(k), specCV(k), fin.AUC(k), aucCV(k),
                                   fin.error(k), errCV(k), fin.sensitivity(k), sensCV(k)};

    OPLS1_LDA& m = model;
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
    m.explained_X_TotalVarianceValidation = exXTot;
    m.explained_X_VariableVarianceValidation = exXVar;
    m.explained_X_SampleVarianceValidation = exXSmp;
    m.explained_Y_TotalVarianceValidation = exYTot;
    m.explained_Y_VariableVarianceValidation = exYTot;
    m.explained_Y_SampleVarianceValidation = exYSmp;
    m.PredictionDiagnostics = std::move(diag);
    m.Q2X.zeros(A + 1, 1);
    m.Q2Y = q2;
    m.Q2Y_max = scalar(q2(best));
    return Success;
}

} // namespace PLS1
} // namespace VLT
