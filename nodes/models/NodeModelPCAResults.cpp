// Result folders, tables and plots of the PCA model node.

#include "models/NodeModelPCA.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/PCAResultTables.h"
#include "models/ResultTables.h"
#include "plots/results/ModelResultPlots.h"

namespace VLT {
namespace Interfaces {

namespace {

// The result is null when no such node is returned or when the node is not a NodeMatrix, as
// qobject_cast passes null through. The tag is the fixed English key of the table, not its
// translated display name.
NodeMatrix* tableIn(NodeBase* folder, const char* tag)
{
    return qobject_cast<NodeMatrix*>(
        folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, QString::fromLatin1(tag), true));
}

// Lookup uses the untranslated tag, while the display name is set again on each call. A plot is
// thus found whatever the language of the interface, and its name follows the current one. Null
// means there is no plot of that class to fill.
template <typename Plot>
Plot* plotIn(NodeBase* folder, NodeBase::NodeType type, const QString& tag, const QString& name)
{
    auto* plot = qobject_cast<Plot*>(folder->GetSubNodeByTag(type, tag, true));
    if (plot)
        plot->SetName(name);
    return plot;
}
} // namespace

int NodeModelPCA::AddResultNodes()
{
    NodeBase* modeling = GetSubNode(NT_NodeFoldResult, true);
    NodeBase* validation = GetSubNode(NT_NodeFoldValidation, true);
    NodeBase* plots = GetSubNode(NT_NodeFoldPlots, true);
    // The tables and plots need all three folders, so nothing is filled when one of them is
    // missing.
    if (!modeling || !validation || !plots)
        return 0;
    modeling->SetName(tr("Modeling"));
    // Both sets of tables come before the plots, because addPlots looks the tables up by tag and
    // keeps pointers to them.
    addModelingTables(modeling);
    addValidationTables(validation);
    addPlots(modeling, validation, plots);
    // Validation children show this record beside theirs: they follow it.
    relinkValidationChildren();
    return 0;
}

void NodeModelPCA::addModelingTables(NodeBase* folder)
{
    // staticMetaObject belongs to this class and not to the object's dynamic type, so a derived
    // node would still pass the name of NodeModelPCA.
    PCAResultTables::addModeling(folder, m_frame, m_model, staticMetaObject.className());
}

void NodeModelPCA::addValidationTables(NodeBase* folder)
{
    PCAResultTables::addValidation(folder, m_frame, m_model, staticMetaObject.className());
}

void NodeModelPCA::addPlots(NodeBase* modeling, NodeBase* validation, NodeBase* plots)
{
    // A record read without its model (no "optLV") leaves the plots' suggestion unset.
    const int optimal = m_model.optLV.n_elem > 0 ? int(m_model.optLV(0)) : -1;
    // Connects a plot with the node in both directions. A plot's marking signal is passed on as
    // the node's own signal, and that one calls the slot of each wired plot, the sender included.
    // This keeps the markings of all plots in step without the plots knowing each other.
    auto wire = [this, optimal](NodeMatrixSubSetPlot* plot) {
        plot->m_optimal = optimal;
        // Direct delivery runs the slots before the emit returns. Unique stops a second connection
        // when this method runs again over plots that already exist; a doubled one would deliver
        // each marking twice.
        const auto how = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
        connect(plot, &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, this,
                &NodeModelX::markedDataGUIDsChangedSignal, how);
        connect(this, &NodeModelX::markedDataGUIDsChangedSignal, plot,
                &NodeMatrixSubSetPlot::markedDataGUIDsChangedSlot, how);
    };

    if (auto* p = plotIn<NodePCABiPlot>(plots, NT_NodePCABiPlot, QStringLiteral("BiPlot"), tr("Biplot"))) {
        p->m_optimal = optimal;
        p->m_scoreMatrix = tableIn(modeling, "X Scores");
        p->m_loadingMatrix = tableIn(modeling, "X Loadings");
        // Comes after both table pointers are set and before the plot is connected to the node.
        p->modifyScoreLoading();
        wire(p);
    }
    if (auto* p = plotIn<NodePCAExplained>(plots, NT_NodePCAExplained, QStringLiteral("Explained"), tr("Explained"))) {
        p->m_optimal = optimal;
        // This plot draws on the validation folder alone, for the calibration curves as well as
        // the validation ones.
        p->m_calExplainedXMatrix = tableIn(validation, "Explained X Total Variance");
        p->m_calResidualXMatrix = tableIn(validation, "X Total Residuals");
        p->m_valResidualXMatrix = tableIn(validation, "X Total Validation Residuals");
        p->m_valExplainedXMatrix = tableIn(validation, "Explained X Total Validation Variance");
        wire(p);
    }
    if (auto* p = plotIn<NodePCALeverageHotellingT2>(plots, NT_NodePCALeverageHotellingT2,
                                                     QStringLiteral("Hotelling's T2"), tr("Hotelling's T2"))) {
        p->m_optimal = optimal;
        p->m_T2LimitsMatrix = tableIn(modeling, "Hotelling T2 Limits");
        p->m_T2Matrix = tableIn(modeling, "Hotelling T2");
        p->m_leverageMatrix = tableIn(modeling, "Sample Leverage");
        wire(p);
    }
    // Calibration leverage comes from the modeling folder, while residuals and explained variance
    // lie in the validation folder for calibration and validation samples alike. The folder passed
    // to tableIn therefore does not follow the cal or val prefix of the member.
    if (auto* p = plotIn<NodePCAInfluence>(plots, NT_NodePCAInfluence, QStringLiteral("Influence"), tr("Influence"))) {
        p->m_optimal = optimal;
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
        p->m_optimal = optimal;
        p->m_calT2Matrix = tableIn(modeling, "Hotelling T2");
        p->m_calLeverageMatrix = tableIn(modeling, "Sample Leverage");
        p->m_valLeverageMatrix = tableIn(validation, "Test Sample Leverage");
        p->m_QResidualsMatrix = tableIn(validation, "X Sample Q Residuals");
        p->m_valQResidualsMatrix = tableIn(validation, "X Sample Validation Q Residuals");
        // Unlike the other validation tables of this plot, the validation T2 values are looked up
        // in the modeling folder.
        p->m_valT2Matrix = tableIn(modeling, "Hotelling T2 Validation");
        wire(p);
    }
    if (auto* p = plotIn<NodePCALoading>(plots, NT_NodePCALoading, QStringLiteral("Loadings"), tr("Loadings"))) {
        p->m_optimal = optimal;
        p->m_loadingMatrix = tableIn(modeling, "X Loadings");
        wire(p);
    }
    if (auto* p = plotIn<NodePCAResiduals>(plots, NT_NodePCAResiduals, QStringLiteral("Residuals"), tr("Residuals"))) {
        p->m_optimal = optimal;
        p->m_qResidualMatrix = tableIn(validation, "X Sample Q Residuals");
        wire(p);
    }
    if (auto* p = plotIn<NodePCAScores>(plots, NT_NodePCAScores, QStringLiteral("Scores"), tr("Scores"))) {
        p->m_optimal = optimal;
        p->m_calMatrix = tableIn(modeling, "X Scores");
        p->m_valMatrix = tableIn(validation, "Test Sample Scores");
        // The plot gets a pointer into the node's record, not a table node. It stays valid while
        // the node lives, since a new record is assigned into m_model in place, but the plot must
        // not use it after the node is gone.
        p->m_hotellingT2Ellipse = &m_model.HotellingT2Ellipse;
        wire(p);
    }
    if (auto* p = plotIn<NodePCACalValERSamples>(plots, NT_NodePCACalValERSamples,
                                                 QStringLiteral("X Sample Explained Variance & Residuals"),
                                                 tr("X Sample Explained Variance & Residuals"))) {
        p->m_optimal = optimal;
        p->m_calResidualMatrix = tableIn(validation, "X Sample Residuals");
        p->m_calExplainedMatrix = tableIn(validation, "Explained X Sample Variance");
        p->m_valResidualMatrix = tableIn(validation, "X Sample Validation Residuals");
        p->m_valExplainedMatrix = tableIn(validation, "Explained X Sample Validation Variance");
        wire(p);
    }
}

} // namespace Interfaces
} // namespace VLT
