/*
 * Registers and names the "/" entry, which has no divisor and leaves Apply2Matrix to its base.
 */
#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateDevide},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateDevide(nullptr); });
} // namespace

NodeCommandPretreatCalculateDevide::NodeCommandPretreatCalculateDevide(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("/"));
    m_nNodeType = NT_NodeCommandPretreatCalculateDevide;
}

NodeCommandPretreatCalculateDevide::~NodeCommandPretreatCalculateDevide()
{
    // Called while this object is still of its own type; the base destructor then makes the same
    // call.
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
