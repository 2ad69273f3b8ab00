#include "prediction/NodeModelPCAPrediction.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelPCA.h"
#include "pca/PCANewSamples.h"
#include "prediction/NewSampleSteps.h"
#include "prediction/PredictionPlotInputs.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = NewSampleSteps<NodeModelPCAPrediction, NodePredictionX, NodeModelPCA, &NodeModelPCA::getPCAModel>;

NodeBase* make()
{
    return new NodeModelPCAPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPCAPrediction}, &make);
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelPCA}, &make);

const QString kResidualFolder = QStringLiteral("X Residuals");
const QString kResidualTag = QStringLiteral("Projected X Residuals [PC %1]");
} // namespace

NodeModelPCAPrediction::NodeModelPCAPrediction(const QString& name, NodeBase* parent) : NodePredictionX(name, parent)
{
    m_nNodeType = NT_NodeModelPCAPrediction;
}

NodeModelPCAPrediction::~NodeModelPCAPrediction()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

NodeModelPCA* NodeModelPCAPrediction::linkedModel() const
{
    return m_model.data();
}

void NodeModelPCAPrediction::linkModel()
{
    Steps::linkByGuid(*this);
}

int NodeModelPCAPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionX*, const NodeModelX& model,
                                         const VLT_VeltraneDLL_Control_Data&)
{
    return Steps::predict(*this, matrix, model, tr("Start PCA Running for Prediction"),
                          tr("End of PCA Running for Prediction"), NT_NodeCommandModelPCA,
                          [](const arma::mat& x, const auto& record, auto components, auto& prediction) {
                              return VLT::PCA::pca4new(x, components, record, prediction);
                          });
}

void NodeModelPCAPrediction::setPCA_Prediction(VLT::PCA::PCA_Projection record, bool rebuild)
{
    Steps::replaceProjection(*this, m_prediction, std::move(record), kResidualTag, tr("Prediction"), rebuild);
}

NodeBase* NodeModelPCAPrediction::Clone() const
{
    return Steps::clone(*this, &NodeModelPCAPrediction::m_prediction, &NodeModelPCAPrediction::setPCA_Prediction);
}

void NodeModelPCAPrediction::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelPCAPrediction::m_prediction, &NodeModelPCAPrediction::setPCA_Prediction);
}

void NodeModelPCAPrediction::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelPCAPrediction::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

int NodeModelPCAPrediction::AddResultNodes()
{
    PredictionResultTree tree(*this, m_frame, tr("Prediction"));
    NodeBase* own = tree.results();
    if (!own || !tree.plots())
        return 0;
    using L = PredictionResultTree::Layout;
    const VLT::PCA::PCA_Projection& r = m_prediction;

    tree.table(own, "Explained X Sample Variance", tr("Explained X Sample Variance"), r.explained_X_SampleVariance,
               L::PerSample, 0);
    tree.table(own, "Hotelling T2", tr("Hotelling T2"), r.HotellingT2, L::PerSample, 1);
    tree.table(own, "Projected Explained X Variable Variance", tr("Projected Explained X Variable Variance"),
               r.explained_X_VariableVariance, L::PerVariable, 0);
    tree.table(own, "Sample Leverage", tr("Sample Leverage"), r.SampleLeverage, L::PerSample, 1);
    tree.table(own, "X Scores", tr("X Scores"), r.xScores, L::PerSample, 1);
    tree.table(own, "X DModX", tr("X DModX"), r.xDModX, L::PerSample, 0);
    tree.table(own, "X Total Residuals", tr("X Total Residuals"), r.xTotalResiduals, L::PerComponent, 0);
    tree.table(own, "X Variable Residuals", tr("X Variable Residuals"), r.xVariableResiduals, L::PerVariable, 0);
    tree.family(own, kResidualFolder, kResidualTag, tr("Projected X Residuals [PC %1]"), r.xResiduals);
    tree.table(own, "X Sample Residuals", tr("X Sample Residuals"), r.xSampleResiduals, L::PerSample, 0);
    tree.table(own, "X Sample Q Residuals", tr("X Sample Q Residuals"), r.xSample_Q_Residuals, L::PerSample, 0);
    tree.table(own, "Explained X Total Variance", tr("Explained X Total Variance"), r.explained_X_TotalVariance,
               L::PerComponent, 0);

    NodeModelPCA* model = m_model.data();
    const VLT::PCA::PCA_Model* record = model ? m_modelRecord : nullptr;
    tree.setModel(model, record ? &record->optLV : nullptr);

    namespace P = PredictionPlotInputs;
    P::biplot(tree);
    P::hotellingT2Leverage(tree);
    P::influence2(tree);
    P::scores(tree, tree.modelReady() ? &record->HotellingT2Ellipse : nullptr);
    P::residuals(tree);
    P::xExplainedResiduals(tree);
    P::xSampleExplainedResiduals(tree);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
