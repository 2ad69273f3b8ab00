/*
 * Projects new samples onto a PCA model and shows the projection beside the calibration.
 * Apply2Matrix gets the model node directly, whereas cloning, reading and relinking go by the
 * model GUID, which linkModel looks up among the live nodes. In either case the links have to be
 * set before AddResultNodes runs. m_model turns null by itself when the model node is deleted, but
 * m_modelRecord is a plain pointer into that node and does not, so the two are set together and
 * the record is handed out only through a check of m_model.
 */
#include "validation/NodeModelPCAValidation.h"

#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"
#include "models/NodeModelPCA.h"
#include "pca/PCANewSamples.h"
#include "prediction/PredictionResultTree.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPCAValidation},
                                        []() -> NodeBase* {
                                            return new NodeModelPCAValidation(NodeFactrory::tr("Unknown"));
                                        });
} // namespace

NodeModelPCAValidation::NodeModelPCAValidation(const QString& name, NodeBase* parent)
    : NodeValidationX(name, parent)
{
    m_nNodeType = NT_NodeModelPCAValidation;
}

NodeModelPCAValidation::~NodeModelPCAValidation()
{
    // The result nodes go before the projection they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

NodeModelPCA* NodeModelPCAValidation::linkedModel() const
{
    return m_model.data();
}

const VLT::PCA::PCA_Model* NodeModelPCAValidation::linkedModelRecord() const
{
    // The record lives inside the model node: it is gone when the node is.
    return m_model ? m_modelRecord : nullptr;
}

void NodeModelPCAValidation::linkModel()
{
    // The cast gives null both for an unknown GUID and for a node that is not a PCA model.
    m_model = qobject_cast<NodeModelPCA*>(NodeHashMap::FindNode(get_GUID_Model()));
    // Without a live model neither link may keep pointing at a former one.
    m_modelRecord = m_model ? m_model->getPCAModel() : nullptr;
}

void NodeModelPCAValidation::linkToModelNode(NodeModelPCA* model)
{
    if (!model)
        return;
    // The GUID goes first because linkModel reads it back to find the node; the pointer passed in
    // is not stored itself.
    setGUID_Model(model->GetGUID());
    linkModel();
    (void)AddResultNodes();
}

int NodeModelPCAValidation::Apply2Matrix(NodeMatrix* matrix, NodeCommandValidationX*, const NodeModelX& model,
                                         const VLT_VeltraneDLL_Control_Data&)
{
    // An empty matrix is refused before the frame, the links or the projection change.
    if (!matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0 || matrix->getMat()->n_cols == 0)
        return -1;

    // Taking over the frame must not cost this node its own class tables, so they are saved and
    // restored around it.
    const SampleClassTableMap classTables = m_frame.map_YcolGuid_SampleClassTable;
    m_frame.takeFrameOf(*matrix);
    m_frame.map_YcolGuid_SampleClassTable = classTables;

    emit reportMsg(QSharedPointer<Msg>::create(tr("Start PCA Running for Validation"), Msg::Information,
                                               NT_NodeCommandModelPCA));

    // m_model holds a non-const pointer, hence the const_cast. For another kind of model the cast
    // gives null, and the record is cleared as well to keep the pair in step.
    auto* pca = qobject_cast<NodeModelPCA*>(const_cast<NodeModelX*>(&model));
    m_model = pca;
    if (!pca) {
        m_modelRecord = nullptr;
        return -1;
    }
    m_modelRecord = pca->getPCAModel();
    setGUID_Model(pca->GetGUID());

    // Projects with all MaxPC components of the model. On a nonzero result the method returns
    // before the tree is rebuilt and without the end message.
    const int result = VLT::PCA::pca4new(*matrix->getMat(), m_modelRecord->MaxPC, *m_modelRecord, m_projection);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PCA Running for Validation."), Msg::Information,
                                               NT_NodeCommandModelPCA));
    return 0;
}

void NodeModelPCAValidation::setPCA_Validation(VLT::PCA::PCA_Projection projection, bool rebuild)
{
    // The projection object stays where it is and only its contents change, so the address given
    // out by getPCA_Validation remains valid.
    m_projection = std::move(projection);
    if (!rebuild) {
        // The residual field holds its matrices elsewhere now: the tables
        // still showing the former ones move to the new record.
        PredictionResultTree::repointFamily(GetSubNode(NT_NodeFoldResult, false), QStringLiteral("X Residuals"),
                                            QStringLiteral("Projected X Residuals [PC %1]"),
                                            m_projection.xResiduals);
        return;
    }
    // Passing false keeps GetSubNode from making a folder just to delete it; on a node without
    // results the loop does nothing.
    for (NodeType type : {NT_NodeFoldPlots, NT_NodeFoldResult})
        if (NodeBase* folder = GetSubNode(type, false))
            RemoveChildNode(folder);
    (void)AddResultNodes();
}

NodeBase* NodeModelPCAValidation::Clone() const
{
    NodeBase* copy = NodeValidationX::Clone();
    auto* validation = qobject_cast<NodeModelPCAValidation*>(copy);
    if (!validation)
        return copy;
    // A copy that sits under a parent is validated against that parent. The order matters: first
    // the GUID, then the links found through it, then the tree that uses them.
    if (NodeBase* parent = validation->GetParent())
        validation->setGUID_Model(parent->GetGUID());
    validation->UpdateNodeGUID2NodePtr();
    validation->setPCA_Validation(m_projection, true);
    return copy;
}

void NodeModelPCAValidation::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelPCAValidation*>(&other);
    // Copying from itself or from another kind of node changes nothing.
    if (!source || source == this)
        return;
    NodeValidationX::CloneFrom(other);
    // Unlike in Clone, the parent asked here is the source's, so this node ends up on the model
    // the source belongs to.
    if (NodeBase* parent = source->GetParent())
        setGUID_Model(parent->GetGUID());
    UpdateNodeGUID2NodePtr();
    setPCA_Validation(source->m_projection, true);
}

void NodeModelPCAValidation::UpdateNodeGUID2NodePtr()
{
    NodeValidationX::UpdateNodeGUID2NodePtr();
    linkModel();
}

void NodeModelPCAValidation::ReadFromXML_Children(QDomElement& element)
{
    NodeValidationX::ReadFromXML_Children(element);
    // The links are renewed before the tree is built, because its plots set the new samples beside
    // the model's data.
    linkModel();
    (void)AddResultNodes();
}

} // namespace Interfaces
} // namespace VLT
