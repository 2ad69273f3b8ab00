// The method page of the model modification dialog: the steps of the new
// model, edited as a list and committed into the working batch, which decides
// the y choice and the data sets the data page asks for.
#include "tree/ModelModifyDialog.h"

#include "tree/MethodListEditor.h"

#include "batch/CommonOPAboutBatch.h"
#include "widgets/ButtonWithNotDisappearMenu.h"

#include "batch/NodeBatchTreatment.h"
#include "core/NodeBase.h"
#include "project/NodeProject.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

using namespace VLT::Interfaces;

QWidget* ModelModifyDialog::createMethodsChangePage()
{
    auto* page = new QWidget;
    m_methods = new MethodListEditor(tr("Selected Methods"), tr("Marked or Unmarked Sample/Variable Selection"),
                                     tr("Information"));
    // The choice between the source's batch and the working copy is kept but never shown.
    m_batchLabel = new QLabel(tr("Applied Batch Method"), page);
    m_batchLabel->hide();
    m_batchChoice = new QComboBox(page);
    m_batchChoice->setObjectName(QStringLiteral("batchChoice"));
    m_batchChoice->setEnabled(false);
    m_batchChoice->hide();

    // The new model repeats the steps that built the source model, on a copy of them.
    NodeBase* recipe = m_model != nullptr ? m_model->GetSubNode(NodeBase::NT_NodeBatchTreatment, false) : nullptr;
    if (recipe != nullptr) {
        if (qobject_cast<NodeBatchTreatment*>(recipe) != nullptr)
            m_modelBatch.reset(recipe->Clone());
        if (m_modelBatch != nullptr)
            m_batch = m_modelBatch.get();
        m_batchChoice->addItem(QIcon(), recipe->GetName(), recipe->GetGUID());
        m_batchChoice->addItem(QIcon(), QStringLiteral("tmpBatch"), m_batch->GetGUID());
        m_batchChoice->setCurrentIndex(1);
    }
    // A model that was not built by a batch has no steps to edit.
    m_methods->setAddingAllowed(m_batchChoice->count() > 0);

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(m_methods);
    return page;
}

void ModelModifyDialog::slot_comBoxBatchNodeChanged(int index)
{
    NodeBase* source = index == 1 ? m_batch : find(m_batchChoice->itemData(index).toString());
    if (source != nullptr)
        m_methods->fillFrom(source);
}

void ModelModifyDialog::slot_addItem()
{
    NodeBase* added = m_methods->addCurrent();
    if (added == nullptr)
        return;
    enableOrDisableOKAndApplyBtn();
    emit methodInBathChangedSignal();
    // The commit put the list in running order: the new method stays the one shown.
    const int row = m_batch->GetChildren().indexOf(added);
    if (row >= 0)
        m_methods->selectRow(row);
}

NodeBase* ModelModifyDialog::slot_RemoveItem()
{
    std::unique_ptr<NodeBase> taken = m_methods->takeCurrent();
    if (taken == nullptr)
        return nullptr;
    const int row = m_methods->currentRow();
    NodeBase* removed = taken.get();
    m_removedMethods.push_back(std::move(taken));
    enableOrDisableOKAndApplyBtn();
    emit methodInBathChangedSignal();
    if (row >= 0)
        m_methods->selectRow(row);
    return removed;
}

void ModelModifyDialog::slot_moveUpBtn()
{
    m_methods->moveCurrentUp();
}

void ModelModifyDialog::slot_moveDnBtn()
{
    m_methods->moveCurrentDown();
}

void ModelModifyDialog::changedWidget(const QModelIndex& index)
{
    m_methods->showPanel(index);
}

void ModelModifyDialog::slot_updataMsg()
{
    m_methods->m_hint->clear();
}

void ModelModifyDialog::slot_isDisableAddBtn(const QModelIndex&)
{
    m_methods->updateAddButton();
}

void ModelModifyDialog::slot_isDisableMoveUpMoveDownBtn(const QModelIndex&)
{
    m_methods->updateMoveButtons();
}

void ModelModifyDialog::commitSelectedMethodsToBatch()
{
    qDeleteAll(m_batch->takeAllChildNode());
    if (m_methods->count() == 0)
        return;
    m_methods->arrangeRunningOrder();
    for (NodeBase* method : m_methods->takeAll())
        m_batch->PushBackChildNode(method);
    // The list goes on with copies, so that its panels never edit a committed step.
    slot_comBoxBatchNodeChanged(1);
}

void ModelModifyDialog::clearValidationPages()
{
    while (m_tabs != nullptr && m_tabs->count() > 2)
        delete m_tabs->widget(2);
}

void ModelModifyDialog::doWhenMethodInBathChanged()
{
    commitSelectedMethodsToBatch();
    // An emptied list leaves the y choice and the set groups as they were.
    if (methodCount() == 0) {
        clearValidationPages();
        return;
    }
    followWorkingBatch();
}

void ModelModifyDialog::followWorkingBatch()
{
    updateDependentVariableWidgets(m_batch);
    if (m_yKind == 2 || m_yKind == 3) {
        m_multiY->setText(tr("Dependent Variable y Selection"));
        m_multiY->clearCheckedOrder();
        for (QAction* action : m_multiY->menu()->actions())
            action->setChecked(false);
    }
    showSetGroups();
}

void ModelModifyDialog::showSetGroups()
{
    CommonOPAboutBatch::getBatchSetNeeds(m_validationNeeded, m_predictionNeeded, m_batch);
    m_validateGroup->setVisible(m_validationNeeded);
    m_predictGroup->setVisible(m_predictionNeeded);
}
