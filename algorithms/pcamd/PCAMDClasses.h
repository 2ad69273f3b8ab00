#pragma once
// Distances of score rows to the classes of a class model and the
// assignment rule, shared by the model and its application to new samples.
// Internal to the library.

#include "PCAMDModel.h"

#include <armadillo>

namespace VLT {
namespace PCAMD {
namespace detail {

// The parts of a class model agree: K > 0 labels, K x a centres, a x K
// inverse matrices of growing size (a = columns of mTrainScores).
bool consistent(const PCAMD_Scores_NoCV& cm);

// For j = 1..q (q = columns of S, at most the model's a): distances of the
// rows of S over their first j columns to every class go to columns
// (j - 1) K + k of dist, the label of the nearest class to column j - 1 of
// labels (equal distances: the smaller label). false when a row has no
// distance below +infinity (not-a-number scores).
bool classify(const arma::mat& S, const PCAMD_Scores_NoCV& cm, arma::mat& labels, arma::mat& dist);

// Share of the entries of column j of labels that differ from known, as a
// column of q rates.
arma::mat errorRates(const arma::mat& labels, const arma::Col<int>& known);

} // namespace detail
} // namespace PCAMD
} // namespace VLT
