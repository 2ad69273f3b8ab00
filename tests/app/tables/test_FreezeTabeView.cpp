/*
 * Checks the editable matrix table, in which a centre pane, fixed columns and fixed rows show one
 * matrix node and have to stay in step. A fixture puts the node in a project, sets it on three
 * models and builds the view over them; the tests then select cells, call the commands directly or
 * through keys and menus, and look at the node, the models, the clipboard and the signals. Row and
 * column GUIDs tie row sets and plots to the matrix, so they are checked after edits that move
 * data. Dialogs are answered by a responder shared by the whole program and menus are closed by a
 * queued timer, both set up beforehand.
 */
#include "TableFixtures.h"

#include "database/loadDataFromTab.h"
#include "tables/FreezeTabeView.h"
#include "tables/MatrixTableModels.h"
#include "tables/TableViews.h"

#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixDataRef.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixSubSet.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputDialog>

#include <cmath>
#include <functional>
#include <new>
#include <limits>

using tablefixtures::Answers;
using tablefixtures::smallMatrix;
using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSet;

namespace {

// Holds one matrix and the view over it. Destruction runs from the bottom up: view, models, then
// the project with the node, so nothing outlives what it points to.
struct Frame
{
    VLT::Interfaces::NodeProject project{QStringLiteral("P")};
    NodeMatrix* node = nullptr;
    MatrixFixedCTableViewModel centre;
    MatrixFixedVTableViewModel cols;
    MatrixFixedHTableViewModel rows;
    std::unique_ptr<FreezeTabeView> view;

    explicit Frame(std::unique_ptr<NodeMatrix> matrix = smallMatrix(true))
    {
        // The node changes hands from the smart pointer to the tree, and the raw pointer stays for
        // access. All three models must be given the same node, or the panes would show different
        // data.
        node = matrix.release();
        project.PushBackChildNode(node);
        centre.setNodeMatrix(node);
        cols.setNodeMatrix(node);
        rows.setNodeMatrix(node);
        view = std::make_unique<FreezeTabeView>(&centre, &cols, &rows);
        view->resize(700, 400);
        view->show();
    }
    QItemSelectionModel* selection() const { return view->centreTable()->selectionModel(); }
    void selectCells(std::initializer_list<std::pair<int, int>> cells)
    {
        selection()->clearSelection();
        for (auto c : cells)
            selection()->select(centre.index(c.first, c.second), QItemSelectionModel::Select);
    }
    QStringList rowGUIDs(std::initializer_list<int> r) const
    {
        QStringList out;
        for (int i : r)
            out << node->getRowGUIDs().at(i);
        return out;
    }
    QStringList colGUIDs(std::initializer_list<int> c) const
    {
        QStringList out;
        for (int i : c)
            out << node->getColGUIDs().at(i);
        return out;
    }
    // Reads the i-th set of a folder without creating the folder. Null means that there is no
    // folder, no such child or a child of another type, which the tests need when they check that
    // nothing was made.
    NodeMatrixSubSet* setIn(NodeBase::NodeType folder, int i = 0) const
    {
        NodeBase* f = node->GetSubNode(folder, false);
        return f != nullptr && i < f->GetChildren().size() ? qobject_cast<NodeMatrixSubSet*>(f->GetChildren().at(i))
                                                            : nullptr;
    }
};

// Reading a text that is not in the menu through the index operator gives false, so a missing
// entry looks disabled. Tests use contains() where presence is the point.
QMap<QString, bool> entries(QMenu& menu)
{
    QMap<QString, bool> out;
    for (QAction* a : menu.actions())
        if (!a->isSeparator())
            out[a->text()] = a->isEnabled();
    return out;
}

} // namespace

TEST(FreezeTabeView, RegionsLineUpAndScrollTogether)
{
    // 60 rows and 40 columns do not fit in the 700 x 400 window, so the scroll bars have a range
    // to move in.
    std::unique_ptr<NodeMatrix> big = std::make_unique<NodeMatrix>("big", arma::mat(60, 40, arma::fill::randu), true, true);
    Frame f(std::move(big));
    // One name column and one name row: the corner is one cell wide and high.
    EXPECT_EQ(f.view->fixColTable()->width(), 80);
    EXPECT_EQ(f.view->fixRowTable()->height(), 25);
    EXPECT_EQ(f.view->cornerButton()->width(), 80);

    // The outer bar moves the centre and the fixed columns to the same row; if one of them lagged,
    // names would stand beside the wrong samples.
    f.view->outerVerticalBar()->setValue(10);
    EXPECT_EQ(f.view->centreTable()->verticalScrollBar()->value(), 10);
    EXPECT_EQ(f.view->fixColTable()->verticalScrollBar()->value(), 10);
    f.view->outerHorizontalBar()->setValue(7);
    EXPECT_EQ(f.view->fixRowTable()->horizontalScrollBar()->value(), 7);

    f.view->centreTable()->horizontalHeader()->resizeSection(3, 140);
    EXPECT_EQ(f.view->fixRowTable()->columnWidth(3), 140);
    // Widening the one fixed column to 120 carries over to its pane and the corner, which keeps
    // the centre's left edge in line with the fixed rows.
    f.view->fixColTable()->horizontalHeader()->resizeSection(0, 120);
    EXPECT_EQ(f.view->fixColTable()->width(), 120);
    EXPECT_EQ(f.view->cornerButton()->width(), 120);
    EXPECT_EQ(f.view->centreTable()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

TEST(FreezeTabeView, OneSelectionAtATimeAndSelectAll)
{
    Frame f;
    f.selectCells({{0, 0}});
    // Selecting in one pane clears the others, so a command finds at most one pane with a
    // selection.
    f.view->fixRowTable()->selectionModel()->select(f.rows.index(0, 1), QItemSelectionModel::Select);
    EXPECT_FALSE(f.selection()->hasSelection());
    f.view->fixColTable()->selectionModel()->select(f.cols.index(1, 1), QItemSelectionModel::Select);
    EXPECT_FALSE(f.view->fixRowTable()->selectionModel()->hasSelection());
    QTest::mouseClick(f.view->cornerButton(), Qt::LeftButton);
    // 3 rows by 4 columns make 12 cells.
    EXPECT_EQ(f.selection()->selectedIndexes().size(), 12);
    EXPECT_FALSE(f.view->fixColTable()->selectionModel()->hasSelection());
}

// Runs one report over five shapes of selection. The two flags tell the caller whether the lists
// stand for whole rows, whole columns, both or a block of cells.
TEST(FreezeTabeView, SelectionReportByShape)
{
    Frame f;
    // The selection is a function, as it has to run on the live view just before its report is
    // read.
    struct Case
    {
        const char* what;
        std::function<void()> select;
        QStringList rows;
        QStringList cols;
        bool wholeRows;
        bool wholeCols;
    };
    const QStringList allRows = f.node->getRowGUIDs();
    const QStringList allCols = f.node->getColGUIDs();
    // With no selection, the full lists come back with both flags set, the same answer as for
    // everything selected. In the "cells" case row 2 and column 1 occur twice but are listed once,
    // in matrix order.
    const std::vector<Case> cases = {
        {"nothing", [&] { f.selection()->clearSelection(); }, allRows, allCols, true, true},
        {"rows", [&] { f.selection()->clearSelection(); f.view->centreTable()->selectRow(2); }, f.rowGUIDs({2}), allCols, true, false},
        {"column", [&] { f.selection()->clearSelection(); f.view->centreTable()->selectColumn(1); }, allRows, f.colGUIDs({1}), false, true},
        {"cells", [&] { f.selectCells({{2, 3}, {0, 1}, {2, 1}}); }, f.rowGUIDs({0, 2}), f.colGUIDs({1, 3}), false, false},
        {"everything", [&] { f.view->centreTable()->selectAll(); }, allRows, allCols, true, true},
    };
    for (const Case& c : cases) {
        c.select();
        // Fresh lists and flags for each case, so no result can leak over from the case before.
        QStringList rows, cols;
        bool wr = false, wc = false;
        EXPECT_TRUE(f.view->getSelectedRowsCols(rows, cols, wr, wc));
        EXPECT_EQ(rows, c.rows) << c.what;
        EXPECT_EQ(cols, c.cols) << c.what;
        EXPECT_EQ(wr, c.wholeRows) << c.what;
        EXPECT_EQ(wc, c.wholeCols) << c.what;
    }
}

TEST(FreezeTabeView, MenuEntriesFollowTheSelection)
{
    Frame f;
    // The name of the first command follows the shape: a whole column offers a column set, a whole
    // row a row set, loose cells a subset. Export needs whole rows, while Insert and Delete are
    // disabled for loose cells.
    f.view->centreTable()->selectColumn(2);
    auto menu = f.view->buildCentMenu();
    auto e = entries(*menu);
    EXPECT_TRUE(e.contains("Create Column Set"));
    EXPECT_FALSE(e["Export to Database"]);
    EXPECT_TRUE(e["Create Column Set"]);

    f.selection()->clearSelection();
    f.view->centreTable()->selectRow(1);
    e = entries(*f.view->buildCentMenu());
    EXPECT_TRUE(e.contains("Create Row Set"));
    EXPECT_TRUE(e["Export to Database"]);

    f.selectCells({{0, 0}, {1, 1}});
    e = entries(*f.view->buildCentMenu());
    EXPECT_TRUE(e.contains("Create Subset"));
    EXPECT_FALSE(e["Export to Database"]);
    EXPECT_FALSE(e["Insert"]);
    EXPECT_FALSE(e["Delete"]);

    const QStringList corner = entries(*f.view->buildBtnMenu()).keys();
    EXPECT_EQ(corner.size(), 10);
    // The two loose cells are still selected at this point, and the corner menu offers a set for
    // them as well.
    EXPECT_TRUE(entries(*f.view->buildBtnMenu())["Create Subset"]);
}

TEST(FreezeTabeView, SelectionsBecomeSetNodes)
{
    Frame f;
    // The signal has overloads, so the one that takes a string is named.
    QSignalSpy added(f.view.get(), QOverload<QString>::of(&FreezeTabeView::updata_project));

    f.selection()->clearSelection();
    EXPECT_FALSE(f.view->CentCreatSubMatrix());
    EXPECT_EQ(added.count(), 0);

    f.view->centreTable()->selectColumn(3);
    EXPECT_TRUE(f.view->CentCreatSubMatrix());
    NodeMatrixSubSet* colSet = f.setIn(NodeBase::NT_NodeFoldColSets);
    ASSERT_NE(qobject_cast<VLT::Interfaces::NodeMatrixColSet*>(colSet), nullptr);
    EXPECT_EQ(colSet->GetName(), "CSets");
    EXPECT_EQ(colSet->GetParent()->GetName(), "Column Sets");
    EXPECT_EQ(colSet->getColGUIDs(), f.colGUIDs({3}));
    ASSERT_EQ(added.count(), 1);
    // takeFirst also empties the spy, so a later count does not include this signal.
    EXPECT_EQ(added.takeFirst().at(0).toString(), colSet->GetGUID());

    // The same selection again gets another name.
    EXPECT_TRUE(f.view->CentCreatSubMatrix());
    EXPECT_EQ(f.setIn(NodeBase::NT_NodeFoldColSets, 1)->GetName(), "CSets_1");

    f.selection()->clearSelection();
    f.view->centreTable()->selectRow(2);
    // Row 0 is added after row 2, but the set lists 0 before 2.
    f.selection()->select(f.centre.index(0, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(f.view->CentCreatSubMatrix());
    NodeMatrixSubSet* rowSet = f.setIn(NodeBase::NT_NodeFoldRowSets);
    ASSERT_NE(qobject_cast<VLT::Interfaces::NodeMatrixRowSet*>(rowSet), nullptr);
    EXPECT_EQ(rowSet->GetName(), "RSets");
    EXPECT_EQ(rowSet->getRowGUIDs(), f.rowGUIDs({0, 2}));

    // The block covers rows 0 and 1 of columns 1 and 2, and neither direction is whole, so a
    // sub-set with both lists is made.
    f.selectCells({{0, 1}, {0, 2}, {1, 1}, {1, 2}});
    EXPECT_TRUE(f.view->CentCreatSubMatrix());
    NodeMatrixSubSet* sub = f.setIn(NodeBase::NT_NodeFoldSubSets);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetName(), "SSets");
    EXPECT_EQ(sub->getRowGUIDs(), f.rowGUIDs({0, 1}));
    EXPECT_EQ(sub->getColGUIDs(), f.colGUIDs({1, 2}));

    added.clear();
    f.view->centreTable()->selectAll();
    EXPECT_TRUE(f.view->CentCreatSubMatrix());
    // Everything selected fits both kinds, so the command makes a column set and a row set and
    // announces each. They are the third in the column folder and the second in the row folder.
    EXPECT_EQ(added.count(), 2);
    EXPECT_EQ(f.setIn(NodeBase::NT_NodeFoldColSets, 2)->getColGUIDs(), f.node->getColGUIDs());
    EXPECT_EQ(f.setIn(NodeBase::NT_NodeFoldRowSets, 1)->getRowGUIDs(), f.node->getRowGUIDs());
}

TEST(FreezeTabeView, ExportHandsTheBlockToTheDatabaseDialog)
{
    for (bool withX : {true, false}) {
        Frame f(smallMatrix(withX));
        QSignalSpy refresh(f.view.get(), &FreezeTabeView::updateBaseDataSignal);
        // The dialog is rejected, and the command still returns true: its result tells that there
        // was a block to hand on, not that it was stored.
        Answers answers(QDialog::Rejected);
        arma::mat block;
        QStringList guids;
        // Starts as the opposite of the expected value, so a dialog that is not inspected cannot
        // pass the check.
        bool hasX = !withX;
        QString title;
        answers.inspect = [&](QDialog& d) {
            auto* dialog = qobject_cast<loadDataFromTab*>(&d);
            // Inside the lambda this ends the lambda alone. The checks after the call would then
            // find an empty block.
            ASSERT_NE(dialog, nullptr);
            block = dialog->data();
            guids = dialog->rowGUIDs();
            hasX = dialog->hasX();
            title = dialog->definition();
        };
        EXPECT_FALSE(f.view->CentLoadDataToBase());
        f.selectCells({{0, 1}, {2, 3}});
        EXPECT_TRUE(f.view->CentLoadDataToBase());
        EXPECT_EQ(refresh.count(), 2) << "cancelled or not, the database is refreshed twice";
        EXPECT_EQ(title, "The Basic Table");
        EXPECT_EQ(hasX, withX);
        EXPECT_EQ(guids, f.rowGUIDs({0, 2}));
        // Rows 0 and 2 crossed with columns 1 and 3. With X, its values 410 and 430 lead as an
        // extra row; without X, the block starts at the data.
        const arma::mat expected = withX ? arma::mat{{410, 430}, {2, 4}, {10, 12}} : arma::mat{{2, 4}, {10, 12}};
        // A wrong number of rows ends the test here, before the values are compared.
        ASSERT_EQ(block.n_rows, expected.n_rows);
        EXPECT_TRUE(arma::approx_equal(block, expected, "absdiff", 0.0));
    }
}

TEST(FreezeTabeView, FixedTitlesAreEditedInPlace)
{
    Frame f;
    Answers answers;
    QHeaderView* header = f.view->fixColTable()->horizontalHeader();
    // Y title "y2" is fixed column 3.
    emit header->sectionDoubleClicked(3);
    QLineEdit* editor = f.view->titleEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "y2");
    // While the editor is open the title is blank in both the node and the model, so the old text
    // does not show behind the editor.
    EXPECT_EQ(f.node->getY_Title().at(1), "");
    EXPECT_EQ(f.cols.headerData(3, Qt::Horizontal).toString(), "");
    editor->setText("protein");
    // Emitting the signal stands in for Return or a loss of focus. The new title is stored and the
    // editor is closed.
    emit editor->editingFinished();
    EXPECT_EQ(f.node->getY_Title().at(1), "protein");
    EXPECT_EQ(f.cols.headerData(3, Qt::Horizontal).toString(), "protein");
    EXPECT_EQ(f.view->titleEditor(), nullptr);
    EXPECT_TRUE(answers.texts.isEmpty());

    // A title in use (any letter case) or an empty one is refused and the old one restored.
    QHeaderView* rowHeader = f.view->fixRowTable()->verticalHeader();
    // "Y1" clashes with the title "y1" of a fixed column, so names are compared across both fixed
    // panes and without regard to case. Two blanks count as an empty name.
    for (const QString& text : {QStringLiteral("Y1"), QStringLiteral("  ")}) {
        emit rowHeader->sectionDoubleClicked(1);
        ASSERT_NE(f.view->titleEditor(), nullptr);
        f.view->titleEditor()->setText(text);
        emit f.view->titleEditor()->editingFinished();
        EXPECT_EQ(f.node->getX_Title().at(0), "nm");
    }
    EXPECT_EQ(answers.texts,
              (QStringList{"Warning!|Please Use another Name.", "Warning!|Name cannot be Null!"}));

    // Not editable: double clicks open nothing.
    f.node->SetContenEditAble(false, false);
    // A second view over the same models, made after editing was switched off, so its headers are
    // set up under the new state.
    FreezeTabeView frozen(&f.centre, &f.cols, &f.rows);
    emit frozen.fixColTable()->horizontalHeader()->sectionDoubleClicked(0);
    EXPECT_EQ(frozen.titleEditor(), nullptr);
    EXPECT_EQ(f.node->getRowNamesTitles().at(0), "id");
}

namespace {
// A Qt message handler is a plain function and cannot carry state, so the messages are kept in a
// variable of the file.
QStringList g_messages;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_messages << text;
}
} // namespace

TEST(FreezeTabeView, FixedCellsAreEditedInTheirTables)
{
    Frame f;
    g_messages.clear();
    // From here to the restoring call below, anything Qt prints is recorded. The old handler is
    // kept so that it can be put back.
    QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    tableView* fixRow = f.view->fixRowTable();
    // Row 1 of the fixed rows is the X row, below one row of names, so the number typed here has
    // to arrive in getX(0, 2).
    const QModelIndex xCell = f.rows.index(1, 2);
    fixRow->setCurrentIndex(xCell);
    fixRow->edit(xCell);
    // Qt creates a cell editor as a child of the viewport, so finding it there shows that this
    // table owns it.
    auto* editor = fixRow->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("415.5");
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets queued work, such as the removal of the editor, run while messages are still being
    // recorded.
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    EXPECT_EQ(f.node->getX(0, 2), 415.5);
    EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join("; ").toStdString();
}

namespace {
// Closes the context menu that the next call opens, once it is up.
void closeNextMenu(QStringList* seen = nullptr)
{
    // A zero timer runs once the menu's own event loop is turning. Without it the call that opens
    // the menu would not return.
    QTimer::singleShot(0, [seen] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            if (seen != nullptr)
                *seen << menu->actions().first()->text();
            menu->close();
        }
    });
}
} // namespace

TEST(FreezeTabeView, HeaderAndCornerMenusChooseWhatTheyActOn)
{
    Frame f;
    QHeaderView* columns = f.view->centreTable()->horizontalHeader();
    // Five pixels inside the section. The columns are not resized in this test, so the points stay
    // valid.
    const QPoint overColumn1(columns->sectionViewportPosition(1) + 5, 5);
    const QPoint overColumn3(columns->sectionViewportPosition(3) + 5, 5);
    QStringList firstEntries;

    // Nothing selected: the pointed column is selected.
    closeNextMenu(&firstEntries);
    f.view->on_CentHHeaderTabMenu(overColumn1);
    EXPECT_TRUE(f.selection()->isColumnSelected(1, QModelIndex()));

    // Inside a selection of whole columns it is kept; outside it, replaced.
    f.selection()->select(f.centre.index(0, 2), QItemSelectionModel::Select | QItemSelectionModel::Columns);
    closeNextMenu(&firstEntries);
    f.view->on_CentHHeaderTabMenu(overColumn1);
    EXPECT_EQ(f.selection()->selectedColumns().size(), 2);
    closeNextMenu(&firstEntries);
    f.view->on_CentHHeaderTabMenu(overColumn3);
    EXPECT_EQ(f.selection()->selectedColumns().size(), 1);
    EXPECT_TRUE(f.selection()->isColumnSelected(3, QModelIndex()));
    EXPECT_EQ(firstEntries, (QStringList{"Create Column Set", "Create Column Set", "Create Column Set"}));

    // The corner button selects every centre cell before its menu.
    f.selection()->clearSelection();
    closeNextMenu(&firstEntries);
    // The corner has no row or column to point at, so its menu acts on the full centre, 12 cells.
    emit f.view->cornerButton()->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(f.selection()->selectedIndexes().size(), 12);
    EXPECT_EQ(firstEntries.last(), "Copy");
}

TEST(FreezeTabeView, RowAndNameHeaderMenusChooseWhatTheyActOn)
{
    Frame f;
    QHeaderView* rows = f.view->centreTable()->verticalHeader();
    const QPoint overRow0(5, rows->sectionViewportPosition(0) + 5);
    const QPoint overRow2(5, rows->sectionViewportPosition(2) + 5);

    // The centre keeps whole rows that hold the pointed row, replaces them
    // when it lies outside, and replaces plain cells even when they hold it.
    f.selection()->select(f.centre.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.selection()->select(f.centre.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    closeNextMenu(nullptr);
    f.view->on_CentVHeaderTabMenu(overRow0);
    EXPECT_EQ(f.selection()->selectedRows().size(), 2);
    closeNextMenu(nullptr);
    f.view->on_CentVHeaderTabMenu(overRow2);
    EXPECT_EQ(f.selection()->selectedRows().size(), 1);
    EXPECT_TRUE(f.selection()->isRowSelected(2, QModelIndex()));
    // Cell (0, 1) lies in the row clicked next, but a loose cell does not count as a selected row,
    // so the whole row is taken instead.
    f.selectCells({{0, 1}});
    closeNextMenu(nullptr);
    f.view->on_CentVHeaderTabMenu(overRow0);
    EXPECT_TRUE(f.selection()->isRowSelected(0, QModelIndex()));

    // The names table keeps any selection that holds the pointed column.
    QTableView* names = f.view->fixColTable();
    const QPoint overName0(names->horizontalHeader()->sectionViewportPosition(0) + 5, 5);
    names->selectionModel()->clearSelection();
    closeNextMenu(nullptr);
    f.view->on_FixColHHeadTabMenu(overName0);
    EXPECT_TRUE(names->selectionModel()->isColumnSelected(0, QModelIndex()));
    names->selectionModel()->clearSelection();
    // One cell of the pointed column is enough here. The centre would have replaced it with the
    // whole column.
    names->selectionModel()->select(f.cols.index(0, 0), QItemSelectionModel::Select);
    closeNextMenu(nullptr);
    f.view->on_FixColHHeadTabMenu(overName0);
    EXPECT_EQ(names->selectionModel()->selectedIndexes().size(), 1);
}

// ---- editing ----

namespace {

using VLT::Interfaces::NodeFoldPlots;
using VLT::Interfaces::NodeFoldRowSets;
using VLT::Interfaces::NodeMatrixRowSet;
using VLT::Interfaces::NodeMatrixRowSetPlot;

// Builds a node from explicit parts. Each inner list of rowNames is one name column, each of
// colNames one name row; y has a row per sample and x a column per variable. The sizes must agree,
// or resetData refuses and the expectation in here fails.
std::unique_ptr<NodeMatrix> makeNode(const arma::mat& data, const QVector<QStringList>& rowNames,
                                     const QVector<QStringList>& colNames, const QVector<QString>& rowTitles,
                                     const QVector<QString>& colTitles, const arma::mat& y,
                                     const QVector<QString>& yTitles, const arma::mat& x,
                                     const QVector<QString>& xTitles)
{
    auto node = std::make_unique<NodeMatrix>(QStringLiteral("M"));
    EXPECT_TRUE(node->resetData(QStringLiteral("M"), data, rowNames, colNames, rowTitles, colTitles, {}, y, yTitles,
                                x, xTitles, nullptr, false));
    return node;
}

// 3 x 3 with one name row, one X row, one name column and one Y column.
std::unique_ptr<NodeMatrix> square()
{
    // Small enough to write out an expected matrix in full. The long decimals in X and Y show
    // whether a value is shortened on its way through text.
    return makeNode({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {QStringList{"r1", "r2", "r3"}}, {QStringList{"a", "b", "c"}},
                    {"id"}, {"name"}, arma::mat(arma::colvec{0.1, 0.123456789, 0.3}), {"y1"},
                    arma::mat{{1.23456789, 2, 3}}, {"nm"});
}

// 4 samples x 5 variables: name rows "name", "unit"; X row "nm"; name column "id"; Y columns "y1", "y2".
std::unique_ptr<NodeMatrix> wide()
{
    // The first column is 3, 1, 3, 2: it is out of order and has a tie for the sort test. The
    // other columns follow 5 * row + column + 1, so 17 is row 3, column 1. There are three fixed
    // columns and three fixed rows.
    return makeNode({{3, 2, 3, 4, 5}, {1, 7, 8, 9, 10}, {3, 12, 13, 14, 15}, {2, 17, 18, 19, 20}},
                    {QStringList{"s1", "s2", "s3", "s4"}},
                    {QStringList{"v1", "v2", "v3", "v4", "v5"}, QStringList{"u1", "u2", "u3", "u4", "u5"}}, {"id"},
                    {"name", "unit"}, arma::mat{{0.5, 5}, {1.5, 15}, {2.5, 25}, {3.5, 35}}, {"y1", "y2"},
                    arma::mat{{400, 410, 420, 430, 440}}, {"nm"});
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void setClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

// Sizes are compared first and then the values with a tolerance of zero, so this is an exact
// match.
bool sameMat(const NodeMatrix& node, const arma::mat& expected)
{
    return node.getMat()->n_rows == expected.n_rows && node.getMat()->n_cols == expected.n_cols
           && arma::approx_equal(*node.getMat(), expected, "absdiff", 0.0);
}

// Works on any of the three panes and leaves the current cell where it is, which matters for
// commands that act on the current cell.
void selectIn(QTableView* table, std::initializer_list<std::pair<int, int>> cells)
{
    table->selectionModel()->clearSelection();
    for (auto c : cells)
        table->selectionModel()->select(table->model()->index(c.first, c.second), QItemSelectionModel::Select);
}

// The data check works on the pane that last received focus. Sending the event directly does not
// depend on the test window being active on the desktop.
void makeActive(QTableView* table)
{
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(table, &in);
}

// Answers boxes with Yes (or No) and input dialogs with a value; keeps what was asked.
struct Replies
{
    QStringList asked;
    QString text;
    int number = 1;
    double value = 0.0;
    bool yes = true;

    Replies()
    {
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                asked << box->windowTitle() + "|" + box->text();
                // Only boxes that offer Yes are questions; the rest are notices and get Ok.
                if (box->standardButtons() & QMessageBox::Yes)
                    return int(yes ? QMessageBox::Yes : QMessageBox::No);
                return int(QMessageBox::Ok);
            }
            // A dialog that is no message box is recorded by its title alone and accepted, also
            // when it asks for no value.
            asked << d.windowTitle();
            if (auto* input = qobject_cast<QInputDialog*>(&d)) {
                // Each setter switches the dialog's mode: set only the asked kind.
                if (input->inputMode() == QInputDialog::IntInput)
                    input->setIntValue(number);
                else if (input->inputMode() == QInputDialog::DoubleInput)
                    input->setDoubleValue(value);
                else
                    input->setTextValue(text);
            }
            return int(QDialog::Accepted);
        });
    }
    // Takes the responder away before the object it refers to is gone.
    ~Replies() { Prompt::setResponder({}); }
};

// The GUIDs that were added, in the order in which they now stand, so a result can be compared
// with a slice of the present list.
QStringList newGUIDs(const QStringList& now, const QStringList& before)
{
    QStringList out;
    for (const QString& g : now)
        if (!before.contains(g))
            out << g;
    return out;
}

// Follows submenus to the bottom and leaves out their own titles. When a text occurs twice, the
// later entry decides.
QMap<QString, bool> allEntries(QMenu& menu)
{
    QMap<QString, bool> out;
    for (QAction* a : menu.actions()) {
        if (a->menu() != nullptr) {
            const auto inner = allEntries(*a->menu());
            for (auto it = inner.begin(); it != inner.end(); ++it)
                out[it.key()] = it.value();
        } else if (!a->isSeparator()) {
            out[a->text()] = a->isEnabled();
        }
    }
    return out;
}

} // namespace

TEST(FreezeTabeViewEdit, CopyWritesTheBlockAndTheHeaders)
{
    // An expected text describes the smallest rectangle around the cells. The header flag picks
    // the command under test.
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<NodeMatrix>()> node;
        std::vector<std::pair<int, int>> cells;
        bool headers;
        QString text;
    };
    // A cell inside the rectangle but outside the selection is written as a bare tab, even at the
    // end of a line. In "two blocks" the first line is therefore 1, tab, 2, tab, tab; the middle
    // line is three tabs; the last is tab, 8, tab, 9.
    const std::vector<Case> cases = {
        {"2 x 3", square, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}, false, "1\t2\t3\r\n4\t5\t6"},
        {"two blocks", square, {{0, 0}, {0, 1}, {2, 1}, {2, 2}}, false, "1\t2\t\t\r\n\t\t\t\r\n\t8\t9"},
        // X and Y values keep every digit.
        {"1 x 1 with headers", square, {{1, 0}}, true, "\t\ta!*\r\n\t\t1.23456789!*\r\nr2!*\t0.123456789!*\t4"},
        {"rows 1 and 3 with headers", wide, {{1, 2}, {3, 2}}, true,
         "\t\t\tv3!*\r\n\t\t\tu3!*\r\n\t\t\t420!*\r\ns2!*\t1.5!*\t15!*\t8\r\n\t\t\t\t\r\ns4!*\t3.5!*\t35!*\t18"},
    };
    for (const Case& c : cases) {
        Frame f(c.node());
        // A known text in the clipboard, so that a copy which writes nothing cannot pass on what
        // an earlier case left.
        setClipboard("untouched");
        f.selection()->clearSelection();
        for (auto cell : c.cells)
            f.selection()->select(f.centre.index(cell.first, cell.second), QItemSelectionModel::Select);
        // With headers, each fixed row comes first, led by a tab per fixed column, and each data
        // line starts with its names and Y values. Header values end in !*, which lets a paste
        // tell them from data. In the last case the unselected row between the two stays blank:
        // three tabs for the fixed columns and one for the cell.
        EXPECT_TRUE(c.headers ? f.view->CentCopyWithHeaders() : f.view->CentCopy()) << c.what;
        EXPECT_EQ(clipboardText(), c.text) << c.what;
    }
    Frame f(square());
    f.selection()->clearSelection();
    setClipboard("untouched");
    // Without a selection both commands return false and leave the clipboard as it was.
    EXPECT_FALSE(f.view->CentCopy());
    EXPECT_FALSE(f.view->CentCopyWithHeaders());
    EXPECT_EQ(clipboardText(), "untouched");
}

// Pastes text into a square matrix from one selected cell, which becomes the top left corner.
// Semicolons, commas and tabs all separate cells, so "1,5" fills two.
TEST(FreezeTabeViewEdit, PasteWritesThroughTheEditRole)
{
    struct Case
    {
        const char* what;
        QString text;
        std::pair<int, int> at;
        arma::mat expected;
        QStringList messages;
    };
    // In the third case the corner is (2, 1): 11 and 12 fit, 13 falls past the last column and the
    // second line past the last row. In the last case 1 and 4 are written while the cells under
    // abc and xyz keep 2 and 4; the positions in the message count within the pasted text, from 1.
    const std::vector<Case> cases = {
        {"semicolons", "7;8;9", {1, 0}, {{1, 2, 3}, {7, 8, 9}, {7, 8, 9}}, {}},
        {"decimal comma is two cells", "1,5", {0, 1}, {{1, 1, 5}, {4, 5, 6}, {7, 8, 9}}, {}},
        {"past the last row and column", "11\t12\t13\r\n14\t15\t16\r\n", {2, 1}, {{1, 2, 3}, {4, 5, 6}, {7, 11, 12}}, {}},
        {"final line end adds no line", "5\r\n", {0, 0}, {{5, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {}},
        {"words refused, one message", "1\tabc\r\nxyz\t4", {0, 0}, {{1, 2, 3}, {4, 4, 6}, {7, 8, 9}},
         {"Paste|2 pasted cells hold no number and kept their values: line 1, cell 2; line 2, cell 1."}},
    };
    for (const Case& c : cases) {
        Frame f(square());
        Answers answers;
        setClipboard(c.text);
        f.selectCells({c.at});
        EXPECT_TRUE(f.view->CentPaste()) << c.what;
        EXPECT_TRUE(sameMat(*f.node, c.expected)) << c.what;
        EXPECT_EQ(answers.texts, c.messages) << c.what;
        // A paste switches the change notices off while it works. They have to be on again
        // afterwards, or later edits would not reach the plots.
        EXPECT_TRUE(f.node->isEmitModifySignal()) << c.what;
    }

    // Nothing selected: nothing written.
    Frame f(square());
    setClipboard("42");
    f.selection()->clearSelection();
    EXPECT_FALSE(f.view->CentPaste());
    EXPECT_EQ(f.node->getMat(0, 0), 1.0);
}

TEST(FreezeTabeViewEdit, PasteWithHeadersWritesNamesXAndY)
{
    Frame f(wide());
    // Three leading tabs match the three fixed columns of the table, and the three marked lines
    // match its two name rows and one X row. What is left is one data line with 100 and 200.
    setClipboard("\t\t\tN2!*\tN3!*\r\n\t\t\tU2!*\tU3!*\r\n\t\t\t500!*\t510!*\r\nS9!*\t7!*\t8!*\t100\t200");
    // The corner applies to the data. Names and X values go to columns 1 and 2, and the row name
    // and Y values go to row 2.
    f.selectCells({{2, 1}});
    QSignalSpy reset(f.node, &NodeMatrix::updataModel);
    EXPECT_TRUE(f.view->CentPaste());
    EXPECT_EQ(f.node->getColNames().at(0), (QStringList{"v1", "N2", "N3", "v4", "v5"}));
    EXPECT_EQ(f.node->getColNames().at(1), (QStringList{"u1", "U2", "U3", "u4", "u5"}));
    EXPECT_EQ(f.node->getX(0, 1), 500.0);
    EXPECT_EQ(f.node->getX(0, 2), 510.0);
    EXPECT_EQ(f.node->getRowNames().at(0), (QStringList{"s1", "s2", "S9", "s4"}));
    EXPECT_EQ(f.node->getY(2, 0), 7.0);
    EXPECT_EQ(f.node->getY(2, 1), 8.0);
    EXPECT_EQ(f.node->getMat(2, 1), 100.0);
    EXPECT_EQ(f.node->getMat(2, 2), 200.0);
    // The cell right of the pasted block keeps 5 * 2 + 3 + 1 = 14.
    EXPECT_EQ(f.node->getMat(2, 3), 14.0);
    // Names, X, Y and data are written in one go and announced once, so views rebuild a single
    // time.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_TRUE(f.node->isEmitModifySignal());
}

TEST(FreezeTabeViewEdit, CutClearsAndTellsThePlotsOnce)
{
    Frame f(square());
    // The plot watches rows 0 and 1 and hangs in a plot folder below the matrix. Both cells cut
    // below lie in its rows.
    auto* plot = new NodeMatrixRowSetPlot("P", VLT::Interfaces::PlotEachRow, VLT::Interfaces::PlotLine, f.node,
                                          QVector<int>{0, 1}, new NodeFoldPlots(f.node));
    QSignalSpy updated(plot, &NodeMatrixSubSet::signal_updateView);

    // Nothing selected: nothing changes, and single edits are still reported.
    f.selection()->clearSelection();
    setClipboard("untouched");
    EXPECT_FALSE(f.view->CentCut());
    EXPECT_EQ(clipboardText(), "untouched");
    // A cut that does nothing must not leave the notices off: a single edit still brings the plot
    // one update.
    EXPECT_TRUE(f.centre.setData(f.centre.index(0, 0), 42.0));
    EXPECT_EQ(updated.count(), 1);

    f.selectCells({{0, 0}, {1, 1}});
    EXPECT_TRUE(f.view->CentCut());
    // The rectangle is 2 x 2. The first line is 42 and a tab, then a tab for the unselected cell;
    // the second is a tab and 5.
    EXPECT_EQ(clipboardText(), "42\t\t\r\n\t5");
    EXPECT_TRUE(sameMat(*f.node, {{0, 2, 3}, {4, 0, 6}, {7, 8, 9}}));
    // Two cells were cleared, but the plot got one more update and not two.
    EXPECT_EQ(updated.count(), 2);
    EXPECT_TRUE(f.node->isEmitModifySignal());
}

// A bulk edit that fails where the table's views take it (a view, the table
// model or a plot that cannot follow for want of memory) leaves the table's
// notices on, so that a later cell edit still reaches the plots.
TEST(FreezeTabeViewEdit, ABulkEditThatFailsLeavesTheNoticesOn)
{
    using Failing = std::function<QMetaObject::Connection(Frame&, NodeMatrixRowSetPlot&)>;
    // Connected directly to a signal, this throws in the middle of the emit, so the exception
    // travels up through the command that caused it.
    auto fail = [] { throw std::bad_alloc(); };
    const struct
    {
        const char* what;
        QString clipboard;
        std::function<bool(Frame&)> edit;
        // Returns the connection, so that the test can remove the failure before it checks what is
        // left.
        Failing failing;
    } cases[] = {
        {"a cut the table's views cannot show", QString(), [](Frame& f) { return f.view->CentCut(); },
         [&](Frame& f, NodeMatrixRowSetPlot&) {
             return QObject::connect(&f.centre, &QAbstractItemModel::dataChanged, fail);
         }},
        {"a cut a plot cannot follow", QString(), [](Frame& f) { return f.view->CentCut(); },
         [&](Frame&, NodeMatrixRowSetPlot& plot) {
             return QObject::connect(&plot, &NodeMatrixSubSet::signal_deletedGUIDs, fail);
         }},
        {"a paste the table model cannot take", "5\t6", [](Frame& f) { return f.view->CentPaste(); },
         [&](Frame& f, NodeMatrixRowSetPlot&) {
             return QObject::connect(&f.centre, &QAbstractItemModel::modelReset, fail);
         }},
        {"a paste with headers the views cannot take", "\t\t\tN2!*\r\nS9!*\t7!*\t8!*\t100",
         [](Frame& f) { return f.view->CentPaste(); },
         [&](Frame& f, NodeMatrixRowSetPlot&) { return QObject::connect(f.node, &NodeMatrix::updataModel, fail); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Text with header marks needs a table with the same number of fixed columns and rows,
        // which is the wide one.
        Frame f(c.clipboard.contains("!*") ? wide() : square());
        Answers answers;
        auto* plot = new NodeMatrixRowSetPlot("P", VLT::Interfaces::PlotEachRow, VLT::Interfaces::PlotLine, f.node,
                                              QVector<int>{0, 1}, new NodeFoldPlots(f.node));
        if (!c.clipboard.isEmpty())
            setClipboard(c.clipboard);
        f.selectCells({{1, 1}});
        // Connected after the setup, because building the table or selecting a cell might
        // otherwise set off the failure too early.
        const QMetaObject::Connection failure = c.failing(f, *plot);
        try {
            c.edit(f);
        } catch (const std::bad_alloc&) {
            // As a slot's failure reaches the application's net.
        }
        // The edit below sends some of the same signals, so the failing slot has to go first.
        QObject::disconnect(failure);
        EXPECT_TRUE(f.node->isEmitModifySignal());
        QSignalSpy updated(plot, &NodeMatrixSubSet::signal_updateView);
        EXPECT_TRUE(f.centre.setData(f.centre.index(0, 0), 42.0));
        // The flag alone would not show that the plot still hears of changes. One edit of a row it
        // watches has to give exactly one update.
        EXPECT_EQ(updated.count(), 1);
    }
}

// Each block starts from a fresh table, since the commands change its shape and positions from one
// step would not fit the next.
TEST(FreezeTabeViewEdit, InsertAppendDeleteAndConvert)
{
    {
        Frame f(square());
        Replies replies;
        replies.number = 2;
        const QStringList rowsBefore = f.node->getRowGUIDs();
        // Insert follows the selection: a whole row asks for rows and puts them in front of it.
        // With the answer 2, the old row 1 moves to row 3.
        f.view->centreTable()->selectRow(1);
        EXPECT_TRUE(f.view->CentInsert());
        EXPECT_EQ(replies.asked, QStringList{"Add Rows"});
        EXPECT_TRUE(sameMat(*f.node, {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {4, 5, 6}, {7, 8, 9}}));
        EXPECT_EQ(f.node->getRowNames().at(0), (QStringList{"r1", "", "", "r2", "r3"}));
        EXPECT_EQ(f.node->getY(1, 0), 0.0);
        const QStringList added = newGUIDs(f.node->getRowGUIDs(), rowsBefore);
        ASSERT_EQ(added.size(), 2);
        // The new rows are found by their GUIDs at positions 1 and 2. The two must differ, as sets
        // and plots tell rows apart by GUID alone.
        EXPECT_EQ(f.node->getRowGUIDs().mid(1, 2), added);
        EXPECT_NE(added[0], added[1]);
        EXPECT_EQ(f.cols.rowCount(), 5) << "the fixed columns follow";

        const QStringList colsBefore = f.node->getColGUIDs();
        f.selection()->clearSelection();
        f.view->centreTable()->selectColumn(0);
        // The same answer of 2 now counts columns, because a column is selected. They go to the
        // end, filled with zeros and with empty names: 3 + 2 = 5.
        EXPECT_TRUE(f.view->CentAppend());
        EXPECT_EQ(f.node->getMat()->n_cols, 5u);
        EXPECT_EQ(arma::accu(arma::abs(f.node->getMat()->cols(3, 4))), 0.0);
        EXPECT_EQ(f.node->getColNames().at(0), (QStringList{"a", "b", "c", "", ""}));
        EXPECT_EQ(f.node->getX(0, 4), 0.0);
        EXPECT_EQ(f.node->getColGUIDs().mid(3), newGUIDs(f.node->getColGUIDs(), colsBefore));
        EXPECT_EQ(f.rows.columnCount(), 5);

        // Rows and columns together: refused.
        f.view->centreTable()->selectRow(0);
        f.selection()->select(f.centre.index(0, 1), QItemSelectionModel::Select | QItemSelectionModel::Columns);
        EXPECT_FALSE(f.view->CentInsert());
    }
    {
        Frame f(square());
        // Six single cells fill columns 0 and 2 from top to bottom, so they count as whole columns
        // and both are deleted.
        f.selectCells({{0, 0}, {1, 0}, {2, 0}, {0, 2}, {1, 2}, {2, 2}});
        EXPECT_TRUE(f.view->CentDelete());
        EXPECT_TRUE(sameMat(*f.node, arma::mat(arma::colvec{2, 5, 8})));
        EXPECT_EQ(f.node->getColNames().at(0), QStringList{"b"});
    }
    {
        Frame f(square());
        // The block is whole in neither direction. The call returns true, yet the matrix is
        // unchanged.
        f.selectCells({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
        EXPECT_TRUE(f.view->CentDelete());
        EXPECT_TRUE(sameMat(*f.node, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
    }
    {
        Frame f(wide());
        // Taking "y3" beforehand makes the numbering prove itself: the two converted columns
        // become "y2" and "y4", the next names that are free.
        f.node->setY_Title(1, "y3");
        f.view->centreTable()->selectColumn(1);
        f.selection()->select(f.centre.index(0, 3), QItemSelectionModel::Select | QItemSelectionModel::Columns);
        EXPECT_TRUE(f.view->CentConvertY());
        EXPECT_EQ(f.node->getY_Title(), (QVector<QString>{"y1", "y3", "y2", "y4"}));
        // Columns 1 and 3 move out of the data and behind the existing Y columns in their order:
        // in row 3 they held 17 and 19.
        EXPECT_EQ(f.node->getY(3, 2), 17.0);
        EXPECT_EQ(f.node->getY(3, 3), 19.0);
        EXPECT_TRUE(sameMat(*f.node, {{3, 3, 5}, {1, 8, 10}, {3, 13, 15}, {2, 18, 20}}));
        // One name column and four Y columns.
        EXPECT_EQ(f.cols.columnCount(), 5);
        f.selection()->clearSelection();
        EXPECT_FALSE(f.view->CentConvertY());
    }
}

TEST(FreezeTabeViewEdit, SortIsStableAndSkipSelects)
{
    struct Case
    {
        bool ascending;
        arma::vec key;
        QStringList names;
    };
    // The first column is 3, 1, 3, 2. The samples s1 and s3 share the value 3, and s1 stays in
    // front of s3 in both directions, so the descending order is not the ascending one reversed.
    for (const Case& c : {Case{true, {1, 2, 3, 3}, {"s2", "s4", "s1", "s3"}},
                          Case{false, {3, 3, 2, 1}, {"s1", "s3", "s4", "s2"}}}) {
        Frame f(wide());
        const QStringList guids = f.node->getRowGUIDs();
        // The sort key is the column of the current cell, not of the selection, so the current
        // cell is taken away to test the refusal.
        f.selection()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        EXPECT_FALSE(f.view->CentIncsort()) << "no current cell";
        f.view->centreTable()->setCurrentIndex(f.centre.index(0, 0));
        EXPECT_TRUE(c.ascending ? f.view->CentIncsort() : f.view->CentDecsort());
        EXPECT_TRUE(arma::approx_equal(arma::vec(f.node->getMat()->col(0)), c.key, "absdiff", 0.0));
        EXPECT_EQ(f.node->getRowNames().at(0), c.names);
        EXPECT_EQ(f.cols.data(f.cols.index(0, 0)).toString(), c.names.first());
        QStringList moved;
        // The digit in a name gives the sample's first position: "s4" had GUID 3. Sets and plots
        // find their rows by these GUIDs, so they must move along with the data.
        for (const QString& n : c.names)
            moved << guids.at(n.mid(1).toInt() - 1);
        EXPECT_EQ(f.node->getRowGUIDs(), moved) << "row GUIDs travel with their samples";
    }

    Frame f(wide());
    Replies replies;
    // Prompts count from 1, so 3 selects index 2 in all three commands.
    replies.number = 3;
    EXPECT_TRUE(f.view->CentRowSkip());
    EXPECT_TRUE(f.selection()->isRowSelected(2, QModelIndex()));
    EXPECT_TRUE(f.view->CentColSkip());
    EXPECT_TRUE(f.selection()->isColumnSelected(2, QModelIndex()));
    EXPECT_TRUE(f.view->FixColRowSkip());
    EXPECT_TRUE(f.view->fixColTable()->selectionModel()->isRowSelected(2, QModelIndex()));
    EXPECT_EQ(replies.asked, (QStringList{"Row No.", "Column No.", "Row No."}));
}

TEST(FreezeTabeViewEdit, FixedColumnCommands)
{
    {
        Frame f(wide());
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(f.view->FixColAppendFixCol());
        // The added columns share the base name "#" and get a number from the second one on, which
        // keeps the titles apart.
        EXPECT_EQ(f.node->getRowNamesTitles(), (QVector<QString>{"id", "#", "#1", "#2"}));
        EXPECT_TRUE(f.view->FixColAppendY());
        EXPECT_TRUE(f.view->FixColAppendY());
        EXPECT_EQ(f.node->getY_Title(), (QVector<QString>{"y1", "y2", "y3", "y4"}));
        // Four name columns and four Y columns.
        EXPECT_EQ(f.cols.columnCount(), 8);

        // Every fixed column selected: the first name column stays.
        QTableView* cols = f.view->fixColTable();
        cols->selectAll();
        EXPECT_TRUE(f.view->FixColDelete());
        EXPECT_EQ(f.node->getRowNamesTitles(), QVector<QString>{"id"});
        EXPECT_EQ(f.node->getY()->n_cols, 0u);
    }
    {
        Frame f(wide());
        Answers answers;
        QTableView* cols = f.view->fixColTable();
        // Two names and the first Y value. The rectangle is 2 x 2, so the unselected Y value of s2
        // shows as the extra tab at the end.
        selectIn(cols, {{0, 0}, {1, 0}, {0, 1}});
        EXPECT_TRUE(f.view->FixColCut());
        EXPECT_EQ(clipboardText(), "s1\t0.5\r\ns2\t\t");
        EXPECT_EQ(f.node->getRowNames().at(0), (QStringList{"", "", "s3", "s4"}));
        EXPECT_EQ(f.node->getY(0, 0), 0.0);

        // Pasting from the name cell of row 1 runs on into the Y column: T2 and T3 are names, 9
        // goes to Y and abc is refused, so Y of row 2 keeps 2.5.
        selectIn(cols, {{1, 0}});
        setClipboard("T2\t9\r\nT3\tabc");
        EXPECT_TRUE(f.view->FixColPaste());
        EXPECT_EQ(f.node->getRowNames().at(0), (QStringList{"", "T2", "T3", "s4"}));
        EXPECT_EQ(f.node->getY(1, 0), 9.0);
        EXPECT_EQ(f.node->getY(2, 0), 2.5);
        EXPECT_EQ(answers.texts,
                  QStringList{"Paste|1 pasted cells hold no number and kept their values: line 2, cell 2."});

        // A block copied with headers does not fit the fixed columns: left out.
        setClipboard("\t\tv1!*\r\nx!*\t1!*\t2");
        EXPECT_FALSE(f.view->FixColPaste());
        EXPECT_EQ(f.node->getRowNames().at(0).at(1), "T2");
    }
    {
        // Brush over two columns of two rows writes each row once, in the current column only.
        Frame f(wide());
        QTableView* cols = f.view->fixColTable();
        selectIn(cols, {{1, 0}, {1, 1}, {2, 0}, {2, 1}});
        // NoUpdate moves the current cell to the source of the brush without touching the four
        // selected cells. The name "s1" is then copied into rows 1 and 2, while their selected Y
        // cells keep 1.5 and 2.5.
        cols->selectionModel()->setCurrentIndex(f.cols.index(0, 0), QItemSelectionModel::NoUpdate);
        EXPECT_TRUE(f.view->FixColBrush());
        EXPECT_EQ(f.node->getRowNames().at(0), (QStringList{"s1", "s1", "s1", "s4"}));
        EXPECT_EQ(f.node->getY(1, 0), 1.5);
        EXPECT_EQ(f.node->getY(2, 0), 2.5);
    }
    {
        // Y columns to data: the last selected ends up first.
        Frame f(wide());
        QTableView* cols = f.view->fixColTable();
        cols->selectColumn(1);
        cols->selectionModel()->select(f.cols.index(0, 2), QItemSelectionModel::Select | QItemSelectionModel::Columns);
        EXPECT_TRUE(f.view->FixColYConvertData());
        EXPECT_EQ(f.node->getMat()->n_cols, 7u);
        // Row 3 now starts 35, 3.5, 2: y2, then y1, then the old first column. With two more
        // columns, the centre and the fixed rows both have to show 7.
        EXPECT_EQ(f.node->getMat(3, 0), 35.0);
        EXPECT_EQ(f.node->getMat(3, 1), 3.5);
        EXPECT_EQ(f.node->getMat(3, 2), 2.0);
        EXPECT_EQ(f.node->getY()->n_cols, 0u);
        EXPECT_EQ(f.centre.columnCount(), 7);
        EXPECT_EQ(f.rows.columnCount(), 7);
    }
    {
        // Sorting by a Y column reorders the centre too.
        Frame f(wide());
        // Fixed column 2 is "y2" with 5, 15, 25, 35, so the descending order turns the table over
        // and 17 from the last row comes to the top.
        f.view->fixColTable()->setCurrentIndex(f.cols.index(0, 2));
        EXPECT_TRUE(f.view->FixColDecsort());
        EXPECT_EQ(f.node->getRowNames().at(0), (QStringList{"s4", "s3", "s2", "s1"}));
        EXPECT_EQ(f.centre.data(f.centre.index(0, 1)).toDouble(), 17.0);
    }
}

TEST(FreezeTabeViewEdit, FixedRowCommands)
{
    Frame f(wide());
    Answers answers;
    QTableView* rows = f.view->fixRowTable();
    EXPECT_TRUE(f.view->FixRowAppendX());
    EXPECT_EQ(f.node->getX_Title(), (QVector<QString>{"nm", "x"}));
    // A new X row is numbered 1 to the column count.
    EXPECT_TRUE(arma::approx_equal(arma::rowvec(f.node->getX()->row(1)), arma::rowvec{1, 2, 3, 4, 5}, "absdiff", 0.0));
    EXPECT_TRUE(f.view->FixRowAppendFixRow());
    EXPECT_EQ(f.node->getColNames().size(), 3);
    // Three name rows and two X rows. The X rows come after the names, so the first X row is now
    // table row 3.
    EXPECT_EQ(f.rows.rowCount(), 5);

    selectIn(rows, {{0, 0}, {3, 0}});
    EXPECT_TRUE(f.view->FixRowCut());
    // Rows 1 and 2 of the single column lie between the two cells and give one tab each.
    EXPECT_EQ(clipboardText(), "v1\r\n\t\r\n\t\r\n400");
    EXPECT_EQ(f.node->getColNames().at(0).at(0), "");
    // A cut name becomes an empty text and a cut X value becomes 0.
    EXPECT_EQ(f.node->getX(0, 0), 0.0);

    // The markers of a block copied with headers are taken out.
    selectIn(rows, {{0, 1}});
    setClipboard("N2!*\tN3!*\r\nU2!*\tU3!*\r\n");
    EXPECT_TRUE(f.view->FixRowPaste());
    EXPECT_EQ(f.node->getColNames().at(0).mid(1, 2), (QStringList{"N2", "N3"}));
    EXPECT_EQ(f.node->getColNames().at(1).mid(1, 2), (QStringList{"U2", "U3"}));
    EXPECT_TRUE(answers.texts.isEmpty());

    rows->selectAll();
    EXPECT_TRUE(f.view->FixRowDelete());
    // One fixed row is left in total: the first name row stays and both X rows are gone.
    EXPECT_EQ(f.node->getFixedRowNum(), 1);
    EXPECT_EQ(f.node->getColNamesTitles(), QVector<QString>{"name"});
    rows->selectionModel()->clearSelection();
    EXPECT_FALSE(f.view->FixRowDelete());
    EXPECT_FALSE(f.view->FixRowCopy());
}

TEST(FreezeTabeViewEdit, DataCheckListsAndReplacesIllegalValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    {
        Frame f(square());
        auto* plot = new NodeMatrixRowSetPlot("P", VLT::Interfaces::PlotEachRow, VLT::Interfaces::PlotLine, f.node,
                                              QVector<int>{0, 1, 2}, new NodeFoldPlots(f.node));
        // The product overflows a double and becomes negative infinity, which counts as illegal
        // just like NaN. The plain 1e308 set below is large but finite, so it is neither listed
        // nor replaced.
        f.node->setMat(2, 0, -1e308 * 10);
        f.node->setMat(0, 1, nan);
        f.node->setMat(1, 1, 1e308);
        QModelIndexList found;
        EXPECT_TRUE(f.centre.findIllegalCells(found));
        ASSERT_EQ(found.size(), 2);
        // The cells are listed row by row, so (0, 1) comes before (2, 0) although it was set
        // later.
        EXPECT_EQ(std::make_pair(found[0].row(), found[0].column()), std::make_pair(0, 1));
        EXPECT_EQ(std::make_pair(found[1].row(), found[1].column()), std::make_pair(2, 0));

        QSignalSpy updated(plot, &NodeMatrixSubSet::signal_updateView);
        makeActive(f.view->centreTable());
        Replies replies;
        replies.yes = false;
        // Answering No leaves the values as they are and the command returns false.
        EXPECT_FALSE(f.view->CentCheckData());
        EXPECT_TRUE(std::isnan(f.node->getMat(0, 1)));
        replies.yes = true;
        replies.value = 0.5;
        replies.asked.clear();
        f.view->CentCheckData();
        // Three dialogs in order: the question, the prompt for the new value and the notice of
        // success.
        EXPECT_EQ(replies.asked, (QStringList{"Warning!|Illegal Data Found, and Replace them Now?",
                                              "Check Data Invalidity",
                                              "Check Data Invalidity|Replace Illegal Characters Success!"}));
        EXPECT_EQ(f.node->getMat(0, 1), 0.5);
        EXPECT_EQ(f.node->getMat(2, 0), 0.5);
        EXPECT_EQ(f.node->getMat(1, 1), 1e308);
        // One update for each of the two cells replaced.
        EXPECT_EQ(updated.count(), 2);

        replies.asked.clear();
        f.view->CentCheckData();
        EXPECT_EQ(replies.asked, QStringList{"Information|No Illegal Data Exist."});
    }
    {
        Frame f(wide());
        // An infinity in the X row and a NaN in a Y column, so that two different panes each hold
        // one illegal value.
        f.node->setX(0, 4, 1e308 * 10);
        f.node->setY(1, 0, nan);
        QModelIndexList found;
        f.rows.findIllegalCells(found);
        ASSERT_EQ(found.size(), 1);
        // Two name rows come first, so the X row is table row 2.
        EXPECT_EQ(std::make_pair(found[0].row(), found[0].column()), std::make_pair(2, 4));

        // Only the active table is checked; a word is refused, a number taken.
        makeActive(f.view->fixColTable());
        Replies replies;
        // The fixed columns ask for text, so a word can be typed. A Y value has to be a number:
        // the word is refused and the NaN stays.
        replies.text = "abc";
        f.view->CentCheckData();
        EXPECT_EQ(replies.asked.last(), "Check Data Invalidity|Replace Illegal Characters in Failure!");
        EXPECT_TRUE(std::isnan(f.node->getY(1, 0)));
        replies.text = "7";
        f.view->CentCheckData();
        EXPECT_EQ(replies.asked.last(), "Check Data Invalidity|Replace Illegal Characters Success!");
        EXPECT_EQ(f.node->getY(1, 0), 7.0);
        // The X value belongs to the fixed rows, which were not active, so it is still infinite.
        EXPECT_FALSE(std::isfinite(f.node->getX(0, 4)));
    }
}

// Checks that the commands can be reached from the menus with a fitting selection and that the
// shortcuts act on the centre.
TEST(FreezeTabeViewEdit, MenusAndKeysReachTheCommands)
{
    Frame f(wide());
    f.view->centreTable()->selectColumn(1);
    // Submenus are searched too. A text that is missing reads as false, so each check covers both
    // presence and state.
    const auto centre = allEntries(*f.view->buildCentMenu());
    for (const char* name : {"Change to Dependent Variable y", "Cut", "Copy", "Copy with Header", "Paste", "Insert",
                             "Added in the End", "Delete", "Check Data Invalidity", "Ascending Order",
                             "Descending Order", "Skip to a Row", "Skip to a Column"})
        EXPECT_TRUE(centre.value(name)) << name;

    f.view->fixColTable()->selectColumn(1);
    const auto fixCol = allEntries(*f.view->buildFixColMenu());
    for (const char* name : {"Change to a Variable in Dataset X", "Copy", "Cut", "Paste", "Insert Information",
                             "Add Information in the End", "Insert Dependent Variable y", "Add Dependent Variable y",
                             "Delete", "Check Data Invalidity", "Ascending Order", "Descending Order",
                             "Skip to a Row", "Brush to the Same Value"})
        EXPECT_TRUE(fixCol.value(name)) << name;

    f.view->fixRowTable()->selectRow(0);
    const auto fixRow = allEntries(*f.view->buildFixRowMenu());
    for (const char* name : {"Copy", "Cut", "Paste", "Insert Information", "Add Information in the End",
                             "Insert X-axis", "Add X-axis", "Delete", "Check Data Invalidity"})
        EXPECT_TRUE(fixRow.value(name)) << name;

    Answers answers;
    tableView* table = f.view->centreTable();
    f.selectCells({{1, 1}});
    // The keys go to the centre table, and the clipboard and the matrix show which command ran: 7
    // is copied, cut to 0, and then 6 is pasted.
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), "7");
    QTest::keyClick(table, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.node->getMat(1, 1), 0.0);
    setClipboard("6");
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.node->getMat(1, 1), 6.0);
    // The check shortcut works on the active pane, so the centre gets the focus event first.
    makeActive(table);
    QTest::keyClick(table, Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(answers.texts, QStringList{"Information|No Illegal Data Exist."});
}

TEST(FreezeTabeViewEdit, RowSetAndItsPlotFollowEveryEdit)
{
    Frame f(wide());
    // The set and the plot are built on rows 1 and 2. From here on they are tied to those samples
    // by GUID and not by position.
    auto* set = new NodeMatrixRowSet("R", f.node, QVector<int>{1, 2}, new NodeFoldRowSets(f.node));
    auto* plot = new NodeMatrixRowSetPlot("P", VLT::Interfaces::PlotEachRow, VLT::Interfaces::PlotLine, f.node,
                                          QVector<int>{1, 2}, new NodeFoldPlots(f.node));
    Replies replies;
    // Compares both lists of GUIDs, then looks up each GUID in the matrix and compares the whole
    // row. A stale position would give the values of another sample, and a GUID no longer in the
    // matrix would end the check.
    auto agree = [&](const char* after) {
        EXPECT_EQ(set->getRowGUIDs(), plot->getRowGUIDs()) << after;
        for (NodeMatrixSubSet* view : {static_cast<NodeMatrixSubSet*>(set), static_cast<NodeMatrixSubSet*>(plot)})
            for (int i = 0; i < view->getRowGUIDs().size(); ++i) {
                const int row = f.node->getRowGUIDs().indexOf(view->getRowGUIDs().at(i));
                ASSERT_GE(row, 0) << after;
                for (int c = 0; c < int(f.node->getMat()->n_cols); ++c)
                    EXPECT_EQ(view->getMatData(i, c), f.node->getMat(row, c)) << after;
            }
    };
    // Inserting one row at the top moves the watched samples down by one while their GUIDs stay
    // the same.
    f.view->centreTable()->selectRow(0);
    f.view->CentInsert();
    agree("insert");
    f.view->centreTable()->setCurrentIndex(f.centre.index(0, 0));
    f.view->CentDecsort();
    agree("sort");
    f.selectCells({{2, 1}});
    setClipboard("99\t98");
    f.view->CentPaste();
    agree("paste");
    f.selectCells({{2, 1}, {2, 2}});
    f.view->CentCut();
    agree("cut");
    // The row is looked up anew, because the insert and the sort have moved it. Deleting it has to
    // shorten the set and the plot to one row each.
    f.view->centreTable()->selectRow(f.node->getRowGUIDs().indexOf(set->getRowGUIDs().first()));
    f.view->CentDelete();
    agree("delete");
    EXPECT_EQ(set->getRowGUIDs().size(), 1);
}

TEST(FreezeTabeViewEdit, DataReferenceKeepsItsValues)
{
    const arma::mat data = {{3, 1}, {1, 2}, {2, 3}};
    // The same commands that change a plain matrix run on a data reference: cut, paste, delete and
    // sort. Their return values are not looked at; what counts is that the values, their order and
    // the size are as before.
    Frame f(std::make_unique<VLT::Interfaces::NodeMatrixDataRef>("R", data, true, true));
    Answers answers;
    f.selectCells({{0, 0}});
    f.view->CentCut();
    setClipboard("9\t9");
    f.view->CentPaste();
    f.view->centreTable()->selectColumn(0);
    f.view->CentDelete();
    f.view->centreTable()->setCurrentIndex(f.centre.index(0, 0));
    f.view->CentIncsort();
    EXPECT_TRUE(sameMat(*f.node, data));
}
