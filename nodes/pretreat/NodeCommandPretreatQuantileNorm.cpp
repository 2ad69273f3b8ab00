/*
 * Gives the samples of a matrix a common distribution of values, taken from their means or medians
 * rank by rank. The choice between the two is the state of the node; it is set through setParm,
 * copied by the clone methods and stored in the project file. The reference values are worked out
 * within a run and not kept.
 */
#include "pretreat/NodeCommandPretreatQuantileNorm.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

#include <armadillo>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatQuantileNorm");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatQuantileNorm},
                                        []() -> NodeBase* { return new NodeCommandPretreatQuantileNorm(nullptr); });
} // namespace

NodeCommandPretreatQuantileNorm::NodeCommandPretreatQuantileNorm(NodeBase* parent)
    : NodeCommandPretreat(tr("Quantile"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatQuantileNorm;
    // Replaces the in-class 0 with the preferred method and, for mean or median, writes the
    // matching description.
    setParm(NodeDefultValue::Instance()->getQuantileNorm().getMethodDefaultPara());
}

NodeCommandPretreatQuantileNorm::~NodeCommandPretreatQuantileNorm()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatQuantileNorm::setParm(VLT::CDataPretreat::QuantileNormMethod method)
{
    // Held as an int so that it fits the parameter list in fields; getMethod casts it back.
    m_nMethod = int(method);
    if (method == VLT::CDataPretreat::QuantileNorm_Mean)
        SetDescription(tr("QuantileNorm (Mean row)"));
    else if (method == VLT::CDataPretreat::QuantileNorm_Median)
        SetDescription(tr("QuantileNorm (Median row)"));
    return true;
}

NodeCommandPretreatQuantileNorm::ParmFields NodeCommandPretreatQuantileNorm::fields()
{
    // The name is part of the project file format, shared by reading and both save methods.
    return {{"QuantileNormMethod", m_nMethod}};
}

NodeBase* NodeCommandPretreatQuantileNorm::Clone() const
{
    NodeBase* copy = NodeCommandPretreat::Clone();
    if (auto* command = qobject_cast<NodeCommandPretreatQuantileNorm*>(copy))
        command->setParm(getMethod());
    return copy;
}

void NodeCommandPretreatQuantileNorm::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreat::CloneFrom(other);
    // Another node type has no method to offer, so the present one is kept.
    if (const auto* command = qobject_cast<const NodeCommandPretreatQuantileNorm*>(&other))
        setParm(command->getMethod());
}

void NodeCommandPretreatQuantileNorm::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreat::ReadFromXML_Content(element);
    readParms(element, kElement, fields());
}

void NodeCommandPretreatQuantileNorm::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreat::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

void NodeCommandPretreatQuantileNorm::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreat::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

// The reuse flag is ignored, so the result depends on the samples present: the same sample can
// come out differently in another matrix.
int NodeCommandPretreatQuantileNorm::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                  const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start QuantileNorm to Matrix"), tr("End of QuantileNorm to Matrix"),
                         tr("Failed in QuantileNorm to Matrix"), tr("_QuantileNorm"), tr("QuantileNorm\n")};
    // With the mean method, samples 1, 5, 3 and 2, 8, 6 sort to 1, 3, 5 and 2, 6, 8; the rank
    // means are 1.5, 4.5, 6.5, and both samples become 1.5, 6.5, 4.5.
    return runFrame(
        matrix, texts,
        [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
            return int(VLT::CDataPretreat::QuantileNormalize(x, out, getMethod(), 1));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
