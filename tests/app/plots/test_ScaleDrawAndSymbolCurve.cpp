/*
 * Checks which axis values get a text label, and how a curve of points is split into one curve per
 * group value and labelled point by point. The group tests first hand over the values with
 * setGroupValues and then call showDifferrenceShape(true), which builds the group curves from the
 * current samples and hides the single curve. A shared bench ties together matrix, node, plot,
 * panel and curve, so that the plot items and the panel's rows can be checked against each other.
 * One test does without node and panel to look at cleanup alone.
 */
#include "PlotNodeFixture.h"

#include "plots/ScaleDraw.h"
#include "plots/SymbolCurve.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "plots/qwtext/PlotItemId.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

#include <qwt_plot_marker.h>
#include <qwt_symbol.h>

#include <cmath>
#include <limits>

using namespace VLT::Interfaces;

TEST(ScaleDraw, LabelsWholeValuesInsideTheList)
{
    const ScaleDraw three({QString(), QStringLiteral("A"), QStringLiteral("B")});
    const ScaleDraw empty{QStringList()};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Labels are picked by position, so 1.0 gives "A" and 3.0 is past the end. A tiny excess over
    // a whole number is accepted, while the same shortfall is not; fractions, negative values and
    // NaN get an empty label.
    const struct
    {
        const ScaleDraw* draw;
        double value;
        const char* text;
    } cases[] = {
        {&three, 1.0, "A"},          {&three, 2.0, "B"},          {&three, 0.0, ""},
        {&three, 3.0, ""},           {&three, 1.5, ""},           {&three, -1.0, ""},
        {&three, 2.0000000001, "B"}, {&three, 1.9999999999, ""},  {&three, nan, ""},
        {&empty, 0.0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.draw->label(c.value).text(), QString::fromLatin1(c.text)) << c.value;
    EXPECT_EQ(three.tickLength(QwtScaleDiv::MajorTick), 0.0);
    EXPECT_EQ(three.tickLength(QwtScaleDiv::MinorTick), 0.0);
    EXPECT_EQ(three.labelAlignment(), Qt::AlignBottom);
}

namespace {

// A scatter of five samples on a plot with a panel, and dot records for two groups.
struct SymbolBench
{
    // Members are built from top to bottom and destroyed in reverse. Each one takes pointers to
    // those above it, so changing this order would leave the panel or the curve with a dangling
    // pointer.
    std::unique_ptr<NodeMatrix> matrix = smallMatrix();
    std::unique_ptr<NodeMatrixSubSetPlot> node = plotNode(matrix.get(), 1, PlotScatter, 1);
    QwtPlot plot;
    Property panel{node.get(), nullptr, &plot, nullptr, nullptr, nullptr};
    SymbolCurve curve{node.get(), QStringLiteral("X Scores")};
    QStringList shapes{QStringLiteral("{shape-a}"), QStringLiteral("{shape-b}")};

    SymbolBench()
    {
        for (int i = 0; i < shapes.size(); ++i) {
            auto dot = std::make_unique<DotProperty>();
            // The first record is a red Triangle, the second a blue symbol of the next style in
            // Qwt's enumeration, so the two can be told apart.
            dot->m_symbolShapeStyle = QwtSymbol::Triangle + i;
            dot->m_symbolBrushColor = i == 0 ? Qt::red : Qt::blue;
            node->savedPropertyInsert(shapes[i], std::move(dot));
        }
        curve.setContext(false, &panel, QStringLiteral("{curve}"), shapes, matrix.get());
        const double x[] = {1, 2, 3, 4, 5};
        const double y[] = {10, 20, 30, 40, 50};
        curve.m_curve->setSamples(x, y, 5);
        // The curve takes ownership of the symbol. Its green fill is the colour that the label
        // test expects for the texts.
        curve.m_curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::green), QPen(Qt::black), QSize(5, 5)));
        curve.m_curve->attach(&plot);
        panel.addDotSlot(curve.m_curve);
        // The map holds a plain pointer to a member; the curve is destroyed before the panel.
        panel.m_symbolCurves.insert(QStringLiteral("{curve}"), &curve);
    }
    // Null if the panel has no row for the curve, so it depends on addDotSlot having been called.
    QStandardItem* curveRow() { return panel.m_itemRows.value(curve.m_curve); }
};

} // namespace

TEST(SymbolCurve, DifferenceShapeSplitsPointsIntoAscendingGroups)
{
    SymbolBench b;
    // Value i belongs to point i: value 1 takes points 1 and 4, value 2 takes points 0 and 2, and
    // value 3 takes point 3.
    b.curve.setGroupValues(arma::vec{2, 1, 2, 3, 1});
    b.curve.showDifferrenceShape(true);

    ASSERT_EQ(b.curve.m_groupCurves.size(), 3);
    const QVector<QVector<QPointF>> expected{{{2, 20}, {5, 50}}, {{1, 10}, {3, 30}}, {{4, 40}}};
    const QStringList titles{"X Scores  1", "X Scores  2", "X Scores  3"};
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(samplesOf(b.curve.m_groupCurves[g]), expected[g]) << g;
        EXPECT_EQ(b.curve.m_groupCurves[g]->title().text(), titles[g]);
        EXPECT_EQ(b.curve.m_groupCurves[g]->plot(), &b.plot);
    }
    // Point 2 has value 2, so it is in the second group, and it is the second point there, after
    // point 0.
    EXPECT_EQ(b.curve.m_pointGroupCurve.value(2), b.curve.m_groupCurves[1]);
    EXPECT_EQ(b.curve.m_pointIndexInGroup.value(2), 1);
    EXPECT_EQ(b.curve.m_pointIndexInGroup.value(3), 0);

    // Two shape GUIDs: the first two groups take their records, the third keeps Qwt's default.
    EXPECT_EQ(plotItemGUID(b.curve.m_groupCurves[0]), b.shapes[0]);
    EXPECT_EQ(b.curve.m_groupCurves[1]->symbol()->brush().color(), QColor(Qt::blue));
    EXPECT_EQ(b.curve.m_groupCurves[1]->style(), QwtPlotCurve::Dots);
    EXPECT_NE(plotItemGUID(b.curve.m_groupCurves[2]), QString());
    EXPECT_FALSE(b.shapes.contains(plotItemGUID(b.curve.m_groupCurves[2])));
    EXPECT_EQ(b.curve.m_groupCurves[2]->symbol(), nullptr);
    EXPECT_EQ(b.curve.m_groupCurves[2]->style(), QwtPlotCurve::Lines);

    // The single curve hides; the groups are listed under its row.
    EXPECT_FALSE(b.curve.m_curve->isVisible());
    EXPECT_FALSE(b.curve.m_curve->testItemAttribute(QwtPlotItem::Legend));
    ASSERT_EQ(b.curveRow()->rowCount(), 3);
    EXPECT_EQ(b.curveRow()->child(0)->text(), "1");
    EXPECT_EQ(b.curveRow()->child(2)->text(), "3");

    b.curve.showDifferrenceShape(false);
    EXPECT_TRUE(b.curve.m_groupCurves.isEmpty());
    EXPECT_TRUE(b.curve.m_curve->isVisible());
    EXPECT_TRUE(b.curve.m_curve->testItemAttribute(QwtPlotItem::Legend));
    EXPECT_EQ(b.curveRow()->rowCount(), 0);
    // Only the single curve is left in the panel's list; the group curves must not linger there.
    EXPECT_EQ(b.panel.m_dotCurveList.size(), 1);
}

TEST(SymbolCurve, GoingTakesItsGroupCurvesOffThePlot)
{
    // The plot outlives the curve, as when a set is switched off.
    QwtPlot plot;
    auto curve = std::make_unique<SymbolCurve>(nullptr, QStringLiteral("Set"));
    const double x[] = {1, 2, 3};
    const double y[] = {4, 5, 6};
    curve->m_curve->setSamples(x, y, 3);
    curve->m_curve->attach(&plot);
    curve->setGroupValues(arma::vec{1, 2, 1});
    curve->showDifferrenceShape(true);
    // The single curve and its two groups.
    ASSERT_EQ(plot.itemList(QwtPlotItem::Rtti_PlotCurve).size(), 3);
    curve.reset();
    EXPECT_TRUE(plot.itemList(QwtPlotItem::Rtti_PlotCurve).isEmpty());
}

TEST(SymbolCurve, TitleSuffixNaNGroupAndRedrawFromCurrentSamples)
{
    SymbolBench b;
    b.curve.m_curve->setTitle(QObject::tr("Prediction Set"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The surplus sixth value has no point and is ignored.
    b.curve.setGroupValues(arma::vec{1, nan, 1, 2, nan, 7});
    b.curve.showDifferrenceShape(true);
    ASSERT_EQ(b.curve.m_groupCurves.size(), 3);
    EXPECT_EQ(b.curve.m_groupCurves[0]->title().text(), QObject::tr("Prediction Set") + "  1  ");
    EXPECT_EQ(samplesOf(b.curve.m_groupCurves[2]), (QVector<QPointF>{{2, 20}, {5, 50}}));

    const double x[] = {1, 2, 3, 4, 5};
    const double y[] = {-1, -2, -3, -4, -5};
    b.curve.m_curve->setSamples(x, y, 5);
    // True drops the group curves but remembers that they were shown; the later call with false
    // builds them again from the samples set in between.
    b.curve.updateDifferrenceShape(true);
    EXPECT_TRUE(b.curve.m_groupCurves.isEmpty());
    EXPECT_TRUE(b.curve.m_differenceShown);
    b.curve.updateDifferrenceShape(false);
    ASSERT_EQ(b.curve.m_groupCurves.size(), 3);
    EXPECT_EQ(samplesOf(b.curve.m_groupCurves[1]), (QVector<QPointF>{{4, -4}}));
}

TEST(SymbolCurve, LabelsOnePerPointOnlyWhenAttached)
{
    SymbolBench b;
    auto markers = [&] { return b.plot.itemList(QwtPlotItem::Rtti_PlotMarker); };
    b.curve.m_curve->detach();
    b.curve.showLabels(1);
    EXPECT_TRUE(markers().isEmpty());

    b.curve.m_curve->attach(&b.plot);
    b.curve.showLabels(1);
    // The repeated call must replace the labels, giving five markers and not ten.
    b.curve.showLabels(1);
    ASSERT_EQ(markers().size(), 5);
    const auto* first = static_cast<QwtPlotMarker*>(markers().first());
    EXPECT_EQ(b.panel.m_labelMarkers.value(b.curve.m_curve).size(), 5);
    QStringList texts;
    for (QwtPlotItem* item : markers())
        texts << static_cast<QwtPlotMarker*>(item)->label().text();
    // Sorted because the order of the plot's item list is not what is being tested.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"       a", "       b", "       c", "       d", "       e"}));
    EXPECT_EQ(first->label().color(), QColor(Qt::green));

    b.curve.removeLabels();
    EXPECT_TRUE(markers().isEmpty());
    EXPECT_FALSE(b.panel.m_labelMarkers.contains(b.curve.m_curve));
}
