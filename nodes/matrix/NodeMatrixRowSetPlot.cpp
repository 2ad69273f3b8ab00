/*
 * Builds plot nodes over chosen rows and the whole column axis of a matrix. The constructors set
 * the plot kinds, the node type and the icon first; given a matrix, they then select the data with
 * initData and call initPlotProperty. Without a matrix the node is left with no selection.
 */
#include "matrix/NodeMatrixRowSetPlot.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSetSelection.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeMatrixRowSetPlot}, []() -> NodeBase* {
        return new NodeMatrixRowSetPlot(NodeFactrory::tr("RowSetPlot"), PlotEachRow, PlotLine, nullptr,
                                        QStringList(), nullptr);
    });
}

NodeMatrixRowSetPlot::NodeMatrixRowSetPlot(const QString& name, PlotRowColType rowColType,
                                           PlotCurveType curveType, NodeMatrix* matrix,
                                           const QVector<int>& rows, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    m_plotRowColType = rowColType;
    m_plotCurveType = curveType;
    m_nNodeType = NT_NodeMatrixRowSetPlot;
    setIconToThis();
    if (matrix) {
        // allCols dereferences the matrix, so this call has to stay inside the null check.
        initData(name, matrix, rows, SetSelection::allCols(*matrix), parent);
        initPlotProperty();
    }
}

NodeMatrixRowSetPlot::NodeMatrixRowSetPlot(const QString& name, PlotRowColType rowColType,
                                           PlotCurveType curveType, NodeMatrix* matrix,
                                           const QStringList& rowGUIDs, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    m_plotRowColType = rowColType;
    m_plotCurveType = curveType;
    m_nNodeType = NT_NodeMatrixRowSetPlot;
    setIconToThis();
    if (matrix) {
        // The column GUIDs are taken from the matrix as it is now; columns added to it later do
        // not join this list.
        initData(name, matrix, rowGUIDs, matrix->getColGUIDs(), parent);
        initPlotProperty();
    }
}

NodeMatrixRowSetPlot::~NodeMatrixRowSetPlot()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
