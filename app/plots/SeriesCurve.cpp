#include "SeriesCurve.h"

#include <QPainter>
#include <QPolygonF>

#include <qwt_painter.h>
#include <qwt_scale_map.h>

#include <cmath>

void SeriesCurve::drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                            const QRectF& canvasRect, int from, int to) const
{
    const bool plain = brush().style() == Qt::NoBrush && !testCurveAttribute(Fitted) &&
                       !testRenderHint(RenderAntialiased) && !painter->testRenderHint(QPainter::Antialiasing);
    if (!plain || to - from < 2 * static_cast<int>(canvasRect.width())) {
        QwtPlotCurve::drawLines(painter, xMap, yMap, canvasRect, from, to);
        return;
    }
    QPolygonF line;
    line.reserve(4 * static_cast<int>(canvasRect.width()) + 8);
    // One pixel column at a time: its first, lowest, highest and last point,
    // the lowest and highest in the order the line meets them.
    struct Kept
    {
        QPointF p;
        int at = 0;
    };
    int column = 0;
    bool open = false;
    Kept first, low, high, last;
    auto flush = [&] {
        if (!open)
            return;
        line << first.p;
        const Kept& a = low.at <= high.at ? low : high;
        const Kept& b = low.at <= high.at ? high : low;
        if (a.at != first.at && a.at != last.at)
            line << a.p;
        if (b.at != a.at && b.at != first.at && b.at != last.at)
            line << b.p;
        if (last.at != first.at)
            line << last.p;
    };
    const QwtSeriesData<QPointF>& series = *data();
    for (int i = from; i <= to; ++i) {
        const QPointF s = series.sample(static_cast<size_t>(i));
        const QPointF p(xMap.transform(s.x()), yMap.transform(s.y()));
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            continue;
        // Columns as the painter rounds them.
        const int c = static_cast<int>(std::lround(p.x()));
        const Kept here{p, i};
        if (!open || c != column) {
            flush();
            open = true;
            column = c;
            first = low = high = last = here;
            continue;
        }
        if (p.y() < low.p.y())
            low = here;
        if (p.y() > high.p.y())
            high = here;
        last = here;
    }
    flush();
    QwtPainter::drawPolyline(painter, line);
}
