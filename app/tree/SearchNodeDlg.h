#pragma once
// Finds nodes of the project by name and takes the tree to the chosen ones.

#include <QDialog>
#include <QList>
#include <QStandardItemModel>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace VLT { namespace Interfaces { class NodeBase; } }

// Rows served straight from a list of nodes: name (with icon), top-level
// node's name, path. No columns while the list is empty.
class SearchNodeModel : public QStandardItemModel
{
public:
    explicit SearchNodeModel(QObject* parent = nullptr);

    void setNodes(const QList<VLT::Interfaces::NodeBase*>& nodes);
    VLT::Interfaces::NodeBase* nodeAt(int row) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<VLT::Interfaces::NodeBase*> m_nodes;
};

class SearchNodeDlg : public QDialog
{
    Q_OBJECT
public:
    // With either node null the dialog stays empty and can only be closed.
    SearchNodeDlg(VLT::Interfaces::NodeBase* currentNode, VLT::Interfaces::NodeBase* rootNode, QWidget* parent);
    ~SearchNodeDlg() override;

    // The text of the last search of this run of the program.
    static QString lastSearchText();

    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QCheckBox* m_subNodeOnlyBox = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QTableView* m_table = nullptr;
    std::unique_ptr<SearchNodeModel> m_model;

public slots:
    void slot_lineEdit(const QString& text);
    void slot_showCurrentSubNodeOnly(int state);
    void slot_gotoMdi();
    void slot_ok();
    void slot_cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(VLT::Interfaces::NodeBase* scope, const QString& text);

    VLT::Interfaces::NodeBase* m_currentNode = nullptr;
    VLT::Interfaces::NodeBase* m_rootNode = nullptr;
};
