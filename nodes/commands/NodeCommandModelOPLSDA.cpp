#include "commands/NodeCommandModelOPLSDA.h"

#include "commands/ModelCommandSummary.h"
#include "commands/ModelCommandXml.h"
#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContext = "VLT::Interfaces::NodeCommandModelOPLSDA";

const ModelCommandXml::Layout& xmlLayout()
{
    static const ModelCommandXml::Layout layout{QStringLiteral("NodeCommandModelOPLS-DA"),
                                                QStringLiteral("PLS_Algorithm"), false};
    return layout;
}

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelOPLSDA},
    []() -> NodeBase* { return new NodeCommandModelOPLSDA(nullptr); });
} // namespace

NodeCommandModelOPLSDA::NodeCommandModelOPLSDA(NodeBase* parent) : NodeCommandModelXY(parent)
{
    setNameAndTag(tr("O-PLS-DA"));
    m_nNodeType = NT_NodeCommandModelOPLSDA;
    const auto& d = NodeDefultValue::Instance()->getModelOPLSDA();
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

NodeCommandModelOPLSDA::~NodeCommandModelOPLSDA()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelOPLSDA::setParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType,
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

void NodeCommandModelOPLSDA::applyParameters(const ModelCommandParameters& p)
{
    m_parm = p;
    m_parm.nMaxPC = ModelCommandParameters::correctedMaxPC(p.nMaxPC);
    SetDescription(ModelCommandSummary::standard(
        kContext, ModelCommandSummary::plsAlgorithmLine(kContext, 1, m_parm.Algorithm), m_parm));
}

NodeBase* NodeCommandModelOPLSDA::Clone() const
{
    NodeBase* copy = NodeCommandModelXY::Clone();
    if (auto* command = qobject_cast<NodeCommandModelOPLSDA*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

void NodeCommandModelOPLSDA::CloneFrom(const NodeBase& other)
{
    NodeCommandModelXY::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandModelOPLSDA*>(&other))
        applyParameters(command->m_parm);
}

void NodeCommandModelOPLSDA::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelXY::Save2XML_Content(doc, element);
    ModelCommandXml::save(doc, element, xmlLayout(), m_parm);
}

void NodeCommandModelOPLSDA::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelXY::ReadFromXML_Content(element);
    ModelCommandXml::read(element, xmlLayout(), m_parm);
}

void NodeCommandModelOPLSDA::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelXY::Save3XML_Content(writer);
    ModelCommandXml::save(writer, xmlLayout(), m_parm);
}

} // namespace Interfaces
} // namespace VLT
