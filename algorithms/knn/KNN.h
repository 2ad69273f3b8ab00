#pragma once
// K-nearest-neighbour classification: neighbour search with a vote for every
// neighbour count 1..K, a cross-validated model, and its use on new samples.

#include "KNNTypes.h"
#include "core/CVIndex.h"
#include "core/Distances.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace KNN {

// n training samples, m variables, G = min(n - 1, maxK) neighbour counts.
struct KNN_Model
{
    arma::Mat<double> mTraining;          // n x m  as passed in
    arma::Col<int> vTrainingClass;        // n
    arma::Row<double> xWeights;           // 1 x m
    arma::Mat<double> xCent;              // 1 x m  subtracted from new samples
    arma::Mat<double> xScale;             // 1 x m
    CV_Type cvType = CV_LeaveOneOut;      // recorded only
    int kFold = 0;                        // recorded only
    int startSample = 0;                  // recorded only
    arma::Col<unsigned int> cvIndex;      // n  fold of every sample
    int maxK = 0;                         // G
    KNN_DistanceWeight distanceWeight = DistanceWeight_None;
    KNN_SampleWeight sampleWeight = SampleWeight_None;
    Gfun::Distance_Type disType = Gfun::Euclidean;
    int disTypeParm = 0;
    CDataPretreat::CenterMethod CenteringMethods = CDataPretreat::Center_None;
    CDataPretreat::ScaleMethod scaleMethod = CDataPretreat::Scale_None;
    arma::Mat<double> distancesOrg;       // n x n  row i: sample i to every training sample
    arma::Mat<double> neighbors;          // n x G  one-based rows of the nearest other samples
    arma::Mat<double> distances;          // n x G  their distances, increasing
    arma::Mat<double> classValidation;    // n x G  cross-validated class with k = 1..G neighbours
    arma::Mat<double> classPredicted;     // n x G  leave-one-out class with k = 1..G neighbours
    arma::Mat<double> error;              // G x 1  percent of classPredicted wrong
    arma::Mat<double> errorValidation;    // G x 1  percent of classValidation wrong
    arma::Mat<double> errorValidation_min; // 1 x 1
    arma::Mat<int> optK;                  // 1 x 1  smallest k with the smallest errorValidation
};

// New samples (nnew) against a model with K neighbour counts.
struct KNN_Prediction
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_None;
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_None;
    int K = 0;
    arma::Mat<double> classPrediction;  // nnew x K
    arma::Mat<double> neighbors;        // nnew x K  zero-based training rows
    arma::Mat<double> distances;        // nnew x K
    arma::Mat<double> distancesAll;     // nnew x n
};

struct KNN_Validation
{
    CDataPretreat::CenterMethod CenterMethod = CDataPretreat::Center_None;
    CDataPretreat::ScaleMethod ScaleMethod = CDataPretreat::Scale_None;
    int K = 0;
    arma::Mat<double> classReal;        // nnew x 1
    arma::Mat<double> classPrediction;  // nnew x K
    arma::Mat<double> error;            // K x 1  percent wrong with k neighbours
    arma::Mat<double> neighbors;        // nnew x K  zero-based training rows
    arma::Mat<double> distances;        // nnew x K
    arma::Mat<double> distancesAll;     // nnew x n
};

// Classifies every test sample with its k = 1..K nearest training samples.
// Every training sample tied with the k-th distance votes too. A neighbour
// votes with weight 1, or 1/distance under DistanceWeight_Reciprocal (only
// neighbours at distance 0 vote when there are any), divided by its class's
// training count under SampleWeight_Reciprocal. The highest score wins; on a
// tie the class with the smaller mean neighbour distance, then the smaller label.
// D: nte x ntr distances; neighbours, distances: nte x K, zero-based rows,
// nearest first; predicted: nte x K, column k-1 for k neighbours.
// 0; -2 (neighbours and distances emptied) when sizes or K do not fit;
// -1 when the distances cannot be formed (unknown type, singular Mahalanobis
// scatter of a class, a distance that is not a number).
VELTRANEDLL_EXPORT Result knnSearch(const arma::Mat<double>& Xtrain, const arma::Col<int>& classes,
                                    const arma::Mat<double>& Xtest, KNN_DistanceWeight distanceWeight,
                                    KNN_SampleWeight sampleWeight, arma::Mat<double>& D, int K,
                                    arma::Mat<unsigned int>& neighbours, arma::Mat<double>& distances,
                                    arma::Mat<int>& predicted, Gfun::Distance_Type disType, int disTypeParm);

// Builds a model: pretreats X (weights, centring, scaling per variable),
// measures every sample against all samples once, with the standardised and
// Mahalanobis spreads of all samples and their classes, cross-validates the
// vote over the folds of cvIndex for k = 1..G, and adds the leave-one-out
// predictions and nearest neighbours. cvType, cvYOrder, kFold and startSample
// are recorded only. 0; -2 for n < 1, m < 2, weights, classes or cvIndex of
// another length, maxK < 1, fewer than 2 folds, a fold leaving maxK or fewer
// training samples, or an unknown distance type (this one also reported as a
// message through the callback); -3 when stopped; -4 memory ran out, -1 another
// error (a distance that is not a number, a singular scatter). The record
// holds only empty matrices after any failure.
VELTRANEDLL_EXPORT Result knn(const arma::Mat<double>& X, const arma::Col<int>& classes,
                              const arma::Row<double>& weights, KNN_Model& model, int maxK,
                              KNN_DistanceWeight distanceWeight, KNN_SampleWeight sampleWeight,
                              Gfun::Distance_Type disType, int disTypeParm, CV_Type cvType, CV_Y_Order cvYOrder,
                              int kFold, int startSample, const arma::Col<unsigned int>& cvIndex,
                              CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                              const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user);

// Classifies new samples with the model's training samples in its pretreated
// space. 0; -2 when Xnew's columns differ from the model's variables; -1 when
// the search fails (K outside 1..n among others). The record changes only on 0.
VELTRANEDLL_EXPORT Result knn4new(const arma::Mat<double>& Xnew, const KNN_Model& model, int K,
                                  KNN_Prediction& prediction);

// As above, with the known classes of the new samples and the error rate for
// every k; -2 also when classReal does not hold one class per new sample.
VELTRANEDLL_EXPORT Result knn4new(const arma::Mat<double>& Xnew, const arma::Col<int>& classReal,
                                  const KNN_Model& model, int K, KNN_Validation& validation);

} // namespace KNN
} // namespace VLT
