#include "commands/NodeCommandModelPCA.h"

#include "commands/ModelCommandSummary.h"
#include "commands/ModelCommandXml.h"
#include "core/NodeFactrory.h"
#include "io/XMLIO.h"
#include "prefs/NodeDefultValue.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const char* const kPcaContext = "VLT::Interfaces::NodeCommandModelPCA";
const char* const kPcaMdContext = "VLT::Interfaces::NodeCommandModelPCAMD";

const QString kPcaElement = QStringLiteral("NodeCommandModelPCA");
const QString kAlgorithmKey = QStringLiteral("PCA_Algorithm");
const QString kCvIndex = QStringLiteral("cvIndex");
const QString kXWeights = QStringLiteral("xWeights");

// PCA-MD keeps the shared block without Y weights.
const ModelCommandXml::Layout& pcaMdLayout()
{
    static const ModelCommandXml::Layout layout{QStringLiteral("NodeCommandModelPCAMD"), kAlgorithmKey,
                                                false};
    return layout;
}

// The default records of the store as a parameter block.
ModelCommandParameters pcaDefaults()
{
    const auto& d = NodeDefultValue::Instance()->getModelPCA();
    ModelCommandParameters p;
    p.Algorithm = d.m_Algorithm;
    p.CV_Type = d.m_cvType;
    p.nFold = d.m_nFold;
    p.nMaxPC = d.m_nMaxPC;
    p.nStartIndex = d.m_nStartIndex;
    p.CenterMethod = d.m_centMethod;
    p.ScaleMethod = d.m_scaleMethod;
    return p;
}

ModelCommandParameters pcaMdDefaults()
{
    const auto& d = NodeDefultValue::Instance()->getModelPCAMD();
    ModelCommandParameters p;
    p.Algorithm = d.m_Algorithm;
    p.CV_Type = d.m_cvType;
    p.CV_Y_Order = d.m_cvYOrder;
    p.nFold = d.m_nFold;
    p.nMaxPC = d.m_nMaxPC;
    p.nStartIndex = d.m_nStartIndex;
    p.CenterMethod = d.m_centMethod;
    p.ScaleMethod = d.m_scaleMethod;
    return p;
}

QString pcaSummary(const ModelCommandParameters& p)
{
    using S = ModelCommandSummary;
    return S::pcrAlgorithmLine(kPcaContext, 1, p.Algorithm) + S::cvTypeLine(kPcaContext, 2, p.CV_Type)
           + S::foldLine(kPcaContext, 3, p.nFold) + S::startIndexLine(kPcaContext, 4, p.nStartIndex)
           + S::maxPCLine(kPcaContext, 5, p.nMaxPC) + S::centerLine(kPcaContext, 6, p.CenterMethod)
           + S::scaleLine(kPcaContext, 7, p.ScaleMethod);
}

const NodeFactoryRegistrar pcaRegistration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelPCA},
                                           []() -> NodeBase* { return new NodeCommandModelPCA(nullptr); });
const NodeFactoryRegistrar pcaMdRegistration(NodeFactrory::Table::Node,
                                             {NodeBase::NT_NodeCommandModelPCAMD},
                                             []() -> NodeBase* { return new NodeCommandModelPCAMD(nullptr); });
} // namespace

// ---------------------------------------------------------------- PCA

NodeCommandModelPCA::NodeCommandModelPCA(NodeBase* parent) : NodeCommandModelX(parent)
{
    setNameAndTag(tr("PCA"));
    m_nNodeType = NT_NodeCommandModelPCA;
    applyParameters(pcaDefaults());
}

NodeCommandModelPCA::~NodeCommandModelPCA()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelPCA::setParm(const arma::Row<double>& xWeights, const arma::Col<unsigned int>& cvIndex,
                                  int nMaxPC, VLT::CV_Type cvType, int nFold, int nStartIndex,
                                  VLT::PCA::PCA_Algorithm algorithm,
                                  VLT::CDataPretreat::CenterMethod centerMethod,
                                  VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    ModelCommandParameters p;
    p.Algorithm = int(algorithm);
    p.CV_Type = int(cvType);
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

void NodeCommandModelPCA::applyParameters(const ModelCommandParameters& p)
{
    m_parm = p;
    m_parm.nMaxPC = ModelCommandParameters::correctedMaxPC(p.nMaxPC);
    SetDescription(pcaSummary(m_parm));
}

NodeBase* NodeCommandModelPCA::Clone() const
{
    NodeBase* copy = NodeCommandModelX::Clone();
    if (auto* command = qobject_cast<NodeCommandModelPCA*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

void NodeCommandModelPCA::CloneFrom(const NodeBase& other)
{
    NodeCommandModelX::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandModelPCA*>(&other))
        applyParameters(command->m_parm);
}

void NodeCommandModelPCA::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelX::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kPcaElement);
    element.appendChild(e);
    e.setAttribute(kAlgorithmKey, m_parm.Algorithm);
    e.setAttribute(QStringLiteral("CV_Type"), m_parm.CV_Type);
    e.setAttribute(QStringLiteral("nFold"), m_parm.nFold);
    e.setAttribute(QStringLiteral("nMaxPC"), m_parm.nMaxPC);
    e.setAttribute(QStringLiteral("nStartIndex"), m_parm.nStartIndex);
    // The project file keeps fold numbers as its index type.
    XMLIO::Save2XML_Mat<arma::uword>(doc, e, arma::conv_to<arma::Mat<arma::uword>>::from(m_parm.cvIndex),
                                     kCvIndex);
    XMLIO::Save2XML_Mat<double>(doc, e, m_parm.xWeights, kXWeights);
    e.setAttribute(QStringLiteral("CenterMethod"), m_parm.CenterMethod);
    e.setAttribute(QStringLiteral("ScaleMethod"), m_parm.ScaleMethod);
}

void NodeCommandModelPCA::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelX::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kPcaElement);
    if (e.isNull())
        return;
    ModelCommandParameters r;
    r.Algorithm = e.attribute(kAlgorithmKey).toInt();
    r.CV_Type = e.attribute(QStringLiteral("CV_Type")).toInt();
    r.nFold = e.attribute(QStringLiteral("nFold")).toInt();
    r.nMaxPC = e.attribute(QStringLiteral("nMaxPC")).toInt();
    r.nStartIndex = e.attribute(QStringLiteral("nStartIndex")).toInt();
    r.CenterMethod = e.attribute(QStringLiteral("CenterMethod")).toInt();
    r.ScaleMethod = e.attribute(QStringLiteral("ScaleMethod")).toInt();
    arma::Mat<arma::uword> index;
    XMLIO::ReadXML_Mat<arma::uword>(e, index, kCvIndex);
    r.cvIndex = arma::conv_to<arma::Col<unsigned int>>::from(arma::vectorise(index));
    arma::Mat<double> weights;
    XMLIO::ReadXML_Mat<double>(e, weights, kXWeights);
    r.xWeights = arma::Row<double>(arma::vectorise(weights).t());
    // Stored as read: the description saved with the node stays as it was.
    m_parm = r;
}

void NodeCommandModelPCA::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelX::Save3XML_Content(writer);
    writer.writeStartElement(kPcaElement);
    writer.writeAttribute(kAlgorithmKey, QString::number(m_parm.Algorithm));
    writer.writeAttribute(QStringLiteral("CV_Type"), QString::number(m_parm.CV_Type));
    writer.writeAttribute(QStringLiteral("nFold"), QString::number(m_parm.nFold));
    writer.writeAttribute(QStringLiteral("nMaxPC"), QString::number(m_parm.nMaxPC));
    writer.writeAttribute(QStringLiteral("nStartIndex"), QString::number(m_parm.nStartIndex));
    writer.writeAttribute(QStringLiteral("CenterMethod"), QString::number(m_parm.CenterMethod));
    writer.writeAttribute(QStringLiteral("ScaleMethod"), QString::number(m_parm.ScaleMethod));
    XMLIO::Save3XML_Mat<arma::uword>(writer, arma::conv_to<arma::Mat<arma::uword>>::from(m_parm.cvIndex),
                                     kCvIndex);
    XMLIO::Save3XML_Mat<double>(writer, m_parm.xWeights, kXWeights);
    writer.writeEndElement();
}

// ---------------------------------------------------------------- PCA-MD

NodeCommandModelPCAMD::NodeCommandModelPCAMD(NodeBase* parent) : NodeCommandModelXY(parent)
{
    setNameAndTag(tr("PCA-MD"));
    m_nNodeType = NT_NodeCommandModelPCAMD;
    applyParameters(pcaMdDefaults());
}

NodeCommandModelPCAMD::~NodeCommandModelPCAMD()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandModelPCAMD::setParm(VLT::PCA::PCA_Algorithm algorithm, VLT::CV_Type cvType,
                                    VLT::CV_Y_Order cvYOrder, int nFold, int nMaxPC, int nStartIndex,
                                    const arma::Col<unsigned int>& cvIndex, const arma::Row<double>& xWeights,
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

void NodeCommandModelPCAMD::applyParameters(const ModelCommandParameters& p)
{
    m_parm = p;
    m_parm.yWeights.reset();
    m_parm.nMaxPC = ModelCommandParameters::correctedMaxPC(p.nMaxPC);
    SetDescription(ModelCommandSummary::standard(
        kPcaMdContext, ModelCommandSummary::pcrAlgorithmLine(kPcaMdContext, 1, m_parm.Algorithm), m_parm));
}

NodeBase* NodeCommandModelPCAMD::Clone() const
{
    NodeBase* copy = NodeCommandModelXY::Clone();
    if (auto* command = qobject_cast<NodeCommandModelPCAMD*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

void NodeCommandModelPCAMD::CloneFrom(const NodeBase& other)
{
    NodeCommandModelXY::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandModelPCAMD*>(&other))
        applyParameters(command->m_parm);
}

void NodeCommandModelPCAMD::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelXY::Save2XML_Content(doc, element);
    ModelCommandXml::save(doc, element, pcaMdLayout(), m_parm);
}

void NodeCommandModelPCAMD::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelXY::ReadFromXML_Content(element);
    ModelCommandXml::read(element, pcaMdLayout(), m_parm);
}

void NodeCommandModelPCAMD::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelXY::Save3XML_Content(writer);
    ModelCommandXml::save(writer, pcaMdLayout(), m_parm);
}

} // namespace Interfaces
} // namespace VLT
