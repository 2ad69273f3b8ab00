// Result folder and plots of the PLS2-DA prediction node: the tables every
// PLS-type prediction has, the predicted classes, and the class responses per
// component laid out flat with a column set per component and per class.

#include "prediction/NodeModelPLS2DAPrediction.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/NodeModelPLS2DA.h"
#include "models/ResponseSets.h"
#include "plots/results/ModelResultPlots.h"
#include "plots/results/PredictionBasePlots.h"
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

    // Class j of component k in column (k - 1) * classes + j; a cube of another
    // class count (a damaged file) shows nothing.
    const bool fits = r.YPredicted.n_cols == arma::uword(classes.size());
    m_yPredicted = fits ? ResponseSets::flatten(r.YPredicted) : arma::mat();
    const arma::uword components = fits ? r.YPredicted.n_slices : 0;
    ResultAxis cols;
    cols.names = {ResponseSets::labels(classes, tr("PC %1"), 1, components)};
    cols.titles = {tr("PC #")};
    NodeMatrixDataRef* predicted = ResultTables::fill(tree.results(), QStringLiteral("Y Predicted"), tr("Y Predicted"),
                                                      m_yPredicted, tree.samples(), cols, tree.sampleBlocks());
    QVector<ResponseSets::Set> sets;
    const arma::Mat<double>* shown = predicted ? predicted->getMat() : nullptr;
    if (shown && m_yPredicted.n_elem > 0 && shown->n_cols == m_yPredicted.n_cols && shown->n_rows == m_yPredicted.n_rows)
        sets = ResponseSets::componentSets(QStringLiteral("Y Predicted"), tr("PC %1"), 1, components, r.YPredicted.n_cols)
               + ResponseSets::responseSets(QStringLiteral("Y Predicted"), classes, 1, components);
    ResponseSets::keep(predicted, NT_NodeMatrixColSet, sets);
    if (predicted)
        predicted->SetNameEditAble(false, true);

    const Steps::ModelInputs inputs = Steps::setModel(*this, tree);
    namespace P = PredictionPlotInputs;
    P::betaCoefficients<NodePLSDABetaCoefficients>(tree, NT_NodePLSDABetaCoefficients, inputs.calibrationY);
    P::biplot(tree);
    P::hotellingT2Leverage(tree);
    P::influence2(tree);
    P::loadingWeights<NodePLSDALoadingWeights>(tree, NT_NodePLSDALoadingWeights);
    P::predicted(tree, inputs.calibrationY);
    P::residuals(tree);
    P::scores(tree, inputs.ellipse);
    P::xExplainedResiduals(tree);
    P::xSampleExplainedResiduals(tree);
    P::xyLoadings<NodePLSDAXYLoadings>(tree, NT_NodePLSDAXYLoadings, "XY Loadings Scatter", tr("XY Loadings Scatter"));
    P::xyLoadings<NodePLSDAExteriorXYLoadings>(tree, NT_NodePLSDAExteriorXYLoadings, "XY Loadings Line",
                                             tr("XY Loadings Line"));
    // The two plots that label classes take the model's class names.
    if (auto* beta = qobject_cast<NodeModelBetaCoefficientsBase*>(tree.plots()->GetSubNodeByTag(
            NT_NodePLSDABetaCoefficients, QStringLiteral("Beta Coefficients"), false)))
        beta->m_yNames = classes;
    if (auto* p = qobject_cast<NodePredictionBasePredicted*>(
            tree.plots()->GetSubNodeByTag(NT_NodePredictionBasePredicted, QStringLiteral("Predicted"), false)))
        p->m_yNames = classes;
    return 0;
}

} // namespace Interfaces
} // namespace VLT
