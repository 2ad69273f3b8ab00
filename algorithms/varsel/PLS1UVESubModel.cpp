#include "PLS1UVESubModel.h"

#include "opls/OPLSFilter.h"
#include "pls/PLS1Nipals.h"

#include <stdexcept>

namespace VLT {
namespace PLS1 {
namespace detail {

namespace {

// Regression vectors (pa x components) of NIPALS on X, y.
arma::mat nipalsCoefficients(const arma::mat& X, const arma::mat& y, int ncomp)
{
    arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
    NIPALS(X, y, ncomp, B, Wstar, T, P, Q, U, W, R2X, R2Y);
    return B;
}

} // namespace

arma::mat uveCoefficients(UVESubModel kind, const arma::mat& Xt, const arma::mat& yt, arma::uword A)
{
    if (kind == UVESubModel::PLS) {
        const arma::mat B = nipalsCoefficients(Xt, yt, static_cast<int>(A));
        if (B.n_cols != A)
            throw std::runtime_error("UVE: too few components for the sub-model");
        return B.t();
    }
    arma::mat rows(A, Xt.n_cols);
    OrthogonalFilter filter(Xt, yt.col(0));
    bool ended = false;
    for (arma::uword a = 0; a < A; ++a) {
        if (ended) {
            rows.row(a) = rows.row(a - 1);
            continue;
        }
        const arma::mat B = nipalsCoefficients(filter.filtered(), yt, 2);
        if (B.n_cols == 0)
            throw std::runtime_error("UVE: no OPLS sub-model");
        rows.row(a) = B.col(B.n_cols - 1).t();
        // The component removed after the last model would never be used.
        // Where the filter ends (its next weight or score is rounding: past
        // the rank of the rows, the noise columns' tiny directions included)
        // it removes nothing more, so the later passes model the same matrix.
        OrthogonalComponent c;
        if (a + 1 < A && !filter.removeNext(c))
            ended = true;
    }
    return rows;
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
