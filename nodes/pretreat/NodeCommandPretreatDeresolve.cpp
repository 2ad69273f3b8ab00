#include "pretreat/NodeCommandPretreatTranspose.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatDeresolve},
                                        []() -> NodeBase* { return new NodeCommandPretreatDeresolve(nullptr); });
} // namespace

NodeCommandPretreatDeresolve::NodeCommandPretreatDeresolve(NodeBase* parent)
    : NodeCommandPretreat(tr("Deresolve"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatDeresolve;
}

NodeCommandPretreatDeresolve::~NodeCommandPretreatDeresolve()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
