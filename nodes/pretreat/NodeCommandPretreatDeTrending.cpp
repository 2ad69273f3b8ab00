#include "pretreat/NodeCommandPretreatDeTrending.h"

#include "core/NodeFactrory.h"
#include "pretreat/Baseline.h"
#include "prefs/NodeDefultValue.h"

#include <armadillo>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatDeTrending");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatDeTrending},
                                        []() -> NodeBase* { return new NodeCommandPretreatDeTrending(nullptr); });
} // namespace

NodeCommandPretreatDeTrending::NodeCommandPretreatDeTrending(NodeBase* parent)
    : NodeCommandPretreat(tr("De-trending"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatDeTrending;
    setParm(NodeDefultValue::Instance()->getDeTrending().getPolyOrderDefaultPara());
}

NodeCommandPretreatDeTrending::~NodeCommandPretreatDeTrending()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatDeTrending::setParm(int polyOrder)
{
    m_nPolyOrder = std::max(polyOrder, 1);
    SetDescription(tr("1  PolyOrder = %1\n").arg(m_nPolyOrder));
    return true;
}

NodeCommandPretreatDeTrending::ParmFields NodeCommandPretreatDeTrending::fields()
{
    return {{"nPolyOrder", m_nPolyOrder}};
}

NodeBase* NodeCommandPretreatDeTrending::Clone() const
{
    NodeBase* copy = NodeCommandPretreat::Clone();
    if (auto* command = qobject_cast<NodeCommandPretreatDeTrending*>(copy))
        command->setParm(m_nPolyOrder);
    return copy;
}

void NodeCommandPretreatDeTrending::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreat::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatDeTrending*>(&other))
        setParm(command->m_nPolyOrder);
}

void NodeCommandPretreatDeTrending::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreat::ReadFromXML_Content(element);
    readParms(element, kElement, fields());
}

void NodeCommandPretreatDeTrending::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreat::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

void NodeCommandPretreatDeTrending::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreat::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

int NodeCommandPretreatDeTrending::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start De-trending to Matrix"), tr("End of De-trending to Matrix"),
                         tr("Failed in De-trending to Matrix"), tr("_Detrending"), tr("DeTrending\n")};
    return runFrame(
        matrix, texts,
        [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
            return int(VLT::CDataPretreat::Detrending(x, out, m_nPolyOrder, 1));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
