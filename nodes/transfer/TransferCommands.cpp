/*
 * Holds the settings of the model transfer methods as command nodes that can be created by type,
 * copied and saved. The PDS and TR commands carry parameters: setParm checks and stores them and
 * rebuilds the description text, and cloning goes through it so that a copy gets both. Their XML
 * methods let the base class handle its part first and then write or read one child element of
 * their own. The CCA, SB and Chen commands have no parameters and serve as markers of the chosen
 * method.
 */
#include "transfer/TransferCommands.h"

#include "core/NodeFactrory.h"
#include "io/ModelRecordXml.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
using T = NodeFactrory::Table;
// Lets the factory make an empty command from its node type. A command class without an entry here
// could not be created that way.
const NodeFactoryRegistrar registerCommands[] = {
    {T::Node, {NodeBase::NT_NodeCommandModelTransfer_PDS},
     []() -> NodeBase* { return new NodeCommandModelTransfer_PDS(); }},
    {T::Node, {NodeBase::NT_NodeCommandModelTransfer_CCA},
     []() -> NodeBase* { return new NodeCommandModelTransfer_CCA(); }},
    {T::Node, {NodeBase::NT_NodeCommandModelTransfer_SB},
     []() -> NodeBase* { return new NodeCommandModelTransfer_SB(); }},
    {T::Node, {NodeBase::NT_NodeCommandModelTransfer_Chen},
     []() -> NodeBase* { return new NodeCommandModelTransfer_Chen(); }},
    {T::Node, {NodeBase::NT_NodeCommandModelUpdate_TR},
     []() -> NodeBase* { return new NodeCommandModelUpdate_TR(); }},
};

// Element names shared by both writers and the reader of each command. They are part of the saved
// format: after a change, the reader finds no element in existing data and leaves the settings as
// they are.
const QString kPDS = QStringLiteral("NodeCommandModelTransfer_PDS");
const QString kTR = QStringLiteral("NodeCommandModelUpdate_TR");

// The four numbered lines of a parameter text.
QString describe(const QString& a, const QString& b, const QString& c, const QString& d)
{
    // Each arg call binds to its own line before the lines are joined, so a value that itself
    // contained %1 would not be filled by a later one. Every translated line has to keep its %1.
    return NodeCommandModelTransfer_PDS::tr("1 Window Size: %1\n").arg(a)
           + NodeCommandModelTransfer_PDS::tr("2 Maximum Latent Lumber: %1\n").arg(b)
           + NodeCommandModelTransfer_PDS::tr("3 Tolerance Degree: %1\n").arg(c)
           + NodeCommandModelTransfer_PDS::tr("4 Background Correction: %1\n").arg(d);
}
} // namespace

// --- PDS ---------------------------------------------------------------------

NodeCommandModelTransfer_PDS::NodeCommandModelTransfer_PDS(NodeBase* parent) : NodeCommandModelTransfer(parent)
{
    setNameAndTag(tr("PDS"));
    m_nNodeType = NT_NodeCommandModelTransfer_PDS;
}

NodeCommandModelTransfer_PDS::~NodeCommandModelTransfer_PDS()
{
    EmitSignal_aboutToBeDeleted();
}

// Stores all four values or none: on false the previous settings and description remain. The
// window and component count must be at least 1 and the tolerance strictly between 0 and 1.
bool NodeCommandModelTransfer_PDS::setParm(int nWind, int nMaxpc, double dTol, bool bAbc)
{
    // The tolerance test is written as a negated range so that NaN, which fails every comparison,
    // is refused as well. 0.01 passes; 0 and 1 do not.
    if (nWind <= 0 || nMaxpc <= 0 || !(dTol > 0.0 && dTol < 1.0))
        return false;
    m_nWind = nWind;
    m_nMaxpc = nMaxpc;
    m_dTol = dTol;
    m_bAbc = bAbc;
    SetDescription(describe(QString::number(nWind), QString::number(nMaxpc), QString::number(dTol, 'g', 6),
                            bAbc ? tr("True") : tr("False")));
    return true;
}

// The base class makes the new node and the settings are added here. They go through setParm,
// which also gives the copy its description.
NodeBase* NodeCommandModelTransfer_PDS::Clone() const
{
    NodeBase* copy = NodeCommandModelTransfer::Clone();
    if (auto* pds = qobject_cast<NodeCommandModelTransfer_PDS*>(copy))
        pds->setParm(m_nWind, m_nMaxpc, m_dTol, m_bAbc);
    return copy;
}

void NodeCommandModelTransfer_PDS::CloneFrom(const NodeBase& other)
{
    NodeCommandModelTransfer::CloneFrom(other);
    // A source of another command type contributes only what the base class copies; the parameters
    // here stay as they were.
    if (const auto* source = qobject_cast<const NodeCommandModelTransfer_PDS*>(&other))
        setParm(source->m_nWind, source->m_nMaxpc, source->m_dTol, source->m_bAbc);
}

void NodeCommandModelTransfer_PDS::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelTransfer::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kPDS);
    e.setAttribute(QStringLiteral("nWind"), m_nWind);
    e.setAttribute(QStringLiteral("nMaxpc"), m_nMaxpc);
    e.setAttribute(QStringLiteral("dTol"), m_dTol);
    // The flag is stored as 1 or 0, and the reader takes a value above 0 as true.
    e.setAttribute(QStringLiteral("bAbc"), m_bAbc ? 1 : 0);
    element.appendChild(e);
}

void NodeCommandModelTransfer_PDS::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelTransfer::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kPDS);
    // Data without this element keeps the current settings instead of resetting them to zero.
    if (e.isNull())
        return;
    m_nWind = ModelRecordXml::intAttribute(e, "nWind");
    m_nMaxpc = ModelRecordXml::intAttribute(e, "nMaxpc");
    m_dTol = e.attribute(QStringLiteral("dTol")).toDouble();
    m_bAbc = ModelRecordXml::intAttribute(e, "bAbc") > 0;
}

void NodeCommandModelTransfer_PDS::Save3XML_Content(QXmlStreamWriter& writer)
{
    // The base content has to be complete before this element is opened. Attributes can be written
    // only directly after the start element, before any content.
    NodeCommandModelTransfer::Save3XML_Content(writer);
    writer.writeStartElement(kPDS);
    writer.writeAttribute(QStringLiteral("nWind"), QString::number(m_nWind));
    writer.writeAttribute(QStringLiteral("nMaxpc"), QString::number(m_nMaxpc));
    // Six significant digits are written, so 0.12345678 is saved as 0.123457.
    writer.writeAttribute(QStringLiteral("dTol"), QString::number(m_dTol, 'g', 6));
    writer.writeAttribute(QStringLiteral("bAbc"), QString::number(m_bAbc ? 1 : 0));
    writer.writeEndElement();
}

// --- markers -----------------------------------------------------------------

NodeCommandModelTransfer_CCA::NodeCommandModelTransfer_CCA(NodeBase* parent) : NodeCommandModelTransfer(parent)
{
    setNameAndTag(tr("CCA"));
    m_nNodeType = NT_NodeCommandModelTransfer_CCA;
}

NodeCommandModelTransfer_CCA::~NodeCommandModelTransfer_CCA()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelTransfer_SB::NodeCommandModelTransfer_SB(NodeBase* parent) : NodeCommandModelTransfer(parent)
{
    setNameAndTag(tr("SB"));
    m_nNodeType = NT_NodeCommandModelTransfer_SB;
}

NodeCommandModelTransfer_SB::~NodeCommandModelTransfer_SB()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandModelTransfer_Chen::NodeCommandModelTransfer_Chen(NodeBase* parent) : NodeCommandModelTransfer(parent)
{
    // Unlike the other commands, this one sets no name and tag of its own and keeps what the base
    // constructor gave it.
    m_nNodeType = NT_NodeCommandModelTransfer_Chen;
}

NodeCommandModelTransfer_Chen::~NodeCommandModelTransfer_Chen()
{
    EmitSignal_aboutToBeDeleted();
}

// --- TR ----------------------------------------------------------------------

NodeCommandModelUpdate_TR::NodeCommandModelUpdate_TR(NodeBase* parent) : NodeCommandModelTransfer(parent)
{
    setNameAndTag(tr("TR"));
    m_nNodeType = NT_NodeCommandModelUpdate_TR;
}

NodeCommandModelUpdate_TR::~NodeCommandModelUpdate_TR()
{
    EmitSignal_aboutToBeDeleted();
}

// Both intervals must be at least 1, while nBegin and nEnd are stored as given. setParm(0, 5, 1,
// 10) returns false and changes nothing; with 1 in place of 0, all four values and the description
// are replaced.
bool NodeCommandModelUpdate_TR::setParm(int nTaoInterval, int nLamdaInterval, int nBegin, int nEnd)
{
    if (nTaoInterval < 1 || nLamdaInterval < 1)
        return false;
    m_nTaoInterval = nTaoInterval;
    m_nLamdaInterval = nLamdaInterval;
    m_nBegin = nBegin;
    m_nEnd = nEnd;
    SetDescription(describe(QString::number(nTaoInterval), QString::number(nLamdaInterval), QString::number(nBegin),
                            QString::number(nEnd)));
    return true;
}

// Same scheme as the PDS command: the base class creates the node, then setParm fills in values
// and description together.
NodeBase* NodeCommandModelUpdate_TR::Clone() const
{
    NodeBase* copy = NodeCommandModelTransfer::Clone();
    if (auto* tr = qobject_cast<NodeCommandModelUpdate_TR*>(copy))
        tr->setParm(m_nTaoInterval, m_nLamdaInterval, m_nBegin, m_nEnd);
    return copy;
}

void NodeCommandModelUpdate_TR::CloneFrom(const NodeBase& other)
{
    NodeCommandModelTransfer::CloneFrom(other);
    if (const auto* source = qobject_cast<const NodeCommandModelUpdate_TR*>(&other))
        setParm(source->m_nTaoInterval, source->m_nLamdaInterval, source->m_nBegin, source->m_nEnd);
}

void NodeCommandModelUpdate_TR::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandModelTransfer::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kTR);
    e.setAttribute(QStringLiteral("nTaoInterval"), m_nTaoInterval);
    e.setAttribute(QStringLiteral("nLamdaInterval"), m_nLamdaInterval);
    e.setAttribute(QStringLiteral("nBegin"), m_nBegin);
    e.setAttribute(QStringLiteral("nEnd"), m_nEnd);
    element.appendChild(e);
}

// Attribute names must match those in both writers. As with PDS, a missing element leaves the
// present values in place.
void NodeCommandModelUpdate_TR::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandModelTransfer::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kTR);
    if (e.isNull())
        return;
    m_nTaoInterval = ModelRecordXml::intAttribute(e, "nTaoInterval");
    m_nLamdaInterval = ModelRecordXml::intAttribute(e, "nLamdaInterval");
    m_nBegin = ModelRecordXml::intAttribute(e, "nBegin");
    m_nEnd = ModelRecordXml::intAttribute(e, "nEnd");
}

void NodeCommandModelUpdate_TR::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandModelTransfer::Save3XML_Content(writer);
    writer.writeStartElement(kTR);
    // The first entry spells out its pair type because the list's element type is deduced from it;
    // the bare braces that follow could not be deduced alone. A new parameter needs a line here,
    // in Save2XML_Content and in ReadFromXML_Content.
    for (const auto& [name, value] : {std::pair<const char*, int>{"nTaoInterval", m_nTaoInterval},
                                      {"nLamdaInterval", m_nLamdaInterval},
                                      {"nBegin", m_nBegin},
                                      {"nEnd", m_nEnd}})
        ModelRecordXml::writeAttribute(writer, name, value);
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
