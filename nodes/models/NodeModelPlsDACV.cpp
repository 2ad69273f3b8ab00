/*
 * Registers a maker for one node type and gives each node that type; all else comes from NodeBase.
 */
#include "models/NodeModelPlsDACV.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPlsDACV},
                                        []() -> NodeBase* { return new NodeModelPlsDACV(NodeFactrory::tr("Unknown")); });
} // namespace

NodeModelPlsDACV::NodeModelPlsDACV(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeModelPlsDACV;
}

NodeModelPlsDACV::~NodeModelPlsDACV()
{
    // Called here, while the object is still a NodeModelPlsDACV.
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
