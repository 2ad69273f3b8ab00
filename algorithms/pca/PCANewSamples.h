#pragma once
// Measures new samples against a cross-validated PCA model: scores, T2,
// leverage and residual statistics with the model's first k components.

#include "PCAModel.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace PCA {

// X: m new samples x p variables, raw. They are weighted, centred and scaled
// with the model's vectors; scores cover all of the model's components, the
// other statistics components 1..k (residuals 0..k). No limits are formed.
// The record is reset first.
// 0; -2 for m < 1, p < 2, k outside 1..MaxPC, or p not matching the model's
// loadings, weights, centre or scale; -1 for a model the computation cannot
// use (a zero singular value, too few singular values); -4 memory ran out.
VELTRANEDLL_EXPORT Result pca4new(const arma::mat& X, int k, const PCA_Model& model, PCA_Projection& result);

} // namespace PCA
} // namespace VLT
