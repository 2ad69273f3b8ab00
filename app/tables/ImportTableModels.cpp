/*
 * Presents an Excel sheet or an in-memory cell grid to Qt table views and writes edits straight
 * back to it. A view asks a model for counts, cells, headers and flags; the model turns the
 * zero-based index into a one-based sheet position, or a zero-based grid position, and swaps row
 * and column when transposed. The two marking models colour cells and word headers from public
 * role lists, which the owner fills from outside and which hold view positions, not source
 * positions. Changing those lists sends no signal, so the views have to be told to read again.
 */
#include "tables/ImportTableModels.h"

#include "xlsx/XlsxDocument.h"

#include <QBrush>
#include <QColor>

namespace QXlsx {

namespace {

const QColor grey(192, 192, 192);
const QColor pink(255, 149, 217);
const QColor khaki(238, 232, 170);
const QColor lightGreen(192, 220, 192);

// Uses only the role lists and tr() of the model, so both marking models share it without a common
// base class. The order of the tests is the precedence: a column listed in both excludedColumns
// and yColumns reads as excluded.
template <typename Model>
QVariant roleHeader(const Model& model, int section, Qt::Orientation orientation, int role)
{
    if (role != Qt::DisplayRole)
        return QVariant();
    QString word;
    if (orientation == Qt::Horizontal) {
        if (model.excludedColumns.contains(section))
            word = Model::tr("Exclude");
        else if (model.nameColumns.contains(section))
            word = Model::tr("Name");
        else if (model.yColumns.contains(section))
            word = Model::tr("Y");
        else
            word = Model::tr("X");
    } else {
        if (model.excludedRows.contains(section))
            word = Model::tr("Exclude");
        else if (model.axisRows.contains(section))
            word = Model::tr("Axis");
        else if (model.nameRows.contains(section))
            word = Model::tr("Name");
        else
            word = Model::tr("Sample");
    }
    // The number shown is one-based: section 2 listed in nameColumns gives "3: Name", and section
    // 0 in no list gives "1: X".
    return QStringLiteral("%1: %2").arg(section + 1).arg(word);
}

// An invalid index stands for the root of the table and gets no flags. Real cells stay editable
// whatever their role, excluded ones too.
Qt::ItemFlags cellFlags(const QModelIndex& index)
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

// The worksheet models' value, font, alignment and text colour of a present
// cell; the background is each model's own.
QVariant sheetDisplay(const Worksheet& sheet, int row, int column, int role)
{
    // Row and column are one-based here; the models add 1 before they call.
    const Cell* cell = sheet.cellAt(row, column);
    if (!cell)
        return QVariant();
    // Excel keeps a date as a serial number with a date format, so a date cell is shown through
    // read() and not by its stored value.
    if (role == Qt::DisplayRole)
        return cell->isDateTime() ? sheet.read(row, column) : cell->value();
    if (role == Qt::EditRole)
        return sheet.read(row, column);
    const Format* format = sheet.cellFormat(row, column);
    if (format == nullptr)
        return QVariant();
    if (role == Qt::FontRole)
        return format->hasFontData() ? QVariant(format->font()) : QVariant();
    if (role == Qt::ForegroundRole)
        return format->fontColor().isValid() ? QVariant(QBrush(format->fontColor())) : QVariant();
    // The view expects the alignment as an int. Left and top join to 1 + 32 = 33; a setting not
    // listed in the switches adds no flag.
    if (role == Qt::TextAlignmentRole) {
        Qt::Alignment align;
        switch (format->horizontalAlignment()) {
        case Format::AlignLeft: align |= Qt::AlignLeft; break;
        case Format::AlignHCenter: align |= Qt::AlignHCenter; break;
        case Format::AlignRight: align |= Qt::AlignRight; break;
        case Format::AlignHJustify: align |= Qt::AlignJustify; break;
        default: break;
        }
        switch (format->verticalAlignment()) {
        case Format::AlignTop: align |= Qt::AlignTop; break;
        case Format::AlignVCenter: align |= Qt::AlignVCenter; break;
        case Format::AlignBottom: align |= Qt::AlignBottom; break;
        default: break;
        }
        return int(align);
    }
    return QVariant();
}

// The sheet's own fill of a present cell.
QVariant sheetFill(const Worksheet& sheet, int row, int column)
{
    const Format* format = sheet.cellFormat(row, column);
    if (format == nullptr || !format->patternBackgroundColor().isValid())
        return QVariant();
    return QBrush(format->patternBackgroundColor());
}

} // namespace

// Both marking models use this to find gaps. NaN counts as filled, because the type test comes
// before the text; "  " trims to nothing and is empty, "0" is not.
bool isEmptyCell(const QVariant& value)
{
    // A number is never empty; telling so by its text would cost a conversion a cell.
    if (value.userType() == QMetaType::Double)
        return false;
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// ---------------------------------------------------------------------------

SheetModel::SheetModel(Worksheet* sheet, QObject* parent)
    : QAbstractTableModel(parent), m_sheet(sheet)
{
}

// Sheet rows count from one, so the last used row is also the row count, with unused rows above it
// included: data in B3:D7 gives 7 rows and 4 columns. A negative last row counts as 0.
int SheetModel::rowCount(const QModelIndex&) const
{
    return m_sheet ? qMax(0, m_sheet->dimension().lastRow()) : 0;
}

int SheetModel::columnCount(const QModelIndex&) const
{
    return m_sheet ? qMax(0, m_sheet->dimension().lastColumn()) : 0;
}

QVariant SheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_sheet)
        return QVariant();
    if (role == Qt::BackgroundRole)
        return sheetFill(*m_sheet, index.row() + 1, index.column() + 1);
    return sheetDisplay(*m_sheet, index.row() + 1, index.column() + 1, role);
}

// The edit goes into the worksheet itself, so another model on the same sheet reads it too. The
// result is that of write().
bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_sheet)
        return false;
    return m_sheet->write(index.row() + 1, index.column() + 1, value);
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return columnName(section + 1);
    return QString::number(section + 1);
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const { return cellFlags(index); }

// Column letters are base 26 without a zero digit, so 1 is taken off before both the remainder and
// the division. For 28, 27 % 26 = 1 gives B and 27 / 26 = 1 leaves A, hence "AB"; 26 gives Z and
// ends. Zero or less gives an empty text.
QString SheetModel::columnName(int column)
{
    QString name;
    while (column > 0) {
        const int digit = (column - 1) % 26;
        name.prepend(QChar('A' + digit));
        column = (column - 1) / 26;
    }
    return name;
}

// ---------------------------------------------------------------------------

SheetModelExt::SheetModelExt(Worksheet* sheet, bool transposed, QObject* parent)
    : QAbstractTableModel(parent), transposed(transposed), m_sheet(sheet)
{
}

// Transposed, the sheet's columns run down the view: a sheet that ends at row 7, column 4 has 4
// rows and 7 columns here.
int SheetModelExt::rowCount(const QModelIndex&) const
{
    if (!m_sheet)
        return 0;
    const CellRange d = m_sheet->dimension();
    return qMax(0, transposed ? d.lastColumn() : d.lastRow());
}

int SheetModelExt::columnCount(const QModelIndex&) const
{
    if (!m_sheet)
        return 0;
    const CellRange d = m_sheet->dimension();
    return qMax(0, transposed ? d.lastRow() : d.lastColumn());
}

QVariant SheetModelExt::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_sheet)
        return QVariant();
    // r and c stay view positions for the role lists; only the sheet position is swapped.
    // Transposed, view cell (0, 2) reads sheet row 3, column 1.
    const int r = index.row(), c = index.column();
    const int sheetRow = (transposed ? c : r) + 1;
    const int sheetCol = (transposed ? r : c) + 1;
    // A position without a cell gets no colour, even in an excluded row. Pink below therefore
    // marks cells that exist but are blank.
    if (!m_sheet->cellAt(sheetRow, sheetCol))
        return QVariant();
    if (role != Qt::BackgroundRole)
        return sheetDisplay(*m_sheet, sheetRow, sheetCol, role);

    // The first match wins: blank, excluded, name, then axis or Y. The sheet's own fill shows only
    // where no mark applies.
    if (isEmptyCell(m_sheet->cellAt(sheetRow, sheetCol)->value()))
        return pink;
    if (excludedColumns.contains(c) || excludedRows.contains(r))
        return grey;
    if (nameRows.contains(r) || nameColumns.contains(c))
        return khaki;
    if (axisRows.contains(r) || yColumns.contains(c))
        return lightGreen;
    return sheetFill(*m_sheet, sheetRow, sheetCol);
}

bool SheetModelExt::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_sheet)
        return false;
    const int r = index.row(), c = index.column();
    // The same swap as in data(), so the edit lands on the cell that was shown.
    return m_sheet->write((transposed ? c : r) + 1, (transposed ? r : c) + 1, value);
}

QVariant SheetModelExt::headerData(int section, Qt::Orientation orientation, int role) const
{
    return roleHeader(*this, section, orientation, role);
}

Qt::ItemFlags SheetModelExt::flags(const QModelIndex& index) const { return cellFlags(index); }

// ---------------------------------------------------------------------------

LoadDataTableModel::LoadDataTableModel(CellGrid* cells, bool transposed,
                                       QObject* parent)
    : QAbstractTableModel(parent), transposed(transposed), cells(cells)
{
}

// The size is read from the grid at each call. setCells() and setTransposed() send no signal, so
// refresh() has to follow them or the views keep the old counts.
int LoadDataTableModel::rowCount(const QModelIndex&) const
{
    if (!cells)
        return 0;
    return int(transposed ? cells->n_cols : cells->n_rows);
}

int LoadDataTableModel::columnCount(const QModelIndex&) const
{
    if (!cells)
        return 0;
    return int(transposed ? cells->n_rows : cells->n_cols);
}

QVariant LoadDataTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int r = index.row(), c = index.column();
    // Guards value() against a null grid and against an index beyond the grid's size. It is no
    // early return, because the role colours below do not need the grid.
    const bool inside = cells && r < rowCount() && c < columnCount();
    const arma::uword i = arma::uword(transposed ? c : r);
    const arma::uword j = arma::uword(transposed ? r : c);
    // The edit role gets nothing, so an editor has to start from the display role, as
    // LineEditDelegateBase does.
    if (role == Qt::DisplayRole)
        return inside ? cells->value(i, j) : QVariant();
    if (role != Qt::BackgroundRole)
        return QVariant();

    // Unlike in SheetModelExt, exclusion comes before blankness, so blanks in an excluded row or
    // column do not show as gaps.
    if (excludedColumns.contains(c) || excludedRows.contains(r))
        return grey;
    // A blank is a gap and pink, except where a name or axis row crosses a Y or name column: that
    // corner is grey. With nameRows {0} and nameColumns {0}, a blank at (0, 0) is grey and one at
    // (0, 1) is pink.
    if (inside && isEmptyCell(cells->value(i, j))) {
        if (!nameRows.contains(r) && !axisRows.contains(r))
            return pink;
        if (yColumns.contains(c) || nameColumns.contains(c))
            return grey;
        return pink;
    }
    if (nameRows.contains(r) || nameColumns.contains(c))
        return khaki;
    if (axisRows.contains(r) || yColumns.contains(c))
        return lightGreen;
    return QVariant();
}

bool LoadDataTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !cells)
        return false;
    const int r = index.row(), c = index.column();
    if (r >= rowCount() || c >= columnCount())
        return false;
    // The grid counts from zero, so no 1 is added: transposed, view cell (1, 4) writes grid row 4,
    // column 1.
    cells->set(arma::uword(transposed ? c : r), arma::uword(transposed ? r : c), value);
    return true;
}

QVariant LoadDataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return roleHeader(*this, section, orientation, role);
}

Qt::ItemFlags LoadDataTableModel::flags(const QModelIndex& index) const { return cellFlags(index); }

} // namespace QXlsx
