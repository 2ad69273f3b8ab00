/*
 * Sets up the Manual entry of the baseline commands, which has its own name and type but no
 * Apply2Matrix, so a call ends in the inherited one.
 */
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node,
                                        {NodeBase::NT_NodeCommandPretreatBaseLineRemoveManual}, []() -> NodeBase* {
                                            return new NodeCommandPretreatBaseLineRemoveManual(nullptr);
                                        });
} // namespace

NodeCommandPretreatBaseLineRemoveManual::NodeCommandPretreatBaseLineRemoveManual(NodeBase* parent)
    : NodeCommandPretreatBaseLineRemove(parent)
{
    setNameAndTag(tr("Manual"));
    // Has to equal the type given to the registrar, or a node created for that type would carry
    // another.
    m_nNodeType = NT_NodeCommandPretreatBaseLineRemoveManual;
}

NodeCommandPretreatBaseLineRemoveManual::~NodeCommandPretreatBaseLineRemoveManual()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
