/*
 * Builds two-class error curves over the number of components by chaining three steps per split:
 * pretreat the calibration rows, decompose them with NIPALS, and fit a linear discriminant on the
 * leading scores. The discriminants are folded back into coefficients on the pretreated variables,
 * so test rows are scored by one matrix product for all component counts at once. The k-fold
 * routine fills one prediction row per sample, while the Monte-Carlo routine pools the rows of all
 * runs. Both then take the sign of each output as the predicted class and choose the count with
 * the lowest error share.
 */
#include "PLSDADiscriminant.h"

#include "PLS1Nipals.h"
#include "core/Roc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace VLT {
namespace PLS1 {

void lda(const arma::mat& S, const arma::mat& y, int ldaWeighting, arma::mat& d)
{
    const arma::vec ys = arma::sign(arma::vectorise(y));
    // Rows are regrouped with class +1 first, so the first n1 entries of b belong to that class
    // and the rest to class -1.
    const arma::uword n = ys.n_elem;
    const arma::uvec I1 = arma::find(ys == 1.0), I2 = arma::find(ys == -1.0);
    const arma::uword n1 = I1.n_elem, n2 = n - n1;
    arma::mat Z1 = arma::join_rows(S.rows(I1), arma::ones(n1, 1));
    arma::mat Z2 = arma::join_rows(S.rows(I2), arma::ones(I2.n_elem, 1));
    // Negating the class -1 rows, intercept column included, gives both classes positive targets,
    // so one least-squares problem covers them.
    const arma::mat Z = arma::join_cols(Z1, -Z2);
    arma::vec b(n, arma::fill::ones);
    if (ldaWeighting != 0) {
        // Class weights in single precision; the weight of an empty class is
        // never used.
        const float fn = static_cast<float>(n);
        // With 10 samples of which 4 are in class +1, the targets are 10/4 = 2.5 for that class
        // and 10/6 for the other, so the smaller class pulls harder.
        if (n1 > 0) b.head(n1).fill(static_cast<double>(fn / static_cast<float>(n1)));
        if (n2 > 0) b.tail(n2).fill(static_cast<double>(fn / static_cast<float>(n2)));
    }
    // Normal equations: the inverted matrix has one row per score column plus one, so its size
    // does not grow with the samples.
    d = arma::inv(Z.t() * Z) * (Z.t() * b);
}

namespace {

// Pretreats Xcal on itself and Xtest with the statistics of Xcal.
void pretreatPair(arma::mat& Xcal, arma::mat& Xtest, CDataPretreat::CenterMethod c, CDataPretreat::ScaleMethod s)
{
    arma::mat centre, factors;
    // Centring comes first and in place, so the scaling factors are taken from centred data. The
    // test rows must go through the same two steps in the same order.
    CDataPretreat::Center(Xcal, c, Xcal, centre, 1);
    CDataPretreat::Scale(Xcal, s, Xcal, factors, 1);
    Xtest.each_row() -= centre;
    Xtest.each_row() /= factors;
}

// Weights and intercepts of the discriminant on the first 1..A score columns,
// folded through Wstar into one coefficient column per component count
// (p + 1 rows, intercept last).
arma::mat discriminantCoefficients(const arma::mat& Wstar, const arma::mat& T, const arma::mat& ycal,
                                   arma::uword A, int ldaWeighting)
{
    arma::mat coef(Wstar.n_rows + 1, A);
    arma::mat C;
    for (arma::uword j = 0; j < A; ++j) {
        // A component past the end of X has no scores: the discriminant
        // stays that of the components before it.
        if (j > 0 && !arma::any(T.col(j) != 0.0)) {
            // An all-zero score column would make the normal equations singular and the inversion
            // in lda throw.
            coef.col(j) = coef.col(j - 1);
            continue;
        }
        lda(T.cols(0, j), ycal, ldaWeighting, C);
        // Since T = X Wstar, the output T c + c0 equals X (Wstar c) + c0. The product is therefore
        // a coefficient per variable, and c0 carries over unchanged.
        coef.col(j).head(Wstar.n_rows) = Wstar.cols(0, j) * C.head_rows(j + 1);
        coef(Wstar.n_rows, j) = C(j + 1);
    }
    return coef;
}

arma::mat applyCoefficients(const arma::mat& Xtest, const arma::mat& coef)
{
    arma::mat out = Xtest * coef.head_rows(Xtest.n_cols);
    out.each_row() += coef.row(Xtest.n_cols);
    return out;
}

// Two variables are the minimum because the component count is capped at p - 1.
bool shapesFit(const arma::mat& X, const arma::mat& Y, int ncomp)
{
    return X.n_rows >= 1 && X.n_cols >= 2 && Y.n_rows == X.n_rows && Y.n_cols == 1 && ncomp > 0;
}

} // namespace

Result plsldacv(const arma::mat& X, const arma::mat& Y, PLS1_LDA_CV& result, int ncomp,
                int kFold, CV_Y_Order yOrder, int ldaWeighting,
                CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                PLS_Algorithm /*algorithm*/)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const bool knownOrder = yOrder == CV_Y_Random || yOrder == CV_Y_Original || yOrder == CV_Y_Sorted;
    if (!shapesFit(X, Y, ncomp) || kFold < 2 || static_cast<arma::uword>(kFold) > n || !knownOrder) {
        result = PLS1_LDA_CV();
        return BadInput;
    }
    // Components: the smallest calibration part less one, in single precision.
    const float largestFold = std::ceil(static_cast<float>(n) / static_cast<float>(kFold));
    // With n = 10 and 3 folds the largest fold holds 4 samples, which leaves 10 - 4 - 1 = 5
    // components. With n = 3 and 2 folds nothing is left and the input is rejected below.
    const long long bySamples = static_cast<long long>(static_cast<float>(n) - largestFold - 1.0f);
    const long long A0 = std::min<long long>({bySamples, static_cast<long long>(p) - 1, ncomp});
    if (A0 < 1) {
        result = PLS1_LDA_CV();
        return BadInput;
    }
    const arma::uword A = static_cast<arma::uword>(A0), K = static_cast<arma::uword>(kFold);

    arma::uvec order;
    if (yOrder == CV_Y_Sorted) {
        order = arma::stable_sort_index(Y.col(0));
    } else if (yOrder == CV_Y_Random) {
        arma::arma_rng::set_seed_random();
        order = arma::stable_sort_index(arma::randu<arma::vec>(n));
    } else {
        order = arma::regspace<arma::uvec>(0, n - 1);
    }
    const arma::mat Xs = X.rows(order);
    const arma::mat ys = Y.rows(order);
    // Integer division makes this i mod K: position 7 with K = 3 gives 7 - 2 * 3 = 1. Consecutive
    // positions go to different folds, so sorted labels are spread over all of them.
    const arma::uvec fold = arma::regspace<arma::uvec>(0, n - 1) - (arma::regspace<arma::uvec>(0, n - 1) / K) * K;

    arma::mat yPred(n, A, arma::fill::zeros);
    arma::mat Bd, Wstar, T, P, Q, U, W, R2X, R2Y;
    for (arma::uword f = 0; f < K; ++f) {
        const arma::uvec cal = arma::find(fold != f), test = arma::find(fold == f);
        arma::mat Xcal = Xs.rows(cal), Xtest = Xs.rows(test);
        const arma::mat ycal = ys.rows(cal);
        pretreatPair(Xcal, Xtest, centerMethod, scaleMethod);
        // A is at most the calibration size less one in every fold, so the kernel's own cap does
        // not shorten the outputs and each fold fills all A columns.
        NIPALS(Xcal, ycal, static_cast<int>(A), Bd, Wstar, T, P, Q, U, W, R2X, R2Y);
        yPred.rows(test) = applyCoefficients(Xtest, discriminantCoefficients(Wstar, T, ycal, A, ldaWeighting));
    }

    // Back to the input order.
    arma::mat pred(n, A);
    // Row k of yPred belongs to sample order(k): with order 2, 0, 1 its first row lands in row 2.
    pred.rows(order) = yPred;
    const arma::vec y = Y.col(0);
    arma::mat err(A, 1);
    // An output of exactly 0 has sign 0 and counts as an error for either class.
    for (arma::uword j = 0; j < A; ++j)
        err(j) = static_cast<double>(arma::accu(arma::sign(pred.col(j)) != y)) / static_cast<double>(n);
    // The index is zero-based: errors 0.3, 0.1, 0.1 give best = 1, stored as optLV = 2.
    const arma::uword best = err.index_min();

    const arma::vec s = arma::sign(pred.col(best));
    double sens = 0, spec = 0, acc = 0, auc = 0;
    arma::mat curve;
    Gfun::roccurve(arma::mat(pred.col(best)), arma::mat(y), curve, sens, spec, acc, auc);
    const arma::uvec pos = arma::find(y == 1.0), neg = arma::find(y == -1.0);
    const float missPos = static_cast<float>(arma::accu(s.elem(pos) != 1.0));
    const float missNeg = static_cast<float>(arma::accu(s.elem(neg) != -1.0));
    // Replaces the value from roccurve, so the record holds the rate at threshold zero; only the
    // area is kept from that call. With 3 of 20 positives missed this is 1 - 3/20 = 0.85.
    sens = static_cast<double>(1.0f - missPos / static_cast<float>(pos.n_elem));
    spec = static_cast<double>(1.0f - missNeg / static_cast<float>(neg.n_elem));

    // The record is written only once all folds have succeeded, so an exception from a fit leaves
    // the caller's record as it was.
    result.CenterMethod = centerMethod;
    result.ScaleMethod = scaleMethod;
    result.YPredictedCV = std::move(pred);
    result.yreal = Y;
    result.errorCV = err;
    result.errorCV_min = arma::mat(1, 1, arma::fill::value(err(best)));
    result.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(best + 1)));
    result.sensitivityCV = arma::mat(1, 1, arma::fill::value(sens));
    result.specificityCV = arma::mat(1, 1, arma::fill::value(spec));
    result.AUCCV = arma::mat(1, 1, arma::fill::value(auc));
    return Success;
}

Result plsldamccv(const arma::mat& X, const arma::mat& Y, PLS1_LDA_MCCV& result, int ncomp,
                  int N, double ratio, int ldaWeighting,
                  CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                  PLS_Algorithm /*algorithm*/)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // The negated comparisons reject a ratio that is not a number.
    if (!shapesFit(X, Y, ncomp) || N <= 0 || !(ratio > 0.0) || !(ratio < 1.0)) {
        result = PLS1_LDA_MCCV();
        return BadInput;
    }
    // The cast truncates: 25 samples at ratio 0.7 give 17 for calibration and 8 for testing.
    const arma::uword nc = static_cast<arma::uword>(static_cast<double>(n) * ratio);
    if (nc < 2) {
        result = PLS1_LDA_MCCV();
        return BadInput;
    }
    const arma::uword nv = n - nc;
    // A calibration part of nc samples supports nc - 1 components.
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(ncomp), nc - 1});
    const arma::uword runs = static_cast<arma::uword>(N);

    // Run r owns rows r * nv to r * nv + nv - 1, in pool and truth alike. A sample can appear in
    // several runs, or in none.
    arma::mat pool(runs * nv, A);
    arma::vec truth(runs * nv);
    // Reseeds the C library generator, which is shared by the whole process.
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    arma::vec u(n);
    arma::mat Bd, Wstar, T, P, Q, U, W, R2X, R2Y;
    for (arma::uword r = 0; r < runs; ++r) {
        // Adding 1.0 in double precision keeps the draws below 1 and avoids overflowing an int
        // RAND_MAX.
        u.imbue([] { return static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1.0); });
        const arma::uvec perm = arma::stable_sort_index(u);
        // Head and tail of one permutation are disjoint because nc + nv = n, so no sample is
        // tested by a model fitted on it.
        const arma::uvec cal = perm.head(nc), test = perm.tail(nv);
        arma::mat Xcal = X.rows(cal), Xtest = X.rows(test);
        const arma::mat ycal = Y.rows(cal);
        pretreatPair(Xcal, Xtest, centerMethod, scaleMethod);
        NIPALS(Xcal, ycal, static_cast<int>(A), Bd, Wstar, T, P, Q, U, W, R2X, R2Y);
        pool.rows(r * nv, r * nv + nv - 1) =
            applyCoefficients(Xtest, discriminantCoefficients(Wstar, T, ycal, A, ldaWeighting));
        truth.subvec(r * nv, r * nv + nv - 1) = Y.col(0).eval().elem(test);
    }

    arma::mat err(A, 1);
    const float total = static_cast<float>(runs * nv);
    for (arma::uword j = 0; j < A; ++j)
        err(j) = static_cast<double>(static_cast<float>(arma::accu(arma::sign(pool.col(j)) != truth)) / total);
    const arma::uword best = err.index_min();

    result.CenterMethod = centerMethod;
    result.ScaleMethod = scaleMethod;
    result.N = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(N)));
    result.ratio = arma::mat(1, 1, arma::fill::value(ratio));
    result.errorMCCV = err;
    result.errorMCCV_min = arma::mat(1, 1, arma::fill::value(err(best)));
    result.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(static_cast<unsigned int>(best + 1)));
    return Success;
}

} // namespace PLS1
} // namespace VLT
