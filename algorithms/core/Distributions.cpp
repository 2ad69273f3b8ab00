#include "Distributions.h"

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace VLT {
namespace nr3wrapper {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

void checkF(int nu1, int nu2)
{
    if (nu1 <= 0 || nu2 <= 0)
        throw std::domain_error("bad nu1,nu2 in Fdist");
}

void checkNormal(double sig)
{
    if (!(sig > 0.0))
        throw std::domain_error("bad sig in Normaldist");
}

void checkT(int nu)
{
    if (nu <= 0)
        throw std::domain_error("bad sig,nu in Studentdist");
}

// 1 - I_x(a, b) from I_x(a, b) where that is at most a half, so that the
// subtraction loses nothing; the complement of the beta function itself
// otherwise. Its complement near 1 drops digits at a = b = 1/2 (the t
// distribution of one degree of freedom): 1 in place of 1 - 6.4e-11 at
// x = 1e-20.
double complementOf(double a, double b, double x)
{
    const double lower = boost::math::ibeta(a, b, x);
    return lower <= 0.5 ? 1.0 - lower : boost::math::ibetac(a, b, x);
}

// I_x(a, b) and 1 - I_x(a, b), given x and y = 1 - x each formed without
// cancellation; the smaller of the two is handed to the beta function.
double betaReg(double a, double b, double x, double y)
{
    return x <= 0.5 ? boost::math::ibeta(a, b, x) : complementOf(b, a, y);
}

double betaRegComplement(double a, double b, double x, double y)
{
    return x <= 0.5 ? complementOf(a, b, x) : boost::math::ibeta(b, a, y);
}

// x = nu / (nu + t^2) and 1 - x = t^2 / (nu + t^2).
void tArguments(double t, double nu, double& x, double& y)
{
    if (std::isinf(t)) {
        x = 0.0;
        y = 1.0;
        return;
    }
    x = nu / (nu + t * t);
    y = t * t / (nu + t * t);
}

// sqrt(nu (1 - x) / x) with x the inverse of I_x(nu/2, 1/2) at q; 1 - x
// comes from the inversion itself, since forming it from x near 1 loses digits.
double tFromBetaInverse(double nu, double q)
{
    double oneMinusX = 0.0;
    const double x = boost::math::ibeta_inv(nu / 2.0, 0.5, q, &oneMinusX);
    return std::sqrt(nu * oneMinusX / x);
}

} // namespace

double Fdist_cdf(double f, int nu1, int nu2)
{
    checkF(nu1, nu2);
    if (f < 0.0)
        throw std::domain_error("bad f in Fdist");
    if (std::isnan(f))
        return NaN;
    if (std::isinf(f))
        return 1.0;
    const double a = nu1, b = nu2;
    return betaReg(a / 2.0, b / 2.0, a * f / (b + a * f), b / (b + a * f));
}

double Fdist_uppercdf(double f, int nu1, int nu2)
{
    checkF(nu1, nu2);
    if (f < 0.0)
        throw std::domain_error("bad f in Fdist");
    if (std::isnan(f))
        return NaN;
    if (std::isinf(f))
        return 0.0;
    const double a = nu1, b = nu2;
    return betaRegComplement(a / 2.0, b / 2.0, a * f / (b + a * f), b / (b + a * f));
}

double Fdist_invcdf(double p, int nu1, int nu2)
{
    checkF(nu1, nu2);
    if (!(p > 0.0 && p < 1.0))
        throw std::domain_error("bad p in Fdist");
    const double a = nu1, b = nu2;
    double oneMinusX = 0.0;
    const double x = boost::math::ibeta_inv(a / 2.0, b / 2.0, p, &oneMinusX);
    return b * x / (a * oneMinusX);
}

double Fdist_p(double f, int nu1, int nu2)
{
    checkF(nu1, nu2);
    if (!(f > 0.0) && !std::isnan(f))
        throw std::domain_error("bad f in Fdist");
    if (std::isnan(f))
        return NaN;
    const double a = nu1, b = nu2;
    const double c = 0.5 * (a * std::log(a) + b * std::log(b)) + boost::math::lgamma((a + b) / 2.0)
                   - boost::math::lgamma(a / 2.0) - boost::math::lgamma(b / 2.0);
    return std::exp((a / 2.0 - 1.0) * std::log(f) - ((a + b) / 2.0) * std::log(b + a * f) + c);
}

double Ndist_cdf(double x, double mu, double sig)
{
    checkNormal(sig);
    if (std::isnan(x))
        return NaN;
    return 0.5 * boost::math::erfc(-(x - mu) / (sig * std::sqrt(2.0)));
}

double Ndist_invcdf(double p, double mu, double sig)
{
    checkNormal(sig);
    if (!(p > 0.0 && p < 1.0))
        throw std::domain_error("bad p in Normaldist");
    return mu - sig * std::sqrt(2.0) * boost::math::erfc_inv(2.0 * p);
}

double Ndist_p(double x, double mu, double sig)
{
    checkNormal(sig);
    const double z = (x - mu) / sig;
    return (0.398942280401432678 / sig) * std::exp(-0.5 * z * z);
}

double Tdist_cdf(double t, int nu)
{
    checkT(nu);
    if (std::isnan(t))
        return NaN;
    double x = 0.0, y = 0.0;
    tArguments(t, nu, x, y);
    const double a = 0.5 * betaReg(nu / 2.0, 0.5, x, y);
    return t >= 0.0 ? 1.0 - a : a;
}

double Tdist_invcdf(double p, int nu)
{
    checkT(nu);
    if (!(p > 0.0 && p < 1.0))
        throw std::domain_error("bad p in Studentdist");
    const double v = nu;
    const double d = tFromBetaInverse(v, 2.0 * std::min(p, 1.0 - p));
    return p >= 0.5 ? d : -d;
}

double Tdist_p(double t, int nu)
{
    checkT(nu);
    const double v = nu;
    const double pi = 3.141592653589793238462643;
    return std::exp(boost::math::lgamma((v + 1.0) / 2.0) - boost::math::lgamma(v / 2.0)
                    - ((v + 1.0) / 2.0) * std::log1p(t * t / v))
         / std::sqrt(pi * v);
}

double Tdist_two_tailed_cdf(double t, int nu)
{
    checkT(nu);
    if (t < 0.0)
        throw std::domain_error("bad t in Studentdist");
    if (std::isnan(t))
        return NaN;
    double x = 0.0, y = 0.0;
    tArguments(t, nu, x, y);
    return betaRegComplement(nu / 2.0, 0.5, x, y);
}

double Tdist_two_tailed_uppercdf(double t, int nu)
{
    checkT(nu);
    if (t < 0.0)
        throw std::domain_error("bad t in Studentdist");
    if (std::isnan(t))
        return NaN;
    double x = 0.0, y = 0.0;
    tArguments(t, nu, x, y);
    return betaReg(nu / 2.0, 0.5, x, y);
}

double Tdist_two_tailed_invcdf(double p, int nu)
{
    checkT(nu);
    if (!(p >= 0.0 && p < 1.0))
        throw std::domain_error("bad p in Studentdist");
    const double v = nu;
    return tFromBetaInverse(v, 1.0 - p);
}

int HeapSelect(const double* src, int n, double* dst, int m)
{
    if (src == nullptr || dst == nullptr || n < 1 || m < 1 || m > n)
        return -1;

    // Min-heap of the m largest values seen so far; a sorted array is a heap.
    std::vector<double> heap(src, src + m);
    std::sort(heap.begin(), heap.end());
    const std::size_t size = heap.size();
    for (int i = m; i < n; ++i) {
        const double value = src[i];
        if (!(value > heap[0]))
            continue;
        std::size_t j = 0;
        for (;;) {
            std::size_t child = 2 * j + 1;
            if (child >= size)
                break;
            if (child + 1 < size && heap[child + 1] < heap[child])
                ++child;
            if (!(heap[child] < value))
                break;
            heap[j] = heap[child];
            j = child;
        }
        heap[j] = value;
    }
    std::sort(heap.begin(), heap.end());
    for (int j = 0; j < m; ++j)
        dst[j] = heap[static_cast<std::size_t>(m - 1 - j)];
    return 1;
}

} // namespace nr3wrapper
} // namespace VLT
