/*
 * Puts a hand-made column selection on a matrix. Nothing is computed here: the reduction is left
 * to the base, and the factory entry creates the command by node type without a parent.
 */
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

int NodeCommandVarSelFromSubSet::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                              const VLT_VeltraneDLL_Control_Data&)
{
    // The base answers with a bool while this interface returns a code, so success becomes 0 and
    // must not be tested as true.
    return applayToMatrix(matrix, QStringLiteral("VarSelFromSubSet"), tr("VarSelFromSubSet\n")) ? 0 : -1;
}

} // namespace Interfaces
} // namespace VLT
