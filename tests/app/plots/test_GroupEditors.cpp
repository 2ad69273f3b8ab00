// The editors of the category rows of the property panel ("Line", "Area",
// "Bar", "Stick") and of the spectrogram row, driven on a live plot widget,
// and a save and reopen of what they set.

#include "PlotNodeFixture.h"

#include "../../nodes/matrix/ProjectRoundTrip.h"

#include "plots/PlotLegend.h"
#include "plots/PlotRecords.h"
#include "plots/QwtPlotZoomerEx.h"
#include "plots/property/GroupEditors.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "plots/property/SeriesEditors.h"
#include "plots/qwtext/PlotItemId.h"

#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItem>
#include <QTest>

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_multi_barchart.h>
#include <qwt_plot_spectrogram.h>

#include <functional>

using namespace VLT::Interfaces;

namespace {

// Line 0's y values span 2; line i lies 5 i above it.
const double kBase[] = {0.0, 2.0, 1.0, 0.5};

// Rows "a", "b", ... (name list "Sample") over four variables whose X row
// runs 4000 to 10000 (or back); one Y column 10, 20, 30, ...
NodeMatrix* lineMatrix(int lines, bool decreasingX, NodeBase* parent = nullptr)
{
    arma::mat m(arma::uword(lines), 4);
    QStringList names;
    for (int i = 0; i < lines; ++i) {
        names << QString(QChar('a' + i));
        for (arma::uword j = 0; j < 4; ++j)
            m(arma::uword(i), j) = kBase[j] + 5.0 * i;
    }
    // Without a parent the caller must take the matrix over, as Bench does with a unique_ptr. With
    // one, it is hung into that tree below, and the project test never deletes it itself.
    auto* matrix = new NodeMatrix(QStringLiteral("M"), m, QVector<QStringList>{names},
                                  QVector<QStringList>{{"p", "q", "r", "s"}});
    // This title becomes entry 1 of the name boxes, between "No." and "y1". The tests pick name
    // sources by these positions.
    matrix->setRowNamesTitle(0, QStringLiteral("Sample"));
    matrix->fixColTableAppendY();
    for (int i = 0; i < lines; ++i)
        matrix->setY(i, 0, 10.0 * (i + 1));
    // X reads 4000, 6000, 8000, 10000, or the same backwards. The span of 6000 makes an offset of
    // 10 % come to 600.
    matrix->fixRowTableAppendX();
    for (int j = 0; j < 4; ++j)
        matrix->setX(0, j, decreasingX ? 10000.0 - 2000.0 * j : 4000.0 + 2000.0 * j);
    if (parent)
        parent->PushBackChildNode(matrix);
    return matrix;
}

// One curve per row, drawn against the X row.
void configure(NodeMatrixSubSetPlot& node, const NodeMatrix& matrix)
{
    // Needs a matrix that already has an X row, because first() must not be called on an empty
    // list.
    node.setAxisXGUID(matrix.getXrowGUIDs().first());
    node.setAxisXIsNum(true);
}

// Builds a one-curve-per-row plot on a live widget and remembers where its lines began. The
// members depend on those above them, and destruction in reverse order takes the host down before
// the node and the node before the matrix.
struct Bench
{
    std::unique_ptr<NodeMatrix> matrix;
    std::unique_ptr<NodeMatrixSubSetPlot> node;
    std::unique_ptr<PlotHost> host;
    // Samples from the line curve list at construction, the reference for expectMoved. A case may
    // overwrite an entry to measure from a later position instead.
    QList<QVector<QPointF>> start;

    // The axis is configured before the host exists, so that the first drawing, and with it the
    // remembered samples, already uses the X row.
    Bench(int lines, int kind, bool decreasingX = false) : matrix(lineMatrix(lines, decreasingX))
    {
        node = plotNode(matrix.get(), PlotEachRow, kind);
        configure(*node, *matrix);
        host = std::make_unique<PlotHost>(node.get());
        for (QwtPlotCurve* line : panel()->m_lineCurveList)
            start << samplesOf(line);
    }
    Property* panel() const { return host->widget->getProperty(); }
    QwtPlotCurve* line(int i) const { return panel()->m_lineCurveList.at(i); }
    // Looks the record up by its GUID at each call and hands out the node's own record. Copy it,
    // as one case does, to compare with an earlier state.
    LineRootProperty* root() const { return plotRecord<LineRootProperty>(node.get(), node->m_lineRootPropertyGUID); }
    template <typename Editor>
    Editor* open(const QString& key) const
    {
        // Selects the row first, since that is what puts an editor into the panel. The result is
        // null when there is no editor or it is of another type. Opening the same row again gives
        // a new editor, so take the new pointer.
        panel()->showSelectedWidget(key);
        return qobject_cast<Editor*>(panel()->editor());
    }
    // Line i as it was drawn, moved by dx and dy.
    void expectMoved(int i, double dx, double dy) const
    {
        // Offsets count from the remembered samples, not from the previous call. A failing ASSERT
        // here leaves only this helper and the calling case goes on; it keeps the loop from
        // indexing past the remembered points.
        const QVector<QPointF> now = samplesOf(line(i));
        ASSERT_EQ(now.size(), start[i].size()) << "line " << i;
        for (int j = 0; j < now.size(); ++j) {
            // A tolerance is used because offsets are applied in steps: 0.4 and then 0.2 need not
            // add up to exactly 0.6 in floating point.
            EXPECT_NEAR(now[j].x(), start[i][j].x() + dx, 1e-9) << "line " << i << " point " << j;
            EXPECT_NEAR(now[j].y(), start[i][j].y() + dy, 1e-9) << "line " << i << " point " << j;
        }
    }
    // The cast is only for the lookup, as the map is keyed by non-const pointers. The item must
    // have a row in the panel, since a missing key would give a null row.
    QString rowText(const QwtPlotItem* item) const { return panel()->m_itemRows.value(const_cast<QwtPlotItem*>(item))->text(); }
};

// Collects legend titles in the order of the plot's items. One item can supply several entries, as
// the bar chart does with one per bar, hence the inner loop. The list is empty if the legend is
// not a PlotLegend.
QStringList legendTexts(QwtPlot* plot)
{
    QStringList texts;
    auto* legend = qobject_cast<PlotLegend*>(plot->legend());
    if (!legend)
        return texts;
    for (QwtPlotItem* item : plot->itemList())
        for (const QwtLegendData& data : legend->dataOf(plot->itemToInfo(item)))
            texts << data.title().text();
    return texts;
}

} // namespace

// Runs a table of cases, each one a bench to build and a function that drives an editor and checks
// curves, records and controls. A new case needs only a new entry, and it cannot inherit state
// from another.
TEST(GroupEditors, LineAreaBarAndStickGroups)
{
    const struct
    {
        const char* name;
        int lines;
        int kind;
        bool decreasingX;
        // Takes the bench by non-const reference because some cases replace its remembered
        // samples.
        std::function<void(Bench&)> run;
    } cases[] = {
        {"x offset fans three lines out and back", 3, PlotLine, false,
         [](Bench& b) {
             QwtPlotZoomerEx* zoomer = b.host->widget->getZoomer();
             // Zooms in first, so that the zoom stack stands at 1 and the return to 0 at the end
             // of the case proves something.
             zoomer->zoom(QRectF(5000, 0, 1000, 1));
             ASSERT_EQ(zoomer->zoomRectIndex(), 1u);
             // Read before any offset. The comparison at the end is fair because the offset is 0
             // again by then and the lines are back in place.
             const QRectF base = zoomer->zoomBase();
             auto* e = b.open<LineRootPropertyWidget>("Line");
             ASSERT_TRUE(e);
             e->m_xSlider->setValue(10);
             EXPECT_EQ(e->m_xSpin->value(), 10);
             b.expectMoved(0, 0, 0);
             b.expectMoved(1, 600, 0);
             b.expectMoved(2, 1200, 0);
             EXPECT_EQ(b.root()->m_xValue, 10);
             EXPECT_EQ(b.root()->m_x, 10);
             // The record keeps the span the percentage refers to, here 10000 - 4000, and not the
             // distance moved.
             EXPECT_DOUBLE_EQ(b.root()->m_dX, 6000.0);
             // Goes through the spin box this time, to show that the two controls drive each other
             // in both directions.
             e->m_xSpin->setValue(0);
             EXPECT_EQ(e->m_xSlider->value(), 0);
             for (int i = 0; i < 3; ++i)
                 b.expectMoved(i, 0, 0);
             EXPECT_EQ(zoomer->zoomRectIndex(), 0u);
             EXPECT_EQ(zoomer->zoomRect(), base);
         }},
        {"x offset on a decreasing axis moves towards smaller x", 3, PlotLine, true,
         [](Bench& b) {
             b.open<LineRootPropertyWidget>("Line")->m_xSlider->setValue(10);
             b.expectMoved(1, -600, 0);
             b.expectMoved(2, -1200, 0);
             // The span keeps its sign, 4000 - 10000, and that sign alone turns the shift towards
             // smaller x: 10 % gives -600 per line.
             EXPECT_DOUBLE_EQ(b.root()->m_dX, -6000.0);
         }},
        {"y offsets 20 then 30 raise by the last applied change", 3, PlotLine, false,
         [](Bench& b) {
             auto* e = b.open<LineRootPropertyWidget>("Line");
             e->m_ySlider->setValue(20);
             e->m_ySlider->setValue(30);
             b.expectMoved(0, 0, 0);
             b.expectMoved(1, 0, 0.6);
             b.expectMoved(2, 0, 1.2);
             EXPECT_EQ(b.root()->m_y, 30);
             EXPECT_DOUBLE_EQ(b.root()->m_dY, 2.0);
             // A new editor goes on from the applied value.
             e = b.open<LineRootPropertyWidget>("Line");
             EXPECT_EQ(e->m_ySlider->value(), 30);
             e->m_ySpin->setValue(0);
             b.expectMoved(2, 0, 0);
         }},
        {"37 typed into a spin box of step 2", 3, PlotLine, false,
         [](Bench& b) {
             auto* e = b.open<LineRootPropertyWidget>("Line");
             // The step of 2 governs the arrows only; an odd number typed by hand must still be
             // accepted as it is.
             EXPECT_EQ(e->m_ySpin->singleStep(), 2);
             EXPECT_EQ(e->m_ySpin->suffix(), "%");
             // Selecting the old number makes the typed digits replace it instead of joining it.
             // Enter then ends the edit.
             e->m_ySpin->selectAll();
             QTest::keyClicks(e->m_ySpin, "37");
             QTest::keyClick(e->m_ySpin, Qt::Key_Enter);
             EXPECT_EQ(e->m_ySpin->value(), 37);
             EXPECT_EQ(e->m_ySlider->value(), 37);
             EXPECT_EQ(b.root()->m_yValue, 37);
         }},
        {"mirror is for exactly two lines", 3, PlotLine, false,
         [](Bench& b) {
             auto* e = b.open<LineRootPropertyWidget>("Line");
             EXPECT_FALSE(e->m_oppositeCheck->isEnabled());
             // Calls the slot directly, past the disabled check box, so the slot's own check on
             // the number of lines is tested too.
             e->yOppositeTriggled();
             b.expectMoved(1, 0, 0);
             EXPECT_FALSE(b.root()->m_bIsOpposite);
         }},
        {"mirror flips line 1 and back", 2, PlotLine, false,
         [](Bench& b) {
             auto* e = b.open<LineRootPropertyWidget>("Line");
             ASSERT_TRUE(e->m_oppositeCheck->isEnabled());
             e->m_oppositeCheck->setChecked(true);
             EXPECT_TRUE(b.root()->m_bIsOpposite);
             const QVector<QPointF> flipped = samplesOf(b.line(1));
             for (int j = 0; j < flipped.size(); ++j)
                 EXPECT_DOUBLE_EQ(flipped[j].y(), -b.start[1][j].y());
             b.expectMoved(0, 0, 0);
             e->m_oppositeCheck->setChecked(false);
             EXPECT_FALSE(b.root()->m_bIsOpposite);
             b.expectMoved(1, 0, 0);
         }},
        {"one line offers no line editor", 1, PlotLine, false,
         [](Bench& b) { EXPECT_EQ(b.open<QWidget>("Line"), nullptr); }},
        {"a line without samples stops every change before it starts", 3, PlotLine, false,
         [](Bench& b) {
             auto* e = b.open<LineRootPropertyWidget>("Line");
             // Applies a y offset first, so that the refused changes have a value other than 0 to
             // fall back to.
             e->m_ySlider->setValue(20);
             b.line(2)->setSamples(QVector<QPointF>());
             b.start[1] = samplesOf(b.line(1));
             // A copy, since the editor changes the record in place and a pointer would compare
             // the record with itself.
             const LineRootProperty before = *b.root();
             e->m_xSlider->setValue(10);
             e->m_ySpin->setValue(40);
             b.expectMoved(1, 0, 0);
             EXPECT_EQ(b.root()->m_xValue, 0);
             EXPECT_EQ(b.root()->m_x, 0);
             EXPECT_EQ(b.root()->m_dX, before.m_dX);
             EXPECT_EQ(b.root()->m_yValue, 20);
             EXPECT_EQ(b.root()->m_y, 20);
             // A refused change also has to be undone in the controls: slider and spin box both
             // return to the applied value, 0 for x and 20 for y.
             EXPECT_EQ(e->m_xSlider->value(), 0);
             EXPECT_EQ(e->m_xSpin->value(), 0);
             EXPECT_EQ(e->m_ySlider->value(), 20);
             EXPECT_EQ(e->m_ySpin->value(), 20);
         }},
        {"an empty second line leaves the mirror as it was", 2, PlotLine, false,
         [](Bench& b) {
             auto* e = b.open<LineRootPropertyWidget>("Line");
             b.line(1)->setSamples(QVector<QPointF>());
             e->m_oppositeCheck->setChecked(true);
             EXPECT_FALSE(b.root()->m_bIsOpposite);
             // The box was ticked by the call above and must untick itself, or it would disagree
             // with the record.
             EXPECT_FALSE(e->m_oppositeCheck->isChecked());
         }},
        {"a line longer than line 0 reads no x past line 0", 2, PlotLine, false,
         [](Bench& b) {
             QVector<QPointF> shorter = b.start[0].mid(0, 3);
             b.line(0)->setSamples(shorter);
             b.open<LineRootPropertyWidget>("Line")->m_xSlider->setValue(10);
             // Span of line 0 is now 4000: 400 on every point of line 1.
             b.expectMoved(1, 400, 0);
         }},
        {"marks follow the moved lines only with the mark chooser", 3, PlotLine, false,
         [](Bench& b) {
             Property* panel = b.panel();
             const QString guid = plotItemGUID(b.line(1));
             QComboBox chooser;
             chooser.addItems({"Mark Samples", "Mark Variables"});
             // Whether this pointer is set decides if marks follow. The case runs one move with it
             // and one without.
             panel->m_markModeCombo = &chooser;
             panel->markByGUIDs({guid}, true);
             auto* e = b.open<LineRootPropertyWidget>("Line");
             e->m_xSlider->setValue(10);
             ASSERT_TRUE(panel->m_markOneByOneCurves.contains(guid));
             EXPECT_EQ(samplesOf(panel->m_markOneByOneCurves.value(guid)), samplesOf(b.line(1)));
             panel->m_markModeCombo = nullptr;
             const QVector<QPointF> kept = samplesOf(panel->m_markOneByOneCurves.value(guid));
             e->m_xSlider->setValue(20);
             ASSERT_TRUE(panel->m_markOneByOneCurves.contains(guid));
             EXPECT_EQ(samplesOf(panel->m_markOneByOneCurves.value(guid)), kept);
         }},
        {"one line width for every line", 3, PlotLine, false,
         [](Bench& b) {
             b.open<LineRootPropertyWidget>("Line")->m_widthSpin->setValue(4);
             for (QwtPlotCurve* line : b.panel()->m_lineCurveList) {
                 auto* r = plotRecord<LineProperty>(b.node.get(), plotItemGUID(line));
                 ASSERT_TRUE(r);
                 EXPECT_EQ(r->m_lineWidth, 4);
                 EXPECT_EQ(line->pen().width(), 4);
                 // Only the width is shared; the colour has to remain the one in the line's own
                 // record.
                 EXPECT_EQ(line->pen().color(), r->m_lineColor);
                 EXPECT_EQ(line->pen().style(), Qt::SolidLine);
             }
             EXPECT_EQ(b.root()->m_lineWidthSpinbox, 4);
         }},
        {"\"No.\" numbers the lines", 3, PlotLine, false,
         [](Bench& b) {
             auto* e = b.open<LineRootPropertyWidget>("Line");
             ASSERT_TRUE(e->m_nameCombo);
             EXPECT_EQ(e->m_nameCombo->count(), 3);
             EXPECT_EQ(e->m_nameCombo->itemText(0), "No.");
             EXPECT_EQ(e->m_nameCombo->itemText(1), "Sample");
             EXPECT_EQ(e->m_nameCombo->itemText(2), "y1");
             // The names come from "Sample" at first, so choosing entry 0 below is a real change
             // and the box reports it.
             EXPECT_EQ(b.line(1)->title().text(), "b");
             e->m_nameCombo->setCurrentIndex(0);
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ(b.line(i)->title().text(), QString::number(i + 1));
                 EXPECT_EQ(b.rowText(b.line(i)), QString::number(i + 1));
             }
             EXPECT_EQ(b.root()->m_lineTitleComboBox, 0);
         }},
        {"area transparency 0 clears the fills and keeps the outlines", 2, PlotArea, false,
         [](Bench& b) {
             auto* e = b.open<AreaRootPropertyWidget>("Area");
             ASSERT_TRUE(e);
             EXPECT_EQ(e->m_alphaSpin->singleStep(), 2);
             e->m_alphaSlider->setValue(0);
             EXPECT_EQ(e->m_alphaSpin->value(), 0);
             for (QwtPlotCurve* area : b.panel()->m_areaCurveList) {
                 auto* r = plotRecord<AreaProperty>(b.node.get(), plotItemGUID(area));
                 EXPECT_EQ(area->brush().color().alpha(), 0);
                 // The fill stays a solid brush with a fully transparent colour rather than no
                 // brush, and the outline keeps its alpha of 255.
                 EXPECT_EQ(area->brush().style(), Qt::SolidPattern);
                 EXPECT_EQ(area->pen().color().alpha(), 255);
                 EXPECT_EQ(r->m_brushColorAlpha, 0);
                 EXPECT_EQ(r->m_lineBrushColor.alpha(), 0);
             }
             EXPECT_EQ(plotRecord<AreaRootProperty>(b.node.get(), b.node->m_areaRootPropertyGUID)->m_brushColorAlpha, 0);
             // The control works on the alpha scale directly, not in percent: 100 gives a brush
             // alpha of 100.
             e->m_alphaSpin->setValue(100);
             EXPECT_EQ(e->m_alphaSlider->value(), 100);
             EXPECT_EQ(b.panel()->m_areaCurveList.first()->brush().color().alpha(), 100);
         }},
        {"a bar name source renames rows, titles and legend", 3, PlotBar, false,
         [](Bench& b) {
             auto* e = b.open<BarRootPropertyWidget>("Bar");
             ASSERT_TRUE(e);
             QwtPlotMultiBarChart* chart = b.panel()->m_barChart;
             EXPECT_EQ(b.panel()->m_barRows.at(0)->text(), "a");
             // Entry 2 is the Y column, whose values 10, 20, 30 become the names, written without
             // decimals.
             e->m_nameCombo->setCurrentIndex(2);
             const QStringList values = {"10", "20", "30"};
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ(b.panel()->m_barRows.at(i)->text(), values[i]);
                 EXPECT_EQ(chart->barTitles().at(i).text(), values[i]);
             }
             EXPECT_EQ(legendTexts(b.host->plot()), values);
             auto* root = plotRecord<BarRootProperty>(b.node.get(), b.node->m_barRootPropertyGUID);
             EXPECT_EQ(root->m_barTitleComboBox, 2);
             EXPECT_EQ(e->m_distanceSpin->maximum(), 99);
             e->m_distanceSpin->setValue(12);
             EXPECT_EQ(e->m_distanceSlider->value(), 12);
             // The distance goes to the chart's spacing unconverted.
             EXPECT_EQ(chart->spacing(), 12);
             EXPECT_EQ(root->m_distance, 12);
         }},
        {"a stick name source renames the sticks", 2, PlotStick, false,
         [](Bench& b) {
             auto* e = b.open<StickRootPropertyWidget>("Stick");
             ASSERT_TRUE(e && e->m_nameCombo);
             e->m_nameCombo->setCurrentIndex(2);
             EXPECT_EQ(b.panel()->m_stickCurveList.at(1)->title().text(), "20");
             EXPECT_EQ(b.rowText(b.panel()->m_stickCurveList.at(1)), "20");
             EXPECT_EQ(plotRecord<StickRootProperty>(b.node.get(), b.node->m_stickRootPropertyGUID)->m_stickTitleComboBox, 2);
         }},
    };
    for (const auto& c : cases) {
        // Names the case in any failure message. A failed ASSERT inside a case returns from its
        // function only, so the remaining cases still run.
        SCOPED_TRACE(c.name);
        Bench bench(c.lines, c.kind, c.decreasingX);
        c.run(bench);
    }
}

// The list of GUIDs is empty, so the editor has to go because of the reset flag alone. The bar
// plot is opened at row "0" instead of its group row, which covers an editor below the group level
// too.
TEST(GroupEditors, ADataResetTakesTheGroupEditorAway)
{
    for (int kind : {PlotLine, PlotBar}) {
        Bench bench(3, kind);
        ASSERT_TRUE(bench.open<QWidget>(kind == PlotLine ? "Line" : "0"));
        bench.host->widget->slot_deletedGUIDs({}, true);
        EXPECT_EQ(bench.panel()->editor(), nullptr) << kind;
    }
}

TEST(GroupEditors, SpectrogramContoursAndTransparency)
{
    // Cells 0 .. 11: ten contour levels 1 .. 10.
    arma::mat m(3, 4);
    // A single index walks an Armadillo matrix down its columns, so m(1) is row 1, column 0. Only
    // the range matters to the contour levels.
    for (arma::uword k = 0; k < m.n_elem; ++k)
        m(k) = double(k);
    NodeMatrix matrix(QStringLiteral("M"), m, true, true);
    auto node = plotNode(&matrix, PlotEachRow, PlotImage);
    PlotHost host(node.get());
    Property* panel = host.widget->getProperty();
    ASSERT_TRUE(panel->spectrogram());
    panel->showSelectedWidget("Spectrogram");
    auto* e = qobject_cast<SpectrogramPropertyWidget*>(panel->editor());
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isEnabled());
    // The trailing blank belongs to the label and is part of the comparison.
    EXPECT_EQ(e->m_contourCheck->text(), "Enable Contour ");
    EXPECT_TRUE(e->m_contourCheck->isChecked());
    EXPECT_EQ(e->m_alphaSlider->value(), 255);
    QwtPlotSpectrogram* item = panel->spectrogram();

    e->m_contourCheck->setChecked(false);
    EXPECT_FALSE(item->testDisplayMode(QwtPlotSpectrogram::ContourMode));
    // Contours and image are separate display modes; switching one off must leave the other on.
    EXPECT_TRUE(item->testDisplayMode(QwtPlotSpectrogram::ImageMode));
    e->m_contourCheck->setChecked(true);
    EXPECT_TRUE(item->testDisplayMode(QwtPlotSpectrogram::ContourMode));
    const QList<double> levels = item->contourLevels();
    ASSERT_EQ(levels.size(), 10);
    for (int k = 0; k < 10; ++k)
        EXPECT_DOUBLE_EQ(levels[k], k + 1.0);
    EXPECT_EQ(item->defaultContourPen().width(), 20);
    EXPECT_EQ(item->defaultContourPen().color(), QColor(Qt::black));
    e->m_alphaSlider->setValue(100);
    EXPECT_EQ(item->alpha(), 100);

    // Without an item the editor is there but does nothing.
    SpectrogramPropertyWidget none(nullptr, host.plot(), nullptr);
    // Being disabled stops user input but not calls from code, so the two changes below still
    // reach the controls. They have no checks after them: getting through without touching the
    // null item is the test.
    EXPECT_FALSE(none.isEnabled());
    none.m_contourCheck->setChecked(false);
    none.m_alphaSlider->setValue(3);
}

// Sets values through the editors of three plots, saves and reopens the project, and checks both
// the redrawn items and the freshly opened editors. Values are chosen to be told apart from an
// untouched plot.
TEST(GroupEditorsFile, GroupSettingsSurviveTheProject)
{
    NodeProject project("Project");
    NodeMatrix* matrix = lineMatrix(3, false, &project);
    auto* plots = new NodeFoldPlots(matrix);
    auto makePlot = [&](int kind) {
        auto* node = new NodeMatrixSubSetPlot("P", PlotEachRow, PlotCurveType(kind), matrix, matrix->getRowGUIDs(),
                                              matrix->getColGUIDs(), plots);
        // Must come before a host draws the node, as in Bench.
        configure(*node, *matrix);
        return node;
    };
    NodeMatrixSubSetPlot* lines = makePlot(PlotLine);
    NodeMatrixSubSetPlot* areas = makePlot(PlotArea);
    NodeMatrixSubSetPlot* bars = makePlot(PlotBar);
    {
        // The host lives only in this block. Once it is gone, the settings can reach the saved
        // project only through what the editors wrote into the node.
        PlotHost host(lines);
        host.widget->getProperty()->showSelectedWidget("Line");
        auto* e = qobject_cast<LineRootPropertyWidget*>(host.widget->getProperty()->editor());
        ASSERT_TRUE(e);
        e->m_xSlider->setValue(10);
        e->m_ySlider->setValue(20);
        e->m_widthSpin->setValue(4);
        e->m_nameCombo->setCurrentIndex(0);
    }
    {
        PlotHost host(areas);
        host.widget->getProperty()->showSelectedWidget("Area");
        qobject_cast<AreaRootPropertyWidget*>(host.widget->getProperty()->editor())->m_alphaSlider->setValue(40);
    }
    {
        PlotHost host(bars);
        host.widget->getProperty()->showSelectedWidget("Bar");
        auto* e = qobject_cast<BarRootPropertyWidget*>(host.widget->getProperty()->editor());
        e->m_distanceSlider->setValue(30);
        e->m_nameCombo->setCurrentIndex(2);
    }
    const auto saved = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(saved);
    ASSERT_TRUE(back);
    // The reopened project is a second tree beside the first, which is still alive. Nodes are
    // matched by GUID, and the search runs in the new tree so that the old nodes are not tested by
    // mistake.
    auto loaded = [&](const NodeMatrixSubSetPlot* node) {
        return qobject_cast<NodeMatrixSubSetPlot*>(back->FindNodeInThatNotdeAndChildTree(node->GetGUID()));
    };
    NodeMatrixSubSetPlot* lines2 = loaded(lines);
    NodeMatrixSubSetPlot* areas2 = loaded(areas);
    NodeMatrixSubSetPlot* bars2 = loaded(bars);
    ASSERT_TRUE(lines2 && areas2 && bars2);

    {
        PlotHost host(lines2);
        Property* panel = host.widget->getProperty();
        ASSERT_EQ(panel->m_lineCurveList.size(), 3);
        const QVector<QPointF> first = samplesOf(panel->m_lineCurveList[0]);
        const QVector<QPointF> third = samplesOf(panel->m_lineCurveList[2]);
        for (int j = 0; j < 4; ++j) {
            EXPECT_DOUBLE_EQ(first[j].x(), 4000.0 + 2000.0 * j);
            EXPECT_DOUBLE_EQ(third[j].x(), 4000.0 + 2000.0 * j + 1200.0);
            EXPECT_DOUBLE_EQ(third[j].y(), kBase[j] + 10.0 + 0.8);
        }
        EXPECT_EQ(panel->m_lineCurveList[2]->pen().width(), 4);
        EXPECT_EQ(panel->m_lineCurveList[2]->title().text(), "3");
        panel->showSelectedWidget("Line");
        auto* e = qobject_cast<LineRootPropertyWidget*>(panel->editor());
        ASSERT_TRUE(e);
        EXPECT_EQ(e->m_xSpin->value(), 10);
        EXPECT_EQ(e->m_ySpin->value(), 20);
        EXPECT_EQ(e->m_widthSpin->value(), 4);
        EXPECT_EQ(e->m_nameCombo->currentIndex(), 0);
        // The next change goes on from the stored offset.
        e->m_ySpin->setValue(0);
        EXPECT_DOUBLE_EQ(samplesOf(panel->m_lineCurveList[2])[1].y(), kBase[1] + 10.0);
    }
    {
        PlotHost host(areas2);
        Property* panel = host.widget->getProperty();
        EXPECT_EQ(panel->m_areaCurveList.at(1)->brush().color().alpha(), 40);
        panel->showSelectedWidget("Area");
        EXPECT_EQ(qobject_cast<AreaRootPropertyWidget*>(panel->editor())->m_alphaSpin->value(), 40);
    }
    {
        PlotHost host(bars2);
        Property* panel = host.widget->getProperty();
        ASSERT_TRUE(panel->m_barChart);
        EXPECT_EQ(panel->m_barChart->spacing(), 30);
        // This 30 is the third bar's Y value and only happens to equal the spacing checked above.
        EXPECT_EQ(panel->m_barChart->barTitles().at(2).text(), "30");
        panel->showSelectedWidget("Bar");
        EXPECT_EQ(qobject_cast<BarRootPropertyWidget*>(panel->editor())->m_distanceSpin->value(), 30);
    }
}
