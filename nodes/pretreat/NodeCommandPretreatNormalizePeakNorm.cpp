/*
 * Normalises the samples of a matrix by their value at one column. The index is the state of the
 * node: setParm clamps it and writes the description, the clone methods pass it on through
 * setParm, and the XML methods store it under one element name. Apply2Matrix reads it when the
 * calculation runs.
 */
#include "pretreat/NodeCommandPretreatNormalize.h"

#include "core/NodeFactrory.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
// Element name shared by reading and both save methods; changing it would leave saved indices
// unfound.
const QString kElement = QStringLiteral("PretreatNormalizePeakNorm");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatNormalizePeakNorm},
                                        []() -> NodeBase* {
                                            return new NodeCommandPretreatNormalizePeakNorm(nullptr);
                                        });
} // namespace

NodeCommandPretreatNormalizePeakNorm::NodeCommandPretreatNormalizePeakNorm(NodeBase* parent)
    : NodeCommandPretreatNormalize(parent)
{
    // No preference is read here, so the index keeps its in-class value of 0 until it is set or
    // loaded.
    setNameAndTag(tr("Peak normalization"));
    m_nNodeType = NT_NodeCommandPretreatNormalizePeakNorm;
}

NodeCommandPretreatNormalizePeakNorm::~NodeCommandPretreatNormalizePeakNorm()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatNormalizePeakNorm::setParm(int peakIndex)
{
    // Just the lower bound can be checked, since no matrix is known at this point: -3 becomes 0,
    // while 5000 is kept as given.
    m_nPeakIndex = std::max(peakIndex, 0);
    SetDescription(tr("PeakIndex %1").arg(m_nPeakIndex));
    return true;
}

NodeCommandPretreatNormalizePeakNorm::ParmFields NodeCommandPretreatNormalizePeakNorm::fields()
{
    return {{"nPeakIndex", m_nPeakIndex}};
}

NodeBase* NodeCommandPretreatNormalizePeakNorm::Clone() const
{
    NodeBase* copy = NodeCommandPretreatNormalize::Clone();
    // A null result covers both a missing copy and a copy of another type, so setParm is called
    // just on a real peak node.
    if (auto* command = qobject_cast<NodeCommandPretreatNormalizePeakNorm*>(copy))
        command->setParm(m_nPeakIndex);
    return copy;
}

void NodeCommandPretreatNormalizePeakNorm::CloneFrom(const NodeBase& other)
{
    // The base part comes first; the index follows if the other node has one.
    NodeCommandPretreatNormalize::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatNormalizePeakNorm*>(&other))
        setParm(command->m_nPeakIndex);
}

void NodeCommandPretreatNormalizePeakNorm::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreatNormalize::ReadFromXML_Content(element);
    readParms(element, kElement, fields());
}

void NodeCommandPretreatNormalizePeakNorm::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreatNormalize::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

void NodeCommandPretreatNormalizePeakNorm::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreatNormalize::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

int NodeCommandPretreatNormalizePeakNorm::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                       const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start Peak Normalization to Matrix"), tr("End of Peak Normalization to Matrix"),
                         tr("Failed in Peak Normalization to Matrix"), tr("_PeakNormalized"),
                         tr("NormalizePeakNorm\n")};
    // Calls runFrame directly instead of normalize and leaves withSummary at its default, where
    // the other variants turn it off. The index is read through this, so the node has to outlive
    // the run.
    return runFrame(
        matrix, texts,
        [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
            return int(VLT::CDataPretreat::Normalize(x, out, VLT::CDataPretreat::Normalize_Peak, 1, m_nPeakIndex));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
