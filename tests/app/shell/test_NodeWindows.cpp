/*
 * Drives a real MainWindow through its project tree and MDI area, and checks how windows open, get
 * reused, change title and close as nodes are picked, renamed and deleted. Shell changes the tree
 * inside a model reset, then makes a node's index current, which is what opens its window; the
 * checks find that window again by its node. Other tests build the child windows directly, to look
 * at selections, data updates and grids of windows. The status bar texts are read through free
 * functions, so a check sees what the last window or call wrote.
 */
#include "shell/MainWindow.h"
#include "windows/MdiChild4.h"
#include "windows/MdiChildMatrix.h"
#include "windows/MdiChildMatrixPlot.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/Property.h"
#include "windows/MdiChildMatrixSubSet.h"
#include "windows/NodeWindows.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"
#include "widgets/StatusBarInfo.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixSubSet.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "project/NodeLayout4.h"
#include "project/NodeProject.h"
#include "project/NodeProjectFavorites.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>


using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixRowSet;
using VLT::Interfaces::NodeMatrixSubSet;

namespace {

// A main window with matrices added to its project as the tree commands add them.
struct Shell
{
    MainWindow window;
    ProjectTreeView* tree() { return window.projectTreePan()->m_treeView; }
    QMdiArea* area() { return window.mdiArea(); }

    // The cells are random: a test can rely on the shape and on the cells it writes itself, not on
    // the starting values.
    NodeMatrix* addMatrix(const QString& name, arma::uword rows, arma::uword cols)
    {
        auto* matrix = new NodeMatrix(name, arma::mat(rows, cols, arma::fill::randu), true, true);
        add(matrix);
        return matrix;
    }
    // Without a parent the node goes under the project. The reset brackets the change because it
    // invalidates the indexes the views hold, so an index has to be looked up again afterwards.
    void add(NodeBase* node, NodeBase* parent = nullptr)
    {
        window.projectTreeModel()->beginResetModel();
        (parent != nullptr ? parent : window.getProject())->PushBackChildNode(node);
        window.projectTreeModel()->endResetModel();
    }
    // Climbs from the node to the root noting each row, then goes down the model by those rows.
    // The first row set of the first matrix gives {0, r, 0}, with r the folder's row. The root
    // adds no row, so asking for the project gives an invalid index. Model rows must follow the
    // order of GetChildren().
    QModelIndex indexOf(NodeBase* node)
    {
        QList<int> rows;
        for (NodeBase* n = node; n->GetParent() != nullptr; n = n->GetParent())
            rows.prepend(n->GetParent()->GetChildren().indexOf(n));
        QModelIndex index;
        for (int r : rows)
            index = window.projectTreeModel()->index(r, 0, index);
        return index;
    }
    // Goes through the view's current index, as a click would. Picking the node that is already
    // current changes nothing and so opens nothing.
    void pick(NodeBase* node) { tree()->setCurrentIndex(indexOf(node)); }
    template<typename T>
    T* windowOf(NodeBase* node)
    {
        // Null both when the node has no window and when its window is of another class, so one
        // check for null covers both.
        QMdiSubWindow* sub = window.findMdiChild(node);
        return sub != nullptr ? qobject_cast<T*>(sub->widget()) : nullptr;
    }
    int windows() { return area()->subWindowList().size(); }
};

// Objects given to deleteLater() go only when their DeferredDelete event is delivered, and
// processEvents() alone does not promise that outside an event loop. The null receiver means every
// object; the second call handles what the destructors posted.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

TEST(NodeWindows, MatrixOpensFromTheTreeIsEditedAndGivesARowSet)
{
    Shell shell;
    NodeMatrix* matrix = shell.addMatrix("Spectra", 200, 700);
    shell.pick(matrix);
    ASSERT_EQ(shell.windows(), 1);
    auto* window = shell.windowOf<MdiChildMatrix>(matrix);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Spectra");
    // The text is compared to the letter, uneven spaces included: rows first, then columns.
    EXPECT_EQ(statusBarMatrixSize(), "200   X  700");
    EXPECT_EQ(statusBarCellInfo(), "");

    // A cell edited in place lands in the node.
    tableView* centre = window->freezeTable()->centreTable();
    const QModelIndex cell = centre->model()->index(4, 9);
    centre->setCurrentIndex(cell);
    // The delegate's editor is created as a child of the viewport, which is why it is looked for
    // there and not on the table.
    centre->edit(cell);
    auto* editor = centre->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("3.75");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on a queued call
    // View and node share zero-based positions. 3.75 is exact in binary, so plain equality holds
    // after the trip through text.
    EXPECT_EQ(matrix->getMat(4, 9), 3.75);

    // Rows 4 and 8 become a row set under the matrix, shown in the tree.
    centre->selectRow(3);
    // selectRow(3) starts the selection; Select without Clear adds row 7 to it, and the Rows flag
    // widens the single index to the whole row.
    centre->selectionModel()->select(centre->model()->index(7, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(window->freezeTable()->CentCreatSubMatrix());
    // Asks with false, where other tests pass true to get the folder made, so a folder found here
    // came from CentCreatSubMatrix().
    NodeBase* folder = matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, false);
    ASSERT_NE(folder, nullptr);
    ASSERT_EQ(folder->GetChildren().size(), 1);
    auto* rowSet = qobject_cast<NodeMatrixRowSet*>(folder->GetChildren().first());
    ASSERT_NE(rowSet, nullptr);
    // The set names its rows by GUID, not by number: zero-based 3 and 7 are the fourth and eighth
    // rows.
    EXPECT_EQ(rowSet->getRowGUIDs(), (QStringList{matrix->getRowGUIDs().at(3), matrix->getRowGUIDs().at(7)}));
    EXPECT_TRUE(shell.tree()->isExpanded(shell.indexOf(matrix)));

    // Its own window is the read-only table of the view.
    shell.pick(rowSet);
    EXPECT_EQ(shell.windows(), 2);
    auto* setWindow = shell.windowOf<MdiChildMatrixSubSet>(rowSet);
    ASSERT_NE(setWindow, nullptr);
    EXPECT_EQ(setWindow->freezeTable()->centreTable()->model()->rowCount(), 2);
    EXPECT_EQ(statusBarMatrixSize(), "2   X  700");

    // Picking the matrix again brings its window forward, no second one.
    shell.pick(matrix);
    EXPECT_EQ(shell.windows(), 2);
    EXPECT_EQ(shell.area()->activeSubWindow(), shell.window.findMdiChild(matrix));
    EXPECT_EQ(statusBarMatrixSize(), "200   X  700");
}

TEST(NodeWindows, FoldersOpenNothingRenamesRetitleFavouritesStandIn)
{
    Shell shell;
    NodeMatrix* matrix = shell.addMatrix("Data", 3, 4);
    auto* folder = new NodeBase("stuff");
    folder->SetContenEditAble(false, false);
    shell.window.projectTreeModel()->beginResetModel();
    // Fetching the folder with true can add a node to the tree, so it needs the reset around it
    // like any other insertion.
    NodeBase* rowSets = matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, true);
    shell.window.projectTreeModel()->endResetModel();

    shell.pick(matrix);
    // A marker text: if picking the folder touched the status bar, it would be gone. The size
    // check below shows likewise that the matrix's size stays.
    setStatusBarCellInfo("kept");
    shell.pick(rowSets);
    EXPECT_EQ(shell.windows(), 1);
    EXPECT_EQ(statusBarCellInfo(), "kept");
    EXPECT_EQ(statusBarMatrixSize(), "3   X  4");

    matrix->SetName("Renamed");
    // The slot is called by hand, so this covers the retitling itself and not the signal that
    // leads to it.
    shell.window.on_nodeNameChanged(matrix);
    EXPECT_EQ(shell.windowOf<MdiChild>(matrix)->windowTitle(), "Renamed");

    auto* link = new VLT::Interfaces::NodeProjectFavorites("Pinned", matrix, shell.window.getProject());
    shell.add(link);
    shell.pick(link);
    EXPECT_EQ(shell.windows(), 1);
    // A link to a matrix outside a model takes the matrix's name; the window takes the link's.
    EXPECT_EQ(link->GetName(), "Renamed");
    EXPECT_EQ(shell.windowOf<MdiChild>(matrix)->windowTitle(), link->GetName());
    // The link gets no window of its own: the matrix's window, already open, is reused and
    // remembers the link it was reached through.
    EXPECT_EQ(shell.windowOf<MdiChild>(matrix)->favoritesNode(), link);

    // Deleting the link closes the window it was opened through.
    shell.window.projectTreeModel()->beginResetModel();
    // Deleted inside a reset so that the views do not go on using indexes to a freed node. The
    // matrix itself stays and is picked again below.
    delete link;
    shell.window.projectTreeModel()->endResetModel();
    flushDeletes();
    EXPECT_EQ(shell.windows(), 0);

    shell.pick(matrix);
    ASSERT_EQ(shell.windows(), 1);
    shell.window.projectTreeModel()->beginResetModel();
    delete matrix;
    shell.window.projectTreeModel()->endResetModel();
    flushDeletes();
    EXPECT_EQ(shell.windows(), 0);
    delete folder;
}

TEST(NodeWindows, RegistryAndCreateOnly)
{
    Shell shell;
    // The type is streamed in hex so that a failure names the entry of the list that is not
    // registered.
    for (qint32 type : {0x0, 0x2, 0x200, 0x207, 0x201, 0x202, 0x203})
        EXPECT_TRUE(NodeWindows::isRegistered(type)) << std::hex << type;
    EXPECT_FALSE(NodeWindows::isRegistered(NodeBase::NT_NodeProject));
    EXPECT_FALSE(NodeWindows::isRegistered(NodeBase::NT_NodeFoldRowSets));
    // The matrix type is already taken, so a second registration is refused and this factory,
    // which returns null, does not replace the first.
    EXPECT_FALSE(NodeWindows::registerWindow({NodeBase::NT_NodeMatrix}, [](NodeBase*, Qtitan::RibbonPage*) {
        return static_cast<MdiChild*>(nullptr);
    }));
    EXPECT_EQ(shell.window.createMdiChild(shell.window.getProject(), false), nullptr);
    EXPECT_EQ(shell.window.createMdiChild(nullptr, false), nullptr);

    NodeMatrix* matrix = shell.addMatrix("Data", 5, 6);
    // With true the window is made but not put into the MDI area, so the caller owns it. Declared
    // after the shell, it is destroyed before the main window.
    std::unique_ptr<MdiChild> hidden(shell.window.createMdiChild(matrix, true));
    ASSERT_NE(qobject_cast<MdiChildMatrix*>(hidden.get()), nullptr);
    EXPECT_EQ(shell.windows(), 0);
    EXPECT_FALSE(hidden->isVisible());
    // Building the window writes the size label, even though the window is never shown.
    EXPECT_EQ(statusBarMatrixSize(), "5   X  6");
}

// Covers four shapes: nothing selected gives kind 0, whole columns 1, a single cell 3, a whole row
// 4. The result is true for the cell and the row, false for the other two.
TEST(NodeWindows, SelectionShapesForPlots)
{
    NodeMatrix matrix("m", arma::mat(4, 5, arma::fill::ones), true, true);
    MdiChildMatrix window(&matrix);
    tableView* centre = window.freezeTable()->centreTable();
    QItemSelectionModel* selection = centre->selectionModel();
    // Starts at a value no case expects, so the first check proves that kind is written even when
    // the call returns false.
    int kind = -1;
    int rows = 0, cols = 0;

    EXPECT_FALSE(MainWindow::classifySelection(&window, kind));
    EXPECT_EQ(kind, 0);
    // With nothing selected the counts are those of the whole matrix, 4 by 5.
    MainWindow::countSelectedRowsCols(&window, rows, cols);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(cols, 5);

    selection->select(centre->model()->index(1, 2), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(MainWindow::classifySelection(&window, kind));
    EXPECT_EQ(kind, 3);

    centre->selectRow(2);
    EXPECT_TRUE(MainWindow::classifySelection(&window, kind));
    EXPECT_EQ(kind, 4);

    selection->clearSelection();
    centre->selectColumn(1);
    // Column 3 is added to column 1, leaving a gap. Only the selected columns count, so the result
    // is 4 rows by 2 columns, not the 3 columns they span.
    selection->select(centre->model()->index(0, 3), QItemSelectionModel::Select | QItemSelectionModel::Columns);
    EXPECT_FALSE(MainWindow::classifySelection(&window, kind));
    EXPECT_EQ(kind, 1);
    MainWindow::countSelectedRowsCols(&window, rows, cols);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(cols, 2);
}

TEST(NodeWindows, WindowsFollowTheirNodesAndNestInLayouts)
{
    VLT::Interfaces::NodeProject project("P");
    auto* matrix = new NodeMatrix("m", arma::mat(3, 4, arma::fill::ones), true, true);
    project.PushBackChildNode(matrix);
    // Rows 0 and 2 with columns 1 to 3 make a view of 2 by 3, hence the three columns expected of
    // its window below.
    auto* view = new NodeMatrixSubSet("v", matrix, QVector<int>{0, 2}, QVector<int>{1, 2, 3});
    matrix->GetSubNode(NodeBase::NT_NodeFoldSubSets, true)->PushBackChildNode(view);

    MdiChildMatrix matrixWindow(matrix);
    NodeMatrix other("other", arma::mat(7, 2, arma::fill::zeros), true, true);
    // The signal is emitted directly, with a matrix of another shape. The centre table must go
    // from 3 to 7 rows and the fixed row table from 4 to 2 columns, or the two would no longer
    // line up.
    emit matrix->updataModel(&other);
    EXPECT_EQ(matrixWindow.freezeTable()->centreTable()->model()->rowCount(), 7);
    EXPECT_EQ(matrixWindow.freezeTable()->fixRowTable()->model()->columnCount(), 2);

    MdiChildMatrixSubSet viewWindow(view);
    EXPECT_EQ(viewWindow.freezeTable()->centreTable()->model()->columnCount(), 3);
    NodeMatrixSubSet smaller("s", matrix, QVector<int>{1}, QVector<int>{0});
    emit view->signal_updateView(&smaller);
    EXPECT_EQ(viewWindow.freezeTable()->centreTable()->model()->columnCount(), 1);

    // A matrix window for a node of another kind stays empty.
    MdiChildMatrix empty(view);
    EXPECT_EQ(empty.freezeTable(), nullptr);

    // The project is among the nodes on purpose: its type has no registered window, so the grid
    // must cope with it while the matrix and the view each get one.
    VLT::Interfaces::NodeLayout4 layout({matrix, view, &project}, "grid");
    MdiChild4 grid(&layout);
    EXPECT_EQ(grid.findChildren<MdiChildMatrix*>().size(), 1);
    EXPECT_EQ(grid.findChildren<MdiChildMatrixSubSet*>().size(), 1);
}

TEST(NodeWindows, StatusTextsOutliveTheMainWindow)
{
    NodeMatrix matrix("m", arma::mat(2, 2, arma::fill::ones), true, true);
    std::unique_ptr<MdiChildMatrix> window;
    {
        // The main window lives only in this block, while the child window made here is held
        // outside it and survives it.
        MainWindow main;
        window = std::make_unique<MdiChildMatrix>(&matrix);
        setStatusBarMatrixSize("x");
        EXPECT_EQ(statusBarMatrixSize(), "x");
    }
    // The tables clear the labels as they go; the labels went first.
    window.reset();
    // Without a main window the setter has no label to write to, so the text reads back empty
    // instead of failing.
    setStatusBarCellInfo("y");
    EXPECT_EQ(statusBarCellInfo(), "");
}

// A plot window's plot widget and data table add sets and favourites; the
// project tree shows each at once.
TEST(NodeWindows, NodesMadeInAPlotWindowShowInTheTreeAtOnce)
{
    Shell shell;
    NodeMatrix* matrix = shell.addMatrix("Data", 5, 4);
    shell.window.projectTreeModel()->beginResetModel();
    NodeBase* plots = matrix->GetSubNode(NodeBase::NT_NodeFoldPlots, true);
    auto* plot = new VLT::Interfaces::NodeMatrixSubSetPlot("Lines", VLT::Interfaces::PlotEachCol,
                                                           VLT::Interfaces::PlotLine, matrix, matrix->getRowGUIDs(),
                                                           matrix->getColGUIDs(), plots);
    shell.window.projectTreeModel()->endResetModel();
    shell.pick(plot);
    auto* window = shell.windowOf<MdiChildMatrixPlot>(plot);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->plotWidget(), nullptr);
    ASSERT_NE(window->tableView(), nullptr);
    // The spy starts after the set-up resets, so it counts just the commands below: one for the
    // column set, one for each favourite and one for the sub-set, four in all.
    QSignalSpy resets(shell.window.projectTreeModel(), &QAbstractItemModel::modelReset);

    // "Create Subset using Selected Points": the new set becomes the tree's current node.
    window->plotWidget()->getProperty()->markByGUIDs({matrix->getColGUIDs().at(2)}, false);
    // The plot draws a line for each column, so the marked GUID is a column's and the new set
    // lands in the column set folder.
    ASSERT_EQ(window->plotWidget()->getProperty()->markedGUIDs(), QStringList{matrix->getColGUIDs().at(2)});
    window->plotWidget()->createRangeAction();
    NodeBase* colSets = matrix->GetSubNode(NodeBase::NT_NodeFoldColSets, false);
    ASSERT_NE(colSets, nullptr);
    ASSERT_EQ(colSets->GetChildren().size(), 1);
    EXPECT_EQ(shell.tree()->currentNode(), colSets->GetChildren().first());
    EXPECT_EQ(resets.count(), 1);

    // "Add to Favorites" of the plot and of its table.
    shell.window.on_currentNodeChanged(plot);
    window->plotWidget()->slot_addToFavorites();
    EXPECT_EQ(resets.count(), 2);
    ASSERT_TRUE(window->tableView()->CentAddToFavorites());
    EXPECT_EQ(resets.count(), 3);

    // A sub-set made from the table's selection.
    window->tableView()->centreTable()->selectRow(1);
    window->tableView()->createSelectedDataMatrix();
    NodeBase* subSets = matrix->GetSubNode(NodeBase::NT_NodeFoldSubSets, false);
    ASSERT_NE(subSets, nullptr);
    ASSERT_EQ(subSets->GetChildren().size(), 1);
    EXPECT_EQ(shell.tree()->currentNode(), subSets->GetChildren().first());
    EXPECT_EQ(resets.count(), 4);
}

// Opening another project first puts away the property panel of the active
// plot window, before it asks whether to save.
TEST(NodeWindows, OpeningAProjectFirstHidesThePropertyPanelOfTheActivePlot)
{
    Shell shell;
    NodeMatrix* matrix = shell.addMatrix("Data", 5, 4);
    shell.window.projectTreeModel()->beginResetModel();
    auto* plot = new VLT::Interfaces::NodeMatrixSubSetPlot(
        "Lines", VLT::Interfaces::PlotEachRow, VLT::Interfaces::PlotLine, matrix, matrix->getRowGUIDs(),
        matrix->getColGUIDs(), matrix->GetSubNode(NodeBase::NT_NodeFoldPlots, true));
    shell.window.projectTreeModel()->endResetModel();
    shell.pick(plot);
    // The panel to be put away is that of the active window, so the plot's window is made active
    // explicitly.
    shell.area()->setActiveSubWindow(shell.window.findMdiChild(plot));
    auto* window = shell.windowOf<MdiChildMatrixPlot>(plot);
    ASSERT_NE(window, nullptr);
    // The pointer is still used after openProject(), which works because Cancel leaves the project
    // and its windows in place.
    Property* panel = window->plotWidget()->getProperty();
    window->plotWidget()->propertyDialog();
    ASSERT_TRUE(panel->isVisible());

    // Starts as true, so the test also fails if the question is never asked.
    bool shownAtTheQuestion = true;
    Prompt::setResponder([&](QDialog&) {
        shownAtTheQuestion = panel->isVisible();
        return int(QMessageBox::Cancel);
    });
    EXPECT_EQ(shell.window.openProject(), QMessageBox::Cancel);
    // The responder holds references to locals of this test, so it must be removed before they go
    // out of scope.
    Prompt::setResponder({});
    EXPECT_FALSE(shownAtTheQuestion);
    EXPECT_FALSE(panel->isVisible());
}
