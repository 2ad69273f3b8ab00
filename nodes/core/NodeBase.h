#pragma once
// Base of every node of a project tree: identity, names, flags, owned children,
// tree operations, XML form and the signals a node sends.

#include "VeltraneQTNodes_global.h"
#include "Msg.h"
#include "NodeType.h"
#include "core/Progress.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

class QDomDocument;
class QDomElement;
class QIcon;
class QXmlStreamAttributes;
class QXmlStreamReader;
class QXmlStreamWriter;

// Progress records cross threads by value in queued signals.
Q_DECLARE_METATYPE(VLT_VeltraneDLL_CallBackFun_Data)

namespace VLT {
namespace Interfaces {

// Children are owned through the node's own child list; the QObject parent of
// a node is always null.
class VELTRANEQTNODES_EXPORT NodeBase : public QObject, public NodeTypeCodes
{
    Q_OBJECT
public:
    explicit NodeBase(const QString& name = QString(), NodeBase* parent = nullptr);
    ~NodeBase() override;

    NodeBase(const NodeBase&) = delete;
    NodeBase& operator=(const NodeBase&) = delete;

    // Copying
    virtual void CloneFrom(const NodeBase& other);
    virtual NodeBase* Clone() const;

    // DOM form
    virtual void ReadFromXML(QDomElement& element);
    virtual void ReadFromXML_Content(QDomElement& element);
    virtual void ReadFromXML_Children(QDomElement& element);
    virtual void Save2XML(QDomDocument& doc, QDomElement& element);
    virtual void Save2XML_Content(QDomDocument& doc, QDomElement& element);
    virtual void Save2XML_Children(QDomDocument& doc, QDomElement& element);

    // Stream form; the caller opens the node's element before writing and
    // closes it after. Readers start at the node's start element and stop at
    // its end element.
    virtual void Save3XML(QXmlStreamWriter& writer);
    virtual void Save3XML_Content(QXmlStreamWriter& writer);
    virtual void Save3XML_Children(QXmlStreamWriter& writer);
    virtual void Save3XML_Attributes(QXmlStreamWriter& writer);
    virtual void Save3XML_Labels(QXmlStreamWriter& writer);
    virtual void Read3FromXML(QXmlStreamReader& reader);
    // Called at the start of one content element below the node's element.
    virtual void Read3FromXML_Content(QXmlStreamReader& reader);
    virtual void Read3FromXML_Children(QXmlStreamReader& reader);
    virtual void Read3FromXML_Attributes(QXmlStreamAttributes& attributes);
    virtual void Read3FromXML_Lables(QXmlStreamReader& reader);

    // Re-linking after loading or copying
    virtual void UpdateNodeGUID2NodePtr();
    virtual void UpdateRefNodePtr(const NodeBase* oldNode, NodeBase* newNode);

    virtual NodeType GetNodeType() const { return m_nNodeType; }
    virtual void EmitSignal_aboutToBeDeleted();
    virtual void onReportMsgFromAlgorithm(const VLT_VeltraneDLL_CallBackFun_Data* data);

    // Progress callback handed to the algorithms; user is the reporting node.
    static void CallBackFun(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data);

    // Attributes
    QString GetGUID() const { return m_sGUID; }
    QString GetName() const { return m_sName; }
    QString GetTag() const { return m_sTag; }
    QString GetDescription() const { return m_sDescription; }
    QString GetNote() const { return m_sNote; }
    NodeBase* GetParent() const { return m_pParent.data(); }
    QList<NodeBase*> GetChildren() { return m_listChildren; }
    const QList<NodeBase*>& GetChildren() const { return m_listChildren; }

    void SetTag(const QString& tag) { m_sTag = tag; }
    void SetDescription(const QString& description) { m_sDescription = description; }
    void SetNote(const QString& note) { m_sNote = note; }
    void SetIcon(const QIcon* icon) { m_pIcon = icon; }
    const QIcon* GetIcon() const;
    void SetName(const QString& name);

    bool GetContenEditAble() const { return m_bContenEditAble; }
    bool GetNameEditAble() const { return m_bNameEditAble; }
    bool GetDeleteEditAble() const { return m_bDeleteEditAble; }
    void SetContenEditAble(bool on, bool recursive);
    void SetNameEditAble(bool on, bool recursive);
    void SetDeleteEditAble(bool on, bool recursive);

    QString getVersion() const;
    unsigned int getVersionMajor() const { return m_nVersionMajor; }
    unsigned int getVersionMinor() const { return m_nVersionMinor; }
    unsigned int getVersionPatch() const { return m_nVersionPatch; }

    // Attaching
    void SetParent(NodeBase* parent, bool append);
    void PushBackChildNode(NodeBase* node);
    void PushFrontChildNode(NodeBase* node);
    void InsertChildAfterNote(NodeBase* node, NodeBase* reference);
    void InsertChildBeforeNote(NodeBase* node, NodeBase* reference);
    void InsertChildAfterNoteType(NodeBase* node, NodeType type);
    void InsertChildBeforeNoteType(NodeBase* node, NodeType type);
    void SetChildren(const QList<NodeBase*>& children);

    // Detaching; taken nodes lose their parent link and belong to the caller.
    NodeBase* takeChildNode(int index);
    NodeBase* takeChildNode(NodeBase* node);
    NodeBase* takeFirstChildNode();
    NodeBase* takeLastChildNode();
    QList<NodeBase*> takeAllChildNode();
    void RemoveChildNode(int index);
    void RemoveChildNode(NodeBase* node);
    void PopBackChildNode();
    void PopFrontChildNode();
    void RemoveAllChildren();

    // Queries
    bool HaseChildNode(NodeBase* node) const;
    bool HashChild(const QString& name) const;
    NodeBase* GetSubNode(NodeType type, bool create);
    NodeBase* GetSubNodeByName(NodeType type, const QString& name, bool create);
    NodeBase* GetSubNodeByTag(NodeType type, const QString& tag, bool create);
    NodeBase* FindNodeInThatNotdeAndChildTree(const QString& guid);
    NodeBase* FindNodeInWholeTree(const QString& guid);
    QList<NodeBase*> GetChildrenAll() const;
    NodeBase* GetCurrentRootNode();
    QString GetPath() const;
    QString GetModifiedName() const;
    QString AssignNewChildName(const QString& base, bool flag = false) const;
    // True when node is this node's parent, grandparent and so on.
    bool isAncestor(const NodeBase* node) const;

    template<typename T>
    T* GetFirstChildOfClass() const
    {
        for (NodeBase* child : m_listChildren) {
            if (T* hit = qobject_cast<T*>(child))
                return hit;
        }
        return nullptr;
    }

    // Whether the project tree shows this node expanded; kept in memory only.
    bool m_bExpanded = false;

signals:
    void aboutToBeDeleted(QString guidOfMe);
    void reportMsg(QSharedPointer<VLT::Interfaces::Msg> msg);
    void reportMsg2(const VLT_VeltraneDLL_CallBackFun_Data& data);
    void nameChanged();

protected:
    NodeType m_nNodeType = NT_NodeBase;

    // For nodes that order their own children or take their name from another
    // node: plain assignments, without the checks and signals of the public setters.
    void swapChildrenAt(int i, int j) { m_listChildren.swapItemsAt(i, j); }
    void assignName(const QString& name) { m_sName = name; }

private:
    NodeBase* topmost();
    bool prepareAttach(NodeBase* node);
    void relinkParent();
    void detachFromParentLink();

    bool m_bDeleteAnnounced = false;
    bool m_bContenEditAble = true;
    bool m_bNameEditAble = true;
    bool m_bDeleteEditAble = true;
    QString m_sGUID;
    QString m_sName;
    QString m_sTag;
    QString m_sDescription;
    QString m_sNote;
    const QIcon* m_pIcon = nullptr;
    // Guarded so that a link left to a node that died reads as null.
    QPointer<NodeBase> m_pParent;
    QString m_sParentGUID;
    QList<NodeBase*> m_listChildren;
    unsigned int m_nVersionMajor = 3;
    unsigned int m_nVersionMinor = 1;
    unsigned int m_nVersionPatch = 0;
};

} // namespace Interfaces
} // namespace VLT
