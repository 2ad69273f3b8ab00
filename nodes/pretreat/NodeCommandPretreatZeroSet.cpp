#include "pretreat/NodeCommandPretreatTranspose.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatZeroSet},
                                        []() -> NodeBase* { return new NodeCommandPretreatZeroSet(nullptr); });
} // namespace

NodeCommandPretreatZeroSet::NodeCommandPretreatZeroSet(NodeBase* parent)
    : NodeCommandPretreat(tr("Set Zeros"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatZeroSet;
}

NodeCommandPretreatZeroSet::~NodeCommandPretreatZeroSet()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
