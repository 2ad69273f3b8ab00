// Result tables and plots of the PCR validation node.

#include "validation/NodeModelPCRValidation.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/NodeModelPCR.h"
#include "plots/results/ModelResultPlots.h"
#include "plots/results/PredictionBasePlots.h"
#include "plots/results/ValidationResultPlots.h"
#include "prediction/PredictionResultTree.h"

namespace VLT {
namespace Interfaces {

int NodeModelPCRValidation::AddResultNodes()
{
    // The overview folder comes first among the node's children.
    NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), true);
    if (overview)
        overview->SetName(tr("Overview"));
    PredictionResultTree tree(*this, m_frame, tr("Validation"));
    if (!tree.results() || !tree.plots())
        return 0;
    addTables(tree, overview);
    tree.setModel(m_model.data(), m_model && m_modelRecord ? &m_modelRecord->optLV : nullptr);
    addPlots(tree);
    return 0;
}

void NodeModelPCRValidation::addTables(const PredictionResultTree& tree, NodeBase* overview)
{
    using L = PredictionResultTree::Layout;
    NodeBase* results = tree.results();
    const VLT::PCR1::PCR1_Validation& r = m_validation;

    // Its rows keep the untranslated labels.
    ResultAxis diagnosticRows =
        ResultAxis::counted(QStringLiteral("PC %1"), 1, int(r.PredictionDiagnostics.n_rows), tr("PCs"));
    ResultAxis diagnosticCols;
    diagnosticCols.names = {QStringList{tr("R2Y"), tr("Q2Y"), tr("PRESS"), tr("RMSEV"), tr("Bias"), tr("SEV"),
                                        tr("Slope"), tr("Offset"), tr("Correlation")}};
    diagnosticCols.titles = {tr("Prediction Diagnostics")};
    ResultTables::fill(overview, QStringLiteral("Prediction Diagnostics"), tr("Prediction Diagnostics"),
                       r.PredictionDiagnostics, diagnosticRows, diagnosticCols);
    auto table = [&](const char* tag, const arma::mat& m, PredictionResultTree::Layout layout, int first) {
        tree.table(results, QString::fromLatin1(tag), tr(tag), m, layout, first);
    };
    ResultAxis responses;
    responses.names = {m_yNames};
    responses.titles = {tr("Y Names")};
    auto byResponse = [&](const char* tag, const arma::mat& m) {
        ResultTables::fill(results, QString::fromLatin1(tag), tr(tag), m,
                           PredictionResultTree::components(0, m.n_rows), responses);
    };

    table("Explained X Total Variance", r.explained_X_TotalVariance, L::PerComponent, 0);
    table("Explained X Variable Variance", r.explained_X_VariableVariance, L::PerVariable, 0);
    table("Explained X Sample Variance", r.explained_X_SampleVariance, L::PerSample, 0);
    table("Explained Y Total Variance", r.explained_Y_TotalVariance, L::PerComponent, 0);
    byResponse("Explained Y Variable Variance", r.explained_Y_VariableVariance);
    table("Explained Y Sample Variance", r.explained_Y_SampleVariance, L::PerSample, 0);
    table("Hotelling T2", r.HotellingT2, L::PerSample, 1);
    table("Sample Leverage", r.SampleLeverage, L::PerSample, 1);
    tree.family(results, QStringLiteral("X Residuals"), QStringLiteral("X Residuals [PC %1]"),
                tr("X Residuals [PC %1]"), r.xResiduals);
    table("X Scores", r.xScores, L::PerSample, 1);
    table("X DModX", r.xDModX, L::PerSample, 0);
    table("X Total Residuals", r.xTotalResiduals, L::PerComponent, 0);
    table("X Variable Residuals", r.xVariableResiduals, L::PerVariable, 0);
    table("X Sample Residuals", r.xSampleResiduals, L::PerSample, 0);
    table("X Sample Q Residuals", r.xSample_Q_Residuals, L::PerSample, 0);
    // The record keeps these as samples x components matrices: shown in place.
    table("Y Residuals", r.yResiduals, L::PerSample, 0);
    table("Y Total Residuals", r.yTotalResiduals, L::PerComponent, 0);
    byResponse("Y Variable Residuals", r.yVariableResiduals);
    table("Y Sample Residuals", r.ySampleResiduals, L::PerSample, 0);
    table("Y Predicted", r.YPredicted, L::PerSample, 1);
    table("Y Predicted Errors", r.YPredictedError, L::PerSample, 1);
}

void NodeModelPCRValidation::addPlots(const PredictionResultTree& tree)
{
    // Without a live model, or without its suggested component count, the
    // plots are kept but get no inputs.
    const bool ready = tree.modelReady();
    NodeModelPCR* model = m_model.data();
    const VLT::PCR1::PCR1_Model* record = linkedModelRecord();
    NodeBase* results = tree.results();
    NodeBase* modeling = tree.modelResults();
    NodeBase* crossValidation = tree.modelValidation();
    auto modelY = [model]() { return model ? const_cast<NodeMatrix*>(&model->MatY()) : nullptr; };
    using T = PredictionResultTree;

    if (auto* p = tree.plot<NodePCRBetaCoefficients>(NT_NodePCRBetaCoefficients, "Beta Coefficients",
                                                     tr("Beta Coefficients")); p && ready) {
        p->m_coefficientMatrix = T::tableIn(modeling, "Beta Coefficients");
        p->m_yMatrix = modelY();
    }
    if (auto* p = tree.plot<NodePredictionBaseBiplot>(NT_NodePredictionBaseBiplot, "BiPlot", tr("Biplot"));
        p && ready) {
        p->m_calScoreMatrix = T::tableIn(modeling, "X Scores");
        p->m_loadingMatrix = T::tableIn(modeling, "X Loadings");
        p->m_preScoreMatrix = T::tableIn(results, "X Scores");
        p->modifyScoreLoading();
        p->setProperty("IsValidation", true);
    }
    if (auto* p = tree.plot<NodePredictionBaseHotellingT2Leverage>(NT_NodePredictionBaseHotellingT2Leverage,
                                                                   "Hotelling's T2 / Leverage",
                                                                   tr("Hotelling's T2 / Leverage")); p && ready) {
        p->m_calT2Matrix = T::tableIn(modeling, "Hotelling T2");
        p->m_calLeverageMatrix = T::tableIn(modeling, "Sample Leverage");
        p->m_preT2Matrix = T::tableIn(results, "Hotelling T2");
        p->m_preLeverageMatrix = T::tableIn(results, "Sample Leverage");
        p->m_T2LimitsMatrix = T::tableIn(modeling, "Hotelling T2 Limits");
        p->setNodeMatrix1(p->m_calT2Matrix);
        p->setNodeMatrix2(p->m_preT2Matrix);
    }
    if (auto* p = tree.plot<NodePredictionBaseInfluence2>(NT_NodePredictionBaseInfluence2, "Influence2",
                                                          tr("Influence2")); p && ready) {
        p->m_calT2Matrix = T::tableIn(modeling, "Hotelling T2");
        p->m_preT2Matrix = T::tableIn(results, "Hotelling T2");
        p->m_calLeverageMatrix = T::tableIn(modeling, "Sample Leverage");
        p->m_preLeverageMatrix = T::tableIn(results, "Sample Leverage");
        p->m_calQResidualsMatrix = T::tableIn(crossValidation, "X Sample Q Residuals");
        p->m_preQResidualsMatrix = T::tableIn(results, "X Sample Q Residuals");
        p->setNodeMatrix1(p->m_calT2Matrix);
        p->setNodeMatrix2(p->m_preT2Matrix);
        p->setNodeMatrix1y(p->m_calQResidualsMatrix);
        p->setNodeMatrix2y(p->m_preQResidualsMatrix);
    }
    if (auto* p = tree.plot<NodeValidationPredictedReference>(NT_NodeValidationPredictedReference,
                                                              "Predicted vs. Reference",
                                                              tr("Predicted vs. Reference")); p && ready) {
        p->m_referenceMatrix = &m_matY;
        p->m_predictedMatrix = T::tableIn(results, "Y Predicted");
    }
    if (auto* p = tree.plot<NodePredictionBaseResiduals>(NT_NodePredictionBaseResiduals, "Residuals",
                                                         tr("Residuals")); p && ready) {
        p->m_calQResidualsMatrix = T::tableIn(crossValidation, "X Sample Q Residuals");
        p->m_preQResidualsMatrix = T::tableIn(results, "X Sample Q Residuals");
    }
    if (auto* p = tree.plot<NodePredictionBaseScores>(NT_NodePredictionBaseScores, "Scores", tr("Scores"));
        p && ready) {
        p->m_calMatrix = T::tableIn(modeling, "X Scores");
        p->m_preMatrix = T::tableIn(results, "X Scores");
        p->m_hotellingT2Ellipse = record ? &record->HotellingT2Ellipse : nullptr;
    }
    if (auto* p = tree.plot<NodePredictionBaseXYExplainedResiduals>(NT_NodePredictionBaseXYExplainedResiduals,
                                                                    "XY Explained Variance & Residuals",
                                                                    tr("XY Explained Variance & Residuals"));
        p && ready) {
        p->m_preExplainedXMatrix = T::tableIn(results, "Explained X Total Variance");
        p->m_calExplainedXMatrix = T::tableIn(crossValidation, "Explained X Total Variance");
        p->m_preXResidualMatrix = T::tableIn(results, "X Total Residuals");
        p->m_calXResidualMatrix = T::tableIn(crossValidation, "X Total Residuals");
        p->m_preExplainedYMatrix = T::tableIn(results, "Explained Y Total Variance");
        p->m_calExplainedYMatrix = T::tableIn(crossValidation, "Explained Y Total Variance");
        p->m_preYResidualMatrix = T::tableIn(results, "Y Total Residuals");
        p->m_calYResidualMatrix = T::tableIn(crossValidation, "Y Total Residuals");
    }
    auto sampleExplained = [&](const char* tag, const char* residuals, const char* explained) {
        if (auto* p = tree.plot<NodePredictionBaseXSampleExplainedResiduals>(
                NT_NodePredictionBaseXSampleExplainedResiduals, tag, tr(tag));
            p && ready) {
            p->m_calResidualMatrix = T::tableIn(crossValidation, residuals);
            p->m_calExplainedMatrix = T::tableIn(crossValidation, explained);
            p->m_preResidualMatrix = T::tableIn(results, residuals);
            p->m_preExplainedMatrix = T::tableIn(results, explained);
            p->setNodeMatrix1(p->m_calResidualMatrix);
            p->setNodeMatrix2(p->m_preResidualMatrix);
            }
    };
    sampleExplained("X Sample Explained Variance & Residuals", "X Sample Residuals", "Explained X Sample Variance");
    sampleExplained("Y Sample Explained Variance & Residuals", "Y Sample Residuals", "Explained Y Sample Variance");
    if (auto* p = tree.plot<NodePCRXYLoadings>(NT_NodePCRXYLoadings, "XY Loadings Scatter",
                                               tr("XY Loadings Scatter")); p && ready) {
        p->m_xLoadingsMatrix = T::tableIn(modeling, "X Loadings");
        p->m_yLoadingsMatrix = T::tableIn(modeling, "Y Loadings");
    }
    if (auto* p = tree.plot<NodePCRExteriorXYLoadings>(NT_NodePCRExteriorXYLoadings, "XY Loadings Line",
                                                       tr("XY Loadings Line")); p && ready) {
        p->m_xLoadingsMatrix = T::tableIn(modeling, "X Loadings");
        p->m_yLoadingsMatrix = T::tableIn(modeling, "Y Loadings");
    }
}

} // namespace Interfaces
} // namespace VLT
