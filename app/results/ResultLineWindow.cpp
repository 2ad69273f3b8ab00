/*
 * Runs a plot window with a single curve and ties its marks to the plot node. buildPlotAndCurve
 * has to run first, since it wires the picker and node signals and readies the plot widget that
 * drawLine and drawPoints use. A draw call plots m_x and m_y as they stand and records the matrix
 * whose GUIDs name the points. Clicks and rectangles edit the node's mark list in place and then
 * emit it, while markThisSlot turns a list it receives into drawn marks.
 */
#include "ResultLineWindow.h"

#include "plots/PlotPicker.h"
#include "plots/QwtPlotEx.h"
#include "plots/ScaleDraw.h"
#include "plots/property/Property.h"
#include "plots/qwtext/PlotItemId.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_draw.h>
#include <qwt_symbol.h>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSetPlot;
namespace rw = ResultWindow;

ResultLineWindow::ResultLineWindow(Qtitan::RibbonPage* page, QObject* node, bool rows)
    : MdiChildMatrixPlot(node), m_page(page), m_rows(rows)
{
}

ResultLineWindow::~ResultLineWindow()
{
    deleteCurve();
}

void ResultLineWindow::deleteCurve()
{
    // Both closeEvent and the destructor come through here, so the second call finds no curve and
    // returns.
    if (!m_curve)
        return;
    m_curve->detach();
    // The panel is given the raw pointer and the kind stored at build time, so this must precede
    // the reset that frees the curve.
    if (Property* panel = m_plotWidget ? m_plotWidget->getProperty() : nullptr)
        panel->deletePlotItem(m_curve.get(), m_curveKind);
    m_curve.reset();
}

void ResultLineWindow::closeEvent(QCloseEvent* event)
{
    deleteCurve();
    MdiChildMatrixPlot::closeEvent(event);
}

void ResultLineWindow::connectFrame()
{
    createPlotAndTable();
    if (PlotPicker* picker = m_plotWidget->getPicker()) {
        connect(picker, &PlotPicker::mousePressSignal, this, &ResultLineWindow::markOneByOne);
        if (DeceiveWidget* overlay = picker->overlay()) {
            // Both rectangle slots hear the same signal, and each returns unless its own action is
            // checked.
            connect(overlay, &DeceiveWidget::mousePressedSignal, this, &ResultLineWindow::markWithRect);
            connect(overlay, &DeceiveWidget::mousePressedSignal, this, &ResultLineWindow::unmarkWithRect);
        }
    }
    NodeMatrixSubSetPlot* node = plotNode();
    connect(this, &MdiChildMatrixPlot::markedDataGUIDsChangedSignal, node,
            &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, Qt::DirectConnection);
    // The slot takes the list by non-const reference, so it has to run inside the emit; a queued
    // call could not carry such an argument.
    connect(node, &NodeMatrixSubSetPlot::markThisSignal, this, &ResultLineWindow::markThisSlot, Qt::DirectConnection);
}

void ResultLineWindow::buildPlotAndCurve(const QString& title, const QString& guid, const LineProperty* style)
{
    // Must come before the styling, which goes through m_plotWidget.
    connectFrame();
    auto curve = std::make_unique<PlotItemTagged<QwtPlotCurve>>(title);
    curve->setGUID(guid);
    if (style)
        m_plotWidget->applyLineProperty(style, curve.get());
    else
        curve->setPen(QPen(Qt::blue, 1));
    m_curve = std::move(curve);
    m_curveKind = 0;
}

void ResultLineWindow::buildPlotAndCurve(const QString& title, const QString& guid, const DotProperty* style)
{
    connectFrame();
    auto curve = std::make_unique<PlotItemTagged<QwtPlotCurve>>(title);
    curve->setGUID(guid);
    // The curve takes ownership of the default symbol, so nothing here deletes it.
    if (style)
        m_plotWidget->applyDotProperty(style, curve.get());
    else
        curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::blue), QPen(Qt::blue), QSize(5, 5)));
    m_curve = std::move(curve);
    m_curveKind = 1;
}

void ResultLineWindow::addSuggestion(Qtitan::RibbonGroup* group)
{
    m_suggestedAction = rw::addSuggestedAction(group, plotNode()->m_optimal);
    if (m_suggestedAction)
        connect(m_suggestedAction, &QAction::triggered, this, &ResultLineWindow::optimalActionSlot);
}

// The suggestion is applied after the stored choice and so wins over it. The suggestion counts
// from 1 and the box from 0: stored 1 with optimal 4 in a box of 6 ends on item 3 when followed,
// on item 1 otherwise.
void ResultLineWindow::setComponentFromNode(int stored, bool followSuggestion)
{
    if (!m_componentBox)
        return;
    m_componentBox->setCurrentIndex(rw::itemOrFirst(stored, m_componentBox->count()));
    const int optimal = plotNode()->m_optimal;
    if (followSuggestion && optimal != -1)
        m_componentBox->setCurrentIndex(rw::suggestedItem(optimal, m_componentBox->count()));
}

void ResultLineWindow::finishFrame()
{
    layOutPlotAndTable();
    if (markReverseAction())
        connect(markReverseAction(), &QAction::triggered, this, &ResultLineWindow::reverseMark);
    markThisSlot(plotNode()->m_markedDataGUIDs, m_rows);
}

void ResultLineWindow::optimalActionSlot()
{
    if (m_componentBox && plotNode())
        m_componentBox->setCurrentIndex(rw::suggestedItem(plotNode()->m_optimal, m_componentBox->count()));
}

void ResultLineWindow::drawLine(NodeMatrix* named, const QStringList& tickLabels)
{
    m_named = named;
    QwtPlot* plot = m_plotWidget->getPlot();
    // With no labels the axis keeps the scale draw it has, including one from an earlier call. The
    // plot takes ownership of a new one.
    if (!tickLabels.isEmpty())
        plot->setAxisScaleDraw(QwtPlot::xBottom, new ScaleDraw(tickLabels));
    if (m_curve)
        m_plotWidget->plotThis(m_curve.get(), m_x, m_y, QwtPlotCurve::Lines);
}

void ResultLineWindow::drawPoints(NodeMatrix* named)
{
    m_named = named;
    if (m_curve)
        m_plotWidget->plotThis(m_curve.get(), m_x, m_y, QwtPlotCurve::Dots);
}

void ResultLineWindow::nameBy(NodeMatrix* named)
{
    m_named = named;
}

QStringList ResultLineWindow::pointGUIDs() const
{
    const QStringList& all = m_rows ? rw::rowGUIDs(m_named) : rw::colGUIDs(m_named);
    // Shifts the names to match the vectors: with GUIDs a, b, c and m_firstPoint 1 the result is
    // b, c, so m_x(0) belongs to b.
    return m_firstPoint > 0 ? QStringList(all.mid(m_firstPoint)) : all;
}

QVector<rw::MarkSet> ResultLineWindow::markSets() const
{
    return {{&m_x, &m_y, pointGUIDs()}};
}

void ResultLineWindow::markThisSlot(QStringList& guids, bool rowOrCol)
{
    NodeMatrixSubSetPlot* node = plotNode();
    // The flag must match the window's own kind, because row GUIDs name no point in a window of
    // columns and the other way round.
    if (rowOrCol != m_rows || !node || !m_plotWidget)
        return;
    // While marks are off the old ones are hidden and the node's list is left as it was.
    if (!marksShown()) {
        if (markedPointsCurve())
            markedPointsCurve()->hide();
        return;
    }
    const QPolygonF points = rw::markedPoints(guids, markSets());
    // finishFrame passes the node's own list; the address test then skips assigning it to itself.
    if (&guids != &node->m_markedDataGUIDs)
        node->m_markedDataGUIDs = guids;
    showMarkedPoints(points);
}

void ResultLineWindow::emitMarks()
{
    emit markedDataGUIDsChangedSignal(plotNode()->m_markedDataGUIDs, m_rows);
}

void ResultLineWindow::markOneByOne(QPointF pos)
{
    if (!plotNode() || !markOneByOneAction() || !markOneByOneAction()->isChecked() || !marksShown())
        return;
    // A click that toggles nothing emits nothing.
    if (rw::toggleNearest(*this, plotNode()->m_markedDataGUIDs, markSets(), pos))
        emitMarks();
}

void ResultLineWindow::markWithRect(QPointF from, QPointF to)
{
    if (!plotNode() || !markWithRectAction() || !markWithRectAction()->isChecked())
        return;
    rw::markInRect(*this, plotNode()->m_markedDataGUIDs, markSets(), from, to, true);
    // Sent whether or not the rectangle changed the list.
    emitMarks();
}

void ResultLineWindow::unmarkWithRect(QPointF from, QPointF to)
{
    if (!plotNode() || !unmarkWithRectAction() || !unmarkWithRectAction()->isChecked())
        return;
    rw::markInRect(*this, plotNode()->m_markedDataGUIDs, markSets(), from, to, false);
    emitMarks();
}

void ResultLineWindow::reverseMark()
{
    if (!plotNode())
        return;
    // Every sample (variable) of the plotted matrix, an undrawn last one included.
    rw::reverse(plotNode()->m_markedDataGUIDs, pointGUIDs());
    emitMarks();
}
