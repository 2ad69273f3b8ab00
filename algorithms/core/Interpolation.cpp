/*
 * Evaluates a tabulated curve at a list of queries by straight segments, a local polynomial or a
 * natural cubic spline. The entry points refuse unusable arguments, copy the table, then take the
 * queries one by one: a shared search picks the first table point to use and the formula does the
 * rest. The search remembers its last position, so on a monotone table the order of queries
 * changes the speed but not the points chosen.
 */
#include "core/Interpolation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace VLT {
namespace nr3wrapper {

namespace {

// Finds the first of mm consecutive table points around a query abscissa.
// Bisects for the interval, or hunts outward from the previous one when the
// queries come in order.
class IntervalSearch
{
public:
    // Holds x by reference, so the table must be non-empty and outlive the search. The hunt
    // distance is the fourth root of the table size, at least 1: 1000 points give 5.
    IntervalSearch(const std::vector<double>& x, int mm)
        : m_x(x), m_n(static_cast<int>(x.size())), m_mm(mm),
          m_ascending(x.back() >= x.front()),
          m_huntDistance(std::max(1, static_cast<int>(std::pow(static_cast<double>(m_n), 0.25))))
    {
    }

    int find(double xq)
    {
        return m_correlated ? hunt(xq) : locate(xq);
    }

private:
    // In a descending table this is true while the query is below x[j], so one bisection serves
    // both directions.
    bool above(double xq, int j) const { return (xq >= m_x[j]) == m_ascending; }

    int finish(int jl)
    {
        // Must come before m_last is overwritten: a small move from the previous interval makes
        // the next query hunt.
        m_correlated = std::abs(jl - m_last) <= m_huntDistance;
        m_last = jl;
        // Centres the mm points on the interval but keeps them inside the table: with 10 points
        // and mm = 4, interval 5 starts at 4, and interval 8 at 6 instead of 7.
        return std::max(0, std::min(m_n - m_mm, jl - ((m_mm - 2) >> 1)));
    }

    int locate(double xq)
    {
        if (m_n < 2 || m_mm < 2 || m_mm > m_n)
            throw std::runtime_error("locate size error");
        return finish(bisect(xq, 0, m_n - 1));
    }

    int bisect(double xq, int jl, int ju) const
    {
        // A query outside the table closes on the first or last interval, so jl + 1 stays a valid
        // index.
        while (ju - jl > 1) {
            const int jm = (ju + jl) >> 1;
            if (above(xq, jm))
                jl = jm;
            else
                ju = jm;
        }
        return jl;
    }

    int hunt(double xq)
    {
        if (m_n < 2 || m_mm < 2 || m_mm > m_n)
            throw std::runtime_error("hunt size error");
        int jl = std::min(std::max(m_last, 0), m_n - 1);
        int ju;
        // The step doubles until the query is bracketed: upward from 10 it tries 11, 13, then 17.
        int step = 1;
        if (above(xq, jl)) {
            for (;;) {
                ju = jl + step;
                if (ju >= m_n - 1) {
                    ju = m_n - 1;
                    break;
                }
                if (!above(xq, ju))
                    break;
                jl = ju;
                step += step;
            }
        } else {
            ju = jl;
            for (;;) {
                jl = jl - step;
                if (jl <= 0) {
                    jl = 0;
                    break;
                }
                if (above(xq, jl))
                    break;
                ju = jl;
                step += step;
            }
        }
        return finish(bisect(xq, jl, ju));
    }

    const std::vector<double>& m_x;
    const int m_n;
    const int m_mm;
    const bool m_ascending;
    const int m_huntDistance;
    bool m_correlated = false;
    int m_last = 0;
};

bool argumentsUsable(const double* x, const double* y, int n, const double* xq, const double* yq, int count)
{
    return x && y && xq && yq && n > 1 && count > 0;
}

double neville(const double* xa, const double* ya, int m, double xq, std::vector<double>& c,
               std::vector<double>& d)
{
    int ns = 0;
    double dif = std::abs(xq - xa[0]);
    for (int i = 0; i < m; ++i) {
        const double dift = std::abs(xq - xa[i]);
        if (dift < dif) {
            ns = i;
            dif = dift;
        }
        c[i] = ya[i];
        d[i] = ya[i];
    }
    // Starts from the nearest point and adds one correction per level: (0,0), (1,1), (2,4) at 1.5
    // give 1 + 0.5 + 0.75 = 2.25.
    double value = ya[ns--];
    for (int level = 1; level < m; ++level) {
        for (int i = 0; i < m - level; ++i) {
            const double ho = xa[i] - xq;
            const double hp = xa[i + level] - xq;
            const double w = c[i + 1] - d[i];
            double den = ho - hp;
            if (den == 0.0)
                throw std::runtime_error("Poly_interp error");
            den = w / den;
            d[i] = hp * den;
            c[i] = ho * den;
        }
        // Follow the path through the tableau that stays closest to the query.
        value += (2 * (ns + 1) < (m - level)) ? c[ns + 1] : d[ns--];
    }
    return value;
}

} // namespace

int LinearInterp(const double* x, const double* y, int n, const double* xq, double* yq, int count)
{
    if (!argumentsUsable(x, y, n, xq, yq, count))
        return -1;
    // Working from copies lets yq overlap x or y.
    const std::vector<double> xs(x, x + n);
    const std::vector<double> ys(y, y + n);
    IntervalSearch search(xs, 2);
    for (int i = 0; i < count; ++i) {
        const int j = search.find(xq[i]);
        // Equal neighbours would divide by zero, so the first one's value is taken.
        if (xs[j] == xs[j + 1])
            yq[i] = ys[j];
        else
            yq[i] = ys[j] + (xq[i] - xs[j]) / (xs[j + 1] - xs[j]) * (ys[j + 1] - ys[j]);
    }
    return 1;
}

int PolyInterp(const double* x, const double* y, int n, int m, const double* xq, double* yq, int count)
{
    // A single point gives no interval to search in, so m = 1 is refused too.
    if (!argumentsUsable(x, y, n, xq, yq, count) || m < 2 || m >= n)
        return -1;
    const std::vector<double> xs(x, x + n);
    const std::vector<double> ys(y, y + n);
    IntervalSearch search(xs, m);
    std::vector<double> c(m), d(m);
    for (int i = 0; i < count; ++i) {
        const int start = search.find(xq[i]);
        yq[i] = neville(&xs[start], &ys[start], m, xq[i], c, d);
    }
    return 1;
}

int SplineInterp(const double* x, const double* y, int n, const double* xq, double* yq, int count)
{
    if (!argumentsUsable(x, y, n, xq, yq, count))
        return -1;
    const std::vector<double> xs(x, x + n);
    const std::vector<double> ys(y, y + n);

    // Second derivatives of the natural spline by the tridiagonal recurrence.
    std::vector<double> y2(n, 0.0), u(n, 0.0);
    // Until the backward pass, y2 holds elimination factors and u the reduced right side. For x =
    // 0, 1, 2 and y = 0, 1, 0, y2[1] is -0.25 and u[1] is -3.
    for (int i = 1; i < n - 1; ++i) {
        const double sig = (xs[i] - xs[i - 1]) / (xs[i + 1] - xs[i - 1]);
        const double p = sig * y2[i - 1] + 2.0;
        y2[i] = (sig - 1.0) / p;
        const double slope = (ys[i + 1] - ys[i]) / (xs[i + 1] - xs[i]) - (ys[i] - ys[i - 1]) / (xs[i] - xs[i - 1]);
        u[i] = (6.0 * slope / (xs[i + 1] - xs[i - 1]) - sig * u[i - 1]) / p;
    }
    y2[n - 1] = 0.0;
    // Runs from the end because each value needs the one after it; the example becomes 0, -3, 0.
    for (int k = n - 2; k >= 0; --k)
        y2[k] = y2[k] * y2[k + 1] + u[k];

    IntervalSearch search(xs, 2);
    for (int i = 0; i < count; ++i) {
        const int j = search.find(xq[i]);
        const double h = xs[j + 1] - xs[j];
        if (h == 0.0)
            throw std::runtime_error("Bad input to routine splint");
        const double a = (xs[j + 1] - xq[i]) / h;
        const double b = (xq[i] - xs[j]) / h;
        // The cubic terms vanish at both table points, so the curve passes through them. The
        // example at 0.5 gives 0.5 + 0.1875 = 0.6875.
        yq[i] = a * ys[j] + b * ys[j + 1] + ((a * a * a - a) * y2[j] + (b * b * b - b) * y2[j + 1]) * (h * h) / 6.0;
    }
    return 1;
}

} // namespace nr3wrapper
} // namespace VLT
