/*
 * Holds the parameters of a hierarchical clustering command, describes them as text and stores
 * them in the project file. Setting and cloning go through applyParameters, which keeps the
 * description in step with the parameters. New nodes from the factory start from the process-wide
 * default command, while the plain constructor uses the built-in values. Both XML forms put the
 * parameters in one class element beside the base class content. The stream reader is entered once
 * per element and must leave the stream at the end of what it consumed.
 */
#include "commands/NodeCommandModelHCA.h"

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
// The full class name, written as a literal because the summary helpers take the translation
// context as a plain string; it has to match the context in the translation files.
const char* const kContext = "VLT::Interfaces::NodeCommandModelHCA";
const QString kElement = QStringLiteral("NodeCommandModelHCA");
const QString kXWeights = QStringLiteral("xWeights");

// The factory result can be null, as createDefaultNode returns null when no default command is
// available.
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandModelHCA},
    []() -> NodeBase* { return NodeCommandModelHCA::createDefaultNode(nullptr); });

QString summary(const NodeCommandModelHCA::Parameters& p)
{
    QString text = ModelCommandSummary::centerLine(kContext, 1, p.CenterMethod)
                   + ModelCommandSummary::scaleLine(kContext, 2, p.ScaleMethod)
                   + ClusterCommandSummary::linkageLine(kContext, 3, p.LinkageMethods)
                   + ClusterCommandSummary::distanceLine(kContext, 4, p.Distance_Type);
    // The exponent matters only for distance type 5. With type 5 and DisTypeParm 3 a fifth line is
    // added; with another type the stored exponent stays in the parameters but is not shown.
    if (ClusterCommandSummary::isMinkowski(p.Distance_Type))
        text += ClusterCommandSummary::minkowskiLine(kContext, 5, p.DisTypeParm);
    return text;
}
} // namespace

bool NodeCommandModelHCA::Parameters::operator==(const Parameters& o) const
{
    // The exponent is compared for every distance type, so two commands can differ here although
    // their summaries read the same.
    return CommandXmlItems::same(xWeights, o.xWeights) && CenterMethod == o.CenterMethod
           && ScaleMethod == o.ScaleMethod && LinkageMethods == o.LinkageMethods
           && Distance_Type == o.Distance_Type && DisTypeParm == o.DisTypeParm;
}

NodeCommandModelHCA::NodeCommandModelHCA(NodeBase* parent) : NodeCommandModelX(parent)
{
    // The base constructors have already given the node a general name and type; both are replaced
    // here.
    setNameAndTag(tr("HCA"));
    m_nNodeType = NT_NodeCommandModelHCA;
    applyParameters(Parameters());
}

NodeCommandModelHCA::~NodeCommandModelHCA()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelHCA* NodeCommandModelHCA::createDefaultNode(NodeBase* parent)
{
    // The cast also turns a null default into null, so one test covers both a missing and an
    // unsuitable node.
    const auto* model = qobject_cast<const NodeCommandModelHCA*>(NodeDefultValue::Instance()->getModelHCA());
    if (!model)
        return nullptr;
    auto* node = new NodeCommandModelHCA(parent);
    // Works on a copy, so clearing the weights leaves the shared default node as it was. The new
    // command takes over the method choices and starts with an empty weight vector.
    Parameters p = model->m_parm;
    p.xWeights.reset();
    node->applyParameters(p);
    return node;
}

bool NodeCommandModelHCA::setParm(const arma::Row<double>& xWeights, VLT::Gfun::Distance_Type distanceType,
                                  int distanceParm, VLT::HCA::HCALinkageMethods linkage,
                                  VLT::CDataPretreat::CenterMethod centerMethod,
                                  VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    // All six fields are assigned, so nothing of the previous parameters remains. The values are
    // not checked and the result is true in every case; the enumerations are kept as plain
    // integers, as in the file.
    Parameters p;
    p.xWeights = xWeights;
    p.Distance_Type = int(distanceType);
    p.DisTypeParm = distanceParm;
    p.LinkageMethods = int(linkage);
    p.CenterMethod = int(centerMethod);
    p.ScaleMethod = int(scaleMethod);
    applyParameters(p);
    return true;
}

// Parameters and description change together here. Code that assigns m_parm directly has to deal
// with the description itself.
void NodeCommandModelHCA::applyParameters(const Parameters& p)
{
    m_parm = p;
    SetDescription(summary(m_parm));
}

NodeBase* NodeCommandModelHCA::Clone() const
{
    NodeBase* copy = NodeCommandModelX::Clone();
    // The cast guards against a null or differently typed copy, which is then returned as the base
    // class made it.
    if (auto* command = qobject_cast<NodeCommandModelHCA*>(copy))
        command->applyParameters(m_parm);
    return copy;
}

void NodeCommandModelHCA::CloneFrom(const NodeBase& other)
{
    NodeCommandModelX::CloneFrom(other);
    // From a node of another class only the base part is taken over, and the clustering parameters
    // stay unchanged.
    if (const auto* command = qobject_cast<const NodeCommandModelHCA*>(&other))
        applyParameters(command->m_parm);
}

void NodeCommandModelHCA::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    // The base content goes into the same parent element, next to the class element rather than
    // inside it.
    NodeCommandModelX::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    e.setAttribute(QStringLiteral("Distance_Type"), m_parm.Distance_Type);
    e.setAttribute(QStringLiteral("DisTypeParm"), m_parm.DisTypeParm);
    e.setAttribute(QStringLiteral("LinkageMethods"), m_parm.LinkageMethods);
    CommandXmlItems::saveRow(doc, e, m_parm.xWeights, kXWeights);
    e.setAttribute(QStringLiteral("CenterMethod"), m_parm.CenterMethod);
    e.setAttribute(QStringLiteral("ScaleMethod"), m_parm.ScaleMethod);
}

void NodeCommandModelHCA::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelX::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    // Without the class element the current parameters are kept, unlike a missing attribute, which
    // sets its field to 0.
    if (e.isNull())
        return;
    Parameters p;
    p.Distance_Type = CommandXmlItems::readInt(e, QStringLiteral("Distance_Type"));
    p.DisTypeParm = CommandXmlItems::readInt(e, QStringLiteral("DisTypeParm"));
    p.LinkageMethods = CommandXmlItems::readInt(e, QStringLiteral("LinkageMethods"));
    p.xWeights = CommandXmlItems::readRow(e, kXWeights);
    p.CenterMethod = CommandXmlItems::readInt(e, QStringLiteral("CenterMethod"));
    p.ScaleMethod = CommandXmlItems::readInt(e, QStringLiteral("ScaleMethod"));
    // Assigned directly, so the description is not rebuilt from the values just read.
    m_parm = p;
}

void NodeCommandModelHCA::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelX::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    // All attributes must be written before saveRow opens a child element, since the stream writer
    // cannot add them afterwards.
    writer.writeAttribute(QStringLiteral("Distance_Type"), QString::number(m_parm.Distance_Type));
    writer.writeAttribute(QStringLiteral("DisTypeParm"), QString::number(m_parm.DisTypeParm));
    writer.writeAttribute(QStringLiteral("LinkageMethods"), QString::number(m_parm.LinkageMethods));
    writer.writeAttribute(QStringLiteral("CenterMethod"), QString::number(m_parm.CenterMethod));
    writer.writeAttribute(QStringLiteral("ScaleMethod"), QString::number(m_parm.ScaleMethod));
    CommandXmlItems::saveRow(writer, m_parm.xWeights, kXWeights);
    writer.writeEndElement();
}

void NodeCommandModelHCA::Read3FromXML_Content(QXmlStreamReader& reader)
{
    // Called with the reader on a start element: the class element is handled here, and any other
    // name belongs to the base class.
    if (reader.name() == kElement)
        Read3FromXML_Lables(reader);
    else
        NodeCommandModelX::Read3FromXML_Content(reader);
}

void NodeCommandModelHCA::Read3FromXML_Attributes(QXmlStreamAttributes& attributes)
{
    NodeCommandModelX::Read3FromXML_Attributes(attributes);
}

void NodeCommandModelHCA::Read3FromXML_Lables(QXmlStreamReader& reader)
{
    // Repeats the name test because this method can also be entered directly, not only through
    // Read3FromXML_Content.
    if (reader.name() != kElement) {
        NodeCommandModelX::Read3FromXML_Lables(reader);
        return;
    }
    // Taken before the loop moves the reader on, as attributes are available only while it stands
    // on the start element.
    const QXmlStreamAttributes a = reader.attributes();
    m_parm.Distance_Type = a.value(QStringLiteral("Distance_Type")).toInt();
    m_parm.DisTypeParm = a.value(QStringLiteral("DisTypeParm")).toInt();
    m_parm.LinkageMethods = a.value(QStringLiteral("LinkageMethods")).toInt();
    m_parm.CenterMethod = a.value(QStringLiteral("CenterMethod")).toInt();
    m_parm.ScaleMethod = a.value(QStringLiteral("ScaleMethod")).toInt();
    // Cleared first, so a file without the weight element gives an empty vector instead of keeping
    // the old one.
    m_parm.xWeights.reset();
    // The class element holds at most the weight vector; leave it at its end.
    while (reader.readNextStartElement()) {
        // readNextStartElement returns false at the end tag of the class element, which ends the
        // loop with the reader exactly there.
        if (reader.name() == kXWeights)
            m_parm.xWeights = CommandXmlItems::readRow(reader, kXWeights);
        // Each pass must finish on the child's end tag. An unknown child is still on its start tag
        // and is skipped whole; after a weight vector that was read to its end, a skip would
        // swallow the rest of the class element.
        if (!reader.isEndElement())
            reader.skipCurrentElement();
    }
}

} // namespace Interfaces
} // namespace VLT
