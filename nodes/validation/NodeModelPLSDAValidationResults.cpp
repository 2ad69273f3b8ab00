// Result tables and plots of the PLS-DA validation node.

#include "validation/NodeModelPLSDAValidation.h"

#include "core/Msg.h"
#include "matrix/NodeMatrixDataRef.h"
#include "models/NodeModelPLSDA.h"
#include "plots/results/ModelResultPlots.h"
#include "plots/results/PredictionBasePlots.h"
#include "plots/results/ValidationResultPlots.h"
#include "prediction/PredictionResultTree.h"
#include "validation/XYValidationResults.h"

#include <QSharedPointer>

namespace VLT {
namespace Interfaces {

namespace {
using Tables = XYValidationTables<NodeModelPLSDAValidation, VLT::PLS1::PLS1_LDA_Validation>;
using Plots = XYValidationPlots<NodeModelPLSDAValidation>;
} // namespace

// Builds the result tree from m_validation in a fixed sequence: overview folder, tables, end
// message, plots. It returns 0 after an early exit as well as after a full build, so the value
// does not tell the two apart.
int NodeModelPLSDAValidation::AddResultNodes()
{
    NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), true);
    if (overview)
        overview->SetName(tr("Overview"));
    PredictionResultTree tree(*this, m_frame, tr("Validation"));
    // Without both folders nothing more happens: no table is made, no end message is sent, and the
    // flattened Y members keep what they held before.
    if (!tree.results() || !tree.plots())
        return 0;

    const Tables tables(tree, m_validation, m_yNames);
    // The model's and the new samples' figure of each statistic side by side,
    // whatever the matrix holds.
    tables.diagnostics(overview, {tr("R2Y"), tr("Q2Y"), tr("Specificity"), tr("Specificity(Validation)"), tr("AUC"),
                                  tr("AUC(Validation)"), tr("Errors"), tr("Errors(Validation)"), tr("Sensitivity"),
                                  tr("Sensitivity(Validation)")});
    tables.statistic("Specificity", m_validation.specificity);
    tables.statistic("AUC", m_validation.AUC);
    tables.explained();
    tables.statistic("Errors", m_validation.error);
    tables.hotellingT2();
    tables.statistic("Sensitivity", m_validation.sensitivity);
    tables.leverage();
    tables.xResidualFolder();
    tables.xTables();
    // The cubes (samples x 1 x components) are shown through the node's members.
    m_yResiduals = PredictionResultTree::slicesAsColumns(m_validation.yResiduals);
    // Each slice, one per component, becomes one column, so a cube of 20 samples x 1 x 3
    // components ends as a 20 x 3 matrix. All three members must be filled before yTables() is
    // given them.
    m_yPredicted = PredictionResultTree::slicesAsColumns(m_validation.YPredicted);
    m_yPredictedError = PredictionResultTree::slicesAsColumns(m_validation.YPredictedError);
    tables.yTables(m_yResiduals, m_yPredicted, m_yPredictedError);

    // Sent once the tables are done but before the plots are made. It belongs to the building of
    // the tree, so anything that builds the tree this far sends it, not just a run of the model.
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PLS-DA Modeling for Prediction"), Msg::Information,
                                               NT_NodeCommandModelPLSDA));

    // Null once the model node is gone. The addresses of optLV and HotellingT2Ellipse are
    // therefore taken only behind a check, and the tree and the plots get null in their place.
    const VLT::PLS1::PLS1_LDA* record = linkedModelRecord();
    tree.setModel(m_model.data(), record ? &record->optLV : nullptr);
    const Plots plots(tree, m_model.data(), record ? &record->HotellingT2Ellipse : nullptr, m_matY,
                      Plots::ModelTables::FoundOnly);
    // The plots are requested one by one here, because three of them need the PLS-DA node classes.
    // In each such call the class in the template argument and the NT_ code must name the same
    // node type.
    plots.betaCoefficients<NodePLSDABetaCoefficients>(NT_NodePLSDABetaCoefficients);
    plots.biplot();
    plots.hotellingT2Leverage();
    plots.influence2();
    plots.loadingWeights<NodePLSDALoadingWeights>(NT_NodePLSDALoadingWeights);
    plots.predictedReference();
    plots.predicted();
    plots.residuals();
    plots.scores();
    plots.sampleExplained();
    // Two node types are made by this call, so the order of the codes has to follow the order of
    // the template arguments.
    plots.xyLoadings<NodePLSDAXYLoadings, NodePLSDAExteriorXYLoadings>(NT_NodePLSDAXYLoadings,
                                                                       NT_NodePLSDAExteriorXYLoadings);
    plots.xyExplained();
    return 0;
}

} // namespace Interfaces
} // namespace VLT
