/*
 * Implements the base levels of the command nodes and registers two of them with the node factory.
 * Each constructor runs after that of its base and overwrites the node type, so the most derived
 * class has the last word. Each destructor likewise announces the deletion at its own level.
 */
#include "commands/NodeCommand.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

NodeCommand::NodeCommand(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeCommand;
}

NodeCommand::~NodeCommand()
{
    // Repeated in every derived destructor here, so deleting one NodeCommandModelX makes this call
    // at three levels.
    EmitSignal_aboutToBeDeleted();
}

void NodeCommand::setNameAndTag(const QString& name)
{
    // SetName refuses a name a sibling has; step out of the parent's list for the
    // rename and come back at the same (last) place, where construction put the node.
    NodeBase* parent = GetParent();
    // Only a last child is taken out, because PushBackChildNode could not restore any other
    // position. Elsewhere in the list SetName runs among the siblings and may keep the old name,
    // while the tag is set in either case.
    const bool last = parent && !parent->GetChildren().isEmpty()
                      && parent->GetChildren().constLast() == this;
    if (last)
        parent->takeChildNode(this);
    NodeBase::SetName(name);
    SetTag(name);
    if (last)
        parent->PushBackChildNode(this);
}

NodeCommandModel::NodeCommandModel(NodeBase* parent) : NodeCommand(tr("Applied Model"), parent)
{
    m_nNodeType = NT_NodeCommandModel;
}

namespace {
// Static objects, so the factory entries are made when the library is loaded, before any node is
// requested by type.
const NodeFactoryRegistrar commandRegistration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommand},
    []() -> NodeBase* { return new NodeCommand(NodeFactrory::tr("Command"), nullptr); });
const NodeFactoryRegistrar commandModelRegistration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModel},
    []() -> NodeBase* { return new NodeCommandModel(nullptr); });
} // namespace

NodeCommandModel::~NodeCommandModel()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelX::NodeCommandModelX(NodeBase* parent) : NodeCommandModel(parent)
{
    NodeBase::SetName(tr("ModelX"));
    m_nNodeType = NT_NodeCommandModelX;
}

NodeCommandModelX::~NodeCommandModelX()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelXY::NodeCommandModelXY(NodeBase* parent) : NodeCommandModel(parent)
{
    NodeBase::SetName(tr("Model X-Y"));
    m_nNodeType = NT_NodeCommandModelXY;
}

NodeCommandModelXY::~NodeCommandModelXY()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
