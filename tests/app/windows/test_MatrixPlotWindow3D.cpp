// The window of 3-D scatter plot nodes (OpenGL: run on a virtual display):
// its ribbon groups, the X, Y and Z boxes of external plots, the switch to the
// table and back, a project round trip, and opening it from the main window.

#include "../plots/Graph3DFixture.h"
#include "../plots/PlotNodeFixture.h"
#include "TreeMenuEntries.h"

#include "dialogs/PlotTypeDlgs.h"
#include "plots/plot3d/MarkOP_3D.h"
#include "plots/plot3d/Property3D.h"
#include "plots/plot3d/plot3D.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"
#include "windows/MdiChildMatrix.h"
#include "windows/MdiChildMatrixPlot_3D.h"
#include "windows/NodeWindows.h"

#include "io/ProjectFile.h"
#include "matrix/NodeMatrixRowSet.h"
#include "plots/NodeMatrixColSetPlot_3D.h"
#include "plots/NodeMatrixSubSetPlot_3D.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

namespace {

// Fills cell (i, j) with 3 * i + j + 1, so row 2, column 1 holds 3 * 2 + 1 + 1 = 8. Both title
// lists go in empty, which is what makes the index boxes show "R 1" or "C 1" instead of titles.
// With more than three columns values repeat across rows: (0, 3) and (1, 0) are both 4.
std::unique_ptr<NodeMatrix> unnamedMatrix(int rows, int cols)
{
    arma::mat data(static_cast<arma::uword>(rows), static_cast<arma::uword>(cols));
    for (arma::uword i = 0; i < data.n_rows; ++i)
        for (arma::uword j = 0; j < data.n_cols; ++j)
            data(i, j) = 3.0 * double(i) + double(j) + 1.0;
    return std::make_unique<NodeMatrix>("M", data, QVector<QStringList>{}, QVector<QStringList>{});
}

// Holds one plot node with all it needs to be shown without a main window. The node keeps a raw
// pointer to the matrix and the window is built on the node and the page, so the members are
// declared in the order page, matrix, node, window and are destroyed in reverse.
struct Window3D
{
    Qtitan::RibbonPage page{QStringLiteral("Plot")};
    std::unique_ptr<NodeMatrix> matrix;
    std::unique_ptr<NodeMatrixSubSetPlot_3D> node;
    std::unique_ptr<MdiChildMatrixPlot_3D> window;

    // The default {"all"} stands for every column of the matrix. An empty list is a different
    // request: it is passed on as it is and gives a plot without columns.
    Window3D(std::unique_ptr<NodeMatrix> m, int exterior, int rowCol, QStringList cols = {"all"})
        : matrix(std::move(m))
    {
        // Reads the member and not the parameter m, which is already moved from and null here.
        if (cols == QStringList{"all"})
            cols = matrix->getColGUIDs();
        node = std::make_unique<NodeMatrixSubSetPlot_3D>("P", PlotRowColType(rowCol), PlotScatter3D, matrix.get(),
                                                         matrix->getRowGUIDs(), cols);
        node->setPlotExteriorInteriorType(exterior);
        node->setAxisXGUID(plotAxisNumberFromOne());
        node->setAxisYGUID(plotAxisNumberFromOne());
    }
    ~Window3D() { window.reset(); }
    // Builds the window through the same factory as the application. Node settings that the window
    // reads on opening must be set before this call. The ASSERT leaves this method but not the
    // calling test, which would go on with a null window. On a second call the new window is
    // created before reset() deletes the old one.
    void open()
    {
        window.reset(dynamic_cast<MdiChildMatrixPlot_3D*>(NodeWindows::create(node.get(), &page)));
        ASSERT_TRUE(window);
        // The unique_ptr owns the window. With delete-on-close set, close() would destroy it and
        // leave the pointer dangling, to be deleted a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(800, 600);
        window->show();
        QCoreApplication::processEvents();
    }
    QStringList groups() const
    {
        QStringList titles;
        for (Qtitan::RibbonGroup* group : page.groups())
            titles << group->title();
        return titles;
    }
    // Texts of the actions in the group with this title, in the group's order. Actions without
    // text are skipped, and a title that is not on the page gives an empty list.
    QStringList actions(const QString& group) const
    {
        QStringList texts;
        for (Qtitan::RibbonGroup* g : page.groups())
            if (g->title() == group)
                for (QAction* a : g->actions())
                    if (!a->text().isEmpty())
                        texts << a->text();
        return texts;
    }
    // Current indexes in the order X, Y, Z; an empty combo box reports -1. Needs an open window.
    QVector<int> boxes() const
    {
        return {window->indexXBox()->currentIndex(), window->indexYBox()->currentIndex(),
                window->indexZBox()->currentIndex()};
    }
    // The same three choices as the node stores them. Comparing this with boxes() shows whether
    // the window and the node agree.
    QVector<int> chosen() const { return {node->m_selectX, node->m_selectY, node->m_selectZ}; }
    About3DGraph_Scatter& graph() const { return *window->scatterView()->graph(); }
};

QStringList entries(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

// Opens one window per kind of plot and checks the groups, their actions and the mark mode. An
// external plot dictates its mode, so the box is disabled there; an internal plot takes the mode
// saved in the node.
TEST(MatrixPlotWindow3D, GroupsAndTheMarkModeByKindOfPlot)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    const struct
    {
        const char* what;
        int exterior, rowCol;
        bool algorithm;
        // Put into the node before opening. For the external plot per row it is 0 while the
        // expected mode is 1, so the test sees the window overrule it.
        int savedMode;
        QStringList groups;
        int mode; // -1: no mode box
        bool modeEnabled;
    } cases[] = {
        {"internal", 0, PlotEachRow, false, 0, {"Comments", "Zoom", "Marking."}, 0, true},
        {"internal, marked variables last", 0, PlotEachCol, false, 1, {"Comments", "Zoom", "Marking."}, 1, true},
        {"external per row", 1, PlotEachRow, false, 0, {"Comments", "Zoom", "Marking.", "X|Y|Z"}, 1, false},
        {"external per column", 1, PlotEachCol, false, 0, {"Comments", "Zoom", "Marking.", "X|Y|Z"}, 0, false},
        {"algorithm plot", 1, PlotEachRow, true, 0, {"Comments", "Zoom", "Marking."}, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window3D w(smallMatrix(3, 4), c.exterior, c.rowCol);
        w.node->bIsAlgorithmPlot = c.algorithm;
        // Has to be set before open(), since the expected index of the mode box depends on it as
        // the window is built.
        w.node->m_markSamplesOrVariables = c.savedMode;
        // A marked column of the per-row plot stays drawn through the switch to variables.
        w.node->m_markedColGuids = QStringList{w.node->getColGUIDs()[1]};
        w.open();
        EXPECT_EQ(w.groups(), c.groups);
        EXPECT_EQ(w.actions("Comments"), (QStringList{"Line", "Arrow", "Rectangle", "Elipse", "Text", "Select"}));
        EXPECT_EQ(w.actions("Zoom"), (QStringList{"Zoom Range", "Zoom Re-set", "Zoom back", "Zoom forward", "Pan"}));
        EXPECT_TRUE(w.window->groupAction("Zoom Range")->isChecked());
        EXPECT_EQ(w.actions("Marking."), (QStringList{"Mark one by one", "Mark with Rectangle",
                                                      "Unmark with Rectangle", "Mark Reverse", "Unmark all"}));
        MarkOP_3D* marks = w.window->scatterView()->markOperator();
        // An algorithm plot has the marking group but no mode box, so the remaining checks, which
        // dereference the box, are left out.
        if (c.mode < 0) {
            EXPECT_EQ(w.window->markModeBox(), nullptr);
            continue;
        }
        ASSERT_TRUE(w.window->markModeBox());
        EXPECT_EQ(entries(w.window->markModeBox()), (QStringList{"Mark Samples", "Mark Variables"}));
        EXPECT_EQ(w.window->markModeBox()->currentIndex(), c.mode);
        EXPECT_EQ(w.window->markModeBox()->isEnabled(), c.modeEnabled);
        // Index 0 is "Mark Samples" and index 1 "Mark Variables"; the flag in the mark operator
        // must say the same as the box.
        EXPECT_EQ(marks->m_bMarkSamples, c.mode == 0);
        // The mode in force is also written back to the node: the external plot per row starts
        // with 0 and ends with 1.
        EXPECT_EQ(w.node->m_markSamplesOrVariables, c.mode);
        // Per row, the three rows are the axes and each column is one point. The marked column has
        // index 1 and holds 2, 5 and 8, hence the single point (2, 5, 8).
        if (c.exterior == 1 && c.rowCol == PlotEachRow) {
            EXPECT_EQ(pointsOf(w.graph(), 0), (QVector<QVector3D>{{2, 5, 8}}));
        }
    }
}

// Checks the texts in the boxes and the first choice. X, Y and Z start at entries 0, 1 and 2; an
// axis whose entry does not exist falls back to 0, and with no entries all three are -1. Two
// columns therefore give {0, 1, 0}.
TEST(MatrixPlotWindow3D, BoxesListTheRowsOrColumns)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    const struct
    {
        const char* what;
        bool names;
        int rowCol;
        int cols; // columns of the plot; -1 all four
        QStringList entries;
        QVector<int> chosen;
    } cases[] = {
        {"per row with titles", true, PlotEachRow, -1, {"a", "b", "c"}, {0, 1, 2}},
        {"per row without titles", false, PlotEachRow, -1, {"R 1", "R 2", "R 3"}, {0, 1, 2}},
        {"per column with titles", true, PlotEachCol, -1, {"u", "v", "w", "x"}, {0, 1, 2}},
        {"per column without titles", false, PlotEachCol, -1, {"C 1", "C 2", "C 3", "C 4"}, {0, 1, 2}},
        {"two columns", false, PlotEachCol, 2, {"C 1", "C 2"}, {0, 1, 0}},
        {"one column", true, PlotEachCol, 1, {"u"}, {0, 0, 0}},
        {"no column", true, PlotEachCol, 0, {}, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = c.names ? smallMatrix(3, 4) : unnamedMatrix(3, 4);
        // Taken before the matrix is moved into the fixture, after which m is null. A count of 0
        // yields an empty list, which the fixture does not confuse with its default.
        const QStringList cols = c.cols < 0 ? m->getColGUIDs() : QStringList(m->getColGUIDs().mid(0, c.cols));
        Window3D w(std::move(m), 1, c.rowCol, cols);
        w.open();
        // All three boxes offer the same list, so the same entry may be chosen for several axes.
        for (QComboBox* box : {w.window->indexXBox(), w.window->indexYBox(), w.window->indexZBox()})
            EXPECT_EQ(entries(box), c.entries);
        EXPECT_EQ(w.boxes(), c.chosen);
        // The node must hold the same indexes as the boxes, including the -1 of a plot without
        // columns.
        EXPECT_EQ(w.chosen(), c.chosen);
    }
}

// Follows one external plot per row through a changed choice, the marking actions and deletions.
// The steps build on each other: later expectations count on the columns and rows removed earlier.
TEST(MatrixPlotWindow3D, ABoxRedrawsAndDeletedRowsRefillTheBoxes)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    Window3D w(smallMatrix(3, 4), 1, PlotEachRow);
    w.open();
    // Y from row 2: the node's three members at once, the points follow.
    w.window->indexYBox()->setCurrentIndex(2);
    // The node held {0, 1, 2} after opening; just Y changes.
    EXPECT_EQ(w.chosen(), (QVector<int>{0, 2, 2}));
    // One point per column, built from rows 0, 2 and 2. Column 0 holds 1 in row 0 and 7 in row 2,
    // which gives (1, 7, 7); column 1 gives (2, 8, 8).
    EXPECT_EQ(flat(pointsOf(w.graph(), 2)), (QVector<double>{1, 7, 7, 2, 8, 8, 3, 9, 9, 4, 10, 10}));

    // The marking actions reach the mark operator.
    MarkOP_3D* marks = w.window->scatterView()->markOperator();
    w.window->groupAction("Mark one by one")->trigger();
    EXPECT_TRUE(marks->m_bMarkOneByOne);
    // With column 0 marked, reversing must leave exactly the other three marked, in the order of
    // the node's columns.
    w.node->m_markedColGuids = QStringList{w.node->getColGUIDs()[0]};
    w.window->groupAction("Mark Reverse")->trigger();
    EXPECT_EQ(w.node->m_markedColGuids, w.node->getColGUIDs().mid(1));
    w.window->groupAction("Unmark all")->trigger();
    EXPECT_TRUE(w.node->m_markedColGuids.isEmpty());

    // Deleted columns leave the boxes as they are; deleted rows refill them.
    QSignalSpy cleared(w.window->indexXBox()->model(), &QAbstractItemModel::rowsRemoved);
    // The flag tells what the GUIDs are: false for columns, true for rows as in the later call. A
    // column is a point here, so four points become three while the axes stay.
    w.node->slot_deletGUIDs({w.node->getColGUIDs()[3]}, false);
    EXPECT_EQ(cleared.size(), 0);
    EXPECT_EQ(pointsOf(w.graph(), 2).size(), 3);
    w.node->slot_deletGUIDs({w.node->getRowGUIDs()[1]}, true);
    // A refill must have removed entries, but how many signals that takes is left open.
    EXPECT_GT(cleared.size(), 0);
    EXPECT_EQ(entries(w.window->indexXBox()), (QStringList{"a", "c"}));
    // With rows "a" and "c" left there is no third entry, so Z falls back to 0, as it does for a
    // plot of two columns.
    EXPECT_EQ(w.boxes(), (QVector<int>{0, 1, 0}));
    EXPECT_EQ(w.chosen(), (QVector<int>{0, 1, 0}));
    // Three columns are left, drawn from the former rows 0, 2 and 0 again: column 0 gives (1, 7,
    // 1).
    EXPECT_EQ(flat(pointsOf(w.graph(), 2)), (QVector<double>{1, 7, 1, 2, 8, 2, 3, 9, 3}));

    // A deleted fixed row of an external plot lists the names again.
    w.node->slot_deletFixRowGUIDs({w.matrix->getXrowGUIDs()[0]});
    EXPECT_EQ(entries(w.window->indexZBox()), (QStringList{"a", "c"}));
}

// Switches from the graph to the table and back, then closes and reopens. The ribbon page is
// disabled while the table is shown, because its actions work on the graph.
TEST(MatrixPlotWindow3D, SelectedDataShowsTheTableAndComesBack)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    Window3D w(smallMatrix(3, 4), 1, PlotEachCol);
    w.open();
    plot3D* view = w.window->scatterView();
    view->selectedDataAction()->trigger();
    EXPECT_TRUE(w.window->tableView()->isVisible());
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(w.page.isEnabled());
    EXPECT_TRUE(w.window->tableView()->property("IsNeedGraphicalAction").toBool());
    // Emitted by hand in place of the user's request in the table. The checks follow without
    // processing events, so the switch has to happen within the emit.
    emit w.window->tableView()->showGraphicsSignal();
    EXPECT_FALSE(w.window->tableView()->isVisible());
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(w.page.isEnabled());

    // Closing takes the groups off the page and the view with it.
    QPointer<plot3D> gone = view;
    // The window object outlives close(), because delete-on-close is off in the fixture, so a null
    // view afterwards shows that closing itself deleted the view.
    EXPECT_TRUE(w.window->close());
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(w.page.groups().isEmpty());
    // Opens the same node on the same page again. The closed window is deleted during this call,
    // and that must not take away the groups the new one has just added.
    w.open();
    EXPECT_EQ(w.groups(), (QStringList{"Comments", "Zoom", "Marking.", "X|Y|Z"}));
}

// Chooses axes, saves, loads into a second tree and opens a window on the loaded node. The choice
// 2, 1, 0 is the reverse of the starting choice 0, 1, 2, so falling back to the defaults would be
// noticed.
TEST(MatrixPlotWindow3D, TheChoiceComesBackFromTheProjectFile)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    QTemporaryDir dir;
    const QString path = dir.filePath("choice.vlt");
    Qtitan::RibbonPage page(QStringLiteral("Plot"));
    NodeProject project(QStringLiteral("Project"));
    // release() hands the raw pointer to the project tree, which keeps the matrix from here on.
    NodeMatrix* matrix = smallMatrix(4, 3).release();
    project.PushBackChildNode(matrix);
    auto* plots = new NodeFoldPlots(matrix);
    auto* node = new NodeMatrixSubSetPlot_3D("P", PlotEachCol, PlotScatter3D, matrix, matrix->getRowGUIDs(),
                                             matrix->getColGUIDs(), plots);
    node->setPlotExteriorInteriorType(1);
    {
        // Lives in an inner scope so that the first window is gone from the page before the
        // project is loaded and a second window is built on that page.
        std::unique_ptr<MdiChild> window(NodeWindows::create(node, &page));
        auto* plot = dynamic_cast<MdiChildMatrixPlot_3D*>(window.get());
        ASSERT_TRUE(plot);
        plot->indexXBox()->setCurrentIndex(2);
        plot->indexZBox()->setCurrentIndex(0);
        // Y was never touched and keeps its starting index 1.
        EXPECT_EQ((QVector<int>{node->m_selectX, node->m_selectY, node->m_selectZ}), (QVector<int>{2, 1, 0}));
        ASSERT_TRUE(ProjectFile::save(path, project).ok());
    }
    // Declared before the second window, so the loaded tree, which holds the node shown there, is
    // destroyed after it.
    std::unique_ptr<NodeBase> back;
    ASSERT_TRUE(ProjectFile::open(path, back, &project).ok());
    // Found by the GUID of the original node, which therefore has to survive the round trip.
    auto* loaded = qobject_cast<NodeMatrixSubSetPlot_3D*>(back->FindNodeInThatNotdeAndChildTree(node->GetGUID()));
    ASSERT_TRUE(loaded);
    std::unique_ptr<MdiChild> window(NodeWindows::create(loaded, &page));
    auto* plot = dynamic_cast<MdiChildMatrixPlot_3D*>(window.get());
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->indexXBox()->currentIndex(), 2);
    EXPECT_EQ(plot->indexYBox()->currentIndex(), 1);
    EXPECT_EQ(plot->indexZBox()->currentIndex(), 0);
    // Point i: (value(i, 2), value(i, 1), value(i, 0)).
    EXPECT_EQ(flat(pointsOf(*plot->scatterView()->graph(), 2)),
              (QVector<double>{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
}

// Drives the whole path in the main window: select cells, make the plot through the chooser,
// change the active window, close the plot and open it again from its node.
TEST(MatrixPlotWindow3D, OpensFromThePlotPageAndFromTheTree)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    // Starts from empty settings, so nothing stored by an earlier run or test can influence the
    // window.
    UserSettings::open().clear();
    MainWindow window;
    window.show();
    auto* matrix = smallMatrix(5, 4).release();
    window.getProject()->PushBackChildNode(matrix);
    window.update_currentProject();
    window.createMdiChild(matrix, false);
    window.mdiArea()->setActiveSubWindow(window.findMdiChild(matrix));
    QCoreApplication::processEvents();
    auto* table = qobject_cast<MdiChildMatrix*>(window.findMdiChild(matrix)->widget());
    QItemSelectionModel* selection = table->freezeTable()->centreTable()->selectionModel();
    // Both corners are included: rows 0 to 4 and columns 0 to 3 are the entire 5 by 4 matrix.
    selection->select(QItemSelection(selection->model()->index(0, 0), selection->model()->index(4, 3)),
                      QItemSelectionModel::Select);

    // The chooser: the style whose X, Y and Z come from chosen columns.
    Prompt::setResponder([](QDialog& d) {
        if (auto* dlg = qobject_cast<PlotTypeDlg3D*>(&d)) {
            dlg->styleBox()->setCurrentIndex(1);
            dlg->priorityBox()->setCurrentIndex(1);
            dlg->okButton()->click();
        }
        return 0;
    });
    window.add3DScatter();
    // The responder is shared by all dialogs, so it is removed as soon as it has served and cannot
    // answer a later one.
    Prompt::setResponder({});
    NodeBase* folder = matrix->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    ASSERT_TRUE(folder);
    ASSERT_EQ(folder->GetChildren().size(), 1);
    // The cast to the subset plot succeeds although the node type is the column-set plot: that
    // class is derived from it.
    auto* node = qobject_cast<NodeMatrixSubSetPlot_3D*>(folder->GetChildren().at(0));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetNodeType(), NodeBase::NT_NodeMatrixColSetPlot_3D);
    EXPECT_EQ(node->getConcretePlotType3D(), Interior3DEachCol);

    QMdiSubWindow* sub = window.findMdiChild(node);
    ASSERT_TRUE(sub);
    auto* plot = qobject_cast<MdiChildMatrixPlot_3D*>(sub->widget());
    ASSERT_TRUE(plot);
    window.mdiArea()->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
    QStringList shown;
    // Groups of other windows can be on the same page, so those that are hidden are left out.
    for (Qtitan::RibbonGroup* group : plot->ribbonPage()->groups())
        if (!group->isHidden())
            shown << group->title();
    EXPECT_EQ(shown, (QStringList{"Comments", "Zoom", "Marking.", "X|Y|Z"}));
    EXPECT_EQ(entries(plot->indexXBox()), (QStringList{"u", "v", "w", "x"}));
    EXPECT_FALSE(plot->markModeBox()->isEnabled());

    // The matrix window active: the 3-D groups hide, the add-plot groups show.
    window.mdiArea()->setActiveSubWindow(window.findMdiChild(matrix));
    QCoreApplication::processEvents();
    for (Qtitan::RibbonGroup* group : plot->ribbonGroups())
        EXPECT_TRUE(group->isHidden()) << group->title().toStdString();

    // Closed, the groups leave the page; chosen in the tree, the window opens again.
    Qtitan::RibbonPage* page = plot->ribbonPage();
    sub->close();
    // processEvents() called outside an event loop does not carry out deferred deletions, so they
    // are sent explicitly. Otherwise the closed window would still exist in the checks that
    // follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.findMdiChild(node));
    for (Qtitan::RibbonGroup* group : page->groups())
        EXPECT_NE(group->title(), "X|Y|Z");
    window.on_currentNodeChanged(node);
    QCoreApplication::processEvents();
    // sub and plot both pointed to the deleted window and have to be fetched anew.
    sub = window.findMdiChild(node);
    ASSERT_TRUE(sub);
    plot = qobject_cast<MdiChildMatrixPlot_3D*>(sub->widget());
    ASSERT_TRUE(plot);
    EXPECT_TRUE(plot->indexXBox());
    EXPECT_TRUE(plot->scatterView());
}

// Opening another project first puts away the property panel of the active
// 3-D plot window, before it asks whether to save.
TEST(MatrixPlotWindow3D, OpeningAProjectFirstHidesItsPropertyPanel)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    UserSettings::open().clear();
    MainWindow window;
    window.show();
    auto* matrix = smallMatrix(5, 4).release();
    window.getProject()->PushBackChildNode(matrix);
    auto* node = new NodeMatrixSubSetPlot_3D("P", PlotEachRow, PlotScatter3D, matrix, matrix->getRowGUIDs(),
                                             matrix->getColGUIDs(), matrix->GetSubNode(NodeBase::NT_NodeFoldPlots, true));
    window.update_currentProject();
    window.on_currentNodeChanged(node);
    QMdiSubWindow* sub = window.findMdiChild(node);
    ASSERT_TRUE(sub);
    window.mdiArea()->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
    auto* plot = qobject_cast<MdiChildMatrixPlot_3D*>(sub->widget());
    ASSERT_TRUE(plot && plot->scatterView());
    plot->scatterView()->propertyAction()->trigger();
    Property3D* panel = plot->scatterView()->propertyPanel();
    ASSERT_TRUE(panel && panel->isVisible());

    // Starts as true, so the test also fails if the question is never asked.
    bool shownAtTheQuestion = true;
    // Records the state of the panel at the moment the dialog appears, since a look after
    // openProject() could not show the order. Cancel ends the opening, which leaves the project
    // and the panel pointer valid.
    Prompt::setResponder([&](QDialog&) {
        shownAtTheQuestion = panel->isVisible();
        return int(QMessageBox::Cancel);
    });
    EXPECT_EQ(window.openProject(), QMessageBox::Cancel);
    // The responder refers to local variables and must not outlive them.
    Prompt::setResponder({});
    EXPECT_FALSE(shownAtTheQuestion);
}

// A plot the user made offers the tree's "Plot" entries, and they plot what it
// shows, as on the view it is: the chooser, then a new plot under the matrix.
TEST(MatrixPlotWindow3D, TheTreeMenuOfAPlotNodePlotsWhatItShows)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    UserSettings::open().clear();
    MainWindow window;
    window.show();
    auto* matrix = smallMatrix(5, 8).release();
    window.getProject()->PushBackChildNode(matrix);
    // Three rows with a gap, 1, 2 and 4 of five. A plot of the full matrix or of a plain range
    // would differ from them.
    const QStringList rows{matrix->getRowGUIDs().at(1), matrix->getRowGUIDs().at(2), matrix->getRowGUIDs().at(4)};
    auto* rowSet = new NodeMatrixRowSet(QStringLiteral("RSets"), matrix, rows, nullptr);
    matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, true)->PushBackChildNode(rowSet);
    window.update_currentProject();
    QStringList asked;
    Prompt::setResponder([&](QDialog& d) {
        asked << d.windowTitle();
        if (auto* dlg = qobject_cast<PlotTypeDlgBase*>(&d))
            dlg->okButton()->click();
        return 0;
    });
    // Looks the folder up on every call, because it is first read after a plot has been made and
    // its list of children grows with each case.
    auto plots = [matrix] { return matrix->GetSubNode(NodeBase::NT_NodeFoldPlots, false)->GetChildren(); };
    ProjectTreeView* view = window.projectTreePan()->m_treeView;
    // Makes the row set the current node, which the plot slot then works on.
    window.updata_newProject(rowSet->GetGUID());
    view->slot_Plot3DScatter();
    ASSERT_EQ(plots().size(), 1);
    NodeBase* cloud = plots().at(0);
    ASSERT_EQ(cloud->GetNodeType(), NodeBase::NT_NodeMatrixSubSetPlot_3D);

    struct Case
    {
        NodeBase* node;
        const char* entry;
        qint32 type;
        int curve;
        const char* name;
    };
    // The order matters: the last case uses the plot made by the first. The second 3-D scatter is
    // expected with the suffix "_1", as the cloud is already under the matrix.
    const Case cases[] = {
        {cloud, "Scatter", NodeBase::NT_NodeMatrixSubSetPlot, PlotScatter, "Scatter"},
        {cloud, "3D Scatter", NodeBase::NT_NodeMatrixSubSetPlot_3D, PlotScatter3D, "3DScatter_1"},
        {cloud, "Line", NodeBase::NT_NodeMatrixSubSetPlot, PlotLine, "Line"},
        // The 2-D plot made first plots again from its own menu.
        {nullptr, "Bar", NodeBase::NT_NodeMatrixSubSetPlot, PlotBar, "Bar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Index 0 is the cloud and index 1 the "Scatter" of the first case, which did not exist
        // when the table was built.
        NodeBase* node = c.node ? c.node : plots().at(1);
        window.updata_newProject(node->GetGUID());
        ASSERT_EQ(view->currentNode(), node);
        std::unique_ptr<QMenu> menu(view->buildContextMenu());
        QAction* entry = plotEntry(*menu, QString::fromLatin1(c.entry));
        ASSERT_NE(entry, nullptr);
        const int before = plots().size();
        // Drops the titles of earlier dialogs, so the comparison also proves that this entry asks
        // just once.
        asked.clear();
        entry->trigger();
        // Each entry asks its own chooser, titled as the entry.
        EXPECT_EQ(asked, QStringList{QString::fromLatin1(c.entry)});
        ASSERT_EQ(plots().size(), before + 1);
        NodeBase* made = plots().last();
        EXPECT_EQ(made->GetNodeType(), c.type);
        EXPECT_EQ(made->GetName(), QString::fromLatin1(c.name));
        EXPECT_EQ(dynamic_cast<PlotInterface*>(made)->plotCurveType(), c.curve);
        auto* shown = qobject_cast<NodeMatrixSubSet*>(made);
        // Each new plot must carry on the three rows of the row set, even when made from a plot of
        // a plot, along with all eight columns and the real matrix as parent.
        EXPECT_EQ(shown->getRowGUIDs(), rows);
        EXPECT_EQ(shown->getColGUIDs(), matrix->getColGUIDs());
        EXPECT_EQ(shown->getParentMatrix(), matrix);
        EXPECT_EQ(view->currentNode(), made);
        EXPECT_TRUE(window.findMdiChild(made));
    }
    Prompt::setResponder({});
    // No temporary matrix stays behind anywhere.
    EXPECT_EQ(window.getProject()->GetChildren().size(), 1);
}

// Without an OpenGL context (the offscreen platform of the other suites) the
// graph has no scene: opening the window says why and opens nothing, where
// it once ended the program.
TEST(MatrixPlotWindow3DWithoutOpenGL, OpeningSaysWhyAndOpensNothing)
{
    // The reverse of the check in the other suite: this behaviour can be seen just where OpenGL is
    // absent.
    if (glAvailable())
        GTEST_SKIP() << "this display offers OpenGL";
    QStringList boxes;
    Prompt::setResponder([&](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            boxes << box->windowTitle() + QLatin1Char('|') + box->text();
        return int(QMessageBox::Ok);
    });
    Window3D w(smallMatrix(3, 4), 1, PlotEachRow);
    // Calls the factory directly, since open() of the fixture asserts that a window comes back.
    std::unique_ptr<MdiChild> window(NodeWindows::create(w.node.get(), &w.page));
    Prompt::setResponder({});
    EXPECT_EQ(window, nullptr);
    // Comparing the full list shows that there was one message and no second.
    EXPECT_EQ(boxes, QStringList{"Warning!|3-D scatter plots need OpenGL 2.1, which this display does not offer."});
}

// Making a 3-D scatter, from the ribbon over a table window or from the
// tree's "Plot" entry, adds its node and chooses it in the tree; the window
// that cannot open says so once, not again when the node is chosen.
TEST(MatrixPlotWindow3DWithoutOpenGL, MakingOneSaysWhyOnce)
{
    if (glAvailable())
        GTEST_SKIP() << "this display offers OpenGL";
    UserSettings::open().clear();
    MainWindow window;
    window.show();
    auto* matrix = smallMatrix(5, 4).release();
    window.getProject()->PushBackChildNode(matrix);
    window.update_currentProject();
    ProjectTreeView* view = window.projectTreePan()->m_treeView;
    QStringList boxes;
    Prompt::setResponder([&](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            boxes << box->text();
        else if (auto* chooser = qobject_cast<PlotTypeDlgBase*>(&d))
            chooser->okButton()->click();
        return 0;
    });
    // A way to make the plot. The functions capture local variables by reference and are run
    // inside this test, while those still exist.
    struct Case
    {
        const char* from;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"the ribbon over the table window",
         [&] {
             // Choosing the matrix opens its table window, which has to exist before it can be
             // made active and its cells selected.
             window.on_currentNodeChanged(matrix);
             window.mdiArea()->setActiveSubWindow(window.findMdiChild(matrix));
             auto* table = qobject_cast<MdiChildMatrix*>(window.findMdiChild(matrix)->widget());
             QItemSelectionModel* cells = table->freezeTable()->centreTable()->selectionModel();
             cells->select(QItemSelection(cells->model()->index(0, 0), cells->model()->index(4, 3)),
                           QItemSelectionModel::Select);
             window.add3DScatter();
         }},
        {"the tree's Plot entry",
         [&] {
             window.updata_newProject(matrix->GetGUID());
             view->slot_Plot3DScatter();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Fetched before counting, so the count starts at 0 for the first case and at 1 for the
        // second.
        NodeBase* folder = matrix->GetSubNode(NodeBase::NT_NodeFoldPlots, true);
        const int before = folder->GetChildren().size();
        boxes.clear();
        c.make();
        // A repeated message would show up as two texts joined by '|' and fail the comparison.
        EXPECT_EQ(boxes.join('|').toStdString(),
                  "3-D scatter plots need OpenGL 2.1, which this display does not offer.");
        ASSERT_EQ(folder->GetChildren().size(), before + 1);
        NodeBase* made = folder->GetChildren().last();
        EXPECT_EQ(dynamic_cast<PlotInterface*>(made)->plotCurveType(), PlotScatter3D);
        // Choosing the node normally opens its window, so this is the step at which a second
        // message could come.
        EXPECT_EQ(view->currentNode(), made);
        EXPECT_EQ(window.findMdiChild(made), nullptr);
    }
    Prompt::setResponder({});
}
