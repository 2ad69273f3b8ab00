/*
 * Wraps the library's Savitzky-Golay derivative as a command node that the node factory can
 * create. Parameters from the defaults, from callers and from other commands all pass through
 * setParm, which corrects them and rebuilds the description. Reading and both ways of writing XML
 * share the list from fields(), and Apply2Matrix hands the corrected numbers to the library inside
 * the base class's runFrame.
 */
#include "pretreat/NodeCommandPretreatDerivativeMethods.h"

#include "core/NodeFactrory.h"
#include "pretreat/Derivatives.h"
#include "prefs/NodeDefultValue.h"

#include <armadillo>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatDerivativeSG");

// The constructor of this object runs during static initialisation and gives the factory a
// function that makes an unparented node of this type.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatDerivativeSG},
                                        []() -> NodeBase* { return new NodeCommandPretreatDerivativeSG(nullptr); });
} // namespace

NodeCommandPretreatDerivativeSG::NodeCommandPretreatDerivativeSG(NodeBase* parent)
    : NodeCommandPretreatDerivative(parent)
{
    setNameAndTag(tr("Savitzky-Solay"));
    m_nNodeType = NT_NodeCommandPretreatDerivativeSG;
    const auto& defaults = NodeDefultValue::Instance()->getDerivativeSG();
    setParm(defaults.getWndSize_LDefaultPara(), defaults.getWndSize_RDefaultPara(), defaults.getDegreeDefaultPara(),
            defaults.getDerivativeDefaultPara());
}

NodeCommandPretreatDerivativeSG::~NodeCommandPretreatDerivativeSG()
{
    // Emitted here because the object is still of this class; once the base destructors run,
    // qobject_cast no longer recognises it as one.
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatDerivativeSG::setParm(int left, int right, int degree, int order)
{
    // The order of the steps matters: the degree is limited by the corrected windows, and the
    // derivative by the corrected degree. For left 0, right 3, degree 9, order 7 the left window
    // becomes 1, the span 4, the degree 3 and the derivative 3.
    m_nWndSize_L = std::max(left, 1);
    m_nWndSize_R = std::max(right, 1);
    m_nDegree = std::max(degree, 1);
    // In 64 bits: two large windows must not wrap around.
    const long long span = static_cast<long long>(m_nWndSize_L) + m_nWndSize_R;
    // Both windows are at least 1, so the span is at least 2 and the lowered degree never falls
    // below 1.
    if (m_nDegree >= span)
        m_nDegree = static_cast<int>(span - 1);
    m_nDerivative = std::min(std::max(order, 1), m_nDegree);
    SetDescription(tr("1  Left Window Size = %1\n2  Right Window Size = %2\n3  Degree = %3\n4  Derivative = %4")
                       .arg(m_nWndSize_L)
                       .arg(m_nWndSize_R)
                       .arg(m_nDegree)
                       .arg(m_nDerivative));
    return true;
}

NodeCommandPretreatDerivativeSG::ParmFields NodeCommandPretreatDerivativeSG::fields()
{
    // The names are the XML attributes; renaming one makes saved files lose that parameter on
    // reading.
    return {{"nWndSize_L", m_nWndSize_L},
            {"nWndSize_R", m_nWndSize_R},
            {"nDegree", m_nDegree},
            {"nDerivative", m_nDerivative}};
}

NodeBase* NodeCommandPretreatDerivativeSG::Clone() const
{
    NodeBase* copy = NodeCommandPretreatDerivative::Clone();
    // qobject_cast gives null for a null copy, which is then returned as it is.
    if (auto* command = qobject_cast<NodeCommandPretreatDerivativeSG*>(copy))
        command->setParm(m_nWndSize_L, m_nWndSize_R, m_nDegree, m_nDerivative);
    return copy;
}

void NodeCommandPretreatDerivativeSG::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreatDerivative::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatDerivativeSG*>(&other))
        setParm(command->m_nWndSize_L, command->m_nWndSize_R, command->m_nDegree, command->m_nDerivative);
}

void NodeCommandPretreatDerivativeSG::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreatDerivative::ReadFromXML_Content(element);
    readParms(element, kElement, fields());
}

void NodeCommandPretreatDerivativeSG::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreatDerivative::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

void NodeCommandPretreatDerivativeSG::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreatDerivative::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

int NodeCommandPretreatDerivativeSG::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                  const VLT_VeltraneDLL_Control_Data& control)
{
    // The unnamed arguments have no effect: a sample's derivative depends on that sample alone, so
    // there is no fitted model to reuse.
    const RunTexts texts{tr("Start Derivative(Savitzky-Solay) to Matrix"),
                         tr("End of Derivative(Savitzky-Solay) to Matrix"), tr("Failed in Derivative(SG) to Matrix"),
                         tr("_Derivative(SG)"), tr("DerivativeSG\n")};
    return runFrame(
        matrix, texts,
        [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
            // setParm sets no upper limit on the windows, so their joint length is checked before
            // the library is called. Both returns convert to int because a lambda with a deduced
            // return type needs them to agree.
            if (!windowLengthFits(m_nWndSize_L, m_nWndSize_R))
                return int(VLT::BadInput);
            return int(VLT::CDataPretreat::Derivative_SavitzkyGolay(x, out, m_nWndSize_L, m_nWndSize_R, m_nDegree,
                                                                    m_nDerivative, 1));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
