/*
 * Switches one window between two views of a plot node, the plot and a table, and carries the
 * marks across each switch. showSelectedMatrixSlot turns marks into a table selection, and
 * showGraphicsSlot turns the selection back into marks, which are GUID lists announced by
 * markedDataGUIDsChangedSignal. The ribbon groups are built in setRibbonPage and follow the
 * window's visibility and activation. The marked-points curve is a raw pointer attached to the
 * plot, so it has to be deleted before the plot widget. Many slots test m_plotWidget because
 * closeEvent deletes the widget while the window object may live on.
 */
#include "MdiChildMatrixPlot.h"

#include "plots/PlotPicker.h"
#include "plots/PlotRecords.h"
#include "plots/QwtPlotEx.h"
#include "plots/QwtPlotZoomerEx.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"
#include "plots/property/Property.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/TableViews.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/PlotProperty.h"
#include "plots/results/ModelLoadingPlots.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QSet>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSetPlot;
using VLT::Interfaces::NodeModelBiplotBase;

namespace {

QIcon resIcon(const char* name)
{
    return QIcon(QStringLiteral(":/res/") + QLatin1String(name));
}

// Result plots whose table stacks two sample sets exchange their marks by GUID.
bool marksByGUIDs(const NodeMatrixSubSetPlot* node)
{
    return node && node->property("bMarkByGUIDs").toBool();
}

// The marks once the table's selection is taken back: the table decides for
// the samples it lists; a mark on a sample it does not list (a set switched
// off) stays. Marks keep their order; newly selected samples follow.
QStringList marksAfterTable(const QStringList& marks, const QStringList& listed, const QStringList& selected)
{
    // With marks A B C, listed A B D and selected B D the result is B C D: A is listed but not
    // selected, C is not listed and so stays, D is new. The sets are for lookup only; the order
    // comes from the lists.
    const QSet<QString> shown(listed.begin(), listed.end());
    const QSet<QString> chosen(selected.begin(), selected.end());
    QStringList out;
    QSet<QString> kept;
    for (const QString& guid : marks) {
        if (!shown.contains(guid) || chosen.contains(guid)) {
            out << guid;
            kept.insert(guid);
        }
    }
    for (const QString& guid : selected) {
        if (!kept.contains(guid)) {
            out << guid;
            kept.insert(guid);
        }
    }
    return out;
}

} // namespace

// m_plotNode is null when the object is not a sub-set plot node, and turns null if the node is
// destroyed before the window, so methods test it before use.
MdiChildMatrixPlot::MdiChildMatrixPlot(QObject* node)
    : MdiChild(qobject_cast<NodeBase*>(node)), m_plotNode(qobject_cast<NodeMatrixSubSetPlot*>(node))
{
    // The curve belongs to no plot yet; showMarkedPoints attaches it. Until then nothing but this
    // window can delete it.
    auto* curve = new QwtPlotCurve;
    curve->setStyle(QwtPlotCurve::Dots);
    curve->setItemAttribute(QwtPlotItem::Legend, false);
    m_markedPointsCurve = curve;
    try {
        createPlainPlotAndTable();
    } catch (...) {
        // The destructor does not run for a window whose making failed.
        deleteMarkedPointsCurve();
        throw;
    }
}

MdiChildMatrixPlot::~MdiChildMatrixPlot()
{
    // Destroyed without a close: the node still keeps the window's choices and marks.
    if (m_plainPlot && m_plotWidget)
        storeChoicesInNode();
    // Before the plot widget (a child) goes: an attached curve would be deleted twice.
    deleteMarkedPointsCurve();
    // After a close, closeEvent has already run this call and the next one.
    removePlotGroups();
    removeBaseGroups();
    // closeEvent leaves the window's own groups on the page, so they are taken off here.
    removeContextGroup();
}

NodeMatrixSubSetPlot* MdiChildMatrixPlot::plotNode() const
{
    return m_plotNode;
}

// The models come first because the table view takes them in its constructor. Each of the two
// widgets asks for the other view through a signal, and the window does the switching.
void MdiChildMatrixPlot::createPlotAndTable()
{
    createTableModels();
    m_tableView = new FreezeSubTabeView(tableCentreModel(), tableFixVModel(), tableFixHModel(), this);
    connect(m_tableView, &FreezeSubTabeView::showGraphicsSignal, this, &MdiChildMatrixPlot::showGraphicsSlot);
    m_plotWidget = new QwtPlotEx(m_plotNode, this);
    m_plotWidget->resize(size());
    connect(m_plotWidget, &QwtPlotEx::showSelectedMatrixSignal, this, &MdiChildMatrixPlot::showSelectedMatrixSlot);
}

// Both widgets share one box layout, which gives no room to a hidden widget. The visible one
// therefore fills the window, and hide() and show() are enough to switch views.
void MdiChildMatrixPlot::layOutPlotAndTable()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_plotWidget) {
        layout->addWidget(m_plotWidget);
        m_plotWidget->show();
    }
    if (m_tableView) {
        layout->addWidget(m_tableView);
        m_tableView->hide();
    }
}

// The page is stored even when there is no node or plot widget to build groups for. A plain plot
// gets its groups from buildPlotGroups; other plots get the tool groups and, if the node asks for
// marking, the marking group.
void MdiChildMatrixPlot::setRibbonPage(Qtitan::RibbonPage* page)
{
    m_ribbonPage = page;
    if (!page || !m_plotNode || !m_plotWidget)
        return;
    if (m_plainPlot) {
        buildPlotGroups();
        return;
    }
    buildToolGroups();
    // addGroup is called only when the node needs marking. If it returns null, the window goes on
    // with the tools alone and the marking actions stay null.
    if (!m_plotNode->bIsNeedMarking || !(m_markingGroup = page->addGroup(tr("Marking.")))) {
        handToolsToPicker();
        zoomerActionSlot();
        return;
    }
    auto add = [this](const char* icon, const QString& text, bool checkable) {
        QAction* action = m_markingGroup->addAction(resIcon(icon), text, Qt::ToolButtonTextUnderIcon);
        action->setCheckable(checkable);
        return action;
    };
    m_markOneAction = add("PlotMarkOneByOne.png", tr("Mark one by one"), true);
    m_markRectAction = add("PlotMarkRect.png", tr("Mark with Rectangle"), true);
    m_unmarkRectAction = add("PlotUnmarkRect.png", tr("Unmark with Rectangle"), true);
    m_markReverseAction = add("PlotMarkReverse.png", tr("Mark Reverse"), false);
    m_unmarkAllAction = add("PlotUnmarkAll.png", tr("Unmark all"), false);
    // One marking mode at a time, or none.
    for (QAction* mode : {m_markOneAction, m_markRectAction, m_unmarkRectAction})
        connect(mode, &QAction::toggled, this, [this, mode](bool on) {
            // setChecked(false) below makes the other actions emit toggled(false), which lands
            // here again and stops at this return.
            if (!on)
                return;
            for (QAction* other : {m_markOneAction, m_markRectAction, m_unmarkRectAction})
                if (other != mode)
                    other->setChecked(false);
            if (PlotPicker* picker = m_plotWidget ? m_plotWidget->getPicker() : nullptr)
                picker->zoomAndPanOff();
        });
    // triggered is not emitted by setChecked, so these slots do not run when the handler above
    // unchecks a mode. toggled is used there because it also reports changes made by code.
    connect(m_markOneAction, &QAction::triggered, this, &MdiChildMatrixPlot::markOneByOneActionSlot);
    connect(m_markRectAction, &QAction::triggered, this, &MdiChildMatrixPlot::markWithRectActionSlot);
    connect(m_unmarkRectAction, &QAction::triggered, this, &MdiChildMatrixPlot::unmarkWithRectActionSlot);
    connect(m_unmarkAllAction, &QAction::triggered, this, &MdiChildMatrixPlot::unmarkAll);
    handToolsToPicker();
    zoomerActionSlot();
}

Qtitan::RibbonGroup* MdiChildMatrixPlot::addContextGroup()
{
    if (!m_ribbonPage)
        return nullptr;
    m_contextGroup = m_ribbonPage->addGroup(tr(""));
    return m_contextGroup;
}

Qtitan::RibbonGroup* MdiChildMatrixPlot::addFurtherGroup()
{
    if (!m_ribbonPage)
        return nullptr;
    m_furtherGroup = m_ribbonPage->addGroup(tr(""));
    return m_furtherGroup;
}

// The pointers are cleared even when the page is already gone, so a second call does nothing.
void MdiChildMatrixPlot::removeContextGroup()
{
    for (QPointer<Qtitan::RibbonGroup>* group : {&m_contextGroup, &m_furtherGroup}) {
        if (m_ribbonPage && *group)
            m_ribbonPage->removeGroup(*group);
        *group = nullptr;
    }
}

void MdiChildMatrixPlot::removeBaseGroups()
{
    for (QPointer<Qtitan::RibbonGroup>* group : {&m_zoomGroup, &m_markingGroup}) {
        if (m_ribbonPage && *group)
            m_ribbonPage->removeGroup(*group);
        *group = nullptr;
    }
    // Raw pointers to actions made through the marking group; they are cleared with it so that the
    // getters return null afterwards.
    m_markOneAction = m_markRectAction = m_unmarkRectAction = m_markReverseAction = m_unmarkAllAction = nullptr;
}

// An empty text, or a record that is not found, leaves that title as it was.
void MdiChildMatrixPlot::setTitleAndAxisTitles(const QString& title, const QString& xTitle, const QString& yTitle)
{
    if (!m_plotNode)
        return;
    NodeMatrixSubSetPlot* node = m_plotNode;
    if (!title.isEmpty())
        if (auto* record = plotRecord<PlotTittleProperty>(node, node->m_plotTittleGUID))
            record->PlotTitleName = title;
    if (!xTitle.isEmpty())
        if (auto* record = plotRecord<axisXProperty>(node, node->m_axisXGUID))
            record->axisXTittleName = xTitle;
    if (!yTitle.isEmpty())
        if (auto* record = plotRecord<axisYProperty>(node, node->m_axisYGUID))
            record->axisYTittleName = yTitle;
    // Without a plot widget the texts are still kept in the node's records.
    if (!m_plotWidget)
        return;
    m_plotWidget->applyTitleProperty();
    m_plotWidget->applyAxisXProperty();
    m_plotWidget->applyAxisYProperty();
    if (QwtPlot* plot = m_plotWidget->getPlot())
        plot->updateLayout();
}

void MdiChildMatrixPlot::setAlgorithmTableData(const QColor& first, const QColor& second, bool rows, NodeMatrix* a,
                                               int ia, NodeMatrix* b, int ib, NodeMatrix* c, int ic, NodeMatrix* d,
                                               int id)
{
    // Starting from a fresh TableFill drops the stacked flag and the pairs of an earlier fill.
    m_lastTableFill = TableFill();
    m_lastTableFill.first = first;
    m_lastTableFill.second = second;
    m_lastTableFill.rows = rows;
    NodeMatrix* matrices[] = {a, b, c, d};
    const int indexes[] = {ia, ib, ic, id};
    // With a, b, null, d only the pairs of a and b are stored; d is not reached.
    for (int k = 0; k < 4 && matrices[k]; ++k)
        m_lastTableFill.pairs.append({matrices[k], indexes[k]});
    fillTableModels();
}

void MdiChildMatrixPlot::setAlgorithmTableData(const QColor& first, const QColor& second, NodeMatrix* a, int ia,
                                               NodeMatrix* b, int ib)
{
    fillStacked(first, second, {{a, ia}, {b, ib}});
}

void MdiChildMatrixPlot::setAlgorithmTableData(const QColor& first, const QColor& second, NodeMatrix* a, int ia,
                                               NodeMatrix* b, int ib, NodeMatrix* c, int ic, NodeMatrix* d, int id)
{
    fillStacked(first, second, {{a, ia}, {b, ib}, {c, ic}, {d, id}});
}

void MdiChildMatrixPlot::fillStacked(const QColor& first, const QColor& second, const QVector<TablePair>& pairs)
{
    // All matrices are checked before anything is written, so one missing matrix leaves the last
    // fill and the table as they were. This differs from the side-by-side fill, which keeps the
    // pairs before the first null.
    for (const TablePair& pair : pairs)
        if (!pair.matrix)
            return;
    m_lastTableFill = TableFill();
    m_lastTableFill.first = first;
    m_lastTableFill.second = second;
    m_lastTableFill.stacked = true;
    m_lastTableFill.pairs = pairs;
    fillTableModels();
}

// Uses the bottom and left axes. Without a plot the result is (0, 0), which cannot be told from a
// real position.
QPointF MdiChildMatrixPlot::mapToCanvas(double x, double y) const
{
    QwtPlot* plot = m_plotWidget ? m_plotWidget->getPlot() : nullptr;
    if (!plot)
        return QPointF();
    return QPointF(plot->canvasMap(QwtPlot::xBottom).transform(x), plot->canvasMap(QwtPlot::yLeft).transform(y));
}

void MdiChildMatrixPlot::showMarkedPoints(const QPolygonF& points)
{
    QwtPlot* plot = m_plotWidget ? m_plotWidget->getPlot() : nullptr;
    if (!plot || !m_markedPointsCurve)
        return;
    m_markedPointsCurve->setStyle(QwtPlotCurve::Dots);
    // The curve takes ownership of the symbol and deletes the one it had, so making a new one at
    // each call does not leak.
    m_markedPointsCurve->setSymbol(
        new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::blue, Qt::BDiagPattern), QPen(Qt::red), QSize(10, 10)));
    m_markedPointsCurve->setItemAttribute(QwtPlotItem::Legend, false);
    // Replaces the earlier points, so the caller passes the full set each time; an empty polygon
    // clears the marks.
    m_markedPointsCurve->setSamples(points);
    // From here on the plot would delete the curve together with itself, which is why
    // deleteMarkedPointsCurve must run before the plot widget goes.
    m_markedPointsCurve->attach(plot);
    m_markedPointsCurve->show();
    plot->replot();
}

// Plain line and scatter plots take their marks from the property object, result plots from the
// node. Other plain plots switch to the table without setting a selection.
void MdiChildMatrixPlot::showSelectedMatrixSlot()
{
    if (!m_tableView || !m_plotWidget)
        return;
    NodeMatrixSubSetPlot* node = m_plotNode;
    if (m_plainPlot && node && !node->bIsAlgorithmPlot) {
        Property* property = m_plotWidget->getProperty();
        const int type = node->plotCurveType();
        if (property && (type == VLT::Interfaces::PlotLine || type == VLT::Interfaces::PlotScatter)) {
            // Index 0 of the combo box stands for samples and 1 for variables; without the box
            // m_markSamples decides. showGraphicsSlot reads it the same way, so marks return to
            // the kind they came from.
            const bool samples = property->m_markModeCombo ? property->m_markModeCombo->currentIndex() == 0
                                                           : m_markSamples;
            // The X and Y indexes count only as a pair; if either box is missing, both are passed
            // as 0.
            const bool both = m_xBox && m_yBox;
            m_tableView->selectMarkedGUIDs(property->markedGUIDs(), samples, both ? m_xBox->currentIndex() : 0,
                                           both ? m_yBox->currentIndex() : 0);
        }
    } else if (node && node->bIsAlgorithmPlot) {
        m_tableView->m_selectionFromPlot = true;
        // Three ways to hold marks: one GUID list over stacked sample sets, separate lists for the
        // samples and variables of a biplot, or one list whose kind is given by the row-or-column
        // flag.
        if (marksByGUIDs(node))
            m_tableView->selectMarkedStackedGUIDs(node->m_markedDataGUIDs);
        else if (auto* biplot = qobject_cast<NodeModelBiplotBase*>(node))
            m_tableView->selectMarkedBiplotGUIDs(biplot->m_markedScoreGUIDs, biplot->m_markedDataGUIDs);
        else
            m_tableView->selectMarkedGUIDs(node->m_markedDataGUIDs, node->m_bCurrentPlotNodeMatrixRowOrCol, 0, 0);
    }
    if (node && (m_plainPlot || node->bIsAlgorithmPlot)) {
        // The page stays disabled while the table is on view; showGraphicsSlot enables it again.
        if (m_ribbonPage && !node->bIsKeepRibbonPageEnabled)
            m_ribbonPage->setEnabled(false);
        // Copied at each switch, so the table gets the node's present value.
        m_tableView->setProperty("IsNeedGraphicalAction", node->property("IsNeedGraphicalAction"));
    }
    m_plotWidget->hide();
    m_tableView->show();
}

// The way back from showSelectedMatrixSlot. The selection has to be read before it is cleared near
// the end, or the marks would be lost.
void MdiChildMatrixPlot::showGraphicsSlot()
{
    if (!m_tableView || !m_plotWidget)
        return;
    NodeMatrixSubSetPlot* node = m_plotNode;
    if (m_plainPlot && node && !node->bIsAlgorithmPlot) {
        Property* property = m_plotWidget->getProperty();
        const int type = node->plotCurveType();
        if (property && (type == VLT::Interfaces::PlotLine || type == VLT::Interfaces::PlotScatter)) {
            QStringList rows;
            QStringList cols;
            bool wholeRows = false;
            bool wholeCols = false;
            // Fills both lists, but only the one for the current marking target is used; the two
            // whole-selection flags are not read.
            m_tableView->getSelectedRowsCols(rows, cols, wholeRows, wholeCols);
            const bool variables = property->m_markModeCombo ? property->m_markModeCombo->currentIndex() == 1
                                                             : !m_markSamples;
            property->markByGUIDs(variables ? cols : rows, !variables);
        }
    } else if (node && node->bIsAlgorithmPlot && qobject_cast<NodeModelBiplotBase*>(node)) {
        m_tableView->m_selectionFromPlot = true;
        QStringList samples;
        QStringList variables;
        m_tableView->getSelectedBiplotGUIDs(samples, variables);
        // A biplot marks samples and variables separately, so there are two signals: true goes
        // with samples, false with variables. Unlike the two branches below, this one does not
        // write to the node's lists itself.
        emit markedDataGUIDsChangedSignal(samples, true);
        emit markedDataGUIDsChangedSignal(variables, false);
    } else if (node && node->bIsAlgorithmPlot && marksByGUIDs(node)) {
        QStringList selected;
        m_tableView->getSelectedStackedGUIDs(selected);
        // A plain replacement would drop the marks on samples the table does not list, so the
        // selection is merged into the old marks.
        const QStringList guids = marksAfterTable(node->m_markedDataGUIDs, tableRowGUIDs(), selected);
        if (node->m_markedDataGUIDs != guids)
            node->m_markedDataGUIDs = guids;
        // The signal takes a non-const reference, so the node's own list is passed and not the
        // const local one.
        emit markedDataGUIDsChangedSignal(node->m_markedDataGUIDs, true);
    } else if (node && node->bIsAlgorithmPlot) {
        QStringList rows;
        QStringList cols;
        bool wholeRows = false;
        bool wholeCols = false;
        m_tableView->getSelectedRowsCols(rows, cols, wholeRows, wholeCols);
        const bool rowOrCol = node->m_bCurrentPlotNodeMatrixRowOrCol;
        // Here the selection replaces the old marks outright, so an empty selection unmarks
        // everything.
        node->m_markedDataGUIDs = rowOrCol ? rows : cols;
        emit markedDataGUIDsChangedSignal(node->m_markedDataGUIDs, rowOrCol);
    }
    if (node && (m_plainPlot || node->bIsAlgorithmPlot)) {
        if (m_ribbonPage)
            m_ribbonPage->setEnabled(true);
        // The next switch to the table sets the selection anew from the marks.
        if (m_tableView->centreTable())
            m_tableView->centreTable()->clearSelection();
    }
    m_tableView->hide();
    m_plotWidget->show();
}

void MdiChildMatrixPlot::unmarkAll()
{
    if (!m_plotNode)
        return;
    m_plotNode->m_markedDataGUIDs.clear();
    // Receivers on a direct connection get a reference to the node's own, now empty, list.
    emit markedDataGUIDsChangedSignal(m_plotNode->m_markedDataGUIDs, m_plotNode->m_bCurrentPlotNodeMatrixRowOrCol);
}

// The addresses are compared because guids may be the node's own list, as when this class emits
// markedDataGUIDsChangedSignal; there is nothing to copy then. The list is also left alone when
// the contents are equal.
void MdiChildMatrixPlot::markThisSlot(QStringList& guids, bool rowOrCol)
{
    Q_UNUSED(rowOrCol)
    if (m_plotNode && &m_plotNode->m_markedDataGUIDs != &guids && m_plotNode->m_markedDataGUIDs != guids)
        m_plotNode->m_markedDataGUIDs = guids;
}

// Called on close, in the destructor and after a failed construction. Clearing the pointer lets
// the destructor call it again after a close.
void MdiChildMatrixPlot::deleteMarkedPointsCurve()
{
    if (!m_markedPointsCurve)
        return;
    m_markedPointsCurve->detach();
    delete m_markedPointsCurve;
    m_markedPointsCurve = nullptr;
}

void MdiChildMatrixPlot::closeEvent(QCloseEvent* event)
{
    // Comes first, while the plot widget and the choice boxes still exist. The marks curve must
    // also go before the widget, because the plot would otherwise delete it and leave
    // m_markedPointsCurve dangling.
    storeChoicesInNode();
    delete m_panner;
    m_panner = nullptr;
    deleteMarkedPointsCurve();
    delete m_plotWidget;
    // With this null, later slot calls return early and the destructor does not store the choices
    // a second time.
    m_plotWidget = nullptr;
    removePlotGroups();
    removeBaseGroups();
    MdiChild::closeEvent(event);
}

void MdiChildMatrixPlot::showEvent(QShowEvent* event)
{
    MdiChild::showEvent(event);
    // Done here and not in the constructor, because the window gets its sub-window as parent only
    // after it has been made.
    followSubWindowActivation();
    setGroupsVisible(true);
    if (m_contextGroup) {
        // The page carries the group: it gets its tab with the first plot window.
        if (m_ribbonPage && !m_ribbonPage->isPageVisible())
            m_ribbonPage->show();
    }
    // Sets the page from this window's own view: disabled when the table is shown, enabled when
    // the plot is.
    if (m_ribbonPage && m_plotNode && !m_plotNode->bIsKeepRibbonPageEnabled)
        m_ribbonPage->setEnabled(!(m_tableView && m_tableView->isVisible()));
}

void MdiChildMatrixPlot::hideEvent(QHideEvent* event)
{
    setGroupsVisible(false);
    MdiChild::hideEvent(event);
}

// Groups that were not made, or have been deleted since, are null and are skipped.
void MdiChildMatrixPlot::setGroupsVisible(bool visible)
{
    for (Qtitan::RibbonGroup* group :
         {m_contextGroup.data(), m_furtherGroup.data(), m_zoomGroup.data(), m_markingGroup.data()})
        if (group)
            group->setVisible(visible);
    for (Qtitan::RibbonGroup* group : {m_commentsGroup.data(), m_xyGroup.data()})
        if (group)
            group->setVisible(visible);
}

// In the MDI area the window stays shown while another one is active: its
// group follows the activation of its sub-window.
void MdiChildMatrixPlot::followSubWindowActivation()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Without a sub-window as parent nothing is connected, and the next show tries again. The flag
    // keeps repeated shows from connecting the handler more than once.
    if (!sub || m_followingSubWindow)
        return;
    m_followingSubWindow = true;
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
        setGroupsVisible(now.testFlag(Qt::WindowActive));
    });
}

void MdiChildMatrixPlot::createOriginLines()
{
    QwtPlot* plot = m_plotWidget ? m_plotWidget->getPlot() : nullptr;
    // Runs once for each plot widget. m_originPlot turns null when its widget is deleted, and
    // lines can then be made for a new one.
    if (!m_originLineGroup || !plot || m_originPlot)
        return;
    // Attached from the start and shown or hidden, so the plot always owns them.
    auto make = [plot](QwtPlotMarker::LineStyle style) {
        auto* marker = new QwtPlotMarker;
        marker->setLineStyle(style);
        marker->setLinePen(QPen(Qt::black, 1, Qt::SolidLine));
        // The vertical line uses only the x value and the horizontal one only the y value, so the
        // same point serves both.
        marker->setValue(0.0, 0.0);
        marker->setItemAttribute(QwtPlotItem::Legend, false);
        marker->attach(plot);
        marker->hide();
        return marker;
    };
    m_originXMarker = make(QwtPlotMarker::VLine);
    m_originYMarker = make(QwtPlotMarker::HLine);
    m_originPlot = m_plotWidget;

    // The zoom group is preferred when there is one. The origin-line group is still required,
    // since its presence is what turns the feature on.
    Qtitan::RibbonGroup* group = m_zoomGroup ? m_zoomGroup.data() : m_originLineGroup.data();
    for (QPointer<QAction>* action : {&m_originalXAction, &m_originalYAction}) {
        // An action that is still alive is kept, so a second plot does not add a second pair of
        // buttons.
        if (*action)
            continue;
        const bool isX = action == &m_originalXAction;
        QAction* added = group->addAction(resIcon(isX ? "PlotOriginalX.png" : "PlotOriginalY.png"),
                                          isX ? tr("Original X") : tr("Original Y"), Qt::ToolButtonTextUnderIcon);
        added->setCheckable(true);
        connect(added, &QAction::triggered, this, &MdiChildMatrixPlot::originXYAction);
        *action = added;
    }
}

// Both actions lead here, and the slot reads both states instead of asking which one was clicked.
// A missing action counts as unchecked.
void MdiChildMatrixPlot::originXYAction()
{
    if (!m_originPlot)
        return;
    m_originXMarker->setVisible(m_originalXAction && m_originalXAction->isChecked());
    m_originYMarker->setVisible(m_originalYAction && m_originalYAction->isChecked());
    // The cast holds because createOriginLines stores m_plotWidget, a QwtPlotEx, in m_originPlot.
    static_cast<QwtPlotEx*>(m_originPlot.data())->getPlot()->replot();
}

#include "tables/AlgorithmTableModels.h"

// TableFill has a single rows flag for the whole fill, so this overload keeps one orientation per
// entry in m_lastTableFillRows and passes them to the models itself, without fillTableModels.
void MdiChildMatrixPlot::setAlgorithmTableData(const QColor& first, const QColor& second, bool rowA, NodeMatrix* a,
                                               int ia, bool rowB, NodeMatrix* b, int ib, bool rowC, NodeMatrix* c,
                                               int ic, bool rowD, NodeMatrix* d, int id)
{
    m_lastTableFill = TableFill();
    m_lastTableFill.first = first;
    m_lastTableFill.second = second;
    m_lastTableFillRows.clear();
    NodeMatrix* matrices[] = {a, b, c, d};
    const int indexes[] = {ia, ib, ic, id};
    const bool rows[] = {rowA, rowB, rowC, rowD};
    // Both lists grow together, so entry k of one belongs to entry k of the other; both end at the
    // first null matrix.
    for (int k = 0; k < 4 && matrices[k]; ++k) {
        m_lastTableFill.pairs.append({matrices[k], indexes[k]});
        m_lastTableFillRows.append(rows[k]);
    }
    // Without models the fill is only recorded.
    if (!m_plotModel)
        return;
    // The static casts rely on the three models having been created as exactly these types. Only
    // the centre model gets the colours. All three receive the arguments as passed in, not the
    // list cut at the first null.
    static_cast<AlgorithmPlotModel*>(m_plotModel.get())
        ->setAlgorithmTableData(first, second, rowA, a, ia, rowB, b, ib, rowC, c, ic, rowD, d, id);
    static_cast<AlgorithmFixHModel*>(m_fixHModel.get())
        ->setAlgorithmTableData(rowA, a, ia, rowB, b, ib, rowC, c, ic, rowD, d, id);
    static_cast<AlgorithmFixVModel*>(m_fixVModel.get())
        ->setAlgorithmTableData(rowA, a, ia, rowB, b, ib, rowC, c, ic, rowD, d, id);
}
