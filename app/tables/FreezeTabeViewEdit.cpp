// Editing commands of the matrix table: clipboard, insert, append, delete,
// sort, skip, conversions between data and Y, brush and the data check.

#include "FreezeTabeView.h"

#include "MatrixTableModels.h"
#include "TableViews.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLineEdit>

using VLT::Interfaces::NodeMatrix;

namespace {

// Reads the regular clipboard, not the X11 mouse selection, and leaves the splitting to
// clipboardLines. The three paste commands share it, so they start from the same lines.
QStringList clipboardTextLines()
{
    return clipboardLines(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

// Keeps the order of the index list and drops nothing, so a column listed twice would come out
// twice. Both conversions, data to Y and Y to data, name their columns this way.
QList<int> columnNumbers(const QModelIndexList& columns)
{
    QList<int> out;
    for (const QModelIndex& i : columns)
        out << i.column();
    return out;
}

} // namespace

// Gives a fixed table's model the node it already holds, which serves as its refresh after a
// command in another table changed the shared matrix. Each flag picks one table and a missing
// model is passed over, so a command can name just the side that went stale.
void FreezeTabeView::resetFixedModels(bool fixRows, bool fixCols)
{
    if (MatrixFixedHTableViewModel* rows = fixRowModel(); rows != nullptr && fixRows)
        rows->setNodeMatrix(rows->nodeMatrix());
    if (MatrixFixedVTableViewModel* cols = fixColModel(); cols != nullptr && fixCols)
        cols->setNodeMatrix(cols->nodeMatrix());
}

// Counterpart of resetFixedModels for commands that start in the fixed columns, such as a sort or
// a Y conversion, and leave the centre out of date.
void FreezeTabeView::resetCentreModel()
{
    if (MatrixFixedCTableViewModel* centre = centreModel())
        centre->setNodeMatrix(centre->nodeMatrix());
}

void FreezeTabeView::reportRefused(const QVector<QPair<int, int>>& refused)
{
    if (refused.isEmpty())
        return;
    QStringList places;
    // At most five places are spelled out. With 8 refused cells the message names five, adds the
    // dots and still gives the count as 8.
    for (int i = 0; i < refused.size() && i < 5; ++i)
        places << tr("line %1, cell %2").arg(refused.at(i).first + 1).arg(refused.at(i).second + 1);
    if (refused.size() > 5)
        places << QStringLiteral("...");
    Prompt::warning(nullptr, tr("Paste"),
                    tr("%1 pasted cells hold no number and kept their values: %2.")
                        .arg(refused.size())
                        .arg(places.join(QStringLiteral("; "))));
}

// ---- centre ----

bool FreezeTabeView::CentCopy()
{
    MatrixFixedCTableViewModel* centre = centreModel();
    // The null test sits inside the callback, so a table without a model makes the copy answer
    // false. The selection, too, is read only when the callback runs.
    return copyWithinMemory(
        [&] { return centre != nullptr && centre->copySelection(m_centTab->selectionModel()->selectedIndexes()); });
}

bool FreezeTabeView::CentCopyWithHeaders()
{
    MatrixFixedCTableViewModel* centre = centreModel();
    return copyWithinMemory([&] {
        return centre != nullptr && centre->copySelectionWithHeaders(m_centTab->selectionModel()->selectedIndexes());
    });
}

bool FreezeTabeView::CentCut()
{
    MatrixFixedCTableViewModel* centre = centreModel();
    return copyWithinMemory(
        [&] { return centre != nullptr && centre->cutSelection(m_centTab->selectionModel()->selectedIndexes()); });
}

bool FreezeTabeView::CentPaste()
{
    MatrixFixedCTableViewModel* centre = centreModel();
    if (centre == nullptr)
        return false;
    // Filled by pasteText with the cells it would not take. It is reported whatever the paste
    // returns, so a partly refused paste can still count as done.
    CellPositions refused;
    const bool pasted = centre->pasteText(clipboardTextLines(), m_centTab->selectionModel()->selectedIndexes(), &refused);
    reportRefused(refused);
    return pasted;
}

// Common body of CentInsert and CentAppend. The selection decides the direction, whole rows or
// whole columns, and the user then gives the number to add, from 1 to 100000.
bool FreezeTabeView::addRowsOrColumns(bool append)
{
    MatrixFixedCTableViewModel* centre = centreModel();
    if (centre == nullptr)
        return false;
    const QModelIndexList rows = m_centTab->selectionModel()->selectedRows();
    const QModelIndexList cols = m_centTab->selectionModel()->selectedColumns();
    // Exactly one of the two lists must hold something. Loose cells leave both empty and selecting
    // the whole table fills both; either way the direction is undecided and the command is
    // refused.
    if (rows.isEmpty() == cols.isEmpty())
        return false;
    const bool byRows = !rows.isEmpty();
    int count = 0;
    const bool confirmed = byRows ? askNumber(tr("Add Rows"), tr("Input Row Number to be Added."), 1, 100000, count)
                                  : askNumber(tr("Add Columns"), tr("Input Column Number to be Added."), 1, 100000, count);
    if (confirmed) {
        // Appending needs only a count and a direction. Inserting also needs a place, taken from
        // the first entry of the selection list.
        if (append)
            centre->appendRowsOrColumns(count, byRows);
        else
            centre->insertRowsOrColumns(byRows ? rows.first().row() : cols.first().column(), count, byRows);
    }
    // The fixed tables run along the centre's rows and columns, so they must follow its new size.
    // Both are refreshed, whichever direction was chosen.
    resetFixedModels(true, true);
    return true;
}

bool FreezeTabeView::CentInsert()
{
    return addRowsOrColumns(false);
}

bool FreezeTabeView::CentAppend()
{
    return addRowsOrColumns(true);
}

// Accepts loose cells as well as whole rows or columns and leaves it to the model what to remove
// for them. An empty selection is refused before the model is touched.
bool FreezeTabeView::CentDelete()
{
    MatrixFixedCTableViewModel* centre = centreModel();
    const QModelIndexList cells = m_centTab->selectionModel()->selectedIndexes();
    if (centre == nullptr || cells.isEmpty())
        return false;
    centre->deleteSelection(cells);
    // This method does not learn whether rows or columns went, so it refreshes both fixed tables.
    resetFixedModels(true, true);
    return true;
}

// The sort key is the column of the current cell, not the selection. Without a current cell there
// is no key and nothing is sorted.
bool FreezeTabeView::sortCentre(bool ascending)
{
    MatrixFixedCTableViewModel* centre = centreModel();
    const QModelIndex current = m_centTab->currentIndex();
    if (centre == nullptr || !current.isValid())
        return false;
    if (ascending)
        centre->sortAscending(current.column());
    else
        centre->sortDescending(current.column());
    // Sorting by a column moves rows, so the fixed columns beside them have to be read again. The
    // fixed rows follow the columns, which stay where they are.
    resetFixedModels(false, true);
    return true;
}

bool FreezeTabeView::CentIncsort()
{
    return sortCentre(true);
}

bool FreezeTabeView::CentDecsort()
{
    return sortCentre(false);
}

bool FreezeTabeView::CentRowSkip()
{
    // A table without a model counts as having no rows.
    const int rows = m_centTab->model() != nullptr ? m_centTab->model()->rowCount() : 0;
    int n = 0;
    // The zero test comes first, so askNumber is never given the empty range 1 to 0. Cancelling
    // leaves the selection as it was.
    if (rows == 0 || !askNumber(tr("Row No."), tr("Please Input the Row No. to Skip to(1-%1)").arg(rows), 1, rows, n))
        return false;
    // The user counts from one and the view from zero: entering 10 in a table of 10 rows selects
    // row 9, the last.
    m_centTab->selectRow(n - 1);
    return true;
}

// Works like CentRowSkip along the other axis: entries run from 1 to the column count, and 1
// selects column 0.
bool FreezeTabeView::CentColSkip()
{
    const int cols = m_centTab->model() != nullptr ? m_centTab->model()->columnCount() : 0;
    int n = 0;
    if (cols == 0
        || !askNumber(tr("Column No."), tr("Please Input the Column No. to Skip to(1-%1)").arg(cols), 1, cols, n))
        return false;
    m_centTab->selectColumn(n - 1);
    return true;
}

// Takes only columns marked from top to bottom. selectedColumns leaves out a column with just some
// cells marked, so a loose selection is refused.
bool FreezeTabeView::CentConvertY()
{
    MatrixFixedCTableViewModel* centre = centreModel();
    const QModelIndexList cols = m_centTab->selectionModel()->selectedColumns();
    if (centre == nullptr || cols.isEmpty())
        return false;
    centre->convertColumnsToY(columnNumbers(cols));
    // The conversion concerns both fixed tables: one shows the Y columns, the other runs along the
    // centre's columns.
    resetFixedModels(true, true);
    return true;
}

// Checks the table the user is working in, which can be the centre or a fixed one, and offers one
// replacement for all the cells found. Nothing is written until the user has agreed to replace and
// has then accepted a value.
bool FreezeTabeView::CentCheckData()
{
    QTableView* active = activeTable();
    if (active == nullptr)
        return false;
    auto* model = qobject_cast<MatrixTableModelBase*>(active->model());
    if (model == nullptr)
        return false;
    QModelIndexList illegal;
    model->findIllegalCells(illegal);
    if (illegal.isEmpty()) {
        Prompt::information(nullptr, tr("Information"), tr("No Illegal Data Exist."));
        return false;
    }
    if (Prompt::warning(nullptr, tr("Warning!"), tr("Illegal Data Found, and Replace them Now?"),
                        QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    QInputDialog input;
    input.setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    input.setWindowTitle(tr("Check Data Invalidity"));
    input.setLabelText(tr("Replaced Value"));
    // Null for a fixed table. This cast decides the kind of input asked for and, further down,
    // which setter writes it: a number for the centre, text for the others.
    auto* centre = qobject_cast<MatrixFixedCTableViewModel*>(model);
    if (centre != nullptr) {
        input.setInputMode(QInputDialog::DoubleInput);
        // The entry is held between -100000 and 100000 with five decimals, so 0.123456 cannot be
        // entered in full.
        input.setDoubleRange(-100000, 100000);
        input.setDoubleDecimals(5);
        input.setDoubleValue(0);
    } else {
        input.setInputMode(QInputDialog::TextInput);
        input.setTextEchoMode(QLineEdit::Normal);
        input.setTextValue(QString());
    }
    if (Prompt::exec(input) != QDialog::Accepted)
        return false;
    // The value has to be read the way the input mode was set above: doubleValue belongs to the
    // numeric mode, textValue to the text mode.
    const bool replaced = centre != nullptr ? centre->setCellsValue(illegal, input.doubleValue())
                                            : model->setCellsText(illegal, input.textValue());
    Prompt::information(nullptr, tr("Check Data Invalidity"),
                        replaced ? tr("Replace Illegal Characters Success!")
                                 : tr("Replace Illegal Characters in Failure!"));
    return false;
}

// ---- fixed columns ----

bool FreezeTabeView::FixColCopy()
{
    MatrixFixedVTableViewModel* cols = fixColModel();
    return copyWithinMemory(
        [&] { return cols != nullptr && cols->copySelection(m_fixColTab->selectionModel()->selectedIndexes()); });
}

bool FreezeTabeView::FixColCut()
{
    MatrixFixedVTableViewModel* cols = fixColModel();
    // The null test on the left stops the call on the right, so a table without a model answers
    // false. The other one-line commands of the fixed tables rely on the same order.
    return cols != nullptr && cols->cutSelection(m_fixColTab->selectionModel()->selectedIndexes());
}

bool FreezeTabeView::FixColPaste()
{
    MatrixFixedVTableViewModel* cols = fixColModel();
    if (cols == nullptr)
        return false;
    CellPositions refused;
    const bool pasted = cols->pasteText(clipboardTextLines(), m_fixColTab->selectionModel()->selectedIndexes(), &refused);
    reportRefused(refused);
    return pasted;
}

// The selection tells the model where the new column goes, as it does in FixColInsertY. The two
// append commands need no selection and pass none.
bool FreezeTabeView::FixColInsertFixCol()
{
    MatrixFixedVTableViewModel* cols = fixColModel();
    return cols != nullptr && cols->insertInformationColumn(m_fixColTab->selectionModel()->selectedIndexes());
}

bool FreezeTabeView::FixColAppendFixCol()
{
    MatrixFixedVTableViewModel* cols = fixColModel();
    return cols != nullptr && cols->appendInformationColumn();
}

bool FreezeTabeView::FixColInsertY()
{
    MatrixFixedVTableViewModel* cols = fixColModel();
    return cols != nullptr && cols->insertYColumn(m_fixColTab->selectionModel()->selectedIndexes());
}

bool FreezeTabeView::FixColAppendY()
{
    MatrixFixedVTableViewModel* cols = fixColModel();
    return cols != nullptr && cols->appendYColumn();
}

bool FreezeTabeView::FixColDelete()
{
    MatrixFixedVTableViewModel* cols = fixColModel();
    return cols != nullptr && cols->deleteColumns(m_fixColTab->selectionModel()->selectedIndexes());
}

// Mirror of sortCentre: the key is the column of the current cell, here in the fixed columns.
bool FreezeTabeView::sortFixCol(bool ascending)
{
    MatrixFixedVTableViewModel* cols = fixColModel();
    const QModelIndex current = m_fixColTab->currentIndex();
    if (cols == nullptr || !current.isValid())
        return false;
    if (ascending)
        cols->sortAscending(current.column());
    else
        cols->sortDescending(current.column());
    // The rows of the shared matrix have a new order, so the centre must be read again. This has
    // to follow the sort, or the centre would be refreshed with the old order.
    resetCentreModel();
    return true;
}

bool FreezeTabeView::FixColIncsort()
{
    return sortFixCol(true);
}

bool FreezeTabeView::FixColDecsort()
{
    return sortFixCol(false);
}

bool FreezeTabeView::FixColRowSkip()
{
    const int rows = m_fixColTab->model() != nullptr ? m_fixColTab->model()->rowCount() : 0;
    int n = 0;
    // An empty table ends the command before the question is asked.
    if (rows == 0 || !askNumber(tr("Row No."), tr("Skip to which Row"), 1, rows, n))
        return false;
    m_fixColTab->selectRow(n - 1);
    return true;
}

// Passes the current cell apart from the selection, so the model can tell the cell the user stands
// on from the other marked ones.
bool FreezeTabeView::FixColBrush()
{
    MatrixFixedVTableViewModel* cols = fixColModel();
    return cols != nullptr
           && cols->brushSelection(m_fixColTab->currentIndex(), m_fixColTab->selectionModel()->selectedIndexes());
}

// Reverse of CentConvertY. An empty column list is not tested here: the model's answer decides,
// and false skips both refreshes.
bool FreezeTabeView::FixColYConvertData()
{
    MatrixFixedVTableViewModel* cols = fixColModel();
    if (cols == nullptr || !cols->convertYToData(columnNumbers(m_fixColTab->selectionModel()->selectedColumns())))
        return false;
    resetCentreModel();
    // The fixed columns are left out because their own model made the change. The centre and the
    // fixed rows are told of it only here.
    resetFixedModels(true, false);
    return true;
}

// ---- fixed rows ----

bool FreezeTabeView::FixRowCopy()
{
    MatrixFixedHTableViewModel* rows = fixRowModel();
    return copyWithinMemory(
        [&] { return rows != nullptr && rows->copySelection(m_fixRowTab->selectionModel()->selectedIndexes()); });
}

bool FreezeTabeView::FixRowCut()
{
    MatrixFixedHTableViewModel* rows = fixRowModel();
    return rows != nullptr && rows->cutSelection(m_fixRowTab->selectionModel()->selectedIndexes());
}

bool FreezeTabeView::FixRowPaste()
{
    MatrixFixedHTableViewModel* rows = fixRowModel();
    if (rows == nullptr)
        return false;
    CellPositions refused;
    const bool pasted = rows->pasteText(clipboardTextLines(), m_fixRowTab->selectionModel()->selectedIndexes(), &refused);
    reportRefused(refused);
    return pasted;
}

// The insert and delete commands of the fixed rows use selectedRows, so only rows marked across
// their full width count. Copy, cut and paste work on single cells.
bool FreezeTabeView::FixRowInsertFixRow()
{
    MatrixFixedHTableViewModel* rows = fixRowModel();
    return rows != nullptr && rows->insertInformationRow(m_fixRowTab->selectionModel()->selectedRows());
}

bool FreezeTabeView::FixRowAppendFixRow()
{
    MatrixFixedHTableViewModel* rows = fixRowModel();
    return rows != nullptr && rows->appendInformationRow();
}

bool FreezeTabeView::FixRowInsertX()
{
    MatrixFixedHTableViewModel* rows = fixRowModel();
    return rows != nullptr && rows->insertXRow(m_fixRowTab->selectionModel()->selectedRows());
}

bool FreezeTabeView::FixRowAppendX()
{
    MatrixFixedHTableViewModel* rows = fixRowModel();
    return rows != nullptr && rows->appendXRow();
}

bool FreezeTabeView::FixRowDelete()
{
    MatrixFixedHTableViewModel* rows = fixRowModel();
    return rows != nullptr && rows->deleteRows(m_fixRowTab->selectionModel()->selectedRows());
}
