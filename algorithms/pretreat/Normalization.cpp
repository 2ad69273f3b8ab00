#include "pretreat/Normalization.h"

#include <armadillo>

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
    // Statistics along dim: 1 one per row, 0 one per column.
    const arma::uword dim = byRow ? 1 : 0;
    arma::mat m = arma::mean(X, dim);
    if (&out != &X)
        out = X;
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
