#include "LeastSquares.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

using arma::blas_int;

extern "C" {
void dtrmm_(const char* side, const char* uplo, const char* transa, const char* diag, const blas_int* m,
            const blas_int* n, const double* alpha, const double* a, const blas_int* lda, double* b,
            const blas_int* ldb, std::size_t, std::size_t, std::size_t, std::size_t);
}

namespace VLT {
namespace MLR {
namespace detail {

namespace {

constexpr double eps = std::numeric_limits<double>::epsilon();

// A column's values are each rounded to eps of their size, and the caller's
// weighting and scaling round them once more: a spread about the mean
// within a few such units is no digit of the column's own.
constexpr double RoundingUnits = 4.0;

// The Gram matrix G = Z'Z of the unit-length columns Z squares their
// condition, and its rounding reaches the slopes as about eps cond(G)
// (relative to their size in units of the columns' spread). Under 1e6 that
// is 2e-10: ten digits, beyond what any statistic of the fit shows, at a
// fraction of the work of a decomposition of Z. Over it Z itself is
// decomposed, whose rounding grows only with cond(Z) where the residuals
// are small.
constexpr double GramConditionLimit = 1e6;

blas_int blasSize(arma::uword v)
{
    return static_cast<blas_int>(v);
}

// An upper bound on cond(G) from G and the inverse of its Cholesky factor:
// ||G||_2 <= min(||G||_inf, ||G||_F) and ||G^-1||_2 = ||R^-1||_2^2 <=
// min(||R^-1||_F^2, ||R^-1||_1 ||R^-1||_inf).
double conditionBound(const arma::mat& G, const arma::mat& Rinv)
{
    const double gNorm = std::min(arma::norm(G, "inf"), arma::norm(G, "fro"));
    const double inverseNorm =
        std::min(arma::accu(arma::square(Rinv)), arma::norm(Rinv, 1) * arma::norm(Rinv, "inf"));
    return gNorm * inverseNorm;
}

// Solve on unit-length columns Z (n x r) by the Cholesky factor of Z'Z.
// False, with nothing written, where the factor fails or Z'Z is too
// ill-conditioned for the digits wanted.
bool solveByGram(arma::mat& Z, const arma::mat& Yc, bool statistics, arma::mat& coefficients, arma::mat& fitted,
                 arma::vec& projection, arma::vec& variance)
{
    const arma::uword n = Z.n_rows, r = Z.n_cols;
    blas_int N = blasSize(n), Rn = blasSize(r);
    arma::mat G(r, r);
    const double one = 1.0, zero = 0.0;
    arma::blas::syrk<double>("U", "T", &Rn, &N, &one, Z.memptr(), &N, &zero, G.memptr(), &Rn);
    G = arma::symmatu(G);

    arma::mat Rinv = G;
    blas_int info = 0;
    char upper = 'U', nonUnit = 'N';
    arma::lapack::potrf(&upper, &Rn, Rinv.memptr(), &Rn, &info);
    if (info != 0)
        return false;
    arma::lapack::trtri(&upper, &nonUnit, &Rn, Rinv.memptr(), &Rn, &info);
    if (info != 0)
        return false;
    Rinv = arma::trimatu(Rinv);
    if (!(conditionBound(G, Rinv) <= GramConditionLimit))
        return false;

    coefficients = Rinv * (Rinv.t() * (Z.t() * Yc));
    if (statistics) {
        variance = arma::sum(arma::square(Rinv), 1);
        // Z R^-1 is an orthonormal basis of the columns: its squared rows are
        // the projection's diagonal.
        dtrmm_("R", "U", "N", "N", &N, &Rn, &one, Rinv.memptr(), &Rn, Z.memptr(), &N, 1, 1, 1, 1);
        projection = arma::sum(arma::square(Z), 1);
        fitted = Z * (Z.t() * Yc);
    }
    return true;
}

// Solve on unit-length columns Z by their thin SVD, directions cut where
// s <= cut s_max: the minimum-norm solution in the units of Z.
arma::uword solveBySvd(const arma::mat& Z, const arma::mat& Yc, double cut, bool statistics, arma::mat& coefficients,
                       arma::mat& fitted, arma::vec& projection, arma::vec& variance)
{
    arma::mat U, V;
    arma::vec s;
    if (!arma::svd_econ(U, s, V, Z, "both", "dc"))
        throw std::runtime_error("MLR: the singular value decomposition of X failed");
    arma::uword rank = 0;
    while (rank < s.n_elem && s(rank) > cut * s(0))
        ++rank;
    const arma::mat Ur = U.head_cols(rank);
    arma::mat Vs = V.head_cols(rank);
    Vs.each_row() /= s.head(rank).t();
    const arma::mat UtY = Ur.t() * Yc;
    coefficients = Vs * UtY;
    if (statistics) {
        fitted = Ur * UtY;
        projection = arma::sum(arma::square(Ur), 1);
        variance = arma::sum(arma::square(Vs), 1);
    }
    return rank;
}

// Length of a column; the non-finite values a sum of squares would meet
// are refused here, and a sum past the range of doubles is redone robustly.
double columnLength(const arma::vec& column)
{
    const double squares = arma::dot(column, column);
    if (std::isfinite(squares))
        return std::sqrt(squares);
    if (!column.is_finite())
        throw std::runtime_error("MLR: X holds values that are not finite");
    return arma::norm(column);
}

// centredToRounding with the column's length at hand. The spread s and the
// mean m make up the length, sqrt(s^2 + n m^2): where the length is past both
// bounds together, neither part need be measured.
bool centredToRounding(const arma::vec& column, double length, double own)
{
    const double n = static_cast<double>(column.n_elem);
    const double spreadCut = RoundingUnits * eps * own;
    // Any sum of n terms of this column is off by at most n eps sum|x| <=
    // n eps sqrt(n) own: its mean by eps sqrt(n) own.
    const double meanCut = n * eps * own;
    if (!(length > 0.0))
        return true;
    if (length > spreadCut + meanCut)
        return false;
    const double mean = arma::accu(column) / n;
    if (std::sqrt(n) * std::fabs(mean) > meanCut)
        return false;
    double squares = 0.0;
    for (const double x : column)
        squares += (x - mean) * (x - mean);
    return std::sqrt(squares) <= spreadCut;
}

} // namespace

bool centredToRounding(const arma::vec& column, double own)
{
    return centredToRounding(column, columnLength(column), own);
}

// Directions are cut where s <= sqrt(k eps) s_max, k the columns of [1 X]
// (or of X), on the centred columns scaled to unit length: the default cut
// of a pseudo-inverse of the cross product, applied to singular values that
// no column's units move. A column is constant where its centred values are
// within the rounding of values of its own size: centring leaves that much
// of a constant column, while a column far from zero beside its spread
// keeps every digit its spread has.
LeastSquares solve(arma::mat&& X, const arma::mat& Y, bool intercept, const arma::rowvec& ownNorms, bool statistics)
{
    const arma::uword n = X.n_rows, p = X.n_cols, m = Y.n_cols;
    const double nd = static_cast<double>(n);
    const double k = static_cast<double>(p + (intercept ? 1 : 0));
    const double cut = std::sqrt(k * eps);

    // One pass over each column while it is in cache: centre it, measure it,
    // decide whether it is solved on and scale it to unit length.
    arma::rowvec xMean(p, arma::fill::zeros), lengths(p);
    arma::uvec kept(p);
    arma::uword r = 0;
    for (arma::uword j = 0; j < p; ++j) {
        arma::vec column(X.colptr(j), n, false, true);
        bool solved = false;
        if (intercept) {
            const double own = ownNorms.is_empty() ? columnLength(column) : ownNorms(j);
            // The second pass takes out what the rounding of the first mean left.
            const double mean = arma::accu(column) / nd;
            column -= mean;
            const double rest = arma::accu(column) / nd;
            column -= rest;
            xMean(j) = mean + rest;
            lengths(j) = columnLength(column);
            solved = lengths(j) > RoundingUnits * eps * own;
        } else {
            lengths(j) = columnLength(column);
            const double own = ownNorms.is_empty() ? lengths(j) : ownNorms(j);
            solved = !centredToRounding(column, lengths(j), own);
        }
        if (solved && lengths(j) >= std::numeric_limits<double>::min()) {
            column /= lengths(j);
            kept(r++) = j;
        }
    }
    kept.resize(r);
    arma::mat Yc = Y;
    arma::rowvec yMean;
    if (intercept) {
        yMean = arma::mean(Y, 0);
        Yc.each_row() -= yMean;
    }

    LeastSquares ls;
    arma::mat slopes(p, m, arma::fill::zeros);
    if (statistics) {
        ls.fitted.zeros(n, m);
        ls.projection.zeros(n);
        ls.variance.zeros(p);
    }
    if (r > 0) {
        arma::mat Z = r == p ? std::move(X) : arma::mat(X.cols(kept));
        X.reset();
        const arma::vec scale = lengths.cols(kept).t();
        arma::mat coefficients;
        arma::vec projection, variance;
        if (solveByGram(Z, Yc, statistics, coefficients, ls.fitted, projection, variance))
            ls.rank = r;
        else
            ls.rank = solveBySvd(Z, Yc, cut, statistics, coefficients, ls.fitted, projection, variance);
        // Back from unit-length columns to the columns as given.
        coefficients.each_col() /= scale;
        slopes.rows(kept) = coefficients;
        if (statistics) {
            ls.projection = projection;
            ls.variance(kept) = variance / arma::square(scale);
        }
    }
    if (statistics && intercept)
        ls.fitted.each_row() += yMean;
    ls.B = intercept ? arma::mat(arma::join_cols(yMean - xMean * slopes, slopes)) : slopes;
    return ls;
}

} // namespace detail
} // namespace MLR
} // namespace VLT
