/*
 * Builds views that hold chosen rows together with every column the matrix has at that moment, and
 * supplies the whole-axis position lists used for it. Both constructors pass their selection to
 * initData of the base class and then write a description of their own. That description can be
 * rebuilt later, but is left as it is while no matrix is linked.
 */
#include "matrix/NodeMatrixRowSet.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSetSelection.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeMatrixRowSet}, []() -> NodeBase* {
        // The QStringList argument picks the GUID constructor, and the null matrix leaves the new
        // node empty.
        return new NodeMatrixRowSet(NodeFactrory::tr("RowSet"), nullptr, QStringList(), nullptr);
    });
}

namespace SetSelection {

QVector<int> allRows(const NodeMatrix& matrix)
{
    QVector<int> all(int(matrix.getMat()->n_rows));
    for (int i = 0; i < all.size(); ++i)
        all[i] = i;
    return all;
}

QVector<int> allCols(const NodeMatrix& matrix)
{
    QVector<int> all(int(matrix.getMat()->n_cols));
    for (int j = 0; j < all.size(); ++j)
        all[j] = j;
    return all;
}

} // namespace SetSelection

NodeMatrixRowSet::NodeMatrixRowSet(const QString& name, NodeMatrix* matrix, const QVector<int>& rows,
                                   NodeBase* parent)
    : NodeMatrixSubSet(name, parent)
{
    m_nNodeType = NT_NodeMatrixRowSet;
    if (matrix)
        initData(name, matrix, rows, SetSelection::allCols(*matrix), parent);
    // Runs this class's version; the call in the base constructor could only reach the base
    // version.
    resetDescription(true);
}

NodeMatrixRowSet::NodeMatrixRowSet(const QString& name, NodeMatrix* matrix, const QStringList& rowGUIDs,
                                   NodeBase* parent)
    : NodeMatrixSubSet(name, parent)
{
    m_nNodeType = NT_NodeMatrixRowSet;
    if (matrix)
        initData(name, matrix, rowGUIDs, matrix->getColGUIDs(), parent);
    resetDescription(true);
}

NodeMatrixRowSet::~NodeMatrixRowSet()
{
    EmitSignal_aboutToBeDeleted();
}

void NodeMatrixRowSet::resetDescription(bool withRanges)
{
    if (!fillInfoCounts())
        return;
    info.kind = tr("RowSet");
    if (withRanges)
        info.rowRange = getRowRang();
    // Set even when withRanges is false, while the row range then keeps its last text.
    info.colRange = tr("All Columns");
    SetDescription(info.value());
    emit signal_descriptionChanged(this);
}

} // namespace Interfaces
} // namespace VLT
