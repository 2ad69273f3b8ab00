/*
 * Builds the plots of a prediction node and assigns the matrices each one draws from. The routines
 * share one pattern: tree.plot() finds or makes the plot, a check stops there if the model is not
 * ready, and the inputs are then looked up by tag. Calibration inputs come from the model's result
 * or validation folder, and those of the new data from the node's own result folder. The tree must
 * therefore have been given its model before these calls. nameClasses works differently: it only
 * labels plots that already exist.
 */
#include "prediction/PredictionPlotInputs.h"

#include "plots/results/ModelRegressionPlots.h"
#include "plots/results/PredictionBasePlots.h"

namespace VLT {
namespace Interfaces {
namespace PredictionPlotInputs {

namespace {
// These three helpers differ only in the folder searched. tableIn() adds an empty table when the
// tag is missing, so a misspelt tag gives an empty input and a stray node rather than a null
// pointer.
NodeMatrix* model(const PredictionResultTree& tree, const char* tag)
{
    return PredictionResultTree::tableIn(tree.modelResults(), tag);
}
// For tables kept in the model's validation folder; the same tag looked up through model() would
// address a different node.
NodeMatrix* modelCV(const PredictionResultTree& tree, const char* tag)
{
    return PredictionResultTree::tableIn(tree.modelValidation(), tag);
}
NodeMatrix* own(const PredictionResultTree& tree, const char* tag)
{
    return PredictionResultTree::tableIn(tree.results(), tag);
}
} // namespace

void biplot(const PredictionResultTree& tree)
{
    auto* p = tree.plot<NodePredictionBaseBiplot>(NodeBase::NT_NodePredictionBaseBiplot, "BiPlot",
                                                  PredictionResultTree::tr("Biplot"));
    // The plot is requested before this test, so it exists, named and with m_optimal = -1, even
    // when there is no model to feed it.
    if (!p || !tree.modelReady())
        return;
    p->m_calScoreMatrix = model(tree, "X Scores");
    p->m_loadingMatrix = model(tree, "X Loadings");
    p->m_preScoreMatrix = own(tree, "X Scores");
    // Called after the score and loading matrices are assigned, so that it works on this build's
    // inputs.
    p->modifyScoreLoading();
    // Reset on each ready build; a validation node overrides it afterwards, as
    // PCAMDNewSampleTree::addPlots does.
    p->setProperty("IsValidation", false);
}

void hotellingT2Leverage(const PredictionResultTree& tree)
{
    auto* p = tree.plot<NodePredictionBaseHotellingT2Leverage>(NodeBase::NT_NodePredictionBaseHotellingT2Leverage,
                                                               "Hotelling's T2 / Leverage",
                                                               PredictionResultTree::tr("Hotelling's T2 / Leverage"));
    if (!p || !tree.modelReady())
        return;
    p->m_calT2Matrix = model(tree, "Hotelling T2");
    p->m_calLeverageMatrix = model(tree, "Sample Leverage");
    p->m_preT2Matrix = own(tree, "Hotelling T2");
    p->m_preLeverageMatrix = own(tree, "Sample Leverage");
    // The limits belong to the model alone, so they have no counterpart among the node's own
    // tables.
    p->m_T2LimitsMatrix = model(tree, "Hotelling T2 Limits");
    // Slot 1 takes the calibration matrix and slot 2 that of the new samples, an order the other
    // routines here keep as well.
    p->setNodeMatrix1(p->m_calT2Matrix);
    p->setNodeMatrix2(p->m_preT2Matrix);
}

void influence2(const PredictionResultTree& tree)
{
    auto* p = tree.plot<NodePredictionBaseInfluence2>(NodeBase::NT_NodePredictionBaseInfluence2, "Influence2",
                                                      PredictionResultTree::tr("Influence2"));
    if (!p || !tree.modelReady())
        return;
    p->m_calT2Matrix = model(tree, "Hotelling T2");
    p->m_preT2Matrix = own(tree, "Hotelling T2");
    p->m_calLeverageMatrix = model(tree, "Sample Leverage");
    p->m_preLeverageMatrix = own(tree, "Sample Leverage");
    // The calibration Q residuals come from the validation folder, while T2 and leverage come from
    // the result folder.
    p->m_calQResidualsMatrix = modelCV(tree, "X Sample Q Residuals");
    p->m_preQResidualsMatrix = own(tree, "X Sample Q Residuals");
    p->setNodeMatrix1(p->m_calT2Matrix);
    p->setNodeMatrix2(p->m_preT2Matrix);
    // The y slots follow the same numbering: 1y pairs with calibration matrix 1, 2y with
    // new-sample matrix 2.
    p->setNodeMatrix1y(p->m_calQResidualsMatrix);
    p->setNodeMatrix2y(p->m_preQResidualsMatrix);
}

void predicted(const PredictionResultTree& tree, NodeMatrix* calibrationY)
{
    auto* p = tree.plot<NodePredictionBasePredicted>(NodeBase::NT_NodePredictionBasePredicted, "Predicted",
                                                     PredictionResultTree::tr("Predicted"));
    if (!p || !tree.modelReady())
        return;
    // The two sides use different tags: "Y Predicted Calibration" on the model, "Y Predicted" on
    // the node.
    p->m_calMatrix = modelCV(tree, "Y Predicted Calibration");
    p->m_preMatrix = own(tree, "Y Predicted");
    // Passed in by the caller because the reference responses are not looked up in the result
    // folders.
    p->m_yMatrix = calibrationY;
}

void residuals(const PredictionResultTree& tree)
{
    auto* p = tree.plot<NodePredictionBaseResiduals>(NodeBase::NT_NodePredictionBaseResiduals, "Residuals",
                                                     PredictionResultTree::tr("Residuals"));
    if (!p || !tree.modelReady())
        return;
    p->m_calQResidualsMatrix = modelCV(tree, "X Sample Q Residuals");
    p->m_preQResidualsMatrix = own(tree, "X Sample Q Residuals");
}

void scores(const PredictionResultTree& tree, const arma::Mat<double>* ellipse)
{
    auto* p = tree.plot<NodePredictionBaseScores>(NodeBase::NT_NodePredictionBaseScores, "Scores",
                                                  PredictionResultTree::tr("Scores"));
    if (!p || !tree.modelReady())
        return;
    p->m_calMatrix = model(tree, "X Scores");
    p->m_preMatrix = own(tree, "X Scores");
    // Only the address is kept, so the record that holds the ellipse must stay in place while the
    // plot uses it. A null ellipse passed for an unready model never gets this far.
    p->m_hotellingT2Ellipse = ellipse;
}

void xExplainedResiduals(const PredictionResultTree& tree)
{
    auto* p = tree.plot<NodePredictionBaseXExplainedResiduals>(NodeBase::NT_NodePredictionBaseXExplainedResiduals,
                                                               "X Explained & Residuals",
                                                               PredictionResultTree::tr("X Explained & Residuals"));
    if (!p || !tree.modelReady())
        return;
    p->m_calResidualMatrix = modelCV(tree, "X Total Residuals");
    p->m_calExplainedMatrix = modelCV(tree, "Explained X Total Variance");
    p->m_preResidualMatrix = own(tree, "X Total Residuals");
    p->m_preExplainedMatrix = own(tree, "Explained X Total Variance");
    // The explained variance fills the numbered slots here; the residuals are reachable through
    // their own members only.
    p->setNodeMatrix1(p->m_calExplainedMatrix);
    p->setNodeMatrix2(p->m_preExplainedMatrix);
}

void xSampleExplainedResiduals(const PredictionResultTree& tree)
{
    auto* p = tree.plot<NodePredictionBaseXSampleExplainedResiduals>(
        NodeBase::NT_NodePredictionBaseXSampleExplainedResiduals, "X Sample Explained Variance & Residuals",
        PredictionResultTree::tr("X Sample Explained Variance & Residuals"));
    if (!p || !tree.modelReady())
        return;
    p->m_calResidualMatrix = modelCV(tree, "X Sample Residuals");
    p->m_calExplainedMatrix = modelCV(tree, "Explained X Sample Variance");
    p->m_preResidualMatrix = own(tree, "X Sample Residuals");
    p->m_preExplainedMatrix = own(tree, "Explained X Sample Variance");
    // Here the residuals fill the numbered slots, unlike in xExplainedResiduals.
    p->setNodeMatrix1(p->m_calResidualMatrix);
    p->setNodeMatrix2(p->m_preResidualMatrix);
}

// Call this after the plots are made: both lookups pass false, so a missing plot is skipped, not
// created. Model readiness is not required.
void nameClasses(const PredictionResultTree& tree, NodeBase::NodeType betaType, const QStringList& classes)
{
    if (!tree.plots())
        return;
    // The cast goes to the common base class, so one routine serves whichever beta plot type
    // betaType selects.
    if (auto* beta = qobject_cast<NodeModelBetaCoefficientsBase*>(
            tree.plots()->GetSubNodeByTag(betaType, QStringLiteral("Beta Coefficients"), false)))
        beta->m_yNames = classes;
    if (auto* p = qobject_cast<NodePredictionBasePredicted*>(tree.plots()->GetSubNodeByTag(
            NodeBase::NT_NodePredictionBasePredicted, QStringLiteral("Predicted"), false)))
        p->m_yNames = classes;
}

} // namespace PredictionPlotInputs
} // namespace Interfaces
} // namespace VLT
