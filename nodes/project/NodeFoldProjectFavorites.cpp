/*
 * Keeps a folder of links to other nodes, re-binds them after loading, sorts them and removes
 * those whose original is being deleted. Each link connects its original's deletion signal to
 * slot_originalNodeDeleted, so the removal is done by the folder and not by the link itself. Both
 * sorts go through sortBy, which reorders the children in place by a key the caller chooses.
 */
#include "NodeFoldProjectFavorites.h"

#include "NodeProjectFavorites.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registerFavoritesFolder(NodeFactrory::Table::Node, {NodeBase::NT_NodeFoldProjectFavorites},
                                                   []() -> NodeBase* { return new NodeFoldProjectFavorites(); });
} // namespace

NodeFoldProjectFavorites::NodeFoldProjectFavorites(NodeBase* parent) : NodeBase(tr("Item Favorites"), parent)
{
    m_nNodeType = NT_NodeFoldProjectFavorites;
    SetContenEditAble(false, false);
    SetNameEditAble(false, false);
}

NodeFoldProjectFavorites::~NodeFoldProjectFavorites()
{
    EmitSignal_aboutToBeDeleted();
}

void NodeFoldProjectFavorites::UpdateNodeGUID2NodePtr()
{
    NodeBase::UpdateNodeGUID2NodePtr();
    updateChildPtr();
}

void NodeFoldProjectFavorites::updateChildPtr()
{
    for (NodeBase* child : GetChildren())
        if (auto* link = qobject_cast<NodeProjectFavorites*>(child))
            link->updatePtr();
}

void NodeFoldProjectFavorites::sortWithName()
{
    sortBy([](const NodeBase& n) { return n.GetName(); });
}

// The static_cast holds because sortBy calls the key only for children that passed its
// qobject_cast.
void NodeFoldProjectFavorites::sortWithCreateTime()
{
    // The fixed "yyyy/MM/dd  hh:mm:ss" form sorts in time order.
    sortBy([](const NodeBase& n) { return static_cast<const NodeProjectFavorites&>(n).createTime(); });
}

void NodeFoldProjectFavorites::sortBy(QString (*key)(const NodeBase&))
{
    QStringList keys;
    for (const NodeBase* child : GetChildren())
        if (qobject_cast<const NodeProjectFavorites*>(child))
            keys << key(*child);
    // The swaps below use one index for both lists, so keys and children must match one to one; a
    // single child of another kind would shift them.
    if (keys.isEmpty() || keys.size() != GetChildren().size())
        return;
    for (int i = 0; i < keys.size(); ++i)
        for (int j = i + 1; j < keys.size(); ++j)
            if (QString::compare(keys[j], keys[i], Qt::CaseInsensitive) < 0) {
                // Both lists swap together so that keys[i] stays the key of child i: c, a, b
                // becomes a, c, b in the first pass and a, b, c in the second.
                swapChildrenAt(i, j);
                keys.swapItemsAt(i, j);
            }
}

void NodeFoldProjectFavorites::slot_originalNodeDeleted(QString guid)
{
    // Collected first: removing deletes the link and changes the child list.
    QList<NodeBase*> doomed;
    for (NodeBase* child : GetChildren()) {
        auto* link = qobject_cast<NodeProjectFavorites*>(child);
        if (link && link->originalGuid() == guid)
            doomed.append(link);
    }
    for (NodeBase* link : doomed)
        RemoveChildNode(link);
}

} // namespace Interfaces
} // namespace VLT
