#pragma once
// A 3-D scatter plot of the chosen rows of a matrix with all its columns.

#include "plots/NodeMatrixSubSetPlot_3D.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeMatrixRowSetPlot_3D : public NodeMatrixSubSetPlot_3D
{
    Q_OBJECT
public:
    NodeMatrixRowSetPlot_3D(const QString& name, PlotRowColType rowColType, PlotCurveType curveType,
                            NodeMatrix* matrix, const QVector<int>& rows, NodeBase* parent = nullptr);
    NodeMatrixRowSetPlot_3D(const QString& name, PlotRowColType rowColType, PlotCurveType curveType,
                            NodeMatrix* matrix, const QStringList& rowsGUIDs, NodeBase* parent = nullptr);
    ~NodeMatrixRowSetPlot_3D() override;
};

} // namespace Interfaces
} // namespace VLT
