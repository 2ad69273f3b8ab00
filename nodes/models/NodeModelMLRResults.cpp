// Result folders, tables and plots of the MLR model node.

#include "models/NodeModelMLR.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/XYResultTree.h"
#include "plots/results/ModelResultPlots.h"

#include <limits>

namespace VLT {
namespace Interfaces {

namespace {
using Identity = XYResultTree::Identity;

// Makes an axis with a single level of names and one title for it; GUIDs stay empty, as these
// labels belong to no matrix of the project.
ResultAxis labels(const QStringList& names, const QString& title)
{
    ResultAxis axis;
    axis.names = {names};
    axis.titles = {title};
    return axis;
}

// One value per response in a one-row member.
bool perResponse(const arma::mat& m, arma::uword responses)
{
    // A member that was never filled is 0 x 0 and fails on the row count, even when there are no
    // responses.
    return m.n_rows >= 1 && m.n_cols == responses;
}
} // namespace

// Rearranges values of the record into the shapes the tables show. Each table has its own size
// check, so a record that lacks one part still gives the others. The number of responses comes
// from m_yNames, which therefore has to be set before this runs.
void NodeModelMLR::deriveTables()
{
    const VLT::MLR::MLR_Model& r = m_MLRModel;
    const arma::uword m = arma::uword(m_yNames.size());
    // Cleared before any check, so that a table whose check fails ends up empty and does not keep
    // values of the former record.
    m_anovaSummary.reset();
    m_yTotalResiduals.reset();
    m_ySampleResiduals.reset();
    m_yVariableResiduals.reset();
    m_rmse.reset();

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The loop below reads all eight members at column k, so a single one of the wrong width drops
    // the whole ANOVA table.
    const bool anovaFits = perResponse(r.SSR, m) && perResponse(r.SSE, m) && perResponse(r.SST, m)
                           && perResponse(r.MSR, m) && perResponse(r.MSE, m) && perResponse(r.MST, m)
                           && perResponse(r.fValueRegresion, m) && perResponse(r.pValueRegresion, m);
    if (anovaFits) {
        // Three rows per response: model, error, total. With two responses there are 6 rows, and
        // the error row of the second is 3 * 1 + 1 = 4.
        m_anovaSummary.set_size(3 * m, 5);
        for (arma::uword k = 0; k < m; ++k) {
            // The order is sum of squares, degrees of freedom, mean square, F, p, and must match
            // the column labels in AddResultNodes. The degrees of freedom are single values of the
            // record and repeat for each response.
            m_anovaSummary.row(3 * k) = arma::rowvec{r.SSR(0, k), double(r.DOF_Model), r.MSR(0, k),
                                                     r.fValueRegresion(0, k), r.pValueRegresion(0, k)};
            m_anovaSummary.row(3 * k + 1) = arma::rowvec{r.SSE(0, k), double(r.DOF_Residual), r.MSE(0, k), nan, nan};
            m_anovaSummary.row(3 * k + 2) = arma::rowvec{r.SST(0, k), double(r.DOF_Total), r.MST(0, k), nan, nan};
        }
    }
    // A column of two values, calibration above validation, to fit the two row labels.
    if (!r.yTotalResiduals.is_empty() && !r.yTotalResidualsValidation.is_empty())
        m_yTotalResiduals = arma::mat(arma::vec{r.yTotalResiduals(0), r.yTotalResidualsValidation(0)});
    // Stacks the two rows into a 2 x m table, calibration first.
    if (perResponse(r.yVariableResiduals, m) && perResponse(r.yVariableResidualsValidation, m))
        m_yVariableResiduals = arma::join_cols(r.yVariableResiduals.row(0), r.yVariableResidualsValidation.row(0));
    if (perResponse(r.RMSE_Calibration, m) && perResponse(r.RMSE_Validation, m))
        m_rmse = arma::join_cols(r.RMSE_Calibration.row(0), r.RMSE_Validation.row(0));
    // Here the halves stand side by side, so 150 samples give 150 x 2. join_rows needs equal row
    // counts, hence the comparison.
    if (r.ySampleResiduals.n_cols >= 1 && r.ySampleResidualsValidation.n_cols >= 1
        && r.ySampleResiduals.n_rows == r.ySampleResidualsValidation.n_rows)
        m_ySampleResiduals = arma::join_rows(r.ySampleResiduals.col(0), r.ySampleResidualsValidation.col(0));
}

// Builds the folders, derives the tables, fills them and then adds the plots. The plots look up
// their tables by tag, so the tables have to exist first.
int NodeModelMLR::AddResultNodes()
{
    const XYResultTree tree(*this, m_frame, tr("Overview"), tr("Modeling"));
    // If one folder is missing nothing is derived or shown, and the result is still 0.
    if (!tree.overview() || !tree.modeling() || !tree.crossValidation() || !tree.plots())
        return 0;
    // Must come before the tree.table calls, which are given the derived members.
    deriveTables();
    const VLT::MLR::MLR_Model& r = m_MLRModel;
    const ResultAxis responses = labels(m_yNames, tr("Y Names"));
    const ResultAxis responseRows = labels(m_yNames, tr("Y Names"));
    // Names, titles and GUIDs come from the calibration frame, so the coefficient and significance
    // tables carry its variable labels.
    const ResultAxis variables{m_frame.Mat_colNames, m_frame.Mat_colNamesTitles, m_frame.Mat_colNamesGUIDs,
                               m_frame.Mat_colGUIDs};
    // Used as row labels for the total residuals and as column labels for the sample residuals.
    // Calibration comes first, as in deriveTables.
    const ResultAxis twoRows = labels({tr("Calibration"), tr("Validation")}, QString());
    auto one = [](const QString& name, const QString& title) { return labels({name}, title); };

    NodeBase* overview = tree.overview();
    NodeBase* modeling = tree.modeling();
    NodeBase* cv = tree.crossValidation();
    // The nine column labels are matched by position, so their order has to follow the columns of
    // the record's matrix.
    tree.table(overview, "Prediction Diagnostics", tr("Prediction Diagnostics"), r.PredictionDiagnostics,
               Identity::Built, XYResultTree::components(QStringLiteral("PC %1"), 1, r.PredictionDiagnostics.n_rows,
                                                         tr("PCs")),
               labels({tr("R2Y"), tr("Q2Y"), tr("PRESS"), tr("RMSECV"), tr("Bias"), tr("SECV"), tr("Slope"),
                       tr("Offset"), tr("Correlation")},
                      tr("Prediction Diagnostics")));
    // The variables come from the frame through the Identity argument, so only the label of the
    // single row is given.
    tree.table(modeling, "X Means", tr("X Means"), r.xCent, Identity::Variables, one(tr("X Means"), tr("X Means")));
    tree.table(modeling, "X Weights", tr("X Weights"), r.xWeights, Identity::Variables,
               one(tr("X Weights"), tr("X Weights")));
    tree.table(modeling, "Y Means", tr("Y Means"), r.yCent, Identity::Built, one(tr("Y Means"), tr("Y Means")),
               responses);
    tree.table(modeling, "Y Weights", tr("Y Weights"), r.yWeights, Identity::Built,
               one(tr("Y Weights"), tr("Y Weights")), responses);
    // The variables axis holds the frame's columns alone and has no entry for an intercept, so the
    // fill mode depends on whether the model has one.
    tree.table(modeling, "Beta Coefficients", tr("Beta Coefficients"), r.BetaCoefficients,
               r.Intercept ? Identity::InterceptFirst : Identity::Built, responseRows, variables);
    // The samples are taken from the frame in the same way, which is why the row axis is left
    // empty here and in the other sample tables.
    tree.table(modeling, "Sample Leverage", tr("Sample Leverage"), r.SampleLeverage, Identity::Samples, ResultAxis(),
               one(tr("Sample Leverage"), QString()));
    tree.table(modeling, "Significance Matrix (t Values)", tr("Significance Matrix (t Values)"), r.tValue,
               Identity::Built, responseRows, variables);
    tree.table(modeling, "Significance Matrix (F Values)", tr("Significance Matrix (F Values)"), r.fValue,
               Identity::Built, responseRows, variables);
    tree.table(modeling, "Significance Matrix (p Values)", tr("Significance Matrix (p Values)"), r.pValue,
               Identity::Built, responseRows, variables);
    // Must list three labels per response in the row order of deriveTables: responses A and B give
    // model, error and total of A, then the same of B.
    QStringList anovaRows;
    for (const QString& name : m_yNames)
        anovaRows << name + tr("Model") << name + tr("Error") << name + tr("Total");
    // The tag is the public constant of the class, so code that looks for this table can use the
    // same name.
    tree.table(modeling, AnovaSummaryTag, tr("ANOVA Summary"), m_anovaSummary, Identity::Built,
               labels(anovaRows, QString()),
               labels({tr("SS"), tr("DOF"), tr("MS"), tr("F Ratio"), tr("P Value")}, QString()));

    tree.table(cv, "Y Residuals", tr("Y Residuals"), r.yResiduals, Identity::Samples, ResultAxis(), responses);
    tree.table(cv, "Y Residuals Validation", tr("Y Residuals Validation"), r.yResidualsValidation, Identity::Samples,
               ResultAxis(), responses);
    tree.table(cv, "Studentized residuals", tr("Studentized Residuals"), r.StudentizedResiduals, Identity::Samples,
               ResultAxis(), responses);
    tree.table(cv, "Studentized residuals Validation", tr("Studentized Residuals Validation"),
               r.StudentizedResidualsValidation, Identity::Samples, ResultAxis(), responses);
    tree.table(cv, "Y Total Residuals", tr("Y Total Residuals"), m_yTotalResiduals, Identity::Built, twoRows,
               one(tr("Y Total Residuals"), QString()));
    // The title differs from that of twoRows, so the axis is built separately; the row order is
    // the same.
    tree.table(cv, "Y Variable Residuals", tr("Y Variable Residuals"), m_yVariableResiduals, Identity::Built,
               labels({tr("Calibration"), tr("Validation")}, tr("Y Variable Residuals")), responses);
    // One row per sample, so the pair of labels names the columns here.
    tree.table(cv, "Y Sample Residuals", tr("Y Sample Residuals"), m_ySampleResiduals, Identity::Samples,
               ResultAxis(), twoRows);
    tree.table(cv, "Y Predicted", tr("Y Predicted"), r.YPredicted, Identity::Samples, ResultAxis(), responses);
    tree.table(cv, "Y Predicted Validation", tr("Y Predicted of CV"), r.YPredictedValidation, Identity::Samples,
               ResultAxis(), responses);
    tree.table(cv, "RMSE", tr("RMSE"), m_rmse, Identity::Built,
               labels({tr("Calibration"), tr("Validation")}, tr("RMSE")), responses);

    // No plot node, no wiring: the tables stand without it.
    if (auto* p = tree.plot<NodeMLRBetaCoefficients>(NT_NodeMLRBetaCoefficients, "Beta Coefficients",
                                                     tr("Beta Coefficients"))) {
        // The tag must be spelled as in the tree.table call above, or the lookup misses the
        // coefficient table.
        p->m_coefficientMatrix = XYResultTree::tableIn(modeling, "Beta Coefficients");
        // The plot gets the address of a member of this node and does not own it, so it must not
        // outlive the node; the destructor removes the children first.
        p->m_yMatrix = &m_matY;
        p->m_optimalAction = false;
        // Comes after the assignments, so that the plot is wired with its sources already set.
        tree.wire(p, -1);
    }
    if (auto* p = tree.plot<NodeMLRPredictedReference>(NT_NodeMLRPredictedReference, "Predicted vs. Reference",
                                                       tr("Predicted vs. Reference"))) {
        p->m_referenceYMatrix = &m_matY;
        // Both predicted tables are in the cross-validation folder, including the one of the
        // calibration, so the lookup goes to cv and not to modeling.
        p->m_calPredictedYMatrix = XYResultTree::tableIn(cv, "Y Predicted");
        p->m_valPredictedYMatrix = XYResultTree::tableIn(cv, "Y Predicted Validation");
        p->m_optimalAction = false;
        tree.wire(p, -1);
    }
    return 0;
}

} // namespace Interfaces
} // namespace VLT
