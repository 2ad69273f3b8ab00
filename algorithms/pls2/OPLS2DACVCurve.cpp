/*
 * Estimates by cross-validation how many orthogonal components a two-class discriminant needs. The
 * samples are put in order and dealt out to folds; for each fold foldValues pretreats and fits the
 * training rows and hands back the discriminant values of the left-out rows, one column per
 * component count. oplsldacv gathers these columns, undoes the ordering, and takes the error
 * curve, its first minimum and the class rates from them.
 */
#include "OPLS2DACVCurve.h"

#include "OPLS2Fit.h"
#include "PLS2CVCurve.h"
#include "PLS2DACVCurve.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

namespace VLT {
namespace PLS2 {

namespace {

// Discriminant values of the test rows for 1..A orthogonal components of a
// fit on the training rows; false when the fit or a discriminant fails.
bool foldValues(const arma::mat& Xtrain, const arma::vec& ytrain, arma::mat Xtest, arma::uword A,
                CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, arma::mat& values)
{
    arma::mat Xt, c, s;
    CDataPretreat::Center(Xtrain, center, Xt, c, 1);
    CDataPretreat::Scale(Xt, scale, Xt, s, 1);
    // The test rows take the centre and scale of the training rows, so a left-out sample has no
    // influence on its own prediction. The fit below is then told to do neither again.
    Xtest.each_row() -= c;
    Xtest.each_row() /= s;
    OPLS2_NoCV fit;
    if (opls(Xt, arma::mat(ytrain), arma::ones<arma::rowvec>(Xt.n_cols), arma::ones<arma::rowvec>(1), fit,
             static_cast<int>(A), CDataPretreat::Center_None, CDataPretreat::Scale_None, PLS_NIPALS)
            != Success
        || fit.Tortho.n_cols < A || fit.WstarOrtho.n_cols < A)
        return false;
    try {
        values = detail::discriminantValues(fit.Tortho, ytrain, Xtest, fit.WstarOrtho, A, 1);
    } catch (const std::bad_alloc&) {
        // Passed on rather than turned into false, which would report a shortage of memory as a
        // singular discriminant.
        throw;
    } catch (const std::exception&) {
        return false;   // a singular discriminant
    }
    return true;
}

} // namespace

Result oplsldacv(const arma::mat& X, const arma::mat& Y, OPLS2_LDA_CV& result, int maxComp, int nFold,
                 CV_Y_Order order, CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const bool knownOrder = order == CV_Y_Random || order == CV_Y_Original || order == CV_Y_Sorted;
    long long A0 = 0;
    if (n >= 1 && p >= 2 && Y.n_rows == n && Y.n_cols == 1 && maxComp >= 1 && nFold >= 2
        && static_cast<arma::uword>(nFold) <= n && knownOrder && Y.is_finite()) {
        const arma::uword ones = arma::accu(Y.col(0) == 1.0);
        // One class leaves the discriminant and one of the rates undefined.
        if (ones > 0 && ones < n) {
            const float largestFold = std::ceil(static_cast<float>(n) / static_cast<float>(nFold));
            // The smallest training set less one bounds the components: n = 10 with nFold = 3 has
            // a largest fold of 4, so 10 - 4 - 1 = 5. The arithmetic is signed, so a result below
            // 1 reaches the check that follows instead of wrapping.
            A0 = std::min<long long>({static_cast<long long>(static_cast<float>(n) - largestFold - 1.0f),
                                      static_cast<long long>(p) - 1, maxComp});
        }
    }
    if (A0 < 1) {
        result = OPLS2_LDA_CV();
        return BadInput;
    }
    const arma::uword A = static_cast<arma::uword>(A0), K = static_cast<arma::uword>(nFold);

    const arma::uvec perm = detail::sampleOrder(Y.col(0), order);
    const arma::mat Xs = X.rows(perm);
    arma::vec ys = Y.col(0).eval().elem(perm);
    ys.transform([](double v) { return v == 1.0 ? 1.0 : -1.0; });
    const arma::uvec position = arma::regspace<arma::uvec>(0, n - 1);
    // Integer division makes this j mod K: with K = 3, position 5 gives 5 - 1 * 3 = 2.
    const arma::uvec fold = position - (position / K) * K;
    arma::mat S(n, A, arma::fill::zeros);
    for (arma::uword f = 0; f < K; ++f) {
        const arma::uvec train = arma::find(fold != f), test = arma::find(fold == f);
        arma::mat values;
        if (!foldValues(Xs.rows(train), ys.elem(train), Xs.rows(test), A, centerMethod, scaleMethod, values)) {
            result = OPLS2_LDA_CV();
            return Failed;
        }
        S.rows(test) = values;
    }

    arma::mat scores(n, A);
    // Row j of S belongs to input row perm(j), so assigning through perm puts the scores, and
    // below the labels, back in input order.
    scores.rows(perm) = S;
    arma::vec labels(n);
    labels.elem(perm) = ys;
    const arma::vec error = detail::misclassified(scores, labels) / static_cast<double>(n);
    const arma::uword best = detail::firstMinimum(error);
    double sens = 0, spec = 0, auc = 0;
    detail::classRates(scores.col(best), labels, sens, spec, auc);

    result.CenterMethod = centerMethod;
    result.ScaleMethod = scaleMethod;
    result.yPredictedCV = std::move(scores);
    result.yLabels = labels;
    result.errorCV = error;
    result.errorCV_min = arma::mat(1, 1, arma::fill::value(error(best)));
    // Column best stands for best + 1 components, since the first column is the model with one
    // component.
    result.optLV = arma::Mat<arma::uword>(1, 1, arma::fill::value(best + 1));
    result.sensitivity = arma::mat(1, 1, arma::fill::value(sens));
    result.specificity = arma::mat(1, 1, arma::fill::value(spec));
    result.AUC = arma::mat(1, 1, arma::fill::value(auc));
    return Success;
}

} // namespace PLS2
} // namespace VLT
