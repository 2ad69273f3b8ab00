#include "pretreat/NodeCommandPretreatSmoothingMethods.h"

#include "core/NodeFactrory.h"
#include "pretreat/Smoothing.h"
#include "prefs/NodeDefultValue.h"

#include <armadillo>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatSmoothingSG");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatSmoothingSG},
                                        []() -> NodeBase* { return new NodeCommandPretreatSmoothingSG(nullptr); });
} // namespace

NodeCommandPretreatSmoothingSG::NodeCommandPretreatSmoothingSG(NodeBase* parent) : NodeCommandPretreatSmoothing(parent)
{
    setNameAndTag(tr("Savitzky-Golay"));
    m_nNodeType = NT_NodeCommandPretreatSmoothingSG;
    const auto& defaults = NodeDefultValue::Instance()->getSmoothingSG();
    setParm(defaults.getWndSize_LDefaultPara(), defaults.getWndSize_RDefaultPara(), defaults.getDegreeDefaultPara());
}

NodeCommandPretreatSmoothingSG::~NodeCommandPretreatSmoothingSG()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatSmoothingSG::setParm(int left, int right, int degree)
{
    m_nWndSize_L = std::max(left, 1);
    m_nWndSize_R = std::max(right, 1);
    m_nDegree = std::max(degree, 1);
    SetDescription(tr("1  Left Window Size = %1\n2  Right Window Size = %2\n3  Degree = %3")
                       .arg(m_nWndSize_L)
                       .arg(m_nWndSize_R)
                       .arg(m_nDegree));
    return true;
}

NodeCommandPretreatSmoothingSG::ParmFields NodeCommandPretreatSmoothingSG::fields()
{
    return {{"nWndSize_L", m_nWndSize_L}, {"nWndSize_R", m_nWndSize_R}, {"nDegree", m_nDegree}};
}

NodeBase* NodeCommandPretreatSmoothingSG::Clone() const
{
    NodeBase* copy = NodeCommandPretreatSmoothing::Clone();
    if (auto* command = qobject_cast<NodeCommandPretreatSmoothingSG*>(copy))
        command->setParm(m_nWndSize_L, m_nWndSize_R, m_nDegree);
    return copy;
}

void NodeCommandPretreatSmoothingSG::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreatSmoothing::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatSmoothingSG*>(&other))
        setParm(command->m_nWndSize_L, command->m_nWndSize_R, command->m_nDegree);
}

void NodeCommandPretreatSmoothingSG::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreatSmoothing::ReadFromXML_Content(element);
    readParms(element, kElement, fields());
}

void NodeCommandPretreatSmoothingSG::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreatSmoothing::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

void NodeCommandPretreatSmoothingSG::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreatSmoothing::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

int NodeCommandPretreatSmoothingSG::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                 const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start Smoothing(Savitzky-Solay) to Matrix"),
                         tr("End of Smoothing(Savitzky-Solay) to Matrix"),
                         tr("Failed in Smoothing(Savitzky-Solay) to Matrix"), tr("_Smoothing(Savitzky-Solay)"),
                         tr("Smoothing(Savitzky-Solay)\n")};
    return runFrame(
        matrix, texts,
        [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
            if (!windowLengthFits(m_nWndSize_L, m_nWndSize_R))
                return int(VLT::BadInput);
            return int(VLT::CDataPretreat::Smooth_SavitzkyGolay(x, out, m_nWndSize_L, m_nWndSize_R, m_nDegree, 1));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
