#pragma once
// Weighted random draw of indices.

#include "core/SeedSource.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

#include <vector>

namespace VLT {
namespace CVariableSelection {

// Draws k indices from 0..m-1 (m = number of weights) with probability
// proportional to the non-negative weights, with or without replacement,
// from a generator freshly seeded by the library's seed source. A uniform
// draw beyond the last cumulative edge (rounding) takes the last index of
// positive weight. All-zero weights give an empty result; without
// replacement the draw stops once every positive weight is used. n is not
// used.
VELTRANEDLL_EXPORT arma::Col<unsigned int> randsample(int n, int k, bool replace, const arma::vec& weights);

namespace detail {
// The same draw from the caller's generator.
VELTRANEDLL_EXPORT arma::Col<unsigned int> randsample(VLT::detail::RandomEngine& rng, int k, bool replace,
                                                     arma::vec weights);

// The draw without replacement from the uniforms u in [0, 1) given, one per
// index: the bin of u[t] among the weights left after t draws.
VELTRANEDLL_EXPORT arma::Col<unsigned int> drawWithoutReplacement(arma::vec weights, const std::vector<double>& u);
} // namespace detail

} // namespace CVariableSelection
} // namespace VLT
