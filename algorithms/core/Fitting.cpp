/*
 * Fits lines and polynomials by least squares and tests them. Both fitting functions take sums of
 * squares about the means, get the residuals from the fitted values, and turn them into t and F
 * statistics whose p values come from the two tail helpers. They fill a local structure and move
 * it into result at the end. Math::PolyFit and Math::PolyVal work as a pair with the highest power
 * first, the reverse of PolyFit_result::coefficients, which must be turned round before PolyVal
 * can take them.
 */
#include "Fitting.h"

#include "Distributions.h"

#include <algorithm>
#include <cmath>

namespace VLT {

namespace {

// Rounding can push a sum of squares that is zero in theory slightly below
// zero; the F test reads it as zero. Both tails are taken directly, so a
// small p keeps its digits.
double fUpperTail(double f, int nu1, int nu2)
{
    // NaN is passed on as it is, so an undefined statistic is not taken for F = 0, whose upper
    // tail is 1.
    return nr3wrapper::Fdist_uppercdf(std::isnan(f) ? f : std::max(f, 0.0), nu1, nu2);
}

// The t distribution is symmetric, so only the size of t matters: -2.5 and 2.5 give the same p.
double twoSidedP(double t, int nu)
{
    return nr3wrapper::Tdist_two_tailed_uppercdf(std::fabs(t), nu);
}

} // namespace

namespace LinearFit {

Result fitting(const arma::Col<double>& x, const arma::Col<double>& y, LinearFit_result& result)
{
    const arma::uword n = x.n_elem;
    if (n < 3 || y.n_elem != n)
        return BadInput;
    const double nd = static_cast<double>(n);
    const int dofResidual = static_cast<int>(n) - 2;

    LinearFit_result r;
    r.xMean = arma::mean(x);
    r.yMean = arma::mean(y);
    const arma::Col<double> dx = x - r.xMean;
    const arma::Col<double> dy = y - r.yMean;
    r.Sxy = arma::dot(dx, dy);
    r.Sxx = arma::dot(dx, dx);
    // For x = 1, 2, 3 and y = 1, 3, 2 both means are 2, Sxy = 1 and Sxx = 2, which gives slope 0.5
    // and intercept 1.
    r.slope = r.Sxy / r.Sxx;
    r.intercept = r.yMean - r.xMean * r.slope;
    r.yFitted = r.slope * x + r.intercept;
    r.SSE = arma::accu(arma::square(y - r.yFitted));
    r.SST = arma::dot(dy, dy);
    r.DOF_Total = static_cast<int>(n) - 1;
    r.DOF_Residual = dofResidual;
    r.DOF_Model = 1;

    // In the same example the residuals are -0.5, 1, -0.5, so SSE = 1.5 on 3 - 2 = 1 degree of
    // freedom and MSE = 1.5.
    r.MSE = r.SSE / dofResidual;
    const double s = std::sqrt(r.MSE);
    const double sumX2 = arma::dot(x, x);
    r.stdErrEstimate = s;
    // The sum of x^2 is not centred, because the intercept is the value at x = 0: its error grows
    // as the points lie further from there.
    r.stdErrIntercept = s * std::sqrt(sumX2 / (nd * r.Sxx));
    r.stdErrSlope = s / std::sqrt(r.Sxx);
    r.tIntercept = r.intercept / r.stdErrIntercept;
    r.tSlope = r.slope / r.stdErrSlope;
    r.pIntercept = twoSidedP(r.tIntercept, dofResidual);
    r.pSlope = twoSidedP(r.tSlope, dofResidual);

    r.R2 = 1.0 - r.SSE / r.SST;
    // This can be negative: the example has R2 = 1 - 1.5 / 2 = 0.25 but an adjusted value of 1 -
    // 1.5 / (2 / 2) = -0.5.
    r.R2Adjusted = 1.0 - r.MSE / (r.SST / (nd - 1.0));
    r.R = std::sqrt(r.R2);
    r.r = r.slope > 0.0 ? r.R : -r.R;
    r.RootMSE = s;
    r.RootSSE = std::sqrt(r.SSE);
    r.SSR = r.SST - r.SSE;
    // The line has one model degree of freedom, so the mean square equals the sum. F is then
    // tSlope squared (0.5 / 1.5 = 0.333 = 0.577^2), and pValue agrees with pSlope up to rounding.
    r.MSR = r.SSR;
    r.fValue = r.SSR / r.MSE;
    r.pValue = fUpperTail(r.fValue, 1, dofResidual);

    r.x = x;
    r.y = y;
    r.extraColumn.reset();
    r.bSuccess = true;
    result = std::move(r);
    return Success;
}

} // namespace LinearFit

namespace PolyFit {

Result fitting(const arma::Col<double>& x, const arma::Col<double>& y, PolyFit_result& result, int degree)
{
    const arma::uword n = x.n_elem;
    // Degree 0 has no model degree of freedom for the F test.
    if (n < 2 || y.n_elem != n || degree < 1)
        return BadInput;
    const double nd = static_cast<double>(n);
    const arma::uword terms = static_cast<arma::uword>(degree) + 1;

    PolyFit_result r;
    r.degree = degree;
    r.xMean = arma::mean(x);
    r.yMean = arma::mean(y);
    const arma::Col<double> dx = x - r.xMean;
    const arma::Col<double> dy = y - r.yMean;
    r.Sxy = arma::dot(dx, dy);
    r.Sxx = arma::dot(dx, dx);

    arma::Mat<double> V(n, terms, arma::fill::ones);
    // Column k becomes x^k, with the ones of column 0 for the constant term. This column order is
    // what makes the coefficients ascend by power.
    for (arma::uword k = 1; k < terms; ++k)
        V.col(k) = V.col(k - 1) % x;
    // V is seldom square, and solve then gives the least-squares solution. If it fails it throws,
    // with result still untouched.
    r.coefficients = arma::solve(V, y);
    r.yFitted = V * r.coefficients;
    r.SSE = arma::accu(arma::square(y - r.yFitted));
    r.SST = arma::dot(dy, dy);
    // Kept in signed arithmetic because it can drop below zero: 2 points with degree 3 give -2,
    // which the test further down sends to the branch without tests.
    const int dofResidual = static_cast<int>(n) - degree - 1;
    r.DOF_Total = static_cast<int>(n) - 1;
    r.DOF_Residual = dofResidual;
    r.DOF_Model = degree;

    r.R2 = 1.0 - r.SSE / r.SST;
    r.R = std::sqrt(r.R2);
    r.RootSSE = std::sqrt(r.SSE);
    r.SSR = r.SST - r.SSE;
    r.MSR = r.SSR / degree;
    r.MSE = r.SSE / dofResidual;
    r.fValue = r.MSR / r.MSE;
    if (dofResidual > 0) {
        r.RootMSE = std::sqrt(r.MSE);
        // MSE times the inverse of V'V is the covariance of the coefficients, so the roots of its
        // diagonal times RootMSE are their standard errors.
        const arma::Mat<double> C = arma::inv(V.t() * V);
        r.stdErrors = arma::sqrt(C.diag()) * r.RootMSE;
        r.tValues = r.coefficients / r.stdErrors;
        r.pValues.set_size(terms);
        for (arma::uword k = 0; k < terms; ++k)
            r.pValues(k) = twoSidedP(r.tValues(k), dofResidual);
        r.R2Adjusted = 1.0 - r.MSE / (r.SST / (nd - 1.0));
        r.pValue = fUpperTail(r.fValue, degree, dofResidual);
    } else {
        // As many coefficients as points, or more: an exact fit without tests.
        r.RootMSE = 0.0;
        r.stdErrors.zeros(terms);
        r.tValues.zeros(terms);
        r.pValues.zeros(terms);
        r.R2Adjusted = r.R2;
        r.pValue = 0.0;
    }

    r.x = x;
    r.y = y;
    r.extraColumn.reset();
    r.bSuccess = true;
    result = std::move(r);
    return Success;
}

} // namespace PolyFit

namespace Math {

Result PolyFit(const arma::Col<double>& x, const arma::Col<double>& y, int degree, arma::Col<double>& p)
{
    const arma::uword k = x.n_elem;
    if (k == 0 || y.n_elem != k || degree <= 0 || k < static_cast<arma::uword>(degree)) {
        p.reset();
        return BadInput;
    }
    const arma::uword terms = static_cast<arma::uword>(degree) + 1;
    // Column j holds x^(degree - j).
    arma::Mat<double> V(k, terms, arma::fill::ones);
    // The test comes before the decrement, so the unsigned j stops at 0 without wrapping. For
    // degree 2 it takes 1, then 0, and the columns are x^2, x, 1.
    for (arma::uword j = terms - 1; j-- > 0;)
        V.col(j) = x % V.col(j + 1);
    p = arma::solve(V, y);
    return Success;
}

Result PolyVal(const arma::Col<double>& x, const arma::Col<double>& p, arma::Col<double>& y)
{
    if (x.is_empty() || p.is_empty()) {
        y.reset();
        return BadInput;
    }
    arma::Col<double> value(x.n_elem);
    // Horner's scheme: p = 2, 3, 4 at x = 2 goes 2, then 2 * 2 + 3 = 7, then 7 * 2 + 4 = 18.
    value.fill(p(0));
    for (arma::uword k = 1; k < p.n_elem; ++k)
        value = value % x + p(k);
    // The loop reads x and p to its end, so y is written only afterwards and may be the same
    // vector as either.
    y = std::move(value);
    return Success;
}

} // namespace Math
} // namespace VLT
