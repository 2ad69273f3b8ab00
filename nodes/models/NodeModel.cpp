#include "NodeModel.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Node, {NodeBase::NT_NodeModel}, []() -> NodeBase* {
    return new NodeModel(NodeFactrory::tr("Unknown"));
});
} // namespace

NodeModel::NodeModel(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeModel;
}

NodeModel::~NodeModel()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
