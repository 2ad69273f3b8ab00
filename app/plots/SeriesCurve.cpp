#include "SeriesCurve.h"

#include "plots/MatrixSeriesData.h"

#include <QPainter>

#include <qwt_painter.h>
#include <qwt_scale_map.h>

#include <cstdint>

namespace {

// Qwt's rounding of mapped points (half away from zero), by truncation; the
// values are inside the canvas, far from overflow.
inline double roundLikeQwt(double v)
{
    return static_cast<double>(static_cast<std::int64_t>(v >= 0.0 ? v + 0.5 : v - 0.5));
}

// Curves may be drawn on several threads at once (LayeredPlot); each thread
// keeps one buffer, so a replot allocates nothing once it has grown.
QPolygonF& lineBuffer()
{
    thread_local QPolygonF line;
    return line;
}

} // namespace

SeriesCurve::SeriesCurve(const QString& title) : PlotItemTagged<QwtPlotCurve>(title) {}

const QPolygonF& SeriesCurve::lastOnePassLine() { return lineBuffer(); }

void SeriesCurve::drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                            const QRectF& canvasRect, int from, int to) const
{
    // Filled and fitted lines need Qwt's polygon work; short ones gain nothing.
    const bool plain = to - from >= static_cast<int>(canvasRect.width()) && brush().style() == Qt::NoBrush &&
                       !testCurveAttribute(Fitted);
    if (plain) {
        // Qwt clips to this rectangle, which leaves a line inside it as it is.
        QRectF clipRect = canvasRect;
        if (testPaintAttribute(ClipPolygons)) {
            const qreal pw = qMax(qreal(1.0), painter->pen().widthF());
            clipRect = canvasRect.adjusted(-pw, -pw, pw, pw);
        }
        // Rounding moves a point by half a pixel at most.
        const QRectF inside = clipRect.adjusted(0.5, 0.5, -0.5, -0.5);
        // The maps keep order, so a line whose bounds fit may fit (a zoomed
        // view is left to Qwt at once); its points are checked one by one.
        const QRectF bounds = boundingRect();
        const QPointF low(xMap.transform(bounds.left()), yMap.transform(bounds.top()));
        const QPointF high(xMap.transform(bounds.right()), yMap.transform(bounds.bottom()));
        const bool mayFit = bounds.width() >= 0.0 && bounds.height() >= 0.0 && inside.contains(low) &&
                            inside.contains(high);
        QPolygonF& line = lineBuffer();
        if (mayFit && mapInside(xMap, yMap, inside, QwtPainter::roundingAlignment(painter),
                                testPaintAttribute(FilterPoints), from, to, line)) {
            // The line stays in the buffer until the next one is drawn.
            QwtPainter::drawPolyline(painter, line);
            return;
        }
    }
    lineBuffer().resize(0);
    QwtPlotCurve::drawLines(painter, xMap, yMap, canvasRect, from, to);
}

bool SeriesCurve::mapInside(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& inside, bool round,
                            bool dropRepeats, int from, int to, QPolygonF& line) const
{
    const double left = inside.left();
    const double right = inside.right();
    const double top = inside.top();
    const double bottom = inside.bottom();
    const QwtSeriesData<QPointF>& series = *data();
    line.resize(to - from + 1);
    QPointF* const begin = line.data();
    // A matrix series hands over all points in one call; they are then mapped
    // in place.
    const auto* block = dynamic_cast<const SeriesBlock*>(&series);
    if (block)
        block->samples(static_cast<size_t>(from), static_cast<size_t>(to), begin);
    QPointF* out = begin;
    for (int i = from; i <= to; ++i) {
        const QPointF s = block ? begin[i - from] : series.sample(static_cast<size_t>(i));
        double x = xMap.transform(s.x());
        double y = yMap.transform(s.y());
        // Also false for NaN.
        if (!(x > left && x < right && y > top && y < bottom))
            return false;
        if (round) {
            x = roundLikeQwt(x);
            y = roundLikeQwt(y);
        }
        // As Qwt does, a point equal to the one before is left out.
        if (dropRepeats && out != begin && out[-1].x() == x && out[-1].y() == y)
            continue;
        *out++ = QPointF(x, y);
    }
    line.resize(static_cast<int>(out - begin));
    return true;
}
