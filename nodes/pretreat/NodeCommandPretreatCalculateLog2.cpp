#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateLog2},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateLog2(nullptr); });
} // namespace

NodeCommandPretreatCalculateLog2::NodeCommandPretreatCalculateLog2(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("Log2"));
    m_nNodeType = NT_NodeCommandPretreatCalculateLog2;
}

NodeCommandPretreatCalculateLog2::~NodeCommandPretreatCalculateLog2()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatCalculateLog2::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    return runElementwise(
        matrix, QStringLiteral("Log2"), [](double v) { return std::log(v) / 0.6931471805599453; }, QString(), control);
}

} // namespace Interfaces
} // namespace VLT
