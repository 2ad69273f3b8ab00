/*
 * Runs the folds of an orthogonal PLS cross-validation and collects what they predict for their
 * left-out samples. runOrthoFolds obtains a model per fold by a leave-one-out shortcut, from
 * shared cross-products, or from the fold's own rows with fitFoldModel. projectOrthoFold then
 * sends the left-out rows through that model and writes scores, residuals and predictions at their
 * places in OrthoFoldTables. After the last fold summariseFolds turns the tables into the
 * validation record, emptying most of them, and trimValidation cuts that record to the models the
 * final fit also reached.
 */
#include "OPLS2Folds.h"
#include "core/ExplainedShare.h"

#include "OPLS2Model.h"
#include "PLS2FoldLoop.h"
#include "PLS2Diagnostics.h"
#include "core/CVFolds.h"
#include "core/EmptySafe.h"
#include "core/ReleaseAside.h"
#include "opls/OPLSFoldModel.h"
#include "opls/OPLSLeaveOneOut.h"
#include "opls/StageLoop.h"
#include "pls/PLS1Diagnostics.h"
#include "pls/FoldCrossProducts.h"
#include "pls/PLS1FoldRun.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace VLT {
namespace PLS2 {
namespace detail {

// Pretreats the training rows, fits the model without orthogonal components, then alternates
// removing one component with fitting a one-component model on what is left. Stage k therefore
// belongs to k removed components. False means either a failure or a stop, which the caller tells
// apart by looking at the control.
bool fitFoldModel(const arma::mat& X, const arma::vec& y, const arma::uvec& train, const arma::rowvec& xWeights,
                  arma::uword A, CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                  OrthoFoldModel& fm, const VLT_VeltraneDLL_Control_Data* control)
{
    arma::mat Xp, centre, scale;
    if (!pretreatX(X.rows(train), xWeights, centering, scaling, Xp, centre, scale))
        return false;
    // Kept with the model because the left-out rows have to be pretreated with the training centre
    // and scale.
    fm.xCent = centre;
    fm.xScale = scale;
    const arma::vec ytr = y(train);
    // The one-component fits see pretreated data with no centring of their own.
    const double dof = static_cast<double>(std::min<arma::uword>(train.n_elem, X.n_cols));
    fm.stages.assign(A + 1, PLS1::detail::PredictiveComponent());
    // Stage 0 has to be fitted before Xp is moved into the filter below. Without it there is no
    // model at all, so its failure fails the fold, whereas a later failure only ends the filter.
    if (!PLS1::detail::fitPredictive(Xp, ytr, dof, fm.stages[0]))
        return false;
    fm.Wo.set_size(A, X.n_cols);
    fm.Po.set_size(A, X.n_cols);
    // Centred columns take the same filter from the centred response, whose
    // products keep their digits where y is far from zero against its spread.
    PLS1::detail::OrthogonalFilter filter(std::move(Xp), centering == CDataPretreat::Center_Mean
                                                             ? arma::vec(ytr - arma::mean(ytr)) : ytr);
    for (arma::uword i = 0; i < A; ++i) {
        if (control && stopRequested(*control))
            return false;
        // A component or model not defined ends the filter, as in the fit
        // without cross-validation.
        PLS1::detail::OrthogonalComponent c;
        if (!filter.removeNext(c) || !PLS1::detail::fitPredictive(filter.filtered(), ytr, dof, fm.stages[i + 1])) {
            // Component i is dropped even when it was removed properly but its model failed, which
            // keeps one more stage than components. With A = 4 and a failure at i = 2, rows 0 and
            // 1 and stages 0 to 2 remain.
            VLT::detail::keepLeadingRows(fm.Wo, i);
            VLT::detail::keepLeadingRows(fm.Po, i);
            fm.stages.resize(i + 1);
            break;
        }
        // Stored only once the stage after this component has been fitted as well.
        fm.Wo.row(i) = c.w.t();
        fm.Po.row(i) = c.p.t();
    }
    return true;
}

namespace {

// The fold model of fitFoldModel from the cross-products of all samples: the
// single-response OPLS fold model, whose score scales take one degree of
// freedom fewer.
void kernelFoldModel(PLS1::detail::FoldModel&& lean, arma::uword nTrain, OrthoFoldModel& fm)
{
    const arma::uword p = lean.xCent.n_elem;
    const double dof = static_cast<double>(std::min(nTrain, p));
    // Brings the score scales to the degrees of freedom used in fitFoldModel, so projectOrthoFold
    // can apply one T2 and leverage formula to models from either source.
    const double rescale = std::sqrt(dof / PLS1::detail::t2Dof(nTrain, p, true));
    fm.xCent = lean.xCent;
    fm.xScale = lean.xScale;
    fm.Wo = std::move(lean.Wo);
    fm.Po = std::move(lean.Po);
    fm.stages = std::move(lean.stages);
    // Left-out rows the kernel has already pretreated travel with the model; projectOrthoFold
    // takes them over instead of preparing them again.
    fm.leftOut = std::move(lean.leftOut);
    for (PLS1::detail::PredictiveComponent& c : fm.stages)
        c.scale *= rescale;
}

} // namespace

void OrthoFoldTables::allocate(arma::uword n, arma::uword p, arma::uword A, bool keepX)
{
    // One model more than components, for the model before any removal. The zeros matter: xVar and
    // xV0 are sums over the folds, and a fold that ends early never writes its later stages.
    const arma::uword K = A + 1;
    tortho.zeros(n, A);
    scores.zeros(n, K); t2.zeros(n, K); leverage.zeros(n, K);
    // Full residual matrices, one n x p matrix per model, take room only when they are asked for.
    xRes.set_size(keepX ? K : 0);
    for (arma::uword k = 0; k < xRes.n_elem; ++k)
        xRes(k).zeros(n, p);
    xVar.zeros(K, p);
    xSample.zeros(n, K);
    yRes.zeros(n, 1, K);
    pred.zeros(n, 1, K);
    xV0.zeros(p);
    xS0.zeros(n);
    yV.zeros(n);
}

namespace {

// Squares of the residual X - t p of a block of rows, without forming it:
// added per variable to colSquares and per row to rowSquares.
void residualSquares(const arma::mat& X, const arma::vec& t, const arma::rowvec& p, double* colSquares,
                     double* rowSquares)
{
    // Columns lie contiguous in memory, so the inner loop runs down one column. Both outputs are
    // added to, never set: the caller zeroes them, and rowSquares builds up over successive column
    // blocks.
    const arma::uword rows = X.n_rows;
    const double* tv = t.memptr();
    for (arma::uword j = 0; j < X.n_cols; ++j) {
        const double* x = X.colptr(j);
        const double pj = p(j);
        double sum = 0.0;
#pragma omp simd reduction(+ : sum) simdlen(4)
        for (arma::uword i = 0; i < rows; ++i) {
            const double v = x[i] - tv[i] * pj;
            sum += v * v;
            rowSquares[i] += v * v;
        }
        colSquares[j] += sum;
    }
}

// Deflates X by t p (an orthogonal component) and adds the squares of the
// stage residual X - ts ps to colSquares and rowSquares, in one pass.
void deflateAndSquareStage(arma::mat& X, const double* t, const arma::rowvec& p, const double* ts,
                           const arma::rowvec& ps, double* colSquares, double* rowSquares)
{
    const arma::uword rows = X.n_rows;
    for (arma::uword j = 0; j < X.n_cols; ++j) {
        double* x = X.colptr(j);
        const double pj = p(j), psj = ps(j);
        double sum = 0.0;
#pragma omp simd reduction(+ : sum) simdlen(4)
        for (arma::uword i = 0; i < rows; ++i) {
            // The value is stored back before the stage residual is taken, so each call starts
            // from the X left by the one before and stages must come in rising order. With x = 5,
            // t = 2, p = 1.5 the deflated value is 2; with ts = 1, ps = 0.5 the residual is 1.5
            // and 2.25 is added.
            const double v = x[i] - t[i] * pj;
            x[i] = v;
            const double e = v - ts[i] * psj;
            sum += e * e;
            rowSquares[i] += e * e;
        }
        colSquares[j] += sum;
    }
}

} // namespace

bool projectOrthoFold(const arma::mat& X, const arma::vec& y, const arma::uvec& test, arma::uword nTrain,
                      const arma::rowvec& xWeights, OrthoFoldModel& fm, bool meanCentred, bool keepX,
                      OrthoFoldTables& s, arma::mat& share, const VLT_VeltraneDLL_Control_Data* control)
{
    // The fold's filter may end before the run's components (Kr - 1): its
    // samples' stages past it stay zero.
    const arma::uword n = X.n_rows, p = X.n_cols, A = fm.Wo.n_rows, K = A + 1, nt = test.n_elem;
    // Kr counts the models of the whole run, K those of this fold, and K can be smaller.
    const arma::uword Kr = s.scores.n_cols;
    const double nd = static_cast<double>(n), pd = static_cast<double>(p);
    // Centred with the training mean held by stage 0, so the left-out responses do not enter their
    // own reference.
    const arma::vec yt = y(test) - fm.stages[0].yCent;
    s.yV(test) = yt;
    // Rows 0 to Kr - 1 take the squared residuals per stage, row Kr the squares before any model.
    share.zeros(Kr + 1, p);
    arma::mat T(nt, K), To(nt, A), rowSquares(nt, K, arma::fill::zeros), colSquares(p, K, arma::fill::zeros);
    if (keepX) {
        // The direct way: Xt is deflated step by step and the residual of every stage is formed
        // and stored. The squares for row Kr and xS0 must be taken before the first removal
        // changes Xt.
        arma::mat Xt = pretreatRows(X.rows(test), xWeights, fm.xCent, fm.xScale);
        share.row(Kr) = arma::sum(arma::square(Xt), 0);
        s.xS0(test) = arma::sum(arma::square(Xt), 1) / pd;
        for (arma::uword k = 0; k < K; ++k) {
            if (control && stopRequested(*control))
                return false;
            if (k > 0)
                To.col(k - 1) = PLS1::detail::removeOrthogonal(Xt, fm.Wo.row(k - 1), fm.Po.row(k - 1));
            const PLS1::detail::PredictiveComponent& c = fm.stages[k];
            // Xt has lost exactly k components by now, as this stage's weights expect.
            T.col(k) = Xt * c.wstar.t();
            const arma::mat E = Xt - T.col(k) * c.p;
            s.xRes(k).rows(test) = E;
            s.xSample.submat(test, arma::uvec{k}) = arma::sum(arma::square(E), 1) / pd;
        }
    } else {
        // Every score from one product with the pretreated rows: the
        // orthogonal and stage scores of X_k are those of X_0 less the
        // components removed before them. The residuals are then summed in
        // blocks of columns that stay in cache through every stage.
        arma::mat weights(p, A + K);
        // Dividing by w'w here lets a plain product with the rows give the orthogonal scores.
        for (arma::uword i = 0; i < A; ++i)
            weights.col(i) = fm.Wo.row(i).t() / arma::dot(fm.Wo.row(i), fm.Wo.row(i));
        for (arma::uword k = 0; k < K; ++k)
            weights.col(A + k) = fm.stages[k].wstar.t();
        const arma::mat oo = fm.Po * weights.head_cols(A);    // A x A  p_j' w_i / w_i'w_i
        const arma::mat os = fm.Po * weights.tail_cols(K);    // A x K  p_j' w*_k
        // The left-out rows read all of X: copied with check points, unless
        // the kernel's fit already holds them pretreated.
        const CheckPoint check = [control] { return control && stopRequested(*control); };
        arma::mat Xt = std::move(fm.leftOut);
        const VLT::detail::ReleaseOnExit releaseXt(Xt);
        if ((Xt.n_rows != nt || Xt.n_cols != p)
            && !VLT::detail::pretreatedRowsByColumnBlocks(X, test, xWeights, fm.xCent, fm.xScale, Xt, check))
            return false;
        if (check())
            return false;
        // Raw scores of all components and stages against the undeflated rows; the two loops below
        // correct them for the components removed earlier.
        const arma::mat Z = Xt * weights;
        if (check())
            return false;
        To = Z.head_cols(A);
        T = Z.tail_cols(K);
        // Goes left to right because each column needs the corrected ones before it: t_1 = z_1 -
        // t_0 * oo(0, 1). Column 0 needs no correction, and starting at 1 keeps i - 1 from
        // wrapping.
        for (arma::uword i = 1; i < A; ++i)
            To.col(i) -= To.head_cols(i) * oo.submat(0, i, i - 1, i);
        // Uses the orthogonal scores already corrected above, so the two loops cannot change
        // places. Stage 0 sees the rows before any removal and stays as it is.
        for (arma::uword k = 1; k < K; ++k)
            T.col(k) -= To.head_cols(k) * os.submat(0, k, k - 1, k);
        // Has to precede the block loop, which overwrites Xt.
        s.xS0(test) = arma::sum(arma::square(Xt), 1) / pd;
        // Keeps a block near 32768 values, within 4 to 256 columns: 1000 rows give 32 columns, 100
        // rows give 327 cut to 256, and 20000 rows give 1 raised to 4. The inner maximum avoids
        // dividing by zero for an empty fold.
        const arma::uword width = std::clamp<arma::uword>(32768 / std::max<arma::uword>(nt, 1), 4, 256);
        for (arma::uword j0 = 0; j0 < p; j0 += width) {
            if (control && stopRequested(*control))
                return false;
            // Inclusive end, so the last block may be narrower: p = 100 with width 32 ends with
            // columns 96 to 99.
            const arma::uword j1 = std::min(p, j0 + width) - 1;
            // The block deflates in place: Xt is this fold's copy.
            arma::mat E(Xt.colptr(j0), nt, j1 - j0 + 1, false, true);
            // Taken while the block still holds the pretreated values; the stages below deflate
            // it.
            share.row(Kr).cols(j0, j1) = arma::sum(arma::square(E), 0);
            arma::mat cols(j1 - j0 + 1, K, arma::fill::zeros);
            residualSquares(E, T.col(0), fm.stages[0].p.cols(j0, j1), cols.colptr(0), rowSquares.colptr(0));
            for (arma::uword k = 1; k < K; ++k)
                deflateAndSquareStage(E, To.colptr(k - 1), fm.Po.row(k - 1).cols(j0, j1), T.colptr(k),
                                      fm.stages[k].p.cols(j0, j1), cols.colptr(k), rowSquares.colptr(k));
            colSquares.rows(j0, j1) = cols;
        }
    }
    // Divided by all samples and not by those of the fold, so that adding up the folds gives a
    // mean over n.
    share.row(Kr) /= nd;
    // The score scales count no centring (see fitFoldModel), and so does the
    // factor of T2 that undoes them: T2 = t^2 / var(t) of the training
    // scores. The leverage is the squared score over the training scores'
    // sum of squares, plus 1/n.
    const double r = rankBound(nTrain, p, false);
    const double lev = r / leverageDivisor(nTrain, meanCentred);
    const double h = PLS1::detail::leverageConstant(nTrain);
    // Without components A - 1 would wrap to a huge index, and there is nothing to store.
    if (A > 0)
        s.tortho.submat(test, arma::regspace<arma::uvec>(0, A - 1)) = To;
    for (arma::uword k = 0; k < K; ++k) {
        const arma::uvec col{k};
        const PLS1::detail::PredictiveComponent& c = fm.stages[k];
        const arma::vec t = T.col(k);
        // The squared score in units of its training scale, from which T2 and the leverage differ
        // only by constants.
        const arma::vec z = arma::square(t / c.scale);
        s.scores.submat(test, col) = t;
        s.t2.submat(test, col) = z * r;
        s.leverage.submat(test, col) = z * lev + h;
        // With residual matrices kept, the sample figures are already set and the stage rows of
        // share stay zero, because summariseFolds works out the variable figures from the
        // matrices.
        if (!keepX) {
            share.row(k) = colSquares.col(k).t() / nd;
            s.xSample.submat(test, col) = rowSquares.col(k) / pd;
        }
        // Equals y less the prediction on the next line: y = 3, yCent = 2, t = 0.5 and q = 1 give
        // a residual of 0.5 and a prediction of 2.5.
        s.yRes.slice(k).rows(test) = yt - t * c.q;
        s.pred.slice(k).rows(test) = c.yCent + t * c.q;
    }
    return true;
}

// To be called once, after every fold has been added: it moves the score and residual tables out
// of s and leaves only pred, reached and some base sums usable.
void summariseFolds(OrthoFoldTables& s, bool keepX, OrthoValidation& v)
{
    const arma::uword n = s.scores.n_rows, K = s.scores.n_cols, p = s.xVar.n_cols;
    const double nd = static_cast<double>(n), pd = static_cast<double>(p);
    // The variable sums were not gathered during the folds in this case, so they are formed here
    // from the stored residuals.
    if (keepX)
        PLS1::detail::forEachModel(K, 2.0 * nd * pd, [&](arma::uword k) {
            const arma::mat sq = arma::square(s.xRes(k));
            s.xVar.row(k) = arma::sum(sq, 0) / nd;
            s.xSample.col(k) = arma::sum(sq, 1) / pd;
        });
    arma::mat yVar(K, 1), ySample(n, K);
    arma::cube studentized(n, 1, K);
    PLS1::detail::forEachModel(K, 8.0 * nd, [&](arma::uword k) {
        const arma::vec F = s.yRes.slice(k).col(0);
        yVar(k) = arma::accu(arma::square(F)) / nd;
        ySample.col(k) = arma::square(F);
        // Residuals are standardised over all samples of the model, each less their mean and
        // divided by their standard deviation.
        studentized.slice(k) = (F - arma::mean(F)) / arma::stddev(F);
    });
    // The mean over variables of the mean squares per variable, on the same footing as x0 from the
    // squares before any model.
    const arma::mat xTotal = arma::sum(s.xVar, 1) / pd;
    const double x0 = arma::accu(s.xV0) / pd;
    const double y0 = arma::accu(arma::square(s.yV)) / nd;
    const arma::vec yS0 = arma::square(s.yV);

    v.explained_X_TotalVarianceValidation = ::VLT::detail::explainedShares(x0, xTotal);
    v.explained_X_VariableVarianceValidation.set_size(K, p);
    v.explained_X_SampleVarianceValidation.set_size(n, K);
    v.explained_Y_SampleVarianceValidation.set_size(n, K);
    PLS1::detail::forEachModel(K, 6.0 * nd + 3.0 * pd, [&](arma::uword k) {
        v.explained_X_VariableVarianceValidation.row(k) = ::VLT::detail::explainedShares(s.xV0, s.xVar.row(k));
        v.explained_X_SampleVarianceValidation.col(k) = ::VLT::detail::explainedShares(s.xS0, s.xSample.col(k));
        v.explained_Y_SampleVarianceValidation.col(k) = ::VLT::detail::explainedShares(yS0, ySample.col(k));
    });
    v.explained_Y_TotalVarianceValidation = ::VLT::detail::explainedShares(y0, yVar);
    // With one response the share per variable and the total share are the same numbers.
    v.explained_Y_VariableVarianceValidation = v.explained_Y_TotalVarianceValidation;

    v.TorthoValidation = std::move(s.tortho);
    v.xScoresValidation = std::move(s.scores);
    v.HotellingT2Validation = std::move(s.t2);
    v.xSampleLeverageValidation = std::move(s.leverage);
    if (keepX)
        v.xResidualsValidation = std::move(s.xRes);
    v.xTotalResidualsValidation = xTotal;
    v.xDModXValidation = PLS1::detail::distanceToModel(s.xSample);
    // Undoes the division by p, giving the sum of squares per sample. This line and the one above
    // need xSample before it is moved away below.
    v.xSample_Q_ResidualsValidation = s.xSample * pd;
    v.xVariableResidualsValidation = std::move(s.xVar);
    v.xSampleResidualsValidation = std::move(s.xSample);
    v.yResidualsValidation = s.yRes;
    v.yTotalResidualsValidation = yVar;
    v.yVariableResidualsValidation = yVar;
    v.yDModYValidation = PLS1::detail::distanceToModel(ySample);
    v.ySampleResidualsValidation = std::move(ySample);
    v.StudentizedResidualsValidation = std::move(studentized);
}

// Bias is the mean error and the second figure the spread of the errors around it, with divisor n.
// Slope and offset come from regressing predictions on true values, which requires y not to be
// constant. For y = 0, 0, 1, 1 predicted as 0.2, 0.2, 0.8, 0.8 the result is 0, 0.2, 0.6, 0.2, 1.
// The order is relied on by the caller, which copies the row into fixed columns.
arma::rowvec predictionFigures(const arma::vec& yhat, const arma::vec& y)
{
    const double nd = static_cast<double>(y.n_elem);
    const arma::vec e = yhat - y;
    const double bias = arma::mean(e);
    const double secv = std::sqrt(arma::accu(arma::square(e - bias)) / nd);
    const double my = arma::mean(y), mh = arma::mean(yhat);
    const double sxy = arma::dot(y - my, yhat - mh), sxx = arma::dot(y - my, y - my);
    const double slope = sxy / sxx;
    const double offset = mh - slope * my;
    const double corr = sxy / std::sqrt(sxx * arma::dot(yhat - mh, yhat - mh));
    return arma::rowvec{bias, secv, slope, offset, corr};
}

// Fills s with the left-out results of every fold and sets s.reached to the fewest components any
// fold got to. Tries the leave-one-out route first, then the kernel, then separate fits;
// kernelOut, when given, receives the kernel so the final fit can use its cross-products again.
Result runOrthoFolds(const arma::mat& X, const arma::vec& y, const arma::rowvec& xWeights,
                     const Folds& folds, arma::uword A, CDataPretreat::CenterMethod centering,
                     CDataPretreat::ScaleMethod scaling, const std::string& title,
                     const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                     bool keepX, OrthoFoldTables& s, std::unique_ptr<PLS1::detail::FoldKernel>* kernelOut)
{
    const arma::uword G = folds.size(), K = A + 1;
    const bool meanCentred = centering == CDataPretreat::Center_Mean;
    s.allocate(X.n_rows, X.n_cols, A, keepX);
    // Leave-one-out of unscaled data in the eigenvector basis; the final fit
    // then forms its cross-products of its own.
    if (VLT::detail::LeaveOneOutFolds::takeCentred(centering, scaling, X.n_rows, X.n_cols, folds)) {
        const arma::uword n = X.n_rows, p = X.n_cols;
        const double nd = static_cast<double>(n), pd = static_cast<double>(p);
        // The same factors as in projectOrthoFold; they are worked out once here because every
        // fold trains on n - 1 samples.
        const double r = rankBound(n - 1, p, false);
        const double lev = r / leverageDivisor(n - 1, meanCentred);
        const double h = PLS1::detail::leverageConstant(n - 1);
        arma::mat stageSquares;
        arma::rowvec baseSquares;
        bool formed = false;
        std::vector<arma::uword> reach(n, A);
        const Result res = PLS1::detail::runOrthoLeaveOneOut(
            X, y, xWeights, folds, A, title, control, callback, user,
            [&](const PLS1::detail::OrthoLeftOut& o) {
                OrthoFoldModel fm;
                // Works on a copy, since kernelFoldModel empties the model it is given.
                kernelFoldModel(PLS1::detail::FoldModel(*o.model), n - 1, fm);
                const arma::uword i = o.sample, Af = fm.Wo.n_rows;
                const double yt = y(i) - fm.stages[0].yCent;
                s.yV(i) = yt;
                s.xS0(i) = o.baseSquares / pd;
                reach[i] = Af;
                if (Af > 0)
                    s.tortho.row(i).head(Af) = o.To.t();
                for (arma::uword k = 0; k <= Af; ++k) {
                    const PLS1::detail::PredictiveComponent& c = fm.stages[k];
                    // From here on the formulas of projectOrthoFold are applied to a single row
                    // and have to stay in step with them.
                    const double t = o.Ts(k), t2 = (t / c.scale) * (t / c.scale) * r;
                    s.scores(i, k) = t;
                    s.t2(i, k) = t2;
                    s.leverage(i, k) = (t / c.scale) * (t / c.scale) * lev + h;
                    if (!keepX)
                        s.xSample(i, k) = o.stageSquares(k) / pd;
                    s.yRes.slice(k)(i, 0) = yt - t * c.q;
                    s.pred.slice(k)(i, 0) = c.yCent + t * c.q;
                }
            },
            stageSquares, baseSquares, keepX ? &s.xRes : nullptr, formed);
        // When the route did not form its results and was not stopped, control goes on to the
        // general fold loop below.
        if (formed || res == Stopped) {
            if (res == Success) {
                s.xV0 = baseSquares / nd;
                if (!keepX)
                    s.xVar = stageSquares / nd;
                s.reached = *std::min_element(reach.begin(), reach.end());
            }
            if (res == Failed)
                PLS1::detail::reportVanishedComponent(title, callback, user);
            return res;
        }
    }
    const arma::uword batch = foldBatch(G);
    // Fold k uses slot k % batch, so folds k and k + batch share one, and its content has to be
    // added up before the later fold starts.
    arma::field<arma::mat> shares(batch);
    // Fold models from cross-products formed once, where the variables are
    // fewer than the training samples of every fold.
    const arma::uword smallestTrain = folds.fewestTrain();
    std::unique_ptr<PLS1::detail::FoldKernel> kernel;
    if (VLT::detail::gFoldCrossProducts.load() && PLS1::detail::FoldKernel::handles(centering, scaling)
        && X.n_cols < smallestTrain) {
        try {
            kernel = std::make_unique<PLS1::detail::FoldKernel>(X, y, xWeights, scaling, &control);
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        }
        // A stop during the building of the cross-products ends the run before they are used.
        if (control.stop.load())
            return Stopped;
    }

    // The kernel fits every fold side by side, before the folds are
    // projected; a fold it hands over is fitted on its own rows.
    std::vector<PLS1::detail::FoldModel> fitted;
    if (kernel) {
        const Result r = PLS1::detail::fitKernelFolds(*kernel, folds, A, fitted, control);
        if (r != Success)
            return r;
    }

    std::vector<arma::uword> reach(G, A);
    const Result r = runFolds(
        G, batch, title, control, callback, user,
        [&](arma::uword k) {
            OrthoFoldModel fm;
            // Three cases: a fold the kernel finished is taken as it is; one handed over with some
            // components is continued on its own training rows; one handed over with none, or any
            // fold without a kernel, is fitted from the start.
            if (kernel && !fitted[k].handedOver) {
                kernelFoldModel(std::move(fitted[k]), folds.trainCount(k), fm);
            } else if (kernel && fitted[k].components() > 0) {
                const arma::uvec train = folds.train(k);
                if (!PLS1::detail::continueFold(X.rows(train), arma::vec(y.elem(train)), A, xWeights, fitted[k],
                                                &control))
                    return control.stop.load() ? Stopped : Failed;
                kernelFoldModel(std::move(fitted[k]), folds.trainCount(k), fm);
            } else if (!fitFoldModel(X, y, folds.train(k), xWeights, A, centering, scaling, fm, &control)) {
                // False covers both a stop and a failed fit, so the control decides which one is
                // reported.
                return control.stop.load() ? Stopped : Failed;
            }
            if (control.stop.load())
                return Stopped;
            // The fold's own element, so folds running side by side do not write to the same
            // place.
            reach[k] = fm.Wo.n_rows;
            return projectOrthoFold(X, y, folds.test(k), folds.trainCount(k), xWeights, fm, meanCentred, keepX, s,
                                    shares(k % batch), &control)
                ? Success
                : Stopped;
        },
        [&](arma::uword k) {
            // xVar and xV0 are shared by all folds and are therefore summed in this second
            // callback, while the fold body writes only at the rows of its own samples.
            const arma::mat& share = shares(k % batch);
            if (!keepX)
                s.xVar += share.head_rows(K);
            s.xV0 += share.row(K);
        });
    if (r == Failed)
        PLS1::detail::reportVanishedComponent(title, callback, user);
    // The minimum, because a model can be validated only if every sample has a prediction from it:
    // folds reaching 3, 5 and 4 leave 3.
    if (r == Success)
        s.reached = *std::min_element(reach.begin(), reach.end());
    if (kernelOut)
        *kernelOut = std::move(kernel);
    return r;
}

// Cuts every table to A components and A + 1 models. Models lie along columns in the first group,
// along rows in the second and along slices in the cubes, so a new table has to join the group
// that matches its layout.
void trimValidation(OrthoValidation& v, arma::cube& pred, arma::uword A)
{
    const arma::uword K = A + 1;
    VLT::detail::keepLeadingCols(v.TorthoValidation, A);
    for (arma::mat* m : {&v.xScoresValidation, &v.HotellingT2Validation, &v.xSampleLeverageValidation,
                         &v.xSampleResidualsValidation, &v.xDModXValidation, &v.xSample_Q_ResidualsValidation,
                         &v.ySampleResidualsValidation, &v.yDModYValidation,
                         &v.explained_X_SampleVarianceValidation, &v.explained_Y_SampleVarianceValidation})
        VLT::detail::keepLeadingCols(*m, K);
    for (arma::mat* m : {&v.xTotalResidualsValidation, &v.xVariableResidualsValidation,
                         &v.yTotalResidualsValidation, &v.yVariableResidualsValidation,
                         &v.explained_X_TotalVarianceValidation, &v.explained_X_VariableVarianceValidation,
                         &v.explained_Y_TotalVarianceValidation, &v.explained_Y_VariableVarianceValidation})
        VLT::detail::keepLeadingRows(*m, K);
    VLT::detail::keepLeadingSlices(v.yResidualsValidation, K);
    VLT::detail::keepLeadingSlices(v.StudentizedResidualsValidation, K);
    VLT::detail::keepLeadingSlices(pred, K);
    // Leaves the field alone when no residuals were kept or none are surplus; otherwise the
    // matrices are moved, which avoids copying K matrices of n x p values.
    if (v.xResidualsValidation.n_elem > K) {
        arma::field<arma::mat> kept(K);
        for (arma::uword k = 0; k < K; ++k)
            kept(k) = std::move(v.xResidualsValidation(k));
        v.xResidualsValidation = std::move(kept);
    }
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
