#pragma once
// What the two batch editors share: the method list editor (catalogue,
// working list, buttons, panel, hint line) with OK, Cancel and Apply below it,
// and the commit steps before the list is written into a batch.

#include "core/Msg.h"

#include <QDialog>
#include <QModelIndex>
#include <QSharedPointer>

#include <functional>

class CommonOPAboutBatch;
class MethodListEditor;
class ProjectTreeModel;
class QHBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QTreeView;
class QVBoxLayout;

namespace VLT {
namespace Interfaces {
class NodeBase;
class NodeProject;
} // namespace Interfaces
} // namespace VLT

class BatchEditorBase : public QDialog
{
    Q_OBJECT
public:
    ~BatchEditorBase() override;

    // Parts a test drives.
    QTreeView* m_catalogueView = nullptr;
    QListView* m_listView = nullptr;
    QPushButton* m_addBtn = nullptr;
    QPushButton* m_removeBtn = nullptr;
    QPushButton* m_moveUpBtn = nullptr;
    QPushButton* m_moveDnBtn = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    QPushButton* m_applyBtn = nullptr;
    QLabel* m_hint = nullptr;
    QWidget* m_panelHost = nullptr;

    VLT::Interfaces::NodeProject* catalogue() const;
    VLT::Interfaces::NodeProject* methodList() const;
    CommonOPAboutBatch* rules() const;
    // The widget now shown in the parameter area, or null.
    QWidget* shownPanel() const;

signals:
    void singal_updataProject(QString guid);
    void singal_sendMSGAboutSort(QSharedPointer<VLT::Interfaces::Msg> msg);

public slots:
    void slot_addItem();
    // Discards the current method of the list.
    void slot_RemoveItem();
    void slot_moveUpBtn();
    void slot_moveDnBtn();
    void slot_okBtn();
    void slot_applyBtn();
    void changedWidget(const QModelIndex& index);
    void slot_isDisableAddBtn(const QModelIndex& index);
    void slot_isDisableMoveUpMoveDownBtn(const QModelIndex& index);

protected:
    BatchEditorBase(VLT::Interfaces::NodeProject* project, ProjectTreeModel* projectModel, const QString& listName,
                    const QString& groupTitle, const QString& okText, QWidget* parent);

    // Writes the ordered list into the project; false when nothing was written.
    virtual bool commitList() = 0;
    virtual void afterApply();

    // Checks the list and puts it into running order (telling the user when
    // that moved something); false when the list cannot be committed.
    bool prepareCommit();
    void selectListRow(int row);
    void clearPanel();
    void updateMoveButtons();
    void updateAddButton();
    // Changes the project's tree with the main tree's view told, so that it
    // never shows a node that went.
    void changeProject(const std::function<void()>& change);

    MethodListEditor* m_editor;
    QVBoxLayout* m_editLayout = nullptr;   // the group box's column: extra rows go on top
    QHBoxLayout* m_bottomRow = nullptr;    // a stretch, then the buttons: extra widgets go after the stretch
    VLT::Interfaces::NodeProject* m_project;
    ProjectTreeModel* m_projectModel;      // kept for the caller, not used

};
