#pragma once
// Filter scores that rate every variable of a classified data set by how well
// it separates the classes: the one-way analysis-of-variance F ratio and two
// ratios of the within-class spread to the overall spread.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

#include <map>

namespace VLT {
namespace Gfun {

// Clears classes, then maps every distinct label (ascending) to the indices
// of the samples carrying it (ascending).
VELTRANEDLL_EXPORT void ClassGather(const arma::Col<int>& labels, std::map<int, arma::Col<unsigned int>>& classes);

} // namespace Gfun

namespace CVariableSelection {

// All three: X is N x p, labels one per sample. scores receives one value per
// variable; with a single class every score is 1. The quotients are kept as
// they come, so a zero denominator gives an infinite or NaN score.
// 0; -2 with scores emptied for N = 0, p < 2 or labels of another length.

// Between-class mean square over within-class mean square.
VELTRANEDLL_EXPORT Result FisherCoefficient(const arma::mat& X, const arma::Col<int>& labels, arma::rowvec& scores);

// Mean of the class standard deviations over the overall standard deviation.
VELTRANEDLL_EXPORT Result Unweighted_w(const arma::mat& X, const arma::Col<int>& labels, arma::rowvec& scores);

// Class standard deviations weighted by the class shares n_i / N (formed in
// single precision), over the overall standard deviation.
VELTRANEDLL_EXPORT Result Weighted_w(const arma::mat& X, const arma::Col<int>& labels, arma::rowvec& scores);

} // namespace CVariableSelection
} // namespace VLT
