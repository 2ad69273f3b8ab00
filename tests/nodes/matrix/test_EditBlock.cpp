// Editing the data block: new entries, deletions, Y conversion, sorting and the change notice.

#include "MatrixFixture.h"
#include "MemoryLimit.h"

#include "core/Msg.h"
#include "matrix/NodeMatrixSubSet.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "project/NodeFold.h"

#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace VLT::Interfaces;
using namespace matrixtest;

namespace {

// An index points to its model, so the model is static and outlives the returned list. It is
// larger than the matrices here, which lets a test name cells that lie outside them.
QModelIndexList cells(const QVector<QPair<int, int>>& at)
{
    static QStandardItemModel model(20, 20);
    QModelIndexList out;
    for (const auto& rc : at)
        out << model.index(rc.first, rc.second);
    return out;
}

arma::Mat<double> numbered(arma::uword rows, arma::uword cols)
{
    arma::Mat<double> d(rows, cols);
    for (arma::uword i = 0; i < rows; ++i)
        for (arma::uword j = 0; j < cols; ++j)
            d(i, j) = double(10 * i + j);
    return d;
}

} // namespace

TEST(EditBlock, AppendedRowsGetZerosEmptyNamesAndTheirOwnGUIDs)
{
    // Ten rows, so the appended ones are 10 to 12. The extra name column and the Y column show
    // that every band beside the data grows along with it.
    NodeMatrix m("M", numbered(10, 5), true, true);
    m.fixColTableAppendFixCol();
    m.fixColTableAppendY();
    const QStringList oldGuids = m.getRowGUIDs();
    m.cTableAppend(3, true);
    ASSERT_EQ(m.getMat()->n_rows, 13u);
    EXPECT_TRUE(arma::all(arma::vectorise(m.getMat()->rows(10, 12)) == 0));
    ASSERT_EQ(m.getY()->n_rows, 13u);
    EXPECT_TRUE(arma::all(m.getY()->col(0).rows(10, 12) == 0));
    for (const QStringList& names : m.getRowNames()) {
        ASSERT_EQ(names.size(), 13);
        EXPECT_EQ(names.mid(10), QStringList({"", "", ""}));
    }
    // Existing samples must keep their GUIDs, since views refer to rows through them. The set then
    // shows that the three new ones differ from those and from each other.
    EXPECT_EQ(m.getRowGUIDs().mid(0, 10), oldGuids);
    EXPECT_EQ(QSet<QString>(m.getRowGUIDs().begin(), m.getRowGUIDs().end()).size(), 13);

    // Without name columns every new row still gets its own GUID.
    NodeMatrix bare("B");
    // The node starts without any data, so both rows and their GUIDs come from the append alone.
    bare.cTableAppend(2, true);
    EXPECT_EQ(bare.getRowGUIDs().size(), 2);
    EXPECT_NE(bare.getRowGUIDs()[0], bare.getRowGUIDs()[1]);
}

TEST(EditBlock, InsertedColumnsPushTheOldOnesRightWithTheirLabels)
{
    NodeMatrix m("M", numbered(2, 3), true, true);
    m.fixRowTableAppendX();
    const QStringList guids = m.getColGUIDs();
    const QStringList names = m.getColNames()[0];
    // Two columns go in front of position 0, so old column j ends up at j + 2.
    m.cTableInsert(0, 2, false);
    ASSERT_EQ(m.getMat()->n_cols, 5u);
    EXPECT_EQ(m.getColGUIDs().mid(2), guids);
    EXPECT_EQ(m.getColNames()[0].mid(2), names);
    EXPECT_EQ(m.getColNames()[0].mid(0, 2), QStringList({"", ""}));
    // The appended X row was numbered 1, 2, 3. The new columns get 0 and the numbers move along
    // with their variables.
    EXPECT_TRUE(arma::approx_equal(m.getX()->row(0), arma::rowvec{0, 0, 1, 2, 3}, "absdiff", 0.0));
    // This is the old cell 1, 2, which held 10 * 1 + 2 = 12.
    EXPECT_EQ(m.getMat(1, 4), 12.0);

    // Through a selection: a column spanning every row gets a blank name, a row empty names.
    m.cTableInsert(cells({{0, 1}, {1, 1}}), 0);
    EXPECT_EQ(m.getColNames()[0][1], QString(" "));
    EXPECT_EQ(m.getMat()->n_cols, 6u);
    // The row is found from its two end cells: columns 0 and 5 are the first and last of six, so
    // the selection counts as spanning the row and a new one goes in at position 1.
    m.cTableInsert(cells({{1, 0}, {1, 5}}), 0);
    EXPECT_EQ(m.getMat()->n_rows, 3u);
    EXPECT_EQ(m.getRowNames()[0][1], QString(""));
    // A selection spanning neither changes nothing.
    m.cTableInsert(cells({{0, 0}}), 0);
    EXPECT_EQ(m.getMat()->n_rows, 3u);
    EXPECT_EQ(m.getMat()->n_cols, 6u);
}

TEST(EditBlock, DeletionTakesColumnsFirstAndTellsTheViews)
{
    NodeMatrix m("M", numbered(2, 5), true, true);
    auto* folder = new NodeFoldSubSets(&m);
    // The view holds columns 0, 1 and 3, of which the deletion below removes two, so the view
    // itself has to shrink.
    auto* view = new NodeMatrixSubSet("S", &m, QVector<int>{0, 1}, QVector<int>{0, 1, 3}, folder);
    QSignalSpy deleted(view, &NodeMatrixSubSet::signal_deletedGUIDs);
    QSignalSpy described(&m, &NodeMatrix::signal_descriptionChanged);
    const QStringList guids = m.getColGUIDs();

    // Two cells that together reach both rows delete their two columns.
    m.cTableDelete(cells({{0, 1}, {1, 3}}));
    // The cells lie in different columns but cover rows 0 and 1 between them, which satisfies the
    // column rule. Columns 1 and 3 go, and old column 4 with its value 4 moves to position 2.
    EXPECT_EQ(m.getColGUIDs(), QStringList({guids[0], guids[2], guids[4]}));
    EXPECT_EQ(m.getMat(0, 2), 4.0);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted[0][0].toStringList(), QStringList({guids[1], guids[3]}));
    // The flag is false when the removed GUIDs belong to columns, so a view knows which of its two
    // lists to search.
    EXPECT_FALSE(deleted[0][1].toBool());
    EXPECT_EQ(view->getColGUIDs(), QStringList{guids[0]});
    EXPECT_EQ(described.count(), 1);
    EXPECT_TRUE(m.GetDescription().contains("2 X 3"));

    // Reaching neither every row nor every column deletes nothing, but the description is rebuilt.
    m.cTableDelete(cells({{0, 0}}));
    EXPECT_EQ(m.getMat()->n_cols, 3u);
    EXPECT_EQ(described.count(), 2);

    // Every cell selected: the column rule comes first.
    m.cTableDelete(cells({{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    // The selection also reaches every column, yet the rows survive with their GUIDs: the result
    // is 2 x 0 and not 0 x 3.
    EXPECT_EQ(m.getMat()->n_cols, 0u);
    EXPECT_EQ(m.getRowGUIDs().size(), 2);
    EXPECT_TRUE(m.getColGUIDs().isEmpty());
}

TEST(EditBlock, ConvertedColumnsBecomeTitledYColumnsWithNewGUIDs)
{
    NodeMatrix m("M", numbered(2, 6), true, true);
    m.fixColTableAppendY(); // y1
    const QStringList guids = m.getColGUIDs();
    // The columns are taken in the order listed and not by position: column 5 becomes y2 with 5
    // and 15, and column 2 becomes y3 with 2 and 12. Numbering goes on after the existing y1.
    m.cTableConvertY({5, 2});
    EXPECT_EQ(m.getY_Title(), QVector<QString>({"y1", "y2", "y3"}));
    EXPECT_TRUE(arma::approx_equal(m.getY()->col(1), arma::vec{5, 15}, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(m.getY()->col(2), arma::vec{2, 12}, "absdiff", 0.0));
    EXPECT_EQ(m.getColGUIDs(), QStringList({guids[0], guids[1], guids[3], guids[4]}));
    // A converted column is a new Y entry, so its old variable GUID must not turn up among the Y
    // columns.
    EXPECT_FALSE(m.getYcolGUIDs().contains(guids[5]));
    EXPECT_FALSE(m.getYcolGUIDs().contains(guids[2]));
    // The remaining variables keep their names; closing the gaps by renumbering would detach a
    // name from its data.
    EXPECT_EQ(m.getColNames()[0], QStringList({"Var_1", "Var_2", "Var_4", "Var_5"}));

    // A column out of the table or named twice is refused as a whole.
    QSignalSpy refused(&m, &NodeBase::reportMsg);
    // Column 0 exists and 9 does not. Converting the valid one alone would leave the job half
    // done, so the column count has to stay at 4.
    m.cTableConvertY({0, 9});
    m.cTableConvertY({1, 1});
    EXPECT_EQ(m.getMat()->n_cols, 4u);
    EXPECT_EQ(refused.count(), 2);
}

TEST(EditBlock, SortingMovesSamplesWithTheirGUIDsNamesAndY)
{
    // The second column holds each row's original position, so after a sort it spells out the
    // order directly.
    NodeMatrix m("M", arma::Mat<double>{{3, 0}, {1, 1}, {3, 2}}, true, true);
    m.fixColTableAppendY();
    m.setY(0, 0, 30);
    m.setY(1, 0, 10);
    m.setY(2, 0, 31);
    const QStringList guids = m.getRowGUIDs();
    m.cTableSortDec(0);
    // Equal values keep their order: rows 0, 2, 1.
    EXPECT_TRUE(arma::approx_equal(m.getMat()->col(1), arma::vec{0, 2, 1}, "absdiff", 0.0));
    // Column 0 is 3, 1, 3. Descending order puts the two 3s first, with row 0 ahead of row 2, and
    // every label band has to follow the same permutation.
    EXPECT_EQ(m.getRowGUIDs(), QStringList({guids[0], guids[2], guids[1]}));
    EXPECT_EQ(m.getRowNames()[0], QStringList({"#_1", "#_3", "#_2"}));
    EXPECT_TRUE(arma::approx_equal(m.getY()->col(0), arma::vec{30, 31, 10}, "absdiff", 0.0));
    // Sorting upwards by the position column restores the starting order, which shows that no row
    // lost its GUID.
    m.cTableSortInc(1);
    EXPECT_EQ(m.getRowGUIDs(), guids);

    // A column holding a missing value, or one outside the table, cannot be ordered.
    QSignalSpy refused(&m, &NodeBase::reportMsg);
    // NaN compares false with every number, so a column containing it has no valid order, and
    // sorting it anyway could scramble the samples.
    m.setMat(1, 0, std::nan(""));
    m.cTableSortInc(0);
    m.cTableSortDec(7);
    EXPECT_EQ(m.getRowGUIDs(), guids);
    ASSERT_EQ(refused.count(), 2);
    // The signal carries its message as a shared pointer inside a QVariant, hence the cast before
    // the state can be read.
    EXPECT_EQ(refused[0][0].value<QSharedPointer<Msg>>()->state, int(Msg::Error));
}

TEST(EditBlock, ChangeNoticeReachesOnlyThePlotsAndEndsABulkEdit)
{
    NodeMatrix m("M", numbered(2, 2), true, true);
    auto* plain = new NodeMatrixSubSet("S", &m, QVector<int>{0}, QVector<int>{0}, new NodeFoldSubSets(&m));
    auto* plot = new NodeMatrixRowSetPlot("P", PlotEachRow, PlotLine, &m, QVector<int>{0}, new NodeFoldPlots(&m));
    QSignalSpy plainUpdated(plain, &NodeMatrixSubSet::signal_updateView);
    QSignalSpy plotUpdated(plot, &NodeMatrixSubSet::signal_updateView);

    // Notices stay off until modifyCTabValue() is called, which sends one for the whole edit and
    // turns them back on. Leaving that call out would keep later edits silent.
    m.setDiableEmitModifySinale();
    m.setMat(0, 0, 99); // stored quietly
    EXPECT_EQ(plotUpdated.count(), 0);
    m.modifyCTabValue({}, {});
    // A count of one covers both steps: none came from the quiet setMat() and one from the closing
    // call.
    EXPECT_EQ(plotUpdated.count(), 1);
    // An ordinary view gets no update signal for changed values; only the plot does.
    EXPECT_EQ(plainUpdated.count(), 0);
    EXPECT_TRUE(m.isEmitModifySignal());
    m.setMat(1, 1, 42); // one notice per cell again
    EXPECT_EQ(plotUpdated.count(), 2);
}

// A bulk edit ends however it ends: its notices are on again after a failure
// inside it, and after a view that fails to take its notice.
TEST(EditBlock, ABulkEditEndsAlsoWhenItFails)
{
    NodeMatrix m("M", numbered(2, 2), true, true);
    try {
        // The guard needs a name, as an unnamed temporary would end within the same statement. Its
        // destructor runs while the exception leaves the block, so notices are on again before the
        // check after the catch.
        const NodeMatrix::QuietCells quiet(m);
        EXPECT_FALSE(m.isEmitModifySignal());
        m.setMat(0, 0, 99);
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    EXPECT_TRUE(m.isEmitModifySignal());

    auto* plot = new NodeMatrixRowSetPlot("P", PlotEachRow, PlotLine, &m, QVector<int>{0}, new NodeFoldPlots(&m));
    // The closing notice reaches the plot through this signal too. The handler runs as a direct
    // call, so its exception comes out of modifyCTabValue() itself.
    const QMetaObject::Connection failing =
        QObject::connect(plot, &NodeMatrixSubSet::signal_deletedGUIDs, [] { throw std::bad_alloc(); });
    m.setDiableEmitModifySinale();
    EXPECT_THROW(m.modifyCTabValue({}, {}), std::bad_alloc);
    // The flag has to be restored even though the notice was cut short, or one failing plot would
    // silence the matrix from then on.
    EXPECT_TRUE(m.isEmitModifySignal());
    // The throwing handler is removed first so that the following edit can show a normal notice
    // arriving.
    QObject::disconnect(failing);
    QSignalSpy updated(plot, &NodeMatrixSubSet::signal_updateView);
    m.setMat(1, 0, 42);
    EXPECT_EQ(updated.count(), 1);
}

TEST(EditBlock, PositionsOutsideTheTableAreRefused)
{
    NodeMatrix m("M", numbered(2, 2), true, true);
    QSignalSpy refused(&m, &NodeBase::reportMsg);
    // With two rows, position 3 lies beyond even the end of the table.
    m.cTableInsert(3, 1, true);
    m.cTableInsert(-1, 1, false);
    m.cTableAppend(0, true);
    m.cTableDelete(cells({{5, 5}}));
    EXPECT_EQ(m.getMat()->n_rows, 2u);
    EXPECT_EQ(m.getMat()->n_cols, 2u);
    // Four calls were made but only two raise a message; the other two leave the table alone
    // quietly.
    EXPECT_EQ(refused.count(), 2);
}

TEST(EditBlock, TableWhoseLabelsDoNotMatchItsDataIsNotEdited)
{
    // As a project file may hold it: one sample GUID short.
    struct OutOfStep : NodeMatrix
    {
        // The local type is there to reach the protected list. Three rows now have two GUIDs, so
        // moving rows and labels together is no longer possible.
        OutOfStep() : NodeMatrix("M", numbered(3, 2), true, true) { RowGUIDs.removeLast(); }
    } m;
    QSignalSpy refused(&m, &NodeBase::reportMsg);
    m.cTableSortInc(0);
    m.cTableInsert(0, 1, true);
    m.cTableDelete(cells({{0, 0}, {1, 0}, {2, 0}}));
    m.cTableConvertY({0});
    m.fixColTableAppendY();
    m.fixColTableSortDec(0);
    m.fixRowTableDelete(cells({{0, 0}}));
    // Each of the seven calls must give exactly one message, including those on columns or name
    // bands that do not touch the short list.
    EXPECT_EQ(refused.count(), 7);
    EXPECT_TRUE(arma::approx_equal(*m.getMat(), numbered(3, 2), "absdiff", 0.0));
    EXPECT_EQ(m.getRowGUIDs().size(), 2);
    EXPECT_EQ(m.getRowNames()[0], QStringList({"#_1", "#_2", "#_3"}));
}

TEST(EditBlock, AnEditTheMemoryCannotHoldLeavesTheMatrixAsItWas)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    // 600 x 1000 doubles (4.8 MB), more than the limit leaves in one piece:
    // each edit's new data block fails, its small parts (Y, the labels) fit.
    NodeMatrix m("M", numbered(600, 1000), true, true);
    // Two Y columns are needed because one of the edits below moves Y columns 1 and 0 into the
    // data.
    m.fixColTableAppendY();
    m.fixColTableAppendY();
    m.fixRowTableAppendX();
    // Boils the matrix down to one string of sizes, sums and labels, so that states can be
    // compared without keeping a second large matrix. Multiplying before each addition makes the
    // label value depend on order, so swapped samples show up even though their sum stays the
    // same.
    auto digest = [&m] {
        quint64 labels = 0;
        for (const QStringList* list : {&m.getRowGUIDs(), &m.getColGUIDs(), &m.getYcolGUIDs()})
            for (const QString& s : *list)
                labels = labels * 31 + qHash(s);
        for (const QStringList& names : m.getColNames() + m.getRowNames())
            labels = labels * 37 + qHash(names.join('|'));
        return QStringLiteral("%1x%2 y %3x%4 x %5x%6 sum %7 %8 titles %9")
            .arg(m.getMat()->n_rows)
            .arg(m.getMat()->n_cols)
            .arg(m.getY()->n_rows)
            .arg(m.getY()->n_cols)
            .arg(m.getX()->n_rows)
            .arg(m.getX()->n_cols)
            .arg(arma::accu(*m.getMat()) + arma::accu(*m.getY()), 0, 'g', 17)
            .arg(labels, 0, 16)
            .arg(QStringList(m.getY_Title().toList()).join(','));
    };
    // Cells of a table as large as the matrix.
    struct Grid : QAbstractTableModel
    {
        // The shared helper model is only 20 x 20. QAbstractTableModel hands out valid indexes
        // just within these counts, and data() can stay empty because only positions matter.
        int rowCount(const QModelIndex& = {}) const override { return 600; }
        int columnCount(const QModelIndex& = {}) const override { return 1000; }
        QVariant data(const QModelIndex&, int) const override { return {}; }
    } grid;
    // Returns every listed row crossed with every listed column: one row with columns 0 and 999
    // gives the two end cells of that row.
    auto at = [&grid](std::initializer_list<int> rows, std::initializer_list<int> cols) {
        QModelIndexList out;
        for (int r : rows)
            for (int c : cols)
                out << grid.index(r, c);
        return out;
    };
    // Both columns are selected over all 600 rows, so the column rule for deletion applies. The
    // 1200 indexes are built up front, outside the memory limit.
    QModelIndexList twoColumns;
    for (int r = 0; r < 600; ++r)
        twoColumns << grid.index(r, 1) << grid.index(r, 4);
    const QString before = digest();
    // The edits are stored as functions because they must not run until the limit is in force.
    const struct
    {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"rows inserted", [&] { m.cTableInsert(3, 2, true); }},
        {"columns appended", [&] { m.cTableAppend(1, false); }},
        {"a row inserted before a selection", [&] { m.cTableInsert(at({0}, {0, 999}), 0); }},
        {"columns deleted", [&] { m.cTableDelete(twoColumns); }},
        {"columns turned into Y", [&] { m.cTableConvertY({4, 2}); }},
        {"Y columns moved into the data", [&] { m.fixColYConvertData({1, 0}); }},
        {"samples sorted", [&] { m.cTableSortDec(3); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        // Only the path through bad_alloc can pass. An edit that succeeds returns its digest with
        // a prefix, which can never equal the starting digest, so a limit that fails to bite is
        // reported as well.
        const QString after = MemoryLimit::run([&] {
            try {
                e.edit();
                return QStringLiteral("edited: ") + digest();
            } catch (const std::bad_alloc&) {
                return digest();
            }
        });
        EXPECT_EQ(after.toStdString(), before.toStdString());
    }
}
