/*
 * Registers a creator for the project node with the node factory, sets the node's type and
 * announces its deletion; all other behaviour comes from NodeBase.
 */
#include "NodeProject.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registerProject(NodeFactrory::Table::Node, {NodeBase::NT_NodeProject}, []() -> NodeBase* {
    return new NodeProject(NodeFactrory::tr("Project"));
});
} // namespace

NodeProject::NodeProject(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeProject;
}

NodeProject::~NodeProject()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
