/*
 * Drives the frozen table view as a user would, through copying, key presses and mouse clicks.
 * Frame ties one small matrix to three models and shows a view over them; the tests send events to
 * its centre or fixed-row table. Outcomes are read outside the view, from the clipboard, from
 * signals and from the status-bar texts. These keep their last content, so the steps within a test
 * build on each other.
 */
#include "TableFixtures.h"

#include "shell/MainWindow.h"
#include "tables/FreezeTabeView.h"
#include "tables/MatrixTableModels.h"
#include "tables/TableViews.h"
#include "widgets/StatusBarInfo.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using tablefixtures::smallMatrix;

namespace {

// Members are destroyed in reverse order, so the view goes before the models it was given, and the
// models before their node. Keep this order when adding members.
struct Frame
{
    std::unique_ptr<VLT::Interfaces::NodeMatrix> node = smallMatrix(true);
    MatrixFixedCTableViewModel centre;
    MatrixFixedVTableViewModel cols;
    MatrixFixedHTableViewModel rows;
    std::unique_ptr<FreezeTabeView> view;

    Frame()
    {
        centre.setNodeMatrix(node.get());
        cols.setNodeMatrix(node.get());
        rows.setNodeMatrix(node.get());
        view = std::make_unique<FreezeTabeView>(&centre, &cols, &rows);
        // The height leaves free space below the three rows, which the click under the last row
        // needs.
        view->resize(600, 400);
        view->show();
    }
};

// visualRect gives viewport coordinates, so clicks at this point must be sent to the viewport and
// not to the table.
QPoint cellCentre(QTableView* t, int row, int col)
{
    return t->visualRect(t->model()->index(row, col)).center();
}

} // namespace

TEST(TableViews, CopyTextIsTheSelectionsBoundingBox)
{
    QStandardItemModel grid(2, 3);
    const QStringList texts = {"a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < 6; ++i)
        grid.setData(grid.index(i / 3, i % 3), texts[i]);
    EXPECT_TRUE(copyCellsToClipboard(&grid, {grid.index(0, 0), grid.index(0, 2), grid.index(1, 1)}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\t\tc\r\n\te\t\t");
    EXPECT_TRUE(copyCellsToClipboard(&grid, {grid.index(1, 2)}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "f");
    // An empty selection also returns true but leaves the clipboard alone, so the "f" from the
    // call before is still there.
    EXPECT_TRUE(copyCellsToClipboard(&grid, {}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "f");
}

// Ctrl+Shift+C, Alt+C and plain C must emit nothing; with Ctrl alone, C, F8 and R each emit their
// own signal once.
TEST(TableViews, OnlyCtrlKeysBecomeRequests)
{
    Frame f;
    tableView* t = f.view->centreTable();
    QSignalSpy copy(t, &tableView::signal_copy);
    QSignalSpy check(t, &tableView::signal_check);
    QSignalSpy replace(t, &tableView::signal_replace);
    QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(t, Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(t, Qt::Key_C);
    EXPECT_EQ(copy.count(), 0);
    QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(t, Qt::Key_F8, Qt::ControlModifier);
    QTest::keyClick(t, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(check.count(), 1);
    EXPECT_EQ(replace.count(), 1);
}

TEST(TableViews, ClickWritesCellAndSizeToTheStatusBar)
{
    MainWindow window; // owns the two status-bar labels
    Frame f;
    f.node->setMat(2, 1, 1234567.89);
    tableView* centre = f.view->centreTable();
    QTest::mouseClick(centre->viewport(), Qt::LeftButton, {}, cellCentre(centre, 2, 1));
    // Positions count from 1, so cell (2, 1) reads as row 3, column 2. The value has six
    // significant digits: 1234567.89 becomes 1.23457e+06.
    const QString expected = QStringLiteral("        Row: 3            Column: 2               Value:    1.23457e+06")
                             + QString(18, ' ');
    EXPECT_EQ(statusBarCellInfo(), expected);
    EXPECT_EQ(statusBarMatrixSize(), "3   X  4");
    EXPECT_EQ(centre->currentIndex(), f.centre.index(2, 1));

    // A right click reads out the same way; a middle click writes nothing.
    QTest::mouseClick(centre->viewport(), Qt::RightButton, {}, cellCentre(centre, 0, 0));
    EXPECT_TRUE(statusBarCellInfo().contains("Value:    1" + QString(18, ' ')));
    QTest::mouseClick(centre->viewport(), Qt::MiddleButton, {}, cellCentre(centre, 1, 1));
    // The middle click hit row index 1 and would have read "Row: 2"; the text of the right click
    // stays.
    EXPECT_TRUE(statusBarCellInfo().contains("Row: 1 "));

    // Fixed tables show the position only.
    tableView* fixRow = f.view->fixRowTable();
    QTest::mouseClick(fixRow->viewport(), Qt::LeftButton, {}, cellCentre(fixRow, 0, 3));
    EXPECT_EQ(statusBarCellInfo(), QStringLiteral("        Row: 1            Column: 4               "));

    // Below the last row nothing changes, not even the selection.
    centre->selectionModel()->select(f.centre.index(0, 0), QItemSelectionModel::ClearAndSelect);
    QTest::mouseClick(centre->viewport(), Qt::LeftButton, {}, QPoint(5, centre->viewport()->height() - 2));
    EXPECT_EQ(statusBarCellInfo(), QStringLiteral("        Row: 1            Column: 4               "));
    EXPECT_EQ(centre->selectionModel()->selectedIndexes().size(), 1);

    // Destroying the view empties both labels. The window that owns them was declared first and is
    // still alive.
    f.view.reset();
    EXPECT_EQ(statusBarCellInfo(), "");
    EXPECT_EQ(statusBarMatrixSize(), "");
}
