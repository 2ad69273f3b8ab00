/*
 * Makes the node type for filling zero values known to the node factory and gives a new node its
 * title and type; no computation is defined here.
 */
#include "pretreat/NodeCommandPretreatTranspose.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatFillZeroValue},
                                        []() -> NodeBase* { return new NodeCommandPretreatFillZeroValue(nullptr); });
} // namespace

NodeCommandPretreatFillZeroValue::NodeCommandPretreatFillZeroValue(NodeBase* parent)
    : NodeCommandPretreat(tr("Filling Zero Values"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatFillZeroValue;
}

NodeCommandPretreatFillZeroValue::~NodeCommandPretreatFillZeroValue()
{
    // Sent before the base destructors run, while the node still has its full type.
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
