#include "validation/NodeModelPLSValidation.h"

#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"
#include "models/NodeModelPLS.h"
#include "models/XYModelRun.h"
#include "prediction/PredictionResultTree.h"

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* make()
{
    return new NodeModelPLSValidation(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLSValidation}, &make);
const NodeFactoryRegistrar registerValidation(NodeFactrory::Table::Validation, {NodeBase::NT_NodeModelPLS}, &make);
} // namespace

NodeModelPLSValidation::NodeModelPLSValidation(const QString& name, NodeBase* parent)
    : NodeValidationXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLSValidation;
}

NodeModelPLSValidation::~NodeModelPLSValidation()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

NodeModelPLS* NodeModelPLSValidation::linkedModel() const
{
    return m_model.data();
}

const VLT::PLS1::PLS1_Model* NodeModelPLSValidation::linkedModelRecord() const
{
    // The record lives inside the model node: it is gone when the node is.
    return m_model ? m_modelRecord : nullptr;
}

void NodeModelPLSValidation::linkModel()
{
    m_model = qobject_cast<NodeModelPLS*>(NodeHashMap::FindNode(get_GUID_Model()));
    m_modelRecord = m_model ? m_model->getPLSModel() : nullptr;
}

int NodeModelPLSValidation::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY*,
                                         const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data&)
{
    if (!XYModelRun::acceptsInputs(matrix, yNames))
        return -1;
    setYNames(yNames);
    arma::mat y;
    if (!XYModelRun::responseColumn(*matrix, yNames.first(), y))
        return -1;
    // The class tables are the node's own, not the new matrix's.
    m_frame = XYModelRun::frameOf(*matrix, m_frame);

    auto* pls = qobject_cast<NodeModelPLS*>(const_cast<NodeModelXY*>(&model));
    if (!pls)
        return -1;
    m_model = pls;
    m_modelRecord = pls->getPLSModel();
    setGUID_Model(pls->GetGUID());
    XYModelRun::resetResponse(m_matY, *matrix, y, yNames, tr("Y"));

    emit reportMsg(QSharedPointer<Msg>::create(tr("Start PLS Running."), Msg::Information, NT_NodeCommandModelPLS));

    const int result = VLT::PLS1::pls4new(*matrix->getMat(), y, *m_modelRecord, m_modelRecord->MaxPC, m_validation);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PLS Modeling for Prediction"), Msg::Information,
                                               NT_NodeCommandModelPLS));
    addDisplayInformationOfValidationNode(GetName());
    return 0;
}

void NodeModelPLSValidation::setPLS_Validation(VLT::PLS1::PLS1_Validation validation, bool rebuild)
{
    m_validation = std::move(validation);
    if (!rebuild) {
        // The views of the residual matrices refer to the elements of the
        // former record: they follow the new one, or go where it has none.
        NodeBase* results = GetSubNode(NT_NodeFoldResult, false);
        PredictionResultTree::pruneFamily(results, QStringLiteral("X Residuals"), QStringLiteral("X Residuals [PC %1]"),
                                          m_validation.xResiduals.n_elem);
        PredictionResultTree::repointFamily(results, QStringLiteral("X Residuals"),
                                            QStringLiteral("X Residuals [PC %1]"), m_validation.xResiduals);
        return;
    }
    if (NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), false))
        RemoveChildNode(overview);
    for (NodeType type : {NT_NodeFoldPlots, NT_NodeFoldResult})
        if (NodeBase* folder = GetSubNode(type, false))
            RemoveChildNode(folder);
    (void)AddResultNodes();
}

NodeBase* NodeModelPLSValidation::Clone() const
{
    NodeBase* copy = NodeValidationXY::Clone();
    auto* validation = qobject_cast<NodeModelPLSValidation*>(copy);
    if (!validation)
        return copy;
    if (NodeBase* parent = validation->GetParent())
        validation->setGUID_Model(parent->GetGUID());
    // Without a parent the copy keeps validating the model it was copied from.
    validation->UpdateNodeGUID2NodePtr();
    validation->setPLS_Validation(m_validation, true);
    return copy;
}

void NodeModelPLSValidation::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelPLSValidation*>(&other);
    if (!source || source == this)
        return;
    NodeValidationXY::CloneFrom(other);
    if (NodeBase* parent = source->GetParent())
        setGUID_Model(parent->GetGUID());
    UpdateNodeGUID2NodePtr();
    setPLS_Validation(source->m_validation, true);
}

void NodeModelPLSValidation::UpdateNodeGUID2NodePtr()
{
    NodeValidationXY::UpdateNodeGUID2NodePtr();
    linkModel();
}

void NodeModelPLSValidation::ReadFromXML_Children(QDomElement& element)
{
    NodeValidationXY::ReadFromXML_Children(element);
    linkModel();
    (void)AddResultNodes();
}

} // namespace Interfaces
} // namespace VLT
