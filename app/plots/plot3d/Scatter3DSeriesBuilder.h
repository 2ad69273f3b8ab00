#pragma once
// Turns the data of a 3-D scatter plot node into data series of its graph:
// which numbers become X, Y and Z, how points split into series, the series
// texts and the number-axis layout.

#include <QObject>
#include <QString>
#include <QVector>

#include <vector>

class About3DGraph_Scatter;

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot_3D;
} // namespace Interfaces
} // namespace VLT

class Scatter3DSeriesBuilder : public QObject
{
    Q_OBJECT
public:
    Scatter3DSeriesBuilder(VLT::Interfaces::NodeMatrixSubSetPlot_3D* node, About3DGraph_Scatter* graph,
                           QObject* parent = nullptr);

    // Adds the node's series to a graph that holds no data series yet.
    void plotKindsOf3DScatter();

signals:
    void add3DScatterNodeToPropertyTreeViewSignal(const QString& text, int seriesIndex);
    // Which node rows the points of a series are, in point order.
    void fillContentsOfVecMapIn3DMarkOPSignal(const QVector<int>& rows, int seriesIndex);

private:
    // Every cell a point: X by column, Y by row, Z the value.
    void plotCells(int code);
    void plotXYZRows();
    void plotXYZColumns(bool byClass);
    void addSeries(int index, const QString& text, const std::vector<double>& x, const std::vector<double>& y,
                   const std::vector<double>& z);

    VLT::Interfaces::NodeMatrixSubSetPlot_3D* m_node;
    About3DGraph_Scatter* m_graph;
};
