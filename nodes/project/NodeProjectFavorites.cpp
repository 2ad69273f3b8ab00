#include "NodeProjectFavorites.h"

#include "NodeFoldProjectFavorites.h"

#include "core/NodeFactrory.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QMetaMethod>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {

const NodeFactoryRegistrar registerFavorite(NodeFactrory::Table::Node, {NodeBase::NT_NodeProjectFavorites},
                                            []() -> NodeBase* {
                                                return new NodeProjectFavorites(QString(), nullptr, nullptr, nullptr);
                                            });

const QString kElement = QStringLiteral("NodeProjectFavorites");

// Connects the node's description signal, which only data matrices and their
// views declare, to the link's rebuild.
void followDescription(NodeBase* node, NodeProjectFavorites* link)
{
    const QMetaObject* mo = node->metaObject();
    int signal = mo->indexOfSignal("signal_descriptionChanged(NodeBase*)");
    if (signal < 0)
        signal = mo->indexOfSignal("signal_descriptionChanged(VLT::Interfaces::NodeBase*)");
    if (signal < 0)
        return;
    const QMetaObject* lm = link->metaObject();
    const QMetaMethod slot = lm->method(lm->indexOfSlot("slot_descriptionChanged()"));
    QObject::connect(node, mo->method(signal), link, slot, Qt::UniqueConnection);
}

} // namespace

NodeProjectFavorites::NodeProjectFavorites(const QString& name, NodeBase* originalNode, NodeBase* originalParentNode,
                                           NodeBase* parent)
    : NodeBase(name, parent), m_pOriginalNode(originalNode), m_pOriginalParentNode(originalParentNode)
{
    m_nNodeType = NT_NodeProjectFavorites;
    SetContenEditAble(false, false);
    SetNameEditAble(false, false);
    if (originalNode)
        SetIcon(originalNode->GetIcon());
    m_sCreateTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd  hh:mm:ss")) + QLatin1Char('\n');
    init();
    slot_descriptionChanged();
}

NodeProjectFavorites::~NodeProjectFavorites()
{
    EmitSignal_aboutToBeDeleted();
}

void NodeProjectFavorites::init()
{
    // Unique connections: a link re-bound after every load would otherwise
    // rebuild itself once more per binding.
    if (NodeBase* p = m_pOriginalParentNode.data()) {
        m_sOriginalParentGuid = p->GetGUID();
        followDescription(p, this);
        connect(p, &NodeBase::nameChanged, this, &NodeProjectFavorites::slot_descriptionChanged,
                Qt::UniqueConnection);
    }
    if (NodeBase* o = m_pOriginalNode.data()) {
        m_sOriginalGuid = o->GetGUID();
        followDescription(o, this);
        if (auto* folder = qobject_cast<NodeFoldProjectFavorites*>(GetParent()))
            connect(o, &NodeBase::aboutToBeDeleted, folder, &NodeFoldProjectFavorites::slot_originalNodeDeleted,
                    Qt::UniqueConnection);
    }
}

void NodeProjectFavorites::updatePtr()
{
    m_pOriginalNode = m_sOriginalGuid.isEmpty() ? nullptr : FindNodeInWholeTree(m_sOriginalGuid);
    m_pOriginalParentNode = m_sOriginalParentGuid.isEmpty() ? nullptr : FindNodeInWholeTree(m_sOriginalParentGuid);
    if (NodeBase* o = m_pOriginalNode.data())
        SetIcon(o->GetIcon());
    init();
    slot_descriptionChanged();
}

void NodeProjectFavorites::slot_descriptionChanged()
{
    // Names and descriptions are taken from the information records of data
    // matrices, their views and plots; a link to any other kind of node keeps
    // the name and description it was built with.
}

void NodeProjectFavorites::ReadFromXML_Content(QDomElement& element)
{
    NodeBase::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    m_sCreateTime = e.attribute(QStringLiteral("m_sCreateTime"));
    m_sOriginalGuid = e.attribute(QStringLiteral("m_sOriginalGuid"));
    m_sOriginalParentGuid = e.attribute(QStringLiteral("m_sOriginalParentGuid"));
}

void NodeProjectFavorites::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeBase::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    e.setAttribute(QStringLiteral("m_sCreateTime"), m_sCreateTime);
    e.setAttribute(QStringLiteral("m_sOriginalGuid"), m_sOriginalGuid);
    e.setAttribute(QStringLiteral("m_sOriginalParentGuid"), m_sOriginalParentGuid);
}

void NodeProjectFavorites::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeBase::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    writer.writeAttribute(QStringLiteral("m_sCreateTime"), m_sCreateTime);
    writer.writeAttribute(QStringLiteral("m_sOriginalGuid"), m_sOriginalGuid);
    writer.writeAttribute(QStringLiteral("m_sOriginalParentGuid"), m_sOriginalParentGuid);
    writer.writeEndElement();
}

void NodeProjectFavorites::Read3FromXML_Content(QXmlStreamReader&) {}

void NodeProjectFavorites::Read3FromXML_Attributes(QXmlStreamAttributes&) {}

void NodeProjectFavorites::Read3FromXML_Lables(QXmlStreamReader&) {}

} // namespace Interfaces
} // namespace VLT
