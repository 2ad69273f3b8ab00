/*
 * Normalises the samples of a matrix by their mean. Apply2Matrix builds the texts and passes
 * Normalize_Mean to the base class, whose normalize runs the calculation and returns the status.
 */
#include "pretreat/NodeCommandPretreatNormalize.h"

#include "core/NodeFactrory.h"
#include "pretreat/CenterScale.h"

namespace VLT {
namespace Interfaces {

namespace {
// The registrar ties the type value to a function that makes a node without a parent; the
// constructor below must set the same type value, or a created node would report another type than
// the one asked for.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatNormalizeMeanNorm},
                                        []() -> NodeBase* {
                                            return new NodeCommandPretreatNormalizeMeanNorm(nullptr);
                                        });
} // namespace

NodeCommandPretreatNormalizeMeanNorm::NodeCommandPretreatNormalizeMeanNorm(NodeBase* parent)
    : NodeCommandPretreatNormalize(parent)
{
    setNameAndTag(tr("Mean normalization"));
    m_nNodeType = NT_NodeCommandPretreatNormalizeMeanNorm;
}

NodeCommandPretreatNormalizeMeanNorm::~NodeCommandPretreatNormalizeMeanNorm()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatNormalizeMeanNorm::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                       const VLT_VeltraneDLL_Control_Data& control)
{
    RunTexts texts{tr("Start Mean Normalization to Matrix"), tr("End of Mean Normalization to Matrix"),
                   tr("Failed in Mean Normalization to Matrix"), tr("_MeanNormalized"), tr("NormalizeMeanNorm\n")};
    // The history line is then the phrase alone, without a summary.
    texts.withSummary = false;
    return normalize(matrix, texts, VLT::CDataPretreat::Normalize_Mean, 0, control);
}

} // namespace Interfaces
} // namespace VLT
