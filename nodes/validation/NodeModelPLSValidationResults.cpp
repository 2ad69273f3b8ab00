// Result tables and plots of the PLS validation node.

#include "validation/NodeModelPLSValidation.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/NodeModelPLS.h"
#include "plots/results/ModelResultPlots.h"
#include "plots/results/PredictionBasePlots.h"
#include "plots/results/ValidationResultPlots.h"
#include "prediction/PredictionResultTree.h"
#include "validation/XYValidationResults.h"

namespace VLT {
namespace Interfaces {

// Tables come first, then the model is set on the tree, then the plots are added. The result is 0
// on the early exit too.
int NodeModelPLSValidation::AddResultNodes()
{
    // The overview folder comes first among the node's children.
    NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), true);
    // A null overview does not end the build; it is passed on to addTables() as it is.
    if (overview)
        overview->SetName(tr("Overview"));
    PredictionResultTree tree(*this, m_frame, tr("Validation"));
    if (!tree.results() || !tree.plots())
        return 0;
    addTables(tree, overview);
    // Must precede addPlots(), which works on this same tree. Both the node and the record pointer
    // are checked, since the address of optLV can be taken only from a live record.
    tree.setModel(m_model.data(), m_model && m_modelRecord ? &m_modelRecord->optLV : nullptr);
    addPlots(tree);
    return 0;
}

// Fills the node's three flattened Y matrices as well as making the tables, so the members match
// m_validation again after each call.
void NodeModelPLSValidation::addTables(const PredictionResultTree& tree, NodeBase* overview)
{
    const XYValidationTables<NodeModelPLSValidation, VLT::PLS1::PLS1_Validation> tables(tree, m_validation, m_yNames);
    // The titles are chosen by the number of diagnostics columns, so they follow the matrix the
    // record actually holds.
    tables.diagnostics(overview, tables.regressionDiagnostics(m_validation.PredictionDiagnostics.n_cols));
    tables.explainedAndLeverage();
    tables.xTables();
    tables.xResidualFolder();
    // The cubes (samples x 1 x components) are shown through the node's members.
    m_yResiduals = PredictionResultTree::slicesAsColumns(m_validation.yResiduals);
    // With 30 samples and 4 components this gives 30 rows and 4 columns, column 0 being the first
    // component.
    m_yPredicted = PredictionResultTree::slicesAsColumns(m_validation.YPredicted);
    m_yPredictedError = PredictionResultTree::slicesAsColumns(m_validation.YPredictedError);
    tables.yTables(m_yResiduals, m_yPredicted, m_yPredictedError);
}

// Goes through linkedModelRecord(), so with the model node gone the plots are built with a null
// model and a null ellipse. m_matY, the new samples' response, comes from this node and is passed
// either way.
void NodeModelPLSValidation::addPlots(const PredictionResultTree& tree)
{
    const VLT::PLS1::PLS1_Model* record = linkedModelRecord();
    const XYValidationPlots<NodeModelPLSValidation> plots(tree, m_model.data(), record ? &record->HotellingT2Ellipse : nullptr, m_matY);
    plots.latentVariablePlots<NodePLSBetaCoefficients, NodePLSLoadingWeights, NodePLSXYLoadings,
                              NodePLSExteriorXYLoadings>(NT_NodePLSBetaCoefficients, NT_NodePLSLoadingWeights,
                                                          NT_NodePLSXYLoadings, NT_NodePLSExteriorXYLoadings);
}

} // namespace Interfaces
} // namespace VLT
