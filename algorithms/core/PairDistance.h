#pragma once
// One distance type measured between single observations of two matrices,
// with what the type needs of each observation (norms, means, ranks) prepared
// once: the arithmetic of every element of Gfun::pdist2, for routines that
// need only some pairs or their own order of pairs.

#include "Distances.h"
#include "VeltraneDLL_global.h"

#include <armadillo>

#include <memory>

namespace VLT {
namespace detail {

class VELTRANEDLL_EXPORT PairDistance
{
public:
    // X and Y hold observations as columns and stay alive and unchanged while
    // this lives; Y may be X. The standardised type takes its spread from X;
    // p is the Minkowski exponent. Not for the Mahalanobis type (its spread is
    // per class) nor an unknown one.
    PairDistance(const arma::mat& X, const arma::mat& Y, Gfun::Distance_Type type, int p);
    ~PairDistance();
    PairDistance(const PairDistance&) = delete;
    PairDistance& operator=(const PairDistance&) = delete;

    // Distance of observation m of X and l of Y: pdist2's D(l, m), to the bit.
    double operator()(arma::uword m, arma::uword l) const;

private:
    struct Data;
    std::unique_ptr<Data> m_d;
};

} // namespace detail
} // namespace VLT
