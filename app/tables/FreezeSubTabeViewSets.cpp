// What leaves the read-only table through its selection: new row, column and
// sub-set nodes, samples handed to the sample database, GUID lists of the
// selected rows and columns, and the marked items of a plot selected again.
#include "FreezeSubTabeView.h"

#include "AlgorithmTableModels.h"
#include "MatrixSubTableModels.h"
#include "TableViews.h"
#include "database/loadDataFromTab.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QHash>
#include <QItemSelectionModel>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixColSet;
using VLT::Interfaces::NodeMatrixRowSet;
using VLT::Interfaces::NodeMatrixSubSet;

namespace {

// Distinct rows and columns of the selected cells, ascending, read from the
// selection ranges so that a large selection is never listed cell by cell.
void distinctRowsCols(const QItemSelectionModel* model, std::vector<int>& rows, std::vector<int>& cols)
{
    std::set<int> r;
    std::set<int> c;
    for (const QItemSelectionRange& range : model->selection()) {
        if (!range.isValid() || range.isEmpty())
            continue;
        for (int i = range.top(); i <= range.bottom(); ++i)
            r.insert(i);
        for (int j = range.left(); j <= range.right(); ++j)
            c.insert(j);
    }
    rows.assign(r.begin(), r.end());
    cols.assign(c.begin(), c.end());
}

// GUIDs at the positions; positions without an entry are skipped.
QStringList guidsAt(const QStringList& all, const std::vector<int>& positions)
{
    QStringList out;
    for (int p : positions)
        if (p >= 0 && p < all.size())
            out << all.at(p);
    return out;
}

// Rows whose cells are all selected, in the order the selection lists them.
std::vector<int> wholeSelectedRows(const QItemSelectionModel* model, int columns)
{
    std::vector<int> out;
    if (columns <= 0)
        return out;
    const QItemSelection selection = model->selection();
    std::map<int, std::vector<std::pair<int, int>>> spans;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.isEmpty())
            continue;
        for (int r = range.top(); r <= range.bottom(); ++r)
            spans[r].emplace_back(range.left(), range.right());
    }
    auto whole = [columns](std::vector<std::pair<int, int>>& s) {
        std::sort(s.begin(), s.end());
        int reach = 0; // first column not yet covered
        for (const auto& span : s) {
            if (span.first > reach)
                return false;
            reach = std::max(reach, span.second + 1);
        }
        return reach >= columns;
    };
    std::set<int> seen;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.isEmpty())
            continue;
        for (int r = range.top(); r <= range.bottom(); ++r)
            if (seen.insert(r).second && whole(spans[r]))
                out.push_back(r);
    }
    return out;
}

QHash<QString, int> positionsOf(const QStringList& guids)
{
    QHash<QString, int> out;
    out.reserve(guids.size());
    for (int i = 0; i < guids.size(); ++i)
        out.insert(guids.at(i), i);
    return out;
}

const QStringList& noGUIDs()
{
    static const QStringList none;
    return none;
}

const QStringList& rowGUIDsOf(const NodeMatrix* m) { return m != nullptr ? m->getRowGUIDs() : noGUIDs(); }
const QStringList& colGUIDsOf(const NodeMatrix* m) { return m != nullptr ? m->getColGUIDs() : noGUIDs(); }

// The row and column GUIDs standing for the centre's rows and columns: the
// sub-set's, or the result table's main source's (none without one). False
// for other models.
bool guidSource(const QAbstractItemModel* model, const QStringList*& rows, const QStringList*& cols)
{
    if (auto* subSet = qobject_cast<const MatrixFixedCSubTableViewModel*>(model)) {
        const NodeMatrixSubSet* node = subSet->nodeMatrixSubSet();
        rows = node != nullptr ? &node->getRowGUIDs() : &noGUIDs();
        cols = node != nullptr ? &node->getColGUIDs() : &noGUIDs();
        return true;
    }
    if (auto* algorithm = qobject_cast<const AlgorithmPlotModel*>(model)) {
        const NodeMatrix* node = algorithm->mainSourceMatrix();
        rows = &rowGUIDsOf(node);
        cols = &colGUIDsOf(node);
        return true;
    }
    return false;
}

NodeMatrix* sourceAt(const AlgorithmPlotModel& model, int i)
{
    const QVector<NodeMatrix*> sources = model.sourceMatrices();
    return i < sources.size() ? sources.at(i) : nullptr;
}

} // namespace

bool FreezeSubTabeView::getSelectedRowsCols(QStringList& rowGUIDs, QStringList& colGUIDs, bool& wholeRows,
                                            bool& wholeCols) const
{
    std::vector<int> rows;
    std::vector<int> cols;
    distinctRowsCols(m_centTab->selectionModel(), rows, cols);
    if (rows.empty())
        return false;
    QAbstractItemModel* model = m_centTab->model();
    const QStringList* guidRows = nullptr;
    const QStringList* guidCols = nullptr;
    if (!guidSource(model, guidRows, guidCols))
        return true;
    const QStringList& allRows = *guidRows;
    const QStringList& allCols = *guidCols;
    if (int(cols.size()) == model->columnCount()) {
        rowGUIDs = guidsAt(allRows, rows);
        colGUIDs = allCols;
        wholeRows = true;
        wholeCols = false;
    } else if (int(rows.size()) == model->rowCount()) {
        rowGUIDs = allRows;
        colGUIDs = guidsAt(allCols, cols);
        wholeRows = false;
        wholeCols = true;
    } else {
        rowGUIDs = guidsAt(allRows, rows);
        colGUIDs = guidsAt(allCols, cols);
        wholeRows = false;
        wholeCols = false;
    }
    return true;
}

bool FreezeSubTabeView::getSelectedBiplotGUIDs(QStringList& first, QStringList& second) const
{
    QAbstractItemModel* model = m_centTab->model();
    const std::vector<int> rows
        = wholeSelectedRows(m_centTab->selectionModel(), model != nullptr ? model->columnCount() : 0);
    if (rows.empty())
        return false;
    auto* algorithm = qobject_cast<AlgorithmPlotModel*>(model);
    if (algorithm == nullptr)
        return true;
    const QStringList& samples = rowGUIDsOf(sourceAt(*algorithm, 0));
    const QStringList& variables = colGUIDsOf(sourceAt(*algorithm, 1));
    const int n = samples.size();
    for (int r : rows) {
        if (r < n)
            first << samples.at(r);
        else if (r - n < variables.size())
            second << variables.at(r - n);
    }
    return true;
}

bool FreezeSubTabeView::getSelectedStackedGUIDs(QStringList& guids) const
{
    QAbstractItemModel* model = m_centTab->model();
    const std::vector<int> rows
        = wholeSelectedRows(m_centTab->selectionModel(), model != nullptr ? model->columnCount() : 0);
    if (rows.empty())
        return false;
    auto* algorithm = qobject_cast<AlgorithmPlotModel*>(model);
    if (algorithm == nullptr)
        return true;
    const QStringList& upper = rowGUIDsOf(sourceAt(*algorithm, 0));
    const QStringList& lower = rowGUIDsOf(sourceAt(*algorithm, 1));
    const int n = upper.size();
    for (int r : rows) {
        if (r < n)
            guids << upper.at(r);
        else if (r - n < lower.size())
            guids << lower.at(r - n);
    }
    return true;
}

bool FreezeSubTabeView::selectMarkedGUIDs(const QStringList& marked, bool markedAreRows, int x, int y)
{
    m_markedX = x;
    m_markedY = y;
    m_markedRows = markedAreRows;
    QAbstractItemModel* model = m_centTab->model();
    auto* subSet = qobject_cast<MatrixFixedCSubTableViewModel*>(model);
    const QStringList* guidRows = nullptr;
    const QStringList* guidCols = nullptr;
    if (!guidSource(model, guidRows, guidCols))
        return false;

    const QHash<QString, int> positions = positionsOf(markedAreRows ? *guidRows : *guidCols);
    m_centTab->setSelectionBehavior(markedAreRows ? QAbstractItemView::SelectRows
                                                  : QAbstractItemView::SelectColumns);
    if (subSet != nullptr && x + y != 0)
        subSet->setSelectableRestriction(x, y, markedAreRows);
    const int lastRow = model->rowCount() - 1;
    const int lastCol = model->columnCount() - 1;
    QItemSelection cells;
    for (const QString& guid : marked) {
        const int p = positions.value(guid, -1);
        if (p < 0 || p > (markedAreRows ? lastRow : lastCol))
            continue;
        if (x + y != 0) {
            for (int at : {x, y}) {
                const QModelIndex cell = markedAreRows ? model->index(p, at) : model->index(at, p);
                if (cell.isValid())
                    cells.select(cell, cell);
            }
        } else if (markedAreRows && lastCol >= 0) {
            cells.select(model->index(p, 0), model->index(p, lastCol));
        } else if (!markedAreRows && lastRow >= 0) {
            cells.select(model->index(0, p), model->index(lastRow, p));
        }
    }
    // The ranges already span whole rows or columns: with the Rows or Columns
    // flag the selection model would merge them one by one.
    if (!cells.isEmpty())
        m_centTab->selectionModel()->select(cells, QItemSelectionModel::Select);
    return true;
}

namespace {

// Whole rows at the positions, added to the selection at once (as ranges
// spanning every column).
void selectWholeRows(QTableView* table, const std::vector<int>& rows)
{
    QAbstractItemModel* model = table->model();
    const int lastCol = model->columnCount() - 1;
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    QItemSelection selection;
    for (int r : rows)
        if (r >= 0 && r < model->rowCount() && lastCol >= 0)
            selection.select(model->index(r, 0), model->index(r, lastCol));
    if (!selection.isEmpty())
        table->selectionModel()->select(selection, QItemSelectionModel::Select);
}

} // namespace

bool FreezeSubTabeView::selectMarkedBiplotGUIDs(const QStringList& first, const QStringList& second)
{
    auto* algorithm = qobject_cast<AlgorithmPlotModel*>(m_centTab->model());
    if (algorithm == nullptr)
        return false;
    const QStringList& samples = rowGUIDsOf(sourceAt(*algorithm, 0));
    const QHash<QString, int> samplePositions = positionsOf(samples);
    const QHash<QString, int> variablePositions = positionsOf(colGUIDsOf(sourceAt(*algorithm, 1)));
    std::vector<int> rows;
    for (const QString& guid : first)
        if (samplePositions.contains(guid))
            rows.push_back(samplePositions.value(guid));
    for (const QString& guid : second)
        if (variablePositions.contains(guid))
            rows.push_back(samples.size() + variablePositions.value(guid));
    selectWholeRows(m_centTab, rows);
    return true;
}

bool FreezeSubTabeView::selectMarkedStackedGUIDs(const QStringList& marked)
{
    auto* algorithm = qobject_cast<AlgorithmPlotModel*>(m_centTab->model());
    if (algorithm == nullptr)
        return false;
    const QStringList& upper = rowGUIDsOf(sourceAt(*algorithm, 0));
    const QHash<QString, int> upperPositions = positionsOf(upper);
    const QHash<QString, int> lowerPositions = positionsOf(rowGUIDsOf(sourceAt(*algorithm, 1)));
    std::vector<int> rows;
    for (const QString& guid : marked) {
        if (upperPositions.contains(guid))
            rows.push_back(upperPositions.value(guid));
        else if (lowerPositions.contains(guid))
            rows.push_back(upper.size() + lowerPositions.value(guid));
    }
    selectWholeRows(m_centTab, rows);
    return true;
}

void FreezeSubTabeView::createSelectedDataMatrix()
{
    auto* centre = qobject_cast<MatrixFixedCSubTableViewModel*>(m_centTab->model());
    NodeMatrixSubSet* node = centre != nullptr ? centre->nodeMatrixSubSet() : nullptr;
    const QItemSelectionModel* selection = m_centTab->selectionModel();
    std::vector<int> rows;
    std::vector<int> cols;
    distinctRowsCols(selection, rows, cols);
    if (node == nullptr || rows.empty())
        return;
    NodeMatrix* parent = node->getParentMatrix();
    if (parent == nullptr)
        return;

    std::set<int> wholeRows;
    std::set<int> wholeCols;
    for (const QModelIndex& i : selection->selectedRows())
        wholeRows.insert(i.row());
    for (const QModelIndex& i : selection->selectedColumns())
        wholeCols.insert(i.column());

    auto addTo = [&](NodeBase::NodeType folderType, const QString& base, auto make) {
        NodeBase* folder = parent->GetSubNode(folderType, true);
        if (folder == nullptr)
            return;
        NodeBase* set = make(folder->AssignNewChildName(base, true));
        folder->PushBackChildNode(set);
        emit updata_project(set->GetGUID());
    };
    const auto type = node->GetNodeType();
    const bool colKind = type == NodeBase::NT_NodeMatrixColSet || type == NodeBase::NT_NodeMatrixColSetPlot;
    const bool rowKind = type == NodeBase::NT_NodeMatrixRowSet || type == NodeBase::NT_NodeMatrixRowSetPlot;
    const bool subKind = type == NodeBase::NT_NodeMatrixSubSet || type == NodeBase::NT_NodeMatrixSubSetPlot;
    if (colKind && !wholeCols.empty()) {
        const QStringList guids = guidsAt(node->getColGUIDs(), std::vector<int>(wholeCols.begin(), wholeCols.end()));
        addTo(NodeBase::NT_NodeFoldColSets, QStringLiteral("CSets"),
              [&](const QString& name) { return new NodeMatrixColSet(name, parent, guids, nullptr); });
    } else if (rowKind && !wholeRows.empty()) {
        const QStringList guids = guidsAt(node->getRowGUIDs(), std::vector<int>(wholeRows.begin(), wholeRows.end()));
        addTo(NodeBase::NT_NodeFoldRowSets, QStringLiteral("RSets"),
              [&](const QString& name) { return new NodeMatrixRowSet(name, parent, guids, nullptr); });
    } else if (subKind || colKind || rowKind) {
        const QStringList rowGUIDs = guidsAt(node->getRowGUIDs(), rows);
        const QStringList colGUIDs = guidsAt(node->getColGUIDs(), cols);
        addTo(NodeBase::NT_NodeFoldSubSets, QStringLiteral("SSets"), [&](const QString& name) {
            return new NodeMatrixSubSet(name, parent, rowGUIDs, colGUIDs, nullptr);
        });
    }
}

bool FreezeSubTabeView::CentLoadDataToBase()
{
    auto* centre = qobject_cast<MatrixFixedCSubTableViewModel*>(m_centTab->model());
    NodeMatrixSubSet* node = centre != nullptr ? centre->nodeMatrixSubSet() : nullptr;
    std::vector<int> rows;
    std::vector<int> cols;
    distinctRowsCols(m_centTab->selectionModel(), rows, cols);
    if (node == nullptr || rows.empty())
        return false;
    NodeMatrix* parent = node->getParentMatrix();
    if (parent == nullptr)
        return false;

    arma::Mat<double> block(rows.size(), cols.size(), arma::fill::zeros);
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < cols.size(); ++j)
            block(i, j) = centre->data(centre->index(rows[i], cols[j]), Qt::DisplayRole).toDouble();
    const QStringList names = guidsAt(node->getRowGUIDs(), rows);
    const bool hasX = !parent->isX_Empty();
    if (hasX) {
        arma::Row<double> axis(cols.size());
        for (size_t j = 0; j < cols.size(); ++j)
            axis(j) = node->getX(0, cols[j]);
        block.insert_rows(0, axis);
    }
    const QString title = node->GetParent() != nullptr ? node->GetParent()->GetName() : QString();
    {
        loadDataFromTab dialog(block, names, title, node->GetName(), hasX, nullptr);
        Prompt::exec(dialog);
    }
    emit updateBaseDataSignal();
    return true;
}
