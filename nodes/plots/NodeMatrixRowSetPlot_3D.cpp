/*
 * Builds a 3-D plot node from a chosen set of rows and all columns of a matrix, with the rows
 * given either as indexes or as GUIDs. Both constructors set the type fields first and then pass
 * the selection to initData, which is skipped without a matrix.
 */
#include "plots/NodeMatrixRowSetPlot_3D.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSetSelection.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeMatrixRowSetPlot_3D}, []() -> NodeBase* {
        // The null matrix gives an empty node, and the QStringList argument selects the GUID
        // constructor.
        return new NodeMatrixRowSetPlot_3D(NodeFactrory::tr("RowSetPlot_3D"), PlotEachRow, PlotScatter3D, nullptr,
                                           QStringList(), nullptr);
    });
}

NodeMatrixRowSetPlot_3D::NodeMatrixRowSetPlot_3D(const QString& name, PlotRowColType rowColType,
                                                 PlotCurveType curveType, NodeMatrix* matrix,
                                                 const QVector<int>& rows, NodeBase* parent)
    : NodeMatrixSubSetPlot_3D(name, parent)
{
    // The type fields are in place before setIconToThis and initData run, so neither works from
    // the base class's values.
    m_plotRowColType = rowColType;
    m_plotCurveType = curveType;
    m_nNodeType = NT_NodeMatrixRowSetPlot_3D;
    setIconToThis();
    if (matrix)
        initData(name, matrix, rows, SetSelection::allCols(*matrix), parent);
}

NodeMatrixRowSetPlot_3D::NodeMatrixRowSetPlot_3D(const QString& name, PlotRowColType rowColType,
                                                 PlotCurveType curveType, NodeMatrix* matrix,
                                                 const QStringList& rowsGUIDs, NodeBase* parent)
    : NodeMatrixSubSetPlot_3D(name, parent)
{
    m_plotRowColType = rowColType;
    m_plotCurveType = curveType;
    m_nNodeType = NT_NodeMatrixRowSetPlot_3D;
    setIconToThis();
    if (matrix)
        initData(name, matrix, rowsGUIDs, matrix->getColGUIDs(), parent);
}

NodeMatrixRowSetPlot_3D::~NodeMatrixRowSetPlot_3D()
{
    // Sent while the members of this class and its bases still exist.
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
