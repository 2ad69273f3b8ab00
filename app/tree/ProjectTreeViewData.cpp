// Commands of the tree that act on a data node as a whole: checking for
// values that are not finite, duplicating, adding samples, storing its
// samples in the sample database.

#include "ProjectTreeView.h"
#include "ProjectTreeModel.h"

#include "database/loadDataFromTab.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixDataRef.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QInputDialog>

#include <cmath>
#include <memory>

using namespace VLT::Interfaces;

namespace {

// Row and column as the checked node counts them. For a view these are the view's own positions,
// so they have to be translated before they can be used on the parent matrix.
struct Cell
{
    int row;
    int col;
};

// Lists, row by row, every cell whose value is NaN or infinite. Reading goes through a callback so
// that a matrix and a view share the same scan. A 2 by 3 table with NaN at (0, 2) and infinity at
// (1, 0) gives {0, 2}, {1, 0}; a table without rows or columns gives an empty list.
template <class Read>
QVector<Cell> nonFiniteCells(int rows, int cols, Read read)
{
    QVector<Cell> cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (!std::isfinite(read(r, c)))
                cells.push_back({r, c});
    return cells;
}

// The replacement value, or false when the user cancels.
bool askReplacement(double& value)
{
    QInputDialog input(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint);
    input.setWindowTitle(QObject::tr("Check Data Invalidity"));
    input.setLabelText(QObject::tr("Replaced Value"));
    input.setInputMode(QInputDialog::DoubleInput);
    // The limits keep the answer finite, so a replacement can never be another value that the
    // check would find. The five decimals also bound how fine a typed value can be.
    input.setDoubleRange(-100000, 100000);
    input.setDoubleDecimals(5);
    input.setDoubleValue(0);
    // On cancel the caller's variable stays as it was, so the return value must be tested before
    // the number is used.
    if (Prompt::exec(input) != QDialog::Accepted)
        return false;
    value = input.doubleValue();
    return true;
}

// A standalone matrix holding everything the reference shows.
NodeMatrix* copyOfReference(const NodeMatrixDataRef& ref)
{
    // The smart pointer frees the new matrix when resetData reports failure or throws. Only a
    // completely filled copy is released, and from then on the caller owns it.
    auto copy = std::make_unique<NodeMatrix>(QStringLiteral("pMatrix"));
    if (!copy->resetData(ref.GetName(), *ref.getMat(), ref.getRowNames(), ref.getColNames(), ref.getRowNamesTitles(),
                         ref.getColNamesTitles(), ref.getRowNamesGUIDs(), ref.getColNamesGUIDs(), ref.getRowGUIDs(),
                         ref.getColGUIDs(), ref.getSampleClassTables(), *ref.getY(), ref.getY_Title(),
                         ref.getYcolGUIDs(), *ref.getX(), ref.getX_Title(), ref.getXrowGUIDs(), nullptr, true))
        return nullptr;
    return copy.release();
}

} // namespace

// Works in two passes: the bad cells are collected first, and they are written only after the user
// has agreed and given a value. Cancelling at either question leaves the data unchanged.
void ProjectTreeView::slot_checkData()
{
    NodeBase* node = currentNode();
    auto* matrix = qobject_cast<NodeMatrix*>(node);
    auto* view = qobject_cast<NodeMatrixSubSet*>(node);
    if (matrix == nullptr && view == nullptr)
        return;
    // The list of the cells found may be as long as the data.
    QVector<Cell> cells;
    // A false result has to end the command here: going on with an empty list would tell the user
    // that no illegal data was found although the scan did not finish.
    if (!MemoryGuard::within([&] {
            if (matrix != nullptr) {
                const arma::Mat<double>& data = *matrix->getMat();
                cells = nonFiniteCells(int(data.n_rows), int(data.n_cols),
                                       [&](int r, int c) { return data(arma::uword(r), arma::uword(c)); });
            } else {
                cells = nonFiniteCells(view->getRowGUIDs().size(), view->getColGUIDs().size(),
                                       [&](int r, int c) { return view->getMatData(r, c); });
            }
        }))
        return;
    if (cells.isEmpty()) {
        Prompt::information(nullptr, tr("Information"), tr("No Illegal Data Found."));
        return;
    }
    // The values live in the matrix itself or in a view's parent; a result
    // table or a reference to one cannot be edited, so nothing is offered.
    NodeMatrix* owner = matrix != nullptr ? matrix : view->getParentMatrix();
    // A view without a parent matrix has nowhere to write to, so it is handled like data that
    // cannot be edited.
    if (owner == nullptr || !owner->GetContenEditAble()) {
        Prompt::information(nullptr, tr("Check Data Invalidity"),
                            tr("Illegal Data Found: %1 values are not numbers or are infinite.").arg(cells.size())
                                + QStringLiteral("\n")
                                + tr("This data cannot be changed; duplicate it (\"Duplicate Data\") to replace them."));
        return;
    }
    if (Prompt::warning(nullptr, tr("Warning!"), tr("Illegal Data Found. Do you Want to Replace them?"),
                        QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    double value = 0;
    if (!askReplacement(value))
        return;
    int replaced = 0;
    if (matrix != nullptr) {
        for (const Cell& cell : cells) {
            matrix->setMat(cell.row, cell.col, value);
            // The cell is read back, and counted only if it now holds the value, so the final
            // message tells what was stored and not what was tried. The comparison works because
            // the replacement is finite; NaN would not equal itself.
            replaced += matrix->getMat(cell.row, cell.col) == value ? 1 : 0;
        }
    } else {
        // A view shows its parent's cells: write there, found by GUID.
        const QStringList& parentRows = owner->getRowGUIDs();
        const QStringList& parentCols = owner->getColGUIDs();
        for (const Cell& cell : cells) {
            // Positions differ between view and parent: row 0 of the view may be row 4 of the
            // matrix. A GUID the parent does not have gives -1; that cell is skipped and stays out
            // of the count. Each lookup is a linear search, so the time grows with the bad cells
            // times the size of the parent.
            const int r = parentRows.indexOf(view->getRowGUIDs().at(cell.row));
            const int c = parentCols.indexOf(view->getColGUIDs().at(cell.col));
            if (r < 0 || c < 0)
                continue;
            owner->setMat(r, c, value);
            replaced += owner->getMat(r, c) == value ? 1 : 0;
        }
    }
    // Fifteen significant digits show a typed 0.1 as 0.1, without the rounding tail of its binary
    // form.
    const QString number = QString::number(value, 'g', 15);
    QString text;
    // The list is not empty at this point, so equality means that at least one value was written.
    // If two of three writes took effect, the other branch reports "2 of 3".
    if (replaced == cells.size())
        text = tr("Illegal Data Replaced Success.") + QStringLiteral("\n")
            + (replaced == 1 ? tr("1 value replaced by %1.").arg(number)
                             : tr("%1 values replaced by %2.").arg(replaced).arg(number));
    else
        text = tr("%1 of %2 illegal values replaced by %3.").arg(replaced).arg(cells.size()).arg(number);
    Prompt::information(nullptr, tr("Check Data Invalidity"), text);
}

// Picks the way of copying by the node's class: a view becomes a matrix of its own, a reference is
// copied out of what it shows, and other nodes clone themselves. The two special classes are
// tested first because Clone is the fallback.
void ProjectTreeView::slot_duplicateMatrix()
{
    NodeBase* node = currentNode();
    if (node == nullptr)
        return;
    NodeBase* copy = nullptr;
    const bool held = MemoryGuard::within([&] {
        if (auto* view = qobject_cast<NodeMatrixSubSet*>(node))
            copy = view->Convert2Matrix(true);
        else if (auto* ref = qobject_cast<NodeMatrixDataRef*>(node))
            copy = copyOfReference(*ref);
        else
            copy = node->Clone();
    });
    // Both tests are needed: the copying may have been cut short, or it may have run to its end
    // and returned null, as copyOfReference does when resetData fails.
    if (held && copy != nullptr)
        appendToProjectTop(copy);
}

// Takes ownership of node in every case: it goes into the tree, or is deleted when there is no
// project root. Callers must not use the pointer afterwards without knowing which happened.
void ProjectTreeView::appendToProjectTop(NodeBase* node)
{
    auto* treeModel = qobject_cast<ProjectTreeModel*>(model());
    if (treeModel == nullptr || treeModel->m_root == nullptr) {
        delete node;
        return;
    }
    NodeBase* root = treeModel->m_root;
    // The name is settled before the node is inserted, so the node is not compared with itself as
    // one of the siblings.
    const QString name = root->AssignNewChildName(node->GetName(), false);
    // A matrix rebuilds its description from the new name.
    if (auto* matrix = qobject_cast<NodeMatrix*>(node))
        matrix->SetName(name);
    else
        node->SetName(name);
    // The tree changes only between these two calls, because model indexes taken before a reset
    // are invalid after it. Expanding comes after the end of the reset for the same reason, and
    // finds the node by GUID.
    treeModel->beginResetModel();
    root->PushBackChildNode(node);
    treeModel->endResetModel();
    collapse_expand_item();
    expand_item(node->GetGUID());
}

void ProjectTreeView::slot_addData()
{
    // The cast gives null both for no current node and for a node of another class, so no signal
    // is sent in either case.
    if (auto* matrix = qobject_cast<NodeMatrix*>(currentNode()))
        emit signal_addData(matrix);
}

void ProjectTreeView::slot_importToDatabase()
{
    NodeBase* node = currentNode();
    // Samples as rows under the first x row when there is one; Y, names and
    // the other fixed rows stay behind.
    arma::Mat<double> block;
    QStringList rowGUIDs;
    bool hasX = false;
    arma::Row<double> axis;
    if (auto* matrix = qobject_cast<NodeMatrix*>(node)) {
        const arma::Mat<double>* data = matrix->getMat();
        rowGUIDs = matrix->getRowGUIDs();
        const int cols = matrix->getColGUIDs().size();
        // Without a data block, zeros of the same shape stand in, so the block still has one row
        // for each GUID.
        if (data != nullptr)
            block = *data;
        else
            block.zeros(rowGUIDs.size(), cols);
        hasX = !matrix->isX_Empty();
        if (hasX) {
            axis.set_size(cols);
            for (int j = 0; j < cols; ++j)
                axis(j) = matrix->getX(0, j);
        }
    } else if (auto* view = qobject_cast<NodeMatrixSubSet*>(node)) {
        rowGUIDs = view->getRowGUIDs();
        const int cols = view->getColGUIDs().size();
        block.zeros(rowGUIDs.size(), cols);
        for (int i = 0; i < rowGUIDs.size(); ++i)
            for (int j = 0; j < cols; ++j)
                block(i, j) = view->getMatData(i, j);
        NodeMatrix* parent = view->getParentMatrix();
        // Whether there is an x row is decided by the parent, but its values are read through the
        // view, so they follow the view's own columns.
        hasX = parent != nullptr && !parent->isX_Empty();
        if (hasX) {
            axis.set_size(cols);
            for (int j = 0; j < cols; ++j)
                axis(j) = view->getX(0, j);
        }
    } else {
        return;
    }
    // The x row pushes the samples down by one. With 10 samples of 200 columns the block becomes
    // 11 by 200 while rowGUIDs keeps 10 entries, so block row i belongs to GUID i - 1. The hasX
    // argument tells the dialog which layout it gets. The axis must have as many columns as the
    // block.
    if (hasX)
        block.insert_rows(0, axis);
    {
        loadDataFromTab dialog(block, rowGUIDs, tr("The Basic Table"), node->GetName(), hasX, nullptr);
        Prompt::exec(dialog);
    }
    // Sent whatever the dialog returned, since its result is not looked at. The dialog's own scope
    // has ended by then, so it is already destroyed.
    emit updateBaseDataSignal();
}
