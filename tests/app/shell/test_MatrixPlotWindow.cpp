// The plain plot window of row-set, column-set and sub-set plot nodes: its
// groups, tools, marking and the switch to its table and back.
#include "../plots/PlotNodeFixture.h"

#include "plots/property/Property.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"
#include "shell/MdiChild4.h"
#include "shell/MdiChildMatrixPlot.h"
#include "shell/NodeWindows.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/TableViews.h"

#include "plots/NodeMatrixSubSetPlot.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace VLT::Interfaces;

namespace {

// Builds a matrix, a plot node on it and the window showing that node, then hands all three to a
// test. The order of the members matters: the node is constructed from the matrix pointer, so the
// matrix comes first, and since members are destroyed in reverse, the window goes before the node
// and page it was opened with.
struct PlotWindow
{
    Qtitan::RibbonPage page{QStringLiteral("Plot")};
    std::unique_ptr<NodeMatrix> matrix;
    std::unique_ptr<NodeMatrixSubSetPlot> node;
    std::unique_ptr<MdiChildMatrixPlot> window;

    // The defaults give a matrix of 5 rows and 8 columns; a test passes its own matrix only where
    // the labels matter. The matrix is moved in before plotNode() takes its raw pointer.
    PlotWindow(int rowCol, int curve, int exteriorInterior = 0, std::unique_ptr<NodeMatrix> m = smallMatrix(5, 8))
        : matrix(std::move(m)), node(plotNode(matrix.get(), rowCol, curve, exteriorInterior))
    {
        open();
    }
    ~PlotWindow() { window.reset(); }
    // Kept apart from the constructor because ASSERT_TRUE returns from its function, which
    // GoogleTest does not allow in a constructor. It can also be called again after window.reset()
    // to show the same node in a new window.
    void open()
    {
        window.reset(dynamic_cast<MdiChildMatrixPlot*>(NodeWindows::create(node.get(), &page)));
        ASSERT_TRUE(window);
        // The unique_ptr owns the window. If close() deleted it as well, it would be freed twice,
        // and a test could not look at it once closed.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(640, 480);
        window->show();
        // Lets the events posted by resize and show run, so that a test starts from a window
        // already laid out.
        QCoreApplication::processEvents();
    }
    Property* property() const { return window->plotWidget()->getProperty(); }
    QStringList groupTitles() const
    {
        QStringList titles;
        for (Qtitan::RibbonGroup* group : page.groups())
            titles << group->title();
        return titles;
    }
    const QStringList& rows() const { return node->getRowGUIDs(); }
};

} // namespace

TEST(MatrixPlotWindow, PlotNodesOpenWithTheirGroupsAndOtherNodesStayEmpty)
{
    for (qint32 type : {NodeBase::NT_NodeMatrixRowSetPlot, NodeBase::NT_NodeMatrixColSetPlot,
                        NodeBase::NT_NodeMatrixSubSetPlot})
        EXPECT_TRUE(NodeWindows::isRegistered(type)) << type;

    PlotWindow line(0, PlotLine);
    EXPECT_EQ(line.groupTitles(), QStringList({"Comments", "Zoom", "Marking."}));
    EXPECT_TRUE(line.window->toolAction("Zoom Range")->isChecked());
    EXPECT_TRUE(line.window->plotWidget()->isVisible());
    EXPECT_FALSE(line.window->tableView()->isVisible());
    // Only lines and scatters mark.
    PlotWindow bars(0, PlotBar);
    EXPECT_EQ(bars.groupTitles(), QStringList({"Comments", "Zoom"}));

    auto matrix = smallMatrix(5, 8);
    // A window made on the matrix itself, not on a plot node, has neither plot nor table, so both
    // getters return null.
    MdiChildMatrixPlot empty(matrix.get());
    EXPECT_EQ(empty.plotWidget(), nullptr);
    EXPECT_EQ(empty.tableView(), nullptr);

    // A layout window embeds the plot window.
    std::unique_ptr<MdiChild> embedded(MdiChild4::createEmbeddedChild(line.node.get()));
    EXPECT_NE(dynamic_cast<MdiChildMatrixPlot*>(embedded.get()), nullptr);
}

TEST(MatrixPlotWindow, ChangingTheMarkTargetClearsMarksAndArmsTheRectangle)
{
    PlotWindow w(0, PlotLine);
    QComboBox* box = w.window->markTargetBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentIndex(), 0);
    w.property()->markByGUIDs({w.rows().at(0), w.rows().at(2)}, true);
    EXPECT_EQ(w.property()->markedGUIDs().size(), 2);

    // The box must move to a different index, as QComboBox signals only a real change; choosing 0
    // again here would test nothing.
    box->setCurrentIndex(1);
    EXPECT_TRUE(w.property()->markedGUIDs().isEmpty());
    EXPECT_TRUE(w.window->markWithRectAction()->isChecked());
    EXPECT_EQ(w.node->m_markSamplesOrVariables, 1);
}

TEST(MatrixPlotWindow, MarkReverseTogglesTheNodeItemsAndKeepsForeignOnes)
{
    struct Case
    {
        bool rows;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        PlotWindow w(0, PlotLine);
        // Set after the window is open, so the action has to read the flag when it is triggered,
        // not when the window was made.
        w.node->m_bCurrentPlotNodeMatrixRowOrCol = c.rows;
        const QStringList& items = c.rows ? w.node->getRowGUIDs() : w.node->getColGUIDs();
        w.node->m_markedDataGUIDs = QStringList{items.at(0), QStringLiteral("elsewhere"), items.at(2)};
        QSignalSpy spy(w.window.get(), &MdiChildMatrixPlot::markedDataGUIDsChangedSignal);

        w.window->markReverseAction()->trigger();

        // The comparison is ordered: the foreign GUID stays in front and the items not marked
        // before follow in node order. For the 5 rows, marks on 0 and 2 turn into rows 1, 3 and 4;
        // for the 8 columns, into 1 and 3 to 7.
        QStringList expected{QStringLiteral("elsewhere")};
        for (int i = 0; i < items.size(); ++i)
            if (i != 0 && i != 2)
                expected << items.at(i);
        EXPECT_EQ(w.node->m_markedDataGUIDs, expected) << c.rows;
        // Fatal, because the next check reads the first emission and would index an empty list
        // without it.
        ASSERT_EQ(spy.count(), 1);
        // Sent with the node's own flag, so linked plots of columns take it too.
        EXPECT_EQ(spy.at(0).at(1).toBool(), c.rows);
    }
}

TEST(MatrixPlotWindow, UnmarkAllTakesTheMarksOffThePlotAndTheNode)
{
    PlotWindow w(0, PlotLine);
    QwtPlot* plot = w.window->plotWidget()->getPlot();
    // The plot has curves of its own, so marks are counted against this number: each marked row
    // adds one curve, two rows make it before + 2.
    const int before = plot->itemList(QwtPlotItem::Rtti_PlotCurve).size();
    w.property()->markByGUIDs({w.rows().at(1), w.rows().at(3)}, true);
    // The node's list is filled separately and with a single GUID, so the last check shows that
    // the action empties this list too and not just the plot's marks.
    w.node->m_markedDataGUIDs = QStringList{w.rows().at(1)};
    EXPECT_EQ(plot->itemList(QwtPlotItem::Rtti_PlotCurve).size(), before + 2);

    w.window->unmarkAllAction()->trigger();
    EXPECT_TRUE(w.property()->markedGUIDs().isEmpty());
    EXPECT_EQ(plot->itemList(QwtPlotItem::Rtti_PlotCurve).size(), before);
    EXPECT_TRUE(w.node->m_markedDataGUIDs.isEmpty());
}

TEST(MatrixPlotWindow, PanUnchecksTheOtherToolsAndZoomRangeDropsThePanner)
{
    PlotWindow w(0, PlotLine);
    // setChecked() switches a tool on without emitting triggered(), while trigger() below acts as
    // a click. Zoom Range is already checked from opening, so three tools are on when Pan is
    // clicked.
    w.window->toolAction("Line")->setChecked(true);
    w.window->markOneByOneAction()->setChecked(true);
    w.window->toolAction("Pan")->trigger();
    EXPECT_TRUE(w.window->panner());
    for (const char* tool : {"Zoom Range", "Line", "Arrow", "Rectangle", "Elipse", "Text", "Select"})
        EXPECT_FALSE(w.window->toolAction(tool)->isChecked()) << tool;
    EXPECT_FALSE(w.window->markOneByOneAction()->isChecked());

    w.window->toolAction("Zoom Range")->trigger();
    EXPECT_FALSE(w.window->panner());
    EXPECT_FALSE(w.window->toolAction("Pan")->isChecked());
    EXPECT_TRUE(w.window->toolAction("Zoom Range")->isChecked());
}

TEST(MatrixPlotWindow, MarksBecomeTheTableSelectionAndComeBack)
{
    PlotWindow w(0, PlotLine);
    w.property()->markByGUIDs({w.rows().at(0), w.rows().at(2)}, true);

    w.window->showSelectedMatrixSlot();
    FreezeSubTabeView* table = w.window->tableView();
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(w.window->plotWidget()->isVisible());
    EXPECT_FALSE(w.page.isEnabled());
    QStringList rows, cols;
    bool wholeRows = false, wholeCols = false;
    ASSERT_TRUE(table->getSelectedRowsCols(rows, cols, wholeRows, wholeCols));
    EXPECT_EQ(rows, QStringList({w.rows().at(0), w.rows().at(2)}));
    EXPECT_TRUE(wholeRows);

    // Rows picked in the table become the marked samples.
    QItemSelectionModel* selection = table->centreTable()->selectionModel();
    // Drops rows 0 and 2, which came from the plot; otherwise they would be marked again together
    // with the new ones.
    selection->clearSelection();
    // The Rows flag widens the cell in column 0 to its whole row, and Select adds to the
    // selection, so row 1 stays selected when row 4 follows.
    for (int r : {1, 4})
        selection->select(table->centreTable()->model()->index(r, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.window->showGraphicsSlot();
    EXPECT_TRUE(w.page.isEnabled());
    EXPECT_TRUE(w.window->plotWidget()->isVisible());
    EXPECT_FALSE(table->isVisible());
    // Both lists are sorted because only the set of marked rows counts here, not its order.
    QStringList marked = w.property()->markedGUIDs();
    marked.sort();
    QStringList expected{w.rows().at(1), w.rows().at(4)};
    expected.sort();
    EXPECT_EQ(marked, expected);
    EXPECT_FALSE(selection->hasSelection());
}

TEST(MatrixPlotWindow, InternalScatterBoxesListLabelsOrNumbers)
{
    struct Case
    {
        bool rowNames;
        QStringList items;
    };
    // A matrix of the same size whose rows are listed by number, "R 1" to "R 5". Its random values
    // play no part, as only the entries of the boxes are compared.
    auto unnamed = [] {
        return std::make_unique<NodeMatrix>(QStringLiteral("M"), arma::mat(5, 8, arma::fill::randu), false, false);
    };
    for (const Case& c : {Case{true, {"a", "b", "c", "d", "e"}}, Case{false, {"R 1", "R 2", "R 3", "R 4", "R 5"}}}) {
        PlotWindow w(0, PlotScatter, 1, c.rowNames ? smallMatrix(5, 8) : unnamed());
        ASSERT_TRUE(w.window->indexXBox() && w.window->indexYBox());
        QStringList items;
        for (int i = 0; i < w.window->indexXBox()->count(); ++i)
            items << w.window->indexXBox()->itemText(i);
        EXPECT_EQ(items, c.items) << c.rowNames;
        EXPECT_EQ(w.window->indexYBox()->count(), c.items.size());
        EXPECT_FALSE(w.window->markTargetBox()->isEnabled());
    }
}

TEST(MatrixPlotWindow, XYChoicesSurviveCloseAndResetAfterARowDeletion)
{
    PlotWindow w(0, PlotScatter, 1);
    QSignalSpy spy(w.window.get(), &MdiChildMatrixPlot::indexXYChangedSignal);
    w.window->indexXBox()->setCurrentIndex(2);
    w.window->indexYBox()->setCurrentIndex(3);
    EXPECT_EQ(w.node->m_selectX, 2);
    EXPECT_EQ(w.node->m_selectY, 3);
    ASSERT_FALSE(spy.isEmpty());
    // The last emission is read because it is the one that follows both changes and must carry the
    // pair 2 and 3.
    EXPECT_EQ(spy.last().at(0).toInt(), 2);
    EXPECT_EQ(spy.last().at(1).toInt(), 3);

    const int groups = w.page.groups().size();
    EXPECT_TRUE(w.window->close());
    EXPECT_EQ(w.page.groups().size(), 0);
    EXPECT_EQ(w.window->plotWidget(), nullptr);
    // close() has already taken the groups off the page and dropped the plot; destroying the
    // window afterwards has to cope with that and leave the page empty.
    w.window.reset();
    EXPECT_EQ(w.page.groups().size(), 0);

    w.open();
    EXPECT_EQ(w.page.groups().size(), groups);
    // This is a new window, so 2 and 3 can only come from the node, where the first window stored
    // them.
    EXPECT_EQ(w.window->indexXBox()->currentIndex(), 2);
    EXPECT_EQ(w.window->indexYBox()->currentIndex(), 3);

    // Removing row 1 leaves 4 entries and moves the later rows up by one, so index 2 would now
    // mean the former row 3. Both choices go back to 0, in the boxes and in the node alike.
    w.node->slot_deletGUIDs({w.rows().at(1)}, true);
    EXPECT_EQ(w.window->indexXBox()->count(), 4);
    EXPECT_EQ(w.window->indexXBox()->currentIndex(), 0);
    EXPECT_EQ(w.window->indexYBox()->currentIndex(), 0);
    EXPECT_EQ(w.node->m_selectX, 0);
    EXPECT_EQ(w.node->m_selectY, 0);
}
