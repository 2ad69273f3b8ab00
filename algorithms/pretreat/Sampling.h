#pragma once
// Sample selection and curve resolution entry points of the pretreatment library.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace CDataPretreat {

// Ranks every sample (row) of X by the Kennard-Stone algorithm on squared
// Euclidean distances: order[0] and order[1] are the two most distant samples,
// each later entry the remaining sample farthest from those chosen before it.
// -2 when X has no rows or fewer than 2 columns (order is then empty).
VELTRANEDLL_EXPORT Result Sampling_KS(const arma::Mat<double>& X, arma::Col<unsigned int>& order);

// Multivariate curve resolution is not available: -1 for every usable X (the
// outputs are left as they were), -2 and empty outputs when X has no rows or
// fewer than 2 columns.
VELTRANEDLL_EXPORT Result MCR(const arma::Mat<double>& X, arma::Mat<double>& concentrations,
                              arma::Mat<double>& spectra, int, bool, bool);

} // namespace CDataPretreat
} // namespace VLT
