// Result folder and plots of the PLS prediction node.

#include "prediction/NodeModelPLSPrediction.h"

#include "models/NodeModelPLS.h"
#include "plots/results/ModelResultPlots.h"
#include "prediction/PredictionPlotInputs.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYPredictionSteps<NodeModelPLSPrediction, NodeModelPLS, &NodeModelPLS::getPLSModel>;
} // namespace

// Works from m_prediction as it stands, so the record has to be in place before the call. If the
// results or plots folder is missing, m_yPredicted keeps its previous content.
int NodeModelPLSPrediction::AddResultNodes()
{
    PredictionResultTree tree(*this, m_frame, tr("Prediction"));
    if (!tree.results() || !tree.plots())
        return 0;
    m_yPredicted = PredictionResultTree::slicesAsColumns(m_prediction.YPredicted);
    // Receives the flattened matrix just stored in the member, not a temporary.
    Steps::addTables(*this, tree, m_yPredicted);
    const Steps::ModelInputs model = Steps::setModel(*this, tree);

    // Node classes and type constants are paired by position: the first class goes with the first
    // NT_ value, and so on, so both lists must be reordered together.
    PredictionPlotInputs::latentVariablePlots<NodePLSBetaCoefficients, NodePLSLoadingWeights, NodePLSXYLoadings,
                                              NodePLSExteriorXYLoadings>(
        tree, NT_NodePLSBetaCoefficients, NT_NodePLSLoadingWeights, NT_NodePLSXYLoadings, NT_NodePLSExteriorXYLoadings,
        model.calibrationY, model.ellipse);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
