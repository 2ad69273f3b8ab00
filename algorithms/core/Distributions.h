#pragma once
// F, Student t and normal distributions, and selection of the largest values.
// Arguments outside a distribution's domain raise std::domain_error.

#include "VeltraneDLL_global.h"

namespace VLT {
namespace nr3wrapper {

// F distribution with nu1, nu2 degrees of freedom.
VELTRANEDLL_EXPORT double Fdist_cdf(double f, int nu1, int nu2);
VELTRANEDLL_EXPORT double Fdist_invcdf(double p, int nu1, int nu2);
VELTRANEDLL_EXPORT double Fdist_p(double f, int nu1, int nu2);
// Probability that F > f, from the upper tail itself: 1 - Fdist_cdf loses
// every digit of a small tail.
VELTRANEDLL_EXPORT double Fdist_uppercdf(double f, int nu1, int nu2);

// Normal distribution with mean mu and standard deviation sig.
VELTRANEDLL_EXPORT double Ndist_cdf(double x, double mu, double sig);
VELTRANEDLL_EXPORT double Ndist_invcdf(double p, double mu, double sig);
VELTRANEDLL_EXPORT double Ndist_p(double x, double mu, double sig);

// Student t distribution with nu degrees of freedom.
VELTRANEDLL_EXPORT double Tdist_cdf(double t, int nu);
VELTRANEDLL_EXPORT double Tdist_invcdf(double p, int nu);
VELTRANEDLL_EXPORT double Tdist_p(double t, int nu);
// Probability that |T| <= t, and its inverse.
VELTRANEDLL_EXPORT double Tdist_two_tailed_cdf(double t, int nu);
VELTRANEDLL_EXPORT double Tdist_two_tailed_invcdf(double p, int nu);
// Probability that |T| > t, from the tails themselves.
VELTRANEDLL_EXPORT double Tdist_two_tailed_uppercdf(double t, int nu);

// Writes the m largest of the n values of src into dst[0..m-1], largest
// first. Returns 1, or -1 without writing for null pointers, n < 1, m < 1
// or m > n.
VELTRANEDLL_EXPORT int HeapSelect(const double* src, int n, double* dst, int m);

} // namespace nr3wrapper
} // namespace VLT
