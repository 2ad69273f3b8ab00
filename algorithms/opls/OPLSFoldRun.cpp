/*
 * Cross-validates a one-response OPLS model with 0 to A orthogonal components and turns the
 * left-out samples into statistics per model size. Fold models come from a leave-one-out run in an
 * eigenvector basis, from shared cross-products, or from a fit of the fold's own training rows,
 * tried in that order. Folds run side by side: each writes the rows of its own test samples
 * straight into FoldRunState and puts its per-variable sums in a batch slot, which is added up
 * afterwards. The statistics need a finished run, and must be taken before moveValidation empties
 * the state.
 */
#include "OPLSFoldRun.h"
#include "core/ExplainedShare.h"

#include "OPLSCovarianceStages.h"
#include "OPLSFilter.h"
#include "OPLSLeaveOneOut.h"
#include "StageLoop.h"
#include "core/CVFolds.h"
#include "core/EmptySafe.h"
#include "core/ReleaseAside.h"
#include "pls/PLS1Diagnostics.h"
#include "pls/FoldCrossProducts.h"
#include "pls/PLS1FoldRun.h"
#include "pls2/PLS2FoldLoop.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace VLT {
namespace PLS1 {
namespace detail {

Result runOPLSFolds(const arma::mat& X, const arma::vec& yw, const arma::rowvec& xWeights,
                    const Folds& folds, arma::uword A, CDataPretreat::CenterMethod centerMethod,
                    CDataPretreat::ScaleMethod scaleMethod, const std::string& title,
                    const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                    FoldRunState& s, std::unique_ptr<FoldKernel>& kernel)
{
    const arma::uword n = X.n_rows, p = X.n_cols, K = folds.size();
    // Read once, so that the tables sized here and the branch taken in each fold agree even if the
    // global flag changes during the run.
    const bool keepX = gCalculate_x_residual.load();
    const bool meanCentred = centerMethod == CDataPretreat::Center_Mean;
    const double nd = static_cast<double>(n), pd = static_cast<double>(p);
    s.ycv.zeros(n);
    s.xSampleBase.zeros(n, 1);
    // Stage st is the model after st orthogonal components, hence A + 1 slices from stage 0 on.
    // Zeros remain where a fold's filter ends early.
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
    // Folds k and k + batch share a slot: with batch 8, folds 3 and 11 both use slot 3. A batch
    // must therefore be merged before the next one overwrites it.
    const arma::uword batch = PLS2::detail::foldBatch(K);
    s.share.set_size(batch);
    s.baseShare.set_size(batch);

    // Leave-one-out of unscaled data in the eigenvector basis; the final fit
    // then forms its cross-products of its own.
    kernel.reset();
    if (VLT::detail::LeaveOneOutFolds::takeCentred(centerMethod, scaleMethod, n, p, folds)) {
        const double R = t2Dof(n - 1, p, meanCentred);
        const double levDof = leverageDivisor(n - 1, meanCentred);
        const double h0 = leverageConstant(n - 1);
        arma::mat stageSquares;
        arma::rowvec baseSquares;
        bool formed = false;
        std::vector<arma::uword> reach(n, A);
        const Result r = runOrthoLeaveOneOut(
            X, yw, xWeights, folds, A, title, control, callback, user,
            [&](const OrthoLeftOut& o) {
                const FoldModel& fm = *o.model;
                const arma::uword i = o.sample;
                const double yt = yw(i) - fm.yCent;
                s.ycv(i) = yt;
                s.xSampleBase(i, 0) = o.baseSquares / pd;
                reach[i] = fm.components();
                for (arma::uword st = 0; st <= fm.components(); ++st) {
                    const PredictiveComponent& pc = fm.stages[st];
                    // The score is scaled before squaring: t = 3, scale 1.5 and R = 2 give 2 * 2 *
                    // 2 = 8.
                    const double t = o.Ts(st), t2 = R * (t / pc.scale) * (t / pc.scale);
                    if (st > 0)
                        s.torthoCV(i, st - 1) = o.To(st - 1);
                    s.scores(i, st) = t;
                    s.t2(i, st) = t2;
                    s.leverage(i, st) = h0 + t2 / levDof;
                    s.yRes.slice(st)(i, 0) = yt - t * pc.q;
                    s.pred.slice(st)(i, 0) = t * pc.q + fm.yCent;
                    if (!keepX)
                        s.xSample(i, st) = o.stageSquares(st) / pd;
                }
            },
            stageSquares, baseSquares, keepX ? &s.xRes : nullptr, formed);
        // If the basis was not formed and nobody asked to stop, control falls through to the
        // general folds below; otherwise this result is final.
        if (formed || r == Stopped) {
            if (r == Success) {
                s.xVarBase = baseSquares / nd;
                if (!keepX)
                    s.xVar = stageSquares / nd;
                // The smallest reach counts, because a stage is usable only if all folds have it:
                // reaches 4, 2, 3 give 2.
                s.reached = *std::min_element(reach.begin(), reach.end());
            }
            if (r == Failed)
                reportVanishedComponent(title, callback, user);
            return r;
        }
    }

    // Mean-centred, unscaled folds come from cross-products formed once,
    // where the variables are fewer than the training samples (otherwise the
    // p x p products cost more than passes over the samples).
    const arma::uword smallestTrain = folds.fewestTrain();
    // The smallest training set decides, so the condition holds for each fold: 50 variables pass
    // with at least 51 training samples everywhere.
    if (VLT::detail::gFoldCrossProducts.load() && FoldKernel::handles(centerMethod, scaleMethod) && p < smallestTrain) {
        try {
            kernel = std::make_unique<FoldKernel>(X, yw, xWeights, scaleMethod, &control);
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        }
        if (control.stop.load())
            return Stopped;
    }

    // The kernel fits every fold side by side, before the folds are
    // projected; a fold it hands over is fitted on its own rows.
    std::vector<FoldModel> fitted;
    if (kernel) {
        const Result r = fitKernelFolds(*kernel, folds, A, fitted, control);
        if (r != Success)
            return r;
    }

    std::vector<arma::uword> reach(K, A);
    auto fold = [&](arma::uword k) -> Result {
        const arma::uvec& test = folds.test(k);
        const arma::uword nTrain = folds.trainCount(k);
        FoldModel fm;
        // Three cases: a finished kernel model is taken as it is; one handed over with components
        // already found goes to continueFold; one handed over with none, or no kernel at all,
        // means a fresh fit. Each entry of fitted is used once, so it can be moved from.
        if (kernel && !fitted[k].handedOver) {
            fm = std::move(fitted[k]);
        } else if (kernel && fitted[k].components() > 0) {
            fm = std::move(fitted[k]);
            const arma::uvec train = folds.train(k);
            // False covers both a stop and a failed fit; the stop flag tells them apart.
            if (!continueFold(X.rows(train), arma::vec(yw.elem(train)), A, xWeights, fm, &control))
                return control.stop.load() ? Stopped : Failed;
        } else {
            const arma::uvec train = folds.train(k);
            if (!fitFold(X.rows(train), arma::vec(yw.elem(train)), A, xWeights, centerMethod, scaleMethod, fm,
                         &control))
                return control.stop.load() ? Stopped : Failed;
        }
        if (control.stop.load())
            return Stopped;
        // May be less than A. The stage loops below end at Af, since the model has no stages
        // beyond it.
        const arma::uword Af = fm.components();
        reach[k] = Af;

        // The left-out rows read all of X: copied with check points, unless
        // the kernel's fit already holds them pretreated.
        const CheckPoint check = [&control] { return stopRequested(control); };
        arma::mat Xt = std::move(fm.leftOut);
        // Declared after Xt, so its destructor runs while Xt still exists.
        const VLT::detail::ReleaseOnExit releaseXt(Xt);
        // An empty or differently sized block means the fit left no pretreated rows; they are then
        // made with this fold's own centre and scale, not those of the whole data.
        if (Xt.n_rows != test.n_elem || Xt.n_cols != p) {
            if (!VLT::detail::pretreatedRowsByColumnBlocks(X, test, xWeights, fm.xCent, fm.xScale, Xt, check))
                return Stopped;
        }
        if (stopRequested(control))
            return Stopped;
        const arma::vec yt = yw.elem(test) - fm.yCent;
        s.ycv.elem(test) = yt;
        arma::rowvec& base = s.baseShare(k % batch);
        const double R = t2Dof(nTrain, p, meanCentred);
        const double levDof = leverageDivisor(nTrain, meanCentred);
        const double h0 = leverageConstant(nTrain);
        arma::mat& share = s.share(k % batch);
        auto record = [&](arma::uword st, const arma::vec& t) {
            const PredictiveComponent& pc = fm.stages[st];
            const arma::uvec col{st};
            s.scores.submat(test, col) = t;
            const arma::vec t2 = R * arma::square(t / pc.scale);
            s.t2.submat(test, col) = t2;
            s.leverage.submat(test, col) = h0 + t2 / levDof;
            // Residual and prediction add up to the weighted response: for a response of 7, centre
            // 5 and t * q = 1.5 they are 0.5 and 6.5.
            s.yRes.slice(st).rows(test) = yt - t * pc.q;
            s.pred.slice(st).rows(test) = t * pc.q + fm.yCent;
        };
        if (keepX) {
            // Both base sums must be taken before the loop deflates Xt in place. Dividing by all n
            // samples, not the fold's, makes the merged shares a mean: with n = 10, fold sums 6
            // and 4 give 0.6 + 0.4 = 1.
            base = arma::sum(arma::square(Xt), 0) / nd;
            s.xSampleBase.rows(test) = arma::sum(arma::square(Xt), 1) / pd;
            for (arma::uword st = 0; st <= Af; ++st) {
                if (st > 0)
                    s.torthoCV.submat(test, arma::uvec{st - 1}) =
                        removeOrthogonal(Xt, fm.Wo.row(st - 1), fm.Po.row(st - 1));
                const arma::vec t = Xt * fm.stages[st].wstar.t();
                record(st, t);
                s.xRes(st).rows(test) = Xt - t * fm.stages[st].p;
            }
            return Success;
        }
        // Every stage's scores from one product with the test block, and its
        // residual sums from one pass over it: X_k is never formed.
        const arma::mat Wo = VLT::detail::transposed(fm.Wo), Po = VLT::detail::transposed(fm.Po);
        arma::mat Ws(p, Af + 1), Ps(p, Af + 1);
        for (arma::uword st = 0; st <= Af; ++st) {
            Ws.col(st) = fm.stages[st].wstar.t();
            Ps.col(st) = fm.stages[st].p.t();
        }
        // The products use the undeflated block and are corrected below. With Af = 2, columns 0 to
        // 1 are raw orthogonal scores and columns 2 to 4 raw stage scores.
        const arma::mat Z = Xt * arma::join_rows(Wo, Ws);
        if (stopRequested(control))
            return Stopped;
        arma::mat To = Z.head_cols(Af), Ts = Z.tail_cols(Af + 1);
        // Removing component j changes the product with a later weight by To_j times (Po_j .
        // Wo_i), so that is subtracted instead of deflating Xt. Ascending order is needed, as each
        // column uses the finished ones before it. A raw product 5, earlier score 2, Po . Wo = 0.5
        // and Wo . Wo = 4 give (5 - 1) / 4 = 1.
        for (arma::uword i = 0; i < Af; ++i) {
            if (i > 0)
                To.col(i) -= To.head_cols(i) * (Po.head_cols(i).t() * Wo.col(i));
            To.col(i) /= arma::dot(Wo.col(i), Wo.col(i));
        }
        // Stage st sees the block less its first st components; stage 0 needs no correction.
        for (arma::uword st = 1; st <= Af; ++st)
            Ts.col(st) -= To.head_cols(st) * (Po.head_cols(st).t() * Ws.col(st));
        arma::mat variable, sample;
        stageResiduals(Xt, To, Po, Ts, Ps, false, variable, sample, check);
        if (control.stop.load())
            return Stopped;
        // Row 0 holds the squares of the pretreated block and row 2 * st + 1 those left after
        // stage st, so stages 0, 1, 2 are read from rows 1, 3, 5. The columns of sample follow the
        // same layout.
        base = variable.row(0) / nd;
        s.xSampleBase.rows(test) = sample.col(0) / pd;
        // Clears what an earlier batch left in the slot, and keeps the rows past Af zero, since
        // merge adds the whole table.
        share.zeros(A + 1, p);
        for (arma::uword st = 0; st <= Af; ++st) {
            if (st > 0)
                s.torthoCV.submat(test, arma::uvec{st - 1}) = To.col(st - 1);
            record(st, Ts.col(st));
            share.row(st) = variable.row(2 * st + 1) / nd;
            s.xSample.submat(test, arma::uvec{st}) = sample.col(2 * st + 1) / pd;
        }
        return Success;
    };
    // Shared totals are changed here and not in the folds, which run concurrently.
    auto merge = [&](arma::uword k) {
        s.xVarBase += s.baseShare(k % batch);
        if (!keepX) s.xVar += s.share(k % batch);
    };
    const Result r = PLS2::detail::runFolds(K, batch, title, control, callback, user, fold, merge);
    if (r == Failed)
        reportVanishedComponent(title, callback, user);
    if (r == Success)
        s.reached = *std::min_element(reach.begin(), reach.end());
    return r;
}

// Keeping A = 2 leaves three stages but two columns of torthoCV, as stage 0 has no orthogonal
// score. Tables already that small are left alone.
void FoldRunState::keep(arma::uword A)
{
    const arma::uword K = A + 1;
    if (scores.n_cols <= K)
        return;
    pred = pred.head_slices(K);
    yRes = yRes.head_slices(K);
    scores = scores.head_cols(K);
    t2 = t2.head_cols(K);
    leverage = leverage.head_cols(K);
    torthoCV = torthoCV.head_cols(A);
    // Without kept residuals xRes is empty and this is skipped; otherwise the matrices are moved,
    // not copied.
    if (xRes.n_elem > K) {
        arma::field<arma::mat> kept(K);
        for (arma::uword k = 0; k < K; ++k)
            kept(k) = std::move(xRes(k));
        xRes = std::move(kept);
    }
    xVar = xVar.head_rows(K);
    xSample = xSample.head_cols(K);
    reached = std::min(reached, A);
}

// The options only borrow from the kernel, which must outlive the final fit. Without an unscaled
// kernel they stay unchanged.
void reuseForFinalFit(const FoldKernel* kernel, OPLSFitOptions& options)
{
    if (!kernel || kernel->scaled())
        return;
    options.centred = &kernel->centred();
    options.centre = &kernel->centre();
    options.gram = &kernel->gram();
}

namespace {

arma::mat explained(const arma::mat& base, const arma::mat& residual)
{
    return ::VLT::detail::explainedShares(base, residual);
}

} // namespace

FoldStatistics foldStatistics(FoldRunState& s, const arma::vec& y, arma::uword A, bool keepX)
{
    const arma::uword n = y.n_elem, p = s.xVar.n_cols;
    const double nd = static_cast<double>(n), pd = static_cast<double>(p);
    const double ssY = arma::accu(arma::square(y - arma::mean(y)));
    const double bTot = arma::accu(s.xVarBase) / pd;
    const double cVar = arma::dot(s.ycv, s.ycv) / nd;
    const arma::vec cSmp = arma::square(s.ycv);
    // The folds left these two tables at zero when residual matrices were kept, so they must be
    // filled before the loop below reads them.
    if (keepX)
        forEachModel(A + 1, 2.0 * nd * pd, [&](arma::uword k) {
            const arma::mat sq = arma::square(s.xRes(k));
            s.xVar.row(k) = arma::sum(sq, 0) / nd;
            s.xSample.col(k) = arma::sum(sq, 1) / pd;
        });
    FoldStatistics f;
    f.predErr.set_size(n, 1, A + 1);
    f.studentized.set_size(n, 1, A + 1);
    f.rmsecv.set_size(A + 1, 1); f.q2.set_size(A + 1, 1); f.xTot.set_size(A + 1, 1); f.yVar.set_size(A + 1, 1);
    f.ySmp.set_size(n, A + 1);
    f.exXTot.set_size(A + 1, 1); f.exXVar.set_size(A + 1, p); f.exXSmp.set_size(n, A + 1);
    f.exYTot.set_size(A + 1, 1); f.exYSmp.set_size(n, A + 1);
    forEachModel(A + 1, 16.0 * nd + 4.0 * pd, [&](arma::uword k) {
        const arma::vec e = y - s.pred.slice(k).col(0);
        f.predErr.slice(k) = e;
        // Errors 1, -2, 2 give a sum of squares of 9; with ssY = 18, the RMSECV is sqrt(3) and Q2
        // is 0.5.
        const double press = arma::dot(e, e);
        f.rmsecv(k) = std::sqrt(press / nd);
        f.q2(k) = 1.0 - press / ssY;
        const arma::vec F = s.yRes.slice(k).col(0);
        f.yVar(k) = arma::dot(F, F) / nd;
        f.ySmp.col(k) = arma::square(F);
        f.xTot(k) = arma::accu(s.xVar.row(k)) / pd;
        f.exXTot(k) = ::VLT::detail::explainedShare(bTot, f.xTot(k));
        // The baseline here is the left-out response about each fold's own centre, whereas Q2 uses
        // y about its overall mean, so the two figures can differ.
        f.exYTot(k) = ::VLT::detail::explainedShare(cVar, f.yVar(k));
        f.exXVar.row(k) = explained(s.xVarBase, s.xVar.row(k));
        f.exXSmp.col(k) = explained(s.xSampleBase, s.xSample.col(k));
        f.exYSmp.col(k) = explained(cSmp, f.ySmp.col(k));
        // The second argument 1 divides by n, not n - 1.
        const double sdF = arma::stddev(F, 1);
        f.studentized.slice(k) = (F - arma::mean(F)) / sdF / serialSqrt(arma::vec(1.0 - s.leverage.col(k)));
    });
    // The strict comparison keeps the smaller model on a tie, and a NaN gives way to the first
    // number: NaN, 0.4, 0.6, 0.6 gives 2. If all are NaN, best stays 0.
    for (arma::uword k = 1; k <= A; ++k)
        if (f.q2(k) > f.q2(f.best) || (std::isnan(f.q2(f.best)) && !std::isnan(f.q2(k))))
            f.best = k;
    return f;
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
