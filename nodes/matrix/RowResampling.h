#pragma once
// Spectra given on one axis, resampled onto another by linear interpolation,
// and the evenly spaced axes they are put on.

#include "core/VeltraneQTNodes_global.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

// What a target point beyond the source axis gets.
enum class BeyondRange {
    Extended, // the value on the nearest end segment, carried on
    Zero      // 0: nothing was measured there
};

// Every row of rows, given at the points of from (ascending or descending),
// evaluated at the points of to. Empty rows give an empty out and true.
// False, with out empty, when from has fewer than two points or another
// length than a row, to is empty, or the interpolation cannot use the table.
VELTRANEQTNODES_EXPORT bool resampleRows(const arma::Mat<double>& rows, const arma::Row<double>& from,
                                         const arma::Row<double>& to, BeyondRange beyond, arma::Mat<double>& out);

// count values from start to end evenly spaced, the last exactly end; end
// alone for a count of 1, nothing for less.
VELTRANEQTNODES_EXPORT arma::Row<double> evenAxis(double start, double end, int count);

} // namespace Interfaces
} // namespace VLT
