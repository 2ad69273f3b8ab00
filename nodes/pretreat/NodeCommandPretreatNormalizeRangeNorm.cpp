/*
 * Normalises the samples of a matrix by their range. The node holds no parameters: it hands
 * Normalize_Range and its texts to normalize of the base class, which performs the run.
 */
#include "pretreat/NodeCommandPretreatNormalize.h"

#include "core/NodeFactrory.h"
#include "pretreat/CenterScale.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatNormalizeRangeNorm},
                                        []() -> NodeBase* {
                                            return new NodeCommandPretreatNormalizeRangeNorm(nullptr);
                                        });
} // namespace

NodeCommandPretreatNormalizeRangeNorm::NodeCommandPretreatNormalizeRangeNorm(NodeBase* parent)
    : NodeCommandPretreatNormalize(parent)
{
    setNameAndTag(tr("Range normalization"));
    // Overwrites the type value set by the base constructor, so that the node matches its
    // registration.
    m_nNodeType = NT_NodeCommandPretreatNormalizeRangeNorm;
}

NodeCommandPretreatNormalizeRangeNorm::~NodeCommandPretreatNormalizeRangeNorm()
{
    // Called here while the object is still of this class; the base destructor makes the same call
    // again afterwards.
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatNormalizeRangeNorm::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                        const VLT_VeltraneDLL_Control_Data& control)
{
    // The texts are matched by position: start, end, failure, name suffix and history phrase, so
    // their order must be kept.
    RunTexts texts{tr("Start Range Normalization to Matrix"), tr("End of Range Normalization to Matrix"),
                   tr("Failed in Range Normalization to Matrix"), tr("_RangeNormalized"), tr("NormalizeRangeNorm\n")};
    texts.withSummary = false;
    return normalize(matrix, texts, VLT::CDataPretreat::Normalize_Range, 0, control);
}

} // namespace Interfaces
} // namespace VLT
