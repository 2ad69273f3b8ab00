/*
 * Maps both plot points to pixels at each drawing and builds the triangle there, so zooming leaves
 * its size unchanged. Nothing is drawn when no triangle results. The outline takes the pen with
 * its width replaced.
 */
#include "Symbol.h"

#include <QPainter>
#include <QPolygonF>

#include <qwt_scale_map.h>

#include <cmath>

Symbol::Symbol(QwtPlot* plot, const QBrush& brush, const QPen& pen, const QSize& size, const QPointF& start,
               const QPointF& end)
    : m_plot(plot), m_brush(brush), m_pen(pen), m_size(size), m_start(start), m_end(end)
{
}

QPolygonF Symbol::headPolygon(const QwtScaleMap& xMap, const QwtScaleMap& yMap) const
{
    const QPointF from(xMap.transform(m_start.x()), yMap.transform(m_start.y()));
    const QPointF tip(xMap.transform(m_end.x()), yMap.transform(m_end.y()));
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    // Written negated so that a NaN length also returns here, before the division.
    if (!(len > 1e-9))
        return {};
    // The head fills half the symbol size: length along the shaft, width across.
    const QPointF along = d / len;
    const QPointF across(-along.y(), along.x());
    // Size 20 by 20 with a shaft from (0,0) to (100,0) gives length 10 and half width 5: corners
    // (100,0), (90,5) and (90,-5).
    const double headLength = m_size.width() / 2.0;
    const double halfWidth = m_size.height() / 4.0;
    const QPointF base = tip - along * headLength;
    return QPolygonF({tip, base + across * halfWidth, base - across * halfWidth});
}

void Symbol::draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap) const
{
    const QPolygonF head = headPolygon(xMap, yMap);
    if (head.isEmpty())
        return;
    painter->save();
    QPen pen = m_pen;
    pen.setWidthF(lineWidth);
    painter->setPen(pen);
    painter->setBrush(m_brush);
    painter->drawPolygon(head);
    painter->restore();
}
