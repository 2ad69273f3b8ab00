#include "BarChart.h"

#include "plots/LayeredPlot.h"
#include "plots/PixelRound.h"

#include <QPainter>

#include <qwt_painter.h>
#include <qwt_scale_map.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// Fewer bars than this are drawn one by one: the layer would cost more.
constexpr long long kLayeredFrom = 20000;

bool opaque(const QColor& colour)
{
    return colour.alpha() == 255;
}

// A brush that sets opaque pixels or none: a colour, a pattern or nothing.
bool opaqueOrNone(const QBrush& brush)
{
    const Qt::BrushStyle style = brush.style();
    if (style == Qt::NoBrush)
        return true;
    return style >= Qt::SolidPattern && style <= Qt::DiagCrossPattern && opaque(brush.color());
}

// Pixel bounds, right and bottom included; empty while right < left.
struct Pixels
{
    int left = 1, top = 1, right = 0, bottom = 0;
    bool empty() const { return right < left || bottom < top; }
    void add(int l, int t, int r, int b)
    {
        if (r < l || b < t)
            return;
        if (empty()) {
            left = l, top = t, right = r, bottom = b;
            return;
        }
        left = std::min(left, l), top = std::min(top, t), right = std::max(right, r), bottom = std::max(bottom, b);
    }
};

// The pixels the raster engine fills for a rectangle, as it rounds it
// (device coordinates). It fills an aliased polygon's pixels by their
// centres, those of the same rounding of its bounds at most.
void addFill(Pixels& p, const QRectF& rect)
{
    int x1 = PixelRound::of(rect.left());
    int y1 = PixelRound::of(rect.top());
    int x2 = PixelRound::of(rect.right());
    int y2 = PixelRound::of(rect.bottom());
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    p.add(x1, y1, x2 - 1, y2 - 1);
}

} // namespace

BarChart::BarChart() : QwtPlotMultiBarChart(QwtText()) {}

BarChart::~BarChart() = default;

BarChart::Changes::Changes(BarChart& chart) : m_chart(chart)
{
    ++m_chart.m_holds;
}

BarChart::Changes::~Changes()
{
    if (--m_chart.m_holds == 0 && m_chart.m_legendPending) {
        m_chart.m_legendPending = false;
        m_chart.legendChanged();
    }
}

void BarChart::legendChanged()
{
    // Each bar's change would make the entries of all bars again.
    if (m_holds > 0) {
        m_legendPending = true;
        return;
    }
    QwtPlotMultiBarChart::legendChanged();
}

void BarChart::drawBar(QPainter* painter, int sampleIndex, int valueIndex, const QwtColumnRect& rect) const
{
    if (m_collected) {
        m_collected->push_back(Bar{valueIndex, rect});
        return;
    }
    ++m_barsDrawn;
    QwtPlotMultiBarChart::drawBar(painter, sampleIndex, valueIndex, rect);
}

bool BarChart::shapesOf(int count, std::vector<Shape>& shapes) const
{
    shapes.assign(static_cast<size_t>(std::max(count, 0)), Shape());
    // The symbol Qwt draws a bar without one of its own with.
    QwtColumnSymbol fallback(QwtColumnSymbol::Box);
    fallback.setLineWidth(1);
    fallback.setFrameStyle(QwtColumnSymbol::Plain);
    for (int i = 0; i < count; ++i) {
        const QwtColumnSymbol* symbol = QwtPlotMultiBarChart::symbol(i);
        if (!symbol)
            symbol = &fallback;
        // A symbol of another kind may draw what is not known here.
        if (typeid(*symbol) != typeid(QwtColumnSymbol))
            return false;
        Shape& s = shapes[static_cast<size_t>(i)];
        s.draws = symbol->style() == QwtColumnSymbol::Box;
        if (!s.draws)
            continue;
        const QPalette& palette = symbol->palette();
        s.window = palette.window();
        s.light = palette.light();
        s.dark = palette.dark();
        // The lines take the colours of the brushes.
        if (!opaqueOrNone(s.window) || !opaque(s.window.color()) || !opaqueOrNone(s.light) || !opaqueOrNone(s.dark)
            || !opaque(s.dark.color()))
            return false;
        s.frame = symbol->frameStyle();
        s.lineWidth = symbol->lineWidth();
    }
    return true;
}

void BarChart::drawSeries(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                          const QRectF& canvasRect, int from, int to) const
{
    m_barsDrawn = 0;
    m_layered = false;
    if (to < 0)
        to = int(dataSize()) - 1;
    from = std::max(from, 0);
    long long bars = 0;
    int widest = 0;
    for (int i = from; i <= to; ++i) {
        const int n = sample(i).set.size();
        bars += n;
        widest = std::max(widest, n);
    }
    const QSize size = painter && bars >= kLayeredFrom && style() == Grouped && orientation() == Qt::Vertical
                               && !painter->testRenderHint(QPainter::Antialiasing)
                               && QwtPainter::roundingAlignment(painter)
                           ? LayeredPlot::layerSize(painter)
                           : QSize();
    std::vector<Shape> shapes;
    if (!size.isEmpty() && shapesOf(widest, shapes)) {
        if (m_layer.size() != size)
            m_layer = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (!m_layer.isNull()) {
            drawLayered(painter, size, shapes, xMap, yMap, canvasRect, from, to);
            return;
        }
        // A layer the memory could not give is given back, not kept.
        m_layer = QImage();
    }
    QwtPlotMultiBarChart::drawSeries(painter, xMap, yMap, canvasRect, from, to);
}

namespace {

// How Qwt draws a bar of a box symbol on a painter that rounds (Qwt 6.1's
// QwtColumnSymbol): its rectangle rounded to whole pixels; no width or no
// height makes it a line; a raised frame is two polygons, its light and dark
// sides, a plain one a polygon, each beneath the inside, which is filled.
struct Geometry
{
    // The rounded rectangle, its width possibly negative, and the inside.
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
    bool line = false;
    bool polygons = false;
    bool filled = false;
    double lw = 0.0;
    QRectF fill;
    QRectF r() const { return QRectF(x, y, w, h); }
};

Geometry geometryOf(const QwtColumnRect& rect, QwtColumnSymbol::FrameStyle frame, double lineWidth, bool fills)
{
    // QwtColumnRect::toRect() and the rounding of QwtColumnSymbol::drawBox,
    // step by step as QRectF takes them (normalized, adjust, setLeft, ...),
    // so that every bar ends on the pixels Qwt's drawing puts it on.
    Geometry g;
    double x = rect.hInterval.minValue();
    double w = rect.hInterval.maxValue() - x;
    double y = rect.vInterval.minValue();
    double h = rect.vInterval.maxValue() - y;
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    if (rect.hInterval.borderFlags() & QwtInterval::ExcludeMinimum) {
        x += 1;
        w += 0 - 1;
    }
    if (rect.hInterval.borderFlags() & QwtInterval::ExcludeMaximum)
        w += -1 - 0;
    if (rect.vInterval.borderFlags() & QwtInterval::ExcludeMinimum) {
        y += 1;
        h += 0 - 1;
    }
    if (rect.vInterval.borderFlags() & QwtInterval::ExcludeMaximum)
        h += -1 - 0;
    double diff = PixelRound::of(x) - x;
    x += diff;
    w -= diff;
    w = PixelRound::of(x + w) - x;
    diff = PixelRound::of(y) - y;
    y += diff;
    h -= diff;
    h = PixelRound::of(y + h) - y;
    g.x = x, g.y = y, g.w = w, g.h = h;
    // From here on the values are whole pixels and halves: exact.
    if (frame != QwtColumnSymbol::Raised && frame != QwtColumnSymbol::Plain) {
        g.filled = fills;
        g.fill = QRectF(x, y, w + 1, h + 1);
        return g;
    }
    double lw = lineWidth;
    if (lw > 0.0) {
        if (w == 0.0 || h == 0.0) {
            g.line = true;
            return g;
        }
        lw = std::min(lw, h / 2.0 - 1.0);
        lw = std::min(lw, w / 2.0 - 1.0);
        g.polygons = true;
    }
    g.lw = lw;
    g.fill = QRectF(x + lw, y + lw, w - 2 * lw + 1, h - 2 * lw + 1);
    // A plain frame fills only a valid inside, a raised one any.
    g.filled = fills && (frame == QwtColumnSymbol::Raised || g.fill.isValid());
    return g;
}

// Every pixel the bar may set (device coordinates).
Pixels pixelsOf(const Geometry& g, int dx, int dy)
{
    Pixels p;
    const double x = g.x + dx;
    const double y = g.y + dy;
    if (g.line) {
        p.add(int(std::floor(std::min(x, x + g.w))) - 1, int(std::floor(std::min(y, y + g.h))) - 1,
              int(std::ceil(std::max(x, x + g.w))) + 1, int(std::ceil(std::max(y, y + g.h))) + 1);
        return p;
    }
    if (g.polygons) {
        // The frame's polygons lie between its outer and inner rectangles.
        const double lw = g.lw;
        const double outerRight = x + g.w + 1;
        const double outerBottom = y + g.h + 1;
        addFill(p, QRectF(QPointF(std::min({x, outerRight, x + lw, outerRight - lw}),
                                  std::min({y, outerBottom, y + lw, outerBottom - lw})),
                          QPointF(std::max({x, outerRight, x + lw, outerRight - lw}),
                                  std::max({y, outerBottom, y + lw, outerBottom - lw}))));
    }
    if (g.filled)
        addFill(p, g.fill.translated(dx, dy));
    return p;
}

// Draws the bar's pieces beneath what the painter's image holds: the last
// piece first.
void drawUnder(QPainter& painter, const Geometry& g, QwtColumnSymbol::FrameStyle frame, const QBrush& window,
               const QBrush& light, const QBrush& dark)
{
    const bool raised = frame == QwtColumnSymbol::Raised;
    const QRectF r = g.r();
    if (g.line) {
        painter.setPen((raised ? window : dark).color());
        painter.drawLine(g.w == 0.0 ? QLineF(r.topLeft(), r.bottomLeft()) : QLineF(r.topLeft(), r.topRight()));
        return;
    }
    if (g.filled)
        painter.fillRect(g.fill, window);
    if (!g.polygons)
        return;
    const QRectF outer = r.adjusted(0, 0, 1, 1);
    const QRectF inner = outer.adjusted(g.lw, g.lw, -g.lw, -g.lw);
    painter.setPen(Qt::NoPen);
    if (raised) {
        QPolygonF side;
        side << outer.topRight() << outer.bottomRight() << outer.bottomLeft() << inner.bottomLeft()
             << inner.bottomRight() << inner.topRight();
        painter.setBrush(dark);
        painter.drawPolygon(side);
        side.clear();
        side << outer.bottomLeft() << outer.topLeft() << outer.topRight() << inner.topRight() << inner.topLeft()
             << inner.bottomLeft();
        painter.setBrush(light);
        painter.drawPolygon(side);
        return;
    }
    QPolygonF frameShape(outer);
    if (outer.width() > 2 * g.lw && outer.height() > 2 * g.lw)
        frameShape = frameShape.subtracted(inner);
    painter.setBrush(dark);
    painter.drawPolygon(frameShape);
}

} // namespace

void BarChart::drawLayered(QPainter* painter, const QSize& size, const std::vector<Shape>& shapes,
                           const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect, int from,
                           int to) const
{
    m_layered = true;
    const QTransform t = painter->deviceTransform();
    const int dx = int(t.dx());
    const int dy = int(t.dy());
    const bool clipped = painter->hasClipping();
    const QRegion clip = clipped ? painter->clipRegion() : QRegion();
    // The layer's pixels the painter may set (device coordinates).
    const QRect area = (clipped ? clip.boundingRect().translated(dx, dy) : QRect(QPoint(0, 0), size))
                       & QRect(QPoint(0, 0), size);
    if (area.isEmpty())
        return;

    m_layer.fill(Qt::transparent);
    const uchar* bits = m_layer.constBits();
    const qsizetype stride = m_layer.bytesPerLine();
    auto isOpaque = [&](int x, int y) {
        return (reinterpret_cast<const quint32*>(bits + stride * y)[x] >> 24) == 0xff;
    };

    // Each column's opaque pixels known so far: one run that holds the row of
    // the baseline, where every bar of the column begins (top > bottom: none).
    const double base = yMap.transform(baseline());
    const int seed = std::isfinite(base) && std::abs(base) < 1e9
                         ? std::clamp(int(std::lround(base)) + dy, area.top(), area.bottom())
                         : area.bottom();
    std::vector<int> runTop(static_cast<size_t>(area.width()), area.bottom() + 1);
    std::vector<int> runBottom(static_cast<size_t>(area.width()), area.top());
    auto grow = [&](int x) {
        const size_t c = static_cast<size_t>(x - area.left());
        int& top = runTop[c];
        int& bottom = runBottom[c];
        if (top > bottom) {
            if (!isOpaque(x, seed))
                return;
            top = bottom = seed;
        }
        while (top > area.top() && isOpaque(x, top - 1))
            --top;
        while (bottom < area.bottom() && isOpaque(x, bottom + 1))
            ++bottom;
    };
    auto hidden = [&](const Pixels& p) {
        for (int x = p.left; x <= p.right; ++x) {
            const size_t c = static_cast<size_t>(x - area.left());
            if (runTop[c] > p.top || runBottom[c] < p.bottom)
                return false;
        }
        return true;
    };

    {
        QPainter layer(&m_layer);
        layer.setRenderHints(painter->renderHints());
        layer.setTransform(QTransform::fromTranslate(t.dx(), t.dy()));
        if (clipped)
            layer.setClipRegion(clip);
        layer.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        const QRectF bounds = data()->boundingRect();
        const QwtInterval interval(bounds.left(), bounds.right());
        std::vector<Bar> group;
        // Last to first, each beneath the ones after it.
        for (int i = to; i >= from; --i) {
            group.clear();
            m_collected = &group;
            try {
                drawSample(&layer, xMap, yMap, canvasRect, interval, i, sample(i));
            } catch (...) {
                m_collected = nullptr;
                throw;
            }
            m_collected = nullptr;
            for (auto bar = group.crbegin(); bar != group.crend(); ++bar) {
                if (bar->valueIndex < 0 || size_t(bar->valueIndex) >= shapes.size())
                    continue;
                const Shape& s = shapes[static_cast<size_t>(bar->valueIndex)];
                if (!s.draws)
                    continue;
                const Geometry g = geometryOf(bar->rect, s.frame, s.lineWidth, s.window.style() != Qt::NoBrush);
                Pixels p = pixelsOf(g, dx, dy);
                p.left = std::max(p.left, area.left());
                p.top = std::max(p.top, area.top());
                p.right = std::min(p.right, area.right());
                p.bottom = std::min(p.bottom, area.bottom());
                if (p.empty() || hidden(p))
                    continue;
                ++m_barsDrawn;
                drawUnder(layer, g, s.frame, s.window, s.light, s.dark);
                for (int x = p.left; x <= p.right; ++x)
                    grow(x);
            }
        }
    }
    // Where the device's corner is, in the painter's coordinates.
    painter->drawImage(QPointF(-t.dx(), -t.dy()), m_layer);
}
