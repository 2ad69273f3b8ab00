// Result folder and plots of the PLS-DA prediction node.

#include "prediction/NodeModelPLSDAPrediction.h"

#include "models/NodeModelPLSDA.h"
#include "plots/results/ModelResultPlots.h"
#include "prediction/PredictionPlotInputs.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYPredictionSteps<NodeModelPLSDAPrediction, NodeModelPLSDA, &NodeModelPLSDA::getPLSDAModel>;
} // namespace

// Builds the result tables first and the latent-variable plots second. Missing folders end the
// call early, yet the return value is 0 on both paths, so a caller can't tell from it whether
// anything was built.
int NodeModelPLSDAPrediction::AddResultNodes()
{
    PredictionResultTree tree(*this, m_frame, tr("Prediction"));
    if (!tree.results() || !tree.plots())
        return 0;
    // Must be filled before addTables, which receives this flattened form of the predictions
    // instead of the record's own YPredicted.
    m_yPredicted = PredictionResultTree::slicesAsColumns(m_prediction.YPredicted);
    Steps::addTables(*this, tree, m_yPredicted);
    // Has to precede the plots, which take their calibration Y and ellipse from it.
    const Steps::ModelInputs model = Steps::setModel(*this, tree);

    PredictionPlotInputs::latentVariablePlots<NodePLSDABetaCoefficients, NodePLSDALoadingWeights, NodePLSDAXYLoadings,
                                              NodePLSDAExteriorXYLoadings>(
        tree, NT_NodePLSDABetaCoefficients, NT_NodePLSDALoadingWeights, NT_NodePLSDAXYLoadings,
        NT_NodePLSDAExteriorXYLoadings, model.calibrationY, model.ellipse);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
