/*
 * Gives manual alignment a node with its own name and type code that the factory can create; as it
 * overrides no Apply2Matrix, applying it returns -1 and changes nothing.
 */
#include "pretreat/NodeCommandPretreatAliment.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatAlimentManual},
                                        []() -> NodeBase* { return new NodeCommandPretreatAlimentManual(nullptr); });
} // namespace

NodeCommandPretreatAlimentManual::NodeCommandPretreatAlimentManual(NodeBase* parent)
    : NodeCommandPretreatAliment(parent)
{
    // Replaces the group's name, which the base constructor has already set.
    setNameAndTag(tr("Manual"));
    m_nNodeType = NT_NodeCommandPretreatAlimentManual;
}

NodeCommandPretreatAlimentManual::~NodeCommandPretreatAlimentManual()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
