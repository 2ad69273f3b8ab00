// The style appliers of the plot widget: records of the node become Qwt looks.

#include "QwtPlotEx.h"

#include "plots/PlotLegend.h"
#include "plots/PlotRecords.h"
#include "plots/PlotStyle.h"
#include "plots/qwtext/AxisTitleFont.h"
#include "plots/SymbolCurve.h"
#include "plots/property/Property.h"

#include <qwt_column_symbol.h>
#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_legenditem.h>
#include <qwt_plot_multi_barchart.h>
#include <qwt_symbol.h>

namespace {

// The symbol shared by line, stick, area and dot records; the curve owns it.
template <typename Record>
QwtSymbol* commonSymbol(const Record& r)
{
    const QPen pen(QBrush(r.m_symbolPenColor, Qt::SolidPattern), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // The stored shape is cast straight to QwtSymbol::Style, so saved values depend on Qwt's
    // numbering. One size serves as both width and height.
    return new QwtSymbol(QwtSymbol::Style(r.m_symbolShapeStyle), QBrush(r.m_symbolBrushColor, Qt::SolidPattern), pen,
                         QSize(r.m_symbolSize, r.m_symbolSize));
}

// Works for any record with the line and symbol fields read here and in commonSymbol; lines and
// areas pass the style Lines, sticks pass Sticks.
template <typename Record>
void styleLineLike(const Record& r, QwtPlotCurve* curve, QwtPlotCurve::CurveStyle style)
{
    curve->setPen(r.m_lineColor, r.m_lineWidth, Qt::SolidLine);
    curve->setStyle(style);
    curve->setLegendAttribute(QwtPlotCurve::LegendShowLine, true);
    curve->setLegendAttribute(QwtPlotCurve::LegendShowSymbol, true);
    curve->setLegendIconSize(QSize(22, 4));
    // The curve deletes its former symbol when it is given a new one, so applying a record again
    // does not pile up symbols.
    if (r.m_bEnableSymbol)
        curve->setSymbol(commonSymbol(r));
}

} // namespace

void QwtPlotEx::applyCanvasProperty()
{
    // m_node is a QPointer and turns null when the node is destroyed, so it is tested before the
    // GUID is read from it.
    auto* c = plotRecord<CanvasProperty>(m_node, m_node ? m_node->m_canvasGUID : QString());
    if (!c || !m_qwtPlot)
        return;
    m_canvas = new QwtPlotCanvas;
    m_canvas->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_canvas->setLineWidth(1);
    // The plot takes ownership of the new canvas and deletes the one it had. Objects that are
    // children of the old canvas, such as pickers, go with it, and pointers to them must not be
    // used afterwards.
    m_qwtPlot->setCanvas(m_canvas);
    // The background goes to the canvas installed at this moment, so this line has to follow
    // setCanvas.
    m_qwtPlot->setCanvasBackground(QBrush(c->bgColor, Qt::SolidPattern));
    // The palette colours the plot widget around the canvas; it is painted there because the
    // background is filled automatically.
    m_qwtPlot->setPalette(QPalette(c->borderColor));
    m_qwtPlot->setAutoFillBackground(true);

    // Once attached, the grid is deleted by the plot along with its other items, so m_grid is a
    // plain pointer and must not be deleted separately while the plot owns it.
    m_grid = new QwtPlotGrid;
    m_grid->enableX(c->bGridLineXEnable);
    m_grid->enableY(c->bGridLineYEnable);
    m_grid->setMajorPen(gridPen(c->gridLineColor, c->gridLineWidth, c->gridLineStyle));
    m_grid->enableXMin(c->m_bGridMinLineXEnable);
    m_grid->enableYMin(c->m_bGridMinLineYEnable);
    m_grid->setMinorPen(gridPen(c->m_gridMinLineColor, c->m_gridMinLineWidth, c->m_gridMinLineStyle));
    m_grid->attach(m_qwtPlot);

    m_qwtPlot->plotLayout()->setAlignCanvasToScales(true);
    // With automatic replotting off, later changes to items or axes show only after an explicit
    // replot.
    m_qwtPlot->setAutoReplot(false);
}

void QwtPlotEx::applyTitleProperty()
{
    auto* t = plotRecord<PlotTittleProperty>(m_node, m_node ? m_node->m_plotTittleGUID : QString());
    if (!t || !m_qwtPlot)
        return;
    QwtText title(t->PlotTitleName);
    // A font set on the QwtText itself takes precedence over the font of the title label.
    title.setFont(recordFont(t->FontFamily, t->FontPointSize, t->FontStyle, t->m_fontIsBold, t->m_fontIsUnderline,
                             t->m_fontIsStrikeOut));
    m_qwtPlot->setTitle(title);
}

void QwtPlotEx::applyAxisProperty(int axis, const QString& titleText, const QFont& titleFont, const QFont& labelFont,
                                  bool visible)
{
    // The position comes from a record and is used directly as a Qwt axis number: 0 left, 1 right,
    // 2 bottom, 3 top. Anything else, such as -1 or 4, is ignored before an axis widget is asked
    // for.
    if (axis < 0 || axis >= QwtPlot::axisCnt)
        return;
    setAxisTitleFont(m_qwtPlot->axisWidget(axis), titleFont);
    QwtText title(titleText);
    title.setFont(titleFont);
    m_qwtPlot->setAxisTitle(axis, title);
    m_qwtPlot->setAxisFont(axis, labelFont);
    // Titles and fonts are set for a hidden axis too, so it is already styled if it is enabled
    // later.
    m_qwtPlot->enableAxis(axis, visible);
}

void QwtPlotEx::applyAxisXProperty()
{
    auto* a = plotRecord<axisXProperty>(m_node, m_node ? m_node->m_axisXGUID : QString());
    if (!a || !m_qwtPlot)
        return;
    applyAxisProperty(a->axisXPosition, a->axisXTittleName,
                      recordFont(a->axisXTittleFontFamily, a->axisXTittleFontPointSize, a->axisXTittleFontStyle,
                                 a->m_axisXTittleFontIsBold, a->m_axisXTittleFontIsUnderline,
                                 a->m_axisXTittleFontIsStrikeOut),
                      recordFont(a->axisXFontFamily, a->axisXFontPointSize, a->axisXFontStyle, a->m_axisXFontIsBold,
                                 a->m_axisXFontIsUnderline, a->m_axisXFontIsStrikeOut),
                      a->bAxisXVisible);
}

void QwtPlotEx::applyAxisYProperty()
{
    if (!m_node || !m_qwtPlot)
        return;
    auto* first = plotRecord<axisYProperty>(m_node, m_node->m_axisYGUID);
    if (!first)
        return;
    // The first record is required and the second optional: without the first nothing is applied,
    // while a missing second is skipped. If both name the same position, the second is applied
    // last and wins.
    for (axisYProperty* a : {first, plotRecord<axisYProperty>(m_node, m_node->m_axisY2GUID)}) {
        if (!a)
            continue;
        applyAxisProperty(a->axisYPosition, a->axisYTittleName,
                          recordFont(a->axisYTittleFontFamily, a->axisYTittleFontPointSize, a->axisYTittleFontStyle,
                                     a->m_axisYTittleFontIsBold, a->m_axisYTittleFontIsUnderline,
                                     a->m_axisYTittleFontIsStrikeOut),
                          recordFont(a->axisYFontFamily, a->axisYFontPointSize, a->axisYFontStyle,
                                     a->m_axisYFontIsBold, a->m_axisYFontIsUnderline, a->m_axisYFontIsStrikeOut),
                          a->bAxisYVisible);
    }
}

void QwtPlotEx::applyLegendProperty()
{
    auto* l = plotRecord<LegendProperty>(m_node, m_node ? m_node->m_legendGUID : QString());
    if (!l || !l->m_bLegendIsVisible || !m_qwtPlot)
        return;
    // A legend made before (a redraw applies the record again) is replaced, so
    // that the record always holds the one legend the plot shows.
    if (l->m_legendItem && l->m_legendItem->plot() == m_qwtPlot) {
        // Deleting a plot item also detaches it from its plot, so no separate detach is needed.
        delete l->m_legendItem;
        l->m_legendItem = nullptr;
    }
    if (l->m_legend && m_qwtPlot->legend() == l->m_legend) {
        // Passing null makes the plot delete the legend widget it holds, so the record's pointer
        // is cleared right after.
        m_qwtPlot->insertLegend(nullptr);
        l->m_legend = nullptr;
    }
    if (l->bLegendOutside) {
        auto* legend = new PlotLegend;
        // Legend entries can be checked in every kind of plot but bar charts, and the clicks go to
        // m_property, which must exist by now. The mode is set before insertLegend, because the
        // entries are filled in during that call.
        if (m_node->plotCurveType() != VLT::Interfaces::PlotBar) {
            legend->setDefaultItemMode(QwtLegendData::Checkable);
            connect(legend, &QwtLegend::checked, m_property.get(), &Property::slot_legendChecked);
        }
        // legendPos is cast to Qwt's own numbering, 0 left, 1 right, 2 bottom, 3 top, the same
        // meaning the switch below gives it for a legend inside the canvas.
        m_qwtPlot->insertLegend(legend, QwtPlot::LegendPosition(l->legendPos));
        l->m_legend = legend;
        return;
    }
    auto* item = new QwtPlotLegendItem;
    item->setBorderPen(QPen(Qt::gray));
    l->m_legendItem = item;
    const Qt::Alignment vertical = l->m_vAlign == 2 ? Qt::AlignBottom : Qt::AlignTop;
    const Qt::Alignment horizontal = l->m_hAlign == 1 ? Qt::AlignRight : Qt::AlignLeft;
    // legendPos chooses the side and the other setting the corner: 0 with m_vAlign 2 gives bottom
    // left, 2 with m_hAlign 1 gives bottom right. An m_vAlign other than 2 means top, an m_hAlign
    // other than 1 means left, and an unknown legendPos falls back to the right side.
    Qt::Alignment alignment = Qt::AlignRight | vertical;
    switch (l->legendPos) {
    case 0: alignment = Qt::AlignLeft | vertical; break;
    case 1: alignment = Qt::AlignRight | vertical; break;
    case 2: alignment = Qt::AlignBottom | horizontal; break;
    case 3: alignment = Qt::AlignTop | horizontal; break;
    default: break;
    }
    item->setAlignment(alignment);
    item->attach(m_qwtPlot);
}

void QwtPlotEx::applyLineProperty(const LineProperty* record, QwtPlotCurve* curve)
{
    if (record && curve)
        styleLineLike(*record, curve, QwtPlotCurve::Lines);
}

void QwtPlotEx::applyStickProperty(const StickProperty* record, QwtPlotCurve* curve)
{
    if (record && curve)
        styleLineLike(*record, curve, QwtPlotCurve::Sticks);
}

void QwtPlotEx::applyAreaProperty(const AreaProperty* record, QwtPlotCurve* curve)
{
    if (!record || !curve)
        return;
    // An area is a line curve with a brush: Qwt fills the space between the curve and its baseline
    // once a brush is set.
    styleLineLike(*record, curve, QwtPlotCurve::Lines);
    curve->setBrush(QBrush(record->m_lineBrushColor, Qt::SolidPattern));
}

void QwtPlotEx::applyDotProperty(const DotProperty* record, QwtPlotCurve* curve)
{
    if (!record || !curve)
        return;
    curve->setSymbol(commonSymbol(*record));
    curve->setLegendAttribute(QwtPlotCurve::LegendShowLine, false);
    curve->setLegendAttribute(QwtPlotCurve::LegendShowSymbol, true);
    curve->setLegendIconSize(QSize(8, 8));
    // Qwt draws the dots of the curve style as well as the symbols, so the pen takes the symbol's
    // fill colour to blend in with them.
    curve->setPen(record->m_symbolBrushColor, 1, Qt::SolidLine);
    curve->setStyle(QwtPlotCurve::Dots);
}

void QwtPlotEx::applyDotPropertyToSymbolCurve(const DotProperty* record, SymbolCurve* curve)
{
    if (!record || !curve)
        return;
    // The look belongs to the wrapped curve, which also takes ownership of the symbol. Unlike
    // applyDotProperty, this leaves the legend's line attribute and icon size alone.
    QwtPlotCurve* inner = curve->m_curve;
    inner->setSymbol(commonSymbol(*record));
    inner->setLegendAttribute(QwtPlotCurve::LegendShowSymbol, true);
    inner->setPen(record->m_symbolBrushColor, 1, Qt::SolidLine);
    inner->setStyle(QwtPlotCurve::Dots);
}

// Does nothing until the bar chart exists, so the chart has to be made before its records are
// applied. The index is the position of the bar within each group.
void QwtPlotEx::applyBarProperty(const BarProperty* record, int index)
{
    if (!record || !m_barChart)
        return;
    auto* symbol = new QwtColumnSymbol(QwtColumnSymbol::Box);
    symbol->setLineWidth(record->m_penWidth);
    symbol->setFrameStyle(QwtColumnSymbol::Raised);
    QPalette palette(record->m_brushColor);
    // A box symbol is filled with the Window brush of its palette, so the pattern is put into that
    // role; the raised frame takes its shades from the same palette, derived from the one record
    // colour.
    QBrush brush = palette.brush(palette.currentColorGroup(), QPalette::Window);
    brush.setStyle(Qt::BrushStyle(record->m_brushStyleIndex));
    palette.setBrush(palette.currentColorGroup(), QPalette::Window, brush);
    symbol->setPalette(palette);
    // The chart owns the symbol and deletes the one it held before at this index.
    m_barChart->setSymbol(index, symbol);
}
