#pragma once
// The project tree: keeps each node's expanded state in the node and tells the
// program which node the user picked.

#include <QTreeView>

class QMainWindow;

namespace VLT { namespace Interfaces { class NodeBase; } }

class ProjectTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit ProjectTreeView(QWidget* parent = nullptr);

    QMainWindow* m_mainWindow = nullptr;

    VLT::Interfaces::NodeBase* currentNode() const;

signals:
    void currentNodeChanged(VLT::Interfaces::NodeBase* node);
    void signal_leftMouseClicked();
    void updateBaseDataSignal();

public slots:
    void collapse_expand_item();
    void expand_item(QString guid);
    void on_collapsed(const QModelIndex& index);
    void on_expanded(const QModelIndex& index);
    void edit(const QModelIndex& index);
    void on_clicked(const QModelIndex& index);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reveal(const QModelIndex& index);
    bool revealInSubtree(VLT::Interfaces::NodeBase* node, const QModelIndex& nodeIndex, const QString& guid);
};
