/*
 * Raises e to each element of a matrix node, with the loop and the reporting left to the base
 * class.
 */
#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

namespace {
// The unnamed namespace keeps this object local, so each command's source can use the same name
// for its own.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateExp},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateExp(nullptr); });
} // namespace

NodeCommandPretreatCalculateExp::NodeCommandPretreatCalculateExp(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("Exp"));
    m_nNodeType = NT_NodeCommandPretreatCalculateExp;
}

NodeCommandPretreatCalculateExp::~NodeCommandPretreatCalculateExp()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatCalculateExp::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    // Turns 0 into 1 and 1 into about 2.718; the result is positive or, on underflow, 0.
    return runElementwise(
        matrix, QStringLiteral("Exp"), [](double v) { return std::exp(v); }, QString(), control);
}

} // namespace Interfaces
} // namespace VLT
