#include "prediction/NodeModelPLS2DAPrediction.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelPLS2DA.h"
#include "pls2/PLS2DANewSamples.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYPredictionSteps<NodeModelPLS2DAPrediction, NodeModelPLS2DA, &NodeModelPLS2DA::getPLSDAModel>;

NodeBase* make()
{
    return new NodeModelPLS2DAPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLS2DAPrediction}, &make);
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelPLS2DA}, &make);
} // namespace

NodeModelPLS2DAPrediction::NodeModelPLS2DAPrediction(const QString& name, NodeBase* parent)
    : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLS2DAPrediction;
}

NodeModelPLS2DAPrediction::~NodeModelPLS2DAPrediction()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelPLS2DAPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                            const VLT_VeltraneDLL_Control_Data&)
{
    // Messages go out under the operation the panel names "PLS-DA", as for the single-response model.
    return Steps::predict(*this, matrix, model, tr("Start PLS-DA Running for Prediction"),
                          tr("End of PLS2-DA Modeling for Prediction"), NT_NodeCommandModelPLSDA,
                          [](const arma::mat& x, const auto& record, auto components, auto& prediction) {
                              return VLT::PLS2::plslda4new(x, record, components, prediction);
                          });
}

void NodeModelPLS2DAPrediction::setPLS2DA_Prediction(VLT::PLS2::PLS2_LDA_Prediction record, bool rebuild)
{
    Steps::replaceRecord(*this, std::move(record), rebuild);
}

NodeBase* NodeModelPLS2DAPrediction::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPLS2DAPrediction::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

void NodeModelPLS2DAPrediction::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelPLS2DAPrediction::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

} // namespace Interfaces
} // namespace VLT
