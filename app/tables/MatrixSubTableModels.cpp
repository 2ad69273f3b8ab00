/*
 * Feeds the parts of a table that shows a matrix subset: centre values, the fixed rows of names
 * and X, and the fixed columns of names and Y. setNodeMatrixSubSet() hands over the subset and
 * resets the model; from then on counts and cells are asked from the subset at each call, and only
 * the header titles are kept. Sorting changes the order in the subset itself, after which the
 * model sets the same subset again to reset its views.
 */
#include "MatrixSubTableModels.h"

#include "TableViews.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"
#include "MatrixTableModels.h"
#include "ResultCells.h"

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSet;

MatrixSubTableModelBase::MatrixSubTableModelBase(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// Also serves as refresh when called with the same node. The titles are taken inside the reset, so
// views that read the headers afterwards find those of the new node. A null node is allowed and
// empties the model.
void MatrixSubTableModelBase::setNodeMatrixSubSet(NodeMatrixSubSet* node)
{
    beginResetModel();
    m_node = node;
    takeLabels();
    endResetModel();
}

// Null when no subset was set or when it has been deleted since: the QPointer clears itself, and
// the counts then fall to 0.
NodeMatrixSubSet* MatrixSubTableModelBase::nodeMatrixSubSet() const
{
    return m_node.data();
}

// ---- centre ----

MatrixFixedCSubTableViewModel::MatrixFixedCSubTableViewModel(QObject* parent)
    : MatrixSubTableModelBase(parent)
{
}

int MatrixFixedCSubTableViewModel::rowCount(const QModelIndex&) const
{
    return m_node != nullptr ? m_node->getMatRowNum() : 0;
}

int MatrixFixedCSubTableViewModel::columnCount(const QModelIndex&) const
{
    return m_node != nullptr ? m_node->getMatColNum() : 0;
}

QVariant MatrixFixedCSubTableViewModel::data(const QModelIndex& index, int role) const
{
    // Row and column are positions in the subset, not in the parent matrix, which is passed along
    // only to settle how the value is shown.
    if (!index.isValid() || m_node == nullptr || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    // A set of a result table shows its cells without a value as the table does.
    return ResultCells::shown(m_node->getMatData(index.row(), index.column()), m_node->getParentMatrix());
}

Qt::ItemFlags MatrixFixedCSubTableViewModel::flags(const QModelIndex& index) const
{
    // Both at 0 means no restriction. With x = 2, y = 5 and byColumns set, cells of columns 2 and
    // 5 can be selected; the others stay enabled, so they are not greyed out, but take no
    // selection.
    if (m_restrictX + m_restrictY == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const int at = m_restrictByColumns ? index.column() : index.row();
    if (at == m_restrictX || at == m_restrictY)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled;
}

// Neither a reset nor a signal is needed, since flags() is asked again when the user next selects.
void MatrixFixedCSubTableViewModel::setSelectableRestriction(int x, int y, bool byColumns)
{
    m_restrictX = x;
    m_restrictY = y;
    m_restrictByColumns = byColumns;
}

// After the sort a row may show other values throughout, so the whole model is reset instead of
// single cells. The result is true also when there is no subset to sort.
bool MatrixFixedCSubTableViewModel::sortIncByColumn(int column)
{
    if (m_node != nullptr)
        m_node->cTabSortInc(column);
    setNodeMatrixSubSet(m_node.data());
    return true;
}

bool MatrixFixedCSubTableViewModel::sortDecByColumn(int column)
{
    if (m_node != nullptr)
        m_node->cTabSortDec(column);
    setNodeMatrixSubSet(m_node.data());
    return true;
}

// ---- fixed rows ----

MatrixFixedHSubTableViewModel::MatrixFixedHSubTableViewModel(QObject* parent)
    : MatrixSubTableModelBase(parent)
{
}

// Name titles come before X titles, the order data() uses for the rows, so title r belongs to row
// r. The texts are copies: a title renamed in the matrix appears only after the next
// setNodeMatrixSubSet().
void MatrixFixedHSubTableViewModel::takeLabels()
{
    m_titles.clear();
    if (m_node == nullptr)
        return;
    if (NodeMatrix* matrix = m_node->getParentMatrix()) {
        for (const QString& t : matrix->getColNamesTitles())
            m_titles << t;
        for (const QString& t : matrix->getX_Title())
            m_titles << t;
    }
}

int MatrixFixedHSubTableViewModel::rowCount(const QModelIndex&) const
{
    return m_node != nullptr ? m_node->getFixedRowNum() : 0;
}

int MatrixFixedHSubTableViewModel::columnCount(const QModelIndex&) const
{
    return m_node != nullptr ? m_node->getMatColNum() : 0;
}

QVariant MatrixFixedHSubTableViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || m_node == nullptr)
        return QVariant();
    NodeMatrix* matrix = m_node->getParentMatrix();
    // Splits the rows: with 2 name rows, row 3 is X row 1. Without a parent matrix the split is at
    // 0 and the rows all count as X rows.
    const int names = matrix != nullptr ? matrix->getColNames().size() : 0;
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // The head text also tells whether there is anything to show: an empty one is returned as
        // it is, so the cell stays blank and getX() is not asked.
        const QString head = m_node->getFixedRowHead(index.row(), index.column());
        // An X value as the number itself, shown as the matrix table shows it
        // and copied with every digit; the head text has six.
        if (index.row() < names || head.isEmpty())
            return head;
        return m_node->getX(index.row() - names, index.column());
    }
    if (role == Qt::BackgroundRole)
        return index.row() < names ? fixedNameCellColor() : fixedNumberCellColor();
    return QVariant();
}

QVariant MatrixFixedHSubTableViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    // Sections without a title fall back to Qt's default header, the section number counted from
    // one.
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool MatrixFixedHSubTableViewModel::copyIndexesToClipboard(const QModelIndexList& indexes)
{
    return copyCellsToClipboard(this, indexes);
}

// ---- fixed columns ----

MatrixFixedVSubTableViewModel::MatrixFixedVSubTableViewModel(QObject* parent)
    : MatrixSubTableModelBase(parent)
{
}

// The same for the horizontal header: name columns first, then Y columns, as data() splits them.
void MatrixFixedVSubTableViewModel::takeLabels()
{
    m_titles.clear();
    if (m_node == nullptr)
        return;
    if (NodeMatrix* matrix = m_node->getParentMatrix()) {
        for (const QString& t : matrix->getRowNamesTitles())
            m_titles << t;
        for (const QString& t : matrix->getY_Title())
            m_titles << t;
    }
}

int MatrixFixedVSubTableViewModel::rowCount(const QModelIndex&) const
{
    return m_node != nullptr ? m_node->getMatRowNum() : 0;
}

int MatrixFixedVSubTableViewModel::columnCount(const QModelIndex&) const
{
    return m_node != nullptr ? m_node->getFixedColNum() : 0;
}

QVariant MatrixFixedVSubTableViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || m_node == nullptr)
        return QVariant();
    NodeMatrix* matrix = m_node->getParentMatrix();
    // With one name column, column 2 is Y column 1.
    const int names = matrix != nullptr ? matrix->getRowNames().size() : 0;
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const QString head = m_node->getFixedColHead(index.row(), index.column());
        // A Y value as the number itself, as for the X rows above.
        if (index.column() < names || head.isEmpty())
            return head;
        return m_node->getY(index.row(), index.column() - names);
    }
    if (role == Qt::BackgroundRole)
        return index.column() < names ? fixedNameCellColor() : fixedNumberCellColor();
    return QVariant();
}

QVariant MatrixFixedVSubTableViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// The column is passed on unchanged, without taking off the name columns. The reset follows as in
// the centre model.
bool MatrixFixedVSubTableViewModel::sortIncByFixedColumn(int column)
{
    if (m_node != nullptr)
        m_node->fixColTabSortInc(column);
    setNodeMatrixSubSet(m_node.data());
    return true;
}

bool MatrixFixedVSubTableViewModel::sortDecByFixedColumn(int column)
{
    if (m_node != nullptr)
        m_node->fixColTabSortDec(column);
    setNodeMatrixSubSet(m_node.data());
    return true;
}

// An empty table is turned away first; the remainder and the divisions below need at least one
// cell.
QModelIndex MatrixFixedVSubTableViewModel::findNextWholeText(const QModelIndex& start, const QString& text) const
{
    const int rows = rowCount();
    const int cols = columnCount();
    if (rows <= 0 || cols <= 0)
        return QModelIndex();
    int r0 = 0;
    int c0 = 0;
    if (start.isValid() && start.row() < rows && start.column() < cols) {
        r0 = start.row();
        c0 = start.column();
    }
    // 64 bits, because rows times columns of a large table can exceed an int.
    const qint64 total = qint64(rows) * cols;
    const qint64 from = qint64(r0) * cols + c0;
    // Every cell once, beginning after the start cell and ending with it.
    for (qint64 step = 1; step <= total; ++step) {
        // Cells are numbered row by row. With 3 rows, 2 columns and a start at (2, 1), from is 5:
        // step 1 gives 6 % 6 = 0, cell (0, 0), and step 6 gives 5, the start again.
        const qint64 at = (from + step) % total;
        const QModelIndex cell = index(int(at / cols), int(at % cols));
        // A Y value is compared by the text made from the number, so "2.5" finds 2.5 and "2.50"
        // does not.
        if (data(cell, Qt::DisplayRole).toString().compare(text, Qt::CaseInsensitive) == 0)
            return cell;
    }
    return QModelIndex();
}
