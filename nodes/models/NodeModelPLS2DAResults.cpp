// Result folders, tables, sets and plots of the PLS2-DA model node: the
// shared tables of XYModelResults labelled with the class names, the
// per-class tables of ResponseTree and the classification statistics.

#include "models/NodeModelPLS2DA.h"

#include "core/Msg.h"
#include "models/ResponseTree.h"
#include "models/XYModelResults.h"
#include "plots/results/ModelResultPlots.h"

namespace VLT {
namespace Interfaces {

namespace {
using Results = XYModelResults<NodeModelPLS2DA, VLT::PLS2::PLS2_LDA>;

// Equal to the constant that Apply2Matrix passes to applyResponses, so that the end message below
// carries the same operation code as the run. Change both together.
constexpr int kOperation = 0x21800;

// Titles for the columns of PredictionDiagnostics. The array carries no keys, so a name belongs to
// a column by its position alone and the order must follow the record. The macro only marks the
// literals for translation under the class's context; the lookup happens at run time in
// Results::translated.
const char* const kDiagnostics[] = {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS2DA", "R2Y"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS2DA", "Q2Y"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS2DA", "Specificity"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS2DA", "Specificity(Validation)"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS2DA", "AUC"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS2DA", "AUC(Validation)"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS2DA", "Errors"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS2DA", "Errors(Validation)"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS2DA", "Sensitivity"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS2DA", "Sensitivity(Validation)")};
} // namespace

// Builds the tree from m_model in three stages: labels, then tables and sets, then plots. The
// tables show matrices that belong to this node, so the record has to outlive them. If one of the
// four folders is missing, nothing is added and no end message is sent; the return value is 0 on
// that path too.
int NodeModelPLS2DA::AddResultNodes()
{
    XYResultTree tree(*this, m_frame, tr("Overview"), tr("Modeling"));
    if (!tree.overview() || !tree.modeling() || !tree.crossValidation() || !tree.plots())
        return 0;
    const VLT::PLS2::PLS2_LDA& r = m_model;
    // Refreshed from the record before anything else, because the response labels, the per-class
    // tables and the two plots at the end all take this list. Labels 1, 2 and 5 in yUnique give
    // "Class 1", "Class 2" and "Class 5".
    m_classNames = classNames();
    Results results(*this, tree, m_model, m_matY);
    results.labelResponses(m_classNames, tr("Class"));
    const ResponseTree<NodeModelPLS2DA> classes(tree, m_classNames);
    // Taken after labelResponses, so that the axis carries the class names and not the title of
    // the label column.
    const ResultAxis classAxis = results.yNames();

    classes.diagnostics(r.PredictionDiagnostics, Results::translated(kDiagnostics));

    // Per-class statistics by component count, and the error rates in one column.
    auto perClass = [&](const char* tag, const arma::mat& m) {
        // One row per component count, starting at 1, and one column per class: a 5 by 3 matrix
        // gets five PC rows and three class columns.
        tree.table(tree.modeling(), tag, tr(tag), m, Results::Id::Built, Results::pc(1, m.n_rows, tr("PC #")),
                   classAxis);
    };
    auto errors = [&](const char* tag, const arma::mat& m) {
        tree.table(tree.modeling(), tag, tr(tag), m, Results::Id::Built, Results::pc(1, m.n_rows, tr("PC #")),
                   Results::single(tr("Errors"), QString()));
    };
    // The order of the calls from here on is the order of the entries in the folder, which is why
    // the per-class tables stand between the shared ones. Moving a call moves its table.
    perClass("Specificity", r.specificity);
    perClass("Specificity Validation", r.specificityValidation);
    perClass("AUC", r.AUC);
    perClass("AUC Validation", r.AUCValidation);
    // The rows of all components are stacked into the member, which lives as long as the node,
    // since the table shows it in place. With 2 components and 3 classes that makes 6 rows: the
    // three classes of the first component, then the three of the second.
    classes.coefficients(r.regcoef_lda_origin, m_regcoefLdaOriginStacked);
    errors("Errors", r.error);
    errors("Errors Validation", r.errorValidation);
    results.hotellingT2();
    results.loadingWeights();
    results.fitStatistics();
    results.sampleLeverage();
    results.variableLeverage();
    results.selectivityRatio();
    perClass("Sensitivity", r.sensitivity);
    perClass("Sensitivity Validation", r.sensitivityValidation);
    results.vipAndWstar();
    results.xMeans();
    results.xWeights();
    results.yMeans();
    results.loadings(r.yLoadings.n_rows);
    results.xScores();
    results.yScores(r.yScores.n_cols);

    // A predicted class is one value per sample and component count, so the columns run over
    // components and the class axis is not used. The first string is the fixed tag, the second the
    // translated title.
    tree.table(tree.crossValidation(), "Class Predicted Calibration", tr("Class Predicted Calibration"),
               r.YPredictedClass, Results::Id::Samples, ResultAxis(), Results::pcT(1, r.YPredictedClass.n_cols));
    tree.table(tree.crossValidation(), "Class Predicted Validation", tr("Class Predicted Validation"),
               r.YPredictedClassValidation, Results::Id::Samples, ResultAxis(),
               Results::pcT(1, r.YPredictedClassValidation.n_cols));
    results.explainedVariance();
    // The counts come from the validation matrices themselves, where the PLS2 tree passes the
    // width of xScores for both.
    results.testSamples(r.xScoresValidation.n_cols, r.xSampleLeverageValidation.n_cols);
    results.xResiduals();
    // Each cube is flattened into the member matrix passed with it. These members belong to the
    // node and not to this call, so the tables can go on showing them after it returns.
    classes.cube("Y Residuals", tr("Y Residuals"), r.yResiduals, m_YResiduals, 0);
    classes.cube("Y Validation Residuals", tr("Y Residuals of CV"), r.yResidualsValidation, m_YResidualsValidation, 0);
    classes.cube("Y Studentized Residuals", tr("Y Studentized Residuals"), r.StudentizedResiduals,
                 m_YStudentizedResiduals, 1);
    classes.cube("Y Studentized Validation Residuals", tr("Y Studentized Residuals of CV"),
                 r.StudentizedResidualsValidation, m_YStudentizedResidualsValidation, 1);
    results.yResidualSummaries();
    classes.cube("Y Predicted Calibration", tr("Y Predicted"), r.YPredicted, m_YPredicted, 1);
    classes.cube("Y Predicted Validation", tr("Y Predicted of CV"), r.YPredictedValidation, m_YPredictedValidation, 1);
    classes.cube("Y Predicted Error Calibration", tr("Y Predicted Error"), r.YPredictedError, m_YPredictedError, 1);
    classes.cube("Y Predicted Error Validation", tr("Y Predicted Error of CV"), r.YPredictedErrorValidation,
                 m_YPredictedErrorValidation, 1);

    // Sent when the tables stand but before the plots are added, as in the PLS2 tree.
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PLS2DA Running."), Msg::Information, kOperation));

    // The template argument is the plot's class and the constant its node type. The two must name
    // the same plot: the lookups at the end search by the constant and then cast the node they
    // find.
    results.betaCoefficientsPlot<NodePLSDABetaCoefficients>(NT_NodePLSDABetaCoefficients);
    results.biPlot<NodePLSDABiPlot>(NT_NodePLSDABiPlot);
    results.leverageHotellingT2Plot<NodePLSDALeverageHotellingT2>(
        NT_NodePLSDALeverageHotellingT2, "Hotelling's T2 / Leverage", tr("Hotelling's T2 / Leverage"));
    results.influencePlot<NodePLSDAInfluence2>(NT_NodePLSDAInfluence2, tr("Influence 2"));
    results.loadingPlot<NodePLSDALoading>(NT_NodePLSDALoading);
    results.loadingWeightsPlot<NodePLSDALoadingWeights>(NT_NodePLSDALoadingWeights);
    results.predictedReferencePlot<NodePLSDAPredictedReference>(NT_NodePLSDAPredictedReference);
    results.residualsPlot<NodePLSDAResiduals>(NT_NodePLSDAResiduals);
    results.scoresPlot<NodePLSDAScores>(NT_NodePLSDAScores);
    results.sampleExplainedPlots<NodePLSDAXOrY_ERCalVal>(NT_NodePLSDAXOrY_ERCalVal);
    results.xyLoadingsPlots<NodePLSDAXYLoadings, NodePLSDAExteriorXYLoadings>(NT_NodePLSDAXYLoadings,
                                                                              NT_NodePLSDAExteriorXYLoadings);
    results.xyExplainedPlot<NodePLSDAXYERCalVal>(NT_NodePLSDAXYERCalVal);
    // The two plots that label classes take the class names.
    NodeBase* plots = tree.plots();
    // The lookup needs the plots created above, and uses the untranslated tag so that it works in
    // every interface language. If no such node is found, or it is of another class, the cast
    // gives null and the names are left unset.
    if (auto* beta = qobject_cast<NodeModelBetaCoefficientsBase*>(
            plots->GetSubNodeByTag(NT_NodePLSDABetaCoefficients, QStringLiteral("Beta Coefficients"), false)))
        beta->m_yNames = m_classNames;
    if (auto* predicted = qobject_cast<NodeModelPredictedReferenceBase*>(
            plots->GetSubNodeByTag(NT_NodePLSDAPredictedReference, QStringLiteral("Predicted vs. Reference"), false)))
        predicted->m_yNames = m_classNames;
    return 0;
}

} // namespace Interfaces
} // namespace VLT
