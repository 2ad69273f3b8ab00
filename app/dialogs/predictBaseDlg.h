#pragma once
// Applies a model of the project to new data: picks the data and the model,
// lets the analyst switch off steps of the model's history, and runs the
// prediction or validation in the new-samples run dialog. The result node
// goes under the model.

#include <QDialog>
#include <QModelIndex>
#include <QVector>

#include <memory>

class QAbstractItemModel;
class QCheckBox;
class QListWidget;
class QPushButton;
class QTreeView;

namespace VLT { namespace Interfaces {
class NodeBase;
class NodeBatchTreatment;
class NodeMatrix;
class NodeModel;
} }

class predictBaseDlg : public QDialog
{
    Q_OBJECT
public:
    predictBaseDlg(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
    ~predictBaseDlg() override;

    VLT::Interfaces::NodeMatrix* createSelectedDataMatrix() const;
    VLT::Interfaces::NodeModel* getSelectedModel() const;
    const VLT::Interfaces::NodeBatchTreatment& stepsToApply() const { return *m_batchNode; }

    QObject* m_msgReceiver = nullptr;

    QTreeView* m_treeView;
    QListWidget* m_modelList;
    QListWidget* m_dataList;
    QPushButton* m_addModelBtn;
    QPushButton* m_removeModelBtn;
    QPushButton* m_pretreatBtn;
    QPushButton* m_addDataBtn;
    QPushButton* m_removeDataBtn;
    QPushButton* m_okBtn;
    QPushButton* m_cancelBtn;
    QPushButton* m_applyBtn;
    QVector<QCheckBox*> m_stepCheckBoxes;
    QDialog* m_pretreatDialog = nullptr;

signals:
    void singal_updataProject(QString guid);

public slots:
    void slot_addMatrix();
    void slot_removeMatrix();
    virtual void slot_okBtn();
    virtual void slot_treeViewPressed(const QModelIndex& index);
    void slot_addModel();
    void slot_removeModel();
    void slot_pretreatBtn();
    void slot_createNewBatchNode();
    void slot_closeCheckBox();
    void slot_isAddY(int);

protected:
    // Model type codes the dialog applies; empty accepts any model.
    void setModelTypes(const QVector<int>& types) { m_modelTypes = types; }
    // Runs the prediction (no y) or the validation (y of the model checked
    // against the data) and hangs the result under the model.
    void run(bool validation);

private:
    VLT::Interfaces::NodeBase* nodeOf(const QString& guid) const;
    VLT::Interfaces::NodeBase* currentNode() const;
    bool acceptsModel(VLT::Interfaces::NodeBase* node) const;
    void collectSteps(VLT::Interfaces::NodeModel* model);
    void addEntry(QListWidget* list, VLT::Interfaces::NodeBase* node);

    QAbstractItemModel* m_treeModel;
    VLT::Interfaces::NodeBase* m_root;
    std::unique_ptr<VLT::Interfaces::NodeBatchTreatment> m_batchNode;
    std::unique_ptr<VLT::Interfaces::NodeBatchTreatment> m_batchNodeBackup;
    QVector<int> m_modelTypes;
};

class regressionredicationDlg : public predictBaseDlg
{
    Q_OBJECT
public:
    regressionredicationDlg(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
public slots:
    void slot_okBtn() override;
};

class regressionValidationDlg : public predictBaseDlg
{
    Q_OBJECT
public:
    regressionValidationDlg(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
};

class classificationPredictionDlg : public predictBaseDlg
{
    Q_OBJECT
public:
    classificationPredictionDlg(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root,
                                QWidget* parent = nullptr);
public slots:
    void slot_okBtn() override;
};

class classifiationValidationDlg : public predictBaseDlg
{
    Q_OBJECT
public:
    classifiationValidationDlg(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root,
                               QWidget* parent = nullptr);
};

class exploringlyPredictionDlg : public predictBaseDlg
{
    Q_OBJECT
public:
    exploringlyPredictionDlg(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QWidget* parent = nullptr);
public slots:
    void slot_okBtn() override;
};
