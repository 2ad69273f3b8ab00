#include "import/GridLimits.h"

#include <QCoreApplication>

#include <algorithm>

namespace GridLimits {

bool fits(std::uint64_t rows, std::uint64_t cols, std::uint64_t present)
{
    if (rows == 0 || cols == 0)
        return true;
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
