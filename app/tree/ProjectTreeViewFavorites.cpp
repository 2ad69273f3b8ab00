// Favourites of the tree: links to data and plot nodes in one folder at the
// top of the project.

#include "ProjectTreeView.h"
#include "ProjectTreeModel.h"

#include "widgets/Prompt.h"

#include "models/NodeModel.h"
#include "prediction/NodePrediction.h"
#include "project/NodeFoldProjectFavorites.h"
#include "project/NodeProjectFavorites.h"
#include "validation/NodeValidation.h"

#include <QAction>

using namespace VLT::Interfaces;

namespace {

// The outermost matrix, model, validation or prediction above node.
NodeBase* ownerOf(NodeBase* node)
{
    NodeBase* owner = nullptr;
    // The walk goes on to the root and each match replaces the one before, so the outermost wins:
    // for a node in a matrix that lies under a model, the result is the model. The search starts
    // at the parent, so a matrix with no such ancestor gets null.
    for (NodeBase* p = node->GetParent(); p != nullptr; p = p->GetParent())
        if (qobject_cast<NodeMatrix*>(p) != nullptr || qobject_cast<NodeModel*>(p) != nullptr
            || qobject_cast<NodeValidation*>(p) != nullptr || qobject_cast<NodePrediction*>(p) != nullptr)
            owner = p;
    return owner;
}

} // namespace

void ProjectTreeView::slot_addToFavorites()
{
    NodeBase* node = currentNode();
    auto* treeModel = qobject_cast<ProjectTreeModel*>(model());
    if (node == nullptr || treeModel == nullptr || treeModel->m_root == nullptr)
        return;
    NodeBase* root = treeModel->m_root;
    // Looked up without creating it, so that finding a duplicate leaves the tree untouched and
    // needs no model reset. The folder is created further down, inside the reset.
    const bool hadFolder = root->GetSubNode(NodeBase::NT_NodeFoldProjectFavorites, false) != nullptr;
    if (hadFolder) {
        for (NodeBase* child : root->GetSubNode(NodeBase::NT_NodeFoldProjectFavorites, false)->GetChildren()) {
            auto* link = qobject_cast<NodeProjectFavorites*>(child);
            // Links whose original is null are passed over. The others are compared by GUID, so a
            // node gets at most one link through this command.
            if (link != nullptr && link->getOriginalNode() != nullptr
                && link->getOriginalNode()->GetGUID() == node->GetGUID()) {
                Prompt::information(nullptr, QStringLiteral(" "), tr("Node Exists already"));
                return;
            }
        }
    }
    treeModel->beginResetModel();
    NodeBase* folder = root->GetSubNode(NodeBase::NT_NodeFoldProjectFavorites, true);
    auto* link = new NodeProjectFavorites(QString(), node, ownerOf(node), folder);
    link->SetDeleteEditAble(true, true);
    treeModel->endResetModel();
    collapse_expand_item();
}

void ProjectTreeView::slot_sortFavoriteNode()
{
    // The order comes from the menu action that triggered the slot, so a direct call has no sender
    // and returns here.
    auto* action = qobject_cast<QAction*>(sender());
    auto* treeModel = qobject_cast<ProjectTreeModel*>(model());
    if (action == nullptr || treeModel == nullptr || treeModel->m_root == nullptr)
        return;
    auto* folder = qobject_cast<NodeFoldProjectFavorites*>(
        treeModel->m_root->GetSubNode(NodeBase::NT_NodeFoldProjectFavorites, false));
    if (folder == nullptr)
        return;
    // The action's data is a key that must match these untranslated texts exactly. Another text
    // sorts nothing, though the model is still reset.
    const QString order = action->data().toString();
    treeModel->beginResetModel();
    if (order == QLatin1String("Sort With Name"))
        folder->sortWithName();
    else if (order == QLatin1String("Sort With Create Time"))
        folder->sortWithCreateTime();
    treeModel->endResetModel();
    collapse_expand_item();
}
