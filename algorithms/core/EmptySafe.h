#pragma once
// Reshaping of matrices that may hold nothing (a model of no component).
// Armadillo's head of no rows and transpose of an empty matrix bind a
// reference to the first element of a result whose storage is null (nothing
// is read through it, but it is undefined); these never do.

#include <armadillo>

namespace VLT {
namespace detail {

// Cuts M, Q or v to its leading rows, columns or slices in place.
inline void keepLeadingRows(arma::mat& M, arma::uword count)
{
    if (count < M.n_rows)
        M.shed_rows(count, M.n_rows - 1);
}

inline void keepLeadingCols(arma::mat& M, arma::uword count)
{
    if (count < M.n_cols)
        M.shed_cols(count, M.n_cols - 1);
}

inline void keepLeadingSlices(arma::cube& Q, arma::uword count)
{
    if (count < Q.n_slices)
        Q.shed_slices(count, Q.n_slices - 1);
}

inline void keepLeading(arma::vec& v, arma::uword count)
{
    if (count < v.n_elem)
        v.shed_rows(count, v.n_elem - 1);
}

// M'.
inline arma::mat transposed(const arma::mat& M)
{
    if (M.is_empty())
        return arma::mat(M.n_cols, M.n_rows);
    return M.t();
}

} // namespace detail
} // namespace VLT
