#pragma once
// Principal components from the singular value decomposition of a matrix the
// caller has already pretreated, computed through the smaller of its two
// cross-product matrices.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <cstddef>
#include <limits>

namespace arma {
template<typename eT> class Mat;
template<typename eT> class Col;
}

namespace VLT {

class VELTRANEDLL_EXPORT PCA_SVD
{
public:
    PCA_SVD() = default;
    ~PCA_SVD() = default;
    PCA_SVD(const PCA_SVD&) = default;
    PCA_SVD& operator=(const PCA_SVD&) = default;

    // Decomposes X (no centring) into a components: singularValues
    // (descending), T (n x a scores) and P (p x a orthonormal loadings).
    // a = min(n, p) when nComp is 0, else min(nComp, n, p). With bTEqualXP
    // the scores are X * P, otherwise U diag(s); the two agree to rounding.
    // BadInput (all outputs emptied) for no rows, fewer than 2 columns or a
    // negative nComp. Throws std::runtime_error when the decomposition fails
    // (non-finite data) or a kept singular value is 0: one whose eigenvalue in
    // the cross-product is within rounding of 0 (vanishedShare below).
    static Result Apply(const arma::Mat<double>& X, arma::Col<double>& singularValues,
                        arma::Mat<double>& T, arma::Mat<double>& P, int nComp, bool bTEqualXP);

    // Thin decomposition X = U diag(s) V' with r = min(n, p) components, s
    // descending. BadInput (all emptied) for an input with at most one
    // element. Throws as Apply does, for any of the r singular values.
    static Result KPCA(const arma::Mat<double>& X, arma::Mat<double>& U, arma::Col<double>& s,
                       arma::Mat<double>& V);
};

namespace detail {

// Share of the largest eigenvalue of X'X (or X X', X of n x p) below which a
// computed eigenvalue cannot be told from 0, the rank tolerance of the cross-
// product: forming it rounds each element by up to max(n, p) eps of its terms
// and the symmetric solver adds up to min(n, p) eps of its norm. On
// rank-deficient data the values past the rank come out at about eps of the
// largest, of either sign as the BLAS kernel has it.
inline double vanishedShare(std::size_t n, std::size_t p)
{
    return static_cast<double>(n + p) * std::numeric_limits<double>::epsilon();
}

// As PCA_SVD::Apply with nComp > 0, but a component past X's rank (its
// eigenvalue within vanishedShare of the largest) is left out with all after
// it: the outputs may have fewer than min(nComp, n, p) columns. Throws as
// Apply does where the decomposition fails or X is all zeros.
VELTRANEDLL_EXPORT Result leadingComponents(const arma::Mat<double>& X, int nComp, bool bTEqualXP,
                                            arma::Col<double>& singularValues, arma::Mat<double>& T,
                                            arma::Mat<double>& P);

} // namespace detail
} // namespace VLT
