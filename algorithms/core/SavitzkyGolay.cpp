#include "core/SavitzkyGolay.h"

#include "core/Interpolation.h"

#include <armadillo>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace VLT {
namespace nr3wrapper {

namespace {

double factorial(int k)
{
    double f = 1.0;
    for (int i = 2; i <= k; ++i)
        f *= i;
    return f;
}

// Shared body of both filter forms; indices outside 0..n-1 are left out of the
// sums, so short signals never read or write out of range.
void applyFilter(const double* x, double* y, int n, int nl, int nr, int m, int ld, double interiorFactor)
{
    const int np = nl + nr + 1;
    std::vector<double> c(np);
    SavitzkyGolay_SmoothFilter_coefficients(c.data(), np, nl, nr, m, ld);

    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int j = 0; j <= nl && i - j >= 0; ++j)
            sum += c[j] * x[i - j];
        for (int k = 1; k <= nr && i + k < n; ++k)
            sum += c[np - k] * x[i + k];
        const bool interior = i >= nl && i <= n - nr - 1;
        y[i] = interior ? sum * interiorFactor : sum;
    }
    if (ld > 0) {
        std::fill(y, y + std::min(nl, n), 0.0);
        std::fill(y + std::max(0, n - nr), y + n, 0.0);
    }
}

// Draws the baseline at positions 0..n-1 through the anchors. An interpolation
// that has too few anchors draws nothing and leaves b as it was there.
void drawBaseline(const std::vector<double>& pos, const std::vector<double>& val, int n, int window,
                  RregressMethod method, std::vector<double>& b)
{
    const int count = static_cast<int>(pos.size());
    std::vector<double> q(n);
    for (int i = 0; i < n; ++i)
        q[i] = i;

    if (method == RregressLinear) {
        LinearInterp(pos.data(), val.data(), count, q.data(), b.data(), n);
        return;
    }
    constexpr int polyPoints = 5;
    if (method == RregressSpline)
        SplineInterp(pos.data(), val.data(), count, q.data(), b.data(), n);
    else
        PolyInterp(pos.data(), val.data(), count, polyPoints, q.data(), b.data(), n);

    // The curve swings at the ends where no anchor holds it; straight pieces replace it there.
    const int edge = std::min(n, static_cast<int>(window * 0.6));
    if (edge > 0) {
        LinearInterp(pos.data(), val.data(), count, q.data(), b.data(), edge);
        LinearInterp(pos.data(), val.data(), count, q.data() + (n - edge), b.data() + (n - edge), edge);
    }
}

int anchorsNeeded(RregressMethod method)
{
    return method == RregressPolynomial ? 6 : 2;
}

} // namespace

int SavitzkyGolay_SmoothFilter_coefficients(double* c, int np, int nl, int nr, int m, int ld)
{
    if (np < nl + nr + 1 || nl < 0 || nr < 0 || ld > m || nl + nr < m || m < 0 || ld < 0)
        throw std::runtime_error("bad args in savgol");
    if (!c)
        return -1;

    // Normal equations of the least-squares polynomial over offsets -nl..nr;
    // row ld of their inverse maps the samples to the coefficient a_ld.
    arma::mat a(m + 1, m + 1, arma::fill::zeros);
    for (int i = 0; i <= m; ++i)
        for (int j = 0; j <= m; ++j)
            for (int k = -nl; k <= nr; ++k)
                a(i, j) += std::pow(static_cast<double>(k), i + j);
    arma::vec e(m + 1, arma::fill::zeros);
    e(ld) = 1.0;
    const arma::vec b = arma::solve(a, e);

    std::fill(c, c + np, 0.0);
    for (int k = -nl; k <= nr; ++k) {
        double w = 0.0;
        for (int i = 0; i <= m; ++i)
            w += b(i) * std::pow(static_cast<double>(k), i);
        c[(np - k) % np] = w;
    }
    return 1;
}

int SavitzkyGolay_SmoothFilter(const double* in, double* out, int n, int nl, int nr, int m, int ld)
{
    if (!in || !out || n <= 0)
        return -1;
    // Work from a copy so that in and out may be the same array.
    const std::vector<double> x(in, in + n);
    applyFilter(x.data(), out, n, nl, nr, m, ld, factorial(ld));
    return 1;
}

int SavitzkyGolay_SmoothFilter(double* data, int n, int nl, int nr, int m, int ld)
{
    if (!data || n <= 0)
        return -1;
    const std::vector<double> x(data, data + n);
    applyFilter(x.data(), data, n, nl, nr, m, ld, 1.0);
    return 1;
}

int BwBaseLineRemove(const double* in, double* out, int n, int window, int step, double quantile, bool smooth,
                     int smoothWindow, int smoothOrder, RregressMethod method, bool excludePeaks, int peakLevel,
                     int edgeLevel)
{
    if (n <= 1 || !in || !out || window <= 1 || window >= n || step <= 0 || step >= n)
        return -1;
    if (method != RregressLinear && method != RregressSpline && method != RregressPolynomial)
        return -2;

    const int g = (n - window) / step;
    if (g < anchorsNeeded(method))
        return -1;

    // Anchors: the quantile of each window, interpolated between neighbouring
    // order statistics. The rank is kept inside the window so that a quantile
    // near or beyond 1 reads no sample past its end.
    const double q = std::min(1.0, std::max(0.0, quantile));
    const int rawRank = static_cast<int>(window * q);
    const int r = std::min(rawRank, window - 2);
    const float e = static_cast<float>(r) / static_cast<float>(window);
    const float f = static_cast<float>(r + 1) / static_cast<float>(window) - e;
    double fraction = (q - e) / f;
    if (rawRank != r)
        fraction = std::min(1.0, fraction);

    std::vector<double> anchorPos(g), anchorVal(g), sorted(window);
    for (int k = 0; k < g; ++k) {
        std::copy(in + k * step, in + k * step + window, sorted.begin());
        std::sort(sorted.begin(), sorted.end());
        anchorVal[k] = sorted[r] + (sorted[r + 1] - sorted[r]) * fraction;
        anchorPos[k] = k * step + window * 0.5;
    }

    std::vector<double> b(n, 0.0);
    drawBaseline(anchorPos, anchorVal, n, window, method, b);
    if (smooth)
        SavitzkyGolay_SmoothFilter(b.data(), n, smoothWindow / 2, smoothWindow / 2, smoothOrder, 0);
    for (int i = 0; i < n; ++i)
        out[i] = in[i] - b[i];

    if (excludePeaks) {
        // Peak regions: from each sample above peakLevel outward while the
        // corrected signal stays at or above edgeLevel. The first 100 samples stay.
        constexpr int firstSearched = 100;
        std::vector<char> kept(n, 1);
        int i = firstSearched;
        while (i < n) {
            if (out[i] <= peakLevel) {
                ++i;
                continue;
            }
            kept[i] = 0;
            for (int j = i - 1; j >= firstSearched && out[j] >= edgeLevel; --j) {
                kept[j] = 0;
                out[j] = 0.0;
            }
            int j = i + 1;
            for (; j < n && out[j] >= edgeLevel; ++j) {
                kept[j] = 0;
                out[j] = 0.0;
            }
            out[i] = 0.0;
            i = j;
        }

        std::vector<double> pos, val;
        for (int k = 0; k < n; ++k) {
            if (kept[k]) {
                pos.push_back(k);
                val.push_back(b[k]);
            }
        }
        drawBaseline(pos, val, n, window, method, b);
        for (int k = 0; k < n; ++k)
            out[k] = in[k] - b[k];
    }
    return 1;
}

} // namespace nr3wrapper
} // namespace VLT
