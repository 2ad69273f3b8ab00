// Tools that reshape the import grid before it becomes a matrix: clipboard,
// delete, insert, index numbers, sorting and moving rows. The role lists keep
// pointing at the rows and columns they marked.

#include "import/LoadDataFromExcelDlg2.h"

#include "import/ImportMessages.h"

#include "tables/ImportTableModels.h"
#include "tables/MatrixTableModels.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <new>

namespace {

// Gives the "from" list that keeps an order as it is: position i takes old index i. Callers splice
// -1 into such lists for new blank lines, or reorder them, before handing them to reshapeShown().
QVector<int> identity(int n)
{
    QVector<int> from(n);
    for (int i = 0; i < n; ++i)
        from[i] = i;
    return from;
}

// The order of sort keys: numbers by value, then texts, then empty cells.
int keyClass(const QVariant& v)
{
    // The empty test must come first, as an empty cell would otherwise count as a text. A text
    // that reads as a number counts as one, so "10" sorts after 9 and not among the words.
    if (QXlsx::isEmptyCell(v))
        return 2;
    bool ok = false;
    v.toDouble(&ok);
    return ok ? 0 : 1;
}

// A strict ordering, as std::stable_sort demands: two empty cells are neither less than the other.
// Texts compare by character code, so "B" comes before "a".
bool keyLess(const QVariant& a, const QVariant& b)
{
    const int ka = keyClass(a);
    const int kb = keyClass(b);
    if (ka != kb)
        return ka < kb;
    if (ka == 0)
        return a.toDouble() < b.toDouble();
    if (ka == 1)
        return a.toString().compare(b.toString()) < 0;
    return false;
}

} // namespace

// ------------------------------------------------------------ shown grid

int loadDataFromExcelDlg2::shownRows() const
{
    // The grid is stored once and never turned; only its two sizes change places. A stored 3 x 5
    // grid shows 5 rows while the transpose box is ticked.
    return int(chkTranspose->isChecked() ? m_cells.n_cols : m_cells.n_rows);
}

int loadDataFromExcelDlg2::shownColumns() const
{
    return int(chkTranspose->isChecked() ? m_cells.n_rows : m_cells.n_cols);
}

QVariant loadDataFromExcelDlg2::shownCell(int row, int column) const
{
    // The range is checked on signed ints, because a -1 cast to the unsigned arma::uword would
    // become a huge index. Outside the grid the answer is an invalid QVariant.
    if (row < 0 || column < 0 || row >= shownRows() || column >= shownColumns())
        return QVariant();
    return chkTranspose->isChecked() ? m_cells.value(arma::uword(column), arma::uword(row))
                                     : m_cells.value(arma::uword(row), arma::uword(column));
}

// Writes through shown coordinates into the stored grid; a position outside it is ignored. With a
// line that reached 2 fields, writing field 4 raises its reach to 5, so fields 2 and 3 count as
// reached too. An invalid value, as cut writes, leaves the reach alone.
void loadDataFromExcelDlg2::setShownCell(int row, int column, const QVariant& value)
{
    if (row < 0 || column < 0 || row >= shownRows() || column >= shownColumns())
        return;
    const bool transposed = chkTranspose->isChecked();
    const int line = transposed ? column : row;
    const int field = transposed ? row : column;
    m_cells.set(arma::uword(line), arma::uword(field), value);
    // A written cell is no longer one that its text line never reached.
    if (value.isValid() && line < m_lineFields.size())
        m_lineFields[line] = std::max(m_lineFields[line], field + 1);
}

// Rebuilds the grid from two lists that name, for each new shown position, the old one it takes;
// -1 asks for a new blank line. Rows {0, -1, 1} open a blank row between the first two. On false
// nothing has changed, so callers adjust the role lists only after true.
bool loadDataFromExcelDlg2::reshapeShown(const QVector<int>& rowFrom, const QVector<int>& colFrom)
{
    const bool transposed = chkTranspose->isChecked();
    const QVector<int>& lineFrom = transposed ? colFrom : rowFrom;
    const QVector<int>& fieldFrom = transposed ? rowFrom : colFrom;
    // The new grid is filled beside the old one, so old and new both need room in memory until the
    // swap at the end.
    CellGrid grid;
    try {
        grid.set_size(arma::uword(lineFrom.size()), arma::uword(fieldFrom.size()));
    } catch (const std::bad_alloc&) {
        grid.reset();
    }
    // A thrown bad_alloc and a grid that came out at another size than asked both end in this one
    // message, with m_cells still untouched.
    if (int(grid.n_rows) != lineFrom.size() || int(grid.n_cols) != fieldFrom.size()) {
        ImportMessages::warnNeedsMoreMemory(this);
        return false;
    }
    const int oldLines = int(m_cells.n_rows);
    const int oldFields = int(m_cells.n_cols);
    for (int i = 0; i < lineFrom.size(); ++i) {
        if (lineFrom[i] < 0 || lineFrom[i] >= oldLines)
            continue;
        for (int j = 0; j < fieldFrom.size(); ++j) {
            if (fieldFrom[j] < 0 || fieldFrom[j] >= oldFields)
                continue;
            const QVariant v = m_cells.value(arma::uword(lineFrom[i]), arma::uword(fieldFrom[j]));
            if (v.isValid())
                grid.set(arma::uword(i), arma::uword(j), v);
        }
    }
    // Fields a short text line never reached stay marked as missing, so that
    // the conversion still refuses them; a new line is whole.
    if (!m_lineFields.isEmpty()) {
        // Each line starts at full width, which is the final answer for inserted lines; lines
        // taken from the old grid get their own reach below.
        QVector<int> fields(lineFrom.size(), fieldFrom.size());
        for (int i = 0; i < lineFrom.size(); ++i) {
            if (lineFrom[i] < 0)
                continue;
            const int had = m_lineFields.value(lineFrom[i]);
            int reach = 0;
            // The reach ends after the last new position that takes a field the old line had. With
            // 2 fields had and fieldFrom {0, -1, 1, 2}, positions 0 and 2 qualify, so the reach is
            // 3: the inserted blank lies within it and old field 2 stays missing.
            for (int j = 0; j < fieldFrom.size(); ++j)
                if (fieldFrom[j] >= 0 && fieldFrom[j] < had)
                    reach = j + 1;
            fields[i] = reach;
        }
        m_lineFields = fields;
    }
    std::swap(m_cells, grid);
    return true;
}

// The input range starts at 1, so the 0 returned on cancel can't be mistaken for an entered count.
int loadDataFromExcelDlg2::askCount(const QString& title, const QString& label)
{
    QInputDialog input(this);
    input.setWindowTitle(title);
    input.setLabelText(label);
    input.setInputMode(QInputDialog::IntInput);
    input.setIntRange(1, 100000);
    input.setIntStep(1);
    input.setIntValue(1);
    return Prompt::exec(input) == QDialog::Accepted ? input.intValue() : 0;
}

// Hands out pointers to the members themselves, so that one loop can adjust each list that holds
// shown row numbers. A further row role must be added here to follow inserts, deletes and moves.
QVector<QVector<int>*> loadDataFromExcelDlg2::rowRoleLists()
{
    return {&m_excludeRows, &m_colNameRows, &m_xAxisRows};
}

QVector<QVector<int>*> loadDataFromExcelDlg2::columnRoleLists()
{
    return {&m_excludeCols, &m_rowNameCols, &m_yCols};
}

// ------------------------------------------------------------ clipboard

QModelIndexList loadDataFromExcelDlg2::copySelection()
{
    QItemSelectionModel* selection = Tabview->selectionModel();
    const QModelIndexList indexes = selection ? selection->selectedIndexes() : QModelIndexList();
    if (indexes.isEmpty() || !m_model)
        return {};
    int top, left, bottom, right;
    // The clipboard gets the whole rectangle around the selection, even when the selected cells
    // don't fill it.
    getSelectionLeftTop(top, left, bottom, right);
    const int width = right - left + 1;
    // Each place starts as a lone tab, so an unselected cell still takes up its column and the
    // cells to its right stay in theirs.
    QVector<QStringList> block(bottom - top + 1, QStringList());
    for (QStringList& line : block)
        for (int c = 0; c < width; ++c)
            line << QStringLiteral("\t");
    for (const QModelIndex& index : indexes) {
        const QString text = m_model->data(index, Qt::DisplayRole).toString();
        // The tab stands between fields, so a cell in the rightmost column goes without one.
        block[index.row() - top][index.column() - left] = index.column() == right ? text : text + QLatin1Char('\t');
    }
    QStringList lines;
    for (const QStringList& line : block)
        lines << line.join(QString());
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
    return indexes;
}

void loadDataFromExcelDlg2::on_btn_copy_clicked()
{
    copySelection();
}

void loadDataFromExcelDlg2::on_btn_cut_clicked()
{
    // The copy runs first, while the cells still hold their values, and returns the indexes to
    // blank. With nothing selected the clipboard keeps its old text.
    const QModelIndexList cut = copySelection();
    if (cut.isEmpty())
        return;
    for (const QModelIndex& index : cut)
        setShownCell(index.row(), index.column(), QVariant());
    refreshTable();
}

void loadDataFromExcelDlg2::on_btn_paste_clicked()
{
    QItemSelectionModel* selection = Tabview->selectionModel();
    const QModelIndexList indexes = selection ? selection->selectedIndexes() : QModelIndexList();
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    if (!indexes.isEmpty()) {
        // Pasting starts at the top left corner of the selection, whatever its size. The selection
        // model gives its indexes in no set order, hence the search for the smallest row and
        // column.
        int top = indexes.first().row();
        int left = indexes.first().column();
        for (const QModelIndex& index : indexes) {
            top = std::min(top, index.row());
            left = std::min(left, index.column());
        }
        // A block copied from a spreadsheet ends in a line break that opens no line.
        const QStringList lines = clipboardLines(text);
        // The grid doesn't grow: lines below the last row and fields right of the last column are
        // dropped.
        for (int k = 0; k < lines.size() && top + k < shownRows(); ++k) {
            const QString& line = lines[k];
            QStringList fields(line);
            for (QChar separator : {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(','), QLatin1Char(' ')}) {
                if (line.contains(separator)) {
                    fields = line.split(separator);
                    break;
                }
            }
            for (int j = 0; j < fields.size() && left + j < shownColumns(); ++j) {
                bool ok = false;
                const double number = fields[j].toDouble(&ok);
                setShownCell(top + k, left + j, ok ? QVariant(number) : QVariant(fields[j]));
            }
        }
    }
    refreshTable();
}

// ------------------------------------------------------ delete and insert

void loadDataFromExcelDlg2::on_btn_delete_clicked()
{
    // Selected rows take precedence; columns are looked up only when no row is selected, so one
    // click never removes both.
    const QList<int> rows = selectedRows();
    const QList<int> cols = rows.isEmpty() ? selectedColumns() : QList<int>();
    if (!rows.isEmpty() || !cols.isEmpty()) {
        // These lists name what stays: deleting row 1 of 4 gives rows {0, 2, 3} and the full set
        // of columns.
        QVector<int> rowFrom, colFrom;
        for (int r = 0; r < shownRows(); ++r)
            if (!rows.contains(r))
                rowFrom << r;
        for (int c = 0; c < shownColumns(); ++c)
            if (!cols.contains(c))
                colFrom << c;
        if (reshapeShown(rowFrom, colFrom)) {
            QList<int> gone = rows.isEmpty() ? cols : rows;
            // Working from the highest index down keeps the lower ones valid: with 1 and 3
            // deleted, 3 is handled first, while 1 still names the same place.
            std::sort(gone.begin(), gone.end(), std::greater<int>());
            for (int index : gone) {
                for (QVector<int>* list : rows.isEmpty() ? columnRoleLists() : rowRoleLists())
                    removeRoleIndex(*list, index);
            }
        }
    }
    refreshModel();
}

void loadDataFromExcelDlg2::on_btn_insertRow_clicked()
{
    const int n = askCount(tr("Insert rows"), tr("The number of rows to insert:"));
    if (n <= 0)
        return;
    int top, left, bottom, right;
    getSelectionLeftTop(top, left, bottom, right);
    // New rows go above the selection's first row, or at the end when that lies past the grid.
    // With 3 rows, at 1 and n 2, the list becomes {0, -1, -1, 1, 2}.
    const int at = std::min(top, shownRows());
    QVector<int> rowFrom = identity(at) + QVector<int>(n, -1);
    for (int r = at; r < shownRows(); ++r)
        rowFrom << r;
    if (!reshapeShown(rowFrom, identity(shownColumns())))
        return;
    // One shift per inserted row moves the marks at or below the insertion point, and only once
    // the grid has really changed.
    for (QVector<int>* list : rowRoleLists())
        for (int k = 0; k < n; ++k)
            shiftRoleIndexes(*list, at);
    refreshModel();
}

void loadDataFromExcelDlg2::on_btn_insertCol_clicked()
{
    const int n = askCount(tr("Insert columns"), tr("The number of columns to insert:"));
    if (n <= 0)
        return;
    int top, left, bottom, right;
    getSelectionLeftTop(top, left, bottom, right);
    const int at = std::min(left, shownColumns());
    // The columns left of the insertion point stay, n blank ones follow, and the loop adds the
    // rest.
    QVector<int> colFrom = identity(at) + QVector<int>(n, -1);
    for (int c = at; c < shownColumns(); ++c)
        colFrom << c;
    if (!reshapeShown(identity(shownRows()), colFrom))
        return;
    for (QVector<int>* list : columnRoleLists())
        for (int k = 0; k < n; ++k)
            shiftRoleIndexes(*list, at);
    refreshModel();
}

// ---------------------------------------------------------- index numbers

void loadDataFromExcelDlg2::insertIndex(bool samples)
{
    // Samples: a new name column 0 numbering the sample and excluded rows.
    // Variables: a new name row 0 numbering the X, excluded and axis columns.
    const QVector<int> rowFrom = samples ? identity(shownRows()) : QVector<int>{-1} + identity(shownRows());
    const QVector<int> colFrom = samples ? QVector<int>{-1} + identity(shownColumns()) : identity(shownColumns());
    if (!reshapeShown(rowFrom, colFrom))
        return;
    QVector<int>& names = samples ? m_rowNameCols : m_colNameRows;
    // The shift comes before the prepend; the other way round, the new index 0 would itself be
    // moved to 1.
    for (QVector<int>* list : samples ? columnRoleLists() : rowRoleLists())
        shiftRoleIndexes(*list, 0);
    names.prepend(0);
    // The counter moves on only when a number is written, so skipped lines leave no gap: a name
    // row followed by three samples gives blank, 1, 2, 3.
    int counter = 1;
    const int count = samples ? shownRows() : shownColumns();
    for (int i = 0; i < count; ++i) {
        const bool skip = samples ? (m_colNameRows.contains(i) || m_xAxisRows.contains(i))
                                  : (m_rowNameCols.contains(i) || m_yCols.contains(i));
        if (skip)
            continue;
        if (samples)
            setShownCell(i, 0, QVariant(counter++));
        else
            setShownCell(0, i, QVariant(counter++));
    }
    refreshModel();
}

void loadDataFromExcelDlg2::on_btn_insertSampleIndex_clicked()
{
    insertIndex(true);
}

void loadDataFromExcelDlg2::on_btn_insertVariableIndex_clicked()
{
    insertIndex(false);
}

// ---------------------------------------------------------------- sorting

void loadDataFromExcelDlg2::sortRows(bool ascending)
{
    const QList<int> cols = selectedColumns();
    // The sort key is a single column; with none or several selected nothing happens.
    if (cols.size() != 1)
        return;
    const int key = cols.first();
    // Rows with equal keys come out latest first when ascending, and in
    // their order when descending (the exact reverse).
    QVector<int> data;
    // Collecting from the bottom up gives the order of equal keys, which the stable sort
    // preserves. Keys 5, 3, 5 in rows 0 to 2 start as {2, 1, 0} and sort to {1, 2, 0}; descending
    // gives {0, 2, 1}. Reversing also brings empty keys to the front.
    for (int r = shownRows() - 1; r >= 0; --r)
        if (!m_colNameRows.contains(r) && !m_xAxisRows.contains(r) && !m_excludeRows.contains(r))
            data << r;
    std::stable_sort(data.begin(), data.end(),
                     [&](int a, int b) { return keyLess(shownCell(a, key), shownCell(b, key)); });
    if (!ascending)
        std::reverse(data.begin(), data.end());
    // Marked rows take no part in the sort: name rows and axis rows gather at the top, excluded
    // rows at the bottom.
    const QVector<int> order = m_colNameRows + m_xAxisRows + data + m_excludeRows;
    if (!reshapeShown(order, identity(shownColumns())))
        return;
    // The sizes are taken before the lists are rebuilt to match the new order. With 1 name row, 1
    // axis row and 2 excluded among 10 rows, the marks become 0, 1, and 8 and 9.
    const int names = m_colNameRows.size();
    const int axes = m_xAxisRows.size();
    const int excluded = m_excludeRows.size();
    m_colNameRows = identity(names);
    m_xAxisRows.clear();
    for (int r = names; r < names + axes; ++r)
        m_xAxisRows << r;
    m_excludeRows.clear();
    for (int r = shownRows() - excluded; r < shownRows(); ++r)
        m_excludeRows << r;
    refreshModel();
}

void loadDataFromExcelDlg2::on_btn_oderAscending_clicked()
{
    sortRows(true);
}

void loadDataFromExcelDlg2::on_btn_oderDescending_clicked()
{
    sortRows(false);
}

// ------------------------------------------------------------ moving rows

void loadDataFromExcelDlg2::shiftRows(bool up)
{
    QList<int> rows = selectedRows();
    // The row nearest the target edge goes first, so neighbours move as a block. Rows 2 and 3 of 5
    // moved up give {0, 2, 1, 3, 4}, then {0, 2, 3, 1, 4}. In the other order the block would
    // break apart.
    std::sort(rows.begin(), rows.end());
    if (!up)
        std::reverse(rows.begin(), rows.end());
    const int count = m_model ? m_model->rowCount() : 0;
    QVector<int> order = identity(shownRows());
    QVector<int> moved;
    for (int r : rows) {
        const int to = up ? r - 1 : r + 1;
        if (r >= shownRows() || to < 0 || to >= count || to >= shownRows())
            continue;
        std::swap(order[r], order[to]);
        moved << to;
    }
    if (moved.isEmpty() || !reshapeShown(order, identity(shownColumns())))
        return;
    // The marks are exchanged pair by pair in the same sequence as the rows above, so each mark
    // ends up where its row did.
    for (int to : moved)
        for (QVector<int>* list : rowRoleLists())
            exchangeRoleIndex(*list, up ? to + 1 : to - 1, to);
    refreshTable();
    // Selecting the rows at their new places lets the next click move the same ones again.
    selectShownRows(moved);
}

void loadDataFromExcelDlg2::selectShownRows(const QVector<int>& rows)
{
    Tabview->setFocus();
    QItemSelectionModel* selection = Tabview->selectionModel();
    if (!selection || !m_model)
        return;
    selection->clearSelection();
    // The rows are gathered first and applied in one call, so the selection model reports one
    // change instead of one per row.
    QItemSelection chosen;
    for (int r : rows)
        chosen.select(m_model->index(r, 0), m_model->index(r, m_model->columnCount() - 1));
    selection->select(chosen, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void loadDataFromExcelDlg2::on_btn_Up_clicked()
{
    shiftRows(true);
}

void loadDataFromExcelDlg2::on_btn_Down_clicked()
{
    shiftRows(false);
}
