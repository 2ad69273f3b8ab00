#include "commands/NodeCommandModelPCR.h"

#include "commands/ModelCommandSummary.h"
#include "commands/ModelCommandXml.h"
#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContext = "VLT::Interfaces::NodeCommandModelPCR";

const ModelCommandXml::Layout& xmlLayout()
{
    static const ModelCommandXml::Layout layout{QStringLiteral("NodeCommandModelPCR"),
                                                QStringLiteral("PCR_Algorithm"), true};
    return layout;
}

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelPCR},
    []() -> NodeBase* { return new NodeCommandModelPCR(nullptr); });
} // namespace

NodeCommandModelPCR::NodeCommandModelPCR(NodeBase* parent) : NodeCommandModelXY(parent)
{
    setNameAndTag(tr("PCR"));
    m_nNodeType = NT_NodeCommandModelPCR;
    const auto& d = NodeDefultValue::Instance()->getModelPCR();
    ModelCommandParameters p;
    p.Algorithm = d.m_Algorithm;
    p.CV_Type = d.m_cvType;
    p.CV_Y_Order = d.m_cvYOrder;
    p.nFold = d.m_nFold;
    p.nMaxPC = d.m_nMaxPC;
    p.nStartIndex = d.m_nStartIndex;
    p.CenterMethod = d.m_centMethod;
    p.ScaleMethod = d.m_scaleMethod;
    applyParameters(p);
}

NodeCommandModelPCR::~NodeCommandModelPCR()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelPCR::setParm(VLT::PCR1::PCR_Algorithm algorithm, VLT::CV_Type cvType,
                          VLT::CV_Y_Order cvYOrder, int nFold, int nMaxPC, int nStartIndex,
                          const arma::Col<unsigned int>& cvIndex,
                          const arma::Row<double>& xWeights,
                          const arma::Row<double>& yWeights,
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
    p.yWeights = yWeights;
    p.CenterMethod = int(centerMethod);
    p.ScaleMethod = int(scaleMethod);
    applyParameters(p);
    return true;
}

void NodeCommandModelPCR::applyParameters(const ModelCommandParameters& p)
{
    m_parm = p;
    m_parm.nMaxPC = ModelCommandParameters::correctedMaxPC(p.nMaxPC);
    SetDescription(ModelCommandSummary::standard(
        kContext, ModelCommandSummary::pcrAlgorithmLine(kContext, 1, m_parm.Algorithm), m_parm));
}

NodeBase* NodeCommandModelPCR::Clone() const
{
    NodeBase* copy = NodeCommandModelXY::Clone();
    if (auto* command = qobject_cast<NodeCommandModelPCR*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

void NodeCommandModelPCR::CloneFrom(const NodeBase& other)
{
    NodeCommandModelXY::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandModelPCR*>(&other))
        applyParameters(command->m_parm);
}

void NodeCommandModelPCR::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelXY::Save2XML_Content(doc, element);
    ModelCommandXml::save(doc, element, xmlLayout(), m_parm);
}

void NodeCommandModelPCR::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelXY::ReadFromXML_Content(element);
    ModelCommandXml::read(element, xmlLayout(), m_parm);
}

void NodeCommandModelPCR::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelXY::Save3XML_Content(writer);
    ModelCommandXml::save(writer, xmlLayout(), m_parm);
}

} // namespace Interfaces
} // namespace VLT
