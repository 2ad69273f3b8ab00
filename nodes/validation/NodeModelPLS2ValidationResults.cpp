// Result tables and plots of the PLS2 validation node: one diagnostics table
// per response, the tables every PLS-type validation has, and the Y cubes laid
// out flat with a column set per component and per response.

#include "validation/NodeModelPLS2Validation.h"

#include "models/NodeModelPLS2.h"
#include "plots/results/ModelResultPlots.h"
#include "prediction/PredictionResultTree.h"
#include "validation/XYValidationResults.h"

namespace VLT {
namespace Interfaces {

int NodeModelPLS2Validation::AddResultNodes()
{
    // The overview folder comes first among the node's children.
    NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), true);
    if (overview)
        overview->SetName(tr("Overview"));
    PredictionResultTree tree(*this, m_frame, tr("Validation"));
    if (!tree.results() || !tree.plots())
        return 0;

    // The responses are named by the node's own list, so the tables need no model.
    const XYValidationTables<NodeModelPLS2Validation, VLT::PLS2::PLS2_Validation> tables(tree, m_validation,
                                                                                        m_yNames);
    tables.diagnosticsByResponse(overview, tables.regressionDiagnostics(m_validation.PredictionDiagnostics.n_cols));
    tables.explainedAndLeverage();
    tables.xResidualFolder();
    tables.xTables();
    tables.yTablesByResponse(m_yResiduals, m_yPredicted, m_yPredictedError, QStringLiteral("Y Residuals Y %1"));

    const VLT::PLS2::PLS2_Model* record = m_model ? m_modelRecord : nullptr;
    tree.setModel(m_model.data(), record ? &record->optLV : nullptr);
    const XYValidationPlots<NodeModelPLS2Validation> plots(tree, m_model.data(),
                                                           record ? &record->HotellingT2Ellipse : nullptr, m_matY);
    plots.latentVariablePlots<NodePLSBetaCoefficients, NodePLSLoadingWeights, NodePLSXYLoadings,
                              NodePLSExteriorXYLoadings>(NT_NodePLSBetaCoefficients, NT_NodePLSLoadingWeights,
                                                          NT_NodePLSXYLoadings, NT_NodePLSExteriorXYLoadings);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
