/*
 * Classifies samples of known class with a PLS2-DA model and keeps the comparison record, through
 * the same XYValidationSteps template as the other X/Y validations. Steps is bound to this node,
 * the model node and getPLSDAModel, and the methods below forward to it with *this. The node adds
 * the plslda4new call, its messages and the two factory entries. The linked model has to be found
 * before the record can be computed or the class names shown.
 */
#include "validation/NodeModelPLS2DAValidation.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelPLS2DA.h"
#include "pls2/PLS2DANewSamples.h"
#include "validation/XYValidationSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYValidationSteps<NodeModelPLS2DAValidation, NodeModelPLS2DA, &NodeModelPLS2DA::getPLSDAModel>;

NodeBase* make()
{
    return new NodeModelPLS2DAValidation(NodeFactrory::tr("Unknown"));
}
// The Node entry lets the factory make this node from its own type, the Validation entry from the
// type of a PLS2-DA model. Both share make, which gives a placeholder name and no parent.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLS2DAValidation}, &make);
const NodeFactoryRegistrar registerValidation(NodeFactrory::Table::Validation, {NodeBase::NT_NodeModelPLS2DA}, &make);
} // namespace

NodeModelPLS2DAValidation::NodeModelPLS2DAValidation(const QString& name, NodeBase* parent)
    : NodeValidationXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLS2DAValidation;
}

NodeModelPLS2DAValidation::~NodeModelPLS2DAValidation()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    // The children go here because m_validation is destroyed before a base destructor could remove
    // them.
    RemoveAllChildren();
}

int NodeModelPLS2DAValidation::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY*,
                                            const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data&)
{
    // The start goes out under the PLS-DA command's code, the end under the
    // PLS one's, after the result tree's own end message under the PLS-DA code.
    return Steps::apply(*this, matrix, yNames, model, Steps::Start::AfterModelCheck,
                        tr("Start PLS2-DA Running for Prediction"), NT_NodeCommandModelPLSDA,
                        tr("End of PLS Modeling for Prediction"), NT_NodeCommandModelPLS,
                        [](const arma::mat& x, const arma::mat& y, const auto& record, auto components,
                           auto& validation) { return VLT::PLS2::plslda4new(x, y, record, components, validation); });
}

// Taking the record by value leaves the caller's copy untouched unless it is moved in.
void NodeModelPLS2DAValidation::setPLSDA_Validation(VLT::PLS2::PLS2_LDA_Validation validation, bool rebuild)
{
    Steps::replaceRecord(*this, std::move(validation), rebuild);
}

NodeBase* NodeModelPLS2DAValidation::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPLS2DAValidation::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

void NodeModelPLS2DAValidation::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelPLS2DAValidation::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

} // namespace Interfaces
} // namespace VLT
