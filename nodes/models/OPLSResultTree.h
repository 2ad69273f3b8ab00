#pragma once
// The result trees of the OPLS and OPLS-DA model nodes, written as tables:
// each result table is one row (folder, tag, shown name, record member, the
// calibration identity and the rule that labels each open side), and one
// builder walks the rows in order. The plots that only the orthogonal models
// have (biplot with the orthogonal parts, S-plot, orthogonal scores and
// loadings) are wired here too; the rest come from XYModelResults.

#include "models/XYModelResults.h"
#include "models/XYResultTree.h"
#include "plots/results/ModelLoadingPlots.h"
#include "plots/results/ModelScorePlots.h"

#include <QStringList>

#include <vector>

namespace VLT {
namespace Interfaces {
namespace OPLSResults {

enum class Folder { Overview, Orthogonal, Modeling, CrossValidation };

// How one side of a table is labelled where its identity leaves it open.
struct Labels
{
    enum Kind {
        None,        // taken from the calibration (samples or variables)
        Stage,       // "PC 1+%1" from first, one per row or column
        StageT,      // the same through tr()
        Component,   // "PC %1" from 1
        Fixed,       // the one label given, through tr()
        Responses,   // the model's response names, titled "Y Names"
        Diagnostics, // the node's prediction-diagnostics names
        Limits       // the six Hotelling T2 levels, untranslated
    };
    Kind kind = None;
    int first = 0;
    const char* title = nullptr; // through tr(); null gives an empty title
    const char* label = nullptr; // the label of Fixed
};

constexpr Labels calibration() { return {}; }
constexpr Labels stage(int first, const char* title) { return {Labels::Stage, first, title, nullptr}; }
constexpr Labels stageT(int first, const char* title) { return {Labels::StageT, first, title, nullptr}; }
constexpr Labels component(const char* title) { return {Labels::Component, 1, title, nullptr}; }
constexpr Labels fixed(const char* label, const char* title) { return {Labels::Fixed, 0, title, label}; }
constexpr Labels responses() { return {Labels::Responses, 0, nullptr, nullptr}; }
constexpr Labels diagnostics() { return {Labels::Diagnostics, 0, nullptr, nullptr}; }
constexpr Labels limits() { return {Labels::Limits, 0, nullptr, nullptr}; }

// One result table: a record member, or a matrix of the model base made from
// one of the record's cubes.
template <class Record>
struct Table
{
    Folder folder;
    const char* tag;
    const char* name; // shown name through tr(); null: the tag
    const arma::mat Record::*member;
    const arma::mat& (NodeModelXY::*modelMatrix)() const;
    XYResultTree::Identity identity;
    Labels rows;
    Labels cols;
    const arma::mat Record::*rowCount; // rows labelled after another member; null: the member's own
};

template <class Record>
Table<Record> table(Folder folder, const char* tag, const char* name, const arma::mat Record::*member,
                    XYResultTree::Identity identity, Labels rows, Labels cols,
                    const arma::mat Record::*rowCount = nullptr)
{
    return {folder, tag, name, member, nullptr, identity, rows, cols, rowCount};
}

// A table of the calibration samples showing a cube turned into a matrix of the model base.
template <class Record>
Table<Record> cubeTable(const char* tag, const char* name, const arma::mat& (NodeModelXY::*modelMatrix)() const)
{
    return {Folder::CrossValidation, tag, name, nullptr, modelMatrix, XYResultTree::Identity::Samples,
            calibration(), stageT(0, "PC #"), nullptr};
}

using Id = XYResultTree::Identity;

// The "Orthogonal" folder, the same in both models.
template <class R>
std::vector<Table<R>> orthogonalTables()
{
    const Folder o = Folder::Orthogonal;
    return {
        table<R>(o, "R2X", nullptr, &R::R2Xortho, Id::Built, stage(1, "PCs"), fixed("R2X", "R2X")),
        table<R>(o, "R2Y", nullptr, &R::R2Yortho, Id::Built, stage(1, "PCs"), fixed("R2Y", "R2Y")),
        table<R>(o, "X Loadings", nullptr, &R::Portho, Id::Variables, component("PCs"), calibration()),
        table<R>(o, "Y Loadings", nullptr, &R::Qortho, Id::Built, component("PCs"), responses()),
        table<R>(o, "X Scores", nullptr, &R::Tortho, Id::Samples, calibration(), component("PCs")),
        table<R>(o, "X Scores Validation", nullptr, &R::TorthoValidation, Id::Samples, calibration(),
                 component("PCs")),
        table<R>(o, "Y Scores", nullptr, &R::Uortho, Id::Samples, calibration(), component("PCs")),
    };
}

// The validation folder up to the explained Y variance (before the OPLS
// model's two RMSE tables).
template <class R>
std::vector<Table<R>> explainedVarianceTables()
{
    const Folder v = Folder::CrossValidation;
    const Labels cal = fixed("Calibration", nullptr);
    const Labels val = fixed("Validation", nullptr);
    const Labels stages = stageT(0, "PC #");
    return {
        table<R>(v, "Explained X Total Variance", nullptr, &R::explained_X_TotalVariance, Id::Built, stages, cal),
        table<R>(v, "Explained X Total Validation Variance", "Explained X Total Variance of CV",
                 &R::explained_X_TotalVarianceValidation, Id::Built, stages, val),
        table<R>(v, "Explained X Variable Variance", nullptr, &R::explained_X_VariableVariance, Id::Variables,
                 stages, calibration()),
        table<R>(v, "Explained X Variable Validation Variance", "Explained X Variable Variance of CV",
                 &R::explained_X_VariableVarianceValidation, Id::Variables, stages, calibration()),
        table<R>(v, "Explained X Sample Variance", nullptr, &R::explained_X_SampleVariance, Id::Samples,
                 calibration(), stages),
        table<R>(v, "Explained X Sample Validation Variance", "Explained X Sample Variance of CV",
                 &R::explained_X_SampleVarianceValidation, Id::Samples, calibration(), stages),
        table<R>(v, "Explained Y Total Variance", nullptr, &R::explained_Y_TotalVariance, Id::Built, stages, cal),
        table<R>(v, "Explained Y Total Validation Variance", "Explained Y Total Variance of CV",
                 &R::explained_Y_TotalVarianceValidation, Id::Built, stages, val),
        table<R>(v, "Explained Y Variable Variance", nullptr, &R::explained_Y_VariableVariance, Id::Built, stages,
                 responses()),
        table<R>(v, "Explained Y Variable Validation Variance", "Explained Y Variable Variance of CV",
                 &R::explained_Y_VariableVarianceValidation, Id::Built, stages, responses()),
        table<R>(v, "Explained Y Sample Variance", nullptr, &R::explained_Y_SampleVariance, Id::Samples,
                 calibration(), stages),
        table<R>(v, "Explained Y Sample Validation Variance", nullptr, &R::explained_Y_SampleVarianceValidation,
                 Id::Samples, calibration(), stages),
    };
}

// The test samples and the X residuals, up to the per-stage residual folders.
template <class R>
std::vector<Table<R>> xResidualTables()
{
    const Folder v = Folder::CrossValidation;
    const Labels cal = fixed("Calibration", nullptr);
    const Labels val = fixed("Validation", nullptr);
    const Labels stages = stageT(0, "PC #");
    const Labels own = calibration();
    return {
        table<R>(v, "Test Sample Scores", "X Scores of CV", &R::xScoresValidation, Id::Samples, own,
                 stage(0, "PCs")),
        table<R>(v, "Test Sample Leverage", "Sample Leverage of CV", &R::xSampleLeverageValidation, Id::Samples,
                 own, stage(0, "PCs")),
        table<R>(v, "X Total Residuals", nullptr, &R::xTotalResiduals, Id::Built, stages, cal),
        table<R>(v, "X Total Validation Residuals", "X Total Residuals of CV", &R::xTotalResidualsValidation,
                 Id::Built, stages, val),
        table<R>(v, "X Variable Residuals", nullptr, &R::xVariableResiduals, Id::Variables, stages, own),
        table<R>(v, "X Variable Validation Residuals", "X Variable Residuals of CV",
                 &R::xVariableResidualsValidation, Id::Variables, stages, own),
        table<R>(v, "X Sample Residuals", nullptr, &R::xSampleResiduals, Id::Samples, own, stages),
        table<R>(v, "X Sample Validation Residuals", "X Sample Residuals of CV", &R::xSampleResidualsValidation,
                 Id::Samples, own, stages),
        table<R>(v, "X DModX", nullptr, &R::xDModX, Id::Samples, own, stages),
        table<R>(v, "X DModX Validation", "X DModX of CV", &R::xDModXValidation, Id::Samples, own, stages),
        table<R>(v, "X Sample Q Residuals", nullptr, &R::xSample_Q_Residuals, Id::Samples, own, stages),
        table<R>(v, "X Sample Validation Q Residuals", "X Sample Q Residuals of CV",
                 &R::xSample_Q_ResidualsValidation, Id::Samples, own, stages),
    };
}

// The Y residuals and predictions after the per-stage residual folders.
template <class R>
std::vector<Table<R>> yResidualTables()
{
    const Folder v = Folder::CrossValidation;
    const Labels cal = fixed("Calibration", nullptr);
    const Labels val = fixed("Validation", nullptr);
    const Labels stages = stageT(0, "PC #");
    const Labels own = calibration();
    return {
        cubeTable<R>("Y Residuals", nullptr, &NodeModelXY::YResiduals),
        cubeTable<R>("Y Validation Residuals", "Y Residuals of CV", &NodeModelXY::YResidualsValidation),
        cubeTable<R>("Y Studentized Residuals", nullptr, &NodeModelXY::YStudentizedResiduals),
        cubeTable<R>("Y Studentized Validation Residuals", "Y Studentized Residuals of CV",
                     &NodeModelXY::YStudentizedResidualsValidation),
        table<R>(v, "Y Total Residuals", nullptr, &R::yTotalResiduals, Id::Built, stages, cal),
        table<R>(v, "Y Total Validation Residuals", "Y Total Residuals of CV", &R::yTotalResidualsValidation,
                 Id::Built, stages, val),
        table<R>(v, "Y Variable Residuals", nullptr, &R::yVariableResiduals, Id::Built, stages, responses()),
        table<R>(v, "Y Variable Validation Residuals", "Y Variable Residuals of CV", &R::yVariableResidualsValidation,
                 Id::Built, stages, responses()),
        table<R>(v, "Y Sample Residuals", nullptr, &R::ySampleResiduals, Id::Samples, own, stages),
        table<R>(v, "Y Sample Validation Residuals", "Y Sample Residuals of CV", &R::ySampleResidualsValidation,
                 Id::Samples, own, stages),
        table<R>(v, "Y DModY", nullptr, &R::yDModY, Id::Samples, own, stages),
        table<R>(v, "Y DModY Validation", "Y DModY of CV", &R::yDModYValidation, Id::Samples, own, stages),
        cubeTable<R>("Y Predicted Calibration", "Y Predicted", &NodeModelXY::YPredicted),
        cubeTable<R>("Y Predicted Validation", "Y Predicted of CV", &NodeModelXY::YPredictedValidation),
        cubeTable<R>("Y Predicted Error Calibration", "Y Predicted Error", &NodeModelXY::YPredictedError),
        cubeTable<R>("Y Predicted Error Validation", "Y Predicted Error of CV",
                     &NodeModelXY::YPredictedErrorValidation),
    };
}

// Builds the tables of one orthogonal model node (Node names them through its
// tr()) from its record.
template <class Node, class Record>
class Builder
{
public:
    Builder(Node& node, const XYResultTree& tree, const Record& record, const QStringList& diagnosticNames)
        : m_node(node), m_tree(tree), m_r(record), m_diagnostics(diagnosticNames)
    {
    }

    void fill(const std::vector<Table<Record>>& tables) const
    {
        for (const Table<Record>& t : tables)
            fill(t);
    }

    void fill(const Table<Record>& t) const
    {
        const arma::mat& m = t.member ? m_r.*t.member : (m_node.*t.modelMatrix)();
        const arma::uword rows = t.rowCount ? (m_r.*t.rowCount).n_rows : m.n_rows;
        m_tree.table(folder(t.folder), t.tag, Node::tr(t.name ? t.name : t.tag), m, t.identity,
                     axis(t.rows, rows), axis(t.cols, m.n_cols));
    }

    // Every table after "Prediction Diagnostics", in the order the folders show
    // them: "Orthogonal", the node's own modelling tables, then the validation
    // folder with the node's error tables after the explained variances.
    void fillAll(const std::vector<Table<Record>>& modeling, const std::vector<Table<Record>>& errors) const
    {
        fill(orthogonalTables<Record>());
        fill(modeling);
        takeCubes();
        fill(explainedVarianceTables<Record>());
        fill(errors);
        fill(xResidualTables<Record>());
        residualFolders();
        fill(yResidualTables<Record>());
    }

private:
    // The cubes shown through the model base's matrices, column k being slice k.
    void takeCubes() const
    {
        m_node.setYResiduals(XYResultTree::slicesAsColumns(m_r.yResiduals));
        m_node.setYResidualsValidation(XYResultTree::slicesAsColumns(m_r.yResidualsValidation));
        m_node.setYStudentizedResiduals(XYResultTree::slicesAsColumns(m_r.StudentizedResiduals));
        m_node.setYStudentizedResidualsValidation(XYResultTree::slicesAsColumns(m_r.StudentizedResidualsValidation));
        m_node.setYPredicted(XYResultTree::slicesAsColumns(m_r.YPredicted));
        m_node.setYPredictedValidation(XYResultTree::slicesAsColumns(m_r.YPredictedValidation));
        m_node.setYPredictedError(XYResultTree::slicesAsColumns(m_r.YPredictedError));
        m_node.setYPredictedErrorValidation(XYResultTree::slicesAsColumns(m_r.YPredictedErrorValidation));
    }

    // The per-stage X residuals of the fit ("PC 1+k") and of the cross-validation ("PC k").
    void residualFolders() const
    {
        m_tree.residualFolder(QStringLiteral("X Residuals"), QStringLiteral("X Residuals [PC 1+%1]"),
                              Node::tr("X Residuals [PC 1+%1]"), m_r.xResiduals);
        m_tree.residualFolder(QStringLiteral("X Validation Residuals"),
                              QStringLiteral("X Validation Residuals [PC %1]"),
                              Node::tr("X Validation Residuals [PC %1]"), m_r.xResidualsValidation);
    }

    NodeBase* folder(Folder f) const
    {
        switch (f) {
        case Folder::Overview: return m_tree.overview();
        case Folder::Orthogonal: return m_tree.orthogonal();
        case Folder::Modeling: return m_tree.modeling();
        case Folder::CrossValidation: return m_tree.crossValidation();
        }
        return nullptr;
    }

    static QString text(const char* s) { return s ? Node::tr(s) : QString(); }

    ResultAxis axis(const Labels& l, arma::uword count) const
    {
        ResultAxis a;
        switch (l.kind) {
        case Labels::None:
            break;
        case Labels::Stage:
            a = ResultAxis::counted(QStringLiteral("PC 1+%1"), l.first, int(count), text(l.title));
            break;
        case Labels::StageT:
            a = ResultAxis::counted(Node::tr("PC 1+%1"), l.first, int(count), text(l.title));
            break;
        case Labels::Component:
            a = ResultAxis::counted(QStringLiteral("PC %1"), l.first, int(count), text(l.title));
            break;
        case Labels::Fixed:
            a = ResultAxis::single(Node::tr(l.label), text(l.title));
            break;
        case Labels::Responses:
            a.names = {m_node.getYNames()};
            a.titles = {Node::tr("Y Names")};
            break;
        case Labels::Diagnostics:
            a.names = {m_diagnostics};
            a.titles = {Node::tr("Prediction Diagnostics")};
            break;
        case Labels::Limits:
            a.names = {QStringList{"0.1%", "0.5%", "1%", "5%", "10%", "25%"}};
            a.titles = {QStringLiteral("1-a%")};
            break;
        }
        return a;
    }

    Node& m_node;
    const XYResultTree& m_tree;
    const Record& m_r;
    QStringList m_diagnostics;
};

// Before a replaced record is shown: the folders that are built anew go. The
// modelling folder stays where it is and is refilled in place (its tables are
// found by their tags, and refilled with new labels where the shapes changed).
inline void removeRebuiltFolders(NodeBase& model)
{
    for (const char* tag : {"Overview", "Orthogonal"})
        if (NodeBase* folder = model.GetSubNodeByTag(NodeBase::NT_NodeFold, QString::fromLatin1(tag), false))
            model.RemoveChildNode(folder);
    for (NodeBase::NodeType type : {NodeBase::NT_NodeFoldValidation, NodeBase::NT_NodeFoldPlots})
        if (NodeBase* folder = model.GetSubNode(type, false))
            model.RemoveChildNode(folder);
}

// The plot types of one orthogonal model.
struct PlotTypes
{
    NodeBase::NodeType beta, biplot, leverageT2, influence, loading, loadingWeights, residuals, splot, scores,
        orthLoading, orthScores, predictedReference, sampleExplained, xyExplained, xyLoadings, xyLoadingsLine;
    const char* orthLoadingTag;
};

// The seventeen plots in the order the "Plots" folder shows them. Plots is
// the class list: a struct naming the class of each plot.
template <class Plots, class Node, class Record>
void addPlots(Node& node, const XYResultTree& tree, const Record& r, NodeMatrix& matY, const PlotTypes& t)
{
    const XYModelResults<Node, Record> shared(node, tree, r, matY);
    const int optimal = r.optLV.n_elem > 0 ? int(r.optLV(0)) : -1;
    auto in = [](NodeBase* folder, const char* tag) { return XYResultTree::tableIn(folder, tag); };
    NodeBase* modeling = tree.modeling();
    NodeBase* orthogonal = tree.orthogonal();
    NodeBase* cv = tree.crossValidation();

    shared.template betaCoefficientsPlot<typename Plots::Beta>(t.beta);
    if (auto* p = tree.template plot<typename Plots::Biplot>(t.biplot, "BiPlot", Node::tr("Biplot"))) {
        p->m_scoreMatrix = in(modeling, "X Scores");
        p->m_orthScoreMatrix = in(orthogonal, "X Scores");
        p->m_loadingMatrix = in(modeling, "X Loadings");
        p->m_orthLoadingMatrix = in(orthogonal, "X Loadings");
        p->modifyScoreLoading();
        tree.wire(p, optimal);
    }
    shared.template leverageHotellingT2Plot<typename Plots::LeverageT2>(t.leverageT2, "Hotelling's T2 / Leverage",
                                                                        Node::tr("Hotelling's T2 / Leverage"));
    shared.template influencePlot<typename Plots::Influence>(t.influence, Node::tr("Influence2"));
    // The "Loadings" plot shows the orthogonal loadings.
    if (auto* p = tree.template plot<typename Plots::Loading>(t.loading, "Loadings", Node::tr("Loadings"))) {
        p->m_loadingMatrix = in(orthogonal, "X Loadings");
        tree.wire(p, optimal);
    }
    shared.template loadingWeightsPlot<typename Plots::LoadingWeights>(t.loadingWeights);
    shared.template residualsPlot<typename Plots::Residuals>(t.residuals);
    if (auto* p = tree.template plot<typename Plots::Splot>(t.splot, "Splot", Node::tr("S-plot"))) {
        p->m_loadingMatrix = in(modeling, "X Loadings");
        p->m_corrMatrix = in(modeling, "CorrTX");
        tree.wire(p, optimal);
    }
    shared.template scoresPlot<typename Plots::Scores>(t.scores);
    if (auto* p = tree.template plot<typename Plots::OrthLoading>(t.orthLoading, t.orthLoadingTag,
                                                                  Node::tr("Orthogonal Loadings"))) {
        p->m_orthLoadingMatrix = in(orthogonal, "X Loadings");
        p->m_loadingMatrix = in(modeling, "X Loadings");
        tree.wire(p, optimal);
    }
    if (auto* p = tree.template plot<typename Plots::OrthScores>(t.orthScores, "Orthogonal Scores",
                                                                 Node::tr("Orthogonal Scores"))) {
        p->m_calOrthMatrix = in(orthogonal, "X Scores");
        p->m_calMatrix = in(modeling, "X Scores");
        p->m_valOrthMatrix = in(orthogonal, "X Scores Validation");
        p->m_valMatrix = in(cv, "Test Sample Scores");
        tree.wire(p, optimal);
    }
    shared.template predictedReferencePlot<typename Plots::PredictedReference>(t.predictedReference);
    shared.template sampleExplainedPlots<typename Plots::SampleExplained>(t.sampleExplained);
    shared.template xyExplainedPlot<typename Plots::XYExplained>(t.xyExplained);
    shared.template xyLoadingsPlots<typename Plots::XYLoadings, typename Plots::XYLoadingsLine>(t.xyLoadings,
                                                                                                t.xyLoadingsLine);
}

} // namespace OPLSResults
} // namespace Interfaces
} // namespace VLT
