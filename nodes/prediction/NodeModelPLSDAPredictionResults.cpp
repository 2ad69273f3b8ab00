// Result folder and plots of the PLS-DA prediction node.

#include "prediction/NodeModelPLSDAPrediction.h"

#include "models/NodeModelPLSDA.h"
#include "plots/results/ModelResultPlots.h"
#include "prediction/PredictionPlotInputs.h"

namespace VLT {
namespace Interfaces {

int NodeModelPLSDAPrediction::AddResultNodes()
{
    PredictionResultTree tree(*this, m_frame, tr("Prediction"));
    NodeBase* own = tree.results();
    if (!own || !tree.plots())
        return 0;
    using L = PredictionResultTree::Layout;
    const VLT::PLS1::PLS1_LDA_Prediction& r = m_prediction;
    m_yPredicted = PredictionResultTree::slicesAsColumns(r.YPredicted);

    tree.table(own, "Explained X Total Variance", tr("Explained X Total Variance"), r.explained_X_TotalVariance,
               L::PerComponent, 0);
    tree.table(own, "Explained X Variable Variance", tr("Explained X Variable Variance"),
               r.explained_X_VariableVariance, L::PerVariable, 0);
    tree.table(own, "Explained X Sample Variance", tr("Explained X Sample Variance"), r.explained_X_SampleVariance,
               L::PerSample, 0);
    tree.table(own, "Hotelling T2", tr("Hotelling T2"), r.HotellingT2, L::PerSample, 1);
    tree.table(own, "Sample Leverage", tr("Sample Leverage"), r.SampleLeverage, L::PerSample, 1);
    tree.family(own, QStringLiteral("X Residuals"), QStringLiteral("X Residuals [PC %1]"), tr("X Residuals [PC %1]"),
                r.xResiduals);
    tree.table(own, "X Scores", tr("X Scores"), r.xScores, L::PerSample, 1);
    tree.table(own, "X DModX", tr("X DModX"), r.xDModX, L::PerSample, 0);
    tree.table(own, "X Total Residuals", tr("X Total Residuals"), r.xTotalResiduals, L::PerComponent, 0);
    tree.table(own, "X Variable Residuals", tr("X Variable Residuals"), r.xVariableResiduals, L::PerVariable, 0);
    tree.table(own, "X Sample Residuals", tr("X Sample Residuals"), r.xSampleResiduals, L::PerSample, 0);
    tree.table(own, "X Sample Q Residuals", tr("X Sample Q Residuals"), r.xSample_Q_Residuals, L::PerSample, 0);
    tree.table(own, "Y Predicted", tr("Y Predicted"), m_yPredicted, L::PerSample, 1);

    NodeModelPLSDA* model = m_model.data();
    const VLT::PLS1::PLS1_LDA* record = model ? m_modelRecord : nullptr;
    tree.setModel(model, record ? &record->optLV : nullptr);
    NodeMatrix* calibrationY = tree.modelReady() ? const_cast<NodeMatrix*>(&model->MatY()) : nullptr;
    const arma::Mat<double>* ellipse = tree.modelReady() ? &record->HotellingT2Ellipse : nullptr;

    namespace P = PredictionPlotInputs;
    P::betaCoefficients<NodePLSDABetaCoefficients>(tree, NT_NodePLSDABetaCoefficients, calibrationY);
    P::biplot(tree);
    P::hotellingT2Leverage(tree);
    P::influence2(tree);
    P::loadingWeights<NodePLSDALoadingWeights>(tree, NT_NodePLSDALoadingWeights);
    P::predicted(tree, calibrationY);
    P::residuals(tree);
    P::scores(tree, ellipse);
    P::xExplainedResiduals(tree);
    P::xSampleExplainedResiduals(tree);
    P::xyLoadings<NodePLSDAXYLoadings>(tree, NT_NodePLSDAXYLoadings, "XY Loadings Scatter", tr("XY Loadings Scatter"));
    P::xyLoadings<NodePLSDAExteriorXYLoadings>(tree, NT_NodePLSDAExteriorXYLoadings, "XY Loadings Line",
                                             tr("XY Loadings Line"));
    return 0;
}

} // namespace Interfaces
} // namespace VLT
