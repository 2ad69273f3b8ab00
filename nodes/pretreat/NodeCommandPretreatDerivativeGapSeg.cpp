#include "pretreat/NodeCommandPretreatDerivativeMethods.h"

#include "core/NodeFactrory.h"
#include "pretreat/Derivatives.h"
#include "prefs/NodeDefultValue.h"

#include <armadillo>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatDerivativeGapSeg");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatDerivativeGapSeg},
                                        []() -> NodeBase* { return new NodeCommandPretreatDerivativeGapSeg(nullptr); });
} // namespace

NodeCommandPretreatDerivativeGapSeg::NodeCommandPretreatDerivativeGapSeg(NodeBase* parent)
    : NodeCommandPretreatDerivative(parent)
{
    setNameAndTag(tr("Gap-Seg"));
    m_nNodeType = NT_NodeCommandPretreatDerivativeGapSeg;
    const auto& defaults = NodeDefultValue::Instance()->getGapSeg();
    setParm(defaults.getSegDefaultPara(), defaults.getGapDefaultPara(), defaults.getDerivativeDefaultPara());
}

NodeCommandPretreatDerivativeGapSeg::~NodeCommandPretreatDerivativeGapSeg()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatDerivativeGapSeg::setParm(int segment, int gap, int order)
{
    m_nSeg = std::max(segment, 1);
    m_nGap = std::max(gap, 1);
    m_nDerivative = std::max(order, 1);
    SetDescription(tr("1  Segment Window Size = %1\n2  Gap Window Size = %2\n3  Degree = %3")
                       .arg(m_nSeg)
                       .arg(m_nGap)
                       .arg(m_nDerivative));
    return true;
}

NodeCommandPretreatDerivativeGapSeg::ParmFields NodeCommandPretreatDerivativeGapSeg::fields()
{
    return {{"nSeg", m_nSeg}, {"nGap", m_nGap}, {"nDerivative", m_nDerivative}};
}

NodeBase* NodeCommandPretreatDerivativeGapSeg::Clone() const
{
    NodeBase* copy = NodeCommandPretreatDerivative::Clone();
    if (auto* command = qobject_cast<NodeCommandPretreatDerivativeGapSeg*>(copy))
        command->setParm(m_nSeg, m_nGap, m_nDerivative);
    return copy;
}

void NodeCommandPretreatDerivativeGapSeg::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreatDerivative::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatDerivativeGapSeg*>(&other))
        setParm(command->m_nSeg, command->m_nGap, command->m_nDerivative);
}

void NodeCommandPretreatDerivativeGapSeg::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreatDerivative::ReadFromXML_Content(element);
    readParms(element, kElement, fields());
}

void NodeCommandPretreatDerivativeGapSeg::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreatDerivative::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

void NodeCommandPretreatDerivativeGapSeg::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreatDerivative::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

int NodeCommandPretreatDerivativeGapSeg::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                      const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start Derivative(Gap-Segment) to Matrix"), tr("End of Derivative(Gap-Segment) to Matrix"),
                         tr("Failed in Derivative(Gap-Segment) to Matrix"), tr("_Derivative(Gap-Segment)"),
                         tr("DerivativeGapSeg\n")};
    return runFrame(
        matrix, texts,
        [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
            return int(VLT::CDataPretreat::Derivative_GapSegment(x, out, m_nSeg, m_nGap, m_nDerivative, 1));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
