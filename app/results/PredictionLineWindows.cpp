/*
 * Draws one matrix column per set over its samples for three node types, and registers the window
 * class for each. A constructor builds the plot and table, then the set items, then the ribbon
 * group that hands actions to those items, and connects signals last, so that restoring saved
 * choices does not redraw; one explicit updatePlot follows. updatePlot first writes the state of
 * the controls back to the node, which is where a later window reads its starting choices, then
 * sets titles and calls drawSets. drawSets takes whatever matrices the node holds as current, so a
 * switch of statistic must change those before the redraw.
 */
#include "PredictionLineWindows.h"

#include "plots/MarkingPlotItems.h"
#include "plots/QwtPlotEx.h"
#include "plots/QwtPlotZoomerEx.h"
#include "ribbon/RibbonGroup.h"
#include "windows/NodeWindows.h"

#include "matrix/NodeMatrix.h"
#include "plots/results/PredictionBasePlots.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <algorithm>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodePredictionBaseHotellingT2Leverage;
using VLT::Interfaces::NodePredictionBasePredicted;
using VLT::Interfaces::NodePredictionBaseResiduals;
namespace rw = ResultWindow;

namespace {

// A namespace-scope object: its constructor runs during static initialization, so the node type
// gets its window without a call from elsewhere in this file.
const NodeWindowRegistrar registerPredictionT2({NodeBase::NT_NodePredictionBaseHotellingT2Leverage},
                                               makeNodeWindow<MdiPredictionBaseHotellingT2Leverage>);
const NodeWindowRegistrar registerPredictionPredicted({NodeBase::NT_NodePredictionBasePredicted},
                                                      makeNodeWindow<MdiPredictionBasePredicted>);
const NodeWindowRegistrar registerPredictionResiduals({NodeBase::NT_NodePredictionBaseResiduals},
                                                      makeNodeWindow<MdiPredictionBaseResiduals>);

} // namespace

// ---------------------------------------------------------------- Hotelling's T2 / leverage

MdiPredictionBaseHotellingT2Leverage::MdiPredictionBaseHotellingT2Leverage(Qtitan::RibbonPage* page, QObject* node)
    : PredictionLineWindow(page, node), m_node(qobject_cast<NodePredictionBaseHotellingT2Leverage*>(node))
{
    // A node of another type leaves m_node null and the window without plot or items; updatePlot
    // tests m_node for this reason.
    if (!m_node)
        return;
    setTitleAndAxisTitles(QStringLiteral("Hotelling's T2 Statistics"), QStringLiteral("Sample [PC1]"),
                          QStringLiteral("Hotelling's T2"));
    createPlotAndTable();
    // Made before useStatistic, which attaches or detaches it according to the statistic.
    m_limitCurve = std::make_unique<QwtPlotCurve>(QString());
    // Width 0 is a cosmetic pen in Qt, one pixel wide at any scale.
    m_limitCurve->setPen(QPen(Qt::red, 0, Qt::SolidLine));
    m_limitCurve->setItemAttribute(QwtPlotItem::Legend, false);
    m_limitCurve->attach(m_plotWidget->getPlot());
    // The owner makes T2 current when it builds its tree; the window opens on the saved statistic.
    const bool t2 = m_node->m_t2Action || !m_node->m_levAction;
    // Must come before createItems: setTwoName below looks at the parents of the current set 2
    // matrix. The level box does not exist yet, so createRibbonGroup sets its enabled state
    // itself.
    useStatistic(t2);
    setRibbonPage(m_page);
    createItems(tr("Calibration Set"), setTwoName(m_node->getNodeMatrix2()), true);
    // Needs the items: the group passes them their actions, and componentBox() belongs to the
    // calibration item.
    createRibbonGroup();
    connectSetActions();
    connect(componentBox(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MdiPredictionBaseHotellingT2Leverage::updatePlot);
    if (m_percentComboBox)
        connect(m_percentComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &MdiPredictionBaseHotellingT2Leverage::updatePlot);
    // Qt calls slots in the order they were connected. The statistic slots therefore settle the
    // toggles and swap the matrices before updatePlot reads both; the other way round, a click
    // would draw the previous statistic.
    if (m_t2ValueAction && m_leverageValueAction) {
        connect(m_t2ValueAction, &QAction::triggered, this, &MdiPredictionBaseHotellingT2Leverage::slot_t2Action);
        connect(m_leverageValueAction, &QAction::triggered, this,
                &MdiPredictionBaseHotellingT2Leverage::slot_levAction);
        connect(m_t2ValueAction, &QAction::triggered, this, &MdiPredictionBaseHotellingT2Leverage::updatePlot);
        connect(m_leverageValueAction, &QAction::triggered, this, &MdiPredictionBaseHotellingT2Leverage::updatePlot);
    }
    updatePlot();
    layOutPlotAndTable();
}

MdiPredictionBaseHotellingT2Leverage::~MdiPredictionBaseHotellingT2Leverage()
{
    deleteLimitCurve();
}

// By default a QwtPlot deletes the items still attached to it when it is destroyed, while this
// curve belongs to the unique_ptr. Detaching first keeps one owner. Both closeEvent and the
// destructor come here; the second call finds null and does nothing.
void MdiPredictionBaseHotellingT2Leverage::deleteLimitCurve()
{
    if (m_limitCurve)
        m_limitCurve->detach();
    m_limitCurve.reset();
}

void MdiPredictionBaseHotellingT2Leverage::closeEvent(QCloseEvent* event)
{
    // The curve leaves the plot before the base class handles the close; slot_updateRedLine
    // returns early once it is null.
    deleteLimitCurve();
    PredictionLineWindow::closeEvent(event);
}

void MdiPredictionBaseHotellingT2Leverage::createRibbonGroup()
{
    const bool validation = validationSet(m_node->getNodeMatrix2());
    Qtitan::RibbonGroup* group = createGroup(m_node->m_calAction, m_node->m_preAction, validation);
    if (!group)
        return;
    // Leverage needs its flag alone: neither flag or both flags set give T2. The two toggles thus
    // start with exactly one checked.
    const bool t2 = m_node->m_t2Action || !m_node->m_levAction;
    group->addSeparator();
    m_t2ValueAction = rw::addAction(group, "modelToolbarT2Action.png", tr("T2 Value"), true, t2);
    m_leverageValueAction = rw::addAction(group, "modelToolbarLevAction.png", tr("Leverage Value"), true, !t2);
    addSuggestedAction(group);
    group->addWidget(componentBox());
    m_percentComboBox = new QComboBox;
    group->addWidget(m_percentComboBox);
    // One entry per row of the limit table, so the entry's index is the row that
    // slot_updateRedLine reads. The box is filled before the saved index is restored, as that step
    // needs its count.
    m_percentComboBox->addItems(rw::firstRowNames(m_node->m_T2LimitsMatrix));
    m_percentComboBox->setCurrentIndex(rw::itemOrFirst(m_node->m_comboboxIndexPrecent, m_percentComboBox->count()));
    // The level only affects the T2 limit, so the box is disabled for leverage.
    m_percentComboBox->setEnabled(t2);
    restoreComponent(m_node->m_comboboxIndex, m_node->m_optimalAction);
    componentBox()->setMinimumWidth(70);
    m_percentComboBox->setMinimumWidth(70);
}

// Only swaps what getNodeMatrix1 and getNodeMatrix2 return and adjusts the limit curve and level
// box; the caller has to redraw. Each pointer is tested because the constructor calls this before
// the ribbon group exists.
void MdiPredictionBaseHotellingT2Leverage::useStatistic(bool t2)
{
    m_node->setNodeMatrix1(t2 ? m_node->m_calT2Matrix : m_node->m_calLeverageMatrix);
    m_node->setNodeMatrix2(t2 ? m_node->m_preT2Matrix : m_node->m_preLeverageMatrix);
    if (m_limitCurve && m_plotWidget) {
        if (t2)
            m_limitCurve->attach(m_plotWidget->getPlot());
        else
            m_limitCurve->detach();
    }
    if (m_percentComboBox)
        m_percentComboBox->setEnabled(t2);
}

void MdiPredictionBaseHotellingT2Leverage::slot_t2Action()
{
    // The clicked action goes first. The checked state is read after the pair is settled, so the
    // matrices follow what the buttons finally show.
    rw::keepOneOfPair(m_t2ValueAction, m_leverageValueAction);
    if (m_node && m_t2ValueAction)
        useStatistic(m_t2ValueAction->isChecked());
}

void MdiPredictionBaseHotellingT2Leverage::slot_levAction()
{
    // Here the leverage button is the clicked one, but the T2 button's state still decides:
    // leverage checked means T2 unchecked and useStatistic(false).
    rw::keepOneOfPair(m_leverageValueAction, m_t2ValueAction);
    if (m_node && m_t2ValueAction)
        useStatistic(m_t2ValueAction->isChecked());
}

void MdiPredictionBaseHotellingT2Leverage::slot_updateRedLine()
{
    // With leverage shown the curve is off the plot, so there is nothing to move.
    if (!m_node || !m_limitCurve || !m_t2ValueAction || !m_t2ValueAction->isChecked())
        return;
    const int c = rw::currentOrFirst(componentBox());
    // Level is the row and model size the column of the limit table: the second level and the
    // third model size read element (1, 2).
    const int l = rw::currentOrFirst(m_percentComboBox);
    // Read only within the limit table; otherwise no line.
    const NodeMatrix* limits = m_node->m_T2LimitsMatrix;
    if (rw::hasRow(limits, l) && rw::hasColumn(limits, c)) {
        const double limit = (*limits->getMat())(arma::uword(l), arma::uword(c));
        // The line spans the larger of the shown sets, not their sum, and a hidden set counts as
        // 0. With 20 calibration and 8 prediction rows it runs from 0 to 20; with the prediction
        // set alone, from 0 to 8.
        const arma::uword c1 = calShown() ? rw::rowCount(m_node->m_calLeverageMatrix) : 0;
        const arma::uword c2 = preShown() ? rw::rowCount(m_node->m_preLeverageMatrix) : 0;
        m_limitCurve->setSamples(QVector<QPointF>{QPointF(0.0, limit), QPointF(double(std::max(c1, c2)), limit)});
        m_limitCurve->show();
    } else {
        m_limitCurve->setSamples(QVector<QPointF>());
        m_limitCurve->hide();
    }
    if (m_plotWidget)
        m_plotWidget->getPlot()->replot();
}

void MdiPredictionBaseHotellingT2Leverage::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int c = rw::currentOrFirst(componentBox());
    const bool t2 = m_t2ValueAction && m_t2ValueAction->isChecked();
    // Saved on every redraw; createRibbonGroup and the constructor read these fields when a window
    // opens on the node again.
    m_node->m_calAction = calShown();
    m_node->m_preAction = preShown();
    m_node->m_comboboxIndex = c;
    m_node->m_levAction = m_leverageValueAction && m_leverageValueAction->isChecked();
    m_node->m_t2Action = t2;
    m_node->m_comboboxIndexPrecent = rw::currentOrFirst(m_percentComboBox);
    // Takes the flag by reference and overwrites it, so the suggestion is followed at opening and
    // the saved entry counts afterwards.
    showSuggestion(m_node->m_optimalAction);

    // The sample positions on x, the statistic on y.
    const QString t = componentBox() ? componentBox()->currentText() : QString();
    if (t2)
        setTitleAndAxisTitles(QStringLiteral("Hotelling's T2 Statistics"), "Sample [" + t + " ]",
                              QStringLiteral("Hotelling's T2"));
    else
        setTitleAndAxisTitles(QStringLiteral("Leverage"), "Leverage [" + t + " ]", QStringLiteral("Leverage"));
    drawSets(c);
    // After drawSets, because the limit belongs to the same model size and shown sets.
    slot_updateRedLine();
    // Last on purpose: Qwt replots and takes the resulting scales as the zoom base, which must
    // already include the data and the limit line.
    if (QwtPlotZoomerEx* zoomer = m_plotWidget->getZoomer())
        zoomer->setZoomBase(true);
}

// ---------------------------------------------------------------- predicted responses

MdiPredictionBasePredicted::MdiPredictionBasePredicted(Qtitan::RibbonPage* page, QObject* node)
    : PredictionLineWindow(page, node), m_node(qobject_cast<NodePredictionBasePredicted*>(node))
{
    if (!m_node)
        return;
    setTitleAndAxisTitles(QStringLiteral("Predicted"), QStringLiteral("Samples"), QStringLiteral("PC 1"));
    createPlotAndTable();
    setRibbonPage(m_page);
    // Set 1 carries the validation samples in this window, hence slot_valAction, which forwards to
    // slot_calAction.
    createItems(tr("Validation Set"), tr("Prediction Set"), true);
    createRibbonGroup();
    // Connected here rather than through connectSetActions, with the same order: the toggle rules
    // first, then the redraw.
    if (m_calAction && m_preAction) {
        connect(m_preAction, &QAction::triggered, this, &MdiPredictionBasePredicted::slot_preAction);
        connect(m_calAction, &QAction::triggered, this, &MdiPredictionBasePredicted::slot_valAction);
        connect(m_calAction, &QAction::triggered, this, &MdiPredictionBasePredicted::updatePlot);
        connect(m_preAction, &QAction::triggered, this, &MdiPredictionBasePredicted::updatePlot);
    }
    // Both boxes stay null when no ribbon group could be made.
    for (QComboBox* box : {m_yComboBox, m_pcComboBox})
        if (box)
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &MdiPredictionBasePredicted::updatePlot);
    installItemLabelPanel(tr("Validation Set"), tr("Prediction Set"));
    updatePlot();
    layOutPlotAndTable();
}

void MdiPredictionBasePredicted::createRibbonGroup()
{
    Qtitan::RibbonGroup* group = createGroup(m_node->m_calAction, m_node->m_preAction, false);
    if (!group)
        return;
    group->addSeparator();
    addSuggestedAction(group);
    m_yComboBox = rw::addComboBox(group, QString());
    // The node's own response names take precedence; the names from the Y matrix are the fallback.
    const QStringList names = !m_node->m_yNames.isEmpty() ? m_node->m_yNames : rw::firstColNames(m_node->m_yMatrix);
    for (const QString& name : names)
        m_yComboBox->addItem(" " + name);
    m_pcComboBox = rw::addComboBox(group, QString());
    // Columns come per component, each a column per response; without responses there are none.
    const int responses = m_yComboBox->count();
    // With 3 responses and 12 columns there are 4 components. The test for zero responses also
    // avoids a division by zero.
    const int components = responses > 0 ? rw::firstColNames(m_node->m_calMatrix).size() / responses : 0;
    // The third entry reads "PC1 + 2" on such a node and "PC 3" otherwise. suggestedIndex tests
    // the same property, so labels and suggestion must change together.
    const bool orth = m_node->property("IsOrthNode").toBool();
    for (int k = 0; k < components; ++k)
        m_pcComboBox->addItem(orth ? QStringLiteral("PC1 + %1").arg(k) : QStringLiteral("PC %1").arg(k + 1));
    restoreComponent(m_node->m_comboboxIndex_PC_N, false);
    m_yComboBox->setCurrentIndex(rw::itemOrFirst(m_node->m_yIndex, m_yComboBox->count()));
    m_yComboBox->setMinimumWidth(70);
    m_pcComboBox->setMinimumWidth(70);
    // Runs once the component box is filled, since an index beyond its count is ignored; a valid
    // suggestion replaces the entry restored above.
    if (m_node->m_optimalAction)
        slot_optimalAction();
}

void MdiPredictionBasePredicted::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int p = rw::currentOrFirst(m_pcComboBox);
    m_node->m_calAction = calShown();
    m_node->m_preAction = preShown();
    m_node->m_comboboxIndex_PC_N = p;
    showSuggestion(m_node->m_optimalAction);
    const QString response = m_yComboBox ? m_yComboBox->currentText() : QString();
    const QString size = m_pcComboBox ? m_pcComboBox->currentText() : QString();
    setTitleAndAxisTitles(QString(), QString(), response + " , " + size);
    // Nothing to choose, nothing drawn.
    if (!m_yComboBox || !m_pcComboBox || m_yComboBox->count() == 0 || m_pcComboBox->count() == 0) {
        m_calItem->removeFromPlot();
        m_preItem->removeFromPlot();
        return;
    }
    // Inverse of the layout used to count components: with 3 responses, the second response (1)
    // and the third component (2) give column 1 + 3 * 2 = 7.
    m_column = rw::currentOrFirst(m_yComboBox) + m_yComboBox->count() * p;
    drawSets(m_column);
}

// ---------------------------------------------------------------- X sample residuals

MdiPredictionBaseResiduals::MdiPredictionBaseResiduals(Qtitan::RibbonPage* page, QObject* node)
    : PredictionLineWindow(page, node), m_node(qobject_cast<NodePredictionBaseResiduals*>(node))
{
    if (!m_node)
        return;
    setTitleAndAxisTitles(QStringLiteral("Residuals"), QStringLiteral("Samples"),
                          QStringLiteral("X Sample Residuals [PC 1]"));
    createPlotAndTable();
    setRibbonPage(m_page);
    // The set 2 matrix's place in the tree decides whether the set is called validation or
    // prediction.
    createItems(tr("Calibration Set"), setTwoName(m_node->getNodeMatrix2()), true);
    if (Qtitan::RibbonGroup* group =
            createGroup(m_node->m_calAction, m_node->m_preAction, validationSet(m_node->getNodeMatrix2()))) {
        group->addSeparator();
        addSuggestedAction(group);
        group->addWidget(componentBox());
        // suggestedIndex is overridden for this window, so a suggestion of 3 selects entry 3, not
        // 2.
        restoreComponent(m_node->m_comboboxIndex, m_node->m_optimalAction);
    }
    // Does nothing when the group, and with it the two actions, could not be made.
    connectSetActions();
    connect(componentBox(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MdiPredictionBaseResiduals::updatePlot);
    updatePlot();
    layOutPlotAndTable();
}

void MdiPredictionBaseResiduals::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    // The entry's index is used directly as the matrix column, without an offset.
    const int c = rw::currentOrFirst(componentBox());
    m_node->m_calAction = calShown();
    m_node->m_preAction = preShown();
    m_node->m_comboboxIndex = c;
    showSuggestion(m_node->m_optimalAction);
    setTitleAndAxisTitles(QString(), QString(),
                          "X Sample Residuals [" + (componentBox() ? componentBox()->currentText() : QString()) + " ]");
    drawSets(c);
}
