#include "commands/NodeCommandModelPLSDA.h"

#include "commands/ModelCommandSummary.h"
#include "commands/ModelCommandXml.h"
#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContext = "VLT::Interfaces::NodeCommandModelPLSDA";

const ModelCommandXml::Layout& xmlLayout()
{
    static const ModelCommandXml::Layout layout{QStringLiteral("NodeCommandModelPLS-DA"),
                                                QStringLiteral("PLS_Algorithm"), false};
    return layout;
}

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelPLSDA},
    []() -> NodeBase* { return new NodeCommandModelPLSDA(nullptr); });
} // namespace

NodeCommandModelPLSDA::NodeCommandModelPLSDA(NodeBase* parent) : NodeCommandModelXY(parent)
{
    setNameAndTag(tr("PLS-DA"));
    m_nNodeType = NT_NodeCommandModelPLSDA;
    const auto& d = NodeDefultValue::Instance()->getModelPLSDA();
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

NodeCommandModelPLSDA::~NodeCommandModelPLSDA()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelPLSDA::setParm(VLT::PLS1::PLS_Algorithm algorithm, VLT::CV_Type cvType,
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

void NodeCommandModelPLSDA::applyParameters(const ModelCommandParameters& p)
{
    m_parm = p;
    m_parm.nMaxPC = ModelCommandParameters::correctedMaxPC(p.nMaxPC);
    SetDescription(ModelCommandSummary::standard(
        kContext, ModelCommandSummary::plsAlgorithmLine(kContext, 1, m_parm.Algorithm), m_parm));
}

NodeBase* NodeCommandModelPLSDA::Clone() const
{
    NodeBase* copy = NodeCommandModelXY::Clone();
    if (auto* command = qobject_cast<NodeCommandModelPLSDA*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

void NodeCommandModelPLSDA::CloneFrom(const NodeBase& other)
{
    NodeCommandModelXY::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandModelPLSDA*>(&other))
        applyParameters(command->m_parm);
}

void NodeCommandModelPLSDA::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelXY::Save2XML_Content(doc, element);
    ModelCommandXml::save(doc, element, xmlLayout(), m_parm);
}

void NodeCommandModelPLSDA::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelXY::ReadFromXML_Content(element);
    ModelCommandXml::read(element, xmlLayout(), m_parm);
}

void NodeCommandModelPLSDA::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelXY::Save3XML_Content(writer);
    ModelCommandXml::save(writer, xmlLayout(), m_parm);
}

} // namespace Interfaces
} // namespace VLT
