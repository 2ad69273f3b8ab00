#pragma once
// Baseline removal and detrending of spectra. byRow non-zero: every row is one
// signal; 0: every column is one.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace CDataPretreat {

// Shifts every signal so that its smallest value becomes 0. -2 (empty out)
// for an empty X.
VELTRANEDLL_EXPORT Result BaseLine_offSet(const arma::Mat<double>& X, arma::Mat<double>& out, int byRow);

// Fits a polynomial of `degree` through x at the anchor positions and subtracts
// it: baseline receives the polynomial at 0 .. n-1, corrected = x - baseline.
// -2 (baseline zeros, corrected = x) unless 0 < degree < number of distinct
// anchors, fewer anchors than points and every anchor below n.
VELTRANEDLL_EXPORT Result BaseLine_polynomialFitting(const arma::Row<double>& x,
                                                     const arma::Col<unsigned int>& anchors,
                                                     arma::Row<double>& baseline,
                                                     arma::Row<double>& corrected, int degree);

// Baseline of every signal by adaptive iteratively reweighted penalised least
// squares. Returns the baseline (not the corrected data). lambda: smoothness
// penalty; order: order of the penalised differences; wep: fraction of points
// at each end held at weight p; noiseLevel: fraction of the signal's maximum
// below which a residual counts as under the baseline; maxIter: iteration limit.
// -2 (empty baseline) for bad sizes or parameters; -1 (empty baseline) when a
// signal's weights leave the penalised system singular.
VELTRANEDLL_EXPORT Result BaseLine_airPls(const arma::Mat<double>& X, arma::Mat<double>& baseline,
                                          double lambda, double wep, double p, int order,
                                          double noiseLevel, int maxIter, int byRow);

// Subtracts from every signal its least-squares polynomial of `degree` in the
// point number. -2 (empty out) unless n > 1 and 0 < degree < n, or when the
// polynomial cannot be resolved at this length.
VELTRANEDLL_EXPORT Result Detrending(const arma::Mat<double>& X, arma::Mat<double>& out, int degree,
                                     int byRow);

} // namespace CDataPretreat
} // namespace VLT
