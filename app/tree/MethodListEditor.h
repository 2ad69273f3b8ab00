#pragma once
// The method catalogue beside a working list of methods: Add, Remove and the
// move buttons, the parameter panel of the selected method and the hint line.
// The batch editors and the model modification dialog build their method
// pages on it; what a change of the list means is up to them, so the buttons
// are theirs to connect.

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QWidget>

#include <memory>

class CommonOPAboutBatch;
class ProjectTreeModel;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QSplitter;
class QTreeView;
class QVBoxLayout;

namespace VLT {
namespace Interfaces {
class NodeBase;
class NodeProject;
} // namespace Interfaces
} // namespace VLT

class MethodListEditor : public QWidget
{
    Q_OBJECT
public:
    MethodListEditor(const QString& listName, const QString& groupTitle, const QString& hintTitle,
                     QWidget* parent = nullptr);
    ~MethodListEditor() override;

    QTreeView* m_catalogueView = nullptr;
    QListView* m_listView = nullptr;
    QPushButton* m_addBtn = nullptr;
    QPushButton* m_removeBtn = nullptr;
    QPushButton* m_moveUpBtn = nullptr;
    QPushButton* m_moveDnBtn = nullptr;
    QLabel* m_hint = nullptr;
    QWidget* m_panelHost = nullptr;
    QSplitter* m_splitter = nullptr;
    QVBoxLayout* m_editLayout = nullptr; // the group box's column: extra rows go on top
    QVBoxLayout* m_sideLayout = nullptr; // group, panel, hint: more rows go below

    VLT::Interfaces::NodeProject* catalogue() const { return m_catalogue; }
    VLT::Interfaces::NodeProject* list() const { return m_list; }
    CommonOPAboutBatch* rules() const { return m_rules.get(); }
    QWidget* shownPanel() const { return m_panel.data(); }
    int count() const;
    int currentRow() const;

    // A copy of the catalogue's current method at the end of the list, then
    // the catalogue moved on to the next method that may join; null when the
    // catalogue stands on nothing.
    VLT::Interfaces::NodeBase* addCurrent();
    // The current method taken out; the row below (the one above for the
    // last) becomes current.
    std::unique_ptr<VLT::Interfaces::NodeBase> takeCurrent();
    void moveCurrentUp();
    void moveCurrentDown();

    // The list replaced by copies of the steps of a batch, the first current.
    void fillFrom(const VLT::Interfaces::NodeBase* batch);
    // Puts the list into running order; true when a moved method had a pretreatment after it.
    bool arrangeRunningOrder();
    // Every method taken out, in order; the caller owns them.
    QList<VLT::Interfaces::NodeBase*> takeAll();
    // Deletes every method of the list.
    void clearList();

    void selectRow(int row);
    void showPanel(const QModelIndex& index);
    void clearPanel();
    void updateMoveButtons();
    void updateAddButton();
    // Walks the catalogue down to the next method that may join the list.
    void advanceCatalogue();
    // Without it Add never becomes enabled (nothing to add to).
    void setAddingAllowed(bool allowed);

private:
    // Announces a change of the list's structure to its view.
    void resetList();

    std::unique_ptr<CommonOPAboutBatch> m_rules;
    VLT::Interfaces::NodeProject* m_catalogue = nullptr;
    VLT::Interfaces::NodeProject* m_list = nullptr;
    ProjectTreeModel* m_catalogueModel = nullptr;
    ProjectTreeModel* m_listModel = nullptr;
    QPointer<QWidget> m_panel;
    QHBoxLayout* m_panelLayout = nullptr;
    bool m_addingAllowed = true;
};
