#include "validation/NodeModelOPLSDAValidation.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelOPLSDA.h"
#include "prediction/OPLSNewSampleSteps.h"
#include "validation/XYValidationSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = OPLSNewSampleSteps<NodeModelOPLSDAValidation, NodeValidationXY, NodeModelOPLSDA,
                                 &NodeModelOPLSDA::getOPLSDAModel>;
using Run = XYValidationSteps<NodeModelOPLSDAValidation, NodeModelOPLSDA, &NodeModelOPLSDA::getOPLSDAModel>;

NodeBase* make()
{
    return new NodeModelOPLSDAValidation(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelOPLSDAValidation}, &make);
const NodeFactoryRegistrar registerValidation(NodeFactrory::Table::Validation, {NodeBase::NT_NodeModelOPLSDA}, &make);

void replace(NodeModelOPLSDAValidation& node, const VLT::PLS1::OPLS1_LDA_Validation& record, bool rebuild)
{
    node.setOPLSDA_Validation(record, rebuild);
}
} // namespace

NodeModelOPLSDAValidation::NodeModelOPLSDAValidation(const QString& name, NodeBase* parent)
    : NodeValidationXY(name, parent)
{
    m_nNodeType = NT_NodeModelOPLSDAValidation;
}

NodeModelOPLSDAValidation::~NodeModelOPLSDAValidation()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelOPLSDAValidation::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY*,
                                          const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data&)
{
    // Nothing is reported for a model of another type.
    return Run::apply(*this, matrix, yNames, model, Run::Start::AfterModelCheck,
                      tr("Start O-PLS-DA Modeling for Validation"), tr("End of O-PLS-DA Modeling for Validation"),
                      NT_NodeCommandModelOPLSDA,
                      [](const arma::mat& x, const arma::mat& y, const auto& record, auto components,
                         auto& validation) { return VLT::PLS1::oplslda4new(x, y, record, components, validation); });
}

void NodeModelOPLSDAValidation::takeCubes()
{
    m_yResiduals = PredictionResultTree::slicesAsColumns(m_validation.yResiduals);
    m_yPredicted = PredictionResultTree::slicesAsColumns(m_validation.YPredicted);
    m_yPredictedError = PredictionResultTree::slicesAsColumns(m_validation.YPredictedError);
}

void NodeModelOPLSDAValidation::setOPLSDA_Validation(VLT::PLS1::OPLS1_LDA_Validation validation, bool rebuild)
{
    Steps::replaceRecord(*this, m_validation, std::move(validation), QStringLiteral("X Residuals [PC 1+%1]"), rebuild,
                         true);
}

NodeBase* NodeModelOPLSDAValidation::Clone() const
{
    return Steps::clone(*this, &NodeModelOPLSDAValidation::m_validation, &replace);
}

void NodeModelOPLSDAValidation::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelOPLSDAValidation::m_validation, &replace);
}

void NodeModelOPLSDAValidation::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelOPLSDAValidation::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

} // namespace Interfaces
} // namespace VLT
