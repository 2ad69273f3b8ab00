// Result folders, tables and plots of the PCA-MD model node. The plots are
// those of the PCA model and show the PCA part; the class results are tables.

#include "models/NodeModelPCAMD.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/PCAResultTables.h"
#include "models/ResultTables.h"
#include "plots/results/ModelResultPlots.h"

namespace VLT {
namespace Interfaces {

namespace {

// Finds a table by the untranslated tag under which it was filled, so the lookup works in any
// interface language. The tag must match the one used at the fill to the letter, and a misspelt
// one is not caught by the compiler.
NodeMatrix* tableIn(NodeBase* folder, const char* tag)
{
    return qobject_cast<NodeMatrix*>(
        folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, QString::fromLatin1(tag), true));
}

// Looks the plot up by type and tag and gives null when the node is not of class Plot, so callers
// test the result before wiring it. The name is set on each call and so follows the language in
// use at that time.
template <typename Plot>
Plot* plotIn(NodeBase* folder, NodeBase::NodeType type, const QString& tag, const QString& name)
{
    auto* plot = qobject_cast<Plot*>(folder->GetSubNodeByTag(type, tag, true));
    if (plot)
        plot->SetName(name);
    return plot;
}

using PCAResultTables::samplesOf;
using PCAResultTables::sampleBlocksOf;
} // namespace

// Builds or refreshes the whole display from m_model. Nothing is filled unless all four folders
// are there. The tables come before the plots because the plots look up their tables by tag.
int NodeModelPCAMD::AddResultNodes()
{
    NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), true);
    NodeBase* modeling = GetSubNode(NT_NodeFoldResult, true);
    NodeBase* validation = GetSubNode(NT_NodeFoldValidation, true);
    NodeBase* plots = GetSubNode(NT_NodeFoldPlots, true);
    if (!overview || !modeling || !validation || !plots)
        return 0;
    overview->SetName(tr("Overview"));
    modeling->SetName(tr("Modeling"));

    // A reference, not a copy: the table shows this matrix in place, and a local copy would be
    // gone when the method returns.
    const arma::mat& diagnostics = m_model.PredictionDiagnostics;
    ResultAxis errorColumns;
    // Two columns, the calibration error and the validation error, with a row per component count;
    // the row labels take their number from the matrix and so follow a record of another size.
    errorColumns.names = {QStringList{tr("Errors"), tr("Errors validation")}};
    errorColumns.titles = {tr("Prediction Diagnostics")};
    ResultTables::fill(overview, QStringLiteral("Prediction Diagnostics"), tr("Prediction Diagnostics"), diagnostics,
                       ResultAxis::counted(QStringLiteral("PC %1"), 1, int(diagnostics.n_rows), tr("PCs")),
                       errorColumns);

    addModelingTables(modeling);
    addDistanceTables(validation);
    addValidationTables(validation);
    addPlots(modeling, validation, plots);
    return 0;
}

void NodeModelPCAMD::addModelingTables(NodeBase* folder)
{
    auto plain = [](arma::uword m, const QString& title) {
        return ResultAxis::counted(QStringLiteral("PC %1"), 1, int(m), title);
    };
    const VLT::PCAMD::PCAMD_Model& r = m_model;

    ResultTables::fill(folder, "Errors", tr("Errors"), r.error, plain(r.error.n_rows, tr("PC #")),
                       ResultAxis::single(tr("Errors"), QString()));
    ResultTables::fill(folder, "Errors Validation", tr("Errors Validation"), r.errorValidation,
                       plain(r.errorValidation.n_rows, tr("PC #")), ResultAxis::single(tr("Errors"), QString()));
    // Takes the model as a PCA record and fills the tables shared with the PCA node. The scores,
    // loadings, leverage and Hotelling tables that addPlots looks up in this folder come from
    // here, as the two fills above add only the errors.
    PCAResultTables::addModeling(folder, m_frame, m_model, staticMetaObject.className());
}

// Builds one table per component count, each with a distance column per class and the assigned
// class at the end. The headers are read from the first model alone, so all models must list the
// same classes in the same order.
void NodeModelPCAMD::addDistanceTables(NodeBase* validation)
{
    const std::vector<VLT::PCAMD::PCAMD_Scores_NoCV>& models = m_model.vPCAMD_scores_nocv_Vec;
    ResultAxis columns;
    QStringList names;
    if (!models.empty()) {
        const VLT::PCAMD::PCAMD_Scores_NoCV& first = models.front();
        // Bounded by both the columns and the labels, so neither is read past its end. With
        // classes 0, 1 and 2 this gives three distance names, and the one added below makes four.
        for (arma::uword k = 0; k < first.mDistanceToEveryClass.n_cols && k < first.vClassLable.n_elem; ++k)
            names << tr("Distance to Class %1").arg(first.vClassLable(k));
    }
    names << tr("Calculated Class");
    columns.names = {names};
    columns.titles = {QString()};

    NodeBase* folder = validation->GetSubNodeByTag(NT_NodeFold, QStringLiteral("X Distance"), true);
    if (!folder)
        return;
    const ResultAxis samples = samplesOf(m_frame);
    const ResultBlocks blocks = sampleBlocksOf(m_frame);
    // The new matrices are in place before the old ones go, so that no table
    // ever refers to a freed matrix.
    std::vector<std::unique_ptr<arma::mat>> fresh;
    for (std::size_t k = 0; k < models.size(); ++k) {
        const VLT::PCAMD::PCAMD_Scores_NoCV& cm = models[k];
        // Allocated on its own because the table keeps referring to it: the vector may move its
        // pointers as it grows, but the matrix stays at its address.
        auto matrix = std::make_unique<arma::mat>();
        // Joining needs equal row counts. 20 samples and 3 classes give a 20 by 4 matrix; when the
        // labels do not match the rows, the matrix stays empty and the table is still filled with
        // it.
        if (cm.vCalculatedClassLable.n_elem == cm.mDistanceToEveryClass.n_rows)
            *matrix = arma::join_rows(cm.mDistanceToEveryClass, cm.vCalculatedClassLable);
        const int number = int(k) + 1;
        // The tag is fixed text and only the display name is translated; k = 0 is shown as PC 1.
        ResultTables::fill(folder, QStringLiteral("X Distance [PC %1]").arg(number),
                           tr("X Distance [PC %1]").arg(number), *matrix, samples, columns, blocks);
        fresh.push_back(std::move(matrix));
    }
    // From here on fresh holds the matrices of the previous call and frees them when the method
    // returns.
    m_distances.swap(fresh);
}

// The PCA part comes from the shared helper, which also supplies the residual and explained
// variance tables used by the plots. The two class tables added here have a row per sample and a
// column per component count.
void NodeModelPCAMD::addValidationTables(NodeBase* folder)
{
    PCAResultTables::addValidation(folder, m_frame, m_model, staticMetaObject.className());
    const ResultAxis samples = samplesOf(m_frame);
    const ResultBlocks sampleBlocks = sampleBlocksOf(m_frame);
    const VLT::PCAMD::PCAMD_Model& r = m_model;
    auto components = [this](arma::uword m) { return ResultAxis::counted(tr("PC %1"), 1, int(m), tr("PC #")); };
    ResultTables::fill(folder, "Y Predicted", tr("Y Predicted"), r.YPredicted, samples,
                       components(r.YPredicted.n_cols), sampleBlocks);
    // The display name differs from the tag here, so a lookup must use "Y Predicted Validation".
    ResultTables::fill(folder, "Y Predicted Validation", tr("Y Predicted of CV"), r.YPredictedValidation, samples,
                       components(r.YPredictedValidation.n_cols), sampleBlocks);
}

// Gives each plot pointers to the table nodes it draws from and links its marking to the node. It
// relies on the tables being in their folders already, and a plot that cannot be obtained is
// skipped without affecting the others.
void NodeModelPCAMD::addPlots(NodeBase* modeling, NodeBase* validation, NodeBase* plots)
{
    // A record read without its model (no "optLV") leaves the plots' suggestion unset.
    const int optimal = m_model.optLV.n_elem > 0 ? int(m_model.optLV(0)) : -1;
    auto wire = [this, optimal](NodeMatrixSubSetPlot* plot) {
        plot->m_optimal = optimal;
        // AddResultNodes can run again on plots that are already connected. Without the unique
        // flag each run would add another link, and one marking would be delivered several times.
        const auto how = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
        connect(plot, &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, this,
                &NodeModelXY::markedDataGUIDsChangedSignal, how);
        // Closes the circle: a marking in one plot goes up to the node's signal and from there to
        // every wired plot, the sender included. The calls are direct, so a slot that always
        // emitted the signal again would recurse without end.
        connect(this, &NodeModelXY::markedDataGUIDsChangedSignal, plot,
                &NodeMatrixSubSetPlot::markedDataGUIDsChangedSlot, how);
    };

    if (auto* p = plotIn<NodePCABiPlot>(plots, NT_NodePCABiPlot, QStringLiteral("BiPlot"), tr("BiPlot"))) {
        // Set here although wire sets it too, because modifyScoreLoading runs before wire; both
        // matrices must be in place by then as well.
        p->m_optimal = optimal;
        p->m_scoreMatrix = tableIn(modeling, "X Scores");
        p->m_loadingMatrix = tableIn(modeling, "X Loadings");
        p->modifyScoreLoading();
        wire(p);
    }
    if (auto* p = plotIn<NodePCAExplained>(plots, NT_NodePCAExplained, QStringLiteral("Explained"), tr("Explained"))) {
        p->m_calExplainedXMatrix = tableIn(validation, "Explained X Total Variance");
        p->m_valExplainedXMatrix = tableIn(validation, "Explained X Total Validation Variance");
        p->m_calResidualXMatrix = tableIn(validation, "X Total Residuals");
        p->m_valResidualXMatrix = tableIn(validation, "X Total Validation Residuals");
        wire(p);
    }
    if (auto* p = plotIn<NodePCALeverageHotellingT2>(plots, NT_NodePCALeverageHotellingT2,
                                                     QStringLiteral("Hotelling's T2"), tr("Hotelling's T2"))) {
        p->m_T2Matrix = tableIn(modeling, "Hotelling T2");
        p->m_leverageMatrix = tableIn(modeling, "Sample Leverage");
        p->m_T2LimitsMatrix = tableIn(modeling, "Hotelling T2 Limits");
        wire(p);
    }
    if (auto* p = plotIn<NodePCAInfluence>(plots, NT_NodePCAInfluence, QStringLiteral("Influence"), tr("Influence"))) {
        p->m_calLeverageMatrix = tableIn(modeling, "Sample Leverage");
        p->m_calResidualsMatrix = tableIn(validation, "X Sample Residuals");
        p->m_calExplainedMatrix = tableIn(validation, "Explained X Sample Variance");
        p->m_valLeverageMatrix = tableIn(validation, "Test Sample Leverage");
        p->m_valResidualsMatrix = tableIn(validation, "X Sample Validation Residuals");
        p->m_valExplainedMatrix = tableIn(validation, "Explained X Sample Validation Variance");
        wire(p);
    }
    if (auto* p = plotIn<NodePCAInfluence2>(plots, NT_NodePCAInfluence2, QStringLiteral("Influence2"),
                                            tr("Influence2"))) {
        p->m_calT2Matrix = tableIn(modeling, "Hotelling T2");
        // Unlike the other validation inputs of this plot, this table is in the modeling folder.
        p->m_valT2Matrix = tableIn(modeling, "Hotelling T2 Validation");
        p->m_calLeverageMatrix = tableIn(modeling, "Sample Leverage");
        p->m_valLeverageMatrix = tableIn(validation, "Test Sample Leverage");
        p->m_QResidualsMatrix = tableIn(validation, "X Sample Q Residuals");
        p->m_valQResidualsMatrix = tableIn(validation, "X Sample Validation Q Residuals");
        wire(p);
    }
    if (auto* p = plotIn<NodePCALoading>(plots, NT_NodePCALoading, QStringLiteral("Loadings"), tr("Loadings"))) {
        p->m_loadingMatrix = tableIn(modeling, "X Loadings");
        wire(p);
    }
    if (auto* p = plotIn<NodePCAResiduals>(plots, NT_NodePCAResiduals, QStringLiteral("Residuals"), tr("Residuals"))) {
        p->m_qResidualMatrix = tableIn(validation, "X Sample Q Residuals");
        wire(p);
    }
    if (auto* p = plotIn<NodePCAScores>(plots, NT_NodePCAScores, QStringLiteral("Scores"), tr("Scores"))) {
        p->m_calMatrix = tableIn(modeling, "X Scores");
        p->m_valMatrix = tableIn(validation, "Test Sample Scores");
        // Points into the record itself. The address stays valid when the model is replaced, since
        // m_model is assigned to and not created anew, but the plot must not outlive this node.
        p->m_hotellingT2Ellipse = &m_model.HotellingT2Ellipse;
        wire(p);
    }
    if (auto* p = plotIn<NodePCACalValERSamples>(plots, NT_NodePCACalValERSamples,
                                                 QStringLiteral("X Sample Explained Variance & Residuals"),
                                                 tr("X Sample Explained Variance & Residuals"))) {
        // These are the same four tables that the Influence plot uses, here without the leverages.
        p->m_calResidualMatrix = tableIn(validation, "X Sample Residuals");
        p->m_valResidualMatrix = tableIn(validation, "X Sample Validation Residuals");
        p->m_calExplainedMatrix = tableIn(validation, "Explained X Sample Variance");
        p->m_valExplainedMatrix = tableIn(validation, "Explained X Sample Validation Variance");
        wire(p);
    }
}

} // namespace Interfaces
} // namespace VLT
