/*
 * Keeps a Qt 3-D scatter graph together with its title label and its series. The constructor adds
 * the marked and the reserved series first, which puts the data series from list position 2 on.
 * addDataSeries files a series in the maps under the index it is given, while setSeriesData looks
 * it up by position in the graph's own list; the two agree as long as series are added in
 * ascending order without gaps. Each successful fill emits a signal for the property tree.
 */
#include "plots/plot3d/About3DGraph_Scatter.h"

#include "plots/plot3d/Scatter3D.h"

#include <QWidget>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtDataVisualization/QScatterDataProxy>
#include <QtDataVisualization/QValue3DAxis>

using namespace QtDataVisualization;

QAbstract3DSeries::Mesh scatterMeshOfShape(int code)
{
    switch (code) {
    case 2:
        return QAbstract3DSeries::MeshCube;
    case 3:
        return QAbstract3DSeries::MeshPyramid;
    case 4:
        return QAbstract3DSeries::MeshCone;
    case 5:
        return QAbstract3DSeries::MeshCylinder;
    case 6:
        return QAbstract3DSeries::MeshMinimal;
    case 7:
        return QAbstract3DSeries::MeshArrow;
    default:
        return QAbstract3DSeries::MeshSphere;
    }
}

// Cycles through the seven shapes: series 2 gets 1, series 8 gets 7 and series 9 starts again at
// 1. Positions 0 and 1 give -1 and 0, which scatterMeshOfShape turns into a sphere.
int defaultScatterShape(int seriesIndex)
{
    return (seriesIndex - FIRST_SCATTER_SERIES_INDEX) % SCATTER_SHAPE_COUNT + 1;
}

About3DGraph_Scatter::About3DGraph_Scatter()
{
    Scatter3D::requireDriverRoom();
    m_graph = new Scatter3D();
    m_graphContainer = QWidget::createWindowContainer(m_graph);

    m_titleLabel = newTitleLabel();

    for (QValue3DAxis* axis : {m_graph->axisX(), m_graph->axisY(), m_graph->axisZ()})
        axis->setLabelFormat(QStringLiteral("%.0f"));
    m_graph->scene()->activeCamera()->setZoomLevel(80.0f);

    m_markedProxy = new QScatterDataProxy();
    m_markedSeries = new QScatter3DSeries(m_markedProxy);
    // The order of the two addSeries calls fixes the marked series at position 0 and the reserved
    // one at 1.
    m_graph->addSeries(m_markedSeries);
    m_reservedProxy = new QScatterDataProxy();
    m_reservedSeries = new QScatter3DSeries(m_reservedProxy);
    m_graph->addSeries(m_reservedSeries);
}

QCustom3DLabel* About3DGraph_Scatter::newTitleLabel()
{
    auto* label = new QCustom3DLabel(QStringLiteral("3D Scatter"), QFont(QStringLiteral("Century Gothic"), 30),
                                     QVector3D(0.0f, 1.2f, 0.0f), QVector3D(3.0f, 1.0f, 0.0f), QQuaternion());
    // An absolute position is in scene units, so the title does not move when the axis ranges
    // change.
    label->setPositionAbsolute(true);
    label->setFacingCamera(true);
    label->setTextColor(Qt::black);
    return label;
}

About3DGraph_Scatter::~About3DGraph_Scatter()
{
    // keys() returns a copy, so deleteDataSeries can take entries out of the map during the loop.
    for (int index : m_seriesMap.keys())
        deleteDataSeries(index);
    // The title is the graph's only while the view shows it.
    if (!m_graph->customItems().contains(m_titleLabel))
        delete m_titleLabel;
    // The container owns the graph, the graph its series and their proxies.
    delete m_graphContainer;
}

QScatter3DSeries* About3DGraph_Scatter::addDataSeries(int index)
{
    deleteDataSeries(index);
    auto* proxy = new QScatterDataProxy();
    auto* series = new QScatter3DSeries(proxy);
    m_proxyMap.insert(index, proxy);
    m_seriesMap.insert(index, series);
    m_graph->addSeries(series);
    return series;
}

// An index that is not in the map gives a null series and changes nothing.
void About3DGraph_Scatter::deleteDataSeries(int index)
{
    QScatter3DSeries* series = m_seriesMap.take(index);
    m_proxyMap.remove(index);
    if (!series)
        return;
    // Forgotten before the delete, because a new series could be allocated at the same address and
    // would then pass as already shaped.
    m_shaped.remove(series);
    // The graph gives up ownership of a series it removes, which leaves the delete to this method.
    if (m_graph->seriesList().contains(series))
        m_graph->removeSeries(series);
    delete series;
}

// The three arrays must hold at least n values each. An index outside the list is ignored and
// emits no signal.
void About3DGraph_Scatter::setSeriesData(const double* x, const double* y, const double* z, int n, int index)
{
    const QList<QScatter3DSeries*> list = m_graph->seriesList();
    if (index < 0 || index >= list.size())
        return;
    QScatter3DSeries* series = list.at(index);
    if (!series || !series->dataProxy())
        return;
    // A negative n is raised to zero, so it empties the series instead of asking for a negative
    // size.
    auto* array = new QScatterDataArray(qMax(n, 0));
    // Positions are stored as floats, so large values lose digits: 16777217 becomes 16777216.
    for (int i = 0; i < n; ++i)
        (*array)[i].setPosition(QVector3D(float(x[i]), float(y[i]), float(z[i])));
    series->setItemLabelFormat(QStringLiteral("@xLabel, @yLabel, @zLabel"));
    // The proxy takes over the array and frees its earlier one.
    series->dataProxy()->resetArray(array);
    if (!m_shaped.contains(series)) {
        series->setMesh(scatterMeshOfShape(defaultScatterShape(index)));
        m_shaped.insert(series);
    }
    emit add3DScatterRootNodeToPropertyTreeViewSignal();
}

void About3DGraph_Scatter::clearDataSeries()
{
    for (int index : m_seriesMap.keys())
        deleteDataSeries(index);
    // Anything added past the fixed pair without the maps goes as well.
    while (m_graph->seriesList().size() > FIRST_SCATTER_SERIES_INDEX)
        m_graph->removeSeries(m_graph->seriesList().at(FIRST_SCATTER_SERIES_INDEX));
    // A null array leaves the proxy with an empty one. The marked series itself stays in the
    // graph, so the list positions do not shift.
    m_markedProxy->resetArray(nullptr);
}

void About3DGraph_Scatter::setAxisXTitle(const QString& title)
{
    m_graph->axisX()->setTitle(title);
}

// Text and visibility are separate settings: a title given through setAxisXTitle appears only
// while this is on.
void About3DGraph_Scatter::setAxisXTitleVisible(bool on)
{
    m_graph->axisX()->setTitleVisible(on);
}

// In Qt Data Visualization the Y axis is the vertical one.
void About3DGraph_Scatter::setAxisYTitle(const QString& title)
{
    m_graph->axisY()->setTitle(title);
}

void About3DGraph_Scatter::setAxisYTitleVisible(bool on)
{
    m_graph->axisY()->setTitleVisible(on);
}

void About3DGraph_Scatter::setAxisZTitle(const QString& title)
{
    m_graph->axisZ()->setTitle(title);
}

void About3DGraph_Scatter::setAxisZTitleVisible(bool on)
{
    m_graph->axisZ()->setTitleVisible(on);
}
