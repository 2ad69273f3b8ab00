/*
 * Normalises the samples of a matrix by area. The node supplies the method and the texts, and
 * normalize of the base class does the run; there are no parameters to set, copy or save here.
 */
#include "pretreat/NodeCommandPretreatNormalize.h"

#include "core/NodeFactrory.h"
#include "pretreat/CenterScale.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatNormalizeAreaNorm},
                                        []() -> NodeBase* {
                                            return new NodeCommandPretreatNormalizeAreaNorm(nullptr);
                                        });
} // namespace

NodeCommandPretreatNormalizeAreaNorm::NodeCommandPretreatNormalizeAreaNorm(NodeBase* parent)
    : NodeCommandPretreatNormalize(parent)
{
    setNameAndTag(tr("Area Normalization"));
    SetDescription(tr("Area Normalization"));
    // Must come after the base constructor, which sets the general normalisation type; this value
    // is the one registered above.
    m_nNodeType = NT_NodeCommandPretreatNormalizeAreaNorm;
}

NodeCommandPretreatNormalizeAreaNorm::~NodeCommandPretreatNormalizeAreaNorm()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatNormalizeAreaNorm::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                       const VLT_VeltraneDLL_Control_Data& control)
{
    RunTexts texts{tr("Start Area Normalization to Matrix"), tr("End of Area Normalization to Matrix"),
                   tr("Failed in Area Normalization to Matrix"), tr("_AreaNormalized"), tr("NormalizeAreaNorm\n")};
    // Keeps the history line to the phrase NormalizeAreaNorm, as there is no parameter to report
    // with it.
    texts.withSummary = false;
    // The 0 fills the peak index, which the area method has no use for.
    return normalize(matrix, texts, VLT::CDataPretreat::Normalize_Area, 0, control);
}

} // namespace Interfaces
} // namespace VLT
