#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateSquare},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateSquare(nullptr); });
} // namespace

NodeCommandPretreatCalculateSquare::NodeCommandPretreatCalculateSquare(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("Square"));
    m_nNodeType = NT_NodeCommandPretreatCalculateSquare;
}

NodeCommandPretreatCalculateSquare::~NodeCommandPretreatCalculateSquare()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatCalculateSquare::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    return runElementwise(
        matrix, QStringLiteral("Square"), [](double v) { return v * v; }, QString(), control);
}

} // namespace Interfaces
} // namespace VLT
