#include "dialogs/BatchEditorBase.h"

#include "batch/CommonOPAboutBatch.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "core/Msg.h"
#include "project/MethodsNodeProject.h"
#include "project/NodeProject.h"
#include "varsel/NodeCommandVarSel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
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
    : QDialog(parent), m_project(project), m_projectModel(projectModel), m_rules(new CommonOPAboutBatch(this))
{
    MethodsNodeProject builder(false);
    m_catalogue = builder.m_project;
    m_list = new NodeProject(listName);
    m_catalogueModel = new ProjectTreeModel(m_catalogue, this);
    m_listModel = new ProjectTreeModel(m_list, this);

    m_catalogueView = new QTreeView;
    m_catalogueView->setMinimumWidth(230);
    m_catalogueView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_catalogueView->setModel(m_catalogueModel);
    m_catalogueView->expand(m_catalogueModel->index(0, 0));

    m_listView = new QListView;
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setModel(m_listModel);

    m_addBtn = button(tr("Add"), "add_Btn.png");
    m_removeBtn = button(tr("Remove"), "delete_Btn.png");
    m_moveUpBtn = button(tr("Move up"), "moveUp_Btn.png");
    m_moveDnBtn = button(tr("Move down"), "moveDown_Btn.png");
    m_okBtn = button(okText, "OK_Btn.png");
    m_cancelBtn = button(tr("Cancel"), "Cancel_Btn.png");
    m_applyBtn = button(tr("Apply"), "apply_Btn.png");
    for (QPushButton* b : {m_addBtn, m_removeBtn, m_moveUpBtn, m_moveDnBtn, m_okBtn, m_applyBtn})
        b->setEnabled(false);
    m_okBtn->setDefault(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_addBtn, m_removeBtn, m_moveUpBtn, m_moveDnBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addLayout(buttons);
    listRow->addWidget(m_listView);
    m_editGroup = new QGroupBox(groupTitle);
    m_editLayout = new QVBoxLayout(m_editGroup);
    m_editLayout->addLayout(listRow);

    m_panelHost = new QWidget;
    m_panelLayout = new QHBoxLayout(m_panelHost);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panelLayout->setSpacing(0);

    auto* infoBox = new QGroupBox(tr("Running Information"));
    infoBox->setFixedHeight(45);
    auto* infoLayout = new QHBoxLayout(infoBox);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    m_hint = new QLabel;
    m_hint->setAlignment(Qt::AlignCenter);
    infoLayout->addWidget(m_hint);

    m_bottomRow = new QHBoxLayout;
    m_bottomRow->addStretch();
    for (QPushButton* b : {m_okBtn, m_cancelBtn, m_applyBtn})
        m_bottomRow->addWidget(b);

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(m_editGroup);
    rightLayout->addWidget(m_panelHost);
    rightLayout->addWidget(infoBox);
    rightLayout->addLayout(m_bottomRow);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(m_catalogueView);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(splitter);

    resize(800, 500);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    connect(m_addBtn, &QPushButton::clicked, this, &BatchEditorBase::slot_addItem);
    connect(m_removeBtn, &QPushButton::clicked, this, &BatchEditorBase::slot_RemoveItem);
    connect(m_moveUpBtn, &QPushButton::clicked, this, &BatchEditorBase::slot_moveUpBtn);
    connect(m_moveDnBtn, &QPushButton::clicked, this, &BatchEditorBase::slot_moveDnBtn);
    connect(m_okBtn, &QPushButton::clicked, this, &BatchEditorBase::slot_okBtn);
    connect(m_applyBtn, &QPushButton::clicked, this, &BatchEditorBase::slot_applyBtn);
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(m_listView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &BatchEditorBase::changedWidget);
    connect(m_listView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &BatchEditorBase::slot_isDisableMoveUpMoveDownBtn);
    connect(m_catalogueView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &BatchEditorBase::slot_isDisableAddBtn);
}

BatchEditorBase::~BatchEditorBase()
{
    // Panels write into the listed methods: they go before the methods do.
    clearPanel();
    delete m_rules;
    m_rules = nullptr;
    m_catalogueView->setModel(nullptr);
    m_listView->setModel(nullptr);
    delete m_list;
    delete m_catalogue;
}

void BatchEditorBase::afterApply()
{
    const int n = m_list->GetChildren().size();
    if (n > 0)
        selectListRow(n - 1);
    updateMoveButtons();
}

void BatchEditorBase::resetList()
{
    m_listModel->beginResetModel();
    m_listModel->endResetModel();
}

void BatchEditorBase::selectListRow(int row)
{
    const QModelIndex index = m_listModel->index(row, 0);
    m_listView->setCurrentIndex(index);
    // A reset leaves no current row, so setting the same row again emits
    // nothing: show its panel here as well.
    if (ProjectTreeModel::nodeOf(index) && !m_panel)
        changedWidget(index);
}

void BatchEditorBase::clearPanel()
{
    delete m_panel.data();
    m_panel.clear();
}

void BatchEditorBase::clearList()
{
    clearPanel();
    m_listModel->beginResetModel();
    qDeleteAll(m_list->takeAllChildNode());
    m_listModel->endResetModel();
}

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
    CommonOPAboutBatch::setMoveButtonsEnabled(m_listView->currentIndex(), m_moveUpBtn, m_moveDnBtn, m_list);
}

void BatchEditorBase::updateAddButton()
{
    CommonOPAboutBatch::updateAddButton(m_catalogueView->currentIndex(), m_addBtn, m_hint, m_list);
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
    clearPanel();
    NodeBase* method = ProjectTreeModel::nodeOf(index);
    if (!method)
        return;
    m_hint->clear();
    m_panel = m_rules->createParameterPanel(method);
    if (m_panel)
        m_panelLayout->addWidget(m_panel);
}

void BatchEditorBase::slot_addItem()
{
    NodeBase* node = ProjectTreeModel::nodeOf(m_catalogueView->currentIndex());
    if (!node)
        return;
    if (qobject_cast<NodeCommandVarSel*>(node))
        m_addBtn->setEnabled(false);
    m_listModel->beginResetModel();
    m_list->PushBackChildNode(node->Clone());
    m_listModel->endResetModel();
    clearPanel();
    selectListRow(m_list->GetChildren().size() - 1);
    advanceCatalogue();
    m_removeBtn->setEnabled(true);
    m_okBtn->setEnabled(true);
    m_applyBtn->setEnabled(true);
    updateMoveButtons();
    updateAddButton();
}

void BatchEditorBase::advanceCatalogue()
{
    QModelIndex index = m_catalogueView->currentIndex();
    if (!index.isValid()) {
        m_addBtn->setEnabled(false);
        return;
    }
    // Walking down goes through what the tree shows: open the way to the start.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_catalogueView->expand(parent);
    for (;;) {
        m_catalogueView->expand(index);
        index = m_catalogueView->indexBelow(index);
        if (!index.isValid()) {
            m_addBtn->setEnabled(false);
            return;
        }
        if (CommonOPAboutBatch::checkMethodForBatch(ProjectTreeModel::nodeOf(index), m_list)
            == CommonOPAboutBatch::AddAllowed) {
            m_catalogueView->setCurrentIndex(index);
            m_catalogueView->setFocus();
            return;
        }
        m_addBtn->setEnabled(false);
    }
}

void BatchEditorBase::slot_RemoveItem()
{
    const int row = m_listView->currentIndex().row();
    const int n = m_list->GetChildren().size();
    if (row < 0 || row >= n)
        return;
    // The panel bound to the method goes first; then the method itself.
    clearPanel();
    m_listModel->beginResetModel();
    NodeBase* taken = m_list->takeChildNode(row);
    m_listModel->endResetModel();
    delete taken;
    const int left = n - 1;
    if (left > 0)
        selectListRow(row == n - 1 ? row - 1 : row);
    else {
        m_removeBtn->setEnabled(false);
        m_okBtn->setEnabled(false);
        m_applyBtn->setEnabled(false);
    }
    updateMoveButtons();
    updateAddButton();
}

void BatchEditorBase::slot_moveUpBtn()
{
    const int row = m_listView->currentIndex().row();
    if (row < 0 || row >= m_list->GetChildren().size())
        return;
    clearPanel();
    m_listModel->beginResetModel();
    NodeBase* method = m_list->takeChildNode(row);
    if (row <= 1)
        m_list->PushFrontChildNode(method);
    else
        m_list->InsertChildBeforeNote(method, m_list->GetChildren().at(row - 1));
    m_listModel->endResetModel();
    selectListRow(row > 0 ? row - 1 : 0);
    updateMoveButtons();
}

void BatchEditorBase::slot_moveDnBtn()
{
    const int row = m_listView->currentIndex().row();
    const int n = m_list->GetChildren().size();
    if (row < 0 || row >= n)
        return;
    clearPanel();
    m_listModel->beginResetModel();
    NodeBase* method = m_list->takeChildNode(row);
    if (row == n - 1)
        m_list->PushBackChildNode(method);
    else
        m_list->InsertChildAfterNote(method, m_list->GetChildren().at(row));
    m_listModel->endResetModel();
    selectListRow(row == n - 1 ? row : row + 1);
    updateMoveButtons();
}

bool BatchEditorBase::prepareCommit()
{
    if (!CommonOPAboutBatch::checkInterpolationMethods(m_list))
        return false;
    if (m_list->GetChildren().isEmpty()) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Method List is Empty."));
        return false;
    }
    clearPanel();
    m_listModel->beginResetModel();
    const bool rearranged = CommonOPAboutBatch::arrangeRunningOrder(m_list);
    m_listModel->endResetModel();
    if (rearranged)
        emit singal_sendMSGAboutSort(QSharedPointer<Msg>::create(CommonOPAboutBatch::rearrangedText(), 0, 0));
    return true;
}

void BatchEditorBase::slot_applyBtn()
{
    if (commitList())
        afterApply();
}

void BatchEditorBase::slot_okBtn()
{
    if (commitList())
        close();
}
