#include "prediction/NodeModelPCRPrediction.h"

#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPCR.h"
#include "pcr/PCRNewSamples.h"
#include "prediction/PredictionResultTree.h"

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* make()
{
    return new NodeModelPCRPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPCRPrediction}, &make);
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelPCR}, &make);
} // namespace

NodeModelPCRPrediction::NodeModelPCRPrediction(const QString& name, NodeBase* parent) : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelPCRPrediction;
}

NodeModelPCRPrediction::~NodeModelPCRPrediction()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

NodeModelPCR* NodeModelPCRPrediction::linkedModel() const
{
    return m_model.data();
}

void NodeModelPCRPrediction::linkModel()
{
    m_model = qobject_cast<NodeModelPCR*>(NodeHashMap::FindNode(get_GUID_Model()));
    m_modelRecord = m_model ? m_model->getPCRModel() : nullptr;
}

int NodeModelPCRPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                         const VLT_VeltraneDLL_Control_Data&)
{
    if (!matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0 || matrix->getMat()->n_cols == 0)
        return -1;
    copyNewDataOf(*matrix);
    emit reportMsg(QSharedPointer<Msg>::create(tr("Start PCR Running for Prediction"), Msg::Information,
                                               NT_NodeCommandModelPCR));

    auto* pcr = qobject_cast<NodeModelPCR*>(const_cast<NodeModelXY*>(&model));
    m_model = pcr;
    m_modelRecord = pcr ? pcr->getPCRModel() : nullptr;
    if (!pcr)
        return -1;
    setGUID_Model(pcr->GetGUID());

    const int result = VLT::PCR1::pcr4new(*matrix->getMat(), *m_modelRecord, m_modelRecord->MaxPC, m_prediction);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PCR Running."), Msg::Information, NT_NodeCommandModelPCR));
    addDisplayInformationOfPredictionNode(GetName());
    return 0;
}

void NodeModelPCRPrediction::setPCR_Prediction(VLT::PCR1::PCR1_Prediction record, bool rebuild)
{
    // Views of residual matrices the new record does not hold go first.
    NodeBase* results = GetSubNode(NT_NodeFoldResult, false);
    PredictionResultTree::pruneFamily(results, QStringLiteral("X Residuals"), QStringLiteral("X Residuals [PC %1]"),
                                      record.xResiduals.n_elem);
    m_prediction = std::move(record);
    // The field's matrices now live elsewhere: the remaining views follow them.
    PredictionResultTree::repointFamily(results, QStringLiteral("X Residuals"), QStringLiteral("X Residuals [PC %1]"),
                                        m_prediction.xResiduals);
    if (!rebuild)
        return;
    if (NodeBase* plots = GetSubNode(NT_NodeFoldPlots, false))
        RemoveChildNode(plots);
    if (NodeBase* old = GetSubNodeByTag(NT_NodeFoldResult, tr("Prediction"), false))
        RemoveChildNode(old);
    (void)AddResultNodes();
}

NodeBase* NodeModelPCRPrediction::Clone() const
{
    NodeBase* copy = NodePredictionXY::Clone();
    auto* prediction = qobject_cast<NodeModelPCRPrediction*>(copy);
    if (!prediction)
        return copy;
    if (NodeBase* parent = prediction->GetParent())
        prediction->setGUID_Model(parent->GetGUID());
    prediction->UpdateNodeGUID2NodePtr();
    prediction->setPCR_Prediction(m_prediction, true);
    return copy;
}

void NodeModelPCRPrediction::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelPCRPrediction*>(&other);
    if (!source || source == this)
        return;
    NodePredictionXY::CloneFrom(other);
    if (NodeBase* parent = source->GetParent())
        setGUID_Model(parent->GetGUID());
    UpdateNodeGUID2NodePtr();
    setPCR_Prediction(source->m_prediction, true);
}

void NodeModelPCRPrediction::UpdateNodeGUID2NodePtr()
{
    NodePredictionXY::UpdateNodeGUID2NodePtr();
    linkModel();
}

void NodeModelPCRPrediction::ReadFromXML_Children(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Children(element);
    linkModel();
    (void)AddResultNodes();
}

} // namespace Interfaces
} // namespace VLT
