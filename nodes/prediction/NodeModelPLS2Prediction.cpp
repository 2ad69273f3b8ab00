/*
 * Runs a PLS2 model on new samples and manages the prediction record that comes out of it. A run
 * enters through Apply2Matrix, which hands the shared Steps template the numeric kernel pls4new,
 * while a finished record enters through setPLS2_Prediction. Cloning, relinking and reading of
 * child nodes go through Steps as well, which is a friend of the class so that it can work on the
 * private record and model link.
 */
#include "prediction/NodeModelPLS2Prediction.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelPLS2.h"
#include "pls2/PLS2NewSamples.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYPredictionSteps<NodeModelPLS2Prediction, NodeModelPLS2, &NodeModelPLS2::getPLSModel>;

NodeBase* make()
{
    return new NodeModelPLS2Prediction(NodeFactrory::tr("Unknown"));
}
// Both tables use the same make(): the Node table finds it under the prediction's own type, the
// Prediction table under the type of the model to be applied. The registrars are namespace-scope
// objects, so they register during static initialisation, before any code here is called.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLS2Prediction}, &make);
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelPLS2}, &make);
} // namespace

NodeModelPLS2Prediction::NodeModelPLS2Prediction(const QString& name, NodeBase* parent)
    : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLS2Prediction;
}

NodeModelPLS2Prediction::~NodeModelPLS2Prediction()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelPLS2Prediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                          const VLT_VeltraneDLL_Control_Data&)
{
    // Messages go out under the operation the panel names "PLS".
    return Steps::predict(*this, matrix, model, tr("Start PLS Modeling for Prediction"), tr("End of PLS Running."),
                          NT_NodeCommandModelPLS,
                          [](const arma::mat& x, const auto& record, auto components, auto& prediction) {
                              return VLT::PLS2::pls4new(x, record, components, prediction);
                          });
}

void NodeModelPLS2Prediction::setPLS2_Prediction(VLT::PLS2::PLS2_Prediction record, bool rebuild)
{
    Steps::replaceRecord(*this, std::move(record), rebuild);
}

NodeBase* NodeModelPLS2Prediction::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPLS2Prediction::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

void NodeModelPLS2Prediction::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelPLS2Prediction::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

} // namespace Interfaces
} // namespace VLT
