// Result tables and plots of the OPLS-DA validation node.

#include "validation/NodeModelOPLSDAValidation.h"

#include "core/Msg.h"
#include "models/NodeModelOPLSDA.h"
#include "plots/results/ModelResultPlots.h"
#include "prediction/OPLSNewSampleTree.h"
#include "validation/XYValidationResults.h"

#include <QSharedPointer>

namespace VLT {
namespace Interfaces {

int NodeModelOPLSDAValidation::AddResultNodes()
{
    OPLSNewSampleTree build(*this, m_frame, &NodeModelOPLSDAValidation::tr, true, tr("Validation"), m_yNames);
    const PredictionResultTree& tree = build.tree();
    if (!build.overview() || !build.orthogonal() || !tree.results() || !tree.plots())
        return 0;
    takeCubes();
    using T = OPLSNewSampleTree;
    using S = T::Sides;
    // Model sizes are labelled through tr(), except in the four classification tables.
    const T::Labels size = T::Labels::SizeT;
    const T::Labels plain = T::Labels::Size;
    const T::Place own = T::Place::Results;
    const VLT::PLS1::OPLS1_LDA_Validation& r = m_validation;
    QStringList names;
    for (const char* name : {"R2Y", "Q2Y", "Specificity", "Specificity(Validation)", "AUC", "AUC(Validation)", "Errors",
                             "Errors(Validation)", "Sensitivity", "Sensitivity(Validation)"})
        names << tr(name);
    build.diagnostics(r.PredictionDiagnostics, T::Labels::SizeFrom1, names);
    build.fill({{T::Place::Orthogonal, "X Scores", &r.Tortho, S::PerSample, T::Labels::Orthogonal},
                {own, "Specificity", &r.specificity, S::PerComponent, plain, "Specificity"},
                {own, "AUC", &r.AUC, S::PerComponent, plain, "AUC"},
                {own, "Explained X Total Variance", &r.explained_X_TotalVariance, S::PerComponent, size},
                {own, "Explained X Variable Variance", &r.explained_X_VariableVariance, S::PerVariable, size},
                {own, "Explained X Sample Variance", &r.explained_X_SampleVariance, S::PerSample, size},
                {own, "Explained Y Total Variance", &r.explained_Y_TotalVariance, S::PerComponent, size},
                {own, "Explained Y Variable Variance", &r.explained_Y_VariableVariance, S::ByResponse, size},
                {own, "Explained Y Sample Variance", &r.explained_Y_SampleVariance, S::PerSample, size},
                {own, "Errors", &r.error, S::PerComponent, plain, "Errors"},
                {own, "Hotelling T2", &r.HotellingT2, S::PerSample, size},
                {own, "Sample Leverage", &r.SampleLeverage, S::PerSample, size},
                {own, "Sensitivity", &r.sensitivity, S::PerComponent, plain, "Sensitivity"}});
    build.residuals(QStringLiteral("X Residuals [PC 1+%1]"), r.xResiduals);
    build.fill({{own, "X Scores", &r.xScores, S::PerSample, size},
                {own, "X DModX", &r.xDModX, S::PerSample, size},
                {own, "X Total Residuals", &r.xTotalResiduals, S::PerComponent, size},
                {own, "X Variable Residuals", &r.xVariableResiduals, S::PerVariable, size},
                {own, "X Sample Residuals", &r.xSampleResiduals, S::PerSample, size},
                {own, "X Sample Q Residuals", &r.xSample_Q_Residuals, S::PerSample, size},
                {own, "Y Residuals", &m_yResiduals, S::PerSample, size},
                {own, "Y Total Residuals", &r.yTotalResiduals, S::PerComponent, size},
                {own, "Y Variable Residuals", &r.yVariableResiduals, S::ByResponse, size},
                {own, "Y Sample Residuals", &r.ySampleResiduals, S::PerSample, size},
                {own, "Y Predicted", &m_yPredicted, S::PerSample, size},
                {own, "Y Predicted Errors", &m_yPredictedError, S::PerSample, size}});

    NodeModelOPLSDA* model = m_model.data();
    const VLT::PLS1::OPLS1_LDA* record = model ? m_modelRecord : nullptr;
    build.setModel(model, record ? &record->optLV : nullptr);
    const XYValidationPlots<NodeModelOPLSDAValidation> plots(tree, model,
                                                             record ? &record->HotellingT2Ellipse : nullptr, m_matY);
    plots.betaCoefficients<NodeOPLSDABetaCoefficients>(NT_NodeOPLSDABetaCoefficients);
    plots.hotellingT2Leverage();
    plots.influence2();
    plots.loadingWeights<NodeOPLSDALoadingWeights>(NT_NodeOPLSDALoadingWeights);
    plots.predictedReference();
    plots.predicted();
    plots.residuals();
    plots.scores();
    build.orthogonalScores();
    plots.sampleExplained();
    plots.xyExplained();
    plots.xyLoadings<NodeOPLSDAXYLoadings, NodeOPLSDAExteriorXYLoadings>(NT_NodeOPLSDAXYLoadings,
                                                                         NT_NodeOPLSDAExteriorXYLoadings);
    for (const char* tag : {"Hotelling's T2 / Leverage", "Influence2", "Predicted"})
        build.markOrthogonal(tag);

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of O-PLS-DA Modeling for Prediction"), Msg::Information,
                                               NT_NodeCommandModelOPLSDA));
    return 0;
}

} // namespace Interfaces
} // namespace VLT
