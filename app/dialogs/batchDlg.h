#pragma once
// "Apply Batch": runs a stored batch on training data picked from the project
// tree, with validation and prediction data, y columns and cross-validation
// segments where the batch's steps need them; the result joins the project.

#include <QDialog>
#include <QList>
#include <QMap>

#include <memory>

class ButtonWithNotDisappearMenu;
class CommonOPAboutBatch;
class ProjectTreeModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QPushButton;
class QTabWidget;
class QTreeView;
class ValidationTabPage;

namespace VLT {
namespace Interfaces {
class NodeBase;
class NodeMatrix;
} // namespace Interfaces
} // namespace VLT

class batchDlg : public QDialog
{
    Q_OBJECT
public:
    batchDlg(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
    ~batchDlg() override;

    void setCurrentBatchNode(VLT::Interfaces::NodeBase* batch);
    // True when a batch ran through (with or without a result node).
    bool applySelectedBatch();

    // A new standalone matrix of what the list holds, or null.
    std::unique_ptr<VLT::Interfaces::NodeMatrix> listToMatrix(QListWidget* list) const;
    int variableCount(QListWidget* list) const;

    int yMode() const { return m_yMode; }
    bool validationNeeded() const { return m_validationNeeded; }
    bool predictionNeeded() const { return m_predictionNeeded; }
    const QList<QWidget*>& pages() const { return m_pages; }
    ValidationTabPage* varSelPage() const { return m_varSelPage; }

    // Parts a test drives.
    QTreeView* m_treeView = nullptr;
    QComboBox* m_batchCombo = nullptr;
    QLabel* m_yLabel = nullptr;
    QComboBox* m_yCombo = nullptr;
    ButtonWithNotDisappearMenu* m_yButton = nullptr;
    QLabel* m_yNote = nullptr;
    QGroupBox* m_trainGroup = nullptr;
    QGroupBox* m_validateGroup = nullptr;
    QGroupBox* m_predictGroup = nullptr;
    QListWidget* m_trainList = nullptr;
    QListWidget* m_validateList = nullptr;
    QListWidget* m_predictList = nullptr;
    QPushButton* m_trainAdd = nullptr;
    QPushButton* m_trainRemove = nullptr;
    QPushButton* m_validateAdd = nullptr;
    QPushButton* m_validateRemove = nullptr;
    QPushButton* m_predictAdd = nullptr;
    QPushButton* m_predictRemove = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_applyBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    QTabWidget* m_tabWidget = nullptr;

signals:
    void matChanged();
    void matChanged(VLT::Interfaces::NodeMatrix* training);
    void signal_selectedNewNode(QString guid);

public slots:
    void slotTrainListAddItem();
    void slotValidateListAddItem();
    void slotPredictionListAddItem();
    void slotTrainListRemoveItem();
    void slotValidateListRemoveItem();
    void slotPredictionListRemoveItem();
    void slotBatchTreatmentChanged(int index);
    void slot_isAbleAddBtn(const QModelIndex& current);
    void handleBtnWithManyYVar();
    void enableOKApplyBtnSlot(bool on);
    void slotOkBtn();
    void slotApplyBtn();

private:
    void createDatasetPage();
    void fillBatchCombo();
    void setYSelectionMode(VLT::Interfaces::NodeBase* batch);
    void fillYVariables(const QString& guid);
    void clearYChoices();
    bool removeValidationPages();
    bool addModelValidationPages(int modelCount);
    bool addVarSelValidationPage(QObject* step);
    ValidationTabPage* addPage(QObject* step, const QString& title);
    bool checkCurrentNodeSize();
    QListWidgetItem* createListItem(QListWidget* list, QWidget* addButton);
    void updateListAddButton(VLT::Interfaces::NodeBase* node, QListWidget* list, QWidget* addButton);
    bool checkDataSize(QListWidget* list);
    bool sizeFits(int rows, int columns);
    void removeCurrentItem(QListWidget* list, QPushButton* removeButton, bool training);
    // Tells the pages the training data changed; the matrix they were sent
    // before is released once they all hold the new one.
    void emitTrainingChanged();
    VLT::Interfaces::NodeBase* currentBatch() const;
    VLT::Interfaces::NodeBase* currentTreeNode() const;
    void enableOkApply(bool on);
    void warn(const QString& text);
    void takeIntoProject(VLT::Interfaces::NodeBase* result, const QString& baseName);

    ProjectTreeModel* m_treeModel;
    VLT::Interfaces::NodeBase* m_project;
    CommonOPAboutBatch* m_rules;
    int m_yMode = 0;
    bool m_validationNeeded = false;
    bool m_predictionNeeded = false;
    ValidationTabPage* m_varSelPage = nullptr;
    QWidget* m_firstPage = nullptr;
    QList<QWidget*> m_pages;
    QMap<QString, ValidationTabPage*> m_modelPages;
    QList<VLT::Interfaces::NodeBase*> m_batches;
    std::unique_ptr<VLT::Interfaces::NodeMatrix> m_pageData;
};
