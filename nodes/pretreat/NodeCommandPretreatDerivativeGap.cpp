#include "pretreat/NodeCommandPretreatDerivativeMethods.h"

#include "core/NodeFactrory.h"
#include "pretreat/Derivatives.h"
#include "prefs/NodeDefultValue.h"

#include <armadillo>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatDerivativeGap");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatDerivativeGap},
                                        []() -> NodeBase* { return new NodeCommandPretreatDerivativeGap(nullptr); });
} // namespace

NodeCommandPretreatDerivativeGap::NodeCommandPretreatDerivativeGap(NodeBase* parent)
    : NodeCommandPretreatDerivative(parent)
{
    setNameAndTag(tr("Gap"));
    m_nNodeType = NT_NodeCommandPretreatDerivativeGap;
    const auto& defaults = NodeDefultValue::Instance()->getGap();
    setParm(defaults.getGapDefaultPara(), defaults.getDerivativeDefaultPara());
}

NodeCommandPretreatDerivativeGap::~NodeCommandPretreatDerivativeGap()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatDerivativeGap::setParm(int gap, int order)
{
    m_nGap = std::max(gap, 1);
    m_nDerivative = std::max(order, 1);
    SetDescription(tr("1  Gap Window Size = %1\n2  Degree = %2").arg(m_nGap).arg(m_nDerivative));
    return true;
}

NodeCommandPretreatDerivativeGap::ParmFields NodeCommandPretreatDerivativeGap::fields()
{
    return {{"nGap", m_nGap}, {"nDerivative", m_nDerivative}};
}

NodeBase* NodeCommandPretreatDerivativeGap::Clone() const
{
    NodeBase* copy = NodeCommandPretreatDerivative::Clone();
    if (auto* command = qobject_cast<NodeCommandPretreatDerivativeGap*>(copy))
        command->setParm(m_nGap, m_nDerivative);
    return copy;
}

void NodeCommandPretreatDerivativeGap::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreatDerivative::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatDerivativeGap*>(&other))
        setParm(command->m_nGap, command->m_nDerivative);
}

void NodeCommandPretreatDerivativeGap::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreatDerivative::ReadFromXML_Content(element);
    readParms(element, kElement, fields());
}

void NodeCommandPretreatDerivativeGap::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreatDerivative::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

void NodeCommandPretreatDerivativeGap::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreatDerivative::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

int NodeCommandPretreatDerivativeGap::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                   const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start Derivative(Gap) to Matrix"), tr("End of Derivative(Gap) to Matrix"),
                         tr("Failed in Derivative(Gap) to Matrix"), tr("_Derivative(Gap)"), tr("DerivativeGap")};
    return runFrame(
        matrix, texts,
        [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
            return int(VLT::CDataPretreat::Derivative_GapSegment(x, out, 1, m_nGap, m_nDerivative, 1));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
