#include "pretreat/NodeCommandPretreatSmoothingMethods.h"

#include "core/NodeFactrory.h"
#include "pretreat/Smoothing.h"
#include "prefs/NodeDefultValue.h"

#include <armadillo>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatSmoothingPLS");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatSmoothingPLS},
                                        []() -> NodeBase* { return new NodeCommandPretreatSmoothingPLS(nullptr); });
} // namespace

NodeCommandPretreatSmoothingPLS::NodeCommandPretreatSmoothingPLS(NodeBase* parent)
    : NodeCommandPretreatSmoothing(parent)
{
    setNameAndTag(tr("Penalized Least Squares"));
    m_nNodeType = NT_NodeCommandPretreatSmoothingPLS;
    const auto& defaults = NodeDefultValue::Instance()->getSmoothingPLS();
    setParm(defaults.getLambda(), defaults.getDiffOrder());
}

NodeCommandPretreatSmoothingPLS::~NodeCommandPretreatSmoothingPLS()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatSmoothingPLS::setParm(double lambda, int diffOrder)
{
    m_dLambda = lambda > 0.0 ? lambda : 1.0;
    m_nDiffOrder = std::max(diffOrder, 1);
    SetDescription(tr("1  Lambda = %1\n2  DiffOrder = %2\n").arg(m_dLambda).arg(m_nDiffOrder));
    return true;
}

NodeCommandPretreatSmoothingPLS::ParmFields NodeCommandPretreatSmoothingPLS::fields()
{
    return {{"dLambda", m_dLambda}, {"nDiffOrder", m_nDiffOrder}};
}

NodeBase* NodeCommandPretreatSmoothingPLS::Clone() const
{
    NodeBase* copy = NodeCommandPretreatSmoothing::Clone();
    if (auto* command = qobject_cast<NodeCommandPretreatSmoothingPLS*>(copy))
        command->setParm(m_dLambda, m_nDiffOrder);
    return copy;
}

void NodeCommandPretreatSmoothingPLS::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreatSmoothing::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatSmoothingPLS*>(&other))
        setParm(command->m_dLambda, command->m_nDiffOrder);
}

void NodeCommandPretreatSmoothingPLS::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreatSmoothing::ReadFromXML_Content(element);
    readParms(element, kElement, fields());
}

void NodeCommandPretreatSmoothingPLS::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreatSmoothing::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

void NodeCommandPretreatSmoothingPLS::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreatSmoothing::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

int NodeCommandPretreatSmoothingPLS::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                  const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start Smoothing(PLS) to Matrix"), tr("End of Smoothing(PLS) to Matrix"),
                         tr("Failed in Smoothing(PLS) to Matrix"), tr("_Smoothing(PLS)"), tr("Smoothing(PLS)\n")};
    return runFrame(
        matrix, texts,
        [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
            return int(VLT::CDataPretreat::Smooth_PLS(x, out, m_dLambda, m_nDiffOrder, 1));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
