#include "import/XlsSheet.h"

#include "import/GridLimits.h"

#include <freexl.h>

#include <cstdint>

namespace XlsSheet {

namespace {

QVariant valueOf(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT: return cell.value.int_value;
    case FREEXL_CELL_DOUBLE: return cell.value.double_value;
    case FREEXL_CELL_NULL: return QVariant();
    default: return QString::fromUtf8(cell.value.text_value ? cell.value.text_value : "");
    }
}

} // namespace

bool read(const void* handle, unsigned short index, CellGrid& cells, QString& why)
{
    cells.reset();
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (!handle || freexl_select_active_worksheet(handle, index) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
        return true;
    // The declared extent is only a claim: count what is there before sizing the grid.
    if (!GridLimits::fits(rows, cols, 0)) {
        if (std::uint64_t(rows) * cols > GridLimits::kMaxCells) {
            why = GridLimits::refusal(rows, cols, 0);
            return false;
        }
        std::uint64_t present = 0;
        for (unsigned int i = 0; i < rows; ++i)
            for (unsigned short j = 0; j < cols; ++j) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, i, j, &cell) == FREEXL_OK && cell.type != FREEXL_CELL_NULL)
                    ++present;
            }
        if (!GridLimits::fits(rows, cols, present)) {
            why = GridLimits::refusal(rows, cols, present);
            return false;
        }
    }
    cells.set_size(rows, cols);
    for (unsigned int i = 0; i < rows; ++i)
        for (unsigned short j = 0; j < cols; ++j) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, i, j, &cell) == FREEXL_OK)
                cells(i, j) = valueOf(cell);
        }
    return true;
}

} // namespace XlsSheet
