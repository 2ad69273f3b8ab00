// Result folders, tables and plots of the PLS model node.

#include "models/NodeModelPLS.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/XYModelResults.h"
#include "models/PLSPlotSet.h"

namespace VLT {
namespace Interfaces {

namespace {
using Results = XYModelResults<NodeModelPLS, VLT::PLS1::PLS1_Model>;

// Names for a diagnostics matrix of nine columns, in column order. They stay untranslated here and
// go through translated() when the table is built.
const char* const kDiagnostics9[] = {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "R2Y"),
                                     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "Q2Y"),
                                     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "PRESS"),
                                     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "RMSECV"),
                                     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "Bias"),
                                     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "SECV"),
                                     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "Slope"),
                                     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "Offset"),
                                     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "Correlation")};
// Names for the twelve-column form, which adds RMSEC, SEC and RPD. The shared names do not all
// keep their places: PRESS is third of nine but seventh of twelve, and Bias is fifth of nine but
// ninth of twelve, so neither list can stand in for the other.
const char* const kDiagnostics12[] = {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "R2Y"),
                                      QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "Q2Y"),
                                      QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "RMSEC"),
                                      QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "RMSECV"),
                                      QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "SEC"),
                                      QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "SECV"),
                                      QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "PRESS"),
                                      QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "RPD"),
                                      QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "Bias"),
                                      QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "Slope"),
                                      QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "Offset"),
                                      QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPLS", "Correlation")};
} // namespace

// Works from the record and m_matY only, whatever put the record there. Tables come before plots,
// and both go into the folders of the one tree.
int NodeModelPLS::AddResultNodes()
{
    XYResultTree tree(*this, m_frame, tr("Overview"), tr("Modeling"));
    // With a folder missing, the method ends here with 0, before the first table, the message and
    // the plots.
    if (!tree.overview() || !tree.modeling() || !tree.crossValidation() || !tree.plots())
        return 0;
    const Results results(*this, tree, m_model, m_matY);

    QStringList diagnosticNames;
    // The width of the matrix picks the list: 9 columns take the first, 12 the second. With
    // another width, such as 10, the list stays empty and no name is put on a column it does not
    // belong to.
    if (m_model.PredictionDiagnostics.n_cols == 9)
        diagnosticNames = Results::translated(kDiagnostics9);
    else if (m_model.PredictionDiagnostics.n_cols == 12)
        diagnosticNames = Results::translated(kDiagnostics12);
    results.diagnostics(diagnosticNames);

    results.coefficients(m_model.regcoef_original_all);
    results.hotellingT2();
    results.loadingWeights();
    results.fitStatistics();
    results.selectivityRatio();
    results.sampleLeverage();
    results.variableLeverage();
    results.vipAndWstar();
    results.meansAndWeights();
    results.loadings(m_model.yLoadings.n_rows);
    results.xScores();
    results.yScores(m_model.yScores.n_cols);

    results.explainedVariance();
    results.rootMeanSquareErrors();
    // Both counts are the number of columns of the calibration scores.
    results.testSamples(m_model.xScores.n_cols, m_model.xScores.n_cols);
    results.residuals();

    // Goes out once the tables are built and before the plots are added.
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PLS Running."), Msg::Information, NT_NodeCommandModelPLS));

    addPlots(tree);
    return 0;
}

void NodeModelPLS::addPlots(const XYResultTree& tree)
{
    // The Results object is a temporary that lives until this call ends, so addPLSPlots must not
    // keep a reference to it.
    addPLSPlots(Results(*this, tree, m_model, m_matY));
}

} // namespace Interfaces
} // namespace VLT
