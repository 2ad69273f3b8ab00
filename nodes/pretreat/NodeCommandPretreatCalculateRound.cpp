#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateRound},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateRound(nullptr); });
} // namespace

NodeCommandPretreatCalculateRound::NodeCommandPretreatCalculateRound(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("Round"));
    m_nNodeType = NT_NodeCommandPretreatCalculateRound;
}

NodeCommandPretreatCalculateRound::~NodeCommandPretreatCalculateRound()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatCalculateRound::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    return runElementwise(
        matrix, QStringLiteral("Round"), [](double v) { return std::round(v); }, QString(), control);
}

} // namespace Interfaces
} // namespace VLT
