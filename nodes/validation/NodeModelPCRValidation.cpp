/*
 * Checks a PCR model on samples with known responses by handing the work to the shared
 * XYValidationSteps template. The alias Steps binds that template to this node class, the PCR
 * model node and the getter of its record, so apply, clone, linking and reading follow one common
 * path. What stays here is specific to PCR: the pcr4new call, the message texts, the command code
 * and the factory entries. The template works on the node passed as *this, and a change of
 * behaviour there reaches the other validation nodes built on it.
 */
#include "validation/NodeModelPCRValidation.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelPCR.h"
#include "validation/XYValidationSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYValidationSteps<NodeModelPCRValidation, NodeModelPCR, &NodeModelPCR::getPCRModel>;

NodeBase* make()
{
    return new NodeModelPCRValidation(NodeFactrory::tr("Unknown"));
}
// Both registrars do their work in their constructors during static initialization. The first is
// keyed by this node's own type, the second by the type of the model it validates.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPCRValidation}, &make);
const NodeFactoryRegistrar registerValidation(NodeFactrory::Table::Validation, {NodeBase::NT_NodeModelPCR}, &make);
} // namespace

NodeModelPCRValidation::NodeModelPCRValidation(const QString& name, NodeBase* parent)
    : NodeValidationXY(name, parent)
{
    m_nNodeType = NT_NodeModelPCRValidation;
}

NodeModelPCRValidation::~NodeModelPCRValidation()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    // This cannot be left to a base destructor: m_validation is a member of this class and is
    // already destroyed when the base destructor runs.
    RemoveAllChildren();
}

NodeModelPCR* NodeModelPCRValidation::linkedModel() const
{
    return m_model.data();
}

const VLT::PCR1::PCR1_Model* NodeModelPCRValidation::linkedModelRecord() const
{
    // The record lives inside the model node: it is gone when the node is.
    return m_model ? m_modelRecord : nullptr;
}

int NodeModelPCRValidation::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY*,
                                         const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data&)
{
    return Steps::apply(*this, matrix, yNames, model, Steps::Start::BeforeModelCheck, tr("Start PCR Running."),
                        tr("End of PCR Modeling for Prediction"), NT_NodeCommandModelPCR,
                        [](const arma::mat& x, const arma::mat& y, const auto& record, auto components,
                           auto& validation) { return VLT::PCR1::pcr4new(x, y, record, components, validation); });
}

// The record is taken by value and moved on, so a caller that passes a temporary or a moved record
// avoids a deep copy of its matrices.
void NodeModelPCRValidation::setPCR_Validation(VLT::PCR1::PCR1_Validation validation, bool rebuild)
{
    Steps::replaceRecord(*this, std::move(validation), rebuild);
}

NodeBase* NodeModelPCRValidation::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPCRValidation::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

void NodeModelPCRValidation::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelPCRValidation::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

} // namespace Interfaces
} // namespace VLT
