#include "pretreat/NodeCommandPretreatTranspose.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatWeights},
                                        []() -> NodeBase* { return new NodeCommandPretreatWeights(nullptr); });
} // namespace

NodeCommandPretreatWeights::NodeCommandPretreatWeights(NodeBase* parent)
    : NodeCommandPretreat(tr("Weights"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatWeights;
}

NodeCommandPretreatWeights::~NodeCommandPretreatWeights()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
