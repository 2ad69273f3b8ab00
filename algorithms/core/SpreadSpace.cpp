/*
 * Turns two distance types into Euclidean ones: fit() derives a linear map from the reference rows
 * and map() applies it to other rows, so fit() has to succeed first.
 */
#include "SpreadSpace.h"

#include <limits>

namespace VLT {
namespace detail {

Result SpreadSpace::fit(const arma::mat& ref, Gfun::Distance_Type type)
{
    m_type = type;
    m_mappedType = type;
    if (type == Gfun::StandardizedEuclidean) {
        m_spread = arma::stddev(ref, 1, 0);
        m_mappedType = Gfun::Euclidean;
    } else if (type == Gfun::Mahalanobis) {
        arma::mat Rc = ref;
        Rc.each_row() -= arma::mean(ref, 0);
        // A scatter matrix whose condition the inverse cannot trust counts
        // as singular.
        const arma::mat S = Rc.t() * Rc;
        arma::mat W, R;
        if (!arma::inv(W, S) || arma::rcond(S) < std::numeric_limits<double>::epsilon())
            return Failed;
        // Rounding can leave the inverse slightly asymmetric, and the Cholesky factorisation
        // expects a symmetric matrix.
        W = 0.5 * (W + W.t());
        if (!arma::chol(R, W))
            return Failed;
        // With R'R = W, a row difference d maps to dR', whose squared length is dWd'.
        m_factorT = R.t();
        m_mappedType = Gfun::Euclidean;
    }
    return Success;
}

arma::mat SpreadSpace::map(const arma::mat& X) const
{
    if (m_type == Gfun::StandardizedEuclidean) {
        arma::mat Z = X;
        Z.each_row() /= m_spread;
        return Z;
    }
    if (m_type == Gfun::Mahalanobis)
        return X * m_factorT;
    return X;
}

} // namespace detail
} // namespace VLT
