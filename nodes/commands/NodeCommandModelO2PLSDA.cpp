#include "commands/NodeCommandModelO2PLSDA.h"

#include "commands/ModelCommandSummary.h"
#include "commands/ModelCommandXml.h"
#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContext = "VLT::Interfaces::NodeCommandModelO2PLSDA";

const ModelCommandXml::Layout& xmlLayout()
{
    static const ModelCommandXml::Layout layout{QStringLiteral("NodeCommandModelO2PLS-DA"),
                                                QStringLiteral("PLS_Algorithm"), false};
    return layout;
}

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelO2PLSDA},
    []() -> NodeBase* { return new NodeCommandModelO2PLSDA(nullptr); });
} // namespace

NodeCommandModelO2PLSDA::NodeCommandModelO2PLSDA(NodeBase* parent) : NodeCommandModelXY(parent)
{
    setNameAndTag(tr("O2-PLS-DA"));
    m_nNodeType = NT_NodeCommandModelO2PLSDA;
    // Fixed starting values: this method has no default record.
    ModelCommandParameters p;
    p.Algorithm = 1;
    p.CV_Type = 3;
    p.CV_Y_Order = 10;
    p.nFold = 10;
    p.nMaxPC = 7;
    p.nStartIndex = 1;
    p.CenterMethod = 0;
    p.ScaleMethod = -1;
    applyParameters(p);
}

NodeCommandModelO2PLSDA::~NodeCommandModelO2PLSDA()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelO2PLSDA::setParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType,
                          VLT::CV_Y_Order cvYOrder, int nFold, int nMaxPC, int nStartIndex,
                          const arma::Col<unsigned int>& cvIndex,
                          const arma::Row<double>& xWeights,
                          VLT::CDataPretreat::CenterMethod centerMethod,
                          VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    ModelCommandParameters p;
    p.Algorithm = int(algorithm);
    p.CV_Type = int(cvType);
    p.CV_Y_Order = int(cvYOrder);
    p.nFold = nFold;
    p.nMaxPC = nMaxPC;
    p.nStartIndex = nStartIndex;
    p.cvIndex = cvIndex;
    p.xWeights = xWeights;
    p.CenterMethod = int(centerMethod);
    p.ScaleMethod = int(scaleMethod);
    applyParameters(p);
    return true;
}

void NodeCommandModelO2PLSDA::applyParameters(const ModelCommandParameters& p)
{
    m_parm = p;
    m_parm.nMaxPC = ModelCommandParameters::correctedMaxPC(p.nMaxPC);
    SetDescription(ModelCommandSummary::o2pls(
        kContext, ModelCommandSummary::plsAlgorithmLine(kContext, 1, m_parm.Algorithm), m_parm));
}

NodeBase* NodeCommandModelO2PLSDA::Clone() const
{
    NodeBase* copy = NodeCommandModelXY::Clone();
    if (auto* command = qobject_cast<NodeCommandModelO2PLSDA*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

void NodeCommandModelO2PLSDA::CloneFrom(const NodeBase& other)
{
    NodeCommandModelXY::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandModelO2PLSDA*>(&other))
        applyParameters(command->m_parm);
}

void NodeCommandModelO2PLSDA::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelXY::Save2XML_Content(doc, element);
    ModelCommandXml::save(doc, element, xmlLayout(), m_parm);
}

void NodeCommandModelO2PLSDA::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelXY::ReadFromXML_Content(element);
    ModelCommandXml::read(element, xmlLayout(), m_parm);
}

void NodeCommandModelO2PLSDA::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelXY::Save3XML_Content(writer);
    ModelCommandXml::save(writer, xmlLayout(), m_parm);
}

} // namespace Interfaces
} // namespace VLT
