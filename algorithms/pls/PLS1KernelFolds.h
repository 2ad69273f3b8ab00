#pragma once
// Single-response PLS of many calibration subsets at once in covariance
// (kernel) form: every component of every subset costs one product of its
// pretreated covariance with a vector, and the products of all subsets share
// one pass over the working copy. Each subset's model is the one NIPALS
// finds on its pretreated samples, up to rounding.

#include "FoldCrossProducts.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

#include <atomic>
#include <functional>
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
    // Wide data, subsets left in sample space: W* and P are X_k' times these
    // (n_k x A); W is not kept. variableSpace() turns them into Wstar and P.
    arma::mat sampleWstar, sampleP;
    // Sample variance of the calibration scores of each component.
    arma::vec scoreVariance() const
    {
        return (scoreSquares - arma::square(scoreSums) / nTrain) / (nTrain - 1.0);
    }
};

// Fits A components of every subset of the cross-products for the weighted
// responses y (n x 1). -3 when stop is raised between components. Throws
// std::runtime_error where NIPALS would (constant response, vanishing score
// or y loading). With lazyFolds, wide data leave every subset but the last in
// sample space (see KernelModel), so that a caller projecting one fold at a
// time never holds the p x A matrices of all folds at once.
VELTRANEDLL_EXPORT Result kernelPLS1(const VLT::detail::FoldCrossProducts& folds, const arma::vec& y, arma::uword A,
                                     const std::atomic<bool>& stop, std::vector<KernelModel>& models,
                                     bool lazyFolds = false);
// The same, holding at every component while the pause flag is set.
VELTRANEDLL_EXPORT Result kernelPLS1(const VLT::detail::FoldCrossProducts& folds, const arma::vec& y, arma::uword A,
                                     const VLT_VeltraneDLL_Control_Data& control, std::vector<KernelModel>& models,
                                     bool lazyFolds = false);

// One component a of one subset in covariance form, in two halves around the
// product u = C r of the subset's pretreated covariance with r: the weight w
// (into W, when W has columns) and the weight projection r (into Wstar, and
// returned) from the deflated X'y s; then, given u, t't and the y loading,
// the loading, the score sums and the deflation of s. Throws where NIPALS
// would (vanishing score or y loading).
VELTRANEDLL_EXPORT arma::vec componentProjection(const arma::vec& s, arma::uword a, KernelModel& m);
VELTRANEDLL_EXPORT void finishComponent(arma::uword a, const arma::vec& u, double tt, double q, double scoreSum,
                                        arma::vec& s, KernelModel& m);
// v, or the exception NIPALS throws when it is zero (what: "u'u", "t't", ...).
VELTRANEDLL_EXPORT double nonZeroOrThrow(double v, const char* what);

// Wstar and P of subset k from its sample-space coefficients, when it has
// them; nothing otherwise.
VELTRANEDLL_EXPORT void variableSpace(const VLT::detail::FoldCrossProducts& folds, arma::uword k, KernelModel& m);

} // namespace detail
} // namespace PLS1
} // namespace VLT
