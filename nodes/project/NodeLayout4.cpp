/*
 * Keeps an ordered list of references to nodes it does not own and saves it as GUIDs. Two parallel
 * lists hold the pointers and the GUIDs; every change must touch both at the same index. Reading
 * fills in the GUIDs and whatever nodes can be found at that moment, and UpdateNodeGUID2NodePtr
 * binds the rest later. Each listed node is watched through its aboutToBeDeleted signal, so that
 * its entries are emptied before the pointer dangles.
 */
#include "NodeLayout4.h"

#include "core/NodeFactrory.h"
#include "core/NodeHashMap.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
// The name is translated inside the creator, so the lookup happens when a node is made and not
// during static initialisation.
const NodeFactoryRegistrar registerLayout(NodeFactrory::Table::Node, {NodeBase::NT_NodeLayout4}, []() -> NodeBase* {
    return new NodeLayout4(QList<NodeBase*>(), NodeFactrory::tr("Layout"));
});
} // namespace

NodeLayout4::NodeLayout4(const QList<NodeBase*>& nodes, const QString& name, NodeBase* parent)
    : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeLayout4;
    setSubNodeList(nodes);
}

NodeLayout4::~NodeLayout4()
{
    EmitSignal_aboutToBeDeleted();
    // The lists are destroyed before the QObject base drops its connections; a listed node that
    // signalled in between would reach a slot working on dead members.
    unwatchAll();
}

void NodeLayout4::watch(NodeBase* node)
{
    // The unique connection gives a node listed twice one connection only, so one unwatch() always
    // ends it.
    if (node)
        connect(node, &NodeBase::aboutToBeDeleted, this, &NodeLayout4::on_subNode_aboutToBeDeleted,
                Qt::UniqueConnection);
}

void NodeLayout4::unwatch(NodeBase* node)
{
    if (node)
        disconnect(node, &NodeBase::aboutToBeDeleted, this, &NodeLayout4::on_subNode_aboutToBeDeleted);
}

void NodeLayout4::unwatchAll()
{
    for (NodeBase* node : m_listSubNodes)
        unwatch(node);
}

void NodeLayout4::setSubNodeList(const QList<NodeBase*>& nodes)
{
    const QList<NodeBase*> entries = nodes;   // the argument may be our own list
    // The old nodes must be let go before the list is replaced, or nodes no longer listed would go
    // on calling the slot.
    unwatchAll();
    m_listSubNodes = entries;
    m_listSubNodeGuids.clear();
    for (NodeBase* node : m_listSubNodes) {
        m_listSubNodeGuids.append(node ? node->GetGUID() : QString());
        watch(node);
    }
}

void NodeLayout4::on_subNode_aboutToBeDeleted(QString guid)
{
    // Matched by sender too: a node that read a new GUID after it was listed
    // still announces itself under that new GUID.
    const QObject* from = sender();
    // The loop runs to the end because the same node may be listed more than once. Entries are
    // emptied, not removed, so the indices of the others stay put.
    for (int i = 0; i < m_listSubNodes.size(); ++i) {
        NodeBase* node = m_listSubNodes[i];
        if (!node)
            continue;
        if (node == from || m_listSubNodeGuids[i] == guid) {
            unwatch(node);
            m_listSubNodes[i] = nullptr;
            m_listSubNodeGuids[i].clear();
        }
    }
}

void NodeLayout4::UpdateNodeGUID2NodePtr()
{
    NodeBase::UpdateNodeGUID2NodePtr();
    for (int i = 0; i < m_listSubNodes.size(); ++i) {
        // Entries already bound are skipped, and so are those emptied by a deletion: their GUID is
        // empty too, so they are never bound again.
        if (m_listSubNodes[i] || m_listSubNodeGuids[i].isEmpty())
            continue;
        if (NodeBase* node = NodeHashMap::FindNode(m_listSubNodeGuids[i])) {
            m_listSubNodes[i] = node;
            watch(node);
        }
    }
}

void NodeLayout4::UpdateRefNodePtr(const NodeBase* oldNode, NodeBase* newNode)
{
    if (!oldNode)
        return;
    NodeBase::UpdateRefNodePtr(oldNode, newNode);
    const QString oldGuid = oldNode->GetGUID();
    for (int i = 0; i < m_listSubNodes.size(); ++i) {
        if (m_listSubNodes[i] != oldNode && m_listSubNodeGuids[i] != oldGuid)
            continue;
        // This must come before the pointer is overwritten, since afterwards the old node could no
        // longer be disconnected. A null newNode leaves an empty entry in place.
        unwatch(m_listSubNodes[i]);
        m_listSubNodes[i] = newNode;
        m_listSubNodeGuids[i] = newNode ? newNode->GetGUID() : QString();
    }
    // Disconnecting an entry drops the one connection its node had; entries
    // that still hold a node get it back.
    for (NodeBase* node : m_listSubNodes)
        watch(node);
}

NodeBase* NodeLayout4::Clone() const
{
    NodeBase* copy = NodeBase::Clone();
    // The copy lists the same nodes as this layout, not copies of them, and setSubNodeList makes
    // it watch them on its own account.
    if (auto* layout = qobject_cast<NodeLayout4*>(copy))
        layout->setSubNodeList(m_listSubNodes);
    return copy;
}

void NodeLayout4::CloneFrom(const NodeBase& other)
{
    NodeBase::CloneFrom(other);
    if (const auto* layout = qobject_cast<const NodeLayout4*>(&other))
        setSubNodeList(layout->getSubNodeList());
}

void NodeLayout4::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeBase::Save2XML_Content(doc, element);
    QDomElement list = doc.createElement(QStringLiteral("SubNodes"));
    element.appendChild(list);
    list.setAttribute(QStringLiteral("Count"), QString::number(m_listSubNodes.size()));
    for (NodeBase* node : m_listSubNodes) {
        QDomElement entry = doc.createElement(QStringLiteral("SubNode"));
        // A null entry is written with an empty GUID, so that it keeps its place in the list.
        entry.setAttribute(QStringLiteral("GUID"), node ? node->GetGUID() : QString());
        list.appendChild(entry);
    }
}

void NodeLayout4::ReadFromXML_Content(QDomElement& element)
{
    NodeBase::ReadFromXML_Content(element);
    // Disconnecting needs the old pointers, so it comes before the clearing. Without a SubNodes
    // element the layout ends up empty.
    unwatchAll();
    m_listSubNodes.clear();
    m_listSubNodeGuids.clear();
    const QDomElement list = element.firstChildElement(QStringLiteral("SubNodes"));
    if (list.isNull())
        return;
    // The length of the list comes from the SubNode elements found; the Count attribute is not
    // consulted.
    for (QDomNode n = list.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement() || n.toElement().tagName() != QLatin1String("SubNode"))
            continue;
        const QString guid = n.toElement().attribute(QStringLiteral("GUID"));
        NodeBase* node = NodeHashMap::FindNode(guid);
        m_listSubNodes.append(node);
        // The GUID is kept even when no node was found, because UpdateNodeGUID2NodePtr needs it to
        // bind the entry later.
        m_listSubNodeGuids.append(guid);
        watch(node);
    }
}

void NodeLayout4::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeBase::Save3XML_Content(writer);
    writer.writeStartElement(QStringLiteral("SubNodes"));
    writer.writeAttribute(QStringLiteral("Count"), QString::number(m_listSubNodes.size()));
    for (NodeBase* node : m_listSubNodes) {
        writer.writeStartElement(QStringLiteral("SubNode"));
        writer.writeAttribute(QStringLiteral("GUID"), node ? node->GetGUID() : QString());
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void NodeLayout4::Read3FromXML_Content(QXmlStreamReader&) {}

void NodeLayout4::Read3FromXML_Attributes(QXmlStreamAttributes&) {}

void NodeLayout4::Read3FromXML_Lables(QXmlStreamReader&) {}

} // namespace Interfaces
} // namespace VLT
