/*
 * Plots one set of a two-set window as a curve and lets the user mark its points by click, by
 * rectangle or through actions. plotIndex copies a row or column of the set's matrix into m_x and
 * m_y, hands them to the curve and calls markThisSlot, which lays the marked points over it as a
 * second curve. The marks are GUIDs in the node's m_markedDataGUIDs, shared by the items on that
 * node. The mouse and reverse handlers edit that list and emit markedDataGUIDsChangedSignal
 * without redrawing; the overlay follows when markThisSlot is called.
 */
#include "MarkingPlotItems.h"

#include "plots/NearestPoint.h"
#include "plots/PlotPicker.h"
#include "plots/QwtPlotEx.h"
#include "plots/ScaleDraw.h"
#include "plots/SymbolCurve.h"
#include "plots/property/LabelPanels.h"
#include "plots/property/Property.h"
#include "plots/qwtext/PlotItemId.h"
#include "plots/SetCurve.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/PlotProperty.h"

#include <QSet>
#include <QVariant>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <algorithm>

using namespace VLT::Interfaces;

namespace {

// Dynamic properties on the node through which the reverseMark of set 1 tells that of set 2 which
// GUIDs it has already flipped.
const char* const kRemovedKey = "OnPredictedMark_Removed";
const char* const kInsertedKey = "OnPredictedMark_Inserted";

// Static, so that pointGUIDs can return a reference when there is no matrix; the fixed address
// also suits pointIndex, which compares list addresses.
const QStringList& emptyList()
{
    static const QStringList none;
    return none;
}

// Entry i is the name of row or column i, so the combo's index can serve as the matrix index. Only
// the first list of names is used; without one the combo stays empty and its index is -1.
void fillFromNames(QComboBox* combo, const NodeMatrix* matrix, bool rows)
{
    if (!combo || !matrix)
        return;
    const QVector<QStringList>& names = rows ? matrix->getRowNames() : matrix->getColNames();
    if (names.isEmpty())
        return;
    for (const QString& name : names.first())
        combo->addItem(QIcon(), name, QVariant());
}

// The combos are made without a parent. One placed in a widget belongs to that widget, which
// deletes it, so only a combo still without a parent is deleted here.
void deleteUnplaced(QComboBox* combo)
{
    if (combo && !combo->parent())
        delete combo;
}

// Row i (as a column vector) or column i; false when i does not fit.
bool line(const NodeMatrix* matrix, bool rows, unsigned i, arma::vec& out)
{
    const arma::mat* data = matrix ? matrix->getMat() : nullptr;
    // i is unsigned, so a -1 taken from an empty combo arrives as a huge number and is refused
    // here too. On false, out is left as it was.
    if (!data || (rows ? i >= data->n_rows : i >= data->n_cols))
        return false;
    out = rows ? arma::vec(data->row(i).t()) : arma::vec(data->col(i));
    return true;
}

PropertyBase* setRecord(NodeMatrixSubSetPlot* node, int set)
{
    return set == 1 ? node->getProperty1() : node->getProperty2();
}

QString setCurveGUID(NodeMatrixSubSetPlot* node, int set)
{
    return set == 1 ? node->getCurveGUID1() : node->getCurveGUID2();
}

// The set's plain curve, under its set's curve GUID: the property panel lists
// series and finds their records by it.
QwtPlotCurve* newPlainCurve(const QString& title, NodeMatrixSubSetPlot* node, int set)
{
    auto* curve = new PlotItemTagged<QwtPlotCurve>(title);
    curve->setGUID(setCurveGUID(node, set));
    return curve;
}

QStringList& setShapeGUIDs(NodeMatrixSubSetPlot* node, int set)
{
    return set == 1 ? node->m_guids1 : node->m_guids2;
}

// The label panel of the two sets, when the window has set one up.
DotRootPropertyPredictionWidget* labelPanel(const QwtPlotEx* plotWidget)
{
    Property* panel = plotWidget ? plotWidget->getProperty() : nullptr;
    return panel ? panel->predictionLabelWidget() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- marking, both sets

MarkingPlotItem::MarkingPlotItem(const QString& name, int setNumber, QwtPlotEx* plotWidget,
                                 NodeMatrixSubSetPlot* node, QWidget* owner)
    : m_name(name), m_setNumber(setNumber), m_plotWidget(plotWidget), m_node(node), m_owner(owner)
{
    if (m_node)
        m_plotsRows = m_node->plotRowColType() == 0;
}

MarkingPlotItem::~MarkingPlotItem()
{
    // Every curve of the item goes here, attached or not; the plot is still alive.
    if (m_symbolCurve)
        deleteSetCurve(m_plotWidget, m_symbolCurve);
    if (m_plainCurve) {
        m_plainCurve->detach();
        // The panel is given the curve's pointer, so this comes before the delete. The derived
        // classes remove a line curve under 0 and a dot curve under 1; here both are tried.
        if (Property* panel = m_plotWidget ? m_plotWidget->getProperty() : nullptr) {
            panel->deletePlotItem(m_plainCurve, 0);
            panel->deletePlotItem(m_plainCurve, 1);
        }
        delete m_plainCurve;
    }
    if (m_markCurve) {
        m_markCurve->detach();
        delete m_markCurve;
    }
}

// Only the two one-shot actions are connected; the other three are asked for their checked state
// when a mouse signal arrives. Call this once per item: a second connection to the same action
// would reverse the marks twice on one trigger.
void MarkingPlotItem::setMarkActions(QAction* markRect, QAction* unmarkRect, QAction* markOne,
                                     QAction* unmarkAllAction, QAction* reverse)
{
    m_markRectAction = markRect;
    m_unmarkRectAction = unmarkRect;
    m_markOneAction = markOne;
    m_unmarkAllAction = unmarkAllAction;
    m_reverseAction = reverse;
    if (unmarkAllAction)
        connect(unmarkAllAction, &QAction::triggered, this, &MarkingPlotItem::unmarkAll);
    if (reverse)
        connect(reverse, &QAction::triggered, this, &MarkingPlotItem::reverseMark);
}

// A plotted row has one point per column and a plotted column one per row, so the points carry the
// GUIDs of the other direction. In a matrix of 3 rows and 5 columns, a plotted row has 5 points,
// named by the 5 column GUIDs. Position i here matches m_x[i] and m_y[i].
const QStringList& MarkingPlotItem::pointGUIDs() const
{
    const NodeMatrix* matrix = pointMatrix();
    if (!matrix)
        return emptyList();
    return m_plotsRows ? matrix->getColGUIDs() : matrix->getRowGUIDs();
}

const QHash<QString, int>& MarkingPlotItem::pointIndex() const
{
    const QStringList& guids = pointGUIDs();
    // The index is rebuilt when the list is another object, has another size, or no longer begins
    // with the GUID indexed at 0.
    if (m_indexedList != &guids || m_indexedSize != guids.size()
        || (!guids.isEmpty() && m_pointIndex.value(guids.first(), -1) != 0)) {
        m_pointIndex.clear();
        m_pointIndex.reserve(guids.size());
        // Filled from the end because insert replaces an earlier value: the first occurrence of a
        // repeated GUID wins. For a, b, a it stores a as 2, b as 1, then a as 0. The test above
        // relies on this, as it expects the first GUID at 0.
        for (int i = guids.size() - 1; i >= 0; --i)
            m_pointIndex.insert(guids[i], i);
        m_indexedList = &guids;
        m_indexedSize = guids.size();
    }
    return m_pointIndex;
}

bool MarkingPlotItem::isChecked(const QAction* action)
{
    return action && action->isChecked();
}

// False until a show action has been set. While it is false the mouse handlers do nothing and
// markThisSlot draws no marks.
bool MarkingPlotItem::isShown() const
{
    return isChecked(m_showAction);
}

// The flag says whether the GUIDs are row GUIDs, which holds when columns are plotted;
// markThisSlot takes the same pair. The node is not checked here, so callers must have done it.
void MarkingPlotItem::emitChanged()
{
    emit markedDataGUIDsChangedSignal(m_node->m_markedDataGUIDs, !m_plotsRows);
}

void MarkingPlotItem::replot()
{
    if (m_plotWidget && m_plotWidget->getPlot())
        m_plotWidget->getPlot()->replot();
}

void MarkingPlotItem::createSymbolCurve(NodeMatrix* matrix)
{
    const auto* property = dynamic_cast<InternalScatterColProperty*>(setRecord(m_node, m_setNumber));
    // A reference into the node, not a copy: makeSetCurve below gets the list as it stands after
    // the setGuid calls.
    QStringList& shapes = setShapeGUIDs(m_node, m_setNumber);
    if (shapes.isEmpty() && matrix) {
        if (m_setNumber == 1)
            m_node->setGuid1Proprty(matrix->getRowGUIDs().size());
        else
            m_node->setGuid2Proprty(matrix->getRowGUIDs().size());
    }
    const QString guid = setCurveGUID(m_node, m_setNumber);
    m_symbolCurve =
        makeSetCurve(this, m_plotWidget, m_name, guid, property, shapes, matrix, Qt::black);
    if (Property* panel = m_plotWidget ? m_plotWidget->getProperty() : nullptr)
        panel->showDotPropertyWidget(guid, m_owner);
}

void MarkingPlotItem::createMarkCurve()
{
    m_markCurve = new QwtPlotCurve(QString());
    // The overlay only repeats points of the set's curve, so it has no legend entry of its own. It
    // is attached to the plot by markThisSlot, not here.
    m_markCurve->setItemAttribute(QwtPlotItem::Legend, false);
    m_markCurve->setStyle(QwtPlotCurve::Dots);
}

void MarkingPlotItem::connectPicker()
{
    PlotPicker* picker = m_plotWidget ? m_plotWidget->getPicker() : nullptr;
    if (!picker)
        return;
    connect(picker, &PlotPicker::mousePressSignal, this, &MarkingPlotItem::markOneByOne);
    if (DeceiveWidget* overlay = picker->overlay()) {
        // Both slots hear the same rectangle, and the checked action decides which one acts. Qt
        // calls them in the order connected, so marking comes before unmarking.
        connect(overlay, &DeceiveWidget::mousePressedSignal, this, &MarkingPlotItem::markWithRect);
        connect(overlay, &DeceiveWidget::mousePressedSignal, this, &MarkingPlotItem::unmarkWithRect);
    }
}

// Takes the curve off the plot and out of the panel but does not delete it, so that a later
// plotIndex can use it again.
void MarkingPlotItem::detachSymbolCurve()
{
    if (!m_symbolCurve)
        return;
    m_symbolCurve->detach();
    if (Property* panel = m_plotWidget ? m_plotWidget->getProperty() : nullptr)
        panel->deleteSymbolCurve(m_symbolCurve.get());
    if (m_symbolCurve->m_differenceShown)
        m_symbolCurve->updateDifferrenceShape(!isShown());
}

void MarkingPlotItem::markOneByOne(QPointF pos)
{
    if (!m_node || !isChecked(m_markOneAction) || !isShown() || !m_plotWidget)
        return;
    int index = -1;
    if (!findNearestPoint(m_plotWidget->getPlot(), m_x, m_y, pos.x(), pos.y(), index))
        return;
    const QStringList& guids = pointGUIDs();
    if (index < 0 || index >= guids.size())
        return;
    QStringList& marked = m_node->m_markedDataGUIDs;
    // A click toggles the nearest point: a marked GUID loses its first entry in the list, an
    // unmarked one is added at the end.
    const int at = marked.indexOf(guids[index]);
    if (at >= 0)
        marked.removeAt(at);
    else
        marked.append(guids[index]);
    emitChanged();
}

QVector<int> MarkingPlotItem::pointsInRect(QPointF p1, QPointF p2) const
{
    QVector<int> inside;
    const QwtPlot* plot = m_plotWidget ? m_plotWidget->getPlot() : nullptr;
    if (!plot)
        return inside;
    // The rectangle may be dragged from any corner. From (80, 20) to (30, 60) gives left 30, right
    // 80, top 20 and bottom 60; y grows downwards in pixels, so the smaller y is the top. Points
    // on the edges count as inside.
    const double left = std::min(p1.x(), p2.x()), right = std::max(p1.x(), p2.x());
    const double top = std::min(p1.y(), p2.y()), bottom = std::max(p1.y(), p2.y());
    const arma::uword n = std::min(m_x.n_elem, m_y.n_elem);
    for (arma::uword i = 0; i < n; ++i) {
        const QPointF p = plotToPixel(plot, QPointF(m_x[i], m_y[i]));
        if (p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom)
            inside.append(int(i));
    }
    return inside;
}

void MarkingPlotItem::markWithRect(QPointF p1, QPointF p2)
{
    if (!m_node || !isChecked(m_markRectAction) || !isShown())
        return;
    const QStringList& guids = pointGUIDs();
    QStringList& marked = m_node->m_markedDataGUIDs;
    // A set beside the list keeps the lookup cheap for many points, and entering each new GUID in
    // it keeps one shared by two points from being added twice.
    QSet<QString> present(marked.begin(), marked.end());
    for (int i : pointsInRect(p1, p2)) {
        if (i >= guids.size() || present.contains(guids[i]))
            continue;
        marked.append(guids[i]);
        present.insert(guids[i]);
    }
    emitChanged();
}

void MarkingPlotItem::unmarkWithRect(QPointF p1, QPointF p2)
{
    if (!m_node || !isChecked(m_unmarkRectAction) || !isShown())
        return;
    const QStringList& guids = pointGUIDs();
    QSet<QString> drop;
    for (int i : pointsInRect(p1, p2))
        if (i < guids.size())
            drop.insert(guids[i]);
    // The first occurrence of each GUID inside goes.
    QStringList& marked = m_node->m_markedDataGUIDs;
    QStringList kept;
    kept.reserve(marked.size());
    for (const QString& guid : marked) {
        // remove is true only the first time a GUID is met, so later copies stay: dropping a from
        // a, b, a leaves b, a. The order of the rest is kept.
        if (drop.remove(guid))
            continue;
        kept.append(guid);
    }
    marked = kept;
    emitChanged();
}

void MarkingPlotItem::unmarkAll()
{
    // The node's list is not cleared here. Receivers get an empty list, and markThisSlot, when
    // given it, stores it in the node.
    QStringList none;
    emit markedDataGUIDsChangedSignal(none, !m_plotsRows);
}

void MarkingPlotItem::reverseMark()
{
    if (!m_node)
        return;
    QSet<QString> skipped;
    // A GUID in both sets must flip once, not twice, so set 2 skips what set 1 flipped and has to
    // run after it. With a and b marked, set 1 holding a and c, and set 2 holding a and b: set 1
    // leaves b, c and records a and c; set 2 skips a and flips b, leaving c. Without the skip, a
    // would be marked again.
    if (m_setNumber == 2) {
        for (const char* key : {kRemovedKey, kInsertedKey})
            for (const QString& guid : m_node->property(key).toStringList())
                skipped.insert(guid);
    }
    QStringList& marked = m_node->m_markedDataGUIDs;
    QSet<QString> present(marked.begin(), marked.end());
    QSet<QString> removed;
    QStringList inserted, removedInOrder;
    for (const QString& guid : pointGUIDs()) {
        if (skipped.contains(guid))
            continue;
        if (!present.contains(guid)) {
            marked.append(guid);
            present.insert(guid);
            inserted.append(guid);
        } else {
            // Removals are only noted here and made below in one pass over the list, instead of a
            // search through it for each GUID. present follows each flip at once, so it holds the
            // state after the loop's steps so far.
            present.remove(guid);
            removed.insert(guid);
            removedInOrder.append(guid);
        }
    }
    if (!removed.isEmpty()) {
        QStringList kept;
        kept.reserve(marked.size());
        for (const QString& guid : marked) {
            if (removed.remove(guid))
                continue;
            kept.append(guid);
        }
        marked = kept;
    }
    if (m_setNumber == 1) {
        // Written before the signal goes out and replaced on each run, so set 2 finds the flips of
        // set 1's latest run.
        m_node->setProperty(kRemovedKey, removedInOrder);
        m_node->setProperty(kInsertedKey, inserted);
    }
    emitChanged();
}

void MarkingPlotItem::markThisSlot(QStringList& guids, bool rowGuids)
{
    // Row GUIDs name no points when rows are plotted, nor column GUIDs when columns are; such a
    // call changes neither the overlay nor the node's list.
    if (!m_node || rowGuids == m_plotsRows)
        return;
    QPolygonF points;
    // With the show action unchecked, points stays empty and the overlay is cleared, yet the GUIDs
    // are still stored below.
    if (isShown()) {
        const QHash<QString, int>& index = pointIndex();
        for (const QString& guid : guids) {
            const int i = index.value(guid, -1);
            // A GUID may belong to the other set only, or have no value yet because nothing has
            // been plotted; it gets no symbol but stays in the list.
            if (i >= 0 && arma::uword(i) < m_x.n_elem && arma::uword(i) < m_y.n_elem)
                points.append(QPointF(m_x[arma::uword(i)], m_y[arma::uword(i)]));
        }
    }
    // Callers here pass the node's own list, which needs no copy; any other list replaces it.
    if (&guids != &m_node->m_markedDataGUIDs)
        m_node->m_markedDataGUIDs = guids;
    if (!m_markCurve)
        return;
    m_markCurve->setSamples(points);
    // The curve owns its symbol and deletes the previous one, so a new one on each call does not
    // pile up.
    m_markCurve->setSymbol(
        new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::blue, Qt::BDiagPattern), QPen(Qt::red), QSize(10, 10)));
    m_markCurve->setStyle(QwtPlotCurve::Dots);
    m_markCurve->setItemAttribute(QwtPlotItem::Legend, false);
    // Attaching a curve to the plot it is already on does nothing in Qwt, so this can run on each
    // call.
    if (m_plotWidget && m_plotWidget->getPlot())
        m_markCurve->attach(m_plotWidget->getPlot());
    replot();
}

void MarkingPlotItem::slot_labelChanged()
{
    DotRootPropertyPredictionWidget* labels = labelPanel(m_plotWidget);
    if (!labelsFollowPanel() || !labels || !m_symbolCurve)
        return;
    // Each set has its own label source.
    labels->labelSet(m_symbolCurve.get(), m_setNumber);
    replot();
}

// ---------------------------------------------------------------- internal

InternalMdiPlotItem::InternalMdiPlotItem(const QString& name, int setNumber, int curveForm, QwtPlotEx* plotWidget,
                                         NodeMatrixSubSetPlot* node, QWidget* owner)
    : MarkingPlotItem(name, setNumber, plotWidget, node, owner)
{
    if (!m_node)
        return;
    m_node->m_bCurrentPlotNodeMatrixRowOrCol = !m_plotsRows;
    m_xCombo = new QComboBox;
    m_yCombo = new QComboBox;
    fillFromNames(m_xCombo, matrixX(), m_plotsRows);
    fillFromNames(m_yCombo, matrixY(), m_plotsRows);
    // Form 1 gives a plain curve and form 0 a symbol curve. With any other value there is neither,
    // and plotIndex draws only the marks.
    if (curveForm == 1) {
        m_plainCurve = newPlainCurve(m_name, m_node, m_setNumber);
        if (m_plotWidget)
            m_plotWidget->applyDotProperty(dynamic_cast<DotProperty*>(setRecord(m_node, m_setNumber)),
                                           m_plainCurve);
    } else if (curveForm == 0) {
        createSymbolCurve(matrixX());
    }
    createMarkCurve();
    connectPicker();
}

InternalMdiPlotItem::~InternalMdiPlotItem()
{
    deleteUnplaced(m_xCombo);
    deleteUnplaced(m_yCombo);
}

NodeMatrix* InternalMdiPlotItem::matrixX() const
{
    return m_node ? (m_setNumber == 1 ? m_node->getNodeMatrix1() : m_node->getNodeMatrix2()) : nullptr;
}

NodeMatrix* InternalMdiPlotItem::matrixY() const
{
    return m_node ? (m_setNumber == 1 ? m_node->getNodeMatrix1y() : m_node->getNodeMatrix2y()) : nullptr;
}

// The points are named by the x matrix alone, so entry i of the y matrix's row or column must
// belong to the same GUID.
NodeMatrix* InternalMdiPlotItem::pointMatrix() const
{
    return matrixX();
}

void InternalMdiPlotItem::setLabelAction(QAction* action)
{
    m_showAction = action;
    if (!action)
        return;
    action->setCheckable(true);
    // The panel is looked up only now, so it must exist before the action is set for its slot to
    // be connected.
    if (Property* panel = m_plotWidget ? m_plotWidget->getProperty() : nullptr)
        connect(action, &QAction::triggered, panel, &Property::scatterLabelChangedAlgorithmInteriorColCheckBox);
}

int InternalMdiPlotItem::currentXIndex() const
{
    // -1 when there is no combo or nothing is selected; plotIndex takes unsigned numbers.
    return m_xCombo ? m_xCombo->currentIndex() : -1;
}

int InternalMdiPlotItem::currentYIndex() const
{
    return m_yCombo ? m_yCombo->currentIndex() : -1;
}

void InternalMdiPlotItem::plotIndex(unsigned xIndex, unsigned yIndex)
{
    if (!m_node)
        return;
    NodeMatrix* x = matrixX();
    arma::vec xs, ys;
    // Both lines are read into locals first. If either index does not fit, m_x and m_y keep the
    // last matching pair and the curve stays as it was.
    if (line(x, m_plotsRows, xIndex, xs) && line(matrixY(), m_plotsRows, yIndex, ys) && m_plotWidget) {
        m_x = xs;
        m_y = ys;
        if (m_symbolCurve) {
            m_plotWidget->plotThis(m_symbolCurve.get(), m_x, m_y, QwtPlotCurve::Dots);
            m_symbolCurve->m_labelMatrix = x;
        } else if (m_plainCurve) {
            m_plotWidget->plotThis(m_plainCurve, m_x, m_y, QwtPlotCurve::Dots);
        }
        // Must follow the new m_x and m_y, from which the marks take their positions. The flag
        // passed is the one markThisSlot accepts for this item.
        markThisSlot(m_node->m_markedDataGUIDs, !m_plotsRows);
    }
    // Done even when nothing could be plotted, so the node's current matrix is this set's either
    // way.
    if (m_setNumber == 1)
        m_node->setCurrentPlotNodeMatrix(x, !m_plotsRows);
    else
        m_node->setCurrentPlotNodeMatrix2(x);
    if (m_symbolCurve && m_symbolCurve->m_differenceShown)
        m_symbolCurve->updateDifferrenceShape(!isShown());
    if (labelPanel(m_plotWidget))
        slot_labelChanged();
}

void InternalMdiPlotItem::removeFromPlot()
{
    if (!m_node)
        return;
    if (m_symbolCurve) {
        detachSymbolCurve();
    } else if (m_plainCurve) {
        m_plainCurve->detach();
        if (Property* panel = m_plotWidget ? m_plotWidget->getProperty() : nullptr)
            panel->deletePlotItem(m_plainCurve, 1);
    }
    // m_x and m_y keep their values, so the marks go only if the show action is unchecked by now.
    markThisSlot(m_node->m_markedDataGUIDs, !m_plotsRows);
    replot();
}

// ---------------------------------------------------------------- external

ExternalMdiPlotItem::ExternalMdiPlotItem(const QString& name, int setNumber, QwtPlotEx* plotWidget,
                                         NodeMatrixSubSetPlot* node, QWidget* owner)
    : MarkingPlotItem(name, setNumber, plotWidget, node, owner)
{
    if (!m_node)
        return;
    const int curveType = m_node->plotCurveType();
    // Only dots of plotted columns get a symbol curve; lines, and dots of plotted rows, use a
    // plain one. The property branches below therefore find m_plainCurve set.
    if (m_node->plotRowColType() == 1 && curveType == 1) {
        createSymbolCurve(getMatrixNode());
        m_style = QwtPlotCurve::Dots;
    } else {
        m_plainCurve = newPlainCurve(m_name, m_node, m_setNumber);
    }
    createMarkCurve();
    PropertyBase* property = setRecord(m_node, m_setNumber);
    if (curveType == 0) {
        if (m_plotWidget)
            m_plotWidget->applyLineProperty(dynamic_cast<LineProperty*>(property), m_plainCurve);
        m_style = QwtPlotCurve::Lines;
    } else if (curveType == 1 && m_plotsRows) {
        if (m_plotWidget)
            m_plotWidget->applyDotProperty(dynamic_cast<DotProperty*>(property), m_plainCurve);
        m_style = QwtPlotCurve::Dots;
    }
    m_combo = new QComboBox;
    fillFromNames(m_combo, getMatrixNode(), m_plotsRows);
    connectPicker();
}

ExternalMdiPlotItem::~ExternalMdiPlotItem()
{
    deleteUnplaced(m_combo);
}

NodeMatrix* ExternalMdiPlotItem::getMatrixNode() const
{
    return m_node ? (m_setNumber == 1 ? m_node->getNodeMatrix1() : m_node->getNodeMatrix2()) : nullptr;
}

NodeMatrix* ExternalMdiPlotItem::pointMatrix() const
{
    return getMatrixNode();
}

// slot_labelChanged asks this before it touches the panel: sets of curve type 0, drawn as lines,
// get no labels from it.
bool ExternalMdiPlotItem::labelsFollowPanel() const
{
    return m_node && m_node->plotCurveType() == 1;
}

void ExternalMdiPlotItem::setShowAction(QAction* action)
{
    m_showAction = action;
    if (action)
        action->setCheckable(true);
}

int ExternalMdiPlotItem::currentIndex() const
{
    return m_combo ? m_combo->currentIndex() : -1;
}

void ExternalMdiPlotItem::plotIndex(unsigned index)
{
    if (!m_node)
        return;
    NodeMatrix* matrix = getMatrixNode();
    // The set's matrix is current also when the row asked for is not there;
    // whether the marks are row GUIDs stays the node's.
    if (m_setNumber == 1)
        m_node->setCurrentPlotNodeMatrix(matrix, m_node->m_bCurrentPlotNodeMatrixRowOrCol);
    else
        m_node->setCurrentPlotNodeMatrix2(matrix);
    arma::vec ys;
    if (!m_plotWidget || !line(matrix, m_plotsRows, index, ys))
        return;
    const arma::uword n = ys.n_elem;
    // A point's x is its position: 4 values give 0, 1, 2, 3. The empty case is apart because n is
    // unsigned and n - 1 would wrap round to a huge number.
    m_x = n ? arma::linspace<arma::vec>(0, double(n - 1), n) : arma::vec();
    m_y = ys;
    // The names along the x axis are those of the points, so of the direction not plotted: column
    // names under a row. The plot takes ownership of the new scale draw and deletes the one
    // before.
    const QVector<QStringList>& names = m_plotsRows ? matrix->getColNames() : matrix->getRowNames();
    if (!names.isEmpty() && !names.first().isEmpty() && m_plotWidget->getPlot())
        m_plotWidget->getPlot()->setAxisScaleDraw(QwtPlot::xBottom, new ScaleDraw(names.first()));
    const auto style = QwtPlotCurve::CurveStyle(m_style);
    // Plotted rows always have a plain curve, since the constructor makes a symbol curve for
    // columns only.
    if (m_plotsRows || m_plainCurve)
        m_plotWidget->plotThis(m_plainCurve, m_x, m_y, style);
    else
        m_plotWidget->plotThis(m_symbolCurve.get(), m_x, m_y, style);
    markThisSlot(m_node->m_markedDataGUIDs, !m_plotsRows);
    if (m_symbolCurve && m_symbolCurve->m_differenceShown)
        m_symbolCurve->updateDifferrenceShape(!isShown());
    slot_labelChanged();
}

void ExternalMdiPlotItem::removeFromPlot()
{
    if (!m_node)
        return;
    if (m_symbolCurve)
        detachSymbolCurve();
    if (m_plainCurve) {
        m_plainCurve->detach();
        Property* panel = m_plotWidget ? m_plotWidget->getProperty() : nullptr;
        // The number must match the kind of curve, 0 for lines and 1 for dots, which m_style has
        // kept since the constructor.
        if (panel && m_style == QwtPlotCurve::Lines)
            panel->deletePlotItem(m_plainCurve, 0);
        else if (panel && m_style == QwtPlotCurve::Dots && m_plotsRows)
            panel->deletePlotItem(m_plainCurve, 1);
    }
    markThisSlot(m_node->m_markedDataGUIDs, !m_plotsRows);
    replot();
}
