/*
 * Labels and fills tables of a PCA-MD result folder and pairs its plots with the model's results.
 * The addTables template in the header takes the distance matrix's column names from
 * distanceLabels and finishes with addTail. addPlots hands the model to the tree before it makes a
 * plot, because the plot routines read the tree's ready state and model folders.
 */
#include "prediction/PCAMDNewSampleTree.h"

#include "models/NodeModelPCAMD.h"
#include "plots/results/PredictionBasePlots.h"
#include "prediction/PredictionPlotInputs.h"

#include <algorithm>

namespace VLT {
namespace Interfaces {

ResultAxis PCAMDNewSampleTree::distanceLabels(const VLT::PCAMD::PCAMD_Model* model, arma::uword components)
{
    QStringList labels;
    if (model && !model->vPCAMD_scores_nocv_Vec.empty()) {
        const VLT::PCAMD::PCAMD_Scores_NoCV& classes = model->vPCAMD_scores_nocv_Vec.front();
        // The smaller count keeps the class index inside vClassLable. With 3 classes and
        // components = 2 the list gets 6 entries: the three classes at PC 1, then the same three
        // at PC 2.
        const arma::uword count = std::min<arma::uword>(classes.mDistanceToEveryClass.n_cols,
                                                        classes.vClassLable.n_elem);
        for (arma::uword k = 1; k <= components; ++k)
            for (arma::uword c = 0; c < count; ++c)
                labels << tr("Distance to Class %1 (PC %2)").arg(classes.vClassLable(c)).arg(qulonglong(k));
    }
    ResultAxis axis;
    axis.names = {labels};
    axis.titles = {QString()};
    return axis;
}

void PCAMDNewSampleTree::addTail(const PredictionResultTree& tree, NodeBase* folder, const arma::mat& totalExplained,
                                 const arma::mat& sampleResiduals, const arma::mat& sampleQ)
{
    using L = PredictionResultTree::Layout;
    tree.table(folder, QStringLiteral("X Sample Residuals"), tr("X Sample Residuals"), sampleResiduals, L::PerSample,
               0);
    tree.table(folder, QStringLiteral("X Sample Q Residuals"), tr("X Sample Q Residuals"), sampleQ, L::PerSample, 0);
    tree.table(folder, QStringLiteral("Explained X Total Variance"), tr("Explained X Total Variance"),
               totalExplained, L::PerComponent, 0);
}

void PCAMDNewSampleTree::addPlots(PredictionResultTree& tree, NodeModelPCAMD* model,
                                  const VLT::PCAMD::PCAMD_Model* record, bool validation)
{
    // Without a live model the plots stay, unlinked: they need its calibration side.
    tree.setModel(model, model && record ? &record->optLV : nullptr);
    namespace P = PredictionPlotInputs;
    P::biplot(tree);
    // biplot() writes IsValidation = false whenever the model is ready, so true has to be set
    // after that call.
    if (validation && tree.modelReady())
        if (NodeBase* biplot = tree.plots()->GetSubNodeByTag(NodeBase::NT_NodePredictionBaseBiplot,
                                                             QStringLiteral("BiPlot"), false))
            biplot->setProperty("IsValidation", true);
    P::hotellingT2Leverage(tree);
    P::influence2(tree);
    // A ready tree implies a non-null record: without one, setModel() gets a null optLV and the
    // optimal count stays at -1.
    P::scores(tree, tree.modelReady() ? &record->HotellingT2Ellipse : nullptr);
    P::residuals(tree);
    P::xExplainedResiduals(tree);
    P::xSampleExplainedResiduals(tree);
}

} // namespace Interfaces
} // namespace VLT
