/*
 * Spreads one model record over labelled tables in the overview, modelling and cross-validation
 * folders and then points plots at those tables. A table method picks the matrix, tag, identity
 * and axes and leaves the rest to XYResultTree. A plot method finds its tables again by the same
 * tags, so it belongs after the methods that fill them. Besides references to the node, tree,
 * record and reference matrix, the object holds just the response axis and the suggested component
 * count, both set in the constructor.
 */
#pragma once
// The result tables and plots that the PCR, PLS and PLS-DA model nodes share,
// over the node type (whose tr() names them) and its record type. Each node
// calls the pieces in the order its folders show them and adds what only it
// has in between.

#include "models/XYResultTree.h"

#include "matrix/NodeMatrix.h"
#include "models/NodeModelXY.h"

#include <QStringList>

namespace VLT {
namespace Interfaces {

// Members of a class template are compiled only when used, so Record needs just the fields read by
// the methods a node really calls. A record type without SR, for example, works as long as
// selectivityRatio is not called for it.
template <class Node, class Record>
class XYModelResults
{
public:
    using Id = XYResultTree::Identity;

    // The four arguments are kept by reference and have to outlive this object. The record and
    // matY have to live longer still, as long as the plots do: scoresPlot, betaCoefficientsPlot
    // and predictedReferencePlot hand addresses inside them to plot nodes. The response axis is a
    // copy of the node's Y names taken here, so later changes to those names do not reach it.
    XYModelResults(Node& node, const XYResultTree& tree, const Record& record, NodeMatrix& matY)
        : m_node(node), m_tree(tree), m_r(record), m_matY(matY)
    {
        m_yNames.names = {node.getYNames()};
        m_yNames.titles = {Node::tr("Y Names")};
        // A record read without its fit (no "optLV") leaves the suggestion unset.
        m_optimal = record.optLV.n_elem > 0 ? int(record.optLV(0)) : -1;
    }

    // Component axes: the plain "PC %1" form and the translated one.
    static ResultAxis pc(int first, arma::uword n, const QString& title)
    {
        // The pattern is the same in every language here and the caller gives the title, whereas
        // pcT translates the pattern and has a fixed title. With first = 1 and n = 3 the labels
        // are PC 1, PC 2 and PC 3; with first = 0 they are PC 0, PC 1 and PC 2.
        return XYResultTree::components(QStringLiteral("PC %1"), first, n, title);
    }
    static ResultAxis pcT(int first, arma::uword n)
    {
        return XYResultTree::components(Node::tr("PC %1"), first, n, Node::tr("PC #"));
    }
    static ResultAxis single(const QString& label, const QString& title) { return ResultAxis::single(label, title); }
    const ResultAxis& yNames() const { return m_yNames; }
    // The names that label the response side of the tables (Y means, Y
    // loadings, per-response variances and residuals) in place of the Y names.
    XYModelResults& labelResponses(const QStringList& names, const QString& title)
    {
        // Tables built earlier keep the labels they were given, so this has to come before the
        // methods that pass m_yNames on. Returning the object lets the call be chained onto the
        // construction.
        m_yNames.names = {names};
        m_yNames.titles = {title};
        return *this;
    }

    // The array is taken by reference so that its length N is deduced and the loop covers it
    // whole. The arrays hold untranslated keys, and Node::tr looks them up at each call, so the
    // list follows the language in use at that moment.
    template <std::size_t N>
    static QStringList translated(const char* const (&names)[N])
    {
        QStringList list;
        for (const char* name : names)
            list << Node::tr(name);
        return list;
    }

    // The names of the prediction-diagnostics columns for a table of 9 or 12
    // columns; none for any other count.
    static QStringList diagnosticNames(arma::uword columns)
    {
        // Names are matched to columns by position alone, so each list has to follow the column
        // order of its table. The two orders differ: column 2 is PRESS among nine columns but
        // RMSEC among twelve, where PRESS comes at column 6. The short list can therefore not
        // serve as the start of the long one.
        static const char* const nine[] = {"R2Y", "Q2Y", "PRESS", "RMSECV", "Bias", "SECV", "Slope", "Offset",
                                           "Correlation"};
        static const char* const twelve[] = {"R2Y", "Q2Y",  "RMSEC", "RMSECV", "SEC",    "SECV",
                                             "PRESS", "RPD", "Bias", "Slope", "Offset", "Correlation"};
        if (columns == 9)
            return translated(nine);
        if (columns == 12)
            return translated(twelve);
        return QStringList();
    }

    // Overview
    void diagnostics(const QStringList& names) const
    {
        // The names come from the caller and are not checked against the column count;
        // diagnosticNames gives a list for the two known widths. Rows are labelled from PC 1, one
        // for each row of the matrix.
        ResultAxis axis;
        axis.titles = {Node::tr("Prediction Diagnostics")};
        axis.names = {names};
        m_tree.table(m_tree.overview(), "Prediction Diagnostics", Node::tr("Prediction Diagnostics"),
                     m_r.PredictionDiagnostics, Id::Built, pc(1, m_r.PredictionDiagnostics.n_rows, Node::tr("PCs")),
                     axis);
    }

    // Modeling
    void coefficients(const arma::mat& beta) const
    {
        // beta is passed in rather than read from the record, so a node can show whichever matrix
        // holds its coefficients. Its rows are taken as components, and the column side is left
        // empty for the Coefficients identity.
        modelingTable("Beta Coefficients", Node::tr("Beta Coefficients"), beta, Id::Coefficients,
                      pc(1, beta.n_rows, Node::tr("PCs")));
    }
    void hotellingT2() const
    {
        // The six level labels are fixed text and not derived from the record, so the rows of
        // HotellingT2Limits have to be in this order, from 0.1% to 25%. Components run along the
        // columns here as in the two sample tables, which lets a limit be read in the same column
        // as the T2 values it belongs to.
        ResultAxis levels;
        levels.names = {QStringList{"0.1%", "0.5%", "1%", "5%", "10%", "25%"}};
        levels.titles = {QStringLiteral("1-a%")};
        modelingTable("Hotelling T2", Node::tr("Hotelling T2"), m_r.HotellingT2, Id::Samples, ResultAxis(),
                      pcT(1, m_r.HotellingT2.n_cols));
        modelingTable("Hotelling T2 Validation", Node::tr("Hotelling T2 Validation"), m_r.HotellingT2Validation,
                      Id::Samples, ResultAxis(), pcT(1, m_r.HotellingT2Validation.n_cols));
        modelingTable("Hotelling T2 Limits", Node::tr("Hotelling T2 Limits"), m_r.HotellingT2Limits, Id::Built, levels,
                      pcT(1, m_r.HotellingT2Limits.n_cols));
    }
    // Q2Y, R2X and R2Y by component count.
    void fitStatistics() const
    {
        // The two halves can also be called apart, so that a node can place another table between
        // Q2Y and the R2X and R2Y pair.
        predictiveFit();
        explainedFit();
    }
    void predictiveFit() const { fitStatistic("Q2Y", Node::tr("Q2Y"), m_r.Q2Y); }
    void explainedFit() const
    {
        fitStatistic("R2X", Node::tr("R2X"), m_r.R2X);
        fitStatistic("R2Y", Node::tr("R2Y"), m_r.R2Y);
    }
    void sampleLeverage() const
    {
        modelingTable("Sample Leverage", Node::tr("Sample Leverage"), m_r.SampleLeverage, Id::Samples, ResultAxis(),
                      pc(1, m_r.SampleLeverage.n_cols, Node::tr("PCs")));
    }
    void loadingWeights() const
    {
        modelingTable("Loading Weights", Node::tr("Loading Weights"), m_r.LoadingWeights, Id::Variables,
                      pc(1, m_r.LoadingWeights.n_rows, Node::tr("PCs")));
    }
    void selectivityRatio() const
    {
        modelingTable("SR", Node::tr("SR"), m_r.SR, Id::Variables, pc(1, m_r.SR.n_rows, Node::tr("SR Value")));
    }
    void variableLeverage() const
    {
        modelingTable("Variable Leverage", Node::tr("Variable Leverage"), m_r.VariableLeverage, Id::Variables,
                      pc(1, m_r.VariableLeverage.n_rows, Node::tr("PCs")));
    }
    void vipAndWstar() const
    {
        modelingTable("VIP", Node::tr("VIP"), m_r.VIP, Id::Variables, pc(1, m_r.VIP.n_rows, Node::tr("VIP")));
        modelingTable("Wstar", Node::tr("Wstar"), m_r.Wstar, Id::Variables,
                      pc(1, m_r.Wstar.n_rows, Node::tr("PCs")));
    }
    void xMeans() const
    {
        // The variables run along the columns, so the one label names the single row, and the
        // column axis is left to the Variables identity. yMeans has the same shape but passes
        // m_yNames for its columns, because Built tables get both sides from here.
        modelingTable("X Means", Node::tr("X Means"), m_r.xCent, Id::Variables,
                      single(Node::tr("X Means"), Node::tr("X Means")));
    }
    void xWeights() const
    {
        modelingTable("X Weights", Node::tr("X Weights"), m_r.xWeights, Id::Variables,
                      single(Node::tr("X Weights"), Node::tr("X Weights")));
    }
    void yMeans() const
    {
        modelingTable("Y Means", Node::tr("Y Means"), m_r.yCent, Id::Built,
                      single(Node::tr("Y Means"), Node::tr("Y Means")), m_yNames);
    }
    void yWeights() const
    {
        modelingTable("Y Weights", Node::tr("Y Weights"), m_r.yWeights, Id::Built,
                      single(Node::tr("Y Weights"), Node::tr("Y Weights")), m_yNames);
    }
    void meansAndWeights() const
    {
        xMeans();
        xWeights();
        yMeans();
        yWeights();
    }
    // X and Y loadings; the Y table's rows are counted as yLoadingRows.
    void loadings(arma::uword yLoadingRows) const
    {
        // The X row count is read from the matrix, but the Y count is the caller's figure and sets
        // only the number of labels, not the data shown. The Y columns are labelled by m_yNames,
        // so labelResponses has an effect here.
        modelingTable("X Loadings", Node::tr("X Loadings"), m_r.xLoadings, Id::Variables,
                      pc(1, m_r.xLoadings.n_rows, Node::tr("PCs")));
        modelingTable("Y Loadings", Node::tr("Y Loadings"), m_r.yLoadings, Id::Built,
                      pc(1, yLoadingRows, Node::tr("PCs")), m_yNames);
    }
    void xScores() const
    {
        modelingTable("X Scores", Node::tr("X Scores"), m_r.xScores, Id::Samples, ResultAxis(),
                      pc(1, m_r.xScores.n_cols, Node::tr("PCs")));
    }
    void yScores(arma::uword columns) const
    {
        // The label count is again the caller's and is not compared with the columns of yScores.
        modelingTable("Y Scores", Node::tr("Y Scores"), m_r.yScores, Id::Samples, ResultAxis(),
                      pc(1, columns, Node::tr("PCs")));
    }

    // Cross-validation: the explained variance of X and Y, total, by variable and by sample.
    void explainedVariance() const
    {
        // The total tables have a single column, named by the data set it describes; its title
        // stays empty. Tags and names differ on purpose of lookup: "Explained X Total Validation
        // Variance" is the key that xyExplainedPlot searches for, while the name shown is the
        // translated "Explained X Total Variance of CV". Changing a tag means changing the plot
        // that reads it as well.
        const ResultAxis calibration = single(Node::tr("Calibration"), QString());
        const ResultAxis validation = single(Node::tr("Validation"), QString());
        byCount("Explained X Total Variance", Node::tr("Explained X Total Variance"), m_r.explained_X_TotalVariance,
                Id::Built, calibration);
        byCount("Explained X Total Validation Variance", Node::tr("Explained X Total Variance of CV"),
                m_r.explained_X_TotalVarianceValidation, Id::Built, validation);
        byCount("Explained X Variable Variance", Node::tr("Explained X Variable Variance"),
                m_r.explained_X_VariableVariance, Id::Variables, ResultAxis());
        byCount("Explained X Variable Validation Variance", Node::tr("Explained X Variable Variance of CV"),
                m_r.explained_X_VariableVarianceValidation, Id::Variables, ResultAxis());
        bySample("Explained X Sample Variance", Node::tr("Explained X Sample Variance"),
                 m_r.explained_X_SampleVariance);
        bySample("Explained X Sample Validation Variance", Node::tr("Explained X Sample Variance of CV"),
                 m_r.explained_X_SampleVarianceValidation);
        byCount("Explained Y Total Variance", Node::tr("Explained Y Total Variance"), m_r.explained_Y_TotalVariance,
                Id::Built, calibration);
        byCount("Explained Y Total Validation Variance", Node::tr("Explained Y Total Variance of CV"),
                m_r.explained_Y_TotalVarianceValidation, Id::Built, validation);
        byCount("Explained Y Variable Variance", Node::tr("Explained Y Variable Variance"),
                m_r.explained_Y_VariableVariance, Id::Built, m_yNames);
        byCount("Explained Y Variable Validation Variance", Node::tr("Explained Y Variable Variance of CV"),
                m_r.explained_Y_VariableVarianceValidation, Id::Built, m_yNames);
        bySample("Explained Y Sample Variance", Node::tr("Explained Y Sample Variance"),
                 m_r.explained_Y_SampleVariance);
        bySample("Explained Y Sample Validation Variance", Node::tr("Explained Y Sample Validation Variance"),
                 m_r.explained_Y_SampleVarianceValidation);
    }
    void rootMeanSquareErrors() const
    {
        // Rows start at PC 1, unlike the tables made through byCount, which start at PC 0. That is
        // why these two call the tree directly.
        m_tree.table(m_tree.crossValidation(), "RMS Error of Calibration", Node::tr("RMSEC"), m_r.RMSE_Calibration,
                     Id::Built, pcT(1, m_r.RMSE_Calibration.n_rows), m_yNames);
        m_tree.table(m_tree.crossValidation(), "RMS Error of Validation", Node::tr("RMSECV"), m_r.RMSE_Validation,
                     Id::Built, pcT(1, m_r.RMSE_Validation.n_rows), m_yNames);
    }
    // The test samples' scores and leverage, their columns counted as given.
    void testSamples(arma::uword scoreColumns, arma::uword leverageColumns) const
    {
        // Both tables go into the cross-validation folder, although the calibration scores and
        // leverage are in the modelling folder. scoresPlot and influencePlot therefore look in
        // both folders for one pair of matrices.
        m_tree.table(m_tree.crossValidation(), "Test Sample Scores", Node::tr("X Scores of CV"),
                     m_r.xScoresValidation, Id::Samples, ResultAxis(), pc(1, scoreColumns, Node::tr("PCs")));
        m_tree.table(m_tree.crossValidation(), "Test Sample Leverage", Node::tr("Sample Leverage of CV"),
                     m_r.xSampleLeverageValidation, Id::Samples, ResultAxis(),
                     pc(1, leverageColumns, Node::tr("PCs")));
    }
    // The X and Y residuals, the per-component residual folders and the
    // predicted Y; cube results are shown through the model base's matrices.
    void residuals() const
    {
        xResiduals();
        // Each result takes two steps that must stay in this order: the setter stores the
        // converted cube in the node, then the table is built on the matrix the node gives back.
        // The converted matrix is a temporary, so a table could not refer to it directly, and with
        // the steps swapped the table would be built on what the node held before.
        m_node.setYResiduals(XYResultTree::slicesAsColumns(m_r.yResiduals));
        bySample("Y Residuals", Node::tr("Y Residuals"), m_node.YResiduals());
        m_node.setYResidualsValidation(XYResultTree::slicesAsColumns(m_r.yResidualsValidation));
        bySample("Y Validation Residuals", Node::tr("Y Residuals of CV"), m_node.YResidualsValidation());
        m_node.setYStudentizedResiduals(XYResultTree::slicesAsColumns(m_r.StudentizedResiduals));
        // The last argument is the number of the first column label. The plain residuals above use
        // the default 0, so 4 columns read PC 0 to PC 3; the studentized residuals, predictions
        // and prediction errors pass 1, so 3 columns read PC 1 to PC 3. It has to match the
        // component that the first slice stands for.
        bySample("Y Studentized Residuals", Node::tr("Y Studentized Residuals"), m_node.YStudentizedResiduals(), 1);
        m_node.setYStudentizedResidualsValidation(XYResultTree::slicesAsColumns(m_r.StudentizedResidualsValidation));
        bySample("Y Studentized Validation Residuals", Node::tr("Y Studentized Residuals of CV"),
                 m_node.YStudentizedResidualsValidation(), 1);
        yResidualSummaries();
        m_node.setYPredicted(XYResultTree::slicesAsColumns(m_r.YPredicted));
        bySample("Y Predicted Calibration", Node::tr("Y Predicted"), m_node.YPredicted(), 1);
        m_node.setYPredictedValidation(XYResultTree::slicesAsColumns(m_r.YPredictedValidation));
        bySample("Y Predicted Validation", Node::tr("Y Predicted of CV"), m_node.YPredictedValidation(), 1);
        m_node.setYPredictedError(XYResultTree::slicesAsColumns(m_r.YPredictedError));
        bySample("Y Predicted Error Calibration", Node::tr("Y Predicted Error"), m_node.YPredictedError(), 1);
        m_node.setYPredictedErrorValidation(XYResultTree::slicesAsColumns(m_r.YPredictedErrorValidation));
        bySample("Y Predicted Error Validation", Node::tr("Y Predicted Error of CV"),
                 m_node.YPredictedErrorValidation(), 1);
    }
    // The X residual summaries and the per-component residual folders.
    void xResiduals() const
    {
        const ResultAxis calibration = single(Node::tr("Calibration"), QString());
        const ResultAxis validation = single(Node::tr("Validation"), QString());
        byCount("X Total Residuals", Node::tr("X Total Residuals"), m_r.xTotalResiduals, Id::Built, calibration);
        byCount("X Total Validation Residuals", Node::tr("X Total Residuals of CV"), m_r.xTotalResidualsValidation,
                Id::Built, validation);
        byCount("X Variable Residuals", Node::tr("X Variable Residuals"), m_r.xVariableResiduals, Id::Variables,
                ResultAxis());
        byCount("X Variable Validation Residuals", Node::tr("X Variable Residuals of CV"),
                m_r.xVariableResidualsValidation, Id::Variables, ResultAxis());
        bySample("X Sample Residuals", Node::tr("X Sample Residuals"), m_r.xSampleResiduals);
        bySample("X Sample Validation Residuals", Node::tr("X Sample Residuals of CV"),
                 m_r.xSampleResidualsValidation);
        // Like the other by-sample statistics, these keep samples as rows and label the columns
        // from PC 0. The Q residuals below are read by both influencePlot and residualsPlot, so
        // their tags are shared by two plots.
        bySample("X DModX", Node::tr("X DModX"), m_r.xDModX);
        bySample("X DModX Validation", Node::tr("X DModX of CV"), m_r.xDModXValidation);
        bySample("X Sample Q Residuals", Node::tr("X Sample Q Residuals"), m_r.xSample_Q_Residuals);
        bySample("X Sample Validation Q Residuals", Node::tr("X Sample Q Residuals of CV"),
                 m_r.xSample_Q_ResidualsValidation);
        // The first string names the folder, the second is the untranslated pattern and the third
        // its translated counterpart. Both patterns need the %1 for the component number.
        m_tree.residualFolder(QStringLiteral("X Residuals"), QStringLiteral("X Residuals [PC %1]"),
                              Node::tr("X Residuals [PC %1]"), m_r.xResiduals);
        m_tree.residualFolder(QStringLiteral("X Validation Residuals"),
                              QStringLiteral("X Validation Residuals [PC %1]"),
                              Node::tr("X Validation Residuals [PC %1]"), m_r.xResidualsValidation);
    }
    // The Y residual summaries: total, by response, by sample and DModY.
    void yResidualSummaries() const
    {
        // This part reads matrices straight from the record, without the node's converted copies,
        // so it can be called without residuals(). xyExplainedPlot uses the two totals and
        // sampleExplainedPlots the two by-sample tables; the others here are not read by a plot in
        // this class.
        const ResultAxis calibration = single(Node::tr("Calibration"), QString());
        const ResultAxis validation = single(Node::tr("Validation"), QString());
        byCount("Y Total Residuals", Node::tr("Y Total Residuals"), m_r.yTotalResiduals, Id::Built, calibration);
        byCount("Y Total Validation Residuals", Node::tr("Y Total Residuals of CV"), m_r.yTotalResidualsValidation,
                Id::Built, validation);
        byCount("Y Variable Residuals", Node::tr("Y Variable Residuals"), m_r.yVariableResiduals, Id::Built,
                m_yNames);
        byCount("Y Variable Validation Residuals", Node::tr("Y Variable Residuals of CV"),
                m_r.yVariableResidualsValidation, Id::Built, m_yNames);
        bySample("Y Sample Residuals", Node::tr("Y Sample Residuals"), m_r.ySampleResiduals);
        bySample("Y Sample Validation Residuals", Node::tr("Y Sample Residuals of CV"),
                 m_r.ySampleResidualsValidation);
        bySample("Y DModY", Node::tr("Y DModY"), m_r.yDModY);
        bySample("Y DModY Validation", Node::tr("Y DModY of CV"), m_r.yDModYValidation);
    }

    // Plots: each found (or made) in "Plots", pointed at its tables and wired
    // to the model's marking.
    template <class Plot>
    void betaCoefficientsPlot(NodeBase::NodeType type) const
    {
        // All plot methods follow this pattern: when the tree gives no plot, the step is skipped;
        // otherwise the matrices are set first and wire comes last, with the suggested component
        // count. Plot must have members of exactly the names used, which is checked when the
        // template is instantiated.
        if (auto* p = m_tree.template plot<Plot>(type, "Beta Coefficients", Node::tr("Beta Coefficients"))) {
            p->m_coefficientMatrix = table(modeling(), "Beta Coefficients");
            // The plot gets the address of the model's reference matrix itself, not a table found
            // by tag, so that matrix has to stay where it is while the plot uses it.
            p->m_yMatrix = &m_matY;
            m_tree.wire(p, m_optimal);
        }
    }
    template <class Plot>
    void biPlot(NodeBase::NodeType type) const
    {
        if (auto* p = m_tree.template plot<Plot>(type, "BiPlot", Node::tr("Biplot"))) {
            p->m_scoreMatrix = table(modeling(), "X Scores");
            p->m_loadingMatrix = table(modeling(), "X Loadings");
            // Called after both matrices are set and before the wiring; keep it there, since it
            // works on the plot's scores and loadings.
            p->modifyScoreLoading();
            m_tree.wire(p, m_optimal);
        }
    }
    template <class Plot>
    void influencePlot(NodeBase::NodeType type, const QString& name) const
    {
        if (auto* p = m_tree.template plot<Plot>(type, "Influence2", name)) {
            // The calibration T2 and leverage come from the modelling folder, but the test
            // leverage and both Q residual tables from the cross-validation folder. The folder
            // says where a table was filed, not whether it holds calibration or validation values:
            // bySample files both kinds under cross-validation.
            p->m_calT2Matrix = table(modeling(), "Hotelling T2");
            p->m_valT2Matrix = table(modeling(), "Hotelling T2 Validation");
            p->m_calLeverageMatrix = table(modeling(), "Sample Leverage");
            p->m_valLeverageMatrix = table(cv(), "Test Sample Leverage");
            p->m_QResidualsMatrix = table(cv(), "X Sample Q Residuals");
            p->m_valQResidualsMatrix = table(cv(), "X Sample Validation Q Residuals");
            m_tree.wire(p, m_optimal);
        }
    }
    template <class Plot>
    void leverageHotellingT2Plot(NodeBase::NodeType type, const char* tag, const QString& name) const
    {
        // The tag comes from the caller, unlike in the other plot methods. It is the key the plot
        // is found by, so a node has to pass the same one every time; another tag asks for another
        // plot.
        if (auto* p = m_tree.template plot<Plot>(type, tag, name)) {
            p->m_T2Matrix = table(modeling(), "Hotelling T2");
            p->m_leverageMatrix = table(modeling(), "Sample Leverage");
            p->m_T2LimitsMatrix = table(modeling(), "Hotelling T2 Limits");
            m_tree.wire(p, m_optimal);
        }
    }
    template <class Plot>
    void loadingPlot(NodeBase::NodeType type) const
    {
        if (auto* p = m_tree.template plot<Plot>(type, "Loadings", Node::tr("Loadings"))) {
            p->m_loadingMatrix = table(modeling(), "X Loadings");
            m_tree.wire(p, m_optimal);
        }
    }
    template <class Plot>
    void loadingWeightsPlot(NodeBase::NodeType type) const
    {
        if (auto* p = m_tree.template plot<Plot>(type, "Loading Weights", Node::tr("Loading Weights"))) {
            p->m_loadingWeightsMatrix = table(modeling(), "Loading Weights");
            p->m_yLoadingsMatrix = table(modeling(), "Y Loadings");
            m_tree.wire(p, m_optimal);
        }
    }
    template <class Plot>
    void predictedReferencePlot(NodeBase::NodeType type) const
    {
        if (auto* p =
                m_tree.template plot<Plot>(type, "Predicted vs. Reference", Node::tr("Predicted vs. Reference"))) {
            p->m_referenceYMatrix = &m_matY;
            // Within this class both prediction tables are filled by residuals(); xResiduals and
            // yResidualSummaries do not make them. A node that calls only those two has to provide
            // tables with these tags itself.
            p->m_calPredictedYMatrix = table(cv(), "Y Predicted Calibration");
            p->m_valPredictedYMatrix = table(cv(), "Y Predicted Validation");
            m_tree.wire(p, m_optimal);
        }
    }
    template <class Plot>
    void residualsPlot(NodeBase::NodeType type) const
    {
        if (auto* p = m_tree.template plot<Plot>(type, "Residuals", Node::tr("Residuals"))) {
            p->m_qResidualMatrix = table(cv(), "X Sample Q Residuals");
            m_tree.wire(p, m_optimal);
        }
    }
    template <class Plot>
    void scoresPlot(NodeBase::NodeType type) const
    {
        if (auto* p = m_tree.template plot<Plot>(type, "Scores", Node::tr("Scores"))) {
            p->m_calMatrix = table(modeling(), "X Scores");
            p->m_valMatrix = table(cv(), "Test Sample Scores");
            // The ellipse has no table of its own: the plot points into the record. The record
            // object must therefore stay at its address while the plot exists, and a temporary
            // record must not be passed to the constructor.
            p->m_hotellingT2Ellipse = &m_r.HotellingT2Ellipse;
            m_tree.wire(p, m_optimal);
        }
    }
    // The X and the Y sample plots of explained variance and residuals.
    template <class Plot>
    void sampleExplainedPlots(NodeBase::NodeType type) const
    {
        // Both plots have the same node type, so the tag is all that tells them apart. Each gets
        // the same four members, from the X tables here and from the Y tables below, and either is
        // skipped on its own if the tree gives none.
        if (auto* p = m_tree.template plot<Plot>(type, "X Sample Explained Variance & Residuals",
                                                 Node::tr("X Sample Explained Variance & Residuals"))) {
            p->m_calResidualMatrix = table(cv(), "X Sample Residuals");
            p->m_valResidualMatrix = table(cv(), "X Sample Validation Residuals");
            p->m_calExplainedMatrix = table(cv(), "Explained X Sample Variance");
            p->m_valExplainedMatrix = table(cv(), "Explained X Sample Validation Variance");
            m_tree.wire(p, m_optimal);
        }
        if (auto* p = m_tree.template plot<Plot>(type, "Y Sample Explained Variance & Residuals",
                                                 Node::tr("Y Sample Explained Variance & Residuals"))) {
            p->m_calResidualMatrix = table(cv(), "Y Sample Residuals");
            p->m_valResidualMatrix = table(cv(), "Y Sample Validation Residuals");
            p->m_calExplainedMatrix = table(cv(), "Explained Y Sample Variance");
            p->m_valExplainedMatrix = table(cv(), "Explained Y Sample Validation Variance");
            m_tree.wire(p, m_optimal);
        }
    }
    // The scatter and the line plot of the X and Y loadings.
    template <class Scatter, class Line>
    void xyLoadingsPlots(NodeBase::NodeType scatterType, NodeBase::NodeType lineType) const
    {
        // Two plot classes show the same two tables, so each has its own node type and tag. The
        // tables come from loadings().
        if (auto* p = m_tree.template plot<Scatter>(scatterType, "XY Loadings Scatter",
                                                    Node::tr("XY Loadings Scatter"))) {
            p->m_xLoadingsMatrix = table(modeling(), "X Loadings");
            p->m_yLoadingsMatrix = table(modeling(), "Y Loadings");
            m_tree.wire(p, m_optimal);
        }
        if (auto* p = m_tree.template plot<Line>(lineType, "XY Loadings Line", Node::tr("XY Loadings Line"))) {
            p->m_xLoadingsMatrix = table(modeling(), "X Loadings");
            p->m_yLoadingsMatrix = table(modeling(), "Y Loadings");
            m_tree.wire(p, m_optimal);
        }
    }
    template <class Plot>
    void xyExplainedPlot(NodeBase::NodeType type) const
    {
        if (auto* p = m_tree.template plot<Plot>(type, "XY Explained Variance & Residuals",
                                                 Node::tr("XY Explained Variance & Residuals"))) {
            // All eight are single-column tables with one row per component count, starting at PC
            // 0, so a row means the same count in each. They are filled by explainedVariance(),
            // xResiduals() and yResidualSummaries(), which all have to run for the plot to be
            // complete.
            p->m_calExplainedXMatrix = table(cv(), "Explained X Total Variance");
            p->m_valExplainedXMatrix = table(cv(), "Explained X Total Validation Variance");
            p->m_calResidualXMatrix = table(cv(), "X Total Residuals");
            p->m_valResidualXMatrix = table(cv(), "X Total Validation Residuals");
            p->m_calExplainedYMatrix = table(cv(), "Explained Y Total Variance");
            p->m_valExplainedYMatrix = table(cv(), "Explained Y Total Validation Variance");
            p->m_calResidualYMatrix = table(cv(), "Y Total Residuals");
            p->m_valResidualYMatrix = table(cv(), "Y Total Validation Residuals");
            m_tree.wire(p, m_optimal);
        }
    }

private:
    NodeBase* modeling() const { return m_tree.modeling(); }
    NodeBase* cv() const { return m_tree.crossValidation(); }
    static NodeMatrix* table(NodeBase* folder, const char* tag) { return XYResultTree::tableIn(folder, tag); }

    // The side left empty follows from id: callers omit the row axis for Samples and the column
    // axis for Variables and Coefficients. For Built tables both axes are given, as there is no
    // sample or variable side to take labels from.
    void modelingTable(const char* tag, const QString& name, const arma::mat& m, Id id,
                       const ResultAxis& rows = ResultAxis(), const ResultAxis& cols = ResultAxis()) const
    {
        m_tree.table(modeling(), tag, name, m, id, rows, cols);
    }
    void fitStatistic(const char* tag, const QString& name, const arma::mat& m) const
    {
        // The matrix is read as one column with a row per component, from PC 1; the name serves as
        // both the column's label and its title.
        modelingTable(tag, name, m, Id::Built, pc(1, m.n_rows, Node::tr("PCs")), single(name, name));
    }
    // Statistics by component count (rows) or by sample (columns).
    void byCount(const char* tag, const QString& name, const arma::mat& m, Id id, const ResultAxis& cols) const
    {
        // Rows are numbered from 0, so a matrix of 4 rows reads PC 0 to PC 3. A matrix whose first
        // row belongs to one component would be labelled one too low here.
        m_tree.table(cv(), tag, name, m, id, pcT(0, m.n_rows), cols);
    }
    void bySample(const char* tag, const QString& name, const arma::mat& m, int first = 0) const
    {
        // The row side is left to the Samples identity. The default of 0 fits matrices whose first
        // column is numbered PC 0; others pass 1.
        m_tree.table(cv(), tag, name, m, Id::Samples, ResultAxis(), pcT(first, m.n_cols));
    }

    Node& m_node;
    const XYResultTree& m_tree;
    const Record& m_r;
    NodeMatrix& m_matY;
    ResultAxis m_yNames;
    // Stays -1 when the record has no suggestion; otherwise it is the first element of optLV cut
    // to a whole number. Each plot method passes it to wire unchanged.
    int m_optimal = -1;
};

} // namespace Interfaces
} // namespace VLT
