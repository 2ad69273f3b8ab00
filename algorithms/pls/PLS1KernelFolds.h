#pragma once
// Single-response PLS of many calibration subsets at once in covariance
// (kernel) form: every component of every subset costs one product of its
// pretreated covariance with a vector, and the products of all subsets share
// one pass over the working copy. Each subset's model is the one NIPALS
// finds on its pretreated samples, up to rounding.

#include "FoldCrossProducts.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

#include <atomic>
#include <vector>

namespace VLT {
namespace PLS1 {
namespace detail {

// One subset's model; columns as the NIPALS kernel gives them.
struct KernelModel
{
    arma::rowvec xCent, xScale;   // 1 x p  of the weighted X, as the pretreatment gives them
    double yCent = 0.0;           // mean of the weighted responses
    double nTrain = 0.0;          // calibration samples
    arma::mat W, Wstar, P;        // p x A
    arma::vec q;                  // A  y loadings
    arma::vec scoreSquares;       // A  t't of the calibration scores
    arma::vec scoreSums;          // A  1't
    double ySquares = 0.0;        // sum of squares of the centred responses
    // Sample variance of the calibration scores of each component.
    arma::vec scoreVariance() const
    {
        return (scoreSquares - arma::square(scoreSums) / nTrain) / (nTrain - 1.0);
    }
};

// Fits A components of every subset of the cross-products for the weighted
// responses y (n x 1). -3 when stop is raised between components. Throws
// std::runtime_error where NIPALS would (constant response, vanishing score
// or y loading).
VELTRANEDLL_EXPORT Result kernelPLS1(const VLT::detail::FoldCrossProducts& folds, const arma::vec& y, arma::uword A,
                                     const std::atomic<bool>& stop, std::vector<KernelModel>& models);

} // namespace detail
} // namespace PLS1
} // namespace VLT
