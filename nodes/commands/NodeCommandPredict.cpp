/*
 * Sets the node type on construction and announces deletion while the object is still a
 * NodeCommandPredict.
 */
#include "commands/NodeCommandPredict.h"

namespace VLT {
namespace Interfaces {

NodeCommandPredict::NodeCommandPredict(const QString& name, NodeBase* parent) : NodeCommand(name, parent)
{
    m_nNodeType = NT_NodeCommandPredict;
}

NodeCommandPredict::~NodeCommandPredict()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
