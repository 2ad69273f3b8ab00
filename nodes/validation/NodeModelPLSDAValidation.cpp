#include "validation/NodeModelPLSDAValidation.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelPLSDA.h"
#include "validation/XYValidationSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYValidationSteps<NodeModelPLSDAValidation, NodeModelPLSDA, &NodeModelPLSDA::getPLSDAModel>;

NodeBase* make()
{
    return new NodeModelPLSDAValidation(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLSDAValidation}, &make);
const NodeFactoryRegistrar registerValidation(NodeFactrory::Table::Validation, {NodeBase::NT_NodeModelPLSDA}, &make);
} // namespace

NodeModelPLSDAValidation::NodeModelPLSDAValidation(const QString& name, NodeBase* parent)
    : NodeValidationXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLSDAValidation;
}

NodeModelPLSDAValidation::~NodeModelPLSDAValidation()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

NodeModelPLSDA* NodeModelPLSDAValidation::linkedModel() const
{
    return m_model.data();
}

const VLT::PLS1::PLS1_LDA* NodeModelPLSDAValidation::linkedModelRecord() const
{
    // The record lives inside the model node: it is gone when the node is.
    return m_model ? m_modelRecord : nullptr;
}

int NodeModelPLSDAValidation::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY*,
                                           const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data&)
{
    // The end of the run is reported under the PLS command's code, after the
    // result tree's own end message under the PLS-DA code.
    return Steps::apply(*this, matrix, yNames, model, Steps::Start::AfterModelCheck,
                        tr("Start PLS-DA Running for Prediction"), NT_NodeCommandModelPLSDA,
                        tr("End of PLS Modeling for Prediction"), NT_NodeCommandModelPLS,
                        [](const arma::mat& x, const arma::mat& y, const auto& record, auto components,
                           auto& validation) { return VLT::PLS1::plslda4new(x, y, record, components, validation); });
}

void NodeModelPLSDAValidation::setPLSDA_Validation(VLT::PLS1::PLS1_LDA_Validation validation, bool rebuild)
{
    Steps::replaceRecord(*this, std::move(validation), rebuild);
}

NodeBase* NodeModelPLSDAValidation::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPLSDAValidation::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

void NodeModelPLSDAValidation::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelPLSDAValidation::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

} // namespace Interfaces
} // namespace VLT
