// Result folders, tables, sets and plots of the PLS2 model node. The tables
// that the single-response models share come from XYModelResults; what runs
// over several responses (the diagnostics per response, the stacked
// coefficients and the flattened Y cubes with their sets) is built here.

#include "models/NodeModelPLS2.h"

#include "core/Msg.h"
#include "models/PLSPlotSet.h"
#include "models/ResponseTree.h"

namespace VLT {
namespace Interfaces {

namespace {
using Results = XYModelResults<NodeModelPLS2, VLT::PLS2::PLS2_Model>;

constexpr int kOperation = 0x21a00;
} // namespace

int NodeModelPLS2::AddResultNodes()
{
    XYResultTree tree(*this, m_frame, tr("Overview"), tr("Modeling"));
    if (!tree.overview() || !tree.modeling() || !tree.crossValidation() || !tree.plots())
        return 0;
    const Results results(*this, tree, m_model, m_matY);
    const ResponseTree<NodeModelPLS2> responses(tree, m_yNames);
    const VLT::PLS2::PLS2_Model& r = m_model;

    responses.diagnostics(r.PredictionDiagnostics, Results::diagnosticNames(r.PredictionDiagnostics.n_cols));

    responses.coefficients(r.regcoef_original_all, m_regcoefAllStacked);
    results.hotellingT2();
    results.loadingWeights();
    // Unlike the single-response tree, SR comes right after Q2Y.
    results.predictiveFit();
    results.selectivityRatio();
    results.explainedFit();
    results.sampleLeverage();
    results.variableLeverage();
    results.vipAndWstar();
    results.meansAndWeights();
    results.loadings(r.yLoadings.n_rows);
    results.xScores();
    results.yScores(r.yScores.n_cols);

    results.explainedVariance();
    results.rootMeanSquareErrors();
    results.testSamples(r.xScores.n_cols, r.xScores.n_cols);
    results.xResiduals();
    responses.cube("Y Residuals", tr("Y Residuals"), r.yResiduals, m_YResiduals, 0);
    responses.cube("Y Validation Residuals", tr("Y Residuals of CV"), r.yResidualsValidation, m_YResidualsValidation,
                   0);
    responses.cube("Y Studentized Residuals", tr("Y Studentized Residuals"), r.StudentizedResiduals,
                   m_YStudentizedResiduals, 1);
    responses.cube("Y Studentized Validation Residuals", tr("Y Studentized Residuals of CV"),
                   r.StudentizedResidualsValidation, m_YStudentizedResidualsValidation, 1);
    results.yResidualSummaries();
    responses.cube("Y Predicted Calibration", tr("Y Predicted"), r.YPredicted, m_YPredicted, 1);
    responses.cube("Y Predicted Validation", tr("Y Predicted of CV"), r.YPredictedValidation, m_YPredictedValidation,
                   1);
    responses.cube("Y Predicted Error Calibration", tr("Y Predicted Error"), r.YPredictedError, m_YPredictedError, 1);
    responses.cube("Y Predicted Error Validation", tr("Y Predicted Error of CV"), r.YPredictedErrorValidation,
                   m_YPredictedErrorValidation, 1);

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PLS2 Running."), Msg::Information, kOperation));

    addPLSPlots(results);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
