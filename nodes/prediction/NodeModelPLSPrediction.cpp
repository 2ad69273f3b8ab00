#include "prediction/NodeModelPLSPrediction.h"

#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPLS.h"
#include "prediction/PredictionResultTree.h"

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* make()
{
    return new NodeModelPLSPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLSPrediction}, &make);
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelPLS}, &make);
} // namespace

NodeModelPLSPrediction::NodeModelPLSPrediction(const QString& name, NodeBase* parent) : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLSPrediction;
}

NodeModelPLSPrediction::~NodeModelPLSPrediction()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

NodeModelPLS* NodeModelPLSPrediction::linkedModel() const
{
    return m_model.data();
}

void NodeModelPLSPrediction::linkModel()
{
    m_model = qobject_cast<NodeModelPLS*>(NodeHashMap::FindNode(get_GUID_Model()));
    m_modelRecord = m_model ? m_model->getPLSModel() : nullptr;
}

int NodeModelPLSPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                         const VLT_VeltraneDLL_Control_Data&)
{
    if (!matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0 || matrix->getMat()->n_cols == 0)
        return -1;
    copyNewDataOf(*matrix);
    emit reportMsg(QSharedPointer<Msg>::create(tr("Start PLS Modeling for Prediction"), Msg::Information,
                                               NT_NodeCommandModelPLS));

    auto* pls = qobject_cast<NodeModelPLS*>(const_cast<NodeModelXY*>(&model));
    m_model = pls;
    m_modelRecord = pls ? pls->getPLSModel() : nullptr;
    if (!pls)
        return -1;
    setGUID_Model(pls->GetGUID());

    const int result = VLT::PLS1::pls4new(*matrix->getMat(), *m_modelRecord, m_modelRecord->MaxPC, m_prediction);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PLS Running."), Msg::Information, NT_NodeCommandModelPLS));
    addDisplayInformationOfPredictionNode(GetName());
    return 0;
}

void NodeModelPLSPrediction::setPLS_Prediction(VLT::PLS1::PLS1_Prediction record, bool rebuild)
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

NodeBase* NodeModelPLSPrediction::Clone() const
{
    NodeBase* copy = NodePredictionXY::Clone();
    auto* prediction = qobject_cast<NodeModelPLSPrediction*>(copy);
    if (!prediction)
        return copy;
    if (NodeBase* parent = prediction->GetParent())
        prediction->setGUID_Model(parent->GetGUID());
    prediction->UpdateNodeGUID2NodePtr();
    prediction->setPLS_Prediction(m_prediction, true);
    return copy;
}

void NodeModelPLSPrediction::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelPLSPrediction*>(&other);
    if (!source || source == this)
        return;
    NodePredictionXY::CloneFrom(other);
    if (NodeBase* parent = source->GetParent())
        setGUID_Model(parent->GetGUID());
    UpdateNodeGUID2NodePtr();
    setPLS_Prediction(source->m_prediction, true);
}

void NodeModelPLSPrediction::UpdateNodeGUID2NodePtr()
{
    NodePredictionXY::UpdateNodeGUID2NodePtr();
    linkModel();
}

void NodeModelPLSPrediction::ReadFromXML_Children(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Children(element);
    linkModel();
    (void)AddResultNodes();
}

} // namespace Interfaces
} // namespace VLT
