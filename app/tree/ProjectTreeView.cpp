#include "ProjectTreeView.h"
#include "ProjectTreeModel.h"

#include "core/NodeBase.h"

#include <QMouseEvent>

using VLT::Interfaces::NodeBase;

ProjectTreeView::ProjectTreeView(QWidget* parent)
    : QTreeView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeView::clicked, this, &ProjectTreeView::on_clicked);
    connect(this, &QTreeView::collapsed, this, &ProjectTreeView::on_collapsed);
    connect(this, &QTreeView::expanded, this, &ProjectTreeView::on_expanded);
}

NodeBase* ProjectTreeView::currentNode() const
{
    return ProjectTreeModel::nodeOf(currentIndex());
}

void ProjectTreeView::collapse_expand_item()
{
    if (model() == nullptr)
        return;
    QModelIndex index = model()->index(0, 0);
    while (index.isValid()) {
        NodeBase* node = ProjectTreeModel::nodeOf(index);
        // Expanding writes the flag back through on_expanded; keep the stored value.
        if (node != nullptr && node->m_bExpanded)
            expand(index);
        else
            collapse(index);
        index = indexBelow(index);
    }
}

void ProjectTreeView::reveal(const QModelIndex& target)
{
    for (QModelIndex i = target; i.isValid(); i = i.parent()) {
        expand(i);
        if (NodeBase* node = ProjectTreeModel::nodeOf(i))
            node->m_bExpanded = true;
    }
    scrollTo(target, QAbstractItemView::EnsureVisible);
    setCurrentIndex(target);
}

bool ProjectTreeView::revealInSubtree(NodeBase* node, const QModelIndex& nodeIndex, const QString& guid)
{
    const QList<NodeBase*>& children = node->GetChildren();
    for (int row = 0; row < children.size(); ++row) {
        if (children.at(row) != nullptr && children.at(row)->GetGUID() == guid) {
            reveal(model()->index(row, 0, nodeIndex));
            return true;
        }
    }
    for (int row = 0; row < children.size(); ++row) {
        NodeBase* child = children.at(row);
        if (child != nullptr && !child->GetChildren().isEmpty()
            && revealInSubtree(child, model()->index(row, 0, nodeIndex), guid))
            return true;
    }
    return false;
}

void ProjectTreeView::expand_item(QString guid)
{
    auto* treeModel = qobject_cast<ProjectTreeModel*>(model());
    if (treeModel == nullptr || treeModel->m_root == nullptr)
        return;
    const QList<NodeBase*>& top = treeModel->m_root->GetChildren();
    for (int row = 0; row < top.size(); ++row) {
        if (top.at(row) != nullptr && top.at(row)->GetGUID() == guid) {
            reveal(treeModel->index(row, 0));
            return;
        }
    }
    for (int row = 0; row < top.size(); ++row) {
        if (top.at(row) != nullptr && revealInSubtree(top.at(row), treeModel->index(row, 0), guid))
            return;
    }
}

void ProjectTreeView::on_collapsed(const QModelIndex& index)
{
    if (NodeBase* node = ProjectTreeModel::nodeOf(index))
        node->m_bExpanded = false;
}

void ProjectTreeView::on_expanded(const QModelIndex& index)
{
    if (NodeBase* node = ProjectTreeModel::nodeOf(index))
        node->m_bExpanded = true;
}

void ProjectTreeView::edit(const QModelIndex& index)
{
    QTreeView::edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

void ProjectTreeView::on_clicked(const QModelIndex& index)
{
    if (NodeBase* node = ProjectTreeModel::nodeOf(index))
        emit currentNodeChanged(node);
}

void ProjectTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (NodeBase* node = ProjectTreeModel::nodeOf(current))
        emit currentNodeChanged(node);
}

void ProjectTreeView::mousePressEvent(QMouseEvent* event)
{
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        emit signal_leftMouseClicked();
}

void ProjectTreeView::keyPressEvent(QKeyEvent* event)
{
    QTreeView::keyPressEvent(event);
}
