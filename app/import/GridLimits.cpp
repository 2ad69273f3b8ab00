#include "import/GridLimits.h"

#include <QCoreApplication>

#include <algorithm>

namespace GridLimits {

bool fits(std::uint64_t rows, std::uint64_t cols, std::uint64_t present)
{
    // A row without columns still costs the model and the role guess as much
    // as a cell (and a column without rows likewise), so an extent of
    // a thousand million rows by no columns is no empty grid.
    rows = std::max<std::uint64_t>(rows, 1);
    cols = std::max<std::uint64_t>(cols, 1);
    if (rows > kMaxCells / cols)
        return false;
    const std::uint64_t cells = rows * cols;
    const std::uint64_t allowed = present > kMaxCells / kCellsPerPresent
                                      ? kMaxCells
                                      : std::max(kFreeCells, present * kCellsPerPresent);
    return cells <= std::min(allowed, kMaxCells);
}

QString refusal(std::uint64_t rows, std::uint64_t cols, std::uint64_t present)
{
    return QCoreApplication::translate("GridLimits",
                                       "It spans %1 rows and %2 columns but holds only %3 cells; "
                                       "a grid that size cannot be previewed.")
        .arg(rows)
        .arg(cols)
        .arg(present);
}

} // namespace GridLimits
