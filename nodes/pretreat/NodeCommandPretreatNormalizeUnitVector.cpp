/*
 * Normalises the samples of a matrix to unit vectors. The method constant and the texts are chosen
 * here, and the run itself, with its status, belongs to normalize of the base class.
 */
#include "pretreat/NodeCommandPretreatNormalize.h"

#include "core/NodeFactrory.h"
#include "pretreat/CenterScale.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node,
                                        {NodeBase::NT_NodeCommandPretreatNormalizeUnitVector}, []() -> NodeBase* {
                                            return new NodeCommandPretreatNormalizeUnitVector(nullptr);
                                        });
} // namespace

NodeCommandPretreatNormalizeUnitVector::NodeCommandPretreatNormalizeUnitVector(NodeBase* parent)
    : NodeCommandPretreatNormalize(parent)
{
    // The base constructor takes no name, just a parent, so the specific name is set afterwards.
    setNameAndTag(tr("Unit vector normalization"));
    m_nNodeType = NT_NodeCommandPretreatNormalizeUnitVector;
}

NodeCommandPretreatNormalizeUnitVector::~NodeCommandPretreatNormalizeUnitVector()
{
    EmitSignal_aboutToBeDeleted();
}

// Fit and reuse take the same path, because the factor is computed from the sample at hand; that
// is why the titles and the flag are unnamed.
int NodeCommandPretreatNormalizeUnitVector::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                         const VLT_VeltraneDLL_Control_Data& control)
{
    RunTexts texts{tr("Start Unit Vector Normalization to Matrix"), tr("End of Unit Vector Normalization to Matrix"),
                   tr("Failed in Unit Vector Normalization to Matrix"), tr("_UnitVectorNormalized"),
                   tr("NormalizeUnitVector\n")};
    // No parameter exists to summarise, so the history gets the phrase alone.
    texts.withSummary = false;
    return normalize(matrix, texts, VLT::CDataPretreat::Normalize_UnitVector, 0, control);
}

} // namespace Interfaces
} // namespace VLT
