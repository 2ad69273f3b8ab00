/*
 * Normalises the samples of a matrix by their maximum, using the run shared through normalize of
 * the base class. What is specific to this node is its name, its type value, the method constant
 * and the texts.
 */
#include "pretreat/NodeCommandPretreatNormalize.h"

#include "core/NodeFactrory.h"
#include "pretreat/CenterScale.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatNormalizeMaxNorm},
                                        []() -> NodeBase* { return new NodeCommandPretreatNormalizeMaxNorm(nullptr); });
} // namespace

NodeCommandPretreatNormalizeMaxNorm::NodeCommandPretreatNormalizeMaxNorm(NodeBase* parent)
    : NodeCommandPretreatNormalize(parent)
{
    // Replaces the general name given by the base constructor.
    setNameAndTag(tr("Maximum normalization"));
    m_nNodeType = NT_NodeCommandPretreatNormalizeMaxNorm;
}

NodeCommandPretreatNormalizeMaxNorm::~NodeCommandPretreatNormalizeMaxNorm()
{
    EmitSignal_aboutToBeDeleted();
}

// The titles and the reuse flag have no names because they are not used: nothing is kept from one
// run to the next.
int NodeCommandPretreatNormalizeMaxNorm::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                      const VLT_VeltraneDLL_Control_Data& control)
{
    RunTexts texts{tr("Start Maximum Normalization to Matrix"), tr("End of Maximum Normalization to Matrix"),
                   tr("Failed in Maximum Normalization to Matrix"), tr("_MaximumNormalized"), tr("NormalizeMaxNorm\n")};
    // Has to be set before normalize, which receives the texts as const.
    texts.withSummary = false;
    return normalize(matrix, texts, VLT::CDataPretreat::Normalize_Maximum, 0, control);
}

} // namespace Interfaces
} // namespace VLT
