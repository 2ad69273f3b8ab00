#pragma once
// The rule by which most variable-selection commands pick variables from one
// score per variable: forced lists first, then a strict threshold, then the
// best scores up to a maximum, returned in ascending index order.

#include "core/VeltraneQTNodes_global.h"

#include <armadillo>

#include <limits>

namespace VLT {
namespace Interfaces {

struct VELTRANEQTNODES_EXPORT VarSelThresholdRule
{
    bool largerIsBetter = true;
    // The score a forced-out variable gets; NaN means the worst value
    // (-inf when larger is better, +inf otherwise).
    double excludedScore = std::numeric_limits<double>::quiet_NaN();
    // Only the first `candidates` scores may be selected (the rest are noise
    // columns, for instance); larger than the score length means all.
    arma::uword candidates = std::numeric_limits<arma::uword>::max();

    // False, leaving `selected` alone, when there is no score. Otherwise the
    // indices whose score passes the threshold strictly (NaN never passes),
    // forced-in ones at the best value and forced-out ones at excludedScore
    // (an index in both lists counts as forced in); when more than `maximum`
    // pass, the best `maximum` of them. Forced indices beyond the scores are
    // ignored. `selected` comes out ascending.
    bool select(const arma::rowvec& score, double threshold, int maximum, const arma::Col<unsigned int>& include,
                const arma::Col<unsigned int>& exclude, arma::Col<unsigned int>& selected) const;
};

} // namespace Interfaces
} // namespace VLT
