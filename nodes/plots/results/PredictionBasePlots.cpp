#include "plots/results/PredictionBasePlots.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"

namespace VLT {
namespace Interfaces {

namespace {
template <typename T>
NodeBase* make()
{
    return new T(NodeFactrory::tr("Unknown"), nullptr);
}

const NodeFactoryRegistrar registerNodePredictionBaseScores(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBaseScores}, &make<NodePredictionBaseScores>);
const NodeFactoryRegistrar registerNodePredictionBaseXExplainedResiduals(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBaseXExplainedResiduals}, &make<NodePredictionBaseXExplainedResiduals>);
const NodeFactoryRegistrar registerNodePredictionBaseHotellingT2Leverage(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBaseHotellingT2Leverage}, &make<NodePredictionBaseHotellingT2Leverage>);
const NodeFactoryRegistrar registerNodePredictionBasePredicted(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBasePredicted}, &make<NodePredictionBasePredicted>);
const NodeFactoryRegistrar registerNodePredictionBaseXSampleExplainedResiduals(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBaseXSampleExplainedResiduals}, &make<NodePredictionBaseXSampleExplainedResiduals>);
const NodeFactoryRegistrar registerNodePredictionBaseInfluence2(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBaseInfluence2}, &make<NodePredictionBaseInfluence2>);
const NodeFactoryRegistrar registerNodePredictionBaseResiduals(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBaseResiduals}, &make<NodePredictionBaseResiduals>);
const NodeFactoryRegistrar registerNodePredictionBaseBiplot(NodeFactrory::Table::Node, {NodeBase::NT_NodePredictionBaseBiplot}, &make<NodePredictionBaseBiplot>);
} // namespace

NodePredictionBaseScores::NodePredictionBaseScores(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBaseScores;
}

NodePredictionBaseScores::~NodePredictionBaseScores()
{
    EmitSignal_aboutToBeDeleted();
}

NodePredictionBaseXExplainedResiduals::NodePredictionBaseXExplainedResiduals(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBaseXExplainedResiduals;
}

NodePredictionBaseXExplainedResiduals::~NodePredictionBaseXExplainedResiduals()
{
    EmitSignal_aboutToBeDeleted();
}

NodePredictionBaseHotellingT2Leverage::NodePredictionBaseHotellingT2Leverage(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBaseHotellingT2Leverage;
}

NodePredictionBaseHotellingT2Leverage::~NodePredictionBaseHotellingT2Leverage()
{
    EmitSignal_aboutToBeDeleted();
}

NodePredictionBasePredicted::NodePredictionBasePredicted(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBasePredicted;
}

NodePredictionBasePredicted::~NodePredictionBasePredicted()
{
    EmitSignal_aboutToBeDeleted();
}

NodePredictionBaseXSampleExplainedResiduals::NodePredictionBaseXSampleExplainedResiduals(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBaseXSampleExplainedResiduals;
}

NodePredictionBaseXSampleExplainedResiduals::~NodePredictionBaseXSampleExplainedResiduals()
{
    EmitSignal_aboutToBeDeleted();
}

NodePredictionBaseInfluence2::NodePredictionBaseInfluence2(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBaseInfluence2;
}

NodePredictionBaseInfluence2::~NodePredictionBaseInfluence2()
{
    EmitSignal_aboutToBeDeleted();
}

NodePredictionBaseResiduals::NodePredictionBaseResiduals(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBaseResiduals;
}

NodePredictionBaseResiduals::~NodePredictionBaseResiduals()
{
    EmitSignal_aboutToBeDeleted();
}

NodePredictionBaseBiplot::NodePredictionBaseBiplot(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePredictionBaseBiplot;
}

NodePredictionBaseBiplot::~NodePredictionBaseBiplot()
{
    EmitSignal_aboutToBeDeleted();
}

void NodePredictionBaseBiplot::modifyScoreLoading()
{
    if (!m_calScoreMatrix || !m_loadingMatrix || !m_preScoreMatrix)
        return;
    const arma::Mat<double>* cal = m_calScoreMatrix->getMat();
    const arma::Mat<double>* pre = m_preScoreMatrix->getMat();
    const arma::Mat<double>* loadings = m_loadingMatrix->getMat();
    if (!cal || !pre || !loadings)
        return;
    m_scaledCalScores = *cal;
    m_scaledPreScores = *pre;
    m_scaledLoadings = *loadings;
    // Both score sets share one factor per component so that they stay comparable.
    const bool sameWidth = cal->n_cols == pre->n_cols;
    for (arma::uword c = 0; c < cal->n_cols; ++c) {
        double top = cal->n_rows ? arma::abs(cal->col(c)).max() : 0.0;
        if (sameWidth && pre->n_rows)
            top = std::max(top, arma::abs(pre->col(c)).max());
        if (top > 0.0) {
            m_scaledCalScores.col(c) /= top;
            if (sameWidth)
                m_scaledPreScores.col(c) /= top;
        }
    }
    for (arma::uword r = 0; r < loadings->n_rows; ++r) {
        const double top = loadings->n_cols ? arma::abs(loadings->row(r)).max() : 0.0;
        if (top > 0.0)
            m_scaledLoadings.row(r) /= top;
    }
}

} // namespace Interfaces
} // namespace VLT
