#pragma once
// Internal: the frame shared by every uninformative-variable elimination
// (UVE over cross-validation folds, MC-UVE over random calibration subsets),
// whatever model gives the coefficients: the weighted data with the noise
// block appended, the pretreated training rows of one sub-model, the
// statistics over the sub-models and the selections drawn from them.

#include "core/Progress.h"
#include "core/SeedSource.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <vector>

namespace VLT {
namespace detail {
namespace uve {

// Amplitude of the appended noise variables.
const double kNoiseAmplitude = 1e-10;

// Weighted X with pZ noise columns appended, and the weighted y.
struct Working
{
    arma::mat X;        // n x (p + pZ)
    arma::mat y;        // n x 1
    arma::uword p = 0;  // real variables
};

// True when X has rows and at least two columns, Y is one column of as many
// rows and the weight rows have p and 1 entries.
bool inputsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights);

// Weights X and Y and appends pZ columns of standard-normal noise times
// kNoiseAmplitude drawn from rng.
Working makeWorking(const arma::mat& X, const arma::mat& Y, int pZ, const arma::rowvec& xWeights, double yWeight,
                    RandomEngine& rng);

// The draw std::uniform_real_distribution<double>(0, 1) makes from a 64-bit
// generator: the word scaled by 2^-64, held below 1. Its library form works
// out log2 of the generator's range in long double on every draw, which
// weighs more than the generator itself when subsets are drawn by the
// hundred thousand.
inline double unitFromWord(unsigned long long word)
{
    const double x = static_cast<double>(word) * 0x1p-64;
    return x < 1.0 ? x : 0x1.fffffffffffffp-1;
}

template <class Engine>
double unitUniform(Engine& rng)
{
    static_assert(Engine::min() == 0 && Engine::max() == ~0ULL, "a 64-bit generator");
    return unitFromWord(rng());
}

// The first `size` entries of a random permutation of 0..n-1 (the stable
// ascending order of n uniform draws), in permutation order.
VELTRANEDLL_EXPORT arma::uvec drawSubset(arma::uword n, arma::uword size, RandomEngine& rng);

// `count` subsets drawn one after the other from rng. check (may be empty)
// is called before each; once it says stop, the subsets drawn so far.
VELTRANEDLL_EXPORT std::vector<arma::uvec> drawSubsets(arma::uword count, arma::uword n, arma::uword size,
                                                       RandomEngine& rng, const CheckPoint& check = CheckPoint());

// Training rows of one sub-model: X centred and scaled column-wise on these
// rows, the noise columns put back raw, y mean-centred. Throws when there is
// no noise column.
void trainingRows(const Working& w, const arma::uvec& rows, CDataPretreat::CenterMethod center,
                  CDataPretreat::ScaleMethod scale, arma::mat& Xt, arma::mat& yt);

// Mean, sample standard deviation (divisor slices - 1) and mean / (sd + eps)
// over the slices of the coefficient store, one row per model size.
VELTRANEDLL_EXPORT void reliability(const arma::cube& store, arma::mat& mean, arma::mat& sd, arma::mat& t);

// For every row of t: the real variables (index < p) whose |t| exceeds cutoff,
// ascending.
arma::field<arma::Col<unsigned int>> retained(const arma::mat& t, arma::uword p, double cutoff);

// All column indices ordered by decreasing |t|, ties in ascending index order.
arma::Mat<unsigned int> sortedByRating(const arma::rowvec& t);

// Row `row` of every slice, one column per slice.
arma::mat sliceRows(const arma::cube& store, arma::uword row);

} // namespace uve
} // namespace detail
} // namespace VLT
