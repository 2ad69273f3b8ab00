#pragma once
// Ranking with ties and the two-sample rank-sum test.

#include "VeltraneDLL_global.h"

namespace arma {
template<typename eT> class Col;
}

namespace VLT {
namespace Gfun {

enum rankSumMethod : int {
    rankSumAuto = 0,    // exact for small samples, else the normal approximation
    rankSumExact = 1,
    rankSumExact2 = 2,
    rankSumNormal = 3   // normal approximation with continuity and tie corrections
};

enum rankSumTail : int {
    rankSumBoth = 0,    // the locations differ
    rankSumLeft = 1,    // the first sample tends to be smaller
    rankSumRight = 2    // the first sample tends to be larger
};

// Ranks x from 1 (tied values share their mean rank) into r, in the order of x.
// adj receives sum (t-1)t(t+1)/2 over tie groups of size t, or with tieFlag the
// three sums t(t-1)/2, t(t-1)(t-2), t(t-1)(2t+5). twoEnded ranks from both ends.
// unused must be empty or at least as long as x; it does not affect the result.
// Throws std::logic_error for a single value, for NaN, or for a short unused.
VELTRANEDLL_EXPORT void tiedrank(arma::Col<double> x, arma::Col<double>& r, arma::Col<double>& adj, bool tieFlag,
                                 bool twoEnded, arma::Col<double> unused);

// Wilcoxon rank-sum test of equal location. p = -1 and h = false for an empty
// sample or alpha < 0 or alpha == 1; otherwise h = (alpha >= p).
VELTRANEDLL_EXPORT void rankSum(arma::Col<double> x, arma::Col<double> y, double& p, bool& h, double alpha,
                                rankSumMethod method, rankSumTail tail);

} // namespace Gfun
} // namespace VLT
