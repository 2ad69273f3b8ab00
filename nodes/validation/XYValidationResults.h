/*
 * Fills a validation node's result tables from its record and then connects the plots to them.
 * XYValidationTables stores the record's fields under fixed untranslated tags; XYValidationPlots
 * looks the tables up by the same tags and pairs them with tables of the linked model's modeling
 * and cross-validation folders. The tag strings are therefore the contract between the two
 * classes: a tag changed on one side only leaves a plot without its data. Both classes work
 * through one PredictionResultTree and keep references to what they are given, so neither may
 * outlive the tree, the record or the node.
 */
#pragma once
// The result tables and plots that the PCR, PLS, PLS-DA, PLS2 and PLS2-DA validation nodes share,
// over the node type (whose tr() names them) and its validation record type.
// Each node calls the pieces in the order its folders show them.

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelXY.h"
#include "models/ResultTables.h"
#include "plots/results/PredictionBasePlots.h"
#include "plots/results/ValidationResultPlots.h"
#include "prediction/FlatResponseTables.h"
#include "prediction/PredictionResultTree.h"

#include <QStringList>

namespace VLT {
namespace Interfaces {

// Members of a class template are compiled only when used, so a node calls just the methods that
// fit its record. That is what lets one class serve records whose Y fields are matrices as well as
// records whose Y fields are cubes: yTablesByResponse hands yResiduals and YPredicted to cube(),
// while yTables takes matrices from the caller.
template <class Node, class Validation>
class XYValidationTables
{
public:
    using L = PredictionResultTree::Layout;

    // yNames name the record's responses (or classes) under responsesTitle,
    // tr("Y Names") when it is empty.
    XYValidationTables(const PredictionResultTree& tree, const Validation& record, const QStringList& yNames,
                       const QString& responsesTitle = QString())
        : m_tree(tree), m_r(record), m_yNames(yNames)
    {
        // One level of names with one title. This axis is built once and labels the columns of the
        // tables made by byResponse and statisticByResponse, so yNames must follow the column
        // order of the record.
        m_responses.names = {yNames};
        m_responses.titles = {responsesTitle.isEmpty() ? Node::tr("Y Names") : responsesTitle};
    }

    // Statistic names of a regression's "Prediction Diagnostics" by its column
    // count; none for another count, which the table then refuses.
    static QStringList regressionDiagnostics(arma::uword columns)
    {
        // The names are matched to the columns by position, and the two layouts differ in more
        // than length: RMSEV is fourth in both, but PRESS is third of 9 and seventh of 12, and
        // Bias fifth of 9 and ninth of 12. A changed column order in the record needs the same
        // change here.
        if (columns == 9)
            return {Node::tr("R2Y"), Node::tr("Q2Y"),   Node::tr("PRESS"),  Node::tr("RMSEV"),      Node::tr("Bias"),
                    Node::tr("SEV"), Node::tr("Slope"), Node::tr("Offset"), Node::tr("Correlation")};
        if (columns == 12)
            return {Node::tr("R2Y"),  Node::tr("Q2Y"),   Node::tr("RMSEC"), Node::tr("RMSEV"),
                    Node::tr("SEC"),  Node::tr("SEV"),   Node::tr("PRESS"), Node::tr("RPD"),
                    Node::tr("Bias"), Node::tr("Slope"), Node::tr("Offset"), Node::tr("Correlation")};
        return {};
    }

    // Unlike the other tables of one response, this one goes into the folder passed as overview,
    // not into the tree's results. Three rows are labelled PC 1 to PC 3. The names must be as many
    // as the record's columns; regressionDiagnostics gives a fitting list.
    void diagnostics(NodeBase* overview, const QStringList& names) const
    {
        // Its rows keep the untranslated labels.
        ResultAxis rows = ResultAxis::counted(QStringLiteral("PC %1"), 1, int(m_r.PredictionDiagnostics.n_rows),
                                              Node::tr("PCs"));
        ResultAxis cols;
        cols.names = {names};
        cols.titles = {Node::tr("Prediction Diagnostics")};
        ResultTables::fill(overview, QStringLiteral("Prediction Diagnostics"), Node::tr("Prediction Diagnostics"),
                           m_r.PredictionDiagnostics, rows, cols);
    }
    // The explained variance of X and Y, the Hotelling T2 and the leverage.
    void explainedAndLeverage() const
    {
        // The three parts are public as well, so a node whose folder has another order can call
        // them one by one.
        explained();
        hotellingT2();
        leverage();
    }
    void explained() const
    {
        // The last argument is the number of the first component. The explained variances start at
        // component 0, in step with byResponse, while scores, Hotelling T2, leverage and
        // predictions start at 1.
        table("Explained X Total Variance", m_r.explained_X_TotalVariance, L::PerComponent, 0);
        table("Explained X Variable Variance", m_r.explained_X_VariableVariance, L::PerVariable, 0);
        table("Explained X Sample Variance", m_r.explained_X_SampleVariance, L::PerSample, 0);
        table("Explained Y Total Variance", m_r.explained_Y_TotalVariance, L::PerComponent, 0);
        // The columns here are responses, not the variables of X, so the table takes the response
        // axis in place of the PerVariable layout.
        byResponse("Explained Y Variable Variance", m_r.explained_Y_VariableVariance);
        table("Explained Y Sample Variance", m_r.explained_Y_SampleVariance, L::PerSample, 0);
    }
    // One "Prediction Diagnostics (i)" table per response in overview.
    void diagnosticsByResponse(NodeBase* overview, const QStringList& names) const
    {
        // Reads the same record field as diagnostics, but splits it by response. The %1 in the
        // title takes the part that tells the tables apart, and m_yNames must be in the record's
        // response order or the statistics appear under the wrong response.
        FlatResponseTables::diagnostics(overview, m_r.PredictionDiagnostics, m_yNames,
                                        Node::tr("Prediction Diagnostics (%1)"), names, Node::tr("PCs"),
                                        Node::tr("Prediction Diagnostics"));
    }
    // These two tags are looked up again by hotellingT2Leverage and influence2 of the plots class.
    void hotellingT2() const { table("Hotelling T2", m_r.HotellingT2, L::PerSample, 1); }
    void leverage() const { table("Sample Leverage", m_r.SampleLeverage, L::PerSample, 1); }
    // One statistic per component count, named after its tag; the rows keep
    // the untranslated labels, and a matrix of more columns is refused.
    void statistic(const char* tag, const arma::mat& m) const
    {
        // The tag serves twice: untranslated as the key under which the table is found again,
        // translated as the name shown. It has to be a plain Latin-1 literal, and a change of
        // language must not reach the key.
        const ResultAxis rows = ResultAxis::counted(QStringLiteral("PC %1"), 1, int(m.n_rows), Node::tr("PC #"));
        ResultTables::fill(m_tree.results(), QString::fromLatin1(tag), Node::tr(tag), m, rows,
                           ResultAxis::single(Node::tr(tag), QString()));
    }
    // As statistic, one column per response.
    void statisticByResponse(const char* tag, const arma::mat& m) const
    {
        // The column axis is m_responses, so m needs one column for each of the yNames.
        const ResultAxis rows = ResultAxis::counted(QStringLiteral("PC %1"), 1, int(m.n_rows), Node::tr("PC #"));
        ResultTables::fill(m_tree.results(), QString::fromLatin1(tag), Node::tr(tag), m, rows, m_responses);
    }
    void xResidualFolder() const
    {
        // XYValidationSteps::replaceRecord prunes and repoints this family by the same folder tag
        // and pattern. If either string changes here alone, the views of a former record are no
        // longer found and keep referring to its elements.
        m_tree.family(m_tree.results(), QStringLiteral("X Residuals"), QStringLiteral("X Residuals [PC %1]"),
                      Node::tr("X Residuals [PC %1]"), m_r.xResiduals);
    }
    void xTables() const
    {
        // Only the scores are numbered from component 1. The DModX and the residual tables start
        // at 0, so column 0 of the scores and column 0 of the residuals stand for different
        // component counts.
        table("X Scores", m_r.xScores, L::PerSample, 1);
        table("X DModX", m_r.xDModX, L::PerSample, 0);
        table("X Total Residuals", m_r.xTotalResiduals, L::PerComponent, 0);
        table("X Variable Residuals", m_r.xVariableResiduals, L::PerVariable, 0);
        table("X Sample Residuals", m_r.xSampleResiduals, L::PerSample, 0);
        table("X Sample Q Residuals", m_r.xSample_Q_Residuals, L::PerSample, 0);
    }
    // The Y tables; the three matrices are given as samples x components,
    // where the node keeps them.
    void yTables(const arma::mat& residuals, const arma::mat& predicted, const arma::mat& predictedError) const
    {
        // Residuals start at component 0, but predictions and their errors at 1. The total,
        // variable and sample residuals need no rearranging and are read straight from the record.
        table("Y Residuals", residuals, L::PerSample, 0);
        table("Y Total Residuals", m_r.yTotalResiduals, L::PerComponent, 0);
        byResponse("Y Variable Residuals", m_r.yVariableResiduals);
        table("Y Sample Residuals", m_r.ySampleResiduals, L::PerSample, 0);
        table("Y Predicted", predicted, L::PerSample, 1);
        table("Y Predicted Errors", predictedError, L::PerSample, 1);
    }

    // The Y tables of a record of several responses: its three cubes laid
    // out flat into the node's members with a column set per component and
    // per response; the per-response sets of "Y Residuals" are tagged
    // residualSetPattern from 0, the others "... Y %1" from 1.
    void yTablesByResponse(arma::mat& residuals, arma::mat& predicted, arma::mat& predictedError,
                           const QString& residualSetPattern) const
    {
        // The two closing numbers are the starts of the counting: 0 for the residuals and 1 for
        // both predictions, matching the 0, 1 and 1 that yTables passes. With two responses,
        // residualSetPattern is filled with 0 and 1.
        cube({QStringLiteral("Y Residuals"), Node::tr("Y Residuals"), QStringLiteral("Y Residuals"),
              residualSetPattern, 0, 0},
             m_r.yResiduals, residuals);
        table("Y Total Residuals", m_r.yTotalResiduals, L::PerComponent, 0);
        byResponse("Y Variable Residuals", m_r.yVariableResiduals);
        table("Y Sample Residuals", m_r.ySampleResiduals, L::PerSample, 0);
        // With two responses the sets are tagged "Y Predicted Y 1" and "Y Predicted Y 2". The
        // matrix passed as predicted is overwritten with the flat form of the cube.
        cube({QStringLiteral("Y Predicted"), Node::tr("Y Predicted"), QStringLiteral("Y Predicted"),
              QStringLiteral("Y Predicted Y %1"), 1, 1},
             m_r.YPredicted, predicted);
        // The table's tag is plural, the tags of its column sets are singular. Both are keys, so
        // the difference has to be kept.
        cube({QStringLiteral("Y Predicted Errors"), Node::tr("Y Predicted Errors"),
              QStringLiteral("Y Predicted Error"), QStringLiteral("Y Predicted Error Y %1"), 1, 1},
             m_r.YPredictedError, predictedError);
    }

private:
    void cube(const FlatResponseTables::Layout& layout, const arma::cube& c, arma::mat& flat) const
    {
        // Adds what the three cubes have in common: the response names and the component labels.
        FlatResponseTables::cube(m_tree, layout, c, flat, m_yNames, Node::tr("PC %1"), Node::tr("PC #"));
    }
    void table(const char* tag, const arma::mat& m, L layout, int first) const
    {
        m_tree.table(m_tree.results(), QString::fromLatin1(tag), Node::tr(tag), m, layout, first);
    }
    void byResponse(const char* tag, const arma::mat& m) const
    {
        // The rows count from component 0: a matrix of 4 rows is labelled for components 0 to 3.
        // The number of columns has to equal the number of response names.
        ResultTables::fill(m_tree.results(), QString::fromLatin1(tag), Node::tr(tag), m,
                           PredictionResultTree::components(0, m.n_rows), m_responses);
    }

    // Tree and record are held by reference and not copied, so a temporary must not be passed to
    // an object that lives beyond the statement. The names are held by value.
    const PredictionResultTree& m_tree;
    const Validation& m_r;
    const QStringList m_yNames;
    ResultAxis m_responses;
};

// Without a live model, or without its suggested component count, the plots
// are kept but get no inputs.
template <class Node>
class XYValidationPlots
{
public:
    using T = PredictionResultTree;

    // How a table of the model's folders is looked up: made (empty) when
    // missing, or only found, leaving the plot's input empty without it.
    enum class ModelTables { MadeWhenMissing, FoundOnly };

    // model and ellipse are null when no live model is linked; referenceY is
    // the node's own response.
    XYValidationPlots(const PredictionResultTree& tree, NodeModelXY* model, const arma::Mat<double>* ellipse,
                      NodeMatrix& referenceY, ModelTables lookup = ModelTables::MadeWhenMissing)
        : m_tree(tree), m_ready(tree.modelReady()), m_model(model), m_ellipse(ellipse), m_referenceY(referenceY),
          m_lookup(lookup)
    {
    }

    // The pattern of the plot methods below: the tree is asked for the plot first and m_ready is
    // tested second. The plot node therefore exists even without a usable model, and only the
    // assignment of its inputs is skipped. Swapping the two conditions would make the plot itself
    // depend on the model.
    template <class Plot>
    void betaCoefficients(NodeBase::NodeType type) const
    {
        if (auto* p = m_tree.template plot<Plot>(type, "Beta Coefficients", Node::tr("Beta Coefficients"));
            p && m_ready) {
            p->m_coefficientMatrix = modelTable(modeling(), "Beta Coefficients");
            p->m_yMatrix = modelY();
        }
    }
    void biplot() const
    {
        // The tag is spelled "BiPlot" and the visible name "Biplot"; the tag is the key and must
        // stay as it is.
        if (auto* p = m_tree.template plot<NodePredictionBaseBiplot>(NodeBase::NT_NodePredictionBaseBiplot, "BiPlot",
                                                                     Node::tr("Biplot"));
            p && m_ready) {
            p->m_calScoreMatrix = modelTable(modeling(), "X Scores");
            p->m_loadingMatrix = modelTable(modeling(), "X Loadings");
            p->m_preScoreMatrix = T::tableIn(results(), "X Scores");
            // Runs after the three matrices are assigned, so that it works with the new inputs and
            // not with those of an earlier call.
            p->modifyScoreLoading();
            // The plot class belongs to the prediction plots; the property marks this one as part
            // of a validation. It is set only together with the inputs.
            p->setProperty("IsValidation", true);
        }
    }
    void hotellingT2Leverage() const
    {
        if (auto* p = m_tree.template plot<NodePredictionBaseHotellingT2Leverage>(
                NodeBase::NT_NodePredictionBaseHotellingT2Leverage, "Hotelling's T2 / Leverage",
                Node::tr("Hotelling's T2 / Leverage"));
            p && m_ready) {
            // Modeling tables give the calibration side and the node's own results the new
            // samples. The limits exist on the model's side only.
            p->m_calT2Matrix = modelTable(modeling(), "Hotelling T2");
            p->m_calLeverageMatrix = modelTable(modeling(), "Sample Leverage");
            p->m_preT2Matrix = T::tableIn(results(), "Hotelling T2");
            p->m_preLeverageMatrix = T::tableIn(results(), "Sample Leverage");
            p->m_T2LimitsMatrix = modelTable(modeling(), "Hotelling T2 Limits");
            // The two general matrix slots repeat the T2 pair, calibration first. They are set
            // from the members just assigned, so these lines have to follow the look-ups.
            p->setNodeMatrix1(p->m_calT2Matrix);
            p->setNodeMatrix2(p->m_preT2Matrix);
        }
    }
    void influence2() const
    {
        if (auto* p = m_tree.template plot<NodePredictionBaseInfluence2>(NodeBase::NT_NodePredictionBaseInfluence2,
                                                                         "Influence2", Node::tr("Influence2"));
            p && m_ready) {
            p->m_calT2Matrix = modelTable(modeling(), "Hotelling T2");
            p->m_preT2Matrix = T::tableIn(results(), "Hotelling T2");
            p->m_calLeverageMatrix = modelTable(modeling(), "Sample Leverage");
            p->m_preLeverageMatrix = T::tableIn(results(), "Sample Leverage");
            // The calibration Q residuals come from the model's cross-validation folder, whereas
            // T2 and leverage come from its modeling folder. In the slots below, T2 fills the
            // plain pair and the Q residuals the y pair.
            p->m_calQResidualsMatrix = modelTable(crossValidation(), "X Sample Q Residuals");
            p->m_preQResidualsMatrix = T::tableIn(results(), "X Sample Q Residuals");
            p->setNodeMatrix1(p->m_calT2Matrix);
            p->setNodeMatrix2(p->m_preT2Matrix);
            p->setNodeMatrix1y(p->m_calQResidualsMatrix);
            p->setNodeMatrix2y(p->m_preQResidualsMatrix);
        }
    }
    template <class Plot>
    void loadingWeights(NodeBase::NodeType type) const
    {
        if (auto* p = m_tree.template plot<Plot>(type, "Loading Weights", Node::tr("Loading Weights")); p && m_ready) {
            // Both inputs are the model's; nothing of the validation's own results enters this
            // plot.
            p->m_loadingWeightsMatrix = modelTable(modeling(), "Loading Weights");
            p->m_yLoadingsMatrix = modelTable(modeling(), "Y Loadings");
        }
    }
    void predictedReference() const
    {
        if (auto* p = m_tree.template plot<NodeValidationPredictedReference>(
                NodeBase::NT_NodeValidationPredictedReference, "Predicted vs. Reference",
                Node::tr("Predicted vs. Reference"));
            p && m_ready) {
            // The plot gets the address of the node's own response, not a copy, so that matrix
            // must live as long as the plot uses it.
            p->m_referenceMatrix = &m_referenceY;
            p->m_predictedMatrix = T::tableIn(results(), "Y Predicted");
        }
    }
    void predicted() const
    {
        if (auto* p = m_tree.template plot<NodePredictionBasePredicted>(NodeBase::NT_NodePredictionBasePredicted,
                                                                        "Predicted", Node::tr("Predicted"));
            p && m_ready) {
            // The tags differ on purpose of the look-up: the model keeps its fitted values as "Y
            // Predicted Calibration", the validation its values as "Y Predicted". The Y matrix is
            // the model's here, unlike in predictedReference.
            p->m_calMatrix = modelTable(crossValidation(), "Y Predicted Calibration");
            p->m_preMatrix = T::tableIn(results(), "Y Predicted");
            p->m_yMatrix = modelY();
        }
    }
    void residuals() const
    {
        if (auto* p = m_tree.template plot<NodePredictionBaseResiduals>(NodeBase::NT_NodePredictionBaseResiduals,
                                                                        "Residuals", Node::tr("Residuals"));
            p && m_ready) {
            p->m_calQResidualsMatrix = modelTable(crossValidation(), "X Sample Q Residuals");
            p->m_preQResidualsMatrix = T::tableIn(results(), "X Sample Q Residuals");
        }
    }
    void scores() const
    {
        if (auto* p = m_tree.template plot<NodePredictionBaseScores>(NodeBase::NT_NodePredictionBaseScores, "Scores",
                                                                     Node::tr("Scores"));
            p && m_ready) {
            // Model scores and new scores share one tag in two different folders. The ellipse is
            // handed on as a pointer and no copy is made here.
            p->m_calMatrix = modelTable(modeling(), "X Scores");
            p->m_preMatrix = T::tableIn(results(), "X Scores");
            p->m_hotellingT2Ellipse = m_ellipse;
        }
    }
    // The X and the Y sample plots of explained variance and residuals.
    void sampleExplained() const
    {
        // Both calls create the same plot class and node type, so the tag alone tells the X plot
        // from the Y plot.
        sampleExplained("X Sample Explained Variance & Residuals", "X Sample Residuals", "Explained X Sample Variance");
        sampleExplained("Y Sample Explained Variance & Residuals", "Y Sample Residuals", "Explained Y Sample Variance");
    }
    void xyExplained() const
    {
        if (auto* p = m_tree.template plot<NodePredictionBaseXYExplainedResiduals>(
                NodeBase::NT_NodePredictionBaseXYExplainedResiduals, "XY Explained Variance & Residuals",
                Node::tr("XY Explained Variance & Residuals"));
            p && m_ready) {
            // Four pairs, each with the validation's own table and the model's cross-validation
            // table of the same tag. The tables come from explained, xTables and one of the two Y
            // table methods, which should have run before.
            p->m_preExplainedXMatrix = T::tableIn(results(), "Explained X Total Variance");
            p->m_calExplainedXMatrix = modelTable(crossValidation(), "Explained X Total Variance");
            p->m_preXResidualMatrix = T::tableIn(results(), "X Total Residuals");
            p->m_calXResidualMatrix = modelTable(crossValidation(), "X Total Residuals");
            p->m_preExplainedYMatrix = T::tableIn(results(), "Explained Y Total Variance");
            p->m_calExplainedYMatrix = modelTable(crossValidation(), "Explained Y Total Variance");
            p->m_preYResidualMatrix = T::tableIn(results(), "Y Total Residuals");
            p->m_calYResidualMatrix = modelTable(crossValidation(), "Y Total Residuals");
        }
    }
    // The scatter and the line plot of the X and Y loadings.
    template <class Scatter, class Line>
    void xyLoadings(NodeBase::NodeType scatterType, NodeBase::NodeType lineType) const
    {
        // Two independent plots with the same two inputs; if one cannot be made, the other is
        // still connected.
        if (auto* p = m_tree.template plot<Scatter>(scatterType, "XY Loadings Scatter",
                                                    Node::tr("XY Loadings Scatter"));
            p && m_ready) {
            p->m_xLoadingsMatrix = modelTable(modeling(), "X Loadings");
            p->m_yLoadingsMatrix = modelTable(modeling(), "Y Loadings");
        }
        if (auto* p = m_tree.template plot<Line>(lineType, "XY Loadings Line", Node::tr("XY Loadings Line"));
            p && m_ready) {
            p->m_xLoadingsMatrix = modelTable(modeling(), "X Loadings");
            p->m_yLoadingsMatrix = modelTable(modeling(), "Y Loadings");
        }
    }

    // The fourteen plots of a PLS-type validation in their order, the
    // model-side ones of the model's own classes (Beta, Weights, Scatter,
    // Line and their codes).
    template <class Beta, class Weights, class Scatter, class Line>
    void latentVariablePlots(NodeBase::NodeType beta, NodeBase::NodeType weights, NodeBase::NodeType scatter,
                             NodeBase::NodeType line) const
    {
        // Twelve calls give fourteen plots, because sampleExplained and xyLoadings make two each.
        betaCoefficients<Beta>(beta);
        biplot();
        hotellingT2Leverage();
        influence2();
        loadingWeights<Weights>(weights);
        predictedReference();
        predicted();
        residuals();
        scores();
        sampleExplained();
        xyExplained();
        xyLoadings<Scatter, Line>(scatter, line);
    }

private:
    NodeBase* results() const { return m_tree.results(); }
    NodeBase* modeling() const { return m_tree.modelResults(); }
    NodeBase* crossValidation() const { return m_tree.modelValidation(); }
    // MatY is const on the model, but the plots take a plain pointer, hence the cast. Writing
    // through it would change the model's response.
    NodeMatrix* modelY() const { return m_model ? const_cast<NodeMatrix*>(&m_model->MatY()) : nullptr; }
    NodeMatrix* modelTable(NodeBase* folder, const char* tag) const
    {
        // A null folder also goes to tableIn, whatever the mode, because the direct look-up below
        // would dereference it.
        if (m_lookup == ModelTables::MadeWhenMissing || !folder)
            return T::tableIn(folder, tag);
        // The final false asks for a look-up without creating. The cast turns a missing node into
        // null, which leaves the plot's input empty.
        return qobject_cast<NodeMatrix*>(
            folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, QString::fromLatin1(tag), false));
    }

    void sampleExplained(const char* tag, const char* residuals, const char* explained) const
    {
        // residuals and explained are table tags used on both sides, so the model's validation
        // folder and the node's results must name these tables alike. The two general slots
        // receive the residuals, not the explained variance.
        if (auto* p = m_tree.template plot<NodePredictionBaseXSampleExplainedResiduals>(
                NodeBase::NT_NodePredictionBaseXSampleExplainedResiduals, tag, Node::tr(tag));
            p && m_ready) {
            p->m_calResidualMatrix = modelTable(crossValidation(), residuals);
            p->m_calExplainedMatrix = modelTable(crossValidation(), explained);
            p->m_preResidualMatrix = T::tableIn(results(), residuals);
            p->m_preExplainedMatrix = T::tableIn(results(), explained);
            p->setNodeMatrix1(p->m_calResidualMatrix);
            p->setNodeMatrix2(p->m_preResidualMatrix);
        }
    }

    const PredictionResultTree& m_tree;
    // Read once in the constructor. A model linked afterwards is not noticed, so this object has
    // to be made after the link is set.
    const bool m_ready;
    NodeModelXY* m_model;
    const arma::Mat<double>* m_ellipse;
    NodeMatrix& m_referenceY;
    const ModelTables m_lookup;
};

} // namespace Interfaces
} // namespace VLT
