// The 3-D scatter graph: series layout and shapes, rotation, mouse and expose
// signals, axis texts, and the series built from a 3-D plot node's data.

#include "Graph3DFixture.h"
#include "PlotNodeFixture.h"
#include "plots/NodeMatrixSubSetPlot_3D.h"
#include "plots/plot3d/About3DGraph_Scatter.h"
#include "plots/plot3d/MarkOP_3D.h"
#include "plots/plot3d/Scatter3D.h"
#include "plots/plot3d/Scatter3DSeriesBuilder.h"
#include "plots/plot3d/ScatterLegend3D.h"

#include <QExposeEvent>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtDataVisualization/QScatterDataProxy>
#include <QtDataVisualization/QValue3DAxis>

#include <gtest/gtest.h>

#include <cmath>

using namespace QtDataVisualization;
using namespace VLT::Interfaces;

namespace {

// GTEST_SKIP returns from the function it stands in, so this belongs in the test body itself,
// ahead of the first graph. In a helper it would leave only the helper.
#define REQUIRE_GL()                                                                                                   \
    if (!glAvailable())                                                                                                \
    GTEST_SKIP() << "no OpenGL context on this platform"

} // namespace

TEST(Scatter3DGraph, SeriesLayoutShapesAndClearing)
{
    REQUIRE_GL();
    About3DGraph_Scatter graph;
    // Two series are there from the start, the marked one at 0 and the reserved one at 1. That is
    // why data series begin at index 2 throughout these tests.
    ASSERT_EQ(graph.m_graph->seriesList().size(), 2);
    EXPECT_EQ(graph.m_graph->seriesList().at(0), graph.m_markedSeries);
    EXPECT_EQ(graph.m_graph->seriesList().at(1), graph.m_reservedSeries);
    EXPECT_EQ(graph.m_markedProxy->itemCount(), 0);

    const double x[] = {1, 2}, y[] = {3, 4}, z[] = {5, 6};
    QSignalSpy root(&graph, &About3DGraph_Scatter::add3DScatterRootNodeToPropertyTreeViewSignal);
    // Nine series, which is enough to see the shapes repeat. The first is filled with a count of
    // zero to cover the empty case.
    for (int index = 2; index <= 10; ++index) {
        graph.addDataSeries(index);
        graph.setSeriesData(x, y, z, index == 2 ? 0 : 2, index);
    }
    EXPECT_EQ(root.count(), 9);
    // The shapes cycle with a period of seven: index 9 has the sphere of index 2, and index 10 the
    // cube of index 3.
    const struct
    {
        int index;
        QAbstract3DSeries::Mesh mesh;
    } shapes[] = {{2, QAbstract3DSeries::MeshSphere},
                  {3, QAbstract3DSeries::MeshCube},
                  {8, QAbstract3DSeries::MeshArrow},
                  {9, QAbstract3DSeries::MeshSphere},
                  {10, QAbstract3DSeries::MeshCube}};
    for (const auto& s : shapes)
        EXPECT_EQ(graph.m_seriesMap.value(s.index)->mesh(), s.mesh) << s.index;
    // An empty fill still sets the label format.
    EXPECT_EQ(graph.m_seriesMap.value(2)->dataProxy()->itemCount(), 0);
    EXPECT_EQ(graph.m_seriesMap.value(2)->itemLabelFormat(), "@xLabel, @yLabel, @zLabel");
    EXPECT_EQ(pointsOf(graph, 3), (QVector<QVector3D>{{1, 3, 5}, {2, 4, 6}}));

    // A refill keeps a shape chosen for the series.
    graph.m_seriesMap.value(3)->setMesh(QAbstract3DSeries::MeshCone);
    // The arrays are passed in another order, so this is a real refill; the cone must survive it.
    graph.setSeriesData(y, z, x, 2, 3);
    EXPECT_EQ(graph.m_seriesMap.value(3)->mesh(), QAbstract3DSeries::MeshCone);
    // Outside the list or on the reserved pair's neighbours nothing breaks.
    graph.setSeriesData(x, y, z, 2, 40);

    // A replaced series is deleted and its successor takes the default shape.
    QPointer<QScatter3DSeries> old = graph.m_seriesMap.value(3);
    // The QPointer taken just before turns null when its object is deleted, which proves that the
    // old series was not merely detached.
    graph.addDataSeries(3);
    EXPECT_TRUE(old.isNull());
    // The position in the graph's list is looked up because a replacement need not sit where the
    // map key says.
    graph.setSeriesData(x, y, z, 2, graph.m_graph->seriesList().indexOf(graph.m_seriesMap.value(3)));

    QVector<QPointer<QScatter3DSeries>> all;
    for (QScatter3DSeries* s : graph.m_seriesMap)
        all << s;
    // Gives the marked series a point so that clearing has something to empty. The series itself
    // must stay, unlike the data series.
    graph.m_markedProxy->addItem(QScatterDataItem(QVector3D(1, 1, 1)));
    graph.clearDataSeries();
    EXPECT_EQ(graph.m_graph->seriesList().size(), 2);
    EXPECT_TRUE(graph.m_seriesMap.isEmpty());
    EXPECT_TRUE(graph.m_proxyMap.isEmpty());
    EXPECT_EQ(graph.m_markedProxy->itemCount(), 0);
    for (const auto& s : all)
        EXPECT_TRUE(s.isNull());
}

TEST(Scatter3DGraph, RotationMouseExposeAndAxisTexts)
{
    REQUIRE_GL();
    About3DGraph_Scatter holder;
    Scatter3D& graph = *holder.m_graph;
    QPropertyAnimation* turn = graph.xRotationAnimation();
    // The animation begins paused, so the first toggle starts it.
    EXPECT_EQ(turn->state(), QAbstractAnimation::Paused);
    graph.propertyAnimationSlot();
    EXPECT_EQ(turn->state(), QAbstractAnimation::Running);
    // Moves well away from the start, so that resuming from the paused position can be told from
    // starting over.
    turn->setCurrentTime(5000);
    graph.propertyAnimationSlot();
    EXPECT_EQ(turn->state(), QAbstractAnimation::Paused);
    const int frozen = turn->currentTime();
    // Lets the event loop run; an animation that was still active would move on during this time.
    QTest::qWait(50);
    EXPECT_EQ(turn->currentTime(), frozen);
    graph.propertyAnimationSlot();
    EXPECT_EQ(turn->state(), QAbstractAnimation::Running);
    EXPECT_GE(turn->currentTime(), frozen);

    // Right click: the menu first, then the press; a left click only the press.
    QStringList order;
    QObject::connect(&graph, &Scatter3D::showContextMenuSignal, [&] { order << "menu"; });
    QObject::connect(&graph, &Scatter3D::mousePressSignal, [&](QPoint p) { order << QString("press %1,%2").arg(p.x()).arg(p.y()); });
    for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 9), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&graph, &press);
    }
    EXPECT_EQ(order, QStringList({"menu", "press 7,9", "press 7,9"}));

    QSignalSpy labels(&graph, &Scatter3D::updateXorYAxisLabelsSignal);
    // The first two exposures must stay silent and each later one sends the signal once: the count
    // is 0, 0, 1, 2.
    for (int expose = 1; expose <= 4; ++expose) {
        QExposeEvent event{QRegion()};
        QCoreApplication::sendEvent(&graph, &event);
        EXPECT_EQ(labels.count(), std::max(0, expose - 2)) << expose;
    }

    QValue3DAxis* x = graph.axisX();
    x->setRange(0, 3);
    // Three segments have four grid positions. Three labels therefore do not fit and must leave
    // the formatter alone, while four are accepted.
    x->setSegmentCount(3);
    QValue3DAxisFormatter* before = x->formatter();
    graph.setAxisLabels(4, true, {"a", "b", "c"});
    EXPECT_EQ(x->formatter(), before);
    graph.setAxisLabels(4, true, {"a", "b", "c", "d"});
    EXPECT_EQ(x->labels(), QStringList({"a", "b", "c", "d"}));
    // The flag was true in both calls, which addresses the X axis; the Y axis must still have Qt's
    // own formatter.
    EXPECT_EQ(graph.axisY()->formatter()->metaObject()->className(), QString("QtDataVisualization::QValue3DAxisFormatter"));
}

namespace {

struct BuiltSeries
{
    QString text;
    int index;
};

struct Built
{
    QVector<BuiltSeries> series;
    // Source rows by series index. It stays empty for plots whose builder sends no row lists.
    QMap<int, QVector<int>> rows;
};

// Runs the builder once and records what it announces. The connections are made before the
// plotting call, and they end with the local builder, so the references to the result are not used
// after the return.
Built build(NodeMatrixSubSetPlot_3D* node, About3DGraph_Scatter* graph)
{
    Built out;
    Scatter3DSeriesBuilder builder(node, graph);
    QObject::connect(&builder, &Scatter3DSeriesBuilder::add3DScatterNodeToPropertyTreeViewSignal,
                     [&](const QString& text, int index) { out.series << BuiltSeries{text, index}; });
    QObject::connect(&builder, &Scatter3DSeriesBuilder::fillContentsOfVecMapIn3DMarkOPSignal,
                     [&](const QVector<int>& rows, int index) { out.rows.insert(index, rows); });
    builder.plotKindsOf3DScatter();
    return out;
}

std::unique_ptr<NodeMatrixSubSetPlot_3D> node3D(NodeMatrix* m, int exterior, int rowCol)
{
    auto node = std::make_unique<NodeMatrixSubSetPlot_3D>("P", PlotRowColType(rowCol), PlotScatter3D, m,
                                                          m->getRowGUIDs(), m->getColGUIDs());
    node->setPlotExteriorInteriorType(exterior);
    // With this key an axis is numbered from one, so column j is drawn at j + 1 and row i at i +
    // 1, unless a test sets another source.
    node->setAxisXGUID("theNumberFromOne");
    node->setAxisYGUID("theNumberFromOne");
    return node;
}

} // namespace

// Cells of smallMatrix: value(i, j) = 3i + j + 1; its X row is 400 + 100j.
TEST(Scatter3DGraph, InternalPlotsOneSeriesPerRowOrColumn)
{
    REQUIRE_GL();
    auto m = smallMatrix(3, 4);
    const struct
    {
        int rowCol;
        bool numericX;
    } cases[] = {{PlotEachRow, false}, {PlotEachCol, false}, {PlotEachRow, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("per %1, numeric X %2").arg(c.rowCol).arg(c.numericX).toStdString());
        auto node = node3D(m.get(), 0, c.rowCol);
        if (c.numericX)
            node->setAxisXGUID(m->getXrowGUIDs()[0]);
        About3DGraph_Scatter graph;
        const Built built = build(node.get(), &graph);
        // One series per row of the 3 by 4 matrix, or one per column. The other dimension gives
        // the number of points in each.
        const int groups = c.rowCol == PlotEachRow ? 3 : 4;
        ASSERT_EQ(built.series.size(), groups);
        ASSERT_EQ(graph.m_graph->seriesList().size(), groups + 2);
        for (int g = 0; g < groups; ++g) {
            EXPECT_EQ(built.series[g].text, QString::number(g + 1));
            // Texts count from 1 while series indexes start at 2, after the marked and the
            // reserved series.
            EXPECT_EQ(built.series[g].index, g + 2);
            QVector<double> expected;
            for (int k = 0; k < (c.rowCol == PlotEachRow ? 4 : 3); ++k) {
                const int i = c.rowCol == PlotEachRow ? g : k;
                const int j = c.rowCol == PlotEachRow ? k : g;
                // Coordinates are appended as x, y, z for each point. Per row with g = 1 and k = 2
                // the cell is (1, 2): x is 3, or 600 with the numeric X row, y is 2 and z is 6.
                expected << (c.numericX ? 400.0 + 100.0 * j : j + 1.0) << i + 1.0 << 3.0 * i + j + 1.0;
            }
            EXPECT_EQ(flat(pointsOf(graph, g + 2)), expected) << g;
        }
        // A point here is a cell and not a whole row, so no row lists are sent.
        EXPECT_TRUE(built.rows.isEmpty());
        EXPECT_EQ(graph.m_graph->axisY()->segmentCount(), 3);
        EXPECT_EQ(graph.m_graph->axisY()->labelFormat(), "%.0f");
        if (!c.numericX) {
            EXPECT_EQ(graph.m_graph->axisX()->segmentCount(), 4);
        }
    }

    // A numeric X axis whose source gives no values draws nothing.
    auto node = node3D(m.get(), 0, PlotEachRow);
    node->setAxisXGUID("{gone}");
    // Declared numeric although the GUID matches no row, so the lookup finds no values and only
    // the two built-in series remain.
    node->setAxisXIsNum(true);
    About3DGraph_Scatter graph;
    EXPECT_TRUE(build(node.get(), &graph).series.isEmpty());
    EXPECT_EQ(graph.m_graph->seriesList().size(), 2);
}

// The internal plots whose Y axis is the numeric Y column of smallMatrix
// (9 - 2i for row i), with each kind of X axis: sample numbers, a name row
// (drawn by column number) and the numeric X row (400 + 100j).
TEST(Scatter3DGraph, InternalPlotsOnANumericYAxis)
{
    REQUIRE_GL();
    auto m = smallMatrix(3, 4);
    enum XKind { Numbers, Names, Values };
    const struct
    {
        XKind x;
        int rowCol;
        int code;
    } cases[] = {{Numbers, PlotEachRow, 4}, {Numbers, PlotEachCol, 5}, {Names, PlotEachRow, 10},
                 {Names, PlotEachCol, 11},  {Values, PlotEachRow, 16}, {Values, PlotEachCol, 17}};
    // A graph that nothing is plotted on supplies the default axis layout, so the comparisons
    // below do not depend on Qt's numbers.
    const About3DGraph_Scatter untouched;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto node = node3D(m.get(), 0, c.rowCol);
        node->setAxisYGUID(m->getYcolGUIDs()[0]);
        node->setAxisYIsNum(true);
        if (c.x == Names) {
            node->setAxisXGUID(m->getColNamesGUIDs()[0]);
            node->setAxisXIsNum(false);
        } else if (c.x == Values) {
            node->setAxisXGUID(m->getXrowGUIDs()[0]);
            node->setAxisXIsNum(true);
        }
        // Fatal on purpose: if the node is classed differently, the drawing checks would compare
        // the wrong kind of plot.
        ASSERT_EQ(int(node->getExteriorPlotType3D()), c.code);
        About3DGraph_Scatter graph;
        const Built built = build(node.get(), &graph);
        const bool perRow = c.rowCol == PlotEachRow;
        const int groups = perRow ? 3 : 4;
        ASSERT_EQ(built.series.size(), groups);
        for (int g = 0; g < groups; ++g) {
            EXPECT_EQ(built.series[g].text, QString::number(g + 1));
            EXPECT_EQ(built.series[g].index, g + 2);
            QVector<double> expected;
            for (int k = 0; k < (perRow ? 4 : 3); ++k) {
                const int i = perRow ? g : k;
                const int j = perRow ? k : g;
                // For numeric X, per column, g = 1 and k = 2 mean cell (2, 1): x = 500, y = 9 - 4
                // = 5 and z = 6 + 1 + 1 = 8.
                expected << (c.x == Values ? 400.0 + 100.0 * j : j + 1.0) << 9.0 - 2.0 * i << 3.0 * i + j + 1.0;
            }
            EXPECT_EQ(flat(pointsOf(graph, g + 2)), expected) << g;
        }
        EXPECT_TRUE(built.rows.isEmpty());
        // The Y axis keeps its values' layout; a number X axis gets one segment per column.
        EXPECT_EQ(graph.m_graph->axisY()->segmentCount(), untouched.m_graph->axisY()->segmentCount());
        EXPECT_EQ(graph.m_graph->axisY()->labelFormat(), untouched.m_graph->axisY()->labelFormat());
        if (c.x == Values) {
            EXPECT_EQ(graph.m_graph->axisX()->segmentCount(), untouched.m_graph->axisX()->segmentCount());
            EXPECT_EQ(graph.m_graph->axisX()->labelFormat(), untouched.m_graph->axisX()->labelFormat());
        } else {
            EXPECT_EQ(graph.m_graph->axisX()->segmentCount(), 4);
            EXPECT_EQ(graph.m_graph->axisX()->labelFormat(), "%.0f");
        }
    }

    // A numeric Y axis whose column is gone draws nothing.
    auto node = node3D(m.get(), 0, PlotEachCol);
    // The column choice is numeric but leads nowhere. The plot must stay empty and not fall back
    // to row numbers.
    node->setAxisYGUID("{gone}");
    node->setAxisYIsNum(true);
    About3DGraph_Scatter graph;
    EXPECT_TRUE(build(node.get(), &graph).series.isEmpty());
}

TEST(Scatter3DGraph, ExternalPlotsAndClasses)
{
    REQUIRE_GL();
    const double nan = std::nan("");
    // Classes come out in ascending order with NaN last: 2, 1, 2, 3 puts row 1 in the first
    // series, rows 0 and 2 in the second and row 3 in the third. Without classes all rows form one
    // series called "1".
    const struct
    {
        QVector<double> classes;
        QStringList texts;
        QVector<QVector<int>> rows;
    } cases[] = {
        {{2, 1, 2, 3}, {"1", "2", "3"}, {{1}, {0, 2}, {3}}},
        {{1.5, 1.5, 2}, {"1.5", "2"}, {{0, 1}, {2}}},
        {{nan, 4, nan}, {"4", "nan"}, {{1}, {0, 2}}},
        {{}, {"1"}, {{0, 1, 2}}},
    };
    for (const auto& c : cases) {
        // One class value per row, so the matrix is sized to the list; the case without classes
        // uses three rows.
        const int rows = c.classes.isEmpty() ? 3 : c.classes.size();
        auto m = smallMatrix(rows, 3);
        auto node = node3D(m.get(), 1, PlotEachCol);
        if (!c.classes.isEmpty()) {
            for (int i = 0; i < rows; ++i)
                m->setY(i, 0, c.classes[i]);
            node->setInteriorScatterSymbolColGUID(m->getYcolGUIDs()[0]);
        }
        About3DGraph_Scatter graph;
        const Built built = build(node.get(), &graph);
        ASSERT_EQ(built.series.size(), c.texts.size());
        for (int g = 0; g < c.texts.size(); ++g) {
            EXPECT_EQ(built.series[g].text, c.texts[g]);
            // Row numbers are kept in the order of the points, so that the position of a point in
            // its series leads back to its row.
            EXPECT_EQ(built.rows.value(g + 2), c.rows[g]);
            QVector<double> expected;
            // The three columns serve as x, y and z: row 2 lies at 7, 8, 9.
            for (int i : c.rows[g])
                expected << 3.0 * i + 1 << 3.0 * i + 2 << 3.0 * i + 3;
            EXPECT_EQ(flat(pointsOf(graph, g + 2)), expected);
        }
    }

    // Per row over a single row: columns are points, the missing rows NaN.
    auto m = smallMatrix(1, 3);
    auto node = node3D(m.get(), 1, PlotEachRow);
    About3DGraph_Scatter graph;
    const Built built = build(node.get(), &graph);
    ASSERT_EQ(built.series.size(), 1);
    EXPECT_EQ(built.series[0].text, "1");
    EXPECT_TRUE(built.rows.isEmpty());
    const QVector<QVector3D> points = pointsOf(graph, 2);
    ASSERT_EQ(points.size(), 3);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(points[j].x(), j + 1.0f);
        // Tested with isnan because a comparison with NaN is false even against NaN.
        EXPECT_TRUE(std::isnan(points[j].y()) && std::isnan(points[j].z()));
    }
}

TEST(Scatter3DGraph, LegendRowsHeightAndCorners)
{
    REQUIRE_GL();
    About3DGraph_Scatter graph;
    // Parent of the legend and declared before it, so the legend is destroyed first and has left
    // its parent by the time the view deletes its children.
    QWidget view;
    ScatterLegend3D legend(&graph, &view);
    const double x[] = {0}, y[] = {0}, z[] = {0};
    // The series is added and filled before its legend row is requested, so that it already has
    // its mesh when the row's icon is made.
    auto add = [&](int index) {
        graph.addDataSeries(index);
        graph.setSeriesData(x, y, z, 1, index);
        legend.add3DScatterLegendItemToLegendSlot(QString::number(index - 1), index);
    };
    add(2);
    EXPECT_EQ(legend.height(), 32);
    EXPECT_EQ(legend.legendModel().item(0)->text(), "1");
    EXPECT_FALSE(legend.legendModel().item(0)->icon().isNull());
    // Nine more rows make ten. The height grows with the rows, from 32 for one to 300 for ten.
    for (int index = 3; index <= 11; ++index)
        add(index);
    EXPECT_EQ(legend.legendModel().rowCount(), 10);
    EXPECT_EQ(legend.height(), 300);

    // A colour change paints the shape in that colour; a row the legend lacks is ignored.
    legend.scatterColorHasChangedSlot(3, Qt::blue);
    // Series index 3 is shown in legend row 1. The middle pixel must have the new colour and the
    // corner must stay transparent, so the shape is painted and not the whole square.
    const QImage cube = legend.legendModel().item(1)->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(QColor(cube.pixel(8, 8)), QColor(Qt::blue));
    EXPECT_EQ(cube.pixelColor(0, 0).alpha(), 0);
    legend.scatterColorHasChangedSlot(40, Qt::blue);
    // A mesh without a shape code keeps an empty icon.
    graph.m_seriesMap.value(4)->setMesh(QAbstract3DSeries::MeshPoint);
    legend.add3DScatterLegendItemToLegendSlot("odd", 4);
    // Even a later colour change must not bring back an icon for this mesh; series 4 is row 2 of
    // the legend.
    legend.scatterColorHasChangedSlot(4, Qt::red);
    EXPECT_TRUE(legend.legendModel().item(2)->icon().isNull());

    // The parent's size is set by hand. With a margin of 20 and a legend of 100 by 300, the top
    // right corner starts at x = 800 - 100 - 20 = 680 and the bottom left one at y = 600 - 300 -
    // 20 = 280.
    legend.m_parentWidth = 800;
    legend.m_parentHeight = 600;
    legend.scatterLegendPosChangedSlot(ScatterLegendProperty_3D::TopRight);
    EXPECT_EQ(legend.geometry(), QRect(680, 20, 100, 300));
    legend.scatterLegendPosChangedSlot(ScatterLegendProperty_3D::BottomLeft);
    EXPECT_EQ(legend.geometry(), QRect(20, 280, 100, 300));
    // A child counts as visible only while its parent is shown; without this the later check for a
    // hidden legend would pass whatever the legend did.
    view.show();
    legend.scatterLegendVisbleChangedSlot(false);
    legend.scatterLegendPosChangedSlot(ScatterLegendProperty_3D::TopLeft);
    // Moving a hidden legend must change its place without showing it again.
    EXPECT_FALSE(legend.isVisible());
    EXPECT_EQ(legend.geometry(), QRect(20, 20, 100, 300));
    legend.clearLegendItems();
    EXPECT_EQ(legend.legendModel().rowCount(), 0);
}

namespace {
// Selects item `item` of series `index` as a click would and hands the selection over.
void click(About3DGraph_Scatter& graph, MarkOP_3D& marks, int index, int item)
{
    // The index is a position in the graph's own list, so 0 reaches the marked series too; the
    // tests use that to unmark.
    graph.m_graph->seriesList().at(index)->setSelectedItem(item);
    marks.markOneNewItemSlot(QAbstract3DGraph::ElementSeries);
}
} // namespace

TEST(Scatter3DGraph, MarkingRowsAndColumnsOfACellPlot)
{
    REQUIRE_GL();
    auto m = smallMatrix(3, 4);
    auto node = node3D(m.get(), 0, PlotEachRow);
    About3DGraph_Scatter graph;
    MarkOP_3D marks(node.get(), &graph);
    build(node.get(), &graph);
    // A known size for all data series, so that the slightly larger size of the marks can be
    // checked.
    for (QScatter3DSeries* s : graph.m_seriesMap)
        s->setItemSize(0.15f);
    const QStringList rows = node->getRowGUIDs();

    // Tried before marking is switched on, when a click must change nothing.
    click(graph, marks, 3, 2);
    EXPECT_TRUE(node->m_markedRowGuidsExterior.isEmpty()) << "marking is off";
    marks.markOneByOneActionSlot(true);
    click(graph, marks, 3, 2);
    // Series 3 is the second data series, hence row 1. Which of its points was hit does not
    // matter.
    EXPECT_EQ(node->m_markedRowGuidsExterior, QStringList{rows[1]});
    // The whole row 1 in red, a little bigger than its points.
    EXPECT_EQ(flat(pointsOf(graph, 0)), (QVector<double>{1, 2, 4, 2, 2, 5, 3, 2, 6, 4, 2, 7}));
    EXPECT_FLOAT_EQ(graph.m_markedSeries->itemSize(), 0.16f);
    EXPECT_EQ(graph.m_markedSeries->baseColor(), QColor(Qt::red));
    // Another point of the same row adds no second entry, so one unmark clears it.
    click(graph, marks, 3, 0);
    EXPECT_EQ(node->m_markedRowGuidsExterior.size(), 1);
    // A click on series 0 hits a mark itself and takes away the row it stands for.
    click(graph, marks, 0, 1);
    EXPECT_TRUE(node->m_markedRowGuidsExterior.isEmpty());
    EXPECT_EQ(graph.m_markedProxy->itemCount(), 0);

    // Variables: item 3 of any row series is column 3.
    marks.markSamplesOrVariablesChangedSlot(1);
    EXPECT_EQ(node->m_markSamplesOrVariables, 1);
    click(graph, marks, 2, 3);
    EXPECT_EQ(node->m_markedColGuidsExterior, QStringList{node->getColGUIDs()[3]});
    // One marked column has a point for each of the three rows.
    EXPECT_EQ(graph.m_markedProxy->itemCount(), 3);

    // Reversing twice gives back the set; unmark all clears every list.
    marks.reverseMarkSlot();
    // The complement of column 3 within four columns, drawn as three columns of three points each.
    EXPECT_EQ(node->m_markedColGuidsExterior, node->getColGUIDs().mid(0, 3));
    EXPECT_EQ(graph.m_markedProxy->itemCount(), 9);
    marks.reverseMarkSlot();
    EXPECT_EQ(node->m_markedColGuidsExterior, QStringList{node->getColGUIDs()[3]});
    // Filled by hand so that all four lists are put to the test; clicks in this plot write only to
    // the two exterior ones.
    node->m_markedRowGuids = QStringList{rows[0]};
    node->m_markedColGuids = QStringList{"{gone}"};
    marks.unmarkAllActionSlot();
    for (const QStringList* list : {&node->m_markedRowGuids, &node->m_markedColGuids, &node->m_markedRowGuidsExterior,
                                    &node->m_markedColGuidsExterior})
        EXPECT_TRUE(list->isEmpty());
    EXPECT_EQ(graph.m_markedProxy->itemCount(), 0);

    // Deleted and stale rows leave the lists.
    node->m_markedRowGuids = QStringList{rows[0], rows[2]};
    node->m_markedRowGuidsExterior = QStringList{rows[2], "{stale}"};
    // The first call takes the deleted row out of both lists; the second drops the entry that the
    // node does not know. Row 0 has to survive both.
    marks.removeDeletedGUIDs({rows[2]}, true);
    marks.removeStaleMarkedGUIDs();
    EXPECT_EQ(node->m_markedRowGuids, QStringList{rows[0]});
    EXPECT_TRUE(node->m_markedRowGuidsExterior.isEmpty());
}

TEST(Scatter3DGraph, MarkingPointsOfAClassPlot)
{
    REQUIRE_GL();
    auto m = smallMatrix(4, 3);
    const double classes[] = {2, 1, 2, 3};
    // Classes 2, 1, 2, 3 give series 2 with row 1, series 3 with rows 0 and 2, and series 4 with
    // row 3.
    for (int i = 0; i < 4; ++i)
        m->setY(i, 0, classes[i]);
    auto node = node3D(m.get(), 1, PlotEachCol);
    node->setInteriorScatterSymbolColGUID(m->getYcolGUIDs()[0]);
    About3DGraph_Scatter graph;
    MarkOP_3D marks(node.get(), &graph);
    Scatter3DSeriesBuilder builder(node.get(), &graph);
    // Connected before plotting, because the row lists are sent while the series are built. The
    // marking code needs them to turn a series and a point into a row.
    QObject::connect(&builder, &Scatter3DSeriesBuilder::fillContentsOfVecMapIn3DMarkOPSignal, &marks,
                     &MarkOP_3D::fillContentsOfVecMapIn3DMarkOPSlot);
    builder.plotKindsOf3DScatter();
    graph.m_seriesMap.value(3)->setItemSize(0.15f);
    marks.markOneByOneActionSlot(true);
    const QStringList rows = node->getRowGUIDs();

    // Series 3 is class 2: rows 0 and 2; its second point is row 2.
    click(graph, marks, 3, 1);
    // In this plot a point is a whole sample, so the mark goes into the plain row list and not
    // into the exterior one.
    EXPECT_EQ(node->m_markedRowGuids, QStringList{rows[2]});
    EXPECT_EQ(flat(pointsOf(graph, 0)), (QVector<double>{7, 8, 9}));
    EXPECT_FLOAT_EQ(graph.m_markedSeries->itemSize(), 0.16f);
    // A second click on the same point neither adds a duplicate nor unmarks it; removal goes
    // through the marked series.
    click(graph, marks, 3, 1);
    EXPECT_EQ(node->m_markedRowGuids.size(), 1);
    click(graph, marks, 0, 0);
    EXPECT_TRUE(node->m_markedRowGuids.isEmpty());
    EXPECT_EQ(graph.m_markedProxy->itemCount(), 0);

    // Reversed marks are drawn at the chosen columns.
    marks.reverseMarkSlot();
    EXPECT_EQ(node->m_markedRowGuids, rows);
    node->m_selectX = 2;
    node->m_selectY = 1;
    node->m_selectZ = 0;
    // Called after the node's column choice has been set to the same values. Row 0 holds 1, 2, 3,
    // so with the columns taken as 2, 1, 0 its mark moves to 3, 2, 1.
    marks.replotMarkedRowsAt(2, 1, 0);
    EXPECT_EQ(pointsOf(graph, 0).first(), QVector3D(3, 2, 1));
}
