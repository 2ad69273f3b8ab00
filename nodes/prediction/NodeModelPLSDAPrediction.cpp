/*
 * Applies a PLS-DA model to new samples and keeps the outcome as the node's record. Apply2Matrix
 * supplies only the messages and the kernel plslda4new; Steps::predict drives the run around them.
 * Cloning, relinking and child reading use the same Steps instantiation, which is bound to this
 * node class, its model class and the getter for the model's record.
 */
#include "prediction/NodeModelPLSDAPrediction.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelPLSDA.h"
#include "pls/PLSDANewSamples.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYPredictionSteps<NodeModelPLSDAPrediction, NodeModelPLSDA, &NodeModelPLSDA::getPLSDAModel>;

NodeBase* make()
{
    return new NodeModelPLSDAPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLSDAPrediction}, &make);
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelPLSDA}, &make);
} // namespace

NodeModelPLSDAPrediction::NodeModelPLSDAPrediction(const QString& name, NodeBase* parent) : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLSDAPrediction;
}

NodeModelPLSDAPrediction::~NodeModelPLSDAPrediction()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    // This must happen in this body: the record is a member of this class and is destroyed before
    // the base destructor starts, so children left to the base would outlive it.
    RemoveAllChildren();
}

NodeModelPLSDA* NodeModelPLSDAPrediction::linkedModel() const
{
    return m_model.data();
}

int NodeModelPLSDAPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                           const VLT_VeltraneDLL_Control_Data&)
{
    return Steps::predict(*this, matrix, model, tr("Start PLS-DA Running for Prediction"),
                          tr("End of PLS-DA Modeling for Prediction"), NT_NodeCommandModelPLSDA,
                          [](const arma::mat& x, const auto& record, auto components, auto& prediction) {
                              // The generic parameters let Steps choose the record and component
                              // types; the kernel's return value is passed back unchanged.
                              return VLT::PLS1::plslda4new(x, record, components, prediction);
                          });
}

void NodeModelPLSDAPrediction::setPLSDA_Prediction(VLT::PLS1::PLS1_LDA_Prediction record, bool rebuild)
{
    Steps::replaceRecord(*this, std::move(record), rebuild);
}

NodeBase* NodeModelPLSDAPrediction::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPLSDAPrediction::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

void NodeModelPLSDAPrediction::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelPLSDAPrediction::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

} // namespace Interfaces
} // namespace VLT
