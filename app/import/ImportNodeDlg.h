#pragma once
// Brings chosen top-level nodes of a saved node (or project) file into the
// open project, each with its whole subtree, as the last children of the
// project root. Nodes already in the project (same GUID) are refused.

#include <QDialog>
#include <QStringList>

class QAbstractItemModel;
class QDialogButtonBox;
class QDomElement;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace VLT { namespace Interfaces { class NodeBase; } }

class ImportNodeDlg : public QDialog
{
    Q_OBJECT
public:
    // fileRoot: the document element of the parsed file, alive while the
    // dialog runs, with the file open as the serialisers' read file.
    ImportNodeDlg(QDomElement* fileRoot, VLT::Interfaces::NodeBase* projectRoot, QAbstractItemModel* treeModel,
                  QWidget* parent = nullptr);
    ~ImportNodeDlg() override;

    QStringList getSelectedNames() const;

    QTreeWidget* m_fileTree = nullptr;
    QListWidget* m_chosenList = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;

public slots:
    void slot_okClicked();
    void slot_addItemBtn();
    void slot_deleteItemBtn();
    void slot_updateBtnState();

private:
    void fillFileTree();

    QDomElement* m_fileRoot = nullptr;
    VLT::Interfaces::NodeBase* m_projectRoot = nullptr;
    QAbstractItemModel* m_treeModel = nullptr;
};
