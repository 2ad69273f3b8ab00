/*
 * Opens plot windows over nodes that hold named curves, then works them as a user would: picking a
 * row, selecting a curve, changing its style, closing the window. A curve's style lives in the
 * node, while the window holds an item per curve and one bar chart shared between them. Most
 * checks therefore look at both sides, the drawing and the node's record. Expected samples follow
 * from the helper matrix, whose entries tell their row and column.
 */
#include "plots/NearestPoint.h"
#include "plots/QwtPlotEx.h"
#include "windows/SuperMdiPlotItems.h"
#include "windows/SuperPropertyWidgets.h"
#include "plots/property/Property.h"
#include "plots/property/SeriesEditors.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"
#include "windows/NodeWindows.h"
#include "windows/SuperMdiMatrixSubSetPlot.h"

#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "plots/SuperNodeMatrixSubSetPlot.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_column_symbol.h>
#include <qwt_plot_multi_barchart.h>
#include <qwt_symbol.h>

#include <cmath>
#include <memory>

using namespace VLT::Interfaces;

namespace {

// Entry (i, j) = 10 i + j, without name lists.
NodeMatrix* plainMatrix(arma::uword rows, arma::uword cols)
{
    arma::mat m(rows, cols);
    // With fewer than ten columns every entry is distinct: 21 can only be row 2, column 1, so a
    // wrong row or a swapped direction shows in the samples.
    for (arma::uword i = 0; i < rows; ++i)
        for (arma::uword j = 0; j < cols; ++j)
            m(i, j) = 10.0 * double(i) + double(j);
    // The empty name lists make the windows fall back to numbered labels such as "R 1" and "C 5".
    return new NodeMatrix(QStringLiteral("m"), m, QVector<QStringList>{}, QVector<QStringList>{});
}

// Gives one coordinate of every sample in drawing order, in data units, x or y by the flag.
std::vector<double> values(const QwtPlotCurve* curve, bool x)
{
    std::vector<double> out;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        out.push_back(x ? curve->sample(int(i)).x() : curve->sample(int(i)).y());
    return out;
}

// Searches the whole subtree of the group. Actions without a text are left out, so the lists
// compared hold just the captions.
QStringList actionTexts(QWidget* group)
{
    QStringList texts;
    for (QAction* action : group->findChildren<QAction*>())
        if (!action->text().isEmpty())
            texts << action->text();
    return texts;
}

// Windows are built on a page that outlives them.
struct Page
{
    // In each test the Page has to be declared before the window pointer: locals are destroyed in
    // reverse order, which is what keeps the page alive longer.
    Qtitan::RibbonPage page{QStringLiteral("Plot")};

    // Returns a window that has been shown, laid out and replotted, so its scales are settled and
    // data points can be turned into pixels.
    template<typename Window>
    std::unique_ptr<Window> open(NodeBase* node)
    {
        auto window = std::make_unique<Window>(&page, node);
        // The unique_ptr owns the window. With delete-on-close left on, a close() in a test would
        // have Qt delete it as well.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(640, 480);
        window->show();
        QCoreApplication::processEvents();
        window->plotWidget()->getPlot()->replot();
        return window;
    }
};

// Fills in one curve of the node. The name is the guid without its braces: "{rows}" has six
// characters, so mid(1, 4) gives "rows". The flag chooses whether rows or columns are plotted.
void addExternalCurve(SuperNodeMatrixSubSetPlotExternal& node, const QString& guid, NodeMatrix* matrix,
                      bool rows = true)
{
    node.setName(guid, guid.mid(1, guid.size() - 2));
    node.setIsPlotEachRow(guid, rows);
    node.setNodeMatrix(guid, matrix);
}

// The index is the place of a curve in each sample's set, the number that getBarIndex gives.
const QwtColumnSymbol* barSymbol(const QwtPlotMultiBarChart* chart, int bar)
{
    return chart->symbol(bar);
}

} // namespace

TEST(SuperPlotWindows, ExternalCurveIsARowAgainstItsPositions)
{
    SuperNodeMatrixSubSetPlotExternal node(QStringLiteral("E"));
    addExternalCurve(node, "{rows}", plainMatrix(3, 5));
    addExternalCurve(node, "{cols}", plainMatrix(3, 5), false);
    // These x values of 7 must not reach the curve: the samples below still run over the positions
    // 0 to 4.
    node.nodeMatrix("{rows}")->setX(arma::mat(1, 5, arma::fill::value(7.0)));
    Page page;
    auto window = page.open<SuperMdiMatrixSubSetPlotExternal>(&node);

    SuperExternalMdiPlotItem* rows = window->item("{rows}");
    ASSERT_TRUE(rows);
    QComboBox* combo = rows->getRowColCombo();
    ASSERT_TRUE(combo);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QString("R 1"));
    EXPECT_EQ(combo->itemText(2), QString("R 3"));
    // The matrix has three rows and five columns, so plotting by column offers five entries and
    // the last is number 4.
    EXPECT_EQ(window->item("{cols}")->getRowColCombo()->itemText(4), QString("C 5"));

    EXPECT_EQ(values(rows->getCurve(), true), (std::vector<double>{0, 1, 2, 3, 4}));
    EXPECT_EQ(values(rows->getCurve(), false), (std::vector<double>{0, 1, 2, 3, 4}));
    combo->setCurrentIndex(2);
    // Index 2 is the third row, whose entries are 10 * 2 + j.
    EXPECT_EQ(values(rows->getCurve(), false), (std::vector<double>{20, 21, 22, 23, 24}));
    // The column curve is still at column 0, which has one point per row, and is not moved by the
    // other curve's combo box.
    EXPECT_EQ(values(window->item("{cols}")->getCurve(), false), (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(rows->getCurve()->plot(), window->plotWidget()->getPlot());
    EXPECT_EQ(rows->getCurve()->style(), QwtPlotCurve::Lines);

    // An index outside the matrix leaves the samples.
    combo->addItem(QStringLiteral("extra"));
    combo->setCurrentIndex(3);
    EXPECT_EQ(values(rows->getCurve(), false), (std::vector<double>{20, 21, 22, 23, 24}));

    ASSERT_TRUE(window->plotGroup() && window->curveGroup());
    EXPECT_EQ(actionTexts(window->plotGroup()), (QStringList{"Line", "Scatter", "Stick", "Area", "Bar"}));
    EXPECT_TRUE(actionTexts(window->curveGroup()).contains("rows"));
    EXPECT_FALSE(window->plotWidget()->getSwitchToDataAction()->isEnabled());
}

TEST(SuperPlotWindows, APressCloserThanTenPixelsSelectsTheCurve)
{
    SuperNodeMatrixSubSetPlotExternal node(QStringLiteral("E"));
    addExternalCurve(node, "{a}", plainMatrix(1, 5));
    Page page;
    auto window = page.open<SuperMdiMatrixSubSetPlotExternal>(&node);
    SuperExternalMdiPlotItem* item = window->item("{a}");
    // The first sample is (0, 0), so this is a pixel exactly on the curve. The two presses lie
    // straight above it, on either side of the limit.
    const QPointF p = plotToPixel(window->plotWidget()->getPlot(), QPointF(0, 0));
    const QPointF at10(p.x(), p.y() - 10.0);
    const QPointF at99(p.x(), p.y() - 9.9);
    // Makes sure the subtraction lost nothing to rounding; otherwise the press below would not
    // test the limit itself.
    ASSERT_EQ(std::hypot(at10.x() - p.x(), at10.y() - p.y()), 10.0);

    item->isSelected(at10);
    // The highlight curve exists before any selection, but is not attached to the plot. A distance
    // of exactly 10 does not select, so the property panel is not created either.
    EXPECT_EQ(item->getHighlightCurve()->plot(), nullptr);
    EXPECT_EQ(item->getPropertyWidget(), nullptr);

    item->isSelected(at99);
    EXPECT_EQ(item->getHighlightCurve()->plot(), window->plotWidget()->getPlot());
    EXPECT_EQ(item->getHighlightCurve()->dataSize(), 5u);
    ASSERT_TRUE(item->getPropertyWidget());
    // The combo box indexes are the style values themselves, which is why a style can be passed as
    // an index further on. Index 0 is the line style the curve starts with.
    EXPECT_EQ(item->getPropertyWidget()->plotStyleCombo()->currentIndex(), 0);

    // The panel's style box restyles the curve and the node keeps it.
    item->getPropertyWidget()->plotStyleCombo()->setCurrentIndex(SuperProperty::Stick);
    EXPECT_EQ(node.style("{a}"), SuperProperty::Stick);
    EXPECT_EQ(item->getCurve()->style(), QwtPlotCurve::Sticks);
}

TEST(SuperPlotWindows, BarStyleGroupsEveryCurveAndLineTakesThemBack)
{
    SuperNodeMatrixSubSetPlotExternal node(QStringLiteral("E"));
    addExternalCurve(node, "{long}", plainMatrix(1, 5));
    addExternalCurve(node, "{short}", plainMatrix(2, 3));
    Page page;
    auto window = page.open<SuperMdiMatrixSubSetPlotExternal>(&node);
    // Puts the short curve on its second row, 10, 11, 12, so its bars differ from those of the
    // long one.
    window->item("{short}")->getRowColCombo()->setCurrentIndex(1);

    window->slot_plotBar();
    QwtPlotMultiBarChart* chart = window->barChart();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->plot(), window->plotWidget()->getPlot());
    // The chart gets as many samples as the longest curve has points, here five.
    ASSERT_EQ(chart->dataSize(), 5u);
    EXPECT_EQ(chart->sample(0).set, (QVector<double>{0, 10}));
    EXPECT_EQ(chart->sample(2).set, (QVector<double>{2, 12}));
    // The short curve ends after three points; from there on its place in the set is filled with
    // 0, so every set keeps one value per curve.
    EXPECT_EQ(chart->sample(3).set, (QVector<double>{3, 0}));
    EXPECT_EQ(chart->sample(4).set, (QVector<double>{4, 0}));
    EXPECT_EQ(chart->barTitles().size(), 2);
    EXPECT_EQ(window->item("{short}")->getBarIndex(), 1);
    for (const QString& guid : window->curveGuids()) {
        // While the chart draws the bars, the curves themselves are off the plot, or the data
        // would be drawn twice.
        EXPECT_EQ(window->item(guid)->getCurve()->plot(), nullptr);
        EXPECT_EQ(node.style(guid), SuperProperty::Bar);
    }

    window->slot_plotLine();
    ASSERT_TRUE(window->barChart());
    // Going back to lines empties the chart but leaves it attached, and the curves return to the
    // plot.
    EXPECT_EQ(window->barChart()->dataSize(), 0u);
    EXPECT_EQ(window->barChart()->plot(), window->plotWidget()->getPlot());
    for (const QString& guid : window->curveGuids())
        EXPECT_EQ(window->item(guid)->getCurve()->plot(), window->plotWidget()->getPlot());
}

TEST(SuperPlotWindows, ChosenStyleSurvivesSaveAndReload)
{
    NodeProject project(QStringLiteral("P"));
    auto* node = new SuperNodeMatrixSubSetPlotExternal(QStringLiteral("E"));
    project.PushBackChildNode(node);
    addExternalCurve(*node, "{a}", plainMatrix(2, 4));
    addExternalCurve(*node, "{b}", plainMatrix(2, 4));
    Page page;
    {
        // The window is gone before the project is saved, so the style can only come from the
        // node.
        auto window = page.open<SuperMdiMatrixSubSetPlotExternal>(node);
        window->slot_plotDot();
    }
    EXPECT_EQ(node->style("{a}"), SuperProperty::Dot);
    EXPECT_EQ(node->style("{b}"), SuperProperty::Dot);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("custom.vlt"));
    ASSERT_TRUE(ProjectFile::save(path, project).ok());
    std::unique_ptr<NodeBase> back;
    ASSERT_TRUE(ProjectFile::open(path, back).ok());
    // Loading builds new objects, so the node is looked up by its GUID, which the file preserves.
    auto* loaded = qobject_cast<SuperNodeMatrixSubSetPlotExternal*>(
        back->FindNodeInThatNotdeAndChildTree(node->GetGUID()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->style("{a}"), SuperProperty::Dot);
    auto window = page.open<SuperMdiMatrixSubSetPlotExternal>(loaded);
    // The new window is never told a style: it draws dots because the loaded node says so.
    EXPECT_EQ(window->item("{b}")->getCurve()->style(), QwtPlotCurve::Dots);
}

TEST(SuperPlotWindows, ClosingWithASelectedCurveOrBarsFreesEachItemOnce)
{
    SuperNodeMatrixSubSetPlotExternal node(QStringLiteral("E"));
    addExternalCurve(node, "{a}", plainMatrix(1, 4));
    addExternalCurve(node, "{b}", plainMatrix(1, 4));
    Page page;
    // Covers both ways out: closed first and then destroyed, or destroyed while still open.
    for (bool closeFirst : {true, false}) {
        auto window = page.open<SuperMdiMatrixSubSetPlotExternal>(&node);
        // Selecting by guid needs no pixel position. Curve {a} is selected as a line and {b} once
        // the bars are drawn, so the window goes down with both kinds of selection behind it.
        window->item("{a}")->isSelected(QStringLiteral("{a}"));
        ASSERT_TRUE(window->item("{a}")->getHighlightCurve()->plot());
        window->slot_plotBar();
        window->item("{b}")->isSelected(QStringLiteral("{b}"));
        if (closeFirst)
            window->close();
        window.reset();
        // The node outlives the window and still says Bar for both curves. Setting {a} back lets
        // the second round select it as a line again, while {b} now starts as bars.
        node.superProperty("{a}")->setStyle(SuperProperty::Line);
    }
    // The page lives on after its windows, so each window has to take its row and column boxes
    // with it; any left behind would be found here.
    EXPECT_TRUE(page.page.findChildren<QComboBox*>().isEmpty());
}

TEST(SuperPlotWindows, InternalCurvePairsXAndYRows)
{
    SuperNodeMatrixSubSetPlotInternal node(QStringLiteral("I"));
    node.setName("{p}", "pair");
    node.setIsPlotEachRow("{p}", true);
    node.setNodeMatrixX("{p}", plainMatrix(2, 3));
    // The two matrices differ in their number of rows, so a box filled from the wrong one would
    // have the wrong count.
    node.setNodeMatrixY("{p}", plainMatrix(3, 3));
    Page page;
    auto window = page.open<SuperMdiMatrixSubSetPlotInternal>(&node);
    SuperInternalMdiPlotItem* item = window->item("{p}");
    ASSERT_TRUE(item && item->getXCombo() && item->getYCombo());
    EXPECT_EQ(item->getYCombo()->count(), 3);
    EXPECT_EQ(item->getXCombo()->minimumWidth(), 70);
    // Moves y alone to its third row while x stays on its first: the points become (0, 20), (1,
    // 21) and (2, 22).
    item->getYCombo()->setCurrentIndex(2);
    EXPECT_EQ(values(item->getCurve(), true), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(values(item->getCurve(), false), (std::vector<double>{20, 21, 22}));
    // No style was set, and the curve comes up as dots; an external curve starts as a line.
    EXPECT_EQ(item->getCurve()->style(), QwtPlotCurve::Dots);
    EXPECT_FALSE(window->plotWidget()->getSwitchToDataAction()->isEnabled());

    window->item("{p}")->isSelected(QStringLiteral("{p}"));
    EXPECT_TRUE(item->getPropertyWidget());
    window->close();
}

TEST(SuperPlotWindows, NodesOpenInTheirWindowsAndAnEmptyNodeDrawsNothing)
{
    SuperNodeMatrixSubSetPlotExternal external(QStringLiteral("E"));
    SuperNodeMatrixSubSetPlotInternal internal(QStringLiteral("I"));
    Page page;
    // The window class is chosen from the node's type, which the casts below confirm.
    std::unique_ptr<MdiChild> a(NodeWindows::create(&external, &page.page));
    std::unique_ptr<MdiChild> b(NodeWindows::create(&internal, &page.page));
    auto* ext = qobject_cast<SuperMdiMatrixSubSetPlotExternal*>(a.get());
    ASSERT_TRUE(ext);
    EXPECT_TRUE(qobject_cast<SuperMdiMatrixSubSetPlotInternal*>(b.get()));
    ASSERT_TRUE(ext->plotGroup() && ext->curveGroup());
    // The five style actions are there even without a curve, while the curve group stays empty.
    EXPECT_EQ(actionTexts(ext->plotGroup()).size(), 5);
    EXPECT_TRUE(actionTexts(ext->curveGroup()).isEmpty());
    // The chart also exists from the start, so callers get a valid pointer before any bars are
    // drawn.
    ASSERT_TRUE(ext->barChart());
    EXPECT_EQ(ext->barChart()->dataSize(), 0u);
}

TEST(SuperPlotWindows, StylePanelShowsTheEditorOfTheChosenStyle)
{
    SuperNodeMatrixSubSetPlotExternal node(QStringLiteral("E"));
    addExternalCurve(node, "{a}", plainMatrix(2, 4));
    addExternalCurve(node, "{b}", plainMatrix(2, 4));
    Page page;
    auto window = page.open<SuperMdiMatrixSubSetPlotExternal>(&node);
    QwtPlot* plot = window->plotWidget()->getPlot();
    SuperExternalMdiPlotItem* b = window->item("{b}");
    b->isSelected(QStringLiteral("{b}"));
    SuperPropertyWidgetExternal* panel = b->getPropertyWidget();
    ASSERT_TRUE(panel);
    QComboBox* combo = panel->plotStyleCombo();
    ASSERT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->itemText(1), "Scatter");
    EXPECT_FALSE(combo->itemIcon(4).isNull());
    // qobject_cast gives null for a null pointer as well as for a wrong type, so this checks both
    // that there is an editor and that it is the one for lines.
    EXPECT_TRUE(qobject_cast<LinePropertyWidget*>(panel->styleEditor()));

    combo->setCurrentIndex(SuperProperty::Bar);
    auto* bar = qobject_cast<BarPropertyWidget*>(panel->styleEditor());
    ASSERT_TRUE(bar);
    // Choosing bars in the panel affects this curve alone: {b} moves into the chart, while {a}
    // stays on the plot as a curve.
    EXPECT_EQ(b->getCurve()->plot(), nullptr);
    QwtPlotMultiBarChart* chart = window->barChart();
    ASSERT_EQ(chart->barTitles().size(), 1);
    // The bar title is the curve's name, not its guid.
    EXPECT_EQ(chart->barTitles().at(0).text(), "b");
    ASSERT_EQ(chart->dataSize(), 4u);
    // With one curve in the chart each set holds a single value; entry 3 of row 0 is 3.
    EXPECT_EQ(chart->sample(3).set, (QVector<double>{3}));
    EXPECT_EQ(window->item("{a}")->getCurve()->plot(), plot);
    // The bar editor works on the curve's own bar record and the window's chart.
    bar->m_barLineWidthSpin->setValue(6);
    EXPECT_EQ(node.superProperty("{b}")->barProperty()->m_penWidth, 6);
    // One edit has to arrive in two places: the node's record, which lasts, and the chart's
    // symbol, which is what is drawn.
    EXPECT_EQ(barSymbol(chart, 0)->lineWidth(), 6);

    combo->setCurrentIndex(SuperProperty::Dot);
    auto* dot = qobject_cast<DotPropertyWidget*>(panel->styleEditor());
    ASSERT_TRUE(dot);
    EXPECT_EQ(b->getCurve()->plot(), plot);
    EXPECT_EQ(b->getCurve()->style(), QwtPlotCurve::Dots);
    // The window keeps one chart, which the bar editor may hold.
    EXPECT_EQ(window->barChart(), chart);
    // Taking the last bar curve out empties the chart without replacing it.
    EXPECT_EQ(chart->barTitles().size(), 0);
    dot->m_symbolSizeSpin->setValue(13);
    EXPECT_EQ(node.superProperty("{b}")->dotProperty()->m_symbolSize, 13);
    EXPECT_EQ(b->getCurve()->symbol()->size(), QSize(13, 13));
    // One editor at a time.
    EXPECT_EQ(panel->findChildren<SeriesEditor*>().size(), 1);
    EXPECT_TRUE(panel->findChildren<BarPropertyWidget*>().isEmpty());
}

TEST(SuperPlotWindows, OneStyleForAllMovesTheSelectedCurvesSwitch)
{
    SuperNodeMatrixSubSetPlotExternal node(QStringLiteral("E"));
    addExternalCurve(node, "{a}", plainMatrix(2, 4));
    addExternalCurve(node, "{b}", plainMatrix(2, 4));
    Page page;
    auto window = page.open<SuperMdiMatrixSubSetPlotExternal>(&node);
    SuperExternalMdiPlotItem* b = window->item("{b}");
    b->isSelected(QStringLiteral("{b}"));
    SuperPropertyWidgetExternal* panel = b->getPropertyWidget();
    ASSERT_TRUE(panel);

    // The style is changed for the whole window, not through the panel. The open panel of {b} must
    // still follow, in its box as well as in its editor.
    window->slot_plotStick();
    EXPECT_EQ(panel->plotStyleCombo()->currentIndex(), int(SuperProperty::Stick));
    EXPECT_TRUE(qobject_cast<StickPropertyWidget*>(panel->styleEditor()));
    EXPECT_EQ(b->getCurve()->style(), QwtPlotCurve::Sticks);
    EXPECT_EQ(window->item("{a}")->getCurve()->style(), QwtPlotCurve::Sticks);

    // Already at bars, the selected curve's editor still follows the new drawing: {b} is now bar 1.
    panel->plotStyleCombo()->setCurrentIndex(SuperProperty::Bar);
    // So far {b} is the only curve at bars, so it has place 0.
    EXPECT_EQ(b->getBarIndex(), 0);
    window->slot_plotBar();
    // Now {a} is at bars too and comes first, which moves {b} to place 1 although its own style
    // did not change.
    EXPECT_EQ(b->getBarIndex(), 1);
    auto* bar = qobject_cast<BarPropertyWidget*>(panel->styleEditor());
    ASSERT_TRUE(bar);
    bar->m_barLineWidthSpin->setValue(7);
    // An editor still holding place 0 would have restyled the bar of {a} and left this one alone.
    EXPECT_EQ(barSymbol(window->barChart(), 1)->lineWidth(), 7);
    // The record of {a} keeps its width, so the edit stayed with the selected curve.
    EXPECT_EQ(node.superProperty("{a}")->barProperty()->m_penWidth, 2);
}

TEST(SuperPlotWindows, InternalPanelEditsOnlyScatterCurves)
{
    SuperNodeMatrixSubSetPlotInternal node(QStringLiteral("I"));
    node.setName("{p}", "pair");
    node.setIsPlotEachRow("{p}", true);
    node.setNodeMatrixX("{p}", plainMatrix(2, 3));
    node.setNodeMatrixY("{p}", plainMatrix(2, 3));
    // Set before the window opens, so the item starts in a style for which this panel has no
    // editor.
    node.superProperty("{p}")->setStyle(SuperProperty::Line);
    Page page;
    auto window = page.open<SuperMdiMatrixSubSetPlotInternal>(&node);
    SuperInternalMdiPlotItem* item = window->item("{p}");
    item->isSelected(QStringLiteral("{p}"));
    SuperPropertyWidgetInternal* panel = item->getPropertyWidget();
    ASSERT_TRUE(panel);
    // The panel itself exists, but stays empty: no style editor and no box to choose a style.
    EXPECT_EQ(panel->styleEditor(), nullptr);
    EXPECT_TRUE(panel->findChildren<QComboBox*>().isEmpty());

    // With no style box to operate, the change is made by calling the panel directly. It creates
    // the dot editor and restyles the curve in the same step.
    panel->plotTypeChanged(SuperProperty::Dot);
    ASSERT_TRUE(panel->styleEditor());
    EXPECT_EQ(item->getCurve()->style(), QwtPlotCurve::Dots);
    panel->styleEditor()->m_symbolSizeSpin->setValue(11);
    EXPECT_EQ(node.superProperty("{p}")->dotProperty()->m_symbolSize, 11);
    window->close();
}
