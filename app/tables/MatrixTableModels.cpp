/*
 * Shows and edits a matrix through three table models: the centre values, the fixed rows of names
 * and X, and the fixed columns of names and Y. Cells are read from and written to the NodeMatrix
 * directly; a model keeps only a guarded pointer to it and, for fixed parts, the header titles.
 * Text bound for a numeric cell passes cellValueToNumber() first. Edits of the structure run
 * through editNode(), which changes the node and then resets the model by setting the same node
 * again. Cut and paste in the centre hold back the notices for single cells and report the change
 * to the node once at the end.
 */
#include "MatrixTableModels.h"

#include "ResultCells.h"
#include "TableViews.h"

#include "io/NumberText.h"
#include "matrix/NodeMatrix.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QLocale>

#include <cmath>
#include <limits>
#include <set>

using VLT::Interfaces::NodeMatrix;

// Equal to khaki in the import models, which marks names there; the constants are separate, so
// both have to change for the tables to stay alike.
QColor fixedNameCellColor()
{
    return QColor(238, 232, 170);
}

// Equal to lightGreen in the import models, used there for axis rows and Y columns.
QColor fixedNumberCellColor()
{
    return QColor(192, 220, 192);
}

// True means the value may be stored, and blank input counts as storable: an invalid variant, ""
// and "  " all give NaN. "1e3" gives 1000. "abc" gives false, and number is then not to be used.
bool cellValueToNumber(const QVariant& value, double& number)
{
    if (!value.isValid() || value.isNull()) {
        number = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // Other types rely on the variant's own conversion, so an int 3 becomes 3.0 without a detour
    // through text.
    if (value.type() != QVariant::String) {
        bool ok = false;
        number = value.toDouble(&ok);
        return ok;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        number = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    bool ok = false;
    // A fixed locale, so that "1.5" means the same on each system.
    number = QLocale::c().toDouble(text, &ok);
    return ok;
}

// Copied table text often ends with a line break, which would paste as one more blank row; a
// single trailing empty line is therefore dropped. The carriage return that Windows line ends
// leave behind goes too: "1\r\n2\r\n" gives "1" and "2". Wholly empty text stays one empty line.
QStringList clipboardLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// A line is split by one separator only, the first of tab, semicolon and comma that it contains:
// "1,5;2" gives "1,5" and "2". Empty parts are kept so that later cells stay in their columns:
// "7;;9" gives three cells. Each line chooses for itself.
QStringList pastedCells(const QString& line)
{
    for (QChar separator : {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')})
        if (line.contains(separator))
            return line.split(separator, Qt::KeepEmptyParts);
    return QStringList{line};
}

namespace {

// Bounds are inclusive. The default, with bottom and right at -1, has height and width 0 and
// stands for no cells.
struct Box
{
    int top = 0;
    int bottom = -1;
    int left = 0;
    int right = -1;
};

// A selection can come in any order and with gaps, so all indexes are looked at; cells inside the
// box need not be selected.
Box boundingBox(const QModelIndexList& cells)
{
    Box b;
    if (cells.isEmpty())
        return b;
    b.top = b.bottom = cells.first().row();
    b.left = b.right = cells.first().column();
    for (const QModelIndex& i : cells) {
        b.top = qMin(b.top, i.row());
        b.bottom = qMax(b.bottom, i.row());
        b.left = qMin(b.left, i.column());
        b.right = qMax(b.right, i.column());
    }
    return b;
}

// X and Y values go to the clipboard with every digit, as the cells do.
QString headerNumber(double value)
{
    return VLT::Interfaces::NumberText::exact(value);
}

void putOnClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace

// ---- shared part ----

MatrixTableModelBase::MatrixTableModelBase(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// Called with the same node, this is how the models refresh after an edit. The reset makes views
// drop their selection, and indexes taken before it must not be used as indexes afterwards. Titles
// are taken inside the reset so that headers and counts fit together.
void MatrixTableModelBase::setNodeMatrix(NodeMatrix* node)
{
    beginResetModel();
    m_node = node;
    takeLabels();
    endResetModel();
}

NodeMatrix* MatrixTableModelBase::nodeMatrix() const
{
    return m_node.data();
}

// The methods that read the matrix go through this check. The QPointer covers a deleted node, the
// second test a node without a matrix, whose size could not be read. The models then show an empty
// table.
NodeMatrix* MatrixTableModelBase::liveNode() const
{
    NodeMatrix* node = m_node.data();
    return node != nullptr && node->getMat() != nullptr ? node : nullptr;
}

Qt::ItemFlags MatrixTableModelBase::flags(const QModelIndex& index) const
{
    Q_UNUSED(index)
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Whether editing is allowed is asked from the node each time, so a change there needs no copy
    // of the setting here.
    if (m_node != nullptr && m_node->GetContenEditAble())
        f |= Qt::ItemIsEditable;
    return f;
}

// Checks, edits, then resets; the order matters, since the counts change with the edit and views
// must read them anew. True means that the edit was run, not that it changed something.
bool MatrixTableModelBase::editNode(const std::function<void(NodeMatrix&)>& edit)
{
    NodeMatrix* node = liveNode();
    if (node == nullptr)
        return false;
    edit(*node);
    setNodeMatrix(node);
    return true;
}

// The answer for a table of numbers alone. The fixed-row and fixed-column models override it,
// because their name cells take any text.
bool MatrixTableModelBase::isNumberCell(const QModelIndex&) const
{
    return true;
}

// False means that the cell has no number to judge, and findIllegalCells() then passes over it.
bool MatrixTableModelBase::cellNumber(int, int, double&) const
{
    return false;
}

bool MatrixTableModelBase::copySelection(const QModelIndexList& cells)
{
    if (cells.isEmpty())
        return false;
    putOnClipboard(plainBlockText(this, cells));
    return true;
}

bool MatrixTableModelBase::cutSelection(const QModelIndexList& cells)
{
    if (cells.isEmpty())
        return false;
    // The text goes onto the clipboard before a cell is emptied: a cut the
    // memory cannot hold leaves the table as it was.
    putOnClipboard(plainBlockText(this, cells));
    // Cells are addressed again by row and column: in the fixed-row and fixed-column models each
    // setData() resets the model, which makes the listed indexes stale while their positions still
    // hold.
    for (const QModelIndex& i : cells) {
        const QModelIndex cell = index(i.row(), i.column());
        // A cut number becomes 0, not NaN; a cut name becomes an empty text.
        setData(cell, isNumberCell(cell) ? QVariant(0.0) : QVariant(QString()), Qt::EditRole);
    }
    return true;
}

// Refused cells do not stop the paste: the others are written, the result is still true, and only
// the refused list tells of them.
bool MatrixTableModelBase::pasteTextAt(const QStringList& lines, int top, int left, CellPositions* refused)
{
    writeBlock(lines, top, left, refused, nullptr);
    setNodeMatrix(m_node.data());
    return true;
}

// The two lists count differently: refused holds line and cell within the pasted text, written
// holds row and column of the table. For a paste at (10, 2), the second cell of the first line is
// {0, 1} when refused and {10, 3} when written. Either list may be null.
void MatrixTableModelBase::writeBlock(const QStringList& lines, int top, int left, CellPositions* refused,
                                      CellPositions* written)
{
    const int rows = rowCount();
    const int cols = columnCount();
    // The table does not grow: lines below its last row and cells right of its last column are
    // dropped and not listed as refused.
    for (int k = 0; k < lines.size() && top + k < rows; ++k) {
        const QStringList cells = pastedCells(lines.at(k));
        for (int j = 0; j < cells.size() && left + j < cols; ++j) {
            // The index is made afresh for each cell, since setData() of the fixed-row and
            // fixed-column models resets the model.
            if (!setData(index(top + k, left + j), cells.at(j), Qt::EditRole)) {
                if (refused != nullptr)
                    refused->append({k, j});
            } else if (written != nullptr) {
                written->append({top + k, left + j});
            }
        }
    }
}

// All or nothing: the first loop looks for a numeric cell that could not take the text before the
// second writes. "abc" over a name row and an X row changes neither. Blank text passes as a
// number, so it sets NaN in numeric cells and leaves names blank.
bool MatrixTableModelBase::setCellsText(const QModelIndexList& cells, const QString& text)
{
    double number = 0.0;
    const bool isNumber = cellValueToNumber(text, number);
    for (const QModelIndex& i : cells)
        if (!isNumber && isNumberCell(index(i.row(), i.column())))
            return false;
    for (const QModelIndex& i : cells)
        setData(index(i.row(), i.column()), text, Qt::EditRole);
    setNodeMatrix(m_node.data());
    return true;
}

// The match is on the beginning of the shown text, with letter case respected, and the whole cell
// is replaced: finding "ab" in "abc" and replacing by "x" gives "x", not "xc".
bool MatrixTableModelBase::replaceCellText(const QModelIndex& cell, const QString& findText,
                                           const QString& replacement)
{
    if (!cell.isValid() || !data(index(cell.row(), cell.column())).toString().startsWith(findText))
        return false;
    return setCellsText({index(cell.row(), cell.column())}, replacement);
}

// Matches are gathered before anything is written, so setCellsText() can judge them together: one
// numeric match and a replacement that is no number refuse the whole replacement.
bool MatrixTableModelBase::replaceAllText(const QString& findText, const QString& replacement)
{
    QModelIndexList cells;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (data(index(r, c)).toString().startsWith(findText))
                cells << index(r, c);
    return setCellsText(cells, replacement);
}

// Appends NaN and infinite cells row by row, without clearing the list first. The result is true
// in any case; whether something was found shows in the list.
bool MatrixTableModelBase::findIllegalCells(QModelIndexList& cells) const
{
    const int rows = rowCount();
    const int cols = columnCount();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            double value = 0.0;
            if (cellNumber(r, c, value) && !std::isfinite(value))
                cells << index(r, c);
        }
    return true;
}

// ---- centre ----

MatrixFixedCTableViewModel::MatrixFixedCTableViewModel(QObject* parent)
    : MatrixTableModelBase(parent)
{
}

int MatrixFixedCTableViewModel::rowCount(const QModelIndex&) const
{
    NodeMatrix* node = liveNode();
    return node != nullptr ? int(node->getMat()->n_rows) : 0;
}

int MatrixFixedCTableViewModel::columnCount(const QModelIndex&) const
{
    NodeMatrix* node = liveNode();
    return node != nullptr ? int(node->getMat()->n_cols) : 0;
}

QVariant MatrixFixedCTableViewModel::data(const QModelIndex& index, int role) const
{
    NodeMatrix* node = liveNode();
    if (!index.isValid() || node == nullptr || role != Qt::DisplayRole)
        return QVariant();
    // A result table holds NaN where it has no value: where none belongs
    // (the F ratio of the ANOVA's error row) and where its statistic is 0 / 0
    // (the explained variance of a column that holds only zeros, the
    // sensitivity of a class without samples).
    return ResultCells::shown(node->getMat(index.row(), index.column()), node);
}

// False is kept for an invalid index and for text that is no number, because writeBlock() takes
// false as a refused cell. Other roles change nothing and still give true.
bool MatrixFixedCTableViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    NodeMatrix* node = liveNode();
    if (role != Qt::EditRole || node == nullptr)
        return true;
    double number = 0.0;
    if (!cellValueToNumber(value, number))
        return false;
    node->setMat(index.row(), index.column(), number);
    // Only this cell is announced, with no reset as in the fixed models, so the selection stays
    // and a block paste does not reset once a cell.
    emit dataChanged(index, index, {Qt::DisplayRole});
    return true;
}

// Gives the matrix value itself, not the form ResultCells::shown() makes of it, so that NaN
// reaches findIllegalCells().
bool MatrixFixedCTableViewModel::cellNumber(int row, int column, double& value) const
{
    NodeMatrix* node = liveNode();
    if (node == nullptr)
        return false;
    value = node->getMat(row, column);
    return true;
}

// Builds a text grid of the fixed part plus the bounding box of the selection. With 1 fixed row, 2
// fixed columns and a selection over rows 4 to 5 and columns 2 to 3, it has 1 + 2 = 3 lines of 2 +
// 2 = 4 cells. pasteTextWithHeaders() reads this layout back.
bool MatrixFixedCTableViewModel::copySelectionWithHeaders(const QModelIndexList& cells)
{
    NodeMatrix* node = liveNode();
    if (cells.isEmpty() || node == nullptr)
        return false;
    const Box box = boundingBox(cells);
    const int fixedRows = node->getFixedRowNum();
    const int fixedCols = node->getFixedColNum();
    const int nameRows = node->getColNames().size();
    const int nameCols = node->getRowNames().size();
    // The sets drop duplicates: a header is written once, and only for rows and columns that hold
    // a selected cell.
    std::set<int> rows;
    std::set<int> cols;
    for (const QModelIndex& i : cells) {
        rows.insert(i.row());
        cols.insert(i.column());
    }
    const int width = fixedCols + box.right - box.left + 1;
    QVector<QStringList> grid(fixedRows + box.bottom - box.top + 1, QStringList());
    // Each place starts as a bare tab, and text written later brings its own tab. That way corners
    // and unselected cells keep the columns aligned, and the lines can be joined without a
    // separator.
    for (QStringList& line : grid)
        for (int c = 0; c < width; ++c)
            line << QStringLiteral("\t");
    // Stands behind each header text; pasteText() recognises the copy by finding it in the first
    // line.
    const QString marker = QStringLiteral("!*");
    for (int j = 0; j < fixedRows; ++j)
        for (int col : cols) {
            const QString text = (j < nameRows ? node->getColNames().at(j).value(col)
                                               : headerNumber(node->getX(j - nameRows, col)))
                                 + marker;
            // With box.left 2 and two fixed columns, matrix column 3 lands at 2 + 3 - 2 = 3. The
            // last column gets no tab after its text, so that no empty cell follows it.
            grid[j][fixedCols + col - box.left] = col == box.right ? text : text + QLatin1Char('\t');
        }
    for (int row : rows)
        for (int k = 0; k < fixedCols; ++k) {
            const QString text = k < nameCols ? node->getRowNames().at(k).value(row)
                                              : headerNumber(node->getY(row, k - nameCols));
            grid[fixedRows + row - box.top][k] = text + marker + QLatin1Char('\t');
        }
    for (const QModelIndex& i : cells) {
        // Takes the text from data(), so a result cell without a value is copied as the table
        // shows it.
        const QString text = data(index(i.row(), i.column())).toString();
        grid[fixedRows + i.row() - box.top][fixedCols + i.column() - box.left]
            = i.column() == box.right ? text : text + QLatin1Char('\t');
    }
    QStringList lines;
    for (const QStringList& line : grid)
        lines << line.join(QString());
    // clipboardLines() takes these line ends apart again.
    putOnClipboard(lines.join(QStringLiteral("\r\n")));
    return true;
}

bool MatrixFixedCTableViewModel::cutSelection(const QModelIndexList& cells)
{
    NodeMatrix* node = liveNode();
    if (cells.isEmpty() || node == nullptr)
        return false;
    // The text goes onto the clipboard before a cell is emptied, and the
    // cells are emptied without a notice each: a cut the memory cannot hold
    // leaves the table as it was. The views are told once.
    putOnClipboard(plainBlockText(this, cells));
    // The node is told by GUID which rows and columns changed; the sets name each one once,
    // however many of its cells were cut.
    std::set<int> rows;
    std::set<int> cols;
    for (const QModelIndex& i : cells) {
        rows.insert(i.row());
        cols.insert(i.column());
    }
    QStringList rowGUIDs;
    QStringList colGUIDs;
    for (int row : rows)
        rowGUIDs << node->getRowGUIDs().value(row);
    for (int col : cols)
        colGUIDs << node->getColGUIDs().value(col);
    // Lives to the end of the method. As the single cells give no notice meanwhile, the signal and
    // the modifyCTabValue() call below are what makes the cut known.
    const NodeMatrix::QuietCells quiet(*node);
    for (const QModelIndex& i : cells)
        node->setMat(i.row(), i.column(), 0.0);
    // One signal spans the bounding box. Cells in it that were not selected are only read again.
    const Box box = boundingBox(cells);
    emit dataChanged(index(box.top, box.left), index(box.bottom, box.right), {Qt::DisplayRole});
    node->modifyCTabValue(rowGUIDs, colGUIDs);
    return true;
}

// Works as in the base class, but holds back the notices for single cells and afterwards tells the
// node which rows and columns were written. Refused cells are not among them.
bool MatrixFixedCTableViewModel::pasteTextAt(const QStringList& lines, int top, int left, CellPositions* refused)
{
    NodeMatrix* node = liveNode();
    if (node == nullptr)
        return false;
    const NodeMatrix::QuietCells quiet(*node);
    CellPositions written;
    writeBlock(lines, top, left, refused, &written);
    QStringList rowGUIDs;
    QStringList colGUIDs;
    // One pair of GUIDs is added a cell, so three cells pasted into one row name that row three
    // times.
    for (const auto& cell : written) {
        rowGUIDs << node->getRowGUIDs().value(cell.first);
        colGUIDs << node->getColGUIDs().value(cell.second);
    }
    setNodeMatrix(node);
    node->modifyCTabValue(rowGUIDs, colGUIDs);
    return true;
}

// The marker in the first line decides between the two ways to paste. Plain text goes in from the
// top left corner of the selection, whatever the size of the selection.
bool MatrixFixedCTableViewModel::pasteText(const QStringList& lines, const QModelIndexList& cells,
                                           CellPositions* refused)
{
    if (cells.isEmpty() || liveNode() == nullptr)
        return false;
    if (lines.value(0).contains(QStringLiteral("!*")))
        return pasteTextWithHeaders(lines, cells, refused);
    const Box box = boundingBox(cells);
    return pasteTextAt(lines, box.top, box.left, refused);
}

// Expects the layout of copySelectionWithHeaders(): the first lines are the fixed rows, and the
// first cells of each line the fixed columns. How many of each is taken from this matrix, so the
// text fits only if it was copied from one with as many fixed rows and columns.
bool MatrixFixedCTableViewModel::pasteTextWithHeaders(const QStringList& lines, const QModelIndexList& cells,
                                                      CellPositions* refused)
{
    NodeMatrix* node = liveNode();
    if (cells.isEmpty() || node == nullptr)
        return false;
    const NodeMatrix::QuietCells quiet(*node);
    const Box box = boundingBox(cells);
    const int fixedRows = node->getFixedRowNum();
    const int fixedCols = node->getFixedColNum();
    const int nameRows = node->getColNames().size();
    const int nameCols = node->getRowNames().size();
    const int rows = rowCount();
    const int cols = columnCount();
    // Notes a refusal by its place in the pasted text and lets the loops go on, so one bad number
    // does not keep the rest from being written.
    auto number = [&](const QString& text, int line, int cell, double& value) {
        if (cellValueToNumber(text, value))
            return true;
        if (refused != nullptr)
            refused->append({line, cell});
        return false;
    };
    for (int line = 0; line < lines.size(); ++line) {
        const QStringList parts = pastedCells(lines.at(line));
        const bool header = line < fixedRows;
        const int row = box.top + line - fixedRows;
        if (!header && row >= rows)
            break;
        for (int i = 0; i < parts.size(); ++i) {
            QString text = parts.at(i);
            double value = 0.0;
            if (header) {
                const int col = box.left + i - fixedCols;
                // The corner where fixed rows and fixed columns meet belongs to no column of the
                // matrix and is passed over.
                if (i < fixedCols || col >= cols)
                    continue;
                // The marker has to go before the conversion: "2.5!*" is no number, "2.5" is.
                text.remove(QStringLiteral("!*"));
                if (line < nameRows)
                    node->setColName(line, col, text);
                else if (number(text, line, i, value))
                    node->setX(line - nameRows, col, value);
            } else if (i < fixedCols) {
                text.remove(QStringLiteral("!*"));
                // The argument order differs: setRowName() takes the matrix row and then the name
                // column, setColName() the name row and then the matrix column.
                if (i < nameCols)
                    node->setRowName(row, i, text);
                else if (number(text, line, i, value))
                    node->setY(row, i - nameCols, value);
            } else {
                const int col = box.left + i - fixedCols;
                if (col >= cols)
                    break;
                // setData() of this model does not reset it, so row, column and counts stay valid
                // through the loops.
                if (!setData(index(row, col), text, Qt::EditRole) && refused != nullptr)
                    refused->append({line, i});
            }
        }
    }
    // Names, X and Y written above are shown by the fixed-row and fixed-column models, which the
    // reset below does not reach; the node's own signal is therefore sent as well.
    emit node->updataModel(node);
    setNodeMatrix(node);
    // Unlike the plain paste, this names no single rows or columns.
    node->modifyCTabValue({}, {});
    return true;
}

// The edits of rows and columns leave the work to the node and the check to editNode(). They
// change the size or order of the table, so a reset is needed where dataChanged would not be
// enough.
bool MatrixFixedCTableViewModel::appendRowsOrColumns(int count, bool rows)
{
    return editNode([&](NodeMatrix& n) { n.cTableAppend(count, rows); });
}

bool MatrixFixedCTableViewModel::insertRowsOrColumns(int position, int count, bool rows)
{
    return editNode([&](NodeMatrix& n) { n.cTableInsert(position, count, rows); });
}

// The indexes are used inside the edit, before the reset that makes them stale.
bool MatrixFixedCTableViewModel::deleteSelection(const QModelIndexList& cells)
{
    return editNode([&](NodeMatrix& n) { n.cTableDelete(cells); });
}

bool MatrixFixedCTableViewModel::sortAscending(int column)
{
    return editNode([&](NodeMatrix& n) { n.cTableSortInc(column); });
}

bool MatrixFixedCTableViewModel::sortDescending(int column)
{
    return editNode([&](NodeMatrix& n) { n.cTableSortDec(column); });
}

bool MatrixFixedCTableViewModel::convertColumnsToY(const QList<int>& columns)
{
    return editNode([&](NodeMatrix& n) { n.cTableConvertY(columns); });
}

// A double always passes the conversion, so no test ahead of the writing is needed as in
// setCellsText().
bool MatrixFixedCTableViewModel::setCellsValue(const QModelIndexList& cells, double value)
{
    for (const QModelIndex& i : cells)
        setData(index(i.row(), i.column()), value, Qt::EditRole);
    setNodeMatrix(m_node.data());
    return true;
}

// Does not compare the old content, unlike replaceCellText(); the caller has to know that this
// cell is the one to replace.
bool MatrixFixedCTableViewModel::replaceCellValue(const QModelIndex& cell, double value)
{
    if (!cell.isValid())
        return false;
    return setCellsValue({cell}, value);
}

// ---- fixed rows ----

MatrixFixedHTableViewModel::MatrixFixedHTableViewModel(QObject* parent)
    : MatrixTableModelBase(parent)
{
}

// Runs inside the reset of setNodeMatrix(). Name titles come before X titles, as the rows do, so a
// title's place in the list is its row.
void MatrixFixedHTableViewModel::takeLabels()
{
    m_titles.clear();
    if (NodeMatrix* node = liveNode()) {
        for (const QString& t : node->getColNamesTitles())
            m_titles << t;
        for (const QString& t : node->getX_Title())
            m_titles << t;
    }
}

int MatrixFixedHTableViewModel::rowCount(const QModelIndex&) const
{
    NodeMatrix* node = liveNode();
    return node != nullptr ? node->getFixedRowNum() : 0;
}

int MatrixFixedHTableViewModel::columnCount(const QModelIndex&) const
{
    NodeMatrix* node = liveNode();
    return node != nullptr ? int(node->getMat()->n_cols) : 0;
}

QVariant MatrixFixedHTableViewModel::data(const QModelIndex& index, int role) const
{
    NodeMatrix* node = liveNode();
    if (!index.isValid() || node == nullptr)
        return QVariant();
    const int names = node->getColNames().size();
    const int r = index.row();
    const int c = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // The outer list holds the name rows, the inner one a text for each column. value() gives
        // an empty text where a name row is shorter than the matrix; at() would require the entry
        // to exist.
        if (r < names)
            return node->getColNames().at(r).value(c);
        return node->getX(r - names, c);
    }
    if (role == Qt::BackgroundRole)
        return r < names ? fixedNameCellColor() : fixedNumberCellColor();
    return QVariant();
}

bool MatrixFixedHTableViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    NodeMatrix* node = liveNode();
    bool refused = false;
    if (role == Qt::EditRole && node != nullptr) {
        const int names = node->getColNames().size();
        if (index.row() < names) {
            node->setColName(index.row(), index.column(), value.toString());
        } else {
            double number = 0.0;
            if (cellValueToNumber(value, number))
                node->setX(index.row() - names, index.column(), number);
            else
                refused = true;
        }
    }
    // The reset comes after each edit, also a refused one. Callers that write several cells must
    // make a new index for each, as writeBlock() does.
    setNodeMatrix(m_node.data());
    return !refused;
}

QVariant MatrixFixedHTableViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Rows from the number of name rows on are X rows: with 2 name rows, rows 0 and 1 take any text
// and row 2 is the first numeric one.
bool MatrixFixedHTableViewModel::isNumberCell(const QModelIndex& index) const
{
    NodeMatrix* node = liveNode();
    return node != nullptr && index.row() >= node->getColNames().size();
}

// Name rows answer false, so a name is not reported as an illegal number whatever its text.
bool MatrixFixedHTableViewModel::cellNumber(int row, int column, double& value) const
{
    NodeMatrix* node = liveNode();
    const int names = node != nullptr ? node->getColNames().size() : 0;
    if (node == nullptr || row < names)
        return false;
    value = node->getX(row - names, column);
    return true;
}

// Strips the header marker instead of refusing it, so header lines copied from the centre can be
// pasted here: "2.5!*" arrives as 2.5. No cells are skipped for the fixed columns of such a copy;
// the text goes in from the top left corner of the selection.
bool MatrixFixedHTableViewModel::pasteText(const QStringList& lines, const QModelIndexList& cells,
                                           CellPositions* refused)
{
    if (cells.isEmpty() || liveNode() == nullptr)
        return false;
    QStringList plain = lines;
    for (QString& line : plain)
        line.remove(QStringLiteral("!*"));
    const Box box = boundingBox(cells);
    return pasteTextAt(plain, box.top, box.left, refused);
}

// The test for an empty selection stops the expression early, so neither the node nor the views
// are touched.
bool MatrixFixedHTableViewModel::insertInformationRow(const QModelIndexList& cells)
{
    return !cells.isEmpty() && editNode([&](NodeMatrix& n) { n.fixRowTableInsertFixRow(cells, 0); });
}

bool MatrixFixedHTableViewModel::appendInformationRow()
{
    return editNode([&](NodeMatrix& n) { n.fixRowTableAppendFixRow(); });
}

bool MatrixFixedHTableViewModel::insertXRow(const QModelIndexList& cells)
{
    return !cells.isEmpty() && editNode([&](NodeMatrix& n) { n.fixRowTableInsertX(cells, 0); });
}

bool MatrixFixedHTableViewModel::appendXRow()
{
    return editNode([&](NodeMatrix& n) { n.fixRowTableAppendX(); });
}

bool MatrixFixedHTableViewModel::deleteRows(const QModelIndexList& cells)
{
    return !cells.isEmpty() && editNode([&](NodeMatrix& n) { n.fixRowTableDelete(cells); });
}

// ---- fixed columns ----

MatrixFixedVTableViewModel::MatrixFixedVTableViewModel(QObject* parent)
    : MatrixTableModelBase(parent)
{
}

// As in the fixed-row model, with names first and Y titles after them, for the horizontal header.
void MatrixFixedVTableViewModel::takeLabels()
{
    m_titles.clear();
    if (NodeMatrix* node = liveNode()) {
        for (const QString& t : node->getRowNamesTitles())
            m_titles << t;
        for (const QString& t : node->getY_Title())
            m_titles << t;
    }
}

int MatrixFixedVTableViewModel::rowCount(const QModelIndex&) const
{
    NodeMatrix* node = liveNode();
    return node != nullptr ? int(node->getMat()->n_rows) : 0;
}

int MatrixFixedVTableViewModel::columnCount(const QModelIndex&) const
{
    NodeMatrix* node = liveNode();
    return node != nullptr ? node->getFixedColNum() : 0;
}

QVariant MatrixFixedVTableViewModel::data(const QModelIndex& index, int role) const
{
    NodeMatrix* node = liveNode();
    if (!index.isValid() || node == nullptr)
        return QVariant();
    const int names = node->getRowNames().size();
    const int r = index.row();
    const int c = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // The name column is the outer index and the row the inner one, the reverse of the order
        // in the model index.
        if (c < names)
            return node->getRowNames().at(c).value(r);
        return node->getY(r, c - names);
    }
    if (role == Qt::BackgroundRole)
        return c < names ? fixedNameCellColor() : fixedNumberCellColor();
    return QVariant();
}

// Columns split where rows do in the fixed-row model. A name takes any text; a Y value that is no
// number leaves the matrix as it was and gives false, which writeBlock() notes as refused.
bool MatrixFixedVTableViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    NodeMatrix* node = liveNode();
    bool refused = false;
    if (role == Qt::EditRole && node != nullptr) {
        const int names = node->getRowNames().size();
        if (index.column() < names) {
            node->setRowName(index.row(), index.column(), value.toString());
        } else {
            double number = 0.0;
            if (cellValueToNumber(value, number))
                node->setY(index.row(), index.column() - names, number);
            else
                refused = true;
        }
    }
    setNodeMatrix(m_node.data());
    return !refused;
}

QVariant MatrixFixedVTableViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool MatrixFixedVTableViewModel::isNumberCell(const QModelIndex& index) const
{
    NodeMatrix* node = liveNode();
    return node != nullptr && index.column() >= node->getRowNames().size();
}

// With 2 name columns, column 2 reads Y column 0; columns 0 and 1 have no number and are passed
// over by the search for illegal cells.
bool MatrixFixedVTableViewModel::cellNumber(int row, int column, double& value) const
{
    NodeMatrix* node = liveNode();
    const int names = node != nullptr ? node->getRowNames().size() : 0;
    if (node == nullptr || column < names)
        return false;
    value = node->getY(row, column - names);
    return true;
}

// Text whose first line carries the header marker is refused as a whole, where the fixed-row model
// strips it. Nothing is written then, and the refused list stays as it was.
bool MatrixFixedVTableViewModel::pasteText(const QStringList& lines, const QModelIndexList& cells,
                                           CellPositions* refused)
{
    if (cells.isEmpty() || liveNode() == nullptr || lines.value(0).contains(QStringLiteral("!*")))
        return false;
    const Box box = boundingBox(cells);
    return pasteTextAt(lines, box.top, box.left, refused);
}

bool MatrixFixedVTableViewModel::insertInformationColumn(const QModelIndexList& cells)
{
    return !cells.isEmpty() && editNode([&](NodeMatrix& n) { n.fixColTableInsertFixCol(cells); });
}

bool MatrixFixedVTableViewModel::appendInformationColumn()
{
    return editNode([&](NodeMatrix& n) { n.fixColTableAppendFixCol(); });
}

bool MatrixFixedVTableViewModel::insertYColumn(const QModelIndexList& cells)
{
    return !cells.isEmpty() && editNode([&](NodeMatrix& n) { n.fixColTableInsertY(cells); });
}

bool MatrixFixedVTableViewModel::appendYColumn()
{
    return editNode([&](NodeMatrix& n) { n.fixColTableAppendY(); });
}

bool MatrixFixedVTableViewModel::deleteColumns(const QModelIndexList& cells)
{
    return !cells.isEmpty() && editNode([&](NodeMatrix& n) { n.fixColTableDelete(cells); });
}

// The column goes to the node unchanged, with the name columns still counted.
bool MatrixFixedVTableViewModel::sortAscending(int column)
{
    return editNode([&](NodeMatrix& n) { n.fixColTableSortInc(column); });
}

bool MatrixFixedVTableViewModel::sortDescending(int column)
{
    return editNode([&](NodeMatrix& n) { n.fixColTableSortDec(column); });
}

// Copies the text of the current cell into its own column for each selected row. Only the rows of
// the selection count: cells selected in other columns just mark their row.
bool MatrixFixedVTableViewModel::brushSelection(const QModelIndex& current, const QModelIndexList& cells)
{
    if (!current.isValid() || cells.isEmpty() || liveNode() == nullptr)
        return false;
    // Read before the loop, because setData() resets the model and current must not be used as an
    // index after that; its column number still holds.
    const QString text = data(index(current.row(), current.column())).toString();
    int previous = -1;
    for (const QModelIndex& i : cells) {
        // Neighbouring indexes of the same row are written once: rows 1, 1, 2 give two writes. The
        // start value -1 matches no row, so the first cell is always taken. A row that turns up
        // again later gets the same text once more.
        if (i.row() == previous)
            continue;
        previous = i.row();
        setData(index(i.row(), current.column()), text, Qt::EditRole);
    }
    setNodeMatrix(m_node.data());
    return true;
}

// The given columns count over the whole fixed part, while the node counts Y columns alone. With 2
// name columns, {1, 2, 4} becomes {0, 2}: column 1 is a name and is dropped. If no Y column is
// left, the result is false and the model is not reset.
bool MatrixFixedVTableViewModel::convertYToData(const QList<int>& columns)
{
    NodeMatrix* node = liveNode();
    if (node == nullptr)
        return false;
    const int names = node->getRowNames().size();
    QList<int> yColumns;
    for (int c : columns)
        if (c >= names)
            yColumns << c - names;
    if (yColumns.isEmpty())
        return false;
    node->fixColYConvertData(yColumns);
    setNodeMatrix(node);
    return true;
}
