#include "prediction/NodeModelPCRPrediction.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelPCR.h"
#include "pcr/PCRNewSamples.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYPredictionSteps<NodeModelPCRPrediction, NodeModelPCR, &NodeModelPCR::getPCRModel>;

NodeBase* make()
{
    return new NodeModelPCRPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPCRPrediction}, &make);
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelPCR}, &make);
} // namespace

NodeModelPCRPrediction::NodeModelPCRPrediction(const QString& name, NodeBase* parent) : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelPCRPrediction;
}

NodeModelPCRPrediction::~NodeModelPCRPrediction()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

NodeModelPCR* NodeModelPCRPrediction::linkedModel() const
{
    return m_model.data();
}

int NodeModelPCRPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                         const VLT_VeltraneDLL_Control_Data&)
{
    return Steps::predict(*this, matrix, model, tr("Start PCR Running for Prediction"),
                          tr("End of PCR Running."), NT_NodeCommandModelPCR,
                          [](const arma::mat& x, const auto& record, auto components, auto& prediction) {
                              return VLT::PCR1::pcr4new(x, record, components, prediction);
                          });
}

void NodeModelPCRPrediction::setPCR_Prediction(VLT::PCR1::PCR1_Prediction record, bool rebuild)
{
    Steps::replaceRecord(*this, std::move(record), rebuild);
}

NodeBase* NodeModelPCRPrediction::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPCRPrediction::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

void NodeModelPCRPrediction::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelPCRPrediction::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

} // namespace Interfaces
} // namespace VLT
