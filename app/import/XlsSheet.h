#pragma once
// Reads one worksheet of an open .xls workbook (a FreeXL handle) into a
// preview grid. The grid is sized from the sheet's declared extent only when
// that extent is in proportion to the cells the sheet really holds.

#include "tables/CellGrid.h"

#include <QString>

namespace XlsSheet {

// The sheet at index becomes cells (an empty grid when the sheet cannot be
// selected). False, with cells empty and why set, when the declared extent is
// refused.
bool read(const void* handle, unsigned short index, CellGrid& cells, QString& why);

} // namespace XlsSheet
