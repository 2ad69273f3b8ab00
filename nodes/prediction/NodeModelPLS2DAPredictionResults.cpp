// Result folder and plots of the PLS2-DA prediction node: the tables every
// PLS-type prediction has, the predicted classes, and the class responses per
// component laid out flat with a column set per component and per class.

#include "prediction/NodeModelPLS2DAPrediction.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/NodeModelPLS2DA.h"
#include "plots/results/ModelResultPlots.h"
#include "plots/results/PredictionBasePlots.h"
#include "prediction/FlatResponseTables.h"
#include "prediction/PredictionPlotInputs.h"
#include "prediction/XYPredictionSteps.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYPredictionSteps<NodeModelPLS2DAPrediction, NodeModelPLS2DA, &NodeModelPLS2DA::getPLSDAModel>;
} // namespace

int NodeModelPLS2DAPrediction::AddResultNodes()
{
    // The class names and the model's tables come from the model: without it
    // the tree stays as it is.
    NodeModelPLS2DA* model = m_model.data();
    if (!model || !m_modelRecord)
        return -1;
    PredictionResultTree tree(*this, m_frame, tr("Prediction"));
    if (!tree.results() || !tree.plots())
        return 0;
    const QStringList classes = model->classNames();
    const VLT::PLS2::PLS2_LDA_Prediction& r = m_prediction;
    using L = PredictionResultTree::Layout;
    tree.table(tree.results(), "Class Predicted", tr("Class Predicted"), r.YPredictedClass, L::PerSample, 1);
    Steps::addTables(*this, tree, nullptr);

    // Class j of component k in column (k - 1) * classes + j.
    FlatResponseTables::cube(tree, {QStringLiteral("Y Predicted"), tr("Y Predicted"), QStringLiteral("Y Predicted"),
                                    QStringLiteral("Y Predicted Y %1"), 1, 1},
                             r.YPredicted, m_yPredicted, classes, tr("PC %1"), tr("PC #"));

    const Steps::ModelInputs inputs = Steps::setModel(*this, tree);
    PredictionPlotInputs::latentVariablePlots<NodePLSDABetaCoefficients, NodePLSDALoadingWeights, NodePLSDAXYLoadings,
                                              NodePLSDAExteriorXYLoadings>(
        tree, NT_NodePLSDABetaCoefficients, NT_NodePLSDALoadingWeights, NT_NodePLSDAXYLoadings,
        NT_NodePLSDAExteriorXYLoadings, inputs.calibrationY, inputs.ellipse);
    // The two plots that label classes take the model's class names.
    PredictionPlotInputs::nameClasses(tree, NT_NodePLSDABetaCoefficients, classes);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
