// Result folders, tables and plots of the PCA-MD model node. The plots are
// those of the PCA model and show the PCA part; the class results are tables.

#include "models/NodeModelPCAMD.h"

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

ResultAxis samplesOf(const ModelCalibrationFrame& f)
{
    return ResultAxis{f.Mat_rowNames, f.Mat_rowNamesTitles, f.Mat_rowNamesGUIDs, f.Mat_rowGUIDs};
}

ResultAxis variablesOf(const ModelCalibrationFrame& f)
{
    return ResultAxis{f.Mat_colNames, f.Mat_colNamesTitles, f.Mat_colNamesGUIDs, f.Mat_colGUIDs};
}

ResultBlocks sampleBlocksOf(const ModelCalibrationFrame& f)
{
    ResultBlocks b;
    b.classTables = f.map_YcolGuid_SampleClassTable;
    b.y = &f.Mat_Y;
    b.yTitles = f.Mat_Y_Titles;
    b.yColGUIDs = f.Mat_Y_colGUIDs;
    return b;
}

ResultBlocks variableBlocksOf(const ModelCalibrationFrame& f)
{
    ResultBlocks b;
    b.x = &f.Mat_X;
    b.xTitles = f.Mat_X_Titles;
    b.xRowGUIDs = f.Mat_X_rowGUIDs;
    return b;
}
} // namespace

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

    const arma::mat& diagnostics = m_model.PredictionDiagnostics;
    ResultAxis errorColumns;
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
    const ResultAxis samples = samplesOf(m_frame);
    const ResultAxis variables = variablesOf(m_frame);
    const ResultBlocks sampleBlocks = sampleBlocksOf(m_frame);
    const ResultBlocks variableBlocks = variableBlocksOf(m_frame);
    auto components = [this](arma::uword m) { return ResultAxis::counted(tr("PC %1"), 1, int(m), tr("PC #")); };
    auto plain = [](arma::uword m, const QString& title) {
        return ResultAxis::counted(QStringLiteral("PC %1"), 1, int(m), title);
    };
    const VLT::PCAMD::PCAMD_Model& r = m_model;

    ResultTables::fill(folder, "Errors", tr("Errors"), r.error, plain(r.error.n_rows, tr("PC #")),
                       ResultAxis::single(tr("Errors"), QString()));
    ResultTables::fill(folder, "Errors Validation", tr("Errors Validation"), r.errorValidation,
                       plain(r.errorValidation.n_rows, tr("PC #")), ResultAxis::single(tr("Errors"), QString()));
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
                       plain(r.SampleLeverage.n_cols, tr("PCs")), sampleBlocks);
    ResultTables::fill(folder, "X Means", tr("X Means"), r.xCent, ResultAxis::single(tr("X Means"), tr("X Means")),
                       variables, variableBlocks);
    ResultTables::fill(folder, "X Weights", tr("X Weights"), r.xWeights,
                       ResultAxis::single(tr("X Weights"), tr("X Weights")), variables, variableBlocks);
    ResultTables::fill(folder, "X Loadings", tr("X Loadings"), r.xLoadings, components(r.xLoadings.n_rows), variables,
                       variableBlocks);
    ResultTables::fill(folder, "X Scores", tr("X Scores"), r.xScores, samples, plain(r.xScores.n_cols, tr("PCs")),
                       sampleBlocks);
    ResultTables::fillPlain(folder, "X Eigen Values", tr("X Eigen Values"), r.vEigVal, components(r.vEigVal.n_elem),
                            ResultAxis::single(tr("Eigen Values"), tr("Eigen Values")));
}

void NodeModelPCAMD::addDistanceTables(NodeBase* validation)
{
    const std::vector<VLT::PCAMD::PCAMD_Scores_NoCV>& models = m_model.vPCAMD_scores_nocv_Vec;
    ResultAxis columns;
    QStringList names;
    if (!models.empty()) {
        const VLT::PCAMD::PCAMD_Scores_NoCV& first = models.front();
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
        auto matrix = std::make_unique<arma::mat>();
        if (cm.vCalculatedClassLable.n_elem == cm.mDistanceToEveryClass.n_rows)
            *matrix = arma::join_rows(cm.mDistanceToEveryClass, cm.vCalculatedClassLable);
        const int number = int(k) + 1;
        ResultTables::fill(folder, QStringLiteral("X Distance [PC %1]").arg(number),
                           tr("X Distance [PC %1]").arg(number), *matrix, samples, columns, blocks);
        fresh.push_back(std::move(matrix));
    }
    m_distances.swap(fresh);
}

void NodeModelPCAMD::addValidationTables(NodeBase* folder)
{
    const ResultAxis samples = samplesOf(m_frame);
    const ResultAxis variables = variablesOf(m_frame);
    const ResultBlocks sampleBlocks = sampleBlocksOf(m_frame);
    const ResultBlocks variableBlocks = variableBlocksOf(m_frame);
    auto counts = [this](arma::uword m) { return ResultAxis::counted(tr("PC %1"), 0, int(m), tr("PC #")); };
    const ResultAxis scoreColumns = ResultAxis::counted(QStringLiteral("PC %1"), 1, int(m_model.xScores.n_cols),
                                                        tr("PCs"));
    const ResultAxis calibration = ResultAxis::single(tr("Calibration"), QString());
    const ResultAxis validation = ResultAxis::single(tr("Validation"), QString());
    const VLT::PCAMD::PCAMD_Model& r = m_model;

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
    auto components = [this](arma::uword m) { return ResultAxis::counted(tr("PC %1"), 1, int(m), tr("PC #")); };
    ResultTables::fill(folder, "Y Predicted", tr("Y Predicted"), r.YPredicted, samples,
                       components(r.YPredicted.n_cols), sampleBlocks);
    ResultTables::fill(folder, "Y Predicted Validation", tr("Y Predicted of CV"), r.YPredictedValidation, samples,
                       components(r.YPredictedValidation.n_cols), sampleBlocks);
}

void NodeModelPCAMD::addResidualFolder(NodeBase* folder, const QString& tag, const QString& tagPattern,
                                       const QString& namePattern, const arma::field<arma::mat>& residuals)
{
    if (residuals.n_elem == 0)
        return;
    NodeBase* sub = folder->GetSubNodeByTag(NT_NodeFold, tag, true);
    if (!sub)
        return;
    ResultBlocks blocks = sampleBlocksOf(m_frame);
    const ResultBlocks variableBlocks = variableBlocksOf(m_frame);
    blocks.x = variableBlocks.x;
    blocks.xTitles = variableBlocks.xTitles;
    blocks.xRowGUIDs = variableBlocks.xRowGUIDs;
    for (arma::uword i = 0; i < residuals.n_elem; ++i)
        ResultTables::fill(sub, tagPattern.arg(i), namePattern.arg(i), residuals(i), samplesOf(m_frame),
                           variablesOf(m_frame), blocks);
}

void NodeModelPCAMD::addPlots(NodeBase* modeling, NodeBase* validation, NodeBase* plots)
{
    // A record read without its model (no "optLV") leaves the plots' suggestion unset.
    const int optimal = m_model.optLV.n_elem > 0 ? int(m_model.optLV(0)) : -1;
    auto wire = [this, optimal](NodeMatrixSubSetPlot* plot) {
        plot->m_optimal = optimal;
        const auto how = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
        connect(plot, &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, this,
                &NodeModelXY::markedDataGUIDsChangedSignal, how);
        connect(this, &NodeModelXY::markedDataGUIDsChangedSignal, plot,
                &NodeMatrixSubSetPlot::markedDataGUIDsChangedSlot, how);
    };

    if (auto* p = plotIn<NodePCABiPlot>(plots, NT_NodePCABiPlot, QStringLiteral("BiPlot"), tr("BiPlot"))) {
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
        p->m_valT2Matrix = tableIn(modeling, "Hotelling T2 Validation");
        p->m_calLeverageMatrix = tableIn(modeling, "Sample Leverage");
        p->m_valLeverageMatrix = tableIn(validation, "Test Sample Leverage");
        p->m_QResidualsMatrix = tableIn(validation, "X Sample Q Residuals");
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
        p->m_hotellingT2Ellipse = &m_model.HotellingT2Ellipse;
        wire(p);
    }
    if (auto* p = plotIn<NodePCACalValERSamples>(plots, NT_NodePCACalValERSamples,
                                                 QStringLiteral("X Sample Explained Variance & Residuals"),
                                                 tr("X Sample Explained Variance & Residuals"))) {
        p->m_calResidualMatrix = tableIn(validation, "X Sample Residuals");
        p->m_valResidualMatrix = tableIn(validation, "X Sample Validation Residuals");
        p->m_calExplainedMatrix = tableIn(validation, "Explained X Sample Variance");
        p->m_valExplainedMatrix = tableIn(validation, "Explained X Sample Validation Variance");
        wire(p);
    }
}

} // namespace Interfaces
} // namespace VLT
