/*
 * Plots predicted against reference Y values for a calibration and a validation set, for one
 * response and one component. A single class serves two column layouts of the predicted matrix,
 * chosen by m_orth at construction. buildGroup fills the combos to suit the layout, and updatePlot
 * turns the two indices into the reference column m_q and the predicted column m_k. Both steps
 * must agree on the layout, so a change to one needs the matching change in the other.
 */
#include "MdiModelPredictedReference.h"

#include "plots/QwtPlotEx.h"
#include "ribbon/RibbonGroup.h"

#include "matrix/NodeMatrix.h"
#include "plots/results/ModelRegressionPlots.h"

#include <QAction>
#include <QComboBox>

using VLT::Interfaces::NodeModelPredictedReferenceBase;
namespace rw = ResultWindow;

MdiModelPredictedReferenceBase::MdiModelPredictedReferenceBase(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelPredictedReferenceBase(page, node, false)
{
}

// m_orth is set in the initialiser list because build already depends on it for titles, combos and
// columns. The derived class only passes true, so nothing of its own is needed while build runs in
// the base constructor.
MdiModelPredictedReferenceBase::MdiModelPredictedReferenceBase(Qtitan::RibbonPage* page, QObject* node, bool orth)
    : ResultScatterWindow(page, node), m_node(qobject_cast<NodeModelPredictedReferenceBase*>(node)), m_orth(orth)
{
    if (m_node)
        build();
}

MdiModelOrthPredictedReferenceBase::MdiModelOrthPredictedReferenceBase(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelPredictedReferenceBase(page, node, true)
{
}

MdiModelPredictedReferenceBase::~MdiModelPredictedReferenceBase()
{
    removeContextGroup();
}

void MdiModelPredictedReferenceBase::build()
{
    if (m_orth)
        setTitleAndAxisTitles(tr("Predicted vs. Reference"), QStringLiteral("Reference Y[y-1, PC1 + 1]"),
                              QStringLiteral("Predicted Y[y-1, PC1 + 1]"));
    else
        setTitleAndAxisTitles(tr("Predicted vs. Reference"), tr("Reference Y[PC 1]"), tr("Predicted Y[PC 1]"));
    buildPlotAndConnections();
    m_node->setCurrentPlotNodeMatrix(m_node->m_calPredictedYMatrix, m_node->m_bCurrentPlotNodeMatrixRowOrCol);
    createSetCurves({m_node->m_calGUID, m_node->m_calProperty, {}}, {m_node->m_valGUID, m_node->m_valProperty, {}});
    setRibbonPage(m_page);
    // Comes after the plot and curves are made, since setting the suggested component in there can
    // already call updatePlot.
    buildGroup();
    updatePlot();
    finishFrame(true);
}

void MdiModelPredictedReferenceBase::buildGroup()
{
    Qtitan::RibbonGroup* group = addContextGroup();
    if (!group)
        return;
    addSetActions(group, m_node->m_calAction, m_node->m_valAction);
    group->addSeparator();
    m_suggestedAction = rw::addSuggestedAction(group, m_node->m_optimal);
    if (m_suggestedAction)
        connect(m_suggestedAction, &QAction::triggered, this, &MdiModelPredictedReferenceBase::optimalActionSlot);
    m_responseBox = rw::addComboBox(group, QString());
    m_componentBox = rw::addComboBox(group, QString());
    const QStringList predictedNames = rw::firstColNames(m_node->m_calPredictedYMatrix);
    if (m_orth) {
        m_responseBox->addItems(rw::firstColNames(m_node->m_referenceYMatrix));
        // Here the predicted columns run over the model sizes, and the first one is left out, so
        // entry p stands for column p + 1.
        if (predictedNames.size() > 1)
            m_componentBox->addItems(predictedNames.mid(1));
    } else {
        m_responseBox->addItems(!m_node->m_yNames.isEmpty() ? m_node->m_yNames
                                                            : rw::firstColNames(m_node->m_referenceYMatrix));
        const int responses = m_responseBox->count();
        // The predicted matrix holds one column for each response within each component. Six
        // columns and two responses give three entries, PC 1 to PC 3. With no responses the count
        // is 0, which also avoids a division by zero.
        const int components = responses > 0 ? predictedNames.size() / responses : 0;
        for (int i = 1; i <= components; ++i)
            m_componentBox->addItem(QStringLiteral("PC %1").arg(i));
    }
    m_responseBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexXComboBox, m_responseBox->count()));
    m_componentBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexYComboBox, m_componentBox->count()));
    for (QComboBox* box : {m_responseBox, m_componentBox}) {
        box->setMinimumWidth(70);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &MdiModelPredictedReferenceBase::updatePlot);
        connectLabelPanel(box);
    }
    // A followed suggestion replaces the restored component but leaves the response alone. The
    // combos are connected by now, so a change redraws at once.
    if (m_node->m_optimalAction && m_node->m_optimal != -1)
        m_componentBox->setCurrentIndex(rw::suggestedItem(m_node->m_optimal, m_componentBox->count()));
}

void MdiModelPredictedReferenceBase::optimalActionSlot()
{
    // The redraw comes from the combo's signal, so nothing is drawn again if the suggested
    // component is already selected.
    if (m_node && m_componentBox)
        m_componentBox->setCurrentIndex(rw::suggestedItem(m_node->m_optimal, m_componentBox->count()));
}

void MdiModelPredictedReferenceBase::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int r = rw::currentOrFirst(m_responseBox);
    const int p = rw::currentOrFirst(m_componentBox);
    m_node->m_indexXComboBox = r;
    m_node->m_indexYComboBox = p;
    if (m_calAction)
        m_node->m_calAction = m_calAction->isChecked();
    if (m_valAction)
        m_node->m_valAction = m_valAction->isChecked();
    const int responses = m_responseBox ? m_responseBox->count() : 0;
    // Outside the orthogonal layout, a node with its own m_yNames has its reference read from
    // column 0; otherwise the response index is the column.
    m_q = !m_orth && !m_node->m_yNames.isEmpty() ? 0 : r;
    // In the plain layout the responses of one component lie side by side: with two responses, p =
    // 1 and r = 0 give column 2, and r = 1 gives column 3. In the orthogonal layout p = 1 gives
    // column 2 because the first column is skipped.
    m_k = m_orth ? p + 1 : responses * p + r;
    bool follow = m_node->m_optimalAction;
    rw::showSuggestion(m_suggestedAction, m_node->m_optimal, p, follow);
    m_node->m_optimalAction = follow;

    if (m_orth) {
        // Indices are shown counted from 1: r = 0 and p = 1 read "y-1, PC1 + 2" on both axes.
        const QString sizes = QStringLiteral("y-%1, PC1 + %2").arg(r + 1).arg(p + 1);
        setTitleAndAxisTitles(tr("Predicted vs. Reference"), QStringLiteral("Reference Y [ %1 ]").arg(sizes),
                              QStringLiteral("Predicted Y [ %1 ]").arg(sizes));
    } else {
        const QString response = m_responseBox ? m_responseBox->currentText() : QString();
        const QString component = m_componentBox ? m_componentBox->currentText() : QString();
        setTitleAndAxisTitles(tr("Predicted vs. Reference"), QStringLiteral("Reference Y [ ") + response + " ]",
                              QStringLiteral("Predicted Y [ ") + response + ",  " + component + " ]");
    }
    // Reference values go on X and predictions on Y. Both sets share the reference column and use
    // the same m_k, so the validation matrix must have the column layout of the calibration
    // matrix, from which the combos were filled.
    SetSource cal{m_node->m_referenceYMatrix, m_q, m_node->m_calPredictedYMatrix, m_k, m_node->m_calPredictedYMatrix};
    SetSource val{m_node->m_referenceYMatrix, m_q, m_node->m_valPredictedYMatrix, m_k, m_node->m_valPredictedYMatrix};
    drawSets(cal, val, true);
}
