#pragma once
// A 3-D scatter plot of the all rows of a matrix with chosen columns.

#include "plots/NodeMatrixSubSetPlot_3D.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeMatrixColSetPlot_3D : public NodeMatrixSubSetPlot_3D
{
    Q_OBJECT
public:
    NodeMatrixColSetPlot_3D(const QString& name, PlotRowColType rowColType, PlotCurveType curveType,
                            NodeMatrix* matrix, const QVector<int>& cols, NodeBase* parent = nullptr);
    NodeMatrixColSetPlot_3D(const QString& name, PlotRowColType rowColType, PlotCurveType curveType,
                            NodeMatrix* matrix, const QStringList& colsGUIDs, NodeBase* parent = nullptr);
    ~NodeMatrixColSetPlot_3D() override;
};

} // namespace Interfaces
} // namespace VLT
