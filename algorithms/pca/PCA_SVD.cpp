#include "pca/PCA_SVD.h"

#include "core/PartialEigen.h"

#include <armadillo>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace VLT {

namespace {

// First a components of the thin decomposition of X through the eigenvectors
// of the smaller cross-product matrix. The factor taken from the eigenvectors
// is exact; the other one is X (or X') times it, divided by the singular
// values, which is why a zero singular value among the kept ones is fatal.
// Fewer components than the smaller side take only the leading eigenpairs.
// Only the kept columns are formed: the discarded ones are the costliest and
// may divide by a zero that does not concern the caller.
// With toRank, a vanished component and those after it are left out
// instead (a may then shrink, never below 1).
void thinSvd(const arma::mat& X, arma::uword a, arma::mat& U, arma::vec& s, arma::mat& V, bool toRank = false)
{
    const bool tall = X.n_rows > X.n_cols;
    arma::mat C = tall ? arma::mat(X.t() * X) : arma::mat(X * X.t());
    const arma::uword r = C.n_rows;
    arma::mat Qa;
    if (a < r) {
        // Only the components asked: the leading eigenpairs, largest first.
        if (!VLT::detail::leadingEigen(C, a, s, Qa))
            throw std::runtime_error("PCA: singular value decomposition failed");
    } else {
        arma::vec lambda;
        arma::mat Q;
        if (!C.is_finite() || !arma::eig_sym(lambda, Q, C, "dc"))
            throw std::runtime_error("PCA: singular value decomposition failed");
        // eig_sym sorts ascending; the leading components are the last columns.
        const arma::uvec keep = arma::regspace<arma::uvec>(r - 1, r - a);
        s = lambda.elem(keep);
        Qa = Q.cols(keep);
    }
    // A kept component that rounding could have made of nothing has vanished,
    // whatever sign its eigenvalue came out with.
    const double floor = detail::vanishedShare(X.n_rows, X.n_cols) * s(0);
    if (toRank && s(0) > 0.0) {
        arma::uword kept = 1;
        while (kept < a && s(kept) > floor)
            ++kept;
        if (kept < a) {
            a = kept;
            s = arma::vec(s.head(a));
            Qa = arma::mat(Qa.head_cols(a));
        }
    }
    if (!(s(a - 1) > floor))
        throw std::runtime_error("PCA: a singular value is zero, its component is undefined");
    s = arma::sqrt(s);
    arma::mat other = tall ? arma::mat(X * Qa) : arma::mat(X.t() * Qa);
    other.each_row() /= s.t();
    if (tall) {
        V = Qa;
        U = std::move(other);
    } else {
        U = Qa;
        V = std::move(other);
    }
}

} // namespace

namespace detail {

Result leadingComponents(const arma::Mat<double>& X, int nComp, bool bTEqualXP, arma::Col<double>& singularValues,
                         arma::Mat<double>& T, arma::Mat<double>& P)
{
    if (X.n_rows == 0 || X.n_cols <= 1 || nComp < 1) {
        singularValues.reset();
        T.reset();
        P.reset();
        return BadInput;
    }
    const arma::uword a = std::min<arma::uword>(static_cast<arma::uword>(nComp), std::min(X.n_rows, X.n_cols));
    arma::mat U;
    thinSvd(X, a, U, singularValues, P, true);
    if (bTEqualXP) {
        T = X * P;
    } else {
        U.each_row() %= singularValues.t();
        T = std::move(U);
    }
    return Success;
}

} // namespace detail

Result PCA_SVD::KPCA(const arma::Mat<double>& X, arma::Mat<double>& U, arma::Col<double>& s,
                     arma::Mat<double>& V)
{
    if (X.n_elem <= 1) {
        U.reset();
        s.reset();
        V.reset();
        return BadInput;
    }
    thinSvd(X, std::min(X.n_rows, X.n_cols), U, s, V);
    return Success;
}

Result PCA_SVD::Apply(const arma::Mat<double>& X, arma::Col<double>& singularValues,
                      arma::Mat<double>& T, arma::Mat<double>& P, int nComp, bool bTEqualXP)
{
    if (X.n_rows == 0 || X.n_cols <= 1 || nComp < 0) {
        singularValues.reset();
        T.reset();
        P.reset();
        return BadInput;
    }
    const arma::uword r = std::min(X.n_rows, X.n_cols);
    const arma::uword a = nComp == 0 ? r : std::min<arma::uword>(static_cast<arma::uword>(nComp), r);
    arma::mat U;
    thinSvd(X, a, U, singularValues, P);
    if (bTEqualXP) {
        T = X * P;
    } else {
        U.each_row() %= singularValues.t();
        T = std::move(U);
    }
    return Success;
}

} // namespace VLT
