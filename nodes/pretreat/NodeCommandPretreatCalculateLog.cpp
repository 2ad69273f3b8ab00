/*
 * Takes the natural logarithm of each element of a matrix node; the base class checks, loops and
 * reports.
 */
#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculateLog},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculateLog(nullptr); });
} // namespace

NodeCommandPretreatCalculateLog::NodeCommandPretreatCalculateLog(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("Log"));
    m_nNodeType = NT_NodeCommandPretreatCalculateLog;
}

NodeCommandPretreatCalculateLog::~NodeCommandPretreatCalculateLog()
{
    EmitSignal_aboutToBeDeleted();
}

// The titles and the reuse flag are left unnamed because each result depends on its own element
// alone.
int NodeCommandPretreatCalculateLog::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    // Turns 1 into 0 and e into 1; the word "Log" also forms the suffix "_Log".
    return runElementwise(
        matrix, QStringLiteral("Log"), [](double v) { return std::log(v); }, QString(), control);
}

} // namespace Interfaces
} // namespace VLT
