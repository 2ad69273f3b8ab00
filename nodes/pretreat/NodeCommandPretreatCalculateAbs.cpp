/*
 * Replaces each element of a matrix node by its absolute value; the base class does the loop, the
 * checks and the messages.
 */
#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateAbs},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateAbs(nullptr); });
} // namespace

NodeCommandPretreatCalculateAbs::NodeCommandPretreatCalculateAbs(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    // Separate from the word in Apply2Matrix: this label is translated, that one is not.
    setNameAndTag(tr("Abs"));
    m_nNodeType = NT_NodeCommandPretreatCalculateAbs;
}

NodeCommandPretreatCalculateAbs::~NodeCommandPretreatCalculateAbs()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatCalculateAbs::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    // Turns -3.5 into 3.5. The empty history string means that no history line is asked for.
    return runElementwise(
        matrix, QStringLiteral("Abs"), [](double v) { return std::fabs(v); }, QString(), control);
}

} // namespace Interfaces
} // namespace VLT
