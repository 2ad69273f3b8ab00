/*
 * Turns one score per variable into the list of picked indices. Forced lists are written into a
 * copy of the scores as extreme values, so one threshold test and one ranking serve forced and
 * free variables alike.
 */
#include "varsel/VarSelThresholdRule.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VLT {
namespace Interfaces {

bool VarSelThresholdRule::select(const arma::rowvec& score, double threshold, int maximum,
                                 const arma::Col<unsigned int>& include, const arma::Col<unsigned int>& exclude,
                                 arma::Col<unsigned int>& selected) const
{
    if (score.n_elem == 0)
        return false;
    const double inf = std::numeric_limits<double>::infinity();
    const double best = largerIsBetter ? inf : -inf;
    const double worst = std::isnan(excludedScore) ? -best : excludedScore;

    arma::rowvec v = score;
    // A project file can hold any index: those beyond the scores are ignored.
    for (const unsigned int i : exclude)
        if (i < v.n_elem)
            v[i] = worst;
    for (const unsigned int i : include)
        if (i < v.n_elem)
            v[i] = best;

    // The cut by candidates also binds forced-in indices: one at or beyond it is never tested.
    const arma::uword n = std::min<arma::uword>(candidates, v.n_elem);
    std::vector<unsigned int> passed;
    for (arma::uword i = 0; i < n; ++i)
        if (largerIsBetter ? v[i] > threshold : v[i] < threshold)
            passed.push_back(unsigned(i));

    // A negative maximum counts as 0, which gives an empty selection and still returns true.
    const size_t keep = size_t(std::max(maximum, 0));
    if (passed.size() > keep) {
        // With v = {3, 7, 5, 9}, threshold 4, maximum 2 and larger better, passed goes {1, 2, 3},
        // then {3, 1, 2}, is cut to {3, 1} and ends as {1, 3}. No NaN gets here, so the order is
        // well defined; which of several equal scores survive the cut is not.
        std::sort(passed.begin(), passed.end(), [&](unsigned int a, unsigned int b) {
            return largerIsBetter ? v[a] > v[b] : v[a] < v[b];
        });
        passed.resize(keep);
        std::sort(passed.begin(), passed.end());
    }
    selected = arma::Col<unsigned int>(passed);
    return true;
}

} // namespace Interfaces
} // namespace VLT
