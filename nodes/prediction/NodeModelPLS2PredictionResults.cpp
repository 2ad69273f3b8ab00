// Result folder and plots of the PLS2 prediction node: the tables every
// PLS-type prediction has, and the responses per component laid out flat with
// a column set per component and per response.

#include "prediction/NodeModelPLS2Prediction.h"

#include "models/NodeModelPLS2.h"
#include "plots/results/ModelResultPlots.h"
#include "prediction/FlatResponseTables.h"
#include "prediction/PredictionPlotInputs.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYPredictionSteps<NodeModelPLS2Prediction, NodeModelPLS2, &NodeModelPLS2::getPLSModel>;
} // namespace

int NodeModelPLS2Prediction::AddResultNodes()
{
    // The response names and the model's tables come from the model: without
    // it the tree stays as it is.
    NodeModelPLS2* model = m_model.data();
    if (!model || !m_modelRecord)
        return -1;
    PredictionResultTree tree(*this, m_frame, tr("Prediction"));
    if (!tree.results() || !tree.plots())
        return 0;
    Steps::addTables(*this, tree, nullptr);
    // Response r of component k in column (k - 1) * responses + r.
    FlatResponseTables::cube(tree, {QStringLiteral("Y Predicted"), tr("Y Predicted"), QStringLiteral("Y Predicted"),
                                    QStringLiteral("Y Predicted Y %1"), 1, 1},
                             m_prediction.YPredicted, m_yPredicted, model->getYNames(), tr("PC %1"), tr("PC #"));

    const Steps::ModelInputs inputs = Steps::setModel(*this, tree);
    PredictionPlotInputs::latentVariablePlots<NodePLSBetaCoefficients, NodePLSLoadingWeights, NodePLSXYLoadings,
                                              NodePLSExteriorXYLoadings>(
        tree, NT_NodePLSBetaCoefficients, NT_NodePLSLoadingWeights, NT_NodePLSXYLoadings, NT_NodePLSExteriorXYLoadings,
        inputs.calibrationY, inputs.ellipse);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
