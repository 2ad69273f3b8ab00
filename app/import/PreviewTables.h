#pragma once
// The preview tables of the folder import dialogs: a text file, the cells
// of an .xls sheet or an .xlsx worksheet as a table. The import reads the
// shown values back, so numbers keep every digit. Also the files those
// dialogs go through, one combo entry at a time.

#include "import/TextTableModel.h"
#include "import/XlsSheet.h"

#include <QString>

class CellGrid;
class QAbstractItemModel;
class QComboBox;
class QTreeWidgetItem;
class QVariant;

namespace QXlsx {
class Worksheet;
}

namespace PreviewTables {

// The separator of a choice among "auto", "Space", "Tab", "Comma",
// "Semicolon" (0 to 4); empty for "auto".
QString separator(int choice);

// A new table, one row per line of the file (one column per line when
// transposed; "\n", "\r\n" and a lone "\r" end a line); empty fields are kept, so "1,,2" gives three cells. An empty
// separator is chosen anew for every line: a tab, else ",", else ";", else
// " ". A file that cannot be opened gives an empty table; so does one whose
// table would be far larger than the cells it holds (GridLimits), and why
// then says so.
TextTableModel* textFile(const QString& path, const QString& separator, bool transposed, QString* why = nullptr);

// A new table of the cells of an .xls sheet, from A1 to the last row and
// column that hold a value (as an .xlsx worksheet's table spans its used
// cells): a sheet may claim far more rows than it holds, and the table and
// what an import reads of it are only what it holds. An empty cell inside
// reads " "; a sheet that holds no value gives an empty table.
TextTableModel* sheetCells(const CellGrid& cells, bool transposed);

// The sheet of that name of an .xls workbook as a new table, read in the
// reader process, which refuses a sheet far emptier than its extent
// (GridLimits) before any cell is sent; table stays null when the workbook
// has no such sheet.
XlsSheet::Status xlsSheet(const QString& path, const QString& sheet, bool transposed, TextTableModel*& table,
                          QString& why);

// A new table over an .xlsx worksheet, turned when transposed; it reads the
// sheet, which must outlive it.
QAbstractItemModel* xlsxSheet(QXlsx::Worksheet* sheet, bool transposed);

// Whether any cell of the worksheet holds a value: a number, or a text that
// is not blank.
bool holdsData(const QXlsx::Worksheet& sheet);

// The number a cell value reads as, the one reading of File > Import and the
// folder loader: a number, a boolean (1 or 0) or a text that spells a
// number; false for a blank, another text or a date.
bool cellNumber(const QVariant& value, double& number);

// The shortest text that reads back as the same number; whole numbers
// without a decimal point or exponent.
QString numberText(double value);

// Keeps the combo of files to import in step with the check boxes of the
// folder tree's file list: a checked file is added, an unchecked one removed.
void followFileList(QComboBox* files, QTreeWidgetItem* item, int column);

// Takes the entry just imported off its combo: the current sheet of a
// workbook, and the file once no sheet of it is left. The next entry then
// becomes current and is shown.
void dropCurrentEntry(QComboBox* sheets, QComboBox* files, bool workbook);

} // namespace PreviewTables
