#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateSub},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateSub(nullptr); });
} // namespace

NodeCommandPretreatCalculateSub::NodeCommandPretreatCalculateSub(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("-"));
    m_nNodeType = NT_NodeCommandPretreatCalculateSub;
}

NodeCommandPretreatCalculateSub::~NodeCommandPretreatCalculateSub()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
