#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node,
                                        {NodeBase::NT_NodeCommandPretreatCalculateMultiply},
                                        []() -> NodeBase* {
                                            return new NodeCommandPretreatCalculateMultiply(nullptr);
                                        });
} // namespace

NodeCommandPretreatCalculateMultiply::NodeCommandPretreatCalculateMultiply(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("x"));
    m_nNodeType = NT_NodeCommandPretreatCalculateMultiply;
}

NodeCommandPretreatCalculateMultiply::~NodeCommandPretreatCalculateMultiply()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
