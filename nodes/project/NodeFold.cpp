#include "NodeFold.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {

void lockFolder(NodeBase& folder)
{
    folder.SetContenEditAble(false, false);
    folder.SetNameEditAble(false, false);
}

const NodeFactoryRegistrar registerFold(NodeFactrory::Table::Node, {NodeBase::NT_NodeFold},
                                        []() -> NodeBase* { return new NodeFold(NodeFactrory::tr("K-fold")); });
const NodeFactoryRegistrar registerFoldRawDatas(NodeFactrory::Table::Node, {NodeBase::NT_NodeFoldRawDatas},
                                        []() -> NodeBase* { return new NodeFoldRawDatas(); });
const NodeFactoryRegistrar registerFoldColSets(NodeFactrory::Table::Node, {NodeBase::NT_NodeFoldColSets},
                                        []() -> NodeBase* { return new NodeFoldColSets(); });
const NodeFactoryRegistrar registerFoldRowSets(NodeFactrory::Table::Node, {NodeBase::NT_NodeFoldRowSets},
                                        []() -> NodeBase* { return new NodeFoldRowSets(); });
const NodeFactoryRegistrar registerFoldSubSets(NodeFactrory::Table::Node, {NodeBase::NT_NodeFoldSubSets},
                                        []() -> NodeBase* { return new NodeFoldSubSets(); });
const NodeFactoryRegistrar registerFoldResult(NodeFactrory::Table::Node, {NodeBase::NT_NodeFoldResult},
                                        []() -> NodeBase* { return new NodeFoldResult(); });
const NodeFactoryRegistrar registerFoldValidation(NodeFactrory::Table::Node, {NodeBase::NT_NodeFoldValidation},
                                        []() -> NodeBase* { return new NodeFoldValidation(); });
const NodeFactoryRegistrar registerFoldPlots(NodeFactrory::Table::Node, {NodeBase::NT_NodeFoldPlots},
                                        []() -> NodeBase* { return new NodeFoldPlots(); });
const NodeFactoryRegistrar registerFoldBatchTreatment(NodeFactrory::Table::Node, {NodeBase::NT_NodeFoldBatchTreatment},
                                        []() -> NodeBase* { return new NodeFoldBatchTreatment(); });
const NodeFactoryRegistrar registerFoldIntermediateResult(NodeFactrory::Table::Node, {NodeBase::NT_NodeFoldIntermediateResult},
                                        []() -> NodeBase* { return new NodeFoldIntermediateResult(); });
const NodeFactoryRegistrar registerFoldCustomPlot(NodeFactrory::Table::Node, {NodeBase::NT_NodeFoldCustomPlot},
                                        []() -> NodeBase* { return new NodeFoldCustomPlot(); });

} // namespace

NodeFold::NodeFold(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeFold;
    lockFolder(*this);
}

NodeFold::~NodeFold()
{
    EmitSignal_aboutToBeDeleted();
}

NodeFoldRawDatas::NodeFoldRawDatas(NodeBase* parent) : NodeBase(tr("Raw Data"), parent)
{
    m_nNodeType = NT_NodeFoldRawDatas;
    lockFolder(*this);
}

NodeFoldRawDatas::~NodeFoldRawDatas()
{
    EmitSignal_aboutToBeDeleted();
}

NodeFoldColSets::NodeFoldColSets(NodeBase* parent) : NodeBase(tr("Column Sets"), parent)
{
    m_nNodeType = NT_NodeFoldColSets;
    lockFolder(*this);
}

NodeFoldColSets::~NodeFoldColSets()
{
    EmitSignal_aboutToBeDeleted();
}

NodeFoldRowSets::NodeFoldRowSets(NodeBase* parent) : NodeBase(tr("Row Sets"), parent)
{
    m_nNodeType = NT_NodeFoldRowSets;
    lockFolder(*this);
}

NodeFoldRowSets::~NodeFoldRowSets()
{
    EmitSignal_aboutToBeDeleted();
}

NodeFoldSubSets::NodeFoldSubSets(NodeBase* parent) : NodeBase(tr("Sub Sets"), parent)
{
    m_nNodeType = NT_NodeFoldSubSets;
    lockFolder(*this);
}

NodeFoldSubSets::~NodeFoldSubSets()
{
    EmitSignal_aboutToBeDeleted();
}

NodeFoldResult::NodeFoldResult(NodeBase* parent) : NodeBase(tr("Results"), parent)
{
    m_nNodeType = NT_NodeFoldResult;
    lockFolder(*this);
}

NodeFoldResult::~NodeFoldResult()
{
    EmitSignal_aboutToBeDeleted();
}

NodeFoldValidation::NodeFoldValidation(NodeBase* parent) : NodeBase(tr("Cross-validation"), parent)
{
    m_nNodeType = NT_NodeFoldValidation;
    lockFolder(*this);
}

NodeFoldValidation::~NodeFoldValidation()
{
    EmitSignal_aboutToBeDeleted();
}

NodeFoldPlots::NodeFoldPlots(NodeBase* parent) : NodeBase(tr("Plots"), parent)
{
    m_nNodeType = NT_NodeFoldPlots;
    lockFolder(*this);
}

NodeFoldPlots::~NodeFoldPlots()
{
    EmitSignal_aboutToBeDeleted();
}

NodeFoldBatchTreatment::NodeFoldBatchTreatment(NodeBase* parent) : NodeBase(tr("Batch Processing Methods"), parent)
{
    m_nNodeType = NT_NodeFoldBatchTreatment;
    lockFolder(*this);
}

NodeFoldBatchTreatment::~NodeFoldBatchTreatment()
{
    EmitSignal_aboutToBeDeleted();
}

NodeFoldIntermediateResult::NodeFoldIntermediateResult(NodeBase* parent) : NodeBase(tr("Intermediate Results"), parent)
{
    m_nNodeType = NT_NodeFoldIntermediateResult;
    lockFolder(*this);
}

NodeFoldIntermediateResult::~NodeFoldIntermediateResult()
{
    EmitSignal_aboutToBeDeleted();
}

NodeFoldCustomPlot::NodeFoldCustomPlot(NodeBase* parent) : NodeBase(tr("Custom Plot"), parent)
{
    m_nNodeType = NT_NodeFoldCustomPlot;
    lockFolder(*this);
}

NodeFoldCustomPlot::~NodeFoldCustomPlot()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
