// Result folders, tables and plots of the PCR model node.

#include "models/NodeModelPCR.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/XYModelResults.h"
#include "plots/results/ModelResultPlots.h"

namespace VLT {
namespace Interfaces {

namespace {
using Results = XYModelResults<NodeModelPCR, VLT::PCR1::PCR1_Model>;

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves it in English. The
// context must stay the full class name, or the entries would no longer be found among the
// translations of this class.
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
    // Results are written into all four folders, so the build stops here if one is missing, before
    // any table is added and before the end message is sent.
    if (!tree.overview() || !tree.modeling() || !tree.crossValidation() || !tree.plots())
        return 0;
    const Results results(*this, tree, m_model, m_matY);

    // The nine names whatever the width: a table they do not fit stays empty.
    results.diagnostics(Results::translated(kDiagnostics));

    // From here the tables are filled from m_model alone, and nothing is fitted again. The same
    // steps therefore serve a new fit as well as a record set from outside.
    results.coefficients(m_model.regcoef_original_all);
    results.hotellingT2();
    results.fitStatistics();
    results.sampleLeverage();
    results.meansAndWeights();
    // The number of rows of yLoadings is passed along, so the width follows the record and is not
    // fixed to one response.
    results.loadings(m_model.yLoadings.n_rows);
    results.xScores();

    results.explainedVariance();
    results.rootMeanSquareErrors();
    // Both arguments are the number of score columns, that is, the number of components in the
    // record.
    results.testSamples(m_model.xScores.n_cols, m_model.xScores.n_cols);
    results.residuals();

    // Sent when the tables are done and before the plots are added.
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PCR Running."), Msg::Information, NT_NodeCommandModelPCR));

    // Plots come last because they show tables that the steps above have added to the same tree.
    addPlots(tree);
    return 0;
}

void NodeModelPCR::addPlots(const XYResultTree& tree)
{
    // A second helper over the same tree and record, since the one in AddResultNodes is local to
    // that method.
    const Results results(*this, tree, m_model, m_matY);
    results.betaCoefficientsPlot<NodePCRBetaCoefficients>(NT_NodePCRBetaCoefficients);
    results.biPlot<NodePCRBiPlot>(NT_NodePCRBiPlot);
    results.influencePlot<NodePCRInfluence2>(NT_NodePCRInfluence2, tr("Influence2"));
    // The tag is passed untranslated and the display name translated, so the key of the plot does
    // not depend on the language.
    results.leverageHotellingT2Plot<NodePCRLeverageHotellingT2>(
        NT_NodePCRLeverageHotellingT2, "Leverage/Hotelling's T2", tr("Leverage/Hotelling's T2"));
    results.loadingPlot<NodePCRLoading>(NT_NodePCRLoading);
    results.predictedReferencePlot<NodePCRPredictedReference>(NT_NodePCRPredictedReference);
    results.residualsPlot<NodePCRResiduals>(NT_NodePCRResiduals);
    results.scoresPlot<NodePCRScores>(NT_NodePCRScores);
    results.sampleExplainedPlots<NodePCRXOrY_ERCalVal>(NT_NodePCRXOrY_ERCalVal);
    // This step handles two plot classes at once, so each class and its node type must be given in
    // the same order.
    results.xyLoadingsPlots<NodePCRXYLoadings, NodePCRExteriorXYLoadings>(NT_NodePCRXYLoadings,
                                                                          NT_NodePCRExteriorXYLoadings);
    results.xyExplainedPlot<NodePCRXYERCalVal>(NT_NodePCRXYERCalVal);
}

} // namespace Interfaces
} // namespace VLT
