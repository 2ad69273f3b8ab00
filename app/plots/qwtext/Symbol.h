#pragma once
// The head of an arrow: a filled triangle whose tip sits at the end point,
// pointing away from the start point. Points are in plot coordinates.

#include <QBrush>
#include <QPen>
#include <QPointF>
#include <QSize>

class QPainter;
class QwtPlot;
class QwtScaleMap;

class Symbol
{
public:
    Symbol(QwtPlot* plot, const QBrush& brush, const QPen& pen, const QSize& size, const QPointF& start,
           const QPointF& end);

    QwtPlot* plot() const { return m_plot; }
    const QBrush& brush() const { return m_brush; }
    const QPen& pen() const { return m_pen; }
    const QSize& size() const { return m_size; }
    const QPointF& start() const { return m_start; }
    const QPointF& end() const { return m_end; }

    // The pixel triangle (tip first) for the given maps; empty when the two
    // points meet in pixels, since a direction is then unknown.
    QPolygonF headPolygon(const QwtScaleMap& xMap, const QwtScaleMap& yMap) const;
    void draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap) const;

    // Width of the outline, taken from the arrow's pen.
    int lineWidth = 1;

private:
    QwtPlot* m_plot;
    QBrush m_brush;
    QPen m_pen;
    QSize m_size;
    QPointF m_start;
    QPointF m_end;
};
