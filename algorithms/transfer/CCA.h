#pragma once
// Calibration transfer by canonical correlation: one matrix that maps a slave
// spectrum (q variables) into the master space (p variables), built from the
// same samples measured on both instruments.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace CCA {

struct CCAData
{
    arma::Mat<double> pFM;  // q x p transfer matrix
    arma::Mat<double> pXM;  // n x p master calibration data
    arma::Mat<double> pYM;  // n x q slave calibration data
};

// Fills out from master (n x p) and slave (n x q). Only the canonical pairs
// the samples determine enter the matrix: at most n - 1, each with an
// eigenvalue above rounding; with more samples than p + q variables and
// distinct eigenvalues that is all p of them. The blocks are regularised
// with 1e-8, or with their rounding where that is larger (data of a large
// scale). BadInput when the sample counts differ or a matrix is empty; out
// is left as it was then. Errors of the matrix library (a failed
// decomposition, as of non-finite data) propagate.
VELTRANEDLL_EXPORT Result build(const arma::Mat<double>& master, const arma::Mat<double>& slave, CCAData& out);

// Slave data (n' x q) in the master space (n' x p); a column count other than
// q raises the library's size error.
VELTRANEDLL_EXPORT arma::Mat<double> map(const CCAData& transfer, const arma::Mat<double>& slave);

// Orders values ascending by quicksort, moving column i of vectors with value i.
// Entries equal to the pivot may change sides, which fixes the order of equal
// eigenvalues.
VELTRANEDLL_EXPORT void sortAscending(arma::Col<double>& values, arma::Mat<double>& vectors);

} // namespace CCA
} // namespace VLT
