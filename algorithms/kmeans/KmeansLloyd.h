#pragma once
// Lloyd's k-means on the rows of a matrix with any distance type of
// Gfun::pdist2 and mean centroids. Runs are repeatable: every random choice
// comes from a generator with a fixed seed.

#include "core/Distances.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace MlpackKmeans {

// data: n samples x m variables; k = kClass clusters, 1 <= k <= n.
// Start, first that applies:
//  - initialCentroidGuess: init_centroids, one row per cluster (k x m);
//  - assignments holding n labels below k, each label used: the mean of each group;
//  - refined_start: samplings (at least 1) random subsets, each of the fraction
//    percentage (0..1] of the samples (at least k), are clustered; the centroids
//    of the subset with the smallest total distance of all samples to their
//    nearest centroid start the run;
//  - otherwise k-means++ seeding, on over-clustered data when overclustering > 1:
//    round(overclustering * k) clusters (at most n) are found and their two
//    closest centroids merged (mean weighted by members) until k are left.
// Iterations (assign every sample to its nearest centroid, ties to the lower
// label; move each centroid to the mean of its members) end when no label
// changes or after maxIter iterations; maxIter < 1 allows up to 1000.
// A cluster that ends an iteration empty keeps its centroid when
// allow_empty_clusters, else takes the sample farthest from its own centroid.
// Standardised and Mahalanobis distances take their spread from data; p is
// the Minkowski exponent.
// Outputs: clusters (k lists of member rows), assignments (labels 0..k-1),
// centroids (k x m, in the space of data), sumd (k: sum of the members'
// distances to their centroid), distances (n x k: every sample to every centroid).
// With control, a pause or stop is taken before every iteration, seed and
// merge and within every pass of distances (the same numbers as without).
// 0; -2 when k or the starting values do not fit; -1 for an unknown distance
// type, a singular Mahalanobis scatter matrix or a distance that cannot be
// formed; -3 stopped.
VELTRANEDLL_EXPORT Result applay(const arma::Mat<double>& data, int kClass, int maxIter, double overclustering,
                                 bool initialCentroidGuess, const arma::Mat<double>& init_centroids,
                                 bool allow_empty_clusters, bool refined_start, int samplings, double percentage,
                                 arma::field<arma::Col<unsigned int>>& clusters, arma::Col<unsigned int>& assignments,
                                 arma::Mat<double>& centroids, arma::Col<double>& sumd, arma::Mat<double>& distances,
                                 Gfun::Distance_Type type, int p,
                                 const VLT_VeltraneDLL_Control_Data* control = nullptr);

} // namespace MlpackKmeans
} // namespace VLT
