// The data lists of the model modification dialog: what may join them, the
// data they stand for, and the dependent-variable choice that follows them.

#include "tree/ModelModifyDialog.h"

#include "tree/DataChoice.h"
#include "tree/ProjectTreeModel.h"

#include "batch/CommonOPAboutBatch.h"
#include "widgets/ButtonWithNotDisappearMenu.h"
#include "widgets/Prompt.h"

#include "batch/NodeBatchTreatment.h"
#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

using namespace VLT::Interfaces;

namespace {

// These types fill a list on their own. Row sets and column sets are left out because one of each
// can share a list.
bool isWholeType(int type)
{
    return type == NodeBase::NT_NodeMatrix || type == NodeBase::NT_NodeMatrixSubSet
        || type == NodeBase::NT_NodeMatrixDataRef;
}

int entryType(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole + 3).toInt();
}

// Entries keep the node's GUID rather than a pointer, so each use looks the node up again and has
// to cope with a lookup that finds nothing.
QString entryGUID(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toString();
}

bool listHolds(QListWidget* list, const QString& guid)
{
    for (int row = 0; row < list->count(); ++row)
        if (entryGUID(list->item(row)) == guid)
            return true;
    return false;
}

// Columns a candidate brings to a validation or prediction list; -1 when not checked.
int candidateColumns(NodeBase* node)
{
    if (auto* matrix = qobject_cast<NodeMatrix*>(node))
        return matrix->getColGUIDs().size();
    auto* set = qobject_cast<NodeMatrixSubSet*>(node);
    // A row set only picks samples, and a column set may still join it in the list, so its columns
    // are not judged here; slotOkBtn compares the finished matrices.
    if (set == nullptr || set->GetNodeType() == NodeBase::NT_NodeMatrixRowSet)
        return -1;
    return set->getColGUIDs().size();
}

} // namespace

// Sets the three add buttons for the node at this index. The tree's current index is moved there
// first, because the add slots take their node from the tree and not from the index passed here.
void ModelModifyDialog::slot_isAbleAddBtn(const QModelIndex& index)
{
    NodeBase* node = ProjectTreeModel::nodeOf(index);
    if (node != nullptr && index.isValid() && m_dataTree->currentIndex() != index)
        m_dataTree->setCurrentIndex(index);
    if (qobject_cast<NodeMatrix*>(node) != nullptr || qobject_cast<NodeMatrixSubSet*>(node) != nullptr) {
        updateDataAddButton(node, m_trainList, m_trainAdd);
        updateDataAddButton(node, m_predictList, m_predictAdd);
        updateDataAddButton(node, m_validateList, m_validateAdd);
        return;
    }
    for (QPushButton* add : {m_trainAdd, m_predictAdd, m_validateAdd})
        add->setEnabled(false);
}

// Decides whether the node may join the list. An empty list takes any matrix or sub-set, a list of
// two is full, and a list of one accepts only the missing half of a row/column pair. A node
// already listed leaves the button as it was.
void ModelModifyDialog::updateDataAddButton(NodeBase* node, QListWidget* list, QPushButton* add)
{
    if (listHolds(list, node->GetGUID()))
        return;
    if (list->count() == 0) {
        add->setEnabled(true);
        return;
    }
    if (list->count() > 1) {
        add->setEnabled(false);
        return;
    }
    // One row set and one column set of the same matrix make a pair, in either order.
    const int listed = entryType(list->item(0));
    // A listed row set (NT_NodeMatrixRowSet) asks for a column set and the reverse; a whole matrix
    // or a plain sub-set gives -1, which no candidate can meet.
    const int partner = listed == NodeBase::NT_NodeMatrixRowSet   ? NodeBase::NT_NodeMatrixColSet
                        : listed == NodeBase::NT_NodeMatrixColSet ? NodeBase::NT_NodeMatrixRowSet
                                                                  : -1;
    auto* listedSet = qobject_cast<NodeMatrixSubSet*>(find(entryGUID(list->item(0))));
    auto* candidate = qobject_cast<NodeMatrixSubSet*>(node);
    // Both halves must share a parent matrix, since matrixFromList applies the row GUIDs of one
    // and the column GUIDs of the other to that single matrix.
    add->setEnabled(partner != -1 && listedSet != nullptr && candidate != nullptr
                    && int(node->GetNodeType()) == partner
                    && candidate->getParentMatrix() == listedSet->getParentMatrix());
}

// Makes the entry for the node chosen in the tree without inserting it; the caller adds it to the
// list. Returns null for no node, a duplicate or, outside the training list, a column mismatch,
// and only the mismatch is reported to the user.
QListWidgetItem* ModelModifyDialog::createDataListItem(QListWidget* list, QPushButton* add)
{
    NodeBase* node = dataTreeNode();
    if (node == nullptr || listHolds(list, node->GetGUID()))
        return nullptr;
    if (list != m_trainList) {
        const int trainingColumns = listColumnCount(m_trainList);
        const int columns = candidateColumns(node);
        // The comparison needs a training set that yields columns: with an empty training list the
        // count is 0 and any width is accepted. With 8 training columns, a matrix of 6 is refused.
        if (trainingColumns > 0 && columns >= 0 && columns != trainingColumns) {
            Prompt::warning(this, tr("Warning!"), tr("Column Length not Matched."));
            return nullptr;
        }
    }
    auto* item = new QListWidgetItem(node->GetName());
    if (const QIcon* icon = node->GetIcon())
        item->setIcon(*icon);
    item->setData(Qt::UserRole, node->GetGUID());
    // entryType reads this role back; updateDataAddButton and matrixFromList choose their case
    // from it.
    item->setData(Qt::UserRole + 3, int(node->GetNodeType()));
    if (isWholeType(node->GetNodeType()))
        add->setEnabled(false);
    return item;
}

// Checks the size of the tree's node before it joins the training list. Without methods there is
// no batch kind to set a minimum, so the node passes; slotOkBtn checks the combined data again.
bool ModelModifyDialog::checkSelectedDataSize()
{
    NodeBase* node = dataTreeNode();
    if (node == nullptr)
        return false;
    if (methodCount() == 0)
        return true;
    int rows = -1;
    int columns = -1;
    CommonOPAboutBatch::getMatrixSize(rows, columns, node);
    // A size still at -1 was not determined and does not block the node.
    if (rows == -1 || columns == -1)
        return true;
    return sizeFits(rows, columns);
}

// Warns and returns false when the data is too small for the working batch. A ModelX or ModelXY
// batch needs at least 2 rows and 2 columns, others 1 of each: 1 row by 5 columns passes for a
// batch without a model and fails for ModelX.
bool ModelModifyDialog::sizeFits(int rows, int columns)
{
    auto* batch = qobject_cast<NodeBatchTreatment*>(m_batch);
    const int type = batch != nullptr ? batch->getBatchTreatmentType() : NodeBatchTreatment::None;
    const bool endsInModel = type == NodeBatchTreatment::ModelX || type == NodeBatchTreatment::ModelXY;
    const int least = endsInModel ? 2 : 1;
    if (rows >= least && columns >= least)
        return true;
    Prompt::warning(this, tr("Warning!"),
                    endsInModel ? tr("Data Length of Row and Column must be both Larger than 2.")
                                : tr("Data Length of Row and Column must be both Larger than 1."));
    return false;
}

// Shared path of the three add slots. Only the training list has its size checked, refills the y
// choice and announces the change, because the y names and the listeners depend on the training
// data alone.
void ModelModifyDialog::addListEntry(QListWidget* list, QPushButton* remove, QPushButton* add, bool training)
{
    if (training && !checkSelectedDataSize())
        return;
    QListWidgetItem* item = createDataListItem(list, add);
    if (item == nullptr)
        return;
    list->addItem(item);
    if (training)
        fillDependentVariableChoices(entryGUID(item));
    // The remove slots act on the current row, so the new entry is made current and can be taken
    // out again at once.
    list->setCurrentItem(item);
    remove->setEnabled(true);
    add->setEnabled(false);
    if (training) {
        enableOrDisableOKAndApplyBtn();
        emit matChanged();
        // The dialog owns the matrix it sends. The next change of the training list replaces it
        // and frees the old one, so a receiver must not hold the pointer beyond the next
        // matChanged.
        m_sentTraining = matrixFromList(m_trainList);
        emit matChanged(m_sentTraining.get());
    }
}

void ModelModifyDialog::slotTrainListAddItem()
{
    addListEntry(m_trainList, m_trainRemove, m_trainAdd, true);
}

void ModelModifyDialog::slotValidateListAddItem()
{
    addListEntry(m_validateList, m_validateRemove, m_validateAdd, false);
}

void ModelModifyDialog::slotPredictionListAddItem()
{
    addListEntry(m_predictList, m_predictRemove, m_predictAdd, false);
}

void ModelModifyDialog::slotTrainListRemoveItem()
{
    const int row = m_trainList->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete m_trainList->takeItem(row);
    // The y names come from the entry that is left: when one half of a pair goes, they are filled
    // again from the other half, and an emptied list leaves no choice.
    if (m_trainList->count() <= 1) {
        clearDependentVariableChoices();
        if (m_trainList->count() == 1)
            fillDependentVariableChoices(entryGUID(m_trainList->item(0)));
    }
    NodeBase* node = dataTreeNode();
    if (node != nullptr)
        updateDataAddButton(node, m_trainList, m_trainAdd);
    else
        m_trainAdd->setEnabled(false);
    m_trainRemove->setEnabled(m_trainList->count() > 0);
    if (m_trainList->count() == 0)
        enableOrDisableOKAndApplyBtn();
    // A change in the training list can alter what the tree's node may do, so all three add
    // buttons are worked out again.
    slot_isAbleAddBtn(m_dataTree->currentIndex());
    emit matChanged();
    m_sentTraining = matrixFromList(m_trainList);
    emit matChanged(m_sentTraining.get());
}

void ModelModifyDialog::removeListEntry(QListWidget* list, QPushButton* remove)
{
    const int row = list->currentRow();
    if (row >= 0)
        delete list->takeItem(row);
    remove->setEnabled(list->count() > 0);
    slot_isAbleAddBtn(m_dataTree->currentIndex());
}

void ModelModifyDialog::slotValidateListRemoveItem()
{
    removeListEntry(m_validateList, m_validateRemove);
}

void ModelModifyDialog::slotPredictionListRemoveItem()
{
    removeListEntry(m_predictList, m_predictRemove);
}

// Builds a new matrix, owned by the caller, from the one or two entries of a list. Null stands for
// an empty list, an entry whose node is not found or has an unexpected type, and more than two
// entries starting with a row or column set; callers must test for it.
std::unique_ptr<NodeMatrix> ModelModifyDialog::matrixFromList(QListWidget* list) const
{
    if (list->count() == 0)
        return nullptr;
    NodeBase* first = find(entryGUID(list->item(0)));
    const int type = entryType(list->item(0));
    if (type == NodeBase::NT_NodeMatrix || type == NodeBase::NT_NodeMatrixDataRef) {
        auto* matrix = qobject_cast<NodeMatrix*>(first);
        return matrix != nullptr ? DataChoice::plainCopy(*matrix) : nullptr;
    }
    auto* set = qobject_cast<NodeMatrixSubSet*>(first);
    if (set == nullptr)
        return nullptr;
    if (type == NodeBase::NT_NodeMatrixSubSet)
        return std::unique_ptr<NodeMatrix>(set->Convert2Matrix(true));
    if (type != NodeBase::NT_NodeMatrixRowSet && type != NodeBase::NT_NodeMatrixColSet)
        return nullptr;
    if (list->count() == 1)
        return std::unique_ptr<NodeMatrix>(set->Convert2Matrix(type == NodeBase::NT_NodeMatrixColSet));
    auto* second = qobject_cast<NodeMatrixSubSet*>(find(entryGUID(list->item(1))));
    if (list->count() > 2 || second == nullptr)
        return nullptr;
    // The pair may have been added in either order, so the type of the first entry tells which set
    // gives the rows and which the columns.
    NodeMatrixSubSet* rows = type == NodeBase::NT_NodeMatrixRowSet ? set : second;
    NodeMatrixSubSet* cols = type == NodeBase::NT_NodeMatrixRowSet ? second : set;
    // A row set of 10 samples and a column set of 4 variables give a 10 by 4 matrix. The combined
    // sub-set is a local that exists only for the conversion.
    const NodeMatrixSubSet combined(QStringLiteral("newSubSet"), rows->getParentMatrix(), rows->getRowGUIDs(),
                                    cols->getColGUIDs());
    return std::unique_ptr<NodeMatrix>(combined.Convert2Matrix(true));
}

// Builds the whole matrix just to count its columns, so it is costly on large data; 0 means that
// no matrix could be made.
int ModelModifyDialog::listColumnCount(QListWidget* list) const
{
    const std::unique_ptr<NodeMatrix> matrix = matrixFromList(list);
    return matrix != nullptr ? matrix->getColGUIDs().size() : 0;
}

void ModelModifyDialog::clearDependentVariableChoices()
{
    m_yCombo->clear();
    // Clearing the menu deletes the actions it owns, so the checked order is cleared with them and
    // no longer names entries that are gone.
    m_multiY->menu()->clear();
    m_multiY->clearCheckedOrder();
    m_multiY->setText(ButtonWithNotDisappearMenu::captionFor({}));
}

// Offers the y titles of the matrix behind the GUID, in both the single and the multiple choice. A
// sub-set uses the titles of its parent matrix. When no matrix is found, both choices stay empty.
void ModelModifyDialog::fillDependentVariableChoices(const QString& guid)
{
    clearDependentVariableChoices();
    NodeBase* node = find(guid);
    NodeMatrix* matrix = nullptr;
    if (node != nullptr
        && (node->GetNodeType() == NodeBase::NT_NodeMatrix || node->GetNodeType() == NodeBase::NT_NodeMatrixDataRef))
        matrix = qobject_cast<NodeMatrix*>(node);
    else if (auto* set = qobject_cast<NodeMatrixSubSet*>(node))
        matrix = set->getParentMatrix();
    if (matrix == nullptr)
        return;
    const QVector<QString>& titles = matrix->getY_Title();
    for (const QString& title : titles) {
        m_yCombo->addItem(title);
        QAction* action = m_multiY->menu()->addAction(title);
        action->setCheckable(true);
        connect(action, &QAction::triggered, m_multiY, &ButtonWithNotDisappearMenu::on_action_triggered_ordered);
    }
    m_multiY->setEnabled(!titles.isEmpty());
}

void ModelModifyDialog::handleBtnWithManyYVar()
{
    m_multiY->setText(tr("Dependent Variable y Selection"));
    m_multiY->clearCheckedOrder();
    const std::unique_ptr<NodeMatrix> training = matrixFromList(m_trainList);
    m_multiY->setEnabled(training != nullptr && !training->getY_Title().isEmpty());
}

// Shows the y widgets for the batch's kind: 0 none, 1 the combo box, 2 and 3 the menu with several
// checks. Other values keep the former kind and widgets. chosenYNames reads m_yKind later, so it
// must match what is visible.
void ModelModifyDialog::updateDependentVariableWidgets(NodeBase* batch)
{
    const int kind = CommonOPAboutBatch::getBatchYType(batch);
    if (kind < 0 || kind > 3)
        return;
    m_yKind = kind;
    m_yLabel->setVisible(kind != 0);
    m_yCombo->setVisible(kind == 1);
    m_multiY->setVisible(kind == 2 || kind == 3);
    m_yNote->setVisible(kind == 2 || kind == 3);
}
