// Add-plot commands: from a table selection or a project-tree node, through
// the chooser, to a named plot node under the matrix, opened and selected.
#include "../plots/PlotNodeFixture.h"

#include "dialogs/PlotTypeDlgs.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "windows/MdiChildMatrix.h"
#include "windows/MdiChildMatrixPlot.h"
#include "widgets/Prompt.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "matrix/NodeMatrixColSetPlot.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "project/NodeProject.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

namespace {

struct Commands
{
    bool cleared = [] {
        UserSettings::open().clear();
        return true;
    }();
    MainWindow window;
    NodeMatrix* matrix = nullptr;
    bool cancel = false;
    QStringList asked;
    bool priorityEnabled = true;
    int priority = -1;

    Commands()
    {
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                asked << box->windowTitle() + "|" + box->text();
                return int(QMessageBox::Ok);
            }
            asked << d.windowTitle();
            if (auto* dlg = qobject_cast<PlotTypeDlg*>(&d)) {
                priorityEnabled = dlg->priorityBox()->isEnabled();
                priority = dlg->priorityBox()->currentIndex();
            }
            if (auto* dlg = qobject_cast<PlotTypeDlgBase*>(&d))
                (cancel ? dlg->cancelButton() : dlg->okButton())->click();
            return 0;
        });
        window.show();
        matrix = smallMatrix(5, 8).release();
        window.getProject()->PushBackChildNode(matrix);
        window.update_currentProject();
    }
    ~Commands() { Prompt::setResponder({}); }

    MdiChild* open(NodeBase* node)
    {
        MdiChild* child = window.createMdiChild(node, false);
        window.mdiArea()->setActiveSubWindow(window.findMdiChild(node));
        QCoreApplication::processEvents();
        return child;
    }
    QItemSelectionModel* selection(MdiChild* child)
    {
        return qobject_cast<MdiChildMatrix*>(child)->freezeTable()->centreTable()->selectionModel();
    }
    void select(MdiChild* child, int row, int col, QItemSelectionModel::SelectionFlags how)
    {
        QItemSelectionModel* s = selection(child);
        s->select(s->model()->index(row, col), QItemSelectionModel::Select | how);
    }
    QList<NodeBase*> plots() const
    {
        NodeBase* folder = matrix->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
        return folder ? folder->GetChildren() : QList<NodeBase*>();
    }
    NodeBase* treeNode() const { return window.projectTreePan()->m_treeView->currentNode(); }
};

} // namespace

TEST(AddPlotCommands, ThreeColumnsMakeAColumnSetLinePlotThatOpensWithItsGroups)
{
    Commands c;
    MdiChild* table = c.open(c.matrix);
    for (int col : {1, 3, 6})
        c.select(table, 0, col, QItemSelectionModel::Columns);
    c.window.addLine();

    ASSERT_EQ(c.plots().size(), 1);
    auto* plot = qobject_cast<NodeMatrixColSetPlot*>(c.plots().at(0));
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->GetName(), "Line");
    EXPECT_EQ(plot->getColGUIDs(),
              QStringList({c.matrix->getColGUIDs().at(1), c.matrix->getColGUIDs().at(3), c.matrix->getColGUIDs().at(6)}));
    EXPECT_EQ(plot->plotRowColType(), int(PlotEachCol));
    EXPECT_EQ(plot->plotCurveType(), int(PlotLine));
    EXPECT_EQ(plot->plotExteriorInteriorType(), 0);
    EXPECT_EQ(c.treeNode(), plot);

    // The new window is active: its groups show, the add-plot groups do not.
    QMdiSubWindow* sub = c.window.findMdiChild(plot);
    ASSERT_TRUE(sub);
    auto* window = qobject_cast<MdiChildMatrixPlot*>(sub->widget());
    ASSERT_TRUE(window);
    c.window.mdiArea()->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.window.ribbonBar()->currentPageIndex(), 1);
    QStringList shown;
    for (Qtitan::RibbonGroup* group : window->ribbonPage()->groups())
        if (!group->isHidden())
            shown << group->title();
    EXPECT_EQ(shown, QStringList({"Comments", "Zoom", "Marking."}));

    // The matrix window brings the add-plot groups back; a second line gets the next name.
    c.window.mdiArea()->setActiveSubWindow(c.window.findMdiChild(c.matrix));
    QCoreApplication::processEvents();
    shown.clear();
    for (Qtitan::RibbonGroup* group : window->ribbonPage()->groups())
        if (!group->isHidden())
            shown << group->title();
    EXPECT_TRUE(shown.contains("2D Plot"));
    EXPECT_FALSE(shown.contains("Comments"));
    c.window.addLine();
    ASSERT_EQ(c.plots().size(), 2);
    EXPECT_EQ(c.plots().at(1)->GetName(), "Line_1");
}

TEST(AddPlotCommands, SelectionShapesChooseTheNodeAndThePriority)
{
    struct Case
    {
        const char* what;
        std::function<void(Commands&, MdiChild*)> select;
        qint32 type;
        int rows, cols;
        bool priorityEnabled;
        int priority;
    };
    const Case cases[] = {
        {"all cells", [](Commands& c, MdiChild* t) { c.selection(t)->select(
             QItemSelection(c.selection(t)->model()->index(0, 0), c.selection(t)->model()->index(4, 7)),
             QItemSelectionModel::Select); },
         NodeBase::NT_NodeMatrixColSetPlot, 5, 8, true, 0},
        {"one row", [](Commands& c, MdiChild* t) { c.select(t, 2, 0, QItemSelectionModel::Rows); },
         NodeBase::NT_NodeMatrixRowSetPlot, 1, 8, false, 0},
        {"a block", [](Commands& c, MdiChild* t) {
             c.selection(t)->select(QItemSelection(c.selection(t)->model()->index(1, 1),
                                                   c.selection(t)->model()->index(2, 3)),
                                    QItemSelectionModel::Select); },
         NodeBase::NT_NodeMatrixSubSetPlot, 2, 3, true, 1},
    };
    for (const Case& k : cases) {
        Commands c;
        MdiChild* table = c.open(c.matrix);
        k.select(c, table);
        c.window.addArea();
        ASSERT_EQ(c.plots().size(), 1) << k.what;
        auto* plot = qobject_cast<NodeMatrixSubSetPlot*>(c.plots().at(0));
        EXPECT_EQ(plot->GetNodeType(), k.type) << k.what;
        EXPECT_EQ(plot->GetName(), "Area") << k.what;
        EXPECT_EQ(plot->getRowGUIDs().size(), k.rows) << k.what;
        EXPECT_EQ(plot->getColGUIDs().size(), k.cols) << k.what;
        EXPECT_EQ(c.priorityEnabled, k.priorityEnabled) << k.what;
        EXPECT_EQ(c.priority, k.priority) << k.what;
    }
}

TEST(AddPlotCommands, CancelAndASingleCellCreateNothing)
{
    Commands c;
    MdiChild* table = c.open(c.matrix);
    c.select(table, 0, 2, QItemSelectionModel::Columns);
    c.cancel = true;
    for (auto command : {&MainWindow::addLine, &MainWindow::addScatter, &MainWindow::add3DSurface})
        (c.window.*command)();
    EXPECT_EQ(c.asked, QStringList({"Line", "Scatter", "3D Surface"}));
    EXPECT_TRUE(c.plots().isEmpty());

    c.cancel = false;
    c.asked.clear();
    c.selection(table)->clearSelection();
    c.select(table, 1, 1, QItemSelectionModel::NoUpdate);
    c.window.addBar();
    EXPECT_EQ(c.asked, QStringList({" |Please Select Data to be Plotted."}));
    EXPECT_TRUE(c.plots().isEmpty());
}

TEST(AddPlotCommands, ASubsetPlotsUnderItsMatrixFromTheWindowAndTheTree)
{
    Commands c;
    NodeBase* folder = c.matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, true);
    auto* rows = new NodeMatrixRowSet(QStringLiteral("RSets"), c.matrix,
                                      QStringList({c.matrix->getRowGUIDs().at(0), c.matrix->getRowGUIDs().at(3)}),
                                      nullptr);
    folder->PushBackChildNode(rows);
    c.window.update_currentProject();
    const int children = c.matrix->GetChildren().size();

    c.open(rows);
    c.window.addStick();
    ASSERT_EQ(c.plots().size(), 1);
    EXPECT_EQ(c.plots().at(0)->GetNodeType(), NodeBase::NT_NodeMatrixSubSetPlot);
    EXPECT_EQ(c.plots().at(0)->GetName(), "Stick");

    // From the tree: the whole view, and a 3-D surface makes nothing.
    c.window.updata_newProject(rows->GetGUID());
    ASSERT_EQ(c.treeNode(), rows);
    c.window.addLineWithNoMid(PlotSurface3D);
    EXPECT_EQ(c.plots().size(), 1);
    c.window.updata_newProject(rows->GetGUID());
    c.window.projectTreePan()->m_treeView->slot_PlotLine();
    ASSERT_EQ(c.plots().size(), 2);
    auto* plot = qobject_cast<NodeMatrixSubSetPlot*>(c.plots().at(1));
    EXPECT_EQ(plot->GetNodeType(), NodeBase::NT_NodeMatrixSubSetPlot);
    EXPECT_EQ(plot->GetName(), "Line");
    EXPECT_EQ(plot->getRowGUIDs(), rows->getRowGUIDs());
    EXPECT_EQ(plot->getColGUIDs(), c.matrix->getColGUIDs());
    EXPECT_EQ(plot->getParentMatrix(), c.matrix);
    // No temporary matrix is left anywhere.
    EXPECT_EQ(c.matrix->GetChildren().size(), children + 1);
    EXPECT_EQ(c.window.getProject()->GetChildren().size(), 1);
    EXPECT_TRUE(c.window.findMdiChild(plot));

    // The tree's plot menu on the matrix plots all of it.
    c.window.updata_newProject(c.matrix->GetGUID());
    c.window.projectTreePan()->m_treeView->slot_PlotBar();
    ASSERT_EQ(c.plots().size(), 3);
    EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(c.plots().at(2))->getRowGUIDs(), c.matrix->getRowGUIDs());
    EXPECT_EQ(c.plots().at(2)->GetName(), "Bar");
}
