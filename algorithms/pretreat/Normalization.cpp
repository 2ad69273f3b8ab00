#include "pretreat/Normalization.h"

#include "core/BlasThreads.h"
#include "core/HugePages.h"
#include "core/VeltraneDLL.h"

#include <armadillo>

#include <algorithm>
#include <cmath>

namespace VLT {
namespace CDataPretreat {

namespace {
constexpr double SmallFactor = 1e-15;

// Quantile normalisation of every column of X.
arma::mat quantileColumns(const arma::mat& X, QuantileNormMethod method)
{
    const arma::uword n = X.n_rows;
    arma::umat order(n, X.n_cols);
    arma::mat sorted(n, X.n_cols);
    for (arma::uword j = 0; j < X.n_cols; ++j) {
        // Stable, so that equal values keep their row order when ranked.
        const arma::vec column = X.col(j);
        order.col(j) = arma::stable_sort_index(column);
        sorted.col(j) = column.elem(order.col(j));
    }
    const arma::vec reference =
        method == QuantileNorm_Mean ? arma::vec(arma::mean(sorted, 1)) : arma::vec(arma::median(sorted, 1));

    arma::mat out(n, X.n_cols);
    for (arma::uword j = 0; j < X.n_cols; ++j)
        for (arma::uword k = 0; k < n; ++k)
            out(order(k, j), j) = reference(k);
    return out;
}
// SNV of every row of X into out (which may be X), read a column at a time:
// a row of a column-major matrix is strided, and copying it out row by row
// touches a cache line per value. The numbers are those of the column-wise
// library calls: each row's mean a running sum over its columns in order,
// its deviation that of arma::stddev of the centred row (a mean from two
// running sums over the even and odd columns, then the centred squares and
// values in pairs), each value (x - mean) / deviation. Each thread takes
// whole rows, so nothing depends on the number of threads. False, with out
// untouched, where a mean or a variance is not finite: the library's robust
// forms then serve.
bool snvRows(const arma::mat& X, arma::mat& out, arma::vec& means, arma::vec& deviations)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const double pd = static_cast<double>(p);
    const int threads = VLT::threadsFor(3.0 * static_cast<double>(n) * pd);
    // Long runs of rows per column read, as many as still give every thread
    // two blocks; the sums of a row do not depend on its block.
    constexpr arma::uword Most = 512;
    const arma::uword width =
        std::clamp<arma::uword>(n / (2 * static_cast<arma::uword>(threads)) / 8 * 8, 64, Most);
    const long long blocks = static_cast<long long>((n + width - 1) / width);
    means.set_size(n);
    deviations.set_size(n);
    bool finite = true;
#pragma omp parallel for schedule(dynamic) num_threads(threads)
    for (long long bb = 0; bb < blocks; ++bb) {
        const arma::uword i0 = static_cast<arma::uword>(bb) * width, rows = std::min(width, n - i0);
        double m[Most] = {}, even[Most] = {}, odd[Most] = {}, centre[Most], squares[Most] = {}, sums[Most] = {};
        for (arma::uword j = 0; j < p; ++j) {
            const double* x = X.colptr(j) + i0;
            for (arma::uword r = 0; r < rows; ++r)
                m[r] += x[r];
        }
        for (arma::uword r = 0; r < rows; ++r)
            m[r] /= pd;
        arma::uword j = 1;
        for (; j < p; j += 2) {
            const double* a = X.colptr(j - 1) + i0;
            const double* b = X.colptr(j) + i0;
            for (arma::uword r = 0; r < rows; ++r) {
                even[r] += a[r] - m[r];
                odd[r] += b[r] - m[r];
            }
        }
        if (j - 1 < p) {
            const double* a = X.colptr(j - 1) + i0;
            for (arma::uword r = 0; r < rows; ++r)
                even[r] += a[r] - m[r];
        }
        for (arma::uword r = 0; r < rows; ++r)
            centre[r] = (even[r] + odd[r]) / pd;
        for (j = 1; j < p; j += 2) {
            const double* a = X.colptr(j - 1) + i0;
            const double* b = X.colptr(j) + i0;
            for (arma::uword r = 0; r < rows; ++r) {
                const double ti = centre[r] - (a[r] - m[r]), tj = centre[r] - (b[r] - m[r]);
                squares[r] += ti * ti + tj * tj;
                sums[r] += ti + tj;
            }
        }
        if (j - 1 < p) {
            const double* a = X.colptr(j - 1) + i0;
            for (arma::uword r = 0; r < rows; ++r) {
                const double ti = centre[r] - (a[r] - m[r]);
                squares[r] += ti * ti;
                sums[r] += ti;
            }
        }
        bool blockFinite = true;
        for (arma::uword r = 0; r < rows; ++r) {
            const double var = (squares[r] - sums[r] * sums[r] / pd) / (pd - 1.0);
            blockFinite = blockFinite && std::isfinite(m[r]) && std::isfinite(centre[r]) && std::isfinite(var);
            means(i0 + r) = m[r];
            const double sd = std::sqrt(var);
            deviations(i0 + r) = sd < SmallFactor ? 1.0 : sd;
        }
        if (!blockFinite) {
#pragma omp atomic write
            finite = false;
        }
    }
    if (!finite)
        return false;
    if (&out != &X)
        VLT::detail::sizeForHugePages(out, n, p);
    const long long columns = static_cast<long long>(p);
#pragma omp parallel for schedule(static) num_threads(VLT::threadsFor(static_cast<double>(n) * pd))
    for (long long jj = 0; jj < columns; ++jj) {
        const double* x = X.colptr(static_cast<arma::uword>(jj));
        double* y = out.colptr(static_cast<arma::uword>(jj));
        for (arma::uword i = 0; i < n; ++i)
            y[i] = (x[i] - means(i)) / deviations(i);
    }
    return true;
}
} // namespace

Result SNV(const arma::Mat<double>& X, arma::Mat<double>& out, arma::Mat<double>& mean, arma::Mat<double>& std,
           int byRow)
{
    const arma::uword length = byRow ? X.n_cols : X.n_rows;
    const arma::uword count = byRow ? X.n_rows : X.n_cols;
    if (length < 2 || count < 1) {
        out.reset();
        return BadInput;
    }
    if (byRow) {
        arma::vec m, s;
        if (snvRows(X, out, m, s)) {
            mean = std::move(m);
            std = std::move(s);
            return Success;
        }
    }
    // Statistics along dim: 1 one per row, 0 one per column.
    const arma::uword dim = byRow ? 1 : 0;
    arma::mat m = arma::mean(X, dim);
    if (&out != &X)
        VLT::detail::copyForHugePages(out, X);
    if (dim == 1)
        out.each_col() -= arma::vec(m);
    else
        out.each_row() -= arma::rowvec(m);

    arma::mat s = arma::stddev(out, 0, dim);
    s.transform([](double f) { return f < SmallFactor ? 1.0 : f; });
    if (dim == 1)
        out.each_col() /= arma::vec(s);
    else
        out.each_row() /= arma::rowvec(s);
    mean = std::move(m);
    std = std::move(s);
    return Success;
}

Result QuantileNormalize(const arma::Mat<double>& X, arma::Mat<double>& out, QuantileNormMethod method,
                         int byRow)
{
    if (X.is_empty() || static_cast<unsigned int>(method) > static_cast<unsigned int>(QuantileNorm_Median)) {
        out.reset();
        return BadInput;
    }
    if (byRow)
        out = quantileColumns(X.t(), method).t();
    else
        out = quantileColumns(X, method);
    return Success;
}

} // namespace CDataPretreat
} // namespace VLT
