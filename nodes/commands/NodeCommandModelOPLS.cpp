#include "commands/NodeCommandModelOPLS.h"

#include "commands/ModelCommandSummary.h"
#include "commands/ModelCommandXml.h"
#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContext = "VLT::Interfaces::NodeCommandModelOPLS";

const ModelCommandXml::Layout& xmlLayout()
{
    static const ModelCommandXml::Layout layout{QStringLiteral("NodeCommandModelO-PLS"),
                                                QStringLiteral("PLS_Algorithm"), true};
    return layout;
}

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelOPLS},
    []() -> NodeBase* { return new NodeCommandModelOPLS(nullptr); });
} // namespace

NodeCommandModelOPLS::NodeCommandModelOPLS(NodeBase* parent) : NodeCommandModelXY(parent)
{
    setNameAndTag(tr("O-PLS"));
    m_nNodeType = NT_NodeCommandModelOPLS;
    const auto& d = NodeDefultValue::Instance()->getModelOPLS();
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

NodeCommandModelOPLS::~NodeCommandModelOPLS()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelOPLS::setParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType,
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

void NodeCommandModelOPLS::applyParameters(const ModelCommandParameters& p)
{
    m_parm = p;
    m_parm.nMaxPC = ModelCommandParameters::correctedMaxPC(p.nMaxPC);
    SetDescription(ModelCommandSummary::standard(
        kContext, ModelCommandSummary::plsAlgorithmLine(kContext, 1, m_parm.Algorithm), m_parm));
}

NodeBase* NodeCommandModelOPLS::Clone() const
{
    NodeBase* copy = NodeCommandModelXY::Clone();
    if (auto* command = qobject_cast<NodeCommandModelOPLS*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

void NodeCommandModelOPLS::CloneFrom(const NodeBase& other)
{
    NodeCommandModelXY::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandModelOPLS*>(&other))
        applyParameters(command->m_parm);
}

void NodeCommandModelOPLS::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelXY::Save2XML_Content(doc, element);
    ModelCommandXml::save(doc, element, xmlLayout(), m_parm);
}

void NodeCommandModelOPLS::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelXY::ReadFromXML_Content(element);
    ModelCommandXml::read(element, xmlLayout(), m_parm);
}

void NodeCommandModelOPLS::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelXY::Save3XML_Content(writer);
    ModelCommandXml::save(writer, xmlLayout(), m_parm);
}

} // namespace Interfaces
} // namespace VLT
