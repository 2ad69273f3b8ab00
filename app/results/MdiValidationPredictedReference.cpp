/*
 * Plots the predictions for an external validation set against their reference values, for one
 * response and one model size, and lets the user mark samples. The constructor connects picker,
 * node and actions, then makes the curve and the ribbon group and draws. updatePlot turns the two
 * box positions into a column of each matrix and keeps the values in members, which the marking
 * slots read through points(). The list of marked GUIDs lives in the node: mouse actions change it
 * there and emitMarks announces it, while markThisSlot shows a list on the plot.
 */
#include "MdiValidationPredictedReference.h"

#include "plots/PlotPicker.h"
#include "plots/QwtPlotEx.h"
#include "plots/SetCurve.h"
#include "plots/SymbolCurve.h"
#include "plots/property/Property.h"
#include "ribbon/RibbonGroup.h"
#include "windows/NodeWindows.h"

#include "matrix/NodeMatrix.h"
#include "plots/results/ValidationResultPlots.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>

#include <qwt_plot_curve.h>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSetPlot;
using VLT::Interfaces::NodeValidationPredictedReference;
namespace rw = ResultWindow;

namespace {

// Constructed during static initialisation, it ties the node type to the function that creates
// this window.
const NodeWindowRegistrar registerValidationPredictedReference(
    {NodeBase::NT_NodeValidationPredictedReference},
    [](NodeBase* node, Qtitan::RibbonPage* page) -> MdiChild* { return new MdiValidationPredictedReference(page, node); });

} // namespace

MdiValidationPredictedReference::MdiValidationPredictedReference(Qtitan::RibbonPage* page, QObject* node)
    : MdiChildMatrixPlot(node), m_plotNode(qobject_cast<NodeValidationPredictedReference*>(node)), m_page(page)
{
    if (!m_plotNode)
        return;
    setTitleAndAxisTitles(QStringLiteral("Predicted vs. Reference"), QStringLiteral("Reference Y[PC 1]"),
                          QStringLiteral("Predicted Y[PC 1]"));
    createPlotAndTable();
    // A press in the picker goes to single marking. The overlay's signal reaches both rectangle
    // slots, and each of them acts only while its own action is checked.
    if (PlotPicker* picker = m_plotWidget->getPicker()) {
        connect(picker, &PlotPicker::mousePressSignal, this, &MdiValidationPredictedReference::markOneByOne);
        if (DeceiveWidget* overlay = picker->overlay()) {
            connect(overlay, &DeceiveWidget::mousePressedSignal, this, &MdiValidationPredictedReference::markWithRect);
            connect(overlay, &DeceiveWidget::mousePressedSignal, this,
                    &MdiValidationPredictedReference::unmarkWithRect);
        }
    }
    connect(this, &MdiChildMatrixPlot::markedDataGUIDsChangedSignal, m_plotNode.data(),
            &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, Qt::DirectConnection);
    // markThisSlot takes the list by non-const reference, which a queued connection cannot carry,
    // so the call has to be direct.
    connect(m_plotNode.data(), &NodeMatrixSubSetPlot::markThisSignal, this,
            &MdiValidationPredictedReference::markThisSlot, Qt::DirectConnection);
    // Must come before createSymbolCurve, which takes the row GUIDs from the node's current
    // matrix.
    m_plotNode->setCurrentPlotNodeMatrix(m_plotNode->m_predictedMatrix, true);
    createSymbolCurve();
    setRibbonPage(m_page);
    createRibbonGroup();
    updatePlot();
    createOriginLines();
    layOutPlotAndTable();
    if (markReverseAction())
        connect(markReverseAction(), &QAction::triggered, this, &MdiValidationPredictedReference::reverseMark);
    // updatePlot applies the marks only when it gets as far as drawing; this call also covers a
    // window with no response or model size.
    markThisSlot(m_plotNode->m_markedDataGUIDs, true);
    if (Property* panel = m_plotWidget->getProperty())
        panel->setupScatterLabelWidget();
}

MdiValidationPredictedReference::~MdiValidationPredictedReference()
{
    deleteCurve();
    removeContextGroup();
}

void MdiValidationPredictedReference::deleteCurve()
{
    deleteSetCurve(m_plotWidget, m_symbolCurve);
}

// Removes the curve while the plot widget still exists, before the base class handles the closing.
// The destructor does the same for a window that was never closed.
void MdiValidationPredictedReference::closeEvent(QCloseEvent* event)
{
    deleteCurve();
    MdiChildMatrixPlot::closeEvent(event);
}

void MdiValidationPredictedReference::createSymbolCurve()
{
    NodeValidationPredictedReference* node = m_plotNode;
    NodeMatrix* current = node->currentPlotNodeMatrix();
    // Made only when the node has no list yet, with the number of rows, so a list already in the
    // node is kept.
    if (node->m_guids1.isEmpty())
        node->setGuid1Proprty(rw::rowGUIDs(current).size());
    m_symbolCurve = makeSetCurve(node, m_plotWidget, tr("External Validation Set"), node->m_valGUID,
                                 node->m_valProperty, node->m_guids1, current, Qt::blue);
    const arma::mat* y = current ? current->getY() : nullptr;
    if (y && !y->is_empty())
        m_plotWidget->getProperty()->showDotPropertyWidget(node->m_valGUID, this);
}

void MdiValidationPredictedReference::createRibbonGroup()
{
    Qtitan::RibbonGroup* group = addContextGroup();
    if (!group)
        return;
    setOriginLineGroup(group);
    m_suggestedPCAction = rw::addSuggestedAction(group, m_plotNode->m_optimal);
    if (m_suggestedPCAction)
        connect(m_suggestedPCAction, &QAction::triggered, this, &MdiValidationPredictedReference::optimalActionSlot);
    m_yComboBox = rw::addComboBox(group, QString());
    m_pcComboBox = rw::addComboBox(group, QString());
    m_yComboBox->addItems(rw::firstColNames(m_plotNode->m_referenceMatrix));
    // Columns come per model size, each a column per response; without responses there are none.
    const int responses = m_yComboBox->count();
    // 6 predicted columns and 2 responses give 3 sizes. updatePlot relies on the same layout when
    // it computes its column.
    const int sizes = responses > 0 ? rw::firstColNames(m_plotNode->m_predictedMatrix).size() / responses : 0;
    for (int k = 1; k <= sizes; ++k)
        m_pcComboBox->addItem(QStringLiteral("PC %1").arg(k));
    // m_indexXComboBox holds the response and m_indexYComboBox the model size. Both are restored
    // before the connections below, since updatePlot writes both back and would replace the one
    // not yet restored.
    m_yComboBox->setCurrentIndex(rw::itemOrFirst(m_plotNode->m_indexXComboBox, m_yComboBox->count()));
    m_pcComboBox->setCurrentIndex(rw::itemOrFirst(m_plotNode->m_indexYComboBox, m_pcComboBox->count()));
    Property* panel = m_plotWidget->getProperty();
    for (QComboBox* box : {m_yComboBox, m_pcComboBox}) {
        box->setMinimumWidth(70);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &MdiValidationPredictedReference::updatePlot);
        // Connected after updatePlot, so the panel's slot runs when the new values are already in
        // place.
        if (panel)
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), panel,
                    &Property::scatterLabelChangedAlgorithmInteriorColCheckBox);
    }
    // Overrides the stored size with the suggested one. The boxes are connected by now, so a
    // changed index already draws here; the curve exists because it was created before the group.
    if (m_plotNode->m_optimalAction)
        optimalActionSlot();
}

// m_optimal counts from 1, the box from 0: a value of 3 selects entry 2, "PC 3". Zero, or a size
// the box does not have, leaves the choice unchanged.
void MdiValidationPredictedReference::optimalActionSlot()
{
    const int index = m_plotNode ? m_plotNode->m_optimal - 1 : -1;
    if (m_pcComboBox && index >= 0 && index < m_pcComboBox->count())
        m_pcComboBox->setCurrentIndex(index);
}

void MdiValidationPredictedReference::updatePlot()
{
    if (!m_plotNode || !m_plotWidget)
        return;
    const int r = rw::currentOrFirst(m_yComboBox);
    const int p = rw::currentOrFirst(m_pcComboBox);
    m_plotNode->m_indexXComboBox = r;
    m_plotNode->m_indexYComboBox = p;
    rw::showSuggestion(m_suggestedPCAction, m_plotNode->m_optimal, p, m_plotNode->m_optimalAction);
    const QString response = m_yComboBox ? m_yComboBox->currentText() : QString();
    const QString size = m_pcComboBox ? m_pcComboBox->currentText() : QString();
    setTitleAndAxisTitles(QStringLiteral("Predicted vs. Reference"), "Reference Y [ " + response + " ]",
                          "Predicted Y [ " + response + ",  " + size + " ]");
    // Without a response or a model size nothing is drawn and the table stays.
    if (!m_yComboBox || !m_pcComboBox || m_yComboBox->count() == 0 || m_pcComboBox->count() == 0)
        return;
    NodeMatrix* reference = m_plotNode->m_referenceMatrix;
    NodeMatrix* predicted = m_plotNode->m_predictedMatrix;
    // Predicted columns run through the responses within each size: with 2 responses, r = 1 and p
    // = 2 give column 5. The reference matrix has one column per response, so r is enough there.
    const int q = r + m_yComboBox->count() * p;
    // If either column is missing, the curve, the table and m_column keep what was last drawn.
    if (!rw::hasColumn(reference, r) || !rw::hasColumn(predicted, q))
        return;
    m_column = q;
    // Kept as members because points() hands out their addresses to the marking code after this
    // call has returned.
    m_referenceValues = rw::column(reference, r);
    m_predictedValues = rw::column(predicted, q);
    if (m_symbolCurve)
        m_plotWidget->plotThis(m_symbolCurve.get(), m_referenceValues, m_predictedValues, QwtPlotCurve::Dots);
    // The table reads both matrices where they are.
    setAlgorithmTableData(Qt::blue, Qt::blue, false, predicted, q, reference, r);
    // Comes before the marks, because points() reads the GUIDs from the current matrix.
    m_plotNode->setCurrentPlotNodeMatrix(predicted, true);
    markThisSlot(m_plotNode->m_markedDataGUIDs, true);
    // The points have just moved, so a difference shape on display is brought up to date.
    if (m_symbolCurve && m_symbolCurve->m_differenceShown)
        m_symbolCurve->updateDifferrenceShape(false);
}

// Pairs the drawn values with the row GUIDs by position, so the current matrix must have its rows
// in the same order as the two vectors. The result points at members and must not outlive the
// window.
rw::MarkSet MdiValidationPredictedReference::points() const
{
    return {&m_referenceValues, &m_predictedValues,
            rw::rowGUIDs(m_plotNode ? m_plotNode->currentPlotNodeMatrix() : nullptr)};
}

// The points are samples, that is rows, so a call about columns is ignored.
void MdiValidationPredictedReference::markThisSlot(QStringList& guids, bool rowOrCol)
{
    if (!rowOrCol || !m_plotNode || !m_plotWidget)
        return;
    const QPolygonF marked = rw::markedPoints(guids, {points()});
    // Comparing addresses tells whether the caller passed the node's own list, as updatePlot does;
    // another list is copied into the node.
    if (&guids != &m_plotNode->m_markedDataGUIDs)
        m_plotNode->m_markedDataGUIDs = guids;
    showMarkedPoints(marked);
}

// Uses m_plotNode without a test, so callers check it first, as the four slots below do.
void MdiValidationPredictedReference::emitMarks()
{
    emit markedDataGUIDsChangedSignal(m_plotNode->m_markedDataGUIDs, true);
}

void MdiValidationPredictedReference::markOneByOne(QPointF pos)
{
    if (!m_plotNode || !markOneByOneAction() || !markOneByOneAction()->isChecked())
        return;
    // Announced only when the call reports a change; the rectangle slots below announce each time
    // they run.
    if (rw::toggleNearest(*this, m_plotNode->m_markedDataGUIDs, {points()}, pos))
        emitMarks();
}

void MdiValidationPredictedReference::markWithRect(QPointF from, QPointF to)
{
    if (!m_plotNode || !markWithRectAction() || !markWithRectAction()->isChecked())
        return;
    rw::markInRect(*this, m_plotNode->m_markedDataGUIDs, {points()}, from, to, true);
    emitMarks();
}

void MdiValidationPredictedReference::unmarkWithRect(QPointF from, QPointF to)
{
    if (!m_plotNode || !unmarkWithRectAction() || !unmarkWithRectAction()->isChecked())
        return;
    rw::markInRect(*this, m_plotNode->m_markedDataGUIDs, {points()}, from, to, false);
    emitMarks();
}

// Needs no test of a checked action, since it is connected to that action's trigger. The GUIDs of
// the points give the set of samples within which the marks are reversed.
void MdiValidationPredictedReference::reverseMark()
{
    if (!m_plotNode)
        return;
    rw::reverse(m_plotNode->m_markedDataGUIDs, points().guids);
    emitMarks();
}
