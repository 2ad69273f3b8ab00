#pragma once
// Builds a new model from a trained one on other data: the samples and
// variables marked in the model's result views (nine sub-sets of its raw data,
// hung into the project while the dialog is open) or training, validation and
// prediction data picked from the project tree.

#include <QDialog>
#include <QIcon>
#include <QMap>
#include <QModelIndex>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

class ButtonWithNotDisappearMenu;
class CommonOPAboutBatch;
class MethodListEditor;
class ProjectTreeModel;
class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;

namespace VLT {
namespace Interfaces {
class NodeBase;
class NodeMatrix;
class NodeMatrixSubSet;
} // namespace Interfaces
} // namespace VLT

class ModelModifyDialog : public QDialog
{
    Q_OBJECT
public:
    // The view's current index names the model node.
    ModelModifyDialog(QAbstractItemModel* treeModel, VLT::Interfaces::NodeBase* root, QAbstractItemView* view,
                      QWidget* parent = nullptr);
    ~ModelModifyDialog() override;

    // Names of the nine marked/unmarked sub-sets, in the order they are made.
    static const std::array<QString, 9>& subSetNames();

    // The batch OK and Apply run; the dialog owns it unless it was handed in.
    VLT::Interfaces::NodeBase* workingBatch() const { return m_batch; }
    // Runs another batch, not owned, from now on; the list shows its steps.
    void setWorkingBatch(VLT::Interfaces::NodeBase* batch);
    MethodListEditor* methodEditor() const { return m_methods; }

    // A new matrix outside the project holding the data behind a list, or null.
    std::unique_ptr<VLT::Interfaces::NodeMatrix> matrixFromList(QListWidget* list) const;
    int listColumnCount(QListWidget* list) const;

signals:
    void methodInBathChangedSignal();
    void matChanged();
    void matChanged(VLT::Interfaces::NodeMatrix* training);
    void signal_selectedNewNode(const QString& guid);

public slots:
    void doWhenUseDataChanged();
    void enableOrDisableRadioBtn();
    void enableOrDisableOKAndApplyBtn();
    void doWhenMethodInBathChanged();
    void doWhenRadioBtnCheckStateChanged();
    void addMarkedOrUnmarkedDataToTrainList();
    void addFixedDataToTrainList(VLT::Interfaces::NodeMatrixSubSet* subset);
    void slotTrainListAddItem();
    void slotValidateListAddItem();
    void slotPredictionListAddItem();
    void slotTrainListRemoveItem();
    void slotValidateListRemoveItem();
    void slotPredictionListRemoveItem();
    void slot_isAbleAddBtn(const QModelIndex& index);
    void handleBtnWithManyYVar();
    void enableOKApplyBtnSlot(bool enable);
    // Runs the working batch on the chosen data and adds what it built to the project.
    void slotOkBtn();
    void slot_comBoxBatchNodeChanged(int index);
    void slot_moveUpBtn();
    void slot_moveDnBtn();
    void slot_addItem();
    // The method taken out of the list; the dialog keeps it until it closes.
    VLT::Interfaces::NodeBase* slot_RemoveItem();
    void changedWidget(const QModelIndex& index);
    void slot_updataMsg();
    void slot_isDisableAddBtn(const QModelIndex& index);
    void slot_isDisableMoveUpMoveDownBtn(const QModelIndex& index);

private:
    struct MarkLists;
    MarkLists markLists() const;
    void createMarkedSubSets();
    void initDialog();
    QWidget* createDataChangePage();
    QWidget* createMethodsChangePage();
    void hideMarkedSubSetsInTree();
    void connectSignals();
    QListWidgetItem* createDataListItem(QListWidget* list, QPushButton* add);
    void updateDataAddButton(VLT::Interfaces::NodeBase* node, QListWidget* list, QPushButton* add);
    void fillDependentVariableChoices(const QString& guid);
    bool checkSelectedDataSize();
    void updateDependentVariableWidgets(VLT::Interfaces::NodeBase* batch);
    void removeMarkedSubSets();
    void clearDependentVariableChoices();
    void addListEntry(QListWidget* list, QPushButton* remove, QPushButton* add, bool training);
    void removeListEntry(QListWidget* list, QPushButton* remove);
    VLT::Interfaces::NodeBase* find(const QString& guid) const;
    VLT::Interfaces::NodeBase* dataTreeNode() const;
    int methodCount() const;
    void commitSelectedMethodsToBatch();
    void clearValidationPages();
    // The y choice and the validation and prediction groups that fit the working batch.
    void followWorkingBatch();
    void showSetGroups();
    bool sizeFits(int rows, int columns);
    QStringList chosenYNames();
    bool checkMLRSampleCount(VLT::Interfaces::NodeMatrix* training);
    void takeIntoProject(VLT::Interfaces::NodeBase* result);

    VLT::Interfaces::NodeBase* m_root;
    ProjectTreeModel* m_treeModel;
    VLT::Interfaces::NodeBase* m_model = nullptr;
    std::array<VLT::Interfaces::NodeMatrixSubSet*, 9> m_subSets{};
    VLT::Interfaces::NodeBase* m_subSetFolder = nullptr;
    bool m_folderExisted = false;
    bool m_projectWasChanged = false;

    std::unique_ptr<VLT::Interfaces::NodeBase> m_emptyBatch;
    std::unique_ptr<VLT::Interfaces::NodeBase> m_modelBatch; // copy of the steps that built the model
    VLT::Interfaces::NodeBase* m_batch = nullptr;
    std::unique_ptr<CommonOPAboutBatch> m_checker;
    std::unique_ptr<VLT::Interfaces::NodeMatrix> m_sentTraining;
    std::vector<std::unique_ptr<VLT::Interfaces::NodeBase>> m_removedMethods;

    QMap<int, QString> m_savedTexts;
    QMap<int, QIcon> m_savedIcons;
    QMap<int, QVariant> m_savedGUIDs;
    QMap<int, QVariant> m_savedTypes;
    int m_savedCurrentRow = -1;
    int m_yKind = 0;
    bool m_validationNeeded = false;
    bool m_predictionNeeded = false;

    QTreeView* m_dataTree = nullptr;
    QLabel* m_yLabel = nullptr;
    QComboBox* m_yCombo = nullptr;
    ButtonWithNotDisappearMenu* m_multiY = nullptr;
    QLabel* m_yNote = nullptr;
    QComboBox* m_useData = nullptr;
    QGroupBox* m_markGroup = nullptr;
    QRadioButton* m_varMarked = nullptr;
    QRadioButton* m_varUnmarked = nullptr;
    QRadioButton* m_varAll = nullptr;
    QRadioButton* m_sampleMarked = nullptr;
    QRadioButton* m_sampleUnmarked = nullptr;
    QRadioButton* m_sampleAll = nullptr;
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
    QTabWidget* m_tabs = nullptr;
    MethodListEditor* m_methods = nullptr;
    QLabel* m_batchLabel = nullptr;
    QComboBox* m_batchChoice = nullptr; // hidden: the source's batch and the working batch
    QCheckBox* m_replace = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
};
