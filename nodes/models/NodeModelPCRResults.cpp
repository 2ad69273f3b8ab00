// Result folders, tables and plots of the PCR model node.

#include "models/NodeModelPCR.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/XYResultTree.h"
#include "plots/results/ModelResultPlots.h"

namespace VLT {
namespace Interfaces {

namespace {
using Id = XYResultTree::Identity;

const char* const kDiagnostics[] = {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPCR", "R2Y"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPCR", "Q2Y"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPCR", "PRESS"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPCR", "RMSECV"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPCR", "Bias"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPCR", "SECV"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPCR", "Slope"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPCR", "Offset"),
                                    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeModelPCR", "Correlation")};
} // namespace

int NodeModelPCR::AddResultNodes()
{
    XYResultTree tree(*this, m_frame, tr("Overview"), tr("Modeling"));
    NodeBase* overview = tree.overview();
    NodeBase* modeling = tree.modeling();
    NodeBase* cv = tree.crossValidation();
    if (!overview || !modeling || !cv || !tree.plots())
        return 0;
    const VLT::PCR1::PCR1_Model& r = m_model;

    // Component axes: the plain "PC %1" form and the translated one.
    auto pc = [](int first, arma::uword n, const QString& title) {
        return XYResultTree::components(QStringLiteral("PC %1"), first, n, title);
    };
    auto pcT = [this](int first, arma::uword n) { return XYResultTree::components(tr("PC %1"), first, n, tr("PC #")); };
    auto single = [](const QString& label, const QString& title) { return ResultAxis::single(label, title); };
    ResultAxis yNames;
    yNames.names = {getYNames()};
    yNames.titles = {tr("Y Names")};
    const ResultAxis calibration = single(tr("Calibration"), QString());
    const ResultAxis validation = single(tr("Validation"), QString());

    // Overview
    ResultAxis diagnostics;
    diagnostics.titles = {tr("Prediction Diagnostics")};
    // The nine names whatever the width: a table they do not fit stays empty.
    QStringList diagnosticNames;
    for (const char* name : kDiagnostics)
        diagnosticNames << tr(name);
    diagnostics.names = {diagnosticNames};
    tree.table(overview, "Prediction Diagnostics", tr("Prediction Diagnostics"), r.PredictionDiagnostics, Id::Built,
               pc(1, r.PredictionDiagnostics.n_rows, tr("PCs")), diagnostics);

    // Modeling
    ResultAxis levels;
    levels.names = {QStringList{"0.1%", "0.5%", "1%", "5%", "10%", "25%"}};
    levels.titles = {QStringLiteral("1-a%")};
    tree.table(modeling, "Beta Coefficients", tr("Beta Coefficients"), r.regcoef_original_all, Id::Coefficients,
               pc(1, r.regcoef_original_all.n_rows, tr("PCs")));
    tree.table(modeling, "Hotelling T2", tr("Hotelling T2"), r.HotellingT2, Id::Samples, ResultAxis(),
               pcT(1, r.HotellingT2.n_cols));
    tree.table(modeling, "Hotelling T2 Validation", tr("Hotelling T2 Validation"), r.HotellingT2Validation,
               Id::Samples, ResultAxis(), pcT(1, r.HotellingT2Validation.n_cols));
    tree.table(modeling, "Hotelling T2 Limits", tr("Hotelling T2 Limits"), r.HotellingT2Limits, Id::Built, levels,
               pcT(1, r.HotellingT2Limits.n_cols));
    tree.table(modeling, "Q2Y", tr("Q2Y"), r.Q2Y, Id::Built, pc(1, r.Q2Y.n_rows, tr("PCs")),
               single(tr("Q2Y"), tr("Q2Y")));
    tree.table(modeling, "R2X", tr("R2X"), r.R2X, Id::Built, pc(1, r.R2X.n_rows, tr("PCs")),
               single(tr("R2X"), tr("R2X")));
    tree.table(modeling, "R2Y", tr("R2Y"), r.R2Y, Id::Built, pc(1, r.R2Y.n_rows, tr("PCs")),
               single(tr("R2Y"), tr("R2Y")));
    tree.table(modeling, "Sample Leverage", tr("Sample Leverage"), r.SampleLeverage, Id::Samples, ResultAxis(),
               pc(1, r.SampleLeverage.n_cols, tr("PCs")));
    tree.table(modeling, "X Means", tr("X Means"), r.xCent, Id::Variables, single(tr("X Means"), tr("X Means")));
    tree.table(modeling, "X Weights", tr("X Weights"), r.xWeights, Id::Variables,
               single(tr("X Weights"), tr("X Weights")));
    tree.table(modeling, "Y Means", tr("Y Means"), r.yCent, Id::Built, single(tr("Y Means"), tr("Y Means")), yNames);
    tree.table(modeling, "Y Weights", tr("Y Weights"), r.yWeights, Id::Built,
               single(tr("Y Weights"), tr("Y Weights")), yNames);
    tree.table(modeling, "X Loadings", tr("X Loadings"), r.xLoadings, Id::Variables,
               pc(1, r.xLoadings.n_rows, tr("PCs")));
    tree.table(modeling, "Y Loadings", tr("Y Loadings"), r.yLoadings, Id::Built, pc(1, r.yLoadings.n_rows, tr("PCs")),
               yNames);
    tree.table(modeling, "X Scores", tr("X Scores"), r.xScores, Id::Samples, ResultAxis(),
               pc(1, r.xScores.n_cols, tr("PCs")));

    // Cross-validation: statistics by component count (rows) or by sample (columns).
    auto byCount = [&](const char* tag, const QString& name, const arma::mat& m, Id id, const ResultAxis& cols) {
        tree.table(cv, tag, name, m, id, pcT(0, m.n_rows), cols);
    };
    auto bySample = [&](const char* tag, const QString& name, const arma::mat& m, int first = 0) {
        tree.table(cv, tag, name, m, Id::Samples, ResultAxis(), pcT(first, m.n_cols));
    };
    byCount("Explained X Total Variance", tr("Explained X Total Variance"), r.explained_X_TotalVariance, Id::Built,
            calibration);
    byCount("Explained X Total Validation Variance", tr("Explained X Total Variance of CV"),
            r.explained_X_TotalVarianceValidation, Id::Built, validation);
    byCount("Explained X Variable Variance", tr("Explained X Variable Variance"), r.explained_X_VariableVariance,
            Id::Variables, ResultAxis());
    byCount("Explained X Variable Validation Variance", tr("Explained X Variable Variance of CV"),
            r.explained_X_VariableVarianceValidation, Id::Variables, ResultAxis());
    bySample("Explained X Sample Variance", tr("Explained X Sample Variance"), r.explained_X_SampleVariance);
    bySample("Explained X Sample Validation Variance", tr("Explained X Sample Variance of CV"),
             r.explained_X_SampleVarianceValidation);
    byCount("Explained Y Total Variance", tr("Explained Y Total Variance"), r.explained_Y_TotalVariance, Id::Built,
            calibration);
    byCount("Explained Y Total Validation Variance", tr("Explained Y Total Variance of CV"),
            r.explained_Y_TotalVarianceValidation, Id::Built, validation);
    byCount("Explained Y Variable Variance", tr("Explained Y Variable Variance"), r.explained_Y_VariableVariance,
            Id::Built, yNames);
    byCount("Explained Y Variable Validation Variance", tr("Explained Y Variable Variance of CV"),
            r.explained_Y_VariableVarianceValidation, Id::Built, yNames);
    bySample("Explained Y Sample Variance", tr("Explained Y Sample Variance"), r.explained_Y_SampleVariance);
    bySample("Explained Y Sample Validation Variance", tr("Explained Y Sample Validation Variance"),
             r.explained_Y_SampleVarianceValidation);
    tree.table(cv, "RMS Error of Calibration", tr("RMSEC"), r.RMSE_Calibration, Id::Built,
               pcT(1, r.RMSE_Calibration.n_rows), yNames);
    tree.table(cv, "RMS Error of Validation", tr("RMSECV"), r.RMSE_Validation, Id::Built,
               pcT(1, r.RMSE_Validation.n_rows), yNames);
    const ResultAxis scoreColumns = pc(1, r.xScores.n_cols, tr("PCs"));
    tree.table(cv, "Test Sample Scores", tr("X Scores of CV"), r.xScoresValidation, Id::Samples, ResultAxis(),
               scoreColumns);
    tree.table(cv, "Test Sample Leverage", tr("Sample Leverage of CV"), r.xSampleLeverageValidation, Id::Samples,
               ResultAxis(), scoreColumns);
    byCount("X Total Residuals", tr("X Total Residuals"), r.xTotalResiduals, Id::Built, calibration);
    byCount("X Total Validation Residuals", tr("X Total Residuals of CV"), r.xTotalResidualsValidation, Id::Built,
            validation);
    byCount("X Variable Residuals", tr("X Variable Residuals"), r.xVariableResiduals, Id::Variables, ResultAxis());
    byCount("X Variable Validation Residuals", tr("X Variable Residuals of CV"), r.xVariableResidualsValidation,
            Id::Variables, ResultAxis());
    bySample("X Sample Residuals", tr("X Sample Residuals"), r.xSampleResiduals);
    bySample("X Sample Validation Residuals", tr("X Sample Residuals of CV"), r.xSampleResidualsValidation);
    bySample("X DModX", tr("X DModX"), r.xDModX);
    bySample("X DModX Validation", tr("X DModX of CV"), r.xDModXValidation);
    bySample("X Sample Q Residuals", tr("X Sample Q Residuals"), r.xSample_Q_Residuals);
    bySample("X Sample Validation Q Residuals", tr("X Sample Q Residuals of CV"), r.xSample_Q_ResidualsValidation);
    tree.residualFolder(QStringLiteral("X Residuals"), QStringLiteral("X Residuals [PC %1]"),
                        tr("X Residuals [PC %1]"), r.xResiduals);
    tree.residualFolder(QStringLiteral("X Validation Residuals"), QStringLiteral("X Validation Residuals [PC %1]"),
                        tr("X Validation Residuals [PC %1]"), r.xResidualsValidation);

    // Cube results are shown through the model base's matrices.
    m_YResiduals = XYResultTree::slicesAsColumns(r.yResiduals);
    bySample("Y Residuals", tr("Y Residuals"), m_YResiduals);
    m_YResidualsValidation = XYResultTree::slicesAsColumns(r.yResidualsValidation);
    bySample("Y Validation Residuals", tr("Y Residuals of CV"), m_YResidualsValidation);
    m_YStudentizedResiduals = XYResultTree::slicesAsColumns(r.StudentizedResiduals);
    bySample("Y Studentized Residuals", tr("Y Studentized Residuals"), m_YStudentizedResiduals, 1);
    m_YStudentizedResidualsValidation = XYResultTree::slicesAsColumns(r.StudentizedResidualsValidation);
    bySample("Y Studentized Validation Residuals", tr("Y Studentized Residuals of CV"),
             m_YStudentizedResidualsValidation, 1);
    byCount("Y Total Residuals", tr("Y Total Residuals"), r.yTotalResiduals, Id::Built, calibration);
    byCount("Y Total Validation Residuals", tr("Y Total Residuals of CV"), r.yTotalResidualsValidation, Id::Built,
            validation);
    byCount("Y Variable Residuals", tr("Y Variable Residuals"), r.yVariableResiduals, Id::Built, yNames);
    byCount("Y Variable Validation Residuals", tr("Y Variable Residuals of CV"), r.yVariableResidualsValidation,
            Id::Built, yNames);
    bySample("Y Sample Residuals", tr("Y Sample Residuals"), r.ySampleResiduals);
    bySample("Y Sample Validation Residuals", tr("Y Sample Residuals of CV"), r.ySampleResidualsValidation);
    bySample("Y DModY", tr("Y DModY"), r.yDModY);
    bySample("Y DModY Validation", tr("Y DModY of CV"), r.yDModYValidation);
    m_YPredicted = XYResultTree::slicesAsColumns(r.YPredicted);
    bySample("Y Predicted Calibration", tr("Y Predicted"), m_YPredicted, 1);
    m_YPredictedValidation = XYResultTree::slicesAsColumns(r.YPredictedValidation);
    bySample("Y Predicted Validation", tr("Y Predicted of CV"), m_YPredictedValidation, 1);
    m_YPredictedError = XYResultTree::slicesAsColumns(r.YPredictedError);
    bySample("Y Predicted Error Calibration", tr("Y Predicted Error"), m_YPredictedError, 1);
    m_YPredictedErrorValidation = XYResultTree::slicesAsColumns(r.YPredictedErrorValidation);
    bySample("Y Predicted Error Validation", tr("Y Predicted Error of CV"), m_YPredictedErrorValidation, 1);

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PCR Running."), Msg::Information, NT_NodeCommandModelPCR));

    addPlots(tree);
    return 0;
}

void NodeModelPCR::addPlots(const XYResultTree& tree)
{
    NodeBase* modeling = tree.modeling();
    NodeBase* cv = tree.crossValidation();
    // A record read without its fit (no "optLV") leaves the suggestion unset.
    const int optimal = m_model.optLV.n_elem > 0 ? int(m_model.optLV(0)) : -1;
    auto table = &XYResultTree::tableIn;

    if (auto* p = tree.plot<NodePCRBetaCoefficients>(NT_NodePCRBetaCoefficients, "Beta Coefficients",
                                                     tr("Beta Coefficients"))) {
        p->m_coefficientMatrix = table(modeling, "Beta Coefficients");
        p->m_yMatrix = &m_matY;
        tree.wire(p, optimal);
    }
    if (auto* p = tree.plot<NodePCRBiPlot>(NT_NodePCRBiPlot, "BiPlot", tr("Biplot"))) {
        p->m_scoreMatrix = table(modeling, "X Scores");
        p->m_loadingMatrix = table(modeling, "X Loadings");
        p->modifyScoreLoading();
        tree.wire(p, optimal);
    }
    if (auto* p = tree.plot<NodePCRInfluence2>(NT_NodePCRInfluence2, "Influence2", tr("Influence2"))) {
        p->m_calT2Matrix = table(modeling, "Hotelling T2");
        p->m_valT2Matrix = table(modeling, "Hotelling T2 Validation");
        p->m_calLeverageMatrix = table(modeling, "Sample Leverage");
        p->m_valLeverageMatrix = table(cv, "Test Sample Leverage");
        p->m_QResidualsMatrix = table(cv, "X Sample Q Residuals");
        tree.wire(p, optimal);
    }
    if (auto* p = tree.plot<NodePCRLeverageHotellingT2>(NT_NodePCRLeverageHotellingT2, "Leverage/Hotelling's T2",
                                                        tr("Leverage/Hotelling's T2"))) {
        p->m_T2Matrix = table(modeling, "Hotelling T2");
        p->m_leverageMatrix = table(modeling, "Sample Leverage");
        p->m_T2LimitsMatrix = table(modeling, "Hotelling T2 Limits");
        tree.wire(p, optimal);
    }
    if (auto* p = tree.plot<NodePCRLoading>(NT_NodePCRLoading, "Loadings", tr("Loadings"))) {
        p->m_loadingMatrix = table(modeling, "X Loadings");
        tree.wire(p, optimal);
    }
    if (auto* p = tree.plot<NodePCRPredictedReference>(NT_NodePCRPredictedReference, "Predicted vs. Reference",
                                                       tr("Predicted vs. Reference"))) {
        p->m_referenceYMatrix = &m_matY;
        p->m_calPredictedYMatrix = table(cv, "Y Predicted Calibration");
        p->m_valPredictedYMatrix = table(cv, "Y Predicted Validation");
        tree.wire(p, optimal);
    }
    if (auto* p = tree.plot<NodePCRResiduals>(NT_NodePCRResiduals, "Residuals", tr("Residuals"))) {
        p->m_qResidualMatrix = table(cv, "X Sample Q Residuals");
        tree.wire(p, optimal);
    }
    if (auto* p = tree.plot<NodePCRScores>(NT_NodePCRScores, "Scores", tr("Scores"))) {
        p->m_calMatrix = table(modeling, "X Scores");
        p->m_valMatrix = table(cv, "Test Sample Scores");
        p->m_hotellingT2Ellipse = &m_model.HotellingT2Ellipse;
        tree.wire(p, optimal);
    }
    if (auto* p = tree.plot<NodePCRXOrY_ERCalVal>(NT_NodePCRXOrY_ERCalVal, "X Sample Explained Variance & Residuals",
                                                  tr("X Sample Explained Variance & Residuals"))) {
        p->m_calResidualMatrix = table(cv, "X Sample Residuals");
        p->m_valResidualMatrix = table(cv, "X Sample Validation Residuals");
        p->m_calExplainedMatrix = table(cv, "Explained X Sample Variance");
        p->m_valExplainedMatrix = table(cv, "Explained X Sample Validation Variance");
        tree.wire(p, optimal);
    }
    if (auto* p = tree.plot<NodePCRXOrY_ERCalVal>(NT_NodePCRXOrY_ERCalVal, "Y Sample Explained Variance & Residuals",
                                                  tr("Y Sample Explained Variance & Residuals"))) {
        p->m_calResidualMatrix = table(cv, "Y Sample Residuals");
        p->m_valResidualMatrix = table(cv, "Y Sample Validation Residuals");
        p->m_calExplainedMatrix = table(cv, "Explained Y Sample Variance");
        p->m_valExplainedMatrix = table(cv, "Explained Y Sample Validation Variance");
        tree.wire(p, optimal);
    }
    if (auto* p = tree.plot<NodePCRXYLoadings>(NT_NodePCRXYLoadings, "XY Loadings Scatter",
                                               tr("XY Loadings Scatter"))) {
        p->m_xLoadingsMatrix = table(modeling, "X Loadings");
        p->m_yLoadingsMatrix = table(modeling, "Y Loadings");
        tree.wire(p, optimal);
    }
    if (auto* p = tree.plot<NodePCRExteriorXYLoadings>(NT_NodePCRExteriorXYLoadings, "XY Loadings Line",
                                                       tr("XY Loadings Line"))) {
        p->m_xLoadingsMatrix = table(modeling, "X Loadings");
        p->m_yLoadingsMatrix = table(modeling, "Y Loadings");
        tree.wire(p, optimal);
    }
    if (auto* p = tree.plot<NodePCRXYERCalVal>(NT_NodePCRXYERCalVal, "XY Explained Variance & Residuals",
                                               tr("XY Explained Variance & Residuals"))) {
        p->m_calExplainedXMatrix = table(cv, "Explained X Total Variance");
        p->m_valExplainedXMatrix = table(cv, "Explained X Total Validation Variance");
        p->m_calResidualXMatrix = table(cv, "X Total Residuals");
        p->m_valResidualXMatrix = table(cv, "X Total Validation Residuals");
        p->m_calExplainedYMatrix = table(cv, "Explained Y Total Variance");
        p->m_valExplainedYMatrix = table(cv, "Explained Y Total Validation Variance");
        p->m_calResidualYMatrix = table(cv, "Y Total Residuals");
        p->m_valResidualYMatrix = table(cv, "Y Total Validation Residuals");
        tree.wire(p, optimal);
    }
}

} // namespace Interfaces
} // namespace VLT
