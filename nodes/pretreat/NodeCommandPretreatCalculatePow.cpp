#include "pretreat/NodeCommandPretreatCalculate.h"

#include "core/NodeFactrory.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatCalculatePow");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCalculatePow},
                                        []() -> NodeBase* { return new NodeCommandPretreatCalculatePow(nullptr); });
} // namespace

NodeCommandPretreatCalculatePow::NodeCommandPretreatCalculatePow(NodeBase* parent)
    : NodeCommandPretreatCalculate(parent)
{
    setNameAndTag(tr("Power"));
    m_nNodeType = NT_NodeCommandPretreatCalculatePow;
    setParm(2.0);
}

NodeCommandPretreatCalculatePow::~NodeCommandPretreatCalculatePow()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatCalculatePow::setParm(double exponent)
{
    m_dPow = exponent;
    SetDescription(tr("1  Power = %1\n").arg(QString::number(m_dPow, 'g', 6)));
    return true;
}

NodeCommandPretreatCalculatePow::ParmFields NodeCommandPretreatCalculatePow::fields()
{
    return {{"dPow", m_dPow}};
}

NodeBase* NodeCommandPretreatCalculatePow::Clone() const
{
    NodeBase* copy = NodeCommandPretreatCalculate::Clone();
    if (auto* command = qobject_cast<NodeCommandPretreatCalculatePow*>(copy))
        command->setParm(m_dPow);
    return copy;
}

void NodeCommandPretreatCalculatePow::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreatCalculate::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatCalculatePow*>(&other))
        setParm(command->m_dPow);
}

// A file without the element keeps the exponent 2 of the constructor.
void NodeCommandPretreatCalculatePow::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreatCalculate::ReadFromXML_Content(element);
    readParms(element, kElement, fields());
}

void NodeCommandPretreatCalculatePow::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreatCalculate::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

void NodeCommandPretreatCalculatePow::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreatCalculate::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

int NodeCommandPretreatCalculatePow::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    const double exponent = m_dPow;
    return runElementwise(
        matrix, QStringLiteral("Power"), [exponent](double v) { return std::pow(v, exponent); }, tr("Power\n"),
        control);
}

} // namespace Interfaces
} // namespace VLT
