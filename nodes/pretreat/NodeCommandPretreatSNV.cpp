/*
 * Applies the SNV routine to a matrix through the base class's runFrame and keeps the mean and
 * standard deviation matrices it works with as node state. That pair follows the node when it is
 * cloned and is written to and read from XML under one element. The statistics are a result, not a
 * setting: Apply2Matrix ignores the flag for reusing parameters.
 */
#include "pretreat/NodeCommandPretreatSNV.h"

#include "core/NodeFactrory.h"
#include "io/XMLIO.h"
#include "pretreat/Normalization.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatSNV");
const QString kMean = QStringLiteral("vMean");
const QString kStd = QStringLiteral("vSTD");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatSNV},
                                        []() -> NodeBase* { return new NodeCommandPretreatSNV(nullptr); });
} // namespace

NodeCommandPretreatSNV::NodeCommandPretreatSNV(NodeBase* parent)
    : NodeCommandPretreat(tr("SNV Transformation"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatSNV;
}

NodeCommandPretreatSNV::~NodeCommandPretreatSNV()
{
    EmitSignal_aboutToBeDeleted();
}

// Compares only the two shapes with each other, not with any matrix. Two empty matrices pass, so a
// node that has never run can be copied too.
bool NodeCommandPretreatSNV::setParm(const arma::Mat<double>& mean, const arma::Mat<double>& std)
{
    if (mean.n_rows != std.n_rows || mean.n_cols != std.n_cols)
        return false;
    m_mean = mean;
    m_std = std;
    return true;
}

int NodeCommandPretreatSNV::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                         const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start SNV to Matrix"), tr("End of SNV to Matrix"), tr("Failed in SNV to Matrix"),
                         tr("_SNV"), tr("SNV\n")};
    return runFrame(matrix, texts,
                    [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
                        // The members are passed themselves, so the statistics remain on the node
                        // after the run for saving and cloning.
                        return int(VLT::CDataPretreat::SNV(x, out, m_mean, m_std, 1));
                    },
                    control);
}

// Relies on setParm's shape check: if the other node's two matrices differ in shape, this node
// keeps its own pair.
void NodeCommandPretreatSNV::copyStatisticsFrom(const NodeCommandPretreatSNV& other)
{
    setParm(other.m_mean, other.m_std);
}

NodeBase* NodeCommandPretreatSNV::Clone() const
{
    NodeBase* copy = NodeCommandPretreat::Clone();
    // Statistics are copied only if the base's copy really is an SNV node.
    if (auto* command = qobject_cast<NodeCommandPretreatSNV*>(copy))
        command->copyStatisticsFrom(*this);
    return copy;
}

void NodeCommandPretreatSNV::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreat::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatSNV*>(&other))
        copyStatisticsFrom(*command);
}

void NodeCommandPretreatSNV::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreat::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    // A QDomElement is a handle to a shared node, so what is added to e after this call still ends
    // up in the document.
    element.appendChild(e);
    XMLIO::Save2XML_Mat<double>(doc, e, m_mean, kMean);
    XMLIO::Save2XML_Mat<double>(doc, e, m_std, kStd);
}

void NodeCommandPretreatSNV::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreat::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    // Without the element the node keeps the statistics it already has.
    if (e.isNull())
        return;
    // Both are emptied first, so values from an earlier run cannot stay behind next to those from
    // the file.
    m_mean.reset();
    m_std.reset();
    XMLIO::ReadXML_Mat<double>(e, m_mean, kMean);
    XMLIO::ReadXML_Mat<double>(e, m_std, kStd);
}

void NodeCommandPretreatSNV::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreat::Save3XML_Content(writer);
    // A stream writer cannot go back, so both matrices must be written between the start and the
    // end tag.
    writer.writeStartElement(kElement);
    XMLIO::Save3XML_Mat<double>(writer, m_mean, kMean);
    XMLIO::Save3XML_Mat<double>(writer, m_std, kStd);
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
