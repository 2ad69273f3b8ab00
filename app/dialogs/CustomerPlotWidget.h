#pragma once
// "Custom Plot": composes a multi-curve plot from rows or columns of matrices
// of the project. External mode takes one matrix per curve (drawn against
// positions), internal mode an X and a Y matrix per curve. OK writes the
// complete curves of the current mode into the node of that mode.

#include <QDialog>
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QVector>

#include <vector>

class QAbstractItemModel;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTreeView;
class QVBoxLayout;

namespace VLT {
namespace Interfaces {
class NodeBase;
class SuperNodeMatrixSubSetPlotExternal;
class SuperNodeMatrixSubSetPlotInternal;
} // namespace Interfaces
} // namespace VLT

// Rows and columns of a node that can be plotted; false for any other node
// and for a matrix without data or a subset without rows or columns.
bool customPlotMatrixSize(VLT::Interfaces::NodeBase* node, int& rows, int& cols);

class ExternalItemWidget : public QGroupBox
{
    Q_OBJECT
public:
    ExternalItemWidget(QTreeView* treeView, VLT::Interfaces::SuperNodeMatrixSubSetPlotExternal* node,
                       QWidget* parent);

    QString plotName() const;
    void setPlotName(const QString& name);
    bool canAddMatrix() const;
    // False, writing nothing, without a matrix that still resolves.
    bool writeToNode();

    QLineEdit* m_nameEdit = nullptr;
    QListWidget* m_matrixList = nullptr;
    QPushButton* m_addMatrixButton = nullptr;
    QPushButton* m_removeMatrixButton = nullptr;
    QComboBox* m_priorityCombo = nullptr;
    QString m_curveGuid;
    QList<QString> m_matrixGuids;

public slots:
    void addMatrix();
    void deleteMatrix();
    void enableOrDisableAddBtn();

private:
    QTreeView* m_treeView;
    VLT::Interfaces::SuperNodeMatrixSubSetPlotExternal* m_plotNode;
};

class InternalItemWidget : public QGroupBox
{
    Q_OBJECT
public:
    InternalItemWidget(QTreeView* treeView, VLT::Interfaces::SuperNodeMatrixSubSetPlotInternal* node,
                       QWidget* parent);

    QString plotName() const;
    void setPlotName(const QString& name);
    bool canAddMatrixX() const;
    bool canAddMatrixY() const;
    // The tree's current node has the rows (each column) or columns (each row)
    // of the matrix already chosen, X first.
    bool matchesChosenMatrix() const;
    bool writeToNode();

    QLineEdit* m_nameEdit = nullptr;
    QComboBox* m_priorityCombo = nullptr;
    QListWidget* m_xList = nullptr;
    QPushButton* m_addXButton = nullptr;
    QPushButton* m_removeXButton = nullptr;
    QListWidget* m_yList = nullptr;
    QPushButton* m_addYButton = nullptr;
    QPushButton* m_removeYButton = nullptr;
    QString m_curveGuid;
    QList<QString> m_xGuids;
    QList<QString> m_yGuids;

public slots:
    void addMatrixX();
    void deleteMatrixX();
    void enableOrDisableAddBtnX();
    void addMatrixY();
    void deleteMatrixY();
    void enableOrDisableAddBtnY();
    void slot_rowOrColCombobox();

private:
    QTreeView* m_treeView;
    VLT::Interfaces::SuperNodeMatrixSubSetPlotInternal* m_plotNode;
};

class CustomerPlotWidget : public QDialog
{
    Q_OBJECT
public:
    // Does not own the nodes.
    CustomerPlotWidget(QAbstractItemModel* treeModel, VLT::Interfaces::SuperNodeMatrixSubSetPlotExternal* external,
                       VLT::Interfaces::SuperNodeMatrixSubSetPlotInternal* internal, QWidget* parent = nullptr);
    ~CustomerPlotWidget() override;

    bool isInternalPlot() const { return m_isInternal; }
    VLT::Interfaces::SuperNodeMatrixSubSetPlotExternal* externalNode() const { return m_externalNode; }
    VLT::Interfaces::SuperNodeMatrixSubSetPlotInternal* internalNode() const { return m_internalNode; }
    // The flag of the last signal sent.
    bool keepAnswer() const { return m_keep; }
    // Ends the run once the answer has been taken; later answers are ignored.
    void finish();
    bool isFinished() const { return m_finished; }

    QDialogButtonBox* m_buttonBox = nullptr;
    QRadioButton* m_internalRadio = nullptr;
    QRadioButton* m_externalRadio = nullptr;
    QPushButton* m_addButton = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_itemArea = nullptr;
    QVBoxLayout* m_itemLayout = nullptr;
    std::vector<ExternalItemWidget*> m_externalItems;
    std::vector<InternalItemWidget*> m_internalItems;
    QVector<QString> m_usedNames;
    QTreeView* m_treeView = nullptr;

signals:
    void signal_deleteCustomerPlotWidget(bool keep);

public slots:
    void okClicked();
    void cancelClicked();
    void slot_addCurveBtn();
    void slot_deleteCurveBtn();
    void slot_externalRadio();
    void slot_internalRadio();
    // Escape and the window frame end the dialog as Cancel does.
    void reject() override;

private:
    QString nextDefaultName();
    template<typename Item>
    void addItem(std::vector<Item*>& items, Item* item);
    void relayoutItems();
    void answer(bool keep);

    bool m_isInternal = false;
    bool m_keep = false;
    bool m_finished = false;
    QAbstractItemModel* m_treeModel;
    VLT::Interfaces::SuperNodeMatrixSubSetPlotExternal* m_externalNode;
    VLT::Interfaces::SuperNodeMatrixSubSetPlotInternal* m_internalNode;
};
