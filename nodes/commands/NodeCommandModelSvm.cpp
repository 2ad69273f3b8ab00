/*
 * Holds the parameter set that both support vector commands share and carries it through cloning
 * and XML. applyParameters stores a set and then rebuilds the description from it, while
 * setSVMparameter and reading from XML write m_parm directly. Each clone or XML method runs the
 * NodeCommandModelXY step first and adds its own part afterwards.
 */
#include "commands/NodeCommandModelSvm.h"

#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

NodeCommandModelSvm::NodeCommandModelSvm(NodeBase* parent, SvmCommandParameters::Kind kind, const char* context,
                                         const QString& element)
    : NodeCommandModelXY(parent)
    , m_kind(kind)
    , m_context(context)
    , m_element(element)
{
    // The members set above must come first, since applyParameters builds the summary from m_kind
    // and m_context. m_context is stored as a bare pointer, so its text must outlive the node; the
    // subclasses pass string literals.
    SvmCommandParameters p;
    p.svm.assign(SvmCommandParameters::defaultRecord(kind));
    applyParameters(p);
}

NodeCommandModelSvm::~NodeCommandModelSvm()
{
    EmitSignal_aboutToBeDeleted();
}

SvmCommandParameters NodeCommandModelSvm::parameters(const svm_parameter& parameter, int cvType, int cvYOrder,
                                                     int nFold, int nStartIndex,
                                                     const arma::Col<unsigned int>& cvIndex,
                                                     const arma::Row<double>& xWeights,
                                                     const arma::Row<double>& yWeights, int centerMethod,
                                                     int scaleMethod)
{
    SvmCommandParameters p;
    p.svm.assign(parameter);
    p.CV_Type = cvType;
    p.CV_Y_Order = cvYOrder;
    p.nFold = nFold;
    p.nStartIndex = nStartIndex;
    p.cvIndex = cvIndex;
    p.xWeights = xWeights;
    p.yWeights = yWeights;
    p.CenterMethod = centerMethod;
    p.ScaleMethod = scaleMethod;
    return p;
}

void NodeCommandModelSvm::setSVMparameter(const svm_parameter& parameter)
{
    m_parm.svm.assign(parameter);
}

void NodeCommandModelSvm::applyParameters(const SvmCommandParameters& p)
{
    m_parm = p;
    SetDescription(SvmCommandForm::summary(m_context, m_kind, m_parm));
}

NodeBase* NodeCommandModelSvm::Clone() const
{
    NodeBase* copy = NodeCommandModelXY::Clone();
    // The cast also yields null when the base returned no node, and then that null is passed on.
    if (auto* command = qobject_cast<NodeCommandModelSvm*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

void NodeCommandModelSvm::CloneFrom(const NodeBase& other)
{
    NodeCommandModelXY::CloneFrom(other);
    // A source of another class leaves the parameters alone; m_kind, m_context and m_element keep
    // their constructed values in either case.
    if (const auto* command = qobject_cast<const NodeCommandModelSvm*>(&other))
        applyParameters(command->m_parm);
}

void NodeCommandModelSvm::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelXY::Save2XML_Content(doc, element);
    SvmCommandForm::save(doc, element, m_element, m_kind, m_parm);
}

void NodeCommandModelSvm::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelXY::ReadFromXML_Content(element);
    SvmCommandForm::read(element, m_element, m_kind, m_parm);
}

void NodeCommandModelSvm::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelXY::Save3XML_Content(writer);
    SvmCommandForm::save(writer, m_element, m_kind, m_parm);
}

} // namespace Interfaces
} // namespace VLT
