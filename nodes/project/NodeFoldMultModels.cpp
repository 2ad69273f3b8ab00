#include "NodeFoldMultModels.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
// Registered so that a saved batch result comes back from the project file
// together with its models instead of being dropped.
const NodeFactoryRegistrar registerMultModels(NodeFactrory::Table::Node, {NodeBase::NT_NodeFoldMultModels},
                                              []() -> NodeBase* { return new NodeFoldMultModels(); });
} // namespace

NodeFoldMultModels::NodeFoldMultModels(NodeBase* parent) : NodeModel(tr("Multi-models"), parent)
{
    m_nNodeType = NT_NodeFoldMultModels;
    SetContenEditAble(false, false);
    SetNameEditAble(false, false);
}

NodeFoldMultModels::~NodeFoldMultModels()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
