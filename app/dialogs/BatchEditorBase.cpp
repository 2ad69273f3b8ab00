/*
 * Runs a dialog around one MethodListEditor: its add, remove and move buttons are wired to slots
 * here that pass the work to the editor and keep OK and Apply in step with the list. OK and Apply
 * both go through the derived class's commitList, which uses prepareCommit to check and order the
 * list and changeProject to alter the tree. After a successful commit OK closes the dialog, while
 * Apply calls afterApply and leaves it open.
 */
#include "dialogs/BatchEditorBase.h"

#include "batch/CommonOPAboutBatch.h"
#include "tree/MethodListEditor.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "core/Msg.h"
#include "project/NodeProject.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

using namespace VLT::Interfaces;

namespace {

QPushButton* button(const QString& text, const char* icon)
{
    return new QPushButton(QIcon(QStringLiteral(":/res/") + QLatin1String(icon)), text);
}

} // namespace

BatchEditorBase::BatchEditorBase(NodeProject* project, ProjectTreeModel* projectModel, const QString& listName,
                                 const QString& groupTitle, const QString& okText, QWidget* parent)
    : QDialog(parent)
    , m_editor(new MethodListEditor(listName, groupTitle, tr("Running Information")))
    , m_project(project)
    , m_projectModel(projectModel)
{
    // These members alias widgets and layouts that the editor made, so they are usable only while
    // m_editor lives. Derived dialogs add their own rows through m_editLayout and m_bottomRow.
    m_catalogueView = m_editor->m_catalogueView;
    m_catalogueView->setMinimumWidth(230);
    m_listView = m_editor->m_listView;
    m_addBtn = m_editor->m_addBtn;
    m_removeBtn = m_editor->m_removeBtn;
    m_moveUpBtn = m_editor->m_moveUpBtn;
    m_moveDnBtn = m_editor->m_moveDnBtn;
    m_hint = m_editor->m_hint;
    m_panelHost = m_editor->m_panelHost;
    m_editLayout = m_editor->m_editLayout;

    m_okBtn = button(okText, "OK_Btn.png");
    m_cancelBtn = button(tr("Cancel"), "Cancel_Btn.png");
    m_applyBtn = button(tr("Apply"), "apply_Btn.png");
    // An empty list cannot be committed, so both buttons wait until slot_addItem succeeds or a
    // derived dialog fills the list.
    m_okBtn->setEnabled(false);
    m_applyBtn->setEnabled(false);
    m_okBtn->setDefault(true);
    m_bottomRow = new QHBoxLayout;
    m_bottomRow->addStretch();
    for (QPushButton* b : {m_okBtn, m_cancelBtn, m_applyBtn})
        m_bottomRow->addWidget(b);
    m_editor->m_sideLayout->addLayout(m_bottomRow);

    auto* outer = new QHBoxLayout(this);
    outer->addWidget(m_editor);

    resize(800, 500);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    connect(m_addBtn, &QPushButton::clicked, this, &BatchEditorBase::slot_addItem);
    connect(m_removeBtn, &QPushButton::clicked, this, &BatchEditorBase::slot_RemoveItem);
    connect(m_moveUpBtn, &QPushButton::clicked, this, &BatchEditorBase::slot_moveUpBtn);
    connect(m_moveDnBtn, &QPushButton::clicked, this, &BatchEditorBase::slot_moveDnBtn);
    connect(m_okBtn, &QPushButton::clicked, this, &BatchEditorBase::slot_okBtn);
    connect(m_applyBtn, &QPushButton::clicked, this, &BatchEditorBase::slot_applyBtn);
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::close);
}

BatchEditorBase::~BatchEditorBase()
{
    // The editor's panels write into its methods: it goes as one, first.
    delete m_editor;
}

NodeProject* BatchEditorBase::catalogue() const
{
    return m_editor->catalogue();
}

NodeProject* BatchEditorBase::methodList() const
{
    return m_editor->list();
}

CommonOPAboutBatch* BatchEditorBase::rules() const
{
    return m_editor->rules();
}

QWidget* BatchEditorBase::shownPanel() const
{
    return m_editor->shownPanel();
}

// Selects the last method, if there is one; with 3 methods that is row 2.
void BatchEditorBase::afterApply()
{
    const int n = m_editor->count();
    if (n > 0)
        selectListRow(n - 1);
    updateMoveButtons();
}

void BatchEditorBase::selectListRow(int row)
{
    m_editor->selectRow(row);
}

void BatchEditorBase::clearPanel()
{
    m_editor->clearPanel();
}

// Runs the change between the model's reset calls, or alone when there is no model. The change
// finishes before this returns, so a lambda may capture the caller's locals by reference and hand
// results back through them.
void BatchEditorBase::changeProject(const std::function<void()>& change)
{
    if (m_projectModel)
        m_projectModel->beginResetModel();
    change();
    if (m_projectModel)
        m_projectModel->endResetModel();
}

void BatchEditorBase::updateMoveButtons()
{
    m_editor->updateMoveButtons();
}

void BatchEditorBase::updateAddButton()
{
    m_editor->updateAddButton();
}

void BatchEditorBase::slot_isDisableAddBtn(const QModelIndex&)
{
    updateAddButton();
}

void BatchEditorBase::slot_isDisableMoveUpMoveDownBtn(const QModelIndex&)
{
    updateMoveButtons();
}

void BatchEditorBase::changedWidget(const QModelIndex& index)
{
    m_editor->showPanel(index);
}

void BatchEditorBase::slot_addItem()
{
    if (!m_editor->addCurrent())
        return;
    m_okBtn->setEnabled(true);
    m_applyBtn->setEnabled(true);
}

// Only removing the last method turns OK and Apply off; a failed removal leaves them as they are.
void BatchEditorBase::slot_RemoveItem()
{
    if (!m_editor->takeCurrent())
        return;
    if (m_editor->count() == 0) {
        m_okBtn->setEnabled(false);
        m_applyBtn->setEnabled(false);
    }
}

void BatchEditorBase::slot_moveUpBtn()
{
    m_editor->moveCurrentUp();
}

void BatchEditorBase::slot_moveDnBtn()
{
    m_editor->moveCurrentDown();
}

// The order matters: both checks come before the sorting, so a refused list keeps the user's
// order. Sorting acts on the editor's own list, which therefore stays sorted even if the caller's
// commit stops later. The message goes out only when something moved.
bool BatchEditorBase::prepareCommit()
{
    if (!CommonOPAboutBatch::checkInterpolationMethods(methodList()))
        return false;
    if (m_editor->count() == 0) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Method List is Empty."));
        return false;
    }
    const bool rearranged = m_editor->arrangeRunningOrder();
    if (rearranged)
        emit singal_sendMSGAboutSort(QSharedPointer<Msg>::create(CommonOPAboutBatch::rearrangedText(), 0, 0));
    return true;
}

// When commitList returns false the refresh is skipped, so the user can correct the list and try
// again.
void BatchEditorBase::slot_applyBtn()
{
    if (commitList())
        afterApply();
}

// The dialog stays open when the commit fails, so the list is not lost.
void BatchEditorBase::slot_okBtn()
{
    if (commitList())
        close();
}
