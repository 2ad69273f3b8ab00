#pragma once
// Principal components by NIPALS: scores and unit-norm loadings extracted one
// component at a time from a matrix the caller has already pretreated.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <vector>

namespace arma {
template<typename eT> class Mat;
template<typename eT> class Col;
}

namespace VLT {

class VELTRANEDLL_EXPORT PCA_NIPALS
{
public:
    PCA_NIPALS() = default;
    ~PCA_NIPALS() = default;
    PCA_NIPALS(const PCA_NIPALS&) = default;
    PCA_NIPALS& operator=(const PCA_NIPALS&) = default;

    // A component whose iteration reached maxIter before the squared change of
    // its score vector fell below tol: its scores and loading are approximate.
    struct Unconverged
    {
        int component;      // 1-based
        double lastChange;  // squared change of the score vector in the last iteration
    };

    // Decomposes X (no centring) into T (n x a scores) and P (p x a loadings)
    // with X ~ T P'. singularValues(l) is the Euclidean norm of T(:, l).
    // a = nComp, or min(n, p) when nComp < 1 or exceeds either dimension.
    // Each component iterates at most maxIter times and stops once the squared
    // change of the score vector falls below tol.
    // Returns BadInput (T, P emptied) for no rows, fewer than 2 columns or
    // maxIter < 1.
    static Result Apply(const arma::Mat<double>& X, arma::Col<double>& singularValues,
                        arma::Mat<double>& T, arma::Mat<double>& P, int nComp, int maxIter, double tol);
    // As above; unconverged receives every component that stopped at maxIter
    // without meeting tol, in component order (empty when all converged).
    static Result Apply(const arma::Mat<double>& X, arma::Col<double>& singularValues,
                        arma::Mat<double>& T, arma::Mat<double>& P, int nComp, int maxIter, double tol,
                        std::vector<Unconverged>& unconverged);
};

} // namespace VLT
