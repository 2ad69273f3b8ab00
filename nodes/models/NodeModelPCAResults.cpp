// Result folders, tables and plots of the PCA model node.

#include "models/NodeModelPCA.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/ResultTables.h"
#include "plots/results/ModelResultPlots.h"

namespace VLT {
namespace Interfaces {

namespace {
const QStringList kLimitLevels{"0.1%", "0.5%", "1%", "5%", "10%", "25%"};

NodeMatrix* tableIn(NodeBase* folder, const char* tag)
{
    return qobject_cast<NodeMatrix*>(
        folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, QString::fromLatin1(tag), true));
}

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
    if (!modeling || !validation || !plots)
        return 0;
    modeling->SetName(tr("Modeling"));
    addModelingTables(modeling);
    addValidationTables(validation);
    addPlots(modeling, validation, plots);
    // Validation children show this record beside theirs: they follow it.
    relinkValidationChildren();
    return 0;
}

void NodeModelPCA::addModelingTables(NodeBase* folder)
{
    const ModelCalibrationFrame& f = m_frame;
    const ResultAxis samples{f.Mat_rowNames, f.Mat_rowNamesTitles, f.Mat_rowNamesGUIDs, f.Mat_rowGUIDs};
    const ResultAxis variables{f.Mat_colNames, f.Mat_colNamesTitles, f.Mat_colNamesGUIDs, f.Mat_colGUIDs};
    ResultBlocks sampleBlocks;
    sampleBlocks.classTables = f.map_YcolGuid_SampleClassTable;
    sampleBlocks.y = &f.Mat_Y;
    sampleBlocks.yTitles = f.Mat_Y_Titles;
    sampleBlocks.yColGUIDs = f.Mat_Y_colGUIDs;
    ResultBlocks variableBlocks;
    variableBlocks.x = &f.Mat_X;
    variableBlocks.xTitles = f.Mat_X_Titles;
    variableBlocks.xRowGUIDs = f.Mat_X_rowGUIDs;

    auto components = [this](arma::uword m) { return ResultAxis::counted(tr("PC %1"), 1, int(m), tr("PC #")); };
    auto plainComponents = [this](arma::uword m) {
        return ResultAxis::counted(QStringLiteral("PC %1"), 1, int(m), tr("PCs"));
    };
    const VLT::PCA::PCA_Model& r = m_model;

    ResultTables::fill(folder, "Hotelling T2", tr("Hotelling T2"), r.HotellingT2, samples,
                       components(r.HotellingT2.n_cols), sampleBlocks);
    ResultTables::fill(folder, "Hotelling T2 Validation", tr("Hotelling T2 Validation"), r.HotellingT2Validation,
                       samples, components(r.HotellingT2Validation.n_cols), sampleBlocks);
    ResultAxis levels;
    levels.names = {kLimitLevels};
    levels.titles = {QStringLiteral("1-a%")};
    ResultTables::fill(folder, "Hotelling T2 Limits", tr("Hotelling T2 Limits"), r.HotellingT2Limits, levels,
                       components(r.HotellingT2Limits.n_cols));
    ResultTables::fill(folder, "Sample Leverage", tr("Sample Leverage"), r.SampleLeverage, samples,
                       plainComponents(r.SampleLeverage.n_cols), sampleBlocks);
    ResultTables::fill(folder, "X Means", tr("X Means"), r.xCent, ResultAxis::single(tr("X Means"), tr("X Means")),
                       variables, variableBlocks);
    ResultTables::fill(folder, "X Weights", tr("X Weights"), r.xWeights,
                       ResultAxis::single(tr("X Weights"), tr("X Weights")), variables, variableBlocks);
    ResultTables::fill(folder, "X Loadings", tr("X Loadings"), r.xLoadings, components(r.xLoadings.n_rows), variables,
                       variableBlocks);
    ResultTables::fill(folder, "X Scores", tr("X Scores"), r.xScores, samples, plainComponents(r.xScores.n_cols),
                       sampleBlocks);
    ResultTables::fillPlain(folder, "X Eigen Values", tr("X Eigen Values"), r.vEigVal, components(r.vEigVal.n_elem),
                            ResultAxis::single(tr("Eigen Values"), tr("Eigen Values")));
}

void NodeModelPCA::addValidationTables(NodeBase* folder)
{
    const ModelCalibrationFrame& f = m_frame;
    const ResultAxis samples{f.Mat_rowNames, f.Mat_rowNamesTitles, f.Mat_rowNamesGUIDs, f.Mat_rowGUIDs};
    const ResultAxis variables{f.Mat_colNames, f.Mat_colNamesTitles, f.Mat_colNamesGUIDs, f.Mat_colGUIDs};
    ResultBlocks sampleBlocks;
    sampleBlocks.classTables = f.map_YcolGuid_SampleClassTable;
    sampleBlocks.y = &f.Mat_Y;
    sampleBlocks.yTitles = f.Mat_Y_Titles;
    sampleBlocks.yColGUIDs = f.Mat_Y_colGUIDs;
    ResultBlocks variableBlocks;
    variableBlocks.x = &f.Mat_X;
    variableBlocks.xTitles = f.Mat_X_Titles;
    variableBlocks.xRowGUIDs = f.Mat_X_rowGUIDs;

    auto counts = [this](arma::uword m) { return ResultAxis::counted(tr("PC %1"), 0, int(m), tr("PC #")); };
    const ResultAxis scoreColumns = ResultAxis::counted(QStringLiteral("PC %1"), 1, int(m_model.xScores.n_cols),
                                                        tr("PCs"));
    const ResultAxis calibration = ResultAxis::single(tr("Calibration"), tr(""));
    const ResultAxis validation = ResultAxis::single(tr("Validation"), tr(""));
    const VLT::PCA::PCA_Model& r = m_model;

    // Statistics by component count (rows), then by sample (columns).
    auto byCount = [&](const char* tag, const QString& name, const arma::mat& m, const ResultAxis& cols,
                       const ResultBlocks& blocks) {
        ResultTables::fill(folder, QString::fromLatin1(tag), name, m, counts(m.n_rows), cols, blocks);
    };
    auto bySample = [&](const char* tag, const QString& name, const arma::mat& m) {
        ResultTables::fill(folder, QString::fromLatin1(tag), name, m, samples, counts(m.n_cols), sampleBlocks);
    };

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
    addResidualFolder(folder, QStringLiteral("X Residuals"), QStringLiteral("X Residuals [PC %1]"),
                      tr("X Residuals [PC %1]"), r.xResiduals);
    addResidualFolder(folder, QStringLiteral("X Validation Residuals"), QStringLiteral("X Validation Residuals [PC %1]"),
                      tr("X Validation Residuals [PC %1]"), r.xResidualsValidation);
    byCount("X Total Residuals", tr("X Total Residuals"), r.xTotalResiduals, calibration, ResultBlocks());
    byCount("X Total Validation Residuals", tr("X Total Residuals of CV"), r.xTotalResidualsValidation, validation,
            ResultBlocks());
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

void NodeModelPCA::addResidualFolder(NodeBase* folder, const QString& tag, const QString& tagPattern,
                                     const QString& namePattern, const arma::field<arma::mat>& residuals)
{
    if (residuals.n_elem == 0)
        return;
    NodeBase* sub = folder->GetSubNodeByTag(NT_NodeFold, tag, true);
    if (!sub)
        return;
    const ModelCalibrationFrame& f = m_frame;
    const ResultAxis samples{f.Mat_rowNames, f.Mat_rowNamesTitles, f.Mat_rowNamesGUIDs, f.Mat_rowGUIDs};
    const ResultAxis variables{f.Mat_colNames, f.Mat_colNamesTitles, f.Mat_colNamesGUIDs, f.Mat_colGUIDs};
    ResultBlocks blocks;
    blocks.classTables = f.map_YcolGuid_SampleClassTable;
    blocks.y = &f.Mat_Y;
    blocks.yTitles = f.Mat_Y_Titles;
    blocks.yColGUIDs = f.Mat_Y_colGUIDs;
    blocks.x = &f.Mat_X;
    blocks.xTitles = f.Mat_X_Titles;
    blocks.xRowGUIDs = f.Mat_X_rowGUIDs;
    for (arma::uword i = 0; i < residuals.n_elem; ++i)
        ResultTables::fill(sub, tagPattern.arg(i), namePattern.arg(i), residuals(i), samples, variables, blocks);
}

void NodeModelPCA::addPlots(NodeBase* modeling, NodeBase* validation, NodeBase* plots)
{
    // A record read without its model (no "optLV") leaves the plots' suggestion unset.
    const int optimal = m_model.optLV.n_elem > 0 ? int(m_model.optLV(0)) : -1;
    auto wire = [this, optimal](NodeMatrixSubSetPlot* plot) {
        plot->m_optimal = optimal;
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
        p->modifyScoreLoading();
        wire(p);
    }
    if (auto* p = plotIn<NodePCAExplained>(plots, NT_NodePCAExplained, QStringLiteral("Explained"), tr("Explained"))) {
        p->m_optimal = optimal;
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
