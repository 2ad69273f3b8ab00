/*
 * Registers and builds the group type of the baseline commands; its constructor and destructor
 * also run for each type derived from it.
 */
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatBaseLineRemove},
                                        []() -> NodeBase* { return new NodeCommandPretreatBaseLineRemove(nullptr); });
} // namespace

NodeCommandPretreatBaseLineRemove::NodeCommandPretreatBaseLineRemove(NodeBase* parent)
    : NodeCommandPretreat(tr("Remove Baseline"), parent)
{
    // A derived constructor assigns its own type after this body has run.
    m_nNodeType = NT_NodeCommandPretreatBaseLineRemove;
}

NodeCommandPretreatBaseLineRemove::~NodeCommandPretreatBaseLineRemove()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
