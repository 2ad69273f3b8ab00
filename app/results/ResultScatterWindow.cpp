/*
 * Draws a calibration set and a second set as two symbol curves, fills the table from the shown
 * sets and marks samples by row GUID. buildPlotAndConnections readies the plot widget, so it has
 * to precede createSetCurves. drawSets then reads the two set actions and plots, hides and
 * tabulates accordingly. The marking slots work from the coordinates and name matrices that the
 * last drawSets left in the members, edit the node's mark list and emit it.
 */
#include "ResultScatterWindow.h"

#include "plots/PlotPicker.h"
#include "plots/QwtPlotEx.h"
#include "plots/SetCurve.h"
#include "plots/SymbolCurve.h"
#include "plots/property/Property.h"
#include "ribbon/RibbonGroup.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSetPlot;
namespace rw = ResultWindow;

ResultScatterWindow::ResultScatterWindow(Qtitan::RibbonPage* page, QObject* node)
    : MdiChildMatrixPlot(node), m_page(page), m_otherSetName(tr("Cross-validation"))
{
}

ResultScatterWindow::~ResultScatterWindow()
{
    deleteCurves();
}

void ResultScatterWindow::deleteCurves()
{
    deleteSetCurve(m_plotWidget, m_calCurve);
    deleteSetCurve(m_plotWidget, m_valCurve);
}

void ResultScatterWindow::closeEvent(QCloseEvent* event)
{
    deleteCurves();
    MdiChildMatrixPlot::closeEvent(event);
}

void ResultScatterWindow::buildPlotAndConnections()
{
    createPlotAndTable();
    if (PlotPicker* picker = m_plotWidget->getPicker()) {
        connect(picker, &PlotPicker::mousePressSignal, this, &ResultScatterWindow::markOneByOne);
        if (DeceiveWidget* overlay = picker->overlay()) {
            // One signal drives both slots; the checked action decides which of them does
            // anything.
            connect(overlay, &DeceiveWidget::mousePressedSignal, this, &ResultScatterWindow::markWithRect);
            connect(overlay, &DeceiveWidget::mousePressedSignal, this, &ResultScatterWindow::unmarkWithRect);
        }
    }
    NodeMatrixSubSetPlot* node = plotNode();
    connect(this, &MdiChildMatrixPlot::markedDataGUIDsChangedSignal, node,
            &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, Qt::DirectConnection);
    // Direct, because the slot receives a reference to the sender's list and must use it before
    // the emit returns.
    connect(node, &NodeMatrixSubSetPlot::markThisSignal, this, &ResultScatterWindow::markThisSlot,
            Qt::DirectConnection);
}

void ResultScatterWindow::createSetCurves(const SeriesRecord& cal, const SeriesRecord& val)
{
    NodeMatrixSubSetPlot* node = plotNode();
    NodeMatrix* current = node->currentPlotNodeMatrix();
    // Prepares the node's GUID lists before the curves take them below, and keeps lists that are
    // already there. A null matrix gives a count of 0, since rowGUIDs returns an empty list for
    // it.
    if (node->m_guids1.isEmpty())
        node->setGuid1Guid2Proprty(rw::rowGUIDs(current).size());
    // Kept because plotSet registers a curve on the panel again under the same GUID after it was
    // hidden.
    m_calGUID = cal.guid;
    m_valGUID = val.guid;
    m_calCurve = makeSetCurve(node, m_plotWidget, tr("Calibration Set"), cal.guid, cal.property,
                                  node->m_guids1, current, Qt::blue);
    m_valCurve = makeSetCurve(node, m_plotWidget, m_otherSetName, val.guid, val.property,
                                  node->m_guids2, current, Qt::red);
    const arma::mat* y = current ? current->getY() : nullptr;
    if (y && !y->is_empty())
        m_plotWidget->getProperty()->showDotPropertyWidget(cal.guid, this);
}

void ResultScatterWindow::connectLabelPanel(QAction* action)
{
    if (Property* panel = m_plotWidget->getProperty())
        connect(action, &QAction::triggered, panel, &Property::scatterLabelChangedAlgorithmInteriorColCheckBox);
}

void ResultScatterWindow::connectLabelPanel(QComboBox* box)
{
    if (Property* panel = m_plotWidget->getProperty())
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), panel,
                &Property::scatterLabelChangedAlgorithmInteriorColCheckBox);
}

void ResultScatterWindow::addSetActions(Qtitan::RibbonGroup* group, bool calChecked, bool valChecked)
{
    m_calAction = rw::addAction(group, "modelToolbarCalAction.png", tr("Calibration Set"), true, calChecked);
    // Connection order matters: Qt calls slots in the order they were connected, so calActionSlot
    // can restore the check before updatePlot reads it. The other way round, unchecking the last
    // shown set would draw with both off.
    connect(m_calAction, &QAction::triggered, this, &ResultScatterWindow::calActionSlot);
    connect(m_calAction, &QAction::triggered, this, &ResultScatterWindow::updatePlot);
    connectLabelPanel(m_calAction);
    m_valAction = rw::addAction(group, "modelToolbarValAction.png", m_otherSetName, true, valChecked);
    connect(m_valAction, &QAction::triggered, this, &ResultScatterWindow::valActionSlot);
    connect(m_valAction, &QAction::triggered, this, &ResultScatterWindow::updatePlot);
    connectLabelPanel(m_valAction);
}

void ResultScatterWindow::finishFrame(bool labelPanel)
{
    layOutPlotAndTable();
    if (markReverseAction())
        connect(markReverseAction(), &QAction::triggered, this, &ResultScatterWindow::reverseMark);
    markThisSlot(plotNode()->m_markedDataGUIDs, true);
    if (labelPanel)
        m_plotWidget->getProperty()->setupScatterLabelWidget();
}

void ResultScatterWindow::calActionSlot()
{
    // Unchecking this set while the other is off checks it again, so one set stays shown.
    // setChecked does not emit triggered, so the slot does not set itself off again.
    if (m_calAction && m_valAction && !m_valAction->isChecked())
        m_calAction->setChecked(true);
}

void ResultScatterWindow::valActionSlot()
{
    if (m_calAction && m_valAction && !m_calAction->isChecked())
        m_valAction->setChecked(true);
}

// The curve parameter is one of the two members, taken by reference; comparing it with m_calCurve
// tells which GUID it belongs under.
void ResultScatterWindow::plotSet(std::unique_ptr<SymbolCurve>& curve, arma::vec& x, arma::vec& y)
{
    if (!curve)
        return;
    // A set switched off left the panel; it joins again when drawn.
    if (Property* panel = m_plotWidget->getProperty())
        panel->m_symbolCurves.insert(curve == m_calCurve ? m_calGUID : m_valGUID, curve.get());
    m_plotWidget->plotThis(curve.get(), x, y, QwtPlotCurve::Dots);
}

void ResultScatterWindow::hideSet(std::unique_ptr<SymbolCurve>& curve)
{
    if (!curve)
        return;
    // Takes the curve off the plot and the panel but keeps the object, so plotSet can show it
    // again.
    curve->detach();
    if (Property* panel = m_plotWidget->getProperty())
        panel->deleteSymbolCurve(curve.get());
}

// The slots of the two actions keep at least one set checked after a click. Were both off or not
// yet created, nothing would be plotted, hidden or tabulated here.
void ResultScatterWindow::drawSets(const SetSource& cal, const SetSource& val, bool yFirst)
{
    NodeMatrixSubSetPlot* node = plotNode();
    const bool calShown = m_calAction && m_calAction->isChecked();
    const bool valShown = m_valAction && m_valAction->isChecked();
    // Orders the columns for the table alone; the curves take x from xMatrix either way. With xCol
    // 0, yCol 1 and yFirst set, the table receives column 1 of yMatrix first, then column 0 of
    // xMatrix.
    auto pairs = [yFirst](const SetSource& s) {
        return yFirst ? std::make_pair(std::make_pair(s.yMatrix, s.yCol), std::make_pair(s.xMatrix, s.xCol))
                      : std::make_pair(std::make_pair(s.xMatrix, s.xCol), std::make_pair(s.yMatrix, s.yCol));
    };
    const auto c = pairs(cal);
    const auto v = pairs(val);

    // Stored before any plotting because markThisSlot near the end names the points through them.
    // Being QPointers, they turn null if a matrix is destroyed, and the set then has no GUIDs to
    // mark.
    m_calNames = cal.names;
    m_valNames = val.names;
    // Each set takes its labels and classes from its own samples.
    if (m_calCurve && cal.names)
        m_calCurve->m_labelMatrix = cal.names;
    if (m_valCurve && val.names)
        m_valCurve->m_labelMatrix = val.names;
    if (calShown) {
        m_calX = rw::column(cal.xMatrix, cal.xCol);
        m_calY = rw::column(cal.yMatrix, cal.yCol);
        plotSet(m_calCurve, m_calX, m_calY);
        node->setCurrentPlotNodeMatrix(cal.names, true);
        // With both sets shown the table waits for the joint call below.
        if (!valShown)
            setAlgorithmTableData(Qt::blue, Qt::blue, false, c.first.first, c.first.second, c.second.first,
                                  c.second.second);
    } else if (valShown) {
        // The vectors keep their old values here, but markSets leaves out a set that is switched
        // off, so its points take no marks.
        hideSet(m_calCurve);
    }
    if (valShown) {
        m_valX = rw::column(val.xMatrix, val.xCol);
        m_valY = rw::column(val.yMatrix, val.yCol);
        plotSet(m_valCurve, m_valX, m_valY);
        node->setCurrentPlotNodeMatrix(val.names, true);
        if (!calShown)
            setAlgorithmTableData(Qt::red, Qt::red, false, v.first.first, v.first.second, v.second.first,
                                  v.second.second);
    } else if (calShown) {
        hideSet(m_valCurve);
        plotSet(m_calCurve, m_calX, m_calY);
    }
    // The side-by-side call passes an extra false after the colours, which selects a different
    // overload; dropping or adding that argument changes how the table is laid out.
    if (calShown && valShown && m_setsStacked)
        setAlgorithmTableData(Qt::blue, Qt::red, c.first.first, c.first.second, c.second.first, c.second.second,
                              v.first.first, v.first.second, v.second.first, v.second.second);
    else if (calShown && valShown)
        setAlgorithmTableData(Qt::blue, Qt::red, false, c.first.first, c.first.second, c.second.first,
                              c.second.second, v.first.first, v.first.second, v.second.first, v.second.second);
    // Has to follow the plotting, since the marks take their positions from the vectors refilled
    // above.
    markThisSlot(node->m_markedDataGUIDs, true);
    if (m_calCurve && m_calCurve->m_differenceShown)
        m_calCurve->updateDifferrenceShape(!calShown);
    if (m_valCurve && m_valCurve->m_differenceShown)
        m_valCurve->updateDifferrenceShape(!valShown);
}

// Each shown set names its points by its own matrix's row GUIDs, so a mark
// names the sample a point shows whichever sets are drawn.
QVector<rw::MarkSet> ResultScatterWindow::markSets() const
{
    // Calibration comes first, which matters to toggleNearest: it stops at the first set with a
    // point near the click, so calibration wins where points of both sets lie together.
    QVector<rw::MarkSet> sets;
    if (m_calAction && m_calAction->isChecked())
        sets.append({&m_calX, &m_calY, rw::rowGUIDs(m_calNames)});
    if (m_valAction && m_valAction->isChecked())
        sets.append({&m_valX, &m_valY, rw::rowGUIDs(m_valNames)});
    return sets;
}

void ResultScatterWindow::markThisSlot(QStringList& guids, bool rowOrCol)
{
    NodeMatrixSubSetPlot* node = plotNode();
    // Marks here name rows, so a list of column GUIDs is ignored.
    if (!rowOrCol || !node || !m_plotWidget)
        return;
    // A GUID carried by both shown sets can give two marked points, one for each set.
    const QPolygonF points = rw::markedPoints(guids, markSets());
    if (&guids != &node->m_markedDataGUIDs)
        node->m_markedDataGUIDs = guids;
    showMarkedPoints(points);
}

void ResultScatterWindow::emitMarks()
{
    emit markedDataGUIDsChangedSignal(plotNode()->m_markedDataGUIDs, true);
}

void ResultScatterWindow::markOneByOne(QPointF pos)
{
    if (!plotNode() || !markOneByOneAction() || !markOneByOneAction()->isChecked())
        return;
    // Emits after an actual toggle, not after a click that found no named point.
    if (rw::toggleNearest(*this, plotNode()->m_markedDataGUIDs, markSets(), pos))
        emitMarks();
}

void ResultScatterWindow::markWithRect(QPointF from, QPointF to)
{
    if (!plotNode() || !markWithRectAction() || !markWithRectAction()->isChecked())
        return;
    rw::markInRect(*this, plotNode()->m_markedDataGUIDs, markSets(), from, to, true);
    emitMarks();
}

void ResultScatterWindow::unmarkWithRect(QPointF from, QPointF to)
{
    if (!plotNode() || !unmarkWithRectAction() || !unmarkWithRectAction()->isChecked())
        return;
    rw::markInRect(*this, plotNode()->m_markedDataGUIDs, markSets(), from, to, false);
    emitMarks();
}

void ResultScatterWindow::reverseMark()
{
    NodeMatrixSubSetPlot* node = plotNode();
    if (!node)
        return;
    // Works on the rows of the node's current matrix, so a sample of that matrix flips even when
    // no shown point carries its GUID.
    rw::reverse(node->m_markedDataGUIDs, rw::rowGUIDs(node->currentPlotNodeMatrix()));
    emitMarks();
}
