/*
 * Rounds each element of a matrix node down to a whole number by passing std::floor to the base
 * class's element loop.
 */
#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateFloor},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateFloor(nullptr); });
} // namespace

NodeCommandPretreatCalculateFloor::NodeCommandPretreatCalculateFloor(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("Floor"));
    m_nNodeType = NT_NodeCommandPretreatCalculateFloor;
}

NodeCommandPretreatCalculateFloor::~NodeCommandPretreatCalculateFloor()
{
    // Comes before the base destructors, so this class's part of the object still exists during
    // the call.
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatCalculateFloor::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    // Turns 1.8 into 1 and -1.5 into -2, where cutting off the fraction would give -1.
    return runElementwise(
        matrix, QStringLiteral("Floor"), [](double v) { return std::floor(v); }, QString(), control);
}

} // namespace Interfaces
} // namespace VLT
