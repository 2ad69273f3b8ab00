// Selections of the matrix table that outlive it: row, column and sub-set
// nodes, a copy in the favourites, and samples handed to the sample database.
#include "FreezeTabeView.h"

#include "MatrixTableModels.h"
#include "TableViews.h"
#include "database/loadDataFromTab.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QItemSelectionModel>

#include <set>
#include <vector>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixColSet;
using VLT::Interfaces::NodeMatrixRowSet;
using VLT::Interfaces::NodeMatrixSubSet;

namespace {

// Reduces a selection to its rows and columns, each ascending and without repeats: ranges over
// rows 2 to 4 and 4 to 5 give 2, 3, 4, 5. Callers combine every row with every column, so the
// cells (0, 0) and (3, 2) stand for four cells. Both lists are empty or filled together, which is
// why callers test only the rows.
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

// A position outside the list gives an empty string, so the result has one entry for each
// position, in the same order.
QStringList guidsAt(const QStringList& all, const std::vector<int>& positions)
{
    QStringList out;
    for (int p : positions)
        out << all.value(p);
    return out;
}

} // namespace

// Turns the selection into a lasting node. In a table of 10 rows and 4 columns, two full columns
// give a column set, two full rows a row set, and a block of 3 by 2 a sub-set. Selecting the whole
// table gives both a column set and a row set.
bool FreezeTabeView::CentCreatSubMatrix()
{
    MatrixFixedCTableViewModel* centre = qobject_cast<MatrixFixedCTableViewModel*>(m_centTab->model());
    NodeMatrix* node = centre != nullptr ? centre->nodeMatrix() : nullptr;
    std::vector<int> rows;
    std::vector<int> cols;
    distinctRowsCols(m_centTab->selectionModel(), rows, cols);
    if (rows.empty() || node == nullptr)
        return false;
    const int rowSpan = rows.back() - rows.front() + 1;
    const int colSpan = cols.back() - cols.front() + 1;
    const QStringList rowGUIDs = guidsAt(node->getRowGUIDs(), rows);
    const QStringList colGUIDs = guidsAt(node->getColGUIDs(), cols);

    // The order matters: the folder supplies the name, the node is built with it and attached, and
    // only then is its GUID announced, so receivers find it in place.
    auto addTo = [&](NodeBase::NodeType folderType, const QString& base, auto make) {
        NodeBase* folder = node->GetSubNode(folderType, true);
        if (folder == nullptr)
            return;
        NodeBase* set = make(folder->AssignNewChildName(base));
        folder->PushBackChildNode(set);
        emit updata_project(set->GetGUID());
    };
    const bool allRows = rowSpan == centre->rowCount();
    const bool allCols = colSpan == centre->columnCount();
    if (allRows)
        addTo(NodeBase::NT_NodeFoldColSets, QStringLiteral("CSets"),
              [&](const QString& name) { return new NodeMatrixColSet(name, node, colGUIDs, nullptr); });
    if (allCols)
        addTo(NodeBase::NT_NodeFoldRowSets, QStringLiteral("RSets"),
              [&](const QString& name) { return new NodeMatrixRowSet(name, node, rowGUIDs, nullptr); });
    if (!allRows && !allCols)
        addTo(NodeBase::NT_NodeFoldSubSets, QStringLiteral("SSets"), [&](const QString& name) {
            return new NodeMatrixSubSet(name, node, rowGUIDs, colGUIDs, nullptr);
        });
    return true;
}

bool FreezeTabeView::CentLoadDataToBase()
{
    MatrixFixedCTableViewModel* centre = qobject_cast<MatrixFixedCTableViewModel*>(m_centTab->model());
    NodeMatrix* node = centre != nullptr ? centre->nodeMatrix() : nullptr;
    if (node == nullptr)
        return false;
    std::vector<int> rows;
    std::vector<int> cols;
    distinctRowsCols(m_centTab->selectionModel(), rows, cols);
    if (rows.empty())
        return false;

    // Holds one line for each selected row and one column for each selected column, closed up
    // where the selection has gaps. A cell that does not read as a number goes in as 0.
    arma::Mat<double> block(rows.size(), cols.size(), arma::fill::zeros);
    QStringList rowGUIDs;
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t j = 0; j < cols.size(); ++j)
            block(i, j) = centre->data(centre->index(rows[i], cols[j]), Qt::DisplayRole).toDouble();
        rowGUIDs << node->getRowGUIDs().value(rows[i]);
    }
    const bool hasX = !node->isX_Empty();
    // The X values of the selected columns become the top line of the block. Three rows by two
    // columns then make a block of 4 by 2 while rowGUIDs still has three entries, so the dialog
    // needs hasX to match them.
    if (hasX) {
        arma::Row<double> axis(cols.size());
        for (size_t j = 0; j < cols.size(); ++j)
            axis(j) = node->getX(0, cols[j]);
        block.insert_rows(0, axis);
    }
    emit updateBaseDataSignal();
    {
        loadDataFromTab dialog(block, rowGUIDs, tr("The Basic Table"), node->GetName(), hasX, nullptr);
        Prompt::exec(dialog);
    }
    // Sent after the inner scope has ended, so the dialog is finished and destroyed by the time
    // receivers react.
    emit updateBaseDataSignal();
    return true;
}

bool FreezeTabeView::CentAddToFavorites()
{
    MatrixFixedCTableViewModel* centre = qobject_cast<MatrixFixedCTableViewModel*>(m_centTab->model());
    NodeMatrix* node = centre != nullptr ? centre->nodeMatrix() : nullptr;
    if (node == nullptr)
        return false;
    // The favourites are looked up from the topmost node, so the way up the parents starts at the
    // matrix and stops at the node without one.
    NodeBase* root = node;
    while (root->GetParent() != nullptr)
        root = root->GetParent();
    NodeBase* folder = root->GetSubNode(NodeBase::NT_NodeFoldProjectFavorites, true);
    if (folder == nullptr)
        return false;
    // A clone is stored, so the matrix itself stays in its place in the tree.
    folder->PushBackChildNode(node->Clone());
    emit updata_project();
    return true;
}
