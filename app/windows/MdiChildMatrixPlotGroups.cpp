// Plain plot windows: the plot and its table over a row-set, column-set or
// sub-set plot node, the "Comments", "Zoom", "Marking." and X/Y groups on
// the ribbon page and the tool switching between zoom, pan and marking.
#include "MdiChildMatrixPlot.h"

#include "NodeWindows.h"
#include "PlotToolGroups.h"
#include "plots/NameLists.h"
#include "plots/PlotPicker.h"
#include "plots/QwtPlotEx.h"
#include "plots/QwtPlotZoomerEx.h"
#include "plots/property/Property.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/MatrixSubTableModels.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSet>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

#include <memory>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrixSubSet;
using VLT::Interfaces::NodeMatrixSubSetPlot;

namespace {

// One factory serves the three plain plot node types. The window stays in a unique_ptr until it is
// handed back, so an exception during ribbon setup still frees it; release() then passes ownership
// to the caller. A null page is allowed and just skips the ribbon setup.
const NodeWindowRegistrar registerPlotWindow(
    {NodeBase::NT_NodeMatrixRowSetPlot, NodeBase::NT_NodeMatrixColSetPlot, NodeBase::NT_NodeMatrixSubSetPlot},
    [](NodeBase* node, Qtitan::RibbonPage* page) -> MdiChild* {
        auto window = std::make_unique<MdiChildMatrixPlot>(node);
        if (page)
            window->setRibbonPage(page);
        return window.release();
    });

// Null counts as not plain, so an unchecked node can be passed in. The list repeats the types
// registered above: a type added there but not here would make createPlainPlotAndTable return
// early.
bool isPlainPlotType(const NodeBase* node)
{
    if (!node)
        return false;
    const auto type = node->GetNodeType();
    return type == NodeBase::NT_NodeMatrixRowSetPlot || type == NodeBase::NT_NodeMatrixColSetPlot
        || type == NodeBase::NT_NodeMatrixSubSetPlot;
}

bool is3DCurve(int type)
{
    return type == VLT::Interfaces::PlotScatter3D || type == VLT::Interfaces::PlotSurface3D;
}

} // namespace

// Builds the graph first, then the three table models and the view over them, and fills the models
// before connecting any signal. For a null node or another node type it returns with m_plainPlot
// untouched.
void MdiChildMatrixPlot::createPlainPlotAndTable()
{
    NodeMatrixSubSetPlot* node = m_plotNode;
    if (!node || !isPlainPlotType(node))
        return;
    m_plainPlot = true;
    m_plotWidget = new QwtPlotEx(node, this);
    // Marked points are drawn by the window's own curve, attached to the plot here, so
    // m_markedPointsCurve has to exist before this method runs.
    if (QwtPlot* plot = m_plotWidget->getPlot())
        m_markedPointsCurve->attach(plot);

    m_subCentreModel = new MatrixFixedCSubTableViewModel(this);
    m_subFixColModel = new MatrixFixedVSubTableViewModel(this);
    m_subFixRowModel = new MatrixFixedHSubTableViewModel(this);
    m_tableView = new FreezeSubTabeView(m_subCentreModel, m_subFixColModel, m_subFixRowModel, this);
    layOutPlotAndTable();
    // The first fill is a direct call: signal_updateView is connected only afterwards and would
    // not report the state the node already has.
    updata_Submodel(node);

    connect(node, &NodeMatrixSubSet::signal_updateView, this, &MdiChildMatrixPlot::updata_Submodel);
    connect(m_plotWidget, &QwtPlotEx::showSelectedMatrixSignal, this, &MdiChildMatrixPlot::showSelectedMatrixSlot);
    connect(m_tableView, &FreezeSubTabeView::showGraphicsSignal, this, &MdiChildMatrixPlot::showGraphicsSlot);
    connect(node, &NodeMatrixSubSet::signal_deletedGUIDs, this, &MdiChildMatrixPlot::slot_deletedGUIDs);

    // Every type except PlotEachCol counts as plotting rows. createIndexXYGroup reads this flag to
    // choose between row and column entries, so it must be set before the ribbon groups are built.
    m_markSamples = node->plotRowColType() != VLT::Interfaces::PlotEachCol;
    // The window starts in zoom mode, with the zoomer on and the picker off. For a 3-D curve both
    // are left as they are, since buildPlotGroups gives it no tools to switch them with.
    if (!is3DCurve(node->plotCurveType())) {
        if (m_plotWidget->getZoomer())
            m_plotWidget->getZoomer()->setEnabled(true);
        if (m_plotWidget->getPicker())
            m_plotWidget->getPicker()->setEnabled(false);
    }
}

// Runs once at construction and again on each signal_updateView. The centre and the two fixed
// parts must get the same sub-set, or the headers would describe other cells than those shown. The
// three models are created together, so testing the centre one is enough.
void MdiChildMatrixPlot::updata_Submodel(NodeMatrixSubSet* subset)
{
    if (!m_subCentreModel)
        return;
    m_subCentreModel->setNodeMatrixSubSet(subset);
    m_subFixColModel->setNodeMatrixSubSet(subset);
    m_subFixRowModel->setNodeMatrixSubSet(subset);
}

// Finds an action by its exact text; the first match wins, with the comment actions searched
// before the zoom, pan and marking ones and the rest of the zoom group last. Actions that were not
// created are null and skipped, and an unknown text gives null.
QAction* MdiChildMatrixPlot::toolAction(const QString& text) const
{
    QList<QAction*> all = m_commentActions;
    all << m_zoomRangeAction << m_panAction << m_markOneAction << m_markRectAction << m_unmarkRectAction
        << m_markReverseAction << m_unmarkAllAction;
    for (Qtitan::RibbonGroup* group : {m_zoomGroup.data()})
        if (group)
            all << group->actions();
    for (QAction* action : all)
        if (action && action->text() == text)
            return action;
    return nullptr;
}

// Groups that were not built for this plot, or have been removed, are null and left out, so the
// caller gets a list without gaps.
QList<Qtitan::RibbonGroup*> MdiChildMatrixPlot::plotGroups() const
{
    QList<Qtitan::RibbonGroup*> groups;
    for (Qtitan::RibbonGroup* group : {m_contextGroup.data(), m_furtherGroup.data(), m_commentsGroup.data(),
                                       m_zoomGroup.data(), m_markingGroup.data(), m_xyGroup.data()})
        if (group)
            groups << group;
    return groups;
}

// The "Comments" and "Zoom" groups, shared by plain plots and result windows.
void MdiChildMatrixPlot::buildToolGroups()
{
    const CommentAndZoomGroups tools = addCommentAndZoomGroups(m_ribbonPage);
    m_commentsGroup = tools.comments;
    m_zoomGroup = tools.zoom;
    m_commentActions = tools.commentActions;
    if (PlotPicker* picker = m_plotWidget->getPicker()) {
        // The order of this table is the order of the comment actions: index 0 starts a line, 1 an
        // arrow, 2 a rectangle, 3 an oval, 4 a text and 5 the selection. The loop runs over the
        // action list, so that list may not grow past six without a new entry here.
        void (PlotPicker::*const draw[])() = {&PlotPicker::drawLine, &PlotPicker::drawArrow, &PlotPicker::drawRect,
                                              &PlotPicker::drawOval, &PlotPicker::drawText, &PlotPicker::selectSh};
        for (int i = 0; i < m_commentActions.size(); ++i)
            connect(m_commentActions.at(i), &QAction::triggered, picker, draw[i]);
    }
    m_zoomRangeAction = tools.zoomRange;
    m_panAction = tools.pan;
    connect(m_zoomRangeAction, &QAction::triggered, this, &MdiChildMatrixPlot::zoomerActionSlot);
    connect(tools.zoomReset, &QAction::triggered, this, &MdiChildMatrixPlot::zoomerResetActionSlot);
    connect(tools.zoomBack, &QAction::triggered, this, &MdiChildMatrixPlot::zoomerBackActionSlot);
    connect(tools.zoomForward, &QAction::triggered, this, &MdiChildMatrixPlot::zoomerForwardActionSlot);
    connect(m_panAction, &QAction::triggered, this, &MdiChildMatrixPlot::zoomerPanActionSlot);
}

// The picker reflects the current tool in the window's actions; marking
// actions stay null where the window has no "Marking." group.
void MdiChildMatrixPlot::handToolsToPicker()
{
    PlotPicker* picker = m_plotWidget ? m_plotWidget->getPicker() : nullptr;
    // The call below reads positions 0 to 5, so a shorter list, such as the empty one left by
    // removePlotGroups, ends here.
    if (!picker || m_commentActions.size() < 6)
        return;
    // The picker takes the drawing actions in another order than the ribbon: text (4) comes before
    // rectangle (2) and oval (3). Swapping two of them would still compile but tie a button to the
    // wrong tool.
    picker->setWindowActions(m_zoomRangeAction, m_panAction, m_commentActions.at(0), m_commentActions.at(1),
                             m_commentActions.at(4), m_commentActions.at(2), m_commentActions.at(3),
                             m_commentActions.at(5), m_markOneAction, m_markRectAction, m_unmarkRectAction);
    if (DeceiveWidget* overlay = picker->overlay()) {
        overlay->markRectAction = m_markRectAction;
        overlay->unmarkRectAction = m_unmarkRectAction;
    }
}

// The order matters: the actions are created first, then handed to the picker and the property,
// then zoom is chosen as the starting tool, and the X/Y boxes come last.
void MdiChildMatrixPlot::buildPlotGroups()
{
    NodeMatrixSubSetPlot* node = m_plotNode;
    const int type = node->plotCurveType();
    // 3-D curves draw in their own view and take no 2-D tools.
    if (is3DCurve(type))
        return;
    buildToolGroups();

    const bool lineOrScatter = type == VLT::Interfaces::PlotLine || type == VLT::Interfaces::PlotScatter;
    // Marking is offered only for line and scatter plots whose node asks for it. Otherwise the
    // marking actions and m_markTargetBox are not created here, which is why later code tests them
    // for null.
    if (lineOrScatter && node->bIsNeedMarking) {
        m_markingGroup = m_ribbonPage->addGroup(tr("Marking."));
        if (!node->bIsAlgorithmPlot) {
            m_markTargetBox = new QComboBox;
            m_markTargetBox->addItems({tr("Mark Samples"), tr("Mark Variables")});
            // The stored target is restored before the box is connected. Done afterwards, a stored
            // 1 would run markSamplesOrVariablesChangedSlot and clear the marks that are about to
            // be shown again. Any stored value other than 1 selects samples.
            m_markTargetBox->setCurrentIndex(node->m_markSamplesOrVariables == 1 ? 1 : 0);
            m_markingGroup->addWidget(m_markTargetBox);
            connect(m_markTargetBox.data(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &MdiChildMatrixPlot::markSamplesOrVariablesChangedSlot);
        }
        const MarkingActions marking = addMarkingActions(m_markingGroup);
        m_markOneAction = marking.markOneByOne;
        m_markRectAction = marking.markWithRect;
        m_unmarkRectAction = marking.unmarkWithRect;
        m_markReverseAction = marking.markReverse;
        m_unmarkAllAction = marking.unmarkAll;
        connect(m_markOneAction, &QAction::triggered, this, &MdiChildMatrixPlot::markOneByOneActionSlot);
        connect(m_markRectAction, &QAction::triggered, this, &MdiChildMatrixPlot::markWithRectActionSlot);
        connect(m_unmarkRectAction, &QAction::triggered, this, &MdiChildMatrixPlot::unmarkWithRectActionSlot);
        connect(m_markReverseAction, &QAction::triggered, this, &MdiChildMatrixPlot::reverseMarkSlot);
        connect(m_unmarkAllAction, &QAction::triggered, this, &MdiChildMatrixPlot::unmarkAllActionSlot);
        connect(m_unmarkAllAction, &QAction::triggered, this, &MdiChildMatrixPlot::unmarkAll);
    }

    handToolsToPicker();
    // The property gets the same actions and box as the window, so both read one state. The marks
    // it already holds are then applied again, with true for samples when the box stands at index
    // 0.
    if (Property* property = m_plotWidget->getProperty(); property && lineOrScatter) {
        // Reversing runs two slots in the order they were connected: first the window's
        // reverseMarkSlot, which updates the node's list, then the one in the property.
        if (m_markReverseAction)
            connect(m_markReverseAction, &QAction::triggered, property, &Property::reverseMarkSlot);
        property->m_markOneByOneAction = m_markOneAction;
        property->m_markWithRectAction = m_markRectAction;
        property->m_unmarkWithRectAction = m_unmarkRectAction;
        property->m_markModeCombo = m_markTargetBox;
        if (m_markTargetBox)
            property->markByGUIDs(property->markedGUIDs(), m_markTargetBox->currentIndex() == 0);
    }
    // Puts the checked state of the buttons in line with the zoomer and picker, which needs the
    // actions created above.
    zoomerActionSlot();

    createIndexXYGroup(false);
    if (m_xBox && m_yBox) {
        m_xBox->setCurrentIndex(node->m_selectX);
        m_yBox->setCurrentIndex(node->m_selectY);
    }
}

// Used for the first build (rebuilding false) and after deletions (true). Group and boxes are
// created once and reused; the entries are made anew each time. Plots that do not meet the
// conditions below get no boxes, and callers must allow for that.
void MdiChildMatrixPlot::createIndexXYGroup(bool rebuilding)
{
    NodeMatrixSubSetPlot* node = m_plotNode;
    if (!node || !m_ribbonPage || node->bIsAlgorithmPlot || node->plotCurveType() != VLT::Interfaces::PlotScatter
        || node->plotExteriorInteriorType() != 1)
        return;
    if (!m_xyGroup)
        m_xyGroup = m_ribbonPage->addGroup(QString());
    if (!m_xBox) {
        m_xBox = new QComboBox;
        m_xyGroup->addWidget(QIcon(), tr("X"), m_xBox);
    }
    if (!m_yBox) {
        m_yBox = new QComboBox;
        m_xyGroup->addWidget(QIcon(), tr("Y"), m_yBox);
    }
    // On the first build the filling stays silent. On a rebuild the signals are wanted: clearing
    // gives -1, which indexXYChangedSlot ignores; filling X sets it to 0 while Y is still -1,
    // ignored again; filling Y then gives 0 and 0, and the plot is told to redraw.
    if (!rebuilding) {
        m_xBox->blockSignals(true);
        m_yBox->blockSignals(true);
    }
    m_xBox->clear();
    m_yBox->clear();

    QStringList items;
    const auto* matrix = node->getParentMatrix();
    Property* property = m_plotWidget ? m_plotWidget->getProperty() : nullptr;
    // The entries follow what is plotted. Real names are used if the matrix has them and a
    // property can supply them; otherwise the entries are numbered from 1, so three rows give "R
    // 1", "R 2" and "R 3". Entry "R 1" therefore stands for index 0.
    if (m_markSamples) {
        if (property && matrix && hasNames(matrix->getRowNames()))
            property->getScatterRowLabels(items, 0);
        else
            for (int i = 1; i <= node->getRowGUIDs().size(); ++i)
                items << QStringLiteral("R %1").arg(i);
    } else {
        if (property && matrix && hasNames(matrix->getColNames()))
            property->getScatterColLabels(items, 0);
        else
            for (int i = 1; i <= node->getColGUIDs().size(); ++i)
                items << QStringLiteral("C %1").arg(i);
    }
    m_xBox->addItems(items);
    m_yBox->addItems(items);
    m_itemCount = items.size();

    // Here the mark target is dictated by what the plot draws, so the box shows it and is
    // disabled. Its signals are blocked meanwhile, because markSamplesOrVariablesChangedSlot would
    // clear the marks and switch the tool.
    if (m_markTargetBox) {
        m_markTargetBox->blockSignals(true);
        m_markTargetBox->setCurrentIndex(m_markSamples ? 0 : 1);
        m_markTargetBox->blockSignals(false);
        m_markTargetBox->setEnabled(false);
    }

    // This method runs again after each deletion. UniqueConnection keeps the old connections from
    // being doubled, which would make one choice redraw the plot several times.
    for (QComboBox* box : {m_xBox.data(), m_yBox.data()}) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &MdiChildMatrixPlot::indexXYChangedSlot, Qt::UniqueConnection);
        if (property) {
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), property,
                    &Property::scatterLabelChangedCheckBox, Qt::UniqueConnection);
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), property,
                    &Property::scatterLabelChangedInteriorColCheckBox, Qt::UniqueConnection);
        }
    }
    if (m_plotWidget)
        connect(this, &MdiChildMatrixPlot::indexXYChangedSignal, m_plotWidget, &QwtPlotEx::indexXYChangedSlot,
                Qt::UniqueConnection);

    // Set while signals are still blocked on a first build, so restoring the stored choice is not
    // taken for a new one. After a deletion both values are already 0 and nothing changes here.
    m_xBox->setCurrentIndex(node->m_selectX);
    m_yBox->setCurrentIndex(node->m_selectY);
    m_xBox->blockSignals(false);
    m_yBox->blockSignals(false);
}

void MdiChildMatrixPlot::indexXYChangedSlot()
{
    if (!m_plotNode || !m_xBox || !m_yBox)
        return;
    const int x = m_xBox->currentIndex();
    const int y = m_yBox->currentIndex();
    // A box being cleared reports -1: no choice to keep or draw.
    if (x < 0 || y < 0)
        return;
    // The node is updated before the signal goes out, so a receiver that reads the node sees the
    // same pair as in the arguments.
    m_plotNode->m_selectX = x;
    m_plotNode->m_selectY = y;
    emit indexXYChangedSignal(x, y);
}

// X and Y are stored as positions, and after a deletion the old position may belong to another
// item or lie past the end. Both go back to 0 before the rebuild, which reads them when it sets
// the boxes.
void MdiChildMatrixPlot::slot_deletedGUIDs(QStringList guids, bool isRow)
{
    Q_UNUSED(guids)
    Q_UNUSED(isRow)
    if (!m_plotNode)
        return;
    m_plotNode->m_selectX = 0;
    m_plotNode->m_selectY = 0;
    createIndexXYGroup(true);
}

// Writes the marks, the mark target and the X/Y choice into the node, from where buildPlotGroups
// can restore target and choice. It has to run while the boxes still exist.
void MdiChildMatrixPlot::storeChoicesInNode()
{
    if (!m_plotNode)
        return;
    if (Property* property = m_plotWidget ? m_plotWidget->getProperty() : nullptr)
        property->saveMarksToNode();
    if (m_markTargetBox)
        m_plotNode->m_markSamplesOrVariables = m_markTargetBox->currentIndex();
    // An empty box reports -1; the node then keeps its earlier choice instead of an index that
    // selects nothing.
    if (m_xBox && m_xBox->currentIndex() >= 0)
        m_plotNode->m_selectX = m_xBox->currentIndex();
    if (m_yBox && m_yBox->currentIndex() >= 0)
        m_plotNode->m_selectY = m_yBox->currentIndex();
}

void MdiChildMatrixPlot::removePlotGroups()
{
    for (QPointer<Qtitan::RibbonGroup>* group : {&m_commentsGroup, &m_xyGroup}) {
        if (m_ribbonPage && *group)
            m_ribbonPage->removeGroup(*group);
        *group = nullptr;
    }
    // With the list empty, the loops over the comment actions do nothing and handToolsToPicker
    // returns at its size check.
    m_commentActions.clear();
    m_zoomRangeAction = m_panAction = nullptr;
}

// ---------------------------------------------------------------- tools

void MdiChildMatrixPlot::uncheckMarkModes()
{
    for (QAction* action : {m_markOneAction, m_markRectAction, m_unmarkRectAction})
        if (action)
            action->setChecked(false);
}

// Clears the buttons of all tools and ends panning. Each tool slot calls it before checking its
// own button, since that button would be cleared here too. The pan slot is the exception.
void MdiChildMatrixPlot::resetTools()
{
    if (m_zoomRangeAction)
        m_zoomRangeAction->setChecked(false);
    for (QAction* action : m_commentActions)
        action->setChecked(false);
    if (m_panAction) {
        // Checked, then triggered: it toggles off and drops the panner.
        m_panAction->setChecked(true);
        m_panAction->trigger();
    }
    uncheckMarkModes();
}

// Zooming and picking take turns: this slot enables the zoomer and disables the picker, while the
// marking and pan slots do the reverse. A drawing still in progress is finished when the picker is
// switched off.
void MdiChildMatrixPlot::zoomerActionSlot()
{
    if (!m_plotWidget)
        return;
    resetTools();
    PlotPicker* picker = m_plotWidget->getPicker();
    if (picker)
        picker->uncheckDrawActions();
    if (m_plotWidget->getZoomer())
        m_plotWidget->getZoomer()->setEnabled(true);
    if (picker) {
        picker->setEnabled(false);
        picker->finishDrawing();
    }
    if (m_zoomRangeAction)
        m_zoomRangeAction->setChecked(true);
}

namespace {

// Common start of the three marking tools: the mouse goes from the zoomer to the picker, and a
// drawing tool chosen earlier is dropped so that the next click is not taken as part of a drawing.
void markingTool(QwtPlotEx* plot)
{
    if (!plot)
        return;
    if (plot->getZoomer())
        plot->getZoomer()->setEnabled(false);
    if (PlotPicker* picker = plot->getPicker()) {
        picker->setEnabled(true);
        picker->resetDrawFlags();
        picker->finishDrawing();
    }
}

} // namespace

void MdiChildMatrixPlot::markOneByOneActionSlot()
{
    markingTool(m_plotWidget);
    resetTools();
    if (m_plotWidget && m_plotWidget->getPicker())
        m_plotWidget->getPicker()->uncheckDrawActions();
    // Checked last, because resetTools has just cleared this button. The picker was given this
    // action and can tell the marking mode from it.
    if (m_markOneAction)
        m_markOneAction->setChecked(true);
}

// Same steps as for marking one by one; just the button left checked differs, so a change to the
// sequence belongs in all three marking slots.
void MdiChildMatrixPlot::markWithRectActionSlot()
{
    markingTool(m_plotWidget);
    resetTools();
    if (m_plotWidget && m_plotWidget->getPicker())
        m_plotWidget->getPicker()->uncheckDrawActions();
    if (m_markRectAction)
        m_markRectAction->setChecked(true);
}

void MdiChildMatrixPlot::unmarkWithRectActionSlot()
{
    markingTool(m_plotWidget);
    resetTools();
    if (m_plotWidget && m_plotWidget->getPicker())
        m_plotWidget->getPicker()->uncheckDrawActions();
    if (m_unmarkRectAction)
        m_unmarkRectAction->setChecked(true);
}

void MdiChildMatrixPlot::zoomerPanActionSlot()
{
    if (!m_panAction || !m_plotWidget)
        return;
    // The button toggles, so this slot also runs when panning is switched off, either by the user
    // or by the trigger in resetTools. It then removes the panner and leaves the other tools as
    // they are, which keeps resetTools from calling itself in a circle.
    if (!m_panAction->isChecked()) {
        delete m_panner;
        return;
    }
    // The other buttons are cleared one by one instead of through resetTools, which would trigger
    // the pan action again and so end the panning that is just starting.
    if (m_zoomRangeAction)
        m_zoomRangeAction->setChecked(false);
    for (QAction* action : m_commentActions)
        action->setChecked(false);
    if (m_plotWidget->getZoomer())
        m_plotWidget->getZoomer()->setEnabled(false);
    if (PlotPicker* picker = m_plotWidget->getPicker()) {
        picker->setEnabled(true);
        picker->uncheckDrawActions();
        picker->resetDrawFlags();
        picker->finishDrawing();
    }
    uncheckMarkModes();
    QwtPlot* plot = m_plotWidget->getPlot();
    // A panner still in place is kept, so the canvas does not get two that both react to one drag.
    // It takes the plain left button, which is free because the zoomer has been disabled.
    if (!m_panner && plot && plot->canvas()) {
        m_panner = new QwtPlotPanner(plot->canvas());
        m_panner->setMouseButton(Qt::LeftButton, Qt::NoModifier);
    }
}

// In Qwt, zoom(0) goes back to the base of the zoom stack, while other values are steps relative
// to the current position.
void MdiChildMatrixPlot::zoomerResetActionSlot()
{
    if (m_plotWidget && m_plotWidget->getZoomer())
        m_plotWidget->getZoomer()->zoom(0);
}

// One step back in the zoom stack; Qwt stops at the base, so a further click there has no effect.
void MdiChildMatrixPlot::zoomerBackActionSlot()
{
    if (m_plotWidget && m_plotWidget->getZoomer())
        m_plotWidget->getZoomer()->zoom(-1);
}

void MdiChildMatrixPlot::zoomerForwardActionSlot()
{
    if (m_plotWidget && m_plotWidget->getZoomer())
        m_plotWidget->getZoomer()->zoom(1);
}

// ---------------------------------------------------------------- marking

void MdiChildMatrixPlot::markSamplesOrVariablesChangedSlot()
{
    if (!m_plotNode || !m_markTargetBox)
        return;
    m_plotNode->m_markSamplesOrVariables = m_markTargetBox->currentIndex();
    if (m_plotWidget && m_plotWidget->getPicker())
        m_plotWidget->getPicker()->finishDrawing();
    unmarkAllActionSlot();
    markWithRectActionSlot();
    if (m_markRectAction)
        m_markRectAction->setChecked(true);
}

void MdiChildMatrixPlot::unmarkAllActionSlot()
{
    if (Property* property = m_plotWidget ? m_plotWidget->getProperty() : nullptr)
        property->clearMarks(true);
}

// Turns the selection around: for items A, B, C and marks B, X the result is X, A, C. X is not
// among the plotted items and stays marked.
void MdiChildMatrixPlot::reverseMarkSlot()
{
    if (!m_plotNode)
        return;
    NodeMatrixSubSetPlot* node = m_plotNode;
    const bool rows = node->m_bCurrentPlotNodeMatrixRowOrCol;
    const QStringList& items = rows ? node->getRowGUIDs() : node->getColGUIDs();
    // Same result as toggling each item in turn (the first occurrence of a
    // marked item goes, an unmarked one is appended), by hash lookups.
    const QSet<QString> itemSet(items.cbegin(), items.cend());
    QSet<QString> markedSet;
    QSet<QString> dropped;
    QStringList reversed;
    reversed.reserve(node->m_markedDataGUIDs.size() + items.size());
    for (const QString& guid : node->m_markedDataGUIDs) {
        // Recorded before the item may be skipped, so that a mark just dropped is not appended
        // again by the second loop. With items A, B and marks B, B the first B goes, the second
        // stays, and A is added: B, A.
        markedSet.insert(guid);
        if (itemSet.contains(guid) && !dropped.contains(guid)) {
            dropped.insert(guid);
            continue;
        }
        reversed << guid;
    }
    for (const QString& guid : items)
        if (!markedSet.contains(guid))
            reversed << guid;
    // Stored before the signal is sent, so receivers find the new list in the node as well. The
    // flag tells them whether the GUIDs are rows or columns.
    node->m_markedDataGUIDs = reversed;
    emit markedDataGUIDsChangedSignal(node->m_markedDataGUIDs, rows);
}
