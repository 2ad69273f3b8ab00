/*
 * Shows explained or residual variance of the calibration samples and of new, predicted samples:
 * per model size, per sample, or for X and Y together. The first two windows build on
 * PredictionVarianceWindow, which keeps one of the Explained and Residuals actions chosen and
 * makes the matching pair of matrices current in the plot node. Their updatePlot then writes the
 * choices back to the node, builds the title and draws. The third has no drawing code here; it
 * hands the node's matrices and flags to a model window base through a binding. Construction
 * restores the saved choices before connecting the signals.
 */
#include "PredictionExplainedWindows.h"

#include "plots/MarkingPlotItems.h"
#include "ribbon/RibbonGroup.h"
#include "windows/NodeWindows.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/results/PredictionBasePlots.h"
#include "plots/results/ValidationResultPlots.h"

#include <QAction>
#include <QComboBox>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodePredictionBaseXExplainedResiduals;
using VLT::Interfaces::NodePredictionBaseXSampleExplainedResiduals;
using VLT::Interfaces::NodePredictionBaseXYExplainedResiduals;
namespace rw = ResultWindow;

namespace {

// Constructed during static initialisation; this is what links each node type to its window, so
// nothing else in the file creates them.
const NodeWindowRegistrar registerPredictionXExplained({NodeBase::NT_NodePredictionBaseXExplainedResiduals},
                                                       makeNodeWindow<MdiPredictionBaseXExplainedResiduals>);
const NodeWindowRegistrar registerPredictionXSampleExplained(
    {NodeBase::NT_NodePredictionBaseXSampleExplainedResiduals}, makeNodeWindow<MdiPredictionBaseXSampleExplainedResiduals>);
const NodeWindowRegistrar registerPredictionXYExplained({NodeBase::NT_NodePredictionBaseXYExplainedResiduals},
                                                        makeNodeWindow<MdiPredictionBaseXYExplainedResiduals>);

// The new samples first in the table, in the colour of their curve; the
// sizes and their names from the new samples' X matrices.
XYVarianceBinding xyBinding(QObject* node)
{
    // Runs while the arguments for the base constructor are evaluated, so it may use the node but
    // nothing of the window. A node of another type yields a default binding, which the base still
    // receives.
    auto* n = qobject_cast<NodePredictionBaseXYExplainedResiduals*>(node);
    if (!n)
        return {};
    // The "val" fields of the binding carry the new samples' "pre" data, so the model window
    // treats predictions as its second set. The matrices go in as addresses of node members: they
    // are the node's own, and valid only as long as the node lives.
    XYVarianceBinding b;
    b.calExplainedX = &n->m_calExplainedXMatrix;
    b.valExplainedX = &n->m_preExplainedXMatrix;
    b.calResidualX = &n->m_calXResidualMatrix;
    b.valResidualX = &n->m_preXResidualMatrix;
    b.calExplainedY = &n->m_calExplainedYMatrix;
    b.valExplainedY = &n->m_preExplainedYMatrix;
    b.calResidualY = &n->m_calYResidualMatrix;
    b.valResidualY = &n->m_preYResidualMatrix;
    b.calGUID = n->m_calGUID;
    b.valGUID = n->m_preGUID;
    b.calProperty = n->m_calProperty;
    b.valProperty = n->m_preProperty;
    // These too are addresses, so the shown state is shared with the node and not held apart in
    // the window.
    b.calShown = &n->m_calAction;
    b.valShown = &n->m_preAction;
    b.explained = &n->m_eAction;
    b.residuals = &n->m_rAction;
    b.x = &n->m_xAction;
    b.y = &n->m_yAction;
    b.valName = PredictionResultWindow::setTwoName(n->m_preXResidualMatrix);
    b.valWord = QStringLiteral("Prediction");
    b.firstTitle = QStringLiteral("Explained Prediction Variance");
    // Positions come from the residual matrix but tick names from the explained one, both for the
    // new samples' X.
    b.positions = &n->m_preXResidualMatrix;
    b.ticks = &n->m_preExplainedXMatrix;
    b.valFirst = true;
    b.originLines = true;
    return b;
}

} // namespace

// ---------------------------------------------------------------- explained or residuals

void PredictionVarianceWindow::addVarianceActions(Qtitan::RibbonGroup* group, bool explained, bool residuals)
{
    // A stored pair with both or neither checked opens on the explained variance.
    const bool e = explained || !residuals;
    // Exactly one of the two starts checked. Only explained = false with residuals = true gives e
    // = false and opens on the residuals; the other three combinations open on explained.
    m_explainedAction = rw::addAction(group, "modelToolbarEAction.png", tr("Explained"), true, e);
    m_residualsAction = rw::addAction(group, "modelToolbarRAction.png", tr("Residuals"), true, !e);
}

void PredictionVarianceWindow::connectVarianceActions()
{
    // Both stay null when the ribbon group was not created, because addVarianceActions is then not
    // called.
    if (!m_explainedAction || !m_residualsAction)
        return;
    // Order matters: Qt runs the slots of a signal in the order of connection. The first pair of
    // connections settles the choice and switches the matrices, the second draws; the other way
    // round the plot would show the previous pair.
    connect(m_explainedAction, &QAction::triggered, this, &PredictionVarianceWindow::slot_eAction);
    connect(m_residualsAction, &QAction::triggered, this, &PredictionVarianceWindow::slot_rAction);
    connect(m_explainedAction, &QAction::triggered, this, &PredictionVarianceWindow::updatePlot);
    connect(m_residualsAction, &QAction::triggered, this, &PredictionVarianceWindow::updatePlot);
}

// False also when the action was never created, so without a ribbon group neither variance counts
// as shown.
bool PredictionVarianceWindow::explainedShown() const
{
    return m_explainedAction && m_explainedAction->isChecked();
}

bool PredictionVarianceWindow::residualsShown() const
{
    return m_residualsAction && m_residualsAction->isChecked();
}

void PredictionVarianceWindow::slot_eAction()
{
    // The clicked action goes first and its partner second; slot_rAction passes them the other way
    // round. The state is read again afterwards instead of being assumed from the click.
    rw::keepOneOfPair(m_explainedAction, m_residualsAction);
    usePair(explainedShown());
}

void PredictionVarianceWindow::slot_rAction()
{
    rw::keepOneOfPair(m_residualsAction, m_explainedAction);
    usePair(explainedShown());
}

void PredictionVarianceWindow::usePair(bool explained)
{
    // The four pointers of m_pairs are filled together, so testing one of them tells whether the
    // pairs have been set.
    if (!plotNode() || !m_pairs.calResidual)
        return;
    // Both sets switch together; changing one alone would plot explained variance against
    // residuals.
    plotNode()->setNodeMatrix1(explained ? *m_pairs.calExplained : *m_pairs.calResidual);
    plotNode()->setNodeMatrix2(explained ? *m_pairs.preExplained : *m_pairs.preResidual);
}

// Puts the variance word before the suffix for the sets shown. With Explained and both sets, "
// Variance" gives "Explained Variance"; with calibration alone, " Calibration Variance" gives
// "Explained Calibration Variance". The suffixes need their leading space. The result is empty
// when no variance or no set is shown.
QString PredictionVarianceWindow::varianceTitle(const QString& both, const QString& calAlone,
                                                const QString& preAlone) const
{
    const bool e = explainedShown();
    if (!e && !residualsShown())
        return QString();
    const QString word = e ? QStringLiteral("Explained") : QStringLiteral("Residuals");
    if (calShown() && preShown())
        return word + both;
    if (calShown())
        return word + calAlone;
    return preShown() ? word + preAlone : QString();
}

// ---------------------------------------------------------------- per model size

MdiPredictionBaseXExplainedResiduals::MdiPredictionBaseXExplainedResiduals(Qtitan::RibbonPage* page, QObject* node)
    : PredictionVarianceWindow(page, node), m_node(qobject_cast<NodePredictionBaseXExplainedResiduals*>(node))
{
    // A node of another type leaves the window without plot or table; updatePlot checks the same
    // pointer.
    if (!m_node)
        return;
    createPlotAndTable();
    setTitleAndAxisTitles(QStringLiteral("Explained Calibration Variance"), QStringLiteral("PCs"),
                          QStringLiteral("Variance"));
    // Filled by position, residual before explained within each set, and needed before usePair,
    // which does nothing until it is set.
    m_pairs = {&m_node->m_calResidualMatrix, &m_node->m_calExplainedMatrix, &m_node->m_preResidualMatrix,
               &m_node->m_preExplainedMatrix};
    // The current pair follows the saved choice, whichever pair the owner made current.
    usePair(m_node->m_eAction || !m_node->m_rAction);
    setRibbonPage(m_page);
    createItems(tr("Calibration Set"), setTwoName(m_node->m_preResidualMatrix), false);
    if (Qtitan::RibbonGroup* group =
            createGroup(m_node->m_calAction, m_node->m_preAction, validationSet(m_node->m_preResidualMatrix))) {
        group->addSeparator();
        addVarianceActions(group, m_node->m_eAction, m_node->m_rAction);
    }
    // Connected only after the actions hold their saved state, then drawn once explicitly.
    connectSetActions();
    connectVarianceActions();
    updatePlot();
    layOutPlotAndTable();
}

void MdiPredictionBaseXExplainedResiduals::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    // The window's state is stored in the node on each redraw, which is what the constructor reads
    // when the window is opened again.
    m_node->m_calAction = calShown();
    m_node->m_preAction = preShown();
    m_node->m_rAction = residualsShown();
    m_node->m_eAction = explainedShown();
    setTitleAndAxisTitles(
        varianceTitle(QStringLiteral(" Variance"), QStringLiteral(" Calibration Variance"),
                      QStringLiteral(" Prediction Variance")),
        QString(), QString());
    // This window adds no model size box, so the index is fixed at 0.
    drawSets(0, true);
}

// ---------------------------------------------------------------- per sample

MdiPredictionBaseXSampleExplainedResiduals::MdiPredictionBaseXSampleExplainedResiduals(Qtitan::RibbonPage* page,
                                                                                       QObject* node)
    : PredictionVarianceWindow(page, node), m_node(qobject_cast<NodePredictionBaseXSampleExplainedResiduals*>(node))
{
    if (!m_node)
        return;
    createPlotAndTable();
    setTitleAndAxisTitles(QString(), QString(), QStringLiteral("Variance"));
    m_pairs = {&m_node->m_calResidualMatrix, &m_node->m_calExplainedMatrix, &m_node->m_preResidualMatrix,
               &m_node->m_preExplainedMatrix};
    // The owner makes the residual pair current; the window opens on the saved choice.
    usePair(m_node->m_eAction || !m_node->m_rAction);
    setRibbonPage(m_page);
    createItems(tr("Calibration Set"), tr("Prediction Set"), true);
    if (Qtitan::RibbonGroup* group = createGroup(m_node->m_calAction, m_node->m_preAction, false)) {
        group->addSeparator();
        addVarianceActions(group, m_node->m_eAction, m_node->m_rAction);
        addSuggestedAction(group);
        group->addWidget(componentBox());
        // Restored before the box is connected to updatePlot. Otherwise setting the index could
        // redraw halfway through construction and write unfinished choices over the saved ones.
        restoreComponent(m_node->m_comboboxIndex, m_node->m_optimalAction);
    }
    connectSetActions();
    connect(componentBox(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MdiPredictionBaseXSampleExplainedResiduals::updatePlot);
    connectVarianceActions();
    updatePlot();
    layOutPlotAndTable();
}

void MdiPredictionBaseXSampleExplainedResiduals::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    // One index is used for both the saved setting and the drawing, so the two cannot differ.
    const int i = rw::currentOrFirst(componentBox());
    m_node->m_calAction = calShown();
    m_node->m_preAction = preShown();
    m_node->m_comboboxIndex = i;
    showSuggestion(m_node->m_optimalAction);
    m_node->m_rAction = residualsShown();
    m_node->m_eAction = explainedShown();
    setTitleAndAxisTitles(varianceTitle(QStringLiteral(" Sample Variance"), QStringLiteral(" Sample Validation Variance"),
                                        QStringLiteral(" Sample Prediction Variance")),
                          QString(), QString());
    // Set apart from the title, with empty strings for the other parts. A box text of "3" gives
    // "Sample [3 ]"; without a box it reads "Sample [ ]".
    setTitleAndAxisTitles(QString(), "Sample [" + (componentBox() ? componentBox()->currentText() : QString()) + " ]",
                          QString());
    drawSets(i);
}

// ---------------------------------------------------------------- X or Y per model size

MdiPredictionBaseXYExplainedResiduals::MdiPredictionBaseXYExplainedResiduals(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelXYERCalValBase(page, node, xyBinding(node))
{
}
