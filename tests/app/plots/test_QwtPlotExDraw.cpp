// Drawing plot nodes in the plot widget, and the style appliers.

#include "PlotNodeFixture.h"

#include "plots/PlotLegend.h"
#include "plots/QwtPlotZoomerEx.h"
#include "plots/ScaleDraw.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "plots/qwtext/PlotItemId.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardItemModel>

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_legenditem.h>
#include <qwt_plot_multi_barchart.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>

using namespace VLT::Interfaces;

namespace {

// Looks up a saved record of the node by key; a missing key or a record of another type gives
// null. The record still belongs to the node, so a change made through the pointer is seen by a
// widget built afterwards. The tests therefore edit records before they create the PlotHost.
template <typename Record>
Record* recordOf(NodeMatrixSubSetPlot* node, const QString& key)
{
    return dynamic_cast<Record*>(node->m_mapSavedProperty.value(key));
}

// Takes the interval from the scale division in use, which for an automatic axis is the range
// worked out from the points and not a range somebody set.
QwtInterval bottomScale(const QwtPlot* plot)
{
    return plot->axisScaleDiv(QwtPlot::xBottom).interval();
}

} // namespace

TEST(PlotWidgetDraw, CurvesPerItemByKindAndAxis)
{
    // Five rows and three columns, where a cell holds row * 3 + column + 1 with both counted from
    // 0. The second column thus reads 2, 5, 8, 11, 14 and the second row 4, 5, 6, the y values
    // expected below.
    auto matrix = smallMatrix();
    const QString byNumber = plotAxisNumberFromOne();
    const QString yCol = matrix->getYcolGUIDs().first();
    const QString xRow = matrix->getXrowGUIDs().first();
    const struct
    {
        const char* what;
        // rowCol 1 draws one curve for each column and 0 one for each row, so the same matrix
        // gives three curves or five.
        int rowCol, kind;
        // Where the x values come from. The numbering gives 1, 2, 3 and so on, a column or row of
        // the matrix gives its values, and a numeric axis with an unknown GUID falls back to the
        // numbering.
        QString axis;
        bool axisIsNum;
        int curves;
        // The samples of the second curve. The first would not show whether the curve index is
        // used at all when values are read.
        QVector<QPointF> second;
        QwtPlotCurve::CurveStyle style;
        // 0: automatic; 1: fixed 0 to n; 2: automatic around the points
        // widened by 5% of their extent at each end.
        int scale;
    } cases[] = {
        {"column lines, numbering", 1, PlotLine, byNumber, true, 3, {{1, 2}, {2, 5}, {3, 8}, {4, 11}, {5, 14}},
         QwtPlotCurve::Lines, 0},
        {"column areas, numbering", 1, PlotArea, byNumber, true, 3, {{1, 2}, {2, 5}, {3, 8}, {4, 11}, {5, 14}},
         QwtPlotCurve::Lines, 1},
        {"column sticks over the Y column", 1, PlotStick, yCol, true, 3, {{9, 2}, {7, 5}, {5, 8}, {3, 11}, {1, 14}},
         QwtPlotCurve::Sticks, 0},
        {"row lines over the X row", 0, PlotLine, xRow, true, 5, {{400, 4}, {500, 5}, {600, 6}},
         QwtPlotCurve::Lines, 0},
        {"row dots, unknown numeric axis", 0, PlotScatter, QStringLiteral("{none}"), true, 5, {{1, 4}, {2, 5}, {3, 6}},
         QwtPlotCurve::Dots, 2},
        {"external column dots, numbering", 1, PlotScatter, byNumber, true, 3, {{1, 2}, {2, 5}, {3, 8}, {4, 11}, {5, 14}},
         QwtPlotCurve::Dots, 2},
    };
    for (const auto& c : cases) {
        auto node = plotNode(matrix.get(), c.rowCol, c.kind, 0);
        node->setAxisXGUID(c.axis);
        node->setAxisXIsNum(c.axisIsNum);
        PlotHost host(node.get());
        const QList<QwtPlotCurve*> curves = host.curves();
        ASSERT_EQ(curves.size(), c.curves) << c.what;
        EXPECT_EQ(samplesOf(curves[1]), c.second) << c.what;
        EXPECT_EQ(curves[1]->style(), c.style) << c.what;
        // Curve i carries entry i of the node's GUID list; the panel's rows and the legend find a
        // series by this identity.
        EXPECT_EQ(plotItemGUID(curves[1]), node->getGUIDs()[1]) << c.what;
        // Every curve is styled from its own record (dots also for an external column scatter).
        if (c.kind == PlotScatter) {
            EXPECT_NE(curves[1]->symbol(), nullptr) << c.what;
        }
        if (c.scale == 1) {
            // The points start at x 1, but the area plot's axis starts at 0 and ends at the number
            // of points, here 5.
            EXPECT_EQ(bottomScale(host.plot()), QwtInterval(0, 5)) << c.what;
        } else {
            EXPECT_TRUE(host.plot()->axisAutoScale(QwtPlot::xBottom)) << c.what;
        }
        if (c.scale == 2) {
            // x runs 1 to the number of points: 1 .. 3 for rows, 1 .. 5 for columns.
            const double last = c.rowCol == 1 ? 5.0 : 3.0;
            // For columns 0.05 * (5 - 1) = 0.2, so the axis must reach at least from 0.8 to 5.2.
            // For rows 0.05 * (3 - 1) = 0.1, which gives 0.9 to 3.1.
            const double pad = 0.05 * (last - 1.0);
            const QwtInterval scale = bottomScale(host.plot());
            // Compared as bounds and not for equality, because the automatic scale may widen the
            // range further to end on round steps.
            EXPECT_LE(scale.minValue(), 1.0 - pad) << c.what;
            EXPECT_GE(scale.maxValue(), last + pad) << c.what;
        }
        EXPECT_EQ(host.widget->getProperty()->m_itemRows.size(), c.curves) << c.what;
    }
}

// The legend takes the entries of every item drawn once: a plot of many
// items, drawn again as after an edit of its data, hands the legend each
// item's entries one time, whatever the kind (one entry a curve, one a bar
// of the chart). The chart of bars set bar by bar on the plot made the
// entries of all bars again for each bar.
TEST(PlotWidgetDraw, EachItemsLegendEntriesAreMadeOnce)
{
    // 60 rows and 8 columns, so a plot by rows must show 60 entries and one by columns 8, whether
    // they belong to many curves or to a single chart.
    auto matrix = smallMatrix(60, 8);
    const struct
    {
        const char* what;
        int rowCol, kind;
    } cases[] = {
        {"row lines", PlotEachRow, PlotLine}, {"column lines", PlotEachCol, PlotLine},
        {"row dots", PlotEachRow, PlotScatter}, {"row sticks", PlotEachRow, PlotStick},
        {"row areas", PlotEachRow, PlotArea}, {"row bars", PlotEachRow, PlotBar},
        {"column bars", PlotEachCol, PlotBar},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = plotNode(matrix.get(), c.rowCol, c.kind);
        node->setAxisXGUID(plotAxisNumberFromOne());
        PlotHost host(node.get());
        int updates = 0;
        int entries = 0;
        // Connected after the host has drawn for the first time, so just the second drawing is
        // counted.
        QObject::connect(host.plot(), &QwtPlot::legendDataChanged,
                         [&](const QVariant&, const QList<QwtLegendData>& data) {
                             // An item that leaves the plot is announced with an empty list. Such
                             // signals must not count as updates, and they add nothing to the
                             // entries.
                             updates += !data.isEmpty();
                             entries += data.size();
                         });
        // An empty list of deleted GUIDs removes no series but still makes the widget draw again,
        // as it does after an edit of the data.
        host.widget->slot_deletedGUIDs(QStringList(), true);
        auto* legend = qobject_cast<PlotLegend*>(host.plot()->legend());
        ASSERT_NE(legend, nullptr);
        int shown = 0;
        int items = 0;
        for (QwtPlotItem* item : host.plot()->itemList()) {
            const int n = legend->dataOf(host.plot()->itemToInfo(item)).size();
            shown += n;
            // Items without entries, such as a grid, are left out, so the number can be compared
            // with the non-empty updates.
            items += n > 0;
        }
        EXPECT_EQ(shown, c.rowCol == PlotEachRow ? 60 : 8);
        // Entries handed over must equal entries shown: if the 60 rows were announced twice, this
        // would read 120 against 60.
        EXPECT_EQ(entries, shown);
        // One update for each item that has entries. For line plots by rows that is 60, while a
        // bar chart is one item and must hand over its 60 entries in a single update.
        EXPECT_EQ(updates, items);
    }
}

TEST(PlotWidgetDraw, TitlesAndLabelAxisComeFromNameLists)
{
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotLine);
    // A list of names serves as the axis, so it is marked as not numeric. The names then become
    // labels and the points keep their positions as x.
    node->setAxisXGUID(matrix->getRowNamesGUIDs().first());
    node->setAxisXIsNum(false);
    // With this set to 1 the curve titles come from the column names, "u" for the first and "w"
    // for the third.
    recordOf<LineRootProperty>(node.get(), node->m_lineRootPropertyGUID)->m_lineTitleComboBox = 1;
    PlotHost host(node.get());
    const QList<QwtPlotCurve*> curves = host.curves();
    ASSERT_EQ(curves.size(), 3);
    EXPECT_EQ(curves[0]->title().text(), "u");
    EXPECT_EQ(curves[2]->title().text(), "w");
    const QwtScaleDraw* draw = host.plot()->axisScaleDraw(QwtPlot::xBottom);
    ASSERT_NE(dynamic_cast<const ScaleDraw*>(draw), nullptr);
    // Points sit at x 1 to 5, so position 0 has no name and must stay blank; the first name
    // belongs to 1 and the fifth to 5.
    EXPECT_EQ(draw->label(0).text(), "");
    EXPECT_EQ(draw->label(1).text(), "a");
    EXPECT_EQ(draw->label(5).text(), "e");
    EXPECT_EQ(curves[0]->sample(0).x(), 1.0);
}

TEST(PlotWidgetDraw, LineOffsetsAndMirror)
{
    const struct
    {
        int cols;
        bool opposite;
        int xValue;
        double dX;
        // The expected x of the first sample, one value for each curve; firstY holds the y values
        // in the same order.
        QVector<double> firstX;
        QVector<double> firstY;
    } cases[] = {
        // Two curves mirrored: the second reads -(value + offset).
        {2, true, 0, 0.0, {1, 1}, {1, -2}},
        {3, true, 0, 0.0, {1, 1, 1}, {1, 2, 3}},
        // x offset 10 x 2 x 0.01 = 0.2 per curve.
        {3, false, 10, 2.0, {1, 1.2, 1.4}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        // The first row reads 1, 2, 3 across the columns, which makes these the y values of the
        // first samples before mirroring or offsets.
        auto matrix = smallMatrix(5, c.cols);
        auto node = plotNode(matrix.get(), 1, PlotLine);
        node->setAxisXGUID(plotAxisNumberFromOne());
        auto* root = recordOf<LineRootProperty>(node.get(), node->m_lineRootPropertyGUID);
        // Mirroring takes effect with exactly two curves here: the second then starts at -2. With
        // three curves the flag is set too, but the values stay 1, 2, 3.
        root->m_bIsOpposite = c.opposite;
        root->m_xValue = c.xValue;
        root->m_dX = c.dX;
        PlotHost host(node.get());
        const QList<QwtPlotCurve*> curves = host.curves();
        ASSERT_EQ(curves.size(), c.cols);
        for (int i = 0; i < c.cols; ++i) {
            // The x offset grows with the curve's index: 0, 0.2 and 0.4 are added to 1. Such sums
            // are not exact in binary, hence a tolerance instead of equality.
            EXPECT_NEAR(curves[i]->sample(0).x(), c.firstX[i], 1e-12) << c.cols << " " << i;
            EXPECT_NEAR(curves[i]->sample(0).y(), c.firstY[i], 1e-12) << c.cols << " " << i;
        }
    }
}

TEST(PlotWidgetDraw, ColumnBarsGroupEveryRow)
{
    // Each of the 4 rows becomes a group and each of the 3 columns a bar in it. The group with
    // index 2 therefore holds 7, 8, 9.
    auto matrix = smallMatrix(4, 3);
    auto node = plotNode(matrix.get(), 1, PlotBar);
    node->setAxisXGUID(plotAxisNumberFromOne());
    QWidget window;
    window.resize(600, 400);
    // The signal fires inside the constructor; the panel's rows show it was heard.
    auto* widget = new QwtPlotEx(node.get(), &window);
    QwtPlotMultiBarChart* chart = widget->getBarChart();
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->dataSize(), 4u);
    // Groups stand at positions counted from 0 while their labels count from 1, so position 0
    // reads "1" and position 3 reads "4". Position 4 is past the last group and stays blank.
    EXPECT_EQ(chart->sample(2).value, 2.0);
    EXPECT_EQ(chart->sample(2).set, (QVector<double>{7, 8, 9}));
    EXPECT_EQ(chart->barTitles().size(), 3);
    EXPECT_EQ(widget->getProperty()->m_barIndexes.size(), 3);
    const QwtScaleDraw* draw = widget->getPlot()->axisScaleDraw(QwtPlot::xBottom);
    EXPECT_EQ(draw->label(0).text(), "1");
    EXPECT_EQ(draw->label(3).text(), "4");
    EXPECT_EQ(draw->label(4).text(), "");

    // Numeric axis: the Y column's values label the groups.
    node->setAxisXGUID(matrix->getYcolGUIDs().first());
    node->setAxisXIsNum(true);
    // The changed node needs a new widget to show its axis. This one lives on the stack and is
    // declared after its parent window, so it is destroyed before the window could delete it as a
    // child.
    QwtPlotEx numeric(node.get(), &window);
    // The second group takes the second value of the Y column, 7, although it still stands at
    // position 1.
    EXPECT_EQ(numeric.getPlot()->axisScaleDraw(QwtPlot::xBottom)->label(1).text(), "7");
}

TEST(PlotWidgetDraw, InternalScatters)
{
    // A single column puts every sample on the diagonal.
    auto single = smallMatrix(4, 1);
    // The last argument 1 asks for the internal scatter, where columns are plotted against each
    // other, while 0 in the first test gives a curve for each column.
    auto diagonal = plotNode(single.get(), 1, PlotScatter, 1);
    {
        PlotHost host(diagonal.get());
        ASSERT_EQ(host.widget->getCurves().size(), 1);
        const QwtPlotCurve* curve = host.widget->getCurves().first();
        EXPECT_EQ(samplesOf(curve), (QVector<QPointF>{{1, 1}, {4, 4}, {7, 7}, {10, 10}}));
        EXPECT_EQ(curve->title().text(), "1");
        EXPECT_EQ(plotItemGUID(curve), diagonal->getInteriorScatterColGUIDs().first());
        // Maps a row of the matrix to its place within its curve. With one curve the two are the
        // same, so row 3 is at 3.
        EXPECT_EQ(host.widget->getProperty()->m_samplePositions.value(3), 3);
    }

    // Grouped by the Y column with values 2, 1, 2.
    auto matrix = smallMatrix(3, 2);
    // Rows 0 and 2 get the value 2 and row 1 gets 1, so the order of the groups differs from the
    // order in which their values first appear.
    for (int i = 0; i < 3; ++i)
        matrix->setY(i, 0, i == 1 ? 1.0 : 2.0);
    auto grouped = plotNode(matrix.get(), 1, PlotScatter, 1);
    grouped->setInteriorScatterSymbolColGUID(matrix->getYcolGUIDs().first());
    PlotHost host(grouped.get());
    const QVector<QwtPlotCurve*>& curves = host.widget->getCurves();
    ASSERT_EQ(curves.size(), 2);
    // Groups are sorted by value, so the group "1" comes first although row 0 belongs to "2".
    EXPECT_EQ(curves[0]->title().text(), "1");
    EXPECT_EQ(samplesOf(curves[0]), (QVector<QPointF>{{4, 5}}));
    EXPECT_EQ(samplesOf(curves[1]), (QVector<QPointF>{{1, 2}, {7, 8}}));
    const Property* panel = host.widget->getProperty();
    // Row 0 lies in the second curve. Row 2 is in that curve as well, after row 0, so its position
    // there is 1 and not 2; row 1 stands alone at position 0 of the first curve.
    EXPECT_EQ(panel->m_sampleCurves.value(0), curves[1]);
    EXPECT_EQ(panel->m_samplePositions.value(2), 1);
    EXPECT_EQ(panel->m_sampleCurves.value(1), curves[0]);
    EXPECT_EQ(panel->m_samplePositions.value(1), 0);
    // The legend is rebuilt, not doubled.
    EXPECT_NE(host.plot()->legend(), nullptr);

    // Closing and reopening keeps the node's series GUIDs and the curve titles.
    const QStringList series = grouped->getInteriorScatterColGUIDs();
    // A second widget on the same node must take over the series GUIDs stored there. New ones
    // would break the link between the node's series and the curves.
    PlotHost again(grouped.get());
    EXPECT_EQ(grouped->getInteriorScatterColGUIDs(), series);
    EXPECT_EQ(again.widget->getCurves()[1]->title().text(), "2");
    EXPECT_EQ(plotItemGUID(again.widget->getCurves()[1]), series[1]);
}

TEST(PlotWidgetDraw, AlgorithmPlotsAndOtherKindsDrawNothing)
{
    auto matrix = smallMatrix();
    // The casts bring the enumerators to one type, which the initializer list needs in order to
    // deduce its element type.
    for (int kind : {int(PlotLine), int(PlotNone), int(PlotDotLine)}) {
        auto node = plotNode(matrix.get(), 1, kind);
        // Marks the line plot alone. A line plot without the flag draws its curves, so this case
        // tests the flag and the other two test the kind.
        node->bIsAlgorithmPlot = kind == PlotLine;
        PlotHost host(node.get());
        EXPECT_TRUE(host.curves().isEmpty()) << kind;
    }
}

TEST(PlotWidgetAppliers, CanvasAndFonts)
{
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotLine);
    auto* canvas = recordOf<CanvasProperty>(node.get(), node->m_canvasGUID);
    // The style numbers count from 0 for a solid line, so 1 means dashed. They are not values of
    // Qt::PenStyle, where 1 is solid.
    canvas->gridLineStyle = 1;
    canvas->m_gridMinLineStyle = 0;
    // Just the x lines are switched on; that the y lines stay off shows that the two settings are
    // applied separately.
    canvas->bGridLineXEnable = true;
    canvas->bgColor = Qt::yellow;
    recordOf<axisXProperty>(node.get(), node->m_axisXGUID)->m_axisXFontIsBold = true;
    recordOf<axisXProperty>(node.get(), node->m_axisXGUID)->axisXTittleName = QStringLiteral("Wavelength");
    auto* title = recordOf<PlotTittleProperty>(node.get(), node->m_plotTittleGUID);
    title->PlotTitleName = QStringLiteral("Spectra");
    title->m_fontIsUnderline = true;
    PlotHost host(node.get());

    const QwtPlotGrid* grid = nullptr;
    for (QwtPlotItem* item : host.plot()->itemList(QwtPlotItem::Rtti_PlotGrid))
        grid = static_cast<QwtPlotGrid*>(item);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->majorPen().style(), Qt::DashLine);
    EXPECT_EQ(grid->minorPen().style(), Qt::SolidLine);
    EXPECT_TRUE(grid->xEnabled());
    EXPECT_FALSE(grid->yEnabled());
    EXPECT_EQ(host.plot()->canvasBackground().color(), QColor(Qt::yellow));
    // On Qt's font weight scale used here 75 is bold and 50 is normal. The y axis has its own
    // record and must not pick up the bold set for x.
    EXPECT_EQ(host.plot()->axisFont(QwtPlot::xBottom).weight(), 75);
    EXPECT_EQ(host.plot()->axisFont(QwtPlot::yLeft).weight(), 50);
    EXPECT_EQ(host.plot()->axisTitle(QwtPlot::xBottom).text(), "Wavelength");
    EXPECT_EQ(host.plot()->title().text(), "Spectra");
    EXPECT_TRUE(host.plot()->title().font().underline());
}

TEST(PlotWidgetAppliers, SecondYAxisNeedsTheFirst)
{
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotLine);
    // Takes the record of the first y axis away. The second one is complete below, so its absence
    // from the plot can come just from the missing first record.
    node->savedPropertyRemove(node->m_axisYGUID);
    auto second = std::make_unique<axisYProperty>();
    second->axisYPosition = QwtPlot::yRight;
    second->axisYTittleName = QStringLiteral("right");
    node->m_axisY2GUID = QStringLiteral("m_axisY2GUID");
    // The record moves into the node under the key stored just above; key and record have to be
    // set together for the axis to be found.
    node->savedPropertyInsert(node->m_axisY2GUID, std::move(second));
    PlotHost host(node.get());
    EXPECT_FALSE(host.plot()->axisEnabled(QwtPlot::yRight));
    EXPECT_EQ(host.plot()->axisTitle(QwtPlot::yRight).text(), "");
}

TEST(PlotWidgetAppliers, ItemStyles)
{
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotLine);
    PlotHost host(node.get());
    // This curve belongs to no plot, which shows that the appliers work on the curve they are
    // given. All three act on it in turn, so each check sees what the earlier ones left behind.
    QwtPlotCurve curve;
    LineProperty line;
    // Without a symbol the curve must end up with none at all; the dot record further down then
    // gives it one.
    line.m_bEnableSymbol = false;
    line.m_lineWidth = 3;
    host.widget->applyLineProperty(&line, &curve);
    EXPECT_EQ(curve.symbol(), nullptr);
    EXPECT_EQ(curve.pen().width(), 3);
    EXPECT_EQ(curve.legendIconSize(), QSize(22, 4));

    DotProperty dot;
    dot.m_symbolSize = 6;
    dot.m_symbolPenColor = Qt::magenta;
    host.widget->applyDotProperty(&dot, &curve);
    ASSERT_NE(curve.symbol(), nullptr);
    EXPECT_EQ(curve.symbol()->size(), QSize(6, 6));
    EXPECT_EQ(curve.symbol()->pen().color(), QColor(Qt::magenta));
    EXPECT_EQ(curve.symbol()->pen().width(), 2);
    EXPECT_EQ(curve.style(), QwtPlotCurve::Dots);
    // A scatter series has no line to show, so its legend icon must not draw one.
    EXPECT_FALSE(curve.testLegendAttribute(QwtPlotCurve::LegendShowLine));

    AreaProperty area;
    area.m_lineBrushColor = Qt::cyan;
    host.widget->applyAreaProperty(&area, &curve);
    EXPECT_EQ(curve.brush().color(), QColor(Qt::cyan));
    // An area is a line curve with a brush that fills it. The style has to be set back explicitly,
    // because the dot record left the curve drawing dots.
    EXPECT_EQ(curve.style(), QwtPlotCurve::Lines);
}

TEST(PlotWidgetAppliers, LegendsInsideAndOutside)
{
    auto matrix = smallMatrix();
    {
        // Record defaults: outside, visible, right; checkable items reach the panel.
        auto node = plotNode(matrix.get(), 1, PlotLine);
        PlotHost host(node.get());
        // Labels are made for the entries in sight.
        host.window.show();
        QApplication::processEvents();
        auto* legend = qobject_cast<QwtLegend*>(host.plot()->legend());
        ASSERT_NE(legend, nullptr);
        EXPECT_EQ(host.plot()->plotLayout()->legendPosition(), QwtPlot::RightLegend);
        QwtPlotCurve* second = host.curves()[1];
        auto* label = qobject_cast<QwtLegendLabel*>(PlotLegend::labelOf(legend, host.plot()->itemToInfo(second)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->itemMode(), QwtLegendData::Checkable);
        // The signal has to reach the panel through the widget's own connection, so the row
        // becoming current shows that the two are linked.
        emit legend->checked(host.plot()->itemToInfo(second), true, 0);
        EXPECT_EQ(host.widget->getProperty()->m_treeView->currentItemKey(), node->getGUIDs()[1]);
    }
    {
        auto node = plotNode(matrix.get(), 1, PlotBar);
        PlotHost host(node.get());
        auto* legend = qobject_cast<QwtLegend*>(host.plot()->legend());
        ASSERT_NE(legend, nullptr);
        // The entries of a bar plot cannot be checked, unlike those of the line plot above, so a
        // click on them selects no series.
        EXPECT_EQ(legend->defaultItemMode(), QwtLegendData::ReadOnly);
    }
    {
        auto node = plotNode(matrix.get(), 1, PlotLine);
        auto* record = recordOf<LegendProperty>(node.get(), node->m_legendGUID);
        // An inside legend is an item drawn on the canvas, so the plot then has no legend widget
        // and legend() returns null.
        record->bLegendOutside = false;
        // The two position numbers together give the alignment checked below, to the right and at
        // the top.
        record->legendPos = 1;
        record->m_vAlign = 3;
        PlotHost host(node.get());
        EXPECT_EQ(host.plot()->legend(), nullptr);
        // Drawing fills in this pointer, so the record leads back to the item on the plot.
        ASSERT_NE(record->m_legendItem, nullptr);
        EXPECT_EQ(record->m_legendItem->alignment(), Qt::AlignRight | Qt::AlignTop);
        EXPECT_EQ(host.plot()->itemList(QwtPlotItem::Rtti_PlotLegend).size(), 1);
    }
}
