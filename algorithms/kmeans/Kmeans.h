#pragma once
// K-means clustering of the samples (rows) of a matrix, and assignment of new
// samples to the clusters found.

#include "core/Distances.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace Kmeans {

// n calibration samples, m variables, k clusters.
struct Kmeans_Model
{
    CDataPretreat::CenterMethod CenteringMethods = CDataPretreat::Center_None;
    CDataPretreat::ScaleMethod scaleMethod = CDataPretreat::Scale_None;
    arma::Mat<double> xCent;     // 1 x m  subtracted from new samples
    arma::Mat<double> xScale;    // 1 x m
    arma::Mat<double> xWeights;  // 1 x m
    arma::Mat<double> X;         // n x m  as passed in
    Gfun::Distance_Type disType = Gfun::Euclidean;
    int disTypeParm = 0;
    int kClass = 0;
    int maxIter = 0;
    double overclustering = 0.0;
    bool initialCentroidGuess = false;
    arma::Mat<double> init_centroids;
    bool allow_empty_clusters = false;
    bool refined_start = false;
    int samplings = 0;
    double percentage = 0.0;
    arma::field<arma::Col<unsigned int>> IDX;  // k lists of member rows
    arma::Mat<double> assignmentsInit;         // as passed in
    arma::Mat<double> assignments;             // n x 1  labels 0..k-1
    arma::Mat<double> kCenter;                 // k x m  centroids of the pretreated data
    arma::Col<double> sumd;                    // k  sum of the members' distances to their centroid
    arma::Mat<double> distanceToEachClass;     // n x k  every sample to every centroid
};

// New samples against a model.
struct Kmeans_Prediction
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_None;
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_None;
    Gfun::Distance_Type disType = Gfun::Euclidean;
    int disTypeParm = 0;
    int kClass = 0;
    arma::Col<double> assignments;         // label of each new sample
    arma::Mat<double> distanceToEachClass; // new samples x distinct model labels: mean distance to the label's samples
};

// X: n x m, weights: one per variable. The rows are weighted, centred and
// scaled per variable and clustered (see MlpackKmeans::applay for the
// options). xCent is the centring's vector for the mean, otherwise the column
// means of the pretreated data. 0 with model filled; -2 for m < 1, n < 2 or
// weights of another length; otherwise the clustering's result, model untouched.
VELTRANEDLL_EXPORT Result applay(const arma::Mat<double>& X, const arma::Row<double>& weights, int kClass,
                                 int maxIter, double overclustering, bool initialCentroidGuess,
                                 const arma::Mat<double>& init_centroids, bool allow_empty_clusters,
                                 bool refined_start, int samplings, double percentage,
                                 arma::Col<unsigned int> assignmentsInit, Kmeans_Model& model,
                                 Gfun::Distance_Type disType, int disTypeParm, CDataPretreat::CenterMethod center,
                                 CDataPretreat::ScaleMethod scale);
// The same under a run's control: a pause or stop is taken within every
// pass over the samples (-3 when stopped, model untouched), and a large
// run's progress line is kept alive through callback.
VELTRANEDLL_EXPORT Result applay(const arma::Mat<double>& X, const arma::Row<double>& weights, int kClass,
                                 int maxIter, double overclustering, bool initialCentroidGuess,
                                 const arma::Mat<double>& init_centroids, bool allow_empty_clusters,
                                 bool refined_start, int samplings, double percentage,
                                 arma::Col<unsigned int> assignmentsInit, Kmeans_Model& model,
                                 Gfun::Distance_Type disType, int disTypeParm, CDataPretreat::CenterMethod center,
                                 CDataPretreat::ScaleMethod scale, const VLT_VeltraneDLL_Control_Data& control,
                                 ProgressCallback callback, void* user);

// Clusters an already pretreated X. Under the Mahalanobis type the data are
// the column-centred X, so the centroids are too. -1 for a type outside 0..15.
VELTRANEDLL_EXPORT Result applay(const arma::Mat<double>& X, int kClass, int maxIter, double overclustering,
                                 bool initialCentroidGuess, const arma::Mat<double>& init_centroids,
                                 bool allow_empty_clusters, bool refined_start, int samplings, double percentage,
                                 arma::field<arma::Col<unsigned int>>& clusters, arma::Col<unsigned int>& assignments,
                                 arma::Mat<double>& centroids, arma::Col<double>& sumd, arma::Mat<double>& distances,
                                 Gfun::Distance_Type disType, int disTypeParm,
                                 const VLT_VeltraneDLL_Control_Data* control = nullptr);

// Assigns each new sample to the model label whose calibration samples are
// nearest on average (ties to the smaller label), measured in the model's
// pretreated space. 0; -2 when Xnew is empty or its columns differ from the
// model's variables; the distance computation's error (-2 for an unknown
// type, -1 for a singular Mahalanobis scatter). prediction changes only on 0.
VELTRANEDLL_EXPORT Result kmeans4new(const arma::Mat<double>& Xnew, const Kmeans_Model& model,
                                     Kmeans_Prediction& prediction);

} // namespace Kmeans
} // namespace VLT
