/*
 * Connects the PLS prediction node to the node factory and to the shared prediction steps. New
 * samples come in through Apply2Matrix and are predicted by pls4new; a record computed elsewhere,
 * or one to be swapped in, comes through setPLS_Prediction. The remaining overrides forward to
 * Steps, so a change there affects every node type that uses the template.
 */
#include "prediction/NodeModelPLSPrediction.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelPLS.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYPredictionSteps<NodeModelPLSPrediction, NodeModelPLS, &NodeModelPLS::getPLSModel>;

NodeBase* make()
{
    return new NodeModelPLSPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLSPrediction}, &make);
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelPLS}, &make);
} // namespace

NodeModelPLSPrediction::NodeModelPLSPrediction(const QString& name, NodeBase* parent) : NodePredictionXY(name, parent)
{
    // Set after the base constructor has run, and equal to the key under which make() is
    // registered in the Node table.
    m_nNodeType = NT_NodeModelPLSPrediction;
}

NodeModelPLSPrediction::~NodeModelPLSPrediction()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

// The link is a QPointer, so it turns null by itself when the model node is destroyed; callers
// have to test the result each time.
NodeModelPLS* NodeModelPLSPrediction::getPLSModel() const
{
    return m_model.data();
}

int NodeModelPLSPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                         const VLT_VeltraneDLL_Control_Data&)
{
    return Steps::predict(*this, matrix, model, tr("Start PLS Modeling for Prediction"),
                          tr("End of PLS Running."), NT_NodeCommandModelPLS,
                          [](const arma::mat& x, const auto& record, auto components, auto& prediction) {
                              return VLT::PLS1::pls4new(x, record, components, prediction);
                          });
}

// The record is taken by value and moved on, so a caller passing an lvalue keeps its own copy.
void NodeModelPLSPrediction::setPLS_Prediction(VLT::PLS1::PLS1_Prediction record, bool rebuild)
{
    Steps::replaceRecord(*this, std::move(record), rebuild);
}

NodeBase* NodeModelPLSPrediction::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPLSPrediction::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

void NodeModelPLSPrediction::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelPLSPrediction::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

} // namespace Interfaces
} // namespace VLT
