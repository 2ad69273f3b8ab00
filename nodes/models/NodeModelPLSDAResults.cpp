// Result folders, tables and plots of the PLS-DA model node.

#include "models/NodeModelPLSDA.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/XYModelResults.h"
#include "plots/results/ModelResultPlots.h"

namespace VLT {
namespace Interfaces {

namespace {
using Results = XYModelResults<NodeModelPLSDA, VLT::PLS1::PLS1_LDA>;

// Kept as plain literals because a static array is set up before a translator can be installed;
// translated() turns them into the user's language when the tables are built. The macro marks them
// for the translation tools under this class's context. The order is that of the diagnostics
// columns, so the third name labels the third column, and adding or moving a name has to go with
// the same change in the matrix.
const char* const kDiagnostics[] = {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLSDA", "R2Y"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLSDA", "Q2Y"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLSDA", "Specificity"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLSDA", "Specificity(Validation)"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLSDA", "AUC"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLSDA", "AUC(Validation)"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLSDA", "Errors"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLSDA", "Errors(Validation)"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLSDA", "Sensitivity"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLSDA", "Sensitivity(Validation)")};
} // namespace

// Builds from the current m_model and m_matY alone, so it does not depend on a fit having run just
// before. The order is folders, tables, message, plots.
int NodeModelPLSDA::AddResultNodes()
{
    XYResultTree tree(*this, m_frame, tr("Overview"), tr("Modeling"));
    // If one of the four folders is missing, no table or plot is added and no message goes out;
    // the result is 0 here as well.
    if (!tree.overview() || !tree.modeling() || !tree.crossValidation() || !tree.plots())
        return 0;
    const Results results(*this, tree, m_model, m_matY);
    // A reference and not a copy, because the tables refer to the record's matrices and a local
    // copy would be gone when this method returns.
    const VLT::PLS1::PLS1_LDA& r = m_model;

    // The ten names whatever the width: a table they do not fit stays empty.
    results.diagnostics(Results::translated(kDiagnostics));

    // Classification statistics: one row per component count, one column.
    auto statistic = [&](const char* tag, const QString& name, const arma::mat& m, const QString& column) {
        // The row axis gets 1 and the row count, so a 5 x 1 matrix has rows 1 to 5. The tag stays
        // the same in every language, while the name and the column title arrive translated.
        tree.table(tree.modeling(), tag, name, m, Results::Id::Built, Results::pc(1, m.n_rows, tr("PC #")),
                   Results::single(column, QString()));
    };
    // A calibration table and its validation partner share the column title; the tag and the name
    // tell them apart.
    statistic("Specificity", tr("Specificity"), r.specificity, tr("Specificity"));
    statistic("Specificity Validation", tr("Specificity Validation"), r.specificityValidation, tr("Specificity"));
    statistic("AUC", tr("AUC"), r.AUC, tr("AUC"));
    statistic("AUC Validation", tr("AUC Validation"), r.AUCValidation, tr("AUC"));
    results.coefficients(r.regcoef_lda_origin);
    statistic("Errors", tr("Errors"), r.error, tr("Errors"));
    statistic("Errors Validation", tr("Errors Validation"), r.errorValidation, tr("Errors"));
    results.hotellingT2();
    results.fitStatistics();
    results.selectivityRatio();
    results.sampleLeverage();
    results.variableLeverage();
    statistic("Sensitivity", tr("Sensitivity"), r.sensitivity, tr("Sensitivity"));
    statistic("Sensitivity Validation", tr("Sensitivity Validation"), r.sensitivityValidation, tr("Sensitivity"));
    results.vipAndWstar();
    results.xMeans();
    results.yMeans();
    results.loadings(r.xLoadings.n_rows);
    results.xWeights();
    results.loadingWeights();
    results.xScores();
    results.yScores(r.xScores.n_cols);

    results.explainedVariance();
    // Both counts come from the validation matrices themselves, so they can differ from each
    // other, and empty matrices give 0.
    results.testSamples(r.xScoresValidation.n_cols, r.xSampleLeverageValidation.n_cols);
    results.residuals();

    // Sent on each build that gets past the folder check, so also when a record is only shown
    // again.
    emit reportMsg(
        QSharedPointer<Msg>::create(tr("End of PLS-DA Running."), Msg::Information, NT_NodeCommandModelPLSDA));

    addPlots(tree);
    return 0;
}

// Each call names a plot class together with its node type, and the two have to be changed
// together.
void NodeModelPLSDA::addPlots(const XYResultTree& tree)
{
    const Results results(*this, tree, m_model, m_matY);
    results.betaCoefficientsPlot<NodePLSDABetaCoefficients>(NT_NodePLSDABetaCoefficients);
    results.biPlot<NodePLSDABiPlot>(NT_NodePLSDABiPlot);
    results.leverageHotellingT2Plot<NodePLSDALeverageHotellingT2>(
        NT_NodePLSDALeverageHotellingT2, "Hotelling's T2 / Leverage", tr("Hotelling's T2 / Leverage"));
    results.influencePlot<NodePLSDAInfluence2>(NT_NodePLSDAInfluence2, tr("Influence2"));
    results.loadingPlot<NodePLSDALoading>(NT_NodePLSDALoading);
    results.loadingWeightsPlot<NodePLSDALoadingWeights>(NT_NodePLSDALoadingWeights);
    results.predictedReferencePlot<NodePLSDAPredictedReference>(NT_NodePLSDAPredictedReference);
    results.residualsPlot<NodePLSDAResiduals>(NT_NodePLSDAResiduals);
    results.scoresPlot<NodePLSDAScores>(NT_NodePLSDAScores);
    results.sampleExplainedPlots<NodePLSDAXOrY_ERCalVal>(NT_NodePLSDAXOrY_ERCalVal);
    results.xyExplainedPlot<NodePLSDAXYERCalVal>(NT_NodePLSDAXYERCalVal);
    // Two classes and two node types, given in the same order.
    results.xyLoadingsPlots<NodePLSDAXYLoadings, NodePLSDAExteriorXYLoadings>(NT_NodePLSDAXYLoadings,
                                                                              NT_NodePLSDAExteriorXYLoadings);
}

} // namespace Interfaces
} // namespace VLT
