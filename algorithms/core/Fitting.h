#pragma once
// Least-squares fits of y on one variable x: a straight line and polynomials
// with their statistics, and bare polynomial coefficients.

#include "Result.h"
#include "VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {

namespace LinearFit {

// Straight line yFitted = intercept + slope * x with its tests.
struct LinearFit_result
{
    bool bSuccess = false;
    double xMean = 0.0;
    double yMean = 0.0;
    double Sxy = 0.0;
    double Sxx = 0.0;
    double slope = 0.0;
    double intercept = 0.0;
    double SSE = 0.0;
    double SST = 0.0;
    int DOF_Total = 0;
    int DOF_Residual = 0;
    int DOF_Model = 0;
    double stdErrEstimate = 0.0;
    double stdErrIntercept = 0.0;
    double stdErrSlope = 0.0;
    double tIntercept = 0.0;
    double tSlope = 0.0;
    double pIntercept = 0.0;
    double pSlope = 0.0;
    double R2 = 0.0;
    double R2Adjusted = 0.0;
    double R = 0.0;
    double r = 0.0;         // R with the sign of the slope
    double RootMSE = 0.0;
    double RootSSE = 0.0;
    double SSR = 0.0;
    double MSR = 0.0;
    double MSE = 0.0;
    double fValue = 0.0;
    double pValue = 0.0;
    arma::Col<double> x;
    arma::Col<double> y;
    arma::Col<double> yFitted;
    arma::Col<double> extraColumn;
};

// 0, or -2 with result untouched unless there are at least 3 points (a line
// through 2 points leaves no degree of freedom for its tests) and y matches x.
VELTRANEDLL_EXPORT Result fitting(const arma::Col<double>& x, const arma::Col<double>& y, LinearFit_result& result);

} // namespace LinearFit

namespace PolyFit {

// Polynomial c0 + c1 x + ... + cd x^d (coefficients by ascending power).
struct PolyFit_result
{
    bool bSuccess = false;
    int degree = 0;
    double xMean = 0.0;
    double yMean = 0.0;
    double Sxy = 0.0;
    double Sxx = 0.0;
    arma::Col<double> coefficients;
    double SSE = 0.0;
    double SST = 0.0;
    int DOF_Total = 0;
    int DOF_Residual = 0;
    int DOF_Model = 0;
    arma::Col<double> stdErrors;
    arma::Col<double> tValues;
    arma::Col<double> pValues;
    double R2 = 0.0;
    double R2Adjusted = 0.0;
    double R = 0.0;
    double RootMSE = 0.0;
    double RootSSE = 0.0;
    double SSR = 0.0;
    double MSR = 0.0;
    double MSE = 0.0;
    double fValue = 0.0;
    double pValue = 0.0;
    arma::Col<double> x;
    arma::Col<double> y;
    arma::Col<double> yFitted;
    arma::Col<double> extraColumn;
};

// 0, or -2 with result untouched for fewer than 2 points, y not matching x,
// or a degree below 1. With no residual degree of freedom left the
// coefficient tests are zeros.
VELTRANEDLL_EXPORT Result fitting(const arma::Col<double>& x, const arma::Col<double>& y, PolyFit_result& result,
                                  int degree);

} // namespace PolyFit

namespace Math {

// Least-squares polynomial of the given degree; p receives degree + 1
// coefficients, highest power first. -2 with p emptied for empty or unequal
// x and y, degree < 1 or fewer points than the degree.
VELTRANEDLL_EXPORT Result PolyFit(const arma::Col<double>& x, const arma::Col<double>& y, int degree,
                                  arma::Col<double>& p);

// Polynomial p (highest power first) at every element of x. -2 with y
// emptied when x or p is empty.
VELTRANEDLL_EXPORT Result PolyVal(const arma::Col<double>& x, const arma::Col<double>& p, arma::Col<double>& y);

} // namespace Math
} // namespace VLT
