/*
 * Builds a 3-D plot node from all rows of a matrix and a chosen set of columns, given either as
 * indexes or as GUIDs. Both constructors set the type fields first and then pass the selection to
 * initData, which is skipped without a matrix.
 */
#include "plots/NodeMatrixColSetPlot_3D.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSetSelection.h"

namespace VLT {
namespace Interfaces {

namespace {
// The null matrix gives an empty node, and the QStringList argument selects the GUID constructor.
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeMatrixColSetPlot_3D}, []() -> NodeBase* {
        return new NodeMatrixColSetPlot_3D(NodeFactrory::tr("ColSetPlot_3D"), PlotEachRow, PlotScatter3D, nullptr,
                                           QStringList(), nullptr);
    });
}

NodeMatrixColSetPlot_3D::NodeMatrixColSetPlot_3D(const QString& name, PlotRowColType rowColType,
                                                 PlotCurveType curveType, NodeMatrix* matrix,
                                                 const QVector<int>& cols, NodeBase* parent)
    : NodeMatrixSubSetPlot_3D(name, parent)
{
    // The type fields are in place before setIconToThis and initData run, so neither works from
    // the base class's values.
    m_plotRowColType = rowColType;
    m_plotCurveType = curveType;
    m_nNodeType = NT_NodeMatrixColSetPlot_3D;
    setIconToThis();
    if (matrix)
        initData(name, matrix, SetSelection::allRows(*matrix), cols, parent);
}

NodeMatrixColSetPlot_3D::NodeMatrixColSetPlot_3D(const QString& name, PlotRowColType rowColType,
                                                 PlotCurveType curveType, NodeMatrix* matrix,
                                                 const QStringList& colsGUIDs, NodeBase* parent)
    : NodeMatrixSubSetPlot_3D(name, parent)
{
    m_plotRowColType = rowColType;
    m_plotCurveType = curveType;
    m_nNodeType = NT_NodeMatrixColSetPlot_3D;
    setIconToThis();
    if (matrix)
        initData(name, matrix, matrix->getRowGUIDs(), colsGUIDs, parent);
}

NodeMatrixColSetPlot_3D::~NodeMatrixColSetPlot_3D()
{
    // Sent while the members of this class and its bases still exist.
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
