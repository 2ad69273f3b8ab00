#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateSign},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateSign(nullptr); });
} // namespace

NodeCommandPretreatCalculateSign::NodeCommandPretreatCalculateSign(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("Sign"));
    m_nNodeType = NT_NodeCommandPretreatCalculateSign;
}

NodeCommandPretreatCalculateSign::~NodeCommandPretreatCalculateSign()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatCalculateSign::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    return runElementwise(
        matrix, QStringLiteral("Sign"), [](double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); },
        QString(), control);
}

} // namespace Interfaces
} // namespace VLT
