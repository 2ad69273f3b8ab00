#pragma once
// How large an import preview grid may be. The grid is dense (about nine
// bytes a cell), so a file that places a few cells far apart would make it
// enormous: its size is allowed to grow with the cells the file really holds,
// and a grid far emptier than that is refused before it is allocated.

#include <QString>

#include <cstdint>

namespace QXlsx {
class Worksheet;
}

namespace GridLimits {

// Cells any grid may have, whatever the file holds (a few tens of MB).
constexpr std::uint64_t kFreeCells = std::uint64_t(1) << 22;
// Beyond that, grid cells allowed per cell present in the file.
constexpr std::uint64_t kCellsPerPresent = 16;
// Never more than this many cells (the model indexes rows and columns with int).
constexpr std::uint64_t kMaxCells = std::uint64_t(1) << 31;

// True when a rows x cols grid may be built for present cells; a grid of no
// columns counts as one column wide (and one of no rows as one row high).
bool fits(std::uint64_t rows, std::uint64_t cols, std::uint64_t present);

// Why a grid is refused, for the reader's message.
QString refusal(std::uint64_t rows, std::uint64_t cols, std::uint64_t present);

// The same for the grid of a worksheet, from A1 to its last row and column,
// told by the cells it holds before any is read: why it is refused, empty
// when it fits.
QString refusal(const QXlsx::Worksheet& sheet);

} // namespace GridLimits
