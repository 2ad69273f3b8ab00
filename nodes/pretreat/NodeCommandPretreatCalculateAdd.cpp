/*
 * Registers and names the "+" entry, which has no operand and no Apply2Matrix of its own.
 */
#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
// Constructed during static initialisation, which is what enters the type in the node table
// without any explicit call.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateAdd},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateAdd(nullptr); });
} // namespace

NodeCommandPretreatCalculateAdd::NodeCommandPretreatCalculateAdd(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("+"));
    m_nNodeType = NT_NodeCommandPretreatCalculateAdd;
}

NodeCommandPretreatCalculateAdd::~NodeCommandPretreatCalculateAdd()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
