/*
 * Turns the edited method list into a batch node of the project, either by creating one or by
 * changing one that exists. Both commitList versions first call prepareCommit, then alter the tree
 * inside changeProject, and announce the batch's GUID last. They differ in ownership: pProcess
 * puts clones into the batch and keeps its list, whereas modifyBatchNodeDlg hands over the list's
 * own nodes and has to refill the editor afterwards.
 */
#include "dialogs/BatchEditors.h"

#include "tree/MethodListEditor.h"
#include "tree/ProjectTreeModel.h"

#include "batch/NodeBatchTreatment.h"
#include "project/NodeProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace VLT::Interfaces;

// ---------------------------------------------------------------- Create Batch

pProcess::pProcess(NodeProject* project, ProjectTreeModel* projectModel, QWidget* parent)
    : BatchEditorBase(project, projectModel, tr("Selected Node:"), tr("Creat Batch"), tr("Ok"), parent)
{
    setWindowTitle(tr("Create Batch"));
}

// The methods are cloned, so the working list survives and a second Apply adds another batch under
// a newly assigned name. Without a batch folder the pointer stays null and the commit reports
// failure.
bool pProcess::commitList()
{
    if (!prepareCommit())
        return false;
    NodeBatchTreatment* batch = nullptr;
    changeProject([&] {
        NodeBase* folder = m_project ? m_project->GetSubNode(NodeBase::NT_NodeFoldBatchTreatment, true) : nullptr;
        if (!folder)
            return;
        batch = new NodeBatchTreatment(folder->AssignNewChildName(tr("Batch")));
        folder->PushBackChildNode(batch);
        for (NodeBase* method : methodList()->GetChildren())
            batch->PushBackChildNode(method->Clone());
    });
    if (!batch)
        return false;
    // Sent after changeProject has returned, so the model's reset is over when receivers look up
    // the batch.
    emit singal_updataProject(batch->GetGUID());
    return true;
}

// ---------------------------------------------------------------- Modify Batch

modifyBatchNodeDlg::modifyBatchNodeDlg(ProjectTreeModel* projectModel, NodeProject* project, QWidget* parent)
    : BatchEditorBase(project, projectModel, tr("Selected Methods"), tr("Modify Batch"), tr("OK"), parent)
{
    setWindowTitle(tr("Modify Batch"));
    m_batchCombo = new QComboBox;
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(new QLabel(tr("Batch Selection")));
    choiceRow->addWidget(m_batchCombo, 1);
    m_editLayout->insertLayout(0, choiceRow);
    m_asNewBatch = new QCheckBox(tr("Added as a New Batch"));
    // Index 0 of the bottom row is the stretch, so index 1 puts the check box directly before OK.
    m_bottomRow->insertWidget(1, m_asNewBatch);

    if (NodeBase* folder = m_project ? m_project->GetSubNode(NodeBase::NT_NodeFoldBatchTreatment, false) : nullptr)
        for (NodeBase* batch : folder->GetChildren())
            m_batchCombo->addItem(QIcon(), batch->GetName(), batch->GetGUID());

    // Without a batch to edit nothing may be added.
    m_editor->setAddingAllowed(m_batchCombo->count() > 0);
    // The combo box is not connected yet, so the first batch has to be loaded by hand. The base
    // version of afterApply then selects its last method without loading it a second time.
    if (m_batchCombo->count() > 0) {
        slot_comBoxBatchNodeChanged(0);
        BatchEditorBase::afterApply();
    } else {
        for (QPushButton* b : {m_addBtn, m_removeBtn, m_moveUpBtn, m_moveDnBtn, m_okBtn, m_applyBtn})
            b->setEnabled(false);
    }
    connect(m_batchCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &modifyBatchNodeDlg::slot_comBoxBatchNodeChanged);
}

// Looks the batch up by GUID on each call instead of keeping a pointer. The result is null for an
// empty combo box, a missing project or a node of another type.
NodeBatchTreatment* modifyBatchNodeDlg::chosenBatch() const
{
    const QString guid = m_batchCombo->currentData().toString();
    if (guid.isEmpty() || !m_project)
        return nullptr;
    return qobject_cast<NodeBatchTreatment*>(m_project->FindNodeInWholeTree(guid));
}

// Changing the entry triggers the combo box's slot, which replaces the working list. An unlisted
// node changes nothing.
void modifyBatchNodeDlg::setCurrentBatchNode(NodeBase* node)
{
    if (!node)
        return;
    const int entry = m_batchCombo->findData(node->GetGUID());
    if (entry >= 0)
        m_batchCombo->setCurrentIndex(entry);
}

// Reads the choice through chosenBatch, not the argument. If no batch is found, the list and
// buttons stay as they were.
void modifyBatchNodeDlg::slot_comBoxBatchNodeChanged(int)
{
    NodeBatchTreatment* batch = chosenBatch();
    if (!batch)
        return;
    m_editor->fillFrom(batch);
    const bool filled = m_editor->count() > 0;
    m_okBtn->setEnabled(filled);
    m_applyBtn->setEnabled(filled);
}

// The commit emptied the editor with takeAll, so the list is loaded again from the chosen batch
// before a row is selected.
void modifyBatchNodeDlg::afterApply()
{
    slot_comBoxBatchNodeChanged(m_batchCombo->currentIndex());
    BatchEditorBase::afterApply();
}

bool modifyBatchNodeDlg::commitList()
{
    if (!prepareCommit())
        return false;
    NodeBatchTreatment* batch = chosenBatch();
    if (!batch)
        return false;
    NodeBase* folder = batch->GetParent();
    if (m_asNewBatch->isChecked() && !folder)
        return false;
    NodeBase* target = batch;
    // The shown panel is tied to a method of the list, so it goes before the methods move into the
    // project.
    clearPanel();
    changeProject([&] {
        if (m_asNewBatch->isChecked()) {
            target = new NodeBatchTreatment(folder->AssignNewChildName(QStringLiteral("Batch")));
            folder->PushBackChildNode(target);
        } else {
            // Overwriting deletes the batch's old methods first; the batch node itself, and so its
            // GUID, stays.
            qDeleteAll(batch->takeAllChildNode());
        }
        for (NodeBase* method : m_editor->takeAll())
            target->PushBackChildNode(method);
    });
    emit singal_updataProject(target->GetGUID());
    return true;
}
