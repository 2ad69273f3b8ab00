/*
 * Implements the tree that project nodes form: a node owns the children in its list, and each
 * child holds a link back to its parent along with the parent's GUID. Attaching goes through
 * prepareAttach, which keeps list and link in step and refuses loops; deleting a node deletes its
 * subtree. Each node is registered under its GUID in NodeHashMap from construction to destruction.
 * Structural edits and renames are reported to TreeChanges. Trees can be cloned, and written and
 * read in a DOM form and a stream form that use the same element and attribute names.
 */
#include "NodeBase.h"
#include "core/TreeChanges.h"

#include "NodeFactrory.h"
#include "NodeHashMap.h"
#include "prefs/Icons.h"
#include "io/XMLIO.h"
#include "io/XmlDepth.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QUuid>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace VLT {
namespace Interfaces {

namespace {

// Queued signals look up argument types by name, so the message pointer is registered under both
// the short and the qualified spelling. The static initialiser makes this run once, at the first
// node built.
void registerMetaTypes()
{
    static const bool done = [] {
        qRegisterMetaType<VLT_VeltraneDLL_CallBackFun_Data>("VLT_VeltraneDLL_CallBackFun_Data");
        qRegisterMetaType<QSharedPointer<Msg>>("QSharedPointer<Msg>");
        qRegisterMetaType<QSharedPointer<Msg>>("QSharedPointer<VLT::Interfaces::Msg>");
        return true;
    }();
    Q_UNUSED(done);
}

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

// The QObject parent stays null on purpose of ownership: the child list alone decides who deletes
// a node. The name also serves as the first tag.
NodeBase::NodeBase(const QString& name, NodeBase* parent)
    : QObject(nullptr)
    , m_sGUID(QUuid::createUuid().toString())
    , m_sName(name)
    , m_sTag(name)
{
    registerMetaTypes();
    SetParent(parent, true);
    NodeHashMap::Append(m_sGUID, this);
}

// The announcement comes first, while children, parent link and GUID registration are still in
// place for receivers. When the parent itself is deleting this node it has already taken it off
// its list, so takeChildNode finds nothing and returns.
NodeBase::~NodeBase()
{
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
    if (NodeBase* parent = m_pParent.data())
        parent->takeChildNode(this);
    NodeHashMap::Remove(m_sGUID, this);
}

void NodeBase::EmitSignal_aboutToBeDeleted()
{
    if (m_bDeleteAnnounced)
        return;
    // Set before the signal is emitted, so a receiver that triggers this method again causes no
    // second signal.
    m_bDeleteAnnounced = true;
    emit aboutToBeDeleted(m_sGUID);
}

// ---------------------------------------------------------------- attributes

const QIcon* NodeBase::GetIcon() const
{
    // An icon set on the node itself wins over the one for its type.
    if (m_pIcon)
        return m_pIcon;
    return Icons::Instance()->getNodeTypeIcon(GetNodeType());
}

// Ignores a name that is blank after trimming or that a child of the same parent already bears.
// The comparison is case-sensitive, and a node without a parent is not checked at all.
void NodeBase::SetName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    if (NodeBase* parent = m_pParent.data()) {
        if (parent->HashChild(trimmed))
            return;
    }
    if (trimmed == m_sName)
        return;
    m_sName = trimmed;
    TreeChanges::mark(this);
}

// The recursive form passes the flag to the whole subtree. Like the two setters below, it does not
// report a change to TreeChanges.
void NodeBase::SetContenEditAble(bool on, bool recursive)
{
    m_bContenEditAble = on;
    if (recursive)
        for (NodeBase* child : m_listChildren)
            if (child)
                child->SetContenEditAble(on, true);
}

void NodeBase::SetNameEditAble(bool on, bool recursive)
{
    m_bNameEditAble = on;
    if (recursive)
        for (NodeBase* child : m_listChildren)
            if (child)
                child->SetNameEditAble(on, true);
}

void NodeBase::SetDeleteEditAble(bool on, bool recursive)
{
    m_bDeleteEditAble = on;
    if (recursive)
        for (NodeBase* child : m_listChildren)
            if (child)
                child->SetDeleteEditAble(on, true);
}

QString NodeBase::getVersion() const
{
    return QStringLiteral("%1.%2.%3").arg(m_nVersionMajor).arg(m_nVersionMinor).arg(m_nVersionPatch);
}

// ---------------------------------------------------------------- attaching

bool NodeBase::isAncestor(const NodeBase* node) const
{
    // The walk starts at the parent, so a node is not its own ancestor; callers that must exclude
    // that case test for it separately.
    if (!node)
        return false;
    for (const NodeBase* p = m_pParent.data(); p; p = p->m_pParent.data())
        if (p == node)
            return true;
    return false;
}

NodeBase* NodeBase::topmost()
{
    NodeBase* top = this;
    while (NodeBase* p = top->m_pParent.data())
        top = p;
    return top;
}

// Moves the link to a new parent, leaving the old parent's list first. With append false the new
// parent's list is not touched, and the caller has to insert the node itself, as prepareAttach's
// callers do.
void NodeBase::SetParent(NodeBase* parent, bool append)
{
    if (parent == m_pParent.data())
        return;
    // A node never becomes its own ancestor: the tree would loop.
    if (parent && (parent == this || parent->isAncestor(this)))
        return;
    // The old parent's takeChildNode calls back here with null, which clears the link; that nested
    // call finds the node already off the list, so the recursion stops there.
    if (NodeBase* old = m_pParent.data())
        old->takeChildNode(this);
    m_pParent = parent;
    m_sParentGUID = parent ? parent->GetGUID() : QString();
    if (parent && append)
        parent->PushBackChildNode(this);
}

// Checks and links a node before it enters the list. When it returns true the caller must insert
// the node, at whatever position it likes; when it returns false nothing may be inserted. A node
// that is already a child is refused, so the insert methods cannot be used to reorder children.
bool NodeBase::prepareAttach(NodeBase* node)
{
    if (!node || HaseChildNode(node))
        return false;
    // SetParent refuses these cases silently, so they are caught here; otherwise the node would
    // land in this list without a link to this parent.
    if (node == this || isAncestor(node))
        return false;
    node->SetParent(this, false);
    if (HaseChildNode(node))
        return false;
    TreeChanges::mark(this);
    return true;
}

void NodeBase::PushBackChildNode(NodeBase* node)
{
    if (prepareAttach(node))
        m_listChildren.append(node);
}

void NodeBase::PushFrontChildNode(NodeBase* node)
{
    if (prepareAttach(node))
        m_listChildren.prepend(node);
}

void NodeBase::InsertChildAfterNote(NodeBase* node, NodeBase* reference)
{
    if (!prepareAttach(node))
        return;
    // A null reference, or one that is not a child here, gives -1 and the node goes to the end.
    // With the reference at index 1 of three children, the new node gets index 2.
    const int at = reference ? m_listChildren.indexOf(reference) : -1;
    if (at < 0)
        m_listChildren.append(node);
    else
        m_listChildren.insert(at + 1, node);
}

void NodeBase::InsertChildBeforeNote(NodeBase* node, NodeBase* reference)
{
    if (!prepareAttach(node))
        return;
    // A reference that is not found also means the end of the list, not the front.
    const int at = reference ? m_listChildren.indexOf(reference) : -1;
    if (at < 0)
        m_listChildren.append(node);
    else
        m_listChildren.insert(at, node);
}

// Inserts behind the first unbroken run of children of the type, not behind the last such child.
// With child types 1, 2, 2, 3, 2 and type 2 asked for, the first loop stops at 1, the second at 3,
// and the node is inserted at index 3. Without a match it is appended.
void NodeBase::InsertChildAfterNoteType(NodeBase* node, NodeType type)
{
    if (!prepareAttach(node))
        return;
    int i = 0;
    const int n = m_listChildren.size();
    while (i < n && !(m_listChildren[i] && m_listChildren[i]->GetNodeType() == type))
        ++i;
    if (i == n) {
        m_listChildren.append(node);
        return;
    }
    while (i < n && m_listChildren[i] && m_listChildren[i]->GetNodeType() == type)
        ++i;
    m_listChildren.insert(i, node);
}

void NodeBase::InsertChildBeforeNoteType(NodeBase* node, NodeType type)
{
    if (!prepareAttach(node))
        return;
    for (int i = 0; i < m_listChildren.size(); ++i) {
        if (m_listChildren[i] && m_listChildren[i]->GetNodeType() == type) {
            m_listChildren.insert(i, node);
            return;
        }
    }
    m_listChildren.append(node);
}

// Replaces the children by the given list, in its order. Null entries and repeats are dropped,
// because PushBackChildNode refuses them. A new child must not lie below a current child that is
// not kept, since that subtree is deleted before the new list is attached.
void NodeBase::SetChildren(const QList<NodeBase*>& children)
{
    // Current children that stay are only detached; the others are deleted.
    while (!m_listChildren.isEmpty()) {
        NodeBase* child = m_listChildren.takeLast();
        if (!child)
            continue;
        if (children.contains(child))
            child->detachFromParentLink();
        else
            delete child;
    }
    for (NodeBase* child : children)
        PushBackChildNode(child);
    TreeChanges::mark(this);
}

// Clears only the child's side of the link. The caller must already have removed the node from the
// parent's list, and reports the change itself.
void NodeBase::detachFromParentLink()
{
    m_pParent = nullptr;
    m_sParentGUID.clear();
}

// ---------------------------------------------------------------- detaching

NodeBase* NodeBase::takeChildNode(NodeBase* node)
{
    // A node that is not a child is handed back unchanged, so the result does not prove that
    // anything was detached.
    if (!node || !m_listChildren.removeOne(node))
        return node;
    // The node must be off the list by now: SetParent calls takeChildNode again while the old link
    // stands, and that call has to find nothing.
    node->SetParent(nullptr, false);
    TreeChanges::mark(this);
    return node;
}

NodeBase* NodeBase::takeChildNode(int index)
{
    if (index < 0 || index >= m_listChildren.size())
        return nullptr;
    NodeBase* node = m_listChildren.takeAt(index);
    if (node)
        node->SetParent(nullptr, false);
    TreeChanges::mark(this);
    return node;
}

NodeBase* NodeBase::takeFirstChildNode() { return takeChildNode(0); }

// On an empty list the index is -1, which yields null.
NodeBase* NodeBase::takeLastChildNode() { return takeChildNode(m_listChildren.size() - 1); }

QList<NodeBase*> NodeBase::takeAllChildNode()
{
    QList<NodeBase*> taken;
    // Swapping empties the list before the links are cleared, so no node is both detached and
    // still listed. The caller owns the returned nodes; null entries are passed along.
    taken.swap(m_listChildren);
    if (!taken.isEmpty())
        TreeChanges::mark(this);
    for (NodeBase* node : taken)
        if (node)
            node->detachFromParentLink();
    return taken;
}

void NodeBase::RemoveChildNode(int index)
{
    if (index < 0 || index >= m_listChildren.size())
        return;
    // The child leaves the list before it is deleted, so its destructor, which asks the parent to
    // release it, cannot remove an entry a second time.
    delete m_listChildren.takeAt(index);
    TreeChanges::mark(this);
}

void NodeBase::RemoveChildNode(NodeBase* node)
{
    // The membership test matters: takeChildNode returns a stranger unchanged, and the delete
    // below would then destroy a node that belongs elsewhere. The change is reported by
    // takeChildNode.
    if (!node || !HaseChildNode(node))
        return;
    delete takeChildNode(node);
}

void NodeBase::PopBackChildNode()
{
    if (m_listChildren.isEmpty())
        return;
    delete m_listChildren.takeLast();
    TreeChanges::mark(this);
}

void NodeBase::PopFrontChildNode()
{
    if (m_listChildren.isEmpty())
        return;
    delete m_listChildren.takeFirst();
    TreeChanges::mark(this);
}

void NodeBase::RemoveAllChildren()
{
    if (m_listChildren.isEmpty())
        return;
    // Children go from last to first, and the list is tested anew on each pass, so it stays
    // consistent while destructors and their signals run.
    while (!m_listChildren.isEmpty())
        delete m_listChildren.takeLast();
    TreeChanges::mark(this);
}

// ---------------------------------------------------------------- queries

bool NodeBase::HaseChildNode(NodeBase* node) const
{
    return node && m_listChildren.contains(node);
}

bool NodeBase::HashChild(const QString& name) const
{
    // An empty name counts as taken, so callers reject it along with duplicates.
    if (name.isEmpty())
        return true;
    for (const NodeBase* child : m_listChildren)
        if (child && child->m_sName == name)
            return true;
    return false;
}

// Returns the first direct child of the type. With create set, a missing one is made and appended;
// the result is still null when the factory cannot make that type.
NodeBase* NodeBase::GetSubNode(NodeType type, bool create)
{
    for (NodeBase* child : m_listChildren)
        if (child && child->GetNodeType() == type)
            return child;
    if (!create)
        return nullptr;
    NodeBase* node = NodeFactrory::CreateNode(type);
    if (node)
        PushBackChildNode(node);
    return node;
}

NodeBase* NodeBase::GetSubNodeByName(NodeType type, const QString& name, bool create)
{
    // An empty name matches the first child of the type, whatever it is called.
    for (NodeBase* child : m_listChildren)
        if (child && child->GetNodeType() == type && (name.isEmpty() || child->m_sName == name))
            return child;
    if (!create)
        return nullptr;
    NodeBase* node = NodeFactrory::CreateNode(type);
    if (!node)
        return nullptr;
    if (!name.isEmpty()) {
        // Named before it is attached, since SetName compares with siblings once there is a
        // parent, and a sibling of another type with this name would block it.
        node->SetName(name);
        node->SetTag(name);
    }
    PushBackChildNode(node);
    return node;
}

// Works like the search by name, but on the tag; a node created here takes the tag as its name
// too.
NodeBase* NodeBase::GetSubNodeByTag(NodeType type, const QString& tag, bool create)
{
    for (NodeBase* child : m_listChildren)
        if (child && child->GetNodeType() == type && (tag.isEmpty() || child->m_sTag == tag))
            return child;
    if (!create)
        return nullptr;
    NodeBase* node = NodeFactrory::CreateNode(type);
    if (!node)
        return nullptr;
    if (!tag.isEmpty()) {
        node->SetTag(tag);
        node->SetName(tag);
    }
    PushBackChildNode(node);
    return node;
}

// Depth-first search that tests the node itself before its children and stops at the first hit.
NodeBase* NodeBase::FindNodeInThatNotdeAndChildTree(const QString& guid)
{
    if (guid.isEmpty())
        return nullptr;
    if (m_sGUID == guid)
        return this;
    for (NodeBase* child : m_listChildren) {
        if (!child)
            continue;
        if (NodeBase* hit = child->FindNodeInThatNotdeAndChildTree(guid))
            return hit;
    }
    return nullptr;
}

NodeBase* NodeBase::FindNodeInWholeTree(const QString& guid)
{
    return topmost()->FindNodeInThatNotdeAndChildTree(guid);
}

// Lists the direct children first, then the descendants of each child in turn. If 1 and 2 are
// children, 3 is below 1, 5 below 3 and 4 below 2, the result is 1, 2, 3, 5, 4, so it is not
// strictly level by level.
QList<NodeBase*> NodeBase::GetChildrenAll() const
{
    QList<NodeBase*> all;
    for (NodeBase* child : m_listChildren)
        if (child)
            all.append(child);
    for (NodeBase* child : m_listChildren)
        if (child)
            all.append(child->GetChildrenAll());
    return all;
}

// Finds the ancestor directly below the topmost node. In a chain top, project, sheet, cell, the
// call on cell gives project; the topmost node gives itself.
NodeBase* NodeBase::GetCurrentRootNode()
{
    NodeBase* node = this;
    while (NodeBase* p = node->m_pParent.data()) {
        if (!p->m_pParent)
            return node;
        node = p;
    }
    return node;
}

// Joins the names from below the topmost node down to this one. In a chain top, project, sheet,
// cell, the result for cell is "project /sheet /cell"; the topmost name appears only when it is
// asked for its own path.
QString NodeBase::GetPath() const
{
    QString path = m_sName;
    for (const NodeBase* p = m_pParent.data(); p && p->m_pParent; p = p->m_pParent.data())
        path = p->m_sName + QStringLiteral(" /") + path;
    return path;
}

QString NodeBase::GetModifiedName() const
{
    QString out;
    out.reserve(m_sName.size());
    for (const QChar c : m_sName)
        if (!c.isSpace())
            out.append(c);
    return out;
}

// Finds a name no direct child bears, ignoring case, unlike HashChild. With children "Data" and
// "data_1", the base "Data" gives "Data_2".
QString NodeBase::AssignNewChildName(const QString& base, bool flag) const
{
    Q_UNUSED(flag);
    const QString name = base.isEmpty() ? tr("New Item") : base;
    auto taken = [this](const QString& candidate) {
        for (const NodeBase* child : m_listChildren)
            if (child && child->m_sName.compare(candidate, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (!taken(name))
        return name;
    // One child already holds the plain name, so at most count - 1 others can hold a numbered one,
    // and a number from 1 to count is always free.
    const int count = m_listChildren.size();
    int i = 1;
    for (; i <= count; ++i)
        if (!taken(name + QStringLiteral("_%1").arg(i)))
            break;
    return name + QStringLiteral("_%1").arg(i);
}

// ---------------------------------------------------------------- copying

NodeBase* NodeBase::Clone() const
{
    // The copy is a new node with a GUID of its own and no link to this node's parent. The caller
    // owns it.
    NodeBase* copy = NodeFactrory::CreateNode(GetNodeType());
    if (!copy)
        return nullptr;
    // The recursive flags are applied before the child copies are attached, so those keep the
    // flags of their own originals.
    copy->SetContenEditAble(m_bContenEditAble, true);
    copy->SetNameEditAble(m_bNameEditAble, true);
    copy->SetDeleteEditAble(m_bDeleteEditAble, true);
    copy->SetName(m_sName);
    copy->m_sTag = m_sTag;
    copy->m_sDescription = m_sDescription;
    copy->m_sNote = m_sNote;
    for (const NodeBase* child : m_listChildren) {
        if (!child)
            continue;
        // A child whose type the factory cannot make is left out together with its subtree.
        if (NodeBase* childCopy = child->Clone())
            copy->PushBackChildNode(childCopy);
    }
    return copy;
}

// Overwrites this node's attributes and children with those of another, but keeps its own GUID and
// place in the tree. The name is assigned directly, without SetName's check against siblings.
void NodeBase::CloneFrom(const NodeBase& other)
{
    if (&other == this)
        return;
    // Copying from a node of our own line would delete or grow the source while
    // it is read: take a detached copy of it first.
    if (isAncestor(&other) || other.isAncestor(this)) {
        // The snapshot is not on this node's line, so the nested call takes the plain path below.
        // If no snapshot can be made, this node stays as it was.
        std::unique_ptr<NodeBase> snapshot(other.Clone());
        if (snapshot)
            CloneFrom(*snapshot);
        return;
    }
    m_bContenEditAble = other.m_bContenEditAble;
    m_bExpanded = other.m_bExpanded;
    m_bNameEditAble = other.m_bNameEditAble;
    m_bDeleteEditAble = other.m_bDeleteEditAble;
    m_sName = other.m_sName;
    m_sTag = other.m_sTag;
    m_sDescription = other.m_sDescription;
    m_sNote = other.m_sNote;
    m_nNodeType = other.GetNodeType();
    RemoveAllChildren();
    for (const NodeBase* child : other.m_listChildren) {
        if (!child)
            continue;
        NodeBase* node = NodeFactrory::CreateNode(child->GetNodeType());
        if (!node)
            continue;
        PushBackChildNode(node);
        node->CloneFrom(*child);
    }
}

// ---------------------------------------------------------------- re-linking

void NodeBase::relinkParent()
{
    // The list that holds a node decides its parent; a stored parent GUID only
    // links a node that no list holds, and only to a node that holds it, so a
    // file can never make a node its own ancestor.
    NodeBase* owner = m_pParent.data();
    if (owner && owner->HaseChildNode(this)) {
        // The real parent's GUID replaces the stored one. During reading a child is attached
        // before its content is read, so a stale parent entry in the file is corrected here.
        m_sParentGUID = owner->GetGUID();
        return;
    }
    NodeBase* found = topmost()->FindNodeInThatNotdeAndChildTree(m_sParentGUID);
    if (found && found->HaseChildNode(this))
        m_pParent = found;
}

void NodeBase::UpdateNodeGUID2NodePtr()
{
    // The search is needed only when the link is missing or disagrees with the stored GUID; a node
    // that already matches costs one comparison.
    if (!m_pParent || m_pParent->GetGUID() != m_sParentGUID)
        relinkParent();
    for (NodeBase* child : m_listChildren)
        if (child)
            child->UpdateNodeGUID2NodePtr();
}

// Holds no reference to swap at this level, and only passes the pair down the tree. A null old
// node means there is nothing to replace.
void NodeBase::UpdateRefNodePtr(const NodeBase* oldNode, NodeBase* newNode)
{
    if (!oldNode)
        return;
    for (NodeBase* child : m_listChildren)
        if (child)
            child->UpdateRefNodePtr(oldNode, newNode);
}

// ---------------------------------------------------------------- progress

void NodeBase::CallBackFun(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data)
{
    if (user && data)
        static_cast<NodeBase*>(user)->onReportMsgFromAlgorithm(data);
}

void NodeBase::onReportMsgFromAlgorithm(const VLT_VeltraneDLL_CallBackFun_Data* data)
{
    if (!data)
        return;
    // The record lives in a ring the computation keeps reusing, and the run
    // goes on writing the matrices it attached: receivers on other threads get
    // a copy of both, taken here on the run's thread.
    VLT_VeltraneDLL_CallBackFun_Data copy = *data;
    copy.takeCopiesOfMatrices();
    emit reportMsg2(copy);
}

// ---------------------------------------------------------------- DOM form

void NodeBase::Save2XML(QDomDocument& doc, QDomElement& element)
{
    Save2XML_Content(doc, element);
    Save2XML_Children(doc, element);
}

void NodeBase::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    element.setAttribute(QStringLiteral("Name"), m_sName);
    element.setAttribute(QStringLiteral("Version"), getVersion());
    element.setAttribute(QStringLiteral("Tag"), m_sTag);
    element.setAttribute(QStringLiteral("NodeType"), QString::number(static_cast<qint32>(GetNodeType())));
    element.setAttribute(QStringLiteral("GUID"), m_sGUID);
    element.setAttribute(QStringLiteral("ContenEditAble"), flagText(m_bContenEditAble));
    element.setAttribute(QStringLiteral("NameEditAble"), flagText(m_bNameEditAble));
    element.setAttribute(QStringLiteral("DeleteEditAble"), flagText(m_bDeleteEditAble));

    auto appendText = [&](const QString& tag, const QString& text) {
        QDomElement e = doc.createElement(tag);
        e.appendChild(doc.createTextNode(text));
        element.appendChild(e);
    };
    appendText(QStringLiteral("Description"), m_sDescription);
    appendText(QStringLiteral("Note"), m_sNote);
    // Written from the live link, so it is empty for a node without a parent.
    appendText(QStringLiteral("Parent"), m_pParent ? m_pParent->GetGUID() : QString());
}

void NodeBase::Save2XML_Children(QDomDocument& doc, QDomElement& element)
{
    QDomElement children = doc.createElement(QStringLiteral("Children"));
    element.appendChild(children);
    children.setAttribute(QStringLiteral("Count"), QString::number(m_listChildren.size()));
    for (NodeBase* child : m_listChildren) {
        // A null child still gets an empty element, which keeps the number of elements equal to
        // Count.
        QDomElement e = doc.createElement(QStringLiteral("Child"));
        children.appendChild(e);
        if (child)
            child->Save2XML(doc, e);
    }
}

void NodeBase::ReadFromXML(QDomElement& element)
{
    ReadFromXML_Content(element);
    ReadFromXML_Children(element);
}

void NodeBase::ReadFromXML_Content(QDomElement& element)
{
    // The stored version is read for old files but every node stays 3.1.0.
    (void)element.attribute(QStringLiteral("Version"), QStringLiteral("1.0.0"));
    m_sName = element.attribute(QStringLiteral("Name"), QStringLiteral("Unknown"));
    m_sTag = element.attribute(QStringLiteral("Tag"), QStringLiteral("Unknown"));
    // A missing type reads as 0 here, whereas the stream reader keeps the type the node already
    // has.
    m_nNodeType = static_cast<NodeType>(element.attribute(QStringLiteral("NodeType")).toInt());

    // The map is keyed by GUID, so the entry has to go before the value changes; afterwards it
    // could not be found under the old key.
    NodeHashMap::Remove(m_sGUID, this);
    m_sGUID = element.attribute(QStringLiteral("GUID"));
    NodeHashMap::Append(m_sGUID, this);

    auto flag = [&](const char* key) {
        return element.attribute(QLatin1String(key), QStringLiteral("0")).toInt() != 0;
    };
    m_bContenEditAble = flag("ContenEditAble");
    m_bNameEditAble = flag("NameEditAble");
    m_bDeleteEditAble = flag("DeleteEditAble");

    // A missing element leaves the current text as it is; an empty one clears it.
    const QDomElement description = element.firstChildElement(QStringLiteral("Description"));
    if (!description.isNull())
        m_sDescription = description.text();
    const QDomElement note = element.firstChildElement(QStringLiteral("Note"));
    if (!note.isNull())
        m_sNote = note.text();
    const QDomElement parent = element.firstChildElement(QStringLiteral("Parent"));
    if (!parent.isNull()) {
        m_sParentGUID = parent.text();
        relinkParent();
    }
}

void NodeBase::ReadFromXML_Children(QDomElement& element)
{
    // The old children go before the element is looked up, so a node stored without a Children
    // element ends up with none.
    RemoveAllChildren();
    const QDomElement children = element.firstChildElement(QStringLiteral("Children"));
    if (children.isNull())
        return;
    // Each level is one call deeper; a tree nested beyond any real project is a damaged file.
    const bool tooDeep = XmlDepth::childDepth(element) >= XmlDepth::kMaxNodeDepth;
    (void)children.attribute(QStringLiteral("Count"), QStringLiteral("0"));
    for (QDomNode n = children.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement())
            continue;
        QDomElement e = n.toElement();
        if (e.tagName() != QLatin1String("Child"))
            continue;
        // Thrown only on meeting an actual child, so a node at the depth limit may still be read
        // if it is a leaf. The children read so far stay attached.
        if (tooDeep)
            throw XMLIO::ReadMatrixFailed;
        const qint32 type = e.attribute(QStringLiteral("NodeType")).toInt();
        NodeBase* child = NodeFactrory::CreateNode(static_cast<NodeType>(type));
        if (!child) {
            qDebug().noquote()
                << QStringLiteral(">>>> NodeBase::ReadFromXML_Children() NodeFactrory::CreateNode() Failed, type = %1").arg(type);
            continue;
        }
        // Attached before its content is read, so that relinkParent sees the child in this list.
        PushBackChildNode(child);
        child->ReadFromXML(e);
    }
}

// ---------------------------------------------------------------- stream form

void NodeBase::Save3XML(QXmlStreamWriter& writer)
{
    Save3XML_Content(writer);
    Save3XML_Children(writer);
}

void NodeBase::Save3XML_Content(QXmlStreamWriter& writer)
{
    Save3XML_Attributes(writer);
    Save3XML_Labels(writer);
}

void NodeBase::Save3XML_Attributes(QXmlStreamWriter& writer)
{
    writer.writeAttribute(QStringLiteral("Name"), m_sName);
    writer.writeAttribute(QStringLiteral("Tag"), m_sTag);
    writer.writeAttribute(QStringLiteral("Version"), getVersion());
    writer.writeAttribute(QStringLiteral("NodeType"), QString::number(static_cast<qint32>(GetNodeType())));
    writer.writeAttribute(QStringLiteral("GUID"), m_sGUID);
    writer.writeAttribute(QStringLiteral("ContenEditAble"), flagText(m_bContenEditAble));
    writer.writeAttribute(QStringLiteral("NameEditAble"), flagText(m_bNameEditAble));
    writer.writeAttribute(QStringLiteral("DeleteEditAble"), flagText(m_bDeleteEditAble));
}

void NodeBase::Save3XML_Labels(QXmlStreamWriter& writer)
{
    writer.writeTextElement(QStringLiteral("Description"), m_sDescription);
    writer.writeTextElement(QStringLiteral("Note"), m_sNote);
    writer.writeTextElement(QStringLiteral("Parent"), m_pParent ? m_pParent->GetGUID() : QString());
}

void NodeBase::Save3XML_Children(QXmlStreamWriter& writer)
{
    writer.writeStartElement(QStringLiteral("Children"));
    writer.writeAttribute(QStringLiteral("Count"), QString::number(m_listChildren.size()));
    for (NodeBase* child : m_listChildren) {
        writer.writeStartElement(QStringLiteral("Child"));
        if (child)
            child->Save3XML(writer);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

// Expects the reader on the node's start element and leaves it on the matching end element, so the
// parent's loop can go on with the next sibling. Attributes are taken first because they are lost
// once the reader advances. A parse error ends the loop as well.
void NodeBase::Read3FromXML(QXmlStreamReader& reader)
{
    if (!reader.isStartElement())
        return;
    QXmlStreamAttributes attributes = reader.attributes();
    Read3FromXML_Attributes(attributes);
    while (reader.readNextStartElement()) {
        // The offset taken here shows afterwards whether the handler moved the reader. If it did
        // not, skipping the element keeps the loop from descending into it.
        const qint64 at = reader.characterOffset();
        if (reader.name() == QLatin1String("Children"))
            Read3FromXML_Children(reader);
        else
            Read3FromXML_Content(reader);
        // A reader that left its element untouched is skipped over.
        if (reader.isStartElement() && reader.characterOffset() == at)
            reader.skipCurrentElement();
    }
}

// Consumes exactly one element, reading the three known labels and skipping others with their
// contents.
void NodeBase::Read3FromXML_Content(QXmlStreamReader& reader)
{
    const QStringRef name = reader.name();
    if (name == QLatin1String("Description") || name == QLatin1String("Note") || name == QLatin1String("Parent"))
        Read3FromXML_Lables(reader);
    else
        reader.skipCurrentElement();
}

void NodeBase::Read3FromXML_Attributes(QXmlStreamAttributes& attributes)
{
    (void)attributes.value(QStringLiteral("Version"));
    m_sName = attributes.hasAttribute(QStringLiteral("Name")) ? attributes.value(QStringLiteral("Name")).toString()
                                                              : QStringLiteral("Unknown");
    m_sTag = attributes.hasAttribute(QStringLiteral("Tag")) ? attributes.value(QStringLiteral("Tag")).toString()
                                                            : QStringLiteral("Unknown");
    if (attributes.hasAttribute(QStringLiteral("NodeType")))
        m_nNodeType = static_cast<NodeType>(attributes.value(QStringLiteral("NodeType")).toInt());
    // Without a stored GUID the node keeps the one it was given at construction, and its
    // registration stays unchanged.
    if (attributes.hasAttribute(QStringLiteral("GUID"))) {
        NodeHashMap::Remove(m_sGUID, this);
        m_sGUID = attributes.value(QStringLiteral("GUID")).toString();
        NodeHashMap::Append(m_sGUID, this);
    }
    // A missing attribute has an empty value, which converts to 0 and turns the flag off.
    auto flag = [&](const char* key) { return attributes.value(QLatin1String(key)).toInt() != 0; };
    m_bContenEditAble = flag("ContenEditAble");
    m_bNameEditAble = flag("NameEditAble");
    m_bDeleteEditAble = flag("DeleteEditAble");
}

void NodeBase::Read3FromXML_Lables(QXmlStreamReader& reader)
{
    // The name is copied before the text is read, because reading moves the reader to the end
    // element. Nested elements are skipped rather than treated as an error.
    const QString name = reader.name().toString();
    const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
    if (name == QLatin1String("Description")) {
        m_sDescription = text;
    } else if (name == QLatin1String("Note")) {
        m_sNote = text;
    } else if (name == QLatin1String("Parent")) {
        m_sParentGUID = text;
        relinkParent();
    }
}

void NodeBase::Read3FromXML_Children(QXmlStreamReader& reader)
{
    // Runs only when a Children element is present; without one, the stream form leaves the
    // existing children in place.
    RemoveAllChildren();
    (void)reader.attributes().value(QStringLiteral("Count"));
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("Child")) {
            reader.skipCurrentElement();
            continue;
        }
        const qint32 type = reader.attributes().value(QStringLiteral("NodeType")).toInt();
        NodeBase* child = NodeFactrory::CreateNode(static_cast<NodeType>(type));
        if (!child) {
            qDebug().noquote()
                << QStringLiteral(">>>> NodeBase::Read3FromXML_Children() NodeFactrory::CreateNode() Failed, type = %1").arg(type);
            // The whole subtree of the unknown type must be passed over, or its inner elements
            // would be taken for entries of this list.
            reader.skipCurrentElement();
            continue;
        }
        PushBackChildNode(child);
        child->Read3FromXML(reader);
    }
}

} // namespace Interfaces
} // namespace VLT
