/*
 * Rounds each element of a matrix node up to a whole number by passing std::ceil to the base
 * class's element loop.
 */
#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateCeil},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateCeil(nullptr); });
} // namespace

NodeCommandPretreatCalculateCeil::NodeCommandPretreatCalculateCeil(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("Ceil"));
    // Replaces the type set by the base constructor, without which the node would pass for the
    // general calculation type.
    m_nNodeType = NT_NodeCommandPretreatCalculateCeil;
}

NodeCommandPretreatCalculateCeil::~NodeCommandPretreatCalculateCeil()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatCalculateCeil::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    // Turns 1.2 into 2 and -1.5 into -1; whole numbers stay as they are.
    return runElementwise(
        matrix, QStringLiteral("Ceil"), [](double v) { return std::ceil(v); }, QString(), control);
}

} // namespace Interfaces
} // namespace VLT
