// Result tables and plots of the PLS validation node.

#include "validation/NodeModelPLSValidation.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/NodeModelPLS.h"
#include "models/XYResultTree.h"
#include "plots/results/ModelResultPlots.h"
#include "plots/results/PredictionBasePlots.h"
#include "plots/results/ValidationResultPlots.h"
#include "validation/ValidationTree.h"

namespace VLT {
namespace Interfaces {

namespace {
// Statistic names of "Prediction Diagnostics" by its column count; none for
// another count, which the table then refuses.
QStringList diagnosticNames(arma::uword columns)
{
    if (columns == 9)
        return {NodeModelPLSValidation::tr("R2Y"),   NodeModelPLSValidation::tr("Q2Y"),
                NodeModelPLSValidation::tr("PRESS"), NodeModelPLSValidation::tr("RMSEV"),
                NodeModelPLSValidation::tr("Bias"),  NodeModelPLSValidation::tr("SEV"),
                NodeModelPLSValidation::tr("Slope"), NodeModelPLSValidation::tr("Offset"),
                NodeModelPLSValidation::tr("Correlation")};
    if (columns == 12)
        return {NodeModelPLSValidation::tr("R2Y"),  NodeModelPLSValidation::tr("Q2Y"),
                NodeModelPLSValidation::tr("RMSEC"), NodeModelPLSValidation::tr("RMSEV"),
                NodeModelPLSValidation::tr("SEC"),  NodeModelPLSValidation::tr("SEV"),
                NodeModelPLSValidation::tr("PRESS"), NodeModelPLSValidation::tr("RPD"),
                NodeModelPLSValidation::tr("Bias"), NodeModelPLSValidation::tr("Slope"),
                NodeModelPLSValidation::tr("Offset"), NodeModelPLSValidation::tr("Correlation")};
    return {};
}
} // namespace

int NodeModelPLSValidation::AddResultNodes()
{
    NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), true);
    NodeBase* results = GetSubNode(NT_NodeFoldResult, true);
    NodeBase* plots = GetSubNode(NT_NodeFoldPlots, true);
    if (!overview || !results || !plots)
        return 0;
    overview->SetName(tr("Overview"));
    results->SetName(tr("Validation"));
    addTables(overview, results);
    addPlots(results, plots);
    return 0;
}

void NodeModelPLSValidation::addTables(NodeBase* overview, NodeBase* results)
{
    const ValidationTree tree(*this, {tr("PC %1"), tr("PC #"), tr("Prediction"), tr(""), tr("Y Names")});
    const VLT::PLS1::PLS1_Validation& r = m_validation;

    // Its rows keep the untranslated labels.
    ResultAxis diagnosticRows =
        ResultAxis::counted(QStringLiteral("PC %1"), 1, int(r.PredictionDiagnostics.n_rows), tr("PCs"));
    ResultAxis diagnosticCols;
    diagnosticCols.names = {diagnosticNames(r.PredictionDiagnostics.n_cols)};
    diagnosticCols.titles = {tr("Prediction Diagnostics")};
    tree.built(overview, "Prediction Diagnostics", tr("Prediction Diagnostics"), r.PredictionDiagnostics,
               diagnosticRows, diagnosticCols);

    tree.total(results, "Explained X Total Variance", tr("Explained X Total Variance"), r.explained_X_TotalVariance);
    tree.byVariable(results, "Explained X Variable Variance", tr("Explained X Variable Variance"),
                    r.explained_X_VariableVariance);
    tree.bySample(results, "Explained X Sample Variance", tr("Explained X Sample Variance"),
                  r.explained_X_SampleVariance, 0);
    tree.total(results, "Explained Y Total Variance", tr("Explained Y Total Variance"), r.explained_Y_TotalVariance);
    tree.byResponse(results, "Explained Y Variable Variance", tr("Explained Y Variable Variance"),
                    r.explained_Y_VariableVariance);
    tree.bySample(results, "Explained Y Sample Variance", tr("Explained Y Sample Variance"),
                  r.explained_Y_SampleVariance, 0);
    tree.bySample(results, "Hotelling T2", tr("Hotelling T2"), r.HotellingT2, 1);
    tree.bySample(results, "Sample Leverage", tr("Sample Leverage"), r.SampleLeverage, 1);
    tree.bySample(results, "X Scores", tr("X Scores"), r.xScores, 1);
    tree.bySample(results, "X DModX", tr("X DModX"), r.xDModX, 0);
    tree.total(results, "X Total Residuals", tr("X Total Residuals"), r.xTotalResiduals);
    tree.byVariable(results, "X Variable Residuals", tr("X Variable Residuals"), r.xVariableResiduals);
    tree.bySample(results, "X Sample Residuals", tr("X Sample Residuals"), r.xSampleResiduals, 0);
    tree.bySample(results, "X Sample Q Residuals", tr("X Sample Q Residuals"), r.xSample_Q_Residuals, 0);
    tree.residuals(results, tr("X Residuals [PC %1]"), r.xResiduals);

    // The cubes (samples x 1 x components) are shown through the node's members.
    m_yResiduals = XYResultTree::slicesAsColumns(r.yResiduals);
    tree.bySample(results, "Y Residuals", tr("Y Residuals"), m_yResiduals, 0);
    tree.total(results, "Y Total Residuals", tr("Y Total Residuals"), r.yTotalResiduals);
    tree.byResponse(results, "Y Variable Residuals", tr("Y Variable Residuals"), r.yVariableResiduals);
    tree.bySample(results, "Y Sample Residuals", tr("Y Sample Residuals"), r.ySampleResiduals, 0);
    m_yPredicted = XYResultTree::slicesAsColumns(r.YPredicted);
    tree.bySample(results, "Y Predicted", tr("Y Predicted"), m_yPredicted, 1);
    m_yPredictedError = XYResultTree::slicesAsColumns(r.YPredictedError);
    tree.bySample(results, "Y Predicted Errors", tr("Y Predicted Errors"), m_yPredictedError, 1);
}

void NodeModelPLSValidation::addPlots(NodeBase* results, NodeBase* plots)
{
    const ValidationTree tree(*this, {tr("PC %1"), tr("PC #"), tr("Prediction"), tr(""), tr("Y Names")});
    // Without a live model the plots stay, unlinked: they need its calibration side.
    NodeModelPLS* model = m_model.data();
    const VLT::PLS1::PLS1_Model* record = linkedModelRecord();
    NodeBase* modeling = model ? model->GetSubNode(NT_NodeFoldResult, true) : nullptr;
    NodeBase* crossValidation = model ? model->GetSubNode(NT_NodeFoldValidation, true) : nullptr;
    const int optimal = record && record->optLV.n_elem > 0 ? int(record->optLV(0)) : -1;
    auto modelY = [model]() { return model ? const_cast<NodeMatrix*>(&model->MatY()) : nullptr; };
    using T = ValidationTree;

    if (auto* p = tree.plot<NodePLSBetaCoefficients>(plots, NT_NodePLSBetaCoefficients, "Beta Coefficients",
                                                     tr("Beta Coefficients"), optimal)) {
        p->m_coefficientMatrix = T::tableIn(modeling, "Beta Coefficients");
        p->m_yMatrix = modelY();
        tree.wire(p);
    }
    if (auto* p = tree.plot<NodePredictionBaseBiplot>(plots, NT_NodePredictionBaseBiplot, "BiPlot", tr("Biplot"),
                                                      optimal)) {
        p->m_calScoreMatrix = T::tableIn(modeling, "X Scores");
        p->m_loadingMatrix = T::tableIn(modeling, "X Loadings");
        p->m_preScoreMatrix = T::tableIn(results, "X Scores");
        p->modifyScoreLoading();
        p->setProperty("IsValidation", true);
        tree.wire(p);
    }
    if (auto* p = tree.plot<NodePredictionBaseHotellingT2Leverage>(plots, NT_NodePredictionBaseHotellingT2Leverage,
                                                                   "Hotelling's T2 / Leverage",
                                                                   tr("Hotelling's T2 / Leverage"), optimal)) {
        p->m_calT2Matrix = T::tableIn(modeling, "Hotelling T2");
        p->m_calLeverageMatrix = T::tableIn(modeling, "Sample Leverage");
        p->m_preT2Matrix = T::tableIn(results, "Hotelling T2");
        p->m_preLeverageMatrix = T::tableIn(results, "Sample Leverage");
        p->m_T2LimitsMatrix = T::tableIn(modeling, "Hotelling T2 Limits");
        p->setNodeMatrix1(p->m_calT2Matrix);
        p->setNodeMatrix2(p->m_preT2Matrix);
        tree.wire(p);
    }
    if (auto* p = tree.plot<NodePredictionBaseInfluence2>(plots, NT_NodePredictionBaseInfluence2, "Influence2",
                                                          tr("Influence2"), optimal)) {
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
        tree.wire(p);
    }
    if (auto* p = tree.plot<NodePLSLoadingWeights>(plots, NT_NodePLSLoadingWeights, "Loading Weights",
                                                   tr("Loading Weights"), optimal)) {
        p->m_loadingWeightsMatrix = T::tableIn(modeling, "Loading Weights");
        p->m_yLoadingsMatrix = T::tableIn(modeling, "Y Loadings");
        tree.wire(p);
    }
    if (auto* p = tree.plot<NodeValidationPredictedReference>(plots, NT_NodeValidationPredictedReference,
                                                              "Predicted vs. Reference",
                                                              tr("Predicted vs. Reference"), optimal)) {
        p->m_referenceMatrix = &m_matY;
        p->m_predictedMatrix = T::tableIn(results, "Y Predicted");
        tree.wire(p);
    }
    if (auto* p = tree.plot<NodePredictionBaseResiduals>(plots, NT_NodePredictionBaseResiduals, "Residuals",
                                                         tr("Residuals"), optimal)) {
        p->m_calQResidualsMatrix = T::tableIn(crossValidation, "X Sample Q Residuals");
        p->m_preQResidualsMatrix = T::tableIn(results, "X Sample Q Residuals");
        tree.wire(p);
    }
    if (auto* p = tree.plot<NodePredictionBaseScores>(plots, NT_NodePredictionBaseScores, "Scores", tr("Scores"),
                                                      optimal)) {
        p->m_calMatrix = T::tableIn(modeling, "X Scores");
        p->m_preMatrix = T::tableIn(results, "X Scores");
        p->m_hotellingT2Ellipse = record ? &record->HotellingT2Ellipse : nullptr;
        tree.wire(p);
    }
    auto sampleExplained = [&](const char* tag, const char* residuals, const char* explained) {
        if (auto* p = tree.plot<NodePredictionBaseXSampleExplainedResiduals>(
                plots, NT_NodePredictionBaseXSampleExplainedResiduals, tag, tr(tag), optimal)) {
            p->m_calResidualMatrix = T::tableIn(crossValidation, residuals);
            p->m_calExplainedMatrix = T::tableIn(crossValidation, explained);
            p->m_preResidualMatrix = T::tableIn(results, residuals);
            p->m_preExplainedMatrix = T::tableIn(results, explained);
            p->setNodeMatrix1(p->m_calResidualMatrix);
            p->setNodeMatrix2(p->m_preResidualMatrix);
            tree.wire(p);
        }
    };
    sampleExplained("X Sample Explained Variance & Residuals", "X Sample Residuals", "Explained X Sample Variance");
    sampleExplained("Y Sample Explained Variance & Residuals", "Y Sample Residuals", "Explained Y Sample Variance");
    if (auto* p = tree.plot<NodePredictionBaseXYExplainedResiduals>(plots, NT_NodePredictionBaseXYExplainedResiduals,
                                                                    "XY Explained Variance & Residuals",
                                                                    tr("XY Explained Variance & Residuals"),
                                                                    optimal)) {
        p->m_preExplainedXMatrix = T::tableIn(results, "Explained X Total Variance");
        p->m_calExplainedXMatrix = T::tableIn(crossValidation, "Explained X Total Variance");
        p->m_preXResidualMatrix = T::tableIn(results, "X Total Residuals");
        p->m_calXResidualMatrix = T::tableIn(crossValidation, "X Total Residuals");
        p->m_preExplainedYMatrix = T::tableIn(results, "Explained Y Total Variance");
        p->m_calExplainedYMatrix = T::tableIn(crossValidation, "Explained Y Total Variance");
        p->m_preYResidualMatrix = T::tableIn(results, "Y Total Residuals");
        p->m_calYResidualMatrix = T::tableIn(crossValidation, "Y Total Residuals");
        tree.wire(p);
    }
    if (auto* p = tree.plot<NodePLSXYLoadings>(plots, NT_NodePLSXYLoadings, "XY Loadings Scatter",
                                               tr("XY Loadings Scatter"), optimal)) {
        p->m_xLoadingsMatrix = T::tableIn(modeling, "X Loadings");
        p->m_yLoadingsMatrix = T::tableIn(modeling, "Y Loadings");
        tree.wire(p);
    }
    if (auto* p = tree.plot<NodePLSExteriorXYLoadings>(plots, NT_NodePLSExteriorXYLoadings, "XY Loadings Line",
                                                       tr("XY Loadings Line"), optimal)) {
        p->m_xLoadingsMatrix = T::tableIn(modeling, "X Loadings");
        p->m_yLoadingsMatrix = T::tableIn(modeling, "Y Loadings");
        tree.wire(p);
    }
}

} // namespace Interfaces
} // namespace VLT
