/*
 * Checks the read-only table made of a centre pane, fixed columns and fixed rows, both over a
 * subset of a matrix and over the results of an algorithm. Two fixtures build the models first and
 * then the view on top of them; the tests select cells through the centre table's selection model
 * and call the view's commands directly. Results are read back as menu entries, new nodes in the
 * project tree, clipboard text, dialog contents or lists of GUIDs. Menus and dialogs would block a
 * test, so a queued timer or a responder is put in place before the call that opens one.
 */
#include "TableFixtures.h"

#include "database/loadDataFromTab.h"
#include "tables/AlgorithmTableModels.h"
#include "tables/FindDialogs.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/MatrixSubTableModels.h"
#include "tables/TableViews.h"

#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixSubSet.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using tablefixtures::Answers;
using tablefixtures::smallMatrix;
using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixColSet;
using VLT::Interfaces::NodeMatrixRowSet;
using VLT::Interfaces::NodeMatrixSubSet;

namespace {

// 4 samples x 6 variables with one X row (500 ... 505) and one Y column.
std::unique_ptr<NodeMatrix> wideMatrix()
{
    // Values are 10 * row + column, so a number names its own cell: 12 is row 1, column 2. The
    // caller gets null when resetData refuses the input.
    auto node = std::make_unique<NodeMatrix>(QStringLiteral("Wide"));
    arma::mat data(4, 6);
    for (arma::uword r = 0; r < 4; ++r)
        for (arma::uword c = 0; c < 6; ++c)
            data(r, c) = 10.0 * r + c;
    const bool ok = node->resetData(
        QStringLiteral("Wide"), data, {QStringList{"s0", "s1", "s2", "s3"}},
        {QStringList{"v0", "v1", "v2", "v3", "v4", "v5"}}, {QStringLiteral("id")}, {QStringLiteral("name")}, {},
        arma::colvec{1, 2, 3, 4}, {QStringLiteral("y")}, arma::rowvec{500, 501, 502, 503, 504, 505},
        {QStringLiteral("nm")}, nullptr, false);
    return ok ? std::move(node) : nullptr;
}

// A read-only table over a row set, column set or sub-set of the wide matrix
// holding all of it, the set a child of the matrix in a project.
struct SubFrame
{
    // Members are destroyed from the bottom up, so the view goes before the models it points to,
    // and the models before the project that holds the matrix. Keep this order when adding fields.
    VLT::Interfaces::NodeProject project{QStringLiteral("P")};
    NodeMatrix* node = nullptr;
    NodeMatrixSubSet* set = nullptr;
    MatrixFixedCSubTableViewModel centre;
    MatrixFixedVSubTableViewModel cols;
    MatrixFixedHSubTableViewModel rows;
    std::unique_ptr<FreezeSubTabeView> view;

    explicit SubFrame(NodeBase::NodeType kind = NodeBase::NT_NodeMatrixSubSet)
    {
        // Released because the node now belongs in the project tree; the raw pointer kept here is
        // for access.
        node = wideMatrix().release();
        project.PushBackChildNode(node);
        const QVector<int> r{0, 1, 2, 3};
        const QVector<int> c{0, 1, 2, 3, 4, 5};
        // Whichever kind is built, it covers the whole matrix. Indexes in the table therefore
        // equal indexes in the matrix, which lets the tests compare both without a mapping.
        if (kind == NodeBase::NT_NodeMatrixColSet)
            set = new NodeMatrixColSet(QStringLiteral("cs"), node, c);
        else if (kind == NodeBase::NT_NodeMatrixRowSet)
            set = new NodeMatrixRowSet(QStringLiteral("rs"), node, r);
        else
            set = new NodeMatrixSubSet(QStringLiteral("ss"), node, r, c);
        // The set is hung below the matrix before the models see it, since the commands find the
        // matrix and the place for new sets through the tree.
        node->PushBackChildNode(set);
        centre.setNodeMatrixSubSet(set);
        cols.setNodeMatrixSubSet(set);
        rows.setNodeMatrixSubSet(set);
        view = std::make_unique<FreezeSubTabeView>(&centre, &cols, &rows);
        view->resize(700, 400);
        view->show();
    }
    QItemSelectionModel* selection() const { return view->centreTable()->selectionModel(); }
    // Starts from an empty selection and adds cells one by one without moving the current cell, so
    // that shapes with gaps can be made, such as (0, 1) with (3, 4).
    void selectCells(std::initializer_list<std::pair<int, int>> cells)
    {
        selection()->clearSelection();
        for (auto c : cells)
            selection()->select(centre.index(c.first, c.second), QItemSelectionModel::Select);
    }
    // Gives the set at position i of a folder below the matrix. The result is null when the folder
    // is absent, when i is past its end or when the child is of another type, so a test can also
    // use it to show that nothing was created.
    NodeMatrixSubSet* made(NodeBase::NodeType folder, int i = 0) const
    {
        NodeBase* f = node->GetSubNode(folder, false);
        return f != nullptr && i < f->GetChildren().size() ? qobject_cast<NodeMatrixSubSet*>(f->GetChildren().at(i))
                                                            : nullptr;
    }
};

// A result table of two data sets: 3 samples of A over 2 of B.
struct ResultFrame
{
    // The matrices come before the models and the view, so they outlive both. The models start
    // empty; a test fills them with setAlgorithmTableData after construction.
    std::unique_ptr<NodeMatrix> a = smallMatrix(true);
    std::unique_ptr<NodeMatrix> b = smallMatrix(false);
    AlgorithmPlotModel centre;
    AlgorithmFixVModel cols;
    AlgorithmFixHModel rows;
    std::unique_ptr<FreezeSubTabeView> view;

    ResultFrame()
    {
        view = std::make_unique<FreezeSubTabeView>(&centre, &cols, &rows);
        view->resize(500, 300);
        view->show();
    }
    QItemSelectionModel* selection() const { return view->centreTable()->selectionModel(); }
    // Selects whole rows in the centre, as the commands that report samples by GUID work from
    // rows.
    void selectRows(std::initializer_list<int> rs)
    {
        selection()->clearSelection();
        for (int r : rs)
            view->centreTable()->selectionModel()->select(
                centre.index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

QStringList texts(const QMenu& menu)
{
    QStringList out;
    for (QAction* a : menu.actions())
        if (!a->isSeparator())
            out << a->text();
    return out;
}

// Looks at the top level alone and does not open submenus. The first entry with the text wins, and
// null means there is none.
QAction* entry(const QMenu& menu, const QString& text)
{
    for (QAction* a : menu.actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// An absent entry counts as disabled. Where its presence matters, a test has to check the texts as
// well.
bool enabled(const QMenu& menu, const QString& text)
{
    QAction* a = entry(menu, text);
    return a != nullptr && a->isEnabled();
}

// Closes the context menu that the next call opens, once it is up.
void closeNextMenu()
{
    // The timer fires inside the event loop that the menu starts, so it must be set before the
    // call that opens the menu; set afterwards, it would not run while that call is waiting.
    QTimer::singleShot(0, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
    });
}

// Keeps the order of the given positions, so an expected list can state the order as well as the
// members.
QStringList guidsOf(const QStringList& all, std::initializer_list<int> at)
{
    QStringList out;
    for (int i : at)
        out << all.at(i);
    return out;
}

} // namespace

TEST(FreezeSubTabeView, MenusOfPlainAndPlotTables)
{
    SubFrame f;
    auto corner = f.view->buildBtnMenu();
    auto centre = f.view->buildCentMenu();
    EXPECT_FALSE(texts(*corner).contains("Switch to Graphical"));
    EXPECT_EQ(texts(*centre).first(), "Create Subset");
    for (const QString& edit : QStringList{"Cut", "Paste", "Insert", "Delete", "Replace"}) {
        EXPECT_FALSE(enabled(*corner, edit)) << edit.toStdString();
        EXPECT_FALSE(enabled(*centre, edit)) << edit.toStdString();
    }
    EXPECT_TRUE(enabled(*corner, "Load To DataBase"));
    EXPECT_FALSE(enabled(*centre, "Export to Database"));
    EXPECT_FALSE(enabled(*centre, "Ascending Order"));

    // One whole column: sortable; two, or a column and a row: not. Never in the corner.
    f.view->centreTable()->selectColumn(2);
    EXPECT_TRUE(enabled(*f.view->buildCentMenu(), "Ascending Order"));
    EXPECT_TRUE(enabled(*f.view->buildCentMenu(), "Descending Order"));
    EXPECT_FALSE(enabled(*f.view->buildBtnMenu(), "Ascending Order"));
    // Adding with Select and Columns leaves column 2 selected, which makes two whole columns and
    // no single sort key.
    f.selection()->select(f.centre.index(0, 4), QItemSelectionModel::Select | QItemSelectionModel::Columns);
    EXPECT_FALSE(enabled(*f.view->buildCentMenu(), "Ascending Order"));
    // selectColumn replaces the old selection, so the next line starts again from column 2 and
    // adds row 1 to it.
    f.view->centreTable()->selectColumn(2);
    f.selection()->select(f.centre.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_FALSE(enabled(*f.view->buildCentMenu(), "Ascending Order"));
    // The same mix that cannot be sorted can be exported, because it holds a whole row.
    EXPECT_TRUE(enabled(*f.view->buildCentMenu(), "Export to Database"));

    // A result table on a plot window: the switch first, no "Create Subset",
    // no find, sort or export in the centre.
    ResultFrame r;
    r.centre.setAlgorithmTableData(Qt::red, Qt::blue, r.a.get(), 0, r.b.get(), 0);
    // Both settings are made before any menu is built, since they decide which entries it gets:
    // the first adds the switch at the top, the second drops "Create Subset".
    r.view->setProperty("IsNeedGraphicalAction", true);
    r.view->m_hideCreateSubset = true;
    r.view->centreTable()->selectColumn(0);
    QSignalSpy graphics(r.view.get(), &FreezeSubTabeView::showGraphicsSignal);
    // The menus are kept in an array so that they live while their entries are triggered. One
    // trigger in each gives the two signals counted below.
    std::unique_ptr<QMenu> plotMenus[] = {r.view->buildBtnMenu(), r.view->buildCentMenu()};
    for (const auto& menu : plotMenus) {
        EXPECT_EQ(texts(*menu).first(), "Switch to Graphical");
        EXPECT_FALSE(texts(*menu).contains("Create Subset"));
        entry(*menu, "Switch to Graphical")->trigger();
    }
    EXPECT_EQ(graphics.size(), 2);
    auto resultCentre = r.view->buildCentMenu();
    EXPECT_FALSE(enabled(*resultCentre, "Find"));
    EXPECT_FALSE(enabled(*resultCentre, "Ascending Order"));
    EXPECT_FALSE(enabled(*resultCentre, "Export to Database"));
    EXPECT_TRUE(enabled(*resultCentre, "Copy"));

    EXPECT_EQ(texts(*f.view->buildFixRowMenu()), (QStringList{"Copy", "Cut", "Paste", "Insert", "Delete"}));
    EXPECT_TRUE(enabled(*f.view->buildFixColMenu(), "Find what"));
    EXPECT_FALSE(enabled(*f.view->buildFixColMenu(), "Format Painter"));
}

TEST(FreezeSubTabeView, HeaderRightClickKeepsOrReplacesTheSelection)
{
    SubFrame f;
    QHeaderView* header = f.view->centreTable()->horizontalHeader();
    // Five pixels inside section 3, in header viewport coordinates, so the point cannot fall on
    // the border to column 2.
    const QPoint overColumn3(header->sectionViewportPosition(3) + 5, 5);

    // Rows 0 to 3 are the full height, so this block counts as whole columns 3 and 4. Column 3 is
    // among them and the click leaves both selected.
    f.selection()->select(QItemSelection(f.centre.index(0, 3), f.centre.index(3, 4)), QItemSelectionModel::Select);
    closeNextMenu();
    f.view->on_CentHHeaderTabMenu(overColumn3);
    EXPECT_EQ(f.selection()->selectedColumns().size(), 2);

    // Two loose cells are no whole column, even though one of them lies in column 3. The click
    // drops them and selects column 3 alone.
    f.selectCells({{0, 3}, {1, 4}});
    closeNextMenu();
    f.view->on_CentHHeaderTabMenu(overColumn3);
    ASSERT_EQ(f.selection()->selectedColumns().size(), 1);
    EXPECT_TRUE(f.selection()->isColumnSelected(3, QModelIndex()));
}

TEST(FreezeSubTabeView, FindCopyAndSkip)
{
    SubFrame f;
    Answers answers;
    f.view->CentFind();
    dialogfind* dialog = f.view->findDialog();
    ASSERT_NE(dialog, nullptr);
    f.view->centreTable()->setCurrentIndex(f.centre.index(1, 1));

    // The search box is still empty: the call fails with a warning and the current cell stays at
    // (1, 1).
    EXPECT_FALSE(f.view->DialogFind());
    EXPECT_EQ(f.view->centreTable()->currentIndex(), f.centre.index(1, 1));
    dialog->lineEdit()->setText("99");
    EXPECT_FALSE(f.view->DialogFind());
    // The cell (1, 2) holds 12 and is passed over, so a centre match has to begin with the text
    // rather than merely contain it.
    dialog->lineEdit()->setText("2"); // 2, then 20 ... 25: after (1, 1) the first is (2, 0)
    dialog->findNextButton()->click();
    EXPECT_EQ(f.view->centreTable()->currentIndex(), f.centre.index(2, 0));
    // One message for the empty text and one for "99"; the successful search adds none.
    EXPECT_EQ(answers.texts, (QStringList{"Warning!|Please Input Text to be Found!", "Find|No Found!"}));

    // The fixed columns: whole text, letter case ignored; a new dialog each time.
    f.view->FixColFind();
    ASSERT_NE(f.view->findDialog(), dialog);
    // "S2" finds "s2" in row 2.
    f.view->findDialog()->lineEdit()->setText("S2");
    EXPECT_TRUE(f.view->FixColDialogFind());
    EXPECT_EQ(f.view->fixColTable()->currentIndex().row(), 2);
    f.view->findDialog()->cancelButton()->click();
    EXPECT_EQ(f.view->findDialog(), nullptr);

    // Copy takes the selected cells; nothing selected copies nothing.
    EXPECT_FALSE(f.view->CentCopy());
    f.selectCells({{1, 2}, {1, 3}});
    EXPECT_TRUE(f.view->CentCopy());
    // Cells of one row are joined by tabs: columns 2 and 3 of row 1 give 12 and 13, with no line
    // end behind them.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12\t13");

    // Skip to row 1 selects the first row; a cancelled input changes nothing.
    Prompt::setResponder([](QDialog& d) {
        auto* input = qobject_cast<QInputDialog*>(&d);
        if (input == nullptr)
            return int(QDialog::Rejected);
        // The prompt counts from 1 up to the number of rows, here 4, while the table counts from
        // 0: the answer 1 selects row 0.
        EXPECT_EQ(input->intMaximum(), 4);
        input->setIntValue(1);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(f.view->CentRowSkip());
    EXPECT_TRUE(f.selection()->isRowSelected(0, QModelIndex()));
    // Rejecting the prompt makes the command return false and leaves the row selection of the
    // previous skip in place.
    Prompt::setResponder([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(f.view->CentColSkip());
    EXPECT_TRUE(f.selection()->isRowSelected(0, QModelIndex()));
    // The responder is shared by the whole program, so it is emptied before the next test opens a
    // dialog.
    Prompt::setResponder({});
}

TEST(FreezeSubTabeView, PanesFollowSectionSizes)
{
    ResultFrame r;
    r.centre.setAlgorithmTableData(Qt::red, Qt::blue, r.a.get(), 0, 3, r.b.get(), 0, 3);
    r.rows.setAlgorithmTableData(r.a.get(), 0, 3, r.b.get(), 0, 3);
    r.cols.setAlgorithmTableData(r.a.get(), 0, 3, r.b.get(), 0, 3);
    // The centre drives the fixed rows: a new width there is copied to the same column of the pane
    // above it.
    r.view->centreTable()->setColumnWidth(1, 133);
    EXPECT_EQ(r.view->fixRowTable()->columnWidth(1), 133);
    const int before = r.view->fixColTable()->width();
    // Widening a fixed column by 40 has to widen its pane and the corner by 40 too, or the centre
    // would no longer line up with its headers. The lock button keeps its size.
    r.view->fixColTable()->setColumnWidth(0, r.view->fixColTable()->columnWidth(0) + 40);
    EXPECT_EQ(r.view->fixColTable()->width(), before + 40);
    EXPECT_EQ(r.view->cornerButton()->width(), before + 40);
    EXPECT_EQ(r.view->lockButton()->size(), QSize(60, 25));
}

TEST(FreezeSubTabeView, CreateSubsetFollowsTheSetKind)
{
    {
        SubFrame f(NodeBase::NT_NodeMatrixColSet);
        QSignalSpy announced(f.view.get(), qOverload<QString>(&FreezeSubTabeView::updata_project));
        // Column 4 is picked before column 2, yet the set lists them as 2, 4: the order is that of
        // the matrix and not that of the clicks.
        f.view->centreTable()->selectColumn(4);
        f.selection()->select(f.centre.index(0, 2), QItemSelectionModel::Select | QItemSelectionModel::Columns);
        f.view->createSelectedDataMatrix();
        NodeMatrixSubSet* made = f.made(NodeBase::NT_NodeFoldColSets);
        // The folder is looked up without creating it, so a result here shows that the command
        // made both the folder and the set.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetNodeType(), NodeBase::NT_NodeMatrixColSet);
        EXPECT_EQ(made->GetName(), "CSets");
        EXPECT_EQ(made->getColGUIDs(), guidsOf(f.node->getColGUIDs(), {2, 4}));
        ASSERT_EQ(announced.size(), 1);
        // The signal carries the GUID of the new set, which is how a listener finds the node.
        EXPECT_EQ(announced.at(0).at(0).toString(), made->GetGUID());
        // The selection is unchanged, so the second call makes an equal set; the name gets a
        // suffix to stay unique within the folder.
        f.view->createSelectedDataMatrix();
        ASSERT_NE(f.made(NodeBase::NT_NodeFoldColSets, 1), nullptr);
        EXPECT_EQ(f.made(NodeBase::NT_NodeFoldColSets, 1)->GetName(), "CSets_1");

        // Single cells make a sub-set of their rows and columns.
        f.selectCells({{3, 1}, {0, 5}});
        f.view->createSelectedDataMatrix();
        NodeMatrixSubSet* sub = f.made(NodeBase::NT_NodeFoldSubSets);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->GetName(), "SSets");
        EXPECT_EQ(sub->getRowGUIDs(), guidsOf(f.node->getRowGUIDs(), {0, 3}));
        EXPECT_EQ(sub->getColGUIDs(), guidsOf(f.node->getColGUIDs(), {1, 5}));
    }
    {
        // A sub-set table always makes a sub-set.
        SubFrame f(NodeBase::NT_NodeMatrixSubSet);
        // One whole row would give a row set elsewhere. Here it becomes a sub-set of one row with
        // all six columns, and no row set folder appears.
        f.view->centreTable()->selectRow(1);
        f.view->createSelectedDataMatrix();
        EXPECT_EQ(f.made(NodeBase::NT_NodeFoldRowSets), nullptr);
        ASSERT_NE(f.made(NodeBase::NT_NodeFoldSubSets), nullptr);
        EXPECT_EQ(f.made(NodeBase::NT_NodeFoldSubSets)->getColGUIDs().size(), 6);
    }
}

TEST(FreezeSubTabeView, LoadToDataBaseHandsOnTheSelectedBlock)
{
    SubFrame f;
    Answers answers;
    arma::mat handed;
    QStringList names;
    bool hasX = false;
    QString title;
    // The values are copied out while the dialog is up, because it may be gone once the command
    // returns.
    answers.inspect = [&](QDialog& d) {
        if (auto* dialog = qobject_cast<loadDataFromTab*>(&d)) {
            handed = dialog->data();
            names = dialog->rowGUIDs();
            hasX = dialog->hasX();
            title = dialog->definition();
        }
    };
    QSignalSpy closed(f.view.get(), &FreezeSubTabeView::updateBaseDataSignal);
    EXPECT_FALSE(f.view->CentLoadDataToBase());
    f.selectCells({{0, 1}, {3, 4}});
    EXPECT_TRUE(f.view->CentLoadDataToBase());
    // Rows 0 and 3 crossed with columns 1 and 4. The X values 501 and 504 come first as a row of
    // their own, then 10 * 0 + 1 = 1 and 4, then 31 and 34. The block has three rows but just two
    // row GUIDs.
    const arma::mat expected = {{501, 504}, {1, 4}, {31, 34}};
    ASSERT_EQ(handed.n_rows, 3u);
    EXPECT_TRUE(arma::approx_equal(handed, expected, "absdiff", 1e-12));
    EXPECT_TRUE(hasX);
    EXPECT_EQ(names, guidsOf(f.node->getRowGUIDs(), {0, 3}));
    EXPECT_EQ(title, "Wide"); // the set's parent in the tree
    // The call with nothing selected did not announce anything; the one signal comes from the
    // second call.
    EXPECT_EQ(closed.size(), 1);

    // A result table hands nothing on.
    ResultFrame r;
    r.centre.setAlgorithmTableData(Qt::red, Qt::blue, r.a.get(), 0, r.b.get(), 0);
    r.view->centreTable()->selectAll();
    EXPECT_FALSE(r.view->CentLoadDataToBase());
}

TEST(FreezeSubTabeView, SelectionsAsGUIDLists)
{
    SubFrame f;
    // The filler shows two things: a refused call leaves the lists alone, and a successful one
    // replaces their content instead of adding to it.
    QStringList rows{"keep"}, cols{"keep"};
    bool wholeRows = false, wholeCols = false;
    EXPECT_FALSE(f.view->getSelectedRowsCols(rows, cols, wholeRows, wholeCols));
    EXPECT_EQ(rows, QStringList{"keep"});

    f.view->centreTable()->selectAll();
    EXPECT_TRUE(f.view->getSelectedRowsCols(rows, cols, wholeRows, wholeCols));
    EXPECT_EQ(rows, f.node->getRowGUIDs());
    EXPECT_EQ(cols, f.node->getColGUIDs());
    // With everything selected, both shapes fit; this table reports it as whole rows and leaves
    // the column flag off.
    EXPECT_TRUE(wholeRows);
    EXPECT_FALSE(wholeCols);

    f.view->centreTable()->selectColumn(3);
    f.selection()->select(f.centre.index(0, 1), QItemSelectionModel::Select | QItemSelectionModel::Columns);
    EXPECT_TRUE(f.view->getSelectedRowsCols(rows, cols, wholeRows, wholeCols));
    EXPECT_EQ(cols, guidsOf(f.node->getColGUIDs(), {1, 3}));
    EXPECT_EQ(rows.size(), 4);
    EXPECT_TRUE(wholeCols);

    // The cells are given bottom first and come back sorted: rows 0 and 2, columns 1 and 5.
    f.selectCells({{2, 5}, {0, 1}});
    EXPECT_TRUE(f.view->getSelectedRowsCols(rows, cols, wholeRows, wholeCols));
    EXPECT_EQ(rows, guidsOf(f.node->getRowGUIDs(), {0, 2}));
    EXPECT_EQ(cols, guidsOf(f.node->getColGUIDs(), {1, 5}));
    EXPECT_FALSE(wholeRows || wholeCols);
}

TEST(FreezeSubTabeView, MarkedItemsSelectedByGUID)
{
    SubFrame f;
    // The GUIDs are out of order and one belongs to no row. The unknown one is skipped without
    // making the call fail.
    const QStringList marked = guidsOf(f.node->getRowGUIDs(), {3, 1}) << "not-a-guid";
    EXPECT_TRUE(f.view->selectMarkedGUIDs(marked, true, 2, 5));
    QModelIndexList cells = f.selection()->selectedIndexes();
    // The order of selectedIndexes is not defined, so the cells are sorted by row and then column
    // before the comparison.
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (QModelIndexList{f.centre.index(1, 2), f.centre.index(1, 5), f.centre.index(3, 2),
                                      f.centre.index(3, 5)}));
    // The call also narrows what can be selected: columns 2 and 5 stay open in every row,
    // including the unmarked row 0, while column 4 is closed.
    EXPECT_TRUE(f.centre.flags(f.centre.index(0, 5)) & Qt::ItemIsSelectable);
    EXPECT_FALSE(f.centre.flags(f.centre.index(0, 4)) & Qt::ItemIsSelectable);

    // Pressing a cell of a table marked by rows selects that row's cells in columns x and y.
    f.view->slot_ItemChanged(f.centre.index(0, 2));
    cells = f.selection()->selectedIndexes();
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (QModelIndexList{f.centre.index(0, 2), f.centre.index(0, 5)}));

    // Marked by columns, x and y rows: the pressed column's cells in rows x and y.
    f.centre.setSelectableRestriction(0, 0, false);
    f.selection()->clearSelection();
    EXPECT_TRUE(f.view->selectMarkedGUIDs(guidsOf(f.node->getColGUIDs(), {4}), false, 1, 2));
    // Column 0 is pressed in row 3, but the restriction is to rows 1 and 2, so the cells taken are
    // (1, 0) and (2, 0).
    f.view->slot_ItemChanged(f.centre.index(3, 0));
    cells = f.selection()->selectedIndexes();
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (QModelIndexList{f.centre.index(1, 0), f.centre.index(2, 0)}));

    // x = y = 0: whole rows; an empty list selects nothing.
    f.centre.setSelectableRestriction(0, 0, false);
    f.selection()->clearSelection();
    EXPECT_TRUE(f.view->selectMarkedGUIDs(guidsOf(f.node->getRowGUIDs(), {0, 2}), true, 0, 0));
    EXPECT_EQ(f.selection()->selectedRows().size(), 2);
    EXPECT_TRUE(f.selection()->isRowSelected(2, QModelIndex()));
    f.selection()->clearSelection();
    // An empty list is a valid request: the call returns true and the table stays without a
    // selection.
    EXPECT_TRUE(f.view->selectMarkedGUIDs({}, true, 0, 0));
    EXPECT_FALSE(f.selection()->hasSelection());
}

TEST(FreezeSubTabeView, BiplotAndStackedRowsByGUID)
{
    // Scores of 10 samples and loadings over 4 variables.
    arma::mat scores(10, 2);
    for (arma::uword r = 0; r < 10; ++r)
        scores.row(r) = arma::rowvec{double(r), double(-r)};
    auto s = std::make_unique<NodeMatrix>(QStringLiteral("Scores"), scores, true, true);
    auto l = std::make_unique<NodeMatrix>(QStringLiteral("Loadings"), arma::mat(2, 4, arma::fill::ones), true, true);
    ResultFrame r;
    // The flag before each source tells whether a row of it is read instead of a column. Two
    // columns of the scores give 10 points and two rows of the loadings give 4, which makes the 14
    // rows expected below.
    r.centre.setAlgorithmTableData(Qt::red, Qt::blue, false, s.get(), 0, false, s.get(), 1, true, l.get(), 0, true,
                                   l.get(), 1);
    ASSERT_EQ(r.centre.rowCount(), 14);

    QStringList first, second;
    EXPECT_FALSE(r.view->getSelectedBiplotGUIDs(first, second));
    // Row 3 is sample 3. Row 12 lies past the 10 samples and is loading variable 12 - 10 = 2,
    // named by a column GUID.
    r.selectRows({3, 12});
    EXPECT_TRUE(r.view->getSelectedBiplotGUIDs(first, second));
    EXPECT_EQ(first, QStringList{s->getRowGUIDs().at(3)});
    EXPECT_EQ(second, QStringList{l->getColGUIDs().at(2)});

    r.selection()->clearSelection();
    // The way back: the GUIDs lead to rows 3 and 12 again, and the one found in neither source is
    // ignored.
    EXPECT_TRUE(r.view->selectMarkedBiplotGUIDs(first, second + QStringList{"elsewhere"}));
    EXPECT_EQ(r.selection()->selectedRows().size(), 2);
    EXPECT_TRUE(r.selection()->isRowSelected(12, QModelIndex()));

    // Stacked: A's samples then B's.
    r.centre.setAlgorithmTableData(Qt::red, Qt::blue, r.a.get(), 0, r.b.get(), 0);
    // A fills rows 0 to 2, so row 4 is sample 4 - 3 = 1 of B.
    r.selectRows({0, 4});
    QStringList stacked;
    EXPECT_TRUE(r.view->getSelectedStackedGUIDs(stacked));
    EXPECT_EQ(stacked, (QStringList{r.a->getRowGUIDs().at(0), r.b->getRowGUIDs().at(1)}));
    r.selection()->clearSelection();
    EXPECT_TRUE(r.view->selectMarkedStackedGUIDs({r.b->getRowGUIDs().at(0)}));
    EXPECT_TRUE(r.selection()->isRowSelected(3, QModelIndex()));

    // The main source of a result table stands for its rows and columns;
    // rows past its GUID list are skipped.
    r.centre.setAlgorithmTableData(Qt::red, Qt::blue, false, s.get(), 0, false, s.get(), 1, true, l.get(), 0, true,
                                   l.get(), 1);
    // The scores have 10 row GUIDs, so row 1 is reported and row 11 is left out.
    r.selectRows({1, 11});
    QStringList rows, cols;
    bool wholeRows = false, wholeCols = false;
    EXPECT_TRUE(r.view->getSelectedRowsCols(rows, cols, wholeRows, wholeCols));
    EXPECT_EQ(rows, QStringList{s->getRowGUIDs().at(1)});
    EXPECT_TRUE(wholeRows);

    // Other models take no part.
    SubFrame f;
    EXPECT_FALSE(f.view->selectMarkedBiplotGUIDs(first, second));
    EXPECT_FALSE(f.view->selectMarkedStackedGUIDs(first));
}
