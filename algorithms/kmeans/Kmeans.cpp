/*
 * Clusters the rows of a matrix by k-means and labels new rows against the result. The entry
 * points taking weights form a chain: the short one adds a silent control, and the full one
 * pretreats the data, clusters them through the third overload and copies settings and results
 * into the model. That overload adapts the data for the Mahalanobis type and leaves the iterations
 * to MlpackKmeans. kmeans4new needs a filled model: it maps the stored calibration rows and the
 * new rows into one space and compares them there. Outputs are written last, so a refused or
 * stopped call leaves model and prediction as they were.
 */
#include "Kmeans.h"

#include "KmeansLloyd.h"
#include "core/ProgressPulse.h"
#include "core/ReleaseAside.h"
#include "core/VeltraneDllLanguage.h"
#include "pretreat/ColumnBlocks.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace VLT {
namespace Kmeans {

Result applay(const arma::Mat<double>& X, const arma::Row<double>& weights, int kClass, int maxIter,
              double overclustering, bool initialCentroidGuess, const arma::Mat<double>& init_centroids,
              bool allow_empty_clusters, bool refined_start, int samplings, double percentage,
              arma::Col<unsigned int> assignmentsInit, Kmeans_Model& model, Gfun::Distance_Type disType,
              int disTypeParm, CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale)
{
    // A default control together with a null callback and user, so this form runs without progress
    // reports.
    const VLT_VeltraneDLL_Control_Data quiet;
    return applay(X, weights, kClass, maxIter, overclustering, initialCentroidGuess, init_centroids,
                  allow_empty_clusters, refined_start, samplings, percentage, std::move(assignmentsInit), model,
                  disType, disTypeParm, center, scale, quiet, nullptr, nullptr);
}

Result applay(const arma::Mat<double>& X, const arma::Row<double>& weights, int kClass, int maxIter,
              double overclustering, bool initialCentroidGuess, const arma::Mat<double>& init_centroids,
              bool allow_empty_clusters, bool refined_start, int samplings, double percentage,
              arma::Col<unsigned int> assignmentsInit, Kmeans_Model& model, Gfun::Distance_Type disType,
              int disTypeParm, CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
              const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    const arma::uword n = X.n_rows, m = X.n_cols;
    // Checked before any work; the range of kClass is checked later by the clustering, which
    // refuses values below 1 or above n.
    if (m < 1 || n < 2 || weights.n_elem != m)
        return BadInput;
    // One step with no messages of its own; a large run's line is kept alive.
    detail::ProgressPulse pulse(VeltraneDllLanguage::Instance()->getString("K-means"), 1, control, callback, user,
                                detail::ProgressPulse::needed(n, m));

    // Weighted, centred and scaled by blocks of columns (each column's
    // statistics are its own), with a check point before each block; the
    // scale refuses too few samples (quartiles of fewer than four).
    arma::mat Xp, cent, scl;
    const detail::ReleaseOnExit releaseXp(Xp);
    const Result pretreated =
        CDataPretreat::pretreatColumns(X, weights, center, scale, Xp, cent, scl, [&] { return pulse.check(); });
    if (pretreated != Success)
        return pretreated;
    // Catches a stop that arrives during the last block, since pretreatment checks only before
    // each block.
    if (pulse.check())
        return Stopped;
    const arma::mat xCent = center == CDataPretreat::Center_Mean ? cent : arma::mat(arma::mean(Xp, 0));

    // The clustering overwrites assignmentsInit with the final labels, so the starting labels are
    // copied first for the model.
    const arma::Col<unsigned int> initial = assignmentsInit;
    arma::field<arma::Col<unsigned int>> clusters;
    arma::mat centroids, distances;
    arma::vec sumd;
    const Result r = applay(Xp, kClass, maxIter, overclustering, initialCentroidGuess, init_centroids,
                            allow_empty_clusters, refined_start, samplings, percentage, clusters, assignmentsInit,
                            centroids, sumd, distances, disType, disTypeParm, &control);
    if (r != Success)
        return r;

    // Reached only on success. X is stored untreated, which is why kmeans4new has to repeat the
    // pretreatment from the vectors kept here.
    model.CenteringMethods = center;
    model.scaleMethod = scale;
    model.xCent = xCent;
    model.xScale = scl;
    model.xWeights = weights;
    model.X = X;
    model.disType = disType;
    model.disTypeParm = disTypeParm;
    model.kClass = kClass;
    model.maxIter = maxIter;
    model.overclustering = overclustering;
    model.initialCentroidGuess = initialCentroidGuess;
    model.init_centroids = init_centroids;
    model.allow_empty_clusters = allow_empty_clusters;
    model.refined_start = refined_start;
    model.samplings = samplings;
    model.percentage = percentage;
    model.IDX = clusters;
    model.assignmentsInit = arma::conv_to<arma::mat>::from(initial);
    model.assignments = arma::conv_to<arma::mat>::from(assignmentsInit);
    model.kCenter = centroids;
    model.sumd = sumd;
    model.distanceToEachClass = distances;
    return Success;
}

// The assignments argument works both ways. With no initial centroids given, n labels that are all
// below kClass serve as the starting partition, and each class must then have a member; a vector
// of another length is ignored. On success it holds the final labels.
Result applay(const arma::Mat<double>& X, int kClass, int maxIter, double overclustering, bool initialCentroidGuess,
              const arma::Mat<double>& init_centroids, bool allow_empty_clusters, bool refined_start, int samplings,
              double percentage, arma::field<arma::Col<unsigned int>>& clusters,
              arma::Col<unsigned int>& assignments, arma::Mat<double>& centroids, arma::Col<double>& sumd,
              arma::Mat<double>& distances, Gfun::Distance_Type disType, int disTypeParm,
              const VLT_VeltraneDLL_Control_Data* control)
{
    if (disType < Gfun::Euclidean || disType > Gfun::BrayCurtis)
        return Failed;
    if (disType == Gfun::Mahalanobis) {
        arma::mat Xc = X;
        // Subtracting the column means moves all rows alike, so the differences between samples
        // stay the same.
        Xc.each_row() -= arma::mean(X, 0);
        return MlpackKmeans::applay(Xc, kClass, maxIter, overclustering, initialCentroidGuess, init_centroids,
                                    allow_empty_clusters, refined_start, samplings, percentage, clusters,
                                    assignments, centroids, sumd, distances, disType, disTypeParm, control);
    }
    return MlpackKmeans::applay(X, kClass, maxIter, overclustering, initialCentroidGuess, init_centroids,
                                allow_empty_clusters, refined_start, samplings, percentage, clusters, assignments,
                                centroids, sumd, distances, disType, disTypeParm, control);
}

Result kmeans4new(const arma::Mat<double>& Xnew, const Kmeans_Model& model, Kmeans_Prediction& prediction)
{
    // A model that was never filled has no weights, so it is refused here as well.
    if (Xnew.n_rows < 1 || Xnew.n_cols < 1 || Xnew.n_cols != model.xWeights.n_elem)
        return BadInput;

    // Weight first, then centre, then scale. With weight 2, centre 3 and scale 4, a value of 5
    // becomes (10 - 3) / 4 = 1.75.
    const auto toModelSpace = [&model](const arma::mat& A) {
        arma::mat Z = A;
        Z.each_row() %= arma::rowvec(arma::vectorise(model.xWeights).t());
        Z.each_row() -= arma::rowvec(arma::vectorise(model.xCent).t());
        Z.each_row() /= arma::rowvec(arma::vectorise(model.xScale).t());
        return Z;
    };
    const arma::mat Z = toModelSpace(Xnew);
    const arma::mat T = toModelSpace(model.X);

    arma::mat B;
    try {
        // B gets one row per new sample and one column per calibration sample; the averaging below
        // selects its columns by calibration label.
        const Result r = Gfun::pdist2(T, arma::Col<int>(T.n_rows, arma::fill::ones), Z, B, model.disType,
                                      model.disTypeParm, 1);
        if (r != Success)
            return r;
    } catch (const std::runtime_error&) {
        return Failed;  // singular scatter matrix of the Mahalanobis type
    }

    const arma::ivec labels = arma::conv_to<arma::ivec>::from(arma::vectorise(model.assignments));
    // Sorted and without repeats, so column j of toClass stands for distinct(j), not for label j.
    // If cluster 1 of three is empty, the labels are 0 and 2, and column 1 belongs to label 2.
    const arma::ivec distinct = arma::unique(labels);
    arma::mat toClass(Z.n_rows, distinct.n_elem);
    // Averages over the members instead of measuring to kCenter, so a calibration sample passed in
    // again may get another label than it has in the model. Distances 1 and 3 to label 0 and 2.5
    // to the single member of label 2 give 2 and 2.5, hence label 0.
    for (arma::uword j = 0; j < distinct.n_elem; ++j)
        toClass.col(j) = arma::mean(B.cols(arma::find(labels == distinct(j))), 1);

    arma::vec assigned(Z.n_rows);
    for (arma::uword i = 0; i < Z.n_rows; ++i) {
        // The strict comparison keeps the first, smaller label on ties. A row whose means are all
        // NaN or infinite stays at column 0.
        double best = std::numeric_limits<double>::infinity();
        arma::uword column = 0;
        for (arma::uword j = 0; j < distinct.n_elem; ++j)
            if (toClass(i, j) < best) {
                best = toClass(i, j);
                column = j;
            }
        // Without any labels in the model there is no column to read, and the result is 0.
        assigned(i) = distinct.is_empty() ? 0.0 : distinct(column);
    }

    prediction.CenterMethod = model.CenteringMethods;
    prediction.ScaleMethod = model.scaleMethod;
    prediction.disType = model.disType;
    prediction.disTypeParm = model.disTypeParm;
    prediction.kClass = model.kClass;
    prediction.assignments = assigned;
    prediction.distanceToEachClass = toClass;
    return Success;
}

} // namespace Kmeans
} // namespace VLT
