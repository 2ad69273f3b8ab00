#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateSqrt},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateSqrt(nullptr); });
} // namespace

NodeCommandPretreatCalculateSqrt::NodeCommandPretreatCalculateSqrt(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("Sqrt"));
    m_nNodeType = NT_NodeCommandPretreatCalculateSqrt;
}

NodeCommandPretreatCalculateSqrt::~NodeCommandPretreatCalculateSqrt()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatCalculateSqrt::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    return runElementwise(
        matrix, QStringLiteral("Sqrt"), [](double v) { return std::sqrt(v); }, QString(), control);
}

} // namespace Interfaces
} // namespace VLT
