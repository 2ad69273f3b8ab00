/*
 * Pairs a tree of available methods with an editable list of copies, each held in its own node
 * project behind its own ProjectTreeModel. Choosing a list row builds a parameter panel bound to
 * that very method, so an edit that moves or removes methods first deletes the panel, then changes
 * the nodes inside a model reset, and finally selects a row again to bring a panel back. The
 * resets are needed because the node project is changed directly and the model would not notice.
 * Enabling rules for the buttons come from CommonOPAboutBatch; this widget only decides when to
 * ask them again.
 */
#include "tree/MethodListEditor.h"

#include "tree/ProjectTreeModel.h"

#include "batch/CommonOPAboutBatch.h"

#include "project/MethodsNodeProject.h"
#include "project/NodeProject.h"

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

// Buttons start disabled because neither view has a current row yet; the selection handlers and
// the list edits enable them later.
QPushButton* button(const QString& text, const char* icon, const char* name)
{
    auto* b = new QPushButton(QIcon(QStringLiteral(":/res/") + QLatin1String(icon)), text);
    b->setObjectName(QLatin1String(name));
    b->setEnabled(false);
    return b;
}

} // namespace

MethodListEditor::MethodListEditor(const QString& listName, const QString& groupTitle, const QString& hintTitle,
                                   QWidget* parent)
    : QWidget(parent), m_rules(std::make_unique<CommonOPAboutBatch>())
{
    // The builder is a local that only fills the catalogue: its project is kept here and deleted
    // in the destructor.
    MethodsNodeProject builder(false);
    m_catalogue = builder.m_project;
    m_list = new NodeProject(listName);
    m_catalogueModel = new ProjectTreeModel(m_catalogue, this);
    m_listModel = new ProjectTreeModel(m_list, this);

    m_catalogueView = new QTreeView;
    m_catalogueView->setObjectName(QStringLiteral("catalogue"));
    // Wide panels on the right would squeeze the names away.
    m_catalogueView->setMinimumWidth(180);
    m_catalogueView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_catalogueView->setModel(m_catalogueModel);
    // Opens the top entry so that the first level of methods is visible without a click.
    m_catalogueView->expand(m_catalogueModel->index(0, 0));

    m_listView = new QListView;
    m_listView->setObjectName(QStringLiteral("methodList"));
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setModel(m_listModel);

    m_addBtn = button(tr("Add"), "add_Btn.png", "methodAdd");
    m_removeBtn = button(tr("Remove"), "delete_Btn.png", "methodRemove");
    m_moveUpBtn = button(tr("Move up"), "moveUp_Btn.png", "methodUp");
    m_moveDnBtn = button(tr("Move down"), "moveDown_Btn.png", "methodDown");

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_addBtn, m_removeBtn, m_moveUpBtn, m_moveDnBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addLayout(buttons);
    listRow->addWidget(m_listView);
    auto* group = new QGroupBox(groupTitle);
    m_editLayout = new QVBoxLayout(group);
    m_editLayout->addLayout(listRow);

    m_panelHost = new QWidget;
    m_panelLayout = new QHBoxLayout(m_panelHost);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panelLayout->setSpacing(0);

    auto* hintBox = new QGroupBox(hintTitle);
    hintBox->setFixedHeight(45);
    auto* hintLayout = new QHBoxLayout(hintBox);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    m_hint = new QLabel;
    m_hint->setObjectName(QStringLiteral("methodHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    hintLayout->addWidget(m_hint, 1);

    auto* side = new QWidget;
    m_sideLayout = new QVBoxLayout(side);
    m_sideLayout->addWidget(group);
    m_sideLayout->addWidget(m_panelHost);
    m_sideLayout->addWidget(hintBox);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->addWidget(m_catalogueView);
    m_splitter->addWidget(side);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({180, 400});
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_splitter);

    // These connections must follow setModel, since a view gets a new selection model with each
    // model it is given, and connections to the old one would be lost.
    connect(m_listView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MethodListEditor::showPanel);
    connect(m_listView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MethodListEditor::updateMoveButtons);
    connect(m_catalogueView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MethodListEditor::updateAddButton);
}

MethodListEditor::~MethodListEditor()
{
    // Panels write into the listed methods: they go before the methods do.
    clearPanel();
    // The panel is gone by now, so its maker can go. The views are then detached from their models
    // before the nodes are deleted, so that no repaint asks a model for a freed node.
    m_rules.reset();
    m_catalogueView->setModel(nullptr);
    m_listView->setModel(nullptr);
    delete m_list;
    delete m_catalogue;
}

int MethodListEditor::count() const
{
    return m_list->GetChildren().size();
}

// Returns -1 when nothing is current, which the take and move methods treat as nothing to do.
int MethodListEditor::currentRow() const
{
    const QModelIndex index = m_listView->currentIndex();
    return index.isValid() && index.row() < count() ? index.row() : -1;
}

void MethodListEditor::resetList()
{
    m_listModel->beginResetModel();
    m_listModel->endResetModel();
}

void MethodListEditor::selectRow(int row)
{
    const QModelIndex index = m_listModel->index(row, 0);
    m_listView->setCurrentIndex(index);
    // A reset leaves no current row, so setting the same row again emits
    // nothing: show its panel here as well.
    if (ProjectTreeModel::nodeOf(index) && !m_panel)
        showPanel(index);
}

// Deletes at once rather than with deleteLater, because callers change or free the bound method
// right afterwards.
void MethodListEditor::clearPanel()
{
    delete m_panel.data();
    m_panel.clear();
}

// The old panel goes even when the new index holds no method. The hint is cleared only when there
// is a method, and a method without a panel simply leaves the area empty.
void MethodListEditor::showPanel(const QModelIndex& index)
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

void MethodListEditor::updateMoveButtons()
{
    CommonOPAboutBatch::setMoveButtonsEnabled(m_listView->currentIndex(), m_moveUpBtn, m_moveDnBtn, m_list);
}

void MethodListEditor::setAddingAllowed(bool allowed)
{
    m_addingAllowed = allowed;
    updateAddButton();
}

// With adding switched off the hint keeps its text; otherwise the shared rule sets both the button
// and the hint for the catalogue's current entry.
void MethodListEditor::updateAddButton()
{
    if (!m_addingAllowed) {
        m_addBtn->setEnabled(false);
        return;
    }
    CommonOPAboutBatch::updateAddButton(m_catalogueView->currentIndex(), m_addBtn, m_hint, m_list);
}

NodeBase* MethodListEditor::addCurrent()
{
    NodeBase* node = ProjectTreeModel::nodeOf(m_catalogueView->currentIndex());
    if (!node || !m_addingAllowed)
        return nullptr;
    // The list gets a clone, so editing its parameters leaves the catalogue entry as it was and
    // the same entry can be added again where the rules allow.
    NodeBase* copy = node->Clone();
    if (!copy)
        return nullptr;
    m_listModel->beginResetModel();
    m_list->PushBackChildNode(copy);
    m_listModel->endResetModel();
    clearPanel();
    selectRow(count() - 1);
    advanceCatalogue();
    m_removeBtn->setEnabled(true);
    updateMoveButtons();
    // Comes last on purpose: advanceCatalogue may have left Add disabled after finding no further
    // candidate, and this settles the button for the entry that is current now.
    updateAddButton();
    return copy;
}

void MethodListEditor::advanceCatalogue()
{
    m_catalogueView->setFocus();
    QModelIndex index = m_catalogueView->currentIndex();
    if (!index.isValid()) {
        m_addBtn->setEnabled(false);
        return;
    }
    // Walking down goes through what the tree shows: open the way to the start.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_catalogueView->expand(parent);
    // Each node is expanded before stepping down, so the walk enters folders as well as passing
    // siblings. It stops at the first node the rules accept, or at the end of the tree, where the
    // current entry stays unchanged.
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

std::unique_ptr<NodeBase> MethodListEditor::takeCurrent()
{
    const int row = currentRow();
    // Counted before the removal, so the tests below speak of the old length. With three methods,
    // taking row 2 selects row 1, while taking row 1 selects row 1 again, now the former third.
    const int n = count();
    if (row < 0)
        return nullptr;
    // The panel bound to the method goes first.
    clearPanel();
    m_listModel->beginResetModel();
    std::unique_ptr<NodeBase> taken(m_list->takeChildNode(row));
    m_listModel->endResetModel();
    if (n > 1)
        selectRow(row == n - 1 ? row - 1 : row);
    else
        m_removeBtn->setEnabled(false);
    updateMoveButtons();
    updateAddButton();
    return taken;
}

// Once the method is taken out, the one above it still sits at row - 1. For A, B, C with C
// current, taking C leaves A, B; C goes in before B, giving A, C, B with row 1 selected. Row 0
// goes back to the front.
void MethodListEditor::moveCurrentUp()
{
    const int row = currentRow();
    if (row < 0)
        return;
    clearPanel();
    m_listModel->beginResetModel();
    NodeBase* method = m_list->takeChildNode(row);
    if (row <= 1)
        m_list->PushFrontChildNode(method);
    else
        m_list->InsertChildBeforeNote(method, m_list->GetChildren().at(row - 1));
    m_listModel->endResetModel();
    selectRow(row > 0 ? row - 1 : 0);
    updateMoveButtons();
}

// Taking the method out shifts the next one up into its row, so inserting after at(row) steps over
// exactly one. For A, B, C with A current, B moves to row 0 and the result is B, A, C with row 1
// selected. The last row is put back at the end.
void MethodListEditor::moveCurrentDown()
{
    const int row = currentRow();
    const int n = count();
    if (row < 0)
        return;
    clearPanel();
    m_listModel->beginResetModel();
    NodeBase* method = m_list->takeChildNode(row);
    if (row == n - 1)
        m_list->PushBackChildNode(method);
    else
        m_list->InsertChildAfterNote(method, m_list->GetChildren().at(row));
    m_listModel->endResetModel();
    selectRow(row == n - 1 ? row : row + 1);
    updateMoveButtons();
}

void MethodListEditor::fillFrom(const NodeBase* batch)
{
    // Clearing also drops the shown panel, so that no panel is left writing
    // into a method that is gone, even when the batch is empty.
    clearList();
    m_listModel->beginResetModel();
    // Steps are cloned, so later edits here do not reach the batch. A step whose Clone gives null
    // is skipped, so the list can end up shorter than the batch.
    if (batch)
        for (NodeBase* method : batch->GetChildren())
            if (NodeBase* copy = method->Clone())
                m_list->PushBackChildNode(copy);
    m_listModel->endResetModel();
    const bool filled = count() > 0;
    m_removeBtn->setEnabled(filled);
    if (filled)
        selectRow(0);
    updateMoveButtons();
    updateAddButton();
}

// The reset leaves no current row and no panel, so a caller that wants one shown has to select a
// row afterwards.
bool MethodListEditor::arrangeRunningOrder()
{
    clearPanel();
    m_listModel->beginResetModel();
    const bool rearranged = CommonOPAboutBatch::arrangeRunningOrder(m_list);
    m_listModel->endResetModel();
    return rearranged;
}

// The buttons are not refreshed here; callers that keep the editor open do that themselves, as
// fillFrom does.
QList<NodeBase*> MethodListEditor::takeAll()
{
    clearPanel();
    m_listModel->beginResetModel();
    QList<NodeBase*> methods = m_list->takeAllChildNode();
    m_listModel->endResetModel();
    return methods;
}

void MethodListEditor::clearList()
{
    // The methods are deleted only after takeAll has finished its reset, when the view no longer
    // refers to them.
    qDeleteAll(takeAll());
}
