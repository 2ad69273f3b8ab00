// Result folder and plots of the PCR prediction node.

#include "prediction/NodeModelPCRPrediction.h"

#include "models/NodeModelPCR.h"
#include "plots/results/ModelResultPlots.h"
#include "prediction/PredictionPlotInputs.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYPredictionSteps<NodeModelPCRPrediction, NodeModelPCR, &NodeModelPCR::getPCRModel>;
} // namespace

int NodeModelPCRPrediction::AddResultNodes()
{
    PredictionResultTree tree(*this, m_frame, tr("Prediction"));
    if (!tree.results() || !tree.plots())
        return 0;
    // The record holds the predictions as a matrix: the view is on it, not on a copy.
    Steps::addTables(*this, tree, m_prediction.YPredicted);
    const Steps::ModelInputs model = Steps::setModel(*this, tree);

    namespace P = PredictionPlotInputs;
    P::betaCoefficients<NodePCRBetaCoefficients>(tree, NT_NodePCRBetaCoefficients, model.calibrationY);
    P::biplot(tree);
    P::hotellingT2Leverage(tree);
    P::influence2(tree);
    P::predicted(tree, model.calibrationY);
    P::residuals(tree);
    P::scores(tree, model.ellipse);
    P::xExplainedResiduals(tree);
    P::xSampleExplainedResiduals(tree);
    P::xyLoadings<NodePCRXYLoadings>(tree, NT_NodePCRXYLoadings, "XY Loadings Scatter", tr("XY Loadings Scatter"));
    P::xyLoadings<NodePCRExteriorXYLoadings>(tree, NT_NodePCRExteriorXYLoadings, "XY Loadings Line",
                                             tr("XY Loadings Line"));
    return 0;
}

} // namespace Interfaces
} // namespace VLT
