#include "plots/results/ModelResultPlots.h"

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

const NodeFactoryRegistrar registerNodePCAInfluence(NodeFactrory::Table::Node, {NodeBase::NT_NodePCAInfluence}, &make<NodePCAInfluence>);
const NodeFactoryRegistrar registerNodePCAScores(NodeFactrory::Table::Node, {NodeBase::NT_NodePCAScores}, &make<NodePCAScores>);
const NodeFactoryRegistrar registerNodePCALoading(NodeFactrory::Table::Node, {NodeBase::NT_NodePCALoading}, &make<NodePCALoading>);
const NodeFactoryRegistrar registerNodePCABiPlot(NodeFactrory::Table::Node, {NodeBase::NT_NodePCABiPlot}, &make<NodePCABiPlot>);
const NodeFactoryRegistrar registerNodePCAInfluence2(NodeFactrory::Table::Node, {NodeBase::NT_NodePCAInfluence2}, &make<NodePCAInfluence2>);
const NodeFactoryRegistrar registerNodePCALeverageHotellingT2(NodeFactrory::Table::Node, {NodeBase::NT_NodePCALeverageHotellingT2}, &make<NodePCALeverageHotellingT2>);
const NodeFactoryRegistrar registerNodePCAResiduals(NodeFactrory::Table::Node, {NodeBase::NT_NodePCAResiduals}, &make<NodePCAResiduals>);
const NodeFactoryRegistrar registerNodePCACalValERSamples(NodeFactrory::Table::Node, {NodeBase::NT_NodePCACalValERSamples}, &make<NodePCACalValERSamples>);
const NodeFactoryRegistrar registerNodePCAExplained(NodeFactrory::Table::Node, {NodeBase::NT_NodePCAExplained}, &make<NodePCAExplained>);

// Divides every column (or row) by its largest absolute value; zero ones stay.
void scaleToUnit(arma::Mat<double>& m, bool byColumns)
{
    const arma::uword count = byColumns ? m.n_cols : m.n_rows;
    for (arma::uword i = 0; i < count; ++i) {
        const double top = byColumns ? arma::abs(m.col(i)).max() : arma::abs(m.row(i)).max();
        if (top > 0.0) {
            if (byColumns)
                m.col(i) /= top;
            else
                m.row(i) /= top;
        }
    }
}
} // namespace

NodeModelScoresBase::NodeModelScoresBase(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent) {}

NodeModelScoresBase::~NodeModelScoresBase()
{
    EmitSignal_aboutToBeDeleted();
}

NodeModelLoadingBase::NodeModelLoadingBase(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent) {}

NodeModelLoadingBase::~NodeModelLoadingBase()
{
    EmitSignal_aboutToBeDeleted();
}

NodeModelBiplotBase::NodeModelBiplotBase(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent) {}

NodeModelBiplotBase::~NodeModelBiplotBase()
{
    EmitSignal_aboutToBeDeleted();
}

NodeModelLeverageHotellingT2Base::NodeModelLeverageHotellingT2Base(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent) {}

NodeModelLeverageHotellingT2Base::~NodeModelLeverageHotellingT2Base()
{
    EmitSignal_aboutToBeDeleted();
}

NodeModelInfluence2Base::NodeModelInfluence2Base(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent) {}

NodeModelInfluence2Base::~NodeModelInfluence2Base()
{
    EmitSignal_aboutToBeDeleted();
}

NodeModelResidualsBase::NodeModelResidualsBase(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent) {}

NodeModelResidualsBase::~NodeModelResidualsBase()
{
    EmitSignal_aboutToBeDeleted();
}

NodeModelXOrY_ERCalValBase::NodeModelXOrY_ERCalValBase(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent) {}

NodeModelXOrY_ERCalValBase::~NodeModelXOrY_ERCalValBase()
{
    EmitSignal_aboutToBeDeleted();
}

NodeModelXYERCalValBase::NodeModelXYERCalValBase(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent) {}

NodeModelXYERCalValBase::~NodeModelXYERCalValBase()
{
    EmitSignal_aboutToBeDeleted();
}

void NodeModelBiplotBase::modifyScoreLoading()
{
    m_scaledScores.reset();
    m_scaledLoadings.reset();
    if (m_scoreMatrix && m_scoreMatrix->getMat()) {
        m_scaledScores = *m_scoreMatrix->getMat();
        scaleToUnit(m_scaledScores, true);
    }
    // Loadings hold one row per component.
    if (m_loadingMatrix && m_loadingMatrix->getMat()) {
        m_scaledLoadings = *m_loadingMatrix->getMat();
        scaleToUnit(m_scaledLoadings, false);
    }
}

void NodeModelBiplotBase::markedDataGUIDsChangedSlot(QStringList& guids, bool rowOrCol)
{
    emit markThisSignal(guids, rowOrCol);
}

NodePCAInfluence::NodePCAInfluence(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    m_nNodeType = NT_NodePCAInfluence;
}

NodePCAInfluence::~NodePCAInfluence()
{
    EmitSignal_aboutToBeDeleted();
}

NodePCAScores::NodePCAScores(const QString& name, NodeBase* parent) : NodeModelScoresBase(name, parent)
{
    m_nNodeType = NT_NodePCAScores;
}

NodePCAScores::~NodePCAScores()
{
    EmitSignal_aboutToBeDeleted();
}

NodePCALoading::NodePCALoading(const QString& name, NodeBase* parent) : NodeModelLoadingBase(name, parent)
{
    m_nNodeType = NT_NodePCALoading;
}

NodePCALoading::~NodePCALoading()
{
    EmitSignal_aboutToBeDeleted();
}

NodePCABiPlot::NodePCABiPlot(const QString& name, NodeBase* parent) : NodeModelBiplotBase(name, parent)
{
    m_nNodeType = NT_NodePCABiPlot;
}

NodePCABiPlot::~NodePCABiPlot()
{
    EmitSignal_aboutToBeDeleted();
}

NodePCAInfluence2::NodePCAInfluence2(const QString& name, NodeBase* parent) : NodeModelInfluence2Base(name, parent)
{
    m_nNodeType = NT_NodePCAInfluence2;
}

NodePCAInfluence2::~NodePCAInfluence2()
{
    EmitSignal_aboutToBeDeleted();
}

NodePCALeverageHotellingT2::NodePCALeverageHotellingT2(const QString& name, NodeBase* parent) : NodeModelLeverageHotellingT2Base(name, parent)
{
    m_nNodeType = NT_NodePCALeverageHotellingT2;
}

NodePCALeverageHotellingT2::~NodePCALeverageHotellingT2()
{
    EmitSignal_aboutToBeDeleted();
}

NodePCAResiduals::NodePCAResiduals(const QString& name, NodeBase* parent) : NodeModelResidualsBase(name, parent)
{
    m_nNodeType = NT_NodePCAResiduals;
}

NodePCAResiduals::~NodePCAResiduals()
{
    EmitSignal_aboutToBeDeleted();
}

NodePCACalValERSamples::NodePCACalValERSamples(const QString& name, NodeBase* parent) : NodeModelXOrY_ERCalValBase(name, parent)
{
    m_nNodeType = NT_NodePCACalValERSamples;
}

NodePCACalValERSamples::~NodePCACalValERSamples()
{
    EmitSignal_aboutToBeDeleted();
}

NodePCAExplained::NodePCAExplained(const QString& name, NodeBase* parent) : NodeModelXYERCalValBase(name, parent)
{
    m_nNodeType = NT_NodePCAExplained;
}

NodePCAExplained::~NodePCAExplained()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
