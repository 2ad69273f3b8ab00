/*
 * Raises 10 to each element of a matrix node, the inverse of the base 10 logarithm command apart
 * from rounding.
 */
#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

namespace {
// The node is created without a parent, so whoever asks for it has to take ownership.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateExp10},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateExp10(nullptr); });
} // namespace

NodeCommandPretreatCalculateExp10::NodeCommandPretreatCalculateExp10(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("Exp10"));
    m_nNodeType = NT_NodeCommandPretreatCalculateExp10;
}

NodeCommandPretreatCalculateExp10::~NodeCommandPretreatCalculateExp10()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatCalculateExp10::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    // Uses std::pow because standard C++ has no exp10: 3 gives 1000 and -2 gives 0.01.
    return runElementwise(
        matrix, QStringLiteral("Exp10"), [](double v) { return std::pow(10.0, v); }, QString(), control);
}

} // namespace Interfaces
} // namespace VLT
