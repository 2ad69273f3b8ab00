/*
 * Resamples a block of row spectra from one axis onto another and builds evenly spaced target
 * axes. resampleRows checks the sizes, turns a falling axis and its rows round, then interpolates
 * row by row into a separate result. Only a complete result is moved into out, so a failure at any
 * row leaves out empty.
 */
#include "matrix/RowResampling.h"

#include "core/Interpolation.h"

#include <stdexcept>

namespace VLT {
namespace Interfaces {

bool resampleRows(const arma::Mat<double>& rows, const arma::Row<double>& from, const arma::Row<double>& to,
                  BeyondRange beyond, arma::Mat<double>& out)
{
    out.reset();
    if (rows.n_elem == 0)
        return true;
    if (from.n_elem < 2 || from.n_elem != rows.n_cols || to.n_elem == 0)
        return false;
    // The table is read in ascending order, so that a falling axis gives the
    // very same numbers as the same spectrum stored rising.
    const bool falling = from.front() > from.back();
    const arma::Row<double> x = falling ? arma::Row<double>(arma::fliplr(from)) : from;
    const arma::Mat<double> source = falling ? arma::Mat<double>(arma::fliplr(rows)) : rows;

    arma::Mat<double> result(rows.n_rows, to.n_elem);
    arma::Row<double> row(source.n_cols);
    arma::Row<double> values(to.n_elem);
    try {
        for (arma::uword i = 0; i < source.n_rows; ++i) {
            row = source.row(i);
            if (nr3wrapper::LinearInterp(x.memptr(), row.memptr(), int(x.n_elem), to.memptr(), values.memptr(),
                                         int(to.n_elem))
                != 1)
                return false;
            result.row(i) = values;
        }
    } catch (const std::exception&) {
        return false;
    }
    // The interpolation carries the end segments on, so Zero is applied afterwards. Target points
    // exactly on either end of the axis keep their value.
    if (beyond == BeyondRange::Zero) {
        const double low = x.min();
        const double high = x.max();
        for (arma::uword k = 0; k < to.n_elem; ++k)
            if (to[k] < low || to[k] > high)
                result.col(k).zeros();
    }
    out = std::move(result);
    return true;
}

arma::Row<double> evenAxis(double start, double end, int count)
{
    if (count < 1)
        return arma::Row<double>();
    arma::Row<double> axis(static_cast<arma::uword>(count));
    // For 0 to 10 with count 5 this gives 0, 2.5, 5 and 7.5, and the last point is set separately
    // to avoid rounding. With count 1 the loop never runs, so the division by count - 1 is never
    // reached.
    for (int i = 0; i + 1 < count; ++i)
        axis(arma::uword(i)) = (end - start) / (count - 1) * i + start;
    axis(arma::uword(count - 1)) = end;
    return axis;
}

} // namespace Interfaces
} // namespace VLT
