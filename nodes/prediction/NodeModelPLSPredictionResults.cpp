// Result folder and plots of the PLS prediction node.

#include "prediction/NodeModelPLSPrediction.h"

#include "models/NodeModelPLS.h"
#include "plots/results/ModelResultPlots.h"
#include "plots/results/PredictionBasePlots.h"
#include "prediction/PredictionResultTree.h"

namespace VLT {
namespace Interfaces {

int NodeModelPLSPrediction::AddResultNodes()
{
    PredictionResultTree tree(*this, m_frame, tr("Prediction"));
    NodeBase* own = tree.results();
    if (!own || !tree.plots())
        return 0;
    using L = PredictionResultTree::Layout;
    const VLT::PLS1::PLS1_Prediction& r = m_prediction;
    m_yPredicted = PredictionResultTree::slicesAsColumns(r.YPredicted);

    tree.table(own, "Explained X Total Variance", tr("Explained X Total Variance"), r.explained_X_TotalVariance,
               L::PerComponent, 0);
    tree.table(own, "Explained X Variable Variance", tr("Explained X Variable Variance"),
               r.explained_X_VariableVariance, L::PerVariable, 0);
    tree.table(own, "Explained X Sample Variance", tr("Explained X Sample Variance"), r.explained_X_SampleVariance,
               L::PerSample, 0);
    tree.table(own, "Hotelling T2", tr("Hotelling T2"), r.HotellingT2, L::PerSample, 1);
    tree.table(own, "Sample Leverage", tr("Sample Leverage"), r.SampleLeverage, L::PerSample, 1);
    tree.family(own, QStringLiteral("X Residuals"), QStringLiteral("X Residuals [PC %1]"), tr("X Residuals [PC %1]"),
                r.xResiduals);
    tree.table(own, "X Scores", tr("X Scores"), r.xScores, L::PerSample, 1);
    tree.table(own, "X DModX", tr("X DModX"), r.xDModX, L::PerSample, 0);
    tree.table(own, "X Total Residuals", tr("X Total Residuals"), r.xTotalResiduals, L::PerComponent, 0);
    tree.table(own, "X Variable Residuals", tr("X Variable Residuals"), r.xVariableResiduals, L::PerVariable, 0);
    tree.table(own, "X Sample Residuals", tr("X Sample Residuals"), r.xSampleResiduals, L::PerSample, 0);
    tree.table(own, "X Sample Q Residuals", tr("X Sample Q Residuals"), r.xSample_Q_Residuals, L::PerSample, 0);
    tree.table(own, "Y Predicted", tr("Y Predicted"), m_yPredicted, L::PerSample, 1);

    NodeModelPLS* model = m_model.data();
    const VLT::PLS1::PLS1_Model* record = model ? m_modelRecord : nullptr;
    tree.setModel(model, record ? &record->optLV : nullptr);
    const bool ready = tree.modelReady();
    NodeBase* cal = tree.modelResults();
    NodeBase* cv = tree.modelValidation();
    auto in = &PredictionResultTree::tableIn;
    auto* calY = ready ? const_cast<NodeMatrix*>(&model->MatY()) : nullptr;

    if (auto* p = tree.plot<NodePLSBetaCoefficients>(NT_NodePLSBetaCoefficients, "Beta Coefficients",
                                                     tr("Beta Coefficients"));
        p && ready) {
        p->m_coefficientMatrix = in(cal, "Beta Coefficients");
        p->m_yMatrix = calY;
    }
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
        p->m_preT2Matrix = in(own, "Hotelling T2");
        p->m_preLeverageMatrix = in(own, "Sample Leverage");
        p->m_T2LimitsMatrix = in(cal, "Hotelling T2 Limits");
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
    if (auto* p = tree.plot<NodePLSLoadingWeights>(NT_NodePLSLoadingWeights, "Loading Weights",
                                                   tr("Loading Weights"));
        p && ready) {
        p->m_loadingWeightsMatrix = in(cal, "Loading Weights");
        p->m_yLoadingsMatrix = in(cal, "Y Loadings");
    }
    if (auto* p = tree.plot<NodePredictionBasePredicted>(NT_NodePredictionBasePredicted, "Predicted",
                                                         tr("Predicted"));
        p && ready) {
        p->m_calMatrix = in(cv, "Y Predicted Calibration");
        p->m_preMatrix = in(own, "Y Predicted");
        p->m_yMatrix = calY;
    }
    if (auto* p = tree.plot<NodePredictionBaseResiduals>(NT_NodePredictionBaseResiduals, "Residuals",
                                                         tr("Residuals"));
        p && ready) {
        p->m_calQResidualsMatrix = in(cv, "X Sample Q Residuals");
        p->m_preQResidualsMatrix = in(own, "X Sample Q Residuals");
    }
    if (auto* p = tree.plot<NodePredictionBaseScores>(NT_NodePredictionBaseScores, "Scores", tr("Scores"));
        p && ready) {
        p->m_calMatrix = in(cal, "X Scores");
        p->m_preMatrix = in(own, "X Scores");
        p->m_hotellingT2Ellipse = &record->HotellingT2Ellipse;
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
    if (auto* p = tree.plot<NodePLSXYLoadings>(NT_NodePLSXYLoadings, "XY Loadings Scatter", tr("XY Loadings Scatter"));
        p && ready) {
        p->m_xLoadingsMatrix = in(cal, "X Loadings");
        p->m_yLoadingsMatrix = in(cal, "Y Loadings");
    }
    if (auto* p = tree.plot<NodePLSExteriorXYLoadings>(NT_NodePLSExteriorXYLoadings, "XY Loadings Line",
                                                       tr("XY Loadings Line"));
        p && ready) {
        p->m_xLoadingsMatrix = in(cal, "X Loadings");
        p->m_yLoadingsMatrix = in(cal, "Y Loadings");
    }
    return 0;
}

} // namespace Interfaces
} // namespace VLT
