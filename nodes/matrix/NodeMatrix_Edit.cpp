// Editing of the data block: appending, inserting and deleting rows and
// columns, turning columns into Y columns, sorting the samples, and the change
// notice of edited cells. The views below the matrix are told what moved.

#include "matrix/NodeMatrix.h"
#include "core/TreeChanges.h"
#include "matrix/MatrixListHelpers.h"
#include "matrix/NodeMatrixSubSet.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include "core/Msg.h"

#include <QDebug>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace VLT {
namespace Interfaces {

namespace {

using namespace MatrixLists;

// Decides which nodes receive the deletion and redraw notices below. A view class with a type
// number missing from this list is passed over by them, even if it derives from NodeMatrixSubSet.
bool isViewType(qint32 type)
{
    switch (type) {
    case NodeBase::NT_NodeMatrixSubSet:
    case NodeBase::NT_NodeMatrixRowSet:
    case NodeBase::NT_NodeMatrixColSet:
    case NodeBase::NT_NodeMatrixSubSetPlot:
    case NodeBase::NT_NodeMatrixRowSetPlot:
    case NodeBase::NT_NodeMatrixColSetPlot:
    case NodeBase::NT_NodeMatrixSubSetPlot_3D:
    case NodeBase::NT_NodeMatrixRowSetPlot_3D:
    case NodeBase::NT_NodeMatrixColSetPlot_3D:
        return true;
    default:
        return false;
    }
}

bool isPlotType(qint32 type)
{
    // Plots are found by exclusion: a type added to isViewType counts as a plot unless it is also
    // named here.
    return isViewType(type) && type != NodeBase::NT_NodeMatrixSubSet && type != NodeBase::NT_NodeMatrixRowSet
           && type != NodeBase::NT_NodeMatrixColSet;
}

// Calls fn on every view among the grandchildren (the members of the folders
// directly below the matrix). Lists are read again at every step, since a view
// may change the tree while it follows.
template <typename Fn>
void forEachGrandchildView(NodeBase& matrix, Fn fn)
{
    // Only the second level is visited; a view hanging directly below the matrix is not passed to
    // fn.
    for (int f = 0; f < matrix.GetChildren().size(); ++f) {
        // The guarded pointer becomes null if fn causes the folder to be deleted, and the inner
        // loop then ends instead of reading a dead node.
        QPointer<NodeBase> folder = matrix.GetChildren().value(f);
        for (int v = 0; folder && v < folder->GetChildren().size(); ++v) {
            auto* view = qobject_cast<NodeMatrixSubSet*>(folder->GetChildren().value(v));
            if (view)
                fn(*view);
        }
    }
}

// An edit makes the new members beside the old ones and puts them in place
// only when all are made: an edit the memory cannot hold leaves the matrix
// as it was, never its data and its labels out of step.

// m with zero rows (or columns) inserted; a matrix without elements only
// changes its shape.
arma::Mat<double> withZeroRows(const arma::Mat<double>& m, arma::uword at, arma::uword count)
{
    // Expects at <= m.n_rows. With 3 rows, at = 1 and count = 2, the result has 5 rows: old row 0,
    // two zero rows, then old rows 1 and 2. The tests below skip the block that does not exist
    // when inserting at the very start or end.
    arma::Mat<double> out(m.n_rows + count, m.n_cols, arma::fill::zeros);
    if (m.n_elem == 0)
        return out;
    if (at > 0)
        out.head_rows(at) = m.head_rows(at);
    if (at < m.n_rows)
        out.tail_rows(m.n_rows - at) = m.tail_rows(m.n_rows - at);
    return out;
}

arma::Mat<double> withZeroCols(const arma::Mat<double>& m, arma::uword at, arma::uword count)
{
    // The column counterpart of withZeroRows, with the same limit: at may equal m.n_cols, which
    // appends.
    arma::Mat<double> out(m.n_rows, m.n_cols + count, arma::fill::zeros);
    if (m.n_elem == 0)
        return out;
    if (at > 0)
        out.head_cols(at) = m.head_cols(at);
    if (at < m.n_cols)
        out.tail_cols(m.n_cols - at) = m.tail_cols(m.n_cols - at);
    return out;
}

// Y rows (or X columns) follow the data only where there are any.
arma::Mat<double> withZeroRowsIfAny(const arma::Mat<double>& m, arma::uword at, arma::uword count)
{
    // An absent Y keeps its shape instead of growing rows without content; bookkeepingInStep
    // accepts this because it compares the row count of Y only when Y has elements.
    return m.n_elem > 0 ? withZeroRows(m, at, count) : m;
}

arma::Mat<double> withZeroColsIfAny(const arma::Mat<double>& m, arma::uword at, arma::uword count)
{
    return m.n_elem > 0 ? withZeroCols(m, at, count) : m;
}

// The indices below n but those in `drop` (ascending, distinct, in range).
arma::uvec keptOf(arma::uword n, const std::vector<int>& drop)
{
    // The size is right only if drop has no duplicates and no index outside 0..n-1. For n = 5 and
    // drop {1, 3} it is 3, and the loop fills {0, 2, 4}.
    arma::uvec keep(n - drop.size());
    arma::uword k = 0;
    // One pass is enough because drop ascends: d moves on only when its index has been met.
    for (arma::uword i = 0, d = 0; i < n; ++i) {
        if (d < drop.size() && arma::uword(drop[d]) == i)
            ++d;
        else
            keep(k++) = i;
    }
    return keep;
}

// The columns of m but those in `drop`.
arma::Mat<double> withoutCols(const arma::Mat<double>& m, const std::vector<int>& drop)
{
    return m.n_elem == 0 || drop.empty() ? m : arma::Mat<double>(m.cols(keptOf(m.n_cols, drop)));
}

// The rows of m but those in `drop`.
arma::Mat<double> withoutRows(const arma::Mat<double>& m, const std::vector<int>& drop)
{
    return m.n_elem == 0 || drop.empty() ? m : arma::Mat<double>(m.rows(keptOf(m.n_rows, drop)));
}

// Each name list with count copies of `name` inserted at `at`.
QVector<QStringList> withNames(QVector<QStringList> lists, int at, int count, const QString& name)
{
    // The lists arrive by value, so the matrix's own names stay untouched until the caller moves
    // the result in. Each list must have at least `at` entries, which bookkeepingInStep has
    // established.
    for (QStringList& names : lists)
        for (int i = 0; i < count; ++i)
            names.insert(at, name);
    return lists;
}

// The list without the entries at `drop` (ascending, distinct).
QStringList without(QStringList list, const std::vector<int>& drop)
{
    // Removing from the back keeps the remaining positions valid. From {a, b, c, d} with drop {1,
    // 3}, d goes first and then b, leaving {a, c}; from the front, index 3 would lie past the end
    // after b had gone.
    for (auto it = drop.rbegin(); it != drop.rend(); ++it)
        list.removeAt(*it);
    return list;
}

QVector<QStringList> without(QVector<QStringList> lists, const std::vector<int>& drop)
{
    for (QStringList& names : lists)
        names = without(names, drop);
    return lists;
}

// Columns (or rows) of the valid cells, distinct and ascending.
std::vector<int> distinctAxis(const QModelIndexList& cells, bool rows, int limit)
{
    // An invalid QModelIndex has row and column -1 and is dropped by the range test. Cells (2,0),
    // (2,1) and (0,1) give the rows {0, 2}.
    QSet<int> seen;
    for (const QModelIndex& cell : cells) {
        const int k = rows ? cell.row() : cell.column();
        if (k >= 0 && k < limit)
            seen.insert(k);
    }
    std::vector<int> out(seen.begin(), seen.end());
    // A QSet has no defined order, while keptOf and without rely on ascending indices.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// ---------------------------------------------------------------- helpers

void NodeMatrix::reportEditRefused(const QString& text)
{
    // Only sends the message; the callers return by themselves after it.
    emit reportMsg(QSharedPointer<Msg>::create(text, Msg::Error, 0));
}

// Gate in front of the inserting, deleting, converting and sorting functions. They insert and
// remove list entries by data position without further length checks, so they depend on a true
// result. It reports the refusal itself, and callers just return.
bool NodeMatrix::bookkeepingInStep()
{
    const arma::uword rows = Mat.n_rows;
    const arma::uword cols = Mat.n_cols;
    // Titles and GUIDs of X are counted against its rows, those of Y against its columns, even
    // when the block has no elements. The side shared with the data is compared only when there
    // are elements.
    bool ok = arma::uword(RowGUIDs.size()) == rows && arma::uword(ColGUIDs.size()) == cols
              && RowNamesTitles.size() == RowNames.size() && RowNamesGUIDs.size() == RowNames.size()
              && ColNamesTitles.size() == ColNames.size() && ColNamesGUIDs.size() == ColNames.size()
              && arma::uword(X_Titles.size()) == X.n_rows && arma::uword(X_rowGUIDs.size()) == X.n_rows
              && arma::uword(Y_Titles.size()) == Y.n_cols && arma::uword(Y_colGUIDs.size()) == Y.n_cols
              && (X.n_elem == 0 || X.n_cols == cols) && (Y.n_elem == 0 || Y.n_rows == rows);
    for (const QStringList& names : RowNames)
        ok = ok && arma::uword(names.size()) == rows;
    for (const QStringList& names : ColNames)
        ok = ok && arma::uword(names.size()) == cols;
    if (!ok)
        reportEditRefused(tr("The table cannot be edited: its labels do not match its data."));
    return ok;
}

// order[i] is the old row that moves to place i, and every row must occur exactly once. Keys {5,
// 1, 3} sorted upwards come with order {1, 2, 0}, so old row 1 becomes row 0. X and the column
// names belong to columns and stay as they are.
void NodeMatrix::permuteSamples(const std::vector<arma::uword>& order)
{
    const arma::uvec idx(order);
    // Data, Y, names and GUIDs are all built in the new order before the first member is replaced,
    // so they change together.
    arma::Mat<double> mat = Mat.rows(idx);
    arma::Mat<double> y = Y.n_elem > 0 ? arma::Mat<double>(Y.rows(idx)) : Y;
    QVector<QStringList> rowNames = RowNames;
    for (QStringList& names : rowNames) {
        QStringList sorted;
        sorted.reserve(names.size());
        for (const arma::uword i : order)
            sorted << names.value(int(i));
        names = sorted;
    }
    // A sample keeps its identity wherever it moves.
    QStringList guids;
    guids.reserve(RowGUIDs.size());
    for (const arma::uword i : order)
        guids << RowGUIDs.value(int(i));
    Mat = std::move(mat);
    Y = std::move(y);
    RowNames = std::move(rowNames);
    RowGUIDs = std::move(guids);
    // The views hold samples by GUID: they follow them to their new places.
    updateSubNode(QStringList());
}

void NodeMatrix::notifyViewsDeleted(const QStringList& guids, bool isRow)
{
    // The GUIDs are already gone from the matrix when the callers here send this; isRow tells the
    // view which of its two lists they belong to.
    forEachGrandchildView(*this, [&](NodeMatrixSubSet& view) {
        if (isViewType(view.GetNodeType()))
            view.slot_deletGUIDs(guids, isRow);
    });
}

void NodeMatrix::notifyViewsFixedDeleted(const QStringList& guids, bool isRow)
{
    // Every listed view is asked to redraw, but only plots are also given the GUIDs of the deleted
    // fixed rows or columns. The returns leave the lambda for one view, not the whole walk.
    forEachGrandchildView(*this, [&](NodeMatrixSubSet& view) {
        const qint32 type = view.GetNodeType();
        if (!isViewType(type))
            return;
        emit view.signal_updateView(&view);
        if (!isPlotType(type))
            return;
        if (isRow)
            view.slot_deletFixRowGUIDs(guids);
        else
            view.slot_deletFixColGUIDs(guids);
    });
}

void NodeMatrix::notifyPlotsFixedInserted(bool isRow, const char* debugLine)
{
    // The deletion signals double as the notice of an insertion: the empty list says that no GUID
    // has gone. Plots are recognised by class here, not by type number.
    forEachGrandchildView(*this, [&](NodeMatrixSubSet& view) {
        if (!qobject_cast<NodeMatrixSubSetPlot*>(&view))
            return;
        if (isRow)
            emit view.singal_deletedFixRowGUIDs(QStringList());
        else
            emit view.singal_deletedFixColGUIDs(QStringList());
        // The text is passed as an argument and not as the format, so a percent sign in it is
        // printed as it stands.
        qDebug("%s", debugLine);
    });
}

// ---------------------------------------------------------------- appending and inserting

void NodeMatrix::cTableAppend(int count, bool rows)
{
    TreeChanges::mark(this);
    if (count < 1)
        return;
    // Appending is inserting at the position just past the end: with 4 rows the position is 4.
    // Nothing moves then, so cTableInsert does not update the views.
    cTableInsert(rows ? int(Mat.n_rows) : int(Mat.n_cols), count, rows);
}

void NodeMatrix::cTableInsert(int position, int count, bool rows)
{
    TreeChanges::mark(this);
    if (!bookkeepingInStep())
        return;
    if (count < 1)
        return;
    const arma::uword n = rows ? Mat.n_rows : Mat.n_cols;
    // Position n is allowed and means the end. The message counts from one, so position 5 in a
    // table of 4 rows is reported as 6.
    if (position < 0 || arma::uword(position) > n) {
        reportEditRefused(tr("Cannot insert at position %1: the table has %2 %3.")
                              .arg(position + 1)
                              .arg(n)
                              .arg(rows ? tr("rows") : tr("columns")));
        return;
    }
    const arma::uword at = arma::uword(position);
    const arma::uword k = arma::uword(count);
    if (rows) {
        arma::Mat<double> mat = withZeroRows(Mat, at, k);
        arma::Mat<double> y = withZeroRowsIfAny(Y, at, k);
        QVector<QStringList> names = withNames(RowNames, position, count, QString(""));
        QStringList guids = RowGUIDs;
        // All new GUIDs go in at the same position, one for each new row, so rows with equal empty
        // names can still be told apart.
        for (int i = 0; i < count; ++i)
            guids.insert(position, freshGuid());
        // From here on there are only moves of finished parts; everything that has to allocate the
        // new blocks and lists came before.
        Mat = std::move(mat);
        Y = std::move(y);
        RowNames = std::move(names);
        RowGUIDs = std::move(guids);
    } else {
        // Inserted columns widen X along with the data, while Y goes by rows and is left alone.
        arma::Mat<double> mat = withZeroCols(Mat, at, k);
        arma::Mat<double> x = withZeroColsIfAny(X, at, k);
        QVector<QStringList> names = withNames(ColNames, position, count, QString(""));
        QStringList guids = ColGUIDs;
        for (int i = 0; i < count; ++i)
            guids.insert(position, freshGuid());
        Mat = std::move(mat);
        X = std::move(x);
        ColNames = std::move(names);
        ColGUIDs = std::move(guids);
    }
    // Rows or columns after the new ones moved: the views find theirs again.
    if (arma::uword(position) < n)
        updateSubNode(QStringList());
}

void NodeMatrix::cTableInsert(const QModelIndexList& selection, int unused)
{
    TreeChanges::mark(this);
    if (!bookkeepingInStep())
        return;
    Q_UNUSED(unused)
    if (selection.isEmpty())
        return;
    // The smallest rectangle around the selection decides the direction. In a 5 by 3 table, cells
    // (0,1) and (4,1) span all 5 rows, so a column is inserted. Neither full height nor full width
    // means no change.
    int minRow = selection.first().row(), maxRow = minRow;
    int minCol = selection.first().column(), maxCol = minCol;
    for (const QModelIndex& cell : selection) {
        minRow = std::min(minRow, cell.row());
        maxRow = std::max(maxRow, cell.row());
        minCol = std::min(minCol, cell.column());
        maxCol = std::max(maxCol, cell.column());
    }
    const QModelIndex& first = selection.first();
    // Full height is tested first, so selecting the whole table inserts a column. The new column
    // goes in front of the one holding the first cell of the list.
    if (arma::uword(maxRow - minRow + 1) == Mat.n_rows) {
        const int at = first.column();
        if (at < 0 || arma::uword(at) > Mat.n_cols)
            return;
        arma::Mat<double> mat = withZeroCols(Mat, arma::uword(at), 1);
        arma::Mat<double> x = withZeroColsIfAny(X, arma::uword(at), 1);
        QVector<QStringList> names = withNames(ColNames, at, 1, QStringLiteral(" "));
        QStringList guids = ColGUIDs;
        guids.insert(at, freshGuid());
        Mat = std::move(mat);
        X = std::move(x);
        ColNames = std::move(names);
        ColGUIDs = std::move(guids);
    } else if (arma::uword(maxCol - minCol + 1) == Mat.n_cols) {
        const int at = first.row();
        if (at < 0 || arma::uword(at) > Mat.n_rows)
            return;
        // As with columns, the shared side follows: Y gets a zero row at the same place when it
        // has elements.
        arma::Mat<double> mat = withZeroRows(Mat, arma::uword(at), 1);
        arma::Mat<double> y = withZeroRowsIfAny(Y, arma::uword(at), 1);
        QVector<QStringList> names = withNames(RowNames, at, 1, QString(""));
        QStringList guids = RowGUIDs;
        guids.insert(at, freshGuid());
        Mat = std::move(mat);
        Y = std::move(y);
        RowNames = std::move(names);
        RowGUIDs = std::move(guids);
    } else {
        return;
    }
    updateSubNode(QStringList());
}

// ---------------------------------------------------------------- deleting

void NodeMatrix::cTableDelete(const QModelIndexList& selection)
{
    TreeChanges::mark(this);
    if (!bookkeepingInStep())
        return;
    // What counts is which rows and columns are touched, each once, however many cells are
    // selected in them.
    const std::vector<int> rows = distinctAxis(selection, true, int(Mat.n_rows));
    const std::vector<int> cols = distinctAxis(selection, false, int(Mat.n_cols));
    QStringList deleted;
    bool deletedRows = false;
    // When every row is touched, the touched columns are deleted; otherwise, when every column is
    // touched, the touched rows are. With the whole table selected the columns go and the rows
    // stay. The test for empty keeps a table without rows from matching.
    if (!rows.empty() && rows.size() == Mat.n_rows) {
        // The GUIDs are noted while the list still has them; after the removal these positions
        // would name other columns.
        for (const int c : cols)
            deleted << ColGUIDs.value(c);
        arma::Mat<double> mat = withoutCols(Mat, cols);
        arma::Mat<double> x = withoutCols(X, cols);
        QVector<QStringList> names = without(ColNames, cols);
        QStringList guids = without(ColGUIDs, cols);
        Mat = std::move(mat);
        X = std::move(x);
        ColNames = std::move(names);
        ColGUIDs = std::move(guids);
    } else if (!cols.empty() && cols.size() == Mat.n_cols) {
        deletedRows = true;
        for (const int r : rows)
            deleted << RowGUIDs.value(r);
        arma::Mat<double> mat = withoutRows(Mat, rows);
        arma::Mat<double> y = withoutRows(Y, rows);
        QVector<QStringList> names = without(RowNames, rows);
        QStringList guids = without(RowGUIDs, rows);
        Mat = std::move(mat);
        Y = std::move(y);
        RowNames = std::move(names);
        RowGUIDs = std::move(guids);
    }
    // The views are told last, when the data and lists are already in their new state. A selection
    // that deletes nothing sends no notice.
    if (!deleted.isEmpty())
        notifyViewsDeleted(deleted, deletedRows);
    resetDescription();
}

// ---------------------------------------------------------------- data columns to Y

void NodeMatrix::cTableConvertY(const QList<int>& cols)
{
    TreeChanges::mark(this);
    if (!bookkeepingInStep())
        return;
    if (cols.isEmpty())
        return;
    QSet<int> distinct;
    for (const int c : cols) {
        // The whole request is refused at the first column that is out of range or repeated,
        // before anything has been changed.
        if (c < 0 || arma::uword(c) >= Mat.n_cols || distinct.contains(c)) {
            reportEditRefused(tr("Cannot turn column %1 into a Y column: it is not a single column of the table.")
                                  .arg(c + 1));
            return;
        }
        distinct.insert(c);
    }
    // The new Y columns follow the order of the request: {4, 1} puts data column 4 before column
    // 1.
    arma::uvec taken(arma::uword(cols.size()));
    for (int i = 0; i < cols.size(); ++i)
        taken(arma::uword(i)) = arma::uword(cols.at(i));
    // Joining needs equal row counts, which bookkeepingInStep guarantees only for a Y with
    // elements; an empty Y is replaced by the taken columns.
    arma::Mat<double> y = Y.n_elem == 0 ? arma::Mat<double>(Mat.cols(taken)) : arma::join_rows(Y, Mat.cols(taken));
    QVector<QString> titles = Y_Titles;
    QStringList yGuids = Y_colGUIDs;
    for (int i = 0; i < cols.size(); ++i) {
        // Takes the first free title, including those added in this loop. With y1 and y3 present,
        // two columns become y2 and y4.
        QString title = QStringLiteral("y1");
        for (int k = 2; titles.contains(title); ++k)
            title = QStringLiteral("y%1").arg(k);
        titles << title;
        // As a Y column it gets a new identity; its old data GUID goes into the list of removed
        // ones.
        yGuids << freshGuid();
    }
    // The removal helpers need ascending indices, so they get a sorted copy while the requested
    // order remains in use for Y.
    std::vector<int> ascending(cols.begin(), cols.end());
    std::sort(ascending.begin(), ascending.end());
    QStringList removed;
    for (auto it = ascending.rbegin(); it != ascending.rend(); ++it)
        removed << ColGUIDs.value(*it);
    arma::Mat<double> mat = withoutCols(Mat, ascending);
    arma::Mat<double> x = withoutCols(X, ascending);
    QVector<QStringList> names = without(ColNames, ascending);
    QStringList guids = without(ColGUIDs, ascending);
    Y = std::move(y);
    Y_Titles = std::move(titles);
    Y_colGUIDs = std::move(yGuids);
    Mat = std::move(mat);
    X = std::move(x);
    ColNames = std::move(names);
    ColGUIDs = std::move(guids);
    if (NodeBase* plots = GetSubNode(NT_NodeFoldPlots, false)) {
        QPointer<NodeBase> folder = plots;
        // The plots get a deletion notice without GUIDs here; the GUIDs that really left go out
        // with updateSubNode afterwards. The folder is guarded in case a plot's reaction deletes
        // it.
        for (int i = 0; folder && i < folder->GetChildren().size(); ++i) {
            if (auto* plot = qobject_cast<NodeMatrixSubSetPlot*>(folder->GetChildren().value(i)))
                plot->slot_deletGUIDs(QStringList(), false);
        }
    }
    updateSubNode(removed);
}

// ---------------------------------------------------------------- sorting

void NodeMatrix::cTableSortInc(int col)
{
    TreeChanges::mark(this);
    if (!bookkeepingInStep())
        return;
    if (col < 0 || arma::uword(col) >= Mat.n_cols) {
        reportEditRefused(tr("Cannot sort by column %1: the table has %2 columns.").arg(col + 1).arg(Mat.n_cols));
        return;
    }
    // The key is a copy of the column, so the comparison does not depend on the matrix while the
    // order is worked out.
    const arma::vec key = Mat.col(arma::uword(col));
    // Comparisons with NaN are always false, which breaks the ordering std::stable_sort requires,
    // so such a column is refused instead of sorted.
    if (key.has_nan()) {
        reportEditRefused(tr("Cannot sort by column %1: it holds missing values.").arg(col + 1));
        return;
    }
    std::vector<arma::uword> order(key.n_elem);
    std::iota(order.begin(), order.end(), arma::uword(0));
    // Equal values keep their present order: the key {3, 1, 3} gives the order {1, 0, 2}.
    std::stable_sort(order.begin(), order.end(), [&](arma::uword a, arma::uword b) { return key[a] < key[b]; });
    permuteSamples(order);
}

void NodeMatrix::cTableSortDec(int col)
{
    TreeChanges::mark(this);
    if (!bookkeepingInStep())
        return;
    if (col < 0 || arma::uword(col) >= Mat.n_cols) {
        reportEditRefused(tr("Cannot sort by column %1: the table has %2 columns.").arg(col + 1).arg(Mat.n_cols));
        return;
    }
    const arma::vec key = Mat.col(arma::uword(col));
    // The same refusal as for increasing order: NaN has no place in either direction.
    if (key.has_nan()) {
        reportEditRefused(tr("Cannot sort by column %1: it holds missing values.").arg(col + 1));
        return;
    }
    std::vector<arma::uword> order(key.n_elem);
    std::iota(order.begin(), order.end(), arma::uword(0));
    // Comparing with > instead of reversing the increasing order keeps ties as they stand: {3, 1,
    // 3} gives {0, 2, 1}, where a reversal would give {2, 0, 1}.
    std::stable_sort(order.begin(), order.end(), [&](arma::uword a, arma::uword b) { return key[a] > key[b]; });
    permuteSamples(order);
}

// ---------------------------------------------------------------- change notice

void NodeMatrix::modifyCTabValue(const QStringList& rowGUIDs, const QStringList& colGUIDs)
{
    // The edit ends here even where a view fails to take the notice.
    struct EndsEdit
    {
        NodeMatrix& matrix;
        // Runs when the function is left, also by an exception, so the flag is set only after the
        // walk over the views has ended.
        ~EndsEdit() { matrix.m_bEmitModifySignal = true; }
    } ends{*this};
    // Only plots are told; the three view types that are not plots are skipped. The GUIDs are
    // passed on as given, without a check against the matrix.
    forEachGrandchildView(*this, [&](NodeMatrixSubSet& view) {
        if (isPlotType(view.GetNodeType()))
            view.emitSignal_ModifyCTabValue(rowGUIDs, colGUIDs);
    });
}

} // namespace Interfaces
} // namespace VLT
