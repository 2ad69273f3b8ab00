/*
 * Runs an O-PLS-DA model on new samples by handing the work to the Steps template, which is given
 * the numerical routine, the messages and the record to work on. This file supplies what differs
 * for this node type: the call to oplslda4new, the residual title and the conversion of the
 * predicted cube. The setter is the common way in for a new record, and cloning reaches it through
 * replace.
 */
#include "prediction/NodeModelOPLSDAPrediction.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelOPLSDA.h"
#include "prediction/OPLSNewSampleSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = OPLSNewSampleSteps<NodeModelOPLSDAPrediction, NodePredictionXY, NodeModelOPLSDA,
                                 &NodeModelOPLSDA::getOPLSDAModel>;

NodeBase* make()
{
    return new NodeModelOPLSDAPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelOPLSDAPrediction}, &make);
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelOPLSDA}, &make);

// Gives Steps a plain function that takes the record by reference; the setter takes it by value,
// so the copy is made in this call and the source node keeps its own record.
void replace(NodeModelOPLSDAPrediction& node, const VLT::PLS1::OPLS1_LDA_Prediction& record, bool rebuild)
{
    node.setOPLSDA_Prediction(record, rebuild);
}
} // namespace

NodeModelOPLSDAPrediction::NodeModelOPLSDAPrediction(const QString& name, NodeBase* parent)
    : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelOPLSDAPrediction;
}

NodeModelOPLSDAPrediction::~NodeModelOPLSDAPrediction()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelOPLSDAPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                          const VLT_VeltraneDLL_Control_Data&)
{
    // The generic lambda leaves the types of the record, the component count and the prediction to
    // Steps::predict; its return value is the result code of oplslda4new.
    return Steps::predict(*this, matrix, model, tr("Start O-PLS-DA Modeling for Prediction"),
                          tr("End of O-PLS-DA Modeling for Prediction"), NT_NodeCommandModelOPLSDA,
                          [](const arma::mat& x, const auto& record, auto components, auto& prediction) {
                              return VLT::PLS1::oplslda4new(x, record, components, prediction);
                          });
}

void NodeModelOPLSDAPrediction::takeCubes()
{
    // The "Y Predicted" table is given the address of m_yPredicted, not of the cube, so this must
    // run again whenever the record changes.
    m_yPredicted = PredictionResultTree::slicesAsColumns(m_prediction.YPredicted);
}

void NodeModelOPLSDAPrediction::setOPLSDA_Prediction(VLT::PLS1::OPLS1_LDA_Prediction record, bool rebuild)
{
    // AddResultNodes uses the same title pattern, so both have to change together. With 2 for %1
    // it reads "X Residuals [PC 1+2]".
    Steps::replaceRecord(*this, m_prediction, std::move(record), QStringLiteral("X Residuals [PC 1+%1]"), rebuild,
                         true);
}

NodeBase* NodeModelOPLSDAPrediction::Clone() const
{
    return Steps::clone(*this, &NodeModelOPLSDAPrediction::m_prediction, &replace);
}

void NodeModelOPLSDAPrediction::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelOPLSDAPrediction::m_prediction, &replace);
}

void NodeModelOPLSDAPrediction::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelOPLSDAPrediction::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

} // namespace Interfaces
} // namespace VLT
