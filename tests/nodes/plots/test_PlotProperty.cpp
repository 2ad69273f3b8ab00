/*
 * Pins how the property records behind the plots behave as values: their defaults, the colours and
 * shapes handed to new records in turn, and what a clone, a copy and an assignment carry over. The
 * sequence is kept per class and outlives the objects, so tests that look at colours first build a
 * record with true to restart it. After that the order in which records are built decides the
 * result.
 */
#include "plots/PlotProperty.h"
#include "plots/PlotProperty3D.h"

#include <gtest/gtest.h>

TEST(PlotProperty, DotColoursAndShapesRunThroughPaletteAndShapes)
{
    // Colours repeat after 14 entries and shapes after 15, so the two drift apart. Record 15 is
    // red, as 15 % 14 = 1, but has shape 0, as 15 % 15 = 0. Blue also occurs inside the palette,
    // at 9 and 13.
    const QColor expected[] = {Qt::blue,     Qt::red,     Qt::green,   Qt::darkGreen, Qt::black, Qt::darkMagenta,
                               Qt::darkGray, Qt::cyan,    Qt::magenta, Qt::blue,      Qt::darkRed, Qt::darkCyan,
                               Qt::darkBlue, Qt::blue,    Qt::blue,    Qt::red,       Qt::green};
    const int shapes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1};
    for (int i = 0; i < 17; ++i) {
        // True for the first record only: it restarts the sequence, and the others carry it on.
        DotProperty d(i == 0);
        EXPECT_EQ(d.m_symbolBrushColor, expected[i]) << i;
        EXPECT_EQ(d.m_symbolPenColor, expected[i]) << i;
        EXPECT_EQ(d.m_symbolShapeStyle, shapes[i]) << i;
    }
}

TEST(PlotProperty, CountersRestartAtHundredAndArePerClass)
{
    // Two dots are made before any line, so the dot sequence stands at its third place throughout
    // the loop below.
    DotProperty firstDot(true);
    DotProperty secondDot;
    for (int i = 0; i < 100; ++i)
        LineProperty l(i == 0);
    // The line counter stands at 100: the next line starts over.
    LineProperty restarted;
    EXPECT_EQ(restarted.m_lineColor, QColor(Qt::blue));
    EXPECT_EQ(restarted.m_symbolShapeStyle, 0);
    LineProperty next;
    EXPECT_EQ(next.m_lineColor, QColor(Qt::red));
    // Lines did not move the dot sequence.
    DotProperty thirdDot;
    EXPECT_EQ(thirdDot.m_symbolBrushColor, QColor(Qt::green));
    EXPECT_EQ(thirdDot.m_symbolShapeStyle, 2);
    AreaProperty area(true);
    EXPECT_EQ(area.m_lineBrushColor, QColor(Qt::blue));
    BarProperty bar(true);
    EXPECT_EQ(bar.m_brushColor, QColor(Qt::blue));
}

TEST(PlotProperty, SuperPropertyHoldsOneRecordPerKind)
{
    SuperProperty s(true);
    EXPECT_EQ(s.style(), SuperProperty::Line);
    EXPECT_TRUE(dynamic_cast<LineProperty*>(s.getProperty(0)));
    EXPECT_TRUE(dynamic_cast<DotProperty*>(s.getProperty(1)));
    EXPECT_TRUE(dynamic_cast<StickProperty*>(s.getProperty(2)));
    EXPECT_TRUE(dynamic_cast<AreaProperty*>(s.getProperty(3)));
    EXPECT_TRUE(dynamic_cast<BarProperty*>(s.getProperty(4)));
    // Indexes outside 0 to 4 give null on either side, so a caller can test the result instead of
    // the index.
    EXPECT_EQ(s.getProperty(5), nullptr);
    EXPECT_EQ(s.getProperty(-1), nullptr);
    EXPECT_EQ(static_cast<LineProperty*>(s.getProperty(0))->m_lineColor, QColor(Qt::blue));
}

TEST(PlotProperty, CloneFromCopiesEveryValueButNotThePalette)
{
    CanvasProperty source;
    source.m_bIsAntialiase = true;
    source.gridLineWidth = 3;
    source.bgColor = QColor(1, 2, 3, 4);
    // The palette is changed as well, to tell the two ways of copying apart: cloneFrom leaves the
    // target's own palette, the copy constructor takes the source's.
    source.m_defaultColors[0] = Qt::yellow;
    CanvasProperty target;
    target.cloneFrom(source);
    EXPECT_TRUE(target.m_bIsAntialiase);
    EXPECT_EQ(target.gridLineWidth, 3);
    EXPECT_EQ(target.bgColor, QColor(1, 2, 3, 4));
    EXPECT_EQ(target.m_defaultColors[0], QColor(Qt::blue));
    const CanvasProperty copy(source);
    EXPECT_EQ(copy.m_defaultColors[0], QColor(Qt::yellow));

    AreaProperty area;
    area.m_bLineAndBrushColorSame = false;
    AreaProperty areaClone;
    areaClone.cloneFrom(area);
    EXPECT_FALSE(areaClone.m_bLineAndBrushColorSame);
    LineRootProperty root;
    root.m_lineWidthSpinbox = 4;
    root.m_dX = 0.25;
    LineRootProperty rootClone;
    rootClone.cloneFrom(root);
    EXPECT_EQ(rootClone.m_lineWidthSpinbox, 4);
    EXPECT_EQ(rootClone.m_dX, 0.25);

    axisYProperty_3D y;
    y.m_defaultColors[1] = Qt::yellow;
    y.m_axisYTittleName = "depth";
    axisYProperty_3D y2;
    y2.cloneFrom(y);
    EXPECT_EQ(y2.m_axisYTittleName, QString("depth"));
    EXPECT_EQ(y2.m_defaultColors[1], QColor(Qt::red));
    // Assignment goes with the copy constructor: the entry that cloneFrom had left red is now
    // yellow.
    y2 = y;
    EXPECT_EQ(y2.m_defaultColors[1], QColor(Qt::yellow));
}

TEST(PlotProperty, LegendObjectsAreNeverCarriedOver)
{
    LegendProperty source;
    // Only the address matters, as something that is not null. The pointers are compared and not
    // followed, since no legend object lies behind them.
    source.m_legend = reinterpret_cast<QwtLegend*>(&source);
    source.m_legendItem = reinterpret_cast<QwtPlotLegendItem*>(&source);
    source.legendPos = 2;
    const LegendProperty copy(source);
    LegendProperty assigned;
    assigned = source;
    LegendProperty cloned;
    cloned.cloneFrom(source);
    // The plain values must arrive by all three ways of copying, while both pointers must be null
    // in each result.
    for (const LegendProperty* l : {&copy, static_cast<const LegendProperty*>(&assigned), static_cast<const LegendProperty*>(&cloned)}) {
        EXPECT_EQ(l->legendPos, 2);
        EXPECT_EQ(l->m_legend, nullptr);
        EXPECT_EQ(l->m_legendItem, nullptr);
    }
}

TEST(PlotProperty, MarkCloneAppendsAndObjectsTakeTheirArguments)
{
    MarkOneByOneProperty source;
    source.m_points << QPointF(1, 2) << QPointF(3, 4);
    MarkOneByOneProperty target;
    target.m_points << QPointF(0, 0);
    target.cloneFrom(source);
    // cloneFrom adds to the points already there, 1 + 2 = 3, so a true copy needs an empty target.
    EXPECT_EQ(target.m_points, QPolygonF({QPointF(0, 0), QPointF(1, 2), QPointF(3, 4)}));

    const LineObjectProperty line(LineObjectProperty::Arrow, QPointF(1, 2), QPointF(3, 4), 5, Qt::red);
    EXPECT_EQ(line.m_style, LineObjectProperty::Arrow);
    EXPECT_EQ(line.m_endPt, QPointF(3, 4));
    EXPECT_EQ(line.m_lineWidth, 5);
    // A default line object has style 1, not 0, and its colour stays invalid until one is set.
    EXPECT_EQ(LineObjectProperty().m_style, 1);
    EXPECT_FALSE(LineObjectProperty().m_lineColor.isValid());
    const TextObjectProperty text("Sans", 9, 1, QPointF(1, 1), QPointF(2, 2), "peak");
    EXPECT_EQ(text.m_textObjFontPointSize, 9);
    EXPECT_EQ(text.m_textObjPos2, QPointF(2, 2));
    EXPECT_EQ(text.m_textObjValue, QString("peak"));
}

TEST(PlotProperty, ThreeDDefaults)
{
    const axisYProperty_3D y;
    EXPECT_EQ(y.m_axisYTittleName, QString("Y"));
    EXPECT_EQ(y.m_axisYFontFamily, QString("Arial"));
    EXPECT_EQ(y.m_axisYFontPointSize, 8);
    EXPECT_EQ(y.m_axisYTittleFontPointSize, 10);
    EXPECT_FALSE(y.m_axisYFontIsBold || y.m_axisYTittleFontIsStrikeOut);
    EXPECT_TRUE(y.m_bAxisYVisible);
    // This is the float nearest to 0.15 widened to double. Comparing with the double 0.15 would
    // fail.
    EXPECT_EQ(ScatterProperty_3D().m_pointSz, 0.15000000596046448);
    EXPECT_EQ(ScatterProperty_3D().m_itemColor, QColor(0, 128, 0));
    EXPECT_EQ(ScatterLegendProperty_3D().m_legendPos, 1);
    EXPECT_TRUE(ScatterLegendProperty_3D().m_bLegendIsVisible);
    EXPECT_EQ(PlotTittleProperty_3D().m_backgroundColor, QColor(Qt::lightGray));
}
