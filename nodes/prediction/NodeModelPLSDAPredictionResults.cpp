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

int NodeModelPLSDAPrediction::AddResultNodes()
{
    PredictionResultTree tree(*this, m_frame, tr("Prediction"));
    if (!tree.results() || !tree.plots())
        return 0;
    m_yPredicted = PredictionResultTree::slicesAsColumns(m_prediction.YPredicted);
    Steps::addTables(*this, tree, m_yPredicted);
    const Steps::ModelInputs model = Steps::setModel(*this, tree);

    namespace P = PredictionPlotInputs;
    P::betaCoefficients<NodePLSDABetaCoefficients>(tree, NT_NodePLSDABetaCoefficients, model.calibrationY);
    P::biplot(tree);
    P::hotellingT2Leverage(tree);
    P::influence2(tree);
    P::loadingWeights<NodePLSDALoadingWeights>(tree, NT_NodePLSDALoadingWeights);
    P::predicted(tree, model.calibrationY);
    P::residuals(tree);
    P::scores(tree, model.ellipse);
    P::xExplainedResiduals(tree);
    P::xSampleExplainedResiduals(tree);
    P::xyLoadings<NodePLSDAXYLoadings>(tree, NT_NodePLSDAXYLoadings, "XY Loadings Scatter", tr("XY Loadings Scatter"));
    P::xyLoadings<NodePLSDAExteriorXYLoadings>(tree, NT_NodePLSDAExteriorXYLoadings, "XY Loadings Line",
                                             tr("XY Loadings Line"));
    return 0;
}

} // namespace Interfaces
} // namespace VLT
