/*
 * Lays out the matrices of a PCA-type record as result tables under a folder, pairing each matrix
 * with row and column axes taken from the calibration frame or generated from component numbers.
 * addModeling covers the fitted model and addValidation the fit statistics and their
 * cross-validated counterparts; both are templates that need just the named members on the record.
 * Tags are fixed English text, while display names go through translation, so a table keeps its
 * tag in any interface language. Component axes start at 1 where an entry belongs to one
 * component, and at 0 where it belongs to a model size.
 */
#pragma once
// Result tables of the models built on a PCA (PCA, PCA-MD), whose records
// carry the PCA members under the same names. Table names are translated in
// the calling node's context.

#include "models/ModelCalibrationFrame.h"
#include "models/ResultTables.h"

#include <QCoreApplication>
#include <QStringList>

namespace VLT {
namespace Interfaces {
namespace PCAResultTables {

ResultAxis samplesOf(const ModelCalibrationFrame& f);
ResultAxis variablesOf(const ModelCalibrationFrame& f);
// Sample blocks carry class tables and Y data, variable blocks carry X data. Tables with samples
// on an axis take the first, tables with variables on an axis the second, and residual tables,
// which have both, a merge of the two.
ResultBlocks sampleBlocksOf(const ModelCalibrationFrame& f);
ResultBlocks variableBlocksOf(const ModelCalibrationFrame& f);

// One table per model size k in folder's sub-folder tag, named by the two
// patterns' "%1".
void addResidualFolder(NodeBase* folder, const ModelCalibrationFrame& f, const QString& tag,
                       const QString& tagPattern, const QString& namePattern,
                       const arma::field<arma::mat>& residuals);

// These six labels name the rows of the Hotelling T2 limits, so their order must follow the row
// order of that matrix.
inline const QStringList& limitLevels()
{
    // Built on the first call and shared afterwards, which is why a reference can be returned.
    static const QStringList levels{"0.1%", "0.5%", "1%", "5%", "10%", "25%"};
    return levels;
}

// T2, leverage, centre, weights, loadings, scores and eigenvalues.
template <typename Record>
void addModeling(NodeBase* folder, const ModelCalibrationFrame& f, const Record& r, const char* context)
{
    // The lambda stands in for a class's tr(), looking up each text in the context passed by the
    // caller; a wrong context leaves the source text untranslated.
    auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
    const ResultAxis samples = samplesOf(f);
    const ResultAxis variables = variablesOf(f);
    const ResultBlocks sampleBlocks = sampleBlocksOf(f);
    const ResultBlocks variableBlocks = variableBlocksOf(f);
    // The size comes from the matrix being shown, not from a common component count, so an empty
    // matrix gets an axis of length 0 and does not borrow labels from another one.
    auto components = [&](arma::uword m) { return ResultAxis::counted(tr("PC %1"), 1, int(m), tr("PC #")); };
    // Differs from components in its labels: the names stay untranslated and the title is "PCs".
    auto plainComponents = [&](arma::uword m) {
        return ResultAxis::counted(QStringLiteral("PC %1"), 1, int(m), tr("PCs"));
    };
    ResultTables::fill(folder, "Hotelling T2", tr("Hotelling T2"), r.HotellingT2, samples,
                       components(r.HotellingT2.n_cols), sampleBlocks);
    ResultTables::fill(folder, "Hotelling T2 Validation", tr("Hotelling T2 Validation"), r.HotellingT2Validation,
                       samples, components(r.HotellingT2Validation.n_cols), sampleBlocks);
    // This axis has names and a title but no GUIDs, as its rows are significance levels and not
    // samples or variables; for the same reason the table below gets no blocks.
    ResultAxis levels;
    levels.names = {limitLevels()};
    levels.titles = {QStringLiteral("1-a%")};
    ResultTables::fill(folder, "Hotelling T2 Limits", tr("Hotelling T2 Limits"), r.HotellingT2Limits, levels,
                       components(r.HotellingT2Limits.n_cols));
    ResultTables::fill(folder, "Sample Leverage", tr("Sample Leverage"), r.SampleLeverage, samples,
                       plainComponents(r.SampleLeverage.n_cols), sampleBlocks);
    ResultTables::fill(folder, "X Means", tr("X Means"), r.xCent, ResultAxis::single(tr("X Means"), tr("X Means")),
                       variables, variableBlocks);
    ResultTables::fill(folder, "X Weights", tr("X Weights"), r.xWeights,
                       ResultAxis::single(tr("X Weights"), tr("X Weights")), variables, variableBlocks);
    // Loadings are stored with components as rows and variables as columns, hence n_rows here,
    // while the scores below have components as columns and use n_cols.
    ResultTables::fill(folder, "X Loadings", tr("X Loadings"), r.xLoadings, components(r.xLoadings.n_rows), variables,
                       variableBlocks);
    ResultTables::fill(folder, "X Scores", tr("X Scores"), r.xScores, samples, plainComponents(r.xScores.n_cols),
                       sampleBlocks);
    // The eigenvalues form a single column, so n_elem is the number of components and labels the
    // rows.
    ResultTables::fillPlain(folder, "X Eigen Values", tr("X Eigen Values"), r.vEigVal, components(r.vEigVal.n_elem),
                            ResultAxis::single(tr("Eigen Values"), tr("Eigen Values")));
}

// Explained variance, left-out scores and leverage, residuals and distances,
// on the training samples and of the cross-validation.
template <typename Record>
void addValidation(NodeBase* folder, const ModelCalibrationFrame& f, const Record& r, const char* context)
{
    auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
    const ResultAxis samples = samplesOf(f);
    const ResultAxis variables = variablesOf(f);
    const ResultBlocks sampleBlocks = sampleBlocksOf(f);
    const ResultBlocks variableBlocks = variableBlocksOf(f);
    // Counting starts at 0 because an entry describes a model with that many components: a matrix
    // with 4 rows is labelled PC 0 to PC 3, the first being the model without components.
    auto counts = [&](arma::uword m) { return ResultAxis::counted(tr("PC %1"), 0, int(m), tr("PC #")); };
    // Left-out scores and leverage have one column per component, so numbering starts at 1 here.
    // Both tables share this axis, which is sized by the calibration scores, so their matrices
    // need the same number of columns as xScores.
    const ResultAxis scoreColumns = ResultAxis::counted(QStringLiteral("PC %1"), 1, int(r.xScores.n_cols),
                                                        tr("PCs"));
    const ResultAxis calibration = ResultAxis::single(tr("Calibration"), tr(""));
    const ResultAxis validation = ResultAxis::single(tr("Validation"), tr(""));

    // Statistics by component count (rows), then by sample (columns).
    auto byCount = [&](const char* tag, const QString& name, const arma::mat& m, const ResultAxis& cols,
                       const ResultBlocks& blocks) {
        ResultTables::fill(folder, QString::fromLatin1(tag), name, m, counts(m.n_rows), cols, blocks);
    };
    // Here the samples are the rows and the model sizes the columns, the transpose of byCount.
    // Sending a matrix through the wrong one of the two would put sample names on model sizes.
    auto bySample = [&](const char* tag, const QString& name, const arma::mat& m) {
        ResultTables::fill(folder, QString::fromLatin1(tag), name, m, samples, counts(m.n_cols), sampleBlocks);
    };

    // A total has one value per model size, so its one column matches neither samples nor
    // variables and gets empty blocks.
    byCount("Explained X Total Variance", tr("Explained X Total Variance"), r.explained_X_TotalVariance, calibration,
            ResultBlocks());
    byCount("Explained X Total Validation Variance", tr("Explained X Total Variance of CV"),
            r.explained_X_TotalVarianceValidation, validation, ResultBlocks());
    byCount("Explained X Variable Variance", tr("Explained X Variable Variance"), r.explained_X_VariableVariance,
            variables, variableBlocks);
    byCount("Explained X Variable Validation Variance", tr("Explained X Variable Variance of CV"),
            r.explained_X_VariableVarianceValidation, variables, variableBlocks);
    bySample("Explained X Sample Variance", tr("Explained X Sample Variance"), r.explained_X_SampleVariance);
    bySample("Explained X Sample Validation Variance", tr("Explained X Sample Variance of CV"),
             r.explained_X_SampleVarianceValidation);
    ResultTables::fill(folder, "Test Sample Scores", tr("X Scores of CV"), r.xScoresValidation, samples, scoreColumns,
                       sampleBlocks);
    ResultTables::fill(folder, "Test Sample Leverage", tr("Sample Leverage of CV"), r.xSampleLeverageValidation,
                       samples, scoreColumns, sampleBlocks);
    // The first pattern becomes the tag and stays untranslated, the second the display name. A
    // translation has to keep "%1", since addResidualFolder puts the model size there.
    addResidualFolder(folder, f, QStringLiteral("X Residuals"), QStringLiteral("X Residuals [PC %1]"),
                      tr("X Residuals [PC %1]"), r.xResiduals);
    addResidualFolder(folder, f, QStringLiteral("X Validation Residuals"),
                      QStringLiteral("X Validation Residuals [PC %1]"), tr("X Validation Residuals [PC %1]"),
                      r.xResidualsValidation);
    byCount("X Total Residuals", tr("X Total Residuals"), r.xTotalResiduals, calibration, ResultBlocks());
    byCount("X Total Validation Residuals", tr("X Total Residuals of CV"), r.xTotalResidualsValidation, validation,
            ResultBlocks());
    // Per-variable statistics keep model sizes as rows, so the variables and their X blocks lie
    // along the columns.
    byCount("X Variable Residuals", tr("X Variable Residuals"), r.xVariableResiduals, variables, variableBlocks);
    byCount("X Variable Validation Residuals", tr("X Variable Residuals of CV"), r.xVariableResidualsValidation,
            variables, variableBlocks);
    bySample("X Sample Residuals", tr("X Sample Residuals"), r.xSampleResiduals);
    bySample("X Sample Validation Residuals", tr("X Sample Residuals of CV"), r.xSampleResidualsValidation);
    bySample("X DModX", tr("X DModX"), r.xDModX);
    bySample("X DModX Validation", tr("X DModX of CV"), r.xDModXValidation);
    bySample("X Sample Q Residuals", tr("X Sample Q Residuals"), r.xSample_Q_Residuals);
    bySample("X Sample Validation Q Residuals", tr("X Sample Q Residuals of CV"), r.xSample_Q_ResidualsValidation);
}

} // namespace PCAResultTables
} // namespace Interfaces
} // namespace VLT
