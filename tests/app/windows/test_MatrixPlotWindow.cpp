// The plain plot window of row-set, column-set and sub-set plot nodes: its
// groups, tools, marking and the switch to its table and back.
#include "../plots/PlotBench.h"
#include "../plots/PlotNodeFixture.h"

#include "plots/PlotPicker.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"
#include "windows/MdiChild4.h"
#include "windows/MdiChildMatrixPlot.h"
#include "windows/NodeWindows.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/TableViews.h"

#include "io/ProjectFile.h"
#include "matrix/NodeMatrixRowSet.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <qwt_symbol.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace VLT::Interfaces;

namespace {

struct PlotWindow
{
    Qtitan::RibbonPage page{QStringLiteral("Plot")};
    std::unique_ptr<NodeMatrix> matrix;
    std::unique_ptr<NodeMatrixSubSetPlot> node;
    std::unique_ptr<MdiChildMatrixPlot> window;

    PlotWindow(int rowCol, int curve, int exteriorInterior = 0, std::unique_ptr<NodeMatrix> m = smallMatrix(5, 8))
        : matrix(std::move(m)), node(plotNode(matrix.get(), rowCol, curve, exteriorInterior))
    {
        open();
    }
    ~PlotWindow() { window.reset(); }
    void open()
    {
        window.reset(dynamic_cast<MdiChildMatrixPlot*>(NodeWindows::create(node.get(), &page)));
        ASSERT_TRUE(window);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(640, 480);
        window->show();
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
    const QStringList& cols() const { return node->getColGUIDs(); }
    QWidget* surface() const { return window->plotWidget()->getPicker()->overlay(); }
    // Canvas pixel of point i of the line curve drawn for an item.
    QPoint pixelOf(const QString& curve, int i) const
    {
        const QPointF p = property()->m_lineCurves.value(curve)->sample(size_t(i));
        return window->mapToCanvas(p.x(), p.y()).toPoint();
    }
    QStringList marked() const
    {
        QStringList keys = property()->markedGUIDs();
        keys.sort();
        return keys;
    }
    // The y values a mark covers, ascending (a point-position mark takes the
    // curves in the order of their keys).
    QVector<double> markYs(const QString& guid) const
    {
        QVector<double> ys;
        if (const QwtPlotCurve* overlay = property()->m_markOneByOneCurves.value(guid))
            for (size_t i = 0; i < overlay->dataSize(); ++i)
                ys << overlay->sample(i).y();
        std::sort(ys.begin(), ys.end());
        return ys;
    }
};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// M(i, j) = 3i + j + 1 of the fixture: the values of row i, or of column j.
QVector<double> rowValues(int i, int cols = 8)
{
    QVector<double> v;
    for (int j = 0; j < cols; ++j)
        v << 3.0 * i + j + 1.0;
    return v;
}
QVector<double> colValues(int j, int rows = 5)
{
    QVector<double> v;
    for (int i = 0; i < rows; ++i)
        v << 3.0 * i + j + 1.0;
    return v;
}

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
        w.node->m_bCurrentPlotNodeMatrixRowOrCol = c.rows;
        const QStringList& items = c.rows ? w.node->getRowGUIDs() : w.node->getColGUIDs();
        w.node->m_markedDataGUIDs = QStringList{items.at(0), QStringLiteral("elsewhere"), items.at(2)};
        QSignalSpy spy(w.window.get(), &MdiChildMatrixPlot::markedDataGUIDsChangedSignal);

        w.window->markReverseAction()->trigger();

        QStringList expected{QStringLiteral("elsewhere")};
        for (int i = 0; i < items.size(); ++i)
            if (i != 0 && i != 2)
                expected << items.at(i);
        EXPECT_EQ(w.node->m_markedDataGUIDs, expected) << c.rows;
        ASSERT_EQ(spy.count(), 1);
        // Sent with the node's own flag, so linked plots of columns take it too.
        EXPECT_EQ(spy.at(0).at(1).toBool(), c.rows);
    }
}

TEST(MatrixPlotWindow, UnmarkAllTakesTheMarksOffThePlotAndTheNode)
{
    PlotWindow w(0, PlotLine);
    QwtPlot* plot = w.window->plotWidget()->getPlot();
    const int before = plot->itemList(QwtPlotItem::Rtti_PlotCurve).size();
    w.property()->markByGUIDs({w.rows().at(1), w.rows().at(3)}, true);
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
    selection->clearSelection();
    for (int r : {1, 4})
        selection->select(table->centreTable()->model()->index(r, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.window->showGraphicsSlot();
    EXPECT_TRUE(w.page.isEnabled());
    EXPECT_TRUE(w.window->plotWidget()->isVisible());
    EXPECT_FALSE(table->isVisible());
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
    EXPECT_EQ(spy.last().at(0).toInt(), 2);
    EXPECT_EQ(spy.last().at(1).toInt(), 3);

    const int groups = w.page.groups().size();
    EXPECT_TRUE(w.window->close());
    EXPECT_EQ(w.page.groups().size(), 0);
    EXPECT_EQ(w.window->plotWidget(), nullptr);
    w.window.reset();
    EXPECT_EQ(w.page.groups().size(), 0);

    w.open();
    EXPECT_EQ(w.page.groups().size(), groups);
    EXPECT_EQ(w.window->indexXBox()->currentIndex(), 2);
    EXPECT_EQ(w.window->indexYBox()->currentIndex(), 3);

    w.node->slot_deletGUIDs({w.rows().at(1)}, true);
    EXPECT_EQ(w.window->indexXBox()->count(), 4);
    EXPECT_EQ(w.window->indexXBox()->currentIndex(), 0);
    EXPECT_EQ(w.window->indexYBox()->currentIndex(), 0);
    EXPECT_EQ(w.node->m_selectX, 0);
    EXPECT_EQ(w.node->m_selectY, 0);
}

TEST(MatrixPlotWindow, MarksSurviveCloseAndReopen)
{
    struct Case
    {
        int mode; // 0 samples, 1 variables
        QVector<int> items;
    };
    for (const Case& c : {Case{0, {0, 2}}, Case{1, {1, 6}}}) {
        PlotWindow w(0, PlotLine);
        w.window->markTargetBox()->setCurrentIndex(c.mode);
        const QStringList& items = c.mode == 0 ? w.rows() : w.cols();
        QStringList guids;
        for (int i : c.items)
            guids << items.at(i);
        w.property()->markByGUIDs(guids, c.mode == 0);
        ASSERT_EQ(w.marked(), sorted(guids)) << c.mode;

        EXPECT_TRUE(w.window->close());
        w.window.reset();
        EXPECT_EQ(w.node->m_mapSavedMarkOneByOneProperty.keys(), sorted(guids));

        w.open();
        EXPECT_EQ(w.window->markTargetBox()->currentIndex(), c.mode);
        EXPECT_EQ(w.marked(), sorted(guids)) << c.mode;
        // A row mark covers its curve; a column mark the column's point on every curve.
        for (int i : c.items)
            EXPECT_EQ(w.markYs(items.at(i)), c.mode == 0 ? rowValues(i) : colValues(i)) << c.mode << " " << i;

        // Unmarked before the next close: nothing comes back.
        w.window->unmarkAllAction()->trigger();
        w.window.reset();
        EXPECT_TRUE(w.node->m_mapSavedMarkOneByOneProperty.isEmpty());
        w.open();
        EXPECT_TRUE(w.marked().isEmpty());
    }
}

TEST(MatrixPlotWindow, MarksSurviveAProjectSaveAndReload)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("marks.vlt");
    Qtitan::RibbonPage page(QStringLiteral("Plot"));
    NodeProject project(QStringLiteral("Project"));
    auto* matrix = new NodeMatrix(QStringLiteral("M"), arma::mat(5, 8, arma::fill::randu), true, true, &project);
    auto* plots = new NodeFoldPlots(matrix);
    auto* node = new NodeMatrixSubSetPlot(QStringLiteral("P"), PlotEachRow, PlotLine, matrix, matrix->getRowGUIDs(),
                                          matrix->getColGUIDs(), plots);
    const QStringList marked{matrix->getRowGUIDs().at(1), matrix->getRowGUIDs().at(4)};
    {
        std::unique_ptr<MdiChild> window(NodeWindows::create(node, &page));
        Property* property = dynamic_cast<MdiChildMatrixPlot*>(window.get())->plotWidget()->getProperty();
        property->markByGUIDs(marked, true);
        // Saved while the window is open: the save asks the open plot for its marks.
        ASSERT_TRUE(ProjectFile::save(path, project).ok());
    }

    std::unique_ptr<NodeBase> back;
    ASSERT_TRUE(ProjectFile::open(path, back, &project).ok());
    auto* loaded = qobject_cast<NodeMatrixSubSetPlot*>(back->FindNodeInThatNotdeAndChildTree(node->GetGUID()));
    ASSERT_TRUE(loaded);
    std::unique_ptr<MdiChild> window(NodeWindows::create(loaded, &page));
    Property* property = dynamic_cast<MdiChildMatrixPlot*>(window.get())->plotWidget()->getProperty();
    EXPECT_EQ(sorted(property->markedGUIDs()), sorted(marked));
    const arma::mat& data = *matrix->getMat();
    for (int k = 0; k < marked.size(); ++k) {
        const QwtPlotCurve* overlay = property->m_markOneByOneCurves.value(marked.at(k));
        ASSERT_TRUE(overlay);
        ASSERT_EQ(overlay->dataSize(), 8u);
        const arma::uword row = k == 0 ? 1 : 4;
        for (arma::uword j = 0; j < 8; ++j)
            EXPECT_DOUBLE_EQ(overlay->sample(j).y(), data(row, j));
    }
}

TEST(MatrixPlotWindow, OneByOneClicksToggleTheNearestMark)
{
    struct Case
    {
        const char* what;
        int rowCol;
        int mode;
        int curve; // row (plot of rows) or column (plot of columns) clicked on
        int point;
        bool algorithm;
        bool rowMark; // the mark is keyed by a row GUID, else by a column GUID
        int item;
        QVector<double> ys;
    };
    const Case cases[] = {
        {"rows, samples: the curve", 0, 0, 1, 3, false, true, 1, rowValues(1)},
        {"rows, variables: the point on every curve", 0, 1, 1, 3, false, false, 3, colValues(3)},
        {"columns, samples: the point on every curve", 1, 0, 2, 1, false, true, 1, rowValues(1)},
        {"columns, variables: the curve", 1, 1, 2, 1, false, false, 2, colValues(2)},
        {"algorithm plot: nothing", 0, 0, 1, 3, true, true, 1, {}},
    };
    for (const Case& c : cases) {
        PlotWindow w(c.rowCol, PlotLine);
        w.window->markTargetBox()->setCurrentIndex(c.mode);
        w.window->markOneByOneAction()->trigger();
        ASSERT_TRUE(w.window->markOneByOneAction()->isChecked()) << c.what;
        w.node->bIsAlgorithmPlot = c.algorithm;
        const QString curve = c.rowCol == 0 ? w.rows().at(c.curve) : w.cols().at(c.curve);
        // A few pixels off the point still finds it.
        const QPoint at = w.pixelOf(curve, c.point) + QPoint(3, -2);

        sendClick(w.surface(), at);
        const QString mark = c.rowMark ? w.rows().at(c.item) : w.cols().at(c.item);
        if (c.algorithm) {
            EXPECT_TRUE(w.marked().isEmpty()) << c.what;
            continue;
        }
        EXPECT_EQ(w.marked(), QStringList{mark}) << c.what;
        EXPECT_EQ(w.markYs(mark), c.ys) << c.what;
        sendClick(w.surface(), at);
        EXPECT_TRUE(w.marked().isEmpty()) << c.what;
    }

    // Far from every point, or with the tool off, a click marks nothing.
    PlotWindow w(0, PlotLine);
    w.window->markOneByOneAction()->trigger();
    sendClick(w.surface(), w.pixelOf(w.rows().at(0), 0) + QPoint(0, -18));
    EXPECT_TRUE(w.marked().isEmpty());
    w.window->zoomerActionSlot();
    w.window->plotWidget()->getPicker()->setEnabled(true);
    sendClick(w.surface(), w.pixelOf(w.rows().at(0), 0));
    EXPECT_TRUE(w.marked().isEmpty());
}

TEST(MatrixPlotWindow, RectanglesMarkAndUnmark)
{
    // A plot of columns: each curve is a variable, the points at one x a sample.
    PlotWindow w(1, PlotLine);
    auto px = [&w](int sample) { return w.pixelOf(w.cols().at(0), sample).x(); };
    const int top = w.pixelOf(w.cols().at(7), 4).y(); // highest point of the plot
    w.window->markWithRectAction()->trigger();

    // Samples 1 and 2 by their x alone: the rectangle lies above every curve,
    // and it is dragged from its right end to its left.
    const int left = std::min(px(1), px(2)) - 2;
    const int right = std::max(px(1), px(2)) + 2;
    sendDrag(w.surface(), QPoint(right, top - 30), QPoint(left, top - 5));
    EXPECT_EQ(w.marked(), sorted({w.rows().at(1), w.rows().at(2)}));
    EXPECT_EQ(w.markYs(w.rows().at(2)), rowValues(2));

    // Unmarking sample 1; sample 2 stays.
    w.window->unmarkWithRectAction()->trigger();
    sendDrag(w.surface(), QPoint(px(1) - 2, top - 30), QPoint(px(1) + 2, top - 5));
    EXPECT_EQ(w.marked(), QStringList{w.rows().at(2)});

    // Whole curves when marking variables: a rectangle around one point of column 5.
    w.window->markTargetBox()->setCurrentIndex(1);
    ASSERT_TRUE(w.window->markWithRectAction()->isChecked());
    const QPoint p = w.pixelOf(w.cols().at(5), 3);
    sendDrag(w.surface(), p - QPoint(3, 3), p + QPoint(3, 3));
    EXPECT_EQ(w.marked(), QStringList{w.cols().at(5)});
    EXPECT_EQ(w.markYs(w.cols().at(5)), colValues(5));

    // With the rectangle tool off a drag marks nothing.
    w.window->zoomerActionSlot();
    w.window->plotWidget()->getPicker()->setEnabled(true);
    sendDrag(w.surface(), QPoint(0, 0), QPoint(600, 400));
    EXPECT_EQ(w.marked(), QStringList{w.cols().at(5)});
}

TEST(MatrixPlotWindow, MarkingThatMustChangeNothing)
{
    // Every marking path on plots where it does not apply: an external scatter
    // of columns with "Mark Variables" (its points are samples), and an algorithm
    // plot. The first row is the control: the same scatter marks samples.
    struct Case
    {
        const char* what;
        int curve;
        int exteriorInterior;
        int mode;
        bool algorithm;
        bool marks;
    };
    const Case cases[] = {
        {"external scatter of columns, samples", PlotScatter, 1, 0, false, true},
        {"external scatter of columns, variables", PlotScatter, 1, 1, false, false},
        {"algorithm line plot, samples", PlotLine, 0, 0, true, false},
        {"algorithm line plot, variables", PlotLine, 0, 1, true, false},
    };
    for (const Case& c : cases) {
        PlotWindow w(1, c.curve, c.exteriorInterior);
        w.window->markTargetBox()->setCurrentIndex(c.mode);
        w.node->bIsAlgorithmPlot = c.algorithm;
        Property* panel = w.property();
        QwtPlotCurve* curve = c.exteriorInterior == 1 ? dynamic_cast<QwtPlotCurve*>(panel->m_sampleCurves.value(1))
                                                      : panel->m_lineCurves.value(w.cols().at(2));
        ASSERT_NE(curve, nullptr) << c.what;
        const int position = c.exteriorInterior == 1 ? panel->m_samplePositions.value(1) : 1;
        const QPointF p = curve->sample(size_t(position));
        const QPoint at = w.window->mapToCanvas(p.x(), p.y()).toPoint();

        w.window->markOneByOneAction()->trigger();
        sendClick(w.surface(), at);
        EXPECT_EQ(w.marked().isEmpty(), !c.marks) << c.what << ": click";
        w.window->unmarkAllAction()->trigger();
        w.window->markWithRectAction()->trigger();
        sendDrag(w.surface(), at - QPoint(4, 4), at + QPoint(4, 4));
        EXPECT_EQ(w.marked().isEmpty(), !c.marks) << c.what << ": rectangle";
        w.window->unmarkAllAction()->trigger();
        w.window->markReverseAction()->trigger();
        EXPECT_EQ(w.marked().isEmpty(), !c.marks) << c.what << ": reverse";
        w.window->unmarkAllAction()->trigger();
        panel->markByGUIDs(c.mode == 0 ? w.rows() : w.cols(), c.mode == 0);
        if (c.algorithm) {
            EXPECT_TRUE(w.marked().isEmpty()) << c.what << ": table selection";
        }
    }
}

TEST(MatrixPlotWindow, ClickWithMarkingAndSelectBothOnDoesBoth)
{
    PlotWindow w(0, PlotLine);
    PlotPicker* picker = w.window->plotWidget()->getPicker();
    w.window->markOneByOneAction()->trigger();
    picker->selectSh();
    // "Select" unchecks the marking tool; both on is a state the panel must still handle.
    w.window->markOneByOneAction()->setChecked(true);
    ASSERT_TRUE(picker->selectMode());
    const QString row = w.rows().at(2);
    // Off the vertex into the next segment: a line is picked inside a segment's
    // extent, which a vertex rounded to whole pixels may miss.
    const QPoint at = w.pixelOf(row, 3) + QPoint(3, -2);
    sendClick(w.surface(), at);
    EXPECT_EQ(w.marked(), QStringList{row});
    EXPECT_EQ(w.property()->m_treeView->currentItemKey(), row);
    EXPECT_NE(w.property()->highlightCurve(), nullptr);
    sendClick(w.surface(), at);
    EXPECT_TRUE(w.marked().isEmpty()) << "the second click unmarks";
    EXPECT_EQ(w.property()->m_treeView->currentItemKey(), row);

    // "Select" off: a click keeps the series' editor but takes its ring away.
    w.window->markOneByOneAction()->trigger();
    ASSERT_FALSE(picker->selectMode());
    QWidget* editor = w.property()->editor();
    ASSERT_NE(editor, nullptr);
    sendClick(w.surface(), w.pixelOf(row, 5) + QPoint(3, -2));
    EXPECT_EQ(w.property()->editor(), editor);
    EXPECT_EQ(w.property()->highlightCurve(), nullptr);
}

namespace {

// A drag as the window system delivers it: to the topmost widget under the
// press, which keeps the mouse until the release.
void dragOn(QWidget* canvas, QPoint from, QPoint to)
{
    QWidget* target = canvas->childAt(from);
    if (!target)
        target = canvas;
    sendDrag(target, target->mapFrom(canvas, from), target->mapFrom(canvas, to));
}

} // namespace

// An external scatter of rows over the column names, in a window that grew
// after it was opened (as in a maximised work area): a rectangle anywhere on
// the canvas marks the points inside it.
TEST(MatrixPlotWindow, RectanglesMarkAnywhereOnTheCanvasOfAGrownWindow)
{
    PlotWindow w(0, PlotScatter);
    w.node->setAxisXGUID(w.matrix->getColNamesGUIDs().at(0));
    w.node->setAxisXIsNum(false);
    w.open();
    w.window->resize(1300, 850);
    QCoreApplication::processEvents();
    QWidget* canvas = w.window->plotWidget()->getPlot()->canvas();
    EXPECT_EQ(w.surface()->geometry(), canvas->rect());

    // Sample 0 at its last variable but one, beyond the 640 x 480 that a
    // widget not yet shown starts with.
    const QPointF value = w.property()->m_dotCurves.value(w.rows().at(0))->sample(6);
    const QPoint p = w.window->mapToCanvas(value.x(), value.y()).toPoint();
    ASSERT_FALSE(QRect(0, 0, 640, 480).contains(p)) << p.x() << "," << p.y();
    w.window->markWithRectAction()->trigger();
    dragOn(canvas, p - QPoint(5, 5), p + QPoint(5, 5));
    EXPECT_EQ(w.marked(), QStringList{w.rows().at(0)});

    // "Create Subset using Selected Points" of the plot's menu, opened by a
    // right click there: a row set of sample 0, whose values are
    // M(0, j) = j + 1 of the fixture.
    QwtPlotEx* plot = w.window->plotWidget();
    QTimer::singleShot(0, plot->getContextMenu(), &QMenu::close);
    QContextMenuEvent click(QContextMenuEvent::Mouse, p, canvas->mapToGlobal(p));
    QCoreApplication::sendEvent(plot, &click);
    QAction* subset = nullptr;
    for (QAction* action : plot->getContextMenu()->actions())
        if (action->text() == QLatin1String("Create Subset using Selected Points"))
            subset = action;
    ASSERT_TRUE(subset && subset->isEnabled());
    QSignalSpy added(plot, &QwtPlotEx::updata_project);
    subset->trigger();
    ASSERT_EQ(added.count(), 1);
    NodeBase* sets = w.matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, false);
    ASSERT_TRUE(sets && sets->GetChildren().size() == 1);
    auto* set = qobject_cast<NodeMatrixRowSet*>(sets->GetChildren().first());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(added.first().first().toString(), set->GetGUID());
    EXPECT_EQ(set->getRowGUIDs(), QStringList{w.rows().at(0)});
    ASSERT_EQ(set->getMatRowNum(), 1);
    ASSERT_EQ(set->getMatColNum(), 8);
    for (int j = 0; j < 8; ++j)
        EXPECT_DOUBLE_EQ(set->getMatData(0, j), j + 1.0) << j;

    w.window->unmarkWithRectAction()->trigger();
    dragOn(canvas, p + QPoint(5, 5), p - QPoint(5, 5));
    EXPECT_TRUE(w.marked().isEmpty());
}

namespace {

// Six samples of thirteen variables, the last on a scale a hundred times the
// others' (as a proline content beside twelve small measures): variable j + 1
// of sample i reads 0.2 + i + 0.9 j for j < 12, so that the smallest value
// is variable 1's, and variable 13 reads 1680, 520, 1150, 300, 1285, 735.
std::unique_ptr<NodeMatrix> edgeMatrix()
{
    const double last[] = {1680, 520, 1150, 300, 1285, 735};
    arma::mat m(6, 13);
    QStringList rowNames, colNames;
    for (arma::uword i = 0; i < 6; ++i) {
        for (arma::uword j = 0; j < 12; ++j)
            m(i, j) = 0.2 + double(i) + 0.9 * double(j);
        m(i, 12) = last[i];
        rowNames << QStringLiteral("s%1").arg(i + 1);
    }
    for (int j = 1; j <= 13; ++j)
        colNames << QStringLiteral("v%1").arg(j);
    return std::make_unique<NodeMatrix>(QStringLiteral("Edges"), m, QVector<QStringList>{rowNames},
                                        QVector<QStringList>{colNames});
}

} // namespace

// The points at the data's ends stand whole inside the canvas, off its frame,
// and a rectangle dragged around them marks them: the last variable's points
// at the right, the smallest values at the bottom left.
TEST(MatrixPlotWindow, ScatterPointsAtTheDataEndsStandInsideTheCanvasAndMark)
{
    const struct
    {
        const char* what;
        int rowCol;
        bool namesOnX;
        // Drawn at the right and at the bottom left, and the samples the
        // rectangles there mark.
        double lastX, firstX;
        std::vector<int> right, left;
    } cases[] = {
        // A curve a sample; the right rectangle takes variable 13 from 1000
        // up, the left one variable 1 (all below 100).
        {"rows over the column names", 0, true, 13, 1, {0, 2, 4}, {0, 1, 2, 3, 4, 5}},
        {"rows over numbers", 0, false, 13, 1, {0, 2, 4}, {0, 1, 2, 3, 4, 5}},
        // A curve a variable over the sample numbers: the x range marks samples.
        {"columns over numbers", 1, false, 6, 1, {5}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlotWindow w(c.rowCol, PlotScatter, 0, edgeMatrix());
        if (c.namesOnX) {
            w.node->setAxisXGUID(w.matrix->getColNamesGUIDs().at(0));
            w.node->setAxisXIsNum(false);
        } else {
            w.node->setAxisXGUID(plotAxisNumberFromOne());
            w.node->setAxisXIsNum(true);
        }
        w.open();
        QWidget* canvas = w.window->plotWidget()->getPlot()->canvas();
        const QRectF inside = canvas->contentsRect();
        ASSERT_FALSE(w.property()->m_dotCurves.isEmpty());
        double largest = 0.0;
        for (const QwtPlotCurve* curve : w.property()->m_dotCurves) {
            ASSERT_TRUE(curve && curve->symbol());
            const QSizeF size = curve->symbol()->size();
            largest = std::max({largest, size.width(), size.height()});
            for (size_t i = 0; i < curve->dataSize(); ++i) {
                const QPointF p = w.window->mapToCanvas(curve->sample(i).x(), curve->sample(i).y());
                const QRectF symbol(p - QPointF(size.width(), size.height()) / 2, size);
                EXPECT_TRUE(inside.contains(symbol)) << curve->sample(i).x() << ", " << curve->sample(i).y()
                                                     << " at " << p.x() << ", " << p.y();
            }
        }
        const auto rows = [&w](const std::vector<int>& list) {
            QStringList out;
            for (int r : list)
                out << w.rows().at(r);
            out.sort();
            return out;
        };
        const auto pixel = [&w](double x, double y) { return w.window->mapToCanvas(x, y).toPoint(); };
        // A rectangle drawn around points starts beside them, clear of their
        // symbols; on a point at the canvas's edge that press would miss the canvas.
        const int clear = int(std::ceil(largest / 2)) + 2;
        w.window->markWithRectAction()->trigger();
        // From right of the last x position, above the largest value (1680),
        // to between the last two x positions at 1000.
        dragOn(canvas, pixel(c.lastX, 1680.0) + QPoint(clear, -clear), pixel(c.lastX - 0.5, 1000.0));
        EXPECT_EQ(w.marked(), rows(c.right)) << "right";
        w.window->unmarkAllAction()->trigger();
        // From left of the first x position, below the smallest value (0.2),
        // to between the first two x positions at 100.
        dragOn(canvas, pixel(c.firstX, 0.2) + QPoint(-clear, clear), pixel(c.firstX + 0.5, 100.0));
        EXPECT_EQ(w.marked(), rows(c.left)) << "left";
    }
}
