// Result tables and plots of the OPLS validation node.

#include "validation/NodeModelOPLSValidation.h"

#include "models/NodeModelOPLS.h"
#include "plots/results/ModelResultPlots.h"
#include "prediction/OPLSNewSampleTree.h"
#include "validation/XYValidationResults.h"

namespace VLT {
namespace Interfaces {

namespace {
// Statistic names of "Prediction Diagnostics" by its column count; none for
// another count, which the table then refuses.
QStringList diagnosticNames(arma::uword columns)
{
    // The order is the column order of the table, and it differs between the two lists: PRESS is
    // at index 2 of the nine names but at index 6 of the twelve, where index 2 is RMSEC. A change
    // in the order of the computed columns has to be repeated here.
    const char* const nine[] = {"R2Y", "Q2Y", "PRESS", "RMSEV", "Bias", "SEV", "Slope", "Offset", "Correlation"};
    const char* const twelve[] = {"R2Y", "Q2Y",  "RMSEC", "RMSEV", "SEC",    "SEV",
                                  "PRESS", "RPD", "Bias", "Slope", "Offset", "Correlation"};
    // The names are translated on each call, so they follow the language in use when the tree is
    // built.
    QStringList names;
    if (columns == 9)
        for (const char* name : nine)
            names << NodeModelOPLSValidation::tr(name);
    if (columns == 12)
        for (const char* name : twelve)
            names << NodeModelOPLSValidation::tr(name);
    return names;
}
} // namespace

// Makes the folders first, then the tables, then the plots. The tables receive pointers into
// m_validation and into this node instead of values, so neither may go away while the result nodes
// exist.
int NodeModelOPLSValidation::AddResultNodes()
{
    OPLSNewSampleTree build(*this, m_frame, &NodeModelOPLSValidation::tr, true, tr("Validation"), m_yNames);
    const PredictionResultTree& tree = build.tree();
    // If one of the folders cannot be had, nothing more is built, and the caller still gets 0.
    if (!build.overview() || !build.orthogonal() || !tree.results() || !tree.plots())
        return 0;
    // Has to run before the second fill() below, which takes the addresses of m_yResiduals,
    // m_yPredicted and m_yPredictedError. The record holds these three as slices, while a table
    // needs a plain matrix.
    takeCubes();
    using T = OPLSNewSampleTree;
    using S = T::Sides;
    const T::Labels size = T::Labels::Size;
    const T::Place own = T::Place::Results;
    const VLT::PLS1::OPLS1_Validation& r = m_validation;
    build.diagnostics(r.PredictionDiagnostics, size, diagnosticNames(r.PredictionDiagnostics.n_cols));
    // The name "X Scores" is used twice: here for Tortho in the orthogonal folder and further down
    // for xScores in the results folder. The place is what tells them apart. Tables per Y variable
    // use ByResponse where their X counterparts use PerVariable.
    build.fill({{T::Place::Orthogonal, "X Scores", &r.Tortho, S::PerSample, T::Labels::Orthogonal},
                {own, "Explained X Total Variance", &r.explained_X_TotalVariance, S::PerComponent, size},
                {own, "Explained X Variable Variance", &r.explained_X_VariableVariance, S::PerVariable, size},
                {own, "Explained X Sample Variance", &r.explained_X_SampleVariance, S::PerSample, size},
                {own, "Explained Y Total Variance", &r.explained_Y_TotalVariance, S::PerComponent, size},
                {own, "Explained Y Variable Variance", &r.explained_Y_VariableVariance, S::ByResponse, size},
                {own, "Explained Y Sample Variance", &r.explained_Y_SampleVariance, S::PerSample, size},
                {own, "Hotelling T2", &r.HotellingT2, S::PerSample, size},
                {own, "Sample Leverage", &r.SampleLeverage, S::PerSample, size}});
    // The same pattern is passed to replaceRecord in setOPLS_Validation, so the two strings have
    // to be changed together.
    build.residuals(QStringLiteral("X Residuals [PC %1]"), r.xResiduals);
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

    NodeModelOPLS* model = m_model.data();
    // The model record is used only while the model node is there. Without it, optLV and the
    // Hotelling ellipse are passed on as null.
    const VLT::PLS1::OPLS1_Model* record = model ? m_modelRecord : nullptr;
    build.setModel(model, record ? &record->optLV : nullptr);
    const XYValidationPlots<NodeModelOPLSValidation> plots(tree, model, record ? &record->HotellingT2Ellipse : nullptr,
                                                           m_matY);
    // Comes before the lookup below, which finds this plot by its type and tag. If there is no
    // such plot, the cast gives null and the step is skipped.
    plots.betaCoefficients<NodeOPLSBetaCoefficients>(NT_NodeOPLSBetaCoefficients);
    // Unlike the other plots of the model, the coefficients here show no reference response.
    if (auto* beta = qobject_cast<NodeOPLSBetaCoefficients*>(
            tree.plots()->GetSubNodeByTag(NT_NodeOPLSBetaCoefficients, QStringLiteral("Beta Coefficients"), false)))
        beta->m_yMatrix = nullptr;
    plots.hotellingT2Leverage();
    plots.influence2();
    // The plot steps are shared between model kinds, so those with an OPLS plot class of their own
    // get the class and its node type from here.
    plots.loadingWeights<NodeOPLSLoadingWeights>(NT_NodeOPLSLoadingWeights);
    plots.predictedReference();
    plots.predicted();
    plots.residuals();
    plots.scores();
    build.orthogonalScores();
    plots.sampleExplained();
    plots.xyExplained();
    plots.xyLoadings<NodeOPLSXYLoadings, NodeOPLSExteriorXYLoadings>(NT_NodeOPLSXYLoadings,
                                                                     NT_NodeOPLSExteriorXYLoadings);
    // Stands after the plot calls because it addresses plots by tag: these three come from
    // hotellingT2Leverage(), influence2() and predicted().
    for (const char* tag : {"Hotelling's T2 / Leverage", "Influence2", "Predicted"})
        build.markOrthogonal(tag);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
