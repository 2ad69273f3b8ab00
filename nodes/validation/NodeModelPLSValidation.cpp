/*
 * Checks a PLS model on new samples with a known response, and handles the node's registration,
 * linking, copying and reloading. Nearly all of this is delegated to Steps, which is bound to this
 * node class, its model node class and the getter of the model's record, and which works on the
 * private members as a friend. The part specific to PLS is the call to pls4new and the message
 * texts. The model is held as a guarded node pointer beside a plain record pointer, so the record
 * may be used only after the node is found alive.
 */
#include "validation/NodeModelPLSValidation.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelPLS.h"
#include "validation/XYValidationSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYValidationSteps<NodeModelPLSValidation, NodeModelPLS, &NodeModelPLS::getPLSModel>;

NodeBase* make()
{
    return new NodeModelPLSValidation(NodeFactrory::tr("Unknown"));
}
// The same maker is entered twice: under the node's own type, and in the validation table under
// the type of the model, so that looking up a PLS model there leads to this class.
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
    // Members are destroyed after this body ends, so m_validation still exists while the children
    // are taken down.
    RemoveAllChildren();
}

NodeModelPLS* NodeModelPLSValidation::linkedModel() const
{
    // The QPointer turns null by itself when the model node is deleted.
    return m_model.data();
}

const VLT::PLS1::PLS1_Model* NodeModelPLSValidation::linkedModelRecord() const
{
    // The record lives inside the model node: it is gone when the node is.
    return m_model ? m_modelRecord : nullptr;
}

// The lambda is the only calculation step: it hands pls4new the matrices, the model's record and
// the component count, and pls4new fills the validation passed in by reference. Its return code
// goes back to Steps::apply.
int NodeModelPLSValidation::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY*,
                                         const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data&)
{
    return Steps::apply(*this, matrix, yNames, model, Steps::Start::AfterModelCheck, tr("Start PLS Running."),
                        tr("End of PLS Modeling for Prediction"), NT_NodeCommandModelPLS,
                        [](const arma::mat& x, const arma::mat& y, const auto& record, auto components,
                           auto& validation) { return VLT::PLS1::pls4new(x, y, record, components, validation); });
}

// The record is taken by value and moved on, so passing the node's own record is harmless: it is
// copied before anything is replaced.
void NodeModelPLSValidation::setPLS_Validation(VLT::PLS1::PLS1_Validation validation, bool rebuild)
{
    Steps::replaceRecord(*this, std::move(validation), rebuild);
}

NodeBase* NodeModelPLSValidation::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPLSValidation::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

void NodeModelPLSValidation::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelPLSValidation::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

} // namespace Interfaces
} // namespace VLT
