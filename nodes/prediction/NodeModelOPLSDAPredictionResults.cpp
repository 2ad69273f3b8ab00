// Orthogonal and result folders and plots of the OPLS-DA prediction node.

#include "prediction/NodeModelOPLSDAPrediction.h"

#include "models/NodeModelOPLSDA.h"
#include "plots/results/ModelResultPlots.h"
#include "prediction/OPLSNewSampleTree.h"
#include "prediction/PredictionPlotInputs.h"

namespace VLT {
namespace Interfaces {

// Builds the folders, tables and plots that show an O-PLS-DA prediction. The tables are filled
// first from m_prediction and m_yPredicted, then the model is attached to the tree, and the plots
// come last because several of them also draw on calibration data. Tables hold addresses inside
// this node, so the record must outlive them. Without a ready model, the plot helpers get null for
// the calibration responses and the ellipse.
int NodeModelOPLSDAPrediction::AddResultNodes()
{
    OPLSNewSampleTree build(*this, m_frame, &NodeModelOPLSDAPrediction::tr, false, tr("Prediction"), QStringList());
    const PredictionResultTree& tree = build.tree();
    // A missing folder ends the build with 0, the same value as a complete build, so callers
    // cannot tell the two apart by the result.
    if (!build.orthogonal() || !tree.results() || !tree.plots())
        return 0;
    takeCubes();
    using T = OPLSNewSampleTree;
    using S = T::Sides;
    using L = T::Labels;
    const T::Place own = T::Place::Results;
    // This has to be a reference: the rows below take addresses of its fields, and those of a
    // local copy would be invalid after the return.
    const VLT::PLS1::OPLS1_LDA_Prediction& r = m_prediction;
    // Every model-size label is translated.
    build.fill({{T::Place::Orthogonal, "X Scores", &r.Tortho, S::PerSample, L::Orthogonal},
                {own, "Explained X Total Variance", &r.explained_X_TotalVariance, S::PerComponent, L::SizeT},
                {own, "Explained X Variable Variance", &r.explained_X_VariableVariance, S::PerVariable, L::SizeT},
                {own, "Explained X Sample Variance", &r.explained_X_SampleVariance, S::PerSample, L::SizeT},
                {own, "Hotelling T2", &r.HotellingT2, S::PerSample, L::SizeT},
                {own, "Sample Leverage", &r.SampleLeverage, S::PerSample, L::SizeT}});
    // The residual tables stand between the two fill calls, so they are handled after "Sample
    // Leverage" and before "X Scores".
    build.residuals(QStringLiteral("X Residuals [PC 1+%1]"), r.xResiduals);
    build.fill({{own, "X Scores", &r.xScores, S::PerSample, L::SizeT},
                {own, "X DModX", &r.xDModX, S::PerSample, L::SizeT},
                {own, "X Total Residuals", &r.xTotalResiduals, S::PerComponent, L::SizeT},
                {own, "X Variable Residuals", &r.xVariableResiduals, S::PerVariable, L::SizeT},
                {own, "X Sample Residuals", &r.xSampleResiduals, S::PerSample, L::SizeT},
                {own, "X Sample Q Residuals", &r.xSample_Q_Residuals, S::PerSample, L::SizeT},
                {own, "Y Predicted", &m_yPredicted, S::PerSample, L::SizeT}});

    NodeModelOPLSDA* model = m_model.data();
    // The plain record pointer is read just while the QPointer shows a live model node; otherwise
    // null goes to setModel along with the null model.
    const VLT::PLS1::OPLS1_LDA* record = model ? m_modelRecord : nullptr;
    build.setModel(model, record ? &record->optLV : nullptr);
    // modelReady guards the dereference of model here and of record at the scores plot, so it must
    // be false when either is null. The cast is needed because MatY gives a const reference and
    // the plots take a plain pointer.
    NodeMatrix* calibrationY = tree.modelReady() ? const_cast<NodeMatrix*>(&model->MatY()) : nullptr;

    namespace P = PredictionPlotInputs;
    P::betaCoefficients<NodeOPLSDABetaCoefficients>(tree, NT_NodeOPLSDABetaCoefficients, calibrationY);
    P::hotellingT2Leverage(tree);
    P::influence2(tree);
    P::loadingWeights<NodeOPLSDALoadingWeights>(tree, NT_NodeOPLSDALoadingWeights);
    P::predicted(tree, calibrationY);
    P::residuals(tree);
    P::scores(tree, tree.modelReady() ? &record->HotellingT2Ellipse : nullptr);
    build.orthogonalScores();
    P::xExplainedResiduals(tree);
    P::xSampleExplainedResiduals(tree);
    // The scatter and line loadings share one helper and differ in node class, type code and tag;
    // the tag is fixed text, while the title is translated.
    P::xyLoadings<NodeOPLSDAXYLoadings>(tree, NT_NodeOPLSDAXYLoadings, "XY Loadings Scatter",
                                        tr("XY Loadings Scatter"));
    P::xyLoadings<NodeOPLSDAExteriorXYLoadings>(tree, NT_NodeOPLSDAExteriorXYLoadings, "XY Loadings Line",
                                              tr("XY Loadings Line"));
    // These tags belong to plots made by the calls above, so the marking has to come after them
    // and the spelling has to match.
    for (const char* tag : {"Hotelling's T2 / Leverage", "Influence2", "Predicted"})
        build.markOrthogonal(tag);

    return 0;
}

} // namespace Interfaces
} // namespace VLT
