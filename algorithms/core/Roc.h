#pragma once
// Classification rates and the receiver operating characteristic of a
// two-class score against reference class codes.

#include "VeltraneDLL_global.h"

namespace arma {
template<typename eT> class Mat;
template<typename eT> class Col;
}

namespace VLT {
namespace Gfun {

// Counts calls against references by sign (1 positive, anything else negative)
// and returns sensitivity, specificity and accuracy as single-precision quotients
// (NaN for an empty class). Throws std::logic_error when there are fewer
// predictions than references.
VELTRANEDLL_EXPORT void sesp(arma::Mat<double> predicted, arma::Mat<double> reference, double& sensitivity,
                             double& specificity, double& accuracy);

// Sweeps up to 128 thresholds across the scores (positive class: the code above
// the midpoint of the reference codes) and fills roc with one row per threshold
// (specificity, sensitivity). The rates returned are those at the midpoint.
VELTRANEDLL_EXPORT void roccurve(arma::Mat<double> predicted, arma::Mat<double> reference, arma::Mat<double>& roc,
                                 double& sensitivity, double& specificity, double& accuracy, double& auc);

// Trapezoid integral of y over x; 0 when the lengths differ. Throws
// std::logic_error for fewer than two points.
VELTRANEDLL_EXPORT double trapz(const arma::Col<double>& x, const arma::Col<double>& y);

} // namespace Gfun
} // namespace VLT
