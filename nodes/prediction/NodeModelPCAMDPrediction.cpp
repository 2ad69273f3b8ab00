#include "prediction/NodeModelPCAMDPrediction.h"

#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPCAMD.h"
#include "pcamd/PCAMD.h"
#include "prediction/PCAMDNewSampleTree.h"

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* make()
{
    return new NodeModelPCAMDPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPCAMDPrediction}, &make);
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelPCAMD}, &make);

const QString kResidualFolder = QStringLiteral("X Residuals");
const QString kResidualTag = QStringLiteral("Projected X Residuals [PC %1]");
} // namespace

NodeModelPCAMDPrediction::NodeModelPCAMDPrediction(const QString& name, NodeBase* parent)
    : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelPCAMDPrediction;
}

NodeModelPCAMDPrediction::~NodeModelPCAMDPrediction()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

NodeModelPCAMD* NodeModelPCAMDPrediction::linkedModel() const
{
    return m_model.data();
}

void NodeModelPCAMDPrediction::linkModel()
{
    m_model = qobject_cast<NodeModelPCAMD*>(NodeHashMap::FindNode(get_GUID_Model()));
    // Without a live model neither link may keep pointing at a former one.
    m_modelRecord = m_model ? m_model->getPCAMDModel() : nullptr;
}

int NodeModelPCAMDPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                           const VLT_VeltraneDLL_Control_Data&)
{
    if (!matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0 || matrix->getMat()->n_cols == 0)
        return -1;
    copyNewDataOf(*matrix);
    emit reportMsg(QSharedPointer<Msg>::create(tr("Start PCAMD Running for Prediction"), Msg::Information,
                                               NT_NodeCommandModelPCAMD));

    auto* pcamd = qobject_cast<NodeModelPCAMD*>(const_cast<NodeModelXY*>(&model));
    m_model = pcamd;
    m_modelRecord = pcamd ? pcamd->getPCAMDModel() : nullptr;
    if (!pcamd)
        return -1;
    setGUID_Model(pcamd->GetGUID());

    const int result =
        VLT::PCAMD::pcamd4new(*matrix->getMat(), m_modelRecord->MaxPC, *m_modelRecord, m_prediction);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PCAMD Modeling for Prediction"), Msg::Information,
                                               NT_NodeCommandModelPCAMD));
    addDisplayInformationOfPredictionNode(GetName());
    return 0;
}

void NodeModelPCAMDPrediction::setPCAMD_Prediction(VLT::PCAMD::PCAMD_Prediction record, bool rebuild)
{
    // Views of residual matrices the new record does not hold go first.
    PredictionResultTree::pruneFamily(GetSubNode(NT_NodeFoldResult, false), kResidualFolder, kResidualTag,
                                      record.xResiduals.n_elem);
    m_prediction = std::move(record);
    // The field's matrices now live elsewhere: the remaining views follow them.
    PredictionResultTree::repointFamily(GetSubNode(NT_NodeFoldResult, false), kResidualFolder, kResidualTag,
                                        m_prediction.xResiduals);
    if (!rebuild)
        return;
    for (NodeType type : {NT_NodeFoldPlots, NT_NodeFoldResult})
        if (NodeBase* folder = GetSubNode(type, false))
            RemoveChildNode(folder);
    (void)AddResultNodes();
}

NodeBase* NodeModelPCAMDPrediction::Clone() const
{
    NodeBase* copy = NodePredictionXY::Clone();
    auto* prediction = qobject_cast<NodeModelPCAMDPrediction*>(copy);
    if (!prediction)
        return copy;
    if (NodeBase* parent = prediction->GetParent())
        prediction->setGUID_Model(parent->GetGUID());
    prediction->UpdateNodeGUID2NodePtr();
    prediction->setPCAMD_Prediction(m_prediction, true);
    return copy;
}

void NodeModelPCAMDPrediction::CloneFrom(const NodeBase& other)
{
    // Another class has no PCA-MD record to take.
    const auto* source = qobject_cast<const NodeModelPCAMDPrediction*>(&other);
    if (!source || source == this)
        return;
    NodePredictionXY::CloneFrom(other);
    if (NodeBase* parent = source->GetParent())
        setGUID_Model(parent->GetGUID());
    UpdateNodeGUID2NodePtr();
    setPCAMD_Prediction(source->m_prediction, true);
}

void NodeModelPCAMDPrediction::UpdateNodeGUID2NodePtr()
{
    NodePredictionXY::UpdateNodeGUID2NodePtr();
    linkModel();
}

void NodeModelPCAMDPrediction::ReadFromXML_Children(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Children(element);
    linkModel();
    (void)AddResultNodes();
}

int NodeModelPCAMDPrediction::AddResultNodes()
{
    PredictionResultTree tree(*this, m_frame, tr("Prediction"));
    if (!tree.results() || !tree.plots())
        return 0;
    const VLT::PCAMD::PCAMD_Model* record = m_model ? m_modelRecord : nullptr;
    PCAMDNewSampleTree::addTables(tree, tree.results(), m_prediction, record);
    PCAMDNewSampleTree::addPlots(tree, m_model.data(), record, false);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
