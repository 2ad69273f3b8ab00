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

int NodeModelPLSPrediction::AddResultNodes()
{
    PredictionResultTree tree(*this, m_frame, tr("Prediction"));
    if (!tree.results() || !tree.plots())
        return 0;
    m_yPredicted = PredictionResultTree::slicesAsColumns(m_prediction.YPredicted);
    Steps::addTables(*this, tree, m_yPredicted);
    const Steps::ModelInputs model = Steps::setModel(*this, tree);

    namespace P = PredictionPlotInputs;
    P::betaCoefficients<NodePLSBetaCoefficients>(tree, NT_NodePLSBetaCoefficients, model.calibrationY);
    P::biplot(tree);
    P::hotellingT2Leverage(tree);
    P::influence2(tree);
    P::loadingWeights<NodePLSLoadingWeights>(tree, NT_NodePLSLoadingWeights);
    P::predicted(tree, model.calibrationY);
    P::residuals(tree);
    P::scores(tree, model.ellipse);
    P::xExplainedResiduals(tree);
    P::xSampleExplainedResiduals(tree);
    P::xyLoadings<NodePLSXYLoadings>(tree, NT_NodePLSXYLoadings, "XY Loadings Scatter", tr("XY Loadings Scatter"));
    P::xyLoadings<NodePLSExteriorXYLoadings>(tree, NT_NodePLSExteriorXYLoadings, "XY Loadings Line",
                                             tr("XY Loadings Line"));
    return 0;
}

} // namespace Interfaces
} // namespace VLT
