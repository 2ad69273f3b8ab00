/*
 * Scores a two-class PLS discriminant on left-out samples to choose its number of components. Both
 * entry points check sizes and derive A, then pass model and test rows to splitValues, which fits
 * the kernel once with A components and obtains the values for the smaller counts from the leading
 * score columns. The pooled values go through misclassified, and the first smallest error gives
 * optLV. The k-fold entry also puts the scores back in input order and rates the chosen column,
 * while the Monte-Carlo entry keeps no scores.
 */
#include "PLS2DACVCurve.h"

#include "PLS2CVCurve.h"
#include "PLS2Nipals.h"
#include "core/Roc.h"
#include "core/SeedSource.h"
#include "pls/PLSDADiscriminant.h"
#include "varsel/UVEFrame.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

namespace VLT {
namespace PLS2 {

namespace detail {

// The value is reduced to its sign first, so 0.3 against label 1 is right and -0.2 is wrong. A NaN
// fails both comparisons and falls to 0, which matches neither +1 nor -1.
arma::vec misclassified(const arma::mat& S, const arma::vec& labels)
{
    arma::vec wrong(S.n_cols);
    for (arma::uword a = 0; a < S.n_cols; ++a) {
        arma::uword count = 0;
        for (arma::uword i = 0; i < S.n_rows; ++i) {
            const double v = S(i, a);
            const double s = v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0);
            count += s != labels(i) ? 1 : 0;
        }
        wrong(a) = static_cast<double>(count);
    }
    return wrong;
}

void classRates(const arma::vec& s, const arma::vec& labels, double& sensitivity, double& specificity,
                double& auc)
{
    // Rows with other labels enter neither group, so they lower neither sensitivity nor
    // specificity, although they do take part in the error curve.
    const arma::uvec pos = arma::find(labels == 1.0), neg = arma::find(labels == -1.0);
    const arma::vec sp = s.elem(pos), sn = s.elem(neg);
    // Comparing a class's scores with a constant vector of its own label reuses the sign rule of
    // the error curve. One wrong sample among four positives gives 1 - 1/4 = 0.75. An empty class
    // divides 0 by 0.
    const float missPos = static_cast<float>(arma::accu(misclassified(sp, arma::vec(pos.n_elem, arma::fill::ones))));
    const float missNeg =
        static_cast<float>(arma::accu(misclassified(sn, arma::vec(neg.n_elem, arma::fill::value(-1.0)))));
    sensitivity = static_cast<double>(1.0f - missPos / static_cast<float>(pos.n_elem));
    specificity = static_cast<double>(1.0f - missNeg / static_cast<float>(neg.n_elem));
    double sens = 0, spec = 0, acc = 0;
    arma::mat curve;
    auc = 0;
    // Only the area is taken from the ROC routine; its sensitivity and specificity land in locals
    // and are dropped in favour of the sign-based ones above.
    Gfun::roccurve(arma::mat(s), arma::mat(labels), curve, sens, spec, acc, auc);
}

arma::mat discriminantValues(const arma::mat& T, const arma::vec& ytrain, const arma::mat& Xtest,
                             const arma::mat& R, arma::uword A, int weighting)
{
    // The rows of T must be in the order of ytrain, since the same index list selects from both.
    const arma::uvec coded = arma::find(ytrain == 1.0 || ytrain == -1.0);
    const arma::mat Tc = T.rows(coded);
    const arma::mat yc = ytrain.elem(coded);
    // The test scores are formed once for A components; a smaller model just takes their leading
    // columns.
    const arma::mat S = Xtest * R.head_cols(A);
    arma::mat values(Xtest.n_rows, A);
    arma::mat d;
    for (arma::uword a = 0; a < A; ++a) {
        // d holds one coefficient per component followed by the constant term. For a = 1, two
        // components are in use: rows 0 and 1 weight the scores and row 2 is the offset.
        PLS1::lda(Tc.head_cols(a + 1), yc, weighting, d);
        values.col(a) = S.head_cols(a + 1) * d.head_rows(a + 1) + d(a + 1);
    }
    return values;
}

} // namespace detail

namespace {

// Test-row values of one split for 1..A components (not a number when the
// kernel cannot form them); false when a discriminant cannot be formed.
bool splitValues(const arma::mat& Xmodel, const arma::vec& ymodel, arma::mat Xtest, arma::uword A, int weighting,
                 CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, arma::mat& values)
{
    arma::mat Xm, c, s;
    // Centre and scale come from the model rows alone and are then applied to the test rows, so
    // the left-out samples have no influence on the model that predicts them. Xtest is a by-value
    // copy and can be changed in place.
    CDataPretreat::Center(Xmodel, center, Xm, c, 1);
    CDataPretreat::Scale(Xm, scale, Xm, s, 1);
    Xtest.each_row() -= c;
    Xtest.each_row() /= s;
    arma::cube B;
    arma::mat Wstar, T, P, Ct, U, W, R2X, R2Y;
    // Model rows of one class give the kernel no direction (the labels are
    // constant): no model, and every test sample counts as wrong. Told from
    // the labels themselves: X'y of the centred rows is then rounding, which
    // some BLAS kernels leave large enough to form a weight from.
    const bool oneClass = ymodel.is_empty() || arma::all(ymodel == ymodel(0));
    // The one-class test comes first so that the kernel is not run on constant labels. A kernel
    // that returns fewer than A score columns is treated like a failed one, because the
    // discriminant step below reads A of them. The result is still true, so the run goes on with
    // this split counted as wrong.
    if (oneClass || NIPALS(Xm, arma::mat(ymodel), static_cast<int>(A), B, Wstar, T, P, Ct, U, W, R2X, R2Y) != Success
        || T.n_cols < A) {
        values.set_size(Xtest.n_rows, A);
        values.fill(arma::datum::nan);
        return true;
    }
    try {
        values = detail::discriminantValues(T, ymodel, Xtest, Wstar, A, weighting);
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so without this handler the next one would report
        // a memory shortage as a singular discriminant. Nothing in this file catches it further
        // up, so it reaches the caller.
        throw;
    } catch (const std::exception&) {
        return false;   // a singular discriminant (a class missing from the model rows)
    }
    return true;
}

} // namespace

Result plsldacv(const arma::mat& X, const arma::mat& Y, PLS2_LDA_CV& result, int nMaxPC, int nFold,
                CV_Y_Order cvYOrder, int nClassWeight, CDataPretreat::CenterMethod centerMethod,
                CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm /*algorithm*/)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const bool knownOrder = cvYOrder == CV_Y_Random || cvYOrder == CV_Y_Original || cvYOrder == CV_Y_Sorted;
    // Stays 0 when the checks below fail, so the single test A0 < 1 rejects both unsuitable input
    // and data too small for one component.
    long long A0 = 0;
    if (n >= 1 && p >= 2 && Y.n_rows == n && Y.n_cols == 1 && nMaxPC >= 1 && nFold >= 2
        && static_cast<arma::uword>(nFold) <= n && knownOrder) {
        // The smallest model set less one, n / nFold in single precision.
        const float largestFold = std::ceil(static_cast<float>(n) / static_cast<float>(nFold));
        // With n = 10 and nFold = 3 the largest fold has ceil(3.33) = 4 samples, which leaves 10 -
        // 4 - 1 = 5 components at most. With n = 2 and nFold = 2 the result is 0 and the call is
        // refused.
        A0 = std::min<long long>({static_cast<long long>(static_cast<float>(n) - largestFold - 1.0f),
                                  static_cast<long long>(p) - 1, nMaxPC});
    }
    if (A0 < 1) {
        result = PLS2_LDA_CV();
        return BadInput;
    }
    const arma::uword A = static_cast<arma::uword>(A0), K = static_cast<arma::uword>(nFold);

    const arma::uvec perm = detail::sampleOrder(Y.col(0), cvYOrder);
    const arma::mat Xs = X.rows(perm);
    const arma::vec ys = Y.col(0).eval().elem(perm);
    const arma::uvec position = arma::regspace<arma::uvec>(0, n - 1);
    // Integer division makes this the remainder: position 7 with K = 3 gives 7 - 2 * 3 = 1.
    // Dealing positions out in turn spreads sorted labels over the folds, and K <= n leaves no
    // fold empty.
    const arma::uvec fold = position - (position / K) * K;
    arma::mat S(n, A, arma::fill::zeros);
    for (arma::uword f = 0; f < K; ++f) {
        const arma::uvec model = arma::find(fold != f), test = arma::find(fold == f);
        arma::mat values;
        if (!splitValues(Xs.rows(model), ys.elem(model), Xs.rows(test), A, nClassWeight, centerMethod, scaleMethod,
                         values)) {
            // A failed fold also leaves an empty record, not the values gathered so far.
            result = PLS2_LDA_CV();
            return Failed;
        }
        S.rows(test) = values;
    }

    arma::mat scores(n, A);
    // Row j of S belongs to input sample perm(j), so assigning through perm undoes the ordering.
    // The original labels can then be used as they are.
    scores.rows(perm) = S;
    const arma::vec labels = Y.col(0);
    const arma::vec error = detail::misclassified(scores, labels) / static_cast<double>(n);
    const arma::uword best = detail::firstMinimum(error);
    double sens = 0, spec = 0, auc = 0;
    detail::classRates(scores.col(best), labels, sens, spec, auc);

    result.CenterMethod = centerMethod;
    result.ScaleMethod = scaleMethod;
    // The scores are moved away here, so the class rates have to be taken before this line.
    result.yPredictedCV = std::move(scores);
    result.yLabels = labels;
    result.errorCV = error;
    result.errorCV_min = arma::mat(1, 1, arma::fill::value(error(best)));
    // best is a zero-based column, and column 0 stands for one component.
    result.optLV = arma::Mat<arma::uword>(1, 1, arma::fill::value(best + 1));
    result.sensitivity = arma::mat(1, 1, arma::fill::value(sens));
    result.specificity = arma::mat(1, 1, arma::fill::value(spec));
    result.AUC = arma::mat(1, 1, arma::fill::value(auc));
    return Success;
}

Result plsldamccv(const arma::mat& X, const arma::mat& Y, PLS2_LDA_MCCV& result, int nMaxPC, int nIterations,
                  double dCalibrationRatio, int nClassWeight, CDataPretreat::CenterMethod centerMethod,
                  CDataPretreat::ScaleMethod scaleMethod, PLS_Algorithm /*algorithm*/)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const bool fits = n >= 1 && p >= 2 && Y.n_rows == n && Y.n_cols == 1 && nMaxPC >= 1 && nIterations >= 1
                   && dCalibrationRatio > 0.0 && dCalibrationRatio < 1.0;
    // The conversion drops the fraction: n = 25 and a ratio of 0.7 give 17.5, hence 17 model and 8
    // test samples. At least two model samples are required because A is capped at nc - 1.
    const arma::uword nc = fits ? static_cast<arma::uword>(static_cast<double>(n) * dCalibrationRatio) : 0;
    if (!fits || nc < 2) {
        result = PLS2_LDA_MCCV();
        return BadInput;
    }
    const arma::uword nt = n - nc, N = static_cast<arma::uword>(nIterations);
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(nMaxPC), nc - 1});

    // One engine serves the whole run, so successive iterations continue its sequence instead of
    // restarting it.
    VLT::detail::RandomEngine rng = VLT::detail::SeedSource::engine();
    const arma::vec y = Y.col(0);
    arma::mat values(N * nt, A);
    arma::vec labels(N * nt);
    for (arma::uword r = 0; r < N; ++r) {
        const arma::uvec perm = VLT::detail::uve::drawSubset(n, n, rng);
        // Head and tail of one draw of n rows form the two sides of the split. A sample may be
        // tested in several iterations or in none.
        const arma::uvec model = perm.head(nc), test = perm.tail(nt);
        arma::mat v;
        if (!splitValues(X.rows(model), y.elem(model), X.rows(test), A, nClassWeight, centerMethod, scaleMethod, v)) {
            result = PLS2_LDA_MCCV();
            return Failed;
        }
        // Iteration r owns the block of nt rows starting at r * nt; with nt = 8, iteration 1 fills
        // rows 8 to 15. Labels use the same block, which keeps them aligned with the values.
        values.rows(r * nt, r * nt + nt - 1) = v;
        labels.subvec(r * nt, r * nt + nt - 1) = y.elem(test);
    }

    arma::vec error = detail::misclassified(values, labels);
    const float total = static_cast<float>(N * nt);
    error.transform([total](double w) { return static_cast<double>(static_cast<float>(w) / total); });
    const arma::uword best = detail::firstMinimum(error);

    result.CenterMethod = centerMethod;
    result.ScaleMethod = scaleMethod;
    result.nTimes = arma::Mat<arma::uword>(1, 1, arma::fill::value(N));
    result.ratio = arma::mat(1, 1, arma::fill::value(dCalibrationRatio));
    result.errorCV = error;
    result.errorCV_min = arma::mat(1, 1, arma::fill::value(error(best)));
    result.optLV = arma::Mat<arma::uword>(1, 1, arma::fill::value(best + 1));
    return Success;
}

} // namespace PLS2
} // namespace VLT
