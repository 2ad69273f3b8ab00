#pragma once
// The legend of a 3-D scatter view: a small white table floating over a
// corner, one row per data series with its name and point shape in its colour.

#include "plots/PlotProperty3D.h"

#include <QColor>
#include <QIcon>
#include <QStandardItemModel>
#include <QTableView>

class About3DGraphBase;
class About3DGraph_Scatter;

// The icon of shape code 1..7 in a colour on a transparent ground; an empty
// icon for any other code.
QIcon scatterShapeIcon(int code, const QColor& colour);
// The shape code of a series mesh, 0 for a mesh without one.
int scatterShapeOfMesh(int mesh);

class ScatterLegend3D : public QTableView
{
    Q_OBJECT
public:
    ScatterLegend3D(About3DGraphBase* graph, QWidget* parent);

    void clearLegendItems();
    const QStandardItemModel& legendModel() const { return m_model; }

    // The view's size, written on every resize of the view.
    double m_parentWidth = 100;
    double m_parentHeight = 100;

public slots:
    void add3DScatterLegendItemToLegendSlot(const QString& name, int seriesIndex);
    void scatterShapeHasChangedSlot(int seriesIndex, int shape);
    void scatterColorHasChangedSlot(int seriesIndex, const QColor& colour);
    void scatterLegendVisbleChangedSlot(bool visible);
    void scatterLegendPosChangedSlot(ScatterLegendProperty_3D::ScatterLegendPosition pos);

private:
    void recolour(int seriesIndex, int shape);
    QColor seriesColour(int seriesIndex) const;
    int seriesShape(int seriesIndex) const;

    About3DGraph_Scatter* m_scatterGraph = nullptr;
    QStandardItemModel m_model;
    const double m_legendWidth = 100;
    double m_legendHeight = 300;
};
