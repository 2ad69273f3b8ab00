#pragma once
// The plots that prediction nodes of latent-variable models share, each found
// or made in the tree's plots folder and, while the model is ready, pointed at
// the model's and the node's own result tables. Each call makes one plot, so a
// node makes them in its own order.

#include "core/VeltraneQTNodes_global.h"
#include "matrix/NodeMatrix.h"
#include "prediction/PredictionResultTree.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

namespace PredictionPlotInputs {

VELTRANEQTNODES_EXPORT void biplot(const PredictionResultTree& tree);
VELTRANEQTNODES_EXPORT void hotellingT2Leverage(const PredictionResultTree& tree);
VELTRANEQTNODES_EXPORT void influence2(const PredictionResultTree& tree);
// calibrationY: the model's calibration response matrix node.
VELTRANEQTNODES_EXPORT void predicted(const PredictionResultTree& tree, NodeMatrix* calibrationY);
VELTRANEQTNODES_EXPORT void residuals(const PredictionResultTree& tree);
// ellipse: the T2 ellipse half-axes inside the model's record.
VELTRANEQTNODES_EXPORT void scores(const PredictionResultTree& tree, const arma::Mat<double>* ellipse);
VELTRANEQTNODES_EXPORT void xExplainedResiduals(const PredictionResultTree& tree);
VELTRANEQTNODES_EXPORT void xSampleExplainedResiduals(const PredictionResultTree& tree);
// Gives the classes' names to the two plots that label classes: the
// coefficient plot of betaType and the predicted plot, where the tree has them.
VELTRANEQTNODES_EXPORT void nameClasses(const PredictionResultTree& tree, NodeBase::NodeType betaType,
                                        const QStringList& classes);

// The model-side plots of beta coefficients, loading weights and X/Y loadings,
// of the model's own plot classes (Plot the class, type its code).
template <typename Plot>
void betaCoefficients(const PredictionResultTree& tree, NodeBase::NodeType type, NodeMatrix* calibrationY);
template <typename Plot>
void loadingWeights(const PredictionResultTree& tree, NodeBase::NodeType type);
template <typename Plot>
void xyLoadings(const PredictionResultTree& tree, NodeBase::NodeType type, const char* tag, const QString& name);

// The twelve plots of a PLS-type prediction in their order, the model-side
// ones of the model's own classes (Beta, Weights, Scatter, Line and their codes).
template <typename Beta, typename Weights, typename Scatter, typename Line>
void latentVariablePlots(const PredictionResultTree& tree, NodeBase::NodeType beta, NodeBase::NodeType weights,
                         NodeBase::NodeType scatter, NodeBase::NodeType line, NodeMatrix* calibrationY,
                         const arma::Mat<double>* ellipse)
{
    betaCoefficients<Beta>(tree, beta, calibrationY);
    biplot(tree);
    hotellingT2Leverage(tree);
    influence2(tree);
    loadingWeights<Weights>(tree, weights);
    predicted(tree, calibrationY);
    residuals(tree);
    scores(tree, ellipse);
    xExplainedResiduals(tree);
    xSampleExplainedResiduals(tree);
    xyLoadings<Scatter>(tree, scatter, "XY Loadings Scatter", PredictionResultTree::tr("XY Loadings Scatter"));
    xyLoadings<Line>(tree, line, "XY Loadings Line", PredictionResultTree::tr("XY Loadings Line"));
}

template <typename Plot>
void betaCoefficients(const PredictionResultTree& tree, NodeBase::NodeType type, NodeMatrix* calibrationY)
{
    auto* p = tree.plot<Plot>(type, "Beta Coefficients", PredictionResultTree::tr("Beta Coefficients"));
    if (!p || !tree.modelReady())
        return;
    p->m_coefficientMatrix = PredictionResultTree::tableIn(tree.modelResults(), "Beta Coefficients");
    p->m_yMatrix = calibrationY;
}

template <typename Plot>
void loadingWeights(const PredictionResultTree& tree, NodeBase::NodeType type)
{
    auto* p = tree.plot<Plot>(type, "Loading Weights", PredictionResultTree::tr("Loading Weights"));
    if (!p || !tree.modelReady())
        return;
    p->m_loadingWeightsMatrix = PredictionResultTree::tableIn(tree.modelResults(), "Loading Weights");
    p->m_yLoadingsMatrix = PredictionResultTree::tableIn(tree.modelResults(), "Y Loadings");
}

template <typename Plot>
void xyLoadings(const PredictionResultTree& tree, NodeBase::NodeType type, const char* tag, const QString& name)
{
    auto* p = tree.plot<Plot>(type, tag, name);
    if (!p || !tree.modelReady())
        return;
    p->m_xLoadingsMatrix = PredictionResultTree::tableIn(tree.modelResults(), "X Loadings");
    p->m_yLoadingsMatrix = PredictionResultTree::tableIn(tree.modelResults(), "Y Loadings");
}

} // namespace PredictionPlotInputs
} // namespace Interfaces
} // namespace VLT
