#pragma once
// Marking samples (rows) or variables (columns) of a 3-D scatter plot by
// clicking points. The marks live in the plot node as GUID lists; the graph's
// marked series only shows them as red cubes a little bigger than the points.

#include <QColor>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QVector3D>
#include <QVector>
#include <QtDataVisualization/QAbstract3DGraph>

class About3DGraph_Scatter;

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot_3D;
} // namespace Interfaces
} // namespace VLT

class MarkOP_3D : public QObject
{
    Q_OBJECT
public:
    MarkOP_3D(VLT::Interfaces::NodeMatrixSubSetPlot_3D* node, QObject* graph);

    void addMarkedItem(const QVector3D& position, double size, const QColor& colour, const QString& labelFormat);
    void replotMarkedItems();
    void replotExteriorMarkedRows();
    void replotExteriorMarkedCols();
    void replotMarkedRowsAt(int x, int y, int z);
    void replotMarkedColsAt(int x, int y, int z);
    void removeDeletedGUIDs(const QStringList& guids, bool isRow);
    void removeStaleMarkedGUIDs();
    void clearVecMap() { m_vecMap.clear(); }

    bool m_bMarkOneByOne = false;
    bool m_bMarkSamples = true;
    double m_markedItemSize = 0.16;

public slots:
    void mousePressSlot(QPoint) {}
    void markOneByOneActionSlot(bool on) { m_bMarkOneByOne = on; }
    void unmarkAllActionSlot(bool = false);
    void reverseMarkSlot(bool = false);
    void markOneNewItemSlot(QtDataVisualization::QAbstract3DGraph::ElementType type);
    void markSamplesOrVariablesChangedSlot(int index);
    void fillContentsOfVecMapIn3DMarkOPSlot(const QVector<int>& rows, int seriesIndex);

private:
    int kind() const;
    void clearMarked();
    double markedSizeOr(double fallback) const;
    void standardMark(const QVector3D& position, double size);
    // Row (kind 3) or column (kind 2) redraw at the given X, Y, Z indices.
    void replotPointMarks(bool rows, int x, int y, int z, double size);
    void replotExterior(bool rows);
    // The node row that item `item` of data series `seriesIndex` shows in kind 3; -1 when unknown.
    int rowOfItem(int seriesIndex, int item) const;
    void toggleExterior(bool unmark, int seriesIndex, int item);

    VLT::Interfaces::NodeMatrixSubSetPlot_3D* m_plotNode;
    About3DGraph_Scatter* m_scatterGraph;
    // Node rows of each kind-3 data series in item order, by group (series index - 2).
    QMap<int, QVector<int>> m_vecMap;
};
