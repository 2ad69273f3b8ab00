// Editing of the fixed columns (name columns, then Y columns) and the fixed
// rows (name rows, then X rows), and the labels they give the samples and the
// variables.

#include "matrix/NodeMatrix.h"
#include "core/TreeChanges.h"
#include "matrix/MatrixListHelpers.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace VLT {
namespace Interfaces {

namespace {

using namespace MatrixLists;

// The first candidate the band does not hold yet: first, then pattern with start, start + 1, ...
QString freeTitle(const QVector<QString>& taken, const QString& first, const QString& pattern, int start)
{
    if (!taken.contains(first))
        return first;
    // The loop needs no upper bound, since a finite band cannot hold every candidate. With "y1"
    // and "y2" taken, first "y1" and start 2, it skips "y2" and returns "y3".
    for (int k = start;; ++k) {
        const QString candidate = pattern.arg(k);
        if (!taken.contains(candidate))
            return candidate;
    }
}

// Counts from 1, so "S_%1" with a count of 3 gives S_1, S_2, S_3. A count of 0 gives an empty
// list.
QStringList numbered(const QString& pattern, int count)
{
    QStringList list;
    list.reserve(count);
    for (int i = 1; i <= count; ++i)
        list << pattern.arg(i);
    return list;
}

// Band numbers of the valid cells, distinct, highest first.
std::vector<int> bandNumbersDescending(const QModelIndexList& cells, bool rows, int limit)
{
    // A selection can hold many cells of one band, so the set reduces them to one number each.
    // Cells 1, 3, 1 come out as 3, 1.
    QSet<int> seen;
    for (const QModelIndex& cell : cells) {
        const int k = rows ? cell.row() : cell.column();
        if (k >= 0 && k < limit)
            seen.insert(k);
    }
    std::vector<int> out(seen.begin(), seen.end());
    // Highest first matters to the delete methods: removing band 3 leaves the numbers of bands 0
    // to 2 as they were, so the remaining entries still point at the right bands.
    std::sort(out.rbegin(), out.rend());
    return out;
}

} // namespace

// ---------------------------------------------------------------- labels

void NodeMatrix::getFixedColNames(int which, QStringList& out) const
{
    // The value of which selects the source: 0 is the running number, 1 to nameRows a name row,
    // and higher values an X row. With 2 name rows, which = 3 reads X row 0. A negative value, or
    // one past the last X row, adds nothing.
    const int nameRows = getColNamesNum();
    if (which == 0) {
        // Numbers, like the X values below, are appended to out, whereas a name row replaces what
        // out holds.
        out << numbered(QStringLiteral("%1"), getColGUIDs().size());
    } else if (which >= 1 && which <= nameRows) {
        out = getColNames().at(which - 1);
    } else if (which > nameRows) {
        const arma::Mat<double>* x = getX();
        const arma::uword row = arma::uword(which - 1 - nameRows);
        if (!x || row >= x->n_rows)
            return;
        for (arma::uword j = 0; j < x->n_cols; ++j)
            out << QStringLiteral("%1").arg((*x)(row, j));
    }
}

void NodeMatrix::getFixedColTitles(QStringList& out) const
{
    // Names come before X, the same order getFixedColNames uses, so the title at position k
    // belongs to which = k + 1. The running number has no title here.
    out = QStringList(getColNamesTitles().toList()) + QStringList(getX_Title().toList());
}

void NodeMatrix::getFixedRowNames(int which, QStringList& out) const
{
    // Mirror of getFixedColNames for the samples: 0 is the running number, then come the name
    // columns, then the Y columns. With 1 name column, which = 2 reads Y column 0.
    const int nameCols = getRowNamesNum();
    if (which == 0) {
        out << numbered(QStringLiteral("%1"), getRowGUIDs().size());
    } else if (which >= 1 && which <= nameCols) {
        out = getRowNames().at(which - 1);
    } else if (which > nameCols) {
        const arma::Mat<double>* y = getY();
        const arma::uword col = arma::uword(which - 1 - nameCols);
        if (!y || col >= y->n_cols)
            return;
        for (arma::uword i = 0; i < y->n_rows; ++i)
            out << QStringLiteral("%1").arg((*y)(i, col));
    }
}

void NodeMatrix::getFixedRowTitles(QStringList& out) const
{
    out = QStringList(getRowNamesTitles().toList()) + QStringList(getY_Title().toList());
}

// ---------------------------------------------------------------- fixed columns

void NodeMatrix::fixColTableAppendFixCol()
{
    TreeChanges::mark(this);
    // A name column holds one entry per sample, so an existing one gives the count. RowGUIDs gives
    // it when there is no name column yet.
    const int n = RowNames.isEmpty() ? RowGUIDs.size() : RowNames.first().size();
    RowNames << numbered(QStringLiteral("S_%1"), n);
    // Titles, texts and GUIDs are parallel lists, so each addition must extend all three. The
    // titles run "#", "#1", "#2" and so on.
    RowNamesTitles << freeTitle(RowNamesTitles, QStringLiteral("#"), QStringLiteral("#%1"), 1);
    RowNamesGUIDs << freshGuid();
}

void NodeMatrix::fixColTableInsertFixCol(const QModelIndexList& cells)
{
    TreeChanges::mark(this);
    if (cells.isEmpty() || cells.first().column() < 0)
        return;
    const int c = cells.first().column();
    // Only positions inside the name columns are inserted at. A cell in the Y columns, or further
    // right, adds the new name column after the last one, which keeps names ahead of Y.
    if (c < RowNames.size()) {
        const int n = RowNames.first().size();
        RowNames.insert(c, numbered(QStringLiteral("S_%1"), n));
        RowNamesTitles.insert(c, freeTitle(RowNamesTitles, QStringLiteral("#"), QStringLiteral("#%1"), 1));
        RowNamesGUIDs.insert(c, freshGuid());
    } else {
        fixColTableAppendFixCol();
    }
    // The append method does not notify the plots itself, so this one call serves both branches.
    // The flag is false for columns and true for rows.
    notifyPlotsFixedInserted(false, " NodeMatrix::fixColTableInsertFixCol ");
}

void NodeMatrix::fixColTableAppendY()
{
    TreeChanges::mark(this);
    if (!bookkeepingInStep())
        return;
    // insert_cols fills the new column with zeros. Without any Y values there is no row count to
    // build on, so the matrix is created with one row per sample.
    if (Y.n_elem > 0)
        Y.insert_cols(Y.n_cols, 1);
    else
        Y.zeros(arma::uword(RowNames.isEmpty() ? RowGUIDs.size() : RowNames.first().size()), 1);
    // The numbering starts at 2 because the first choice is already "y1".
    Y_Titles << freeTitle(Y_Titles, QStringLiteral("y1"), QStringLiteral("y%1"), 2);
    Y_colGUIDs << freshGuid();
}

void NodeMatrix::fixColTableInsertY(const QModelIndexList& cells)
{
    TreeChanges::mark(this);
    if (!bookkeepingInStep())
        return;
    if (cells.isEmpty())
        return;
    const int c = cells.first().column();
    if (c < 0 || c >= getFixedColNum())
        return;
    if (Y.n_elem > 0) {
        // Converts a fixed column number to a Y column number. With 2 name columns, c = 3 gives 1,
        // while c = 1 lies in the names and is clamped to 0, so the new column becomes the first Y
        // column.
        const int at = std::max(0, c - RowNames.size());
        Y.insert_cols(arma::uword(at), 1);
        Y_Titles.insert(at, freeTitle(Y_Titles, QStringLiteral("y1"), QStringLiteral("y%1"), 2));
        Y_colGUIDs.insert(at, freshGuid());
    } else {
        fixColTableAppendY();
    }
    notifyPlotsFixedInserted(false, " NodeMatrix::fixColTableInsertY ");
}

void NodeMatrix::fixColTableDelete(const QModelIndexList& cells)
{
    TreeChanges::mark(this);
    if (!bookkeepingInStep())
        return;
    QStringList deleted;
    // Since numbers run downwards, Y columns go before name columns. The fixed column count is
    // read again at each step because every removal lowers it: with all of 3 columns selected, 2
    // and 1 are removed and 0 stays.
    for (const int k : bandNumbersDescending(cells, false, getFixedColNum())) {
        // The last fixed column stays.
        if (getFixedColNum() == 1)
            break;
        const int nameCols = RowNames.size();
        if (k < nameCols) {
            RowNames.removeAt(k);
            RowNamesTitles.removeAt(k);
            // takeAt removes the GUID and hands it over, so the views can be told which columns
            // went after they have left the lists.
            deleted << RowNamesGUIDs.takeAt(k);
        } else {
            const int j = k - nameCols;
            Y.shed_col(arma::uword(j));
            Y_Titles.removeAt(j);
            deleted << Y_colGUIDs.takeAt(j);
        }
    }
    notifyViewsFixedDeleted(deleted, false);
}

void NodeMatrix::fixColTableSortInc(int fixedCol)
{
    TreeChanges::mark(this);
    sortSamplesByFixedCol(fixedCol, true);
}

void NodeMatrix::fixColTableSortDec(int fixedCol)
{
    TreeChanges::mark(this);
    sortSamplesByFixedCol(fixedCol, false);
}

void NodeMatrix::sortSamplesByFixedCol(int fixedCol, bool ascending)
{
    if (!bookkeepingInStep())
        return;
    if (fixedCol < 0 || fixedCol >= getFixedColNum())
        return;
    // Holds old sample numbers in their new sequence. Only this list is sorted, and permuteSamples
    // then gets it as a whole, so the key column is not moved while it is being compared.
    std::vector<arma::uword> order(Mat.n_rows);
    std::iota(order.begin(), order.end(), arma::uword(0));
    if (fixedCol < RowNames.size()) {
        const QStringList& text = RowNames[fixedCol];
        std::sort(order.begin(), order.end(), [&](arma::uword a, arma::uword b) {
            // Text is compared character by character, not as numbers, so "S_10" sorts before
            // "S_2". value() yields an empty string for an index outside the list.
            const int cmp = QString::compare(text.value(int(a)), text.value(int(b)), Qt::CaseSensitive);
            if (cmp != 0)
                return ascending ? cmp < 0 : cmp > 0;
            // Equal texts are ordered by sample number, which leaves no ties and makes the result
            // independent of how std::sort works. The descending order is the exact reverse of the
            // ascending one.
            return ascending ? a > b : a < b;
        });
    } else {
        const arma::vec key = Y.col(arma::uword(fixedCol - RowNames.size()));
        // NaN compares false with everything, which breaks the ordering std::stable_sort requires,
        // so such a column is refused before sorting. The message counts Y columns from 1.
        if (key.has_nan()) {
            reportEditRefused(tr("Cannot sort by Y column %1: it holds missing values.")
                                  .arg(fixedCol - RowNames.size() + 1));
            return;
        }
        // Samples with equal keys keep their present order in both directions, unlike in the text
        // sort above.
        std::stable_sort(order.begin(), order.end(),
                         [&](arma::uword a, arma::uword b) { return ascending ? key[a] < key[b] : key[a] > key[b]; });
    }
    permuteSamples(order);
}

void NodeMatrix::fixColYConvertData(const QList<int>& yCols)
{
    TreeChanges::mark(this);
    if (!bookkeepingInStep())
        return;
    if (yCols.isEmpty())
        return;
    // yCols holds Y column numbers counted from 0, not fixed column numbers. One bad or repeated
    // entry refuses the whole call: a number given twice would make the removal below take a
    // second, unselected column.
    QSet<int> distinct;
    for (const int j : yCols) {
        if (j < 0 || arma::uword(j) >= Y.n_cols || distinct.contains(j)) {
            reportEditRefused(tr("Only Y columns, each once, can be moved into the data."));
            return;
        }
        distinct.insert(j);
    }
    // Row counts must agree for the columns to be joined. Without data there is nothing to join,
    // and the chosen columns become the data.
    if (Y.n_rows != Mat.n_rows && Mat.n_elem > 0)
        return;
    // Made beside the old members and put in place whole: a move the memory
    // cannot hold leaves the matrix as it was. Each column goes in front of
    // the data, the last one chosen first.
    const arma::uword count = arma::uword(yCols.size());
    // The selection is reversed here: choosing 0 and then 2 gives the new data columns Y2, Y0,
    // followed by the old data.
    arma::uvec moved(count);
    for (arma::uword i = 0; i < count; ++i)
        moved(i) = arma::uword(yCols.at(int(count - 1 - i)));
    const arma::Mat<double> front = Y.cols(moved);
    arma::Mat<double> mat = Mat.n_elem == 0 ? front : arma::join_rows(front, Mat);
    arma::Mat<double> x = X;
    // Each X row needs a value for every variable. The new ones in front get 0, and the old values
    // move right by count.
    if (X.n_rows > 0) {
        x.zeros(X.n_rows, X.n_cols + count);
        if (X.n_elem > 0)
            x.tail_cols(X.n_cols) = X;
    }
    QStringList guids = ColGUIDs;
    QVector<QStringList> names = ColNames;
    for (arma::uword i = 0; i < count; ++i) {
        guids.prepend(freshGuid());
        for (QStringList& list : names)
            list.prepend(QString(""));
    }
    // Shedding from the highest number down keeps the lower numbers valid, whatever order the
    // columns were chosen in.
    std::vector<int> descending(yCols.begin(), yCols.end());
    std::sort(descending.rbegin(), descending.rend());
    arma::Mat<double> y = Y;
    QVector<QString> titles = Y_Titles;
    QStringList yGuids = Y_colGUIDs;
    for (const int j : descending) {
        y.shed_col(arma::uword(j));
        titles.removeAt(j);
        yGuids.removeAt(j);
    }
    Mat = std::move(mat);
    X = std::move(x);
    ColGUIDs = std::move(guids);
    ColNames = std::move(names);
    Y = std::move(y);
    Y_Titles = std::move(titles);
    Y_colGUIDs = std::move(yGuids);
    // No data column was removed, so the list of deleted GUIDs is empty and the call only brings
    // the views up to date.
    updateSubNode(QStringList());
}

// ---------------------------------------------------------------- fixed rows

void NodeMatrix::fixRowTableAppendFixRow()
{
    TreeChanges::mark(this);
    // Any name row has one entry per variable. ColGUIDs supplies the number when no name row
    // exists.
    const int n = ColNames.isEmpty() ? ColGUIDs.size() : ColNames.first().size();
    ColNames << numbered(QStringLiteral("V_%1"), n);
    ColNamesTitles << freeTitle(ColNamesTitles, QStringLiteral("V"), QStringLiteral("V%1"), 1);
    ColNamesGUIDs << freshGuid();
}

void NodeMatrix::fixRowTableInsertFixRow(const QModelIndexList& cells, int unused)
{
    TreeChanges::mark(this);
    Q_UNUSED(unused)
    if (cells.isEmpty() || cells.first().row() < 0)
        return;
    const int r = cells.first().row();
    // As with the name columns, a position at or beyond the end of the name rows means appending,
    // so names stay ahead of X.
    if (r < ColNames.size()) {
        const int n = ColNames.first().size();
        ColNames.insert(r, numbered(QStringLiteral("V_%1"), n));
        ColNamesTitles.insert(r, freeTitle(ColNamesTitles, QStringLiteral("V"), QStringLiteral("V%1"), 1));
        ColNamesGUIDs.insert(r, freshGuid());
    } else {
        fixRowTableAppendFixRow();
    }
    notifyPlotsFixedInserted(true, " NodeMatrix::fixRowTableInsertFixRow ");
}

void NodeMatrix::fixRowTableAppendX()
{
    TreeChanges::mark(this);
    if (!bookkeepingInStep())
        return;
    const arma::uword n = arma::uword(ColGUIDs.size());
    // An X that already has values must have one column per variable, or the new row could not be
    // stacked under it.
    if (X.n_elem > 0 && X.n_cols != n)
        return;
    // 1, 2, ..., n: one value per variable.
    arma::rowvec axis(n);
    for (arma::uword j = 0; j < n; ++j)
        axis[j] = double(j + 1);
    if (X.n_elem > 0)
        X = arma::join_cols(X, arma::Mat<double>(axis));
    else
        X = arma::Mat<double>(axis);
    X_Titles << freeTitle(X_Titles, QStringLiteral("x"), QStringLiteral("x%1"), 1);
    X_rowGUIDs << freshGuid();
}

void NodeMatrix::fixRowTableInsertX(const QModelIndexList& cells, int unused)
{
    TreeChanges::mark(this);
    if (!bookkeepingInStep())
        return;
    Q_UNUSED(unused)
    if (cells.isEmpty())
        return;
    const int r = cells.first().row();
    if (r < 0 || r >= getFixedRowNum())
        return;
    // Without X values the position in r has no meaning, so the first row is simply appended.
    if (X.n_elem == 0) {
        fixRowTableAppendX();
    } else {
        const arma::uword n = arma::uword(ColGUIDs.size());
        if (X.n_cols != n)
            return;
        const int at = std::max(0, r - ColNames.size());
        // X has values and exactly n columns at this point, so n is at least 1 and regspace gives
        // 1, 2, ..., n, the same axis that appending makes.
        X.insert_rows(arma::uword(at), arma::Mat<double>(arma::regspace<arma::rowvec>(1.0, double(n))));
        X_Titles.insert(at, freeTitle(X_Titles, QStringLiteral("x"), QStringLiteral("x%1"), 1));
        X_rowGUIDs.insert(at, freshGuid());
    }
    notifyPlotsFixedInserted(true, "NodeMatrix::fixRowTableInsertX");
}

void NodeMatrix::fixRowTableDelete(const QModelIndexList& cells)
{
    TreeChanges::mark(this);
    if (!bookkeepingInStep())
        return;
    QStringList deleted;
    // X rows have the higher numbers and go before the name rows. The number of name rows is
    // subtracted to find the X row: with 2 name rows, k = 3 is X row 1.
    for (const int k : bandNumbersDescending(cells, true, getFixedRowNum())) {
        // The last fixed row stays.
        if (getFixedRowNum() == 1)
            break;
        const int nameRows = ColNames.size();
        if (k < nameRows) {
            ColNames.removeAt(k);
            ColNamesTitles.removeAt(k);
            deleted << ColNamesGUIDs.takeAt(k);
        } else {
            const int j = k - nameRows;
            X.shed_row(arma::uword(j));
            X_Titles.removeAt(j);
            deleted << X_rowGUIDs.takeAt(j);
        }
    }
    notifyViewsFixedDeleted(deleted, true);
}

} // namespace Interfaces
} // namespace VLT
