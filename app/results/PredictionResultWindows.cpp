#include "PredictionResultWindows.h"

#include "windows/NodeWindows.h"

#include "plots/results/PredictionBasePlots.h"
#include "validation/NodeValidation.h"

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodePredictionBaseScores;
using VLT::Interfaces::NodeValidation;

namespace {

template <typename Window>
MdiChild* make(NodeBase* node, Qtitan::RibbonPage* page)
{
    return new Window(page, node);
}

const NodeWindowRegistrar registerPredictionScores({NodeBase::NT_NodePredictionBaseScores}, make<MdiPredictionScores>);

ScoresBinding scoresBinding(QObject* node)
{
    auto* n = qobject_cast<NodePredictionBaseScores*>(node);
    if (!n)
        return {};
    ScoresBinding b{&n->m_calMatrix,       &n->m_preMatrix,      &n->m_hotellingT2Ellipse,
                    n->m_calGUID,          n->m_preGUID,         n->m_calProperty,
                    n->m_preProperty,      &n->m_indexXComboBox, &n->m_indexYComboBox,
                    &n->m_indexComboBoxPercentValue, &n->m_calAction, &n->m_preAction,
                    &n->m_ComboBoxPercentValue, {}};
    b.otherSetName = ResultWindow::newSetName(n);
    return b;
}

} // namespace

QString ResultWindow::newSetName(const QObject* plotNode)
{
    for (auto* n = qobject_cast<const NodeBase*>(plotNode); n; n = n->GetParent())
        if (qobject_cast<const NodeValidation*>(n))
            return QObject::tr("Validation Set");
    return QObject::tr("Prediction Set");
}

MdiPredictionScores::MdiPredictionScores(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelScoresBase(page, node, scoresBinding(node))
{
}
