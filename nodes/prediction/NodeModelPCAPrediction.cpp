#include "prediction/NodeModelPCAPrediction.h"

#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPCA.h"
#include "pca/PCANewSamples.h"
#include "plots/results/PredictionBasePlots.h"
#include "prediction/PredictionResultTree.h"

namespace VLT {
namespace Interfaces {

namespace {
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
    m_model = qobject_cast<NodeModelPCA*>(NodeHashMap::FindNode(get_GUID_Model()));
    m_modelRecord = m_model ? m_model->getPCAModel() : nullptr;
}

int NodeModelPCAPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionX*, const NodeModelX& model,
                                         const VLT_VeltraneDLL_Control_Data&)
{
    if (!matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0 || matrix->getMat()->n_cols == 0)
        return -1;
    copyNewDataOf(*matrix);
    emit reportMsg(QSharedPointer<Msg>::create(tr("Start PCA Running for Prediction"), Msg::Information,
                                               NT_NodeCommandModelPCA));

    auto* pca = qobject_cast<NodeModelPCA*>(const_cast<NodeModelX*>(&model));
    m_model = pca;
    m_modelRecord = pca ? pca->getPCAModel() : nullptr;
    if (!pca)
        return -1;
    setGUID_Model(pca->GetGUID());

    const int result = VLT::PCA::pca4new(*matrix->getMat(), m_modelRecord->MaxPC, *m_modelRecord, m_prediction);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PCA Running for Prediction"), Msg::Information,
                                               NT_NodeCommandModelPCA));
    addDisplayInformationOfPredictionNode(GetName());
    return 0;
}

void NodeModelPCAPrediction::setPCA_Prediction(VLT::PCA::PCA_Projection record, bool rebuild)
{
    // Views of residual matrices the new record does not hold go first.
    PredictionResultTree::pruneFamily(GetSubNode(NT_NodeFoldResult, false), kResidualFolder, kResidualTag,
                                      record.xResiduals.n_elem);
    m_prediction = std::move(record);
    // The field's matrices now live elsewhere: the remaining views follow them.
    PredictionResultTree::repointFamily(GetSubNode(NT_NodeFoldResult, false), kResidualFolder, kResidualTag,
                                        m_prediction.xResiduals);
    if (!rebuild)
        return;
    if (NodeBase* plots = GetSubNode(NT_NodeFoldPlots, false))
        RemoveChildNode(plots);
    if (NodeBase* old = GetSubNodeByTag(NT_NodeFoldResult, tr("Prediction"), false))
        RemoveChildNode(old);
    (void)AddResultNodes();
}

NodeBase* NodeModelPCAPrediction::Clone() const
{
    NodeBase* copy = NodePredictionX::Clone();
    auto* prediction = qobject_cast<NodeModelPCAPrediction*>(copy);
    if (!prediction)
        return copy;
    if (NodeBase* parent = prediction->GetParent())
        prediction->setGUID_Model(parent->GetGUID());
    prediction->UpdateNodeGUID2NodePtr();
    prediction->setPCA_Prediction(m_prediction, true);
    return copy;
}

void NodeModelPCAPrediction::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelPCAPrediction*>(&other);
    if (!source || source == this)
        return;
    NodePredictionX::CloneFrom(other);
    if (NodeBase* parent = source->GetParent())
        setGUID_Model(parent->GetGUID());
    UpdateNodeGUID2NodePtr();
    setPCA_Prediction(source->m_prediction, true);
}

void NodeModelPCAPrediction::UpdateNodeGUID2NodePtr()
{
    NodePredictionX::UpdateNodeGUID2NodePtr();
    linkModel();
}

void NodeModelPCAPrediction::ReadFromXML_Children(QDomElement& element)
{
    NodePredictionX::ReadFromXML_Children(element);
    linkModel();
    (void)AddResultNodes();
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
    const bool ready = tree.modelReady();
    NodeBase* cal = tree.modelResults();
    NodeBase* cv = tree.modelValidation();
    auto in = &PredictionResultTree::tableIn;

    if (auto* p = tree.plot<NodePredictionBaseBiplot>(NT_NodePredictionBaseBiplot, "BiPlot", tr("Biplot"));
        p && ready) {
        p->m_calScoreMatrix = in(cal, "X Scores");
        p->m_loadingMatrix = in(cal, "X Loadings");
        p->m_preScoreMatrix = in(own, "X Scores");
        p->modifyScoreLoading();
        p->setProperty("IsValidation", false);
    }
    if (auto* p = tree.plot<NodePredictionBaseHotellingT2Leverage>(
            NT_NodePredictionBaseHotellingT2Leverage, "Hotelling's T2 / Leverage", tr("Hotelling's T2 / Leverage"));
        p && ready) {
        p->m_calT2Matrix = in(cal, "Hotelling T2");
        p->m_calLeverageMatrix = in(cal, "Sample Leverage");
        p->m_T2LimitsMatrix = in(cal, "Hotelling T2 Limits");
        p->m_preT2Matrix = in(own, "Hotelling T2");
        p->m_preLeverageMatrix = in(own, "Sample Leverage");
        p->setNodeMatrix1(p->m_calT2Matrix);
        p->setNodeMatrix2(p->m_preT2Matrix);
    }
    if (auto* p = tree.plot<NodePredictionBaseInfluence2>(NT_NodePredictionBaseInfluence2, "Influence2",
                                                          tr("Influence2"));
        p && ready) {
        p->m_calT2Matrix = in(cal, "Hotelling T2");
        p->m_preT2Matrix = in(own, "Hotelling T2");
        p->m_calLeverageMatrix = in(cal, "Sample Leverage");
        p->m_preLeverageMatrix = in(own, "Sample Leverage");
        p->m_calQResidualsMatrix = in(cv, "X Sample Q Residuals");
        p->m_preQResidualsMatrix = in(own, "X Sample Q Residuals");
        p->setNodeMatrix1(p->m_calT2Matrix);
        p->setNodeMatrix2(p->m_preT2Matrix);
        p->setNodeMatrix1y(p->m_calQResidualsMatrix);
        p->setNodeMatrix2y(p->m_preQResidualsMatrix);
    }
    if (auto* p = tree.plot<NodePredictionBaseScores>(NT_NodePredictionBaseScores, "Scores", tr("Scores"));
        p && ready) {
        p->m_calMatrix = in(cal, "X Scores");
        p->m_preMatrix = in(own, "X Scores");
        p->m_hotellingT2Ellipse = &record->HotellingT2Ellipse;
    }
    if (auto* p = tree.plot<NodePredictionBaseResiduals>(NT_NodePredictionBaseResiduals, "Residuals",
                                                         tr("Residuals"));
        p && ready) {
        p->m_calQResidualsMatrix = in(cv, "X Sample Q Residuals");
        p->m_preQResidualsMatrix = in(own, "X Sample Q Residuals");
    }
    if (auto* p = tree.plot<NodePredictionBaseXExplainedResiduals>(
            NT_NodePredictionBaseXExplainedResiduals, "X Explained & Residuals", tr("X Explained & Residuals"));
        p && ready) {
        p->m_calResidualMatrix = in(cv, "X Total Residuals");
        p->m_calExplainedMatrix = in(cv, "Explained X Total Variance");
        p->m_preResidualMatrix = in(own, "X Total Residuals");
        p->m_preExplainedMatrix = in(own, "Explained X Total Variance");
        p->setNodeMatrix1(p->m_calExplainedMatrix);
        p->setNodeMatrix2(p->m_preExplainedMatrix);
    }
    if (auto* p = tree.plot<NodePredictionBaseXSampleExplainedResiduals>(
            NT_NodePredictionBaseXSampleExplainedResiduals, "X Sample Explained Variance & Residuals",
            tr("X Sample Explained Variance & Residuals"));
        p && ready) {
        p->m_calResidualMatrix = in(cv, "X Sample Residuals");
        p->m_calExplainedMatrix = in(cv, "Explained X Sample Variance");
        p->m_preResidualMatrix = in(own, "X Sample Residuals");
        p->m_preExplainedMatrix = in(own, "Explained X Sample Variance");
        p->setNodeMatrix1(p->m_calResidualMatrix);
        p->setNodeMatrix2(p->m_preResidualMatrix);
    }
    return 0;
}

} // namespace Interfaces
} // namespace VLT
