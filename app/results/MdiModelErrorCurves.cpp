/*
 * Draws two kinds of variance plot from matrices held by a plot node: one value per sample for a
 * chosen model size, and one total per model size. Both windows build in the same order: plot, two
 * curves, ribbon toggles, first update. Their updatePlot copies the toggle states into the node,
 * picks the explained or the residual matrices, then draws or hides the curves and fills the
 * table. The second window reaches its node only through a binding of field pointers, so other
 * node kinds can reuse it. The marks of the per-sample window live in the node's GUID list, not in
 * the window.
 */
#include "MdiModelErrorCurves.h"

#include "plots/PlotPicker.h"
#include "plots/QwtPlotEx.h"
#include "plots/ScaleDraw.h"
#include "plots/property/Property.h"
#include "plots/qwtext/PlotItemId.h"
#include "ribbon/RibbonGroup.h"

#include "matrix/NodeMatrix.h"
#include "plots/results/ModelErrorCurvePlots.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSetPlot;
using VLT::Interfaces::NodeModelXOrY_ERCalValBase;
using VLT::Interfaces::NodeModelXYERCalValBase;
namespace rw = ResultWindow;

namespace {

// At least one of the two sets stays shown.
void keepSelfWithoutOther(QAction* self, QAction* other)
{
    // Here self is the action just clicked. With calibration on and the other set off, unchecking
    // calibration is undone at once; with both on, either may go off.
    if (self && other && !other->isChecked())
        self->setChecked(true);
}

// The caller owns the curve. A null style falls back to a line one pixel wide in defaultColor;
// otherwise the node's stored style decides the look.
std::unique_ptr<QwtPlotCurve> makeCurve(QwtPlotEx* plot, const QString& title, const QString& guid,
                                        const LineProperty* style, const QColor& defaultColor)
{
    auto curve = std::make_unique<PlotItemTagged<QwtPlotCurve>>(title);
    curve->setGUID(guid);
    if (style)
        plot->applyLineProperty(style, curve.get());
    else
        curve->setPen(QPen(defaultColor, 1));
    return curve;
}

// The order matters: the curve leaves the plot, the property panel drops its entry while the
// pointer is still valid, and only then is the object freed. An empty pointer is skipped, so a
// second call does nothing.
void deleteCurve(QwtPlotEx* plot, std::unique_ptr<QwtPlotCurve>& curve)
{
    if (!curve)
        return;
    curve->detach();
    if (Property* panel = plot ? plot->getProperty() : nullptr)
        panel->deletePlotItem(curve.get(), 0);
    curve.reset();
}

// Takes the curve off the plot and out of the property panel like deleteCurve, but keeps the
// object, so that a later updatePlot can draw it again.
void hideLine(QwtPlotEx* plot, QwtPlotCurve* curve)
{
    if (!curve)
        return;
    curve->detach();
    if (Property* panel = plot ? plot->getProperty() : nullptr)
        panel->deletePlotItem(curve, 0);
}

} // namespace

// ---------------------------------------------------------------- per-sample variance

MdiModelXOrY_ERCalValBase::MdiModelXOrY_ERCalValBase(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelXOrY_ERCalValBase(page, node, false)
{
}

// A node of another type makes the cast give null. Then build is skipped, and the slots that use
// the node return early.
MdiModelXOrY_ERCalValBase::MdiModelXOrY_ERCalValBase(Qtitan::RibbonPage* page, QObject* node, bool orth)
    : MdiChildMatrixPlot(node), m_node(qobject_cast<NodeModelXOrY_ERCalValBase*>(node)), m_orth(orth), m_page(page)
{
    if (m_node)
        build();
}

MdiModelOrthXOrY_ERCalValBase::MdiModelOrthXOrY_ERCalValBase(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelXOrY_ERCalValBase(page, node, true)
{
}

// Covers windows destroyed without a close event. After a close the curves are already null and
// deleteCurve skips them.
MdiModelXOrY_ERCalValBase::~MdiModelXOrY_ERCalValBase()
{
    deleteCurves();
    removeContextGroup();
}

void MdiModelXOrY_ERCalValBase::deleteCurves()
{
    deleteCurve(m_plotWidget, m_calCurve);
    deleteCurve(m_plotWidget, m_valCurve);
}

// The curves go before the base class handles the event; from then on calCurve() and valCurve()
// return null.
void MdiModelXOrY_ERCalValBase::closeEvent(QCloseEvent* event)
{
    deleteCurves();
    MdiChildMatrixPlot::closeEvent(event);
}

// The order of steps counts. The curves need the plot widget, and they must exist before
// buildGroup, because selecting the suggested component there can already run updatePlot. The
// first explicit updatePlot needs the toggles that buildGroup creates.
void MdiModelXOrY_ERCalValBase::build()
{
    setTitleAndAxisTitles(QStringLiteral("Residuals Sample Variance"),
                          m_orth ? QStringLiteral("Sample[PC-1]") : QStringLiteral("Sample[PC1 + 1]"),
                          QStringLiteral("Variance"));
    createPlotAndTable();
    if (PlotPicker* picker = m_plotWidget->getPicker()) {
        connect(picker, &PlotPicker::mousePressSignal, this, &MdiModelXOrY_ERCalValBase::markOneByOne);
        if (DeceiveWidget* overlay = picker->overlay()) {
            // One drag signal feeds both rectangle slots. Each returns unless its own ribbon
            // action is checked, so the checked tool decides what the drag does.
            connect(overlay, &DeceiveWidget::mousePressedSignal, this, &MdiModelXOrY_ERCalValBase::markWithRect);
            connect(overlay, &DeceiveWidget::mousePressedSignal, this, &MdiModelXOrY_ERCalValBase::unmarkWithRect);
        }
    }
    connect(this, &MdiChildMatrixPlot::markedDataGUIDsChangedSignal, m_node.data(),
            &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, Qt::DirectConnection);
    // The slot takes the list by non-const reference, which a queued connection cannot carry, so
    // it has to run inside the sender's call.
    connect(m_node.data(), &NodeMatrixSubSetPlot::markThisSignal, this, &MdiModelXOrY_ERCalValBase::markThisSlot,
            Qt::DirectConnection);
    m_calCurve = makeCurve(m_plotWidget, tr("Calibration Set"), m_node->m_calGUID, m_node->m_calProperty, Qt::blue);
    // Beside the calibration: what the model's cross-validation gave the same
    // samples; no validation set was given.
    m_valCurve = makeCurve(m_plotWidget, tr("Cross-validation"), m_node->m_valGUID, m_node->m_valProperty, Qt::red);
    setRibbonPage(m_page);
    buildGroup();
    updatePlot();
    layOutPlotAndTable();
    if (markReverseAction())
        connect(markReverseAction(), &QAction::triggered, this, &MdiModelXOrY_ERCalValBase::reverseMark);
    markThisSlot(m_node->m_markedDataGUIDs, true);
}

// Without a group the action pointers and the combo box stay null; updatePlot reads null actions
// as unchecked and a null box as index -1.
void MdiModelXOrY_ERCalValBase::buildGroup()
{
    Qtitan::RibbonGroup* group = addContextGroup();
    if (!group)
        return;
    m_calAction = rw::addToggle(group, this, "modelToolbarCalAction.png", tr("Calibration Set"), m_node->m_calAction,
                                &MdiModelXOrY_ERCalValBase::calActionSlot);
    m_valAction = rw::addToggle(group, this, "modelToolbarValAction.png", tr("Cross-validation"), m_node->m_valAction,
                                &MdiModelXOrY_ERCalValBase::valActionSlot);
    group->addSeparator();
    m_eAction = rw::addToggle(group, this, "modelToolbarEAction.png", tr("Explained"), m_node->m_eAction,
                              &MdiModelXOrY_ERCalValBase::eActionSlot);
    m_rAction = rw::addToggle(group, this, "modelToolbarRAction.png", tr("Residuals"), m_node->m_rAction,
                              &MdiModelXOrY_ERCalValBase::rActionSlot);
    group->addSeparator();
    m_suggestedAction = rw::addSuggestedAction(group, m_node->m_optimal);
    if (m_suggestedAction)
        connect(m_suggestedAction, &QAction::triggered, this, &MdiModelXOrY_ERCalValBase::optimalActionSlot);
    m_componentBox = new QComboBox;
    group->addWidget(QIcon(), QString(), m_componentBox);
    // Item k is the model with k + 1 components; column 0 (none) is not offered.
    const QStringList names = rw::firstColNames(m_node->m_calResidualMatrix);
    if (names.size() > 1)
        m_componentBox->addItems(names.mid(1));
    // An index beyond the items leaves no current item, and column 0 is drawn.
    m_componentBox->setCurrentIndex(m_node->m_indexComboBox);
    // Connected only after the box is filled and the stored index restored. Adding items to an
    // empty box selects item 0, and an updatePlot run at that moment would overwrite
    // m_indexComboBox before it was read.
    connect(m_componentBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MdiModelXOrY_ERCalValBase::updatePlot);
    // The suggestion wins over the stored index if it was in use when the node was last drawn. A
    // suggested count of 3 selects item 2, which updatePlot turns back into column 3.
    if (m_node->m_optimalAction && m_node->m_optimal != -1)
        m_componentBox->setCurrentIndex(m_node->m_optimal - 1);
}

// The clicked action goes first and its partner second; rActionSlot passes the same pair the other
// way round.
void MdiModelXOrY_ERCalValBase::eActionSlot()
{
    rw::keepOneOfPair(m_eAction, m_rAction);
}

void MdiModelXOrY_ERCalValBase::rActionSlot()
{
    rw::keepOneOfPair(m_rAction, m_eAction);
}

// Unlike explained and residuals, the two sets may be shown together, so only switching off the
// last one is undone.
void MdiModelXOrY_ERCalValBase::calActionSlot()
{
    keepSelfWithoutOther(m_calAction, m_valAction);
}

void MdiModelXOrY_ERCalValBase::valActionSlot()
{
    keepSelfWithoutOther(m_valAction, m_calAction);
}

// Moves the box and leaves the drawing to its change signal. If the suggested item is already
// current, no signal comes and nothing is redrawn.
void MdiModelXOrY_ERCalValBase::optimalActionSlot()
{
    if (m_componentBox && m_node && m_node->m_optimal != -1)
        m_componentBox->setCurrentIndex(m_node->m_optimal - 1);
}

void MdiModelXOrY_ERCalValBase::hideCurve(QwtPlotCurve* curve)
{
    hideLine(m_plotWidget, curve);
}

// Rereads the controls in full at each call, so it can serve as the single response to a change of
// toggle or component. It ends by placing the marks again, because their points move with the
// drawn values.
void MdiModelXOrY_ERCalValBase::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    // Item 0 gives column 1 and item 2 gives column 3. With no box or no current item k is -1, so
    // c is 0.
    const int k = m_componentBox ? m_componentBox->currentIndex() : -1;
    const int c = k + 1;
    const bool calShown = m_calAction && m_calAction->isChecked();
    const bool valShown = m_valAction && m_valAction->isChecked();
    const bool explained = m_eAction && m_eAction->isChecked();
    const bool residual = m_rAction && m_rAction->isChecked();
    // The node remembers the choices, and buildGroup reads them back to preset the controls of a
    // window opened later on the same node.
    m_node->m_indexComboBox = k;
    m_node->m_calAction = calShown;
    m_node->m_valAction = valShown;
    m_node->m_eAction = explained;
    m_node->m_rAction = residual;

    const arma::mat* calResidual = m_node->m_calResidualMatrix ? m_node->m_calResidualMatrix->getMat() : nullptr;
    const arma::uword n = calResidual ? calResidual->n_rows : 0;
    // Samples are counted from 1, so three rows give x = 1, 2, 3. The row count comes from the
    // calibration residuals, whichever matrix is drawn below.
    m_calX = arma::linspace<arma::vec>(1, double(n), n);
    m_valX = m_calX;
    QStringList ticks = rw::firstRowNames(m_node->m_calResidualMatrix);
    if (!ticks.isEmpty()) {
        // The blank takes index 0, which moves the first sample's name to index 1, where its point
        // lies.
        ticks.prepend(QString());
        // The plot takes ownership of the scale draw and deletes the previous one, so a new object
        // per update does not leak.
        m_plotWidget->getPlot()->setAxisScaleDraw(QwtPlot::xBottom, new ScaleDraw(ticks));
    }
    // While the suggested count is current, its button is disabled, as there is nowhere to jump.
    // The flag kept in the node makes buildGroup return to the suggestion next time.
    if (m_node->m_optimal != -1) {
        const bool onIt = c == m_node->m_optimal;
        if (m_suggestedAction)
            m_suggestedAction->setEnabled(!onIt);
        m_node->m_optimalAction = onIt;
    }
    // Both forms name the chosen size: with c = 2 the orthogonal title reads "Sample[PC1 + 2]",
    // while the other shows the text of the box.
    const QString xTitle = m_orth ? QStringLiteral("Sample[PC1 + %1]").arg(c)
                                  : "Sample [" + (m_componentBox ? m_componentBox->currentText() : QString()) + "]";
    setTitleAndAxisTitles(QStringLiteral("Residuals Sample Variance"), xTitle, QStringLiteral("Variance"));
    // With neither quantity checked the neutral title stays, and the curves and the table are left
    // as they were.
    if (!explained && !residual) {
        markThisSlot(m_node->m_markedDataGUIDs, true);
        return;
    }
    setTitleAndAxisTitles(explained ? QStringLiteral("Explained Sample Variance")
                                    : QStringLiteral("Residual Sample Variance"),
                          xTitle, QStringLiteral("Variance"));
    // Explained takes precedence if both toggles are checked.
    NodeMatrix* cal = explained ? m_node->m_calExplainedMatrix : m_node->m_calResidualMatrix;
    NodeMatrix* val = explained ? m_node->m_valExplainedMatrix : m_node->m_valResidualMatrix;
    // Remembered so that markSets names the points from the matrices chosen here, not from the
    // other quantity's pair.
    m_calNames = cal;
    m_valNames = val;
    if (calShown) {
        m_calY = rw::column(cal, c);
        m_plotWidget->plotThis(m_calCurve.get(), m_calX, m_calY, QwtPlotCurve::Lines);
        // The node is told which matrix is drawn; reverseMark asks it for that matrix later.
        m_node->setCurrentPlotNodeMatrix(cal, true);
        // A set shown alone fills the table by itself, in its own colour. With both shown this is
        // skipped, and the table is filled once, after both curves are drawn.
        if (!valShown && rw::hasColumn(cal, c))
            setAlgorithmTableData(Qt::blue, Qt::blue, false, cal, c);
    } else {
        hideCurve(m_calCurve.get());
    }
    if (valShown) {
        m_valY = rw::column(val, c);
        m_plotWidget->plotThis(m_valCurve.get(), m_valX, m_valY, QwtPlotCurve::Lines);
        m_node->setCurrentPlotNodeMatrix(val, true);
        if (!calShown && rw::hasColumn(val, c))
            setAlgorithmTableData(Qt::red, Qt::red, false, val, c);
    } else if (calShown) {
        hideCurve(m_valCurve.get());
    }
    // The joint table needs column c in both matrices; if one lacks it, the table is not set here.
    if (calShown && valShown && rw::hasColumn(cal, c) && rw::hasColumn(val, c))
        setAlgorithmTableData(Qt::blue, Qt::red, false, cal, c, val, c);
    markThisSlot(m_node->m_markedDataGUIDs, true);
}

// Each shown curve names its points by its own matrix's row GUIDs.
QVector<rw::MarkSet> MdiModelXOrY_ERCalValBase::markSets() const
{
    // The sets point at the member vectors instead of copying them, so they see the latest values
    // from updatePlot and must not outlive the window.
    QVector<rw::MarkSet> sets;
    if (m_calAction && m_calAction->isChecked())
        sets.append({&m_calX, &m_calY, rw::rowGUIDs(m_calNames)});
    if (m_valAction && m_valAction->isChecked())
        sets.append({&m_valX, &m_valY, rw::rowGUIDs(m_valNames)});
    return sets;
}

// The points are samples, so lists of column GUIDs are ignored. The slot stores and shows marks
// but emits nothing itself, so a list coming from the node is not sent back by it.
void MdiModelXOrY_ERCalValBase::markThisSlot(QStringList& guids, bool rowOrCol)
{
    if (!rowOrCol || !m_node || !m_plotWidget)
        return;
    const QPolygonF points = rw::markedPoints(guids, markSets());
    // Calls from this class pass the node's own list, and the address test skips assigning it to
    // itself. A list from elsewhere replaces the node's list as a whole.
    if (&guids != &m_node->m_markedDataGUIDs)
        m_node->m_markedDataGUIDs = guids;
    showMarkedPoints(points);
}

// Reaches the node through the direct connection made in build, which passes the signal on as the
// node's own. The node is not tested here, so callers must do it first.
void MdiModelXOrY_ERCalValBase::emitMarks()
{
    emit markedDataGUIDsChangedSignal(m_node->m_markedDataGUIDs, true);
}

void MdiModelXOrY_ERCalValBase::markOneByOne(QPointF pos)
{
    if (!m_node || !markOneByOneAction() || !markOneByOneAction()->isChecked())
        return;
    // A click is announced only when toggleNearest returns true; the rectangle slots announce each
    // drag they handle.
    if (rw::toggleNearest(*this, m_node->m_markedDataGUIDs, markSets(), pos))
        emitMarks();
}

void MdiModelXOrY_ERCalValBase::markWithRect(QPointF from, QPointF to)
{
    if (!m_node || !markWithRectAction() || !markWithRectAction()->isChecked())
        return;
    // The last argument sets the direction: true marks the samples in the rectangle, false in
    // unmarkWithRect removes their marks.
    rw::markInRect(*this, m_node->m_markedDataGUIDs, markSets(), from, to, true);
    emitMarks();
}

void MdiModelXOrY_ERCalValBase::unmarkWithRect(QPointF from, QPointF to)
{
    if (!m_node || !unmarkWithRectAction() || !unmarkWithRectAction()->isChecked())
        return;
    rw::markInRect(*this, m_node->m_markedDataGUIDs, markSets(), from, to, false);
    emitMarks();
}

void MdiModelXOrY_ERCalValBase::reverseMark()
{
    if (!m_node)
        return;
    // Works on names, not positions: it needs the row GUIDs of the matrix that updatePlot last
    // registered with the node, and no coordinates.
    rw::reverse(m_node->m_markedDataGUIDs, rw::rowGUIDs(m_node->currentPlotNodeMatrix()));
    emitMarks();
}

// ---------------------------------------------------------------- variance over model sizes

MdiModelXYERCalValBase::MdiModelXYERCalValBase(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelXYERCalValBase(page, node, false)
{
}

namespace {

// Collects addresses of the node's fields, so matrices replaced later are seen and toggles can be
// written back. GUIDs and style pointers are copied once. For a node of another type the result is
// empty, and its null calExplainedX tells the constructor not to build.
XYVarianceBinding bindingOf(QObject* node)
{
    auto* n = qobject_cast<NodeModelXYERCalValBase*>(node);
    if (!n)
        return {};
    XYVarianceBinding b;
    b.calExplainedX = &n->m_calExplainedXMatrix;
    b.valExplainedX = &n->m_valExplainedXMatrix;
    b.calResidualX = &n->m_calResidualXMatrix;
    b.valResidualX = &n->m_valResidualXMatrix;
    b.calExplainedY = &n->m_calExplainedYMatrix;
    b.valExplainedY = &n->m_valExplainedYMatrix;
    b.calResidualY = &n->m_calResidualYMatrix;
    b.valResidualY = &n->m_valResidualYMatrix;
    b.calGUID = n->m_calGUID;
    b.valGUID = n->m_valGUID;
    b.calProperty = n->m_calProperty;
    b.valProperty = n->m_valProperty;
    b.calShown = &n->m_calAction;
    b.valShown = &n->m_valAction;
    b.explained = &n->m_eAction;
    b.residuals = &n->m_rAction;
    b.x = &n->m_xAction;
    b.y = &n->m_yAction;
    // A model's second set is its cross-validation.
    b.valName = MdiModelXYERCalValBase::tr("Cross-validation");
    b.valWord = QStringLiteral("Cross-validation");
    b.firstTitle = QStringLiteral("Explained Calibration Variance");
    // Positions and tick names come from X matrices for the Y block too, so both blocks share one
    // axis of model sizes.
    b.positions = &n->m_calResidualXMatrix;
    b.ticks = &n->m_calExplainedXMatrix;
    return b;
}

} // namespace

MdiModelXYERCalValBase::MdiModelXYERCalValBase(Qtitan::RibbonPage* page, QObject* node, bool orth)
    : MdiChildMatrixPlot(node), m_b(bindingOf(node)), m_orth(orth), m_page(page)
{
    if (m_b.calExplainedX && (m_node = qobject_cast<NodeMatrixSubSetPlot*>(node)))
        build();
}

// The binding must point into the same object that is passed as node, because m_node is the only
// guard on the lifetime of those fields. The orthogonal flag stays false here.
MdiModelXYERCalValBase::MdiModelXYERCalValBase(Qtitan::RibbonPage* page, QObject* node,
                                               const XYVarianceBinding& binding)
    : MdiChildMatrixPlot(node), m_b(binding), m_page(page)
{
    if (m_b.calExplainedX && (m_node = qobject_cast<NodeMatrixSubSetPlot*>(node)))
        build();
}

MdiModelOrthXYERCalValBase::MdiModelOrthXYERCalValBase(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelXYERCalValBase(page, node, true)
{
}

MdiModelXYERCalValBase::~MdiModelXYERCalValBase()
{
    deleteCurves();
    removeContextGroup();
}

void MdiModelXYERCalValBase::deleteCurves()
{
    deleteCurve(m_plotWidget, m_calCurve);
    deleteCurve(m_plotWidget, m_valCurve);
}

void MdiModelXYERCalValBase::closeEvent(QCloseEvent* event)
{
    deleteCurves();
    MdiChildMatrixPlot::closeEvent(event);
}

// Follows the same order as the per-sample window, but connects no picker or mark signals. The
// origin lines come after the first update and only if there is a ribbon group to hold their
// controls; bindingOf leaves them off.
void MdiModelXYERCalValBase::build()
{
    setTitleAndAxisTitles(m_b.firstTitle, QStringLiteral("PCs"), QStringLiteral("X-Variance"));
    createPlotAndTable();
    m_calCurve = makeCurve(m_plotWidget, tr("Calibration Set"), m_b.calGUID, m_b.calProperty, Qt::blue);
    m_valCurve = makeCurve(m_plotWidget, m_b.valName, m_b.valGUID, m_b.valProperty, Qt::red);
    setRibbonPage(m_page);
    buildGroup();
    updatePlot();
    if (m_b.originLines && contextGroup()) {
        setOriginLineGroup(contextGroup());
        createOriginLines();
    }
    layOutPlotAndTable();
}

void MdiModelXYERCalValBase::buildGroup()
{
    Qtitan::RibbonGroup* group = addContextGroup();
    if (!group)
        return;
    // The toggle pointers are read here without a test, so a binding that sets calExplainedX must
    // set all six of them as well.
    m_calAction = rw::addToggle(group, this, "modelToolbarCalAction.png", tr("Calibration Set"), *m_b.calShown,
                                &MdiModelXYERCalValBase::calActionSlot);
    m_valAction = rw::addToggle(group, this, "modelToolbarValAction.png", m_b.valName, *m_b.valShown,
                                &MdiModelXYERCalValBase::valActionSlot);
    group->addSeparator();
    m_eAction = rw::addToggle(group, this, "modelToolbarEAction.png", tr("Explained"), *m_b.explained,
                              &MdiModelXYERCalValBase::eActionSlot);
    m_rAction = rw::addToggle(group, this, "modelToolbarRAction.png", tr("Residuals"), *m_b.residuals,
                              &MdiModelXYERCalValBase::rActionSlot);
    group->addSeparator();
    m_xAction = rw::addToggle(group, this, "modelToolbarXAction.png", tr("Dataset X"), *m_b.x,
                              &MdiModelXYERCalValBase::xActionSlot);
    m_yAction = rw::addToggle(group, this, "modelToolbarYAction.png", tr("Dependent Variable y"), *m_b.y,
                              &MdiModelXYERCalValBase::yActionSlot);
}

void MdiModelXYERCalValBase::rActionSlot()
{
    rw::keepOneOfPair(m_rAction, m_eAction);
}

void MdiModelXYERCalValBase::eActionSlot()
{
    rw::keepOneOfPair(m_eAction, m_rAction);
}

void MdiModelXYERCalValBase::xActionSlot()
{
    rw::keepOneOfPair(m_xAction, m_yAction);
}

void MdiModelXYERCalValBase::yActionSlot()
{
    rw::keepOneOfPair(m_yAction, m_xAction);
}

void MdiModelXYERCalValBase::calActionSlot()
{
    keepSelfWithoutOther(m_calAction, m_valAction);
}

void MdiModelXYERCalValBase::valActionSlot()
{
    keepSelfWithoutOther(m_valAction, m_calAction);
}

void MdiModelXYERCalValBase::hideCurve(QwtPlotCurve* curve)
{
    hideLine(m_plotWidget, curve);
}

// Draws with the two shared curves whichever block it is given. The toggles choose between the
// explained and the residual pair and decide which of the two sets appear.
void MdiModelXYERCalValBase::drawBlock(NodeMatrix* calExplained, NodeMatrix* valExplained, NodeMatrix* calResidual,
                                       NodeMatrix* valResidual, const QString& yTitle)
{
    const bool calShown = m_calAction && m_calAction->isChecked();
    const bool valShown = m_valAction && m_valAction->isChecked();
    const bool explained = m_eAction && m_eAction->isChecked();
    const bool residual = m_rAction && m_rAction->isChecked();
    const NodeMatrix* positions = *m_b.positions;
    const arma::mat* sizes = positions ? positions->getMat() : nullptr;
    const arma::uword n = sizes ? sizes->n_rows : 0;
    // Row i lies at x = i, so four rows give 0, 1, 2, 3. The count is unsigned and n - 1 would
    // wrap around at zero rows, hence the separate empty vector.
    arma::vec x = n > 0 ? arma::linspace<arma::vec>(0, double(n - 1), n) : arma::vec();
    setTitleAndAxisTitles(m_b.firstTitle, QStringLiteral("PCs"), yTitle);
    if (!explained && !residual)
        return;
    NodeMatrix* a = explained ? calExplained : calResidual;
    NodeMatrix* b = explained ? valExplained : valResidual;
    const QString word = explained ? QStringLiteral("Explained") : QStringLiteral("Residuals");
    // Each matrix gives its totals in column 0, one row per model size. Read before the test,
    // since two of the branches below use it.
    arma::vec calY = rw::column(a, 0);
    if (calShown) {
        m_plotWidget->plotThis(m_calCurve.get(), x, calY, QwtPlotCurve::Lines);
        if (!valShown) {
            if (rw::hasColumn(a, 0))
                setAlgorithmTableData(Qt::blue, Qt::blue, false, a, 0);
            setTitleAndAxisTitles(word + " Calibration Variance", QString(), QString());
        }
    } else if (valShown) {
        // Hidden only when the other set takes its place; with neither set checked, both curves
        // stay as they were drawn.
        hideCurve(m_calCurve.get());
    }
    if (valShown) {
        arma::vec valY = rw::column(b, 0);
        m_plotWidget->plotThis(m_valCurve.get(), x, valY, QwtPlotCurve::Lines);
        if (!calShown) {
            // With valFirst the table follows the pen the curve really has, which a stored style
            // may have changed; otherwise it uses fixed red.
            const QColor colour = m_b.valFirst ? m_valCurve->pen().color() : QColor(Qt::red);
            if (rw::hasColumn(b, 0))
                setAlgorithmTableData(colour, colour, false, b, 0);
            // For residuals of a model this gives "Residuals Cross-validation Variance"; another
            // binding brings its own word.
            setTitleAndAxisTitles(word + " " + m_b.valWord + " Variance", QString(), QString());
        }
    } else if (calShown) {
        hideCurve(m_valCurve.get());
        m_plotWidget->plotThis(m_calCurve.get(), x, calY, QwtPlotCurve::Lines);
    }
    if (calShown && valShown) {
        if (rw::hasColumn(a, 0) && rw::hasColumn(b, 0)) {
            // The first colour belongs to the first matrix, so colours and matrices have to be
            // swapped together.
            if (m_b.valFirst)
                setAlgorithmTableData(m_valCurve->pen().color(), Qt::blue, false, b, 0, a, 0);
            else
                setAlgorithmTableData(Qt::blue, Qt::red, false, a, 0, b, 0);
        }
        // Two blanks: the set's name is left out.
        setTitleAndAxisTitles(word + "  Variance", QString(), QString());
    }
}

void MdiModelXYERCalValBase::updatePlot()
{
    // This test also protects the binding: its raw pointers lead into the node and dangle once the
    // node is gone, while m_node turns null.
    if (!m_node || !m_plotWidget)
        return;
    *m_b.calShown = m_calAction && m_calAction->isChecked();
    *m_b.valShown = m_valAction && m_valAction->isChecked();
    *m_b.explained = m_eAction && m_eAction->isChecked();
    *m_b.residuals = m_rAction && m_rAction->isChecked();
    *m_b.x = m_xAction && m_xAction->isChecked();
    *m_b.y = m_yAction && m_yAction->isChecked();
    // Repeated at each update, so the mark tools are disabled again if something enabled them in
    // between.
    if (m_orth && markOneByOneAction()) {
        // The orthogonal curves take no marks.
        for (QAction* action : {markOneByOneAction(), markWithRectAction(), unmarkWithRectAction(),
                                markReverseAction(), unmarkAllAction()})
            if (action)
                action->setEnabled(false);
    }
    // Both blocks use the same two curves, so with both flags set the Y values, drawn second,
    // would replace those of X.
    if (*m_b.x)
        drawBlock(*m_b.calExplainedX, *m_b.valExplainedX, *m_b.calResidualX, *m_b.valResidualX,
                  QStringLiteral("X-Variance"));
    if (*m_b.y)
        drawBlock(*m_b.calExplainedY, *m_b.valExplainedY, *m_b.calResidualY, *m_b.valResidualY,
                  QStringLiteral("Y-Variance"));
    const QStringList sizes = rw::firstRowNames(*m_b.ticks);
    // No blank is put in front here, because x starts at 0 and the first name belongs to the first
    // row. Without names the axis keeps its present scale draw.
    if (!sizes.isEmpty())
        m_plotWidget->getPlot()->setAxisScaleDraw(QwtPlot::xBottom, new ScaleDraw(sizes));
}
