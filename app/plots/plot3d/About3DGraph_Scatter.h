#pragma once
// The graph object behind a 3-D scatter view: the rotating graph and its
// window container, the title label, and the fixed layout of the series
// list (0 marked items, 1 reserved, data series from 2 on).

#include <QMap>
#include <QObject>
#include <QSet>
#include <QtDataVisualization/QAbstract3DSeries>

class QWidget;

namespace QtDataVisualization {
class Scatter3D;
class QCustom3DLabel;
class QScatter3DSeries;
class QScatterDataProxy;
} // namespace QtDataVisualization

const int FIRST_SCATTER_SERIES_INDEX = 2;
const int SCATTER_SHAPE_COUNT = 7;

// Shape codes 1..7 (stored in the series records, keys of the legend icons);
// anything else reads as a sphere.
QtDataVisualization::QAbstract3DSeries::Mesh scatterMeshOfShape(int code);
int defaultScatterShape(int seriesIndex);

class About3DGraphBase : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

class About3DGraph_Scatter : public About3DGraphBase
{
    Q_OBJECT
public:
    About3DGraph_Scatter();
    ~About3DGraph_Scatter() override;

    // A new empty data series at index, added to the graph; one stored there
    // before is taken out of the graph and deleted.
    QtDataVisualization::QScatter3DSeries* addDataSeries(int index);
    // Fills the series at index; a series filled before keeps its shape.
    void setSeriesData(const double* x, const double* y, const double* z, int n, int index);
    // Removes and deletes every data series and empties the marked series.
    void clearDataSeries();

    void setAxisXTitle(const QString& title);
    void setAxisXTitleVisible(bool on);
    void setAxisYTitle(const QString& title);
    void setAxisYTitleVisible(bool on);
    void setAxisZTitle(const QString& title);
    void setAxisZTitleVisible(bool on);

    // A title label as the graph starts with: "3D Scatter" large, black, above the
    // box and facing the camera; not yet added to any graph.
    static QtDataVisualization::QCustom3DLabel* newTitleLabel();

    QtDataVisualization::Scatter3D* m_graph = nullptr;
    QtDataVisualization::QCustom3DLabel* m_titleLabel = nullptr;
    QWidget* m_graphContainer = nullptr;
    QtDataVisualization::QScatter3DSeries* m_markedSeries = nullptr;
    QtDataVisualization::QScatterDataProxy* m_markedProxy = nullptr;
    QtDataVisualization::QScatter3DSeries* m_reservedSeries = nullptr;
    QtDataVisualization::QScatterDataProxy* m_reservedProxy = nullptr;
    // Data series by series-list index; each series owns its proxy.
    QMap<int, QtDataVisualization::QScatter3DSeries*> m_seriesMap;
    QMap<int, QtDataVisualization::QScatterDataProxy*> m_proxyMap;

signals:
    void add3DScatterRootNodeToPropertyTreeViewSignal();

private:
    void deleteDataSeries(int index);
    // Series that already got their default shape; a refill keeps the shape.
    QSet<const QtDataVisualization::QAbstract3DSeries*> m_shaped;
};
