// Every table edit leaves the views below a matrix showing the samples and
// variables they showed before, less exactly the deleted ones.

#include "MatrixFixture.h"

#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "matrix/NodeMatrixSubSet.h"
#include "project/NodeFold.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <functional>

using namespace VLT::Interfaces;
using namespace matrixtest;

namespace {

// 4 samples x 5 variables with distinct values 10*(i+1) + (j+1), a name column,
// a name row, an X row and a Y column; a subset, a row set, a column set and a
// row-set plot in the folders below it.
struct ViewedMatrix
{
    // The contents given here are placeholders; the constructor body replaces them through
    // resetData.
    NodeMatrix m{"Data", arma::Mat<double>(4, 5), true, true};
    NodeMatrixSubSet* subset = nullptr;
    NodeMatrixRowSet* rowSet = nullptr;
    NodeMatrixColSet* colSet = nullptr;
    NodeMatrixRowSetPlot* plot = nullptr;

    // The matrix must be filled before the views are made, because their index lists refer to
    // samples and variables of the finished 4 x 5 table.
    ViewedMatrix()
    {
        arma::Mat<double> d(4, 5);
        // A value names its own cell: d(2, 3) is 10 * 3 + 4 = 34. A view reading the wrong sample
        // or variable therefore shows a visibly wrong number.
        for (arma::uword i = 0; i < 4; ++i)
            for (arma::uword j = 0; j < 5; ++j)
                d(i, j) = 10.0 * double(i + 1) + double(j + 1);
        arma::Mat<double> y(4, 1);
        // Neither the names nor the Y values are in ascending order, so sorting by them moves
        // samples. Names increasing give the old positions 3, 1, 2, 0; Y decreasing gives 0, 2, 1,
        // 3.
        y.col(0) = arma::vec{4, 2, 3, 1};
        // The cases below rely on this layout: fixed column 0 holds names and 1 holds Y, fixed row
        // 0 holds names and 1 holds X.
        m.resetData("Data", d, {QStringList{"d", "b", "c", "a"}}, {QStringList{"v1", "v2", "v3", "v4", "v5"}},
                    {"#"}, {"V"}, {guid()}, {guid()}, guidList(4), guidList(5), {}, y, {"y1"}, {guid()},
                    arma::Mat<double>{{1, 2, 3, 4, 5}}, {"x"}, {guid()}, nullptr, true);
        // Some of the index lists run downwards, so an edit that re-sorted the entries of a view
        // would change its GUID order and fail the comparison.
        subset = new NodeMatrixSubSet("Sel", &m, QVector<int>{2, 0}, QVector<int>{3, 1}, new NodeFoldSubSets(&m));
        rowSet = new NodeMatrixRowSet("RSets", &m, QVector<int>{1, 3}, new NodeFoldRowSets(&m));
        colSet = new NodeMatrixColSet("CSets", &m, QVector<int>{4, 0}, new NodeFoldColSets(&m));
        plot = new NodeMatrixRowSetPlot("P", PlotEachRow, PlotLine, &m, QVector<int>{0, 3}, new NodeFoldPlots(&m));
    }

    static QStringList guidList(int n)
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << guid();
        return out;
    }

    // The order is fixed, which lets the test pair each view after the edit with its snapshot by
    // list position.
    QList<NodeMatrixSubSet*> views() const { return {subset, rowSet, colSet, plot}; }
};

// What a view shows: its GUIDs and the value of every cell, by GUID pair.
struct Shown
{
    // Both lists keep the display order, so a comparison also catches entries that merely swapped
    // places.
    QStringList rows, cols;
    // Keying by GUID rather than position lets a value be found again after rows or columns have
    // moved.
    QMap<QPair<QString, QString>, double> values;
};

// The result holds its own lists and numbers, so it still describes the old state once the matrix
// has been edited.
Shown shown(const NodeMatrixSubSet& view)
{
    Shown s{view.getRowGUIDs(), view.getColGUIDs(), {}};
    for (int i = 0; i < view.getMatRowNum(); ++i)
        for (int j = 0; j < view.getMatColNum(); ++j)
            s.values.insert({s.rows[i], s.cols[j]}, view.getMatData(i, j));
    return s;
}

// Builds a selection from (row, column) pairs in the order given. Positions must stay below 20,
// since the model returns an invalid index outside its size.
QModelIndexList cells(const QVector<QPair<int, int>>& at)
{
    // A QModelIndex points back to its model, so the model has to outlive the returned list; being
    // static it does. Its items are irrelevant, only the row and column numbers count.
    static QStandardItemModel model(20, 20);
    QModelIndexList out;
    for (const auto& rc : at)
        out << model.index(rc.first, rc.second);
    return out;
}

// The caller passes the row count of the matrix, 4 here, because the selection model itself is
// larger than the table.
QModelIndexList wholeColumn(int col, int rows)
{
    QVector<QPair<int, int>> at;
    for (int i = 0; i < rows; ++i)
        at << qMakePair(i, col);
    return cells(at);
}

QModelIndexList wholeRow(int row, int cols)
{
    QVector<QPair<int, int>> at;
    for (int j = 0; j < cols; ++j)
        at << qMakePair(row, j);
    return cells(at);
}

} // namespace

// Each case runs one edit and compares every view with its snapshot minus the deleted GUIDs.
// Afterwards the sizes of the matrix's own name, GUID, X and Y tables are checked.
TEST(EditViews, ViewsKeepTheirSamplesAndVariablesThroughEveryEdit)
{
    struct Case
    {
        const char* what;
        std::function<void(NodeMatrix&)> edit;
        QVector<int> deletedRows; // positions in the matrix before the edit
        // Columns converted to Y belong here too, because those variables leave the data table.
        QVector<int> deletedCols;
    };
    // Two empty lists mean that the views must look exactly as before, even if the edit moved or
    // added rows and columns around them.
    const Case cases[] = {
        {"append rows", [](NodeMatrix& m) { m.cTableAppend(2, true); }, {}, {}},
        {"append columns", [](NodeMatrix& m) { m.cTableAppend(2, false); }, {}, {}},
        {"insert rows at the top", [](NodeMatrix& m) { m.cTableInsert(0, 2, true); }, {}, {}},
        {"insert columns inside", [](NodeMatrix& m) { m.cTableInsert(1, 3, false); }, {}, {}},
        {"insert a column through a selection", [](NodeMatrix& m) { m.cTableInsert(wholeColumn(2, 4), 0); }, {}, {}},
        {"insert a row through a selection", [](NodeMatrix& m) { m.cTableInsert(wholeRow(1, 5), 0); }, {}, {}},
        {"delete a column", [](NodeMatrix& m) { m.cTableDelete(wholeColumn(1, 4)); }, {}, {1}},
        {"delete two rows", [](NodeMatrix& m) { m.cTableDelete(wholeRow(2, 5) + wholeRow(1, 5)); }, {1, 2}, {}},
        {"convert columns to Y", [](NodeMatrix& m) { m.cTableConvertY({3, 0}); }, {}, {0, 3}},
        {"sort samples decreasing", [](NodeMatrix& m) { m.cTableSortDec(0); }, {}, {}},
        {"sort samples increasing", [](NodeMatrix& m) { m.cTableSortInc(2); }, {}, {}},
        {"sort by the name column", [](NodeMatrix& m) { m.fixColTableSortInc(0); }, {}, {}},
        {"sort by the Y column", [](NodeMatrix& m) { m.fixColTableSortDec(1); }, {}, {}},
        {"Y column into the data", [](NodeMatrix& m) { m.fixColYConvertData({0}); }, {}, {}},
        {"insert a name column", [](NodeMatrix& m) { m.fixColTableInsertFixCol(cells({{0, 0}})); }, {}, {}},
        {"append a Y column", [](NodeMatrix& m) { m.fixColTableAppendY(); }, {}, {}},
        {"delete the Y column", [](NodeMatrix& m) { m.fixColTableDelete(cells({{0, 1}})); }, {}, {}},
        {"insert an X row", [](NodeMatrix& m) { m.fixRowTableInsertX(cells({{1, 0}}), 0); }, {}, {}},
        {"append a name row", [](NodeMatrix& m) { m.fixRowTableAppendFixRow(); }, {}, {}},
        {"delete the X row", [](NodeMatrix& m) { m.fixRowTableDelete(cells({{1, 0}})); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case keeps one edit from changing the starting positions of the
        // next.
        ViewedMatrix vm;
        // Positions are turned into GUIDs before the edit, since afterwards the same number may
        // belong to another sample. With rows 1 and 2 deleted, old sample 3 sits at position 1.
        QStringList goneRows, goneCols;
        for (int r : c.deletedRows)
            goneRows << vm.m.getRowGUIDs()[r];
        for (int k : c.deletedCols)
            goneCols << vm.m.getColGUIDs()[k];
        QList<Shown> before;
        for (const NodeMatrixSubSet* v : vm.views())
            before << shown(*v);

        c.edit(vm.m);

        const QList<NodeMatrixSubSet*> views = vm.views();
        for (int k = 0; k < views.size(); ++k) {
            const NodeMatrixSubSet& v = *views[k];
            // The expectation starts from the old lists and only loses entries, so survivors must
            // keep their relative order. The column set on variables 4 and 0 keeps just 4 when
            // columns 3 and 0 become Y.
            QStringList rows = before[k].rows, cols = before[k].cols;
            for (const QString& g : goneRows)
                rows.removeAll(g);
            for (const QString& g : goneCols)
                cols.removeAll(g);
            // These two are assertions because the loops below index the view by the expected
            // sizes. A mismatch ends the whole test, so later cases do not run.
            ASSERT_EQ(v.getRowGUIDs(), rows) << v.GetName().toStdString();
            ASSERT_EQ(v.getColGUIDs(), cols) << v.GetName().toStdString();
            // Positions point at the same GUIDs in the matrix, and the values are the ones shown before.
            for (int i = 0; i < rows.size(); ++i)
                EXPECT_EQ(vm.m.getRowGUIDs().value(int(v.getvRowIndex_in_ParentMatrix()[arma::uword(i)])), rows[i]);
            // value() yields an empty string for a position outside the list, so a stale index is
            // reported as a mismatch instead of reading out of range.
            for (int j = 0; j < cols.size(); ++j)
                EXPECT_EQ(vm.m.getColGUIDs().value(int(v.getvColIndex_in_ParentMatrix()[arma::uword(j)])), cols[j]);
            // Values are compared exactly, since an edit may move them but has no reason to
            // recompute them. Every pair looked up was in the snapshot, so the map's default of 0
            // never stands in for a cell.
            for (int i = 0; i < rows.size(); ++i)
                for (int j = 0; j < cols.size(); ++j)
                    EXPECT_EQ(v.getMatData(i, j), before[k].values.value({rows[i], cols[j]}))
                        << v.GetName().toStdString() << " cell " << i << "," << j;
        }
        // The matrix keeps its bookkeeping in step with the data.
        EXPECT_EQ(arma::uword(vm.m.getRowGUIDs().size()), vm.m.getMat()->n_rows);
        EXPECT_EQ(arma::uword(vm.m.getColGUIDs().size()), vm.m.getMat()->n_cols);
        for (const QStringList& names : vm.m.getRowNames())
            EXPECT_EQ(arma::uword(names.size()), vm.m.getMat()->n_rows);
        for (const QStringList& names : vm.m.getColNames())
            EXPECT_EQ(arma::uword(names.size()), vm.m.getMat()->n_cols);
        // The case that deletes the only X row leaves no X, and its column count then has nothing
        // to match.
        if (!vm.m.isX_Empty()) {
            EXPECT_EQ(vm.m.getX()->n_cols, vm.m.getMat()->n_cols);
        }
        if (vm.m.getY()->n_elem > 0) {
            EXPECT_EQ(vm.m.getY()->n_rows, vm.m.getMat()->n_rows);
        }
        // This holds without a guard: when the Y column is gone, the GUIDs, titles and columns
        // must all count zero.
        EXPECT_EQ(arma::uword(vm.m.getYcolGUIDs().size()), vm.m.getY()->n_cols);
        EXPECT_EQ(vm.m.getY_Title().size(), vm.m.getYcolGUIDs().size());
        EXPECT_EQ(arma::uword(vm.m.getXrowGUIDs().size()), vm.m.getX()->n_rows);
    }
}
