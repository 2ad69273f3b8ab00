/*
 * Predicts samples with known responses from a PLS2 model and keeps the comparison, with the
 * sequence of steps supplied by XYValidationSteps. Unlike a validation of a single class column,
 * the run goes through applyResponses, which deals with several reference columns at once. This
 * node supplies the pls4new call, the texts and the command code, and registers itself with the
 * factory. Cloning, relinking and reading children go through the same template, so they act on
 * the same model link and record.
 */
#include "validation/NodeModelPLS2Validation.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelPLS2.h"
#include "pls2/PLS2NewSamples.h"
#include "validation/XYValidationSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYValidationSteps<NodeModelPLS2Validation, NodeModelPLS2, &NodeModelPLS2::getPLSModel>;

NodeBase* make()
{
    return new NodeModelPLS2Validation(NodeFactrory::tr("Unknown"));
}
// These constants exist for the effect of their constructors, which enter make in two factory
// tables while the library loads.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLS2Validation}, &make);
const NodeFactoryRegistrar registerValidation(NodeFactrory::Table::Validation, {NodeBase::NT_NodeModelPLS2}, &make);
} // namespace

NodeModelPLS2Validation::NodeModelPLS2Validation(const QString& name, NodeBase* parent)
    : NodeValidationXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLS2Validation;
}

NodeModelPLS2Validation::~NodeModelPLS2Validation()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    // Runs while m_validation still exists; in the base destructor the record would already be
    // gone.
    RemoveAllChildren();
}

int NodeModelPLS2Validation::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY*,
                                          const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data&)
{
    // Messages go out under the operation the panel names "PLS".
    return Steps::applyResponses(*this, matrix, yNames, model, tr("Start PLS2 Modeling for Prediction"),
                                 tr("End of PLS2 Modeling for Prediction"), NT_NodeCommandModelPLS,
                                 [](const arma::mat& x, const arma::mat& y, const auto& record, auto components,
                                    auto& validation) {
                                     // The kernel's result goes back to applyResponses unchanged,
                                     // and the record is passed by reference for pls4new to fill.
                                     return VLT::PLS2::pls4new(x, y, record, components, validation);
                                 });
}

void NodeModelPLS2Validation::setPLS2_Validation(VLT::PLS2::PLS2_Validation validation, bool rebuild)
{
    Steps::replaceRecord(*this, std::move(validation), rebuild);
}

NodeBase* NodeModelPLS2Validation::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPLS2Validation::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

void NodeModelPLS2Validation::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelPLS2Validation::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

} // namespace Interfaces
} // namespace VLT
