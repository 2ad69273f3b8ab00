#pragma once
// A 2-D plot of chosen columns of a matrix with all its rows.

#include "plots/NodeMatrixSubSetPlot.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeMatrixColSetPlot : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeMatrixColSetPlot(const QString& name, PlotRowColType rowColType, PlotCurveType curveType,
                         NodeMatrix* matrix, const QVector<int>& cols, NodeBase* parent = nullptr);
    NodeMatrixColSetPlot(const QString& name, PlotRowColType rowColType, PlotCurveType curveType,
                         NodeMatrix* matrix, const QStringList& colGUIDs, NodeBase* parent = nullptr);
    ~NodeMatrixColSetPlot() override;
};

} // namespace Interfaces
} // namespace VLT
