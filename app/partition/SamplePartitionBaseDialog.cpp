/*
 * Splits the samples of the chosen data into a calibration and a validation set and adds both as
 * nodes to the project tree. Adding or removing data edits m_chosenGUIDs together with the visible
 * list, then emits matChanged, which refreshes the OK button, the specific part of the dialog and
 * the set sizes. OK runs on_okBtn_clicked, which reports whether the split succeeded; splitOrder
 * and setPartitionRows turn sample positions into the two row GUID lists. createPartitionNodes
 * reads those lists, so it must run only after a successful split.
 */
#include "partition/SamplePartitionBaseDialog.h"

#include "tree/DataChoice.h"
#include "tree/DataTreeStart.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"

#include "core/Msg.h"
#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeView>

using namespace VLT::Interfaces;

namespace {

QPushButton* iconButton(const QString& text, const char* icon, QWidget* parent)
{
    return new QPushButton(QIcon(QStringLiteral(":/res/") + QLatin1String(icon)), text, parent);
}

// A null node gives false, since qobject_cast passes null through.
bool isWholeMatrix(const NodeBase* node)
{
    return qobject_cast<const NodeMatrix*>(node) != nullptr;
}

} // namespace

// Builds all widgets before connecting anything, so no slot meets a missing widget. The tree gets
// its starting state last, when the Add button can already follow it.
SamplePartitionBaseDialog::SamplePartitionBaseDialog(ProjectTreeModel* treeModel, NodeBase* root, QWidget* parent)
    : QDialog(parent)
    , m_treeModel(treeModel)
    , m_root(root)
{
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    m_treeView = new QTreeView(splitter);
    m_treeView->setModel(m_treeModel);
    m_treeView->setExpandsOnDoubleClick(true);
    m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* right = new QFrame(splitter);
    auto* rightGrid = new QGridLayout(right);
    rightGrid->setContentsMargins(6, 0, 6, 0);

    auto* selection = new QGroupBox(tr("Data Selection"), right);
    auto* selectionGrid = new QGridLayout(selection);
    m_addBtn = iconButton(tr("Add"), "add_Btn.png", selection);
    m_removeBtn = iconButton(tr("Remove"), "delete_Btn.png", selection);
    m_dataList = new QListWidget(selection);
    m_dataList->setMinimumHeight(50);
    selectionGrid->addWidget(m_addBtn, 0, 0);
    selectionGrid->addWidget(m_removeBtn, 1, 0);
    selectionGrid->addWidget(m_dataList, 0, 1, 2, 1);
    selectionGrid->setColumnStretch(0, 0);
    selectionGrid->setColumnStretch(1, 1);
    rightGrid->addWidget(selection, 0, 0);

    m_paraGroup = new QGroupBox(tr("Sample Partition Parameters"), right);
    m_paraGrid = new QGridLayout(m_paraGroup);
    m_calibrationName = new QLineEdit(tr("Calibration Set"), m_paraGroup);
    m_validationName = new QLineEdit(tr("Validation Set"), m_paraGroup);
    m_calibrationNumLabel = new QLabel(tr("Calibration Set Sample Num"), m_paraGroup);
    m_validationNumLabel = new QLabel(tr("Validation Set Sample Num"), m_paraGroup);
    m_calibrationNum = new QSpinBox(m_paraGroup);
    m_validationNum = new QSpinBox(m_paraGroup);
    // Never edited by the user: updatepart2SpinBox derives it, which keeps the two counts adding
    // up to the sample count.
    m_validationNum->setEnabled(false);
    m_paraGrid->addWidget(new QLabel(tr("Calibration Set Name"), m_paraGroup), 0, 0);
    m_paraGrid->addWidget(m_calibrationName, 0, 1);
    m_paraGrid->addWidget(m_calibrationNumLabel, 0, 2);
    m_paraGrid->addWidget(m_calibrationNum, 0, 3);
    m_paraGrid->addWidget(new QLabel(tr("Validation Set Name"), m_paraGroup), 1, 0);
    m_paraGrid->addWidget(m_validationName, 1, 1);
    m_paraGrid->addWidget(m_validationNumLabel, 1, 2);
    m_paraGrid->addWidget(m_validationNum, 1, 3);
    // The names get the room, at least a default name with a number; the counts are short.
    m_paraGrid->setColumnStretch(1, 1);
    const int nameWidth = m_calibrationName->fontMetrics().horizontalAdvance(tr("Calibration Set_00")) + 12;
    m_calibrationName->setMinimumWidth(nameWidth);
    m_validationName->setMinimumWidth(nameWidth);
    rightGrid->addWidget(m_paraGroup, 1, 0);

    // Both widgets already joined the splitter as its children; adding them again fixes their
    // order, tree left and parameters right, on which the sizes and stretch factors below rely.
    splitter->addWidget(m_treeView);
    splitter->addWidget(right);
    splitter->setSizes({180, 400});
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    // okButton() looks the button up in this box, so the box has to exist before the first call.
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton()->setText(tr("OK"));
    okButton()->setIcon(QIcon(QStringLiteral(":/res/OK_Btn.png")));
    m_buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    m_buttonBox->button(QDialogButtonBox::Cancel)->setIcon(QIcon(QStringLiteral(":/res/Cancel_Btn.png")));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_buttonBox);
    buttons->addStretch(1);

    auto* grid = new QGridLayout(this);
    grid->addWidget(splitter, 0, 0);
    grid->addLayout(buttons, 1, 0);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 0);
    setSizeGripEnabled(true);
    m_addBtn->setEnabled(false);
    m_removeBtn->setEnabled(false);
    okButton()->setEnabled(false);

    // The signal also fires when code changes the value or when a new range forces another one, so
    // updatepart1SpinBox triggers this slot while it is still working.
    connect(m_calibrationNum, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &SamplePartitionBaseDialog::updatepart2SpinBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &SamplePartitionBaseDialog::on_okBtn_clicked_base);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_addBtn, &QPushButton::clicked, this, &SamplePartitionBaseDialog::addMatrix);
    connect(m_removeBtn, &QPushButton::clicked, this, &SamplePartitionBaseDialog::deleteMatrix);
    // Slots run in the order of these connections. During selfDoWhenMatChanged the members
    // m_sampleNum and m_yTitles and both counts therefore still describe the previous choice;
    // updatepart1SpinBox renews them last.
    connect(this, &SamplePartitionBaseDialog::matChanged, this, &SamplePartitionBaseDialog::doWhenParaOrMatChanged);
    connect(this, &SamplePartitionBaseDialog::matChanged, this, &SamplePartitionBaseDialog::selfDoWhenMatChanged);
    connect(this, &SamplePartitionBaseDialog::matChanged, this, &SamplePartitionBaseDialog::updatepart1SpinBox);
    // The connection belongs to the selection model of this moment. Another setModel call would
    // give the view a new one and the Add button would stop following the tree.
    if (m_treeView->selectionModel() != nullptr)
        connect(m_treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &SamplePartitionBaseDialog::enableOrDisableAddBtn);

    DataTreeStart::apply(*m_treeView);
    // Covers a start at which the current index did not change and no signal came.
    enableOrDisableAddBtn();
    m_sampleNum = 0;
    m_variableNum = 0;
}

SamplePartitionBaseDialog::~SamplePartitionBaseDialog() = default;

QPushButton* SamplePartitionBaseDialog::okButton() const
{
    return m_buttonBox->button(QDialogButtonBox::Ok);
}

// The icon is a file name below :/res/; an empty one leaves the window icon as it is.
void SamplePartitionBaseDialog::setTitleAndIcon(const QString& title, const QString& icon)
{
    setWindowTitle(title);
    if (!icon.isEmpty())
        setWindowIcon(QIcon(QStringLiteral(":/res/") + icon));
}

// ---- choosing data ----

NodeBase* SamplePartitionBaseDialog::currentTreeNode() const
{
    return ProjectTreeModel::nodeOf(m_treeView->currentIndex());
}

// An invalid index, whose row is -1, is ignored and the current node stays.
void SamplePartitionBaseDialog::setCurrentTreeIndex(const QModelIndex& index)
{
    if (index.row() < 0 || index.column() < 0 || index.model() == nullptr)
        return;
    m_treeView->setCurrentIndex(index);
    // No change signal when the index was current already.
    enableOrDisableAddBtn();
}

// The answer depends on the current node and on what is already chosen, so this has to run again
// after a change of either one.
void SamplePartitionBaseDialog::enableOrDisableAddBtn()
{
    if (NodeBase* node = currentTreeNode())
        m_addBtn->setEnabled(DataChoice::canAdd(node, m_chosenGUIDs, m_root));
}

// Can only disable, so it must run after enableOrDisableAddBtn, which would otherwise switch the
// button on again. A subset is judged by the response titles of its parent matrix.
void SamplePartitionBaseDialog::refuseDataWithoutResponses()
{
    if (!m_addBtn->isEnabled())
        return;
    NodeBase* node = currentTreeNode();
    const NodeMatrix* matrix = qobject_cast<NodeMatrix*>(node);
    if (auto* set = qobject_cast<NodeMatrixSubSet*>(node))
        matrix = set->getParentMatrix();
    if (matrix != nullptr && matrix->getY_Title().isEmpty())
        m_addBtn->setEnabled(false);
}

void SamplePartitionBaseDialog::addMatrix(bool)
{
    NodeBase* node = currentTreeNode();
    if (node == nullptr)
        return;
    // Constructing the item with the list as parent appends it and makes the list its owner.
    auto* item = new QListWidgetItem(node->GetName(), m_dataList);
    // The GUID links the row to m_chosenGUIDs; deleteMatrix finds the entry by it, as names need
    // not be unique.
    item->setData(Qt::UserRole, node->GetGUID());
    if (const QIcon* icon = node->GetIcon())
        item->setIcon(*icon);
    m_dataList->setCurrentItem(item);
    // Must come before the button update and the signal, because both lead to code that reads
    // m_chosenGUIDs.
    m_chosenGUIDs << node->GetGUID();
    m_removeBtn->setEnabled(true);
    enableOrDisableAddBtn();
    emit matChanged();
}

void SamplePartitionBaseDialog::deleteMatrix(bool)
{
    QListWidgetItem* item = m_dataList->currentItem();
    if (item == nullptr)
        return;
    // Read from the item before the item is deleted below.
    m_chosenGUIDs.removeOne(item->data(Qt::UserRole).toString());
    // takeItem hands ownership back to the caller, so the item has to be deleted here.
    delete m_dataList->takeItem(m_dataList->row(item));
    if (m_dataList->count() == 0)
        m_removeBtn->setEnabled(false);
    enableOrDisableAddBtn();
    emit matChanged();
}

void SamplePartitionBaseDialog::doWhenParaOrMatChanged()
{
    // Looks only at whether something is chosen. Data too small to split still enables OK and is
    // turned down later by setPartitionRows.
    okButton()->setEnabled(m_dataList->count() > 0);
}

// Accepts one choice or a pair. Otherwise it returns false with n at 0 and no titles, so no old
// values survive in the caller's variables.
bool SamplePartitionBaseDialog::getSampleNumAndYTitles(int& n, QVector<QString>& yTitles) const
{
    n = 0;
    yTitles.clear();
    if (m_chosenGUIDs.isEmpty() || m_chosenGUIDs.size() > 2)
        return false;
    DataChoice::samplesAndYTitles(m_chosenGUIDs, m_root, n, yTitles);
    return true;
}

bool SamplePartitionBaseDialog::getVariableNum(int& p) const
{
    p = 0;
    if (m_chosenGUIDs.isEmpty() || m_chosenGUIDs.size() > 2)
        return false;
    DataChoice::variables(m_chosenGUIDs, m_root, p);
    return true;
}

// ---- set sizes ----

void SamplePartitionBaseDialog::updatepart1SpinBox()
{
    // Stores the count in m_sampleNum, from which updatepart2SpinBox derives the validation size.
    const bool known = getSampleNumAndYTitles(m_sampleNum, m_yTitles);
    if (known && m_sampleNum > 3) {
        // Raised before the calibration box changes: its signal fills the validation box at once,
        // and a value above the maximum would be cut. With 200 samples and calibration at 2, the
        // validation box must be able to hold 198.
        m_validationNum->setMaximum(m_sampleNum);
        // At least 2 samples stay on each side; 4 samples leave only the range 2 to 2, and fewer
        // would leave none.
        m_calibrationNum->setRange(2, m_sampleNum - 2);
        // Proposes 80 percent, rounded down: 11 samples give 8 for calibration and 3 for
        // validation. For 4 samples int(3.2) is 3, which the upper bound lowers to 2.
        m_calibrationNum->setValue(qBound(2, int(0.8 * m_sampleNum), m_sampleNum - 2));
    } else {
        m_calibrationNum->setRange(0, 0);
        m_calibrationNum->setValue(0);
    }
    // The value may not have changed while the sample count did.
    updatepart2SpinBox();
}

void SamplePartitionBaseDialog::updatepart2SpinBox()
{
    const int calibration = m_calibrationNum->value();
    // With 10 samples and 8 for calibration this gives 2; a calibration count of 0 gives 0 rather
    // than the whole data set.
    m_validationNum->setValue(calibration != 0 && m_sampleNum > 3 ? m_sampleNum - calibration : 0);
}

// ---- the split ----

bool SamplePartitionBaseDialog::chosenData(arma::mat& X, arma::mat& Y) const
{
    // Emptied first, so a failed lookup leaves no data of an earlier call behind.
    X.reset();
    Y.reset();
    DataChoice::Matrix choice;
    if (!DataChoice::resolve(m_chosenGUIDs, m_root, choice))
        return false;
    // A choice without a matrix counts as success with X and Y empty, so callers have to test for
    // rows, as chosenDataAndResponse does.
    if (choice.matrix == nullptr)
        return true;
    // The assignment copies the elements, so a caller may change X without touching the node's
    // matrix.
    if (const arma::mat* data = choice.matrix->getMat())
        X = *data;
    if (const arma::mat* y = choice.matrix->getY())
        Y = *y;
    return true;
}

bool SamplePartitionBaseDialog::chosenDataAndResponse(int column, arma::mat& X, arma::vec& y) const
{
    // A local Y keeps the caller's y unchanged on failure, although X may already be filled by
    // then.
    arma::mat Y;
    if (!chosenData(X, Y) || X.n_rows == 0 || Y.n_rows == 0)
        return false;
    // Compared as unsigned: no chosen column (-1) fails too.
    if (arma::uword(unsigned(column)) >= Y.n_cols)
        return false;
    y = Y.col(arma::uword(column));
    return true;
}

// Rows 0 and 1 of the grid hold the names and counts, so pass 2 or more. The box starts empty
// until fillResponseTitles is called.
QComboBox* SamplePartitionBaseDialog::addResponseChooser(int row)
{
    auto* chooser = new QComboBox(m_paraGroup);
    m_paraGrid->addWidget(new QLabel(tr("Y Titles"), m_paraGroup), row, 0);
    m_paraGrid->addWidget(chooser, row, 1, 1, 3);
    return chooser;
}

void SamplePartitionBaseDialog::fillResponseTitles(QComboBox* box) const
{
    box->clear();
    int n = 0;
    QVector<QString> titles;
    // Asks for the titles anew instead of using m_yTitles, which is out of date while
    // selfDoWhenMatChanged runs.
    if (getSampleNumAndYTitles(n, titles))
        for (const QString& title : titles)
            box->addItem(title);
}

// The first N entries of the order become the calibration set and the rest the validation set: 4,
// 0, 2, 1, 3 with N = 3 gives 4, 0, 2 and 1, 3. Both keep the sequence of the order.
bool SamplePartitionBaseDialog::splitOrder(const arma::Col<unsigned int>& order)
{
    const int N = m_calibrationNum->value();
    // N equal to the number of entries is refused as well, as nothing would remain for validation.
    if (N < 0 || arma::uword(N) >= order.n_elem)
        return false;
    QVector<int> calibration;
    QVector<int> validation;
    for (arma::uword k = 0; k < order.n_elem; ++k)
        (int(k) < N ? calibration : validation) << int(order(k));
    return setPartitionRows(calibration, validation);
}

// The indices are positions in the row list of the chosen data, not in the whole matrix, and no
// index may occur twice across the two lists. A return of false leaves the stored GUID lists
// untouched.
bool SamplePartitionBaseDialog::setPartitionRows(const QVector<int>& calibration, const QVector<int>& validation)
{
    // The sizes must match the counts shown in the dialog, so the user gets exactly the split on
    // display.
    if (calibration.size() != m_calibrationNum->value() || validation.size() != m_validationNum->value())
        return false;
    // Counts of 0 stand for data that cannot be split (no samples, or 3 or
    // fewer): an empty set is never made.
    if (calibration.isEmpty() || validation.isEmpty())
        return false;
    QStringList rows;
    if (m_chosenGUIDs.size() == 1) {
        NodeBase* node = m_root->FindNodeInWholeTree(m_chosenGUIDs.first());
        if (auto* matrix = qobject_cast<NodeMatrix*>(node))
            rows = matrix->getRowGUIDs();
        else if (auto* set = qobject_cast<NodeMatrixSubSet*>(node))
            rows = set->getRowGUIDs();
    } else if (m_chosenGUIDs.size() == 2) {
        // A pair takes its rows from whichever member is the row set, so the order of choosing
        // does not matter.
        auto* first = qobject_cast<NodeMatrixSubSet*>(m_root->FindNodeInWholeTree(m_chosenGUIDs.at(0)));
        auto* second = qobject_cast<NodeMatrixSubSet*>(m_root->FindNodeInWholeTree(m_chosenGUIDs.at(1)));
        if (first != nullptr && first->GetNodeType() == NodeBase::NT_NodeMatrixRowSet) {
            rows = first->getRowGUIDs();
        } else if (second != nullptr && second->GetNodeType() == NodeBase::NT_NodeMatrixRowSet) {
            rows = second->getRowGUIDs();
        } else {
            Prompt::warning(this, tr("Error!"), tr("Please Select the Right Matrix."));
            return false;
        }
    }
    // Together the two lists must cover every row; a mismatch means the positions belong to other
    // data.
    if (rows.size() != calibration.size() + validation.size())
        return false;
    // Every index is checked before any GUID is kept, so a refusal keeps nothing.
    for (const QVector<int>* list : {&calibration, &validation})
        for (int index : *list)
            if (index < 0 || index >= rows.size())
                return false;
    // Emptied here because the loops append: another OK after a failed attempt would otherwise mix
    // two splits.
    m_calibrationRowGUIDs.clear();
    m_validationRowGUIDs.clear();
    for (int index : calibration)
        m_calibrationRowGUIDs << rows.at(index);
    for (int index : validation)
        m_validationRowGUIDs << rows.at(index);
    return true;
}

// ---- OK ----

void SamplePartitionBaseDialog::on_okBtn_clicked_base()
{
    if (m_dataList->count() == 0) {
        Prompt::warning(this, tr("Warning!"), tr("Please Select the Sample Table."));
        return;
    }
    // The split reads the whole data set (copies, distances) here.
    bool split = false;
    // When the guard returns false the dialog stays open and no node is made, whatever value split
    // has.
    if (!MemoryGuard::within([&] { split = on_okBtn_clicked(); }))
        return;
    if (!split) {
        // The dialog stays open after a failure, so the user can change the settings and try
        // again.
        popFailedMessage();
        return;
    }
    // Runs before accept(), so the new nodes are in the tree by the time the dialog closes.
    doThisAfterPressOK();
    accept();
}

void SamplePartitionBaseDialog::doThisAfterPressOK()
{
    if (m_dataList->count() != 0)
        createPartitionNodes();
}

void SamplePartitionBaseDialog::popFailedMessage()
{
    Prompt::information(nullptr, tr("Information"), tr("Calculation Failed"));
}

void SamplePartitionBaseDialog::createPartitionNodes()
{
    const QString calibrationName = m_calibrationName->text();
    const QString validationName = m_validationName->text();
    NodeBase* first = m_chosenGUIDs.isEmpty() ? nullptr : m_root->FindNodeInWholeTree(m_chosenGUIDs.first());
    // Leaves before the model reset begins; from there on a return would skip endResetModel and
    // leave the views in an unfinished reset.
    if (first == nullptr)
        return;
    if (m_treeModel != nullptr)
        m_treeModel->beginResetModel();
    // A whole matrix or a single row set keeps all its columns, so row sets are enough to describe
    // the result. Other choices restrict the columns and need subsets that carry a column list
    // too.
    const bool rowSets = m_chosenGUIDs.size() == 1
        && (isWholeMatrix(first) || first->GetNodeType() == NodeBase::NT_NodeMatrixRowSet);
    if (rowSets) {
        NodeMatrix* target = qobject_cast<NodeMatrix*>(first);
        // The cast is valid because a first node that is not a matrix can reach this branch only
        // with the row set type. The new sets go below the parent matrix, next to the split row
        // set and not inside it.
        if (target == nullptr)
            target = static_cast<NodeMatrixSubSet*>(first)->getParentMatrix();
        NodeBase* folder = target != nullptr ? target->GetSubNode(NodeBase::NT_NodeFoldRowSets, true) : nullptr;
        if (folder != nullptr) {
            const QString calibration = folder->AssignNewChildName(calibrationName, false);
            const QString validation = folder->AssignNewChildName(validationName, false);
            folder->PushBackChildNode(new NodeMatrixRowSet(calibration, target, m_calibrationRowGUIDs));
            folder->PushBackChildNode(new NodeMatrixRowSet(validation, target, m_validationRowGUIDs));
        }
    } else {
        NodeMatrixSubSet* columns = qobject_cast<NodeMatrixSubSet*>(first);
        // In a pair the columns come from the column set, whether it was chosen first or second; a
        // single choice supplies its own columns.
        if (m_chosenGUIDs.size() == 2 && (columns == nullptr || columns->GetNodeType() != NodeBase::NT_NodeMatrixColSet))
            columns = qobject_cast<NodeMatrixSubSet*>(m_root->FindNodeInWholeTree(m_chosenGUIDs.at(1)));
        NodeMatrix* target = columns != nullptr ? columns->getParentMatrix() : nullptr;
        NodeBase* folder = target != nullptr ? target->GetSubNode(NodeBase::NT_NodeFoldSubSets, true) : nullptr;
        if (folder != nullptr) {
            const QString calibration = folder->AssignNewChildName(calibrationName, false);
            const QString validation = folder->AssignNewChildName(validationName, false);
            // Both new sets share this column list and differ only in their rows.
            const QStringList& cols = columns->getColGUIDs();
            folder->PushBackChildNode(new NodeMatrixSubSet(calibration, target, m_calibrationRowGUIDs, cols));
            folder->PushBackChildNode(new NodeMatrixSubSet(validation, target, m_validationRowGUIDs, cols));
        }
    }
    if (m_treeModel != nullptr)
        m_treeModel->endResetModel();
}
