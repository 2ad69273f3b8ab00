/*
 * Draws two scatter windows from a node: scores with loadings, and T2 or leverage against Q
 * residuals. Each constructor builds only when the node has the expected type. It creates the
 * plot, the set items, the ribbon controls and the label panel in that order, since the ribbon
 * takes its combo boxes from the items. Signals are connected after the saved choices are
 * restored, so restoring them does not redraw a half-built window. From then on updatePlot reads
 * the controls, stores them in the node and draws both sets.
 */
#include "PredictionScatterWindows.h"

#include "plots/MarkingPlotItems.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/Property.h"
#include "plots/qwtext/PlotItemId.h"
#include "ribbon/RibbonGroup.h"
#include "windows/NodeWindows.h"

#include "matrix/NodeMatrix.h"
#include "plots/results/PredictionBasePlots.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <algorithm>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodePredictionBaseBiplot;
using VLT::Interfaces::NodePredictionBaseInfluence2;
namespace rw = ResultWindow;

namespace {

const NodeWindowRegistrar registerPredictionBiplot({NodeBase::NT_NodePredictionBaseBiplot},
                                                   makeNodeWindow<MdiPredictionBaseBiplot>);
const NodeWindowRegistrar registerPredictionOrthBiplot({NodeBase::NT_NodePredictionOrthBiplot},
                                                       makeNodeWindow<MdiPredictionOrthBaseBiplot>);
const NodeWindowRegistrar registerPredictionInfluence2({NodeBase::NT_NodePredictionBaseInfluence2},
                                                       makeNodeWindow<MdiPredictionBaseInfluence2>);

} // namespace

// ---------------------------------------------------------------- biplot

MdiPredictionBaseBiplot::MdiPredictionBaseBiplot(Qtitan::RibbonPage* page, QObject* node)
    : MdiPredictionBaseBiplot(page, node, false)
{
}

// The orthogonal form is a flag, not an override, because build runs inside this constructor,
// where a virtual call would not yet reach the derived class.
MdiPredictionBaseBiplot::MdiPredictionBaseBiplot(Qtitan::RibbonPage* page, QObject* node, bool orth)
    : PredictionScatterWindow(page, node), m_node(qobject_cast<NodePredictionBaseBiplot*>(node)), m_orth(orth)
{
    if (m_node)
        build();
}

MdiPredictionOrthBaseBiplot::MdiPredictionOrthBaseBiplot(Qtitan::RibbonPage* page, QObject* node)
    : MdiPredictionBaseBiplot(page, node, true)
{
}

// Runs while the base part, and with it the plot widget pointer, still exists. After a close this
// is a second call, which finds a null curve and an empty list and does nothing.
MdiPredictionBaseBiplot::~MdiPredictionBaseBiplot()
{
    deleteCurves();
}

void MdiPredictionBaseBiplot::deleteCurves()
{
    if (m_loadingCurve) {
        m_loadingCurve->detach();
        // The panel is given the pointer while the curve still exists; freeing it first would hand
        // over a dangling one.
        if (Property* panel = m_plotWidget ? m_plotWidget->getProperty() : nullptr)
            panel->deletePlotItem(m_loadingCurve.get(), 1);
        m_loadingCurve.reset();
    }
    // Detached by their destructors while the plot still lives.
    m_originLines.clear();
}

void MdiPredictionBaseBiplot::closeEvent(QCloseEvent* event)
{
    // The curves go before the base class handles the close, while the plot and its property panel
    // can still be reached.
    deleteCurves();
    PredictionScatterWindow::closeEvent(event);
}

// The plain biplot takes both axes from one loading matrix, the orthogonal one takes each axis
// from its own. Both source methods use m_node unchecked, so callers test it first.
NodeMatrix* MdiPredictionBaseBiplot::loadingSourceX() const
{
    return m_orth ? m_node->getNodeMatrix2() : m_node->m_loadingMatrix.data();
}

NodeMatrix* MdiPredictionBaseBiplot::loadingSourceY() const
{
    return m_orth ? m_node->getNodeMatrix2y() : m_node->m_loadingMatrix.data();
}

// Set 1's item owns the boxes that choose the components for both sets, so they are null before
// createItems has run.
QComboBox* MdiPredictionBaseBiplot::xComboBox() const
{
    return calScatter() ? calScatter()->xCombo() : nullptr;
}

QComboBox* MdiPredictionBaseBiplot::yComboBox() const
{
    return calScatter() ? calScatter()->yCombo() : nullptr;
}

void MdiPredictionBaseBiplot::build()
{
    // The scaled copies follow the tables as they are now: a project being
    // read fills the model's tables after its plots were pointed at them.
    m_node->modifyScoreLoading();
    createPlotAndTable();
    setRibbonPage(m_page);
    // A node without this property yields an invalid variant, which reads as false and so names
    // the set a prediction.
    const QString setTwo = m_node->property("IsValidation").toBool() ? tr("Validation Set") : tr("Prediction Set");
    createItems(tr("Calibration Set"), setTwo);
    createRibbonGroup();
    connectSetActions();
    for (QComboBox* box : {xComboBox(), yComboBox()})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MdiPredictionBaseBiplot::updatePlot);
    installItemLabelPanel(tr("Calibration Set"), tr("Prediction Set"));
    // Has to come before updatePlot, which only fills the loading curve and the origin lines and
    // never creates them.
    createLoadingCurve();
    updatePlot();
    layOutPlotAndTable();
}

void MdiPredictionBaseBiplot::createRibbonGroup()
{
    Qtitan::RibbonGroup* group =
        createGroup(true, m_node->m_preAction, m_node->property("IsValidation").toBool());
    if (!group)
        return;
    group->addSeparator();
    group->addWidget(QIcon(), QStringLiteral("X"), xComboBox());
    group->addWidget(QIcon(), QStringLiteral("Y"), yComboBox());
    xComboBox()->setCurrentIndex(rw::itemOrFirst(m_node->m_indexXComboBox, xComboBox()->count()));
    yComboBox()->setCurrentIndex(rw::itemOrFirst(m_node->m_indexYComboBox, yComboBox()->count()));
    // Set 1 is shown if it was saved as shown or if set 2 was not, so at least one set is on:
    // saved false and false gives set 1 alone, false and true gives set 2 alone.
    m_calAction->setChecked(m_node->m_calAction || !m_node->m_preAction);
    m_originGroup = addFurtherGroup();
    if (!m_originGroup)
        return;
    m_toOriginAction = rw::addAction(m_originGroup, "modelToolbarXAction.png", tr("Loadings to Origin"), true,
                                     m_node->m_toOriginAction);
    // Goes straight to the lines, so toggling them does not draw the sets again. triggered is not
    // emitted by setChecked, only when the action is activated.
    connect(m_toOriginAction, &QAction::triggered, this, &MdiPredictionBaseBiplot::addLineToOrigin);
}

void MdiPredictionBaseBiplot::createLoadingCurve()
{
    auto loading = std::make_unique<PlotItemTagged<QwtPlotCurve>>(tr("Loadings"));
    loading->setGUID(m_node->m_loadingGUID);
    // A saved property decides the look of the points, otherwise they are small dark cyan dots.
    // The curve takes ownership of the symbol passed to setSymbol.
    if (m_node->m_loadingProperty)
        m_plotWidget->applyDotProperty(m_node->m_loadingProperty, loading.get());
    else
        loading->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::darkCyan), QPen(Qt::darkCyan), QSize(5, 5)));
    m_loadingCurve = std::move(loading);

    // One line a variable that both loading sources hold; none without loadings.
    const arma::uword lines = std::min(rw::colCount(loadingSourceX()), rw::colCount(loadingSourceY()));
    // The number of lines is fixed here: sources with 12 and 10 columns give 10 lines. The vector
    // owns them although they are attached, and QwtPlot by default deletes items still attached to
    // it, so they have to be destroyed before the plot, as deleteCurves does.
    for (arma::uword k = 0; k < lines; ++k) {
        auto line = std::make_unique<QwtPlotCurve>(QString());
        line->setPen(QPen(Qt::black, 1, Qt::SolidLine));
        line->setItemAttribute(QwtPlotItem::Legend, false);
        line->attach(m_plotWidget->getPlot());
        m_originLines.push_back(std::move(line));
    }
}

void MdiPredictionBaseBiplot::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int i = rw::currentOrFirst(xComboBox());
    const int j = rw::currentOrFirst(yComboBox());
    m_node->m_indexXComboBox = i;
    m_node->m_indexYComboBox = j;
    m_node->m_calAction = calShown();
    m_node->m_preAction = preShown();

    // A component beyond either loading source leaves the loading points as they were.
    NodeMatrix* lx = loadingSourceX();
    NodeMatrix* ly = loadingSourceY();
    // Rows are components and columns are variables. With the first item in both boxes, the
    // orthogonal form reads row 1 for x and row 0 for y, the plain one row 0 for both.
    const int xRow = m_orth ? i + 1 : i;
    // Both rows are tested before either vector is replaced, so x and y keep belonging to the same
    // pair of components.
    if (rw::hasRow(lx, xRow) && rw::hasRow(ly, j)) {
        m_loadingX = rw::row(lx, xRow);
        m_loadingY = rw::row(ly, j);
        if (m_loadingCurve)
            m_plotWidget->plotThis(m_loadingCurve.get(), m_loadingX, m_loadingY, QwtPlotCurve::Dots);
    }
    setTitleAndAxisTitles(QStringLiteral("BiPlot"), xComboBox() ? xComboBox()->currentText() : QString(),
                          yComboBox() ? yComboBox()->currentText() : QString());
    drawSets(i, j);
    // Comes after the loadings were stored, because the lines end at those points.
    addLineToOrigin();
}

void MdiPredictionBaseBiplot::addLineToOrigin()
{
    if (!m_plotWidget)
        return;
    // Without the ribbon group there is no action: the lines count as off and the node keeps its
    // saved choice.
    const bool on = m_toOriginAction && m_toOriginAction->isChecked();
    // Kept with the other choices, as the model's biplot keeps it.
    if (m_node && m_toOriginAction)
        m_node->m_toOriginAction = on;
    const arma::uword held = std::min(m_loadingX.n_elem, m_loadingY.n_elem);
    for (std::size_t k = 0; k < m_originLines.size(); ++k) {
        if (on && k < held)
            m_originLines[k]->setSamples(QVector<QPointF>{QPointF(0.0, 0.0), QPointF(m_loadingX(k), m_loadingY(k))});
        else
            m_originLines[k]->setSamples(QVector<QPointF>());
    }
    m_plotWidget->getPlot()->replot();
}

// ---------------------------------------------------------------- influence

MdiPredictionBaseInfluence2::MdiPredictionBaseInfluence2(Qtitan::RibbonPage* page, QObject* node)
    : PredictionScatterWindow(page, node), m_node(qobject_cast<NodePredictionBaseInfluence2*>(node))
{
    if (!m_node)
        return;
    createPlotAndTable();
    setTitleAndAxisTitles(QStringLiteral("Influence"), QString(), QString());
    // The owner makes T2 current when it builds its tree; the window opens on the saved statistic.
    useStatistic(m_node->m_t2Action || !m_node->m_levAction);
    setRibbonPage(m_page);
    // The name of set 2 is derived from the node's current second matrix, so the statistic has to
    // be chosen before this.
    createItems(tr("Calibration Set"), setTwoName(m_node->getNodeMatrix2()));
    createRibbonGroup();
    connectSetActions();
    connect(componentBox(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MdiPredictionBaseInfluence2::updatePlot);
    if (m_t2ValueAction && m_leverageValueAction) {
        // Qt runs slots in the order they were connected. The statistic is switched first and
        // updatePlot draws second; the other way round, the plot would show the previous matrices.
        connect(m_t2ValueAction, &QAction::triggered, this, &MdiPredictionBaseInfluence2::slot_t2Action);
        connect(m_leverageValueAction, &QAction::triggered, this, &MdiPredictionBaseInfluence2::slot_levAction);
        connect(m_t2ValueAction, &QAction::triggered, this, &MdiPredictionBaseInfluence2::updatePlot);
        connect(m_leverageValueAction, &QAction::triggered, this, &MdiPredictionBaseInfluence2::updatePlot);
    }
    installItemLabelPanel(tr("Calibration Set"), tr("Prediction Set"));
    updatePlot();
    layOutPlotAndTable();
}

void MdiPredictionBaseInfluence2::createRibbonGroup()
{
    Qtitan::RibbonGroup* group =
        createGroup(m_node->m_calAction, m_node->m_preAction, validationSet(m_node->getNodeMatrix2()));
    if (!group)
        return;
    // The same rule as in the constructor, so the buttons agree with the matrices chosen there: T2
    // wins when both flags or neither are saved, leverage only when it alone is.
    const bool t2 = m_node->m_t2Action || !m_node->m_levAction;
    group->addSeparator();
    m_t2ValueAction = rw::addAction(group, "modelToolbarT2Action.png", tr("T2 Value"), true, t2);
    m_leverageValueAction = rw::addAction(group, "modelToolbarLevAction.png", tr("Leverage Value"), true, !t2);
    group->addSeparator();
    addSuggestedAction(group);
    group->addWidget(componentBox());
    restoreComponent(m_node->m_indexXComboBox, m_node->m_optimalAction);
}

// Switches both sets together, so the x axis never mixes T2 of one set with leverage of the other.
// It draws nothing itself; updatePlot has to follow.
void MdiPredictionBaseInfluence2::useStatistic(bool t2)
{
    m_node->setNodeMatrix1(t2 ? m_node->m_calT2Matrix : m_node->m_calLeverageMatrix);
    m_node->setNodeMatrix2(t2 ? m_node->m_preT2Matrix : m_node->m_preLeverageMatrix);
}

void MdiPredictionBaseInfluence2::slot_t2Action()
{
    // The pair is settled before the checked state is read, since that state decides which
    // matrices are used.
    rw::keepOneOfPair(m_t2ValueAction, m_leverageValueAction);
    if (m_node && m_t2ValueAction)
        useStatistic(m_t2ValueAction->isChecked());
}

void MdiPredictionBaseInfluence2::slot_levAction()
{
    // The T2 button is read here too: unchecked means leverage, so both slots share one source for
    // the choice.
    rw::keepOneOfPair(m_leverageValueAction, m_t2ValueAction);
    if (m_node && m_t2ValueAction)
        useStatistic(m_t2ValueAction->isChecked());
}

void MdiPredictionBaseInfluence2::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    // The third item, index 2, draws T2 or leverage column 2 in either case, but residual column 3
    // for an ordinary node and 2 for an orthogonal one. A node without the IsOrthNode property
    // counts as ordinary.
    const int i = rw::currentOrFirst(componentBox());
    // The Q residuals count from 0 components, the orthogonal ones like the T2 columns.
    const int d = m_node->property("IsOrthNode").toBool() ? i : i + 1;
    const bool t2 = m_t2ValueAction && m_t2ValueAction->isChecked();
    m_residualColumn = d;
    m_node->m_calAction = calShown();
    m_node->m_preAction = preShown();
    m_node->m_indexXComboBox = i;
    m_node->m_indexYComboBox = d;
    m_node->m_levAction = m_leverageValueAction && m_leverageValueAction->isChecked();
    m_node->m_t2Action = t2;

    const QString t = componentBox() ? componentBox()->currentText() : QString();
    setTitleAndAxisTitles(QString(), t2 ? "Hotelling's T2 [" + t + "]" : "Leverage [" + t + " ]",
                          "Q-Residuals [" + t + " ]");
    // Takes the node's flag by reference and may change it, so restoreComponent has to have read
    // the saved value before the first draw.
    showSuggestion(m_node->m_optimalAction);
    drawSets(i, d);
}
