// Drawing a plot node's data in the plot widget: one curve per row or column
// (read from the node on demand), bars, internal scatters, 3-D meshes, images.

#include "QwtPlotEx.h"

#include "plots/BarChart.h"
#include "plots/MarginScaleEngine.h"
#include "plots/MatrixSeriesData.h"
#include "plots/PlotAxisData.h"
#include "plots/PlotRecords.h"
#include "plots/QwtPlotZoomerEx.h"
#include "plots/ScaleDraw.h"
#include "plots/SeriesCurve.h"
#include "plots/Spectrogram.h"
#include "plots/SymbolCurve.h"
#include "plots/property/Property.h"
#include "plots/qwtext/PlotItemId.h"
#include "widgets/MemoryGuard.h"
#include "widgets/StepProgress.h"

#include "matrix/NodeMatrix.h"

#include <qwt_plot.h>
#include <qwt_plot_multi_barchart.h>

#include <omp.h>

#include <algorithm>
#include <memory>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSetPlot;
using VLT::Interfaces::plotAxisNumberFromOne;
namespace vi = VLT::Interfaces;

namespace {

using TaggedCurve = PlotItemTagged<QwtPlotCurve>;

// Chooses the property record, title source and signal of a curve. It travels as a plain int
// through drawItemCurves, titleSource and afterTheCurves.
enum ItemKind { KindLine = 0, KindDot = 1, KindArea = 3, KindStick = 4 };

// Curves made between two looks at the progress of making them.
constexpr int kCurvesPerProgress = 64;

// What follows the making of the curves in the wait of a new window (its
// legend, layout and first paint), as many times the making as it takes:
// measured on 5000 spectra of 2000 points, one core and four. The paint of
// lines and areas is shared by the threads of the paint, that of symbols
// much less.
double afterTheCurves(int kind)
{
    // The max keeps the divisor at one or more. For lines, one thread gives 0.9 + 2.0 = 2.9 times
    // the making and four give 0.9 + 0.5 = 1.4; for symbols the same step only goes from 3.7 to
    // 3.475. Sticks share the default with lines.
    const double threads = std::max(1, omp_get_max_threads());
    switch (kind) {
    case KindDot: return 3.4 + 0.3 / threads;
    case KindArea: return 1.1 + 4.0 / threads;
    default: return 0.9 + 2.0 / threads;
    }
}
// Where the x axis gets its values or texts. Numbering is also what drawItemCurves falls back to
// when a name list turns out empty.
enum AxisSource { NumberingAxis, NumericAxis, LabelAxis };

// The numbering GUID is tested first, so it wins whatever axisXIsNum says.
AxisSource axisSource(const NodeMatrixSubSetPlot& node)
{
    if (node.axisXGUID() == plotAxisNumberFromOne())
        return NumberingAxis;
    return node.axisXIsNum() ? NumericAxis : LabelAxis;
}

// The title source of a kind: its root record's choice minus one (0 numbers).
int titleSource(const NodeMatrixSubSetPlot& node, int kind)
{
    switch (kind) {
    case KindLine:
        if (auto* r = plotRecord<LineRootProperty>(&node, node.m_lineRootPropertyGUID))
            return r->m_lineTitleComboBox - 1;
        break;
    case KindDot:
        if (auto* r = plotRecord<DotRootProperty>(&node, node.m_dotRootPropertyGUID))
            return r->m_dotTitleComboBox - 1;
        break;
    case KindArea:
        if (auto* r = plotRecord<AreaRootProperty>(&node, node.m_areaRootPropertyGUID))
            return r->m_areaTitleComboBox - 1;
        break;
    case KindStick:
        if (auto* r = plotRecord<StickRootProperty>(&node, node.m_stickRootPropertyGUID))
            return r->m_stickTitleComboBox - 1;
        break;
    default: break;
    }
    // A missing root record gives -1, the same as choice 0, so such a node gets its titles as if
    // numbers had been chosen.
    return -1;
}

} // namespace

// ---------------------------------------------------------------- axis services

void QwtPlotEx::colNamesForAxisX(QStringList& names) const
{
    // Cleared before the node is tested, so without a node the caller gets an empty list and no
    // leftovers. The four methods below keep the same rule for their results.
    names.clear();
    if (m_node)
        plotaxis::colNames(*m_node, m_node->axisXGUID(), names);
}

void QwtPlotEx::rowNamesForAxisX(QStringList& names) const
{
    names.clear();
    if (m_node)
        plotaxis::rowNames(*m_node, m_node->axisXGUID(), names);
}

void QwtPlotEx::colValuesForAxisX(arma::vec& values) const
{
    values.reset();
    if (m_node)
        plotaxis::colValues(*m_node, m_node->axisXGUID(), values);
}

void QwtPlotEx::rowValuesForAxisX(arma::vec& values) const
{
    values.reset();
    if (m_node)
        plotaxis::rowValues(*m_node, m_node->axisXGUID(), values);
}

// Same lookup as rowValuesForAxisX, but with the GUID of the grouping column of the internal
// scatter in place of the x axis.
void QwtPlotEx::rowValuesForSymbolCol(arma::vec& values) const
{
    values.reset();
    if (m_node)
        plotaxis::rowValues(*m_node, m_node->interiorScatterSymbolColGUID(), values);
}

// ---------------------------------------------------------------- entry

void QwtPlotEx::drawNodeData()
{
    // Algorithm plots are left untouched here: nothing is drawn and the zoom base stays as it was.
    if (!m_node || m_node->bIsAlgorithmPlot)
        return;
    switch (m_node->plotCurveType()) {
    case vi::PlotLine: drawLineCurves(); break;
    case vi::PlotScatter: drawScatterCurves(); break;
    case vi::PlotArea: drawAreaCurves(); break;
    case vi::PlotStick: drawStickCurves(); break;
    case vi::PlotBar: drawBarChart(); break;
    case vi::PlotScatter3D: draw3DScatter(); break;
    case vi::PlotSurface3D: draw3DSurface(); break;
    case vi::PlotImage: showSpectrogram(); break;
    default: break;
    }
    // Must come after the drawing: with true the zoomer replots first, so the autoscaled ranges of
    // the new data become the base that a later zoom(0) returns to.
    if (m_zoomer)
        m_zoomer->setZoomBase(true);
}

void QwtPlotEx::drawLineCurves()
{
    drawItemCurves(KindLine);
    // drawItemCurves only sets the axes to autoscale; this replot works out their ranges from the
    // attached curves.
    m_qwtPlot->replot();
}

void QwtPlotEx::drawAreaCurves()
{
    drawItemCurves(KindArea);
    m_qwtPlot->replot();
}

void QwtPlotEx::drawStickCurves()
{
    drawItemCurves(KindStick);
    m_qwtPlot->replot();
}

// Draws either one curve per row or column (type 0) or points whose x and y both come from the
// data (type 1). The engines are set first, and an axis that already has a margin engine keeps it.
// Any other combination of types draws no curve but still replots.
void QwtPlotEx::drawScatterCurves()
{
    // Points at the data's ends would sit on the canvas frame, half cut off
    // and out of reach of a marking rectangle.
    for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft})
        if (!dynamic_cast<const MarginScaleEngine*>(m_qwtPlot->axisScaleEngine(axis)))
            m_qwtPlot->setAxisScaleEngine(axis, new MarginScaleEngine);
    const int rowCol = m_node->plotRowColType();
    if (m_node->plotExteriorInteriorType() == 0) {
        drawItemCurves(KindDot);
    } else if (m_node->plotExteriorInteriorType() == 1 && rowCol == vi::PlotEachCol) {
        drawInteriorScatterByCol();
        applyLegendProperty();
    } else if (m_node->plotExteriorInteriorType() == 1 && rowCol == vi::PlotEachRow) {
        drawInteriorScatterByRow();
    }
    m_qwtPlot->replot();
}

// ---------------------------------------------------------------- curves per item

void QwtPlotEx::drawItemCurves(int kind)
{
    // Makes one SeriesCurve per row or column of the node. The values are not copied here: each
    // curve's series gets a pointer to the node, so the node has to stay alive and in place while
    // the curves can be painted.
    NodeMatrixSubSetPlot& node = *m_node;
    const int rowCol = node.plotRowColType();
    if (rowCol != vi::PlotEachRow && rowCol != vi::PlotEachCol)
        return;
    // A node whose kind changed after it was made lacks records of that kind.
    node.addMissingCurveProperties();
    // From here on m counts curves and n counts points in each. A node of 200 rows and 5 columns
    // plotted by column has m = 5 and n = 200; plotted by row, the reverse.
    const bool colPlot = rowCol == vi::PlotEachCol;
    const int m = colPlot ? node.getMatColNum() : node.getMatRowNum();
    const int n = colPlot ? node.getMatRowNum() : node.getMatColNum();

    QStringList labels;
    if (colPlot)
        m_property->getScatterColLabels(labels, titleSource(node, kind));
    else
        m_property->getScatterRowLabels(labels, titleSource(node, kind));

    AxisSource source = axisSource(node);
    // Zero means that no row or column of the parent supplies x. Otherwise it is the position
    // counted from one: the third GUID has index 2 and gives 3. A GUID that is not in the list has
    // index -1, which falls back to 0.
    int xSource = 0;
    QStringList axisLabels;
    if (source == NumericAxis) {
        const NodeMatrix* parent = node.getParentMatrix();
        if (parent)
            xSource = 1 + (colPlot ? parent->getYcolGUIDs() : parent->getXrowGUIDs()).indexOf(node.axisXGUID());
    } else if (source == LabelAxis) {
        if (colPlot)
            rowNamesForAxisX(axisLabels);
        else
            colNamesForAxisX(axisLabels);
        // A name list the matrix does not know leaves the plain numbering.
        if (axisLabels.isEmpty())
            source = NumberingAxis;
        // Points are numbered from one while ScaleDraw looks up texts from zero. With names A and
        // B the list becomes empty, A, B, so tick 1 shows A. The test for an empty list has to
        // come before this line, since afterwards the list holds at least one entry.
        axisLabels.prepend(QString());
    }

    // Fetched for every kind but read only for lines. It is null when the node has no such record,
    // and the curves then get no offset.
    const auto* lineRoot = plotRecord<LineRootProperty>(&node, node.m_lineRootPropertyGUID);
    const QStringList& guids = node.getGUIDs();
    // Worked out for all curves in one call before the loop; curve i is handed entry i, or null if
    // there is none.
    const std::vector<SeriesExtent> extents = MatrixSubSetSeriesData::extents(&node, colPlot ? 1 : 0, xSource);
    // Shown only while m_building is set. The last argument adds the expected wait after the loop,
    // so the bar allows for legend, layout and first paint too.
    std::unique_ptr<StepProgress> progress;
    if (m_building)
        progress = std::make_unique<StepProgress>(tr("Drawing the curves..."), m, afterTheCurves(kind));
    // A curve joins the plot, its legend and the property tree in Qt's code.
    const MemoryGuard::Build pieces;
    for (int i = 0; i < m; ++i) {
        if (progress && i % kCurvesPerProgress == 0)
            progress->advance(i);
        pieces.check();
        // Held here until the plot takes it.
        auto made = std::make_unique<SeriesCurve>(labels.value(i));
        // The plain pointer stays usable after release() below, when the signals and the property
        // tree still need the curve.
        SeriesCurve* curve = made.get();
        const QString guid = guids.value(i);
        // An unknown GUID gives null, and so does the dynamic_cast below for a record of another
        // kind; the apply methods then receive a null record.
        PropertyBase* record = node.m_mapSavedProperty.value(guid, nullptr);
        curve->setGUID(guid);
        double xOffset = 0.0;
        double yOffset = 0.0;
        int ySign = 1;
        switch (kind) {
        case KindLine:
            applyLineProperty(dynamic_cast<LineProperty*>(record), curve);
            if (lineRoot) {
                // The offsets are percentages of m_dX and m_dY that grow with the curve's index.
                // With m_xValue = 10 and m_dX = 50 the step is 10 * 50 * 0.01 = 5, so curve 0
                // stays in place and curve 3 moves by 15.
                xOffset = lineRoot->m_xValue * lineRoot->m_dX * 0.01 * i;
                yOffset = lineRoot->m_yValue * lineRoot->m_dY * 0.01 * i;
                // Opposite drawing applies to exactly two curves: the first keeps its sign and the
                // second gets -1.
                if (m == 2 && lineRoot->m_bIsOpposite && i == 1)
                    ySign = -1;
            }
            break;
        case KindDot: applyDotProperty(dynamic_cast<DotProperty*>(record), curve); break;
        case KindArea: applyAreaProperty(dynamic_cast<AreaProperty*>(record), curve); break;
        case KindStick: applyStickProperty(dynamic_cast<StickProperty*>(record), curve); break;
        default: break;
        }
        // The curve takes ownership of the series and deletes it with itself or when other data is
        // set.
        curve->setData(new MatrixSubSetSeriesData(&node, colPlot ? 1 : 0, i, xSource, xOffset, yOffset, ySign,
                                                  size_t(i) < extents.size() ? &extents[size_t(i)] : nullptr));
        curve->attach(m_qwtPlot);
        // Only after attach does the plot own the curve. Releasing earlier would leak it if a step
        // in between threw; not releasing would delete a curve the plot still lists.
        made.release();
        // The signals go out once the curve has its data and is attached, so receivers get a
        // finished curve.
        switch (kind) {
        case KindLine: emit addLineSignal(curve); break;
        case KindDot: emit addDotSignal(curve); break;
        case KindArea: emit addAreaSignal(curve); break;
        case KindStick: emit addStickSignal(curve); break;
        default: break;
        }
        m_property->adoptCurve(curve);
    }

    m_qwtPlot->setAxisAutoScale(QwtPlot::yLeft, true);
    if (source == LabelAxis) {
        m_qwtPlot->setAxisAutoScale(QwtPlot::xBottom, true);
        m_qwtPlot->setAxisScaleDraw(QwtPlot::xBottom, new ScaleDraw(axisLabels));
    } else if (source == NumberingAxis && kind != KindLine && kind != KindDot
               && node.axisXGUID() == plotAxisNumberFromOne()) {
        // Areas and sticks over plain numbering get a fixed axis from 0 to n, such as 0 to 200 for
        // 200 points. The GUID is tested again because source may also be numbering after an empty
        // name list, and that case is left to autoscale.
        m_qwtPlot->setAxisScale(QwtPlot::xBottom, 0.0, n);
    } else {
        m_qwtPlot->setAxisAutoScale(QwtPlot::xBottom, true);
    }
}

// ---------------------------------------------------------------- bars

void QwtPlotEx::drawBarChart()
{
    // The chart is made whole before it joins the plot: each bar's symbol
    // set on a chart in a plot lays out the legend entries of every bar again.
    auto* chart = new BarChart;
    // Stored before the loop below, since applyBarProperty is given a record and an index but no
    // chart.
    m_barChart = chart;
    chart->setLayoutPolicy(QwtPlotAbstractBarChart::AutoAdjustSamples);
    chart->setMargin(3);

    NodeMatrixSubSetPlot& node = *m_node;
    const int rowCol = node.plotRowColType();
    // For any other row or column type the chart is still attached at the end, without samples.
    if (rowCol == vi::PlotEachRow || rowCol == vi::PlotEachCol) {
        node.addMissingCurveProperties();
        const bool colPlot = rowCol == vi::PlotEachCol;
        const AxisSource source = axisSource(node);
        QStringList axisLabels;
        // Bars stand at whole positions, so even numeric x values become texts: 400.5 is shown as
        // the label "400.5" and does not move its group.
        if (source == NumericAxis) {
            arma::vec values;
            if (colPlot)
                rowValuesForAxisX(values);
            else
                colValuesForAxisX(values);
            for (double v : values)
                axisLabels << QString("%1").arg(v, 0, 'g');
        } else if (source == LabelAxis) {
            // No empty text goes in front here, unlike in drawItemCurves: the groups of a bar
            // chart count from zero, so tick 0 takes the first name.
            if (colPlot)
                rowNamesForAxisX(axisLabels);
            else
                colNamesForAxisX(axisLabels);
        }

        const int m = colPlot ? node.getMatColNum() : node.getMatRowNum();
        const int n = colPlot ? node.getMatRowNum() : node.getMatColNum();
        // Zero becomes -1 in the label calls below, the value titleSource also gives for a missing
        // record.
        int titleChoice = 0;
        if (auto* root = plotRecord<BarRootProperty>(&node, node.m_barRootPropertyGUID)) {
            titleChoice = root->m_barTitleComboBox;
            chart->setSpacing(root->m_distance);
        }
        QStringList labels;
        if (colPlot)
            m_property->getScatterColLabels(labels, titleChoice - 1);
        else
            m_property->getScatterRowLabels(labels, titleChoice - 1);
        QList<QwtText> titles;
        for (int i = 0; i < m; ++i)
            titles << QwtText(labels.value(i));
        chart->setBarTitles(titles);
        chart->setLegendIconSize(QSize(10, 14));

        // The symbols of the bars, then the groups of values.
        std::unique_ptr<StepProgress> progress;
        if (m_building)
            progress = std::make_unique<StepProgress>(tr("Drawing the bars..."), m + n);
        const MemoryGuard::Build pieces;
        const QStringList& guids = node.getGUIDs();
        for (int i = 0; i < m; ++i) {
            if (progress && i % kCurvesPerProgress == 0)
                progress->advance(i);
            applyBarProperty(plotRecord<BarProperty>(&node, guids.value(i)), i);
        }
        QVector<QVector<double>> samples;
        samples.reserve(n);
        for (int p = 0; p < n; ++p) {
            // The count goes on where the bars' symbols ended. With 5 bars, group 64 reports 69 of
            // m + n.
            if (progress && p % kCurvesPerProgress == 0)
                progress->advance(m + p);
            pieces.check();
            // One group holds the value of every bar at position p. By column, 4 rows and 3
            // columns give 4 groups of 3 values; by row the indices swap and give 3 groups of 4.
            QVector<double> group(m);
            for (int i = 0; i < m; ++i)
                group[i] = colPlot ? node.getMatData(p, i) : node.getMatData(i, p);
            samples << group;
        }
        chart->setSamples(samples);
        emit addBarSignal(m, chart);

        QStringList numbers;
        for (int p = 1; p <= n; ++p)
            numbers << QString("%1").arg(p);
        // Fixed data or names the matrix does not know keep the numbering.
        m_qwtPlot->setAxisScaleDraw(QwtPlot::xBottom,
                                    new ScaleDraw(source != NumberingAxis && !axisLabels.isEmpty() ? axisLabels
                                                                                                   : numbers));
        m_qwtPlot->setAxisAutoScale(QwtPlot::xBottom, true);
        m_qwtPlot->setAxisAutoScale(QwtPlot::yLeft, true);
    }
    // The legend takes the entries of all bars at once.
    chart->attach(m_qwtPlot);
    m_qwtPlot->replot();
}

// ---------------------------------------------------------------- internal scatter

void QwtPlotEx::drawInteriorScatterByCol()
{
    // The first column is x and the second y. A single column serves as both, which puts its
    // points on the diagonal. The rows form one curve, or one for each distinct value of the
    // grouping column.
    NodeMatrixSubSetPlot& node = *m_node;
    const int rows = node.getMatRowNum();
    const int cols = node.getMatColNum();
    arma::vec x(rows), y(rows);
    for (int r = 0; r < rows; ++r) {
        x(r) = node.getMatData(r, 0);
        y(r) = node.getMatData(r, cols == 1 ? 0 : 1);
    }
    // Filled only when empty, so groups that already have GUIDs keep them, and with them their
    // property records, at the next drawing.
    if (node.getInteriorScatterColGUIDs().isEmpty())
        node.setInteriorScatterColGUIDs();
    const QStringList series = node.getInteriorScatterColGUIDs();

    const MemoryGuard::Build pieces;
    // Makes the curve of group j from the given row numbers. The same j picks the GUID and the
    // record, so the order of the groups decides which saved look each one gets. A group past the
    // end of the list gets no GUID.
    auto addCurve = [&](const QString& title, int j, const std::vector<int>& members) {
        pieces.check();
        auto made = std::make_unique<TaggedCurve>(title);
        TaggedCurve* curve = made.get();
        if (j < series.size())
            curve->setGUID(series.at(j));
        applyDotProperty(plotRecord<DotProperty>(&node, series.value(j)), curve);
        QVector<double> gx, gy;
        for (int r : members) {
            gx << x(r);
            gy << y(r);
        }
        curve->setSamples(gx, gy);
        curve->attach(m_qwtPlot);
        made.release();
        m_curves.append(curve);
        emit addDotSignal(curve);
        m_property->adoptCurve(curve);
        // Lets a matrix row be traced to its curve and its point there. The samples were added in
        // the order of members, so for rows 2, 5 and 9 row 5 has position 1.
        int position = 0;
        for (int r : members) {
            m_property->m_samplePositions.insert(r, position++);
            m_property->m_sampleCurves.insert(r, curve);
        }
    };

    if (node.interiorScatterSymbolColGUID().isEmpty()) {
        std::vector<int> all(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r)
            all[static_cast<size_t>(r)] = r;
        addCurve(QStringLiteral("1"), 0, all);
    } else {
        arma::vec g;
        rowValuesForSymbolCol(g);
        // Surplus grouping values have no row; rows without a value join no group.
        const arma::uword used = std::min<arma::uword>(g.n_elem, static_cast<arma::uword>(rows));
        // With 12 grouping values and 10 rows the first 10 are used; with 8 values and 10 rows,
        // rows 8 and 9 are left out of the plot.
        const arma::vec values = g.head(used);
        const arma::vec groups = distinctGroups(values);
        // Groups are tested with inGroup, not ==, and each pass goes over all used rows in order,
        // so the members stay sorted by row.
        for (arma::uword j = 0; j < groups.n_elem; ++j) {
            std::vector<int> members;
            for (arma::uword r = 0; r < used; ++r)
                if (inGroup(values(r), groups(j)))
                    members.push_back(static_cast<int>(r));
            addCurve(QString("%1").arg(groups(j), 0, 'g'), static_cast<int>(j), members);
        }
    }
    m_qwtPlot->setAxisAutoScale(QwtPlot::xBottom, true);
    m_qwtPlot->setAxisAutoScale(QwtPlot::yLeft, true);
}

void QwtPlotEx::drawInteriorScatterByRow()
{
    // The first row is x and the second y, or the first is both when it is the only one. There is
    // no grouping here: all columns form one curve.
    NodeMatrixSubSetPlot& node = *m_node;
    const int rows = node.getMatRowNum();
    const int cols = node.getMatColNum();
    QVector<double> x(cols), y(cols);
    for (int c = 0; c < cols; ++c) {
        x[c] = node.getMatData(0, c);
        y[c] = node.getMatData(rows == 1 ? 0 : 1, c);
    }
    auto made = std::make_unique<TaggedCurve>(QStringLiteral("1"));
    TaggedCurve* curve = made.get();
    // value(0) gives an empty string for an empty list instead of failing, and the curve then
    // keeps no GUID.
    const QString guid = node.getGUIDs().value(0);
    if (!guid.isEmpty())
        curve->setGUID(guid);
    applyDotProperty(plotRecord<DotProperty>(&node, guid), curve);
    curve->setSamples(x, y);
    curve->attach(m_qwtPlot);
    made.release();
    emit addDotSignal(curve);
    m_property->adoptCurve(curve);
    m_curves.append(curve);
    m_qwtPlot->setAxisAutoScale(QwtPlot::xBottom, true);
    m_qwtPlot->setAxisAutoScale(QwtPlot::yLeft, true);
    if (m_zoomer)
        m_zoomer->setZoomBase(true);
}
