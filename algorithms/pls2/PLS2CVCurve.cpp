/*
 * Measures how the prediction error of one-response PLS changes with the number of components, by
 * fitting on part of the samples and predicting the rest. plscv walks the caller's folds and
 * plsmccv random splits; both fit through rawModels and apply the result with predict.
 * Pretreatment is worked out inside rawModels from the calibration rows, so held-out rows do not
 * influence centre or scale. Squared errors are pooled per model size, firstMinimum picks the
 * size, and a successful run fills the record after the last fit.
 */
#include "PLS2CVCurve.h"

#include "PLS2Nipals.h"
#include "core/SeedSource.h"
#include "core/VeltraneDllLanguage.h"
#include "varsel/UVEFrame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VLT {
namespace PLS2 {

namespace detail {

// The strict comparison leaves a tie with the earlier index, so {3, 1, 1} gives 1. The second test
// lets a number replace a NaN leader, since comparisons with NaN are false: {NaN, 2, NaN} gives 1.
// All NaN, or an empty vector, gives 0.
arma::uword firstMinimum(const arma::vec& v)
{
    arma::uword best = 0;
    for (arma::uword a = 1; a < v.n_elem; ++a)
        if (v(a) < v(best) || (std::isnan(v(best)) && !std::isnan(v(a))))
            best = a;
    return best;
}

// Entry q is the input row placed at position q. y needs at least one element because n - 1 is
// unsigned; plscv checks that first.
arma::uvec sampleOrder(const arma::vec& y, CV_Y_Order order)
{
    const arma::uword n = y.n_elem;
    switch (order) {
    case CV_Y_Sorted:
        return arma::stable_sort_index(y);
    case CV_Y_Random: {
        VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
        return VLT::detail::uve::drawSubset(n, n, rng);
    }
    case CV_Y_Original:
        return arma::regspace<arma::uvec>(0, n - 1);
    }
    return arma::uvec();
}

} // namespace detail

namespace {

// Raw-unit coefficients (p x A) and intercepts (1 x A) of the models with
// 1..A components fitted on the calibration rows; false when the kernel
// cannot form A components.
bool rawModels(const arma::mat& Xcal, const arma::mat& ycal, arma::uword A, CDataPretreat::CenterMethod center,
               CDataPretreat::ScaleMethod scale, arma::mat& C, arma::rowvec& intercept)
{
    arma::mat Xc, c, s, yc, ym;
    CDataPretreat::Center(Xcal, center, Xc, c, 1);
    CDataPretreat::Scale(Xc, scale, Xc, s, 1);
    CDataPretreat::Center(ycal, CDataPretreat::Center_Mean, yc, ym, 1);
    arma::cube B;
    arma::mat Wstar, T, P, Ct, U, W, R2X, R2Y;
    // One run serves all sizes: the model with a + 1 components uses the leading a + 1 columns of
    // Wstar and rows of Ct. With fewer than A columns, Wstar.cols(0, a) would run out of range.
    if (NIPALS(Xc, yc, static_cast<int>(A), B, Wstar, T, P, Ct, U, W, R2X, R2Y) != Success || Wstar.n_cols < A)
        return false;
    C.set_size(Xcal.n_cols, A);
    intercept.set_size(A);
    for (arma::uword a = 0; a < A; ++a) {
        // Dividing by the scale gives raw-unit slopes, and the intercept absorbs both centres, so
        // predict needs no pretreatment. With centre 2, scale 4, pretreated coefficient 8 and y
        // mean 10, the slope is 2 and the intercept 10 - 2 * 2 = 6; x = 2 then predicts 10.
        C.col(a) = (Wstar.cols(0, a) * Ct.rows(0, a)) / s.t();
        intercept(a) = ym(0) - arma::as_scalar(c * C.col(a));
    }
    return true;
}

arma::mat predict(const arma::mat& X, const arma::mat& C, const arma::rowvec& intercept)
{
    arma::mat Y = X * C;
    Y.each_row() += intercept;
    return Y;
}

} // namespace

Result plscv(const arma::mat& X, const arma::mat& Y, PLS2_CV& result, int nMaxPC, CV_Type /*cvType*/,
             CV_Y_Order cvYOrder, int nFold, int /*nStartIndex*/, const arma::Col<unsigned int>& cvIndex,
             const arma::rowvec& xWeights, const arma::rowvec& yWeights, CDataPretreat::CenterMethod centerMethod,
             CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm /*algorithm*/,
             const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const bool knownOrder = cvYOrder == CV_Y_Random || cvYOrder == CV_Y_Original || cvYOrder == CV_Y_Sorted;
    if (n < 1 || p < 2 || Y.n_rows != n || Y.n_cols != 1 || nMaxPC < 1 || nFold < 2
        || static_cast<arma::uword>(nFold) > n || cvIndex.n_elem != n || xWeights.n_elem != p
        || yWeights.n_elem != 1 || !knownOrder) {
        result = PLS2_CV();
        return BadInput;
    }
    // Labels may be any distinct values. The loop runs over the K found here, while nFold serves
    // only the input check and the progress messages.
    const arma::Col<unsigned int> labels = arma::unique(cvIndex);
    const arma::uword K = labels.n_elem;
    if (K < 2)
        return BadInput;
    // Ten samples in five folds of two leave 8 calibration rows, so nMaxPC = 7 passes and 8 is
    // refused.
    for (arma::uword k = 0; k < K; ++k)
        if (arma::accu(cvIndex != labels(k)) <= static_cast<arma::uword>(nMaxPC))
            return BadInput;
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(nMaxPC)});

    const arma::uvec perm = detail::sampleOrder(Y.col(0), cvYOrder);
    const arma::mat Xs = X.rows(perm), ys = Y.rows(perm);
    const bool report = callback != nullptr && user != nullptr;
    const std::string title = VeltraneDllLanguage::Instance()->getString("PLS-CV");
    arma::mat Yhat(n, A, arma::fill::zeros);
    for (arma::uword k = 0; k < K; ++k) {
        VLT_VeltraneDLL_CallBackFun_Data* record = gMsgDataPool.getNextOne();
        const int current = static_cast<int>(k);
        if (report && Gfun::CheckCancleOrPause(current, nFold, title, k > 0, *record, control, callback, user)
                          == Stopped)
            return Stopped;
        const arma::uvec cal = arma::find(cvIndex != labels(k)), val = arma::find(cvIndex == labels(k));
        arma::mat C;
        arma::rowvec intercept;
        if (!rawModels(Xs.rows(cal), ys.rows(cal), A, centerMethod, scaleMethod, C, intercept))
            return Failed;
        Yhat.rows(val) = predict(Xs.rows(val), C, intercept);
        if (report && Gfun::ReportStepMsg(current, nFold, title, true, *record, control, callback, user) == Stopped)
            return Stopped;
    }

    arma::mat pred(n, A);
    // Undoes the reordering: with perm = {2, 0, 1}, row 0 of Yhat belongs to the caller's sample
    // 2. Y itself was not reordered, so errors can be taken only after this step.
    pred.rows(perm) = Yhat;
    const arma::vec y = Y.col(0);
    arma::mat E = pred;
    E.each_col() -= y;
    const arma::vec press = arma::sum(arma::square(E), 0).t();
    const arma::vec rmsecv = arma::sqrt(press / static_cast<double>(n));
    const arma::uword best = detail::firstMinimum(rmsecv);
    const arma::vec q2 = 1.0 - press / arma::accu(arma::square(y - arma::mean(y)));

    result.CenterMethod = centerMethod;
    result.ScaleMethod = scaleMethod;
    result.yPredictedCV = std::move(pred);
    result.yPredictedErrorCV = std::move(E);
    result.RMSECV = rmsecv.t();
    result.RMSECV_min = arma::mat(1, 1, arma::fill::value(rmsecv(best)));
    result.Q2 = q2;
    result.Q2_opt = arma::mat(1, 1, arma::fill::value(q2(best)));
    result.optLV = arma::Mat<arma::uword>(1, 1, arma::fill::value(best + 1));
    return Success;
}

Result plsmccv(const arma::mat& X, const arma::mat& Y, PLS2_MCCV& result, int nMaxPC, int nRunTimes, double ratio,
               CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
               PLS_Algorithm /*algorithm*/, const VLT_VeltraneDLL_Control_Data& control,
               ProgressCallback /*callback*/, void* /*user*/)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const bool fits = n >= 1 && p >= 2 && Y.n_rows == n && Y.n_cols == 1 && nMaxPC >= 1 && nRunTimes >= 1
                   && ratio > 0.0 && ratio < 1.0;   // false for a ratio that is not a number
    // The conversion is skipped for unfit input, as a NaN or negative product has no valid
    // unsigned value. Rounding is downward: n = 10 and ratio 0.75 give h = 7 and l = 3, and a
    // ratio below 1 leaves at least one test sample.
    const arma::uword h = fits ? static_cast<arma::uword>(static_cast<double>(n) * ratio) : 0;
    // A calibration set needs two samples, and one more than the components.
    if (!fits || h < 2) {
        result = PLS2_MCCV();
        return BadInput;
    }
    const arma::uword l = n - h, R = static_cast<arma::uword>(nRunTimes);
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(nMaxPC), h - 1});

    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    arma::mat predAll(R * l, A), yAll(R * l, 1), rmsec(A, R), rmsep(A, R);
    for (arma::uword r = 0; r < R; ++r) {
        if (control.stop.load())
            return Stopped;
        // One permutation is cut in two, so a split's calibration and test rows cannot overlap.
        // Across splits a sample may be tested repeatedly, and each time it takes a row of its own
        // in predAll.
        const arma::uvec perm = VLT::detail::uve::drawSubset(n, n, rng);
        const arma::uvec cal = perm.head(h), test = perm.tail(l);
        const arma::mat Xc = X.rows(cal), yc = Y.rows(cal), Xt = X.rows(test), yt = Y.rows(test);
        arma::mat C;
        arma::rowvec intercept;
        if (!rawModels(Xc, yc, A, centerMethod, scaleMethod, C, intercept))
            return Failed;
        arma::mat Ec = predict(Xc, C, intercept), Et = predict(Xt, C, intercept);
        predAll.rows(r * l, r * l + l - 1) = Et;
        yAll.rows(r * l, r * l + l - 1) = yt;
        Ec.each_col() -= yc.col(0);
        Et.each_col() -= yt.col(0);
        rmsec.col(r) = arma::sqrt(arma::sum(arma::square(Ec), 0) / static_cast<double>(h)).t();
        rmsep.col(r) = arma::sqrt(arma::sum(arma::square(Et), 0) / static_cast<double>(l)).t();
    }

    arma::mat E = predAll;
    E.each_col() -= yAll.col(0);
    const arma::vec press = arma::sum(arma::square(E), 0).t();
    // Pools squared errors over all R * l predictions instead of averaging the columns of rmsep:
    // two splits with errors of 1 and 7 give sqrt((1 + 49) / 2) = 5, not 4.
    const arma::vec rmsecv = arma::sqrt(press / static_cast<double>(R) / static_cast<double>(l));
    const arma::uword best = detail::firstMinimum(rmsecv);
    const arma::vec q2 = 1.0 - press / arma::accu(arma::square(yAll - arma::mean(yAll.col(0))));

    result.CenterMethod = centerMethod;
    result.ScaleMethod = scaleMethod;
    result.nTimes = arma::Mat<arma::uword>(1, 1, arma::fill::value(R));
    result.ratio = arma::mat(1, 1, arma::fill::value(ratio));
    result.RMSECV = rmsecv.t();
    result.RMSECV_min = arma::mat(1, 1, arma::fill::value(rmsecv(best)));
    result.RMSEC_all = std::move(rmsec);
    result.RMSEP_all = std::move(rmsep);
    result.Q2 = q2;
    result.Q2_opt = arma::mat(1, 1, arma::fill::value(q2(best)));
    result.optLV = arma::Mat<arma::uword>(1, 1, arma::fill::value(best + 1));
    return Success;
}

} // namespace PLS2
} // namespace VLT
