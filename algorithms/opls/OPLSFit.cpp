/*
 * Fits single-response OPLS as a series of one-component PLS models, one on the pretreated X and
 * one more after each orthogonal component taken out of it. fitOPLS checks and pretreats the
 * input, then gets its stages either from the cross-products of X, filled side by side, or from a
 * filter that changes its X step by step and so has to be followed in order. Both routes write
 * through StageTables into one record, where row or column k belongs to the model with k
 * components removed. The tables are made for the largest possible number of stages and cut to the
 * number reached at the end. The result is built in a local record and handed over last, so an
 * early return leaves the caller with an empty one.
 */
#include "OPLSFit.h"

#include "OPLSCovarianceStages.h"
#include "OPLSFilter.h"
#include "StageLoop.h"
#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/ExplainedShare.h"
#include "pls/FoldCrossProducts.h"
#include "pls/PLS1Decomposition.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <new>
#include <vector>

namespace VLT {
namespace PLS1 {

namespace detail {

namespace {

// Stage k of the record from the one-component fit of that stage.
class StageTables
{
public:
    StageTables(OPLS1_NoCV& r, arma::uword n, arma::uword p, arma::uword stages, bool keepX)
        : m_r(r), m_keepX(keepX)
    {
        // Every table gets its full size before any stage is written, so copy never resizes and
        // stages can be filled concurrently. Per-sample tables keep stages in columns and
        // per-variable tables in rows, with tploadings (p x K) the exception. A table added to the
        // record needs a line here, one in copy and a place in one of trim's lists.
        const arma::uword K = stages;
        r.xScores.zeros(n, K); r.xLoadings.zeros(K, p); r.yScores.zeros(n, K); r.yLoadings.zeros(K, 1);
        r.LoadingWeights.zeros(K, p); r.HotellingT2.zeros(n, K);
        r.HotellingT2Limits.zeros(6, K); r.HotellingT2Ellipse.zeros(6, K);
        r.SampleLeverage.zeros(n, K); r.VariableLeverage.zeros(K, p); r.vEigVal.zeros(K);
        // The field stays empty without keepX; copy and trim test the same flag before they index
        // it.
        if (keepX) r.xResiduals.set_size(K);
        r.xTotalResiduals.zeros(K, 1); r.xVariableResiduals.zeros(K, p); r.xSampleResiduals.zeros(n, K);
        r.xDModX.zeros(n, K); r.xSample_Q_Residuals.zeros(n, K);
        r.yResiduals.zeros(n, 1, K); r.yTotalResiduals.zeros(K, 1); r.yVariableResiduals.zeros(K, 1);
        r.ySampleResiduals.zeros(n, K); r.yDModY.zeros(n, K);
        r.YPredicted.zeros(n, 1, K); r.YPredictedError.zeros(n, 1, K); r.StudentizedResiduals.zeros(n, 1, K);
        r.RMSE_Calibration.zeros(K, 1);
        r.explained_X_TotalVariance.zeros(K, 1); r.explained_X_VariableVariance.zeros(K, p);
        r.explained_X_SampleVariance.zeros(n, K); r.explained_Y_TotalVariance.zeros(K, 1);
        r.explained_Y_VariableVariance.zeros(K, 1); r.explained_Y_SampleVariance.zeros(n, K);
        r.R2X.zeros(K, 1); r.R2Y.zeros(K, 1);
        r.regcoef_pretreat.zeros(K, p); r.regcoef_original_all.zeros(K, p + 1); r.regcoef_original.zeros(K, p + 1);
        r.VIP.zeros(K, p); r.Wstar.zeros(K, p); r.yFitted.zeros(n, K); r.yFittedError.zeros(n, K);
        r.tpscores.zeros(n, K); r.tploadings.zeros(p, K); r.SR.zeros(K, p);
        r.SST.zeros(K, 1); r.SSR.zeros(K, 1); r.SSE.zeros(K, 1); r.RMSEF.zeros(K, 1); r.R2.zeros(K, 1);
    }

    // Writes only row or column k of the record (and the baselines for
    // k = 0), so that stages may be copied side by side.
    void copy(arma::uword k, PLS1_NoCV& f)
    {
        OPLS1_NoCV& r = m_r;
        // Only stage 0 writes the baselines, so concurrent copies of other stages do not touch
        // them.
        if (k == 0)
            keepBaselines(f);
        r.xScores.col(k) = f.xScores.col(0);
        r.xLoadings.row(k) = f.xLoadings.row(0);
        r.yScores.col(k) = f.yScores.col(0);
        r.yLoadings.row(k) = f.yLoadings.row(0);
        r.LoadingWeights.row(k) = f.LoadingWeights.row(0);
        r.HotellingT2.col(k) = f.HotellingT2.col(0);
        r.HotellingT2Limits.col(k) = f.HotellingT2Limits.col(0);
        r.HotellingT2Ellipse.col(k) = f.HotellingT2Ellipse.col(0);
        r.SampleLeverage.col(k) = f.SampleLeverage.col(0);
        r.VariableLeverage.row(k) = f.VariableLeverage.row(0);
        r.vEigVal(k) = f.vEigVal(0);
        // The residual tables of a one-component fit start with the state before any component, so
        // the stage's own residuals are at index 1, while scores and loadings are at index 0. The
        // matrix is moved, not copied, which is why f is not const and its xResiduals(1) must not
        // be read afterwards.
        if (m_keepX) r.xResiduals(k) = std::move(f.xResiduals(1));
        r.xTotalResiduals.row(k) = f.xTotalResiduals.row(1);
        r.xVariableResiduals.row(k) = f.xVariableResiduals.row(1);
        r.xSampleResiduals.col(k) = f.xSampleResiduals.col(1);
        r.xDModX.col(k) = f.xDModX.col(1);
        r.xSample_Q_Residuals.col(k) = f.xSample_Q_Residuals.col(1);
        r.yResiduals.slice(k) = f.yResiduals.slice(1);
        r.yTotalResiduals.row(k) = f.yTotalResiduals.row(1);
        r.yVariableResiduals.row(k) = f.yTotalResiduals.row(1);
        r.ySampleResiduals.col(k) = f.ySampleResiduals.col(1);
        r.yDModY.col(k) = f.yDModY.col(1);
        r.YPredicted.slice(k) = f.YPredicted.slice(0);
        r.YPredictedError.slice(k) = f.YPredictedError.slice(0);
        r.StudentizedResiduals.slice(k) = f.StudentizedResiduals.slice(0);
        r.RMSE_Calibration.row(k) = f.RMSE_Calibration.row(0);
        r.R2X.row(k) = f.R2X.row(0);
        r.R2Y.row(k) = f.R2Y.row(0);
        r.regcoef_pretreat.row(k) = f.regcoef_pretreat.row(0);
        r.regcoef_original_all.row(k) = f.regcoef_original_all.row(0);
        r.regcoef_original.row(k) = f.regcoef_original.row(0);
        r.VIP.row(k) = f.VIP.row(0);
        r.Wstar.row(k) = f.Wstar.row(0);
        r.yFitted.col(k) = f.yFitted.col(0);
        r.yFittedError.col(k) = f.yFittedError.col(0);
        r.tpscores.col(k) = f.tpscores.col(0);
        // tploadings is kept p x K, unlike xLoadings, so the stage's row is turned into a column.
        r.tploadings.col(k) = f.tploadings.row(0).t();
        r.SR.row(k) = f.SR.row(0);
        r.SST.row(k) = f.SST.row(0);
        r.SSR.row(k) = f.SSR.row(0);
        r.SSE.row(k) = f.SSE.row(0);
        r.RMSEF.row(k) = f.RMSEF.row(0);
        r.R2.row(k) = f.R2.row(0);
    }

    // The stage's own explained variances (after its one component).
    void copyExplained(arma::uword k, const PLS1_NoCV& f)
    {
        // Kept apart from copy because later stages normally get their shares from
        // explainedAgainstStage0; only stage 0, or every stage under ownExplained, takes the
        // values of its own fit.
        OPLS1_NoCV& r = m_r;
        r.explained_X_TotalVariance.row(k) = f.explained_X_TotalVariance.row(1);
        r.explained_X_VariableVariance.row(k) = f.explained_X_VariableVariance.row(1);
        r.explained_X_SampleVariance.col(k) = f.explained_X_SampleVariance.col(1);
        r.explained_Y_TotalVariance.row(k) = f.explained_Y_TotalVariance.row(1);
        r.explained_Y_VariableVariance.row(k) = f.explained_Y_VariableVariance.row(1);
        r.explained_Y_SampleVariance.col(k) = f.explained_Y_SampleVariance.col(1);
    }

    // Stage 0's X before any component, per variable.
    const arma::rowvec& variableBaseline() const { return m_bxVar; }

    // Stage-0 residuals before any component: the baselines of the other stages.
    void keepBaselines(const PLS1_NoCV& f)
    {
        // Index 0 is the state before the stage's component, so these are the sums for the
        // pretreated data itself.
        m_bx = f.xTotalResiduals(0);
        m_bxVar = f.xVariableResiduals.row(0);
        m_bxSmp = f.xSampleResiduals.col(0);
        m_by = f.yTotalResiduals(0);
        m_bySmp = f.ySampleResiduals.col(0);
    }

    // Measures stage k's residuals against the data before anything was removed, so the variation
    // the filter took counts as explained too. With a baseline of 200, 120 left after the filter
    // and 50 after the stage's component, the share is formed from 200 and 50, not from 120 and
    // 50. Stage 0 and stage k must both have been copied before.
    void explainedAgainstStage0(arma::uword k)
    {
        OPLS1_NoCV& r = m_r;
        using ::VLT::detail::explainedShare;
        r.explained_X_TotalVariance(k) = explainedShare(m_bx, r.xTotalResiduals(k));
        for (arma::uword j = 0; j < m_bxVar.n_elem; ++j)
            r.explained_X_VariableVariance(k, j) = explainedShare(m_bxVar(j), r.xVariableResiduals(k, j));
        for (arma::uword i = 0; i < m_bxSmp.n_elem; ++i)
            r.explained_X_SampleVariance(i, k) = explainedShare(m_bxSmp(i), r.xSampleResiduals(i, k));
        r.explained_Y_TotalVariance(k) = explainedShare(m_by, r.yTotalResiduals(k));
        // Uses the same baseline as the total: there is one response, and copy fills both y
        // residual tables from the total.
        r.explained_Y_VariableVariance(k) = explainedShare(m_by, r.yVariableResiduals(k));
        for (arma::uword i = 0; i < m_bySmp.n_elem; ++i)
            r.explained_Y_SampleVariance(i, k) = explainedShare(m_bySmp(i), r.ySampleResiduals(i, k));
    }

    // Keeps the first `stages` stages.
    void trim(arma::uword stages)
    {
        OPLS1_NoCV& r = m_r;
        const arma::uword K = stages;
        // The width of xScores tells how many stages the record holds, so it is read before the
        // lists below shrink it. Asking for as many stages or more changes nothing.
        if (K >= r.xScores.n_cols)
            return;
        // Stages are rows in the first list and columns in the second; a table put in the wrong
        // one would lose variables or samples instead of stages.
        auto rows = [K](arma::mat& m) { m = m.head_rows(K); };
        auto cols = [K](arma::mat& m) { m = m.head_cols(K); };
        for (arma::mat* m : {&r.xLoadings, &r.yLoadings, &r.LoadingWeights, &r.VariableLeverage,
                             &r.xTotalResiduals, &r.xVariableResiduals, &r.yTotalResiduals,
                             &r.yVariableResiduals, &r.RMSE_Calibration, &r.explained_X_TotalVariance,
                             &r.explained_X_VariableVariance, &r.explained_Y_TotalVariance,
                             &r.explained_Y_VariableVariance, &r.R2X, &r.R2Y, &r.regcoef_pretreat,
                             &r.regcoef_original_all, &r.regcoef_original, &r.VIP, &r.Wstar, &r.SR,
                             &r.SST, &r.SSR, &r.SSE, &r.RMSEF, &r.R2})
            rows(*m);
        for (arma::mat* m : {&r.xScores, &r.yScores, &r.HotellingT2, &r.HotellingT2Limits,
                             &r.HotellingT2Ellipse, &r.SampleLeverage, &r.xSampleResiduals, &r.xDModX,
                             &r.xSample_Q_Residuals, &r.ySampleResiduals, &r.yDModY,
                             &r.explained_X_SampleVariance, &r.explained_Y_SampleVariance, &r.yFitted,
                             &r.yFittedError, &r.tpscores, &r.tploadings})
            cols(*m);
        r.vEigVal = r.vEigVal.head(K);
        for (arma::cube* c : {&r.yResiduals, &r.YPredicted, &r.YPredictedError, &r.StudentizedResiduals})
            *c = c->head_slices(K);
        if (m_keepX) {
            // The n x p residual matrices are moved into a shorter field, which avoids copying
            // each of them.
            arma::field<arma::mat> kept(K);
            for (arma::uword k = 0; k < K; ++k) kept(k) = std::move(r.xResiduals(k));
            r.xResiduals = std::move(kept);
        }
    }

private:
    // A reference to the record being built, which has to outlive this object; fitOPLS moves the
    // record out only after its last use of the tables.
    OPLS1_NoCV& m_r;
    bool m_keepX;
    // The baselines hold nothing useful until stage 0 has been copied.
    double m_bx = 0.0, m_by = 0.0;
    arma::rowvec m_bxVar;
    arma::vec m_bxSmp, m_bySmp;
};

// One-component PLS of a stage: X as the filter leaves it, no further
// pretreatment; T2 and leverage count the data as mean-centred when the
// caller's X was.
Result fitStage(const arma::mat& Xk, const arma::mat& y, bool meanCentred, PLS_Algorithm algorithm,
                PLS1_NoCV& out)
{
    try {
        // Unit weights and no centring or scaling, because Xk comes from pretreated data and y is
        // already weighted; anything else here would apply the pretreatment twice.
        return fitPLS1(Xk, y, arma::ones<arma::rowvec>(Xk.n_cols), arma::ones<arma::rowvec>(1), out, 1,
                       CDataPretreat::Center_None, CDataPretreat::Scale_None, algorithm, meanCentred, false);
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, and passed on so that opls can report
        // OutOfMemory. Other exceptions become Failed, which at a later stage merely ends the
        // series.
        throw;
    } catch (const std::exception&) {
        return Failed;
    }
}

} // namespace

bool oplsInputsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                   const arma::rowvec& yWeights, int components)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // n >= 1 keeps the unsigned n - 1 in fitOPLS from wrapping round, and components >= 1 is
    // tested while the count is still signed, before the cast to an unsigned type. A single sample
    // passes and gives stage 0 alone.
    return n >= 1 && p >= 2 && xWeights.n_elem == p && Y.n_rows == n && Y.n_cols == 1 && components >= 1
        && yWeights.n_elem == 1;
}

bool pretreatX(arma::mat X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod centerMethod,
               CDataPretreat::ScaleMethod scaleMethod, arma::mat& Xp, arma::mat& centre, arma::mat& scale)
{
    // X is taken by value and reused as the working matrix. Weights come first, so centre and
    // scale are those of the weighted columns.
    Xp = std::move(X);
    Xp.each_row() %= xWeights;
    if (CDataPretreat::Center(Xp, centerMethod, Xp, centre, 1) != Success)
        return false;
    // Has to run before scaling: centre is in the units of the weighted columns, and the remainder
    // added to it must be in the same units.
    if (centerMethod == CDataPretreat::Center_Mean)
        centreAgain(Xp, centre);
    return CDataPretreat::Scale(Xp, scaleMethod, Xp, scale, 1) == Success;
}

Result fitOPLS(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
               const arma::rowvec& yWeights, OPLS1_NoCV& result, int components,
               CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
               PLS_Algorithm algorithm, const OPLSFitOptions& options)
{
    result = OPLS1_NoCV();
    if (!oplsInputsFit(X, Y, xWeights, yWeights, components))
        return BadInput;
    // BLAS on one thread whatever the caller or the thread cap left it: the
    // fit on its own and as a cross-validation's fit on all samples makes
    // the same products split the same way, so both give the same numbers.
    const VLT::detail::SingleThreadedBlas blas;
    const arma::uword n = X.n_rows, p = X.n_cols;
    // For n = 10, p = 4 and components = 5 this is min(9, 3, 5) = 3 components, hence up to 4
    // stages. A limit of 0 leaves stage 0 alone.
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(components), options.limit});
    // Read once, so the tables and the choice of route below work from the same value even if the
    // global flag changes during the fit.
    const bool keepX = gCalculate_x_residual.load();
    const bool meanCentred = centerMethod == CDataPretreat::Center_Mean;

    OPLS1_NoCV r;
    // The caller's matrices are used only when all three are there, their sizes match and the fit
    // is mean-centred and unscaled; otherwise X is pretreated here. When they are used, X gives
    // only the sizes and xWeights is not applied again.
    const bool given = options.centred && options.centre && options.gram && meanCentred
                       && scaleMethod == CDataPretreat::Scale_None && options.centred->n_rows == n
                       && options.centred->n_cols == p && options.gram->n_rows == p;
    arma::mat own;
    if (given) {
        r.xCent = *options.centre;
        r.xScale.ones(1, p);
    } else if (!pretreatX(X, xWeights, centerMethod, scaleMethod, own, r.xCent, r.xScale)) {
        return BadInput;
    }
    // Stays the unfiltered pretreated X to the end; CovTX and CorrTX below depend on that.
    const arma::mat& X0 = given ? *options.centred : own;
    const arma::vec y = Y.col(0) * yWeights(0);
    // The passes over X0 hold a pause and answer a stop between blocks.
    CheckPoint check;
    if (options.control)
        check = [&options] { return stopRequested(*options.control); };
    const double ssx = VLT::detail::squaresByColumnBlocks(X0, check), ssy = arma::dot(y, y);
    // A stop can break off the pass over X0 part way, so the flag is tested before ssx is used.
    // The same test follows the other blocked passes.
    if (options.control && options.control->stop.load())
        return Stopped;

    // One more stage than components, since stage 0 has none removed.
    StageTables tables(r, n, p, A + 1, keepX);
    // Tall, mean-centred data without residual matrices: the filter and its
    // stages from the cross-products, else by filtering X (scaled data only
    // with the cross-product forms on).
    std::unique_ptr<CovarianceStages> covariance;
    // With p < n the p x p cross-product is smaller than X: for n = 1000 and p = 50 it has 2,500
    // elements against 50,000.
    if (!keepX && meanCentred && p < n
        && (scaleMethod == CDataPretreat::Scale_None || VLT::detail::gFoldCrossProducts.load())) {
        arma::mat formed;
        if (!given)
            formed = VLT::detail::crossProductByBlocks(X0, check);
        if (options.control && options.control->stop.load())
            return Stopped;
        covariance = std::make_unique<CovarianceStages>(X0, y, given ? *options.gram : formed, A, meanCentred,
                                                        algorithm, options.control);
        if (covariance->stopped())
            return Stopped;
        // If this route yields fewer components or stages than asked, it is dropped whole and the
        // filter starts again from X0, so the series is not cut short merely because the
        // cross-products gave out.
        if (covariance->components() < A || covariance->stages() < A + 1)
            covariance.reset();
    }
    std::unique_ptr<OrthogonalFilter> filter;
    // The filter takes X0 by value and deflates its own copy. From here on exactly one of
    // covariance and filter is set.
    if (!covariance)
        filter = std::make_unique<OrthogonalFilter>(X0, y, meanCentred);
    // The cross-products can give any stage by its index. The filter ignores k and fits X as it
    // stands, so there the call for stage k must come after exactly k removals.
    auto fitStageOf = [&](arma::uword k, PLS1_NoCV& out) {
        if (covariance)
            return covariance->stage(k, out) ? Success : Failed;
        return fitStage(filter->filtered(), y, meanCentred, algorithm, out);
    };
    auto removeNext = [&](arma::uword i, OrthogonalComponent& c) {
        return covariance ? covariance->component(i, c) : filter->removeNext(c);
    };

    // From the cross-products every stage is known before its tables are
    // made: the stages' tables are filled side by side, each in its own
    // row or column; the filter's steps below only decide how many are kept.
    std::vector<char> fitted;
    if (covariance) {
        // One char per stage, not std::vector<bool>, whose packed bits would make concurrent
        // writes to neighbouring stages a data race.
        fitted.assign(A + 1, 0);
        std::atomic<bool> halted{false};
        forEachModel(A + 1, 256.0 * static_cast<double>(n + p), [&](arma::uword k) {
            // Once one task sees a stop, those that start later return at once; the partly filled
            // tables are dropped after the loop.
            if (halted.load() || (options.control && stopRequested(*options.control))) {
                halted = true;
                return;
            }
            PLS1_NoCV own;
            // A stage that cannot be fitted keeps its flag at 0, and the loop over the components
            // ends when it reaches it.
            if (!covariance->stage(k, own))
                return;
            fitted[k] = 1;
            tables.copy(k, own);
            if (k == 0 || options.ownExplained)
                tables.copyExplained(k, own);
        });
        if (halted.load())
            return Stopped;
    }
    auto stageAt = [&](arma::uword k, PLS1_NoCV& out) {
        // The tables were filled above, so only the outcome is reported and out is left untouched.
        if (covariance)
            return fitted[k] ? Success : Failed;
        const Result rs = fitStageOf(k, out);
        if (rs == Success) {
            tables.copy(k, out);
            if (k == 0 || options.ownExplained)
                tables.copyExplained(k, out);
        }
        return rs;
    };

    PLS1_NoCV stage;
    const Result r0 = stageAt(0, stage);
    // Without stage 0 there is no baseline and no model, so the whole fit fails; a failure at a
    // later stage only shortens the record.
    if (r0 != Success)
        return r0;

    OrthogonalBlock block;
    block.resize(n, p, A);
    arma::uword reached = 0;
    OrthogonalComponent c;
    for (arma::uword i = 0; i < A; ++i) {
        if (options.control && stopRequested(*options.control))
            return Stopped;
        // Removal, refit, then store: a component counts only once the stage after it has been
        // fitted. If the second component is removed but stage 2 fails, reached stays 1 and stages
        // 0 and 1 are kept.
        if (!removeNext(i, c))
            break;
        if (stageAt(i + 1, stage) != Success)
            break;
        block.store(i, c, ssx, ssy);
        ++reached;
    }
    // Runs after the loop, when the residuals of all the stages kept and the baselines are in
    // place. Stage 0 already has its own shares.
    if (!options.ownExplained)
        for (arma::uword k = 1; k <= reached; ++k)
            tables.explainedAgainstStage0(k);
    // The tables keep one entry more than the block, for stage 0. The block is trimmed before
    // wstar, so that P'W covers only the components reached.
    tables.trim(reached + 1);
    block.trim(reached);
    // A variable centring left at rounding has nothing to explain at any stage.
    ::VLT::detail::clearRoundingColumns(
        r.explained_X_VariableVariance,
        ::VLT::detail::roundingColumns(tables.variableBaseline(), r.xCent, r.xScale, static_cast<double>(n)));

    // Covariance and correlation of the predictive score of stages 1..A with
    // the pretreated variables.
    if (reached > 0) {
        // Not zero here: a removed component means A >= 1 and so n >= 2.
        const double dof = static_cast<double>(n) - 1.0;
        // Column 0 is the score of the unfiltered model and is left out, so row i of CovTX and
        // CorrTX belongs to the stage with i + 1 components removed.
        const arma::mat S = r.xScores.cols(1, reached);
        r.CovTX = arma::mat(VLT::detail::transposeProductByColumnBlocks(X0, S, check).t()) / dof;
        const arma::rowvec sdX = VLT::detail::columnDeviationsByBlocks(X0, check);
        if (options.control && options.control->stop.load())
            return Stopped;
        // Norm type 0 divides by n - 1, the same divisor as dof.
        const arma::vec sdS = arma::stddev(S, 0, 0).t();
        r.CorrTX = r.CovTX;
        // Rows of CovTX are stages and columns are variables, so variable deviations divide along
        // each row and score deviations down each column.
        r.CorrTX.each_row() /= sdX;
        r.CorrTX.each_col() /= sdS;
    } else {
        // Keeps p columns with no rows, so the width is the same whether or not a component was
        // removed.
        r.CovTX.zeros(0, p);
        r.CorrTX.zeros(0, p);
    }

    const arma::mat Wstar = block.wstar();
    // Combines the y loadings into one coefficient per variable, which applies to the pretreated X
    // directly, with no step-by-step deflation.
    r.Bortho = Wstar * block.q;
    // Armadillo's transpose of an n x 0 matrix reads through a null pointer.
    r.Wortho = reached ? arma::mat(block.W.t()) : arma::mat(0, p);
    r.WstarOrtho = Wstar;
    // T and U are moved out of the block and must not be read from it afterwards; W, P and q are
    // still whole.
    r.Tortho = std::move(block.T);
    r.Portho = reached ? arma::mat(block.P.t()) : arma::mat(0, p);
    r.Uortho = std::move(block.U);
    r.Qortho = block.q;
    r.R2Xortho = block.R2X;
    r.R2Yortho = block.R2Y;
    // The number reached, which may be lower than both components and the bound A computed above.
    r.A = arma::mat(1, 1, arma::fill::value(static_cast<double>(reached)));
    r.CenterMethod = centerMethod;
    r.ScaleMethod = scaleMethod;
    r.Algorithm = algorithm;
    r.xWeights = xWeights;
    r.yWeights = yWeights;
    // The mean of y after weighting, not of the raw response.
    r.yCent = arma::mat(1, 1, arma::fill::value(arma::mean(y)));
    result = std::move(r);
    return Success;
}

} // namespace detail

Result opls(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
            OPLS1_NoCV& result, int components, CDataPretreat::CenterMethod centerMethod,
            CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm algorithm)
{
    // No standard exception leaves this function: each becomes a result code with an empty record.
    // The default options carry no control data, so this entry cannot return Stopped.
    try {
        return detail::fitOPLS(X, Y, xWeights, yWeights, result, components, centerMethod, scaleMethod, algorithm,
                               detail::OPLSFitOptions());
    } catch (const std::bad_alloc&) {
        result = OPLS1_NoCV();
        return OutOfMemory;
    } catch (const std::exception&) {
        result = OPLS1_NoCV();
        return Failed;
    }
}

} // namespace PLS1
} // namespace VLT
