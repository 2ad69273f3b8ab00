#pragma once
// Item model laid directly over a tree of nodes; the root itself has no row.

#include <QAbstractItemModel>
#include <QPointer>

namespace VLT { namespace Interfaces { class NodeBase; } }

class ProjectTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ProjectTreeModel(VLT::Interfaces::NodeBase* root, QObject* parent = nullptr);

    VLT::Interfaces::NodeBase* m_root;

    static VLT::Interfaces::NodeBase* nodeOf(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Whoever changes the structure of the shown tree announces it with these.
    using QAbstractItemModel::beginResetModel;
    using QAbstractItemModel::endResetModel;

    // The index of a node of the shown tree; invalid for the root and for a
    // node outside it.
    QModelIndex indexOf(VLT::Interfaces::NodeBase* node) const;
    // Structure changes that views follow row by row. A parent outside the
    // shown tree is changed without telling anyone.
    void appendChild(VLT::Interfaces::NodeBase* parent, VLT::Interfaces::NodeBase* child);
    // Takes the child out of its parent and deletes it.
    void removeChild(VLT::Interfaces::NodeBase* child);

    // Between the announcement of a change of the shown tree's rows and the
    // change done: the views and their selections still name the rows of
    // before, which may be nodes half deleted, and must not be asked.
    bool isChanging() const { return m_changes > 0; }

    // The node the user picked last in the project tree; the dialogs' own
    // views of the model start there. Null when it went or none was picked.
    void setPickedNode(VLT::Interfaces::NodeBase* node);
    VLT::Interfaces::NodeBase* pickedNode() const;

private:
    bool shows(VLT::Interfaces::NodeBase* node) const;
    void changeBegins();
    void changeEnds();
    QPointer<VLT::Interfaces::NodeBase> m_picked;
    int m_changes = 0;
    static void refreshDescriptions(VLT::Interfaces::NodeBase* node);

signals:
    void nodeNameChanged(VLT::Interfaces::NodeBase* node);
    void updateNodeInfoDisplayRightNow(VLT::Interfaces::NodeBase* node);
    // The last change under way is done (isChanging() is false again).
    void changeDone();
};
