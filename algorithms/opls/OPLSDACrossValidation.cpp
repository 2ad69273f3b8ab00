/*
 * Cross-validates a two-class OPLS-DA model and then fits it on all samples, writing into the
 * caller's record as it goes. The fold predictions are classified first, and those rates are
 * stored even when a fold has failed. The components shared by the folds limit the final fit; if
 * that fit ends sooner, the fold results are trimmed and classified again. Calibration results,
 * fold statistics and a table pairing both kinds of figures complete the record, so their stages
 * have to agree before the table is built.
 */
#include "OPLSDACrossValidation.h"

#include "OPLSDAFit.h"
#include "OPLSFoldRun.h"
#include "StageLoop.h"
#include "pls/PLS1Diagnostics.h"
#include "pls/PLSDAClassification.h"
#include "core/ExplainedShare.h"
#include "core/BlasThreads.h"
#include "core/EmptySafe.h"
#include "core/ProgressPulse.h"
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
    // Error, sensitivity, specificity and AUC taken over here are those of the fit on all samples;
    // the cross-validated ones live in separate fields whose names end in Validation. The source
    // gives up its matrices, so its figures have to be read beforehand.
    m.Bortho = std::move(f.Bortho); m.Wortho = std::move(f.Wortho);
    m.WstarOrtho = VLT::detail::transposed(f.WstarOrtho);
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

arma::mat scalar(double v) { return arma::mat(1, 1, arma::fill::value(v)); }

} // namespace

// Three outcomes leave different records: bad input or a stop during the folds leaves it empty, a
// later failure or stop leaves the cross-validated classification, and success fills it. Callers
// have to look at the result before reading anything else.
Result oplslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, OPLS1_LDA& model,
               int components, int, CV_Type cvType, CV_Y_Order /*cvYOrder*/, int kFold, int startSample,
               const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod centerMethod,
               CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm,
               const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    model = OPLS1_LDA();
    // The folds and the fit on all samples run on the team.
    const VLT::detail::TeamRunBlas blas;
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (!VLT::detail::cvShapeFits(X, Y, xWeights, components, cvIndex.n_elem))
        return BadInput;
    // The NaN test has to come first, because arma::unique raises an error on NaN. A response with
    // a single distinct code passes this check, as only three or more are refused.
    if (Y.has_nan() || arma::vec(arma::unique(Y.col(0))).n_elem > 2)
        return BadInput;
    VLT::detail::Folds folds;
    if (!VLT::detail::splitFolds(cvIndex, static_cast<arma::uword>(components), folds))
        return BadInput;
    const arma::uword asked = VLT::detail::modelSize(n, p, components);
    // Read once, so that the fold statistics and the transfer into the model agree on whether X
    // residuals are kept, even if the global flag changes meanwhile.
    const bool keepX = gCalculate_x_residual.load();
    const double nd = static_cast<double>(n);
    const arma::vec y = Y.col(0);
    detail::FoldRunState s;
    // The final fit borrows this kernel through a raw pointer, so the owner has to outlive that
    // fit.
    std::unique_ptr<detail::FoldKernel> kernel;
    // A copy: the catalogue may hand back a reference to its argument.
    const std::string title = VeltraneDllLanguage::Instance()->getString("OPLSDA-CV");
    // The pulse covers the fit on all samples too.
    VLT::detail::ProgressPulse pulse(title, static_cast<int>(folds.size()), control, callback, user,
                                     VLT::detail::ProgressPulse::needed(n, p));
    // The codes go in as they are, with no response weight, so the fold predictions can be
    // compared directly with y and with the class boundary.
    Result run = detail::runOPLSFolds(X, y, xWeights, folds, asked, centerMethod, scaleMethod, title, control,
                                      pulse.callback(), pulse.user(), s, kernel);
    pulse.finished(static_cast<int>(folds.size()));
    // A stop leaves before the classification, so the record stays empty, unlike after a failed
    // fold.
    if (run == Stopped)
        return Stopped;

    // Classification of the left-out samples and the model size; written
    // even when a fold failed, and again for the stages the fit on all
    // samples keeps.
    const double boundary = detail::classThreshold(y);
    // Declared outside the lambda because the diagnostics table reads them again after the last
    // classification.
    arma::mat errCV, sensCV, specCV, aucCV;
    // Works out the rates of stages 0..A from the left-out predictions and overwrites the six
    // classification fields. It resizes its matrices itself, so it can be called again with a
    // smaller A and leaves no stages from the first call behind.
    auto classify = [&](arma::uword A) {
        errCV.set_size(A + 1, 1); sensCV.set_size(A + 1, 1); specCV.set_size(A + 1, 1); aucCV.set_size(A + 1, 1);
        detail::forEachModel(A + 1, 40.0 * nd, [&](arma::uword k) {
            const arma::vec yhat = s.pred.slice(k).col(0);
            // Share of samples on the wrong side of the boundary: 3 of 20 give 0.15.
            errCV(k) = static_cast<double>(detail::misclassified(yhat, y, boundary)) / nd;
            const detail::ClassRates c = detail::classRates(yhat, y);
            sensCV(k) = c.sensitivity;
            specCV(k) = c.specificity;
            aucCV(k) = c.auc;
        });
        // The first minimum wins: errors of 0.10, 0.05 and 0.05 choose stage 1. If stage 0 is the
        // lowest, the stored minimum is still that of stage 0 although optLV is raised to 1.
        const arma::uword chosen = errCV.index_min();
        model.errorValidation = errCV;
        model.errorValidation_min = scalar(errCV(chosen));
        model.optLV = arma::Mat<unsigned int>(
            1, 1, arma::fill::value(static_cast<unsigned int>(std::max<arma::uword>(chosen, 1))));
        model.sensitivityValidation = sensCV;
        model.specificityValidation = specCV;
        model.AUCValidation = aucCV;
    };
    // Trimming comes first, so the stages classified are those every fold has reached. After a
    // failure there is no such common count, and the classification covers all stages up to the
    // number asked for.
    if (run == Success)
        s.keep(s.reached);
    classify(run == Success ? s.reached : asked);
    if (run != Success)
        return run;
    // A pause asked once every fold had begun holds here, before the fit on
    // all samples.
    if (pulse.check())
        return Stopped;

    // Final fit on all samples, with no more components than every fold
    // reached; the model has as many as every fit reached.
    OPLS1_LDA_NoCV fin;
    detail::OPLSFitOptions options;
    // Keeps the final fit from producing stages that have no cross-validated counterpart; its
    // count A can thus be equal to or below s.reached, but not above it.
    options.limit = s.reached;
    options.control = &control;
    detail::reuseForFinalFit(kernel.get(), options);
    Result rf = Failed;
    // std::bad_alloc is caught before its base class std::exception, so that running out of memory
    // keeps its own result code.
    try {
        rf = detail::fitOPLSDA(X, Y, xWeights, fin, components, centerMethod, scaleMethod, algorithm, options);
    } catch (const std::bad_alloc&) {
        rf = OutOfMemory;
    } catch (const std::exception&) {
        rf = Failed;
    }
    if (rf != Success)
        return rf;
    const arma::uword A = static_cast<arma::uword>(fin.A(0));
    // With 5 components shared by the folds and 3 reached by the final fit, stages 4 and 5 are
    // dropped and the best stage is chosen again among 0..3; otherwise optLV could point past
    // MaxPC. When the counts agree, the first classification stands.
    if (A < s.reached) {
        s.keep(A);
        classify(A);
    }

    // Cross-validation statistics.
    detail::FoldStatistics st = detail::foldStatistics(s, y, A, keepX);
    const arma::mat& q2 = st.q2;

    arma::mat diag(A + 1, 10);
    // Columns come in pairs, the figure of the fit on all samples followed by its cross-validated
    // partner. The loop reads rows 0..A of both, which relies on the trimming above.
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
    // Has to come after the table, which reads its calibration figures from fin, and before the
    // clearing of rounding columns, which needs the centre and scale now in m.
    moveCalibration(fin, m);
    m.PredictionDiagnostics = std::move(diag);
    detail::moveValidation(s, st, keepX, m);
    // A variable centring leaves at rounding is one on every fold's rows too.
    VLT::detail::clearRoundingColumns(m.explained_X_VariableVarianceValidation,
                                      VLT::detail::roundingColumnsOf(X, xWeights, m.xCent, m.xScale));
    return Success;
}

} // namespace PLS1
} // namespace VLT
