#pragma once
// The preview tables of the folder import dialogs: a text file or the cells
// of an .xls sheet as a table of texts. The import reads the shown texts
// back, so numbers keep every digit.

#include "import/XlsSheet.h"

#include <QString>

class CellGrid;
class QStandardItemModel;

namespace PreviewTables {

// The separator of a choice among "auto", "Space", "Tab", "Comma",
// "Semicolon" (0 to 4); empty for "auto".
QString separator(int choice);

// A new table, one row per line of the file (one column per line when
// transposed); empty fields are kept, so "1,,2" gives three cells. An empty
// separator is chosen anew for every line: a tab, else ",", else ";", else
// " ". A file that cannot be opened gives an empty table.
QStandardItemModel* textFile(const QString& path, const QString& separator, bool transposed);

// A new table of the cells of an .xls sheet; an empty cell reads " ".
QStandardItemModel* sheetCells(const CellGrid& cells, bool transposed);

// The sheet of that name of an .xls workbook as a new table, read in the
// reader process; table stays null when the workbook has no such sheet.
XlsSheet::Status xlsSheet(const QString& path, const QString& sheet, bool transposed, QStandardItemModel*& table,
                          QString& why);

// The shortest text that reads back as the same number; whole numbers
// without a decimal point or exponent.
QString numberText(double value);

} // namespace PreviewTables
