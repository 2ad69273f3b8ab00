#include "OPLSCrossValidation.h"

#include "OPLSCovarianceStages.h"
#include "OPLSFilter.h"
#include "OPLSFit.h"
#include "pls/PLS1Diagnostics.h"
#include "pls2/PLS2FoldLoop.h"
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

struct Fold
{
    arma::uvec train, test;
};

// What the folds write: the rows of their own left-out samples, and per-fold
// shares of the per-variable sums, added in fold order afterwards.
struct RunState
{
    arma::vec ycv;                       // n  pretreated left-out y
    arma::mat xSampleBase;               // n x 1  per-sample mean square of the pretreated left-out X
    arma::cube pred, yRes;               // n x 1 x (A + 1)
    arma::mat scores, t2, leverage;      // n x (A + 1)
    arma::mat torthoCV;                  // n x A
    arma::field<arma::mat> xRes;         // A + 1 of n x p, only while residual matrices are kept
    arma::mat xVar;                      // (A + 1) x p
    arma::mat xSample;                   // n x (A + 1)
    arma::rowvec xVarBase;               // 1 x p
    // One slot per fold of a batch: (A + 1) x p residual shares and 1 x p base shares.
    arma::field<arma::mat> share;
    arma::field<arma::rowvec> baseShare;
};

// The fold model: filter and one predictive component per stage, from the
// training samples; false when any of the A + 1 stages cannot be formed.
struct FoldModel
{
    arma::mat xCent, xScale;
    double yCent = 0.0;
    arma::mat Wo, Po;                    // A x p
    std::vector<detail::PredictiveComponent> stages;
};

bool fitFold(const arma::mat& Xtr, const arma::vec& ytr, arma::uword A, const arma::rowvec& xWeights,
             CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod, FoldModel& fm)
{
    arma::mat X0;
    if (!detail::pretreatX(Xtr, xWeights, centerMethod, scaleMethod, X0, fm.xCent, fm.xScale))
        return false;
    const arma::uword nTrain = Xtr.n_rows, p = Xtr.n_cols;
    const double dof = detail::t2Dof(nTrain, p, centerMethod == CDataPretreat::Center_Mean);
    fm.yCent = arma::mean(ytr);
    fm.Wo.set_size(A, p);
    fm.Po.set_size(A, p);
    fm.stages.resize(A + 1);
    detail::OrthogonalFilter filter(std::move(X0), ytr);
    if (!detail::fitPredictive(filter.filtered(), ytr, dof, fm.stages[0]))
        return false;
    detail::OrthogonalComponent c;
    for (arma::uword i = 0; i < A; ++i) {
        if (!filter.removeNext(c) || !detail::fitPredictive(filter.filtered(), ytr, dof, fm.stages[i + 1]))
            return false;
        fm.Wo.row(i) = c.w.t();
        fm.Po.row(i) = c.p.t();
    }
    return true;
}

// Cross-products of the weighted X and y shifted by their overall means, from
// which every fold model of a mean-centred, unscaled fit follows in the space
// of the variables: the filter and the stage components need only X'X and
// X'y of the fold's centred training samples, and removing a component
// changes them by rank-one terms. The shift keeps the fold centring from
// cancelling large means.
class FoldKernel
{
public:
    FoldKernel(const arma::mat& X, const arma::vec& yw, const arma::rowvec& xWeights)
        : m_mean(arma::mean(X, 0) % xWeights), m_yMean(arma::mean(yw))
    {
        m_Xs = X;
        m_Xs.each_row() %= xWeights;
        m_Xs.each_row() -= m_mean;
        m_ys = yw - m_yMean;
        m_XtX = m_Xs.t() * m_Xs;
        m_Xty = m_Xs.t() * m_ys;
        m_colSum = arma::sum(m_Xs, 0);
        m_ySum = arma::accu(m_ys);
    }

    bool fit(const arma::uvec& test, arma::uword A, FoldModel& fm) const
    {
        const arma::mat Xte = m_Xs.rows(test);
        const arma::vec yte = m_ys.elem(test);
        const double nTrain = static_cast<double>(m_Xs.n_rows - test.n_elem);
        const arma::rowvec mu = (m_colSum - arma::sum(Xte, 0)) / nTrain;
        const double ybar = (m_ySum - arma::accu(yte)) / nTrain;
        fm.xCent = m_mean + mu;
        fm.xScale.ones(1, m_Xs.n_cols);
        fm.yCent = m_yMean + ybar;
        const double dof = detail::t2Dof(static_cast<arma::uword>(nTrain), m_Xs.n_cols, true);
        fm.Wo.set_size(A, m_Xs.n_cols);
        fm.Po.set_size(A, m_Xs.n_cols);
        fm.stages.resize(A + 1);
        // The fold's centred X'X, less the components removed so far, times
        // v: formed from the products of all samples without a p x p matrix
        // of its own, since removing a component changes it by toto p p'.
        arma::vec toto(A);
        auto times = [&](const arma::vec& v, arma::uword removed) {
            arma::vec r = m_XtX * v - Xte.t() * (Xte * v) - (nTrain * arma::dot(mu, v)) * mu.t();
            if (removed > 0) {
                const auto Po = fm.Po.head_rows(removed);
                r -= Po.t() * (toto.head(removed) % (Po * v));
            }
            return r;
        };
        arma::vec c = m_Xty - Xte.t() * yte - nTrain * ybar * mu.t();
        // One-component PLS of the centred y on the filtered training X.
        auto predictive = [&](arma::uword removed, detail::PredictiveComponent& pc) {
            const double norm = arma::norm(c, 2);
            if (!(norm > 0.0))
                return false;
            const arma::vec w = c / norm;
            const arma::vec Cw = times(w, removed);
            const double tt = arma::dot(w, Cw);
            if (!(tt > 0.0))
                return false;
            pc.p = Cw.t() / tt;
            pc.q = arma::dot(w, c) / tt;
            pc.wstar = w.t() / arma::dot(pc.p, w);
            pc.yCent = fm.yCent;
            // Centred scores: their variance is t't / (n - 1).
            pc.scale = std::sqrt(tt / (nTrain - 1.0) * dof);
            return pc.scale > 0.0;
        };
        // The predictive weight of the filter, up to a scale that changes nothing.
        const arma::vec w = c;
        const double ww = arma::dot(w, w);
        if (!predictive(0, fm.stages[0]) || !(ww > 0.0))
            return false;
        for (arma::uword i = 0; i < A; ++i) {
            const arma::vec Cw = times(w, i);
            const double tt = arma::dot(w, Cw);
            if (!(tt > 0.0))
                return false;
            const arma::vec pl = Cw / tt;
            arma::vec wo = pl - (arma::dot(w, pl) / ww) * w;
            const double norm = arma::norm(wo, 2);
            if (!(norm > 0.0) || !std::isfinite(norm))
                return false;
            wo /= norm;
            const arma::vec Cwo = times(wo, i);
            const double tot = arma::dot(wo, Cwo);
            if (!(tot > 0.0))
                return false;
            const arma::vec po = Cwo / tot;
            c -= arma::dot(c, wo) * po;
            fm.Wo.row(i) = wo.t();
            fm.Po.row(i) = po.t();
            toto(i) = tot;
            if (!predictive(i + 1, fm.stages[i + 1]))
                return false;
        }
        return true;
    }

    // The weighted X centred on all samples, that centre and its X'X.
    const arma::mat& centred() const { return m_Xs; }
    const arma::rowvec& centre() const { return m_mean; }
    const arma::mat& gram() const { return m_XtX; }

private:
    arma::rowvec m_mean;
    double m_yMean;
    arma::mat m_Xs;
    arma::vec m_ys;
    arma::mat m_XtX;
    arma::vec m_Xty;
    arma::rowvec m_colSum;
    double m_ySum = 0.0;
};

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
    const double yWeight = yWeights(0);
    const double nd = static_cast<double>(n), pd = static_cast<double>(p);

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

    // Mean-centred, unscaled folds come from cross-products formed once,
    // where the variables are fewer than the training samples (otherwise the
    // p x p products cost more than passes over the samples).
    arma::uword smallestTrain = n;
    for (const Fold& f : folds)
        smallestTrain = std::min(smallestTrain, f.train.n_elem);
    std::unique_ptr<FoldKernel> kernel;
    if (meanCentred && scaleMethod == CDataPretreat::Scale_None && p < smallestTrain) {
        try {
            kernel = std::make_unique<FoldKernel>(X, arma::vec(Y.col(0) * yWeight), xWeights);
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        }
    }

    const std::string& title = VeltraneDllLanguage::Instance()->getString("OPLS-CV");
    auto fold = [&](arma::uword k) -> Result {
        const Fold& f = folds[k];
        const arma::uword nTrain = f.train.n_elem;
        FoldModel fm;
        if (kernel) {
            if (!kernel->fit(f.test, A, fm))
                return Failed;
        } else {
            const arma::vec ytr = Y.col(0).eval().elem(f.train) * yWeight;
            if (!fitFold(X.rows(f.train), ytr, A, xWeights, centerMethod, scaleMethod, fm))
                return Failed;
        }
        if (control.stop.load())
            return Stopped;

        arma::mat Xt = X.rows(f.test);
        Xt.each_row() %= xWeights;
        Xt.each_row() -= fm.xCent;
        Xt.each_row() /= fm.xScale;
        const arma::vec yt = Y.col(0).eval().elem(f.test) * yWeight - fm.yCent;
        s.ycv.elem(f.test) = yt;
        arma::rowvec& base = s.baseShare(k % batch);
        const double R = detail::t2Dof(nTrain, p, meanCentred);
        const double h0 = detail::leverageConstant(nTrain);
        arma::mat& share = s.share(k % batch);
        auto record = [&](arma::uword st, const arma::vec& t) {
            const detail::PredictiveComponent& pc = fm.stages[st];
            const arma::uvec col{st};
            s.scores.submat(f.test, col) = t;
            const arma::vec t2 = R * arma::square(t / pc.scale);
            s.t2.submat(f.test, col) = t2;
            s.leverage.submat(f.test, col) = h0 + t2 / R;
            s.yRes.slice(st).rows(f.test) = yt - t * pc.q;
            s.pred.slice(st).rows(f.test) = t * pc.q + fm.yCent;
        };
        if (keepX) {
            base = arma::sum(arma::square(Xt), 0) / nd;
            s.xSampleBase.rows(f.test) = arma::sum(arma::square(Xt), 1) / pd;
            for (arma::uword st = 0; st <= A; ++st) {
                if (st > 0)
                    s.torthoCV.submat(f.test, arma::uvec{st - 1}) =
                        detail::removeOrthogonal(Xt, fm.Wo.row(st - 1), fm.Po.row(st - 1));
                const arma::vec t = Xt * fm.stages[st].wstar.t();
                record(st, t);
                s.xRes(st).rows(f.test) = Xt - t * fm.stages[st].p;
            }
            return Success;
        }
        // Every stage's scores from one product with the test block, and its
        // residual sums from one pass over it: X_k is never formed.
        const arma::mat Wo = fm.Wo.t(), Po = fm.Po.t();
        arma::mat Ws(p, A + 1), Ps(p, A + 1);
        for (arma::uword st = 0; st <= A; ++st) {
            Ws.col(st) = fm.stages[st].wstar.t();
            Ps.col(st) = fm.stages[st].p.t();
        }
        const arma::mat Z = Xt * arma::join_rows(Wo, Ws);
        arma::mat To = Z.head_cols(A), Ts = Z.tail_cols(A + 1);
        for (arma::uword i = 0; i < A; ++i) {
            if (i > 0)
                To.col(i) -= To.head_cols(i) * (Po.head_cols(i).t() * Wo.col(i));
            To.col(i) /= arma::dot(Wo.col(i), Wo.col(i));
        }
        for (arma::uword st = 1; st <= A; ++st)
            Ts.col(st) -= To.head_cols(st) * (Po.head_cols(st).t() * Ws.col(st));
        arma::mat variable, sample;
        detail::stageResiduals(Xt, To, Po, Ts, Ps, false, variable, sample);
        base = variable.row(0) / nd;
        s.xSampleBase.rows(f.test) = sample.col(0) / pd;
        share.set_size(A + 1, p);
        for (arma::uword st = 0; st <= A; ++st) {
            if (st > 0)
                s.torthoCV.submat(f.test, arma::uvec{st - 1}) = To.col(st - 1);
            record(st, Ts.col(st));
            share.row(st) = variable.row(2 * st + 1) / nd;
            s.xSample.submat(f.test, arma::uvec{st}) = sample.col(2 * st + 1) / pd;
        }
        return Success;
    };
    auto merge = [&](arma::uword k) {
        s.xVarBase += s.baseShare(k % batch);
        if (!keepX) s.xVar += s.share(k % batch);
    };
    const Result run = PLS2::detail::runFolds(K, batch, title, control, callback, user, fold, merge);
    if (run != Success)
        return run;

    // Final fit on all samples.
    OPLS1_NoCV fin;
    detail::OPLSFitOptions options;
    options.ownExplained = true;
    options.failOnStage = true;
    if (kernel) {
        options.centred = &kernel->centred();
        options.centre = &kernel->centre();
        options.gram = &kernel->gram();
    }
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
