#include "prediction/NodeModelPCAMDPrediction.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelPCAMD.h"
#include "pcamd/PCAMD.h"
#include "prediction/NewSampleSteps.h"
#include "prediction/PCAMDNewSampleTree.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps =
    NewSampleSteps<NodeModelPCAMDPrediction, NodePredictionXY, NodeModelPCAMD, &NodeModelPCAMD::getPCAMDModel>;

NodeBase* make()
{
    return new NodeModelPCAMDPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPCAMDPrediction}, &make);
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelPCAMD}, &make);

const QString kResidualTag = QStringLiteral("Projected X Residuals [PC %1]");
} // namespace

NodeModelPCAMDPrediction::NodeModelPCAMDPrediction(const QString& name, NodeBase* parent)
    : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelPCAMDPrediction;
}

NodeModelPCAMDPrediction::~NodeModelPCAMDPrediction()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

NodeModelPCAMD* NodeModelPCAMDPrediction::linkedModel() const
{
    return m_model.data();
}

void NodeModelPCAMDPrediction::linkModel()
{
    Steps::linkByGuid(*this);
}

int NodeModelPCAMDPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                           const VLT_VeltraneDLL_Control_Data&)
{
    return Steps::predict(*this, matrix, model, tr("Start PCAMD Running for Prediction"),
                          tr("End of PCAMD Modeling for Prediction"), NT_NodeCommandModelPCAMD,
                          [](const arma::mat& x, const auto& record, auto components, auto& prediction) {
                              return VLT::PCAMD::pcamd4new(x, components, record, prediction);
                          });
}

void NodeModelPCAMDPrediction::setPCAMD_Prediction(VLT::PCAMD::PCAMD_Prediction record, bool rebuild)
{
    // The whole result folder goes, whatever it is named.
    Steps::replaceProjection(*this, m_prediction, std::move(record), kResidualTag, QString(), rebuild);
}

NodeBase* NodeModelPCAMDPrediction::Clone() const
{
    return Steps::clone(*this, &NodeModelPCAMDPrediction::m_prediction, &NodeModelPCAMDPrediction::setPCAMD_Prediction);
}

void NodeModelPCAMDPrediction::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelPCAMDPrediction::m_prediction,
                     &NodeModelPCAMDPrediction::setPCAMD_Prediction);
}

void NodeModelPCAMDPrediction::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelPCAMDPrediction::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

int NodeModelPCAMDPrediction::AddResultNodes()
{
    PredictionResultTree tree(*this, m_frame, tr("Prediction"));
    if (!tree.results() || !tree.plots())
        return 0;
    const VLT::PCAMD::PCAMD_Model* record = m_model ? m_modelRecord : nullptr;
    PCAMDNewSampleTree::addTables(tree, tree.results(), m_prediction, record);
    PCAMDNewSampleTree::addPlots(tree, m_model.data(), record, false);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
