// Result folders, tables, sets and plots of the PLS2 model node. The tables
// that the single-response models share come from XYModelResults; what runs
// over several responses (the diagnostics per response, the stacked
// coefficients and the flattened Y cubes with their sets) is built here.

#include "models/NodeModelPLS2.h"

#include "core/Msg.h"
#include "matrix/NodeMatrixDataRef.h"
#include "models/PLSPlotSet.h"
#include "models/ResponseSets.h"

namespace VLT {
namespace Interfaces {

namespace {
using Results = XYModelResults<NodeModelPLS2, VLT::PLS2::PLS2_Model>;
using Id = XYResultTree::Identity;

constexpr int kOperation = 0x21a00;

QByteArray latin(const QString& tag)
{
    return tag.toLatin1();
}

// Sets only for a table that shows member with all its columns (or rows).
bool shows(const NodeMatrixDataRef* table, const arma::mat& member)
{
    const arma::Mat<double>* data = table ? table->getMat() : nullptr;
    return data && member.n_elem > 0 && data->n_rows == member.n_rows && data->n_cols == member.n_cols;
}
} // namespace

int NodeModelPLS2::AddResultNodes()
{
    XYResultTree tree(*this, m_frame, tr("Overview"), tr("Modeling"));
    if (!tree.overview() || !tree.modeling() || !tree.crossValidation() || !tree.plots())
        return 0;
    const Results results(*this, tree, m_model, m_matY);

    addOverview(tree);

    addCoefficients(tree);
    results.hotellingT2();
    results.loadingWeights();
    results.fitStatistics();
    results.sampleLeverage();
    results.selectivityRatio();
    results.variableLeverage();
    results.vipAndWstar();
    results.meansAndWeights();
    results.loadings(m_model.yLoadings.n_rows);
    results.xScores();
    results.yScores(m_model.yScores.n_cols);

    results.explainedVariance();
    results.rootMeanSquareErrors();
    results.testSamples(m_model.xScores.n_cols, m_model.xScores.n_cols);
    results.xResiduals();
    addResponseCube(tree, "Y Residuals", tr("Y Residuals"), m_model.yResiduals, m_YResiduals, 0);
    addResponseCube(tree, "Y Validation Residuals", tr("Y Residuals of CV"), m_model.yResidualsValidation,
                    m_YResidualsValidation, 0);
    addResponseCube(tree, "Y Studentized Residuals", tr("Y Studentized Residuals"), m_model.StudentizedResiduals,
                    m_YStudentizedResiduals, 1);
    addResponseCube(tree, "Y Studentized Validation Residuals", tr("Y Studentized Residuals of CV"),
                    m_model.StudentizedResidualsValidation, m_YStudentizedResidualsValidation, 1);
    results.yResidualSummaries();
    addResponseCube(tree, "Y Predicted Calibration", tr("Y Predicted"), m_model.YPredicted, m_YPredicted, 1);
    addResponseCube(tree, "Y Predicted Validation", tr("Y Predicted of CV"), m_model.YPredictedValidation,
                    m_YPredictedValidation, 1);
    addResponseCube(tree, "Y Predicted Error Calibration", tr("Y Predicted Error"), m_model.YPredictedError,
                    m_YPredictedError, 1);
    addResponseCube(tree, "Y Predicted Error Validation", tr("Y Predicted Error of CV"),
                    m_model.YPredictedErrorValidation, m_YPredictedErrorValidation, 1);

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PLS2 Running."), Msg::Information, kOperation));

    addPlots(tree);
    return 0;
}

void NodeModelPLS2::addOverview(const XYResultTree& tree)
{
    const arma::cube& d = m_model.PredictionDiagnostics;
    // One table per response; a record whose slices do not match its
    // responses (a damaged file) shows none.
    const int count = d.n_slices == arma::uword(vYnames.size()) ? int(d.n_slices) : 0;
    ResultAxis cols;
    cols.names = {Results::diagnosticNames(d.n_cols)};
    cols.titles = {tr("Prediction Diagnostics")};
    const ResultAxis rows = Results::pc(1, d.n_rows, tr("PCs"));
    const QString tagPattern = QStringLiteral("Prediction Diagnostics (%1)");
    for (int i = 0; i < count; ++i)
        tree.table(tree.overview(), latin(tagPattern.arg(i)).constData(),
                   tr("Prediction Diagnostics (%1)").arg(vYnames[i]), d.slice(arma::uword(i)), Id::Built, rows, cols);
    ResponseSets::dropTablesFrom(tree.overview(), tagPattern, count);
}

void NodeModelPLS2::addCoefficients(const XYResultTree& tree)
{
    const arma::cube& b = m_model.regcoef_original_all;
    const bool fits = b.n_rows == arma::uword(vYnames.size());
    m_regcoefAllStacked = fits ? ResponseSets::stack(b) : arma::mat();
    const arma::uword components = fits ? b.n_slices : 0;
    ResultAxis rows;
    rows.names = {ResponseSets::labels(vYnames, tr("PC %1"), 1, components)};
    rows.titles = {tr("Y & PCs")};
    NodeMatrixDataRef* table = tree.table(tree.modeling(), "Beta Coefficients", tr("Beta Coefficients"),
                                          m_regcoefAllStacked, Id::Coefficients, rows);
    QVector<ResponseSets::Set> sets;
    if (shows(table, m_regcoefAllStacked))
        sets = ResponseSets::componentSets(QStringLiteral("Beta Coefficients"), tr("PC %1"), 1, components,
                                           b.n_rows)
               + ResponseSets::responseSets(QStringLiteral("Beta Coefficients"), vYnames, 0, components);
    ResponseSets::keep(table, NT_NodeMatrixRowSet, sets);
    if (table)
        table->SetNameEditAble(false, true);
}

void NodeModelPLS2::addResponseCube(const XYResultTree& tree, const char* tag, const QString& name,
                                    const arma::cube& cube, arma::Mat<double>& flat, int first)
{
    const bool fits = cube.n_cols == arma::uword(vYnames.size());
    flat = fits ? ResponseSets::flatten(cube) : arma::mat();
    const arma::uword components = fits ? cube.n_slices : 0;
    ResultAxis cols;
    cols.names = {ResponseSets::labels(vYnames, tr("PC %1"), first, components)};
    cols.titles = {tr("PC #")};
    NodeMatrixDataRef* table = tree.table(tree.crossValidation(), tag, name, flat, Id::Samples, ResultAxis(), cols);
    QVector<ResponseSets::Set> sets;
    const QString base = QString::fromLatin1(tag);
    if (shows(table, flat))
        sets = ResponseSets::componentSets(base, tr("PC %1"), first, components, cube.n_cols)
               + ResponseSets::responseSets(base, vYnames, first, components);
    ResponseSets::keep(table, NT_NodeMatrixColSet, sets);
    if (table)
        table->SetNameEditAble(false, true);
}

void NodeModelPLS2::addPlots(const XYResultTree& tree)
{
    addPLSPlots(Results(*this, tree, m_model, m_matY));
}

} // namespace Interfaces
} // namespace VLT
