/*
 * Plots pairs of score columns for a calibration and a validation set, one point per matrix row.
 * One window takes both columns from the same score matrix, the other sets a score column against
 * a column of the orthogonal matrix. Each constructor creates the plot and the two set curves
 * before buildGroup, because connected combos can already redraw from there. updatePlot copies the
 * combo indices and the set buttons' states into the node, turns the indices into column numbers
 * and passes one source per set to drawSets.
 */
#include "MdiModelOrthScores.h"

#include "plots/QwtPlotEx.h"
#include "ribbon/RibbonGroup.h"

#include "matrix/NodeMatrix.h"
#include "plots/results/ModelScorePlots.h"

#include <QAction>
#include <QComboBox>

using VLT::Interfaces::NodeModelOScoreBase;
using VLT::Interfaces::NodeModelScoresBase;
namespace rw = ResultWindow;

namespace {

// Names of a list from its second entry on: entry i stands for column i + 1.
QStringList fromSecond(const QStringList& names)
{
    // Three names give two entries, with entry 0 standing for column 1; one name or none gives an
    // empty list.
    return names.size() > 1 ? names.mid(1) : QStringList();
}

} // namespace

// ---------------------------------------------------------------- scores on two model sizes

MdiModelOrthScoresBase::MdiModelOrthScoresBase(Qtitan::RibbonPage* page, QObject* node)
    : ResultScatterWindow(page, node), m_node(qobject_cast<NodeModelScoresBase*>(node))
{
    if (!m_node)
        return;
    setTitleAndAxisTitles(tr("Scores"), QStringLiteral("PC1 + 1"), QStringLiteral("PC1 + 2"));
    buildPlotAndConnections();
    m_node->setCurrentPlotNodeMatrix(m_node->m_calMatrix, true);
    createSetCurves({m_node->m_calGUID, m_node->m_calProperty, {}}, {m_node->m_valGUID, m_node->m_valProperty, {}});
    setRibbonPage(m_page);
    buildGroup();
    updatePlot();
    finishFrame(true);
}

MdiModelOrthScoresBase::~MdiModelOrthScoresBase()
{
    removeContextGroup();
}

void MdiModelOrthScoresBase::buildGroup()
{
    Qtitan::RibbonGroup* group = addContextGroup();
    if (!group)
        return;
    // The buttons start from the states stored in the node; updatePlot later writes their checked
    // states back to the same fields.
    addSetActions(group, m_node->m_calAction, m_node->m_valAction);
    group->addSeparator();
    m_xBox = rw::addComboBox(group, QStringLiteral("X"));
    m_yBox = rw::addComboBox(group, QStringLiteral("Y"));
    const QStringList names = fromSecond(rw::firstColNames(m_node->m_calMatrix));
    m_xBox->addItems(names);
    m_yBox->addItems(names);
    // The stored indices are restored before the connections below, since updatePlot overwrites
    // them in the node with what the combos show.
    m_xBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexXComboBox, m_xBox->count()));
    m_yBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexYComboBox, m_yBox->count()));
    for (QComboBox* box : {m_yBox, m_xBox})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MdiModelOrthScoresBase::updatePlot);
    connectLabelPanel(m_xBox);
    connectLabelPanel(m_yBox);
}

void MdiModelOrthScoresBase::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int x = rw::currentOrFirst(m_xBox);
    const int y = rw::currentOrFirst(m_yBox);
    m_node->m_indexXComboBox = x;
    m_node->m_indexYComboBox = y;
    // Without a ribbon group there may be no button, and the node then keeps its stored state.
    if (m_calAction)
        m_node->m_calAction = m_calAction->isChecked();
    if (m_valAction)
        m_node->m_valAction = m_valAction->isChecked();
    setTitleAndAxisTitles(tr("Scores"), QStringLiteral("PC1 + %1").arg(x + 1), QStringLiteral("PC1 + %1").arg(y + 1));
    // Both indices are shifted by one because the combos leave out the first column. x = 0 and y =
    // 2 read columns 1 and 3, titled "PC1 + 1" and "PC1 + 3". Both sets use the same column
    // numbers, so their points share the axes.
    SetSource cal{m_node->m_calMatrix, x + 1, m_node->m_calMatrix, y + 1, m_node->m_calMatrix};
    SetSource val{m_node->m_valMatrix, x + 1, m_node->m_valMatrix, y + 1, m_node->m_valMatrix};
    drawSets(cal, val, false);
}

// ---------------------------------------------------------------- predictive against orthogonal

MdiModelOrthOScoreBase::MdiModelOrthOScoreBase(Qtitan::RibbonPage* page, QObject* node)
    : ResultScatterWindow(page, node), m_node(qobject_cast<NodeModelOScoreBase*>(node))
{
    if (!m_node)
        return;
    setTitleAndAxisTitles(tr("Orthogonal Scores"), tr("Orthogonal X Score[PC1 + 1]"), tr("X Score [PC1 + 1]"));
    buildPlotAndConnections();
    m_node->setCurrentPlotNodeMatrix(m_node->m_calMatrix, true);
    createSetCurves({m_node->m_calGUID, m_node->m_calProperty, {}}, {m_node->m_valGUID, m_node->m_valProperty, {}});
    setRibbonPage(m_page);
    buildGroup();
    updatePlot();
    finishFrame(true);
}

MdiModelOrthOScoreBase::~MdiModelOrthOScoreBase()
{
    removeContextGroup();
}

void MdiModelOrthOScoreBase::buildGroup()
{
    Qtitan::RibbonGroup* group = addContextGroup();
    if (!group)
        return;
    addSetActions(group, m_node->m_calAction, m_node->m_valAction);
    group->addSeparator();
    m_suggestedAction = rw::addSuggestedAction(group, m_node->m_optimal);
    if (m_suggestedAction)
        connect(m_suggestedAction, &QAction::triggered, this, &MdiModelOrthOScoreBase::optimalActionSlot);
    m_xBox = rw::addComboBox(group, QStringLiteral("X"));
    m_yBox = rw::addComboBox(group, QStringLiteral("Y"));
    // Y lists the orthogonal columns from the first on, X the score columns from the second on.
    // This is why updatePlot shifts x but not y.
    m_yBox->addItems(rw::firstColNames(m_node->m_calOrthMatrix));
    m_xBox->addItems(fromSecond(rw::firstColNames(m_node->m_calMatrix)));
    m_yBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexYComboBox, m_yBox->count()));
    m_xBox->setCurrentIndex(rw::itemOrFirst(m_node->m_indexXComboBox, m_xBox->count()));
    for (QComboBox* box : {m_yBox, m_xBox}) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MdiModelOrthOScoreBase::updatePlot);
        connectLabelPanel(box);
        box->setMinimumWidth(70);
    }
    // Unlike the restored indices above, these are set after the connections, so each change
    // redraws at once and writes to m_optimalAction. The condition is read before that, so both
    // combos are still set.
    if (m_node->m_optimalAction && m_node->m_optimal != -1) {
        m_xBox->setCurrentIndex(rw::suggestedItem(m_node->m_optimal, m_xBox->count()));
        m_yBox->setCurrentIndex(0);
    }
}

void MdiModelOrthOScoreBase::optimalActionSlot()
{
    if (!m_node || !m_xBox || !m_yBox)
        return;
    // The suggestion names a model size only, which is the X choice; Y goes to the first
    // orthogonal component. Each combo that changes triggers its own redraw.
    m_xBox->setCurrentIndex(rw::suggestedItem(m_node->m_optimal, m_xBox->count()));
    m_yBox->setCurrentIndex(0);
}

void MdiModelOrthOScoreBase::updatePlot()
{
    if (!m_node || !m_plotWidget)
        return;
    const int x = rw::currentOrFirst(m_xBox);
    const int y = rw::currentOrFirst(m_yBox);
    m_node->m_indexYComboBox = y;
    m_node->m_indexXComboBox = x;
    if (m_calAction)
        m_node->m_calAction = m_calAction->isChecked();
    if (m_valAction)
        m_node->m_valAction = m_valAction->isChecked();
    setTitleAndAxisTitles(tr("Orthogonal Scores"), QStringLiteral("PC1 + %1").arg(x + 1),
                          QStringLiteral("PC %1").arg(y + 1));
    // The suggestion is the suggested size with the first orthogonal component.
    if (m_node->m_optimal != -1) {
        bool follow = m_node->m_optimalAction;
        // The right size alone is not enough. With y = 1 the call gets -2 in place of x, an index
        // no combo can have, so the choice does not count as the suggested one.
        rw::showSuggestion(m_suggestedAction, m_node->m_optimal, y == 0 ? x : -2, follow);
        m_node->m_optimalAction = follow;
    }
    // x = 0 and y = 0 pair score column 1 with orthogonal column 0, titled "PC1 + 1" and "PC 1".
    SetSource cal{m_node->m_calMatrix, x + 1, m_node->m_calOrthMatrix, y, m_node->m_calOrthMatrix};
    SetSource val{m_node->m_valMatrix, x + 1, m_node->m_valOrthMatrix, y, m_node->m_valOrthMatrix};
    drawSets(cal, val, false);
    // The constructor starts with m_calMatrix as the node's current matrix; from the first redraw
    // on it is the orthogonal one.
    m_node->setCurrentPlotNodeMatrix(m_node->m_calOrthMatrix, true);
}
