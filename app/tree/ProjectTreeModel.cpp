/*
 * Presents a node tree to Qt views without copying it: an index carries the node pointer itself,
 * and rows are looked up in the live child lists. Structure changes must therefore be bracketed by
 * begin and end calls, either through appendChild() and removeChild() or by a caller that resets
 * the model. The model's own signals drive a counter that tells listeners when a change is under
 * way. Renaming goes through setData(), which refuses a sibling's name and passes the new one on
 * to descriptions and basic information.
 */
#include "ProjectTreeModel.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModel.h"
#include "matrix/NodeMatrixSubSet.h"
#include "widgets/Prompt.h"
#include "prediction/NodePrediction.h"
#include "validation/NodeValidation.h"

#include <QIcon>

using VLT::Interfaces::NodeBase;

ProjectTreeModel::ProjectTreeModel(NodeBase* root, QObject* parent)
    : QAbstractItemModel(parent)
    , m_root(root)
{
    // Connected first, so that the count is up before any view hears of a
    // change and down before any view follows it.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, &ProjectTreeModel::changeBegins);
    // Every AboutTo signal needs its closing partner: with one missing the count would stay above
    // zero, isChanging() would hold for good and changeDone() would not come again.
    connect(this, &QAbstractItemModel::modelReset, this, &ProjectTreeModel::changeEnds);
    connect(this, &QAbstractItemModel::rowsAboutToBeInserted, this, &ProjectTreeModel::changeBegins);
    connect(this, &QAbstractItemModel::rowsInserted, this, &ProjectTreeModel::changeEnds);
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ProjectTreeModel::changeBegins);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ProjectTreeModel::changeEnds);
    connect(this, &QAbstractItemModel::rowsAboutToBeMoved, this, &ProjectTreeModel::changeBegins);
    connect(this, &QAbstractItemModel::rowsMoved, this, &ProjectTreeModel::changeEnds);
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, &ProjectTreeModel::changeBegins);
    connect(this, &QAbstractItemModel::layoutChanged, this, &ProjectTreeModel::changeEnds);
}

void ProjectTreeModel::changeBegins()
{
    ++m_changes;
}

void ProjectTreeModel::changeEnds()
{
    // Changes may nest: a count running 1, 2, 1, 0 sends changeDone() once, at the 0. The first
    // test keeps a closing signal without an opening one from taking the count below zero.
    if (m_changes > 0 && --m_changes == 0)
        emit changeDone();
}

NodeBase* ProjectTreeModel::nodeOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<NodeBase*>(index.internalPointer()) : nullptr;
}

QModelIndex ProjectTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex() asks rowCount() and columnCount(), so a row past the end or a second column stops
    // here.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    NodeBase* owner = parent.isValid() ? nodeOf(parent) : m_root;
    if (owner == nullptr)
        return QModelIndex();
    NodeBase* child = owner->GetChildren().value(row, nullptr);
    return child != nullptr ? createIndex(row, column, child) : QModelIndex();
}

bool ProjectTreeModel::shows(NodeBase* node) const
{
    for (NodeBase* n = node; n != nullptr; n = n->GetParent())
        if (n == m_root)
            return true;
    return false;
}

QModelIndex ProjectTreeModel::indexOf(NodeBase* node) const
{
    // A shown node other than the root has a parent, so GetParent() below needs no test of its
    // own.
    if (node == nullptr || node == m_root || !shows(node))
        return QModelIndex();
    const int row = node->GetParent()->GetChildren().indexOf(node);
    return row < 0 ? QModelIndex() : createIndex(row, 0, node);
}

void ProjectTreeModel::appendChild(NodeBase* parent, NodeBase* child)
{
    if (parent == nullptr || child == nullptr)
        return;
    // Views hold no rows for a parent outside the shown tree. Announcing it would mislead them,
    // since indexOf() gives the invalid index for it, which stands for the root.
    if (!shows(parent)) {
        parent->PushBackChildNode(child);
        return;
    }
    // The new child goes last, so its row is the old count: with three children it becomes row 3.
    // The count has to be read before the insertion.
    const int row = parent->GetChildren().size();
    beginInsertRows(indexOf(parent), row, row);
    parent->PushBackChildNode(child);
    endInsertRows();
}

void ProjectTreeModel::removeChild(NodeBase* child)
{
    NodeBase* parent = child != nullptr ? child->GetParent() : nullptr;
    if (parent == nullptr)
        return;
    if (!shows(parent)) {
        parent->RemoveChildNode(child);
        return;
    }
    // The row is looked up while the child is still in the list; afterwards it could not be found.
    const int row = parent->GetChildren().indexOf(child);
    beginRemoveRows(indexOf(parent), row, row);
    parent->RemoveChildNode(child);
    endRemoveRows();
}

void ProjectTreeModel::setPickedNode(NodeBase* node)
{
    m_picked = node;
}

NodeBase* ProjectTreeModel::pickedNode() const
{
    // Null in two cases besides no pick: the node was deleted, which empties the QPointer, or it
    // lives on in a tree that does not hang from m_root.
    return shows(m_picked) ? m_picked.data() : nullptr;
}

QModelIndex ProjectTreeModel::parent(const QModelIndex& index) const
{
    NodeBase* node = nodeOf(index);
    if (node == nullptr)
        return QModelIndex();
    NodeBase* up = node->GetParent();
    // Children of the root are top-level rows, and Qt marks those by an invalid parent.
    if (up == nullptr || up == m_root)
        return QModelIndex();
    NodeBase* grand = up->GetParent();
    // The index made here is the parent's, so its row is counted among the grandparent's children.
    const int row = grand != nullptr ? grand->GetChildren().indexOf(up) : 0;
    return createIndex(row < 0 ? 0 : row, 0, up);
}

int ProjectTreeModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only column 0 has children.
    if (parent.column() > 0)
        return 0;
    NodeBase* node = parent.isValid() ? nodeOf(parent) : m_root;
    return node != nullptr ? node->GetChildren().size() : 0;
}

int ProjectTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant ProjectTreeModel::data(const QModelIndex& index, int role) const
{
    NodeBase* node = nodeOf(index);
    if (node == nullptr)
        return QVariant();
    // The tooltip holds the whole name where a narrow view cuts it.
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
        return node->GetName();
    if (role == Qt::DecorationRole) {
        if (const QIcon* icon = node->GetIcon())
            return *icon;
    }
    return QVariant();
}

QVariant ProjectTreeModel::headerData(int, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_root != nullptr)
        return m_root->GetName();
    return QVariant();
}

Qt::ItemFlags ProjectTreeModel::flags(const QModelIndex& index) const
{
    NodeBase* node = nodeOf(index);
    if (node == nullptr)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (node->GetNameEditAble())
        f |= Qt::ItemIsEditable;
    return f;
}

bool ProjectTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    NodeBase* node = nodeOf(index);
    if (node == nullptr || !node->GetNameEditAble())
        return false;
    // Reports success for other roles but stores nothing.
    if (role != Qt::EditRole)
        return true;
    const QString name = value.toString().trimmed();
    if (NodeBase* up = node->GetParent()) {
        // Names are compared after trimming and with case: "A " clashes with a sibling "A", "a"
        // does not. The node itself is left out, so confirming an unchanged name is no clash.
        for (NodeBase* sibling : up->GetChildren()) {
            if (sibling != node && sibling != nullptr && sibling->GetName() == name) {
                Prompt::information(nullptr, tr("Errors"),
                                    tr("The Name \"%1\" Exists, Please Use another One.").arg(name));
                return false;
            }
        }
    }
    // Accepted without effect: the old name stays and no signal goes out.
    if (name.isEmpty() || name == node->GetName())
        return true;
    // Set before the refresh, since the descriptions quote the name.
    node->SetName(name);
    refreshDescriptions(node);
    // Result nodes keep their name in their basic information too.
    if (auto* modelNode = qobject_cast<VLT::Interfaces::NodeModel*>(node)) {
        modelNode->setNodeNameOfModelNodeBasicInfo(name);
        emit updateNodeInfoDisplayRightNow(node);
        emit node->nameChanged();
    } else if (auto* validationNode = qobject_cast<VLT::Interfaces::NodeValidation*>(node)) {
        validationNode->setNodeNameOfValidationNodeBasicInfo(name);
        emit updateNodeInfoDisplayRightNow(node);
        emit node->nameChanged();
    } else if (auto* predictionNode = qobject_cast<VLT::Interfaces::NodePrediction*>(node)) {
        predictionNode->setNodeNameOfPredictionNodeBasicInfo(name);
        emit updateNodeInfoDisplayRightNow(node);
        emit node->nameChanged();
    }
    emit nodeNameChanged(node);
    return true;
}

void ProjectTreeModel::refreshDescriptions(NodeBase* node)
{
    using VLT::Interfaces::NodeMatrix;
    using VLT::Interfaces::NodeMatrixSubSet;
    // Descriptions quote the matrix's name: its own and those of its views.
    if (auto* matrix = qobject_cast<NodeMatrix*>(node)) {
        matrix->resetDescription();
        for (NodeBase::NodeType folder : {NodeBase::NT_NodeFoldRowSets, NodeBase::NT_NodeFoldColSets,
                                          NodeBase::NT_NodeFoldSubSets, NodeBase::NT_NodeFoldPlots}) {
            NodeBase* fold = matrix->GetSubNode(folder, false);
            if (fold == nullptr)
                continue;
            for (NodeBase* child : fold->GetChildren())
                if (auto* view = qobject_cast<NodeMatrixSubSet*>(child))
                    view->resetDescription(false);
        }
    } else if (auto* view = qobject_cast<NodeMatrixSubSet*>(node)) {
        view->resetDescription(false);
    }
}
