// Result tables and plots of the PLS2-DA validation node: one diagnostics
// table per class, the classification tables per component count and class,
// the tables every PLS-type validation has, and the Y cubes laid out flat with
// a column set per component and per class.

#include "validation/NodeModelPLS2DAValidation.h"

#include "core/Msg.h"
#include "models/NodeModelPLS2DA.h"
#include "plots/results/ModelResultPlots.h"
#include "prediction/PredictionPlotInputs.h"
#include "prediction/PredictionResultTree.h"
#include "validation/XYValidationResults.h"

#include <QSharedPointer>

namespace VLT {
namespace Interfaces {

int NodeModelPLS2DAValidation::AddResultNodes()
{
    NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), true);
    if (overview)
        overview->SetName(tr("Overview"));
    PredictionResultTree tree(*this, m_frame, tr("Validation"));
    if (!tree.results() || !tree.plots())
        return 0;

    // The classes are named from the model's record; without a model the
    // tables that run over classes stay empty, the others are filled.
    NodeModelPLS2DA* model = m_model.data();
    const VLT::PLS2::PLS2_LDA* record = model ? m_modelRecord : nullptr;
    const QStringList classes = model ? model->classNames() : QStringList();
    const XYValidationTables<NodeModelPLS2DAValidation, VLT::PLS2::PLS2_LDA_Validation> tables(
        tree, m_validation, classes, tr("Class"));
    // The model's and the new samples' figure of each statistic side by side.
    tables.diagnosticsByResponse(overview, {tr("R2Y"), tr("Q2Y"), tr("Specificity"), tr("Specificity(Validation)"),
                                            tr("AUC"), tr("AUC(Validation)"), tr("Errors"), tr("Errors(Validation)"),
                                            tr("Sensitivity"), tr("Sensitivity(Validation)")});
    tables.statisticByResponse("Specificity", m_validation.specificity);
    tables.statisticByResponse("AUC", m_validation.AUC);
    tree.table(tree.results(), QStringLiteral("Class Predicted"), tr("Class Predicted"), m_validation.YPredictedClass,
               PredictionResultTree::Layout::PerSample, 1);
    tables.explained();
    tables.statistic("Errors", m_validation.error);
    tables.hotellingT2();
    tables.statisticByResponse("Sensitivity", m_validation.sensitivity);
    tables.leverage();
    tables.xResidualFolder();
    tables.xTables();
    tables.yTablesByResponse(m_yResiduals, m_yPredicted, m_yPredictedError, QStringLiteral("Y Residuals Class %1"));

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PLS-DA Modeling for Prediction"), Msg::Information,
                                               NT_NodeCommandModelPLSDA));

    tree.setModel(model, record ? &record->optLV : nullptr);
    const XYValidationPlots<NodeModelPLS2DAValidation> plots(
        tree, model, record ? &record->HotellingT2Ellipse : nullptr, m_matY);
    plots.latentVariablePlots<NodePLSDABetaCoefficients, NodePLSDALoadingWeights, NodePLSDAXYLoadings,
                              NodePLSDAExteriorXYLoadings>(NT_NodePLSDABetaCoefficients, NT_NodePLSDALoadingWeights,
                                                          NT_NodePLSDAXYLoadings, NT_NodePLSDAExteriorXYLoadings);
    if (model)
        PredictionPlotInputs::nameClasses(tree, NT_NodePLSDABetaCoefficients, classes);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
