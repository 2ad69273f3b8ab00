#include "prediction/NodeModelPLSDAPrediction.h"

#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPLSDA.h"
#include "pls/PLSDANewSamples.h"
#include "prediction/PredictionResultTree.h"

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* make()
{
    return new NodeModelPLSDAPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLSDAPrediction}, &make);
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelPLSDA}, &make);
} // namespace

NodeModelPLSDAPrediction::NodeModelPLSDAPrediction(const QString& name, NodeBase* parent) : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLSDAPrediction;
}

NodeModelPLSDAPrediction::~NodeModelPLSDAPrediction()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

NodeModelPLSDA* NodeModelPLSDAPrediction::linkedModel() const
{
    return m_model.data();
}

void NodeModelPLSDAPrediction::linkModel()
{
    m_model = qobject_cast<NodeModelPLSDA*>(NodeHashMap::FindNode(get_GUID_Model()));
    m_modelRecord = m_model ? m_model->getPLSDAModel() : nullptr;
}

int NodeModelPLSDAPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                         const VLT_VeltraneDLL_Control_Data&)
{
    if (!matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0 || matrix->getMat()->n_cols == 0)
        return -1;
    copyNewDataOf(*matrix);
    emit reportMsg(QSharedPointer<Msg>::create(tr("Start PLS-DA Running for Prediction"), Msg::Information,
                                               NT_NodeCommandModelPLSDA));

    auto* plsda = qobject_cast<NodeModelPLSDA*>(const_cast<NodeModelXY*>(&model));
    m_model = plsda;
    m_modelRecord = plsda ? plsda->getPLSDAModel() : nullptr;
    if (!plsda)
        return -1;
    setGUID_Model(plsda->GetGUID());

    const int result = VLT::PLS1::plslda4new(*matrix->getMat(), *m_modelRecord, m_modelRecord->MaxPC, m_prediction);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PLS-DA Modeling for Prediction"), Msg::Information,
                                               NT_NodeCommandModelPLSDA));
    addDisplayInformationOfPredictionNode(GetName());
    return 0;
}

void NodeModelPLSDAPrediction::setPLSDA_Prediction(VLT::PLS1::PLS1_LDA_Prediction record, bool rebuild)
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

NodeBase* NodeModelPLSDAPrediction::Clone() const
{
    NodeBase* copy = NodePredictionXY::Clone();
    auto* prediction = qobject_cast<NodeModelPLSDAPrediction*>(copy);
    if (!prediction)
        return copy;
    if (NodeBase* parent = prediction->GetParent())
        prediction->setGUID_Model(parent->GetGUID());
    prediction->UpdateNodeGUID2NodePtr();
    prediction->setPLSDA_Prediction(m_prediction, true);
    return copy;
}

void NodeModelPLSDAPrediction::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelPLSDAPrediction*>(&other);
    if (!source || source == this)
        return;
    NodePredictionXY::CloneFrom(other);
    if (NodeBase* parent = source->GetParent())
        setGUID_Model(parent->GetGUID());
    UpdateNodeGUID2NodePtr();
    setPLSDA_Prediction(source->m_prediction, true);
}

void NodeModelPLSDAPrediction::UpdateNodeGUID2NodePtr()
{
    NodePredictionXY::UpdateNodeGUID2NodePtr();
    linkModel();
}

void NodeModelPLSDAPrediction::ReadFromXML_Children(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Children(element);
    linkModel();
    (void)AddResultNodes();
}

} // namespace Interfaces
} // namespace VLT
