#include "commands/NodeCommandModelMLR.h"

#include "commands/ClusterCommandSummary.h"
#include "commands/CommandXmlItems.h"
#include "prefs/NodeDefultValue.h"
#include "commands/ModelCommandSummary.h"
#include "core/NodeFactrory.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const char* const kContext = "VLT::Interfaces::NodeCommandModelMLR";
const QString kElement = QStringLiteral("NodeCommandModelMLR");
const QString kCvIndex = QStringLiteral("cvIndex");
const QString kXWeights = QStringLiteral("xWeights");
const QString kYWeights = QStringLiteral("yWeights");

const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelMLR},
    []() -> NodeBase* { return NodeCommandModelMLR::createDefaultNode(nullptr); });

QString summary(const NodeCommandModelMLR::Parameters& p)
{
    using M = ModelCommandSummary;
    // Centring, scaling, the fold index and the weights have no line.
    return ClusterCommandSummary::line(kContext,
                                       p.Intercept ? "%1  Intercept Computed\n" : "%1  Forced through Origin\n", 1)
           + M::cvYOrderLine(kContext, 2, p.CV_Y_Order) + M::cvTypeLine(kContext, 3, p.CV_Type)
           + M::foldLine(kContext, 4, p.nFold) + M::startIndexLine(kContext, 5, p.nStartIndex);
}
} // namespace

bool NodeCommandModelMLR::Parameters::operator==(const Parameters& o) const
{
    return Intercept == o.Intercept && CV_Type == o.CV_Type && CV_Y_Order == o.CV_Y_Order && nFold == o.nFold
           && nStartIndex == o.nStartIndex && CommandXmlItems::same(cvIndex, o.cvIndex)
           && CommandXmlItems::same(xWeights, o.xWeights) && CommandXmlItems::same(yWeights, o.yWeights)
           && CenterMethod == o.CenterMethod && ScaleMethod == o.ScaleMethod;
}

NodeCommandModelMLR::NodeCommandModelMLR(NodeBase* parent) : NodeCommandModelXY(parent)
{
    setNameAndTag(tr("MLR"));
    m_nNodeType = NT_NodeCommandModelMLR;
    applyParameters(Parameters());
}

NodeCommandModelMLR::~NodeCommandModelMLR()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelMLR* NodeCommandModelMLR::createDefaultNode(NodeBase* parent)
{
    const auto* model = qobject_cast<const NodeCommandModelMLR*>(NodeDefultValue::Instance()->getModelMLR());
    if (!model)
        return nullptr;
    auto* node = new NodeCommandModelMLR(parent);
    node->applyParameters(model->m_parm);
    return node;
}

bool NodeCommandModelMLR::setParm(bool intercept, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int nFold,
                                  int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                  const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                                  VLT::CDataPretreat::CenterMethod centerMethod,
                                  VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    Parameters p;
    p.Intercept = intercept;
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

void NodeCommandModelMLR::applyParameters(const Parameters& p)
{
    m_parm = p;
    SetDescription(summary(m_parm));
}

NodeBase* NodeCommandModelMLR::Clone() const
{
    NodeBase* copy = NodeCommandModelXY::Clone();
    if (auto* command = qobject_cast<NodeCommandModelMLR*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

void NodeCommandModelMLR::CloneFrom(const NodeBase& other)
{
    NodeCommandModelXY::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandModelMLR*>(&other))
        applyParameters(command->m_parm);
}

void NodeCommandModelMLR::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    CommandXmlItems::writeBool(e, QStringLiteral("Intercept"), m_parm.Intercept);
    e.setAttribute(QStringLiteral("CV_Type"), m_parm.CV_Type);
    e.setAttribute(QStringLiteral("CV_Y_Order"), m_parm.CV_Y_Order);
    e.setAttribute(QStringLiteral("nFold"), m_parm.nFold);
    e.setAttribute(QStringLiteral("nStartIndex"), m_parm.nStartIndex);
    CommandXmlItems::saveIndex(doc, e, m_parm.cvIndex, kCvIndex);
    CommandXmlItems::saveRow(doc, e, m_parm.xWeights, kXWeights);
    CommandXmlItems::saveRow(doc, e, m_parm.yWeights, kYWeights);
    e.setAttribute(QStringLiteral("CenterMethod"), m_parm.CenterMethod);
    e.setAttribute(QStringLiteral("ScaleMethod"), m_parm.ScaleMethod);
}

void NodeCommandModelMLR::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelXY::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    Parameters p;
    p.Intercept = CommandXmlItems::readBool(e, QStringLiteral("Intercept"));
    p.CV_Type = CommandXmlItems::readInt(e, QStringLiteral("CV_Type"));
    p.CV_Y_Order = CommandXmlItems::readInt(e, QStringLiteral("CV_Y_Order"));
    p.nFold = CommandXmlItems::readInt(e, QStringLiteral("nFold"));
    p.nStartIndex = CommandXmlItems::readInt(e, QStringLiteral("nStartIndex"));
    p.cvIndex = CommandXmlItems::readIndex(e, kCvIndex);
    p.xWeights = CommandXmlItems::readRow(e, kXWeights);
    p.yWeights = CommandXmlItems::readRow(e, kYWeights);
    p.CenterMethod = CommandXmlItems::readInt(e, QStringLiteral("CenterMethod"));
    p.ScaleMethod = CommandXmlItems::readInt(e, QStringLiteral("ScaleMethod"));
    m_parm = p;
}

void NodeCommandModelMLR::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelXY::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    writer.writeAttribute(QStringLiteral("Intercept"), QString::number(m_parm.Intercept ? 1 : 0));
    writer.writeAttribute(QStringLiteral("CenterMethod"), QString::number(m_parm.CenterMethod));
    writer.writeAttribute(QStringLiteral("ScaleMethod"), QString::number(m_parm.ScaleMethod));
    writer.writeAttribute(QStringLiteral("CV_Type"), QString::number(m_parm.CV_Type));
    writer.writeAttribute(QStringLiteral("CV_Y_Order"), QString::number(m_parm.CV_Y_Order));
    writer.writeAttribute(QStringLiteral("nFold"), QString::number(m_parm.nFold));
    writer.writeAttribute(QStringLiteral("nStartIndex"), QString::number(m_parm.nStartIndex));
    CommandXmlItems::saveIndex(writer, m_parm.cvIndex, kCvIndex);
    CommandXmlItems::saveRow(writer, m_parm.xWeights, kXWeights);
    CommandXmlItems::saveRow(writer, m_parm.yWeights, kYWeights);
    writer.writeEndElement();
}

void NodeCommandModelMLR::Read3FromXML_Content(QXmlStreamReader& reader)
{
    if (reader.name() != kElement) {
        NodeCommandModelXY::Read3FromXML_Content(reader);
        return;
    }
    QXmlStreamAttributes attributes = reader.attributes();
    Read3FromXML_Attributes(attributes);
    while (reader.readNextStartElement()) {
        Read3FromXML_Lables(reader);
        if (!reader.isEndElement())
            reader.skipCurrentElement();
    }
}

void NodeCommandModelMLR::Read3FromXML_Attributes(QXmlStreamAttributes& attributes)
{
    // The node's own element carries the base attributes, the class element ours.
    if (attributes.hasAttribute(QStringLiteral("NodeType"))) {
        NodeCommandModelXY::Read3FromXML_Attributes(attributes);
        return;
    }
    auto value = [&](const char* key) { return attributes.value(QLatin1String(key)).toInt(); };
    m_parm.Intercept = value("Intercept") != 0;
    m_parm.CV_Type = value("CV_Type");
    m_parm.CV_Y_Order = value("CV_Y_Order");
    m_parm.nFold = value("nFold");
    m_parm.nStartIndex = value("nStartIndex");
    m_parm.CenterMethod = value("CenterMethod");
    m_parm.ScaleMethod = value("ScaleMethod");
    m_parm.cvIndex.reset();
    m_parm.xWeights.reset();
    m_parm.yWeights.reset();
}

void NodeCommandModelMLR::Read3FromXML_Lables(QXmlStreamReader& reader)
{
    const QStringRef name = reader.name();
    if (name == kCvIndex)
        m_parm.cvIndex = CommandXmlItems::readIndex(reader, kCvIndex);
    else if (name == kXWeights)
        m_parm.xWeights = CommandXmlItems::readRow(reader, kXWeights);
    else if (name == kYWeights)
        m_parm.yWeights = CommandXmlItems::readRow(reader, kYWeights);
    else
        NodeCommandModelXY::Read3FromXML_Lables(reader);
}

} // namespace Interfaces
} // namespace VLT
