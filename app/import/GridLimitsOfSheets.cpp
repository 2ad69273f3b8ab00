// The grid limit of a worksheet, apart from the rest of GridLimits, which the
// readers of text and .xls answers use without the workbook reader.
#include "import/GridLimits.h"

#include "xlsx/XlsxDocument.h"

namespace GridLimits {

QString refusal(const QXlsx::Worksheet& sheet)
{
    const QXlsx::CellRange range = sheet.dimension();
    const std::uint64_t rows = range.isValid() ? std::uint64_t(range.lastRow()) : 0;
    const std::uint64_t cols = range.isValid() ? std::uint64_t(range.lastColumn()) : 0;
    const std::uint64_t present = std::uint64_t(sheet.cellCount());
    return fits(rows, cols, present) ? QString() : refusal(rows, cols, present);
}

} // namespace GridLimits
