#include "varsel/NodeCommandVarSelFromSubSet.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelFromSubSet},
                                        []() -> NodeBase* { return new NodeCommandVarSelFromSubSet(nullptr); });

} // namespace

NodeCommandVarSelFromSubSet::NodeCommandVarSelFromSubSet(NodeBase* parent)
    : NodeCommandVarSelXY(tr("FromSubSet"), parent)
{
    m_nNodeType = NT_NodeCommandVarSelFromSubSet;
    SetDescription(tr("Select variable from subset selection"));
}

NodeCommandVarSelFromSubSet::~NodeCommandVarSelFromSubSet()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
