#pragma once
// The docked project pane: the tree above, the current node's information and
// note below.

#include "core/NodeBase.h"

#include <QPointer>
#include <QWidget>

class QAbstractItemModel;
class QMainWindow;
class QTabWidget;
class QTextEdit;
class ProjectTreeView;


class ProjectTreePan : public QWidget
{
    Q_OBJECT
public:
    explicit ProjectTreePan(QMainWindow* parent = nullptr);

    void setModel(QAbstractItemModel* model);
    VLT::Interfaces::NodeBase* currentNode() const { return m_currentNode; }

    ProjectTreeView* m_treeView;
    QTabWidget* m_tabs;
    QTextEdit* m_infoEdit;
    QWidget* m_notesPage;
    QTextEdit* m_noteEdit;

public slots:
    void on_currentNodeChanged(VLT::Interfaces::NodeBase* node);
    void on_noteOK_clicked();

private:
    // Cleared by itself when the node dies anywhere.
    QPointer<VLT::Interfaces::NodeBase> m_currentNode;
    QMetaObject::Connection m_deathWatch;
};
