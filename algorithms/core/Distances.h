#pragma once
// Distances between observations: all pairs of one matrix, or every
// observation of a second matrix to every observation of a first.

#include "VeltraneDLL_global.h"
#include "core/Result.h"

struct VLT_VeltraneDLL_Control_Data;

namespace arma {
template<typename eT> class Mat;
template<typename eT> class Col;
}

namespace VLT {
namespace Gfun {

enum Distance_Type : int {
    Euclidean = 0,
    SquaredEuclidean = 1,
    StandardizedEuclidean = 2,   // scaled by the spread (divisor n) of the first matrix
    Mahalanobis = 3,             // per class of the first matrix, inverse scatter matrix
    CityBlock = 4,
    Minkowski = 5,
    Chebychev = 6,
    Cosine = 7,
    AbsoluteCosine = 8,
    Correlation = 9,
    AbsoluteCorrelation = 10,
    Hamming = 11,
    Jaccard = 12,
    SpearmanRankCorrelation = 13,
    Kendall_tau = 14,
    BrayCurtis = 15
};

// Whether type names one of the distances above.
VELTRANEDLL_EXPORT bool knownDistanceType(Distance_Type type);

// D (rows of Y by observations of X): D(l, m) = d(x_m, y_l). labels holds one
// class per observation of X (read by Mahalanobis only); p is the Minkowski
// exponent; layout 1 means observations are rows, otherwise columns.
// Returns 0, or -2 with D empty when the inputs do not fit, or -2 with D zeros
// for an unknown type. Errors of the matrix library (a singular class scatter
// matrix, NaN under the Spearman type) leave as exceptions.
VELTRANEDLL_EXPORT Result pdist2(const arma::Mat<double>& X, const arma::Col<int>& labels, const arma::Mat<double>& Y,
                                 arma::Mat<double>& D, Distance_Type type, int p, int layout);

// pdist2 for a long run: the rows of D are shared among the library's threads
// (each element as pdist2 gives it), and a pause or stop of control is taken
// before every row. -3 with D empty when stopped.
VELTRANEDLL_EXPORT Result pdist2(const arma::Mat<double>& X, const arma::Col<int>& labels, const arma::Mat<double>& Y,
                                 arma::Mat<double>& D, Distance_Type type, int p, int layout,
                                 const VLT_VeltraneDLL_Control_Data& control);

// Symmetric n x n distances between the observations of X, zero diagonal.
// Under Mahalanobis only pairs within one class are filled.
VELTRANEDLL_EXPORT Result pdist(const arma::Mat<double>& X, const arma::Col<int>& labels, arma::Mat<double>& D,
                                Distance_Type type, int p, int layout);

} // namespace Gfun
} // namespace VLT
