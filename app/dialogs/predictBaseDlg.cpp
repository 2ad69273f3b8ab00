/*
 * Builds a dialog that pairs one project model with one data selection and runs the model on it. A
 * change of the tree's current node sets the buttons; the add slots store the node's GUID in a
 * list, and adding a model also copies its processing steps into two batch trees, a working one
 * and a backup. OK and Apply call the virtual slot_okBtn, which leads to run(): it makes a private
 * data copy, checks y names for a validation, executes the working tree and hangs the result under
 * the model. The subclasses differ in type codes, title and the flag given to run().
 */
#include "predictBaseDlg.h"

#include "batch/BatchTreatment4NewSampleDlg.h"
#include "tree/DataTreeStart.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"

#include "batch/NodeBatchTreatment.h"
#include "batch/NodeBatchTreatment4NewSample.h"
#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"
#include "models/NodeModel.h"
#include "models/NodeModelXY.h"
#include "prediction/NodePrediction.h"
#include "pretreat/NodeCommandPretreat.h"
#include "transfer/NodeModelTransfer.h"
#include "validation/NodeValidation.h"
#include "varsel/NodeCommandVarSel.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

using namespace VLT::Interfaces;

namespace {

QPushButton* button(QWidget* parent, const QString& text, const char* icon, bool enabled)
{
    auto* b = new QPushButton(QIcon(QStringLiteral(":/res/") + QLatin1String(icon)), text, parent);
    b->setEnabled(enabled);
    return b;
}

bool isDataType(int type)
{
    return type == NodeBase::NT_NodeMatrix || type == NodeBase::NT_NodeMatrixRowSet
        || type == NodeBase::NT_NodeMatrixColSet || type == NodeBase::NT_NodeMatrixSubSet
        || type == NodeBase::NT_NodeMatrixDataRef;
}

// A row set and a column set of one matrix may share the data list.
bool arePartners(NodeBase* listed, NodeBase* current)
{
    auto* a = qobject_cast<NodeMatrixSubSet*>(listed);
    auto* b = qobject_cast<NodeMatrixSubSet*>(current);
    if (a == nullptr || b == nullptr)
        return false;
    const int ta = a->GetNodeType();
    const int tb = b->GetNodeType();
    // One set must select rows and the other columns, in either order. Two row sets are refused
    // because createSelectedDataMatrix could not form a block from them.
    const bool pair = (ta == NodeBase::NT_NodeMatrixRowSet && tb == NodeBase::NT_NodeMatrixColSet)
        || (ta == NodeBase::NT_NodeMatrixColSet && tb == NodeBase::NT_NodeMatrixRowSet);
    return pair && a->getParentMatrix() == b->getParentMatrix();
}

// The column and row views of one entry pair, in either order.
NodeMatrixSubSet* setOfType(NodeBase* a, NodeBase* b, int type)
{
    for (NodeBase* node : {a, b})
        if (node->GetNodeType() == type)
            return qobject_cast<NodeMatrixSubSet*>(node);
    return nullptr;
}

} // namespace

predictBaseDlg::predictBaseDlg(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : QDialog(parent)
    , m_treeModel(treeModel)
    , m_root(root)
    , m_batchNode(std::make_unique<NodeBatchTreatment>(QStringLiteral("Batchtreatment")))
    , m_batchNodeBackup(std::make_unique<NodeBatchTreatment>(QStringLiteral("Batchtreatment")))
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Prediction"));
    resize(800, 300);

    auto* layout = new QHBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter);
    m_treeView = new QTreeView(splitter);
    m_treeView->setModel(m_treeModel);
    m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_treeView->setHeaderHidden(true);
    auto* right = new QWidget(splitter);
    // The order of these two calls fixes the indexes used by the stretch factors: 0 is the tree, 1
    // the right side, which takes the extra width when the dialog grows.
    splitter->addWidget(m_treeView);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);

    auto* modelBox = new QGroupBox(tr("Applied Model"), right);
    auto* modelColumn = new QVBoxLayout(modelBox);
    auto* modelRow = new QHBoxLayout;
    auto* modelButtons = new QVBoxLayout;
    m_addModelBtn = button(modelBox, tr("Add"), "add_Btn.png", false);
    m_removeModelBtn = button(modelBox, tr("Remove"), "delete_Btn.png", false);
    modelButtons->addWidget(m_addModelBtn);
    modelButtons->addWidget(m_removeModelBtn);
    modelButtons->addStretch();
    m_modelList = new QListWidget(modelBox);
    modelRow->addLayout(modelButtons);
    modelRow->addWidget(m_modelList, 1);
    modelColumn->addLayout(modelRow);
    m_pretreatBtn = button(modelBox, tr("Methods Selection for Data Pre-processing."), "pretreat_Btn.png", true);
    modelColumn->addWidget(m_pretreatBtn);
    column->addWidget(modelBox);

    auto* dataBox = new QGroupBox(tr("Data Selection"), right);
    auto* dataRow = new QHBoxLayout(dataBox);
    auto* dataButtons = new QVBoxLayout;
    m_addDataBtn = button(dataBox, tr("Add"), "add_Btn.png", false);
    m_removeDataBtn = button(dataBox, tr("Remove"), "delete_Btn.png", false);
    dataButtons->addWidget(m_addDataBtn);
    dataButtons->addWidget(m_removeDataBtn);
    dataButtons->addStretch();
    m_dataList = new QListWidget(dataBox);
    dataRow->addLayout(dataButtons);
    dataRow->addWidget(m_dataList);
    column->addWidget(dataBox);

    auto* buttons = new QHBoxLayout;
    m_okBtn = button(right, tr("OK"), "OK_Btn.png", false);
    m_cancelBtn = button(right, tr("Cancel"), "Cancel_Btn.png", true);
    m_applyBtn = button(right, tr("Apply"), "apply_Btn.png", false);
    buttons->addStretch();
    buttons->addWidget(m_okBtn);
    buttons->addWidget(m_cancelBtn);
    buttons->addWidget(m_applyBtn);
    column->addLayout(buttons);

    // setModel created the selection model, so this connection has to come after it. Listening to
    // currentChanged covers moves by keyboard as well as by mouse, and the lambda calls the
    // virtual slot, so an override is reached.
    if (m_treeView->selectionModel() != nullptr)
        connect(m_treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current, const QModelIndex&) { slot_treeViewPressed(current); });
    connect(m_addDataBtn, &QPushButton::clicked, this, &predictBaseDlg::slot_addMatrix);
    connect(m_removeDataBtn, &QPushButton::clicked, this, &predictBaseDlg::slot_removeMatrix);
    connect(m_pretreatBtn, &QPushButton::clicked, this, &predictBaseDlg::slot_pretreatBtn);
    connect(m_addModelBtn, &QPushButton::clicked, this, &predictBaseDlg::slot_addModel);
    connect(m_removeModelBtn, &QPushButton::clicked, this, &predictBaseDlg::slot_removeModel);
    // The pointer names the base slot, but the call is virtual, so a prediction subclass gets its
    // own slot_okBtn. Qt runs slots in the order they were connected: the run is over before the
    // next connection decides about closing.
    connect(m_okBtn, &QPushButton::clicked, this, &predictBaseDlg::slot_okBtn);
    // Without a model the run was not tried; the dialog stays for one to be added.
    connect(m_okBtn, &QPushButton::clicked, this, [this] {
        if (m_modelList->count() > 0)
            close();
    });
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(m_applyBtn, &QPushButton::clicked, this, &predictBaseDlg::slot_okBtn);
    // Data or a model the dialog can apply.
    DataTreeStart::applyAtData(*m_treeView, [this](NodeBase* node) { return acceptsModel(node); });
}

// Defined here, where NodeBatchTreatment is a complete type. The header only declares it, and
// unique_ptr needs the full type to delete it.
predictBaseDlg::~predictBaseDlg() = default;

// The lists keep GUIDs and no node pointers, so a node is looked up in the tree again when it is
// needed. Callers must expect null, which is also the answer without a root.
NodeBase* predictBaseDlg::nodeOf(const QString& guid) const
{
    return m_root != nullptr ? m_root->FindNodeInWholeTree(guid) : nullptr;
}

NodeBase* predictBaseDlg::currentNode() const
{
    const QModelIndex index = m_treeView->currentIndex();
    return index.isValid() ? static_cast<NodeBase*>(index.internalPointer()) : nullptr;
}

// An empty type list accepts whatever casts to NodeModel; otherwise the node's exact type code
// must be listed. The list is read at each call because subclasses fill it only after the base
// constructor has finished. With a filled list, node must not be null.
bool predictBaseDlg::acceptsModel(NodeBase* node) const
{
    if (m_modelTypes.isEmpty())
        return qobject_cast<NodeModel*>(node) != nullptr;
    return m_modelTypes.contains(int(node->GetNodeType()));
}

void predictBaseDlg::slot_treeViewPressed(const QModelIndex& index)
{
    if (index.row() < 0 || index.column() < 0 || index.model() == nullptr)
        return;
    // Both Add buttons start off, so a node that is neither data nor an accepted model leaves them
    // disabled.
    m_addDataBtn->setEnabled(false);
    m_addModelBtn->setEnabled(false);
    auto* node = static_cast<NodeBase*>(index.internalPointer());
    if (node == nullptr)
        return;
    if (isDataType(node->GetNodeType())) {
        if (m_dataList->count() >= 2) {
            m_removeDataBtn->setEnabled(true);
        } else if (m_dataList->count() == 1) {
            NodeBase* listed = nodeOf(m_dataList->item(0)->data(Qt::UserRole).toString());
            // A second entry is allowed only as the counterpart of the first. With a whole matrix
            // listed, arePartners gives false and Add stays off.
            m_addDataBtn->setEnabled(arePartners(listed, node));
            m_removeDataBtn->setEnabled(true);
        } else {
            m_addDataBtn->setEnabled(true);
            m_removeDataBtn->setEnabled(false);
        }
    }
    if (acceptsModel(node)) {
        m_addModelBtn->setEnabled(m_modelList->count() == 0);
        m_removeModelBtn->setEnabled(m_modelList->count() != 0);
    }
}

void predictBaseDlg::addEntry(QListWidget* list, NodeBase* node)
{
    auto* item = new QListWidgetItem(node->GetName(), list);
    item->setData(Qt::UserRole, node->GetGUID());
    list->setCurrentItem(item);
}

// Does not check the node type itself but relies on slot_treeViewPressed having enabled Add. OK
// and Apply open up with data alone; run() warns if no model has been listed by then.
void predictBaseDlg::slot_addMatrix()
{
    NodeBase* node = currentNode();
    if (node == nullptr)
        return;
    m_addDataBtn->setEnabled(false);
    m_removeDataBtn->setEnabled(true);
    m_okBtn->setEnabled(true);
    m_applyBtn->setEnabled(true);
    addEntry(m_dataList, node);
}

void predictBaseDlg::slot_addModel()
{
    auto* model = qobject_cast<NodeModel*>(currentNode());
    if (model == nullptr)
        return;
    if (m_dataList->count() > 0) {
        m_okBtn->setEnabled(true);
        m_applyBtn->setEnabled(true);
    }
    addEntry(m_modelList, model);
    m_addModelBtn->setEnabled(false);
    m_removeModelBtn->setEnabled(true);
    // The steps of an earlier model must go first, since collectSteps only appends.
    m_batchNode->RemoveAllChildren();
    m_batchNodeBackup->RemoveAllChildren();
    collectSteps(model);
}

// Fills both batch trees in the same order: the history of the training data, then the model's own
// steps. Two history steps and an own batch of one pretreatment followed by one step of another
// kind give four children in each tree and three check boxes.
void predictBaseDlg::collectSteps(NodeModel* model)
{
    auto take = [this](NodeBase* step, bool selectable) {
        // Each tree gets its own clone, so removing a step from the working tree leaves the backup
        // and the model's original as they are.
        m_batchNode->PushBackChildNode(step->Clone());
        m_batchNodeBackup->PushBackChildNode(step->Clone());
        if (!selectable)
            return;
        auto* box = new QCheckBox(step->GetName(), this);
        box->setChecked(true);
        box->hide();
        m_stepCheckBoxes << box;
    };
    auto batchOf = [](NodeBase* node) -> NodeBase* {
        for (NodeBase* child : node->GetChildren())
            if (child->GetNodeType() == NodeBase::NT_NodeBatchTreatment)
                return child;
        return nullptr;
    };
    // First the steps that made the training data from their source.
    for (NodeBase* child : model->GetChildren()) {
        // Fold nodes without children are passed over. The first one with children ends the
        // search, whether or not a batch is found below it.
        if (child->GetNodeType() != NodeBase::NT_NodeFoldRawDatas || child->GetChildren().isEmpty())
            continue;
        if (NodeBase* history = batchOf(child->GetChildren().first()))
            for (NodeBase* step : history->GetChildren())
                take(step, true);
        break;
    }
    // Then the model's own steps; only pretreatments and variable selections can be left out.
    if (NodeBase* own = batchOf(model))
        for (NodeBase* step : own->GetChildren())
            take(step, qobject_cast<NodeCommandPretreat*>(step) != nullptr
                           || qobject_cast<NodeCommandVarSel*>(step) != nullptr);
}

void predictBaseDlg::slot_removeMatrix()
{
    QListWidgetItem* item = m_dataList->currentItem();
    if (item == nullptr)
        return;
    delete m_dataList->takeItem(m_dataList->row(item));
    slot_treeViewPressed(m_treeView->currentIndex());
    if (m_dataList->count() == 0) {
        m_okBtn->setEnabled(false);
        m_applyBtn->setEnabled(false);
    }
    m_removeDataBtn->setEnabled(false);
}

void predictBaseDlg::slot_removeModel()
{
    QListWidgetItem* item = m_modelList->currentItem();
    if (item == nullptr)
        return;
    delete m_modelList->takeItem(m_modelList->row(item));
    m_batchNode->RemoveAllChildren();
    m_batchNodeBackup->RemoveAllChildren();
    // The boxes go before the dialog. Once it has been opened they are its children, so deleting
    // the dialog first would leave dangling pointers in the vector; a child deleted first takes
    // itself off its parent's list.
    qDeleteAll(m_stepCheckBoxes);
    m_stepCheckBoxes.clear();
    delete m_pretreatDialog;
    m_pretreatDialog = nullptr;
    slot_treeViewPressed(m_treeView->currentIndex());
    if (m_modelList->count() == 0) {
        m_okBtn->setEnabled(false);
        m_applyBtn->setEnabled(false);
    }
    m_removeModelBtn->setEnabled(false);
}

void predictBaseDlg::slot_pretreatBtn()
{
    if (m_modelList->count() == 0 || nodeOf(m_modelList->item(0)->data(Qt::UserRole).toString()) == nullptr)
        return;
    // Built once per model and then kept, so the ticks survive between openings; slot_removeModel
    // throws it away.
    if (m_pretreatDialog == nullptr) {
        m_pretreatDialog = new QDialog(this);
        m_pretreatDialog->setWindowFlags(windowFlags());
        m_pretreatDialog->setWindowTitle(tr("Methods Selection for Data Pre-processing."));
        m_pretreatDialog->resize(400, 300);
        auto* layout = new QVBoxLayout(m_pretreatDialog);
        auto* box = new QGroupBox(tr("Methods Selection for Data Pre-processing."), m_pretreatDialog);
        auto* boxes = new QVBoxLayout(box);
        for (QCheckBox* check : m_stepCheckBoxes) {
            // The boxes were hidden when created, and a change of parent hides a widget as well,
            // so show() is needed before the layout gives them room.
            check->setParent(box);
            boxes->addWidget(check);
            check->show();
        }
        layout->addWidget(box);
        auto* row = new QHBoxLayout;
        auto* ok = new QPushButton(tr("Ok"), m_pretreatDialog);
        auto* cancel = new QPushButton(tr("Cancel"), m_pretreatDialog);
        row->addStretch();
        row->addWidget(ok);
        row->addWidget(cancel);
        layout->addLayout(row);
        connect(ok, &QPushButton::clicked, this, &predictBaseDlg::slot_createNewBatchNode);
        connect(cancel, &QPushButton::clicked, this, &predictBaseDlg::slot_closeCheckBox);
    }
    Prompt::exec(*m_pretreatDialog);
}

// Starts again from the backup, so steps left out by an earlier Ok are back before the current
// ticks are applied.
void predictBaseDlg::slot_createNewBatchNode()
{
    m_batchNode->CloneFrom(*m_batchNodeBackup);
    // Going from the end keeps the lower indexes valid while children are removed. To drop 0 and
    // 2, taking 2 first works; taking 0 first would move the old 2 to 1.
    for (int i = m_stepCheckBoxes.size() - 1; i >= 0; --i)
        if (!m_stepCheckBoxes.at(i)->isChecked() && i < m_batchNode->GetChildren().size())
            m_batchNode->RemoveChildNode(i);
    if (m_pretreatDialog != nullptr)
        m_pretreatDialog->close();
}

void predictBaseDlg::slot_closeCheckBox()
{
    if (m_pretreatDialog != nullptr)
        m_pretreatDialog->close();
}

void predictBaseDlg::slot_isAddY(int)
{
}

NodeModel* predictBaseDlg::getSelectedModel() const
{
    if (m_modelList->count() != 1)
        return nullptr;
    return qobject_cast<NodeModel*>(nodeOf(m_modelList->item(0)->data(Qt::UserRole).toString()));
}

// Returns a new matrix that the caller has to delete, or null when the list is empty, an entry
// cannot be resolved or a pair does not fit.
NodeMatrix* predictBaseDlg::createSelectedDataMatrix() const
{
    if (m_dataList->count() == 1) {
        NodeBase* node = nodeOf(m_dataList->item(0)->data(Qt::UserRole).toString());
        if (auto* matrix = qobject_cast<NodeMatrix*>(node))
            return qobject_cast<NodeMatrix*>(matrix->Clone());
        if (auto* set = qobject_cast<NodeMatrixSubSet*>(node))
            return set->Convert2Matrix(true);
        return nullptr;
    }
    if (m_dataList->count() == 2) {
        NodeBase* first = nodeOf(m_dataList->item(0)->data(Qt::UserRole).toString());
        NodeBase* second = nodeOf(m_dataList->item(1)->data(Qt::UserRole).toString());
        if (first == nullptr || second == nullptr)
            return nullptr;
        NodeMatrixSubSet* rows = setOfType(first, second, NodeBase::NT_NodeMatrixRowSet);
        NodeMatrixSubSet* cols = setOfType(first, second, NodeBase::NT_NodeMatrixColSet);
        if (rows == nullptr || cols == nullptr)
            return nullptr;
        // Rows come from one set and columns from the other: five rows and two columns give a
        // block of 5 by 2. The row set's parent stands for both, because arePartners asked for the
        // same parent before Add was enabled for the second entry.
        NodeMatrixSubSet combined(QString(), rows->getParentMatrix(), rows->getRowGUIDs(), cols->getColGUIDs());
        return combined.Convert2Matrix(true);
    }
    return nullptr;
}

void predictBaseDlg::slot_okBtn()
{
    run(true);
}

void predictBaseDlg::run(bool validation)
{
    if (m_modelList->count() == 0) {
        Prompt::warning(this, tr("Warning!"),
                        tr("No model is chosen: add the model to apply from the project tree first."));
        return;
    }
    if (m_dataList->count() == 0)
        return;
    NodeModel* model = getSelectedModel();
    if (model == nullptr)
        return;
    std::unique_ptr<NodeMatrix> data;
    // Building the matrix copies the data, so it happens inside the guard. The null test comes
    // second and therefore sees the pointer that the lambda has set.
    if (!MemoryGuard::within([&] { data.reset(createSelectedDataMatrix()); }) || !data)
        return;

    QStringList yNames;
    if (validation) {
        const NodeModelXY* xy = qobject_cast<NodeModelXY*>(model);
        // For a transfer model the inner model decides on the y names. If that one is not a
        // NodeModelXY, xy becomes null and the check is skipped.
        if (auto* transfer = qobject_cast<NodeModelTransfer*>(model))
            if (auto* inner = transfer->GetFirstChildOfClass<NodeModel>())
                xy = qobject_cast<NodeModelXY*>(inner);
        if (xy != nullptr) {
            yNames = xy->getYNames();
            // Every y of the model must be in the data, not only the first.
            for (const QString& name : yNames) {
                // With y names A and B and data titled only A, the first round passes and the
                // second stops the run. The data copy is still owned by the unique_ptr and is
                // freed on this return.
                if (!data->getY_Title().contains(name)) {
                    Prompt::warning(this, tr("Warning!"),
                                    tr("No Dependent Variable y Contained in the Current Dataset."));
                    return;
                }
            }
        }
    }

    NodeBatchTreatment4NewSample runner(QStringLiteral("NodeBatchTreatment4NewSample"));
    // The receiver is known only as a QObject, so the string form is used: Qt looks the slot up by
    // its text at run time, and the receiver's class must declare it with this signature.
    if (m_msgReceiver != nullptr)
        connect(&runner, SIGNAL(reportMsg(QSharedPointer<VLT::Interfaces::Msg>)), m_msgReceiver,
                SLOT(onReportMsg(QSharedPointer<VLT::Interfaces::Msg>)));
    // These variables stand outside the block so they can be read once the run dialog is gone. The
    // runner is declared even earlier and so outlives the dialog that points to it.
    NodeBase* output = nullptr;
    int result = -1;
    bool toldWhy = false;
    {
        // The dialog holds the data copy until the run takes it over; it is
        // handed over before the run starts, which moves it to its thread.
        BatchTreatment4NewSampleDlg dialog(&runner, model, m_batchNode.get(), output, data.release(), true, yNames,
                                           false, true, false, this);
        dialog.takeOverInputs();
        // Start is triggered from here, so the run needs no click in the run dialog. exec then
        // blocks until that dialog closes, and only afterwards is the result read.
        dialog.on_pushButtonStart_clicked();
        Prompt::exec(dialog);
        result = dialog.m_result;
        toldWhy = dialog.toldWhy();
    }
    // Owned from here on, so an output that comes with a non-zero result is deleted on the early
    // return.
    std::unique_ptr<NodeBase> made(output);
    if (result != 0 || !made) {
        if (!toldWhy)
            Prompt::information(this, tr("Information"), tr("Calculation Failed"));
        return;
    }
    made->SetName(model->AssignNewChildName(validation ? QStringLiteral("Validation") : QStringLiteral("Prediction"),
                                            false));
    // The node's basic information carries its name too.
    if (auto* v = qobject_cast<NodeValidation*>(made.get()))
        v->setNodeNameOfValidationNodeBasicInfo(made->GetName());
    else if (auto* p = qobject_cast<NodePrediction*>(made.get()))
        p->setNodeNameOfPredictionNodeBasicInfo(made->GetName());
    // The GUID is read before release(), which leaves made empty. The signal goes out last, when
    // the node already hangs under the model and a receiver can look it up.
    const QString guid = made->GetGUID();
    model->PushBackChildNode(made.release());
    emit singal_updataProject(guid);
}

// ---- the five dialogs ----

regressionredicationDlg::regressionredicationDlg(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : predictBaseDlg(treeModel, root, parent)
{
    // The same codes stand in regressionValidationDlg. A type added to one list has to be added to
    // the other if both dialogs are to accept the same models.
    setModelTypes({0x202000, 0x209000, 0x20a000, 0x216000, 0x20b000, 0x214000, 0x240091, 0x2400a1, 0x2400b1,
                   0x2400d1, 0x240092, 0x2400a2, 0x2400b2, 0x2400d2, 0x240093, 0x2400a3, 0x2400b3, 0x2400d3,
                   0x240095, 0x2400a5, 0x2400b5, 0x2400d5});
}

void regressionredicationDlg::slot_okBtn()
{
    run(false);
}

regressionValidationDlg::regressionValidationDlg(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : predictBaseDlg(treeModel, root, parent)
{
    setModelTypes({0x202000, 0x209000, 0x20a000, 0x216000, 0x20b000, 0x214000, 0x240091, 0x2400a1, 0x2400b1,
                   0x2400d1, 0x240092, 0x2400a2, 0x2400b2, 0x2400d2, 0x240093, 0x2400a3, 0x2400b3, 0x2400d3,
                   0x240095, 0x2400a5, 0x2400b5, 0x2400d5});
    // Replaces the title set by the base constructor. slot_okBtn is not overridden here, so the
    // base version runs with validation switched on.
    setWindowTitle(tr("Validation"));
}

classificationPredictionDlg::classificationPredictionDlg(QAbstractItemModel* treeModel, NodeBase* root,
                                                         QWidget* parent)
    : predictBaseDlg(treeModel, root, parent)
{
    // Kept equal to the list in classifiationValidationDlg; a model whose code is absent leaves
    // Add disabled.
    setModelTypes({0x206000, 0x211000, 0x20e000, 0x217000, 0x20f000, 0x215000, 0x213000, 0x240042, 0x240041,
                   0x240052, 0x240051, 0x240062, 0x240061, 0x240082, 0x240081});
}

void classificationPredictionDlg::slot_okBtn()
{
    run(false);
}

classifiationValidationDlg::classifiationValidationDlg(QAbstractItemModel* treeModel, NodeBase* root,
                                                       QWidget* parent)
    : predictBaseDlg(treeModel, root, parent)
{
    setModelTypes({0x206000, 0x211000, 0x20e000, 0x217000, 0x20f000, 0x215000, 0x213000, 0x240042, 0x240041,
                   0x240052, 0x240051, 0x240062, 0x240061, 0x240082, 0x240081});
    setWindowTitle(tr("Validation"));
}

exploringlyPredictionDlg::exploringlyPredictionDlg(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : predictBaseDlg(treeModel, root, parent)
{
    // None of these codes occurs in the regression or classification lists, so such models are
    // offered for prediction only.
    setModelTypes({0x201000, 0x208000, 0x204000, 0x240012, 0x240011});
}

void exploringlyPredictionDlg::slot_okBtn()
{
    run(false);
}
