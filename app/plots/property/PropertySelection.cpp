// The editor pane of the property panel: which editor a row gets, the ring
// around the selected series, and picking a series with a click.
#include "Property.h"

#include "InternalScatterColPropertyWidget.h"
#include "LabelPanels.h"
#include "PlotWideEditors.h"
#include "PropertyTreeView.h"
#include "SeriesEditors.h"
#include "SeriesHitTest.h"
#include "plots/NearestPoint.h"
#include "plots/PlotLegend.h"
#include "plots/PlotPicker.h"
#include "plots/SymbolCurve.h"
#include "plots/qwtext/PlotItemId.h"

#include "plots/NodeMatrixSubSetPlot.h"

using VLT::Interfaces::NodeMatrixSubSetPlot;

#include <QCloseEvent>
#include <QGridLayout>
#include <QResizeEvent>

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

// The editor is deleted at once, so nothing may use it after this call. Deleting a null editor
// does nothing, which makes repeated calls harmless.
void Property::clearEditorPane()
{
    delete m_editor.data();
    m_editor = nullptr;
    m_editorItem = nullptr;
    // The label panels and the class-grouped editors live as long as the panel; they are only hidden.
    for (QWidget* kept : {static_cast<QWidget*>(m_dotLabelWidget), static_cast<QWidget*>(m_biplotLabelWidget),
                          static_cast<QWidget*>(m_predictionLabelWidget), static_cast<QWidget*>(m_interiorColWidget)})
        if (kept)
            kept->hide();
}

// A null editor is accepted and leaves the pane as it is, since the make functions return nullptr
// when they have nothing to show. An earlier editor isn't removed here; clearEditorPane has to run
// first.
void Property::setEditor(QWidget* editor, QwtPlotItem* item)
{
    if (!editor)
        return;
    m_editor = editor;
    m_editorItem = item;
    editor->setParent(m_editorPane);
    static_cast<QGridLayout*>(m_editorPane->layout())->addWidget(editor, 0, 0);
    // A widget added to a pane that is already on screen stays hidden until it is shown.
    editor->show();
}

// Must run before highlight, which overwrites the pointer without freeing the old ring. Resetting
// the pointer lets this be called again with nothing to remove.
void Property::removeHighlight()
{
    if (!m_highlightCurve)
        return;
    m_highlightCurve->detach();
    delete m_highlightCurve;
    m_highlightCurve = nullptr;
    if (m_plot)
        m_plot->replot();
}

void Property::checkLegendLabels(const QwtPlotItem* checked)
{
    if (m_plot)
        PlotLegend::checkOnly(m_plot->legend(), m_plot, checked);
}

// What the last selection left is removed first, because setEditor, highlight and showObjectEditor
// put new things in place without freeing the old ones. After that the first match decides:
// plot-wide and category rows, bars and the spectrogram, the four series maps, and last the drawn
// objects. A key that matches nothing leaves the pane empty.
void Property::showSelectedWidget(const QString& key)
{
    if (m_objectHandlesCurve) {
        delete m_objectHandlesCurve;
        m_objectHandlesCurve = nullptr;
        if (m_plot)
            m_plot->replot();
    }
    removeHighlight();
    checkLegendLabels(nullptr);
    clearEditorPane();

    if (showInnateWidget(key))
        return;
    if (m_barIndexes.contains(key) || key == QLatin1String("Spectrogram"))
        return setEditor(makeInnateEditor(key));
    const Kind kinds[] = {KindStick, KindLine, KindArea, KindDot};
    for (Kind kind : kinds)
        if (QwtPlotCurve* curve = category(kind).curves->value(key, nullptr))
            return kind == KindDot && isClassGroupedSeries(key) ? showClassEditor(key, curve) : showSeries(kind, curve);
    showObjectEditor(key);
}

// True means the key is dealt with, even if no editor appears, so that the caller stops looking.
// "Line" with a single curve returns true and leaves the pane empty, because the category editor
// needs at least two lines.
bool Property::showInnateWidget(const QString& key)
{
    static const QStringList plotWide = {"Canvas", "Legend", "axisX", "axisY", "Tittle"};
    static const QStringList categories = {"Line", "Area", "Stick", "Bar"};
    const bool algorithm = m_plotNode && m_plotNode->bIsAlgorithmPlot;
    if (plotWide.contains(key)) {
        setEditor(makeInnateEditor(key));
        return true;
    }
    if (categories.contains(key)) {
        const bool tooFewLines = key == QLatin1String("Line") && m_lineCurveList.size() < 2;
        if (!algorithm && !tooFewLines)
            setEditor(makeInnateEditor(key));
        return true;
    }
    if (key == QLatin1String("Dot")) {
        showKeptWidget(scatterLabelWidget());
        return true;
    }
    return false;
}

// Gives nullptr when the node has no record for the key, which setEditor then ignores.
// makeGroupEditor is asked first, so a key it serves doesn't reach the tests below.
QWidget* Property::makeInnateEditor(const QString& key)
{
    NodeMatrixSubSetPlot* node = m_plotNode;
    if (!node || !m_plot)
        return nullptr;
    // Reads with value() because operator[] would add an empty entry to the node's map for a
    // missing key.
    const auto has = [node](const QString& recordKey) { return node->m_mapSavedProperty.value(recordKey) != nullptr; };
    if (QWidget* group = makeGroupEditor(key))
        return group;
    if (key == QLatin1String("Canvas") && has(node->m_canvasGUID)) {
        auto* editor = new CanvasPropertyWidget(node, m_plot, m_grid, m_canvas, m_editorPane);
        connect(editor, &CanvasPropertyWidget::renderAntialiasedSignals, this, &Property::renderAntialiasedSlot);
        return editor;
    }
    if (key == QLatin1String("Legend") && has(node->m_legendGUID)) {
        auto* editor = new LegendPropertyWidget(node, m_plot, this, m_editorPane);
        if (m_picker)
            editor->setLegendAction(m_picker->menuAction(PlotPicker::MenuLegend));
        return editor;
    }
    if (key == QLatin1String("axisX") && has(node->m_axisXGUID))
        return new axisXPropertyWidget(node, m_plot, m_editorPane);
    if (key == QLatin1String("axisY") && has(node->m_axisYGUID))
        return new axisYPropertyWidget(node, m_plot, m_editorPane);
    if (key == QLatin1String("Tittle") && has(node->m_plotTittleGUID))
        return new PlotTittlePropertyWidget(node, m_plot, m_editorPane);
    if (m_barIndexes.contains(key) && m_barChart)
        return new BarPropertyWidget(node, m_barChart, m_barIndexes.value(key), m_plot, m_editorPane);
    return nullptr;
}

// The editor can come back without controls: the constructors stop early when the series has no
// record.
QWidget* Property::makeSeriesEditor(Kind kind, QwtPlotCurve* curve)
{
    NodeMatrixSubSetPlot* node = m_plotNode;
    if (!node || !m_plot)
        return nullptr;
    SeriesEditor* editor = nullptr;
    switch (kind) {
    case KindLine: editor = new LinePropertyWidget(node, curve, m_plot, m_editorPane); break;
    case KindStick: editor = new StickPropertyWidget(node, curve, m_plot, m_editorPane); break;
    case KindArea: editor = new AreaPropertyWidget(node, curve, m_plot, m_editorPane); break;
    case KindDot: editor = new DotPropertyWidget(node, curve, m_plot, this, m_editorPane); break;
    }
    // Lets the ring around the series grow and shrink with its symbols.
    connect(editor, &SeriesEditor::symbolSizeChangeSignal, this, &Property::symbolSizeChangeSlot);
    return editor;
}

void Property::showSeries(Kind kind, QwtPlotCurve* curve)
{
    setEditor(makeSeriesEditor(kind, curve), curve);
    highlight(curve, kind == KindLine);
}

// Draws the ring as a separate curve of hollow squares over the series' own points, so the series
// itself isn't changed and removeHighlight can undo it by deleting that curve.
void Property::highlight(QwtPlotCurve* curve, bool thinOut)
{
    if (!m_plot || !curve)
        return;
    // The ring is three pixels larger than the symbol: an 8 by 8 symbol gets 11 by 11. A series
    // without symbols gets 7 by 7.
    QSize size(7, 7);
    if (const QwtSymbol* symbol = curve->symbol())
        size = symbol->size() + QSize(3, 3);
    m_highlightCurve = new QwtPlotCurve(QString());
    m_highlightCurve->setSymbol(new QwtSymbol(QwtSymbol::Rect, QBrush(Qt::blue, Qt::NoBrush), QPen(Qt::black), size));
    m_highlightCurve->setStyle(QwtPlotCurve::Dots);
    m_highlightCurve->setItemAttribute(QwtPlotItem::Legend, false);
    const int n = static_cast<int>(curve->dataSize());
    // Long lines are ringed sparsely so the rings do not hide the line.
    const int step = !thinOut || n < 10 ? 1 : (n < 100 ? 2 : n / 50);
    QVector<QPointF> points;
    // For a line of 9 points the step is 1, for 60 points it is 2 and gives 30 rings, and for 1000
    // points it is 20 and gives 50. From 100 points on, n / 50 is at least 2, so the loop moves
    // forward.
    for (int i = 0; i < n; i += step)
        points << curve->sample(static_cast<size_t>(i));
    m_highlightCurve->setSamples(points);
    m_highlightCurve->attach(m_plot);
    m_plot->replot();
    checkLegendLabels(curve);
}

void Property::symbolSizeChangeSlot(int size)
{
    if (!m_highlightCurve)
        return;
    const QwtSymbol* old = m_highlightCurve->symbol();
    // setSymbol frees the symbol it replaces, so style, brush and pen are copied into the new one
    // first. The added 3 matches the margin in highlight.
    m_highlightCurve->setSymbol(new QwtSymbol(old->style(), old->brush(), old->pen(), QSize(size + 3, size + 3)));
    if (m_plot)
        m_plot->replot();
}

// Null, items that aren't curves and curves without a row are all ignored.
void Property::slot_selectedThisItem(QwtPlotItem* item)
{
    if (!dynamic_cast<QwtPlotCurve*>(item) || !m_itemRows.contains(item))
        return;
    currentSelectedSlot(item);
    showSelectedWidget(plotItemGUID(item));
}

void Property::doWhenSplitterMoved()
{
    // Editors sit in the pane's layout, which fits them to the pane.
    if (m_editorPane->layout())
        m_editorPane->layout()->activate();
}

void Property::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    doWhenSplitterMoved();
}

void Property::closeEvent(QCloseEvent* event)
{
    // The handles belong to the plot and not to the dialog, so they would stay visible after it
    // closes.
    if (m_objectHandlesCurve) {
        delete m_objectHandlesCurve;
        m_objectHandlesCurve = nullptr;
        if (m_plot)
            m_plot->replot();
    }
    QDialog::closeEvent(event);
}

// ---------------------------------------------------------------- picking

QPolygonF Property::canvasPoints(const QwtPlotCurve* curve) const
{
    QPolygonF out;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        out << transformToCanvas(curve->sample(i));
    return out;
}

// The position is in canvas pixels. Marks get the click in either mode; series are tested only in
// select mode. All four tests run, and a later hit replaces an earlier one: where a line and an
// area are both hit, the area's editor stays.
void Property::dataSelected(QPointF pos)
{
    markClickSlot(pos);
    removeHighlight();
    checkLegendLabels(nullptr);
    if (!m_picker || !m_picker->selectMode())
        return;
    selectLineAt(pos.x(), pos.y());
    selectStickAt(pos.x(), pos.y());
    selectDotAt(pos.x(), pos.y());
    selectAreaAt(pos.x(), pos.y());
}

void Property::selectSeries(QwtPlotCurve* curve, const QString& guid)
{
    if (m_picker)
        m_picker->clearSelectedObject();
    deletePreMark();
    if (!guid.isEmpty())
        showSelectedWidget(guid);
    // The row may already be current, so the editor is shown above in any case.
    const QSignalBlocker quiet(m_treeView);
    currentSelectedSlot(curve);
}

void Property::selectLineAt(double x, double y)
{
    QList<QwtPlotItem*> items;
    for (QwtPlotCurve* curve : qAsConst(m_lineCurves))
        items << curve;
    QwtPlotItem* found = nullptr;
    if (!findNearestItemLine(items, x, y, found))
        return;
    auto* curve = static_cast<QwtPlotCurve*>(found);
    selectSeries(curve, m_lineCurves.key(curve));
}

// The first stick series hit, in key order, wins. The zero line is converted to pixels like the
// points it is compared with.
void Property::selectStickAt(double x, double y)
{
    if (!m_plot)
        return;
    const double zeroY = transformToCanvas(QPointF(0.0, 0.0)).y();
    for (auto it = m_stickCurves.cbegin(); it != m_stickCurves.cend(); ++it)
        if (hitStick(canvasPoints(it.value()), zeroY, QPointF(x, y), m_pickTolerance))
            return selectSeries(it.value(), it.key());
}

void Property::selectDotAt(double x, double y)
{
    // Goes through the keys backwards, so where dots of two series overlap the one with the later
    // key is picked.
    const QStringList keys = m_dotCurves.keys();
    for (auto it = keys.crbegin(); it != keys.crend(); ++it) {
        // A curve drawn by its group curves is picked through them.
        if (SymbolCurve* symbol = m_symbolCurves.value(*it, nullptr))
            if (symbol->m_differenceShown)
                continue;
        QwtPlotCurve* curve = m_dotCurves.value(*it);
        if (hitDot(canvasPoints(curve), QPointF(x, y), m_pickTolerance))
            return selectSeries(curve, *it);
    }
}

void Property::selectAreaAt(double x, double y)
{
    for (auto it = m_areaCurves.cbegin(); it != m_areaCurves.cend(); ++it)
        if (hitArea(canvasPoints(it.value()), QPointF(x, y), m_pickTolerance))
            return selectSeries(it.value(), it.key());
}
