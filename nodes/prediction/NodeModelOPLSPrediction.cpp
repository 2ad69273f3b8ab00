/*
 * Runs an O-PLS model on new samples through the Steps template, which calls back into opls4new
 * and works on this node's record. A new record enters through setOPLS_Prediction, directly or by
 * way of replace when a node is cloned. takeCubes derives m_yPredicted from the record, so the two
 * have to be kept in step.
 */
#include "prediction/NodeModelOPLSPrediction.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelOPLS.h"
#include "prediction/OPLSNewSampleSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = OPLSNewSampleSteps<NodeModelOPLSPrediction, NodePredictionXY, NodeModelOPLS,
                                 &NodeModelOPLS::getOPLSModel>;

NodeBase* make()
{
    return new NodeModelOPLSPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelOPLSPrediction}, &make);
// The key is the model's type, so an O-PLS model finds the prediction node that belongs to it.
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelOPLS}, &make);

// Adapts the by-value setter to the reference form handed to Steps; the copy made here is the one
// the setter moves from.
void replace(NodeModelOPLSPrediction& node, const VLT::PLS1::OPLS1_Prediction& record, bool rebuild)
{
    node.setOPLS_Prediction(record, rebuild);
}
} // namespace

NodeModelOPLSPrediction::NodeModelOPLSPrediction(const QString& name, NodeBase* parent)
    : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelOPLSPrediction;
}

NodeModelOPLSPrediction::~NodeModelOPLSPrediction()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelOPLSPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                          const VLT_VeltraneDLL_Control_Data&)
{
    // Steps::predict gets both messages and the command type along with the routine, so this
    // method adds no checks of its own and returns the code it is given.
    return Steps::predict(*this, matrix, model, tr("Start O-PLS Modeling for Prediction"),
                          tr("End of O-PLS Modeling for Prediction"), NT_NodeCommandModelOPLS,
                          [](const arma::mat& x, const auto& record, auto components, auto& prediction) {
                              return VLT::PLS1::opls4new(x, record, components, prediction);
                          });
}

void NodeModelOPLSPrediction::takeCubes()
{
    // Each slice becomes a column: a cube of 10 samples, one response and 4 model sizes gives a 10
    // x 4 matrix.
    m_yPredicted = PredictionResultTree::slicesAsColumns(m_prediction.YPredicted);
}

void NodeModelOPLSPrediction::setOPLS_Prediction(VLT::PLS1::OPLS1_Prediction record, bool rebuild)
{
    // The pattern has to equal the one in AddResultNodes; with 3 for %1 it reads "X Residuals [PC
    // 3]".
    Steps::replaceRecord(*this, m_prediction, std::move(record), QStringLiteral("X Residuals [PC %1]"), rebuild,
                         true);
}

NodeBase* NodeModelOPLSPrediction::Clone() const
{
    return Steps::clone(*this, &NodeModelOPLSPrediction::m_prediction, &replace);
}

void NodeModelOPLSPrediction::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelOPLSPrediction::m_prediction, &replace);
}

void NodeModelOPLSPrediction::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelOPLSPrediction::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

} // namespace Interfaces
} // namespace VLT
