#include "commands/NodeCommandModelSVC.h"

#include "commands/ModelCommandDefaults.h"
#include "core/NodeFactrory.h"

#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContext = "VLT::Interfaces::NodeCommandModelSVC";
const QString kElement = QStringLiteral("NodeCommandModelSVC");
constexpr SvmCommandParameters::Kind kKind = SvmCommandParameters::Kind::Classification;

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelSVC},
    []() -> NodeBase* { return NodeCommandModelSVC::createDefaultNode(nullptr); });
} // namespace

NodeCommandModelSVC::NodeCommandModelSVC(NodeBase* parent) : NodeCommandModelXY(parent)
{
    setNameAndTag(tr("SVC"));
    m_nNodeType = NT_NodeCommandModelSVC;
    SvmCommandParameters p;
    p.svm.assign(SvmCommandParameters::defaultRecord(kKind));
    applyParameters(p);
}

NodeCommandModelSVC::~NodeCommandModelSVC()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelSVC* NodeCommandModelSVC::createDefaultNode(NodeBase* parent)
{
    const auto* model = qobject_cast<const NodeCommandModelSVC*>(ModelCommandDefaults::Instance()->getModelSVC());
    if (!model)
        return nullptr;
    auto* node = new NodeCommandModelSVC(parent);
    node->applyParameters(model->m_parm);
    return node;
}

bool NodeCommandModelSVC::setParm(const svm_parameter& parameter, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder,
                                  int nFold, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                  const arma::Row<double>& xWeights, VLT::CDataPretreat::CenterMethod centerMethod,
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
    p.CenterMethod = int(centerMethod);
    p.ScaleMethod = int(scaleMethod);
    applyParameters(p);
    return true;
}

void NodeCommandModelSVC::setSVMparameter(const svm_parameter& parameter)
{
    m_parm.svm.assign(parameter);
}

void NodeCommandModelSVC::applyParameters(const SvmCommandParameters& p)
{
    m_parm = p;
    SetDescription(SvmCommandForm::summary(kContext, kKind, m_parm));
}

NodeBase* NodeCommandModelSVC::Clone() const
{
    NodeBase* copy = NodeCommandModelXY::Clone();
    if (auto* command = qobject_cast<NodeCommandModelSVC*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

void NodeCommandModelSVC::CloneFrom(const NodeBase& other)
{
    NodeCommandModelXY::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandModelSVC*>(&other))
        applyParameters(command->m_parm);
}

void NodeCommandModelSVC::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelXY::Save2XML_Content(doc, element);
    SvmCommandForm::save(doc, element, kElement, kKind, m_parm);
}

void NodeCommandModelSVC::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelXY::ReadFromXML_Content(element);
    SvmCommandForm::read(element, kElement, kKind, m_parm);
}

void NodeCommandModelSVC::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelXY::Save3XML_Content(writer);
    SvmCommandForm::save(writer, kElement, kKind, m_parm);
}

} // namespace Interfaces
} // namespace VLT
