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
    // Moves the points of an internal plot's series to the rows (per row) or
    // columns (per column) x, y and z; false when the plot is of another kind
    // or holds no data.
    bool movePoints(int x, int y, int z);

signals:
    void add3DScatterNodeToPropertyTreeViewSignal(const QString& text, int seriesIndex);
    // Which node rows the points of a series are, in point order.
    void fillContentsOfVecMapIn3DMarkOPSignal(const QVector<int>& rows, int seriesIndex);

private:
    // Every cell a point: X by column, Y by row, Z the value.
    void plotCells(int code);
    void plotXYZRows();
    // One series, or one per class of the dependent variable.
    void plotXYZColumns();
    // The node rows of each series of an internal per-column plot, with the
    // series texts: all rows in one, or one series per class.
    void rowGroups(QVector<QVector<int>>& groups, QStringList& texts) const;
    // The points of those rows at the columns x, y and z.
    void pointsOfRows(const QVector<int>& rows, int x, int y, int z, std::vector<double>& xs,
                      std::vector<double>& ys, std::vector<double>& zs) const;
    void addSeries(int index, const QString& text, const std::vector<double>& x, const std::vector<double>& y,
                   const std::vector<double>& z);

    VLT::Interfaces::NodeMatrixSubSetPlot_3D* m_node;
    About3DGraph_Scatter* m_graph;
};
