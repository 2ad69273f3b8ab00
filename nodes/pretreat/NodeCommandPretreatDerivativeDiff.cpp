#include "pretreat/NodeCommandPretreatDerivativeMethods.h"

#include "core/NodeFactrory.h"
#include "pretreat/Derivatives.h"
#include "prefs/NodeDefultValue.h"

#include <armadillo>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatDerivativeDiff");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatDerivativeDiff},
                                        []() -> NodeBase* { return new NodeCommandPretreatDerivativeDiff(nullptr); });
} // namespace

NodeCommandPretreatDerivativeDiff::NodeCommandPretreatDerivativeDiff(NodeBase* parent)
    : NodeCommandPretreatDerivative(parent)
{
    setNameAndTag(tr("Direct Difference Method"));
    m_nNodeType = NT_NodeCommandPretreatDerivativeDiff;
    setParm(NodeDefultValue::Instance()->getDerivativeDiff().getOrder());
}

NodeCommandPretreatDerivativeDiff::~NodeCommandPretreatDerivativeDiff()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatDerivativeDiff::setParm(int order)
{
    m_nOrder = std::max(order, 1);
    SetDescription(tr("1  Order = %1\n").arg(m_nOrder));
    return true;
}

NodeCommandPretreatDerivativeDiff::ParmFields NodeCommandPretreatDerivativeDiff::fields()
{
    return {{"nOrder", m_nOrder}};
}

NodeBase* NodeCommandPretreatDerivativeDiff::Clone() const
{
    NodeBase* copy = NodeCommandPretreatDerivative::Clone();
    if (auto* command = qobject_cast<NodeCommandPretreatDerivativeDiff*>(copy))
        command->setParm(m_nOrder);
    return copy;
}

void NodeCommandPretreatDerivativeDiff::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreatDerivative::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatDerivativeDiff*>(&other))
        setParm(command->m_nOrder);
}

void NodeCommandPretreatDerivativeDiff::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreatDerivative::ReadFromXML_Content(element);
    readParms(element, kElement, fields());
}

void NodeCommandPretreatDerivativeDiff::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreatDerivative::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

void NodeCommandPretreatDerivativeDiff::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreatDerivative::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

int NodeCommandPretreatDerivativeDiff::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                    const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start derivative(Diff) to Matrix"), tr("End of derivative(Diff) to Matrix"),
                         tr("Failed in Derivative(Direct Difference) to Matrix"), tr("_Derivative(Direct Difference)"),
                         tr("DerivativeDiff\n")};
    return runFrame(
        matrix, texts,
        [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
            arma::Mat<double> diff;
            const int code = int(VLT::CDataPretreat::Derivative_Diff(x, diff, m_nOrder, 1));
            if (code != 0)
                return code;
            // The matrix keeps its shape: the differences sit order / 2
            // columns in, zeros around them.
            out.zeros(x.n_rows, x.n_cols);
            const arma::uword first = arma::uword(m_nOrder / 2);
            if (diff.n_cols > 0)
                out.cols(first, first + diff.n_cols - 1) = diff;
            return 0;
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
