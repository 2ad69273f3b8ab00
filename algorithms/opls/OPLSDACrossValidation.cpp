#include "OPLSDACrossValidation.h"

#include "OPLSDAFit.h"
#include "OPLSFilter.h"
#include "OPLSFoldModel.h"
#include "pls/PLS1Diagnostics.h"
#include "pls/PLSDAClassification.h"
#include "pls2/PLS2FoldLoop.h"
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

struct Fold
{
    arma::uvec train, test;
};

// What the folds write: the rows of their own left-out samples, and per-fold
// shares of the per-variable sums, added in fold order afterwards.
struct RunState
{
    arma::vec ycv;                       // n  pretreated left-out codes
    arma::mat xSampleBase;               // n x 1  per-sample mean square of the pretreated left-out X
    arma::cube pred, yRes;               // n x 1 x (A + 1)
    arma::mat scores, t2, leverage;      // n x (A + 1)
    arma::mat torthoCV;                  // n x A
    arma::field<arma::mat> xRes;         // A + 1 of n x p, only while residual matrices are kept
    arma::mat xVar;                      // (A + 1) x p
    arma::mat xSample;                   // n x (A + 1)
    arma::rowvec xVarBase;               // 1 x p
    arma::field<arma::mat> share;        // per batch slot: (A + 1) x p residual shares
    arma::field<arma::rowvec> baseShare; // per batch slot: 1 x p base shares
};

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
    const arma::Col<unsigned int> labels = arma::unique(cvIndex);
    const arma::uword K = labels.n_elem;
    if (K < 2)
        return BadInput;
    std::vector<Fold> folds(K);
    for (arma::uword k = 0; k < K; ++k) {
        folds[k].train = arma::find(cvIndex != labels(k));
        folds[k].test = arma::find(cvIndex == labels(k));
        if (static_cast<arma::uword>(components) >= folds[k].train.n_elem)
            return BadInput;
    }
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(components)});
    const bool keepX = gCalculate_x_residual.load();
    const bool meanCentred = centerMethod == CDataPretreat::Center_Mean;
    const double nd = static_cast<double>(n), pd = static_cast<double>(p);
    const arma::vec y = Y.col(0);

    RunState s;
    s.ycv.zeros(n);
    s.xSampleBase.zeros(n, 1);
    s.pred.zeros(n, 1, A + 1);
    s.yRes.zeros(n, 1, A + 1);
    s.scores.zeros(n, A + 1); s.t2.zeros(n, A + 1); s.leverage.zeros(n, A + 1);
    s.torthoCV.zeros(n, A);
    if (keepX) {
        s.xRes.set_size(A + 1);
        for (arma::uword k = 0; k <= A; ++k) s.xRes(k).zeros(n, p);
    }
    s.xVar.zeros(A + 1, p);
    s.xSample.zeros(n, A + 1);
    s.xVarBase.zeros(p);
    const arma::uword batch = PLS2::detail::foldBatch(K);
    s.share.set_size(batch);
    s.baseShare.set_size(batch);

    // Mean-centred, unscaled folds come from cross-products formed once where
    // the variables are fewer than the training samples.
    arma::uword smallestTrain = n;
    for (const Fold& f : folds)
        smallestTrain = std::min(smallestTrain, f.train.n_elem);
    std::unique_ptr<detail::FoldKernel> kernel;
    if (meanCentred && scaleMethod == CDataPretreat::Scale_None && p < smallestTrain) {
        try {
            kernel = std::make_unique<detail::FoldKernel>(X, y, xWeights);
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        }
    }

    // A copy: the catalogue may hand back a reference to its argument.
    const std::string title = VeltraneDllLanguage::Instance()->getString("OPLSDA-CV");
    auto fold = [&](arma::uword k) -> Result {
        const Fold& f = folds[k];
        const arma::uword nTrain = f.train.n_elem;
        detail::FoldModel fm;
        if (kernel) {
            if (!kernel->fit(f.test, A, fm))
                return Failed;
        } else if (!detail::fitFold(X.rows(f.train), arma::vec(y.elem(f.train)), A, xWeights, centerMethod,
                                    scaleMethod, fm)) {
            return Failed;
        }
        if (control.stop.load())
            return Stopped;

        arma::mat Xt = X.rows(f.test);
        Xt.each_row() %= xWeights;
        Xt.each_row() -= fm.xCent;
        Xt.each_row() /= fm.xScale;
        const arma::vec yt = y.elem(f.test) - fm.yCent;
        s.ycv.elem(f.test) = yt;
        s.baseShare(k % batch) = arma::sum(arma::square(Xt), 0) / nd;
        s.xSampleBase.rows(f.test) = arma::sum(arma::square(Xt), 1) / pd;

        const double R = detail::t2Dof(nTrain, p, meanCentred);
        const double h0 = detail::leverageConstant(nTrain);
        arma::mat& share = s.share(k % batch);
        if (!keepX) share.set_size(A + 1, p);
        for (arma::uword st = 0; st <= A; ++st) {
            if (st > 0)
                s.torthoCV.submat(f.test, arma::uvec{st - 1}) =
                    detail::removeOrthogonal(Xt, fm.Wo.row(st - 1), fm.Po.row(st - 1));
            const detail::PredictiveComponent& pc = fm.stages[st];
            const arma::vec t = Xt * pc.wstar.t();
            const arma::uvec col{st};
            s.scores.submat(f.test, col) = t;
            const arma::vec t2 = R * arma::square(t / pc.scale);
            s.t2.submat(f.test, col) = t2;
            s.leverage.submat(f.test, col) = h0 + t2 / R;
            const arma::mat E = Xt - t * pc.p;
            if (keepX) {
                s.xRes(st).rows(f.test) = E;
            } else {
                const arma::mat sq = arma::square(E);
                share.row(st) = arma::sum(sq, 0) / nd;
                s.xSample.submat(f.test, col) = arma::sum(sq, 1) / pd;
            }
            s.yRes.slice(st).rows(f.test) = yt - t * pc.q;
            s.pred.slice(st).rows(f.test) = t * pc.q + fm.yCent;
        }
        return Success;
    };
    auto merge = [&](arma::uword k) {
        s.xVarBase += s.baseShare(k % batch);
        if (!keepX) s.xVar += s.share(k % batch);
    };
    const Result run = PLS2::detail::runFolds(K, batch, title, control, callback, user, fold, merge);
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
