#pragma once
// Common frame of the dialogs that prepare a model transfer or update: master
// and slave data, the one model to transfer and optional validation and
// prediction sets, all picked from the project tree. It checks that the sets
// fit each other and the model; it builds no node, the caller reads the
// choices after OK.

#include "dialogs/DataPickList.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QAbstractItemModel;
class QComboBox;
class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeView;
class QWidget;

namespace VLT { namespace Interfaces {
class NodeBase;
class NodeMatrix;
class NodeModel;
} }

class ModelTransferBaseDialog : public QDialog
{
    Q_OBJECT
public:
    ~ModelTransferBaseDialog() override;

    // ---- for the caller; the matrices stay the dialog's ----
    VLT::Interfaces::NodeMatrix* getSelectedMasterMatrix();
    VLT::Interfaces::NodeMatrix* getSelectedSlaveMatrix();
    // Null while the model has no y and the validation page is left out.
    VLT::Interfaces::NodeMatrix* getSelectedValidationMatrix();
    VLT::Interfaces::NodeMatrix* getSelectedPredictionMatrix();
    QStringList getYTitles() const { return m_yNames; }
    // The chosen model; null when none is chosen or it left the project.
    QPointer<VLT::Interfaces::NodeModel> m_selectedModel;

    // ---- widgets, named as their object names ----
    QTabWidget* tabWidget;
    QFrame* frame;
    QPushButton* pushButton_DefaultParam;
    QDialogButtonBox* buttonBox;

    QWidget* tab_Page1;
    QTreeView* treeView;
    QGroupBox* groupBox_Master;
    QPushButton* pushButton_AddMaster;
    QPushButton* pushButton_DeleteMaster;
    QListWidget* listWidget_Master;
    QGroupBox* groupBox_Slave;
    QPushButton* pushButton_AddSlave;
    QPushButton* pushButton_DeleteSlave;
    QListWidget* listWidget_Slave;
    QGroupBox* groupBox_Model;
    QPushButton* pushButton_AddModel;
    QPushButton* pushButton_DeleteModel;
    QListWidget* listWidget_Model;
    QGroupBox* m_groupBox_Parameters;
    QGridLayout* gridLayout_Parameters;
    QLabel* label_Y;
    QComboBox* comboBox_Y_Variable;

    QWidget* tab_Page3;
    QTreeView* treeView_Validation;
    QPushButton* pushButton_AddValidationSet;
    QPushButton* pushButton_DeleteValidationSet;
    QListWidget* listWidget_ValidationSet;
    QLabel* label_Y_Validation;
    QComboBox* comboBox_Y_Validation;

    QWidget* tab_Page4;
    QTreeView* treeView_Prediction;
    QPushButton* pushButton_AddPredictionSet;
    QPushButton* pushButton_DeletePredictionSet;
    QListWidget* listWidget_PredictionSet;

signals:
    void matChanged();

public slots:
    void on_pushButton_Cancel_clicked();
    virtual void on_pushButton_OK_clicked();
    void on_pushButton_DefaultParam_clicked(bool);
    void on_treeView_index_clicked();
    void on_treeView_clicked_ModelEnabled();
    void addMatrix(bool);
    void deleteMatrix(bool);
    void addTransferModel(bool);
    void deleteTransferModel(bool);
    void doWhenMatChanged();
    void changeYVariableValidationText(const QString& text);
    virtual void setParaDefaultValue() = 0;

protected:
    ModelTransferBaseDialog(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root,
                            QWidget* parent = nullptr);

    // number 1 master or slave, 3 validation, 4 prediction.
    using DataList = DataPickList;

    // The frame's checks of OK; with warnAll false only the model and the slave
    // data are checked.
    virtual bool checkDataValidity(bool warnAll);
    // Same samples and variables in master and slave; silent when either
    // cannot be measured.
    bool checkMasterSlaveMatch();
    // The frame's checks and then the master/slave check, both always, so
    // that every fault is told at once.
    bool checkFrameAndMasterSlave(bool warnAll);
    // Every y name of the model among the y titles of the list; silent when
    // the list or the model has none. prefix leads the missing name's warning.
    bool listHasModelY(const DataList& data, const QString& prefix);
    void warn(const QString& text);
    void setYWidgetsVisible(bool visible);
    bool getSelectedMatrix(DataList& data);

    QVector<int> m_acceptedModelTypes;
    bool m_bYRequired = true;
    int m_nCurrentList = 0;
    VLT::Interfaces::NodeBase* m_root;
    QAbstractItemModel* m_treeModel;
    QStringList m_yNames;
    QVector<QString> m_masterYTitles;
    int m_nMasterSamples = 0;
    DataList m_master;
    DataList m_slave;
    DataList m_validation;
    DataList m_prediction;
    DataList m_model;

private:
    void buildPage1();
    QWidget* buildDataPage(DataList& data, const QString& suffix, QFrame** rightFrame);
    DataList* listOfSender();
    VLT::Interfaces::NodeBase* currentNode(const DataList& data) const;
    void updateAddButtonState(DataList& data);
    void addCurrentNode(DataList& data);
    bool validationPageShown() const;
    void showValidationPage(bool shown);
    // Variables of the model's training data; -1 without a model of X or of
    // X and Y.
    int modelVariables() const;
    bool isDataSetMismatched(const DataList& data) const;
};
