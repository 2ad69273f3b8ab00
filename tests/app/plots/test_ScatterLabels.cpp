// Point labels of scatter plots: the texts of each source, the markers on
// matrix, algorithm and biplot curves, the three label panels, and the series
// reset that brings category rows, labels and marks back after a row goes.

#include "PlotBench.h"
#include "PlotNodeFixture.h"

#include "plots/SymbolCurve.h"
#include "plots/property/LabelPanels.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "plots/qwtext/PlotItemId.h"
#include "ribbon/RibbonPage.h"
#include "windows/MdiChildMatrixPlot.h"
#include "windows/NodeWindows.h"

#include "plots/results/ModelLoadingPlots.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <qwt_plot_marker.h>
#include <qwt_symbol.h>

#include <algorithm>
#include <memory>

using namespace VLT::Interfaces;

namespace {

using Curve = PlotItemTagged<QwtPlotCurve>;

// Gathers the markers attached to the plot. The rtti filter is what makes the static_cast valid.
// Hidden markers are listed too, so counting what is shown needs visibleCount as well.
QList<QwtPlotMarker*> markersOn(const QwtPlot* plot)
{
    QList<QwtPlotMarker*> out;
    for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotMarker))
        out << static_cast<QwtPlotMarker*>(item);
    return out;
}

// The label texts the panel keeps for a curve, in point order, without the leading spaces.
QStringList labelsOf(const Property& panel, const QwtPlotItem* curve)
{
    // The panel's map is keyed by non-const item pointers, hence the const_cast. A curve without
    // an entry yields an empty list, the same as a curve whose marker list is empty, so tests that
    // care about the entry itself look at m_labelMarkers directly.
    QStringList out;
    for (const QwtPlotMarker* marker : panel.m_labelMarkers.value(const_cast<QwtPlotItem*>(curve)))
        out << marker->label().text().trimmed();
    return out;
}

// Counts by each marker's own visible flag, so markers that are still attached but switched off
// drop out here while markersOn keeps them.
int visibleCount(const QList<QwtPlotMarker*>& markers)
{
    return int(std::count_if(markers.begin(), markers.end(), [](QwtPlotMarker* m) { return m->isVisible(); }));
}

// smallMatrix with Y values 0.000123457 and 1234567 in rows 0 and 2.
std::unique_ptr<NodeMatrix> valueMatrix()
{
    // The two values sit on either side of the six-digit general format: 1.23456789e-4 still
    // prints in fixed form as 0.000123457, while 1234567 needs seven digits before the point and
    // turns into 1.23457e+06. The other rows keep smallMatrix's 9 - 2 * i.
    auto matrix = smallMatrix(5, 3);
    matrix->setY(0, 0, 1.23456789e-4);
    matrix->setY(2, 0, 1234567);
    return matrix;
}

// Builds a scatter node over the chosen rows and all columns. Rows are given as matrix indices and
// turned into GUIDs, so each must lie within the matrix. The matrix stays owned by the caller, and
// the tests declare it before the node so that it is destroyed after it. Kind 0 gives the internal
// plot and 1 the external one.
std::unique_ptr<NodeMatrixSubSetPlot> rowsPlot(NodeMatrix* matrix, const QList<int>& rows, int rowCol, int kind)
{
    QStringList guids;
    for (int r : rows)
        guids << matrix->getRowGUIDs().at(r);
    auto node = std::make_unique<NodeMatrixSubSetPlot>(QStringLiteral("P"), PlotRowColType(rowCol), PlotScatter,
                                                       matrix, guids, matrix->getColGUIDs());
    node->setPlotExteriorInteriorType(kind);
    return node;
}

// Looks up the saved "Dot" settings of the node. The result is null when nothing is stored under
// the GUID or the record is of another type. Tests read it again after each change to see what the
// panel has written back.
DotRootProperty* dotRoot(NodeMatrixSubSetPlot* node)
{
    return dynamic_cast<DotRootProperty*>(node->m_mapSavedProperty.value(node->m_dotRootPropertyGUID));
}

// A panel over a bare plot, for algorithm plots whose windows draw the curves.
struct AlgorithmBench
{
    // Members are built in this order and destroyed in reverse: the plot has to exist before the
    // panel that is handed its address, and must outlast both the panel and the curves.
    PlotBench bench;
    std::unique_ptr<Property> panel;
    std::vector<std::unique_ptr<QwtPlotCurve>> curves;

    explicit AlgorithmBench(NodeMatrixSubSetPlot* node)
    {
        panel = std::make_unique<Property>(node, nullptr, &bench.plot, nullptr, nullptr, nullptr);
    }
    // The panel goes first, while the curves and the plot it refers to are still alive. Then the
    // curves are detached, because a QwtPlot by default deletes whatever is still attached to it,
    // and these belong to the vector.
    ~AlgorithmBench()
    {
        panel.reset();
        for (auto& c : curves)
            c->detach();
    }
    // Adds a curve with points (i, 2i) and registers it with the panel. The GUID is the title in
    // braces, so two curves of one bench need different titles to have different GUIDs. The curve
    // is attached before addDotSlot sees it, and setSymbol takes over the new QwtSymbol.
    QwtPlotCurve* dots(const QString& title, int n, const QColor& colour = Qt::blue)
    {
        auto curve = std::make_unique<Curve>(title);
        curve->setGUID(QStringLiteral("{%1}").arg(title));
        QVector<QPointF> points;
        for (int i = 0; i < n; ++i)
            points << QPointF(i, 2 * i);
        curve->setSamples(points);
        curve->setStyle(QwtPlotCurve::Dots);
        curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(colour), QPen(colour), QSize(5, 5)));
        curve->attach(&bench.plot);
        panel->addDotSlot(curve.get());
        // The vector owns the curve from here on. Growing it moves only the unique_ptrs, so
        // pointers returned by earlier calls stay valid.
        curves.push_back(std::move(curve));
        return curves.back().get();
    }
};

} // namespace

// ---------------------------------------------------------------- sources

TEST(ScatterLabels, SourcesNumberNameAndFormatThePlottedItems)
{
    auto matrix = valueMatrix();
    // Three of five rows, listed out of matrix order; two of three columns.
    const QStringList& r = matrix->getRowGUIDs();
    const QStringList& c = matrix->getColGUIDs();
    // The order r4, r0, r2 and c2, c0 is deliberately not the matrix order: the expected texts
    // show that labels come back sorted by matrix position, a, c, e and u, w.
    NodeMatrixSubSetPlot node(QStringLiteral("P"), PlotEachCol, PlotScatter, matrix.get(), {r[4], r[0], r[2]},
                              {c[2], c[0]});
    PlotBench bench;
    Property panel(&node, nullptr, &bench.plot, nullptr, nullptr, nullptr);
    struct Case
    {
        bool columns;
        // Source -1 is the running number of the plotted items, not their matrix row; 0 is the
        // name list and 1 the Y column or X row. An index past the last source, such as 2 here,
        // leaves the list empty. The combo boxes put "No." first, so their index is the source
        // plus one.
        int source;
        QStringList texts;
    };
    // Row 4 keeps its Y value 9 - 2 * 4 = 1.
    const Case cases[] = {
        {false, -1, {"1", "2", "3"}},
        {false, 0, {"a", "c", "e"}},
        {false, 1, {"0.000123457", "1.23457e+06", "1"}},
        {false, 2, {}},
        {true, -1, {"1", "2"}},
        {true, 0, {"u", "w"}},
        {true, 1, {"400", "600"}},
    };
    for (const Case& k : cases) {
        // A fresh list for each case, so that the empty result expected for source 2 cannot be
        // hidden or faked by texts of the case before.
        QStringList texts;
        if (k.columns)
            panel.getScatterColLabels(texts, k.source);
        else
            panel.getScatterRowLabels(texts, k.source);
        EXPECT_EQ(texts, k.texts) << k.columns << " " << k.source;
    }
}

// ---------------------------------------------------------------- matrix plots

TEST(ScatterLabels, MatrixPlotLabelsEveryPointAndKeepsItsMarkers)
{
    auto matrix = valueMatrix();
    // Each curve is a column; its points are the rows 0, 2 and 4.
    auto node = rowsPlot(matrix.get(), {0, 2, 4}, PlotEachCol, 0);
    PlotHost host(node.get());
    Property* panel = host.widget->getProperty();
    DotRootPropertyWidget* labels = panel->dotLabelWidget();
    ASSERT_NE(labels, nullptr);
    ASSERT_EQ(panel->m_dotCurveList.size(), 3);
    // Markers are made only once labels are switched on; until then the plot carries none and the
    // source box is disabled.
    EXPECT_TRUE(markersOn(host.plot()).isEmpty());
    EXPECT_FALSE(labels->m_labelSourceBox->isEnabled());

    labels->m_labelVisibleBox->setChecked(true);
    EXPECT_TRUE(labels->m_labelSourceBox->isEnabled());
    EXPECT_TRUE(dotRoot(node.get())->m_bLabelVisible);
    for (QwtPlotCurve* curve : panel->m_dotCurveList)
        EXPECT_EQ(labelsOf(*panel, curve), (QStringList{"1", "2", "3"}));
    // Three curves of three points give nine markers. The list holds pointers, so the later
    // comparisons with it check that the very same marker objects are still attached, not merely
    // equally many.
    const QList<QwtPlotMarker*> before = markersOn(host.plot());
    ASSERT_EQ(before.size(), 9);
    // The marker sits on its point, and its text is led by spaces.
    QwtPlotCurve* second = panel->m_dotCurveList[1];
    const QwtPlotMarker* first = panel->m_labelMarkers.value(second).first();
    EXPECT_EQ(first->value(), second->sample(0));
    EXPECT_EQ(first->label().text(), QStringLiteral("       1"));

    // The Y column: the markers are rewritten in place.
    labels->m_labelSourceBox->setCurrentIndex(2);
    // Combo index 2 is source 1, the Y column, because item 0 is "No.". The rows 0, 2 and 4
    // therefore show the two special values and 9 - 2 * 4 = 1.
    EXPECT_EQ(dotRoot(node.get())->m_selectedLabelsIndex, 2);
    EXPECT_EQ(labelsOf(*panel, second), (QStringList{"0.000123457", "1.23457e+06", "1"}));
    EXPECT_EQ(markersOn(host.plot()), before);

    // Off hides them, on shows the same ones again.
    labels->m_labelVisibleBox->setChecked(false);
    // On a matrix plot switching off only clears the visible flag: all nine markers stay attached,
    // and the count of visible ones drops to 0. Algorithm plots behave differently, see
    // AlgorithmPlotRemakesItsMarkers.
    EXPECT_EQ(markersOn(host.plot()), before);
    EXPECT_EQ(visibleCount(before), 0);
    EXPECT_FALSE(dotRoot(node.get())->m_bLabelVisible);
    labels->m_labelVisibleBox->setChecked(true);
    EXPECT_EQ(markersOn(host.plot()), before);
    EXPECT_EQ(visibleCount(before), 9);
}

// Mend: a series taken off the panel takes its markers along; they neither
// reappear when labels come on again nor pass to a later curve.
TEST(ScatterLabels, ARemovedSeriesLosesItsLabels)
{
    auto matrix = smallMatrix(5, 3);
    auto node = rowsPlot(matrix.get(), {0, 1, 2, 3, 4}, PlotEachCol, 0);
    PlotHost host(node.get());
    Property* panel = host.widget->getProperty();
    panel->dotLabelWidget()->m_labelVisibleBox->setChecked(true);
    ASSERT_EQ(markersOn(host.plot()).size(), 15);

    QwtPlotCurve* removed = panel->m_dotCurveList.first();
    // The panel gives up the series and its markers but does not delete the curve, so the test
    // detaches it and frees it at the end. Until then the pointer can still be used as a key.
    panel->deletePlotItem(removed, 1);
    removed->detach();
    // The map is keyed by address. An entry left behind could be matched by a later curve that
    // happens to be allocated at the same place, so the key itself has to be gone, not just the
    // markers.
    EXPECT_FALSE(panel->m_labelMarkers.contains(removed));
    // Three curves with five points made 15 markers; the removed one takes 5 along. Toggling the
    // box afterwards must bring back these 10 and no more.
    EXPECT_EQ(markersOn(host.plot()).size(), 10);
    panel->dotLabelWidget()->m_labelVisibleBox->setChecked(false);
    panel->dotLabelWidget()->m_labelVisibleBox->setChecked(true);
    const QList<QwtPlotMarker*> shown = markersOn(host.plot());
    EXPECT_EQ(shown.size(), 10);
    EXPECT_EQ(visibleCount(shown), 10);
    delete removed;
}

TEST(ScatterLabels, ClassColouredPointsAndIndexChangesOfAnExternalScatter)
{
    // Grouped by the Y column 2, 1, 2, 2, 1: group "1" holds samples 1 and 4.
    auto matrix = smallMatrix(5, 3);
    // Group curves are ordered by value, not by first appearance: although sample 0 is in group 2,
    // curves[0] is group "1" with samples 1 and 4, and curves[1] is group "2" with samples 0, 2
    // and 3.
    const double groups[] = {2, 1, 2, 2, 1};
    for (int i = 0; i < 5; ++i)
        matrix->setY(i, 0, groups[i]);
    auto node = plotNode(matrix.get(), 1, PlotScatter, 1);
    node->setInteriorScatterSymbolColGUID(matrix->getYcolGUIDs().first());
    Qtitan::RibbonPage page(QStringLiteral("Plot"));
    std::unique_ptr<MdiChild> child(NodeWindows::create(node.get(), &page));
    auto* window = dynamic_cast<MdiChildMatrixPlot*>(child.get());
    ASSERT_TRUE(window && window->indexXBox());
    Property* panel = window->plotWidget()->getProperty();
    const QVector<QwtPlotCurve*> curves = window->plotWidget()->getCurves();
    ASSERT_EQ(curves.size(), 2);
    // The external scatter names its samples only.
    EXPECT_EQ(panel->dotLabelWidget()->m_seriesNameBox, nullptr);

    // The source is picked while labels are still off. The box is disabled for the user then, but
    // a change made in code is kept and used once labels are shown.
    panel->dotLabelWidget()->m_labelSourceBox->setCurrentIndex(1);
    panel->dotLabelWidget()->m_labelVisibleBox->setChecked(true);
    EXPECT_EQ(labelsOf(*panel, curves[0]), (QStringList{"b", "e"}));
    EXPECT_EQ(labelsOf(*panel, curves[1]), (QStringList{"a", "c", "d"}));
    for (int g = 0; g < 2; ++g) {
        // Each group curve has its own saved record under the curve's GUID, and its labels take
        // the brush colour stored there.
        const auto* record = dynamic_cast<DotProperty*>(node->m_mapSavedProperty.value(plotItemGUID(curves[g])));
        ASSERT_TRUE(record);
        for (const QwtPlotMarker* marker : panel->m_labelMarkers.value(curves[g]))
            EXPECT_EQ(marker->label().color(), record->m_symbolBrushColor) << g;
    }

    // The window's X box moves the labels with the points: x = M(i, 2) = 3i + 3, y = M(i, 1) = 3i + 2.
    window->indexXBox()->setCurrentIndex(2);
    // Read again after the change, since value() returned a copy of the list before. The second
    // marker belongs to sample 4, so x = 3 * 4 + 3 = 15 and y = 3 * 4 + 2 = 14.
    const QVector<QwtPlotMarker*> onE = panel->m_labelMarkers.value(curves[0]);
    ASSERT_EQ(onE.size(), 2);
    EXPECT_EQ(onE[1]->value(), QPointF(15, 14));
    EXPECT_EQ(onE[1]->label().text().trimmed(), "e");
    // Two plus three markers: moving the points leaves no old markers behind on the plot.
    EXPECT_EQ(markersOn(panel->getPlot()).size(), 5);
}

// ---------------------------------------------------------------- algorithm plots and biplots

TEST(ScatterLabels, AlgorithmPlotRemakesItsMarkers)
{
    auto matrix = smallMatrix(5, 3);
    auto node = plotNode(matrix.get(), 0, PlotScatter, 0);
    node->bIsAlgorithmPlot = true;
    // The current matrix supplies the label sources of an algorithm plot. Without one, the panel
    // shows the prediction labels instead, as PredictionPanelStoresAndAnnouncesOnce checks.
    node->setCurrentPlotNodeMatrix(matrix.get(), true);
    AlgorithmBench b(node.get());
    QwtPlotCurve* curve = b.dots(QStringLiteral("points"), 5);
    b.panel->setupScatterLabelWidget();
    DotRootPropertyWidget* labels = b.panel->dotLabelWidget();
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->m_seriesNameBox, nullptr);
    EXPECT_EQ(b.panel->scatterLabelWidget(), labels);
    // The current matrix's sources: its row-name list, then its Y column.
    EXPECT_EQ(labels->m_labelSourceBox->count(), 3);

    labels->m_labelVisibleBox->setChecked(true);
    EXPECT_EQ(labelsOf(*b.panel, curve), (QStringList{"1", "2", "3", "4", "5"}));
    labels->m_labelSourceBox->setCurrentIndex(2);
    EXPECT_EQ(labelsOf(*b.panel, curve), (QStringList{"9", "7", "5", "3", "1"}));
    labels->m_labelVisibleBox->setChecked(false);
    // Here switching off removes the markers from both the plot and the map, instead of hiding
    // them. Showing labels again makes five new ones, which must use the source chosen before, the
    // Y column 9 - 2 * i.
    EXPECT_TRUE(markersOn(&b.bench.plot).isEmpty());
    EXPECT_TRUE(b.panel->m_labelMarkers.isEmpty());
    labels->m_labelVisibleBox->setChecked(true);
    EXPECT_EQ(markersOn(&b.bench.plot).size(), 5);
    EXPECT_EQ(labelsOf(*b.panel, curve), (QStringList{"9", "7", "5", "3", "1"}));
}

TEST(ScatterLabels, BiplotScoresAndLoadingsFollowTheirOwnCombos)
{
    // Scores are labelled by the rows of their matrix and loadings by the columns of theirs, so a
    // 4 x 2 and a 2 x 3 matrix match curves of 4 and 3 points.
    auto scores = smallMatrix(4, 2);
    auto loadings = smallMatrix(2, 3);
    NodeModelBiplotBase node(QStringLiteral("BiPlot"), nullptr);
    node.m_scoreMatrix = scores.get();
    node.m_loadingMatrix = loadings.get();
    AlgorithmBench b(&node);
    QwtPlotCurve* scoreCurve = b.dots(QObject::tr("X Scores"), 4);
    QwtPlotCurve* loadingCurve = b.dots(QObject::tr("X Loadings"), 3);
    // A curve that is neither scores nor loadings; it has to stay unlabelled whatever the two
    // combos say.
    QwtPlotCurve* other = b.dots(QStringLiteral("Origin"), 2);
    b.panel->setupScatterLabelWidget();
    DotRootPropertyWidget2* labels = b.panel->biplotLabelWidget();
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(b.panel->scatterLabelWidget(), labels);
    EXPECT_FALSE(labels->m_scoresLabelBox->isEnabled());

    labels->m_labelVisibleBox->setChecked(true);
    EXPECT_TRUE(labels->m_loadingsLabelBox->isEnabled());
    EXPECT_EQ(labelsOf(*b.panel, scoreCurve), (QStringList{"1", "2", "3", "4"}));
    labels->m_scoresLabelBox->setCurrentIndex(1);
    EXPECT_EQ(labelsOf(*b.panel, scoreCurve), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(labelsOf(*b.panel, loadingCurve), (QStringList{"1", "2", "3"}));
    // The loadings' X row 400, 500, 600 is their third source.
    labels->m_loadingsLabelBox->setCurrentIndex(2);
    EXPECT_EQ(labelsOf(*b.panel, loadingCurve), (QStringList{"400", "500", "600"}));
    // Changing the loadings combo must not touch the score labels, which keep the names picked
    // earlier.
    EXPECT_EQ(labelsOf(*b.panel, scoreCurve), (QStringList{"a", "b", "c", "d"}));
    EXPECT_TRUE(labelsOf(*b.panel, other).isEmpty());
    // The biplot has a record type of its own with one index for each combo. The pointer is kept
    // past the next toggle, where the same record is expected to have been updated.
    auto* record = dynamic_cast<DotRootProperty2*>(node.m_mapSavedProperty.value(node.m_dotRootProperty2GUID));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->m_bLabelVisible);
    EXPECT_EQ(record->m_selectedLabelsScoreComboBox, 1);
    EXPECT_EQ(record->m_selectedLabelsLoadingComboBox, 2);

    labels->m_labelVisibleBox->setChecked(false);
    EXPECT_TRUE(markersOn(&b.bench.plot).isEmpty());
    EXPECT_FALSE(record->m_bLabelVisible);
}

TEST(ScatterLabels, GroupedScoresAreLabelledOnTheirGroupCurvesInTheirColours)
{
    auto matrix = smallMatrix(5, 3);
    auto node = plotNode(matrix.get(), 1, PlotScatter, 1);
    node->bIsAlgorithmPlot = true;
    node->setCurrentPlotNodeMatrix(matrix.get(), true);
    const QStringList shapes{QStringLiteral("{g1}"), QStringLiteral("{g2}")};
    const QColor colours[] = {Qt::red, Qt::darkGreen};
    // The colours are stored under the shape GUIDs before the groups exist, so that the group
    // curves can find them. The first GUID serves the lowest group value: red for group 1, dark
    // green for group 2.
    for (int i = 0; i < 2; ++i) {
        auto dot = std::make_unique<DotProperty>();
        dot->m_symbolBrushColor = colours[i];
        node->savedPropertyInsert(shapes[i], std::move(dot));
    }
    AlgorithmBench b(node.get());
    SymbolCurve symbol(nullptr, QStringLiteral("Calibration Set"));
    symbol.setContext(false, b.panel.get(), QStringLiteral("{cal}"), shapes, matrix.get());
    symbol.m_curve->setSamples(QVector<QPointF>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
    symbol.m_curve->attach(&b.bench.plot);
    // The series needs its own row before it is split, because group curves are entered in the
    // panel only beneath an existing row; DifferenceShapeRowsComeAndGoUnderTheirSeries shows the
    // other case.
    b.panel->addDotSlot(symbol.m_curve);
    b.panel->m_symbolCurves.insert(QStringLiteral("{cal}"), &symbol);
    symbol.setGroupValues(arma::vec{2, 1, 2, 2, 1});
    symbol.showDifferrenceShape(true);
    b.panel->setupScatterLabelWidget();
    DotRootPropertyWidget* labels = b.panel->dotLabelWidget();
    ASSERT_NE(labels, nullptr);
    labels->m_labelSourceBox->setCurrentIndex(1);
    labels->m_labelVisibleBox->setChecked(true);
    ASSERT_EQ(symbol.m_groupCurves.size(), 2);
    const QStringList classes[] = {{"b", "e"}, {"a", "c", "d"}};
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(labelsOf(*b.panel, symbol.m_groupCurves[g]), classes[g]);
        for (const QwtPlotMarker* marker : b.panel->m_labelMarkers.value(symbol.m_groupCurves[g]))
            EXPECT_EQ(marker->label().color(), colours[g]) << g;
    }
    // Regrouping drops the markers of the old groups.
    symbol.showDifferrenceShape(false);
    // The label box is still checked at this point, yet the undivided curve gets no markers from
    // this call.
    EXPECT_TRUE(b.panel->m_labelMarkers.isEmpty());
    EXPECT_TRUE(markersOn(&b.bench.plot).isEmpty());
    // The symbol is a local declared after the bench and so is destroyed before the panel, which
    // has been given its address. It is therefore taken off the panel first.
    b.panel->deleteSymbolCurve(&symbol);
}

// ---------------------------------------------------------------- label panels

TEST(LabelPanels, SeriesNamesOfAnInternalMatrixPlot)
{
    auto matrix = smallMatrix(5, 3);
    for (int kind : {0, 1}) {
        auto node = plotNode(matrix.get(), 1, PlotScatter, kind);
        PlotHost host(node.get());
        DotRootPropertyWidget* labels = host.widget->getProperty()->dotLabelWidget();
        ASSERT_NE(labels, nullptr) << kind;
        // Only the internal plot, kind 0, offers series names; for the external one the box
        // pointer is null and must not be used.
        EXPECT_EQ(labels->m_seriesNameBox != nullptr, kind == 0) << kind;
    }

    auto node = plotNode(matrix.get(), 1, PlotScatter, 0);
    PlotHost host(node.get());
    Property* panel = host.widget->getProperty();
    QComboBox* names = panel->dotLabelWidget()->m_seriesNameBox;
    // "No.", then the column-name list and the X row.
    ASSERT_EQ(names->count(), 3);
    names->setCurrentIndex(0);
    QStringList titles, rows;
    // A series name appears twice, as the curve's title and as the text of its tree row. Both have
    // to change together when another source is picked.
    for (QwtPlotCurve* curve : panel->m_dotCurveList) {
        titles << curve->title().text();
        rows << panel->m_itemRows.value(curve)->text();
    }
    EXPECT_EQ(titles, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(rows, titles);
    EXPECT_EQ(dotRoot(node.get())->m_dotTitleComboBox, 0);
    names->setCurrentIndex(2);
    EXPECT_EQ(panel->m_dotCurveList[2]->title().text(), "600");
}

TEST(LabelPanels, PredictionPanelStoresAndAnnouncesOnce)
{
    auto matrix = smallMatrix(5, 3);
    auto node = plotNode(matrix.get(), 1, PlotScatter, 1);
    node->bIsAlgorithmPlot = true;
    auto* record =
        dynamic_cast<DotRootPropertyPrediction*>(node->m_mapSavedProperty.value(node->m_dotRootPropertyPredictionGUID));
    ASSERT_TRUE(record);
    // The record is filled in before the panel is built, so the widget has to start from stored
    // settings. Box 1 has "No." and "Sample", which makes 1 valid; box 2 ends at index 2, so 7
    // names no item.
    record->m_bLabelVisible = true;
    record->m_selectedLabelsComboBox1 = 1;
    record->m_selectedLabelsComboBox2 = 7;
    PlotBench bench;
    Property panel(node.get(), nullptr, &bench.plot, nullptr, nullptr, nullptr);
    DotRootPropertyPredictionWidget* labels = panel.setupPredictionLabelWidget(
        {"Sample"}, {"Sample", "Batch"}, QObject::tr("Calibration Set"), QObject::tr("Prediction Set"));
    ASSERT_EQ(panel.predictionLabelWidget(), labels);
    // Without a current matrix an algorithm plot's "Dot" row shows this panel.
    EXPECT_EQ(panel.scatterLabelWidget(), labels);
    EXPECT_TRUE(labels->m_labelVisibleBox->isChecked());
    EXPECT_EQ(labels->m_labelBox1->currentIndex(), 1);
    // A stored index that names no item falls back to "No.".
    EXPECT_EQ(labels->m_labelBox2->currentIndex(), 0);
    EXPECT_EQ(labels->m_labelBox2->count(), 3);

    // The spy is set up after the widget has restored its state, so only the changes below are
    // counted: one signal for the check box and one for the combo.
    QSignalSpy changed(labels, &DotRootPropertyPredictionWidget::signal_labelChanged);
    labels->m_labelVisibleBox->setChecked(false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(labels->m_labelBox1->isEnabled());
    EXPECT_FALSE(labels->m_labelBox2->isEnabled());
    EXPECT_FALSE(record->m_bLabelVisible);
    labels->m_labelBox2->setCurrentIndex(2);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(record->m_selectedLabelsComboBox2, 2);

    // Shown for the "Dot" row, hidden with the next row.
    panel.showSelectedWidget(QStringLiteral("Dot"));
    // isVisibleTo asks whether the widget would show if the panel did, so the check does not
    // depend on the panel being on screen.
    EXPECT_TRUE(labels->isVisibleTo(&panel));
    panel.showSelectedWidget(QStringLiteral("Canvas"));
    EXPECT_FALSE(labels->isVisibleTo(&panel));
}

// ---------------------------------------------------------------- group rows and the reset

TEST(GroupCurveRows, DifferenceShapeRowsComeAndGoUnderTheirSeries)
{
    PlotBench bench;
    Property panel(nullptr, nullptr, &bench.plot, nullptr, nullptr, nullptr);
    SymbolCurve symbol(nullptr, QStringLiteral("Scores"));
    symbol.setContext(false, &panel, QStringLiteral("{scores}"), {}, nullptr);
    symbol.m_curve->setSamples(QVector<QPointF>{{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    symbol.m_curve->attach(&bench.plot);
    // Four samples with three distinct values: group 1 holds samples 1 and 3, group 2 sample 2 and
    // group 3 sample 0. That gives the three child rows expected below, in order of value.
    symbol.setGroupValues(arma::vec{3, 1, 2, 1});

    // Without a row of its own the series gets no group rows.
    symbol.showDifferrenceShape(true);
    EXPECT_TRUE(panel.m_dotCurveList.isEmpty());
    EXPECT_TRUE(panel.m_itemRows.isEmpty());
    // Switched back so that the next call with true splits the series anew, this time with a row
    // to hang the groups under.
    symbol.showDifferrenceShape(false);

    panel.addDotSlot(symbol.m_curve);
    QStandardItem* row = panel.m_itemRows.value(symbol.m_curve);
    ASSERT_TRUE(row);
    symbol.showDifferrenceShape(true);
    ASSERT_EQ(row->rowCount(), 3);
    QStringList texts;
    for (int i = 0; i < 3; ++i) {
        texts << row->child(i)->text();
        // The child row finds its curve through the GUID kept in its user role, so row i must
        // carry the GUID of group curve i.
        EXPECT_EQ(row->child(i)->data(Qt::UserRole).toString(), plotItemGUID(symbol.m_groupCurves[i]));
    }
    EXPECT_EQ(texts, (QStringList{"1", "2", "3"}));
    // The series itself stays listed beside its three groups.
    EXPECT_EQ(panel.m_dotCurveList.size(), 4);

    symbol.showDifferrenceShape(false);
    EXPECT_EQ(row->rowCount(), 0);
    // The same row object must survive the regrouping; only its children are removed.
    EXPECT_EQ(panel.m_itemRows.value(symbol.m_curve), row);
    EXPECT_EQ(panel.m_dotCurveList, (QList<QwtPlotCurve*>{symbol.m_curve}));
    EXPECT_EQ(panel.m_treeView->m_dotRow->rowCount(), 1);
    panel.deleteSymbolCurve(&symbol);
}

TEST(SeriesReset, CategoryRowsLabelsAndMarksComeBackAfterARowIsDeleted)
{
    auto matrix = smallMatrix(5, 3);
    // Curves are the columns, their points the five samples.
    auto node = rowsPlot(matrix.get(), {0, 1, 2, 3, 4}, PlotEachCol, 0);
    PlotHost host(node.get());
    Property* panel = host.widget->getProperty();
    // This box is a local that is destroyed before the host and its panel, so the panel's pointer
    // to it is cleared at the end of the test.
    QComboBox markMode;
    markMode.addItems({"Mark Samples", "Mark Variables"});
    panel->m_markModeCombo = &markMode;
    const QStringList rows = node->getRowGUIDs();
    panel->markByGUIDs({rows[1], rows[3]}, true);
    panel->dotLabelWidget()->m_labelSourceBox->setCurrentIndex(1);
    panel->dotLabelWidget()->m_labelVisibleBox->setChecked(true);
    // Reads the top-level category rows afresh on every call, so the same lambda serves before and
    // after the reset. It relies on the panel object itself staying the same.
    const auto topTexts = [panel] {
        QStringList out;
        for (int i = 0; i < panel->m_treeView->model()->rowCount(); ++i)
            out << panel->m_treeView->model()->item(i)->text();
        return out;
    };
    const QStringList categories = topTexts();

    node->slot_deletGUIDs({rows[1]}, true);
    EXPECT_EQ(topTexts(), categories);
    ASSERT_EQ(panel->m_dotCurveList.size(), 3);
    // Fetched again rather than kept from before the deletion, so the checks look at the widget
    // the panel uses after the reset.
    DotRootPropertyWidget* labels = panel->dotLabelWidget();
    ASSERT_NE(labels, nullptr);
    EXPECT_TRUE(labels->m_labelVisibleBox->isChecked());
    EXPECT_EQ(labels->m_labelSourceBox->currentIndex(), 1);
    for (QwtPlotCurve* curve : panel->m_dotCurveList)
        EXPECT_EQ(labelsOf(*panel, curve), (QStringList{"a", "c", "d", "e"}));
    // Three curves with the four remaining samples.
    EXPECT_EQ(markersOn(host.plot()).size(), 12);
    // Sample d is the third point now (x = 3, numbered from 1), at M(3, j) = 10 + j on the three column curves.
    EXPECT_EQ(panel->markedGUIDs(), QStringList{rows[3]});
    // Each marked sample has one mark curve, which runs through its points on all the series.
    const QwtPlotCurve* mark = panel->m_markOneByOneCurves.value(rows[3]);
    ASSERT_TRUE(mark);
    QList<QPointF> points;
    for (size_t j = 0; j < mark->dataSize(); ++j)
        points << mark->sample(j);
    // All three points share x = 3, so they are sorted by y; the order in which the mark curve
    // stores them is not part of the check.
    std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    EXPECT_EQ(points, (QList<QPointF>{{3, 10}, {3, 11}, {3, 12}}));
    panel->m_markModeCombo = nullptr;
}
