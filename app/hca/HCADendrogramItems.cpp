/*
 * Turns plot-coordinate segments and leaf texts into pixels for a dendrogram. Each setter takes
 * over a new vector, works out the bounding rectangle once and then calls itemChanged, so the
 * bounds stay in step with the data. Drawing maps the stored coordinates anew on each repaint and
 * drops what falls outside the canvas before it reaches the painter.
 */
#include "hca/HCADendrogramItems.h"

#include <QFontMetricsF>
#include <QPainter>

#include <qwt_painter.h>
#include <qwt_scale_map.h>

#include <algorithm>
#include <cmath>

namespace {

// The extent of a point set, as the items report it for autoscaling.
template <typename Points>
QRectF extent(const Points& points)
{
    QRectF r;
    bool first = true;
    for (const QPointF& p : points) {
        if (first) {
            // Starting at the first point keeps the origin out of the extent: (2, 3) and (5, 1)
            // give left 2, right 5, top 1 and bottom 3.
            r = QRectF(p, QSizeF(0.0, 0.0));
            first = false;
        } else {
            r.setLeft(std::min(r.left(), p.x()));
            r.setRight(std::max(r.right(), p.x()));
            r.setTop(std::min(r.top(), p.y()));
            r.setBottom(std::max(r.bottom(), p.y()));
        }
    }
    return first ? QRectF(1.0, 1.0, -2.0, -2.0) : r; // Qwt's "no extent"
}

// Clips a segment to the rectangle (Liang-Barsky); false when nothing is left.
// Deep zooms map segments far outside the canvas, beyond what the raster
// engine draws correctly.
bool clip(QLineF& line, const QRectF& rect)
{
    const double dx = line.dx(), dy = line.dy();
    // Entry i belongs to one side, in the order left, right, top, bottom; the point at parameter t
    // is on its inner side while p[i] * t <= q[i].
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() - rect.left(), rect.right() - line.x1(), line.y1() - rect.top(),
                         rect.bottom() - line.y1()};
    double t0 = 0.0, t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side, the segment is either wholly outside or not limited by it; the
        // branch also prevents a division by zero.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p enters across this side and raises t0, a positive one leaves and lowers t1.
        // From (-10, 5) to (10, 5) in a square from 0 to 10, left gives -10 / -20 = 0.5 and right
        // 20 / 20 = 1, so the part from x = 0 on remains.
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    line = QLineF(line.x1() + t0 * dx, line.y1() + t0 * dy, line.x1() + t1 * dx, line.y1() + t1 * dy);
    return true;
}

} // namespace

HCADendrogramLines::HCADendrogramLines() : m_pen(Qt::black)
{
    setZ(20.0); // where the plot's curves stand
}

void HCADendrogramLines::setLines(QVector<QLineF> lines)
{
    m_lines = std::move(lines);
    QVector<QPointF> ends;
    ends.reserve(2 * m_lines.size());
    for (const QLineF& l : m_lines)
        ends << l.p1() << l.p2();
    m_bounds = extent(ends);
    itemChanged();
}

void HCADendrogramLines::draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                              const QRectF& canvasRect) const
{
    const bool round = QwtPainter::roundingAlignment(painter);
    const QRectF area = canvasRect.adjusted(-1.0, -1.0, 1.0, 1.0);
    QVector<QLineF> mapped;
    mapped.reserve(m_lines.size());
    for (const QLineF& l : m_lines) {
        QLineF m(xMap.transform(l.x1()), yMap.transform(l.y1()), xMap.transform(l.x2()), yMap.transform(l.y2()));
        if (!clip(m, area))
            continue;
        // Rounding follows clipping, so it works on coordinates already brought close to the
        // canvas.
        if (round)
            m = QLineF(std::round(m.x1()), std::round(m.y1()), std::round(m.x2()), std::round(m.y2()));
        mapped << m;
    }
    painter->setPen(m_pen);
    painter->drawLines(mapped);
}

HCALeafLabels::HCALeafLabels()
{
    setRenderHint(QwtPlotItem::RenderAntialiased, true);
    setZ(30.0); // where the plot's markers stand
}

void HCALeafLabels::setLabels(QVector<HCALeafLabel> labels)
{
    m_labels = std::move(labels);
    QVector<QPointF> points;
    points.reserve(m_labels.size());
    for (const HCALeafLabel& l : m_labels)
        points << l.pos;
    m_bounds = extent(points);
    itemChanged();
}

void HCALeafLabels::draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                         const QRectF& canvasRect) const
{
    // Half a pixel of line and two of spacing between the number and its row.
    constexpr double gap = 2.5;
    const QFontMetricsF metrics(painter->font(), painter->device());
    const double half = metrics.height() / 2.0;
    // drawText expects the baseline, not the middle: with ascent 12 and height 16 it lies 12 - 8 =
    // 4 below the row's centre.
    const double baseline = metrics.ascent() - half;
    const QPen textPen = painter->pen();
    QColor current;
    for (const HCALeafLabel& l : m_labels) {
        const double y = yMap.transform(l.pos.y());
        // Rows outside the canvas (zoomed in) are skipped.
        if (y + half < canvasRect.top() || y - half > canvasRect.bottom())
            continue;
        const double x = xMap.transform(l.pos.x());
        const double width = metrics.horizontalAdvance(l.text);
        if (x - gap < canvasRect.left() || x - gap - width > canvasRect.right())
            continue;
        // The pen changes only where the colour does. An invalid start value matches labels
        // without a colour, which the untouched text pen already suits.
        if (l.colour != current) {
            current = l.colour;
            painter->setPen(current.isValid() ? QPen(current) : textPen);
        }
        painter->drawText(QPointF(x - gap - width, y + baseline), l.text);
    }
    painter->setPen(textPen);
}
