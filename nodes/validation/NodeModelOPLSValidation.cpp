/*
 * Validates an OPLS model on new samples whose responses are known, with nearly all of the work
 * handed to two shared templates. Run carries the validation itself, while Steps replaces, clones,
 * relinks and reads the node; both reach the model record through NodeModelOPLS::getOPLSModel. The
 * numbers end up in m_validation, and three of its members are also kept as plain matrices for the
 * result tables. Those three are derived data and have to be refreshed whenever the record
 * changes.
 */
#include "validation/NodeModelOPLSValidation.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelOPLS.h"
#include "prediction/OPLSNewSampleSteps.h"
#include "validation/XYValidationSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = OPLSNewSampleSteps<NodeModelOPLSValidation, NodeValidationXY, NodeModelOPLS,
                                 &NodeModelOPLS::getOPLSModel>;
using Run = XYValidationSteps<NodeModelOPLSValidation, NodeModelOPLS, &NodeModelOPLS::getOPLSModel>;

NodeBase* make()
{
    return new NodeModelOPLSValidation(NodeFactrory::tr("Unknown"));
}
// One make() serves both tables: the first is keyed by this node's own type, the second by the
// type of the model to be validated.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelOPLSValidation}, &make);
const NodeFactoryRegistrar registerValidation(NodeFactrory::Table::Validation, {NodeBase::NT_NodeModelOPLS}, &make);

void replace(NodeModelOPLSValidation& node, const VLT::PLS1::OPLS1_Validation& record, bool rebuild)
{
    node.setOPLS_Validation(record, rebuild);
}
} // namespace

NodeModelOPLSValidation::NodeModelOPLSValidation(const QString& name, NodeBase* parent)
    : NodeValidationXY(name, parent)
{
    m_nNodeType = NT_NodeModelOPLSValidation;
}

NodeModelOPLSValidation::~NodeModelOPLSValidation()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

// The command and the control data are unused. The lambda supplies just the numerical call; Run
// passes in the matrices, the model record and the component count.
int NodeModelOPLSValidation::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY*,
                                          const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data&)
{
    // The start is reported before the model's type is known.
    return Run::apply(*this, matrix, yNames, model, Run::Start::BeforeModelCheck, tr("Start PLS Running."),
                      tr("End of O-PLS Modeling for Prediction"), NT_NodeCommandModelOPLS,
                      [](const arma::mat& x, const arma::mat& y, const auto& record, auto components,
                         auto& validation) { return VLT::PLS1::opls4new(x, y, record, components, validation); });
}

// The tables are given the addresses of these three matrices, so they must be members of the node,
// not temporaries.
void NodeModelOPLSValidation::takeCubes()
{
    m_yResiduals = PredictionResultTree::slicesAsColumns(m_validation.yResiduals);
    m_yPredicted = PredictionResultTree::slicesAsColumns(m_validation.YPredicted);
    m_yPredictedError = PredictionResultTree::slicesAsColumns(m_validation.YPredictedError);
}

// The record comes in by value, so the move below empties this method's own copy and leaves the
// caller's record intact.
void NodeModelOPLSValidation::setOPLS_Validation(VLT::PLS1::OPLS1_Validation validation, bool rebuild)
{
    Steps::replaceRecord(*this, m_validation, std::move(validation), QStringLiteral("X Residuals [PC %1]"), rebuild,
                         false);
}

NodeBase* NodeModelOPLSValidation::Clone() const
{
    return Steps::clone(*this, &NodeModelOPLSValidation::m_validation, &replace);
}

void NodeModelOPLSValidation::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelOPLSValidation::m_validation, &replace);
}

void NodeModelOPLSValidation::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelOPLSValidation::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

} // namespace Interfaces
} // namespace VLT
