#pragma once
// The standardised and Mahalanobis distances are Euclidean distances after a
// linear map fixed by the spread of a reference set of samples. Mapping once
// lets a routine measure cluster centres and single pairs with the spread of
// the whole set, which a distance call on those few rows alone would not see.

#include "Distances.h"
#include "Result.h"

#include <armadillo>

namespace VLT {
namespace detail {

class SpreadSpace
{
public:
    // ref holds samples as rows. Standardised type: columns divided by their
    // standard deviation (divisor n); Mahalanobis: rows times R' where R'R
    // is the inverse of the scatter matrix Xc'Xc (Xc: ref minus its column
    // means). Any other type maps nothing. -1 when the scatter matrix cannot
    // be inverted, else 0.
    Result fit(const arma::mat& ref, Gfun::Distance_Type type);
    // Rows of X in the mapped space.
    arma::mat map(const arma::mat& X) const;
    // Type to measure with in the mapped space.
    Gfun::Distance_Type type() const { return m_mappedType; }
    // Whether map changes anything (else it returns a copy of its input).
    bool maps() const { return m_type == Gfun::StandardizedEuclidean || m_type == Gfun::Mahalanobis; }

private:
    Gfun::Distance_Type m_type = Gfun::Euclidean;
    Gfun::Distance_Type m_mappedType = Gfun::Euclidean;
    arma::rowvec m_spread;
    arma::mat m_factorT;
};

} // namespace detail
} // namespace VLT
