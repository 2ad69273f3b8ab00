#pragma once
// A 2-D plot of chosen rows of a matrix with all its columns.

#include "plots/NodeMatrixSubSetPlot.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeMatrixRowSetPlot : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeMatrixRowSetPlot(const QString& name, PlotRowColType rowColType, PlotCurveType curveType,
                         NodeMatrix* matrix, const QVector<int>& rows, NodeBase* parent = nullptr);
    NodeMatrixRowSetPlot(const QString& name, PlotRowColType rowColType, PlotCurveType curveType,
                         NodeMatrix* matrix, const QStringList& rowGUIDs, NodeBase* parent = nullptr);
    ~NodeMatrixRowSetPlot() override;
};

} // namespace Interfaces
} // namespace VLT
