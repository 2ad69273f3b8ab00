// Result folder and plots of the PCA validation node.

#include "validation/NodeModelPCAValidation.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/NodeModelPCA.h"
#include "models/ResultTables.h"
#include "plots/results/PredictionBasePlots.h"

namespace VLT {
namespace Interfaces {

namespace {
// Null runs through this helper: a null folder, a null lookup result and a node that is not a
// NodeMatrix each give null, since qobject_cast passes null on. Callers can therefore hand over
// the folders of an absent model without a check of their own.
NodeMatrix* tableIn(NodeBase* folder, const char* tag)
{
    if (!folder)
        return nullptr;
    return qobject_cast<NodeMatrix*>(
        folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, QString::fromLatin1(tag), true));
}
} // namespace

// The tables go in before the plots, because addPlots finds them in the results folder by tag.
// Both paths return 0, so the value does not tell a caller whether the folders were there.
int NodeModelPCAValidation::AddResultNodes()
{
    NodeBase* results = GetSubNode(NT_NodeFoldResult, true);
    NodeBase* plots = GetSubNode(NT_NodeFoldPlots, true);
    if (!results || !plots)
        return 0;
    results->SetName(tr("Validation"));
    addTables(results);
    addPlots(results, plots);
    return 0;
}

// Pairs the matrices of m_projection with row and column axes built from m_frame. The tags are
// fixed, untranslated strings because addPlots looks tables up by the same text: a tag changed
// here must change there too, or that plot input no longer finds its table. Translated text goes
// into the display name alone.
void NodeModelPCAValidation::addTables(NodeBase* folder)
{
    const ModelCalibrationFrame& f = m_frame;
    const ResultAxis samples{f.Mat_rowNames, f.Mat_rowNamesTitles, f.Mat_rowNamesGUIDs, f.Mat_rowGUIDs};
    const ResultAxis variables{f.Mat_colNames, f.Mat_colNamesTitles, f.Mat_colNamesGUIDs, f.Mat_colGUIDs};
    ResultBlocks sampleBlocks;
    sampleBlocks.classTables = f.map_YcolGuid_SampleClassTable;
    // The blocks hold the addresses of Mat_Y and Mat_X inside the member m_frame, not copies, so
    // both stay valid through the fills below.
    sampleBlocks.y = &f.Mat_Y;
    sampleBlocks.yTitles = f.Mat_Y_Titles;
    sampleBlocks.yColGUIDs = f.Mat_Y_colGUIDs;
    ResultBlocks variableBlocks;
    variableBlocks.x = &f.Mat_X;
    variableBlocks.xTitles = f.Mat_X_Titles;
    variableBlocks.xRowGUIDs = f.Mat_X_rowGUIDs;
    // labels(0, 4) asks for four component labels starting at PC 0, labels(1, 4) for four starting
    // at PC 1.
    auto labels = [this](int first, arma::uword count) {
        return ResultAxis::counted(tr("PC %1"), first, int(count), tr("PC #"));
    };
    const VLT::PCA::PCA_Projection& r = m_projection;

    if (r.xResiduals.n_elem > 0) {
        if (NodeBase* sub = folder->GetSubNodeByTag(NT_NodeFold, QStringLiteral("X Residuals"), true)) {
            // A residual matrix has samples as rows and variables as columns, so it needs the
            // class and Y blocks of the one side and the X block of the other.
            ResultBlocks both = sampleBlocks;
            both.x = variableBlocks.x;
            both.xTitles = variableBlocks.xTitles;
            both.xRowGUIDs = variableBlocks.xRowGUIDs;
            // The cell index goes unchanged into tag and name: three cells give PC 0, PC 1 and PC
            // 2.
            for (arma::uword i = 0; i < r.xResiduals.n_elem; ++i)
                ResultTables::fill(sub, QStringLiteral("Projected X Residuals [PC %1]").arg(i),
                                   tr("Projected X Residuals [PC %1]").arg(i), r.xResiduals(i), samples, variables,
                                   both);
        }
    }

    auto bySample = [&](const char* tag, const QString& name, const arma::mat& m, int first) {
        ResultTables::fill(folder, QString::fromLatin1(tag), name, m, samples, labels(first, m.n_cols), sampleBlocks);
    };
    // Components run down the rows here and variables across, the other way round from bySample,
    // so the label count comes from n_rows.
    auto byVariable = [&](const char* tag, const QString& name, const arma::mat& m) {
        ResultTables::fill(folder, QString::fromLatin1(tag), name, m, labels(0, m.n_rows), variables, variableBlocks);
    };
    auto total = [&](const char* tag, const QString& name, const arma::mat& m) {
        ResultTables::fill(folder, QString::fromLatin1(tag), name, m, labels(0, m.n_rows),
                           ResultAxis::single(tr("Prediction"), tr("")));
    };

    // T2, leverage and scores count components from 1, the other sample tables from 0. Column
    // index 2 is thus PC 3 in "X Scores" but PC 2 in "X Sample Residuals"; a wrong start would
    // shift the labels while the values stay the same.
    bySample("Explained X Sample Variance", tr("Explained X Sample Variance"), r.explained_X_SampleVariance, 0);
    bySample("Hotelling T2", tr("Hotelling T2"), r.HotellingT2, 1);
    byVariable("Projected Explained X Variable Variance", tr("Projected Explained X Variable Variance"),
               r.explained_X_VariableVariance);
    bySample("Sample Leverage", tr("Sample Leverage"), r.SampleLeverage, 1);
    bySample("X Scores", tr("X Scores"), r.xScores, 1);
    bySample("X DModX", tr("X DModX"), r.xDModX, 0);
    total("X Total Residuals", tr("X Total Residuals"), r.xTotalResiduals);
    byVariable("X Variable Residuals", tr("X Variable Residuals"), r.xVariableResiduals);
    bySample("X Sample Residuals", tr("X Sample Residuals"), r.xSampleResiduals, 0);
    bySample("X Sample Q Residuals", tr("X Sample Q Residuals"), r.xSample_Q_Residuals, 0);
    total("Explained X Total Variance", tr("Explained X Total Variance"), r.explained_X_TotalVariance);
}

// Calibration inputs come from the model's folders, prediction inputs from this node's own
// results. Where a plot takes numbered matrices, 1 is the calibration side and 2 the new samples;
// swapping them would exchange the two groups.
void NodeModelPCAValidation::addPlots(NodeBase* results, NodeBase* plots)
{
    // Without a live model the plots stay, unlinked: they need its calibration side.
    NodeModelPCA* model = m_model.data();
    const VLT::PCA::PCA_Model* record = linkedModelRecord();
    // Without a model both folders are null, tableIn then yields null for the calibration inputs,
    // and the prediction inputs are still set.
    NodeBase* modeling = model ? model->GetSubNode(NT_NodeFoldResult, true) : nullptr;
    NodeBase* crossValidation = model ? model->GetSubNode(NT_NodeFoldValidation, true) : nullptr;
    // An optLV that starts with 3 gives 3; no record or an empty optLV gives -1, which keeps the
    // element access from running on an empty vector.
    const int optimal = record && record->optLV.n_elem > 0 ? int(record->optLV(0)) : -1;

    // Gives null when the node is missing or of another class. The callers' own qobject_cast
    // passes that null on, so the block for that plot is skipped.
    auto plotIn = [&](NodeType type, const char* tag) {
        NodeBase* node = plots->GetSubNodeByTag(type, QString::fromLatin1(tag), true);
        auto* plot = qobject_cast<NodeMatrixSubSetPlot*>(node);
        if (plot) {
            plot->SetName(tr(tag));
            plot->m_optimal = optimal;
        }
        return plot;
    };
    // Marking travels in a loop through this node: a plot's signal is re-emitted as the node's
    // signal, which calls the slot of each wired plot, the sender included. UniqueConnection keeps
    // a second call for the same plot from doubling the connections.
    auto wire = [this](NodeMatrixSubSetPlot* plot) {
        const auto how = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
        connect(plot, &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, this,
                &NodeValidationX::markedDataGUIDsChangedSignal, how);
        connect(this, &NodeValidationX::markedDataGUIDsChangedSignal, plot,
                &NodeMatrixSubSetPlot::markedDataGUIDsChangedSlot, how);
    };

    if (auto* p = qobject_cast<NodePredictionBaseBiplot*>(plotIn(NT_NodePredictionBaseBiplot, "BiPlot"))) {
        // Replaces the name plotIn took from the tag. The tag itself keeps its spelling "BiPlot",
        // which is what the lookup matches.
        p->SetName(tr("Biplot"));
        p->m_calScoreMatrix = tableIn(modeling, "X Scores");
        p->m_loadingMatrix = tableIn(modeling, "X Loadings");
        p->m_preScoreMatrix = tableIn(results, "X Scores");
        p->modifyScoreLoading();
        p->setProperty("IsValidation", true);
        wire(p);
    }
    if (auto* p = qobject_cast<NodePredictionBaseHotellingT2Leverage*>(
            plotIn(NT_NodePredictionBaseHotellingT2Leverage, "Hotelling's T2 / Leverage"))) {
        p->m_calT2Matrix = tableIn(modeling, "Hotelling T2");
        p->m_calLeverageMatrix = tableIn(modeling, "Sample Leverage");
        p->m_preT2Matrix = tableIn(results, "Hotelling T2");
        p->m_preLeverageMatrix = tableIn(results, "Sample Leverage");
        // The limits have no counterpart among the new samples' tables, so they come from the
        // model alone.
        p->m_T2LimitsMatrix = tableIn(modeling, "Hotelling T2 Limits");
        p->setNodeMatrix1(p->m_calT2Matrix);
        p->setNodeMatrix2(p->m_preT2Matrix);
        wire(p);
    }
    if (auto* p = qobject_cast<NodePredictionBaseInfluence2*>(plotIn(NT_NodePredictionBaseInfluence2, "Influence2"))) {
        p->m_calT2Matrix = tableIn(modeling, "Hotelling T2");
        p->m_preT2Matrix = tableIn(results, "Hotelling T2");
        p->m_calLeverageMatrix = tableIn(modeling, "Sample Leverage");
        p->m_preLeverageMatrix = tableIn(results, "Sample Leverage");
        // The calibration Q residuals are read from the cross-validation folder, whereas T2 and
        // leverage above come from the modeling folder.
        p->m_calQResidualsMatrix = tableIn(crossValidation, "X Sample Q Residuals");
        p->m_preQResidualsMatrix = tableIn(results, "X Sample Q Residuals");
        p->setNodeMatrix1(p->m_calT2Matrix);
        p->setNodeMatrix2(p->m_preT2Matrix);
        p->setNodeMatrix1y(p->m_calQResidualsMatrix);
        p->setNodeMatrix2y(p->m_preQResidualsMatrix);
        wire(p);
    }
    if (auto* p = qobject_cast<NodePredictionBaseScores*>(plotIn(NT_NodePredictionBaseScores, "Scores"))) {
        p->m_calMatrix = tableIn(modeling, "X Scores");
        p->m_preMatrix = tableIn(results, "X Scores");
        // The plot gets an address inside the model's record, not a copy, so it is valid only as
        // long as that record stays in place.
        p->m_hotellingT2Ellipse = record ? &record->HotellingT2Ellipse : nullptr;
        wire(p);
    }
    if (auto* p = qobject_cast<NodePredictionBaseResiduals*>(plotIn(NT_NodePredictionBaseResiduals, "Residuals"))) {
        p->m_calQResidualsMatrix = tableIn(crossValidation, "X Sample Q Residuals");
        p->m_preQResidualsMatrix = tableIn(results, "X Sample Q Residuals");
        wire(p);
    }
    if (auto* p = qobject_cast<NodePredictionBaseXExplainedResiduals*>(
            plotIn(NT_NodePredictionBaseXExplainedResiduals, "X Explained & Residuals"))) {
        p->m_calResidualMatrix = tableIn(crossValidation, "X Total Residuals");
        p->m_calExplainedMatrix = tableIn(crossValidation, "Explained X Total Variance");
        p->m_preResidualMatrix = tableIn(results, "X Total Residuals");
        p->m_preExplainedMatrix = tableIn(results, "Explained X Total Variance");
        p->setNodeMatrix1(p->m_calExplainedMatrix);
        p->setNodeMatrix2(p->m_preExplainedMatrix);
        wire(p);
    }
    if (auto* p = qobject_cast<NodePredictionBaseXSampleExplainedResiduals*>(
            plotIn(NT_NodePredictionBaseXSampleExplainedResiduals, "X Sample Explained Variance & Residuals"))) {
        p->m_calResidualMatrix = tableIn(crossValidation, "X Sample Residuals");
        p->m_calExplainedMatrix = tableIn(crossValidation, "Explained X Sample Variance");
        p->m_preResidualMatrix = tableIn(results, "X Sample Residuals");
        p->m_preExplainedMatrix = tableIn(results, "Explained X Sample Variance");
        // The residual tables are the numbered matrices here; the X Explained & Residuals plot
        // above uses the explained variances instead.
        p->setNodeMatrix1(p->m_calResidualMatrix);
        p->setNodeMatrix2(p->m_preResidualMatrix);
        wire(p);
    }
}

} // namespace Interfaces
} // namespace VLT
