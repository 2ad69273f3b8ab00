/*
 * Estimates how well PLS regression predicts a single response for each number of components, by
 * k-fold or leave-one-out cross-validation and by repeated random splits. Both entry points
 * validate their input, cap the component count, fit a model per training subset and turn the
 * held-out errors into error and Q2 curves with the best component count. Subset models come from
 * shared cross-products where the pretreatment and size allow it, and otherwise from a direct fit
 * on the subset's rows. Either way a model is reduced to coefficients and an intercept for raw
 * data, so prediction is the same step for both. The folds refer to positions in a chosen sample
 * order, and predictions are mapped back to the caller's order before any error is computed.
 */
#include "PLS1CVCurve.h"

#include "PLS1KernelFolds.h"
#include "PLS1LeaveOneOut.h"
#include "PLS1Nipals.h"
#include "core/CVFolds.h"
#include "core/VeltraneDllLanguage.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <new>
#include <stdexcept>
#include <vector>

namespace VLT {
namespace PLS1 {

// Column a of C and element a of intercept describe the model with a + 1 components, so one fit of
// A components serves the whole curve. Throws when pretreatment fails or fewer than A components
// come out; nothing in this file catches it, so it leaves the public entry points too.
void detail::foldCoefficients(const arma::mat& Xcal, const arma::mat& ycal, arma::uword A,
                              CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                              arma::mat& C, arma::rowvec& intercept)
{
    arma::mat Xc, xCent, xScale, yc, yCent;
    // The centre and scale come from the calibration rows alone, so the held-out samples have no
    // influence on the model. The response is mean-centred whatever centring X has.
    if (CDataPretreat::Center(Xcal, centering, Xc, xCent, 1) != Success
        || CDataPretreat::Scale(Xc, scaling, Xc, xScale, 1) != Success
        || CDataPretreat::Center(ycal, CDataPretreat::Center_Mean, yc, yCent, 1) != Success)
        throw std::runtime_error("PLS: calibration samples cannot be pretreated");
    arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
    if (NIPALS(Xc, yc, static_cast<int>(A), B, Wstar, T, P, Q, U, W, R2X, R2Y) != Success
        || Wstar.n_cols != A)
        throw std::runtime_error("PLS: calibration samples cannot support the components");
    C.set_size(Xcal.n_cols, A);
    intercept.set_size(A);
    // Undoes the pretreatment so that predictions need no centring or scaling. With one variable
    // of centre 4 and scale 2, b = 3 and a response mean of 10, the raw coefficient is 1.5 and the
    // intercept 10 - 4 * 1.5 = 4; a raw value of 6 then gives 13, equal to 10 + 3 * (6 - 4) / 2.
    for (arma::uword a = 0; a < A; ++a) {
        const arma::vec b = Wstar.cols(0, a) * Q.rows(0, a);
        C.col(a) = b / xScale.t();
        intercept(a) = yCent(0) - arma::as_scalar(xCent * C.col(a));
    }
}

namespace {

// The same from a subset model of the cross-products.
void rawCoefficients(const detail::KernelModel& m, arma::uword A, arma::mat& C, arma::rowvec& intercept)
{
    // Must return the same units and layout as foldCoefficients, because the callers pick one or
    // the other subset by subset and predict from raw X with either.
    C.set_size(m.Wstar.n_rows, A);
    intercept.set_size(A);
    for (arma::uword a = 0; a < A; ++a) {
        const arma::vec b = m.Wstar.cols(0, a) * m.q.subvec(0, a);
        C.col(a) = b / m.xScale.t();
        intercept(a) = m.yCent - arma::as_scalar(m.xCent * C.col(a));
    }
}

// Fits every subset marked in train (n x K) at once; -3 when stop is raised.
// A subset handed over (see KernelModel) is to be fitted on its own rows.
Result subsetModels(const arma::mat& X, const arma::mat& Y, const arma::mat& train, arma::uword A,
                    CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                    const std::atomic<bool>& stop, std::vector<detail::KernelModel>& models)
{
    // Column weights of one leave the variables unweighted, which the direct fit in
    // foldCoefficients matches.
    const VLT::detail::FoldCrossProducts folds(X, arma::ones<arma::rowvec>(X.n_cols), centering, scaling, train);
    detail::KernelUse use;
    use.predictionsOnly = true;
    return detail::kernelPLS1(folds, Y.col(0), A, stop, models, use);
}

// X holds raw rows. The result has one column per component count, and the intercept row is added
// to every sample.
arma::mat predict(const arma::mat& X, const arma::mat& C, const arma::rowvec& intercept)
{
    arma::mat Y = X * C;
    Y.each_row() += intercept;
    return Y;
}

// First index of the smallest element; not-a-number is never chosen over a number.
arma::uword firstMinimum(const arma::rowvec& v)
{
    // A not-a-number start gives way to the first number met: for {NaN, 0.5, 0.3, 0.3} best goes
    // 0, 1, 2 and stays at 2, since an equal value does not replace it. Ties therefore go to fewer
    // components, and a curve with no number at all gives 0.
    arma::uword best = 0;
    for (arma::uword a = 1; a < v.n_elem; ++a)
        if (v(a) < v(best) || (std::isnan(v(best)) && !std::isnan(v(a))))
            best = a;
    return best;
}

// Callers must have rejected an empty X and a non-positive ncomp first, since the unsigned
// subtractions and the cast would wrap to huge values. With 50 samples, 10 variables and ncomp =
// 15 the result is 9.
arma::uword componentCount(const arma::mat& X, int ncomp)
{
    return std::min<arma::uword>({X.n_rows - 1, X.n_cols - 1, static_cast<arma::uword>(ncomp)});
}

// Predictions (n x A, in the caller's sample order) of every fold, from the
// fold models all at once where the pretreatment follows from sums, otherwise
// fold by fold on a copy of its samples; progress, pause and stop per fold.
Result foldByFold(const arma::mat& X, const arma::mat& Y, const arma::Col<unsigned int>& cvIndex,
                  const arma::Col<unsigned int>& labels, const arma::uvec& perm, arma::uword A, int folds,
                  CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling, const std::string& title,
                  bool report, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                  arma::mat& pred)
{
    const arma::uword n = X.n_rows;
    const bool kernel = VLT::detail::FoldCrossProducts::handles(centering, scaling)
        && VLT::detail::FoldCrossProducts::fits(n, labels.n_elem);
    std::vector<detail::KernelModel> models;
    arma::mat Xs, Ys;
    if (kernel) {
        // X is passed unpermuted, so the marks go in the caller's sample order, while cvIndex(i)
        // labels position i, held by sample perm(i). With perm = (2, 0, 1) and cvIndex = (1, 1,
        // 2), fold 1 leaves out samples 2 and 0, and its column has a one only in row 1.
        arma::mat train(n, labels.n_elem);
        for (arma::uword f = 0; f < labels.n_elem; ++f)
            for (arma::uword i = 0; i < n; ++i)
                train(perm(i), f) = cvIndex(i) != labels(f) ? 1.0 : 0.0;
        // Without a callback the fits get a flag that is never raised, so this path ignores stop
        // requests just as the loop below does.
        const std::atomic<bool> never{false};
        if (subsetModels(X, Y, train, A, centering, scaling, report ? control.stop : never, models) == Stopped)
            return Stopped;
    } else {
        // Copies in fold order let the positions found in cvIndex index rows directly, without
        // going through perm.
        Xs = X.rows(perm);
        Ys = Y.rows(perm);
    }

    // Rows follow the fold order here; each position carries one label, so every row is filled by
    // exactly one fold.
    arma::mat Yhat(n, A, arma::fill::zeros);
    for (arma::uword f = 0; f < labels.n_elem; ++f) {
        VLT_VeltraneDLL_CallBackFun_Data* record = gMsgDataPool.getNextOne();
        const int current = static_cast<int>(f);
        if (report && Gfun::CheckCancleOrPause(current, folds, title, f > 0, *record, control, callback, user) == Stopped)
            return Stopped;
        // These are positions in the fold order, not sample numbers; rows of the unpermuted X and
        // Y need perm.elem() around them.
        const arma::uvec cal = arma::find(cvIndex != labels(f));
        const arma::uvec val = arma::find(cvIndex == labels(f));
        arma::mat C;
        arma::rowvec intercept;
        // kernel is tested first because models is empty on the other path.
        if (kernel && !models[f].handedOver) {
            rawCoefficients(models[f], A, C, intercept);
            Yhat.rows(val) = predict(X.rows(perm.elem(val)), C, intercept);
        } else if (kernel) {
            // Handed over by the cross-products: the fold fitted on its own rows.
            detail::foldCoefficients(X.rows(perm.elem(cal)), Y.rows(perm.elem(cal)), A, centering, scaling, C,
                                     intercept);
            Yhat.rows(val) = predict(X.rows(perm.elem(val)), C, intercept);
        } else {
            detail::foldCoefficients(Xs.rows(cal), Ys.rows(cal), A, centering, scaling, C, intercept);
            Yhat.rows(val) = predict(Xs.rows(val), C, intercept);
        }
        if (report && Gfun::ReportStepMsg(current, folds, title, true, *record, control, callback, user) == Stopped)
            return Stopped;
    }
    // Back to the caller's sample order.
    pred.set_size(n, A);
    // Row i goes to row perm(i), which inverts the ordering: with perm(0) = 2 the first row of
    // Yhat becomes row 2 of pred. The caller subtracts y in its own order, so without this step
    // the errors would pair the wrong samples.
    pred.rows(perm) = Yhat;
    return Success;
}

} // namespace

// The distinct labels in cvIndex decide the folds; the folds argument is only range-checked and
// passed on as the total for progress. A stop returns before result is written, leaving its
// earlier contents.
Result plscv(const arma::mat& X, const arma::mat& Y, PLS1_CV& result, int ncomp,
             CV_Type /*cvType*/, CV_Y_Order order, int folds, int /*startSample*/,
             const arma::Col<unsigned int>& cvIndex,
             const arma::rowvec& /*xWeights*/, const arma::rowvec& /*yWeights*/,
             CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
             PLS_Algorithm /*algorithm*/,
             const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    const arma::uword n = X.n_rows;
    if (n < 1 || X.n_cols < 2 || Y.n_rows != n || Y.n_cols != 1 || ncomp <= 0 || folds <= 0
        || static_cast<arma::uword>(folds) > n || cvIndex.n_elem != n
        || (order != CV_Y_Random && order != CV_Y_Original && order != CV_Y_Sorted)) {
        result = PLS1_CV();
        return BadInput;
    }
    const arma::uword A = componentCount(X, ncomp);
    // Labels may be any distinct values, not necessarily consecutive, as folds are addressed by
    // their place in this sorted list.
    const arma::Col<unsigned int> labels = arma::unique(cvIndex);
    if (labels.n_elem < 2)
        return BadInput;
    // Each fold must train on more than A samples; A is not lowered to fit. With 10 samples in two
    // folds of 5, enough variables and ncomp = 5, the 5 training samples are too few and the call
    // is rejected, while ncomp = 4 passes.
    for (arma::uword f = 0; f < labels.n_elem; ++f)
        if (arma::accu(cvIndex != labels(f)) <= A)
            return BadInput;

    arma::uvec perm;
    if (order == CV_Y_Sorted) {
        // Ascending response, with ties kept in the caller's order.
        perm = arma::stable_sort_index(Y.col(0));
    } else if (order == CV_Y_Random) {
        // Sorting uniform draws yields a random permutation. The reseeding changes the state of
        // Armadillo's generator, so later draws from it are affected as well.
        arma::arma_rng::set_seed_random();
        perm = arma::stable_sort_index(arma::randu<arma::vec>(n));
    } else {
        perm = arma::regspace<arma::uvec>(0, n - 1);
    }
    // Both pointers are needed: a callback with a null user counts as no reporting, and then stop
    // is not heeded either.
    const bool report = callback != nullptr && user != nullptr;
    const std::string title = VeltraneDllLanguage::Instance()->getString("PLS-CV");
    arma::mat pred;
    // Leave-one-out from down-dates of one cross-product where the
    // cross-validated PLS1 entry takes that path.
    if (labels.n_elem == n && n >= 3
        && detail::takesLeaveOneOut(X, arma::ones<arma::rowvec>(X.n_cols), centering, scaling)) {
        // Without a callback the curve heeds neither pause nor stop.
        const VLT_VeltraneDLL_Control_Data quiet;
        // perm is not passed, as the order of the samples cannot change what leaving each one out
        // predicts.
        const Result r = detail::leaveOneOutPredictions(X, Y, A, centering, scaling, title, report ? control : quiet,
                                                        report ? callback : nullptr, report ? user : nullptr, pred);
        if (r == Stopped)
            return Stopped;
        // As a fold fitted on its own would fail.
        if (r == OutOfMemory)
            throw std::bad_alloc();
        // Failures become exceptions so that callers meet the same behaviour as when
        // foldCoefficients throws on the other path.
        if (r != Success)
            throw std::runtime_error("PLS: calibration samples cannot support the components");
    } else {
        const Result r = foldByFold(X, Y, cvIndex, labels, perm, A, folds, centering, scaling, title,
                                    report, control, callback, user, pred);
        if (r != Success)
            return r;
    }

    const arma::vec y = Y.col(0);
    arma::mat E = pred;
    // Errors are predicted minus measured, so a positive value means the prediction is too high.
    E.each_col() -= y;
    const arma::rowvec press = arma::sum(arma::square(E), 0);
    const arma::rowvec rmsecv = arma::sqrt(press / static_cast<double>(n));
    const arma::uword best = firstMinimum(rmsecv);
    // The spread is taken about the mean of all samples, so Q2 turns negative when the model
    // predicts worse than that mean. For y = 1, 2, 3, 4 the sum is 5; a press of 0.5 gives Q2 =
    // 0.9 and an RMSECV of sqrt(0.125), about 0.354.
    const double ss = arma::accu(arma::square(y - arma::mean(y)));
    const arma::vec q2 = 1.0 - press.t() / ss;

    result.CenterMethod = centering;
    result.ScaleMethod = scaling;
    // Moved only now, since E was built from a copy of pred.
    result.YPredictedCV = std::move(pred);
    result.YPredictedErrorCV = std::move(E);
    result.RMSECV = rmsecv;
    result.RMSECV_min = arma::mat(1, 1, arma::fill::value(rmsecv(best)));
    result.Q2Y = q2;
    result.Q2Y_opt = arma::mat(1, 1, arma::fill::value(q2(best)));
    // Index 0 stands for one component, hence the + 1.
    result.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(best + 1)));
    return Success;
}

// Repeats N random splits, each training on a share r of the samples and testing on all the rest.
// Stop is heeded with or without a callback, and no progress is reported.
Result plsmccv(const arma::mat& X, const arma::mat& Y, PLS1_MCCV& result, int ncomp, int N, double r,
               CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
               PLS_Algorithm /*algorithm*/,
               const VLT_VeltraneDLL_Control_Data& control, ProgressCallback /*callback*/, void* /*user*/)
{
    const arma::uword n = X.n_rows;
    bool fits = n >= 1 && X.n_cols >= 2 && Y.n_rows == n && Y.n_cols == 1 && ncomp > 0 && N > 0
             && r > 0.0 && r < 1.0;   // also false for a ratio that is not a number
    arma::uword A = 0, k = 0, m = 0;
    // Sizes are worked out only after the basic checks, because componentCount needs a non-empty
    // X. With n = 10 and r = 0.75, k = floor(7.5) = 7 and m = 3, so up to 6 components are
    // accepted and A = 7 is rejected.
    if (fits) {
        A = componentCount(X, ncomp);
        k = static_cast<arma::uword>(std::floor(static_cast<double>(n) * r));
        m = n - std::min(k, n);
        // Every calibration subset must support the A components, and every
        // split must leave a test sample.
        fits = A >= 1 && k >= A + 1 && m >= 1;
    }
    if (!fits) {
        result = PLS1_MCCV();
        return BadInput;
    }

    arma::arma_rng::set_seed(static_cast<arma::arma_rng::seed_type>(std::time(nullptr)));
    const arma::uword iterations = static_cast<arma::uword>(N);
    std::vector<arma::uvec> perms(iterations);
    // All splits are drawn before any fitting, because the cross-product path needs every training
    // set at once and the loop below must reuse the same ones.
    for (arma::uword t = 0; t < iterations; ++t)
        perms[t] = arma::stable_sort_index(arma::randu<arma::vec>(n));
    // Every split's model at once from cross-products where the
    // pretreatment follows from sums.
    const bool kernel = VLT::detail::FoldCrossProducts::handles(centering, scaling)
        && VLT::detail::FoldCrossProducts::fits(n, iterations);
    std::vector<detail::KernelModel> models;
    if (kernel) {
        arma::mat train(n, iterations, arma::fill::zeros);
        // Marks the first k samples of each permutation; the loop below has to take the same head
        // for calibration, or the models would be tested on samples they were trained on.
        for (arma::uword t = 0; t < iterations; ++t)
            train.submat(perms[t].head(k), arma::uvec{t}).ones();
        if (subsetModels(X, Y, train, A, centering, scaling, control.stop, models) == Stopped)
            return Stopped;
    }
    // Split t fills rows t * m to t * m + m - 1 of both stacks; with m = 3, split 2 takes rows 6
    // to 8. A sample can appear in several splits or in none. R keeps calibration errors in its
    // first A columns and test errors in the last A.
    arma::mat predAll(iterations * m, A), yAll(iterations * m, 1), R(iterations, 2 * A);
    for (arma::uword t = 0; t < iterations; ++t) {
        if (control.stop.load())
            return Stopped;
        const arma::uvec& perm = perms[t];
        const arma::uvec cal = perm.head(k), test = perm.tail(m);
        const arma::mat Xc = X.rows(cal), yc = Y.rows(cal), Xt = X.rows(test), yt = Y.rows(test);
        arma::mat C;
        arma::rowvec intercept;
        if (kernel && !models[t].handedOver)
            rawCoefficients(models[t], A, C, intercept);
        else
            detail::foldCoefficients(Xc, yc, A, centering, scaling, C, intercept);
        arma::mat Ec = predict(Xc, C, intercept), Et = predict(Xt, C, intercept);
        predAll.rows(t * m, t * m + m - 1) = Et;
        yAll.rows(t * m, t * m + m - 1) = yt;
        Ec.each_col() -= yc.col(0);
        Et.each_col() -= yt.col(0);
        R.row(t) = arma::join_rows(arma::sqrt(arma::sum(arma::square(Ec), 0) / static_cast<double>(k)),
                                   arma::sqrt(arma::sum(arma::square(Et), 0) / static_cast<double>(m)));
    }

    arma::mat E = predAll;
    E.each_col() -= yAll.col(0);
    const arma::rowvec press = arma::sum(arma::square(E), 0);
    // Squared errors are pooled over all splits before the root, so this is not the mean of the
    // per-split values: two splits with test errors of 1 and 3 give sqrt((1 + 9) / 2), about 2.24,
    // not 2.
    const arma::rowvec rmsecv = arma::sqrt(press / static_cast<double>(iterations) / static_cast<double>(m));
    const arma::uword best = firstMinimum(rmsecv);
    // The mean and spread are those of the stacked test values, so a sample weighs as often as it
    // was drawn for testing.
    const double ss = arma::accu(arma::square(yAll - arma::mean(yAll.col(0))));
    const arma::vec q2 = 1.0 - press.t() / ss;

    result.CenterMethod = centering;
    result.ScaleMethod = scaling;
    result.N = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(N)));
    result.ratio = arma::mat(1, 1, arma::fill::value(r));
    result.RMSECV = rmsecv;
    result.RMSECV_min = arma::mat(1, 1, arma::fill::value(rmsecv(best)));
    result.RMSEC_iterations = R.cols(0, A - 1);
    result.RMSEP_iterations = R.cols(A, 2 * A - 1);
    result.Q2Y = q2;
    result.Q2Y_opt = arma::mat(1, 1, arma::fill::value(q2(best)));
    result.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(best + 1)));
    return Success;
}

} // namespace PLS1
} // namespace VLT
