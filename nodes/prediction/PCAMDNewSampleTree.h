#pragma once
// The result tables and plots that the PCA-MD prediction and validation nodes
// share: both records name their members alike, so one routine lays out the
// tables of either, and one pairs the plots with the model's results.

#include "core/VeltraneQTNodes_global.h"
#include "pcamd/PCAMDModel.h"
#include "prediction/PredictionResultTree.h"

#include <QCoreApplication>

namespace VLT {
namespace Interfaces {

class NodeModelPCAMD;

class VELTRANEQTNODES_EXPORT PCAMDNewSampleTree
{
    Q_DECLARE_TR_FUNCTIONS(PCAMDNewSampleTree)
public:
    // "Distance to Class %1 (PC %2)" for every component count 1..components
    // and, within it, every class of the model's one-component class model,
    // the column order of the distance matrix. Without such a model: none.
    static ResultAxis distanceLabels(const VLT::PCAMD::PCAMD_Model* model, arma::uword components);

    // The tables from "Y Predicted" to "Explained X Total Variance" in folder.
    template <typename Record>
    static void addTables(const PredictionResultTree& tree, NodeBase* folder, const Record& r,
                          const VLT::PCAMD::PCAMD_Model* model);

    // The seven plots, paired with model's results while it is ready.
    static void addPlots(PredictionResultTree& tree, NodeModelPCAMD* model, const VLT::PCAMD::PCAMD_Model* record,
                         bool validation);

private:
    static void addTail(const PredictionResultTree& tree, NodeBase* folder, const arma::mat& totalExplained,
                        const arma::mat& sampleResiduals, const arma::mat& sampleQ);
};

template <typename Record>
void PCAMDNewSampleTree::addTables(const PredictionResultTree& tree, NodeBase* folder, const Record& r,
                                   const VLT::PCAMD::PCAMD_Model* model)
{
    using L = PredictionResultTree::Layout;
    tree.table(folder, QStringLiteral("Y Predicted"), tr("Y Predicted"), r.vCalculatedClassLable, L::PerSample, 1);
    ResultTables::fill(folder, QStringLiteral("X Distance"), tr("X Distance"), r.mDistanceToEveryClass, tree.samples(),
                       distanceLabels(model, r.vCalculatedClassLable.n_cols), tree.sampleBlocks());
    tree.table(folder, QStringLiteral("Explained X Sample Variance"), tr("Explained X Sample Variance"),
               r.explained_X_SampleVariance, L::PerSample, 0);
    tree.table(folder, QStringLiteral("Hotelling T2"), tr("Hotelling T2"), r.HotellingT2, L::PerSample, 1);
    tree.table(folder, QStringLiteral("Projected Explained X Variable Variance"),
               tr("Projected Explained X Variable Variance"), r.explained_X_VariableVariance, L::PerVariable, 0);
    tree.table(folder, QStringLiteral("Sample Leverage"), tr("Sample Leverage"), r.SampleLeverage, L::PerSample, 1);
    tree.table(folder, QStringLiteral("X Scores"), tr("X Scores"), r.mNewScores, L::PerSample, 1);
    tree.table(folder, QStringLiteral("X DModX"), tr("X DModX"), r.xDModX, L::PerSample, 0);
    tree.table(folder, QStringLiteral("X Total Residuals"), tr("X Total Residuals"), r.xTotalResiduals,
               L::PerComponent, 0);
    tree.table(folder, QStringLiteral("X Variable Residuals"), tr("X Variable Residuals"), r.xVariableResiduals,
               L::PerVariable, 0);
    tree.family(folder, QStringLiteral("X Residuals"), QStringLiteral("Projected X Residuals [PC %1]"),
                tr("Projected X Residuals [PC %1]"), r.xResiduals);
    addTail(tree, folder, r.explained_X_TotalVariance, r.xSampleResiduals, r.xSample_Q_Residuals);
}

} // namespace Interfaces
} // namespace VLT
