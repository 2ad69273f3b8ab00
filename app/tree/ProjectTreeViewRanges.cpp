// Ranges from the tree: copy the row sets, column sets and sub-sets of a
// matrix by position, paste them onto another matrix, define one by numbers.

#include "ProjectTreeView.h"
#include "ProjectTreeModel.h"
#include "RangeDialogSource.h"

#include "widgets/Prompt.h"

#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "project/NodeFold.h"

using namespace VLT::Interfaces;

namespace {

// The values serve as indexes into kFolderOf and into the lists arrays of copyRange and
// slot_setRowsColumnsRange, and match the kind numbers in the header. A change of order has to be
// made in all of these places.
enum RangeKind { RowRange, ColRange, SubSetRange };

const NodeBase::NodeType kFolderOf[] = {NodeBase::NT_NodeFoldRowSets, NodeBase::NT_NodeFoldColSets,
                                       NodeBase::NT_NodeFoldSubSets};

QVector<int> toInts(const arma::Col<unsigned int>& positions)
{
    QVector<int> out;
    out.reserve(int(positions.n_elem));
    for (unsigned int p : positions)
        out << int(p);
    return out;
}

// Numbers typed from 1, separated by commas, as positions from 0; a piece
// that is not a number gives -1, which the range drops.
QVector<int> typedPositions(const QString& text)
{
    // For example "1, 3,,x" gives 0, 2, -1: the empty piece is skipped, blanks are trimmed and x
    // is no number. A typed 0 becomes -1 as well, and a text of commas alone gives an empty list.
    QVector<int> out;
    for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = piece.trimmed().toInt(&ok);
        out << (ok ? n - 1 : -1);
    }
    return out;
}

} // namespace

void ProjectTreeView::copyRange(const NodeMatrixSubSet& range, int kind)
{
    // The kind decides which positions are kept: those of the other direction are left out for a
    // row or column range, even if the node has some.
    const QVector<int> rows = kind == ColRange ? QVector<int>() : toInts(range.getvRowIndex_in_ParentMatrix());
    const QVector<int> cols = kind == RowRange ? QVector<int>() : toInts(range.getvColIndex_in_ParentMatrix());
    // Names and positions are stored instead of node pointers, so a copied range can still be
    // pasted after its source has been deleted.
    QList<CopiedRange>* lists[] = {&m_copiedRowRanges, &m_copiedColRanges, &m_copiedSubSetRanges};
    *lists[kind] << CopiedRange{range.GetName(), rows, cols};
}

void ProjectTreeView::copyRangesOf(NodeMatrix& matrix)
{
    // The folder, not the node's class, says what kind of range a child is.
    for (int kind = RowRange; kind <= SubSetRange; ++kind)
        if (const NodeBase* folder = matrix.GetSubNode(kFolderOf[kind], false))
            for (const NodeBase* child : folder->GetChildren())
                if (auto* range = qobject_cast<const NodeMatrixSubSet*>(child))
                    copyRange(*range, kind);
}

void ProjectTreeView::slot_getRowsColumnsRange()
{
    NodeBase* node = currentNode();
    if (node == nullptr)
        return;
    // The earlier copy is dropped as soon as there is a current node. If that node is neither a
    // matrix nor a range, the lists stay empty and pasting does nothing.
    m_copiedRowCount = m_copiedColCount = 0;
    m_copiedRowRanges.clear();
    m_copiedColRanges.clear();
    m_copiedSubSetRanges.clear();
    if (auto* matrix = qobject_cast<NodeMatrix*>(node)) {
        m_copiedRowCount = matrix->getRowGUIDs().size();
        m_copiedColCount = matrix->getColGUIDs().size();
        copyRangesOf(*matrix);
    } else if (auto* range = qobject_cast<NodeMatrixSubSet*>(node)) {
        // The size kept is the parent's, not the range's, because the positions count the parent's
        // rows and columns and pasting compares whole matrices.
        if (NodeMatrix* parent = range->getParentMatrix()) {
            m_copiedRowCount = parent->getRowGUIDs().size();
            m_copiedColCount = parent->getColGUIDs().size();
        }
        // A single range is classified by its class, unlike in copyRangesOf, where the folder
        // decides. The general sub-set is what remains when neither special class fits.
        const int kind = qobject_cast<NodeMatrixRowSet*>(range) != nullptr   ? RowRange
                         : qobject_cast<NodeMatrixColSet*>(range) != nullptr ? ColRange
                                                                             : SubSetRange;
        copyRange(*range, kind);
    }
}

// Changes the tree, so callers must run it between beginResetModel and endResetModel. The folder
// is created if the matrix has none, and the new node is attached to it by the push, not by the
// constructor.
NodeBase* ProjectTreeView::addRange(NodeMatrix* matrix, int kind, const CopiedRange& range)
{
    NodeBase* folder = matrix->GetSubNode(kFolderOf[kind], true);
    const QString name = folder->AssignNewChildName(range.name, false);
    NodeBase* node = nullptr;
    if (kind == RowRange)
        node = new NodeMatrixRowSet(name, matrix, range.rowIndices, nullptr);
    else if (kind == ColRange)
        node = new NodeMatrixColSet(name, matrix, range.colIndices, nullptr);
    else
        node = new NodeMatrixSubSet(name, matrix, range.rowIndices, range.colIndices, nullptr);
    folder->PushBackChildNode(node);
    return node;
}

void ProjectTreeView::slot_setRowsColumnsRange()
{
    auto* matrix = qobject_cast<NodeMatrix*>(currentNode());
    auto* treeModel = qobject_cast<ProjectTreeModel*>(model());
    if (matrix == nullptr || treeModel == nullptr
        || (m_copiedRowRanges.isEmpty() && m_copiedColRanges.isEmpty() && m_copiedSubSetRanges.isEmpty()))
        return;
    // The question appears only when a dimension differs: a copy from a 50 by 200 matrix goes onto
    // another 50 by 200 one without asking, but onto a 40 by 200 one only after Ok.
    if ((matrix->getRowGUIDs().size() != m_copiedRowCount || matrix->getColGUIDs().size() != m_copiedColCount)
        && Prompt::information(nullptr, tr("Warning!"), tr("DataSet are not match,are you sure to paste range? "),
                               QMessageBox::Ok | QMessageBox::Cancel)
               != QMessageBox::Ok)
        return;
    QStringList added;
    treeModel->beginResetModel();
    const QList<CopiedRange>* lists[] = {&m_copiedRowRanges, &m_copiedColRanges, &m_copiedSubSetRanges};
    // Ranges are added one at a time, so each is named apart from those pasted just before it too.
    // GUIDs are collected because they stay usable after the reset, when the nodes are expanded.
    for (int kind = RowRange; kind <= SubSetRange; ++kind)
        for (const CopiedRange& range : *lists[kind])
            added << addRange(matrix, kind, range)->GetGUID();
    treeModel->endResetModel();
    collapse_expand_item();
    for (const QString& guid : added)
        expand_item(guid);
}

void ProjectTreeView::slot_RangeDefine()
{
    NodeBase* node = currentNode();
    auto* source = dynamic_cast<RangeDialogSource*>(m_mainWindow);
    auto* treeModel = qobject_cast<ProjectTreeModel*>(model());
    if (node == nullptr || source == nullptr || treeModel == nullptr)
        return;
    QString rowText, colText, name;
    if (!source->askRange(node, rowText, colText, name))
        return;
    auto* matrix = qobject_cast<NodeMatrix*>(node);
    // On a view or range the new range goes under the parent matrix, so the typed numbers count
    // the parent's rows and columns.
    if (auto* range = qobject_cast<NodeMatrixSubSet*>(node))
        matrix = range->getParentMatrix();
    if (matrix == nullptr)
        return;
    rowText = rowText.trimmed();
    colText = colText.trimmed();
    if (rowText.isEmpty() && colText.isEmpty())
        return;
    // The filled fields choose the kind: rows "1,2" with no columns make a row range, columns
    // alone a column range, and both a sub-set.
    const int kind = colText.isEmpty() ? RowRange : rowText.isEmpty() ? ColRange : SubSetRange;
    const CopiedRange range{name.trimmed(), typedPositions(rowText), typedPositions(colText)};
    // A field may hold text and still give no positions, as "," does; such input creates nothing.
    if ((kind != ColRange && range.rowIndices.isEmpty()) || (kind != RowRange && range.colIndices.isEmpty()))
        return;
    treeModel->beginResetModel();
    NodeBase* added = addRange(matrix, kind, range);
    treeModel->endResetModel();
    collapse_expand_item();
    if (kind != RowRange)
        expand_item(added->GetGUID());
}
