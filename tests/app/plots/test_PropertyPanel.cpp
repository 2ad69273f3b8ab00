// The property panel of a 2-D plot: its tree, the rows of series, the editor
// pane, the rings around the selected series and picking series by clicks.

#include "PlotBench.h"
#include "PlotNodeFixture.h"

#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "plots/property/SeriesHitTest.h"
#include "plots/PlotLegend.h"
#include "plots/SymbolCurve.h"
#include "plots/qwtext/PlotItemId.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_multi_barchart.h>
#include <qwt_symbol.h>

#include <memory>

using namespace VLT::Interfaces;

namespace {

using Curve = PlotItemTagged<QwtPlotCurve>;

// Reads the key each top-level row keeps under Qt::UserRole, in model order. The shown text is
// kept apart from it, so a test of row order does not depend on captions.
QStringList topKeys(const PropertyTreeView* view)
{
    QStringList keys;
    for (int i = 0; i < view->model()->rowCount(); ++i)
        keys << view->model()->item(i)->data(Qt::UserRole).toString();
    return keys;
}

// A null row gives an empty list, just as a row without children does. A test that must tell the
// two apart checks topKeys as well, to see whether the category row itself is there.
QStringList childKeys(const QStandardItem* row)
{
    QStringList keys;
    for (int i = 0; row && i < row->rowCount(); ++i)
        keys << row->child(i)->data(Qt::UserRole).toString();
    return keys;
}

// A panel over a bare plot whose coordinates are canvas pixels (y negated).
struct PanelBench
{
    // Declared first so that it is destroyed last: the curves below are attached to its plot, and
    // the panel and the picker work on it.
    PlotBench bench;
    // A plain pointer that the bench does not delete; the panel is built on it, so it has to exist
    // before the panel does.
    PlotPicker* picker;
    std::unique_ptr<Property> panel;
    std::vector<std::unique_ptr<Curve>> curves;

    PanelBench()
    {
        picker = new PlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand, QwtPicker::AlwaysOn,
                                bench.canvas(), &bench.plot);
        panel = std::make_unique<Property>(nullptr, picker, &bench.plot, nullptr, nullptr, nullptr);
    }
    // The panel goes first, while the plot and the curves it points to still exist. The curves are
    // then detached, because they belong to the vector and the plot must not be left holding them.
    ~PanelBench()
    {
        panel.reset();
        for (auto& c : curves)
            c->detach();
    }
    // A curve through pixel points, attached to the plot.
    Curve* curve(const QString& guid, const QVector<QPointF>& pixels, QwtPlotCurve::CurveStyle style)
    {
        // The vector owns the curve. The plain pointer handed out stays valid when the vector
        // grows, since growing moves the unique_ptrs and not the curves.
        curves.push_back(std::make_unique<Curve>(guid));
        Curve* c = curves.back().get();
        c->setGUID(guid);
        QVector<QPointF> points;
        // Tests give positions in canvas pixels and toPlot turns them into plot coordinates, so
        // the distances in the click tests can be read straight from the numbers.
        for (const QPointF& p : pixels)
            points << PlotBench::toPlot(p.x(), p.y());
        c->setSamples(points);
        c->setStyle(style);
        c->attach(&bench.plot);
        return c;
    }
    // Makes a flat line at pixel height 200 with points 0.4 px apart, so 1000 points run from x 10
    // to 409.6. It also registers the curve with the panel, which curve() alone does not do.
    Curve* line(const QString& guid, int n)
    {
        QVector<QPointF> pixels;
        for (int i = 0; i < n; ++i)
            pixels << QPointF(10 + i * 0.4, 200);
        Curve* c = curve(guid, pixels, QwtPlotCurve::Lines);
        panel->addLineSlot(c);
        return c;
    }
    // Calls the panel's slot directly with canvas pixels. No mouse event is involved, so the
    // picker matters here just for the mode it is in.
    void click(QPointF at) { panel->dataSelected(at); }
};

// A null curve gives an empty list, so a missing ring shows up as a failed comparison and not as a
// crash.
QVector<QPointF> samples(const QwtPlotCurve* curve)
{
    QVector<QPointF> out;
    for (size_t i = 0; curve && i < curve->dataSize(); ++i)
        out << curve->sample(i);
    return out;
}

} // namespace

// ---------------------------------------------------------------- tree

TEST(PropertyTree, FixedRowsAndKeys)
{
    PropertyTreeView view(nullptr);
    // The last key is spelled "Tittle" while the row's text below is "Title". Code that looks a
    // row up has to use the spelling of the key.
    EXPECT_EQ(topKeys(&view), (QStringList{"Canvas", "Legend", "axisX", "axisY", "Tittle"}));
    QStringList texts;
    for (int i = 0; i < 5; ++i)
        texts << view.model()->item(i)->text();
    EXPECT_EQ(texts, (QStringList{"Canvas", "Legend", "x-axis", "y-axis", "Title"}));
    EXPECT_TRUE(view.isHeaderHidden());
    EXPECT_FALSE(view.model()->item(0)->isEditable());
    EXPECT_EQ(view.currentItemKey(), QString());

    // Delete with no row reports an empty key.
    QSignalSpy deleted(&view, &PropertyTreeView::deleteKeyPressSignal);
    QTest::keyClick(&view, Qt::Key_Delete);
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted.at(0).at(0).toString(), QString());
}

TEST(PropertyTree, KeysMoveExpandAndDelete)
{
    PropertyTreeView view(nullptr);
    // The added row follows the five fixed ones, so "Line" is the last top-level row and its child
    // "g1" is the last row of the tree once expanded.
    StandardItem* line = newKeyedRow("Line", "Line");
    line->appendRow(newKeyedRow("a", "g1"));
    view.model()->appendRow(line);
    QSignalSpy selected(&view, &PropertyTreeView::selectedIndex);
    QSignalSpy deleted(&view, &PropertyTreeView::deleteKeyPressSignal);

    view.setCurrentIndex(view.model()->item(0)->index());
    // Up on the first row has nowhere to go, so the current row stays and does not wrap round to
    // the end.
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(view.currentItemKey(), "Canvas");
    view.setCurrentIndex(line->index());
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.currentItemKey(), "Line") << "a collapsed child is not a row below";
    // Return expands the collapsed row, which makes its child reachable by Down. Enter further
    // below meets the expanded row and collapses it, so both keys act as a toggle.
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_TRUE(view.isExpanded(line->index()));
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.currentItemKey(), "g1");
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.currentItemKey(), "g1") << "Down on the last row";
    view.setCurrentIndex(line->index());
    QTest::keyClick(&view, Qt::Key_Enter);
    EXPECT_FALSE(view.isExpanded(line->index()));
    // A Qt item view normally jumps to a row whose text starts with the typed letters, and "C"
    // would find "Canvas". The number of signals is kept to show that typing neither moves the
    // current row nor reports a selection.
    const int before = selected.size();
    QTest::keyClicks(&view, "Cx");
    EXPECT_EQ(view.currentItemKey(), "Line") << "letters do not search";
    EXPECT_EQ(selected.size(), before);
    EXPECT_EQ(selected.last().at(0).toString(), "Line");

    view.setCurrentIndex(view.model()->item(0)->index());
    QTest::keyClick(&view, Qt::Key_Delete);
    // The spy has listened since before the first key press, so a size of one also shows that the
    // arrows, Return, Enter and the letters reported no deletion.
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted.at(0).at(0).toString(), "Canvas");
}

// ---------------------------------------------------------------- rows of series

TEST(PropertyPanelRows, ArrivalRemovalAndCategories)
{
    PanelBench b;
    PropertyTreeView* tree = b.panel->m_treeView;
    const QStringList fixed = {"Canvas", "Legend", "axisX", "axisY", "Tittle"};

    // Two lines in arrival order; a repeated GUID adds nothing, not even a legend icon.
    Curve* dot = b.curve("d1", {{5, 5}}, QwtPlotCurve::Dots);
    b.panel->addDotSlot(dot);
    Curve* l2 = b.line("z2", 3);
    Curve* l1 = b.line("a1", 3);
    EXPECT_EQ(topKeys(tree), (fixed + QStringList{"Dot", "Line"})) << "Line after Dot when it comes later";
    EXPECT_EQ(childKeys(tree->m_lineRow), (QStringList{"z2", "a1"}));
    // The list of curves keeps the same arrival order as the rows. "z2" before "a1" shows that
    // neither is sorted by GUID.
    EXPECT_EQ(b.panel->m_lineCurveList, (QList<QwtPlotCurve*>{l2, l1}));
    // An odd size set as a marker. If the repeated call styled the curve again, the icon would go
    // back to the 22 x 4 that lines get when they are added.
    l2->setLegendIconSize(QSize(1, 1));
    b.panel->addLineSlot(l2);
    EXPECT_EQ(childKeys(tree->m_lineRow).size(), 2);
    EXPECT_EQ(l2->legendIconSize(), QSize(1, 1));
    EXPECT_EQ(dot->legendIconSize(), QSize(8, 8));
    EXPECT_EQ(l1->legendIconSize(), QSize(22, 4));

    // Deleting every line removes "Line"; the next one recreates it at the end.
    b.panel->deletePlotItem(l2, 0);
    // The second argument goes with the kind of series: these tests pass 0 for lines, 1 for dots
    // and 3 for areas. With the last line gone its category row goes too, which the next check
    // sees.
    b.panel->deletePlotItem(l1, 0);
    EXPECT_EQ(topKeys(tree), (fixed + QStringList{"Dot"}));
    Curve* area = b.curve("ar", {{1, 1}, {2, 2}}, QwtPlotCurve::Lines);
    b.panel->addAreaSlot(area);
    // The curve was taken off the panel above but still belongs to the bench, so it can come back.
    // This needs the panel to have forgotten its GUID, or the call would be ignored as a repeat.
    b.panel->addLineSlot(l1);
    EXPECT_EQ(topKeys(tree), (fixed + QStringList{"Dot", "Area", "Line"}));

    // An emptied area row stays; an item without a row removes nothing else.
    b.panel->deletePlotItem(area, 3);
    b.panel->deletePlotItem(area, 3);
    b.panel->deletePlotItem(l1, 7);
    EXPECT_EQ(topKeys(tree), (fixed + QStringList{"Dot", "Area", "Line"}));
    EXPECT_EQ(childKeys(tree->m_areaRow), QStringList());
    // The dot and the line added back are left. The second removal of the area and the call with 7
    // took no further entry out of the map.
    EXPECT_EQ(b.panel->m_itemRows.size(), 2);
}

// A symbol curve taken off leaves the "Dot" row in place, empty, for the
// next scatter series; only a plain series taken off drops the emptied row.
TEST(PropertyPanelRows, ASymbolCurveTakenOffLeavesItsDotRow)
{
    PanelBench b;
    PropertyTreeView* tree = b.panel->m_treeView;
    const QStringList fixed = {"Canvas", "Legend", "axisX", "axisY", "Tittle"};
    auto symbol = std::make_unique<SymbolCurve>(nullptr, QStringLiteral("Scores"));
    symbol->setContext(false, b.panel.get(), QStringLiteral("{scores}"), {}, nullptr);
    symbol->m_curve->setSamples(QVector<QPointF>{PlotBench::toPlot(100, 100)});
    // The test attaches and registers the inner curve itself and then enters the symbol curve in
    // m_symbolCurves. The map gets a plain pointer, so ownership stays with the unique_ptr.
    symbol->m_curve->attach(&b.bench.plot);
    b.panel->addDotSlot(symbol->m_curve);
    b.panel->m_symbolCurves.insert(QStringLiteral("{scores}"), symbol.get());
    ASSERT_EQ(childKeys(tree->m_dotRow), QStringList{"{scores}"});

    b.panel->deleteSymbolCurve(symbol.get());
    EXPECT_EQ(topKeys(tree), (fixed + QStringList{"Dot"}));
    EXPECT_EQ(childKeys(tree->m_dotRow), QStringList());
    // The row, the list of dot curves and the map from items to rows must all forget the curve
    // together; one left behind would still point to it after it is gone.
    EXPECT_TRUE(b.panel->m_dotCurves.isEmpty());
    EXPECT_FALSE(b.panel->m_itemRows.contains(symbol->m_curve));

    Curve* dot = b.curve("d1", {{5, 5}}, QwtPlotCurve::Dots);
    // The new series goes into the row that was left empty, so there is still one "Dot" row and
    // not a second at the end.
    b.panel->addDotSlot(dot);
    EXPECT_EQ(topKeys(tree), (fixed + QStringList{"Dot"}));
    EXPECT_EQ(childKeys(tree->m_dotRow), QStringList{"d1"});
    b.panel->deletePlotItem(dot, 1);
    EXPECT_EQ(topKeys(tree), fixed);
    // The symbol curve is declared after the bench and so is destroyed before it. Detaching the
    // curve and dropping the panel first means that neither plot nor panel still refers to it by
    // then.
    symbol->m_curve->detach();
    b.panel.reset();
}

TEST(PropertyPanelRows, BarsAndSpectrograms)
{
    auto matrix = smallMatrix();
    auto bars = plotNode(matrix.get(), 1, PlotBar);
    PlotHost host(bars.get());
    Property* panel = host.widget->getProperty();
    // Bars are keyed by their index as text and not by a GUID: three columns give "0", "1" and
    // "2". m_barIndexes turns such a key back into the number.
    EXPECT_EQ(childKeys(panel->m_treeView->m_barRow), (QStringList{"0", "1", "2"}));
    EXPECT_EQ(panel->m_barIndexes.value("2"), 2);

    auto lines = plotNode(matrix.get(), 1, PlotLine);
    PlotHost spectro(lines.get());
    Property* other = spectro.widget->getProperty();
    spectro.widget->showSpectrogram();
    spectro.widget->showSpectrogram();
    const QStringList keys = topKeys(other->m_treeView);
    // Each call adds a row with the same key. The check for repeats that holds for series GUIDs
    // does not apply to spectrograms.
    EXPECT_EQ(keys.count("Spectrogram"), 2);
    // The widget hands its item over, so the spectrogram row has something to edit.
    EXPECT_NE(other->spectrogram(), nullptr);
}

// ---------------------------------------------------------------- rings

TEST(PropertyPanelRings, EveryStepOfALineAndSizes)
{
    // Which points of a line of n points get a ring: all of 9, every second of 10, every 20th of
    // 1000. Going from 9 to 10 points thus lowers the number of rings from 9 to 5.
    const struct
    {
        int n;
        // Left empty for the long line; the test then fills in 0, 20, 40 and so on up to 980,
        // which is 50 rings.
        QVector<int> ringed;
    } cases[] = {
        {9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {10, {0, 2, 4, 6, 8}},
        {1000, QVector<int>()},
    };
    for (const auto& c : cases) {
        PanelBench b;
        Curve* line = b.line("g", c.n);
        b.panel->showSelectedWidget("g");
        QwtPlotCurve* ring = b.panel->highlightCurve();
        ASSERT_NE(ring, nullptr) << c.n;
        EXPECT_EQ(ring->plot(), &b.bench.plot);
        // The ring is a curve on the same plot, so without this it would add an entry of its own
        // to the legend.
        EXPECT_FALSE(ring->testItemAttribute(QwtPlotItem::Legend));
        QVector<int> expected = c.ringed;
        if (expected.isEmpty())
            for (int i = 0; i < 1000; i += 20)
                expected << i;
        ASSERT_EQ(static_cast<int>(ring->dataSize()), expected.size()) << c.n;
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(ring->sample(static_cast<size_t>(i)), line->sample(static_cast<size_t>(expected[i]))) << c.n;
        EXPECT_EQ(ring->symbol()->size(), QSize(7, 7)) << "no symbol";
        EXPECT_EQ(ring->symbol()->style(), QwtSymbol::Rect);
        EXPECT_EQ(ring->symbol()->brush().style(), Qt::NoBrush);
        // The ring is 3 px wider than the symbol, so a symbol of 12 gives 15. The curve is fetched
        // again afterwards because the change may replace it.
        b.panel->symbolSizeChangeSlot(12);
        EXPECT_EQ(b.panel->highlightCurve()->symbol()->size(), QSize(15, 15));

        // Another row takes the ring away; only one ring is ever drawn.
        b.panel->showSelectedWidget("g");
        ring = b.panel->highlightCurve();
        b.panel->showSelectedWidget("Canvas");
        EXPECT_EQ(b.panel->highlightCurve(), nullptr);
        // Just the address is compared with the items of the plot, so the test does not read a
        // ring that the panel has already dropped.
        EXPECT_FALSE(b.bench.plot.itemList(QwtPlotItem::Rtti_PlotCurve).contains(ring));
    }
}

TEST(PropertyPanelRings, ScatterSymbolsAndAllPointsOfOtherKinds)
{
    // Ten points is the size at which a line is already thinned to five rings, so a count of ten
    // here shows that dots and sticks are left whole.
    PanelBench b;
    Curve* dot = b.curve("d", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}},
                         QwtPlotCurve::Dots);
    // The curve takes ownership of the symbol. Its size of 6 leads to the ring size of 9 expected
    // below, the same 3 px margin as for lines.
    dot->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(), QPen(), QSize(6, 6)));
    b.panel->addDotSlot(dot);
    Curve* stick = b.curve("s", samples(dot), QwtPlotCurve::Sticks);
    b.panel->addStickSlot(stick);
    b.panel->showSelectedWidget("d");
    EXPECT_EQ(b.panel->highlightCurve()->symbol()->size(), QSize(9, 9));
    EXPECT_EQ(b.panel->highlightCurve()->dataSize(), 10u) << "only lines are thinned out";
    b.panel->showSelectedWidget("s");
    EXPECT_EQ(b.panel->highlightCurve()->dataSize(), 10u);
}

TEST(PropertyPanelRings, LegendEntriesFollowTheSelection)
{
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotLine);
    PlotHost host(node.get());
    Property* panel = host.widget->getProperty();
    auto* legend = qobject_cast<PlotLegend*>(host.plot()->legend());
    ASSERT_NE(legend, nullptr);
    const QList<QwtPlotCurve*> curves = host.curves();
    // The legend knows an item by the value itemToInfo makes from it, so checks and signals go
    // through this value and not through the curve pointer.
    auto info = [&](int i) { return host.plot()->itemToInfo(curves[i]); };

    // A click on the second legend entry selects its row and rings it, and unchecks the others.
    legend->setChecked(info(0), true);
    emit legend->checked(info(1), true, 0);
    EXPECT_EQ(panel->m_treeView->currentItemKey(), node->getGUIDs()[1]);
    ASSERT_NE(panel->highlightCurve(), nullptr);
    // The line has 5 points, too few to be thinned, so the ring must carry the same samples as the
    // curve, one for one.
    EXPECT_EQ(samples(panel->highlightCurve()), samples(curves[1]));
    // The test itself checked entry 0 and just emitted the signal for entry 1, so the state of
    // both entries now comes from the panel following the selection.
    EXPECT_TRUE(legend->isChecked(info(1)));
    EXPECT_FALSE(legend->isChecked(info(0)));

    // Unchecking the entry takes the rings away and keeps the row's editor.
    QWidget* editor = panel->editor();
    emit legend->checked(host.plot()->itemToInfo(curves[1]), false, 0);
    EXPECT_EQ(panel->highlightCurve(), nullptr);
    // The same pointer is expected, so the editor is kept as it was and not built again.
    // Unchecking affects the ring alone, and the current row stays too.
    EXPECT_EQ(panel->editor(), editor);
    EXPECT_EQ(panel->m_treeView->currentItemKey(), node->getGUIDs()[1]);

    // Removing the edited series clears the pane at once.
    panel->showSelectedWidget(node->getGUIDs()[2]);
    ASSERT_NE(panel->highlightCurve(), nullptr);
    // Ring and editor both belong to the series being removed, so they have to go in the same call
    // and not at the next selection.
    panel->deletePlotItem(curves[2], 0);
    EXPECT_EQ(panel->highlightCurve(), nullptr);
    EXPECT_EQ(panel->editor(), nullptr);
}

// ---------------------------------------------------------------- pane and antialiasing

TEST(PropertyPanelPane, CategoryRowsAndAntialiasing)
{
    auto matrix = smallMatrix();
    {
        // One line only: its category row shows nothing.
        auto one = smallMatrix(1, 3);
        // One row of three values, drawn by rows, gives a single curve. The category row "Line"
        // then exists with one child, the case in which it offers no editor.
        auto node = plotNode(one.get(), 0, PlotLine);
        PlotHost host(node.get());
        Property* panel = host.widget->getProperty();
        ASSERT_EQ(panel->m_lineCurveList.size(), 1);
        panel->showSelectedWidget("Line");
        EXPECT_EQ(panel->editor(), nullptr);
        EXPECT_EQ(panel->highlightCurve(), nullptr);
        panel->showSelectedWidget("no such key");
        EXPECT_EQ(panel->editor(), nullptr);
    }
    {
        // No series: antialiasing touches neither items nor the record.
        PanelBench b;
        // The argument follows Qt's check states: 2 is checked and 0 is unchecked.
        b.panel->renderAntialiasedSlot(2);
        for (QwtPlotItem* item : b.bench.plot.itemList())
            EXPECT_FALSE(item->testRenderHint(QwtPlotItem::RenderAntialiased));
    }
    {
        auto node = plotNode(matrix.get(), 1, PlotLine);
        PlotHost host(node.get());
        // The canvas record saved in the node. The slot has to change it along with the curves, so
        // the test looks at both after switching on and again after switching off.
        auto* canvas = dynamic_cast<CanvasProperty*>(node->m_mapSavedProperty.value(node->m_canvasGUID));
        ASSERT_NE(canvas, nullptr);
        host.widget->getProperty()->renderAntialiasedSlot(2);
        for (QwtPlotCurve* c : host.curves())
            EXPECT_TRUE(c->testRenderHint(QwtPlotItem::RenderAntialiased));
        EXPECT_TRUE(canvas->m_bIsAntialiase);
        host.widget->getProperty()->renderAntialiasedSlot(0);
        EXPECT_FALSE(canvas->m_bIsAntialiase);
        EXPECT_FALSE(host.curves().first()->testRenderHint(QwtPlotItem::RenderAntialiased));
    }
}

TEST(PropertyPanelPane, DeleteOnCanvasReportsItsKey)
{
    PanelBench b;
    QSignalSpy deleted(b.panel->m_treeView, &PropertyTreeView::deleteKeyPressSignal);
    b.panel->m_treeView->setCurrentIndex(b.panel->m_treeView->m_canvasRow->index());
    // The signal comes for fixed rows as well, so a listener cannot take the key to be the GUID of
    // a series.
    QTest::keyClick(b.panel->m_treeView, Qt::Key_Delete);
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted.at(0).at(0).toString(), "Canvas");
}

// ---------------------------------------------------------------- picking by clicks

TEST(PropertyPanelPicking, HitTestsInPixels)
{
    const QPolygonF dots(QVector<QPointF>{{100, 100}});
    EXPECT_TRUE(hitDot(dots, {100, 100}, 10));
    // 6 px across and 8 px down: 36 + 64 = 100, the square of 10. The limit itself still counts as
    // a hit.
    EXPECT_TRUE(hitDot(dots, {106, 108}, 10)) << "exactly 10 px away";
    EXPECT_FALSE(hitDot(dots, {111, 100}, 10));
    EXPECT_FALSE(hitDot(QPolygonF(), {0, 0}, 10));

    // A stick from the zero line at y 300 up to its tip at y 100.
    const QPolygonF stick(QVector<QPointF>{{50, 100}});
    EXPECT_FALSE(hitStick(stick, 300, {50, 100}, 10)) << "tip height is excluded";
    // The height must lie strictly between the ends, 100 < y < 300, while the distance to the side
    // may be up to and including 10. So x 60 hits and x 61 misses, and both y 100 and y 300 miss.
    EXPECT_TRUE(hitStick(stick, 300, {50, 101}, 10));
    EXPECT_TRUE(hitStick(stick, 300, {60, 200}, 10));
    EXPECT_FALSE(hitStick(stick, 300, {61, 200}, 10));
    EXPECT_FALSE(hitStick(stick, 300, {50, 300}, 10));

    // Outline: horizontal from (0,100) to (100,100), then vertical down to (100,200).
    const QPolygonF area(QVector<QPointF>{{0, 100}, {100, 100}, {100, 200}});
    EXPECT_TRUE(hitArea(area, {50, 90}, 10));
    EXPECT_TRUE(hitArea(area, {50, 110}, 10));
    EXPECT_FALSE(hitArea(area, {50, 111}, 10));
    // A vertical piece is measured across: 100 - 90 = 10 still hits and 11 misses, the same limit
    // the flat piece has up and down.
    EXPECT_TRUE(hitArea(area, {90, 150}, 10));
    EXPECT_FALSE(hitArea(area, {89, 150}, 10));
    EXPECT_FALSE(hitArea(area, {0, 100}, 10)) << "end points are excluded";
    EXPECT_FALSE(hitArea(area, {100, 200}, 10));
    // A slanted piece measures the distance to its line.
    const QPolygonF slope(QVector<QPointF>{{0, 0}, {100, 100}});
    // The point is 7 px below the line vertically but 7 / 1.414 = 4.9 px from it. The next one is
    // 15 px below, which makes 10.6 px and misses.
    EXPECT_TRUE(hitArea(slope, {50, 57}, 10));
    EXPECT_FALSE(hitArea(slope, {50, 65}, 10));
    // A single point has no piece to measure against, so it cannot be hit even at its own
    // position.
    EXPECT_FALSE(hitArea(QPolygonF(QVector<QPointF>{{0, 0}}), {0, 0}, 10));
}

TEST(PropertyPanelPicking, ClicksSelectSeriesOnlyInSelectMode)
{
    const struct
    {
        const char* what;
        QPointF at;
        bool selectMode;
        // The key expected in the tree after the click. Empty means that no row is current and no
        // ring is drawn.
        QString key;
    } cases[] = {
        {"on the line", {30, 200}, true, "line"},
        {"on a dot", {300, 50}, true, "dotB"},
        {"11 px off a dot", {311, 50}, true, ""},
        {"on a stick", {205, 50}, true, "stick"},
        // Stick and area bounds: 10 px beside is in, the tip and the outline's ends are out.
        {"10 px beside a stick", {210, 50}, true, "stick"},
        {"11 px beside a stick", {211, 50}, true, ""},
        {"at a stick's tip", {200, 100}, true, ""},
        {"10 px under an area's flat piece", {440, 260}, true, "area"},
        {"11 px under an area's flat piece", {440, 261}, true, ""},
        {"10 px beside an area's steep piece", {470, 300}, true, "area"},
        {"11 px beside an area's steep piece", {469, 300}, true, ""},
        {"on an area's first point", {400, 250}, true, ""},
        {"select off", {30, 200}, false, ""},
    };
    for (const auto& c : cases) {
        PanelBench b;
        Curve* line = b.curve("line", {{10, 200}, {100, 200}}, QwtPlotCurve::Lines);
        b.panel->addLineSlot(line);
        // Two overlapping scatter series: the one whose GUID sorts last is picked.
        b.panel->addDotSlot(b.curve("dotB", {{300, 50}}, QwtPlotCurve::Dots));
        b.panel->addDotSlot(b.curve("dotA", {{300, 50}}, QwtPlotCurve::Dots));
        // Plot y is the negated pixel, so the zero line lies at canvas y 0 and this stick hangs
        // down from there to its tip at 100. That makes y 50 its middle.
        b.panel->addStickSlot(b.curve("stick", {{200, 100}}, QwtPlotCurve::Sticks));
        // A flat piece at y 250 followed by a steep one at x 480. With a limit of 10 px, y 260 and
        // x 470 are still in, y 261 and x 469 are out.
        b.panel->addAreaSlot(b.curve("area", {{400, 250}, {480, 250}, {480, 350}}, QwtPlotCurve::Lines));
        if (c.selectMode)
            b.picker->selectSh();
        // A ring from an earlier selection is removed by every click.
        b.panel->showSelectedWidget("dotA");
        b.click(c.at);
        // "dotA" was selected before the click, so an empty key shows that a miss, and also a
        // click outside select mode, clears the current row and not just the ring.
        EXPECT_EQ(b.panel->m_treeView->currentItemKey(), c.key) << c.what;
        EXPECT_EQ(b.panel->highlightCurve() != nullptr, !c.key.isEmpty()) << c.what;
    }
}

TEST(PropertyPanelPicking, DifferenceShapeSeriesIsPickedByItsGroupCurves)
{
    PanelBench b;
    // Its key sorts after the groups' GUIDs, so it would be tried first.
    auto symbol = std::make_unique<SymbolCurve>(nullptr, QStringLiteral("Scores"));
    symbol->setContext(false, b.panel.get(), QStringLiteral("{zz-scores}"), {}, nullptr);
    symbol->m_curve->setSamples(QVector<QPointF>{PlotBench::toPlot(100, 100), PlotBench::toPlot(300, 300)});
    symbol->m_curve->setStyle(QwtPlotCurve::Dots);
    symbol->m_curve->attach(&b.bench.plot);
    b.panel->addDotSlot(symbol->m_curve);
    b.panel->m_symbolCurves.insert(QStringLiteral("{zz-scores}"), symbol.get());
    // One value for each of the two samples. As the values differ, every group gets one point, and
    // sample(0) below is the whole group.
    symbol->setGroupValues(arma::vec{1, 2});
    // The single curve stays registered with the panel while the groups are shown. Picking has to
    // pass over it, or a click would select "{zz-scores}" instead of the group.
    symbol->showDifferrenceShape(true);
    ASSERT_EQ(symbol->m_groupCurves.size(), 2);
    b.picker->selectSh();
    for (int g = 0; g < 2; ++g) {
        QwtPlotCurve* group = symbol->m_groupCurves[g];
        // The groups redraw with automatic scales, so their pixels are asked for.
        b.click(b.panel->transformToCanvas(group->sample(0)));
        EXPECT_EQ(b.panel->m_treeView->currentItemKey(), plotItemGUID(group)) << g;
        EXPECT_NE(b.panel->m_treeView->currentItemKey(), "{zz-scores}") << g;
        EXPECT_NE(b.panel->highlightCurve(), nullptr) << g;
    }
    // Shown alone again, the single curve is picked.
    symbol->showDifferrenceShape(false);
    // The position is worked out again, since switching back may change the scales and so move the
    // point to other pixels.
    b.click(b.panel->transformToCanvas(symbol->m_curve->sample(1)));
    EXPECT_EQ(b.panel->m_treeView->currentItemKey(), "{zz-scores}");
    // m_symbolCurves holds a plain pointer to the symbol curve, which is destroyed before the
    // bench, so the panel has to go first.
    b.panel.reset();
}

TEST(PropertyPanelPicking, PickerClickOnAPlotWidgetCurve)
{
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotScatter);
    PlotHost host(node.get());
    Property* panel = host.widget->getProperty();
    // Without select mode the click would select nothing, as the "select off" case above shows.
    host.widget->getPicker()->selectSh();
    QwtPlotCurve* second = host.curves()[1];
    const QPointF at = panel->transformToCanvas(second->sample(2));
    // A real mouse click this time, which travels through the picker to the panel. Rounding to
    // whole pixels moves it by at most half a pixel each way, well inside the 10 px limit.
    sendClick(host.widget->getPicker()->overlay(), at.toPoint());
    EXPECT_EQ(panel->m_treeView->currentItemKey(), node->getGUIDs()[1]);
    ASSERT_NE(panel->highlightCurve(), nullptr);
}
