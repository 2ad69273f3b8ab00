#include "pca/PCA_NIPALS.h"

#include <armadillo>

#include <cmath>

namespace VLT {

namespace {

// Column of E with the largest variance (lowest index on ties, NaN skipped);
// the first column when no variance is a number.
arma::uword startColumn(const arma::mat& E)
{
    const arma::rowvec v = arma::var(E, 0, 0);
    arma::uword best = 0;
    bool found = false;
    for (arma::uword j = 0; j < v.n_elem; ++j) {
        if (std::isnan(v(j)))
            continue;
        if (!found || v(j) > v(best)) {
            best = j;
            found = true;
        }
    }
    return best;
}

} // namespace

Result PCA_NIPALS::Apply(const arma::Mat<double>& X, arma::Col<double>& singularValues,
                         arma::Mat<double>& T, arma::Mat<double>& P, int nComp, int maxIter, double tol)
{
    std::vector<Unconverged> unconverged;
    return Apply(X, singularValues, T, P, nComp, maxIter, tol, unconverged);
}

Result PCA_NIPALS::Apply(const arma::Mat<double>& X, arma::Col<double>& singularValues,
                         arma::Mat<double>& T, arma::Mat<double>& P, int nComp, int maxIter, double tol,
                         std::vector<Unconverged>& unconverged)
{
    unconverged.clear();
    // Without a single iteration no loading exists to deflate with.
    if (X.n_rows == 0 || X.n_cols <= 1 || maxIter < 1) {
        T.reset();
        P.reset();
        return BadInput;
    }

    const arma::uword n = X.n_rows;
    const arma::uword p = X.n_cols;
    arma::uword a = std::min(n, p);
    if (nComp >= 1 && arma::uword(nComp) <= n && arma::uword(nComp) <= p)
        a = arma::uword(nComp);

    T.zeros(n, a);
    P.zeros(p, a);
    singularValues.zeros(a);
    arma::mat E = X;

    for (arma::uword l = 0; l < a; ++l) {
        arma::vec t = E.col(startColumn(E));
        arma::vec load(p, arma::fill::zeros);
        // A zero start column (constant columns only) would divide by zero:
        // start from the column of largest sum of squares instead; when even
        // that is zero nothing is left and the remaining components stay zero.
        if (arma::dot(t, t) == 0.0) {
            t = E.col(arma::index_max(arma::sum(arma::square(E), 0)));
            if (arma::dot(t, t) == 0.0)
                break;
        }
        bool converged = false;
        double d = 0.0;
        for (int it = 0; it < maxIter && !converged; ++it) {
            load = E.t() * t / arma::dot(t, t);
            const double len = arma::norm(load);
            if (len > 0.0)
                load /= len;
            const arma::vec tNew = E * load / arma::dot(load, load);
            const arma::vec change = tNew - t;
            d = arma::dot(change, change);
            t = tNew;
            converged = tol > d;
        }
        // Close leading eigenvalues slow the iteration down; a component cut
        // off at the cap is not the principal component, and the caller must know.
        if (!converged)
            unconverged.push_back({static_cast<int>(l) + 1, d});
        E -= t * load.t();
        T.col(l) = t;
        P.col(l) = load;
        singularValues(l) = std::sqrt(arma::dot(t, t));
    }
    return Success;
}

} // namespace VLT
