#pragma once
// Frame of the sample partition dialogs: the data is picked from the project
// tree, a dialog orders its samples, and OK adds the first calibration-count
// samples and the rest as two row sets (or, for data with a column set, two
// sub-sets) of the source matrix. A refused split shows "Calculation Failed"
// and changes nothing.

#include <QDialog>
#include <QModelIndex>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

#include <armadillo>

class ProjectTreeModel;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeView;

namespace VLT { namespace Interfaces {
class Msg;
class NodeBase;
} }

class SamplePartitionBaseDialog : public QDialog
{
    Q_OBJECT
public:
    SamplePartitionBaseDialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* root,
                              QWidget* parent = nullptr);
    ~SamplePartitionBaseDialog() override;

    // Makes index current in the dialog's tree (nothing for an invalid one).
    void setCurrentTreeIndex(const QModelIndex& index);

    bool getSampleNumAndYTitles(int& n, QVector<QString>& yTitles) const;
    bool getVariableNum(int& p) const;
    // Maps the split (positions in the chosen data) onto its row GUIDs; false
    // when the lists do not match the counts or the data.
    bool setPartitionRows(const QVector<int>& calibration, const QVector<int>& validation);

    int sampleNum() const { return m_sampleNum; }
    const QStringList& chosenGUIDs() const { return m_chosenGUIDs; }
    QPushButton* okButton() const;

    QTreeView* m_treeView = nullptr;
    QListWidget* m_dataList = nullptr;
    QPushButton* m_addBtn = nullptr;
    QPushButton* m_removeBtn = nullptr;
    QGroupBox* m_paraGroup = nullptr;
    QGridLayout* m_paraGrid = nullptr;
    QLineEdit* m_calibrationName = nullptr;
    QLineEdit* m_validationName = nullptr;
    QLabel* m_calibrationNumLabel = nullptr;
    QLabel* m_validationNumLabel = nullptr;
    QSpinBox* m_calibrationNum = nullptr;
    QSpinBox* m_validationNum = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;

signals:
    void matChanged();
    void reportMsg(QSharedPointer<VLT::Interfaces::Msg> msg);

public slots:
    void on_okBtn_clicked_base();
    virtual bool on_okBtn_clicked() = 0;
    virtual void addMatrix(bool);
    void deleteMatrix(bool);
    void updatepart1SpinBox();
    void updatepart2SpinBox();
    virtual void enableOrDisableAddBtn();
    void doWhenParaOrMatChanged();
    virtual void selfDoWhenMatChanged() {}
    virtual void doThisAfterPressOK();
    void popFailedMessage();

protected:
    virtual void createPartitionNodes();

    // X and Y of the chosen data; false when the choice gives no matrix. A
    // chosen node of another kind gives true and an empty X.
    bool chosenData(arma::mat& X, arma::mat& Y) const;
    // Calibration indices = order[0, N), validation = the rest, N the
    // calibration count; then setPartitionRows. False when N does not leave
    // a validation sample.
    bool splitOrder(const arma::Col<unsigned int>& order);
    VLT::Interfaces::NodeBase* currentTreeNode() const;
    // X and response column `column` of the chosen data; false when there is
    // no sample or no such column.
    bool chosenDataAndResponse(int column, arma::mat& X, arma::vec& y) const;
    // A "Y Titles" row at row of the parameter grid; its chooser.
    QComboBox* addResponseChooser(int row);
    // One item per response title of the chosen data, in column order.
    void fillResponseTitles(QComboBox* box) const;
    // The SPXY and Y-uniform rule on top of the frame's: data without
    // response columns cannot be added.
    void refuseDataWithoutResponses();
    void setTitleAndIcon(const QString& title, const QString& icon);

    ProjectTreeModel* m_treeModel;
    VLT::Interfaces::NodeBase* m_root;
    QStringList m_chosenGUIDs;
    int m_sampleNum = 0;
    int m_variableNum = 0;
    QVector<QString> m_yTitles;
    QStringList m_calibrationRowGUIDs;
    QStringList m_validationRowGUIDs;
};
