/*
 * Shared machinery for windows that show a calibration set beside a prediction or validation set,
 * as scatter or as lines. The window owns one plot item per set; derived constructors call
 * createItems first, then createGroup, which gives the items their actions, and then connect the
 * signals. A click on a set action passes through a slot that keeps at least one set on, and then
 * reaches the derived updatePlot, which calls drawSets. drawSets plots or removes each item and
 * fills the table from the node's current matrices. The suggested model size only moves the
 * component box, and the box's own signal causes the redraw.
 */
#include "PredictionResultWindow.h"

#include "plots/MarkingPlotItems.h"
#include "plots/QwtPlotEx.h"
#include "plots/SymbolCurve.h"
#include "plots/property/InternalScatterColPropertyWidget.h"
#include "plots/property/LabelPanels.h"
#include "plots/property/Property.h"
#include "ribbon/RibbonGroup.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "validation/NodeValidation.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSetPlot;
using VLT::Interfaces::NodeValidation;
namespace rw = ResultWindow;

namespace {

// Whether the matrix holds the row (rows) or column an item draws.
bool holds(const NodeMatrix* matrix, int index, bool rows)
{
    return rows ? rw::hasRow(matrix, index) : rw::hasColumn(matrix, index);
}

} // namespace

// Only stores the page. Items, ribbon group and first draw are left to derived constructors,
// because a virtual call from here would not reach their overrides of updatePlot or componentBox.
PredictionResultWindow::PredictionResultWindow(Qtitan::RibbonPage* page, QObject* node)
    : MdiChildMatrixPlot(node), m_page(page)
{
}

// Covers a window destroyed without a close event; after a close the items are already null and
// resetting them again is harmless.
PredictionResultWindow::~PredictionResultWindow()
{
    deleteItems();
    removeContextGroup();
}

void PredictionResultWindow::deleteItems()
{
    // The items take their curves off the plot, which must still be there.
    m_preItem.reset();
    m_calItem.reset();
}

void PredictionResultWindow::closeEvent(QCloseEvent* event)
{
    // Before the base class handles the close, while the plot still exists. From then on drawSets
    // finds no items and returns.
    deleteItems();
    MdiChildMatrixPlot::closeEvent(event);
}

bool PredictionResultWindow::validationSet(const NodeMatrix* setTwo)
{
    // The matrix, its result folder, the folder's owner.
    const NodeBase* folder = setTwo ? setTwo->GetParent() : nullptr;
    // Two steps up the tree, each allowed to be null; a missing matrix, folder or owner gives
    // false, which setTwoName turns into "Prediction Set".
    const NodeBase* owner = folder ? folder->GetParent() : nullptr;
    return qobject_cast<const NodeValidation*>(owner) != nullptr;
}

QString PredictionResultWindow::setTwoName(const NodeMatrix* setTwo)
{
    return validationSet(setTwo) ? tr("Validation Set") : tr("Prediction Set");
}

DotRootPropertyPredictionWidget* PredictionResultWindow::installLabelPanel(QwtPlotEx* plot, NodeMatrixSubSetPlot* node,
                                                                          const QString& caption1,
                                                                          const QString& caption2,
                                                                          const SetRelabel& set1,
                                                                          const SetRelabel& set2)
{
    // Without a property panel or node nothing is connected and the result is null, so callers
    // must expect that.
    Property* panel = plot ? plot->getProperty() : nullptr;
    if (!panel || !node)
        return nullptr;
    // A missing matrix offers no label titles instead of failing.
    const auto titles = [](const NodeMatrix* m) { return m ? m->getRowNamesTitles() : QVector<QString>(); };
    DotRootPropertyPredictionWidget* labels = panel->setupPredictionLabelWidget(
        titles(node->getNodeMatrix1()), titles(node->getNodeMatrix2()), caption1, caption2);
    const auto follow = [panel, labels](const SetRelabel& set, const QString& curveGUID) {
        if (!set.receiver || !set.relabel)
            return;
        // The receiver is the connection's context object, so Qt drops the connection when it is
        // destroyed. Being direct, the relabelling is finished before the panel's emit returns.
        connect(labels, &DotRootPropertyPredictionWidget::signal_labelChanged, set.receiver, set.relabel,
                Qt::DirectConnection);
        // Regrouped points move, and so must their labels.
        if (InternalScatterColPropertyWidget* editor = panel->m_interiorColWidgets.value(curveGUID, nullptr))
            connect(editor, &InternalScatterColPropertyWidget::showDifferenceShape, set.receiver, set.relabel,
                    Qt::DirectConnection);
    };
    // The curve's editor is looked up once, at this call; only an editor already registered under
    // the curve's current GUID gets connected.
    follow(set1, node->getCurveGUID1());
    follow(set2, node->getCurveGUID2());
    return labels;
}

void PredictionResultWindow::installItemLabelPanel(const QString& caption1, const QString& caption2)
{
    // The lambda holds a raw pointer, but the same item is also the receiver, so the connection
    // ends with the item and the pointer is not used after that. A null item gives a null
    // receiver, which installLabelPanel skips.
    const auto follow = [](MarkingPlotItem* item) {
        return SetRelabel{item, [item] { item->slot_labelChanged(); }};
    };
    installLabelPanel(m_plotWidget, plotNode(), caption1, caption2, follow(m_calItem.get()),
                      follow(m_preItem.get()));
}

// Call after createItems: an item made later would not receive its action. When no group can be
// added the result is null and both actions stay null, which calShown and preShown report as not
// shown.
Qtitan::RibbonGroup* PredictionResultWindow::createGroup(bool calChecked, bool preChecked, bool validation)
{
    Qtitan::RibbonGroup* group = addContextGroup();
    if (!group)
        return nullptr;
    m_calAction = rw::addAction(group, "modelToolbarCalAction.png", tr("Calibration Set"), true, calChecked);
    m_preAction = rw::addAction(group, "modelToolbarValAction.png", tr("Prediction Set"), true, preChecked);
    // Only the displayed caption changes; the action keeps its role as the switch for set 2.
    if (validation)
        m_preAction->setIconText(Qtitan::RibbonGroup::largeCaption(tr("Validation Set")));
    // The items are scatter items or line items depending on the derived class. qobject_cast picks
    // the matching setter and yields null for the other kind or for a missing item.
    if (auto* item = qobject_cast<InternalMdiPlotItem*>(m_calItem.get()))
        item->setLabelAction(m_calAction);
    if (auto* item = qobject_cast<InternalMdiPlotItem*>(m_preItem.get()))
        item->setLabelAction(m_preAction);
    if (auto* item = qobject_cast<ExternalMdiPlotItem*>(m_calItem.get()))
        item->setShowAction(m_calAction);
    if (auto* item = qobject_cast<ExternalMdiPlotItem*>(m_preItem.get()))
        item->setShowAction(m_preAction);
    return group;
}

void PredictionResultWindow::addSuggestedAction(Qtitan::RibbonGroup* group)
{
    if (!group)
        return;
    m_suggestedPCAction = rw::addAction(group, "modelToolBarOptimal.png", tr("Suggested PC"), false, false);
    // The slot only changes the component box; the redraw comes from the box's signal, which the
    // derived window connects.
    connect(m_suggestedPCAction, &QAction::triggered, this, &PredictionResultWindow::slot_optimalAction);
}

void PredictionResultWindow::connectSetActions()
{
    if (!m_calAction || !m_preAction)
        return;
    // The slots must be connected before updatePlot, since Qt calls them in that order. Clicking
    // the only checked set unchecks it; the slot checks it again, and only then does updatePlot
    // read the toggles. Reversed, it would draw with both sets off. As updatePlot is virtual, the
    // derived version runs.
    connect(m_preAction, &QAction::triggered, this, &PredictionResultWindow::slot_preAction);
    connect(m_calAction, &QAction::triggered, this, &PredictionResultWindow::slot_calAction);
    connect(m_calAction, &QAction::triggered, this, &PredictionResultWindow::updatePlot);
    connect(m_preAction, &QAction::triggered, this, &PredictionResultWindow::updatePlot);
}

// Marks travel from the window to each item and from the item to the node, and the node's
// markThisSignal comes back to both items, so a mark made in one place reaches the others. The
// connections are direct, so the whole chain runs within the emitting call. Both items must exist.
void PredictionResultWindow::connectMarking()
{
    NodeMatrixSubSetPlot* node = plotNode();
    for (MarkingPlotItem* item : {m_calItem.get(), m_preItem.get()}) {
        connect(this, &MdiChildMatrixPlot::markedDataGUIDsChangedSignal, item,
                &MarkingPlotItem::markedDataGUIDsChangedSignal, Qt::DirectConnection);
        connect(item, &MarkingPlotItem::markedDataGUIDsChangedSignal, node,
                &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, Qt::DirectConnection);
        connect(node, &NodeMatrixSubSetPlot::markThisSignal, item, &MarkingPlotItem::markThisSlot,
                Qt::DirectConnection);
    }
}

void PredictionResultWindow::handMarkActions()
{
    // Both items get the same five actions, so one marking mode applies to both sets.
    for (MarkingPlotItem* item : {m_calItem.get(), m_preItem.get()})
        item->setMarkActions(markWithRectAction(), unmarkWithRectAction(), markOneByOneAction(), unmarkAllAction(),
                             markReverseAction());
}

bool PredictionResultWindow::calShown() const
{
    // Without a ribbon group there is no action, and the set counts as hidden.
    return m_calAction && m_calAction->isChecked();
}

bool PredictionResultWindow::preShown() const
{
    return m_preAction && m_preAction->isChecked();
}

// Qt has flipped the action already; the other set's being off turns it back on.
void PredictionResultWindow::slot_calAction()
{
    if (!m_calAction || !m_preAction)
        return;
    // setChecked emits toggled but not triggered, so this correction does not enter the slot
    // again.
    if (!m_preAction->isChecked())
        m_calAction->setChecked(true);
    // Only removal is done here; a set switched on again is drawn by the updatePlot that follows.
    if (!m_calAction->isChecked() && m_calItem)
        m_calItem->removeFromPlot();
}

void PredictionResultWindow::slot_preAction()
{
    if (!m_calAction || !m_preAction)
        return;
    // The mirror of slot_calAction: with both sets on, a click hides set 2; with set 1 already
    // off, the click has no lasting effect.
    if (!m_calAction->isChecked())
        m_preAction->setChecked(true);
    if (!m_preAction->isChecked() && m_preItem)
        m_preItem->removeFromPlot();
}

int PredictionResultWindow::suggestedIndex(int optimal) const
{
    const NodeMatrixSubSetPlot* node = plotNode();
    // Ordinary lists start at one component, so a suggestion of 3 is entry 2; on an IsOrthNode
    // node it is entry 3. A suggestion of 0 gives -1 on an ordinary list, so callers must check
    // the range.
    return node && node->property("IsOrthNode").toBool() ? optimal : optimal - 1;
}

void PredictionResultWindow::slot_optimalAction()
{
    QComboBox* box = componentBox();
    const NodeMatrixSubSetPlot* node = plotNode();
    // A negative m_optimal means there is no suggestion.
    if (!box || !node || node->m_optimal < 0)
        return;
    const int index = suggestedIndex(node->m_optimal);
    // QComboBox signals only a real change, so choosing the entry already shown causes no redraw.
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

// The box must be filled beforehand, as the stored index is checked against its count. When the
// suggestion is followed and in range, it replaces the stored entry.
void PredictionResultWindow::restoreComponent(int stored, bool followSuggestion)
{
    QComboBox* box = componentBox();
    if (!box)
        return;
    box->setCurrentIndex(rw::itemOrFirst(stored, box->count()));
    if (followSuggestion)
        slot_optimalAction();
}

void PredictionResultWindow::showSuggestion(bool& follow)
{
    const NodeMatrixSubSetPlot* node = plotNode();
    const QComboBox* box = componentBox();
    if (m_suggestedPCAction && node && box) {
        // -1 stands for no suggestion and fails the range test below.
        const int index = node->m_optimal >= 0 ? suggestedIndex(node->m_optimal) : -1;
        const bool offered = index >= 0 && index < box->count();
        // Enabled only where a click would change something: with 5 entries and suggested entry 2,
        // it is on while entry 0 is shown and off once entry 2 is.
        m_suggestedPCAction->setEnabled(offered && box->currentIndex() != index);
    }
    // The action is not checkable: once drawn, the node keeps the chosen entry.
    follow = m_suggestedPCAction && m_suggestedPCAction->isChecked();
}

// ---------------------------------------------------------------- scatter of two sets

InternalMdiPlotItem* PredictionScatterWindow::calScatter() const
{
    // An unchecked cast: it relies on m_calItem having been made by this class's createItems. A
    // null item stays null.
    return static_cast<InternalMdiPlotItem*>(m_calItem.get());
}

InternalMdiPlotItem* PredictionScatterWindow::preScatter() const
{
    return static_cast<InternalMdiPlotItem*>(m_preItem.get());
}

QComboBox* PredictionScatterWindow::componentBox() const
{
    // Set 1's x box serves both sets; there is none until the items exist.
    return calScatter() ? calScatter()->xCombo() : nullptr;
}

void PredictionScatterWindow::createItems(const QString& calName, const QString& preName)
{
    m_calItem = std::make_unique<InternalMdiPlotItem>(calName, 1, 0, m_plotWidget, plotNode(), this);
    m_preItem = std::make_unique<InternalMdiPlotItem>(preName, 2, 0, m_plotWidget, plotNode(), this);
    // This call and the next use both items without a null test, so they come after both are made.
    handMarkActions();
    connectMarking();
}

void PredictionScatterWindow::drawSets(int x, int y)
{
    NodeMatrixSubSetPlot* node = plotNode();
    InternalMdiPlotItem* cal = calScatter();
    InternalMdiPlotItem* pre = preScatter();
    if (!node || !cal || !pre)
        return;
    const bool calOn = calShown();
    const bool preOn = preShown();
    for (InternalMdiPlotItem* item : {pre, cal}) {
        // A negative index is raised to 0, because converting it to unsigned would give a huge
        // one. The fit tests below use the index as passed.
        if (item == pre ? preOn : calOn)
            item->plotIndex(unsigned(std::max(0, x)), unsigned(std::max(0, y)));
        else
            item->removeFromPlot();
    }
    NodeMatrix* cx = node->getNodeMatrix1();
    NodeMatrix* cy = node->getNodeMatrix1y();
    NodeMatrix* px = node->getNodeMatrix2();
    NodeMatrix* py = node->getNodeMatrix2y();
    // Set 1's orientation is applied to both sets, for the fit tests as well as for the table.
    const bool rows = cal->isPlotRows();
    // A set fits only if both its x and its y matrix hold the requested row or column. With both
    // sets on, both must fit before the table is filled.
    const bool calFits = holds(cx, x, rows) && holds(cy, y, rows);
    const bool preFits = holds(px, x, rows) && holds(py, y, rows);
    // The sets hold different samples: side by side they would not fit, so
    // set 2's rows go below set 1's (by rows the oriented fill stacks them).
    if (calOn && preOn && calFits && preFits && rows)
        setAlgorithmTableData(Qt::blue, Qt::red, rows, cx, x, cy, y, px, x, py, y);
    else if (calOn && preOn && calFits && preFits)
        setAlgorithmTableData(Qt::blue, Qt::red, cx, x, cy, y, px, x, py, y);
    else if (calOn && !preOn && calFits)
        setAlgorithmTableData(Qt::blue, Qt::blue, rows, cx, x, cy, y);
    else if (preOn && !calOn && preFits)
        setAlgorithmTableData(Qt::red, Qt::red, rows, px, x, py, y);
}

// ---------------------------------------------------------------- lines of two sets

ExternalMdiPlotItem* PredictionLineWindow::calLine() const
{
    // Unchecked like the scatter casts: it relies on this class's createItems having made the
    // item.
    return static_cast<ExternalMdiPlotItem*>(m_calItem.get());
}

ExternalMdiPlotItem* PredictionLineWindow::preLine() const
{
    return static_cast<ExternalMdiPlotItem*>(m_preItem.get());
}

QComboBox* PredictionLineWindow::componentBox() const
{
    return calLine() ? calLine()->combo() : nullptr;
}

void PredictionLineWindow::createItems(const QString& calName, const QString& preName, bool marking)
{
    m_calItem = std::make_unique<ExternalMdiPlotItem>(calName, 1, m_plotWidget, plotNode(), this);
    m_preItem = std::make_unique<ExternalMdiPlotItem>(preName, 2, m_plotWidget, plotNode(), this);
    // Without marking, the items are drawn but neither receive the marking actions nor take part
    // in the exchange of marks.
    if (!marking)
        return;
    handMarkActions();
    connectMarking();
}

void PredictionLineWindow::drawSets(int index, bool sideBySide)
{
    NodeMatrixSubSetPlot* node = plotNode();
    ExternalMdiPlotItem* cal = calLine();
    ExternalMdiPlotItem* pre = preLine();
    if (!node || !cal || !pre)
        return;
    const bool calOn = calShown();
    const bool preOn = preShown();
    for (ExternalMdiPlotItem* item : {pre, cal}) {
        if (item == pre ? preOn : calOn)
            item->plotIndex(unsigned(std::max(0, index)));
        else
            item->removeFromPlot();
    }
    // Fetched at each draw, so a window that has just switched the node's current matrices gets
    // the new ones.
    NodeMatrix* c = node->getNodeMatrix1();
    NodeMatrix* p = node->getNodeMatrix2();
    const bool rows = cal->isPlotRows();
    const bool calFits = holds(c, index, rows);
    const bool preFits = holds(p, index, rows);
    // Set 2 comes first in the table, with its red. sideBySide is for sets whose rows correspond;
    // otherwise column data goes to the overload without an orientation, as in the scatter window.
    if (calOn && preOn && calFits && preFits && (sideBySide || rows))
        setAlgorithmTableData(Qt::red, Qt::blue, rows, p, index, c, index);
    else if (calOn && preOn && calFits && preFits)
        setAlgorithmTableData(Qt::red, Qt::blue, p, index, c, index);
    else if (calOn && !preOn && calFits)
        setAlgorithmTableData(Qt::blue, Qt::blue, rows, c, index);
    else if (preOn && !calOn && preFits)
        setAlgorithmTableData(Qt::red, Qt::red, rows, p, index);
}
