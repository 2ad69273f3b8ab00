#include "commands/NodeCommandModelSVR.h"

#include "commands/ModelCommandDefaults.h"
#include "core/NodeFactrory.h"

#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContext = "VLT::Interfaces::NodeCommandModelSVR";
const QString kElement = QStringLiteral("NodeCommandModelSVR");
constexpr SvmCommandParameters::Kind kKind = SvmCommandParameters::Kind::Regression;

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelSVR},
    []() -> NodeBase* { return NodeCommandModelSVR::createDefaultNode(nullptr); });
} // namespace

NodeCommandModelSVR::NodeCommandModelSVR(NodeBase* parent) : NodeCommandModelXY(parent)
{
    setNameAndTag(tr("SVR"));
    m_nNodeType = NT_NodeCommandModelSVR;
    SvmCommandParameters p;
    p.svm.assign(SvmCommandParameters::defaultRecord(kKind));
    applyParameters(p);
}

NodeCommandModelSVR::~NodeCommandModelSVR()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelSVR* NodeCommandModelSVR::createDefaultNode(NodeBase* parent)
{
    const auto* model = qobject_cast<const NodeCommandModelSVR*>(ModelCommandDefaults::Instance()->getModelSVR());
    if (!model)
        return nullptr;
    auto* node = new NodeCommandModelSVR(parent);
    node->applyParameters(model->m_parm);
    return node;
}

bool NodeCommandModelSVR::setParm(const svm_parameter& parameter, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder,
                                  int nFold, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                  const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                                  VLT::CDataPretreat::CenterMethod centerMethod,
                                  VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    SvmCommandParameters p;
    p.svm.assign(parameter);
    p.CV_Type = int(cvType);
    p.CV_Y_Order = int(cvYOrder);
    p.nFold = nFold;
    p.nStartIndex = nStartIndex;
    p.cvIndex = cvIndex;
    p.xWeights = xWeights;
    p.yWeights = yWeights;
    p.CenterMethod = int(centerMethod);
    p.ScaleMethod = int(scaleMethod);
    applyParameters(p);
    return true;
}

void NodeCommandModelSVR::setSVMparameter(const svm_parameter& parameter)
{
    m_parm.svm.assign(parameter);
}

void NodeCommandModelSVR::applyParameters(const SvmCommandParameters& p)
{
    m_parm = p;
    SetDescription(SvmCommandForm::summary(kContext, kKind, m_parm));
}

NodeBase* NodeCommandModelSVR::Clone() const
{
    NodeBase* copy = NodeCommandModelXY::Clone();
    if (auto* command = qobject_cast<NodeCommandModelSVR*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

void NodeCommandModelSVR::CloneFrom(const NodeBase& other)
{
    NodeCommandModelXY::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandModelSVR*>(&other))
        applyParameters(command->m_parm);
}

void NodeCommandModelSVR::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelXY::Save2XML_Content(doc, element);
    SvmCommandForm::save(doc, element, kElement, kKind, m_parm);
}

void NodeCommandModelSVR::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelXY::ReadFromXML_Content(element);
    SvmCommandForm::read(element, kElement, kKind, m_parm);
}

void NodeCommandModelSVR::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelXY::Save3XML_Content(writer);
    SvmCommandForm::save(writer, kElement, kKind, m_parm);
}

} // namespace Interfaces
} // namespace VLT
