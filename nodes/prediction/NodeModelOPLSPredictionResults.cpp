// Orthogonal and result folders and plots of the OPLS prediction node.

#include "prediction/NodeModelOPLSPrediction.h"

#include "core/Msg.h"
#include "models/NodeModelOPLS.h"
#include "plots/results/ModelResultPlots.h"
#include "prediction/OPLSNewSampleTree.h"
#include "prediction/PredictionPlotInputs.h"

#include <QSharedPointer>

namespace VLT {
namespace Interfaces {

// Builds the orthogonal and result tables of an O-PLS prediction, then its plots, and reports the
// end of the run. Tables read the node's own record and m_yPredicted by address, so takeCubes
// comes before they are filled. The plots follow setModel, since they combine the new samples with
// the model's calibration results where a model is ready. A missing folder stops the work early
// with the same 0 that a full build returns, and then no message is sent.
int NodeModelOPLSPrediction::AddResultNodes()
{
    OPLSNewSampleTree build(*this, m_frame, &NodeModelOPLSPrediction::tr, false, tr("Prediction"), QStringList());
    const PredictionResultTree& tree = build.tree();
    if (!build.orthogonal() || !tree.results() || !tree.plots())
        return 0;
    // Refreshes m_yPredicted from the current record; without it the last row filled below would
    // show the values of an earlier record.
    takeCubes();
    using T = OPLSNewSampleTree;
    using S = T::Sides;
    using L = T::Labels;
    const T::Place own = T::Place::Results;
    // A reference and not a copy, because the tables keep the addresses of these fields after this
    // method has returned.
    const VLT::PLS1::OPLS1_Prediction& r = m_prediction;
    // Only "Hotelling T2" has translated model-size labels.
    build.fill({{T::Place::Orthogonal, "X Scores", &r.Tortho, S::PerSample, L::Orthogonal},
                {own, "Explained X Total Variance", &r.explained_X_TotalVariance, S::PerComponent, L::Size},
                {own, "Explained X Variable Variance", &r.explained_X_VariableVariance, S::PerVariable, L::Size},
                {own, "Explained X Sample Variance", &r.explained_X_SampleVariance, S::PerSample, L::Size},
                {own, "Hotelling T2", &r.HotellingT2, S::PerSample, L::SizeT},
                {own, "Sample Leverage", &r.SampleLeverage, S::PerSample, L::Size}});
    // Called between the two fills, which puts the residuals after "Sample Leverage" and ahead of
    // "X Scores".
    build.residuals(QStringLiteral("X Residuals [PC %1]"), r.xResiduals);
    build.fill({{own, "X Scores", &r.xScores, S::PerSample, L::Size},
                {own, "X DModX", &r.xDModX, S::PerSample, L::Size},
                {own, "X Total Residuals", &r.xTotalResiduals, S::PerComponent, L::Size},
                {own, "X Variable Residuals", &r.xVariableResiduals, S::PerVariable, L::Size},
                {own, "X Sample Residuals", &r.xSampleResiduals, S::PerSample, L::Size},
                {own, "X Sample Q Residuals", &r.xSample_Q_Residuals, S::PerSample, L::Size},
                {own, "Y Predicted", &m_yPredicted, S::PerSample, L::Size}});

    NodeModelOPLS* model = m_model.data();
    // m_modelRecord does not turn null when the model node is deleted, but m_model does, so the
    // live node decides whether the record may be read.
    const VLT::PLS1::OPLS1_Model* record = model ? m_modelRecord : nullptr;
    build.setModel(model, record ? &record->optLV : nullptr);
    // Asked after setModel, so that the answer covers the model just attached. A false answer
    // gives null here and for the ellipse below, and neither model nor record is dereferenced.
    NodeMatrix* calibrationY = tree.modelReady() ? const_cast<NodeMatrix*>(&model->MatY()) : nullptr;

    namespace P = PredictionPlotInputs;
    P::betaCoefficients<NodeOPLSBetaCoefficients>(tree, NT_NodeOPLSBetaCoefficients, calibrationY);
    P::hotellingT2Leverage(tree);
    P::influence2(tree);
    P::loadingWeights<NodeOPLSLoadingWeights>(tree, NT_NodeOPLSLoadingWeights);
    P::predicted(tree, calibrationY);
    P::residuals(tree);
    P::scores(tree, tree.modelReady() ? &record->HotellingT2Ellipse : nullptr);
    build.orthogonalScores();
    P::xExplainedResiduals(tree);
    P::xSampleExplainedResiduals(tree);
    // Both loadings plots come from one helper, told apart by node class, type code and tag.
    P::xyLoadings<NodeOPLSXYLoadings>(tree, NT_NodeOPLSXYLoadings, "XY Loadings Scatter", tr("XY Loadings Scatter"));
    P::xyLoadings<NodeOPLSExteriorXYLoadings>(tree, NT_NodeOPLSExteriorXYLoadings, "XY Loadings Line",
                                              tr("XY Loadings Line"));
    // Marks three of the plots made above by their tags, so it has to run after them, and a
    // renamed tag has to be changed here too.
    for (const char* tag : {"Hotelling's T2 / Leverage", "Influence2", "Predicted"})
        build.markOrthogonal(tag);

    // Apply2Matrix hands the same text to Steps::predict. Here it is sent on each call that gets
    // past the folder test, whatever led to the call.
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of O-PLS Modeling for Prediction"), Msg::Information,
                                               NT_NodeCommandModelOPLS));
    return 0;
}

} // namespace Interfaces
} // namespace VLT
