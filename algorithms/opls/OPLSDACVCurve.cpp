/*
 * Estimates how well a two-class discriminant on OPLS orthogonal scores predicts left-out samples,
 * for each number of components from 1 to a common A. Samples are first put in the requested order
 * and dealt to the folds in turn. Each fold pretreats its training rows, fits the filter once at
 * full size and then trains one discriminant per component count, giving one column of values
 * each. The values are collected in the sorted order and put back into input order before errors,
 * the best count and its ROC figures are derived.
 */
#include "OPLSDACVCurve.h"

#include "OPLSFilter.h"
#include "OPLSFoldModel.h"
#include "pls/PLSDADiscriminant.h"
#include "core/Roc.h"
#include "core/SeedSource.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <numeric>
#include <random>
#include <vector>

namespace VLT {
namespace PLS1 {

namespace detail {

// Shuffles the identity 0..n-1, so each index occurs exactly once and the result can be used both
// to reorder rows and to put them back.
arma::uvec randomSampleOrder(arma::uword n)
{
    VLT::detail::RandomEngine engine = VLT::detail::SeedSource::engine();
    std::vector<arma::uword> order(n);
    std::iota(order.begin(), order.end(), arma::uword(0));
    std::shuffle(order.begin(), order.end(), engine);
    return arma::uvec(order);
}

} // namespace detail

namespace {

// Discriminant values of the test rows for 1..A orthogonal components of a
// filter fitted on the training rows (both already pretreated).
bool foldValues(const arma::mat& Xcal, const arma::vec& ycal, const arma::mat& Xtest, arma::uword A,
                arma::mat& values)
{
    // The caller has already centred and scaled the rows, so the filter is fitted with unit
    // weights and no pretreatment; a second one would put the scores on a different footing from
    // the test rows.
    detail::FoldModel fm;
    // Every count 1..A needs its orthogonal component.
    if (!detail::fitFold(Xcal, ycal, A, arma::ones<arma::rowvec>(Xcal.n_cols), CDataPretreat::Center_None,
                         CDataPretreat::Scale_None, fm)
        || fm.components() < A)
        return false;
    // Training orthogonal scores as the filter produced them.
    arma::mat Xf = Xcal;
    arma::mat T(Xcal.n_rows, A);
    // The components have to be taken in ascending order, since each score belongs to the matrix
    // left after the earlier components were removed.
    for (arma::uword i = 0; i < A; ++i)
        T.col(i) = detail::removeOrthogonal(Xf, fm.Wo.row(i), fm.Po.row(i));
    arma::mat inverse;
    if (!arma::inv(inverse, fm.Po * fm.Wo.t()))
        return false;
    // Gives the test scores of all components in one product, without deflating the test rows step
    // by step. Wo and Po hold one row per component, so Po * Wo.t() is A by A; if it cannot be
    // inverted the fold fails.
    const arma::mat S = Xtest * (fm.Wo.t() * inverse);
    values.set_size(Xtest.n_rows, A);
    arma::mat L;
    // Each count gets its own discriminant on the first j + 1 score columns. L holds j + 1
    // coefficients followed by the constant: for j = 1 the value of a row is s0 * L(0) + s1 * L(1)
    // + L(2).
    for (arma::uword j = 0; j < A; ++j) {
        lda(T.cols(0, j), ycal, 1, L);
        values.col(j) = S.cols(0, j) * L.head_rows(j + 1) + L(j + 1);
    }
    return values.is_finite();
}

} // namespace

Result oplsldacv(const arma::mat& X, const arma::mat& Y, OPLS1_LDA_CV& out, int ncomp, int kFold, CV_Y_Order order,
                 CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const bool knownOrder = order == CV_Y_Random || order == CV_Y_Original || order == CV_Y_Sorted;
    if (n == 0 || p <= 1 || Y.n_rows != n || Y.n_cols != 1 || ncomp <= 0 || kFold <= 0
        || static_cast<arma::uword>(kFold) > n || !knownOrder) {
        out = OPLS1_LDA_CV();
        return BadInput;
    }
    // The smallest training part less one, n / k in single precision.
    const float largestFold = std::ceil(static_cast<float>(n) / static_cast<float>(kFold));
    // With n = 10 and kFold = 3 the largest fold has ceil(3.33) = 4 samples, leaving 10 - 4 - 1 =
    // 5; with p = 4 and ncomp = 10 the count becomes min(5, 3, 10) = 3. kFold = 1 leaves -1 and is
    // rejected below, which is why the arithmetic is signed.
    const long long bySamples = static_cast<long long>(n) - static_cast<long long>(largestFold) - 1;
    const long long A0 = std::min<long long>({bySamples, static_cast<long long>(p) - 1, ncomp});
    if (A0 < 1) {
        out = OPLS1_LDA_CV();
        return BadInput;
    }
    const arma::uword A = static_cast<arma::uword>(A0), K = static_cast<arma::uword>(kFold);

    arma::uvec sampleOrder;
    // Sorting puts equal codes next to each other, and dealing positions out in turn then spreads
    // each code nearly evenly over the folds.
    if (order == CV_Y_Sorted)
        sampleOrder = arma::stable_sort_index(Y.col(0));
    else if (order == CV_Y_Random)
        sampleOrder = detail::randomSampleOrder(n);
    else
        sampleOrder = arma::regspace<arma::uvec>(0, n - 1);
    const arma::mat Xs = X.rows(sampleOrder);
    arma::vec ys = Y.col(0).eval().elem(sampleOrder);
    ys.transform([](double v) { return v == 1.0 ? 1.0 : -1.0; });
    const arma::uvec position = arma::regspace<arma::uvec>(0, n - 1);
    // Integer division makes this the remainder: position 7 with K = 3 gives 7 - 2 * 3 = 1. Fold
    // sizes therefore differ by at most one.
    const arma::uvec fold = position - (position / K) * K;

    arma::mat D(n, A, arma::fill::zeros);
    try {
        for (arma::uword f = 0; f < K; ++f) {
            const arma::uvec cal = arma::find(fold != f), test = arma::find(fold == f);
            arma::mat Xcal = Xs.rows(cal), Xtest = Xs.rows(test);
            arma::mat centre, factors;
            // Centre and factors come from the training rows alone and are then applied to the
            // test rows, so the left-out samples have no influence on their own prediction.
            if (CDataPretreat::Center(Xcal, centerMethod, Xcal, centre, 1) != Success
                || CDataPretreat::Scale(Xcal, scaleMethod, Xcal, factors, 1) != Success) {
                out = OPLS1_LDA_CV();
                return Failed;
            }
            Xtest.each_row() -= centre;
            Xtest.each_row() /= factors;
            arma::mat values;
            if (!foldValues(Xcal, arma::vec(ys.elem(cal)), Xtest, A, values)) {
                out = OPLS1_LDA_CV();
                return Failed;
            }
            D.rows(test) = values;
        }
    } catch (const std::bad_alloc&) {
        out = OPLS1_LDA_CV();
        return OutOfMemory;
    } catch (const std::exception&) {
        // A singular discriminant (a class missing from a training part).
        out = OPLS1_LDA_CV();
        return Failed;
    }

    // Back to the input order.
    arma::mat pred(n, A);
    // Undoes the ordering: row i of D belongs to input sample sampleOrder(i). With the order 2, 0,
    // 1 the first row of D goes to row 2 of pred. The labels have to take the same path to stay
    // aligned.
    pred.rows(sampleOrder) = D;
    arma::vec labels(n);
    labels.elem(sampleOrder) = ys;
    arma::mat err(A, 1);
    for (arma::uword j = 0; j < A; ++j)
        err(j) = static_cast<double>(arma::accu(arma::sign(pred.col(j)) != labels)) / static_cast<double>(n);
    // Ties go to the smaller index, hence to fewer components; column 0 stands for one component,
    // so 1 is added when the optimum is stored.
    const arma::uword best = err.index_min();

    double sens = 0, spec = 0, acc = 0, auc = 0;
    arma::mat curve;
    Gfun::roccurve(arma::mat(pred.col(best)), arma::mat(labels), curve, sens, spec, acc, auc);
    const arma::vec s = arma::sign(pred.col(best));
    const arma::uvec pos = arma::find(labels == 1.0), neg = arma::find(labels == -1.0);
    const float missPos = static_cast<float>(arma::accu(s.elem(pos) != 1.0));
    const float missNeg = static_cast<float>(arma::accu(s.elem(neg) != -1.0));
    // These replace the two rates returned by roccurve with those at the fixed cut of 0, the same
    // cut the error rate uses; only the area is kept from the curve. One miss among 8 positives
    // gives 1 - 1/8 = 0.875.
    sens = static_cast<double>(1.0f - missPos / static_cast<float>(pos.n_elem));
    spec = static_cast<double>(1.0f - missNeg / static_cast<float>(neg.n_elem));

    out.CenterMethod = centerMethod;
    out.ScaleMethod = scaleMethod;
    out.YPredictedCV = std::move(pred);
    out.yreal = labels;
    out.errorCV = err;
    out.errorCV_min = arma::mat(1, 1, arma::fill::value(err(best)));
    out.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(best + 1)));
    out.sensitivityCV = arma::mat(1, 1, arma::fill::value(sens));
    out.specificityCV = arma::mat(1, 1, arma::fill::value(spec));
    out.AUCCV = arma::mat(1, 1, arma::fill::value(auc));
    return Success;
}

} // namespace PLS1
} // namespace VLT
