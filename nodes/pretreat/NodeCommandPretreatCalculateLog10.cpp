/*
 * Takes the base 10 logarithm of each element of a matrix node through the base class's element
 * loop.
 */
#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateLog10},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateLog10(nullptr); });
} // namespace

NodeCommandPretreatCalculateLog10::NodeCommandPretreatCalculateLog10(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("Log10"));
    // Assigned in the body because the member belongs to a base class and cannot be in this
    // initialiser list.
    m_nNodeType = NT_NodeCommandPretreatCalculateLog10;
}

NodeCommandPretreatCalculateLog10::~NodeCommandPretreatCalculateLog10()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatCalculateLog10::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    // Turns 1000 into 3 and 0.01 into -2, so a tenfold change becomes a step of 1.
    return runElementwise(
        matrix, QStringLiteral("Log10"), [](double v) { return std::log10(v); }, QString(), control);
}

} // namespace Interfaces
} // namespace VLT
