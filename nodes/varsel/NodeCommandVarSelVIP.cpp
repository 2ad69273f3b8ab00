/*
 * Registers and builds the VIP command node, giving NodeCommandVarSelXY just a name and a type
 * code; no selection step is defined here, and no parameters are set.
 */
#include "varsel/NodeCommandVarSelVIP.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelVIP},
                                        []() -> NodeBase* { return new NodeCommandVarSelVIP(nullptr); });

} // namespace

NodeCommandVarSelVIP::NodeCommandVarSelVIP(NodeBase* parent) : NodeCommandVarSelXY(tr("VIP"), parent)
{
    m_nNodeType = NT_NodeCommandVarSelVIP;
}

NodeCommandVarSelVIP::~NodeCommandVarSelVIP()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
