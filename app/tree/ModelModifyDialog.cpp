/*
 * Offers a model's data and modelling steps for change in a two-page dialog. On opening it cuts up
 * to nine sub-sets from the model's raw matrix, one for each pairing of marked, unmarked or all
 * variables and samples, and hangs them in the project tree, hidden in the dialog's own data tree.
 * The training list holds either the one sub-set picked by the radio buttons or entries the user
 * gathers, and switching between the two modes saves and restores the gathered ones. The steps are
 * edited in a MethodListEditor, and OK and Apply need both training data and a step. Closing takes
 * the sub-sets out of the tree again.
 */
#include "tree/ModelModifyDialog.h"

#include "tree/MethodListEditor.h"
#include "tree/ProjectTreeModel.h"

#include "batch/CommonOPAboutBatch.h"
#include "widgets/ButtonWithNotDisappearMenu.h"
#include "widgets/MemoryGuard.h"

#include "batch/NodeBatchTreatment.h"
#include "core/NodeBase.h"
#include "core/NodeFactrory.h"
#include "core/TreeChanges.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"
#include "models/NodeModelX.h"
#include "models/NodeModelXY.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

using namespace VLT::Interfaces;

namespace {

// Returns the widget with its concrete type, so a widget can be created, named and assigned in one
// expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A row of three exclusive choices in a borderless box.
QGroupBox* radioRow(QRadioButton* a, QRadioButton* b, QRadioButton* c)
{
    // Radio buttons exclude each other among siblings of one parent. A box for each row therefore
    // keeps the variable choice independent of the sample choice.
    auto* box = new QGroupBox;
    box->setStyleSheet(QStringLiteral("border:0px"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* button : {a, b, c}) {
        row->addStretch(1);
        row->addWidget(button);
    }
    row->addStretch(4);
    return box;
}

QGroupBox* listGroup(const QString& title, QPushButton* add, QPushButton* remove, QListWidget* list)
{
    auto* group = new QGroupBox(title);
    auto* grid = new QGridLayout(group);
    grid->addWidget(add, 0, 0);
    grid->addWidget(remove, 1, 0);
    // The list spans both button rows in the second column. Both buttons start disabled, as the
    // list is empty and nothing is chosen in the tree.
    grid->addWidget(list, 0, 1, 2, 1);
    add->setEnabled(false);
    remove->setEnabled(false);
    return group;
}

// Stands in for an unmarked list when nothing is marked: useAll then hands back the full list.
QStringList orAll(const QStringList& list, const QStringList& all, bool useAll)
{
    return useAll ? all : list;
}

} // namespace

// The rows and columns the nine sub-sets are cut from.
struct ModelModifyDialog::MarkLists
{
    bool valid = false;
    QStringList a, b, c, d, e, f;
};

// The position of a name is its sub-set's index in m_subSets, in the plan of createMarkedSubSets
// and in the choice table of addMarkedOrUnmarkedDataToTrainList. Reordering one means reordering
// all of them. The tree hiding also recognises the sub-sets by these names.
const std::array<QString, 9>& ModelModifyDialog::subSetNames()
{
    static const std::array<QString, 9> names = {
        QStringLiteral("MarkVarMarkSample"),     QStringLiteral("MarkVarUnmarkSample"),
        QStringLiteral("UnmarkVarMarkSample"),   QStringLiteral("UnmarkVarUnmarkSample"),
        QStringLiteral("AllVarMarkSample"),      QStringLiteral("AllVarUnmarkSample"),
        QStringLiteral("AllVarAllSample"),       QStringLiteral("MarkVarAllSample"),
        QStringLiteral("UnmarkVarAllSample"),
    };
    return names;
}

ModelModifyDialog::ModelModifyDialog(QAbstractItemModel* treeModel, NodeBase* root, QAbstractItemView* view,
                                     QWidget* parent)
    : QDialog(parent)
    , m_root(root)
    , m_treeModel(qobject_cast<ProjectTreeModel*>(treeModel))
    , m_model(view != nullptr ? ProjectTreeModel::nodeOf(view->currentIndex()) : nullptr)
    , m_emptyBatch(new NodeBatchTreatment(QString()))
{
    // Points at the dialog's own empty batch until another is set, so code reading the steps finds
    // a node without children rather than null.
    m_batch = m_emptyBatch.get();
    // Must be read before the sub-sets are added, since adding them changes the tree. The
    // destructor uses it to tell the dialog's own changes from earlier ones.
    m_projectWasChanged = TreeChanges::isChanged(m_root);
    setWindowTitle(tr("Modify Model using New Samples and/or Variables"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(800, 650);
    // The order matters: initDialog fills the training list from these sub-sets, hiding them needs
    // the data tree that initDialog builds, and the signals come after that so that setting
    // initial states does not set off their slots.
    createMarkedSubSets();
    initDialog();
    hideMarkedSubSetsInTree();
    connectSignals();
    for (QPushButton* add : {m_trainAdd, m_validateAdd, m_predictAdd})
        add->setIcon(QIcon(QStringLiteral(":/res/add_Btn.png")));
    for (QPushButton* remove : {m_trainRemove, m_validateRemove, m_predictRemove})
        remove->setIcon(QIcon(QStringLiteral(":/res/delete_Btn.png")));
    m_ok->setIcon(QIcon(QStringLiteral(":/res/OK_Btn.png")));
    m_cancel->setIcon(QIcon(QStringLiteral(":/res/Cancel_Btn.png")));
    m_apply->setIcon(QIcon(QStringLiteral(":/res/apply_Btn.png")));
}

ModelModifyDialog::~ModelModifyDialog()
{
    // The method page's panels write into its methods: it goes before they do.
    delete m_methods;
    m_methods = nullptr;
    // Comes before the change mark is cleared, because taking the sub-sets out touches the tree
    // too. A project that was already changed when the dialog opened keeps its mark.
    removeMarkedSubSets();
    // The sub-sets were the dialog's own scaffolding, not an edit of the project.
    if (!m_projectWasChanged && m_root != nullptr)
        TreeChanges::clear(m_root);
}

// Null selects the empty batch. The OK and Apply check comes last, as it reads the count of the
// edited method list.
void ModelModifyDialog::setWorkingBatch(NodeBase* batch)
{
    m_batch = batch != nullptr ? batch : m_emptyBatch.get();
    slot_comBoxBatchNodeChanged(1);
    emit methodInBathChangedSignal();
    enableOrDisableOKAndApplyBtn();
}

// Searches the whole project by GUID; null without a project root.
NodeBase* ModelModifyDialog::find(const QString& guid) const
{
    return m_root != nullptr ? m_root->FindNodeInWholeTree(guid) : nullptr;
}

NodeBase* ModelModifyDialog::dataTreeNode() const
{
    return ProjectTreeModel::nodeOf(m_dataTree->currentIndex());
}

// Counts the steps of the working batch, whereas the OK and Apply check counts the edited copies
// in m_methods.
int ModelModifyDialog::methodCount() const
{
    return m_batch != nullptr ? m_batch->GetChildren().size() : 0;
}

ModelModifyDialog::MarkLists ModelModifyDialog::markLists() const
{
    MarkLists lists;
    // Stays null for another kind of node and also when no node was selected, since qobject_cast
    // passes null through.
    const ModelCalibrationFrame* frame = nullptr;
    if (auto* x = qobject_cast<NodeModelX*>(m_model))
        frame = &x->calibrationFrame();
    else if (auto* xy = qobject_cast<NodeModelXY*>(m_model))
        frame = &xy->calibrationFrame();
    if (frame == nullptr)
        return lists;
    lists.valid = true;
    lists.a = frame->markedRowGUIDs;
    // Without marked rows, all rows count as unmarked. With 10 rows and no marks, a is empty and b
    // holds all 10, so the Marked choice is disabled while Unmarked gives the same rows as All.
    // Columns follow the same rule in d.
    lists.b = orAll(frame->unmarkedRowGUIDs, frame->Mat_rowGUIDs, lists.a.isEmpty());
    lists.c = frame->markedColGUIDs;
    lists.d = orAll(frame->unmarkedColGUIDs, frame->Mat_colGUIDs, lists.c.isEmpty());
    lists.e = frame->Mat_colGUIDs;
    lists.f = frame->Mat_rowGUIDs;
    return lists;
}

void ModelModifyDialog::createMarkedSubSets()
{
    const MarkLists l = markLists();
    if (!l.valid)
        return;
    // The sub-sets are cut from the matrix in the model's own raw data folder. Without that folder
    // or matrix there are none, and the radio choices lead to an empty training list.
    NodeBase* rawFolder = m_model->GetSubNode(NodeBase::NT_NodeFoldRawDatas, false);
    auto* raw = rawFolder != nullptr
                    ? qobject_cast<NodeMatrix*>(rawFolder->GetSubNode(NodeBase::NT_NodeMatrix, false))
                    : nullptr;
    if (raw == nullptr)
        return;
    m_subSetFolder = raw->GetSubNode(NodeBase::NT_NodeFoldSubSets, false);
    // Decides at closing whether the folder may be removed, and when hiding whether the whole
    // folder row disappears or just the dialog's own sub-sets.
    m_folderExisted = m_subSetFolder != nullptr;

    // rows, columns, and whether an empty row list (else column list) drops the sub-set
    const struct { const QStringList& rows; const QStringList& cols; bool byRows; } plan[9] = {
        {l.a, l.c, true},  {l.b, l.c, true},  {l.a, l.d, false}, {l.b, l.d, false}, {l.a, l.e, false},
        {l.b, l.e, false}, {l.f, l.e, false}, {l.f, l.c, false}, {l.f, l.d, false},
    };
    // A sub-set that fails its test is freed at once and its slot in m_subSets stays null, which
    // later readers check for.
    for (int i = 0; i < 9; ++i) {
        auto subset = std::make_unique<NodeMatrixSubSet>(subSetNames()[size_t(i)], raw, plan[i].rows, plan[i].cols);
        if ((plan[i].byRows ? subset->getRowGUIDs() : subset->getColGUIDs()).isEmpty())
            continue;
        // The folder is created only when the first sub-set is worth keeping, so a model without
        // usable lists gets no empty folder. If creation fails, the pending sub-set is freed by
        // its unique_ptr.
        if (m_subSetFolder == nullptr) {
            m_subSetFolder = NodeFactrory::CreateNode(NodeBase::NT_NodeFoldSubSets);
            if (m_subSetFolder == nullptr)
                return;
            // Going through the tree model announces the new row to attached views; without a
            // model the node is attached directly.
            if (m_treeModel != nullptr)
                m_treeModel->appendChild(raw, m_subSetFolder);
            else
                raw->PushBackChildNode(m_subSetFolder);
        }
        // Stored before release hands the sub-set over to the tree. The array only refers to the
        // sub-sets from then on.
        m_subSets[size_t(i)] = subset.get();
        if (m_treeModel != nullptr)
            m_treeModel->appendChild(m_subSetFolder, subset.release());
        else
            m_subSetFolder->PushBackChildNode(subset.release());
    }
}

void ModelModifyDialog::removeMarkedSubSets()
{
    // Undoes the insertion by the same route, through the model when there is one, so that views
    // drop their rows. A node without a parent is deleted directly.
    auto remove = [this](NodeBase* node) {
        if (m_treeModel != nullptr)
            m_treeModel->removeChild(node);
        else if (node->GetParent() != nullptr)
            node->GetParent()->RemoveChildNode(node);
        else
            delete node;
    };
    // Each slot is reset to null, so calling this again does nothing.
    for (NodeMatrixSubSet*& subset : m_subSets) {
        if (subset != nullptr)
            remove(subset);
        subset = nullptr;
    }
    // The folder comes after its sub-sets because it must be empty. One that was there before, or
    // that has since gained other children, stays.
    if (m_subSetFolder != nullptr && !m_folderExisted && m_subSetFolder->GetChildren().isEmpty())
        remove(m_subSetFolder);
    m_subSetFolder = nullptr;
}

// Hiding is a setting of this dialog's view alone; other views of the same model are not affected.
void ModelModifyDialog::hideMarkedSubSetsInTree()
{
    if (m_treeModel == nullptr || m_model == nullptr)
        return;
    const QModelIndex modelIndex = m_treeModel->indexOf(m_model);
    if (!modelIndex.isValid() || m_treeModel->rowCount(modelIndex) == 0)
        return;
    // The walk goes by position: the model node's first child is taken as the raw data folder and
    // that folder's first child as the matrix. createMarkedSubSets finds them by type instead, so
    // a change in the order of the children would matter only here.
    const QModelIndex folderIndex = m_treeModel->index(0, 0, modelIndex);
    if (m_treeModel->rowCount(folderIndex) == 0)
        return;
    const QModelIndex matrixIndex = m_treeModel->index(0, 0, folderIndex);
    NodeBase* matrix = ProjectTreeModel::nodeOf(matrixIndex);
    if (matrix == nullptr || matrix->GetChildren().isEmpty())
        return;
    const QList<NodeBase*>& children = matrix->GetChildren();
    for (int row = 0; row < children.size(); ++row) {
        NodeBase* folder = children.at(row);
        if (folder == nullptr || folder->GetNodeType() != NodeBase::NT_NodeFoldSubSets)
            continue;
        const QModelIndex subIndex = m_treeModel->index(row, 0, matrixIndex);
        const QList<NodeBase*>& sets = folder->GetChildren();
        // Matching is by name. In a folder that existed before, sub-sets with other names stay
        // visible and can still be chosen.
        for (int s = 0; s < sets.size(); ++s)
            if (sets.at(s) != nullptr
                && std::find(subSetNames().begin(), subSetNames().end(), sets.at(s)->GetName()) != subSetNames().end())
                m_dataTree->setRowHidden(s, subIndex, true);
        if (!m_folderExisted)
            m_dataTree->setRowHidden(row, matrixIndex, true);
    }
}

void ModelModifyDialog::initDialog()
{
    m_checker = std::make_unique<CommonOPAboutBatch>();
    m_yKind = 0;
    // Both pages must exist before the calls below, which work on the training list, the radio
    // buttons and m_methods.
    QWidget* dataPage = createDataChangePage();
    QWidget* methodPage = createMethodsChangePage();
    slot_comBoxBatchNodeChanged(1);
    m_methods->updateMoveButtons();
    // Makes the last step current. The signals are not connected yet, so this only prepares the
    // page.
    m_methods->selectRow(m_methods->count() - 1);
    m_tabs = named(new QTabWidget, "tabs");
    m_tabs->addTab(dataPage, tr("Data Change"));
    m_tabs->addTab(methodPage, tr("Modeling Methods Change"));
    m_replace = named(new QCheckBox(tr("Replace the Original Model")), "replace");
    m_ok = named(new QPushButton(tr("OK")), "ok");
    m_cancel = named(new QPushButton(tr("Cancel")), "cancel");
    m_apply = named(new QPushButton(tr("Apply")), "apply");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{m_replace, m_ok, m_cancel, m_apply})
        bottom->addWidget(w);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_tabs, 0, 0);
    grid->addLayout(bottom, 1, 0);
    grid->setRowStretch(0, 1);

    // Can run only now that the OK and Apply buttons exist, since it sets their state.
    enableOrDisableOKAndApplyBtn();
    // Checks both All buttons before doWhenUseDataChanged reads them, so the dialog opens with the
    // sub-set of all variables and all samples as training data, if there is one.
    enableOrDisableRadioBtn();
    doWhenMethodInBathChanged();
    doWhenUseDataChanged();
    // Also without steps: no y widget and no set group stand there for nothing.
    updateDependentVariableWidgets(m_batch);
    showSetGroups();
}

QWidget* ModelModifyDialog::createDataChangePage()
{
    m_dataTree = named(new QTreeView, "dataTree");
    m_dataTree->setModel(m_treeModel);
    m_dataTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dataTree->setHeaderHidden(true);

    auto* frame = new QFrame;
    auto* column = new QVBoxLayout(frame);

    auto* yGrid = new QGridLayout;
    m_yLabel = named(new QLabel(tr("Dependent Variable y Selection")), "yLabel");
    m_yCombo = named(new QComboBox, "yCombo");
    m_multiY = named(new ButtonWithNotDisappearMenu(tr("Dependent Variable y Selection")), "multiY");
    m_multiY->setEnabled(false);
    m_yNote = named(new QLabel(tr("(The First y (y1) will be Applied for Variable Selection or OSC Pre-treatment "
                                  "etc., if Involved.)")),
                    "yNote");
    yGrid->addWidget(m_yLabel, 0, 0);
    // The single choice and the multiple choice share one grid cell, so they would overlap if both
    // were shown.
    yGrid->addWidget(m_yCombo, 0, 1);
    yGrid->addWidget(m_multiY, 0, 1);
    yGrid->addWidget(m_yNote, 1, 0, 1, 2);
    yGrid->setColumnStretch(1, 1);
    column->addLayout(yGrid);

    auto* useGrid = new QGridLayout;
    m_useData = named(new QComboBox, "useData");
    // doWhenUseDataChanged tests for index 0, so the marked-data entry has to stay first. Filling
    // the box makes that entry current, which is the mode the dialog opens in.
    m_useData->addItems({tr("using Marked or UnMarked Data"), tr("using New Data")});
    useGrid->addWidget(new QLabel(tr("Data Selection")), 0, 0);
    useGrid->addWidget(m_useData, 0, 1);
    useGrid->setColumnStretch(1, 1);
    column->addLayout(useGrid);

    m_markGroup = named(new QGroupBox(tr("Marked or Unmarked Sample/Variable Selection")), "markGroup");
    m_varMarked = named(new QRadioButton(tr("Marked")), "varMarked");
    m_varUnmarked = named(new QRadioButton(tr("Unmarked")), "varUnmarked");
    m_varAll = named(new QRadioButton(tr("all")), "varAll");
    m_sampleMarked = named(new QRadioButton(tr("Marked")), "sampleMarked");
    m_sampleUnmarked = named(new QRadioButton(tr("Unmarked")), "sampleUnmarked");
    m_sampleAll = named(new QRadioButton(tr("all")), "sampleAll");
    auto* markGrid = new QGridLayout(m_markGroup);
    markGrid->addWidget(new QLabel(tr("Variable")), 0, 0);
    markGrid->addWidget(radioRow(m_varMarked, m_varUnmarked, m_varAll), 0, 1);
    markGrid->addWidget(new QLabel(tr("Sample")), 1, 0);
    markGrid->addWidget(radioRow(m_sampleMarked, m_sampleUnmarked, m_sampleAll), 1, 1);
    column->addWidget(m_markGroup);

    m_trainAdd = named(new QPushButton(tr("Add")), "trainAdd");
    m_trainRemove = named(new QPushButton(tr("Remove")), "trainRemove");
    m_trainList = named(new QListWidget, "trainList");
    m_trainGroup = named(listGroup(tr("Training Set Selection"), m_trainAdd, m_trainRemove, m_trainList), "trainGroup");
    m_validateAdd = named(new QPushButton(tr("Add")), "validateAdd");
    m_validateRemove = named(new QPushButton(tr("Remove")), "validateRemove");
    m_validateList = named(new QListWidget, "validateList");
    m_validateGroup = named(listGroup(tr("Validation Set Selection"), m_validateAdd, m_validateRemove, m_validateList),
                            "validateGroup");
    m_predictAdd = named(new QPushButton(tr("Add")), "predictAdd");
    m_predictRemove = named(new QPushButton(tr("Remove")), "predictRemove");
    m_predictList = named(new QListWidget, "predictList");
    m_predictGroup = named(listGroup(tr("Prediction Set Selection"), m_predictAdd, m_predictRemove, m_predictList),
                           "predictGroup");
    for (QGroupBox* group : {m_trainGroup, m_validateGroup, m_predictGroup})
        column->addWidget(group);
    column->addStretch();

    auto* splitter = new QSplitter;
    splitter->addWidget(m_dataTree);
    splitter->addWidget(frame);
    // Neither the data tree nor the settings can be dragged to nothing; extra width goes to the
    // settings, which have the stretch factor.
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 400});
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(splitter);
    return page;
}

void ModelModifyDialog::connectSignals()
{
    connect(m_useData, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ModelModifyDialog::doWhenUseDataChanged);
    connect(this, &ModelModifyDialog::methodInBathChangedSignal, this, &ModelModifyDialog::doWhenMethodInBathChanged);
    // The two All buttons need no connection: choosing one unchecks Marked or Unmarked, whose
    // toggled signal fires. Going from Marked to Unmarked fires twice and refills the list twice,
    // and the last run sees the final state.
    for (QRadioButton* button : {m_varMarked, m_varUnmarked, m_sampleMarked, m_sampleUnmarked})
        connect(button, &QRadioButton::toggled, this, &ModelModifyDialog::doWhenRadioBtnCheckStateChanged);
    // The lists and the run copy the chosen data sets here.
    using MemoryGuard::guarded;
    connect(m_trainAdd, &QPushButton::clicked, this, guarded(this, &ModelModifyDialog::slotTrainListAddItem));
    connect(m_validateAdd, &QPushButton::clicked, this, guarded(this, &ModelModifyDialog::slotValidateListAddItem));
    connect(m_predictAdd, &QPushButton::clicked, this, guarded(this, &ModelModifyDialog::slotPredictionListAddItem));
    connect(m_trainRemove, &QPushButton::clicked, this, guarded(this, &ModelModifyDialog::slotTrainListRemoveItem));
    connect(m_validateRemove, &QPushButton::clicked, this,
            guarded(this, &ModelModifyDialog::slotValidateListRemoveItem));
    connect(m_predictRemove, &QPushButton::clicked, this,
            guarded(this, &ModelModifyDialog::slotPredictionListRemoveItem));
    if (m_dataTree->selectionModel() != nullptr)
        connect(m_dataTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &ModelModifyDialog::slot_isAbleAddBtn);
    connect(this, QOverload<>::of(&ModelModifyDialog::matChanged), this, &ModelModifyDialog::handleBtnWithManyYVar);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
    // OK and Apply run the same slot.
    connect(m_ok, &QPushButton::clicked, this, guarded(this, &ModelModifyDialog::slotOkBtn));
    connect(m_apply, &QPushButton::clicked, this, guarded(this, &ModelModifyDialog::slotOkBtn));
    connect(m_batchChoice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ModelModifyDialog::slot_comBoxBatchNodeChanged);
    connect(m_methods->m_addBtn, &QPushButton::clicked, this, &ModelModifyDialog::slot_addItem);
    connect(m_methods->m_removeBtn, &QPushButton::clicked, this, &ModelModifyDialog::slot_RemoveItem);
    connect(m_methods->m_moveUpBtn, &QPushButton::clicked, this, &ModelModifyDialog::slot_moveUpBtn);
    connect(m_methods->m_moveDnBtn, &QPushButton::clicked, this, &ModelModifyDialog::slot_moveDnBtn);
}

// Without valid lists the buttons are left as they were built, with none checked, which
// addMarkedOrUnmarkedDataToTrainList reads as All. A choice whose list is empty is disabled, so
// with every column marked and none listed as unmarked, Unmarked cannot be picked.
void ModelModifyDialog::enableOrDisableRadioBtn()
{
    const MarkLists l = markLists();
    if (!l.valid)
        return;
    m_varAll->setChecked(true);
    m_sampleAll->setChecked(true);
    m_varMarked->setEnabled(!l.c.isEmpty());
    m_varUnmarked->setEnabled(!l.d.isEmpty());
    m_sampleMarked->setEnabled(!l.a.isEmpty());
    m_sampleUnmarked->setEnabled(!l.b.isEmpty());
}

// Validation and prediction sets are optional here: one training entry and one method are enough.
void ModelModifyDialog::enableOrDisableOKAndApplyBtn()
{
    const bool enable = m_trainList->count() > 0 && m_methods->count() > 0;
    m_ok->setEnabled(enable);
    m_apply->setEnabled(enable);
}

// True does not force the buttons on but repeats the usual check, while false switches them off
// whatever the lists hold.
void ModelModifyDialog::enableOKApplyBtnSlot(bool enable)
{
    if (enable) {
        enableOrDisableOKAndApplyBtn();
    } else {
        m_ok->setEnabled(false);
        m_apply->setEnabled(false);
    }
}

void ModelModifyDialog::doWhenRadioBtnCheckStateChanged()
{
    // Cleared here because the next call adds nothing when the chosen sub-set does not exist; the
    // previous choice would otherwise stay in the list.
    m_trainList->clear();
    addMarkedOrUnmarkedDataToTrainList();
}

void ModelModifyDialog::addMarkedOrUnmarkedDataToTrainList()
{
    // Variable row by Sample row: marked, unmarked, all.
    static const int choice[3][3] = {{0, 1, 7}, {2, 3, 8}, {4, 5, 6}};
    const int variable = m_varMarked->isChecked() ? 0 : m_varUnmarked->isChecked() ? 1 : 2;
    const int sample = m_sampleMarked->isChecked() ? 0 : m_sampleUnmarked->isChecked() ? 1 : 2;
    if (NodeMatrixSubSet* subset = m_subSets[size_t(choice[variable][sample])])
        addFixedDataToTrainList(subset);
}

void ModelModifyDialog::addFixedDataToTrainList(NodeMatrixSubSet* subset)
{
    if (subset == nullptr)
        return;
    // In this mode the training list holds exactly one entry.
    m_trainList->clear();
    auto* item = new QListWidgetItem(subset->GetName());
    // The GUID under UserRole and the node type under UserRole + 3 are the roles
    // doWhenUseDataChanged saves and restores, so both places must agree.
    item->setData(Qt::UserRole, subset->GetGUID());
    item->setData(Qt::UserRole + 3, int(subset->GetNodeType()));
    m_trainList->addItem(item);
    // The y choices are refilled before matChanged goes out, so its listeners find those of the
    // new sub-set.
    fillDependentVariableChoices(subset->GetGUID());
    m_trainList->setCurrentItem(item);
    emit matChanged();
}

void ModelModifyDialog::doWhenUseDataChanged()
{
    // Entering the marked-data mode first stores the gathered entries by row, since the same list
    // widget is about to hold the sub-set. With three entries and the second current, keys 0 to 2
    // and current row 1 are kept. Running this branch twice in a row would store the sub-set's
    // entry in their place, so it belongs to a real change of mode.
    if (m_useData->currentIndex() == 0) {
        m_savedTexts.clear();
        m_savedIcons.clear();
        m_savedGUIDs.clear();
        m_savedTypes.clear();
        for (int row = 0; row < m_trainList->count(); ++row) {
            QListWidgetItem* item = m_trainList->item(row);
            m_savedTexts[row] = item->text();
            m_savedIcons[row] = item->icon();
            m_savedGUIDs[row] = item->data(Qt::UserRole);
            m_savedTypes[row] = item->data(Qt::UserRole + 3);
        }
        m_savedCurrentRow = m_trainList->currentRow();
        m_markGroup->show();
        m_trainGroup->hide();
        m_trainList->clear();
        addMarkedOrUnmarkedDataToTrainList();
    } else {
        m_trainList->clear();
        // Rebuilds the gathered entries with text, icon, GUID and type. At the first switch
        // nothing has been saved, as the list was empty when the dialog opened, so the list starts
        // empty.
        for (auto it = m_savedTexts.cbegin(); it != m_savedTexts.cend(); ++it) {
            auto* item = new QListWidgetItem(m_savedIcons.value(it.key()), it.value());
            item->setData(Qt::UserRole, m_savedGUIDs.value(it.key()));
            item->setData(Qt::UserRole + 3, m_savedTypes.value(it.key()));
            m_trainList->addItem(item);
        }
        if (!m_savedTexts.isEmpty())
            m_trainList->setCurrentRow(m_savedCurrentRow);
        // The saved copies are dropped once restored; the next switch to marked data takes new
        // ones from the list.
        m_savedTexts.clear();
        m_savedIcons.clear();
        m_savedGUIDs.clear();
        m_savedTypes.clear();
        m_savedCurrentRow = -1;
        m_markGroup->hide();
        m_trainGroup->show();
        m_trainRemove->setEnabled(m_trainList->count() > 0);
        // The y choices follow the entries brought back, not the sub-set of the other mode.
        if (m_trainList->count() > 0)
            fillDependentVariableChoices(m_trainList->item(0)->data(Qt::UserRole).toString());
        else
            clearDependentVariableChoices();
    }
    enableOrDisableOKAndApplyBtn();
    // Called by hand because the tree's current entry has not changed, so its currentChanged
    // signal would not come.
    slot_isAbleAddBtn(m_dataTree->currentIndex());
    // Sent in both modes, after the list, the y choices and the buttons are settled, so that the
    // multiple y button is brought up to date.
    emit matChanged();
}
