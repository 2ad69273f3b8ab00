#include "pretreat/Derivatives.h"

#include "core/HugePages.h"
#include "core/VeltraneDLL.h"

namespace VLT {
namespace CDataPretreat {

namespace {

arma::uword signalLength(const arma::Mat<double>& X, int byRow)
{
    return byRow ? X.n_cols : X.n_rows;
}

// Correlates every signal with `kernel` (its element j meets the point at
// offset j - left) at the positions left .. n-1-right; other positions of
// `res` are left alone. Each position writes one whole column (or row).
void correlate(const arma::Mat<double>& X, const arma::Col<double>& kernel, arma::uword left,
               arma::uword right, int byRow, arma::Mat<double>& res)
{
    const long long n = static_cast<long long>(signalLength(X, byRow));
    const long long first = static_cast<long long>(left);
    const long long last = n - 1 - static_cast<long long>(right);
    const arma::uword m = kernel.n_elem;
    if (byRow) {
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount())
        for (long long i = first; i <= last; ++i) {
            const arma::uword start = static_cast<arma::uword>(i) - left;
            double* dst = res.colptr(static_cast<arma::uword>(i));
            for (arma::uword r = 0; r < X.n_rows; ++r)
                dst[r] = 0.0;
            for (arma::uword j = 0; j < m; ++j) {
                const double w = kernel[j];
                const double* src = X.colptr(start + j);
                for (arma::uword r = 0; r < X.n_rows; ++r)
                    dst[r] += w * src[r];
            }
        }
    } else {
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount())
        for (long long i = first; i <= last; ++i) {
            const arma::uword start = static_cast<arma::uword>(i) - left;
            const arma::uword row = static_cast<arma::uword>(i);
            for (arma::uword c = 0; c < X.n_cols; ++c) {
                const double* src = X.colptr(c) + start;
                double s = 0.0;
                for (arma::uword j = 0; j < m; ++j)
                    s += kernel[j] * src[j];
                res(row, c) = s;
            }
        }
    }
}

// Row of the d-th derivative, at abscissa u, of the polynomial sum b_p u^p
// (p = 0 .. degree) as a linear function of the coefficients b.
arma::Row<double> derivativeRow(double u, int degree, int d)
{
    arma::Row<double> r(static_cast<arma::uword>(degree) + 1, arma::fill::zeros);
    for (int p = d; p <= degree; ++p) {
        double factor = 1.0;
        for (int q = p - d + 1; q <= p; ++q)
            factor *= q;
        r[static_cast<arma::uword>(p)] = factor * std::pow(u, p - d);
    }
    return r;
}

} // namespace

Result Derivative_Diff(const arma::Mat<double>& X, arma::Mat<double>& out, int order, int byRow)
{
    if (X.is_empty() || order <= 0 || static_cast<arma::uword>(order) + 1 >= signalLength(X, byRow)) {
        out.reset();
        return BadInput;
    }
    arma::Mat<double> d = X;
    for (int k = 0; k < order; ++k) {
        if (byRow)
            d = d.cols(1, d.n_cols - 1) - d.cols(0, d.n_cols - 2);
        else
            d = d.rows(1, d.n_rows - 1) - d.rows(0, d.n_rows - 2);
    }
    out = std::move(d);
    return Success;
}

Result Derivative_GapSegment(const arma::Mat<double>& X, arma::Mat<double>& out, int segment, int gap,
                             int order, int byRow)
{
    const bool oddOrder = order % 2 == 1;
    if (X.is_empty() || order < 1 || order > 4 || segment <= 0 || gap <= 0
        || (oddOrder && gap % 2 == 0) || (!oddOrder && segment % 2 == 0)) {
        out.reset();
        return BadInput;
    }
    const long long m = static_cast<long long>(order + 1) * segment + static_cast<long long>(order) * gap;
    const arma::uword n = signalLength(X, byRow);
    if (static_cast<long long>(n) < m) {
        out.reset();
        return BadInput;
    }

    // Binomial weights of the order-th difference, spread over segments and gaps.
    static const double binomial[4][5] = {
        {-1, 1, 0, 0, 0}, {1, -2, 1, 0, 0}, {-1, 3, -3, 1, 0}, {1, -4, 6, -4, 1}};
    static const double factorial[5] = {1, 1, 2, 6, 24};
    arma::Col<double> kernel(static_cast<arma::uword>(m), arma::fill::zeros);
    arma::uword pos = 0;
    for (int b = 0; b <= order; ++b) {
        for (int s = 0; s < segment; ++s)
            kernel[pos++] = binomial[order - 1][b];
        if (b < order)
            pos += static_cast<arma::uword>(gap);
    }

    // Scale so that t^order gives order! at unit spacing.
    const long long h = (m - 1) / 2;
    double moment = 0.0;
    for (long long j = 0; j < m; ++j)
        moment += kernel[static_cast<arma::uword>(j)] * std::pow(static_cast<double>(j - h), order);
    kernel /= moment / factorial[order];

    // The positions without a full window stay 0; the others are written by
    // the correlation's threads, which touch them first.
    arma::Mat<double> res;
    VLT::detail::sizeForHugePages(res, X.n_rows, X.n_cols);
    const arma::uword edge = static_cast<arma::uword>(h);
    if (edge > 0) {
        if (byRow) {
            res.head_cols(edge).zeros();
            res.tail_cols(edge).zeros();
        } else {
            res.head_rows(edge).zeros();
            res.tail_rows(edge).zeros();
        }
    }
    correlate(X, kernel, edge, edge, byRow, res);
    out = std::move(res);
    return Success;
}

Result Derivative_SavitzkyGolay(const arma::Mat<double>& X, arma::Mat<double>& out, int left, int right,
                                int degree, int derivative, int byRow)
{
    const long long m = static_cast<long long>(left) + right + 1;
    const long long n = static_cast<long long>(signalLength(X, byRow));
    if (left < 0 || right < 0 || derivative < 0 || X.is_empty() || m <= 1 || m >= n || degree >= m
        || degree < derivative) {
        out.reset();
        return BadInput;
    }

    // Least-squares polynomial over the window, in the abscissa u = t / scale
    // (t = -left .. right) so that the design stays well conditioned; P maps
    // the window's values to the polynomial's coefficients in u.
    const double scale = std::max(left, right);
    const arma::uword mm = static_cast<arma::uword>(m);
    arma::Mat<double> A(mm, static_cast<arma::uword>(degree) + 1);
    for (arma::uword r = 0; r < mm; ++r) {
        const double u = (static_cast<double>(r) - left) / scale;
        for (int p = 0; p <= degree; ++p)
            A(r, static_cast<arma::uword>(p)) = std::pow(u, p);
    }
    const arma::Mat<double> P = arma::solve(A, arma::eye<arma::Mat<double>>(mm, mm));
    // d/dt = (1/scale) d/du
    const double chain = std::pow(scale, -derivative);
    auto weights = [&](double t) -> arma::Row<double> {
        return chain * (derivativeRow(t / scale, degree, derivative) * P);
    };

    const arma::Row<double> c = weights(0.0);
    // Every position is written below, the interior first, by the
    // correlation's threads.
    arma::Mat<double> res;
    VLT::detail::sizeForHugePages(res, X.n_rows, X.n_cols);
    correlate(X, c.t(), static_cast<arma::uword>(left), static_cast<arma::uword>(right), byRow, res);

    // Ends: the polynomial of the first (last) full window, evaluated at the
    // positions that have no full window of their own.
    const arma::uword un = static_cast<arma::uword>(n);
    if (left > 0) {
        arma::Mat<double> E(static_cast<arma::uword>(left), mm);
        for (int i = 0; i < left; ++i)
            E.row(static_cast<arma::uword>(i)) = weights(i - left);
        if (byRow)
            res.cols(0, static_cast<arma::uword>(left) - 1) = X.cols(0, mm - 1) * E.t();
        else
            res.rows(0, static_cast<arma::uword>(left) - 1) = E * X.rows(0, mm - 1);
    }
    if (right > 0) {
        arma::Mat<double> E(static_cast<arma::uword>(right), mm);
        for (int i = 0; i < right; ++i)
            E.row(static_cast<arma::uword>(i)) = weights(i + 1);
        const arma::uword from = un - static_cast<arma::uword>(right);
        if (byRow)
            res.cols(from, un - 1) = X.cols(un - mm, un - 1) * E.t();
        else
            res.rows(from, un - 1) = E * X.rows(un - mm, un - 1);
    }
    out = std::move(res);
    return Success;
}

} // namespace CDataPretreat
} // namespace VLT
