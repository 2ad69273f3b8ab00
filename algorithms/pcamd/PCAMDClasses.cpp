/*
 * Builds class models on score matrices and assigns score rows to their nearest class. pcamd finds
 * a centre per class and an inverse scatter matrix per class and column count, then runs classify
 * on its own training scores to get distances, labels and the error rate. pcamd4new runs the same
 * classify on other scores, after consistent has confirmed that the parts of the model fit
 * together. Both write their results only once classify has succeeded.
 */
#include "pcamd/PCAMDClasses.h"
#include "pcamd/PCAMD.h"

#include <limits>

namespace VLT {
namespace PCAMD {
namespace detail {

// classify indexes centres and inverses by the label count and the score width without checks of
// its own, so a model from outside has to pass here first.
bool consistent(const PCAMD_Scores_NoCV& cm)
{
    const arma::uword a = cm.mTrainScores.n_cols, K = cm.vClassLable.n_elem;
    if (a == 0 || K == 0 || cm.mCentOfEachClass.n_rows != K || cm.mCentOfEachClass.n_cols != a
        || cm.mMinvOfEachClass.n_rows != a || cm.mMinvOfEachClass.n_cols != K)
        return false;
    for (arma::uword j = 0; j < a; ++j)
        for (arma::uword k = 0; k < K; ++k)
            if (cm.mMinvOfEachClass(j, k).n_rows != j + 1 || cm.mMinvOfEachClass(j, k).n_cols != j + 1)
                return false;
    return true;
}

// Repeats the assignment for each leading set of columns. With K = 3, the distances over two
// columns (j = 1) fill columns 3 to 5 of dist. On false both outputs are only partly filled, so
// callers pass working matrices.
bool classify(const arma::mat& S, const PCAMD_Scores_NoCV& cm, arma::mat& labels, arma::mat& dist)
{
    const arma::uword m = S.n_rows, q = S.n_cols, K = cm.vClassLable.n_elem;
    labels.set_size(m, q);
    dist.set_size(m, q * K);
    for (arma::uword j = 0; j < q; ++j) {
        const arma::mat Sj = S.cols(0, j);
        for (arma::uword k = 0; k < K; ++k) {
            arma::mat D = Sj;
            D.each_row() -= cm.mCentOfEachClass(k, arma::span(0, j));
            // The row sums of (D M) % D are the diagonal of D M D', obtained without forming that
            // m x m matrix.
            dist.col(j * K + k) = arma::sum((D * cm.mMinvOfEachClass(j, k)) % D, 1);
        }
        for (arma::uword i = 0; i < m; ++i) {
            // The strict comparison rejects NaN and infinite distances, and on a tie keeps the
            // class met first. K serves as the mark for no class found.
            double best = std::numeric_limits<double>::infinity();
            arma::uword chosen = K;
            for (arma::uword k = 0; k < K; ++k)
                if (dist(i, j * K + k) < best) {
                    best = dist(i, j * K + k);
                    chosen = k;
                }
            if (chosen == K)
                return false;
            labels(i, j) = cm.vClassLable(chosen);
        }
    }
    return true;
}

// Labels are integers held as doubles, which represent every int exactly, so comparing with != is
// exact. Two wrong labels among ten rows give 0.2.
arma::mat errorRates(const arma::mat& labels, const arma::Col<int>& known)
{
    const arma::vec truth = arma::conv_to<arma::vec>::from(known);
    arma::mat rates(labels.n_cols, 1);
    for (arma::uword j = 0; j < labels.n_cols; ++j)
        rates(j) = static_cast<double>(arma::accu(labels.col(j) != truth)) / static_cast<double>(labels.n_rows);
    return rates;
}

} // namespace detail

// Since out is emptied before scores is read, scores must not refer to a member of out.
Result pcamd(const arma::Mat<double>& scores, const arma::Col<int>& classLabels, PCAMD_Scores_NoCV& out)
{
    out = PCAMD_Scores_NoCV();
    const arma::uword n = scores.n_rows, a = scores.n_cols;
    if (n == 0 || a == 0 || classLabels.n_elem != n)
        return Failed;

    PCAMD_Scores_NoCV r;
    const arma::Col<int> classes = arma::unique(classLabels);
    const arma::uword K = classes.n_elem;
    r.vClass.set_size(K, 1);
    r.mCentOfEachClass.set_size(K, a);
    r.mMinvOfEachClass.set_size(a, K);
    for (arma::uword k = 0; k < K; ++k) {
        const arma::uvec rows = arma::find(classLabels == classes(k));
        r.vClass(k) = arma::conv_to<arma::Col<unsigned int>>::from(rows);
        arma::mat C = scores.rows(rows);
        const arma::rowvec centre = arma::mean(C, 0);
        r.mCentOfEachClass.row(k) = centre;
        C.each_row() -= centre;
        // Every width needs its own inversion, because the leading block of an inverse is not the
        // inverse of the leading block.
        for (arma::uword j = 0; j < a; ++j) {
            // Sums of squares, not divided by the class size. Scores 1, 2, 3 have centre 2,
            // scatter 2 and inverse 0.5, so a sample at 4 lies at distance 2.
            const arma::mat scatter = C.cols(0, j).t() * C.cols(0, j);
            arma::mat inverse;
            if (j == 0)
                inverse = arma::mat(1, 1, arma::fill::value(1.0 / scatter(0, 0)));
            else if (!arma::inv(inverse, scatter))
                return Failed;
            r.mMinvOfEachClass(j, k) = std::move(inverse);
        }
    }
    // Must be set before classify, which takes the number of classes from it.
    r.vClassLable = arma::conv_to<arma::vec>::from(classes);

    arma::mat labels, dist;
    {
        // Distances over all a columns: the class model of a as its last step.
        arma::mat all;
        if (!detail::classify(scores, r, labels, all))
            return Failed;
        // Only the block for the full width is kept: a = 3 and K = 2 select columns 4 and 5.
        dist = all.cols((a - 1) * K, a * K - 1);
    }
    r.mDistanceToEveryClass = dist;
    r.vCalculatedClassLable = labels.col(a - 1);

    r.mStaticsOfEveryClass.zeros(K, 5);
    r.mDistanceInterClass.set_size(K, K);
    for (arma::uword j = 0; j < K; ++j) {
        const arma::uvec rows = arma::conv_to<arma::uvec>::from(r.vClass(j));
        const arma::vec own = dist(rows, arma::uvec{j});
        // Own distances of a class sum to the number of columns, apart from rounding, as the
        // scatter cancels its inverse. Ten samples on two columns therefore average 0.2.
        const double mean = arma::mean(own);
        r.mStaticsOfEveryClass(j, 0) = mean;
        r.mStaticsOfEveryClass(j, 1) = own.min();
        r.mStaticsOfEveryClass(j, 2) = own.max();
        r.mStaticsOfEveryClass(j, 3) = (own.n_elem > 1 ? arma::stddev(own) : 0.0) / mean;
        // Not symmetric in general: entry (j, k) measures the samples of j with the centre and
        // inverse of k.
        for (arma::uword k = 0; k < K; ++k)
            r.mDistanceInterClass(j, k) = arma::mean(arma::vec(dist(rows, arma::uvec{k})));
    }
    r.mTrainScores = scores;
    r.vTrainClassLable = arma::conv_to<arma::vec>::from(classLabels);
    r.errorRate = detail::errorRates(r.vCalculatedClassLable, classLabels)(0);
    out = std::move(r);
    return Success;
}

Result pcamd4new(const arma::Mat<double>& scores, const arma::Col<int>& classLabels,
                 const PCAMD_Scores_NoCV& classModel, PCAMD_Validation& out)
{
    const arma::uword m = scores.n_rows, q = scores.n_cols;
    if (m == 0 || q == 0 || classLabels.n_elem != m || q != classModel.mTrainScores.n_cols
        || !detail::consistent(classModel))
        return Failed;
    arma::mat labels, dist;
    if (!detail::classify(scores, classModel, labels, dist))
        return Failed;
    out.mNewScores = scores;
    out.vNewClassLable = arma::conv_to<arma::vec>::from(classLabels);
    // Needs labels before they are moved into the record.
    out.error = detail::errorRates(labels, classLabels);
    out.vCalculatedClassLable = std::move(labels);
    out.mDistanceToEveryClass = std::move(dist);
    return Success;
}

} // namespace PCAMD
} // namespace VLT
