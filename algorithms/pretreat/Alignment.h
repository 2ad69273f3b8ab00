#pragma once
// Alignment of spectra along the variable axis: correlation optimised warping
// against a reference, and piecewise linear stretching between landmarks.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace CDataPretreat {

// Correlation optimised warping of x onto the grid of `reference` (out gets
// reference.n_elem points). The spectrum is cut into segments whose end points
// may move by up to `slack` points; each segment is stretched linearly onto its
// reference segment and the end points that maximise the summed segment
// correlations are chosen by dynamic programming.
// options (at least four entries): [1] power applied to each correlation;
// [2] 1 = segment count from the reference with lengths per signal, otherwise
// segments of `segment` points in both; [3] band: when non-zero every boundary
// stays within this many points of its position scaled from the reference.
// -2 for sizes, segment, slack or band that do not fit (out is then zeros, or
// untouched when a length is below 2).
VELTRANEDLL_EXPORT Result Aligns_COW(const arma::Row<double>& reference, const arma::Row<double>& x,
                                     arma::Row<double>& out, int segment, int slack,
                                     arma::Col<unsigned int> options);

// Every row of X aligned as above; rows that fail stay zero. -1 for a matrix
// without rows, -2 when the reference length differs from the column count.
VELTRANEDLL_EXPORT Result Aligns_COW(const arma::Row<double>& reference, const arma::Mat<double>& X,
                                     arma::Mat<double>& out, int segment, int slack,
                                     arma::Col<unsigned int> options);

// Stretches x piecewise linearly so that x at sourcePositions[i] lands at
// targetPositions[i]; both lists get 0 and n - 1 added when missing and must
// be increasing and of equal length. -1 otherwise.
VELTRANEDLL_EXPORT Result Aligns_LocalLS(const arma::Row<double>& x, arma::Row<double>& out,
                                         arma::Col<unsigned int> targetPositions,
                                         arma::Col<unsigned int> sourcePositions);

} // namespace CDataPretreat
} // namespace VLT
