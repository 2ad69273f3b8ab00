#pragma once
// Orders of all samples (rows) of a data set in which a partition takes its
// calibration set first: Kennard-Stone on the distances of X, SPXY on joint
// X and y distances, and evenly spaced ranks of one response.
//
// Each returns 0 and fills order with every row index once, or a non-zero
// code with order left as it was.

#include "core/Distances.h"

#include <armadillo>

namespace SamplePartition {

// Starts with the two samples farthest apart (higher index first), then adds
// the sample farthest from its nearest chosen sample, one at a time. Ties go
// to the lower index; an undefined (NaN) distance never wins. When no two
// samples are apart, the order is 0, 1, 2, ...
// -2 for fewer than 2 rows or no column; otherwise the code of pdist.
// Errors of the matrix library inside pdist (a singular scatter matrix)
// leave as exceptions.
int kennardStone(arma::Col<unsigned int>& order, const arma::Mat<double>& X, const arma::Col<int>& labels,
                 VLT::Gfun::Distance_Type type, int P, int byRows);

// Kennard-Stone on Dx / max(Dx) + Dy / max(Dy), Dy the Euclidean distances of
// the one response column y; a term whose maximum is 0 is left out.
// -2 also when y is not one column of X's row count.
int spxy(arma::Col<unsigned int>& order, const arma::Mat<double>& X, const arma::Mat<double>& y,
         const arma::Col<int>& labels, VLT::Gfun::Distance_Type type, int P, int byRows);

// The samples sorted by y (stable); the calibrationCount samples at evenly
// spaced ranks (first and last included) come first, then the rest, both in
// response order. -2 for no sample, a count outside 0..n or a response that
// is not finite.
int yUniformOrder(arma::Col<unsigned int>& order, const arma::Col<double>& y, int calibrationCount);

} // namespace SamplePartition
