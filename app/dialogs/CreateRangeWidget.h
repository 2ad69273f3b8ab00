#pragma once
// Turns the points marked in a plot into row or column sets: for each matrix
// the user adds from the project tree, a set of the marked and one of the
// unmarked rows (columns), found by GUID, go into its "Row Sets" ("Column
// Sets") folder.

#include <QDialog>
#include <QStringList>

class QAbstractItemModel;
class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace VLT { namespace Interfaces {
class NodeBase;
class NodeMatrix;
class NodeMatrixSubSetPlot;
} }

class CreateRangeWidget : public QDialog
{
    Q_OBJECT
public:
    // treeModel: the project tree's model, each index pointing at its node.
    CreateRangeWidget(QAbstractItemModel* treeModel, VLT::Interfaces::NodeMatrixSubSetPlot* plot);

    QTreeView* treeView() const { return m_tree; }
    QListWidget* matrixList() const { return m_list; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QCheckBox* markedBox() const { return m_useMarked; }
    QCheckBox* unmarkedBox() const { return m_useUnmarked; }
    QLineEdit* markedName() const { return m_markedName; }
    QLineEdit* unmarkedName() const { return m_unmarkedName; }
    QDialogButtonBox* buttonBox() const { return m_buttons; }
    // Whether node can be added: a matrix not chosen yet that holds a mark.
    bool acceptable(VLT::Interfaces::NodeBase* node) const;

signals:
    void updata_project(QString guid);

public slots:
    void addMatrix();
    void deleteMatrix();
    void enableOrDisableAddBtn();
    void okClicked();

private:
    VLT::Interfaces::NodeBase* currentNode() const;
    // The mark lists of the plot: one, or two for a biplot.
    QList<QStringList> markLists() const;
    // The marked (or unmarked) row or column GUIDs of matrix for marks.
    static QStringList items(const VLT::Interfaces::NodeMatrix& matrix, const QStringList& marks, bool marked);
    void createSet(VLT::Interfaces::NodeMatrix& matrix, const QStringList& guids, const QString& name);
    static QString nameOf(QLineEdit* field, const QString& fallback);

    QAbstractItemModel* m_treeModel;
    VLT::Interfaces::NodeMatrixSubSetPlot* m_plot;
    QStringList m_matrices;
    QTreeView* m_tree = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QCheckBox* m_useMarked = nullptr;
    QLineEdit* m_markedName = nullptr;
    QCheckBox* m_useUnmarked = nullptr;
    QLineEdit* m_unmarkedName = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
