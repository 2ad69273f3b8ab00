#include "matrix/NodeMatrixColSetPlot.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSetSelection.h"

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeMatrixColSetPlot}, []() -> NodeBase* {
        return new NodeMatrixColSetPlot(NodeFactrory::tr("ColSetPlot"), PlotEachRow, PlotLine, nullptr,
                                        QStringList(), nullptr);
    });
}

NodeMatrixColSetPlot::NodeMatrixColSetPlot(const QString& name, PlotRowColType rowColType,
                                           PlotCurveType curveType, NodeMatrix* matrix,
                                           const QVector<int>& cols, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    m_plotRowColType = rowColType;
    m_plotCurveType = curveType;
    m_nNodeType = NT_NodeMatrixColSetPlot;
    setIconToThis();
    if (matrix) {
        initData(name, matrix, SetSelection::allRows(*matrix), cols, parent);
        initPlotProperty();
    }
}

NodeMatrixColSetPlot::NodeMatrixColSetPlot(const QString& name, PlotRowColType rowColType,
                                           PlotCurveType curveType, NodeMatrix* matrix,
                                           const QStringList& colGUIDs, NodeBase* parent)
    : NodeMatrixSubSetPlot(name, parent)
{
    m_plotRowColType = rowColType;
    m_plotCurveType = curveType;
    m_nNodeType = NT_NodeMatrixColSetPlot;
    setIconToThis();
    if (matrix) {
        initData(name, matrix, matrix->getRowGUIDs(), colGUIDs, parent);
        initPlotProperty();
    }
}

NodeMatrixColSetPlot::~NodeMatrixColSetPlot()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
