#pragma once
// Lists other nodes of the tree by reference so that they can be shown
// together. Entries are not owned; an entry whose node goes away turns null
// with an empty GUID and keeps its place.

#include "core/VeltraneQTNodes_global.h"
#include "core/NodeBase.h"

#include <QStringList>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeLayout4 : public NodeBase
{
    Q_OBJECT
public:
    NodeLayout4(const QList<NodeBase*>& nodes, const QString& name, NodeBase* parent = nullptr);
    ~NodeLayout4() override;

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader& reader) override;
    void Read3FromXML_Attributes(QXmlStreamAttributes& attributes) override;
    void Read3FromXML_Lables(QXmlStreamReader& reader) override;
    void UpdateNodeGUID2NodePtr() override;
    void UpdateRefNodePtr(const NodeBase* oldNode, NodeBase* newNode) override;

    void setSubNodeList(const QList<NodeBase*>& nodes);
    QList<NodeBase*> getSubNodeList() const { return m_listSubNodes; }
    QStringList getSubNodeGuidList() const { return m_listSubNodeGuids; }

private slots:
    void on_subNode_aboutToBeDeleted(QString guid);

private:
    void watch(NodeBase* node);
    void unwatch(NodeBase* node);
    void unwatchAll();

    QList<NodeBase*> m_listSubNodes;
    QStringList m_listSubNodeGuids;
};

} // namespace Interfaces
} // namespace VLT
