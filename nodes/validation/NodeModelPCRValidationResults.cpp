// Result tables and plots of the PCR validation node.

#include "validation/NodeModelPCRValidation.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/NodeModelPCR.h"
#include "plots/results/ModelResultPlots.h"
#include "plots/results/PredictionBasePlots.h"
#include "plots/results/ValidationResultPlots.h"
#include "prediction/PredictionResultTree.h"
#include "validation/XYValidationResults.h"

namespace VLT {
namespace Interfaces {

int NodeModelPCRValidation::AddResultNodes()
{
    // The overview folder comes first among the node's children.
    NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), true);
    if (overview)
        overview->SetName(tr("Overview"));
    // Built after the overview folder because the tree supplies the results and plots folders,
    // which are to follow it.
    PredictionResultTree tree(*this, m_frame, tr("Validation"));
    if (!tree.results() || !tree.plots())
        return 0;
    addTables(tree, overview);
    // The model is set between tables and plots: addPlots works on this tree and needs the link in
    // place. The address of optLV is taken only when both node and record are there, since a
    // record pointer alone may outlive its node.
    tree.setModel(m_model.data(), m_model && m_modelRecord ? &m_modelRecord->optLV : nullptr);
    addPlots(tree);
    return 0;
}

// The response names in m_yNames go in with the record, so the tables can be labelled per
// response.
void NodeModelPCRValidation::addTables(const PredictionResultTree& tree, NodeBase* overview)
{
    const XYValidationTables<NodeModelPCRValidation, VLT::PCR1::PCR1_Validation> tables(tree, m_validation, m_yNames);
    // The nine headings are matched to statistics by position, not by name; reordering them here
    // would put a heading over another figure.
    tables.diagnostics(overview, {tr("R2Y"), tr("Q2Y"), tr("PRESS"), tr("RMSEV"), tr("Bias"), tr("SEV"), tr("Slope"),
                                  tr("Offset"), tr("Correlation")});
    tables.explainedAndLeverage();
    tables.xResidualFolder();
    tables.xTables();
    // The record keeps these as samples x components matrices: shown in place.
    tables.yTables(m_validation.yResiduals, m_validation.YPredicted, m_validation.YPredictedError);
}

// With no live model the record is null, and the plots are built with a null model and a null
// ellipse instead of being skipped.
void NodeModelPCRValidation::addPlots(const PredictionResultTree& tree)
{
    const VLT::PCR1::PCR1_Model* record = linkedModelRecord();
    const XYValidationPlots<NodeModelPCRValidation> plots(tree, m_model.data(), record ? &record->HotellingT2Ellipse : nullptr, m_matY);
    // Here and for the loadings the PCR node class and its type constant are passed as a pair and
    // must agree; the calls between them need no PCR class.
    plots.betaCoefficients<NodePCRBetaCoefficients>(NT_NodePCRBetaCoefficients);
    plots.biplot();
    plots.hotellingT2Leverage();
    plots.influence2();
    plots.predictedReference();
    plots.predicted();
    plots.residuals();
    plots.scores();
    plots.xyExplained();
    plots.sampleExplained();
    plots.xyLoadings<NodePCRXYLoadings, NodePCRExteriorXYLoadings>(NT_NodePCRXYLoadings,
                                                                   NT_NodePCRExteriorXYLoadings);
}

} // namespace Interfaces
} // namespace VLT
