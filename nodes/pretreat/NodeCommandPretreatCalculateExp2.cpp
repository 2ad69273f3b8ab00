/*
 * Raises 2 to each element of a matrix node through the base class's element loop.
 */
#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateExp2},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateExp2(nullptr); });
} // namespace

NodeCommandPretreatCalculateExp2::NodeCommandPretreatCalculateExp2(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("Exp2"));
    // Has to agree with the type in the registration above, since both identify the same command.
    m_nNodeType = NT_NodeCommandPretreatCalculateExp2;
}

NodeCommandPretreatCalculateExp2::~NodeCommandPretreatCalculateExp2()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatCalculateExp2::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    // The element is the exponent, not the base: 3 gives 8, where squaring would give 9.
    return runElementwise(
        matrix, QStringLiteral("Exp2"), [](double v) { return std::pow(2.0, v); }, QString(), control);
}

} // namespace Interfaces
} // namespace VLT
