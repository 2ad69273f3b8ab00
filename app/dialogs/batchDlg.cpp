/*
 * Builds the dialog's data set page, keeps the three data lists and the y choice in step with the
 * chosen batch, and adds one cross-validation tab per step that needs it. Picking a batch runs
 * slotBatchTreatmentChanged, which rebuilds the tabs, the y controls and the visible lists. Adding
 * or removing training data first emits matChanged() for the y button, then sends a freshly built
 * matrix to the tabs through emitTrainingChanged. Lists hold only GUIDs and types; listToMatrix
 * turns them into a separate matrix whenever data is needed. m_batches and the batch combo run in
 * parallel, so one index serves both.
 */
#include "batchDlg.h"

#include "ValidationTabPage.h"
#include "batch/CommonOPAboutBatch.h"
#include "tree/DataChoice.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/ButtonWithNotDisappearMenu.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelPlaceholders.h"
#include "commands/NodeCommandModelSIMCA.h"
#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

using namespace VLT::Interfaces;

namespace {

// List items carry the node's GUID under Qt::UserRole and its node type under this role;
// createListItem writes both.
const int kTypeRole = Qt::UserRole + 3;

int itemType(const QListWidgetItem* item)
{
    return item->data(kTypeRole).toInt();
}

QString itemGuid(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toString();
}

QStringList guidsOf(const QListWidget* list)
{
    QStringList guids;
    for (int row = 0; row < list->count(); ++row)
        guids << itemGuid(list->item(row));
    return guids;
}

// A node of one of these types fills a list alone, whereas a row set and a column set can be
// combined.
bool isWhole(int type)
{
    return type == NodeBase::NT_NodeMatrix || type == NodeBase::NT_NodeMatrixSubSet
        || type == NodeBase::NT_NodeMatrixDataRef;
}

// True if the node is of one of the given classes or derives from one. A null node gives false,
// because qobject_cast passes null through.
template<typename... Classes>
bool isAnyOf(const QObject* node)
{
    return ((qobject_cast<const Classes*>(node) != nullptr) || ...);
}

// The text is translated once, at the first call, and then shared by the label and by each reset
// of the y button's caption.
const QString& yPrompt()
{
    static const QString text = QObject::tr("Dependent Variable y Selection");
    return text;
}

} // namespace

batchDlg::batchDlg(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : QDialog(parent), m_treeModel(treeModel), m_project(project), m_rules(new CommonOPAboutBatch(nullptr))
{
    createDatasetPage();
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->addTab(m_firstPage, tr("Datasets and Batch Selection"));

    m_okBtn = new QPushButton(QIcon(QStringLiteral(":/res/OK_Btn.png")), tr("OK"), this);
    m_cancelBtn = new QPushButton(QIcon(QStringLiteral(":/res/Cancel_Btn.png")), tr("Cancel"), this);
    m_applyBtn = new QPushButton(QIcon(QStringLiteral(":/res/apply_Btn.png")), tr("Apply"), this);
    m_okBtn->setEnabled(false);
    m_applyBtn->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okBtn);
    buttons->addWidget(m_cancelBtn);
    buttons->addWidget(m_applyBtn);

    // The combo was filled before its signal is connected below, so the first batch has to be
    // applied by hand. The tab widget and the OK and Apply buttons must exist by now, since this
    // may add tabs whose signals reach those buttons.
    if (!m_batches.isEmpty())
        slotBatchTreatmentChanged(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabWidget);
    layout->addLayout(buttons);

    // The lists, the batch's pages and the run copy the chosen data sets here.
    using MemoryGuard::guarded;
    connect(m_trainAdd, &QPushButton::clicked, this, guarded(this, &batchDlg::slotTrainListAddItem));
    connect(m_validateAdd, &QPushButton::clicked, this, guarded(this, &batchDlg::slotValidateListAddItem));
    connect(m_predictAdd, &QPushButton::clicked, this, guarded(this, &batchDlg::slotPredictionListAddItem));
    connect(m_trainRemove, &QPushButton::clicked, this, guarded(this, &batchDlg::slotTrainListRemoveItem));
    connect(m_validateRemove, &QPushButton::clicked, this, guarded(this, &batchDlg::slotValidateListRemoveItem));
    connect(m_predictRemove, &QPushButton::clicked, this, guarded(this, &batchDlg::slotPredictionListRemoveItem));
    connect(m_batchCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            guarded(this, &batchDlg::slotBatchTreatmentChanged));
    if (m_treeView->selectionModel() != nullptr)
        connect(m_treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &batchDlg::slot_isAbleAddBtn);
    // matChanged has two overloads with separate listeners: the one without an argument refreshes
    // the y button, the one with a matrix goes to the cross-validation pages.
    connect(this, QOverload<>::of(&batchDlg::matChanged), this, &batchDlg::handleBtnWithManyYVar);
    connect(m_okBtn, &QPushButton::clicked, this, guarded(this, &batchDlg::slotOkBtn));
    connect(m_applyBtn, &QPushButton::clicked, this, guarded(this, &batchDlg::slotApplyBtn));
    connect(m_cancelBtn, &QPushButton::clicked, this, &batchDlg::close);

    for (QPushButton* add : {m_trainAdd, m_validateAdd, m_predictAdd})
        add->setIcon(QIcon(QStringLiteral(":/res/add_Btn.png")));
    for (QPushButton* remove : {m_trainRemove, m_validateRemove, m_predictRemove})
        remove->setIcon(QIcon(QStringLiteral(":/res/delete_Btn.png")));

    setWindowTitle(tr("Apply Batch"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(800, 400);
}

batchDlg::~batchDlg()
{
    // The pages hold the last matrix they were sent: they go first.
    delete m_tabWidget;
    // removeValidationPages tests this pointer, so it must not keep the address of the deleted
    // widget.
    m_tabWidget = nullptr;
    delete m_rules;
}

void batchDlg::createDatasetPage()
{
    // Created without a parent; addTab in the constructor hands it to the tab widget, which then
    // deletes it.
    m_firstPage = new QWidget;
    m_treeView = new QTreeView(m_firstPage);
    m_treeView->setModel(m_treeModel);
    m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_batchCombo = new QComboBox(m_firstPage);
    fillBatchCombo();

    // The list and button parameters are references to the member pointers, so one call both
    // builds a group and sets its three members. Both buttons start disabled: Add waits for a
    // suitable tree node, Remove for a first item.
    auto makeGroup = [this](const QString& title, QListWidget*& list, QPushButton*& add, QPushButton*& remove) {
        auto* group = new QGroupBox(title, m_firstPage);
        list = new QListWidget(group);
        add = new QPushButton(tr("Add"), group);
        remove = new QPushButton(tr("Remove"), group);
        add->setEnabled(false);
        remove->setEnabled(false);
        auto* grid = new QGridLayout(group);
        grid->addWidget(add, 0, 0);
        grid->addWidget(remove, 1, 0);
        grid->addWidget(list, 0, 1, 2, 1);
        return group;
    };
    m_trainGroup = makeGroup(tr("Training Set Selection"), m_trainList, m_trainAdd, m_trainRemove);
    m_validateGroup = makeGroup(tr("Validation Set Selection"), m_validateList, m_validateAdd, m_validateRemove);
    m_predictGroup = makeGroup(tr("Prediction Set Selection"), m_predictList, m_predictAdd, m_predictRemove);

    m_yLabel = new QLabel(yPrompt(), m_firstPage);
    m_yCombo = new QComboBox(m_firstPage);
    m_yButton = new ButtonWithNotDisappearMenu(yPrompt(), m_firstPage);
    m_yButton->setEnabled(false);
    m_yNote = new QLabel(tr("(The First y (y1) will be Applied for Variable Selection or OSC Pre-treatment etc., if "
                            "Involved.)"),
                         m_firstPage);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(tr("Batch Selection"), m_firstPage), 0, 0);
    top->addWidget(m_batchCombo, 0, 1);
    top->addWidget(m_yLabel, 1, 0);
    top->addWidget(m_yCombo, 1, 1);
    // The combo and the button share this grid cell. setYSelectionMode shows at most one of them,
    // so they do not overlap.
    top->addWidget(m_yButton, 1, 1);
    top->addWidget(m_yNote, 2, 0, 1, 2);
    top->setColumnStretch(1, 1);

    auto* right = new QWidget(m_firstPage);
    auto* rightGrid = new QGridLayout(right);
    rightGrid->addLayout(top, 0, 0, 1, 4);
    rightGrid->addWidget(m_trainGroup, 1, 0, 2, 4);
    rightGrid->addWidget(m_validateGroup, 5, 0, 2, 4);
    rightGrid->addWidget(m_predictGroup, 7, 0, 2, 4);

    auto* splitter = new QSplitter(Qt::Horizontal, m_firstPage);
    splitter->addWidget(m_treeView);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setChildrenCollapsible(false);
    auto* pageLayout = new QHBoxLayout(m_firstPage);
    pageLayout->addWidget(splitter);

    if (m_batches.isEmpty()) {
        for (QWidget* widget : {static_cast<QWidget*>(m_yLabel), static_cast<QWidget*>(m_yCombo),
                                static_cast<QWidget*>(m_yButton), static_cast<QWidget*>(m_yNote)})
            widget->hide();
        m_yMode = 0;
    } else {
        setYSelectionMode(m_batches.first());
    }
}

// Lists the batches of the project's batch folder first, then those stored under single matrices,
// whose text also names the matrix: batch "B" under matrix "M" reads "B(M)". Without a project the
// combo and m_batches both stay empty.
void batchDlg::fillBatchCombo()
{
    if (m_project == nullptr)
        return;
    auto add = [this](NodeBase* batch, const QString& text) {
        const QIcon* icon = batch->GetIcon();
        // The combo entry and the m_batches entry must be added together, as other methods use the
        // combo's index to look up m_batches. The GUID stored as item data is what
        // setCurrentBatchNode searches for.
        m_batchCombo->addItem(icon != nullptr ? *icon : QIcon(), text, batch->GetGUID());
        m_batches << batch;
    };
    if (NodeBase* folder = m_project->GetSubNode(NodeBase::NT_NodeFoldBatchTreatment, false))
        for (NodeBase* batch : folder->GetChildren())
            add(batch, batch->GetName());
    for (NodeBase* child : m_project->GetChildren()) {
        if (qobject_cast<NodeMatrix*>(child) == nullptr)
            continue;
        if (NodeBase* batch = child->GetSubNode(NodeBase::NT_NodeBatchTreatment, false))
            add(batch, batch->GetName() + QLatin1Char('(') + child->GetName() + QLatin1Char(')'));
    }
}

void batchDlg::setCurrentBatchNode(NodeBase* batch)
{
    if (batch == nullptr)
        return;
    // A batch that is not in the combo leaves the selection as it is. Once the constructor has
    // connected the combo, a changed index also runs slotBatchTreatmentChanged.
    const int entry = m_batchCombo->findData(batch->GetGUID());
    if (entry >= 0)
        m_batchCombo->setCurrentIndex(entry);
}

// Gives null when nothing is selected and also when the selected node is not a NodeBatchTreatment,
// so a non-null result can be cast to that class, as sizeFits does.
NodeBase* batchDlg::currentBatch() const
{
    const int index = m_batchCombo->currentIndex();
    if (index < 0 || index >= m_batches.size())
        return nullptr;
    return qobject_cast<NodeBatchTreatment*>(m_batches.at(index));
}

NodeBase* batchDlg::currentTreeNode() const
{
    return ProjectTreeModel::nodeOf(m_treeView->currentIndex());
}

// ---- batch and y ----

void batchDlg::slotBatchTreatmentChanged(int index)
{
    // QComboBox reports -1 when no entry is current.
    if (index < 0 || index >= m_batches.size())
        return;
    auto* batch = qobject_cast<NodeBatchTreatment*>(m_batches.at(index));
    if (batch == nullptr)
        return;
    // This must come before pages are added: it drops every tab after the first, so a later call
    // would delete the new batch's pages.
    removeValidationPages();
    setYSelectionMode(batch);
    const int type = batch->getBatchTreatmentType();
    if (type == NodeBatchTreatment::ModelX || type == NodeBatchTreatment::ModelXY)
        addModelValidationPages(batch->getGetModelNum());
    if (NodeBase* selection = CommonOPAboutBatch::findCVVariableSelection(batch))
        addVarSelValidationPage(selection);
    // isHidden tells whether the button itself was hidden. isVisible would not do, because it is
    // false for every child until the dialog is shown, and the constructor calls this method
    // before that.
    if (!m_yButton->isHidden()) {
        m_yButton->setText(yPrompt());
        m_yButton->clearCheckedOrder();
        // The ticks and the button's recorded order are kept apart, so both are reset. setChecked
        // does not emit triggered, so on_action_triggered_ordered does not run here.
        for (QAction* action : m_yButton->menu()->actions())
            action->setChecked(false);
    }
    // Both flags are filled in by the call. A list hidden below keeps its items, but
    // applySelectedBatch reads it only while its flag is set.
    CommonOPAboutBatch::getBatchSetNeeds(m_validationNeeded, m_predictionNeeded, batch);
    m_validateGroup->setVisible(m_validationNeeded);
    m_predictGroup->setVisible(m_predictionNeeded);
}

// Mode 1 offers a single y through the combo; modes 2 and 3 offer several through the menu button
// and show the note. Any other mode hides all four widgets. applySelectedBatch reads m_yMode to
// decide how many y names it demands.
void batchDlg::setYSelectionMode(NodeBase* batch)
{
    m_yMode = CommonOPAboutBatch::getBatchYType(batch);
    const bool one = m_yMode == 1;
    const bool several = m_yMode == 2 || m_yMode == 3;
    m_yLabel->setVisible(one || several);
    m_yCombo->setVisible(one);
    m_yButton->setVisible(several);
    m_yNote->setVisible(several);
}

void batchDlg::clearYChoices()
{
    m_yCombo->clear();
    // Clearing the menu also deletes the actions it created, and their connections to the button
    // go with them.
    m_yButton->menu()->clear();
    m_yButton->clearCheckedOrder();
}

// Offers the y titles of the matrix behind a list item. A matrix or data reference supplies its
// own; a subset supplies those of its parent matrix, so a row set and its matrix offer the same
// names. If no matrix is found, the choices stay empty.
void batchDlg::fillYVariables(const QString& guid)
{
    clearYChoices();
    NodeBase* node = m_project != nullptr ? m_project->FindNodeInWholeTree(guid) : nullptr;
    NodeMatrix* data = nullptr;
    if (node != nullptr
        && (node->GetNodeType() == NodeBase::NT_NodeMatrix || node->GetNodeType() == NodeBase::NT_NodeMatrixDataRef))
        data = qobject_cast<NodeMatrix*>(node);
    else if (auto* set = qobject_cast<NodeMatrixSubSet*>(node))
        data = set->getParentMatrix();
    if (data == nullptr)
        return;
    const QVector<QString> titles = data->getY_Title();
    for (const QString& title : titles)
        m_yCombo->addItem(title);
    // In the add and remove paths this state is provisional: the matChanged() that follows runs
    // handleBtnWithManyYVar, which decides again from the assembled training data.
    m_yButton->setEnabled(!titles.isEmpty());
    for (const QString& title : titles) {
        QAction* action = m_yButton->menu()->addAction(title);
        action->setCheckable(true);
        connect(action, &QAction::triggered, m_yButton, &ButtonWithNotDisappearMenu::on_action_triggered_ordered);
    }
}

// Runs after the training list has changed. The callers have emptied or refilled the menu by then,
// so dropping the recorded order matches actions that start unticked. The button is enabled only
// if the assembled data has at least one y title.
void batchDlg::handleBtnWithManyYVar()
{
    m_yButton->setText(yPrompt());
    m_yButton->clearCheckedOrder();
    const std::unique_ptr<NodeMatrix> data = listToMatrix(m_trainList);
    m_yButton->setEnabled(data != nullptr && !data->getY_Title().isEmpty());
}

// ---- cross-validation pages ----

bool batchDlg::removeValidationPages()
{
    // Tab 0 is the data set page and stays. False means there was nothing to remove.
    if (m_tabWidget == nullptr || m_tabWidget->count() <= 1)
        return false;
    while (m_tabWidget->count() > 1)
        m_tabWidget->removeTab(1);
    // removeTab only takes a page out of the tab widget without deleting it, so the pages are
    // deleted here. m_modelPages and m_varSelPage point to the same objects and must be cleared
    // along with m_pages.
    qDeleteAll(m_pages);
    m_pages.clear();
    m_modelPages.clear();
    m_varSelPage = nullptr;
    return true;
}

// The page starts with the matrix the other pages hold, which may be null. Callers follow up with
// emitTrainingChanged, so both connections are made here first: the new page then receives the
// data, and its answer reaches the OK and Apply buttons.
ValidationTabPage* batchDlg::addPage(QObject* step, const QString& title)
{
    auto* page = new ValidationTabPage(m_pageData.get(), step, nullptr);
    connect(this, QOverload<NodeMatrix*>::of(&batchDlg::matChanged), page, &ValidationTabPage::matChanged);
    connect(page, &ValidationTabPage::enableOKApplyBtnSignal, this, &batchDlg::enableOKApplyBtnSlot);
    m_pages << page;
    m_tabWidget->addTab(page, title);
    return page;
}

// The model steps are taken to be the last modelCount children of the batch. Zero models counts as
// success; false is returned only if no batch is current.
bool batchDlg::addModelValidationPages(int modelCount)
{
    if (modelCount <= 0)
        return true;
    for (int i = 0; i < modelCount; ++i) {
        NodeBase* batch = currentBatch();
        if (batch == nullptr)
            return false;
        const QList<NodeBase*>& steps = batch->GetChildren();
        // With 5 steps and 2 models this gives positions 3 and 4. With 2 steps and 3 models the
        // first position is -1, which the range test below turns into a skipped step.
        const int position = steps.size() - modelCount + i;
        NodeBase* step = position >= 0 && position < steps.size() ? steps.at(position) : nullptr;
        // These model classes get no cross-validation page. The loop goes on, so a later model can
        // still get one.
        if (step == nullptr
            || isAnyOf<NodeCommandModelMCR, NodeCommandModelKMeans, NodeCommandModelKMedians, NodeCommandModelANN,
                       NodeCommandModelHCA, NodeCommandModelLPLS, NodeCommandModelLDA, NodeCommandModelSIMCA>(step))
            continue;
        ValidationTabPage* page = addPage(step, step->GetName() + tr("Method"));
        // Keyed by GUID, because applySelectedBatch uses it to find the step again in the project
        // when it writes the page's settings back.
        m_modelPages.insert(step->GetGUID(), page);
        emitTrainingChanged();
    }
    return true;
}

// This page is kept apart from m_modelPages because applySelectedBatch writes its settings back
// through resetVarSelCV and not resetModelCV.
bool batchDlg::addVarSelValidationPage(QObject* step)
{
    if (step == nullptr)
        return false;
    auto* node = qobject_cast<NodeBase*>(step);
    m_varSelPage = addPage(step, (node != nullptr ? node->GetName() : QString()) + QStringLiteral(" Method"));
    emitTrainingChanged();
    return true;
}

void batchDlg::emitTrainingChanged()
{
    // Null when the training list is empty or cannot be resolved, and the pages are sent that null
    // too.
    std::unique_ptr<NodeMatrix> fresh = listToMatrix(m_trainList);
    emit matChanged(fresh.get());
    // This frees the previous matrix. It relies on the page connections being direct, so that each
    // page's slot has finished before emit returns; a queued connection would leave pages holding
    // a freed matrix.
    m_pageData = std::move(fresh);
}

void batchDlg::enableOKApplyBtnSlot(bool on)
{
    // A page can switch the buttons off at any time, but on counts only while there is a batch and
    // some training data.
    if (!on)
        enableOkApply(false);
    else if (m_batchCombo->count() > 0 && m_trainList->count() > 0)
        enableOkApply(true);
}

void batchDlg::enableOkApply(bool on)
{
    m_okBtn->setEnabled(on);
    m_applyBtn->setEnabled(on);
}

// ---- the lists ----

void batchDlg::warn(const QString& text)
{
    Prompt::warning(this, tr("Warning!"), text);
}

// Model batches need at least two rows and two columns, others at least one of each: 1 row by 5
// columns is refused for ModelX but accepted for a batch that is not a model. The batch is used
// without a null test, so callers must make sure that currentBatch() is not null.
bool batchDlg::sizeFits(int rows, int columns)
{
    NodeBase* batch = currentBatch();
    const int type = static_cast<NodeBatchTreatment*>(batch)->getBatchTreatmentType();
    if (type == NodeBatchTreatment::ModelX || type == NodeBatchTreatment::ModelXY) {
        if (rows >= 2 && columns >= 2)
            return true;
        warn(tr("Data Length of Row and Column must be both Larger than 2."));
        return false;
    }
    if (rows >= 1 && columns >= 1)
        return true;
    warn(tr("Data Length of Row and Column must be both Larger than 1."));
    return false;
}

// Tests the single tree node before it joins the training list. Without a batch there is no limit
// to test against, so the node passes.
bool batchDlg::checkCurrentNodeSize()
{
    NodeBase* node = currentTreeNode();
    if (node == nullptr)
        return false;
    if (currentBatch() == nullptr)
        return true;
    // A size still at -1 after the call counts as unknown, and the node is let through.
    int rows = -1;
    int columns = -1;
    CommonOPAboutBatch::getMatrixSize(rows, columns, node);
    if (rows == -1 || columns == -1)
        return true;
    return sizeFits(rows, columns);
}

// Tests the assembled data rather than one node, so a row set combined with a column set is
// measured by what the two leave together. An empty list passes here; applySelectedBatch refuses
// an empty training set before it calls this.
bool batchDlg::checkDataSize(QListWidget* list)
{
    const std::unique_ptr<NodeMatrix> data = listToMatrix(list);
    if (data == nullptr || currentBatch() == nullptr)
        return true;
    return sizeFits(data->getRowGUIDs().size(), data->getColGUIDs().size());
}

// Makes an item for the current tree node but does not insert it: the caller must add it to the
// list, which then owns it. Null means no usable node, a node already listed, or a column count
// that does not fit.
QListWidgetItem* batchDlg::createListItem(QListWidget* list, QWidget* addButton)
{
    if (!m_treeView->currentIndex().isValid())
        return nullptr;
    const int trainingVars = variableCount(m_trainList);
    NodeBase* node = currentTreeNode();
    if (node == nullptr || guidsOf(list).contains(node->GetGUID()))
        return nullptr;
    const int type = node->GetNodeType();
    // Validation and prediction nodes must match the training data's column count: with 10
    // training variables, a column set of 8 is refused. Row sets skip this test;
    // applySelectedBatch compares the counts of the assembled lists later.
    if (list != m_trainList && trainingVars != 0 && type != NodeBase::NT_NodeMatrixRowSet) {
        int columns = -1;
        if (auto* matrix = qobject_cast<NodeMatrix*>(node))
            columns = matrix->getColGUIDs().size();
        else if (auto* set = qobject_cast<NodeMatrixSubSet*>(node))
            columns = set->getColGUIDs().size();
        if (columns != -1 && columns != trainingVars) {
            warn(tr("Data Size not Matched!"));
            return nullptr;
        }
    }
    const QIcon* icon = node->GetIcon();
    auto* item = new QListWidgetItem(icon != nullptr ? *icon : QIcon(), node->GetName());
    item->setData(Qt::UserRole, node->GetGUID());
    item->setData(kTypeRole, type);
    if (isWhole(type))
        addButton->setEnabled(false);
    return item;
}

// Enforces what a list may hold: one node of any accepted kind, or one row set plus one column set
// of the same parent matrix.
void batchDlg::updateListAddButton(NodeBase* node, QListWidget* list, QWidget* addButton)
{
    // The button is left as it is for a listed node; createListItem refuses duplicates anyway.
    if (guidsOf(list).contains(node->GetGUID()))
        return;
    if (list->count() == 0) {
        addButton->setEnabled(true);
        return;
    }
    if (list->count() > 1) {
        addButton->setEnabled(false);
        return;
    }
    const QListWidgetItem* item = list->item(0);
    const int listed = itemType(item);
    // A listed row set waits for a column set and the reverse. Anything else gives -1, so a whole
    // matrix accepts no second item.
    const int partner = listed == NodeBase::NT_NodeMatrixRowSet   ? NodeBase::NT_NodeMatrixColSet
                        : listed == NodeBase::NT_NodeMatrixColSet ? NodeBase::NT_NodeMatrixRowSet
                                                                  : -1;
    bool enable = false;
    if (partner != -1 && node->GetNodeType() == partner) {
        // m_project is not null here: slot_isAbleAddBtn returns early when there are no batches,
        // and batches are found only in a project.
        auto* listedSet = qobject_cast<NodeMatrixSubSet*>(m_project->FindNodeInWholeTree(itemGuid(item)));
        auto* set = qobject_cast<NodeMatrixSubSet*>(node);
        enable = listedSet != nullptr && set != nullptr && listedSet->getParentMatrix() == set->getParentMatrix();
    }
    addButton->setEnabled(enable);
}

void batchDlg::slot_isAbleAddBtn(const QModelIndex& current)
{
    if (m_batches.isEmpty()) {
        for (QPushButton* button : {m_trainAdd, m_trainRemove, m_validateAdd, m_validateRemove, m_predictAdd,
                                    m_predictRemove, m_okBtn, m_applyBtn})
            button->setEnabled(false);
        m_cancelBtn->setEnabled(true);
        return;
    }
    NodeBase* node = ProjectTreeModel::nodeOf(current);
    if (qobject_cast<NodeMatrix*>(node) != nullptr || qobject_cast<NodeMatrixSubSet*>(node) != nullptr) {
        updateListAddButton(node, m_trainList, m_trainAdd);
        updateListAddButton(node, m_predictList, m_predictAdd);
        updateListAddButton(node, m_validateList, m_validateAdd);
        return;
    }
    for (QPushButton* add : {m_trainAdd, m_validateAdd, m_predictAdd})
        add->setEnabled(false);
}

// Add stays disabled afterwards until another tree node becomes current, an item is removed or
// Apply succeeds, as those run slot_isAbleAddBtn again.
void batchDlg::slotTrainListAddItem()
{
    if (!checkCurrentNodeSize())
        return;
    QListWidgetItem* item = createListItem(m_trainList, m_trainAdd);
    if (item == nullptr)
        return;
    m_trainList->addItem(item);
    // The second half of a row and column pair has the same parent matrix, so the same names come
    // back, but y columns ticked before are reset.
    fillYVariables(itemGuid(item));
    m_trainList->setCurrentItem(item);
    m_trainRemove->setEnabled(true);
    m_trainAdd->setEnabled(false);
    // Comes before the signals below, so that a page with an incomplete table can switch the
    // buttons off again.
    enableOkApply(m_batchCombo->count() > 0);
    emit matChanged();
    emitTrainingChanged();
}

// Unlike the training slot this emits nothing, because the y choices and the pages depend on
// training data alone.
void batchDlg::slotValidateListAddItem()
{
    if (QListWidgetItem* item = createListItem(m_validateList, m_validateAdd)) {
        m_validateList->addItem(item);
        m_validateList->setCurrentItem(item);
        m_validateRemove->setEnabled(true);
        m_validateAdd->setEnabled(false);
    }
}

void batchDlg::slotPredictionListAddItem()
{
    if (QListWidgetItem* item = createListItem(m_predictList, m_predictAdd)) {
        m_predictList->addItem(item);
        m_predictList->setCurrentItem(item);
        m_predictRemove->setEnabled(true);
        m_predictAdd->setEnabled(false);
    }
}

void batchDlg::removeCurrentItem(QListWidget* list, QPushButton* removeButton, bool training)
{
    const int row = list->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item over without deleting it, so it is deleted here.
    delete list->takeItem(row);
    // Going from two items to one refills the y choices from the item that is left; going to none
    // leaves them empty.
    if (training && list->count() <= 1) {
        clearYChoices();
        if (list->count() == 1)
            fillYVariables(itemGuid(list->item(0)));
    }
    removeButton->setEnabled(list->count() > 0);
    if (training && list->count() == 0)
        enableOkApply(false);
    // The list has room again, so the Add buttons are judged anew for the node that is current in
    // the tree.
    slot_isAbleAddBtn(m_treeView->currentIndex());
    if (training) {
        emit matChanged();
        emitTrainingChanged();
    }
}

void batchDlg::slotTrainListRemoveItem()
{
    removeCurrentItem(m_trainList, m_trainRemove, true);
}

void batchDlg::slotValidateListRemoveItem()
{
    removeCurrentItem(m_validateList, m_validateRemove, false);
}

void batchDlg::slotPredictionListRemoveItem()
{
    removeCurrentItem(m_predictList, m_predictRemove, false);
}

// Resolves one node, or a row set with a column set, into a matrix the caller owns. An empty list,
// more than two items or a failed resolve gives null.
std::unique_ptr<NodeMatrix> batchDlg::listToMatrix(QListWidget* list) const
{
    if (list->count() == 0 || list->count() > 2)
        return nullptr;
    DataChoice::Matrix choice;
    // A lone row set holds every column: there is no column selection to record.
    if (!DataChoice::resolve(guidsOf(list), m_project, choice, DataChoice::LoneRowSet::WithoutStep)
        || choice.matrix == nullptr)
        return nullptr;
    // owned is a member of choice, not a local variable, so it needs an explicit move; a
    // unique_ptr cannot be copied.
    if (choice.owned)
        return std::move(choice.owned);
    // Here the choice points to a matrix it does not own, so the caller gets a copy and may change
    // or free it without touching the original.
    return DataChoice::plainCopy(*choice.matrix);
}

// Gives 0 for an empty or unresolvable list. Each call assembles the whole matrix just to count
// its columns, so keep the result rather than calling it in a loop.
int batchDlg::variableCount(QListWidget* list) const
{
    const std::unique_ptr<NodeMatrix> data = listToMatrix(list);
    return data != nullptr ? data->getColGUIDs().size() : 0;
}

void batchDlg::slotOkBtn()
{
    // A refused or failed run leaves the dialog open with its selections, so the user can correct
    // them and try again.
    if (applySelectedBatch())
        close();
}

void batchDlg::slotApplyBtn()
{
    // A result taken into the project resets the tree model, which clears the current node without
    // a currentChanged signal, so the Add buttons are updated by hand.
    if (applySelectedBatch())
        slot_isAbleAddBtn(m_treeView->currentIndex());
}
