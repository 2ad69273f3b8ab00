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
